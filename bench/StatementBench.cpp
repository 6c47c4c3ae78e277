// The statements as plain computations: the trial balance and the balance
// sheet over the books of the ledger opened from its file, cold
// (collecting and ordering the rows included, and the look for rows whose
// dates do not read), beside the window
// figures of OpenedLedgerBench.cpp; the bank reconcilement and the balances
// under the journals of a million-row bank journal; and the trial balance
// over books of a hundred thousand rows made in memory.
#include "JournalGenerator.h"
#include "LedgerBooks.h"
#include "OpenedLedger.h"
#include "books/LedgerData.h"
#include "core/Dates.h"
#include "ledger/Balances.h"
#include "ledger/LedgerWindow.h"
#include "reports/Financials.h"

#include "reports/BalanceSheet.h"
#include "reports/BankReconcile.h"
#include "reports/ReportTable.h"
#include "reports/TrialBalance.h"
#include "reports/UnreadDates.h"
#include "support/BooksDoor.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>

using namespace vostan;

namespace {

constexpr int kRows = 1'000'000;

// Books of `rows` rows shaped as a real ledger's.
void fillLedger(LedgerData& d, int rows)
{
    bench::fillBooks(d, rows);
}

// As the window does after a statement: the rows whose dates do not read
// are looked for when the work list met a date text that does not read.
void lookForUnreadDates(const LedgerData& data, const StatementWorkList& list)
{
    if (std::any_of(list.dates.begin(), list.dates.end(),
                    [](const QDate& date) { return !date.isValid(); }))
        benchmark::DoNotOptimize(unreadDates(data, kStatementJournals).size());
}

// The trial balance and the balance sheet as plain computations over the
// books of the ledger opened from its file, cold, each beside the window's
// own figure (OpenedLedgerBench.cpp): the rows collected and ordered, the
// statement written, and the look for rows whose dates do not read.
void BM_PlainTrialBalanceOfOpenedLedger(benchmark::State& state)
{
    const StatementPeriod period = *statementPeriod(StatementKind::TrialBalance, u"Mar", 2023);
    bench::plainOverOpenedLedger(
        state, 2023,
        [&](const LedgerData& data) {
            const StatementWorkList list = collectStatementRows(data);
            const TrialBalanceReport report =
                trialBalanceReport(list, period, true, QStringLiteral("$ "));
            lookForUnreadDates(data, list);
            return report.rows.size() > 10;
        },
        "the trial balance was not written");
}
BENCHMARK(BM_PlainTrialBalanceOfOpenedLedger)
    ->Arg(1'000'000)
    ->Arg(3'000'000)
    ->Apply(bench::repeated);

void BM_PlainBalanceSheetOfOpenedLedger(benchmark::State& state)
{
    const StatementPeriod period = *statementPeriod(StatementKind::BalanceSheet, u"Dec", 2025);
    bench::plainOverOpenedLedger(
        state, 2025,
        [&](const LedgerData& data) {
            const StatementWorkList list = collectStatementRows(data);
            const BalanceSheetReport report =
                balanceSheetReport(list, period, QStringLiteral("$ "));
            lookForUnreadDates(data, list);
            return report.rows.size() > 10;
        },
        "the balance sheet was not written");
}
BENCHMARK(BM_PlainBalanceSheetOfOpenedLedger)
    ->Arg(1'000'000)
    ->Arg(3'000'000)
    ->Apply(bench::repeated);

void BM_ReconcilementOfAMillionBankRows(benchmark::State& state)
{
    static LedgerData data = [] {
        LedgerData d;
        d.journal(JournalKind::Cash).resetRows(test::booksKey(), bench::generateJournal(kRows));
        return d;
    }();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            bankReconcilement(data.journal(JournalKind::Cash), QStringLiteral("$ ")));
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ReconcilementOfAMillionBankRows)->Unit(benchmark::kMillisecond);

void BM_BankAndCashBalanceOfAMillionBankRows(benchmark::State& state)
{
    static LedgerData data = [] {
        LedgerData d;
        d.journal(JournalKind::Cash).resetRows(test::booksKey(), bench::generateJournal(kRows));
        return d;
    }();
    const JournalModel& bank = data.journal(JournalKind::Cash);
    for (auto _ : state) {
        benchmark::DoNotOptimize(balanceText(bankBalance(bank), QStringLiteral("$ ")));
        benchmark::DoNotOptimize(balanceText(cashBalance(bank), QStringLiteral("$ ")));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_BankAndCashBalanceOfAMillionBankRows)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The whole command from the main window: the statement written into the
// statement window and shown.
void BM_ReconcilementWindowOfAMillionBankRows(benchmark::State& state)
{
    LedgerWindow& window = LedgerWindow::instance();
    window.data()
        .journal(JournalKind::Cash)
        .resetRows(test::booksKey(), bench::generateJournal(kRows));
    for (auto _ : state) {
        window.runMenuHandler(QStringLiteral("ReportBankReconcilement"));
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    delete Financials::current();
    window.setContentsChanged(false);
    window.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_ReconcilementWindowOfAMillionBankRows)->Unit(benchmark::kMillisecond);

void BM_TrialBalanceOfLedgerBooks(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    static std::map<int, std::unique_ptr<LedgerData>> made;
    std::unique_ptr<LedgerData>& data = made[rows];
    if (!data) {
        data = std::make_unique<LedgerData>();
        fillLedger(*data, rows);
    }
    const StatementPeriod period = *statementPeriod(StatementKind::TrialBalance, u"Mar", 2023);
    for (auto _ : state) {
        const StatementWorkList list = collectStatementRows(*data);
        benchmark::DoNotOptimize(trialBalanceReport(list, period, true, QStringLiteral("$ ")));
        benchmark::DoNotOptimize(unreadDates(*data, kStatementJournals).size());
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_TrialBalanceOfLedgerBooks)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace
