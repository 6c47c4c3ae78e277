// Saving and opening ledger-shaped books (every journal, the payroll, the
// chart) as File > Save As, File > Save after a sort and File > Open do it,
// each beside what the sqlite3 shell takes for the same file in the same
// run: VACUUM INTO (a whole copy of the file) for the saves of everything,
// "select *" of every table for the open.  The saves of a few changes are
// timed in the main window (SaveChangesBench.cpp).  Run in each locale with
// --every_locale.
#include "EngineShell.h"
#include "LedgerBooks.h"
#include "OpenedLedger.h"
#include "books/LedgerData.h"
#include "core/Database.h"
#include "core/FileGuard.h"
#include "file/LedgerLoad.h"
#include "file/LedgerSave.h"
#include "file/LedgerSchema.h"
#include "file/OpenFile.h"
#include "ledger/JournalSorts.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

using namespace vostan;

using bench::runShell;
using bench::shellAvailable;

namespace {

// The same saved books as the window benchmarks open, made once a process.
QString folder()
{
    return bench::benchFolder();
}

QString booksFile(int rows)
{
    return bench::ledgerFile(rows);
}

// The books of path read as File > Open reads them.
void openBooks(LedgerData& data, const QString& path)
{
    data.ledger.open(path, Database::Mode::ReadWrite);
    loadLedger(data.ledger, data);
    data.fileStamp = FileStamp::of(path);
    data.Document = QFileInfo(path).absoluteFilePath();
}

qint64 journalRows(const LedgerData& data)
{
    qint64 total = 0;
    for (JournalKind kind : kJournalKinds)
        total += data.journal(kind).rowCount();
    return total;
}

// File > Save As of the open books to a new name.
void BM_SaveAsLedgerBooks(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    LedgerData data;
    openBooks(data, booksFile(rows));
    const QString original = data.Document;
    const QString target = folder() + QStringLiteral("/save-as.ldg");
    for (auto _ : state) {
        state.PauseTiming();
        // Each Save As starts from the books as opened, to a name not taken.
        data.ledger.close();
        openBooks(data, original);
        QFile::remove(target);
        state.ResumeTiming();
        saveLedger(data, target);
    }
    state.counters["rows"] = static_cast<double>(journalRows(data));
}

// The shell copies the same file whole to a new name.
void BM_ShellVacuumInto(benchmark::State& state)
{
    if (!shellAvailable()) {
        state.SkipWithError("sqlite3 is not installed");
        return;
    }
    const int rows = static_cast<int>(state.range(0));
    const QString source = booksFile(rows);
    const QString target = folder() + QStringLiteral("/vacuum.ldg");
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(target);
        state.ResumeTiming();
        if (!runShell(
                {QStringLiteral("-batch"), source, QStringLiteral("VACUUM INTO '%1'").arg(target)}))
            state.SkipWithError("sqlite3 failed");
    }
    state.counters["rows"] = rows;
}

// The bank journal sorted by date from the menu, then File > Save of the
// books' own file: the sorted journal is written whole, the others are
// unchanged.
void BM_SaveAfterSort(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const QString working = folder() + QStringLiteral("/sorted.ldg");
    LedgerData data;
    for (auto _ : state) {
        state.PauseTiming();
        data.ledger.close();
        QFile::remove(working);
        QFile::copy(booksFile(rows), working);
        openBooks(data, working);
        // The books are made in date order; a sort by description moves
        // every row.
        sortJournal(data.journal(JournalKind::Cash), JournalSort::Description);
        data.setContentsChanged(true);
        state.ResumeTiming();
        saveLedger(data, working);
    }
    state.counters["rows"] = static_cast<double>(journalRows(data));
}

// The same in the main window, as the user does it: the ledger opened from
// its file as File > Open opens it, Ledger > Sort by Description of the
// bank journal's list (which moves every row), then File > Save, timed
// from the command with the caches cooled.
void BM_SaveAfterSortInMainWindow(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const QString working = folder() + QStringLiteral("/sorted-in-window.ldg");
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(working);
        QFile::copy(booksFile(rows), working);
        const char* refusal = nullptr;
        installLedgerWriter();
        {
            bench::OpenedLedger books(working);
            books.window.selectJournal(QStringLiteral("Cash"));
            books.window.runMenuHandler(QStringLiteral("SortbyDescription"));
            QCoreApplication::processEvents();
            const bool sorted = books.opened() && books.window.data().contentsChanged();
            bench::coolCaches();
            state.ResumeTiming();
            books.window.runMenuHandler(QStringLiteral("FileSave"));
            QCoreApplication::processEvents();
            state.PauseTiming();
            if (!sorted)
                refusal = "the ledger did not open sorted";
            else if (books.answers.unexpected != 0)
                refusal = "the save asked a question";
            else if (books.window.data().contentsChanged())
                refusal = "the save did not write the sorted journal";
        }
        if (refusal) {
            state.SkipWithError(refusal);
            break;
        }
        state.ResumeTiming();
    }
    state.counters["file_MB"] = bench::fileMb(booksFile(rows));
}

// File > Open of the books: every table read into memory.
void BM_OpenLedgerBooks(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const QString path = booksFile(rows);
    qint64 loaded = 0;
    for (auto _ : state) {
        LedgerData data;
        data.ledger.open(path, Database::Mode::ReadWrite);
        const LoadResult result = loadLedger(data.ledger, data);
        loaded = result.rowsLoaded;
        benchmark::DoNotOptimize(loaded);
    }
    state.counters["rows"] = static_cast<double>(loaded);
}

// The shell reads every table of the same file.
void BM_ShellSelectAllTables(benchmark::State& state)
{
    if (!shellAvailable()) {
        state.SkipWithError("sqlite3 is not installed");
        return;
    }
    const int rows = static_cast<int>(state.range(0));
    const QString path = booksFile(rows);
    QString script;
    for (const LedgerTableShape& table : ledgerTables())
        script += QStringLiteral("select * from %1;").arg(table.name);
    for (auto _ : state) {
        if (!runShell({QStringLiteral("-batch"), path, script}))
            state.SkipWithError("sqlite3 failed");
    }
    state.counters["rows"] = rows;
}

void sizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(100000)
        ->Arg(1000000)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
    benchmark->ComputeStatistics(
        "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

} // namespace

BENCHMARK(BM_SaveAsLedgerBooks)->Apply(sizes);
BENCHMARK(BM_ShellVacuumInto)->Apply(sizes)->Arg(3'000'000);
BENCHMARK(BM_SaveAfterSortInMainWindow)->Arg(1'000'000)->Arg(3'000'000)->Apply(bench::repeated);
BENCHMARK(BM_SaveAfterSort)->Apply(sizes);
BENCHMARK(BM_OpenLedgerBooks)->Apply(sizes);
BENCHMARK(BM_ShellSelectAllTables)->Apply(sizes);
