// The month-to-month report's rows: gathering a year's rows per account and
// month, the account order under the cash row, the total rows between the
// sections and at the end, signs and titles, and the report kinds.
#include "reports/MonthToMonth.h"
#include "StatementFixture.h"
#include "books/LedgerData.h"
#include "reports/StatementRows.h"
#include "support/QtPrinters.h"
#include "support/TypedDateCases.h"

#include <gtest/gtest.h>

namespace vostan {
namespace {

using test::post;
using K = JournalKind;

// Column 0 of every row, a blank row as "".
QStringList labels(const ReportRows& rows)
{
    QStringList out;
    // Cell 0 is read without a check, so a blank row must still hold cells.
    for (const QStringList& row : rows)
        out << row[0];
    return out;
}

// Runs the report's three steps: gatherMonths sums the ledger per account and month,
// monthToMonthRows lays out accounts, titles and totals, and monthToMonthKind keeps the part that
// the kind asks for. Tests of the raw sums call gatherMonths directly.
ReportRows report(const LedgerData& ledger, const QString& kind, int year = 2023,
                  const QList<ChartRow>& chart = {})
{
    return monthToMonthKind(monthToMonthRows(gatherMonths(ledger, year), chart), kind);
}

// A check and a deposit in March 2023, nothing else.
void addMarchBank(LedgerData& ledger)
{
    // The fields are date, name, reference, account, debit, credit, journal and title. In the cash
    // journal the posting is the other side of the bank's movement: a debit of 100.00 lowers cash
    // and a credit of 250.00 raises it.
    post(ledger, K::Cash, {"3/4/23", "Rent", "1001", "610", "100.00", "", "Bank", "Rent"});
    post(ledger, K::Cash, {"3/9/23", "Sales", "D1", "401", "", "250.00", "Bank", "Sales"});
}

// Cells 1 to 12 are the months, so the month number is the index; cell 0 is the label and cell 13
// the year's total. With postings in one month only, both values must be equal.
QStringList amounts(const QStringList& row, int month)
{
    return {row[month], row[13]};
}

TEST(MonthToMonth, WritesTheCashRowTotalsAndSectionsOfABankMonth)
{
    LedgerData ledger;
    addMarchBank(ledger);
    const ReportRows rows = report(ledger, QStringLiteral("All"));
    // Without a capital account there is no "Total Liab & Cap" row and no divider between the
    // balance sheet and the income statement.
    EXPECT_EQ(labels(rows), (QStringList{"Cash Account", "Total Assets", "", "401", "Total Income",
                                         "", "610", "Operating Expenses", "", "Operating Income"}));
    // Cash is 250.00 - 100.00 = 150.00, although no posting names a cash account.
    EXPECT_EQ(amounts(rows[0], 3), (QStringList{"150.00", "150.00"}));
    EXPECT_EQ(rows[0][1], QStringLiteral("0.00")); // the cash row fills every month
    EXPECT_EQ(amounts(rows[1], 3), (QStringList{"150.00", "150.00"}));
    EXPECT_EQ(amounts(rows[3], 3), (QStringList{"250.00", "250.00"}));
    EXPECT_TRUE(rows[3][1].isEmpty()); // an account's empty month stays empty
    EXPECT_EQ(amounts(rows[4], 3), (QStringList{"250.00", "250.00"}));
    EXPECT_EQ(amounts(rows[6], 3), (QStringList{"100.00", "100.00"}));
    // Operating income is 250.00 - 100.00, which equals the cash row because each posting here
    // went through the bank.
    EXPECT_EQ(amounts(rows[9], 3), (QStringList{"150.00", "150.00"}));
}

TEST(MonthToMonth, GathersOnlyTheReportYearOfTheFivePostingJournals)
{
    LedgerData ledger;
    post(ledger, K::General, {"3/1/23", "A", "G1", "610-a", "10", "", "General", "Rent"});
    post(ledger, K::Purchases, {"3/2/23", "B", "P1", "610-A", "5", "", "Purchases", "Rent"});
    post(ledger, K::General, {"3/3/23", "C", "G2", "610-1", "", "", "General", "Rent east"});
    post(ledger, K::General, {"3/3/22", "Old", "G0", "610", "99", "", "General", "Rent"});
    post(ledger, K::General, {"bad date", "D", "G3", "610", "99", "", "General", "Rent"});
    post(ledger, K::Folios, {"3/3/23", "Room", "F1", "401", "", "99", "Folios", "Sales"});
    const MonthGathering gathering = gatherMonths(ledger, 2023);
    // "610-a" and "610-A" are one account, kept under the spelling met first and in order of first
    // posting; "610-1" is another. The rows of 99 add no account: one is from 2022, one has no
    // readable date and one is a folio.
    ASSERT_EQ(gathering.accounts, (std::vector<QString>{"610-a", "610-1"}));
    // 10 from the general journal and 5 from purchases meet in one month. The first index is the
    // account's place in accounts, the second the month number, with March as 3.
    EXPECT_EQ(gathering.months[0][3], 15);
    EXPECT_EQ(gathering.months[1][3], 0); // both amounts blank: the month reads 0
    // A month without a posting tests false, and the report shows it as an empty cell.
    EXPECT_FALSE(gathering.months[0][4]);
    EXPECT_EQ(gathering.sums.operating[3], 15);
    // Only the general and purchases journals were posted to, and neither moves the cash sum.
    EXPECT_EQ(gathering.sums.cash[3], 0);
}

// Mended fault: the window walked every journal a second time for the rows
// whose dates do not read, a cold walk of most of a million rows; the
// report's own walk gathers them, the same rows unreadDates finds.
TEST(MonthToMonth, GathersTheRowsWhoseDatesDoNotReadOnItsOwnWalk)
{
    LedgerData ledger;
    // This is the only row that is both readable and from 2023, so account 604 takes index 0 with
    // 10 in March.
    post(ledger, K::Cash, {"3/1/23", "Rent", "101", "604", "10", "", "Bank", "Rent"});
    post(ledger, K::Cash, {"13/45/23", "Fee", "102", "902", "2", "", "Bank", "Fees"});
    post(ledger, K::Sales, {"someday", "Acme", "I1", "120", "9", "", "Sales", "AR"});
    // A blank date is not reported as unreadable. Neither are the 2022 row, which reads well but
    // belongs to another year, and the folio, whose journal is not walked.
    post(ledger, K::Sales, {"", "Blank", "I2", "120", "9", "", "Sales", "AR"});
    post(ledger, K::General, {"3/4/22", "Old", "G1", "610", "1", "", "General", "Rent"});
    // The form is right but February has no 30th, so this date counts as unreadable just as
    // "someday" does.
    post(ledger, K::General, {"2/30/23", "Fix", "G2", "610", "1", "", "General", "Rent"});
    post(ledger, K::Folios, {"never", "Room", "F1", "401", "", "9", "Folios", "Sales"});
    const MonthGathering gathering = gatherMonths(ledger, 2023);
    const std::vector<UnreadDate> expected = unreadDates(ledger, kStatementJournals);
    ASSERT_EQ(expected.size(), 3u) << "the bank fee, the invoice and the general fix";
    // The sizes must agree before the loop indexes both lists. The loop then compares place by
    // place, so the order of the rows has to match too.
    ASSERT_EQ(gathering.unread.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(gathering.unread[i].journal, expected[i].journal) << i;
        EXPECT_EQ(gathering.unread[i].row, expected[i].row) << i;
        EXPECT_EQ(gathering.unread[i].date, expected[i].date) << i;
        EXPECT_EQ(gathering.unread[i].reference, expected[i].reference) << i;
    }
    EXPECT_EQ(gathering.months[0][3], 10) << "the readable rows are gathered as before";
}

TEST(MonthToMonth, PlacesRowsByDatesThatNameTheirMonthInTheCLocale)
{
    // In the C locale a row shows "1 Mar 2023": every date is read by the
    // month's name, and rows repeat a few such texts.
    const test::PinnedLocale pinned(QLocale::c());
    LedgerData ledger;
    // This date text comes twice, and the second must land in the same month as the first: 10 + 5
    // = 15.
    post(ledger, K::Cash, {"1 Mar 2023", "Rent", "1", "610", "10", "", "Bank", "Rent"});
    post(ledger, K::Cash, {"1 Mar 2023", "Rent", "2", "610", "5", "", "Bank", "Rent"});
    post(ledger, K::General, {"1 Apr 2023", "Fix", "G1", "610", "2", "", "General", "Rent"});
    post(ledger, K::General, {"1 Mar 2022", "Old", "G0", "610", "99", "", "General", "Rent"});
    // No such day exists, so the 99 must neither fall into February nor roll over into March.
    post(ledger, K::General, {"31 Feb 2023", "Bad", "G2", "610", "99", "", "General", "Rent"});
    // A date in year-month-day form is read as well, though the locale shows dates by month name.
    post(ledger, K::Sales, {"2023-05-01", "Acme", "I1", "401", "", "7", "Sales", "Sales"});
    const MonthGathering gathering = gatherMonths(ledger, 2023);
    ASSERT_EQ(gathering.accounts, (std::vector<QString>{"610", "401"}));
    EXPECT_EQ(gathering.months[0][3], 15);
    EXPECT_EQ(gathering.months[0][4], 2);
    EXPECT_FALSE(gathering.months[0][2]);
    // Gathered amounts are debit less credit, so a credit of 7 is held as -7. The sign is turned
    // only when the rows are written, where a credit to a 401 account shows as positive.
    EXPECT_EQ(gathering.months[1][5], -7);
    // The two cash debits lower cash by 15 while the operating sum rises by the same 15.
    EXPECT_EQ(gathering.sums.cash[3], -15);
    EXPECT_EQ(gathering.sums.operating[3], 15);
}

TEST(MonthToMonth, ShowsEachClassWithItsSign)
{
    struct Case {
        const char* account;
        const char* debit;
        const char* credit;
        const char* shown;
    };
    // The first digit of the account sets the sign. Classes 1 and 6 show a debit as positive;
    // classes 2, 4 and 8 show a credit as positive. Class 9 debits show as negative, so a cost of
    // 250 reads -250.00 beside the other income of class 8.
    const Case cases[] = {
        {"201", "", "1234.50", "1,234.50"}, {"201", "1234.50", "", "-1,234.50"},
        {"610", "100", "", "100.00"},       {"610", "", "100", "-100.00"},
        {"910", "250", "", "-250.00"},      {"150", "1000000", "", "1,000,000.00"},
        {"401", "", "100", "100.00"},       {"810", "", "40", "40.00"},
    };
    for (const Case& c : cases) {
        LedgerData ledger;
        post(ledger, K::General,
             {"3/1/23", "X", "G1", c.account, c.debit, c.credit, "General", "Title"});
        const ReportRows rows = report(ledger, QStringLiteral("All"));
        // The row is searched for by number because its place depends on the class: the totals of
        // earlier sections come before it. The number is in cell 0 since no chart is given.
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const QStringList& r) {
            return r[0] == QLatin1String(c.account);
        });
        ASSERT_NE(row, rows.end()) << c.account;
        EXPECT_EQ((*row)[3], QLatin1String(c.shown)) << c.account << c.debit << c.credit;
        EXPECT_EQ((*row)[13], QLatin1String(c.shown));
    }
}

