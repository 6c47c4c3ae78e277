// The receivables reports over a large ledger: gathering and ordering the
// report rows, the customer summary, one customer's listing and one
// monthly statement.
#include "JournalGenerator.h"
#include "ledger/LedgerData.h"
#include "reports/Accruals.h"

#include <benchmark/benchmark.h>

using namespace vostan;

namespace {

// A ledger whose bank journal holds `count` rows, with the sales account of
// the generated rows reserved as the receivables account.
LedgerData& ledgerOf(int count)
{
    static LedgerData data;
    static int filled = -1;
    if (filled != count) {
        data.journal(JournalKind::Cash).resetRows(bench::generateJournal(count));
        data.InvoiceAccts = QStringLiteral("400\t401");
        filled = count;
    }
    return data;
}

void BM_AccrualGather(benchmark::State& state)
{
    const LedgerData& data = ledgerOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(gatherAccrualRows(data, AccrualKind::Receivables));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AccrualGather)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_AccrualReports(benchmark::State& state)
{
    const LedgerData& data = ledgerOf(static_cast<int>(state.range(0)));
    const QStringList rows = gatherAccrualRows(data, AccrualKind::Receivables);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            accrualSummary(rows, AccrualKind::Receivables, QStringLiteral("401"), "$ "));
        benchmark::DoNotOptimize(
            accrualListing(rows, AccrualKind::Receivables, QStringLiteral("401"), "Deposit", "$ "));
        benchmark::DoNotOptimize(
            customerStatement(rows, QStringLiteral("401"), "Deposit", 6, 2023, "$ "));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AccrualReports)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace
