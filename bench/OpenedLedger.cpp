/*
 * Opens a saved ledger in the main window and times work done there, with the processor's caches
 * flushed first. An OpenedLedger opens its file when constructed and closes the window when it
 * goes; in between, time() cools the caches, runs the work, lets its events be handled and checks
 * the result with the clock stopped. plainOverOpenedLedger sends a bare computation through the
 * same loop, so both figures start equally cold.
 */
#include "OpenedLedger.h"

#include "BenchWindows.h"
#include "EngineShell.h"
#include "LedgerBooks.h"
#include "file/OpenFile.h"
#include "reports/Financials.h"
#include "reports/ReportTable.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

namespace vostan::bench {

QString benchFolder()
{
    static QTemporaryDir dir;
    return dir.path();
}

QString ledgerFile(int rows)
{
    return savedBooksFile(benchFolder(), rows);
}

double fileMb(const QString& path)
{
    return static_cast<double>(QFileInfo(path).size()) / (1024.0 * 1024.0);
}

void coolCaches()
{
    // Static, so the 96 MiB are allocated and filled at the first call only.
    static std::vector<char> block(96u << 20, 1);
    volatile char sum = 0;
    // One byte in every 64 is read and written back, 1,572,864 in all; the volatile sum keeps the
    // compiler from dropping the loop.
    for (size_t i = 0; i < block.size(); i += 64)
        sum = static_cast<char>(sum + block[i]++);
}

void repeated(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
    // The function gets one time per repetition, five here, so min_element always has an element
    // to point to.
    benchmark->ComputeStatistics(
        "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

void selectTables(benchmark::State& state, const QString& path, const QStringList& tables)
{
    if (!shellAvailable()) {
        state.SkipWithError("sqlite3 is not installed");
        return;
    }
    QString script;
    // One script holds every table, as in "select * from a;select * from b;", so each run makes a
    // single shell call.
    for (const QString& table : tables)
        script += QStringLiteral("select * from %1;").arg(table);
    for (auto _ : state) {
        if (!runShell({QStringLiteral("-batch"), path, script}))
            state.SkipWithError("sqlite3 failed");
    }
    state.counters["file_MB"] = fileMb(path);
}

OpenedLedger::OpenedLedger(int rows, int year) : OpenedLedger(ledgerFile(rows))
{
    // The delegated constructor has already opened the file, so this year replaces whatever the
    // opening left.
    window.selectedYear() = year;
}

OpenedLedger::OpenedLedger(const QString& file) : window(LedgerWindow::instance()), path(file)
{
    app.preferences().currencySynbol = QStringLiteral("$ ");
    app.preferences().progressFlag = true;
    app.opening().openFlag = true;
    app.opening().openData = path;
    openFile(window);
    QCoreApplication::processEvents();
}

OpenedLedger::~OpenedLedger()
{
    closeMainWindow(app, window);
}

bool OpenedLedger::opened() const
{
    return !window.data().ledger.path().isEmpty();
}

void OpenedLedger::time(benchmark::State& state, const std::function<void()>& run,
                        const std::function<bool()>& shown, const char* refusal)
{
    if (!opened()) {
        state.SkipWithError("the ledger did not open");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        coolCaches();
        state.ResumeTiming();
        run();
        // Inside the timed part, so that events the run queued, such as repaints, count towards
        // its figure.
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (!shown() || answers.unexpected != 0)
            state.SkipWithError(refusal);
        // A window closed goes when the event loop is next reached, before
        // the user's next command, not in the next timed run.
        QCoreApplication::processEvents();
        // processEvents does not carry out deferred deletes posted at this loop level, so they are
        // sent explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["file_MB"] = fileMb(path);
}

void plainOverOpenedLedger(benchmark::State& state, int year,
                           const std::function<bool(const LedgerData&)>& compute,
                           const char* refusal)
{
    OpenedLedger books(static_cast<int>(state.range(0)), year);
    bool made = false;
    books.time(
        state, [&] { made = compute(books.window.data()); }, [&] { return made; }, refusal);
}

bool statementShown(int least)
{
    const bool shown =
        Financials::current() && Financials::current()->Statement()->model().rowCount() >= least;
    // The row count is taken first, as the model goes with its window; with no window the delete
    // does nothing.
    delete Financials::current();
    return shown;
}

} // namespace vostan::bench
