// The price summary's tallies, periods and report lines, built from journal
// rows in memory.
#include "sales/PriceSummaryTally.h"
#include "support/BooksDoor.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace vostan;

namespace {

// Builds the expected text of one tally. Empty cells keep their tabs, so a sale has an empty cost
// and an empty purchased cell: "Widget", "2.50", "", "3", "", "401". A cell dropped here would
// shift the ones after it.
QString tally(const QString& item, const QString& price, const QString& cost, const QString& sold,
              const QString& pur, const QString& account)
{
    return QStringList{item, price, cost, sold, pur, account}.join(u'\t');
}

// The journal a row is stored in and the word in its Jnl cell are given separately, so a test can
// make them disagree.
void post(LedgerData& ledger, JournalKind kind, const QString& date, const QString& description,
          const QString& account, const QString& word, bool mark = false)
{
    // The number of columns depends on the kind of journal. The list must be full size before the
    // cells are set by index, and the cells not set stay empty.
    QStringList cells(listColumnCount(kind));
    cells[Col::Date] = date;
    cells[Col::Description] = description;
    cells[Col::Acct] = account;
    cells[Col::Jnl] = word;
    ledger.journal(kind).appendRow(test::booksKey(), JournalRow(cells, mark));
}

} // namespace

TEST(PriceSummaryTallyTest, TalliesPerItemAndPriceOrCost)
{
    ProductTallies tallies;
    tallies.aProduct("Widget-3-2.50", "401", "Sales");
    EXPECT_EQ(tallies.productList(),
              (QStringList{QString(), tally("Widget", "2.50", "", "3", "", "401")}));
    tallies.aProduct("widget-2-2.5", "402", "Cash");
    EXPECT_EQ(tallies.productList().at(1), tally("widget", "2.5", "", "5", "", "402"));
    tallies.aProduct("Widget-4-1.75", "501", "Purchases");
    EXPECT_EQ(tallies.productList().at(2), tally("Widget", "", "1.75", "", "4", "501"));
    tallies.aProduct("Widget-1-3.00", "401", "Folios");
    EXPECT_EQ(tallies.productList().at(3), tally("Widget", "3.00", "", "1", "", "401"));
    EXPECT_EQ(tallies.productList().size(), 4);
    EXPECT_TRUE(tallies.productList().at(0).isEmpty());
}

// A price that is absent, zero, not a number or written after a double hyphen adds no tally at
// all, leaving just the leading empty entry.
TEST(PriceSummaryTallyTest, IgnoresRowsWithoutAUnitPrice)
{
    ProductTallies tallies;
    for (const char* description : {"Widget", "Widget-2-0", "Widget-2-abc", "Widget-2--5", ""})
        tallies.aProduct(description, "401", "Sales");
    EXPECT_EQ(tallies.productList(), QStringList{QString()});
}

// Mended fault: "T-shirt-2-10.00" was tallied as the product "T" at the
// price 2 with no quantity; the quantity and the price are read from the end.
TEST(PriceSummaryTallyTest, ReadsQuantityAndPriceFromTheEndAndKeepsOddWordsApart)
{
    ProductTallies tallies;
    tallies.aProduct("Widget--2-5.00", "401", "Sales");
    tallies.aProduct("T-shirt-2-10.00", "401", "Sales");
    // With nothing before the quantity the name is empty, but the line is still tallied.
    tallies.aProduct("-3-2.50", "401", "Sales");
    // "General" is neither a selling nor a buying word, so the tally keeps only name and account.
    // Such tallies are not merged: the same line given twice makes two entries.
    tallies.aProduct("Widget-1-2.00", "100", "General");
    tallies.aProduct("Widget-1-2.00", "100", "General");
    EXPECT_EQ(
        tallies.productList(),
        // "Widget--2-5.00" is a return: two widgets at 5.00 taken back.
        (QStringList{QString(), tally("Widget", "5.00", "", "-2", "", "401"),
                     tally("T-shirt", "10.00", "", "2", "", "401"),
                     tally("", "2.50", "", "3", "", "401"), tally("Widget", "", "", "", "", "100"),
                     tally("Widget", "", "", "", "", "100")}));
}

// Fractional quantities add up rather than being rounded away on each row.
TEST(PriceSummaryTallyTest, KeepsFractionalQuantities)
{
    // In binary floating point 0.4 + 0.4 + 0.4 comes out slightly above 1.2, so the text must be
    // tidied when the sum is written, without rounding the quantity to a whole number.
    ProductTallies tallies;
    for (int i = 0; i < 3; ++i)
        tallies.aProduct("Bolt-0.4-1.00", "401", "Sales");
    EXPECT_EQ(tallies.productList().at(1), tally("Bolt", "1.00", "", "1.2", "", "401"));
}

