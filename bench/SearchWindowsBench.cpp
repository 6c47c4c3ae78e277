// The quick search of the search field and the query by description, over
// books of a hundred thousand and a million journal rows shaped as a real
// ledger's: each as a plain walk, and as the main window runs it, the rows
// listed in the transaction report window and the window shown, so that
// the two can be set side by side.  The search finds the rent payments of
// the bank and purchases journals (a few per cent of the rows); the query
// lists every cash sale (an eighth of them).
#include "AnsweringSeam.h"
#include "BenchWindows.h"
#include "LedgerBooks.h"
#include "app/App.h"
#include "books/LedgerData.h"
#include "ledger/LedgerWindow.h"
#include "reports/QueryDialog.h"
#include "reports/QueryReport.h"
#include "reports/QuickSearch.h"
#include "reports/ReportTable.h"
#include "reports/ReportWindow.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <map>
#include <memory>

using namespace vostan;

namespace {

const QString kSearched = QStringLiteral("rent");
const QString kQueried = QStringLiteral("Cash Sales");

void BM_QuickSearchOfLedgerBooks(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const LedgerData& data = bench::ledgerBooks(rows);
    for (auto _ : state) {
        const ReportRows found = descriptionSearch(data, kSearched);
        if (found.size() < 10)
            state.SkipWithError("nothing found");
        benchmark::DoNotOptimize(found.size());
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_QuickSearchOfLedgerBooks)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_DescriptionQueryOfLedgerBooks(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const LedgerData& data = bench::ledgerBooks(rows);
    for (auto _ : state) {
        const QueryListing listing = queryListing(data, {QueryMatch::Description, kQueried, {}});
        if (listing.lines.size() < 10)
            state.SkipWithError("nothing listed");
        benchmark::DoNotOptimize(listing.debitTotal);
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_DescriptionQueryOfLedgerBooks)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);

// The main window holding the books, with the progress bars on, closed
// again afterwards.
class BooksWindow {
public:
    explicit BooksWindow(int rows) : window(LedgerWindow::instance())
    {
        app.preferences().currencySynbol = QStringLiteral("$ ");
        app.preferences().progressFlag = true;
        bench::fillBooks(window.data(), rows);
        window.show();
        QCoreApplication::processEvents();
    }
    ~BooksWindow()
    {
        ReportWindow::instance().close();
        bench::closeMainWindow(app, window);
    }
    BooksWindow(const BooksWindow&) = delete;
    BooksWindow& operator=(const BooksWindow&) = delete;

    // Times run() until the report window lists at least `least` rows.
    template <typename Run> void time(benchmark::State& state, int least, Run run)
    {
        for (auto _ : state) {
            run();
            QCoreApplication::processEvents();
            state.PauseTiming();
            if (ReportWindow::instance().ReportList()->model().rowCount() < least ||
                answers.unexpected != 0)
                state.SkipWithError("the report was not shown");
            ReportWindow::instance().close();
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
    }

    App app;
    LedgerWindow& window;
    bench::AnsweringSeam answers;
};

// Typing "rent" in the search field with Description chosen.
void BM_QuickSearchInWindow(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    BooksWindow books(rows);
    books.time(state, 10, [&] {
        extractSearch(books.window.data(), books.window.reportArray(), &books.window,
                      QStringLiteral("Description"), kSearched);
    });
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_QuickSearchInWindow)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// A query by description, as the query dialog's Report runs it.
void BM_DescriptionQueryInWindow(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    BooksWindow books(rows);
    books.time(state, 10,
               [&] { books.window.extractReport(QStringLiteral("Description"), kQueried); });
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_DescriptionQueryInWindow)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace
