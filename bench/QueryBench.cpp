// The query dialog's look-ups and the job detail over a large ledger: the
// match-text check and the offered rows of each key, and the whole job
// detail walk.
#include "JournalGenerator.h"

#include "books/LedgerData.h"
#include "reports/QueryLookup.h"
#include "reports/QuickSearch.h"
#include "support/BooksDoor.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

using namespace vostan;

namespace {

// A ledger of count rows spread over the six journals, every tenth row on
// job J-7.
const LedgerData& ledgerOf(int count)
{
    static std::map<int, std::unique_ptr<LedgerData>> cache;
    auto& slot = cache[count];
    if (!slot) {
        slot = std::make_unique<LedgerData>();
        std::vector<JournalRow> rows = bench::generateJournal(count);
        std::vector<std::vector<JournalRow>> parts(6);
        for (size_t i = 0; i < rows.size(); ++i) {
            if (i % 10 == 0)
                rows[i].setCell(Col::JobNumber, QStringLiteral("J-7"));
            parts[i % 6].push_back(std::move(rows[i]));
        }
        for (size_t kind = 0; kind < 6; ++kind)
            slot->journal(kJournalKinds[kind]).appendRows(test::booksKey(), std::move(parts[kind]));
    }
    return *slot;
}

void BM_QueryMatchTextCheck(benchmark::State& state)
{
    const LedgerData& data = ledgerOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A text found in no row scans the whole journal shown.
        MatchCheck found =
            checkMatchText({&data, QStringLiteral("Cash")}, QueryChoice::Description, "zzz");
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_QueryMatchTextCheck)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_QueryCompletionRows(benchmark::State& state)
{
    const LedgerData& data = ledgerOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto rows = completionRows({&data, QStringLiteral("Cash")}, QueryChoice::Description, "R");
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_QueryCompletionRows)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_JobDetail(benchmark::State& state)
{
    const LedgerData& data = ledgerOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        JobDetailReport report =
            jobDetailLines(accountWorkRows(data), QStringLiteral("J-7"), "120", "$ ");
        benchmark::DoNotOptimize(report);
    }
}
BENCHMARK(BM_JobDetail)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

} // namespace
