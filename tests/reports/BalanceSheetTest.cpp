// The balance sheet's lines over a small ledger: the cash line, the asset,
// liability and capital accounts with their totals, the current income and
// the closing totals, and how the sections close when the books end early.
#include "reports/BalanceSheet.h"

#include "reports/StatementFixture.h"

#include <gtest/gtest.h>

namespace vostan {
namespace {

using test::addStatementFixture;
using test::post;
using K = JournalKind;

// Takes the same path for each test: collect the ledger's rows, then report on them up to the end
// of the named month.
BalanceSheetReport run(const LedgerData& ledger, const QString& word, int year)
{
    return balanceSheetReport(collectStatementRows(ledger),
                              *statementPeriod(StatementKind::BalanceSheet, word, year),
                              QStringLiteral("$ "));
}

// Cells in report order: account, title, inner amount, outer amount, and a fifth that stays empty.
// Liability and capital accounts and the current income use the inner column; assets and totals
// use the outer one.
QStringList line(const QString& a, const QString& b, const QString& c = {}, const QString& d = {})
{
    return {a, b, c, d, QString()};
}

// Five empty cells, not an empty list, because the rows are compared cell by cell.
const QStringList kBlank = line({}, {});

TEST(BalanceSheet, MonthEndOfTheFixtureLineByLine)
{
    LedgerData ledger;
    addStatementFixture(ledger);
    const BalanceSheetReport report = run(ledger, "Jan", 2025);
    // Whole rows are compared, so an extra or misplaced line fails too. 774.50 + 0.00 + 1,200.00 +
    // 500.00 makes the 2,474.50 of assets, and 300.00 + 1,500.00 + 674.50 matches it. Account 105
    // keeps its line at a zero balance.
    const ReportRows expected{
        line("101", "Cash Account", {}, "$ 774.50"),
        line("105", "Cash on Hand", {}, "$ 0.00"),
        line("120", "Accounts Receivable", {}, "$ 1,200.00"),
        line("150", "Equipment", {}, "$ 500.00"),
        line({}, "Total Assets", {}, "$ 2,474.50"),
        kBlank,
        line("201", "Accounts Payable", "$ 300.00"),
        line({}, "Total Liabilities", {}, "$ 300.00"),
        kBlank,
        line("301", "Owner Capital", "$ 1,500.00"),
        line(" ", "Current Income (Loss)", "$ 674.50"),
        line({}, "Total Capital", {}, "$ 2,174.50"),
        kBlank,
        line({}, "Total Liabilities & Capital", {}, "$ 2,474.50"),
    };
    EXPECT_EQ(report.rows, expected);
    EXPECT_EQ(report.caption, "Balance Sheet:  January 31, 2025");
}

// Mended fault: a general entry to the cash account 101 itself used to be
// left off the sheet, which then did not balance.
TEST(BalanceSheet, GeneralEntryToTheCashAccountReachesTheCashLine)
{
    LedgerData ledger;
    addStatementFixture(ledger);
    const BalanceSheetReport report = run(ledger, "Feb", 2025);
    // An assertion, since the checks below index up to row 13.
    ASSERT_EQ(report.rows.size(), 14);
    EXPECT_EQ(report.rows[0], line("101", "Cash Account", {}, "$ 824.50"));
    // Only one line for 101: its own rows are in the cash line.
    EXPECT_EQ(report.rows[1][0], "105");
    // Cash is 50.00 above January's 774.50, and the same 50.00 must show in the total assets, the
    // current income and the closing total.
    EXPECT_EQ(report.rows[4], line({}, "Total Assets", {}, "$ 2,524.50"));
    EXPECT_EQ(report.rows[10], line(" ", "Current Income (Loss)", "$ 724.50"));
    EXPECT_EQ(report.rows[13], line({}, "Total Liabilities & Capital", {}, "$ 2,524.50"));
    EXPECT_EQ(report.caption, "Balance Sheet:  February 28, 2025");
}

// The four dates try the cut at 31 March 2024: the day after is left out, the day itself counts,
// July 2023 counts although its month is later than March, and 31/3/24 has no month 31 and is left
// out.
TEST(BalanceSheet, CashCountsRowsUpToTheLastDayOfEveryEarlierYear)
{
    struct Case {
        const char* date;
        const char* cash;
    };
    // A check of 100 against 1,000 deposited in 2023.
    const Case cases[] = {{"4/1/24", "$ 1,000.00"},
                          {"3/31/24", "$ 900.00"},
                          {"7/4/23", "$ 900.00"},
                          {"31/3/24", "$ 1,000.00"}};
    for (const Case& c : cases) {
        LedgerData ledger;
        // A credit in the cash journal is a deposit and a debit is a check; the bank's own side is
        // not posted as a row.
        post(ledger, K::Cash, {"1/3/23", "Capital", "D", "301", "", "1000.00", "Bank", "Capital"});
        post(ledger, K::Cash, {c.date, "Rent", "9", "601", "100.00", "", "Bank", "Rent"});
        const BalanceSheetReport report = run(ledger, "Mar", 2024);
        EXPECT_EQ(report.rows[0], line("101", "Cash Account", {}, c.cash)) << c.date;
        // The closing total follows the cash: a check that counts is also a loss of 100.00 against
        // the 1,000.00 of capital, and one left out changes neither side.
        EXPECT_EQ(report.rows.last()[3], c.cash) << c.date;
    }
}

TEST(BalanceSheet, OverdrawnBankAndALossShowInParentheses)
{
    LedgerData ledger;
    post(ledger, K::Cash, {"2/3/24", "Rent", "9", "601", "1734.50", "", "Bank", "Rent"});
    // With both amounts empty the row adds nothing, yet account 120 still gets a line, at "$
    // 0.00".
    post(ledger, K::General, {"2/4/24", "Loan", "L", "120", "", "", "General", "Loan"});
    post(ledger, K::General, {"2/5/24", "Draw", "W", "302", "500.00", "", "General", "Drawings"});
    // This credit to rent lowers the loss from 1,734.50 to 1,234.50. With the 500.00 of drawings,
    // capital comes back to the overdrawn 1,734.50.
    post(ledger, K::General, {"2/5/24", "Draw", "W", "601", "", "500.00", "General", "Rent"});
    const BalanceSheetReport report = run(ledger, "Feb", 2024);
    // No account falls among the liabilities, so that section is left out with its total, and
    // capital follows the assets directly.
    const ReportRows expected{
        line("101", "Cash Account", {}, "$ (1,734.50)"),
        line("120", "Loan", {}, "$ 0.00"),
        line({}, "Total Assets", {}, "$ (1,734.50)"),
        kBlank,
        line("302", "Drawings", "$ (500.00)"),
        line(" ", "Current Income (Loss)", "$ (1,234.50)"),
        line({}, "Total Capital", {}, "$ (1,734.50)"),
        kBlank,
        line({}, "Total Liabilities & Capital", {}, "$ (1,734.50)"),
    };
    EXPECT_EQ(report.rows, expected);
}

TEST(BalanceSheet, BooksWithoutCapitalCloseTheLiabilitiesSection)
{
    LedgerData ledger;
    post(ledger, K::Cash, {"6/3/24", "Loan", "D", "210", "", "800.00", "Bank", "Bank Loan"});
    post(ledger, K::Cash, {"6/9/24", "Fee", "C", "640", "20.00", "", "Bank", "Fees"});
    const BalanceSheetReport report = run(ledger, "Jun", 2024);
    // The current income line has to close the liabilities here, as no capital account comes to do
    // it. 800.00 owed less the 20.00 loss equals the 780.00 in the bank.
    const ReportRows expected{
        line("101", "Cash Account", {}, "$ 780.00"),
        line({}, "Total Assets", {}, "$ 780.00"),
        kBlank,
        line("210", "Bank Loan", "$ 800.00"),
        line({}, "Total Liabilities", {}, "$ 800.00"),
        kBlank,
        line(" ", "Current Income (Loss)", "$ (20.00)"),
        line({}, "Total Capital", {}, "$ (20.00)"),
        kBlank,
        line({}, "Total Liabilities & Capital", {}, "$ 780.00"),
    };
    EXPECT_EQ(report.rows, expected);
}

TEST(BalanceSheet, BooksOfOnlyTheBankAndIncomeCloseTheAssetsSection)
{
    LedgerData ledger;
    post(ledger, K::Cash, {"6/3/24", "Sale", "D", "401", "", "300.00", "Bank", "Sales"});
    const BalanceSheetReport report = run(ledger, "Jun", 2024);
    // The cash line is the sole asset and nothing follows it but income, so the assets total must
    // be written before the income line.
    const ReportRows expected{
        line("101", "Cash Account", {}, "$ 300.00"),
        line({}, "Total Assets", {}, "$ 300.00"),
        kBlank,
        line(" ", "Current Income (Loss)", "$ 300.00"),
        line({}, "Total Capital", {}, "$ 300.00"),
        kBlank,
        line({}, "Total Liabilities & Capital", {}, "$ 300.00"),
    };
    EXPECT_EQ(report.rows, expected);
}

TEST(BalanceSheet, AccountsBeforeTheCashAccountGetNoSecondCashLine)
{
    LedgerData ledger;
    post(ledger, K::General, {"6/3/24", "Float", "G", "100", "40.00", "", "General", "Float"});
    // Credits 101 with no bank entry at all, so the cash line is made up of this general entry and
    // stands at (40.00).
    post(ledger, K::General, {"6/3/24", "Float", "G", "101", "", "40.00", "General", "Cash"});
    post(ledger, K::General, {"6/4/24", "Stock", "G", "130", "60.00", "", "General", "Stock"});
    post(ledger, K::General, {"6/4/24", "Stock", "G", "301", "", "60.00", "General", "Capital"});
    post(ledger, K::General, {"6/5/24", "Misc", "G", "Z9", "", "5.00", "General", "Suspense"});
    post(ledger, K::General, {"6/5/24", "Misc", "G", "130", "5.00", "", "General", "Stock"});
    const BalanceSheetReport report = run(ledger, "Jun", 2024);
    // Account 100 sorts before 101, but the cash line still comes first and appears once. Assets
    // are -40.00 + 40.00 + 65.00, and capital is 60.00 + 5.00 with an income of zero, which is
    // still printed.
    const ReportRows expected{
        line("101", "Cash Account", {}, "$ (40.00)"),
        line("100", "Float", {}, "$ 40.00"),
        line("130", "Stock", {}, "$ 65.00"),
        line({}, "Total Assets", {}, "$ 65.00"),
        kBlank,
        line("301", "Capital", "$ 60.00"),
        // An account that begins with a letter sorts after the capital.
        line("Z9", "Suspense", "$ 5.00"),
        line(" ", "Current Income (Loss)", "$ 0.00"),
        line({}, "Total Capital", {}, "$ 65.00"),
        kBlank,
        line({}, "Total Liabilities & Capital", {}, "$ 65.00"),
    };
    EXPECT_EQ(report.rows, expected);
}

// Mended fault: an account without a class (an empty number, or one that
// begins with 0) was written as a liability yet added to the assets, and an
// account that begins with a letter joined the liabilities when the books
// had no capital account; either way the sheet did not balance.
TEST(BalanceSheet, AccountsOutsideTheClassesKeepTheSheetBalanced)
{
    LedgerData ledger;
    // No account in the 300s is posted in this test, so Z9 must open the capital section itself
    // and not run on from the loan.
    post(ledger, K::Cash, {"3/1/24", "Found", "D", "Z9", "", "1000.00", "Bank", "Suspense"});
    post(ledger, K::General, {"3/2/24", "Loan", "G1", "099", "200.00", "", "General", "Clearing"});
    post(ledger, K::General, {"3/2/24", "Loan", "G1", "210", "", "200.00", "General", "Loan"});
    // The empty account number is deliberate: the row must reach the sheet under its title alone.
    post(ledger, K::General, {"3/3/24", "Rent", "G2", "", "", "50.00", "General", "Unassigned"});
    post(ledger, K::General, {"3/3/24", "Rent", "G2", "601", "50.00", "", "General", "Rent"});
    const BalanceSheetReport report = run(ledger, "Mar", 2024);
    // The unnumbered account and 099 count as assets, a credit balance there being negative:
    // 1,000.00 - 50.00 + 200.00 = 1,150.00. Against it stand the loan of 200.00 and capital of
    // 1,000.00 - 50.00.
    const ReportRows expected{
        line("101", "Cash Account", {}, "$ 1,000.00"),
        line({}, "Unassigned", {}, "$ (50.00)"),
        line("099", "Clearing", {}, "$ 200.00"),
        line({}, "Total Assets", {}, "$ 1,150.00"),
        kBlank,
        line("210", "Loan", "$ 200.00"),
        line({}, "Total Liabilities", {}, "$ 200.00"),
        kBlank,
        line("Z9", "Suspense", "$ 1,000.00"),
        line(" ", "Current Income (Loss)", "$ (50.00)"),
        line({}, "Total Capital", {}, "$ 950.00"),
        kBlank,
        line({}, "Total Liabilities & Capital", {}, "$ 1,150.00"),
    };
    EXPECT_EQ(report.rows, expected);
}

} // namespace
} // namespace vostan