TEST(MonthToMonth, TitlesComeFromTheChartIgnoringCase)
{
    LedgerData ledger;
    post(ledger, K::General, {"1/1/23", "X", "G1", "610-a", "10", "", "General", "Rent"});
    post(ledger, K::General, {"1/1/23", "X", "G1", "620", "5", "", "General", "Supplies"});
    // Two chart rows match "610-a" when case is ignored. The first one wins, even though the
    // second has the exact spelling. Account 101 has no posting, so it gets no row and does not
    // rename the cash row.
    const QList<ChartRow> chart = {{"610-A", "Rent East", false, ""},
                                   {"610-a", "Second", false, ""},
                                   {"101", "Checking", false, ""}};
    const ReportRows rows = report(ledger, QStringLiteral("All"), 2023, chart);
    EXPECT_EQ(rows[0][0], QStringLiteral("Cash Account"));
    // Accounts start at row 3, after the cash row, its total and a blank.
    EXPECT_EQ(rows[3][0], QStringLiteral("Rent East"));
    EXPECT_EQ(rows[4][0], QStringLiteral("620")); // not in the chart: the number stays
}

// Every class, one account each, all in March 2023.
void addEveryClass(LedgerData& ledger)
{
    // The three arrays are read by the same index and must stay equally long. Each account has an
    // amount on one side and an empty text on the other.
    const char* accounts[] = {"110", "210", "310", "410", "510", "610", "710", "810", "910"};
    const char* debits[] = {"500", "", "", "", "400", "300", "20", "", "50"};
    const char* credits[] = {"", "200", "100", "1000", "", "", "", "70", ""};
    for (int i = 0; i < 9; ++i)
        post(ledger, K::General,
             {"3/15/23", "Entry", "G1", accounts[i], debits[i], credits[i], "General", "T"});
}

