/*
 * Checks how dates are matched to a report period, how an invoice's party is found, and how item
 * lines become inventory volume rows. A test fills in-memory journals, wraps a party look-up
 * around them, and passes both with a period to inventoryVolumeRows, whose result is compared cell
 * by cell. Item lines and party lines are separate journal rows joined by their reference, so a
 * case usually posts both. The row order is part of what is expected, and so are the blank
 * separator rows. Rows are added before the look-up is made, because it is described as reading
 * each journal once.
 */
#include "sales/PriceSummaryStats.h"
#include "books/JournalModel.h"
#include "support/BooksDoor.h"

#include <gtest/gtest.h>
#include <memory>

using namespace vostan;

namespace {

// Builds a row with the same seven cells for whichever journal is passed, ending in that journal's
// own name. Debit and credit default to empty, so a line that only names a party can be posted
// without an amount.
void add(JournalModel& journal, const QString& date, const QString& description,
         const QString& reference, const QString& account, const QString& debit = {},
         const QString& credit = {}, bool mark = false)
{
    journal.appendRow(
        test::booksKey(),
        JournalRow({date, description, reference, account, debit, credit, journal.name()}, mark));
}

// Account numbers joined by tabs. The party tests depend on their contents: a Sales line on 110
// names a party, 102 does so in Retail but not in Sales, and 201 does so in Purchases. Changing an
// entry changes which lines count as party lines.
const QString kInvoiceAccts = "102\t110\t410\t609\t411\t220\t5\tVAToff";
const QString kPurchaseAccts = "130\t201";
constexpr int kYear = 2026; // the ledger's report year

// Each test makes its own set, so no rows carry over from one test to another. The set must stay
// alive while its look-up is in use, since the look-up is built from these journals.
struct Journals {
    JournalModel sales{JournalKind::Sales};
    JournalModel retail{JournalKind::Retail};
    JournalModel folios{JournalKind::Folios};
    JournalModel purchases{JournalKind::Purchases};
    QString whose(const QString& reference) const
    {
        return whoseInvoice(reference, sales, retail, purchases, kInvoiceAccts, kPurchaseAccts);
    }
    // The party of an item line, asked in the line's own journal.
    std::function<QString(const QString&, PartyLookup::Stage)> party() const
    {
        // Held by shared pointer because std::function needs a callable it can copy. Copies of the
        // lambda then share one look-up instead of each needing its own.
        auto lookup =
            std::make_shared<PartyLookup>(sales, retail, purchases, kInvoiceAccts, kPurchaseAccts);
        return [lookup](const QString& reference, PartyLookup::Stage stage) {
            return (*lookup)(reference, stage);
        };
    }
};

} // namespace

// Only the bare three-letter form counts, in upper or lower case. A full name, a trailing dot or a
// leading space gives 0, the same answer as for "All" and the empty text.
TEST(PriceSummaryStats, MonthAbbreviationsAndNothingElseGiveAMonth)
{
    const std::pair<const char*, int> cases[] = {
        {"Jan", 1},  {"Jul", 7},  {"Dec", 12}, {"DEC", 12}, {"mar", 3},     {"March", 0},
        {"Mar.", 0}, {" Mar", 0}, {"All", 0},  {"", 0},     {"January", 0},
    };
    for (const auto& [text, month] : cases)
        EXPECT_EQ(whatMonth(text), month) << text;
}

