// The quick search of the search field and the query by description, over
// the saved ledger-shaped books of one and three million journal rows
// opened in the main window: each as the main window runs it, the rows
// listed in the transaction report window and the window shown, and as a
// plain walk over the same opened books, both with the caches cooled before
// each run, so that the two can be set side by side.  The search finds the rent payments of
// the bank and purchases journals (a few per cent of the rows); the query
// lists every cash sale (an eighth of them).
#include "AnsweringSeam.h"
#include "OpenedLedger.h"
#include "books/LedgerData.h"
#include "ledger/LedgerWindow.h"
#include "reports/QueryDialog.h"
#include "reports/QueryReport.h"
#include "reports/QuickSearch.h"
#include "reports/ReportTable.h"
#include "reports/ReportWindow.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <functional>

using namespace vostan;

namespace {

const QString kSearched = QStringLiteral("rent");
const QString kQueried = QStringLiteral("Cash Sales");

constexpr int kYear = 2024;

void BM_PlainQuickSearch(benchmark::State& state)
{
    bench::plainOverOpenedLedger(
        state, kYear,
        [](const LedgerData& data) { return descriptionSearch(data, kSearched).size() >= 10; },
        "nothing found");
}
BENCHMARK(BM_PlainQuickSearch)->Arg(1'000'000)->Arg(3'000'000)->Apply(bench::repeated);

void BM_PlainDescriptionQuery(benchmark::State& state)
{
    bench::plainOverOpenedLedger(
        state, kYear,
        [](const LedgerData& data) {
            return queryListing(data, {QueryMatch::Description, kQueried, {}}).lines.size() >= 10;
        },
        "nothing listed");
}
BENCHMARK(BM_PlainDescriptionQuery)->Arg(1'000'000)->Arg(3'000'000)->Apply(bench::repeated);

// Times run() in the main window of the opened ledger until the report
// window lists at least ten rows.
void timeReportWindow(benchmark::State& state, const std::function<void(LedgerWindow&)>& run)
{
    bench::OpenedLedger books(static_cast<int>(state.range(0)), kYear);
    books.time(
        state, [&] { run(books.window); },
        [] {
            const bool shown = ReportWindow::instance().ReportList()->model().rowCount() >= 10;
            ReportWindow::instance().close();
            return shown;
        },
        "the report was not shown");
}

// Typing "rent" in the search field with Description chosen.
void BM_QuickSearchOfOpenedLedger(benchmark::State& state)
{
    timeReportWindow(state, [](LedgerWindow& window) {
        extractSearch(window.data(), window.reportArray(), &window, QStringLiteral("Description"),
                      kSearched);
    });
}
BENCHMARK(BM_QuickSearchOfOpenedLedger)->Arg(1'000'000)->Arg(3'000'000)->Apply(bench::repeated);

// A query by description, as the query dialog's Report runs it.
void BM_DescriptionQueryOfOpenedLedger(benchmark::State& state)
{
    timeReportWindow(state, [](LedgerWindow& window) {
        window.extractReport(QStringLiteral("Description"), kQueried);
    });
}
BENCHMARK(BM_DescriptionQueryOfOpenedLedger)
    ->Arg(1'000'000)
    ->Arg(3'000'000)
    ->Apply(bench::repeated);

} // namespace
