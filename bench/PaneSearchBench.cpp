// Searches over every journal row of a large ledger: the quick search of the
// search field, Find's scan of the journal on screen, and the completion of
// the Find dialog's typed text.
#include "JournalGenerator.h"

#include "books/LedgerData.h"
#include "ledger/JournalFind.h"
#include "ledger/PaneLogic.h"
#include "reports/QuickSearch.h"
#include "support/BooksDoor.h"

#include <benchmark/benchmark.h>

using namespace vostan;

namespace {

// A ledger of count rows spread over the six journals.
const LedgerData& ledgerOf(int count)
{
    static std::map<int, std::unique_ptr<LedgerData>> cache;
    auto& slot = cache[count];
    if (!slot) {
        slot = std::make_unique<LedgerData>();
        std::vector<JournalRow> rows = bench::generateJournal(count);
        std::vector<std::vector<JournalRow>> parts(6);
        for (size_t i = 0; i < rows.size(); ++i)
            parts[i % 6].push_back(std::move(rows[i]));
        for (size_t kind = 0; kind < 6; ++kind)
            slot->journal(kJournalKinds[kind]).appendRows(test::booksKey(), std::move(parts[kind]));
    }
    return *slot;
}

const std::vector<JournalRow>& bankRows(int count)
{
    static std::map<int, std::vector<JournalRow>> cache;
    auto& rows = cache[count];
    if (rows.empty())
        rows = bench::generateJournal(count);
    return rows;
}

void BM_QuickSearchEveryJournal(benchmark::State& state)
{
    const LedgerData& data = ledgerOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ReportRows found = descriptionSearch(data, QStringLiteral("rent"));
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_QuickSearchEveryJournal)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// For scale: a plain scan of the same fields, reading every row's date and
// description as text and testing the description.
void BM_PlainDescriptionScan(benchmark::State& state)
{
    const LedgerData& data = ledgerOf(static_cast<int>(state.range(0)));
    const QString text = QStringLiteral("rent");
    for (auto _ : state) {
        qint64 found = 0;
        for (JournalKind kind : kJournalKinds)
            for (const JournalRow& row : data.journal(kind).rows())
                found += !row.cell(Col::Date).isEmpty() &&
                         row.cell(Col::Description).contains(text, Qt::CaseInsensitive);
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainDescriptionScan)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_FindScansTheJournal(benchmark::State& state)
{
    const std::vector<JournalRow>& rows = bankRows(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A text no row holds: the whole journal is read.
        const int hit = findRow(rows, u"No such payee", u"Description", u"Cash", 0);
        benchmark::DoNotOptimize(hit);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FindScansTheJournal)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_FindCompletion(benchmark::State& state)
{
    const std::vector<JournalRow>& rows = bankRows(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QStringList offered = findCompletions(
            static_cast<qint64>(rows.size()),
            [&rows](qint64 row) { return rows[static_cast<size_t>(row)].cell(Col::Description); },
            u"R", false);
        benchmark::DoNotOptimize(offered);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FindCompletion)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

} // namespace