// The quantities differ so that a row wrongly let in would show in the sum. Sold is 1 + 2 + 4 = 7;
// the unmarked folio row would make it 15, and the row with the unreadable date would add 100. The
// General row is left out although its word is "Purchases", so the journal it stands in decides.
TEST(PriceSummaryTallyTest, ReadsTheFourJournalsAndMarkedFolioItemsOnly)
{
    LedgerData ledger;
    post(ledger, JournalKind::Sales, "1/5/2024", "Widget-1-5.00", "401", "Sales");
    post(ledger, JournalKind::Retail, "1/6/2024", "Widget-2-5.00", "401", "Cash");
    post(ledger, JournalKind::Folios, "1/7/2024", "Widget-4-5.00", "401", "Folios", true);
    post(ledger, JournalKind::Folios, "1/7/2024", "Widget-8-5.00", "401", "Folios", false);
    post(ledger, JournalKind::Purchases, "1/8/2024", "Widget-20-3.00", "501", "Purchases");
    post(ledger, JournalKind::General, "1/8/2024", "Widget-50-3.00", "501", "Purchases");
    post(ledger, JournalKind::Sales, "bad", "Widget-100-5.00", "401", "Sales");
    // "All" sets no end date, so the year 0 does not shut out the rows of 2024.
    const ProductTallies tallies = tallyJournals(ledger, ReportPeriod::from("All", false, 0));
    EXPECT_EQ(tallies.productList(),
              (QStringList{QString(), tally("Widget", "5.00", "", "7", "", "401"),
                           tally("Widget", "", "3.00", "", "20", "501")}));
}

// A product line holds name, sold, bought and account; an account line holds account, sold and
// bought. The part of an account after the hyphen is dropped, so 401-1 adds to 401: 10 + 2 = 12.0.
// A tally with no account is put under "0".
TEST(PriceSummaryTallyTest, MergesTalliesByProductAndByAccount)
{
    const QStringList tallies{QString(), tally("Widget", "5.00", "", "10", "", "401"),
                              tally("Widget", "", "3.00", "", "20", "501"),
                              tally("Widget", "6.00", "", "2", "", "401-1"),
                              tally("Gadget", "", "1.00", "", "12", "")};
    EXPECT_EQ(summaryLines(tallies, false),
              (QStringList{QString(), "Gadget\t0.0\t12.0\t0", "Widget\t12.0\t20.0\t401"}));
    EXPECT_EQ(summaryLines(tallies, true),
              (QStringList{QString(), "0\t0.0\t12.0", "401\t12.0\t0.0", "501\t0.0\t20.0"}));

    // By account, the number is replaced by its name in the chart and the last cell stays empty.
    // Account "0" is not in the chart, so its row has an empty name but keeps its 12.0. The
    // leading empty line makes no row.
    const QList<ChartRow> chart{{"401", "Sales", false, {}}, {"501", "Purchases", false, {}}};
    EXPECT_EQ(summaryRows(summaryLines(tallies, true), true, chart),
              (QList<SummaryRow>{{"", "0.0", "12.0", ""},
                                 {"Sales", "12.0", "0.0", ""},
                                 {"Purchases", "0.0", "20.0", ""}}));
    EXPECT_EQ(summaryRows(summaryLines(tallies, false), false, chart).at(1),
              (SummaryRow{"Widget", "12.0", "20.0", "401"}));
    EXPECT_TRUE(summaryRows(summaryLines({QString()}, false), false, chart).isEmpty());
    EXPECT_EQ(acctLookup(chart, "401"), "Sales");
    // The chart is searched for the whole account number, so a suffix has to be cut off before the
    // look-up, as summaryLines does.
    EXPECT_EQ(acctLookup(chart, "401-1"), "");
}

// A tally without an item name is a line of its own, not merged into the
// list's leading empty entry where no row would show it.
TEST(PriceSummaryTallyTest, ItemWithoutANameKeepsItsOwnLine)
{
    const QStringList tallies{QString(), tally("", "2.50", "", "3", "", "401")};
    EXPECT_EQ(summaryLines(tallies, false), (QStringList{QString(), "\t3.0\t0.0\t401"}));
    // An entry is skipped when the whole line is empty, not when its name is. The chart can be
    // empty because product rows show the account number itself.
    EXPECT_EQ(summaryRows(summaryLines(tallies, false), false, {}),
              (QList<SummaryRow>{{"", "3.0", "0.0", "401"}}));
}

TEST(PriceSummaryTallyTest, SummarySumsAreRoundedOnlyAsShown)
{
    // Mended fault: every partial sum was rounded to two decimals, so that
    // 0.333 + 0.333 + 0.334 came to 0.99.
    const QStringList tallies{QString(), tally("Bolt", "1.00", "", "0.333", "", "401"),
                              tally("Bolt", "1.10", "", "0.333", "", "401"),
                              tally("Bolt", "1.20", "", "0.334", "", "401")};
    EXPECT_EQ(summaryLines(tallies, false), (QStringList{QString(), "Bolt\t1.0\t0.0\t401"}));
    EXPECT_EQ(summaryLines(tallies, true), (QStringList{QString(), "401\t1.0\t0.0"}));
}

