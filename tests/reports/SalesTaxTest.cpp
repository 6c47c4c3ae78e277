// The sales tax report's period, its selection of the rows on the sales tax
// account, its two sections and its summary, on small ledgers built in code.
#include "reports/SalesTax.h"
#include "StatementFixture.h"
#include "books/LedgerData.h"
#include "reports/UnreadDates.h"
#include "support/QtPrinters.h"
#include "support/TypedDateCases.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace vostan {
namespace {

using test::post;
using K = JournalKind;
// Passed to salesTaxLines as the currency symbol. The trailing space is part of it, so an amount
// of 8 comes out as "$ 8.00".
const QString kSymbol = QStringLiteral("$ ");

QDate d(int year, int month, int day)
{
    return QDate(year, month, day);
}

// Runs every choice with the same year and the same two typed dates, so a choice other than
// "Dates" also shows that it leaves the typed dates out of its name and caption.
TEST(TaxPeriod, SetsTheMonthNameAndQuarterOfEveryChoice)
{
    // A choice that is not a month expects month 0. A choice that is not a quarter expects three
    // empty month names, which is what the {} initializer gives.
    struct Case {
        const char* choice;
        int month;
        const char* name;
        std::array<QString, 3> quarter;
        const char* caption;
    };
    // The choice is matched without regard to case, as "may" gives May. The "Dates" name repeats
    // both dates exactly as typed, so 01/01/2022 keeps its zeros beside 1/31/22. "All" has an
    // empty name, and its caption says "Year to Date" instead, with one space after the colon
    // where the others have two.
    const Case cases[] = {
        {"Jan", 1, "January", {}, "Sales Tax Report:  January 2022"},
        {"may", 5, "May", {}, "Sales Tax Report:  May 2022"},
        {"Dec", 12, "December", {}, "Sales Tax Report:  December 2022"},
        {"Qtr 1",
         0,
         "Quarter 1",
         {"January", "February", "March"},
         "Sales Tax Report:  Quarter 1 2022"},
        {"Qtr 4",
         0,
         "Quarter 4",
         {"October", "November", "December"},
         "Sales Tax Report:  Quarter 4 2022"},
        {"All", 0, "", {}, "Sales Tax Report: Year to Date 2022"},
        {"Dates",
         0,
         "Transactions between 01/01/2022 and 1/31/22",
         {},
         "Sales Tax Report:  Transactions between 01/01/2022 and 1/31/22"},
    };
    for (const Case& c : cases) {
        const TaxPeriod period =
            taxPeriod(QLatin1String(c.choice), "2022", "01/01/2022", "1/31/22");
        EXPECT_EQ(period.taxYear, 2022);
        EXPECT_EQ(period.taxMonth, c.month) << c.choice;
        EXPECT_EQ(period.periodName, QLatin1String(c.name)) << c.choice;
        EXPECT_EQ(period.quarterMonths, c.quarter) << c.choice;
        EXPECT_EQ(salesTaxCaption(period), QLatin1String(c.caption)) << c.choice;
    }
    // The year is read from the front of its text: "2021.9 x" loses its fraction and its tail and
    // gives 2021, and "0" stays 0.
    EXPECT_EQ(taxPeriod("All", "0", "", "").taxYear, 0);
    EXPECT_EQ(taxPeriod("All", "2021.9 x", "", "").taxYear, 2021);
}

TEST(TaxPeriod, DecidesWhichDatesAreGatheredAndInThePeriod)
{
    struct Case {
        const char* choice;
        QDate date;
        bool in;
    };
    // Each kind of period is tried on its edge days. 31 December 2021 lies inside the typed range
    // used below, yet it is out for "Qtr 1", so a quarter is judged by the report year and its own
    // months and not by the typed dates.
    const Case cases[] = {
        {"May", d(2022, 5, 1), true},
        {"May", d(2022, 5, 31), true},
        {"May", d(2022, 4, 30), false},
        {"May", d(2022, 6, 1), false},
        {"May", d(2021, 5, 15), false},
        {"Qtr 3", d(2022, 7, 1), true},
        {"Qtr 3", d(2022, 9, 30), true},
        {"Qtr 3", d(2022, 10, 1), false},
        {"Qtr 1", d(2021, 12, 31), false},
        {"All", d(2022, 2, 2), true},
        {"All", d(2021, 2, 2), false},
        {"Dates", d(2022, 1, 1), true},
        {"Dates", d(2022, 1, 31), true},
        {"Dates", d(2022, 2, 1), false},
        // Mended: a range reaching into the year before used to lose its
        // December rows to the report year's filter.
        {"Dates", d(2021, 12, 1), true},
        {"Dates", d(2021, 11, 30), false},
    };
    for (const Case& c : cases) {
        const TaxPeriod period = taxPeriod(QLatin1String(c.choice), "2022", "12/1/21", "1/31/22");
        // A date is reported when it passes both checks: gathersDate decides for the selection and
        // inTaxPeriod for the sections. The table fixes just their joint answer, so an expected
        // false does not tell which of the two refused the date.
        EXPECT_EQ(gathersDate(period, c.date) && inTaxPeriod(period, c.date), c.in)
            << c.choice << " " << c.date.toString().toStdString();
    }
    // A range whose start is after its end gathers nothing, not even 15 January, which lies
    // between the two dates. The ends are not swapped.
    const TaxPeriod backwards = taxPeriod("Dates", "2022", "2/1/22", "1/1/22");
    EXPECT_FALSE(gathersDate(backwards, d(2022, 1, 15)));
}

TEST(TaxAccountOf, IsTheSixthFieldOfTheInvoiceAccounts)
{
    // The fields are separated by tabs, and the sixth of these seven is "220". A list with fewer
    // than six fields gives an empty account instead of an error.
    EXPECT_EQ(taxAccountOf("120\t401\t410\t101\t130\t220\t510"), QStringLiteral("220"));
    EXPECT_EQ(taxAccountOf("120\t401"), QString());
}

// Of the ten rows posted, four are selected. A row must be in the sales, purchases, retail or
// general journal, stand on exactly the tax account, and have a readable date in the report year.
// An empty debit cell then makes it tax collected, and a filled one makes it tax paid.
TEST(SelectTaxRows, TakesTheTaxAccountsRowsByTheirOwnDebitCell)
{
    LedgerData ledger;
    post(ledger, K::Sales, {"3/1/22", "Acme", "I1", "220", "", "8.00", "Sales", "Tax"});
    post(ledger, K::Sales, {"3/1/22", "Acme", "I1", "401", "", "100", "Sales", "Sales"});
    // The debit cell is tested for text and not for its value: "0" is filled, so this row counts
    // as paid.
    post(ledger, K::Purchases, {"3/2/22", "Paper", "P1", "220", "0", "", "Purchases", "Tax"});
    // With both amounts empty the row still goes to the collected side, because its debit cell is
    // empty.
    post(ledger, K::Retail, {"3/3/22", "Cash", "C1", "220", "", "", "Cash", "Tax"});
    post(ledger, K::General, {"3/4/22", "Fix", "G1", "220", "1.00", "", "General", "Tax"});
    // The next three rows each miss one condition: the year is 2021, the account "220-1" merely
    // begins with the tax account, and "someday" is no date.
    post(ledger, K::General, {"3/4/21", "Old", "G0", "220", "", "1.00", "General", "Tax"});
    post(ledger, K::General, {"3/4/22", "Sub", "G2", "220-1", "", "1.00", "General", "Tax"});
    post(ledger, K::General, {"someday", "Bad", "G3", "220", "", "1.00", "General", "Tax"});
    // These two rows meet the account and date conditions but stand in the cash and folios
    // journals, which the selection does not take from.
    post(ledger, K::Cash, {"3/4/22", "Bank", "1", "220", "", "1.00", "Bank", "Tax"});
    post(ledger, K::Folios, {"3/4/22", "Room", "F1", "220", "", "1.00", "Folios", "Tax"});
    const TaxRows rows = selectTaxRows(ledger, "220", taxPeriod("All", "2022", "", ""));
    ASSERT_EQ(rows.collected.size(), 2);
    ASSERT_EQ(rows.paid.size(), 2);
    EXPECT_TRUE(rows.collected[0].startsWith(QStringLiteral("Acme\t")));
    // A selected row is one text of twelve cells joined by tabs, with the description first, the
    // credit in cell 6 and a "false" flag in cell 11. The taxRow helper below builds the same
    // layout, so the two must change together.
    EXPECT_EQ(rows.collected[0].split(u'\t').size(), 12);
    EXPECT_EQ(rows.collected[0].split(u'\t')[6], QStringLiteral("8.00"));
    EXPECT_EQ(rows.collected[0].split(u'\t')[11], QStringLiteral("false"));
    EXPECT_TRUE(rows.collected[1].startsWith(QStringLiteral("Cash\t")));
    EXPECT_TRUE(rows.paid[0].startsWith(QStringLiteral("Paper\t")));
    EXPECT_TRUE(rows.paid[1].startsWith(QStringLiteral("Fix\t")));
}

// A tax row: description, date, reference, debit, credit, taxable amount.
QString taxRow(const char* description, const char* date, const char* ref, const char* debit,
               const char* credit, const char* taxable)
{
    // The arguments do not come in cell order: the reference goes to cell 2 and the date to cell
    // 3. The debit, credit and taxable amount land in cells 5, 6 and 9. Cells 1 and 10 stay empty
    // to keep the later cells in place.
    return QStringList{QLatin1String(description), "",      QLatin1String(ref),
                       QLatin1String(date),        "220",   QLatin1String(debit),
                       QLatin1String(credit),      "Sales", "Tax",
                       QLatin1String(taxable),     "",      "false"}
        .join(u'\t');
}

// Returns what follows the first pair of adjoining blank rows, where a row is blank when all its
// cells are empty. Later pairs are kept, so a test still sees the blank rows between the two
// sections.
ReportRows withoutSummary(const ReportRows& lines)
{
    // The summary ends with two blank rows before the first section.
    for (int i = 1; i < lines.size(); ++i)
        if (lines[i - 1].join(QString()).isEmpty() && lines[i].join(QString()).isEmpty())
            return lines.mid(i + 1);
    // No pair of blank rows was found. The empty result then fails a test that expects section
    // rows.
    return {};
}

TEST(SalesTaxReport, PlacesRowsByDatesThatNameTheirMonthInTheCLocale)
{
    // In the C locale a row shows "1 Mar 2022": every date is read by the
    // month's name, in the selection and again in the sections.
    const test::PinnedLocale pinned(QLocale::c());
    // The pin above is a named object, so it lasts to the end of the test and covers the posting,
    // the selection and the building of the lines alike.
    LedgerData ledger;
    post(ledger, K::Sales, {"1 Mar 2022", "Acme", "I1", "220", "", "8.00", "Sales", "Tax"});
    post(ledger, K::Sales, {"1 Mar 2022", "Acme", "I2", "220", "", "2.00", "Sales", "Tax"});
    // April is outside the March period, but this row is still among the three collected below.
    // The selection gathers by year, and salesTaxLines narrows to the month: the subtotal is 8.00
    // + 2.00 = 10.00 without this 4.00.
    post(ledger, K::Sales, {"9 Apr 2022", "Acme", "I3", "220", "", "4.00", "Sales", "Tax"});
    post(ledger, K::Sales, {"1 Mar 2021", "Old", "I0", "220", "", "9.00", "Sales", "Tax"});
    // The month name reads, but February has no 31st day, so the row is left out of the collected
    // rows.
    post(ledger, K::Sales, {"31 Feb 2022", "Bad", "I9", "220", "", "9.00", "Sales", "Tax"});
    post(ledger, K::Purchases,
         {"2 Mar 2022", "Paper", "P1", "220", "1.50", "", "Purchases", "Tax"});
    const TaxPeriod march = taxPeriod("Mar", "2022", "", "");
    const TaxRows rows = selectTaxRows(ledger, "220", march);
    ASSERT_EQ(rows.collected.size(), 3);
    ASSERT_EQ(rows.paid.size(), 1);
    const ReportRows lines = withoutSummary(salesTaxLines(rows, march, true, kSymbol));
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines[2], (QStringList{"1 Mar 2022", "Acme", "I1", "$ 0.00", "$ 8.00"}));
    EXPECT_EQ(lines[3], (QStringList{"1 Mar 2022", "Acme", "I2", "$ 0.00", "$ 2.00"}));
    EXPECT_EQ(lines[4], (QStringList{"", "Sales for Acme", "", "$ 0.00", "$ 10.00"}));
    // The paid row is searched for because its position depends on the length of the section
    // before it. Its tax is the stored "1.50" without a symbol, and its amount is blank.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QStringList& line) {
        return line == QStringList{"2 Mar 2022", "Paper", "P1", "", "1.50"};
    }));
}

