// The query report over a large ledger: gathering and sorting the rows of
// every journal, then a description query's walk, and the account detail
// report of a whole year with its cash section from the bank journal.
#include "JournalGenerator.h"
#include "books/LedgerData.h"
#include "reports/QueryReport.h"
#include "support/BooksDoor.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

using namespace vostan;

namespace {

// A ledger of count rows, a third in the bank journal and the rest in the
// general journal.
const LedgerData& ledgerOf(int count)
{
    static std::map<int, std::unique_ptr<LedgerData>> cache;
    auto& slot = cache[count];
    if (!slot) {
        slot = std::make_unique<LedgerData>();
        std::vector<JournalRow> rows = bench::generateJournal(count);
        std::vector<JournalRow> bank;
        std::vector<JournalRow> general;
        for (size_t i = 0; i < rows.size(); ++i)
            (i % 3 == 0 ? bank : general).push_back(std::move(rows[i]));
        slot->journal(JournalKind::Cash).resetRows(test::booksKey(), std::move(bank));
        slot->journal(JournalKind::General).resetRows(test::booksKey(), std::move(general));
    }
    return *slot;
}

// The rows of every journal put in the order of their texts, the first
// step of every report here.
void BM_ReportOrder(benchmark::State& state)
{
    const LedgerData& ledger = ledgerOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(reportOrder({&ledger.journal(JournalKind::Cash).rows(),
                                              &ledger.journal(JournalKind::General).rows()},
                                             JournalSort::Date)
                                     .size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReportOrder)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_DescriptionQuery(benchmark::State& state)
{
    const LedgerData& ledger = ledgerOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const QueryListing listing =
            queryListing(ledger, {QueryMatch::Description, QStringLiteral("Rent"), {}});
        benchmark::DoNotOptimize(listing.debitTotal);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DescriptionQuery)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_AccountDetailAll(benchmark::State& state)
{
    const LedgerData& ledger = ledgerOf(static_cast<int>(state.range(0)));
    DetailInputs in;
    in.text = QStringLiteral("All");
    in.selectedYear = 2023;
    in.today = QDate(2025, 6, 30);
    in.currency = QStringLiteral("$ ");
    for (auto _ : state) {
        const AccountDetail report = accountDetail(ledger, in);
        benchmark::DoNotOptimize(report.rows.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AccountDetailAll)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

} // namespace
