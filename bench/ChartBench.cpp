// The chart's passes over the posted journals: the in-use search of a delete
// (a full scan when no row uses the account) and the retitling of an account
// across the five account journals.
#include "JournalGenerator.h"
#include "books/ChartRows.h"
#include "books/LedgerData.h"
#include "support/BooksDoor.h"

#include <benchmark/benchmark.h>

using namespace vostan;

namespace {

// A ledger whose bank journal holds `count` rows.
LedgerData& ledgerOf(int count)
{
    static LedgerData data;
    static int filled = -1;
    if (filled != count) {
        data.journal(JournalKind::Cash).resetRows(test::booksKey(), bench::generateJournal(count));
        filled = count;
    }
    return data;
}

void BM_AccountInUseScansEveryRow(benchmark::State& state)
{
    const LedgerData& data = ledgerOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(accountInUse(data, QStringLiteral("999")));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AccountInUseScansEveryRow)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);

void BM_RetitleAnAccount(benchmark::State& state)
{
    LedgerData& data = ledgerOf(static_cast<int>(state.range(0)));
    int flip = 0;
    for (auto _ : state) {
        const QString title = (flip++ % 2) ? QStringLiteral("Rent") : QStringLiteral("Office Rent");
        benchmark::DoNotOptimize(retitleJournals(data, QStringLiteral("604"), title));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RetitleAnAccount)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

} // namespace