TEST(SalesTaxLines, ListsTaxCollectedInGroupsWithDetail)
{
    TaxRows rows;
    // The rows are given out of order to show the grouping. "A" and "a" differ in case alone and
    // share one group, whose subtotal carries the last row's spelling: 100 + 50 = 150 and 8 + 4.5
    // = 12.50. The April row of 99 is outside March and adds nothing.
    rows.collected = {
        taxRow("B", "3/9/22", "I3", "", "2", "20"), taxRow("A", "3/2/22", "I1", "", "8", "100"),
        taxRow("a", "3/5/22", "I2", "", "4.5", "50"), taxRow("A", "4/2/22", "I9", "", "99", "999")};
    const ReportRows lines =
        withoutSummary(salesTaxLines(rows, taxPeriod("Mar", "2022", "", ""), true, kSymbol));
    const ReportRows expected = {
        {"", "Tax Collected On Sales:", "", "", ""},
        {"Date", "Transaction", "Reference", "Amount", "Tax"},
        {"3/2/22", "A", "I1", "$ 100.00", "$ 8.00"},
        {"3/5/22", "a", "I2", "$ 50.00", "$ 4.50"},
        {"", "Sales for a", "", "$ 150.00", "$ 12.50"},
        {"", "", "", "", ""},
        {"3/9/22", "B", "I3", "$ 20.00", "$ 2.00"},
        {"", "Sales for B", "", "$ 20.00", "$ 2.00"},
        {"", "", "", "", ""},
        {"", "Total Taxable Sales & Tax for March", "", "$ 170.00", "$ 14.50"},
    };
    EXPECT_EQ(lines, expected);
    const ReportRows brief =
        withoutSummary(salesTaxLines(rows, taxPeriod("Mar", "2022", "", ""), false, kSymbol));
    EXPECT_EQ(brief, (ReportRows{expected[4], expected[7]}));
}