TEST(MonthToMonth, ClosesEverySectionAndEndsWithNetIncome)
{
    LedgerData ledger;
    addEveryClass(ledger);
    // "Other" names no kind, so every row is kept, including the divider "Income Statement
    // Accounts" that "All" leaves out.
    const ReportRows rows = report(ledger, QStringLiteral("Other"));
    EXPECT_EQ(labels(rows), (QStringList{"Cash Account",
                                         "110",
                                         "Total Assets",
                                         "",
                                         "210",
                                         "Total Liabilities",
                                         "",
                                         "310",
                                         "Current Income",
                                         "Total Capital",
                                         "",
                                         "Total Liab & Cap",
                                         "Income Statement Accounts",
                                         "",
                                         "410",
                                         "Total Income",
                                         "",
                                         "510",
                                         "Cost of Sales",
                                         "",
                                         "Gross Margin",
                                         "610",
                                         "710",
                                         "Operating Expenses",
                                         "",
                                         "Operating Income",
                                         "810",
                                         "910",
                                         "Other Income & Expenses",
                                         "",
                                         "Net Income"}));
    // Looks up the March cell of the first row with this label. A missing label gives an empty
    // string, which fails the comparison without reading past the rows.
    const auto value = [&rows](const char* label) {
        for (const QStringList& row : rows)
            if (row[0] == QLatin1String(label))
                return row[3];
        return QString();
    };
    // Current income is the year's net income carried into capital: 1,000 - 400 - 320 + 20 = 300.
    // Capital is then 100 + 300 = 400, and with liabilities of 200 the total is 600.
    EXPECT_EQ(value("Current Income"), QStringLiteral("300.00"));
    EXPECT_EQ(value("Total Capital"), QStringLiteral("400.00"));
    EXPECT_EQ(value("Total Liab & Cap"), QStringLiteral("600.00"));
    // Gross margin is 1,000 - 400 = 600. Classes 6 and 7 together make the operating expenses, 300
    // + 20 = 320, which leaves 280. Other income less other expenses is 70 - 50 = 20, so net
    // income ends at 300.
    EXPECT_EQ(value("Gross Margin"), QStringLiteral("600.00"));
    EXPECT_EQ(value("Operating Expenses"), QStringLiteral("320.00"));
    EXPECT_EQ(value("Operating Income"), QStringLiteral("280.00"));
    EXPECT_EQ(value("Other Income & Expenses"), QStringLiteral("20.00"));
    EXPECT_EQ(value("Net Income"), QStringLiteral("300.00"));
}

