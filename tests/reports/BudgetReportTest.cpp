// The dynamic budget report's figures: the report month and the base
// period's months, the account and section lines of the walk, and the
// flexible-budget pass, on small ledgers built in code.
#include "reports/BudgetReport.h"
#include "StatementFixture.h"
#include "books/LedgerData.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace vostan {
namespace {

using test::post;
using K = JournalKind;

// Builds a date from plain numbers, so that the cases below stay short.
QDate d(int year, int month, int day)
{
    return QDate(year, month, day);
}

// The count goes by calendar months and ignores the day. January 15 to April 10 is 4 - 1 = 3,
// although fewer than three full months have passed, and December 31 to January 1 is 12 + 1 - 12 =
// 1, although the dates are one day apart.
TEST(BudgetMonthCount, CountsEveryMonthBetweenTheTwoDates)
{
    struct Case {
        QDate earliest;
        QDate latest;
        qint64 months;
    };
    const Case cases[] = {
        {d(2022, 1, 15), d(2022, 4, 10), 3},
        {d(2021, 11, 3), d(2022, 2, 1), 3},
        // Two whole years and two months: the years count twelve each.
        {d(2020, 1, 1), d(2022, 3, 31), 26},
        {d(2022, 4, 1), d(2022, 4, 30), 0},
        {d(2019, 12, 31), d(2020, 1, 1), 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(budgetMonthCount(c.earliest, c.latest), c.months)
            << c.earliest.toString() << " " << c.latest.toString();
}

// The January sale is the earliest row that counts and the April rent the latest, so the month
// starts on April 1 and the count is 4 - 1 = 3. The rows after these two each have something that
// disqualifies them.
TEST(BudgetReportMonth, ComesFromTheLatestDatedIncomeStatementRowOfTheBank)
{
    LedgerData ledger;
    post(ledger, K::Cash, {"1/15/22", "Sale", "D1", "401", "", "100", "Bank", "Sales"});
    // 401 and 4010 count while 3999 does not. No single numeric limit gives that result, so an
    // account is judged by how it begins and not by its size.
    post(ledger, K::Cash, {"4/10/22", "Rent", "1", "4010", "50", "", "Bank", "Rent"});
    // Balance-sheet accounts, accounts that begin with a letter and dates
    // that do not parse never move the month.
    post(ledger, K::Cash, {"6/1/22", "Loan", "2", "3999", "", "10", "Bank", "Capital"});
    // As text, A40 sorts after 401, so a plain comparison of strings would admit this row and move
    // the month to July.
    post(ledger, K::Cash, {"7/1/22", "Odd", "3", "A40", "", "10", "Bank", "Odd"});
    post(ledger, K::Cash, {"8/1/22", "Empty", "4", "", "", "10", "Bank", ""});
    // Account 601 would count, so the unreadable date alone keeps this row out.
    post(ledger, K::Cash, {"someday", "Bad", "5", "601", "10", "", "Bank", "Rent"});
    // The other journals never move it either.
    post(ledger, K::Sales, {"9/1/22", "Acme", "I1", "401", "", "10", "Sales", "Sales"});

    const std::optional<BudgetMonth> month = budgetReportMonth(ledger.journal(K::Cash));
    ASSERT_TRUE(month);
    EXPECT_EQ(month->start, d(2022, 4, 1));
    EXPECT_EQ(month->monthCount, 3);
    EXPECT_EQ(budgetHeading(month->start), QStringLiteral("Dynamic Budget Report:  April 2022"));
}

// An account that would count is present, but in the folios journal, while the bank holds a
// balance-sheet account. Without a month there is no report either: dynamicBudget comes back
// empty, and a caller must test the result before reading its heading or lines.
TEST(BudgetReportMonth, IsMissingWhenNoBankRowIsOnAnIncomeStatementAccount)
{
    LedgerData ledger;
    post(ledger, K::Cash, {"1/15/22", "Owner", "D1", "301", "", "100", "Bank", "Capital"});
    post(ledger, K::Folios, {"1/15/22", "Room", "F1", "401", "", "100", "Folios", "Sales"});
    EXPECT_FALSE(budgetReportMonth(ledger.journal(K::Cash)));
    EXPECT_FALSE(dynamicBudget(ledger, QStringLiteral("$ ")));
}

// Sales in January and April, rent in February and April: the report month
// is April, the base period three months.
void addBudgetLedger(LedgerData& ledger)
{
    // The base period runs from this January row up to April and has three months, although March
    // has no income-statement row. The base totals, 1000 of sales and 300 of rent, are therefore
    // divided by 3 and not by the two months that have rows.
    post(ledger, K::Cash, {"1/15/22", "Sales", "D1", "401", "", "1000", "Bank", "Sales"});
    post(ledger, K::Cash, {"2/10/22", "Rent", "101", "601", "300", "", "Bank", "Rent"});
    post(ledger, K::Cash, {"4/10/22", "Sales", "D2", "401", "", "1200", "Bank", "Sales"});
    post(ledger, K::Cash, {"4/12/22", "Rent", "102", "601", "120", "", "Bank", "Rent"});
    // Balance-sheet rows are never selected.
    post(ledger, K::General, {"3/1/22", "Loan", "G1", "201", "", "500", "General", "Loan"});
}

TEST(DynamicBudget, WritesTheFlexibleBudgetOfEveryLine)
{
    LedgerData ledger;
    addBudgetLedger(ledger);
    const std::optional<DynamicBudget> report = dynamicBudget(ledger, QStringLiteral("$ "));
    ASSERT_TRUE(report);
    EXPECT_EQ(report->heading, QStringLiteral("Dynamic Budget Report:  April 2022"));
    // Rent traced through the columns: the budget is 300 / 3 = 100, the adjusted budget 300 x 1200
    // / 1000 = 360, the volume variance 360 - 100 = 260 and the efficiency variance 120 - 360 =
    // -240, shown in parentheses. Net Income is revenue less expenses in each column, for example
    // 1200 - 360 = 840 adjusted and 1200 - 120 = 1080 actual.
    const ReportRows expected = {
        {"", "", "", "", "", "", ""},
        {"401", "Sales", "$ 333.33", "$ 866.67", "$ 1,200.00", "$ 0.00", "$ 1,200.00"},
        {"", "Net Revenue", "$ 333.33", "$ 866.67", "$ 1,200.00", "$ 0.00", "$ 1,200.00"},
        {"", "", "", "", "", "", ""},
        {"601", "Rent", "$ 100.00", "$ 260.00", "$ 360.00", "$ (240.00)", "$ 120.00"},
        {"", "Total Expenses", "$ 100.00", "$ 260.00", "$ 360.00", "$ (240.00)", "$ 120.00"},
        {"", "", "", "", "", "", ""},
        {"", "Net Income", "$ 233.33", "$ 606.67", "$ 840.00", "$ 240.00", "$ 1,080.00"},
    };
    EXPECT_EQ(report->lines, expected);
}

TEST(DynamicBudgetWalk, ClosesEverySectionOfAnIncomeStatement)
{
    // This date splits the rows: those before April 1 go to the base column, index 2, and those
    // from April 1 on to the Actual column, index 6. The two amounts given to addRow are the debit
    // and the credit.
    DynamicBudgetWalk walk(d(2022, 4, 1));
    const QDate base = d(2022, 3, 5);
    const QDate month = d(2022, 4, 5);
    walk.addRow("401", "Sales", base, 0, 1000);
    walk.addRow("401", "Sales", month, 0, 1200);
    walk.addRow("501", "Purchases", base, 400, 0);
    walk.addRow("601", "Rent", base, 300, 0);
    walk.addRow("701", "Wages", month, 50, 0);
    walk.addRow("801", "Interest", month, 0, 20);
    walk.addRow("901", "Fees", base, 500, 0);
    // No row follows account 901 to show that its section has ended, so close() has to complete
    // the report before the lines are read.
    walk.close();

    QStringList captions;
    // Reduces each line to one word to compare: the account number where there is one, else the
    // caption in the title cell. A spacer row gives an empty string.
    for (const QStringList& line : walk.lines())
        captions.append(line[0].isEmpty() ? line[1] : line[0]);
    // Accounts 601 and 701 share one section, as do 801 and 901, while 401 and 501 each have their
    // own. Every subtotal stands between spacer rows.
    const QStringList expected = {"",
                                  "401",
                                  "Net Revenue",
                                  "",
                                  "501",
                                  "Cost of Goods Sold",
                                  "",
                                  "Gross Margin",
                                  "",
                                  "601",
                                  "701",
                                  "Operating Expenses",
                                  "",
                                  "Operating Income",
                                  "",
                                  "801",
                                  "901",
                                  "Other Income & Expenses",
                                  "",
                                  "Net Income"};
    EXPECT_EQ(captions, expected);
    // The revenue of both periods is kept as plain numbers beside the formatted lines.
    // flexibleBudget takes such a pair too, but with the actual figure first.
    EXPECT_DOUBLE_EQ(walk.budgetNetRevenue, 1000);
    EXPECT_DOUBLE_EQ(walk.actualNetRevenue, 1200);
    const ReportRows& lines = walk.lines();
    // 1000 of sales less 400 of purchases. The next line takes off the 300 of rent.
    EXPECT_EQ(lines[7][2], QStringLiteral("600.00"));  // Gross Margin, base period
    EXPECT_EQ(lines[13][2], QStringLiteral("300.00")); // Operating Income
    // 1200 of sales less 50 of wages in the report month; purchases and rent have no April row.
    EXPECT_EQ(lines[13][6], QStringLiteral("1,150.00"));
    EXPECT_EQ(lines[16][2], QStringLiteral("-500.00")); // other expense, credits less debits
    // Operating income of 300 less the 500 of fees. The walk writes a negative figure with a minus
    // sign; the parentheses appear after flexibleBudget. The Actual column below is 1150 + 20.
    EXPECT_EQ(lines.last()[2], QStringLiteral("-200.00"));
    EXPECT_EQ(lines.last()[6], QStringLiteral("1,170.00"));
}

// With no income account at all, the Net Revenue line is still written, as 0.00 and followed by a
// spacer, before the first expense account appears.
TEST(DynamicBudgetWalk, FirstAccountBeyondIncomeOpensWithAZeroNetRevenue)
{
    DynamicBudgetWalk walk(d(2022, 4, 1));
    walk.addRow("601", "Rent", d(2022, 3, 1), 100, 0);
    walk.close();
    ASSERT_GE(walk.lines().size(), 3);
    EXPECT_EQ(walk.lines()[1][1], QStringLiteral("Net Revenue"));
    EXPECT_EQ(walk.lines()[1][2], QStringLiteral("0.00"));
    EXPECT_TRUE(walk.lines()[2].join(QString()).isEmpty());
    EXPECT_EQ(walk.lines()[3][0], QStringLiteral("601"));
}

TEST(DynamicBudgetWalk, SubAccountsAreSeparateAndTheFirstTitleStays)
{
    DynamicBudgetWalk walk(d(2022, 4, 1));
    // March 31 is the last day of the base period and April 1 the first day that counts as actual,
    // so these two rows of one account land in different columns.
    walk.addRow("401", "Sales", d(2022, 3, 31), 0, 10);
    walk.addRow("401", "Other title", d(2022, 4, 1), 0, 20);
    walk.addRow("401-1", "Sales east", d(2022, 5, 1), 0, 5);
    walk.close();
    // The walk leaves Volume and Efficiency empty. For this income account the Adjusted column
    // already holds the actual 20.00.
    EXPECT_EQ(walk.lines()[1], (QStringList{"401", "Sales", "10.00", "", "20.00", "", "20.00"}));
    EXPECT_EQ(walk.lines()[2][0], QStringLiteral("401-1"));
    // A row after the report month counts in the Actual column.
    EXPECT_EQ(walk.lines()[2][6], QStringLiteral("5.00"));
}

TEST(FlexibleBudget, FinishesTheWorkedExample)
{
    // The first row is a spacer and must stay empty: the pass may not turn its blank cells into
    // zero amounts with a currency symbol.
    ReportRows lines = {{"", "", "", "", "", "", ""},
                        {"610", "Supplies", "300.00", "", "", "", "120.00"}};
    // Budget 300 / 3 = 100, adjusted 300 x 1200 / 1000 = 360, volume 360 - 100 = 260, efficiency
    // 120 - 360 = -240.
    flexibleBudget(lines, 1200, 1000, 3, QStringLiteral("$ "));
    EXPECT_EQ(lines[0], QStringList(7));
    EXPECT_EQ(lines[1], (QStringList{"610", "Supplies", "$ 100.00", "$ 260.00", "$ 360.00",
                                     "$ (240.00)", "$ 120.00"}));
}

TEST(FlexibleBudget, VolumeIsComputedFromTheRoundedMonthlyBudget)
{
    ReportRows lines = {{"610", "Supplies", "100.00", "", "", "", "0.00"}};
    // Equal revenues leave the adjusted figure at 100.00, and 100.00 - 33.33 = 66.67, so the
    // budget and volume shown add up to it.
    flexibleBudget(lines, 1000, 1000, 3, QStringLiteral("$ "));
    EXPECT_EQ(lines[0][2], QStringLiteral("$ 33.33"));
    EXPECT_EQ(lines[0][3], QStringLiteral("$ 66.67"));
}

// Mended: with no base-period month or no base-period revenue the
// quotients used to come out as figures that are not numbers.
TEST(FlexibleBudget, ZeroMonthCountOrBaseRevenueShowsNoNonFiniteFigure)
{
    struct Case {
        double actualRevenue;
        double baseRevenue;
        qint64 months;
        QStringList expected;
    };
    // A quotient with a zero divisor counts as zero and the other columns follow from it. Without
    // months the budget is 0, so the volume is the whole 360. Without base revenue the adjusted
    // figure is 0, so the volume is 0 - 100 and the efficiency 120 - 0.
    const Case cases[] = {
        {1200, 1000, 0, {"610", "T", "$ 0.00", "$ 360.00", "$ 360.00", "$ (240.00)", "$ 120.00"}},
        {1200, 0, 3, {"610", "T", "$ 100.00", "$ (100.00)", "$ 0.00", "$ 120.00", "$ 120.00"}},
        {0, 0, 0, {"610", "T", "$ 0.00", "$ 0.00", "$ 0.00", "$ 120.00", "$ 120.00"}},
    };
    for (const Case& c : cases) {
        ReportRows lines = {{"610", "T", "300.00", "", "", "", "120.00"}};
        flexibleBudget(lines, c.actualRevenue, c.baseRevenue, c.months, QStringLiteral("$ "));
        EXPECT_EQ(lines[0], c.expected) << c.months << " " << c.baseRevenue;
        // The title cell is searched too, so a title used here must not contain either word;
        // "Financing", for one, contains "nan".
        for (const QString& cell : lines[0]) {
            EXPECT_FALSE(cell.contains(u"nan", Qt::CaseInsensitive));
            EXPECT_FALSE(cell.contains(u"inf", Qt::CaseInsensitive));
        }
    }
}

} // namespace
} // namespace vostan