TEST(SalesTaxLines, ListsTaxPaidWithTheStoredTexts)
{
    TaxRows rows;
    // The second row has no taxable amount. It counts as zero in the subtotal, 125 + 0 = 125,
    // while its tax still counts: 8.75 + 1 = 9.75.
    rows.paid = {taxRow("A", "3/2/22", "P1", "8.75", "", "125"),
                 taxRow("A", "3/3/22", "P2", "1", "", ""),
                 taxRow("B", "3/4/22", "P3", "2", "", "20")};
    const ReportRows lines =
        withoutSummary(salesTaxLines(rows, taxPeriod("All", "2022", "", ""), true, kSymbol));
    // Detail rows on the paid side repeat the stored texts, "125" and "8.75", and just the
    // subtotals and the total are formatted. There are no collected rows, so that section has no
    // title, but the two blank rows before the paid section remain. The total's label ends in "for
    // " because the name of the "All" period is empty.
    const ReportRows expected = {
        {"", "", "", "", ""},
        {"", "", "", "", ""},
        {"", "Tax Paid On Purchases:", "", "", ""},
        {"Date", "Transaction", "Reference", "Amount", "Tax"},
        {"3/2/22", "A", "P1", "125", "8.75"},
        {"3/3/22", "A", "P2", "", "1"},
        {"", "Purchases for A", "", "$ 125.00", "$ 9.75"},
        {"", "", "", "", ""},
        {"3/4/22", "B", "P3", "20", "2"},
        {"", "Purchases for B", "", "$ 20.00", "$ 2.00"},
        {"", "", "", "", ""},
        {"", "Total Taxable Purchases & Tax for ", "", "$ 145.00", "$ 11.75"},
    };
    EXPECT_EQ(lines, expected);
}

