/*
 * Checks how price list rows are read from the ledger's table, rebuilt from the journals, written
 * to and read from text, coloured and searched. Item texts have the form name-quantity-price, and
 * the journal word of a row decides whether it counts as a sale or a purchase. Changes gather in a
 * PendingPrices and reach the table when applyPendingPrices runs, so several tests compare the
 * table before and after that call. readPriceList gives rows in text order with empty cells for
 * nulls, while test::tableRows shows the stored rows in the order they were made, with NULL
 * spelled out.
 */
#include "sales/PriceListRows.h"
#include "books/JournalModel.h"
#include "core/Numbers.h"
#include "file/LedgerFixture.h"
#include "file/LedgerSchema.h"
#include "sales/PriceListUpdate.h"
#include "support/BooksDoor.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace vostan;

namespace {

// A new ledger file holding just an empty PriceList table. The folder is declared before the
// database so that it is destroyed after it, when the database no longer uses the file.
struct PriceListFile {
    test::TempFolder folder;
    Database db;
    PriceListFile()
    {
        db.open(folder.path("prices.ldg"));
        db.exec(createStatement(u"PriceList"));
    }
};

// Makes a journal row with a fixed date and reference and no amounts. The word fills the last
// cell, where the journal's name stands, and the mark is what tells a done folio from an open one
// in the rebuild.
JournalRow itemRow(const QString& description, const QString& account, const QString& word,
                   bool mark = false)
{
    return JournalRow({"1/5/2026", description, "100", account, "", "", word}, mark);
}

} // namespace

TEST(PriceListRows, ReadInTextOrderWithNullsFirstAndAsEmptyCells)
{
    PriceListFile file;
    aProduct(file.db, "Widget-1-9.50", "401", "Sales");
    aProduct(file.db, "Widget-1-10.00", "401", "Sales");
    aProduct(file.db, "Widget-2-6.00", "130", "Purchases");
    aProduct(file.db, "apple-1-1.00", "401", "Sales");
    aProduct(file.db, "Banana-1-1.00", "401", "Sales");
    // The purchase of Widget has no price, a null, so it comes before both Widget sales. The cells
    // run name, price, cost, sold, purchased and the two accounts.
    const auto rows = readPriceList(file.db);
    ASSERT_TRUE(rows);
    QStringList names;
    for (const QStringList& row : *rows)
        names.append(row.join('|'));
    // Byte order: capitals before small letters, "10.00" before "9.50".
    EXPECT_EQ(names, QStringList({"Banana|1.00||1.0||401|", "Widget||6.00||2.0||130",
                                  "Widget|10.00||1.0||401|", "Widget|9.50||1.0||401|",
                                  "apple|1.00||1.0||401|"}));
}

TEST(PriceListRows, AnUnreadableTableGivesNothingAndAnEmptyOneNoRows)
{
    // Two ways of failing give no value at all: a database never opened and a file without the
    // table. An existing empty table gives a value with no rows, so callers can tell the cases
    // apart.
    Database unsaved;
    EXPECT_FALSE(readPriceList(unsaved));
    test::TempFolder folder;
    Database bare;
    bare.open(folder.path("bare.ldg"));
    EXPECT_FALSE(readPriceList(bare));
    PriceListFile file;
    const auto rows = readPriceList(file.db);
    ASSERT_TRUE(rows);
    EXPECT_TRUE(rows->isEmpty());
}

TEST(PriceListRows, RebuildCountsTheJournalsAndOnlyDoneFolioItems)
{
    PriceListFile file;
    // Put in the file beforehand to show that the rebuild replaces what the table held instead of
    // adding to it.
    aProduct(file.db, "Stale-9-1.00", "401", "Sales");
    JournalModel sales(JournalKind::Sales), purchases(JournalKind::Purchases),
        retail(JournalKind::Retail), folios(JournalKind::Folios);
    sales.appendRow(test::booksKey(), itemRow("Widget-3-10.00", "401", "Sales"));
    // This description has no quantity and price, so it makes no product.
    sales.appendRow(test::booksKey(), itemRow("Acme Corp", "110", "Sales"));
    purchases.appendRow(test::booksKey(), itemRow("Widget-2-6.00", "130", "Purchases"));
    retail.appendRow(test::booksKey(), itemRow("Widget-1-10.00", "401", "Cash"));
    // The unmarked folio's 5 must stay out: the expected 6.0 is 3 from sales, 1 from retail and 2
    // from the marked folio.
    folios.appendRow(test::booksKey(), itemRow("Widget-5-10.00", "401", "Folios", false));
    folios.appendRow(test::booksKey(), itemRow("Widget-2-10.00", "401", "Folios", true));
    PendingPrices pending;
    pending.aProduct("Earlier-1-1.00", "401", "Sales"); // dropped: the rebuild starts anew
    rebuildPriceList(pending, sales, purchases, retail, folios);
    // The rebuilt list waits for the save like a posting's changes.
    EXPECT_EQ(test::tableRows(file.db, "PriceList"),
              QStringList({"Stale|1.00|NULL|9.0|NULL|401|NULL"}));
    applyPendingPrices(pending, file.db);
    EXPECT_EQ(
        test::tableRows(file.db, "PriceList"),
        QStringList({"Widget|10.00|NULL|6.0|NULL|401|NULL", "Widget|NULL|6.00|NULL|2.0|NULL|130"}));

    // One empty journal can stand for all four. A rebuild that finds no items is still a change,
    // and applying it empties the table.
    JournalModel none(JournalKind::General);
    PendingPrices nothing;
    rebuildPriceList(nothing, none, none, none, none);
    applyPendingPrices(nothing, file.db);
    EXPECT_TRUE(test::tableRows(file.db, "PriceList").isEmpty());
}

