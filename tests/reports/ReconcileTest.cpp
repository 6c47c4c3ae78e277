// The bank reconcilement, and the bank balance beside the journals, read from the bank journal's
// rows in the list's order: the balance per bank from the cleared rows, the
// outstanding deposits and checks, and the balance per books.
#include "reports/BankReconcile.h"

#include "books/JournalModel.h"
#include "ledger/Balances.h"
#include "reports/StatementFixture.h"

#include <gtest/gtest.h>

namespace vostan {
namespace {

using test::addStatementFixture;
using test::post;
using test::Posting;
using K = JournalKind;

// Fills the cells left out with null strings, so each expected row has five cells. QString
// compares null and empty strings as equal, so these rows match produced rows whose blank cells
// are merely empty.
QStringList line(const QString& a, const QString& b, const QString& c = {}, const QString& d = {},
                 const QString& e = {})
{
    return {a, b, c, d, e};
}

// The spacer row is five blank cells rather than an empty list, since rows are compared cell by
// cell and a list of another length would not match.
const QStringList kBlank = line({}, {});

// Takes the rows from the bank journal alone, so postings to other journals never reach the
// statement. The symbol carries its own trailing space, which gives figures such as "$ 600.00".
BankReconcilement run(const LedgerData& ledger)
{
    return bankReconcilement(ledger.journal(K::Cash), QStringLiteral("$ "));
}

TEST(Reconcile, WorkedExampleLineByLine)
{
    LedgerData ledger;
    addStatementFixture(ledger);
    const BankReconcilement result = run(ledger);
    // The cells are date, description, reference, check amount and running figure. The figures
    // chain down the page: 600.00 at the bank plus the 250.00 deposit gives 850.00, and less the
    // 75.50 check leaves 774.50 per books.
    const ReportRows expected{
        kBlank,
        line({}, "Balance per Bank:", {}, {}, "$ 600.00"),
        kBlank,
        line({}, "Outstanding Deposits"),
        line("1/20/25", "Deposit", "CS1", {}, "$ 250.00"),
        line({}, "Balance after outstanding deposits:", {}, {}, "$ 850.00"),
        kBlank,
        line({}, "Outstanding Checks"),
        line("1/28/25", "Supplies", "1002", "$ 75.50"),
        line({}, "Total outstanding checks:", {}, {}, "$ 75.50"),
        kBlank,
        line({}, "Balance per Books", {}, {}, "$ 774.50"),
    };
    EXPECT_EQ(result.rows, expected);
    EXPECT_EQ(result.caption, "Bank Reconcilement:  1/28/25");
}

TEST(Reconcile, NothingOutstandingGivesTenLinesAndEqualBalances)
{
    LedgerData ledger;
    // A cleared check and nothing else: it is already in the bank's figure, so both balances come
    // to -125.00, shown in parentheses.
    post(ledger, K::Cash, {"2/1/24", "Rent", "5", "601", "125.00", "", "Bank", "Rent", true});
    const BankReconcilement result = run(ledger);
    // The section headings and total lines stay when a section has no items, and the total of no
    // checks reads "$ 0.00".
    const ReportRows expected{
        kBlank,
        line({}, "Balance per Bank:", {}, {}, "$ (125.00)"),
        kBlank,
        line({}, "Outstanding Deposits"),
        line({}, "Balance after outstanding deposits:", {}, {}, "$ (125.00)"),
        kBlank,
        line({}, "Outstanding Checks"),
        line({}, "Total outstanding checks:", {}, {}, "$ 0.00"),
        kBlank,
        line({}, "Balance per Books", {}, {}, "$ (125.00)"),
    };
    EXPECT_EQ(result.rows, expected);
}

TEST(Reconcile, OutstandingItemsFollowTheirRulesInListOrder)
{
    LedgerData ledger;
    // Listed in this order, not by date.
    post(ledger, K::Cash, {"3/9/24", "Both", "B1", "120", "30.00", "100.00", "Bank", "x"});
    // Has an amount in the check column but the journal word "Cash". Its 40.00 appears neither
    // among the outstanding checks nor in their total, while the next row, with "bank" in lower
    // case, is listed.
    post(ledger, K::Cash, {"3/2/24", "Receipts", "C1", "105", "40.00", "", "Cash", "x"});
    post(ledger, K::Cash, {"3/5/24", "Lower", "7", "601", "12.00", "", "bank", "x"});
    // A deposit cell holding "0.00" still counts as a deposit and gets its line; rows whose
    // deposit cell is empty, like the one above, get none.
    post(ledger, K::Cash, {"3/6/24", "Zero", "Z", "401", "", "0.00", "Cash", "x"});
    post(ledger, K::Cash,
         {"3/7/24", "Cleared both", "B2", "120", "10.00", "70.00", "Bank", "x", true});
    // A deposit without date, description or reference is still listed and added. Being the last
    // row, it also decides the caption.
    post(ledger, K::Cash, {"", "", "", "401", "", "5.00", "Bank", "x"});
    const BankReconcilement result = run(ledger);
    // The cleared row with both amounts gives 70.00 - 10.00 = 60.00 at the bank. Deposits add
    // 100.00 + 0.00 + 5.00 to make 165.00, and checks of 30.00 + 12.00 = 42.00 leave 123.00. The
    // uncleared row with both amounts appears in both sections.
    const ReportRows expected{
        kBlank,
        line({}, "Balance per Bank:", {}, {}, "$ 60.00"),
        kBlank,
        line({}, "Outstanding Deposits"),
        line("3/9/24", "Both", "B1", {}, "$ 100.00"),
        line("3/6/24", "Zero", "Z", {}, "$ 0.00"),
        line({}, {}, {}, {}, "$ 5.00"),
        line({}, "Balance after outstanding deposits:", {}, {}, "$ 165.00"),
        kBlank,
        line({}, "Outstanding Checks"),
        line("3/9/24", "Both", "B1", "$ 30.00"),
        line("3/5/24", "Lower", "7", "$ 12.00"),
        line({}, "Total outstanding checks:", {}, {}, "$ 42.00"),
        kBlank,
        line({}, "Balance per Books", {}, {}, "$ 123.00"),
    };
    EXPECT_EQ(result.rows, expected);
    // The caption takes the last row's date text as it stands, here empty.
    EXPECT_EQ(result.caption, "Bank Reconcilement:  ");
}

TEST(Reconcile, EmptyBankJournalGivesNoStatement)
{
    LedgerData ledger;
    // The posting goes to the general journal, so the ledger is not empty but its bank journal is.
    // The result then has no rows at all, not the ten-line frame with zero figures.
    post(ledger, K::General, {"1/2/25", "x", "1", "601", "5.00", "", "General", "Rent"});
    const BankReconcilement result = run(ledger);
    EXPECT_TRUE(result.rows.isEmpty());
}

TEST(Reconcile, BankBalanceCountsClearedRowsAChecksAmountAlone)
{
    struct Case {
        const char* name;
        std::vector<Posting> rows;
        // Expected sum over the cleared rows.
        double bank;
        // Expected sum over cleared and uncleared rows alike.
        double cash;
    };
    // Deposits add and checks subtract, so 250.00 - 100.00 gives 150. With 40.00 and 500.00 on one
    // row, the deposit is ignored and the result is -40. The uncleared pair leaves the bank at 0
    // but brings the cash balance to 900.00 - 40.00 = 860.
    const std::vector<Case> cases{
        {"empty", {}, 0, 0},
        {"check and deposit",
         {{"1/1/24", "a", "1", "601", "100.00", "", "Bank", "", true},
          {"1/2/24", "b", "", "401", "", "250.00", "Cash", "", true}},
         150,
         150},
        {"checks only",
         {{"1/1/24", "a", "1", "601", "1000.25", "", "Bank", "", true},
          {"1/1/24", "a", "2", "601", "250.25", "", "Bank", "", true}},
         -1250.50,
         -1250.50},
        {"a row with both counts its check",
         {{"1/1/24", "a", "1", "601", "40.00", "500.00", "Bank", "", true}},
         -40,
         -40},
        {"uncleared rows change nothing",
         {{"1/1/24", "a", "1", "601", "40.00", "", "Bank", "", false},
          {"1/2/24", "b", "", "401", "", "900.00", "Bank", "", false}},
         0,
         860},
    };
    for (const Case& c : cases) {
        // A new ledger for each case keeps the rows of one case out of the next one's balances.
        LedgerData ledger;
        for (const Posting& p : c.rows)
            post(ledger, K::Cash, p);
        EXPECT_DOUBLE_EQ(bankBalance(ledger.journal(K::Cash)), c.bank) << c.name;
        EXPECT_DOUBLE_EQ(cashBalance(ledger.journal(K::Cash)), c.cash) << c.name;
    }
}

} // namespace
} // namespace vostan