TEST(SalesTaxLines, SectionsWithoutRowsInThePeriod)
{
    // Both sides hold a row, but in April. A section's title, headings and total depend on there
    // being rows at all, not on their falling in the period, so March shows two sections with zero
    // totals.
    TaxRows rows;
    rows.collected = {taxRow("A", "4/2/22", "I1", "", "8", "100")};
    rows.paid = {taxRow("B", "4/2/22", "P1", "3", "", "30")};
    const ReportRows lines =
        withoutSummary(salesTaxLines(rows, taxPeriod("Mar", "2022", "", ""), true, kSymbol));
    // The two sections are not alike when no row falls in the period: the collected one has a
    // blank row between its headings and its total, and the paid one has none.
    const ReportRows expected = {
        {"", "Tax Collected On Sales:", "", "", ""},
        {"Date", "Transaction", "Reference", "Amount", "Tax"},
        {"", "", "", "", ""},
        {"", "Total Taxable Sales & Tax for March", "", "$ 0.00", "$ 0.00"},
        {"", "", "", "", ""},
        {"", "", "", "", ""},
        {"", "Tax Paid On Purchases:", "", "", ""},
        {"Date", "Transaction", "Reference", "Amount", "Tax"},
        {"", "Total Taxable Purchases & Tax for March", "", "$ 0.00", "$ 0.00"},
    };
    EXPECT_EQ(lines, expected);
    // Without detail a section consists of its subtotals, and with no group in March nothing
    // follows the summary.
    EXPECT_TRUE(
        withoutSummary(salesTaxLines(rows, taxPeriod("Mar", "2022", "", ""), false, kSymbol))
            .isEmpty());
}

