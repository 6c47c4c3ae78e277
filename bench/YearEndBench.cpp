// The year-end close's books over a ledger of a million journal rows: the
// account order, the cleared balance, the open items, the closing trial
// balance, the opening entry and both years' journals.
#include "JournalGenerator.h"
#include "ledger/LedgerData.h"
#include "ledger/YearEnd.h"

#include <benchmark/benchmark.h>

using namespace vostan;

namespace {

void BM_CloseYearBooks(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    LedgerData data;
    data.InvoiceAccts = QStringLiteral("401\t120");
    data.PurchaseAccts = QStringLiteral("501\t210");
    // Half the rows in the bank journal, half posted as general entries.
    std::vector<JournalRow> bank = bench::generateJournal(rows / 2, 1904);
    std::vector<JournalRow> general = bench::generateJournal(rows / 2, 2024);
    for (JournalRow& row : general)
        row.setCell(Col::Jnl, QStringLiteral("General"));
    data.journal(JournalKind::Cash).resetRows(std::move(bank));
    data.journal(JournalKind::General).resetRows(std::move(general));
    data.Chart.AccountChart = {{"301", "Owner's Capital", false, "0"}};
    const YearEndChoice choice{QDate(2023, 1, 1), QStringLiteral("301"),
                               QStringLiteral("Owner's Capital")};
    for (auto _ : state) {
        std::optional<YearEndBooks> books = closeYearBooks(data, choice);
        benchmark::DoNotOptimize(books);
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_CloseYearBooks)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

} // namespace