// A month that is not cumulative matches that month in any year, so 3/31/2019 counts although the
// report year is 2026. A cumulative month has an end but no start: "Mar" takes 1/2/2019 and
// 3/31/2026 and stops before 4/1/2026. A word that is no month, such as "Sometime", lets any
// readable date through, while an unreadable date fails even under "All".
TEST(PriceSummaryStats, PeriodsCountByMonthOrUpToTheMonthsEndOfThisYear)
{
    struct Case {
        const char* period;
        bool cumulative;
        const char* date;
        bool counts;
    };
    const Case cases[] = {
        {"All", true, "7/4/2019", true},   {"All", false, "not a date", false},
        {"Mar", false, "3/31/2019", true}, {"Mar", false, "4/1/2026", false},
        {"Mar", true, "3/31/2026", true},  {"Mar", true, "1/2/2019", true},
        {"Mar", true, "4/1/2026", false},  {"Dec", true, "12/31/2026", true},
        {"Dec", true, "1/1/2027", false},  {"Sometime", false, "8/8/2020", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReportPeriod::from(c.period, c.cumulative, kYear).counts(c.date), c.counts)
            << c.period << " " << c.cumulative << " " << c.date;
}

// Reference 100 is in both Sales and Purchases, and Sales wins. Its first Sales row is an item
// line on 401, which is passed over for the one on 110. References match ignoring case ("p7" finds
// "P7"), accounts match whole ("110-1" is not 110), and the first matching row wins, so R1 gives
// "Walk-in". When nothing is found the answer is the text "empty?", not an empty string.
TEST(PriceSummaryStats, TheInvoicePartyIsFoundSalesFirstThenRetailThenPurchases)
{
    Journals j;
    add(j.sales, "1/5/2026", "Widget-3-10.00", "100", "401");
    add(j.sales, "1/5/2026", "Acme Corp", "100", "110");
    add(j.sales, "1/6/2026", "Cash sale", "101", "102"); // cash on hand: not in Sales
    add(j.purchases, "1/7/2026", "Supply Co", "100", "201");
    add(j.purchases, "1/7/2026", "Parts Inc", "P7", "201");
    add(j.purchases, "1/7/2026", "Paid by cash", "P8", "102");
    add(j.retail, "1/8/2026", "Walk-in", "R1", "102");
    add(j.retail, "1/8/2026", "Later customer", "R1", "110");
    add(j.sales, "1/9/2026", "", "E1", "110");
    add(j.sales, "1/9/2026", "Sub account", "S1", "110-1");
    EXPECT_EQ(j.whose("100"), "Acme Corp");
    EXPECT_EQ(j.whose("101"), "empty?");
    EXPECT_EQ(j.whose("p7"), "Parts Inc");
    EXPECT_EQ(j.whose("P8"), "empty?");
    EXPECT_EQ(j.whose("R1"), "Walk-in");
    EXPECT_EQ(j.whose("E1"), "empty?"); // an empty description goes on searching
    EXPECT_EQ(j.whose("S1"), "empty?");
    EXPECT_EQ(j.whose(""), "empty?");
    // The look-up that reads each journal once gives the same answers.
    const PartyLookup lookup(j.sales, j.retail, j.purchases, kInvoiceAccts, kPurchaseAccts);
    // No stage is given here, so the look-up must search in the same order as whoseInvoice. The
    // list adds "none", a reference that no journal holds.
    for (const char* reference : {"100", "101", "p7", "P8", "R1", "E1", "S1", "", "none"})
        EXPECT_EQ(lookup(reference), j.whose(reference)) << reference;
}

// The cells are party, product, account, quantity sold, quantity bought, sales amount and purchase
// amount. Widget sells 3 + 2 = 5.0 for 30.00 + 20.00 = 50.00. Bolt costs 1,000.00 + 0.33 + 0.34 =
// 1000.67, so the thousands comma must be read. The discount still gets a row, with zeros, while
// the tax line gets none. The line with the unreadable date is left out even though the period is
// "All".
TEST(PriceSummaryStats, InventoryVolumeGroupsPartiesAndProductsWithTotals)
{
    Journals j;
    add(j.sales, "1/5/2026", "Widget-3-10.00", "100", "401", {}, "30.00");
    add(j.sales, "1/5/2026", "Zed Ltd", "100", "110", "30.00");
    add(j.sales, "1/9/2026", "Widget-2-10.00", "103", "401", {}, "20.00");
    add(j.sales, "1/9/2026", "Zed Ltd", "103", "110", "20.00");
    add(j.sales, "1/9/2026", "Discount", "103", "410", "1.00"); // a debit on income adds nothing
    add(j.sales, "1/9/2026", "Tax", "103", "220", {}, "2.00");  // not class 4 or 5
    add(j.purchases, "1/7/2026", "Widget-2-4.50", "P1", "501", "9.00");
    add(j.purchases, "1/7/2026", "Acme", "P1", "201", {}, "9.00");
    add(j.purchases, "1/8/2026", "Bolt-0.333-1.00", "P2", "501", "1,000.00");
    add(j.purchases, "1/8/2026", "Bolt-0.333-1.00", "P2", "501", "0.33");
    add(j.purchases, "1/8/2026", "Bolt-0.334-1.00", "P2", "501", "0.34");
    // Has no amount, yet still gives reference P2 its party; without it the Bolt lines would not
    // be grouped under Acme.
    add(j.purchases, "1/8/2026", "Acme", "P2", "201");
    add(j.purchases, "bad date", "Bolt-9-1.00", "P3", "501", "9.00");
    const auto rows = inventoryVolumeRows(j.sales, j.retail, j.purchases,
                                          ReportPeriod::from("All", false, kYear), j.party());
    const QList<QStringList> expected{
        // Mended fault: the sums were rounded at every addition, so that
        // 0.333 + 0.333 + 0.334 came to 0.99.
        {"Acme", "Bolt", "501", "0.0", "1.0", "0.00", "1000.67"},
        {"Acme", "Widget", "501", "0.0", "2.0", "0.00", "9.00"},
        {"", "Totals for Acme", "", "0.0", "3.0", "0.00", "1009.67"},
        QStringList(7),
        {"Zed Ltd", "Discount", "410", "0.0", "0.0", "0.00", "0.00"},
        {"Zed Ltd", "Widget", "401", "5.0", "0.0", "50.00", "0.00"},
        {"", "Totals for Zed Ltd", "", "5.0", "0.0", "50.00", "0.00"},
    };
    EXPECT_EQ(rows, expected);
}

TEST(PriceSummaryStats, OnePartyThatBuysAndSuppliesGetsOneProductRow)
{
    Journals j;
    add(j.sales, "1/5/2026", "Widget-3-10.00", "100", "401", {}, "30.00");
    add(j.sales, "1/5/2026", "Acme", "100", "110", "30.00");
    add(j.purchases, "1/7/2026", "Widget-2-4.50", "P1", "501", "9.00");
    add(j.purchases, "1/7/2026", "ACME", "P1", "201", {}, "9.00");
    const auto rows = inventoryVolumeRows(j.sales, j.retail, j.purchases,
                                          ReportPeriod::from("All", false, kYear), j.party());
    ASSERT_EQ(rows.size(), 2);
    // The party cell is skipped, so this test does not settle which spelling is shown.
    EXPECT_EQ(rows[0].mid(1), QStringList({"Widget", "501", "3.0", "2.0", "30.00", "9.00"}));
    EXPECT_EQ(rows[1][3], "3.0");
    // All the lines are dated in January, so a March report is an empty list, without even a
    // totals row.
    EXPECT_TRUE(inventoryVolumeRows(j.sales, j.retail, j.purchases,
                                    ReportPeriod::from("Mar", false, kYear), j.party())
                    .isEmpty());
}

// The year passed in sets the end date, so the result does not depend on the clock. The last day
// of March still counts, and a date in a later year does not, even though January comes before
// March.
TEST(PriceSummaryStats, CumulativePeriodsEndInTheReportYearNotTheComputersYear)
{
    // Mended fault: "Cumulative (YTD)" ended at the month's end of the year
    // the report ran in, whatever year the ledger's reports cover.
    const ReportPeriod march2019 = ReportPeriod::from("Mar", true, 2019);
    EXPECT_TRUE(march2019.counts("3/31/2019"));
    EXPECT_FALSE(march2019.counts("4/1/2019"));
    EXPECT_FALSE(march2019.counts("1/2/2026"));
}

// Reference 100 stands in three journals and gives three different answers. The Retail journal has
// no party line for it, so that sale goes under "empty?" and does not borrow Acme Corp from Sales.
// "empty?" sorts before "Supply Co" because parties are ordered ignoring case.
TEST(PriceSummaryStats, AnItemLineTakesItsPartyFromItsOwnJournal)
{
    // Mended fault: a purchase numbered like an invoice was put under the
    // invoice's customer, because the look-up asked the Sales journal first
    // for every reference.
    Journals j;
    add(j.sales, "1/5/2026", "Widget-3-10.00", "100", "401", {}, "30.00");
    add(j.sales, "1/5/2026", "Acme Corp", "100", "110", "30.00");
    add(j.purchases, "1/7/2026", "Widget-2-4.50", "100", "501", "9.00");
    add(j.purchases, "1/7/2026", "Supply Co", "100", "201", {}, "9.00");
    add(j.retail, "1/8/2026", "Widget-1-10.00", "100", "401", {}, "10.00");
    const auto rows = inventoryVolumeRows(j.sales, j.retail, j.purchases,
                                          ReportPeriod::from("All", false, kYear), j.party());
    const QList<QStringList> expected{
        {"Acme Corp", "Widget", "401", "3.0", "0.0", "30.00", "0.00"},
        {"", "Totals for Acme Corp", "", "3.0", "0.0", "30.00", "0.00"},
        QStringList(7),
        {"empty?", "Widget", "401", "1.0", "0.0", "10.00", "0.00"},
        {"", "Totals for empty?", "", "1.0", "0.0", "10.00", "0.00"},
        QStringList(7),
        {"Supply Co", "Widget", "501", "0.0", "2.0", "0.00", "9.00"},
        {"", "Totals for Supply Co", "", "0.0", "2.0", "0.00", "9.00"},
    };
    EXPECT_EQ(rows, expected);
}

// The last two parts between hyphens are the quantity and the price, and whatever stands before
// them is the name, hyphens included.
TEST(PriceSummaryStats, AProductNamedWithAHyphenKeepsItsQuantity)
{
    // Mended fault: "T-shirt-2-10.00" was read as the product "T" with the
    // quantity "shirt" (0).
    Journals j;
    add(j.sales, "1/5/2026", "T-shirt-2-10.00", "100", "401", {}, "20.00");
    add(j.sales, "1/5/2026", "Acme", "100", "110", "20.00");
    const auto rows = inventoryVolumeRows(j.sales, j.retail, j.purchases,
                                          ReportPeriod::from("All", false, kYear), j.party());
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0], QStringList({"Acme", "T-shirt", "401", "2.0", "0.0", "20.00", "0.00"}));
}