// Mended: a section used to stay open when the next account was of class 7
// or 9, so cost of goods sold followed by payroll expenses lost its totals.
TEST(MonthToMonth, SectionsCloseAtAChangeIntoClassSevenOrNine)
{
    struct Case {
        QStringList accounts;
        QStringList expected;
    };
    // Classes 6 and 7 share one section, as do 8 and 9, so no row comes between them. A change
    // from any other class shown here closes the section, and each closing has its own rows:
    // leaving class 5 adds "Gross Margin", leaving class 6 "Operating Income".
    const Case cases[] = {
        {{"510", "710"}, {"510", "Cost of Sales", "", "Gross Margin", "710"}},
        {{"410", "710"}, {"410", "Total Income", "", "710"}},
        {{"610", "910"}, {"610", "Operating Expenses", "", "Operating Income", "910"}},
        {{"610", "710"}, {"610", "710"}},
        {{"810", "910"}, {"810", "910"}},
    };
    for (const Case& c : cases) {
        LedgerData ledger;
        for (const QString& account : c.accounts)
            post(ledger, K::General, {"3/1/23", "X", "G1", account, "10", "", "General", "T"});
        QStringList shown = labels(report(ledger, QStringLiteral("Other")));
        // Between the cash row's "Total Assets" and blank and the closing rows.
        shown = shown.mid(3, c.expected.size());
        // Only as many labels as expected are taken, so the totals after the last account are not
        // compared. For 610 and 710 this proves just that nothing stands between them.
        EXPECT_EQ(shown, c.expected) << c.accounts.join(u',');
    }
}