// Mended: rows without a description were added to the next description's
// group, or to no subtotal at all.
TEST(SalesTaxLines, RowsWithoutADescriptionFormTheirOwnGroup)
{
    // An empty description is a group like any other. Its 10 and 1 must appear under "Sales for "
    // and must not be added to Acme's 20 and 2.
    TaxRows rows;
    rows.collected = {taxRow("", "3/1/22", "I1", "", "1", "10"),
                      taxRow("Acme", "3/2/22", "I2", "", "2", "20")};
    const ReportRows lines =
        withoutSummary(salesTaxLines(rows, taxPeriod("All", "2022", "", ""), false, kSymbol));
    EXPECT_EQ(lines, (ReportRows{{"", "Sales for ", "", "$ 10.00", "$ 1.00"},
                                 {"", "Sales for Acme", "", "$ 20.00", "$ 2.00"}}));
}

TEST(SalesTaxSummary, LaysOutEachKindOfPeriod)
{
    // One set of rows serves both layouts below: sales in January and March, and a purchase in
    // February that outweighs them.
    TaxRows both;
    both.collected = {taxRow("A", "1/5/22", "I1", "", "10", "100"),
                      taxRow("A", "3/5/22", "I2", "", "5", "50")};
    both.paid = {taxRow("B", "2/5/22", "P1", "85", "", "1000")};

    const ReportRows month =
        salesTaxLines(both, taxPeriod("All", "2022", "", ""), false, kSymbol).mid(0, 7);
    // The net row is sales less purchases, 150 - 1000 = -850 and 15 - 85 = -70, with negative
    // amounts in parentheses after the symbol. The seventh row is the second of the two blank rows
    // that end the summary.
    const ReportRows expectedMonth = {
        {"Summary", "", "", "", ""},
        {"", "Total Sales:", "", "$ 150.00", "$ 15.00"},
        {"", "Total Purchases:", "", "$ 1,000.00", "$ 85.00"},
        {"", "", "", "", ""},
        {"", "Net Transactions and Tax:", "", "$ (850.00)", "$ (70.00)"},
        {"", "", "", "", ""},
        {"", "", "", "", ""},
    };
    EXPECT_EQ(month, expectedMonth);

    const ReportRows quarter =
        salesTaxLines(both, taxPeriod("Qtr 1", "2022", "", ""), false, kSymbol).mid(0, 13);
    // A quarter puts a line for each of its months above each total, including months with nothing
    // in them. The word "Summary" then shares its row with the first month, where the other layout
    // gives it a row of its own.
    const ReportRows expectedQuarter = {
        {"Summary", "", "January", "$ 100.00", "$ 10.00"},
        {"", "", "February", "$ 0.00", "$ 0.00"},
        {"", "", "March", "$ 50.00", "$ 5.00"},
        {"", "Total Sales:", "", "$ 150.00", "$ 15.00"},
        {"", "", "", "", ""},
        {"", "", "January", "$ 0.00", "$ 0.00"},
        {"", "", "February", "$ 1,000.00", "$ 85.00"},
        {"", "", "March", "$ 0.00", "$ 0.00"},
        {"", "Total Purchases:", "", "$ 1,000.00", "$ 85.00"},
        {"", "", "", "", ""},
        {"", "Net Transactions and Tax:", "", "$ (850.00)", "$ (70.00)"},
        {"", "", "", "", ""},
        {"", "", "", "", ""},
    };
    EXPECT_EQ(quarter, expectedQuarter);

    // With no rows on either side the purchases and net rows are left out as well, and zero sales
    // are still shown. Asking for detail adds nothing.
    const ReportRows empty = salesTaxLines({}, taxPeriod("All", "2022", "", ""), true, kSymbol);
    EXPECT_EQ(empty, (ReportRows{{"Summary", "", "", "", ""},
                                 {"", "Total Sales:", "", "$ 0.00", "$ 0.00"},
                                 {"", "", "", "", ""},
                                 {"", "", "", "", ""}}));

    // With purchases alone the sales total stays as a zero row, so the net row is still at index 4
    // and shows 0 - 85 as "$ (85.00)".
    TaxRows paidOnly;
    paidOnly.paid = {taxRow("B", "2/5/22", "P1", "85", "", "1000")};
    const ReportRows paid =
        salesTaxLines(paidOnly, taxPeriod("All", "2022", "", ""), false, kSymbol);
    EXPECT_EQ(paid[1][3], QStringLiteral("$ 0.00"));
    EXPECT_EQ(paid[4][4], QStringLiteral("$ (85.00)"));
}

// Mended fault: the window walked the four journals a second time for the
// rows whose dates do not read; the selection's own walk gathers them, the
// same rows unreadDates finds there.
TEST(SalesTaxRows, GatherTheRowsWhoseDatesDoNotReadOnTheirOwnWalk)
{
    // Three of these rows count as unread: "someday" on account 401, the impossible 2/30/22, and
    // "later" on account 601. The account does not matter here, unlike in the selection. The empty
    // date is not reported, and the cash row is outside the four journals.
    LedgerData ledger;
    post(ledger, K::Sales, {"3/1/22", "Acme", "I1", "220", "", "8.00", "Sales", "Tax"});
    post(ledger, K::Sales, {"someday", "Acme", "I2", "401", "", "100", "Sales", "Sales"});
    post(ledger, K::Purchases, {"2/30/22", "Paper", "P1", "220", "1.00", "", "Purchases", "Tax"});
    post(ledger, K::Retail, {"", "Cash", "C1", "220", "", "1.00", "Cash", "Tax"});
    post(ledger, K::General, {"3/4/22", "Fix", "G1", "220", "1.00", "", "General", "Tax"});
    post(ledger, K::General, {"later", "Sub", "G2", "601", "", "1.00", "General", "Repairs"});
    post(ledger, K::Cash, {"never", "Bank", "1", "220", "", "1.00", "Bank", "Tax"});
    const TaxRows rows = selectTaxRows(ledger, "220", taxPeriod("All", "2022", "", ""));
    // The journals are listed in the order of the selection's own walk, because the loop below
    // compares the two lists position by position.
    const JournalKind taxJournals[] = {K::Sales, K::Purchases, K::Retail, K::General};
    const std::vector<UnreadDate> expected = unreadDates(ledger, taxJournals);
    ASSERT_EQ(expected.size(), 3u) << "the invoice line, the purchase and the general entry";
    // The sizes must agree before the loop, which uses the same index in both lists.
    ASSERT_EQ(rows.unread.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(rows.unread[i].journal, expected[i].journal) << i;
        EXPECT_EQ(rows.unread[i].row, expected[i].row) << i;
        EXPECT_EQ(rows.unread[i].date, expected[i].date) << i;
        EXPECT_EQ(rows.unread[i].reference, expected[i].reference) << i;
    }
    // A row with an unread date is not selected too: P1 stands on the tax account, yet G1 is the
    // one paid row.
    EXPECT_EQ(rows.collected.size(), 1);
    EXPECT_EQ(rows.paid.size(), 1);
}

} // namespace
} // namespace vostan