// Parties and products told apart only by case share their rows: the rows
// are in text order ignoring case, and a product row shows the last line of
// its group in that order.
TEST(PriceSummaryStats, InventoryVolumeMergesNamesThatDifferOnlyInCase)
{
    // Sold quantities are 3 + 0.1 + 0.2 = 3.3. The sales amount is 3.00 + 0.10 - 0.20 = 2.90,
    // because parentheses make an amount negative; the quantity on that line still adds, so
    // amounts come from the journal's cells and not from quantity times price. "$2.00" is read as
    // 2.00. Reference a1 matches A1, yet Nut goes to Zed, the party in Retail, and not to Acme in
    // Sales.
    Journals j;
    add(j.sales, "1/5/2026", "bolt-3-1.00", "100", "401", {}, "3.00");
    add(j.sales, "1/5/2026", "Bolt-0.1-1.00", "100", "402", {}, "0.10");
    add(j.sales, "1/5/2026", "acme", "100", "110", "3.10");
    add(j.sales, "1/6/2026", "BOLT-0.2-1.00", "a1", "401", {}, "(0.20)");
    add(j.sales, "1/6/2026", "Acme", "A1", "110", "0.20");
    add(j.retail, "1/6/2026", "Nut-1-2.00", "a1", "401", {}, "$2.00");
    add(j.retail, "1/6/2026", "Zed", "A1", "102", "2.00");
    add(j.purchases, "1/7/2026", "bolt-5-0.50", "P1", "501", "2.50");
    add(j.purchases, "1/7/2026", "ACME", "p1", "201", {}, "2.50");
    add(j.purchases, "1/7/2026", "Bolt-5-0.50", "P1", "501", "2.50");
    const auto rows = inventoryVolumeRows(j.sales, j.retail, j.purchases,
                                          ReportPeriod::from("All", false, kYear), j.party());
    const QList<QStringList> expected{
        {"ACME", "bolt", "501", "3.3", "10.0", "2.90", "5.00"},
        {"", "Totals for ACME", "", "3.3", "10.0", "2.90", "5.00"},
        QStringList(7),
        {"Zed", "Nut", "401", "1.0", "0.0", "2.00", "0.00"},
        {"", "Totals for Zed", "", "1.0", "0.0", "2.00", "0.00"},
    };
    EXPECT_EQ(rows, expected);
}

