// The posted item names that the item dialogs complete from: names before
// the first hyphen, the first spelling met, the bottom-most row of the first
// list that has the name, and an index that follows its journals.
#include "entry/ItemNameIndex.h"
#include "support/BooksDoor.h"

#include <gtest/gtest.h>

using namespace vostan;

namespace {

// Appends a row at the bottom of the journal, with as many cells as its kind has columns. The
// order of calls matters: the earliest row sets the spelling of a name, and the lowest one
// supplies its account.
void post(JournalModel& journal, const QString& description, const QString& account = {},
          const QString& title = {})
{
    QStringList cells(listColumnCount(journal.kind()));
    cells[Col::Description] = description;
    cells[Col::Acct] = account;
    cells[Col::Title] = title;
    journal.appendRow(test::booksKey(), JournalRow(cells));
}

// The journals are members, so they outlive an index made in a test body, which is given their
// addresses. Each test starts with fresh ones.
class ItemLineNameIndexTest : public ::testing::Test {
protected:
    JournalModel m_folios{JournalKind::Folios};
    JournalModel m_sales{JournalKind::Sales};
    JournalModel m_retail{JournalKind::Retail};
};

} // namespace

TEST_F(ItemLineNameIndexTest, ListsFirstSpellingOfEachNameBeginningWithTheText)
{
    post(m_sales, "Widget-2-5.00");
    post(m_sales, "widget-1-4.50");
    post(m_retail, "WIDGET-3-5.00");
    post(m_retail, "Wing nut");
    post(m_sales, "T-shirt-2-9.95");
    post(m_sales, "-3-2.50");
    post(m_sales, "Gadget");
    ItemNameIndex index({&m_sales, &m_retail});

    struct Case {
        const char* typed;
        QStringList names;
    };
    // Typed text is compared with the start of the whole description, but the name offered stops
    // at the first hyphen. So "Widget-2" finds "Widget-2-5.00" and offers Widget, "Widget-9" finds
    // nothing, and "T-shirt" offers T. Empty text offers nothing.
    const Case cases[] = {
        {"widget", {"Widget"}},
        {"Wi", {"Widget", "Wing nut"}},
        {"Widget-2", {"Widget"}},
        {"Widget-9", {}},
        {"T-shirt", {"T"}},
        {"x", {}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(index.choices(c.typed), c.names) << c.typed;
}

TEST_F(ItemLineNameIndexTest, LooksUpBottomRowOfFirstListWithTheName)
{
    post(m_sales, "Widget-2-5.00", "401", "Sales");
    post(m_sales, "Widget-1-5.00", "402", "Other Sales");
    post(m_sales, "T-shirt-2-9.95", "403", "Shirts");
    post(m_retail, "Widget-1-5.00", "405", "Retail Sales");
    post(m_folios, "widget", "409", "Folio Sales");

    ItemNameIndex invoices({&m_sales, &m_retail});
    // Sales has 401 and below it 402, so 402 wins. The Retail row with 405 doesn't count, because
    // an earlier list already has the name.
    const auto found = invoices.lookUp("WIDGET");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->account, "402");
    EXPECT_EQ(found->title, "Other Sales");
    // Unlike choices, a look-up needs the whole name as indexed: "Wid" is too short, and "T-shirt"
    // was cut to "T".
    EXPECT_FALSE(invoices.lookUp("Wid"));
    EXPECT_FALSE(invoices.lookUp("T-shirt"));
    EXPECT_EQ(invoices.lookUp("T")->account, "403");
    EXPECT_FALSE(invoices.lookUp(""));

    // The rows are the same, but with Folios first in the list its row wins.
    ItemNameIndex folios({&m_folios, &m_sales, &m_retail});
    EXPECT_EQ(folios.lookUp("Widget")->account, "409");
}

TEST_F(ItemLineNameIndexTest, FollowsPostingsAndSorts)
{
    post(m_sales, "Widget", "401", "Sales");
    ItemNameIndex index({&m_sales, &m_retail});
    // Asking before Gadget is posted makes the index read its journals early, so the next answer
    // shows that it takes in later rows.
    EXPECT_EQ(index.choices("G"), QStringList());
    post(m_retail, "Gadget", "402", "Gadgets");
    EXPECT_EQ(index.choices("G"), QStringList{"Gadget"});
    post(m_sales, "Widget", "410", "Service");
    EXPECT_EQ(index.lookUp("Widget")->account, "410");
    // A sort puts another row at the bottom.
    m_sales.reorderRows(test::booksKey(), {1, 0});
    // Sales held 401 above 410, and the order {1, 0} swaps them, so 401 is now at the bottom.
    EXPECT_EQ(index.lookUp("Widget")->account, "401");
}

TEST_F(ItemLineNameIndexTest, RowsPostedAtTheBottomJoinWithoutLosingSearchOrder)
{
    post(m_sales, "widget", "401", "Sales");
    ItemNameIndex index({&m_sales, &m_retail});
    // Reads the one existing row now, so the three posted next reach an index already in use.
    index.refresh();
    post(m_retail, "Bolt", "405", "Retail");
    post(m_sales, "Bolt-1-2.00", "402", "Returns");
    post(m_sales, "Widget-1-2.00", "410", "Service");
    EXPECT_EQ(index.choices("b"), QStringList{"Bolt"});
    // The Sales row of Bolt counts before the Retail one, though posted later.
    EXPECT_EQ(index.lookUp("bolt")->account, "402");
    EXPECT_EQ(index.lookUp("Widget")->account, "410");
    // The first spelling stays on offer, although the account now comes from the later "Widget"
    // row.
    EXPECT_EQ(index.choices("W"), QStringList{"widget"});
    // A row put in above the bottom has the index rebuilt.
    m_sales.insertRow(test::booksKey(), 0,
                      JournalRow(QStringList(listColumnCount(JournalKind::Sales))));
    m_sales.setCell(test::booksKey(), 0, Col::Description, "Anchor");
    // The row goes in blank and gets its name only from setCell, so the index must reflect both
    // changes.
    EXPECT_EQ(index.choices("An"), QStringList{"Anchor"});
}
