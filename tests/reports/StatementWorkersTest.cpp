// The statements' work list is read by several threads on a large ledger:
// it must come out the same as one thread reads it, whatever the number of
// threads and wherever the shares between them fall.
#include "reports/BalanceSheet.h"
#include "reports/StatementFixture.h"
#include "reports/StatementRows.h"
#include "reports/TrialBalance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace vostan {
namespace {

// Books whose rows try what the work list keeps apart: the five journals,
// one account written in two letter cases, dates that do not read and rows
// without a date, amounts in other forms than the stored one, bank rows
// worded "Bank", "Cash" deposits and others, and days spread so that the
// same day and account come back in every journal.
LedgerData mixedBooks(int rowsPerJournal, int days, int accounts)
{
    LedgerData ledger;
    const QDate first(2024, 11, 3);
    for (const JournalKind kind : kStatementJournals) {
        std::vector<JournalRow> rows;
        for (int i = 0; i < rowsPerJournal; ++i) {
            const int n = i * 7 + static_cast<int>(kind) * 13;
            QString date = first.addDays((n * 31) % days).toString(QStringLiteral("M/d/yy"));
            if (n % 97 == 0)
                date = QStringLiteral("13/45/25"); // reads as no date
            else if (n % 89 == 0)
                date.clear(); // no date: never a statement row
            QString account = QString::number(101 + (n % accounts) * 100 + (n % 3));
            if (n % 11 == 0)
                account += QStringLiteral("-a");
            else if (n % 13 == 0)
                account += QStringLiteral("-A");
            const QString amount = n % 5 == 0   ? QStringLiteral("(%1.25)").arg(n % 300)
                                   : n % 7 == 0 ? QStringLiteral("1,%1.00").arg(100 + n % 900)
                                                : QStringLiteral("%1.50").arg(n % 1000);
            const bool debit = n % 2 == 0;
            const QString word = n % 4 == 0   ? QStringLiteral("Bank")
                                 : n % 4 == 1 ? QStringLiteral("Cash")
                                              : QStringLiteral("General");
            rows.push_back(test::postingRow(
                {date, n % 3 == 0 ? QStringLiteral("Deposit") : QStringLiteral("Line %1").arg(n),
                 QStringLiteral("R%1").arg(n % 50), account, debit ? amount : QString(),
                 debit ? QString() : amount, word, QStringLiteral("Title %1").arg(n % 17)}));
        }
        ledger.journal(kind).resetRows(test::booksKey(), std::move(rows));
    }
    return ledger;
}

void expectSameLists(const StatementWorkList& one, const StatementWorkList& many,
                     const std::string& where)
{
    ASSERT_EQ(one.accounts, many.accounts) << where;
    ASSERT_EQ(one.size(), many.size()) << where;
    for (size_t i = 0; i < one.size(); ++i) {
        const StatementEntry& a = one.entry(i);
        const StatementEntry& b = many.entry(i);
        ASSERT_TRUE(a.journal() == b.journal() && a.row == b.row && a.account == b.account &&
                    a.day == b.day && a.debit == b.debit && a.credit == b.credit &&
                    a.bank == b.bank && one.dateOf(a) == many.dateOf(b))
            << where << ": entry " << i;
    }
}

TEST(StatementWorkers, AnyNumberOfWorkersCollectsTheListOneWorkerCollects)
{
    struct Case {
        const char* name;
        int rowsPerJournal;
        int days;
        int accounts;
    };
    // Few days and accounts (entries counted out by account and day, each
    // worker counting its own), about as many pairs of an account and a day
    // as rows (the workers share counts), and more days than rows for each
    // account (counted out by account, then put in date order).
    const Case cases[] = {{"a month of a few accounts", 3000, 30, 6},
                          {"a year of a few accounts", 3000, 300, 6},
                          {"years of many accounts", 3000, 4000, 40},
                          {"rows fewer than workers", 1, 10, 3}};
    for (const Case& c : cases) {
        const LedgerData ledger = mixedBooks(c.rowsPerJournal, c.days, c.accounts);
        const StatementWorkList one = collectStatementRows(ledger, {}, 1);
        ASSERT_GT(one.size(), 0u) << c.name;
        for (const int workers : {2, 3, 8, 13}) {
            const StatementWorkList many = collectStatementRows(ledger, {}, workers);
            expectSameLists(one, many,
                            std::string(c.name) + ", " + std::to_string(workers) + " workers");
        }
        // The statements written from either list read alike.
        const StatementWorkList eight = collectStatementRows(ledger, {}, 8);
        const StatementPeriod december =
            *statementPeriod(StatementKind::BalanceSheet, u"Dec", 2025);
        EXPECT_EQ(balanceSheetReport(one, december, QStringLiteral("$ ")).rows,
                  balanceSheetReport(eight, december, QStringLiteral("$ ")).rows)
            << c.name;
        const StatementPeriod all = *statementPeriod(StatementKind::TrialBalance, u"All", 2025);
        EXPECT_EQ(trialBalanceReport(one, all, false, QStringLiteral("$ ")).rows,
                  trialBalanceReport(eight, all, false, QStringLiteral("$ ")).rows)
            << c.name;
    }
}

// The progress a statement shows is told on the thread that asked for the
// list, in order, and ends at the count of the list's rows.
TEST(StatementWorkers, ProgressIsToldOnTheCallingThreadAndEndsAtTheListsSize)
{
    const LedgerData ledger = mixedBooks(20'000, 400, 12);
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<qint64> told;
    bool elsewhere = false;
    const StatementWorkList list = collectStatementRows(
        ledger,
        [&](qint64 done) {
            elsewhere = elsewhere || std::this_thread::get_id() != caller;
            told.push_back(done);
        },
        4);
    EXPECT_FALSE(elsewhere);
    ASSERT_GE(told.size(), 2u);
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_EQ(told.back(), static_cast<qint64>(list.size()));
}

} // namespace
} // namespace vostan
