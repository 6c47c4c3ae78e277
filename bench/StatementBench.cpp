// The statements over a ledger of a million journal rows: the trial balance
// and the balance sheet (collecting and ordering the rows included) and the
// bank reconcilement and the balances under the journals of a million-row
// bank journal.
#include "JournalGenerator.h"
#include "core/Dates.h"
#include "ledger/Balances.h"
#include "ledger/LedgerData.h"
#include "ledger/LedgerWindow.h"
#include "reports/Financials.h"

#include "reports/BalanceSheet.h"
#include "reports/BankReconcile.h"
#include "reports/TrialBalance.h"
#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <random>

using namespace vostan;

namespace {

constexpr int kRows = 1'000'000;

// Balanced two-line entries over six years and 240 accounts of every class.
std::vector<JournalRow> generateEntries(int count, const QString& word, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> day(0, 6 * 365);
    std::uniform_int_distribution<int> cents(100, 500000);
    std::uniform_int_distribution<int> account(0, 239);
    const QDate start(2020, 1, 1);
    std::vector<JournalRow> rows;
    rows.reserve(static_cast<size_t>(count));
    for (int i = 0; i + 1 < count; i += 2) {
        const QDate date = start.addDays(day(random));
        const QString amount = QString::number(cents(random) / 100.0, 'f', 2);
        for (int side = 0; side < 2; ++side) {
            const int n = account(random);
            const QString number =
                QStringLiteral("%1%2").arg(1 + n / 40).arg(n % 40, 2, 10, QChar(u'0'));
            rows.emplace_back(
                QStringList{shortDate(date), QStringLiteral("Entry"), QString::number(i / 2),
                            number, side == 0 ? amount : QString(), side == 0 ? QString() : amount,
                            word, QStringLiteral("Account ") + number, secondsText(date), QString(),
                            QString(), QString(), QString()});
        }
    }
    return rows;
}

const LedgerData& ledger()
{
    static LedgerData data = [] {
        LedgerData d;
        d.journal(JournalKind::Cash).resetRows(bench::generateJournal(300'000));
        d.journal(JournalKind::General)
            .resetRows(generateEntries(300'000, QStringLiteral("General"), 7));
        d.journal(JournalKind::Sales)
            .resetRows(generateEntries(200'000, QStringLiteral("Sales"), 8));
        d.journal(JournalKind::Purchases)
            .resetRows(generateEntries(200'000, QStringLiteral("Purchases"), 9));
        return d;
    }();
    return data;
}

void BM_TrialBalanceOfAMillionRows(benchmark::State& state)
{
    const LedgerData& data = ledger();
    const StatementPeriod period = *statementPeriod(StatementKind::TrialBalance, u"Mar", 2023);
    for (auto _ : state) {
        const StatementWorkList list = collectStatementRows(data);
        benchmark::DoNotOptimize(trialBalanceReport(list, period, true, QStringLiteral("$ ")));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_TrialBalanceOfAMillionRows)->Unit(benchmark::kMillisecond);

void BM_BalanceSheetOfAMillionRows(benchmark::State& state)
{
    const LedgerData& data = ledger();
    const StatementPeriod period = *statementPeriod(StatementKind::BalanceSheet, u"Dec", 2025);
    for (auto _ : state) {
        const StatementWorkList list = collectStatementRows(data);
        benchmark::DoNotOptimize(balanceSheetReport(list, period, QStringLiteral("$ ")));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_BalanceSheetOfAMillionRows)->Unit(benchmark::kMillisecond);

void BM_ReconcilementOfAMillionBankRows(benchmark::State& state)
{
    static LedgerData data = [] {
        LedgerData d;
        d.journal(JournalKind::Cash).resetRows(bench::generateJournal(kRows));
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
        d.journal(JournalKind::Cash).resetRows(bench::generateJournal(kRows));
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
    window.data().journal(JournalKind::Cash).resetRows(bench::generateJournal(kRows));
    for (auto _ : state) {
        window.bankReconcilement();
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    delete Financials::current();
    window.setContentsChanged(false);
    window.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_ReconcilementWindowOfAMillionBankRows)->Unit(benchmark::kMillisecond);

} // namespace
