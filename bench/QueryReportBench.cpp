// The query report over a large ledger: gathering and sorting the rows of
// every journal, then a description query's walk, and the account detail
// report of a whole year.
#include "JournalGenerator.h"
#include "ledger/LedgerData.h"
#include "reports/QueryReport.h"

#include <benchmark/benchmark.h>

using namespace vostan;

namespace {

const LedgerData& ledgerOf(int count)
{
    static LedgerData ledger;
    static int filled = -1;
    if (filled != count) {
        ledger.journal(JournalKind::General).resetRows(bench::generateJournal(count));
        filled = count;
    }
    return ledger;
}

void BM_DescriptionQuery(benchmark::State& state)
{
    const LedgerData& ledger = ledgerOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QStringList work{QString()};
        gatherReportRows(ledger, JournalSort::Date, true, work);
        const QueryListing listing =
            queryListing(work, QueryMatch::Description, QStringLiteral("Rent"), {}, QString());
        benchmark::DoNotOptimize(listing.debitTotal);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DescriptionQuery)->Arg(200'000)->Unit(benchmark::kMillisecond);

void BM_AccountDetailAll(benchmark::State& state)
{
    const LedgerData& ledger = ledgerOf(static_cast<int>(state.range(0)));
    DetailInputs in;
    in.text = QStringLiteral("All");
    in.today = QDate(2025, 6, 30);
    in.currency = QStringLiteral("$ ");
    for (auto _ : state) {
        QStringList work{QString()};
        gatherReportRows(ledger, JournalSort::Account, true, work);
        const AccountDetail report = accountDetail(work, bankRows, in);
        benchmark::DoNotOptimize(report.rows.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AccountDetailAll)->Arg(200'000)->Unit(benchmark::kMillisecond);

} // namespace
