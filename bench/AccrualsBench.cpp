// The receivables and payables reports over a large ledger, as a run makes
// them: gathering and ordering the report rows, then the summary, one
// customer's (vendor's) listing or one monthly statement.
#include "JournalGenerator.h"
#include "books/LedgerData.h"
#include "reports/Accruals.h"
#include "support/BooksDoor.h"

#include <benchmark/benchmark.h>

using namespace vostan;

namespace {

// A ledger whose bank journal holds `count` rows, with the sales account of
// the generated rows reserved as the receivables account and the purchases
// account as the payables account.
LedgerData& ledgerOf(int count)
{
    static LedgerData data;
    static int filled = -1;
    if (filled != count) {
        data.journal(JournalKind::Cash).resetRows(test::booksKey(), bench::generateJournal(count));
        data.InvoiceAccts = QStringLiteral("400\t401");
        data.PurchaseAccts = QStringLiteral("500\t510");
        filled = count;
    }
    return data;
}

AccrualKind kindOf(const benchmark::State& state)
{
    return state.range(1) == 0 ? AccrualKind::Receivables : AccrualKind::Payables;
}

void BM_AccrualSummaryRun(benchmark::State& state)
{
    const LedgerData& data = ledgerOf(static_cast<int>(state.range(0)));
    const AccrualKind kind = kindOf(state);
    for (auto _ : state) {
        const ReportOrder rows = gatherAccrualRows(data, kind);
        benchmark::DoNotOptimize(accrualSummaryCaption(data, kind));
        benchmark::DoNotOptimize(accrualSummary(rows, kind, reservedAccount(data, kind), "$ "));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AccrualSummaryRun)
    ->Args({1'000'000, 0})
    ->Args({1'000'000, 1})
    ->Unit(benchmark::kMillisecond);

void BM_AccrualListingRun(benchmark::State& state)
{
    const LedgerData& data = ledgerOf(static_cast<int>(state.range(0)));
    const AccrualKind kind = kindOf(state);
    for (auto _ : state) {
        const ReportOrder rows = gatherAccrualRows(data, kind);
        benchmark::DoNotOptimize(
            accrualListing(rows, kind, reservedAccount(data, kind), "Deposit", "$ "));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AccrualListingRun)
    ->Args({1'000'000, 0})
    ->Args({1'000'000, 1})
    ->Unit(benchmark::kMillisecond);

void BM_AccrualStatement(benchmark::State& state)
{
    const LedgerData& data = ledgerOf(static_cast<int>(state.range(0)));
    const ReportOrder rows = gatherAccrualRows(data, AccrualKind::Receivables);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            customerStatement(rows, QStringLiteral("401"), "Deposit", 6, 2023, "$ ").rows);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AccrualStatement)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

} // namespace