TEST(MonthToMonth, NetIncomeOfTheWorkedExample)
{
    LedgerData ledger;
    post(ledger, K::General, {"3/1/23", "X", "G1", "410", "", "1000", "General", "Sales"});
    post(ledger, K::General, {"3/1/23", "X", "G1", "510", "400", "", "General", "Cost"});
    post(ledger, K::General, {"3/1/23", "X", "G1", "610", "300", "", "General", "Rent"});
    post(ledger, K::General, {"3/1/23", "X", "G1", "910", "50", "", "General", "Fees"});
    const ReportRows rows = report(ledger, QStringLiteral("All"));
    const QStringList& net = rows.last();
    EXPECT_EQ(net[0], QStringLiteral("Net Income"));
    // 1,000 - 400 - 300 - 50 = 250.
    EXPECT_EQ(net[3], QStringLiteral("250.00"));
    EXPECT_EQ(net[13], QStringLiteral("250.00"));
    // A total row writes 0.00 in a month without postings, unlike an account row, which leaves the
    // cell empty.
    EXPECT_EQ(net[2], QStringLiteral("0.00"));
}

TEST(MonthToMonthKind, SplitsTheReportByAccountClass)
{
    LedgerData ledger;
    addEveryClass(ledger);
    // The kind is matched without regard to case: "balancesheet" here cuts the same way as
    // "BalanceSheet" does elsewhere.
    const QStringList balance = labels(report(ledger, QStringLiteral("balancesheet")));
    EXPECT_EQ(balance.first(), QStringLiteral("Cash Account"));
    EXPECT_EQ(balance.last(), QStringLiteral("Total Liab & Cap"));
    const QStringList income = labels(report(ledger, QStringLiteral("IncomeStatement")));
    // The income statement starts at its first account, so the divider and the blank after it
    // belong to neither part.
    EXPECT_EQ(income.first(), QStringLiteral("410"));
    EXPECT_EQ(income.last(), QStringLiteral("Net Income"));
    const QStringList all = labels(report(ledger, QStringLiteral("All")));
    EXPECT_FALSE(all.contains(QStringLiteral("Income Statement Accounts")));
    const qsizetype liabCap = all.indexOf(QStringLiteral("Total Liab & Cap"));
    EXPECT_EQ(all[liabCap + 1], QString());
    EXPECT_EQ(all[liabCap + 2], QStringLiteral("410"));
    // "All" drops the divider but keeps the blank between the parts, which is the one row added:
    // 12 + 17 + 1 = 30.
    EXPECT_EQ(all.size(), balance.size() + income.size() + 1);
}

// Mended: without a capital account there is no divider row, and the kinds
// used to keep every row (the balance sheet) or none (the income statement).
TEST(MonthToMonthKind, SplitsAReportWithoutACapitalAccount)
{
    LedgerData ledger;
    addMarchBank(ledger);
    // With no divider to cut at, the split falls before the first income account, so the blank row
    // that closes the assets stays with the balance sheet.
    EXPECT_EQ(labels(report(ledger, QStringLiteral("BalanceSheet"))),
              (QStringList{"Cash Account", "Total Assets", ""}));
    EXPECT_EQ(labels(report(ledger, QStringLiteral("IncomeStatement"))),
              (QStringList{"401", "Total Income", "", "610", "Operating Expenses", "",
                           "Operating Income"}));
    EXPECT_EQ(monthKindLabel(QStringLiteral("incomestatement")),
              QStringLiteral("Income Statement Accounts"));
    EXPECT_EQ(monthToMonthCaption(2023), QStringLiteral("Month To Month Account Totals - 2023"));
}

TEST(MonthToMonth, AnEmptyYearHoldsTheCashRowAndTotalAssets)
{
    LedgerData ledger;
    const ReportRows rows = report(ledger, QStringLiteral("All"));
    // Without accounts no section opens, so there is no blank row after the total and no "Net
    // Income" at the end.
    ASSERT_EQ(labels(rows), (QStringList{"Cash Account", "Total Assets"}));
    EXPECT_EQ(rows[1][13], QStringLiteral("0.00"));
}

// Mended: the printout's emphasis matched any label found inside the list
// of total names ("Sales", "Income", "Net").
TEST(MonthSubtotal, MatchesWholeNamesIgnoringCase)
{
    EXPECT_TRUE(isMonthSubtotal(QStringLiteral("net income")));
    EXPECT_TRUE(isMonthSubtotal(QStringLiteral("Total Liab & Cap")));
    // "Sales", "Income" and "Net" must not match as parts of longer names, and an empty label must
    // not match at all. "Current Income" is a computed row but does not count as a subtotal.
    for (const char* label : {"Sales", "Income", "Net", "Current Income", "Cash Account", ""})
        EXPECT_FALSE(isMonthSubtotal(QLatin1String(label))) << label;
    // The spacing names are a list of their own: "Net Income" is a subtotal but is not among them.
    EXPECT_TRUE(isMonthSpacing(QStringLiteral("Gross Margin")));
    EXPECT_FALSE(isMonthSpacing(QStringLiteral("Net Income")));
}

TEST(MonthFixedFormat, NormalisesAmountCells)
{
    // Grouping commas and trailing zeros go, brackets become a minus sign, and a percentage is
    // divided by 100, so 12.5% gives 0.125. "0.00" stays as it is, an empty cell becomes one space
    // and plain text passes through.
    const std::pair<const char*, const char*> cases[] = {
        {"1,234.50", "1234.5"}, {"-1,234.56", "-1234.56"}, {"(1,234.56)", "-1234.56"},
        {"12.5%", "0.125"},     {"0.00", "0.00"},          {"", " "},
        {"Rent", "Rent"},
    };
    for (const auto& [cell, expected] : cases)
        EXPECT_EQ(monthFixedFormat(QLatin1String(cell)), QLatin1String(expected)) << cell;
}

TEST(MonthCopyText, HeadsThirteenColumnsAndJoinsRowsWithCarriageReturns)
{
    const ReportRows rows = {
        {"Cash Account", "1,000.00", "", "", "", "", "", "", "", "", "", "", "", "1,000.00"},
        {"Rent", "-5.00", "", "", "", "", "", "", "", "", "", "", "", "-5.00"}};
    const QString text = monthCopyText(rows);
    const QStringList lines = text.split(u'\r');
    ASSERT_EQ(lines.size(), 3);
    // The heading line has 13 columns while each row has 14 cells, so the year's total stands past
    // the last heading.
    EXPECT_EQ(lines[0].split(u'\t').size(), 13);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Account\tJanuary\tFebruary")));
    EXPECT_EQ(lines[1].split(u'\t').size(), 14);
    // Copied amounts take the forms monthFixedFormat gives: "1,000.00" becomes "1000" and an empty
    // cell one space.
    EXPECT_EQ(lines[1].split(u'\t')[1], QStringLiteral("1000"));
    EXPECT_EQ(lines[1].split(u'\t')[2], QStringLiteral(" "));
    EXPECT_EQ(lines[2].split(u'\t')[13], QStringLiteral("-5"));
    // The carriage return stands between lines only, so splitting two rows and a heading gives
    // exactly three parts.
    EXPECT_FALSE(text.endsWith(u'\r'));
    // The export differs from the copy: it uses the report's full headings, leaves amounts as
    // shown with their commas, and keeps empty cells empty.
    const QStringList exported = monthExportLines(rows);
    EXPECT_EQ(exported[0], monthToMonthHeadings().join(u'\t'));
    EXPECT_EQ(exported[1].split(u'\t')[1], QStringLiteral("1,000.00"));
    EXPECT_EQ(exported[1].split(u'\t')[2], QString());
}

} // namespace
} // namespace vostan