TEST(PriceListRows, TheTextFileReadsBackAsTheSameRows)
{
    const QList<QStringList> rows{{"Widget", "10.00", "", "3.0", "", "401", ""},
                                  {"Gadget", "", "6.00", "", "2.0", "", "130"}};
    const QByteArray text = priceListFileText(rows);
    // Empty fields keep their tabs, so a row has six tabs whatever it holds, and each row ends in
    // a newline.
    EXPECT_EQ(text, QByteArray("Widget\t10.00\t\t3.0\t\t401\t\nGadget\t\t6.00\t\t2.0\t\t130\n"));
    EXPECT_EQ(priceListRowsFromText(text), rows);
    EXPECT_TRUE(priceListFileText({}).isEmpty());
    // Short rows still give seven fields.
    EXPECT_EQ(priceListFileText({{"Pen"}}), QByteArray("Pen\t\t\t\t\t\t\n"));
}

TEST(PriceListRows, ImportTakesEveryLineAsItStands)
{
    struct Case {
        QByteArray text;
        QList<QStringList> rows;
    };
    // A final line break ends the last row and starts no other, but a blank line in between is a
    // row with one empty field, and so is an empty text. CR, LF and CRLF each count as one break.
    // Nine fields stay nine here; nothing is cut to the list's seven.
    const Case cases[] = {
        {"", {{""}}},
        {"Pen", {{"Pen"}}},
        {"Pen\n\nInk\r\n", {{"Pen"}, {""}, {"Ink"}}},
        {"Pen\rInk\r", {{"Pen"}, {"Ink"}}},
        {"a\tb\tc\td\te\tf\tg\th\ti\n", {{"a", "b", "c", "d", "e", "f", "g", "h", "i"}}},
        {"Caf\xc3\xa9\t1.00\n", {{"Caf\u00e9", "1.00"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(priceListRowsFromText(c.text), c.rows) << c.text.toStdString();
}

TEST(PriceListRows, RowColoursFollowTheColourSettings)
{
    // Apart from the short sixth one, the entries after the switch repeat their position, so the
    // expected colour tells which was picked. 401 alone takes entry 4, 401 with 501 takes entry 5,
    // and without accounts the name's first digit picks, as 2 does for "2x4 stud". "255,128" lacks
    // its third number, which reads as 0.
    const QStringList on{"colorsOn", "1,1,1",   "2,2,2", "3,3,3", "4,4,4",
                         "5,5,5",    "255,128", "7,7,7", "8,8,8", "9,9,9"};
    const QColor white(255, 255, 255), beige(242, 234, 211);
    struct Case {
        QStringList row;
        int index;
        QStringList settings;
        QColor color;
    };
    const Case cases[] = {
        {{"Widget", "", "", "", "", "401", "501"}, 0, on, QColor(5, 5, 5)},
        {{"Widget", "", "", "", "", "401", ""}, 0, on, QColor(4, 4, 4)},
        {{"2x4 stud"}, 0, on, QColor(2, 2, 2)},
        {{"Widget"}, 0, on, white},
        {{"6 pack"}, 0, on, QColor(255, 128, 0)},
        {{}, 5, on, white}, // below the last row
        {{"Widget"}, 0, {"colorsOff"}, beige},
        {{"Widget"}, 1, {"COLORSOFF"}, white},
        {{}, 4, {"colorsOff"}, beige}, // stripes continue below the rows
        {{"2x4"}, 0, {""}, white},
        {{"9 lives"}, 0, {"colorsOn", "1,1,1"}, white}, // no entry for the class
    };
    // The 2 is the number of rows in the list. Index 5 lies beyond it and stays white with colours
    // on, while with colours off even rows are beige and odd ones white, also beyond the end.
    for (const Case& c : cases)
        EXPECT_EQ(priceRowColor(c.row, c.index, 2, c.settings), c.color)
            << c.row.join('|').toStdString() << " " << c.index;
}

TEST(PriceListRows, SearchFindsTheFirstProductBeginningWithTheTextIgnoringCase)
{
    const QStringList products{"Apple", "ham hock", "HAM slice", "Zucchini"};
    EXPECT_EQ(firstRowStartingWith(products, "ham"), 1);
    EXPECT_EQ(firstRowStartingWith(products, "HAM S"), 2);
    EXPECT_EQ(firstRowStartingWith(products, ""), 0);
    // Without a match the result is the number of products, one past the last row, so it must not
    // be used as an index unchecked.
    EXPECT_EQ(firstRowStartingWith(products, "7"), 4);
    EXPECT_EQ(firstRowStartingWith({}, "a"), 0);
}

TEST(PriceListRows, WaitingChangesShowInTheListButStayOutOfTheFile)
{
    PriceListFile file;
    aProduct(file.db, "Widget-3-10.00", "401", "Sales");
    PendingPrices pending;
    // The waiting changes apply in order to the stored quantity: 3 + 2 - 4 = 1, the sold count
    // expected below.
    pending.aProduct("Widget-2-10.00", "401", "Sales");
    pending.deleteProduct("Widget-4-10.00", "401", "Sales");
    pending.aProduct("Gadget-1-5.00", "130", "Purchases");
    // The eighth field is dropped when the row is shown or stored.
    pending.insertRows({{"Imported", "1.00", "", "", "", "401", "", "extra field"}});
    pending.aProduct("Consulting", "401", "Sales");    // no item row
    pending.aProduct("Widget-9-10.00", "101", "Bank"); // no price list journal
    // Four changes wait: two added products, one taken away and one import. The two texts below
    // the import are refused when added, not when applied.
    EXPECT_EQ(pending.size(), 4u);

    const auto shown = readPriceList(file.db, pending);
    ASSERT_TRUE(shown);
    QStringList names;
    for (const QStringList& row : *shown)
        names.append(row.join('|'));
    EXPECT_EQ(names, QStringList({"Gadget||5.00||1.0||130", "Imported|1.00||||401|",
                                  "Widget|10.00||1.0||401|"}));
    // Reading took them back: the file holds what it held.
    EXPECT_EQ(test::tableRows(file.db, "PriceList"),
              QStringList({"Widget|10.00|NULL|3.0|NULL|401|NULL"}));

    // Applied for good this time. Widget keeps its place in the table and the new products follow
    // in the order they were added; the import's empty fields are stored as NULL.
    applyPendingPrices(pending, file.db);
    EXPECT_EQ(
        test::tableRows(file.db, "PriceList"),
        QStringList({"Widget|10.00|NULL|1.0|NULL|401|NULL", "Gadget|NULL|5.00|NULL|1.0|NULL|130",
                     "Imported|1.00|NULL|NULL|NULL|401|NULL"}));
}

// The rebuilt table, row by row in the order the rows were made: each
// product counted on, per row, as a posting would count it (its quantity
// rounded as the table shows it), its price matched ignoring case, an empty
// account stored as an empty text and a return taken off.
TEST(PriceListRows, RebuildCountsEveryRowAsAPostingWould)
{
    PriceListFile file;
    JournalModel sales(JournalKind::Sales), purchases(JournalKind::Purchases),
        retail(JournalKind::Retail), folios(JournalKind::Folios);
    // Rounding at each row gives 0.33, 0.66 and 0.99, and the 2 from retail makes 2.99. Adding the
    // unrounded quantities would give 2.999, shown as 3.
    for (int i = 0; i < 3; ++i)
        sales.appendRow(test::booksKey(), itemRow("Bolt-0.333-1.00", "401", "Sales"));
    // The next row's 1e2 matches this 1E2, so both count as one product, 2 + 3 = 5.0, which keeps
    // the first row's spelling and empty account. The name does respect case: "gadget" becomes a
    // product of its own.
    sales.appendRow(test::booksKey(), itemRow("Gadget-2-1E2", "", "Sales"));
    sales.appendRow(test::booksKey(), itemRow("Gadget-3-1e2", "402", "Sales"));
    sales.appendRow(test::booksKey(), itemRow("gadget-1-1e2", "401", "Sales"));
    // The second hyphen is a minus sign: -2 + 1 = -1.0. The price 5.0 two rows on is a different
    // text from 5.00 and so a separate product.
    sales.appendRow(test::booksKey(), itemRow("Widget--2-5.00", "401", "Sales"));
    sales.appendRow(test::booksKey(), itemRow("Widget-1-5.00", "401", "Sales"));
    sales.appendRow(test::booksKey(), itemRow("Widget-1-5.0", "401", "Sales"));
    sales.appendRow(test::booksKey(), itemRow("T-shirt-2-10.00", "401", "Sales"));
    // The word in the row decides, not the journal that holds it. This sales row counts as a
    // purchase, 4 + 0.1 + 0.2 = 4.3, and gives that product its account 401. The "General" row
    // after it counts nowhere.
    sales.appendRow(test::booksKey(), itemRow("Widget-4-5.00", "401", "Purchases"));
    sales.appendRow(test::booksKey(), itemRow("Widget-4-5.00", "401", "General"));
    purchases.appendRow(test::booksKey(), itemRow("Widget-0.1-5.00", "130", "Purchases"));
    purchases.appendRow(test::booksKey(), itemRow("Widget-0.2-5.00", "131", "Purchases"));
    purchases.appendRow(test::booksKey(), itemRow("Bolt-1-1.00", "130", "Purchases"));
    retail.appendRow(test::booksKey(), itemRow("Bolt-2-1.00", "401", "Cash"));
    // The quantity and the price are taken from the end of the text, so the hyphen in the name
    // does no harm: 2 + 1.5 = 3.5.
    folios.appendRow(test::booksKey(), itemRow("T-shirt-1.5-10.00", "401", "Folios", true));
    PendingPrices pending;
    rebuildPriceList(pending, sales, purchases, retail, folios);
    applyPendingPrices(pending, file.db);
    // Large and empty counts read as the list's mask writes them.
    PriceListFile counts;
    // Emptied for reuse, or the Bolt row from above would appear in the second table too.
    retail.clear(test::booksKey());
    // The two crates add up to 246913578024. Each 0.004 rounds to zero as it is counted, so two of
    // them stay at zero instead of reaching 0.008 and showing 0.01.
    for (const char* description : {"Crate-123456789012-1.00", "Crate-123456789012-1.00",
                                    "Empty-0-1.00", "Tiny-0.004-1.00", "Tiny-0.004-1.00"})
        retail.appendRow(test::booksKey(), itemRow(description, "401", "Cash"));
    JournalModel none(JournalKind::General);
    PendingPrices countsPending;
    rebuildPriceList(countsPending, none, none, retail, none);
    applyPendingPrices(countsPending, counts.db);
    EXPECT_EQ(
        test::tableRows(counts.db, "PriceList"),
        QStringList(
            {"Crate|1.00|NULL|" + formatMask(246913578024.0, kPriceListQuantityMask) +
                 "|NULL|401|NULL",
             "Empty|1.00|NULL|" + formatMask(0, kPriceListQuantityMask) + "|NULL|401|NULL",
             "Tiny|1.00|NULL|" + formatMask(0.0, kPriceListQuantityMask) + "|NULL|401|NULL"}));
    EXPECT_EQ(
        test::tableRows(file.db, "PriceList"),
        QStringList({"Bolt|1.00|NULL|2.99|NULL|401|NULL", "Gadget|1E2|NULL|5.0|NULL||NULL",
                     "gadget|1e2|NULL|1.0|NULL|401|NULL", "Widget|5.00|NULL|-1.0|NULL|401|NULL",
                     "Widget|5.0|NULL|1.0|NULL|401|NULL", "T-shirt|10.00|NULL|3.5|NULL|401|NULL",
                     "Widget|NULL|5.00|NULL|4.3|NULL|401", "Bolt|NULL|1.00|NULL|1.0|NULL|130"}));
}

// Many prices of one product: each is found again by its price however far
// the list of products has grown.  The rebuild once wrote a product's link
// to the next price of its name into memory the growing list had left, so
// later rows of that price made a second product.
TEST(PriceListRows, RebuildFindsEveryPriceOfANameAsTheListGrows)
{
    PriceListFile file;
    JournalModel sales(JournalKind::Sales), none(JournalKind::General);
    QStringList expected;
    // The second round repeats each price after all 40 products exist, so it has to find them
    // again: 1 + 1 = 2.0 for each, and no row beyond the 40.
    for (int round = 0; round < 2; ++round) {
        for (int price = 1; price <= 40; ++price)
            sales.appendRow(test::booksKey(),
                            itemRow(QStringLiteral("Widget-1-%1.00").arg(price), "401", "Sales"));
    }
    for (int price = 1; price <= 40; ++price)
        expected.append(QStringLiteral("Widget|%1.00|NULL|2.0|NULL|401|NULL").arg(price));
    PendingPrices pending;
    rebuildPriceList(pending, sales, none, none, none);
    applyPendingPrices(pending, file.db);
    EXPECT_EQ(test::tableRows(file.db, "PriceList"), expected);
}