// Items told apart only by case share one line, under the name that comes
// first in text order (capitals first) and the account of the last tally.
TEST(PriceSummaryTallyTest, ItemsDifferingOnlyInCaseShareALine)
{
    // WIDGET at 1.00 and widget at 1 cost the same, so they merge to 0.1 + 0.2 = 0.3 under the
    // later account, and 503 appears nowhere in the results. "1e2" is read as 100. The General
    // line stays a tally of its own without figures.
    ProductTallies tallies;
    tallies.aProduct("widget-1-2.00", "402", "Sales");
    tallies.aProduct("Widget-2-3.00", "401", "Sales");
    tallies.aProduct("WIDGET-0.1-1.00", "503", "Purchases");
    tallies.aProduct("widget-0.2-1", "504", "Purchases");
    tallies.aProduct("Gadget-1e2-1.5", "401", "Sales");
    tallies.aProduct("Gadget-0.1-1.50", "401", "Cash");
    tallies.aProduct("Gadget-0.2-1.50", "401", "Folios");
    tallies.aProduct("gadget-1-1.50", "401", "General");
    // 100 + 0.1 + 0.2 is kept as the 100.3 it shows.
    EXPECT_EQ(tallies.productList(),
              (QStringList{QString(), tally("widget", "2.00", "", "1", "", "402"),
                           tally("Widget", "3.00", "", "2", "", "401"),
                           tally("widget", "", "1", "", "0.3", "504"),
                           tally("Gadget", "1.50", "", "100.3", "", "401"),
                           tally("gadget", "", "", "", "", "401")}));
    // Widget sold is 1 + 2 = 3.0. Its last tally in text order is "widget" at 2.00, hence account
    // 402. By account, 401 takes Widget's 2 and Gadget's 100.3, giving 102.3.
    const QStringList byProduct{QString(), "Gadget\t100.3\t0.0\t401", "Widget\t3.0\t0.3\t402"};
    const QStringList byAccount{QString(), "401\t102.3\t0.0", "402\t1.0\t0.0", "504\t0.0\t0.3"};
    EXPECT_EQ(summaryLines(tallies.productList(), false), byProduct);
    EXPECT_EQ(summaryLines(tallies.productList(), true), byAccount);
    // The lines made from the tallies as numbers are the same.
    EXPECT_EQ(summaryLines(tallies, false), byProduct);
    EXPECT_EQ(summaryLines(tallies, true), byAccount);
    // QString's own ordering compares character codes, so the empty entry sorts first and
    // sortedProductList must include it.
    QStringList sorted = tallies.productList();
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(tallies.sortedProductList(), sorted);
}

// Names beyond plain ASCII, and items whose names hold hyphens, are put in
// the order of their texts as well.
TEST(PriceSummaryTallyTest, TalliesOfAnyNamesGiveTheLinesOfTheirTexts)
{
    // É and é are one letter in two cases, so 2 + 0.5 = 2.5 under the later spelling. "Eclair"
    // without the accent is a different item. The hyphen in "Cross-cut saw" stays in the name, and
    // its costs 9.00 and 9 are equal.
    ProductTallies tallies;
    tallies.aProduct("\u00c9clair-2-1.00", "401", "Sales");
    tallies.aProduct("\u00e9clair-0.5-1.0", "402", "Cash");
    tallies.aProduct("Eclair-1-1.00", "401", "Sales");
    tallies.aProduct("Cross-cut saw-1-9.00", "501", "Purchases");
    tallies.aProduct("cross-cut saw-1-9", "501", "Purchases");
    tallies.aProduct("Zed-1-1.00", "401", "General");
    EXPECT_EQ(tallies.productList().at(1), tally("\u00e9clair", "1.0", "", "2.5", "", "402"));
    EXPECT_EQ(tallies.productList().at(3), tally("cross-cut saw", "", "9", "", "2", "501"));
    // Summing from the numbers and summing from the tab-separated texts must agree for both
    // groupings, so a change to one path has to be made in the other.
    for (const bool byAccount : {false, true})
        EXPECT_EQ(summaryLines(tallies, byAccount), summaryLines(tallies.productList(), byAccount));
    // Lines follow character codes: capitals, then small letters, then é, which puts Zed before
    // "cross-cut saw". Zed comes from a General line and still gets a line, with zero quantities.
    EXPECT_EQ(summaryLines(tallies, false),
              (QStringList{QString(), "Eclair\t1.0\t0.0\t401", "Zed\t0.0\t0.0\t401",
                           "cross-cut saw\t0.0\t2.0\t501", "\u00e9clair\t2.5\t0.0\t402"}));
    QStringList sorted = tallies.productList();
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(tallies.sortedProductList(), sorted);
}
