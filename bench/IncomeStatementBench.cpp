// The income statement over a large ledger: selecting and ordering the rows
// of the period, the walk, the closing, the percentages and the amounts.
#include "JournalGenerator.h"
#include "core/Dates.h"
#include "ledger/LedgerData.h"
#include "reports/IncomeStatement.h"

#include <benchmark/benchmark.h>

using namespace vostan;

namespace {

// A ledger whose bank journal holds `count` rows over six years; with
// `oneYear` every row is moved into 2022, so that the statement reads all.
LedgerData& ledgerOf(int count, bool oneYear)
{
    static LedgerData data;
    static std::pair<int, bool> filled{-1, false};
    if (filled != std::make_pair(count, oneYear)) {
        std::vector<JournalRow> rows = bench::generateJournal(count);
        if (oneYear) {
            for (JournalRow& row : rows) {
                const QDate date = parseDate(row.cell(Col::Date)).value();
                const QDate moved(2022, date.month(), std::min(date.day(), 28));
                row.setCell(Col::Date, shortDate(moved));
                row.setCell(Col::Seconds, secondsText(moved));
            }
        }
        data.journal(JournalKind::Cash).resetRows(std::move(rows));
        filled = {count, oneYear};
    }
    return data;
}

void BM_IncomeStatement(benchmark::State& state)
{
    const bool oneYear = state.range(1) != 0;
    const LedgerData& data = ledgerOf(static_cast<int>(state.range(0)), oneYear);
    const IncomePeriod period = incomePeriod(QStringLiteral("All"), false, 2022);
    for (auto _ : state)
        benchmark::DoNotOptimize(incomeStatementLines(data, period, QStringLiteral("$ ")));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// A year of six, and every row in the year.
BENCHMARK(BM_IncomeStatement)
    ->Args({1'000'000, 0})
    ->Args({1'000'000, 1})
    ->Unit(benchmark::kMillisecond);

void BM_IncomeStatementMonthToDate(benchmark::State& state)
{
    const LedgerData& data = ledgerOf(static_cast<int>(state.range(0)), true);
    const IncomePeriod period = incomePeriod(QStringLiteral("Jun"), true, 2022);
    for (auto _ : state)
        benchmark::DoNotOptimize(incomeStatementLines(data, period, QStringLiteral("$ ")));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_IncomeStatementMonthToDate)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

} // namespace
