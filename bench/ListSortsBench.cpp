// The sorts of the bank journal's list in the main window of the saved
// ledger-shaped books opened from their file: Ledger > Sort by Date, by
// Description and by Account, and a click on the list's Date heading, each
// from the rows in the order the file gave them (put back, untimed, before
// each run) with the caches cooled, to the list shown in its new order;
// beside them the plain sorted order of the same rows, as cold.
#include "OpenedLedger.h"
#include "books/JournalModel.h"
#include "books/LedgerData.h"
#include "ledger/JnlBox.h"
#include "ledger/JournalSorts.h"
#include "support/BooksDoor.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <array>
#include <functional>
#include <vector>

using namespace vostan;

namespace {

constexpr std::array<const char*, 3> kSortCommands{"SortbyDate", "SortbyDescription",
                                                   "SortbyAccount"};

JournalSort sortOf(benchmark::State& state)
{
    return static_cast<JournalSort>(state.range(1));
}

void sizesAndSorts(benchmark::internal::Benchmark* benchmark)
{
    for (int sort = 0; sort < static_cast<int>(kSortCommands.size()); ++sort)
        benchmark->Args({1'000'000, sort});
    bench::repeated(benchmark);
}

void BM_PlainSortedOrderOfOpenedBankJournal(benchmark::State& state)
{
    const JournalSort sort = sortOf(state);
    bench::plainOverOpenedLedger(
        state, 2024,
        [sort](const LedgerData& data) {
            const std::vector<JournalRow>& rows = data.journal(JournalKind::Cash).rows();
            return sortedOrder(rows, sort).size() == rows.size();
        },
        "rows went missing");
}
BENCHMARK(BM_PlainSortedOrderOfOpenedBankJournal)->Apply(sizesAndSorts);

// Times run() (a sort of the bank journal's list) from the rows as read;
// the list must show them in the plain sorted order afterwards.
void timeListSort(benchmark::State& state, const std::function<void(LedgerWindow&)>& run)
{
    bench::OpenedLedger books(static_cast<int>(state.range(0)), 2024);
    JournalModel& bank = books.window.data().journal(JournalKind::Cash);
    const std::vector<JournalRow> asRead = bank.rows();
    const std::vector<int> order = sortedOrder(asRead, sortOf(state));
    books.time(
        state,
        [&] {
            // The rows as the file gave them, untimed.
            state.PauseTiming();
            bank.resetRows(test::booksKey(), asRead);
            QCoreApplication::processEvents();
            bench::coolCaches();
            state.ResumeTiming();
            run(books.window);
        },
        [&] {
            const std::vector<JournalRow>& sorted = bank.rows();
            if (sorted.size() != asRead.size())
                return false;
            for (size_t k = 0; k < sorted.size(); k += 997)
                if (sorted[k].cell(Col::Ref) !=
                        asRead[static_cast<size_t>(order[k])].cell(Col::Ref) ||
                    sorted[k].cell(Col::Description) !=
                        asRead[static_cast<size_t>(order[k])].cell(Col::Description))
                    return false;
            return true;
        },
        "the list was not sorted");
}

void BM_SortMenuOfOpenedLedger(benchmark::State& state)
{
    const QString command = QString::fromLatin1(kSortCommands[static_cast<size_t>(state.range(1))]);
    timeListSort(state, [&command](LedgerWindow& window) { window.runMenuHandler(command); });
}
BENCHMARK(BM_SortMenuOfOpenedLedger)->Apply(sizesAndSorts);

// A click on the bank list's Date heading.
void BM_DateHeadingClickOfOpenedLedger(benchmark::State& state)
{
    timeListSort(state, [](LedgerWindow& window) { window.Cash()->Event_SortColumn(Col::Date); });
}
BENCHMARK(BM_DateHeadingClickOfOpenedLedger)->Args({1'000'000, 0})->Apply(bench::repeated);

} // namespace