// Names beyond plain ASCII are grouped ignoring case as well.
TEST(PriceSummaryStats, InventoryVolumeGroupsNamesOfAnyScript)
{
    // The escapes keep the source plain ASCII. Upper and lower case é must compare equal both in
    // the product, where 2 + 1 = 3.0, and in the party. Each product row keeps the party spelling
    // of its own lines, and the totals row repeats that of the last product row above it.
    Journals j;
    add(j.sales, "1/5/2026", "\u00e9clair-2-1.00", "100", "401", {}, "2.00");
    add(j.sales, "1/5/2026", "\u00c9CLAIR-1-1.00", "100", "401", {}, "1.00");
    add(j.sales, "1/5/2026", "Caf\u00e9 Z", "100", "110", "3.00");
    add(j.purchases, "1/7/2026", "Bolt-5-0.50", "P1", "501", "2.50");
    add(j.purchases, "1/7/2026", "CAF\u00c9 Z", "P1", "201", {}, "2.50");
    const auto rows = inventoryVolumeRows(j.sales, j.retail, j.purchases,
                                          ReportPeriod::from("All", false, kYear), j.party());
    const QList<QStringList> expected{
        {"CAF\u00c9 Z", "Bolt", "501", "0.0", "5.0", "0.00", "2.50"},
        {"Caf\u00e9 Z", "\u00e9clair", "401", "3.0", "0.0", "3.00", "0.00"},
        {"", "Totals for Caf\u00e9 Z", "", "3.0", "5.0", "3.00", "2.50"},
    };
    EXPECT_EQ(rows, expected);
}
