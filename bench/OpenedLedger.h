#pragma once
// What every benchmark of a window's work shares: the saved ledger-shaped
// books opened in the main window as File > Open opens them, the caches
// cooled before each timed run, the repetitions and the engine's shell
// reading the same file as the peer.  A window's figure is then what the
// user waits for in that window after opening the ledger: cold memory, the
// window's own path, books laid out as read from the file.
#include "AnsweringSeam.h"
#include "app/App.h"
#include "ledger/LedgerWindow.h"

#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <functional>

namespace vostan {
struct LedgerData;
}

namespace vostan::bench {

// The one folder of the process's saved books ("books-<rows>.ldg").
QString benchFolder();
// The saved ledger-shaped books of about `rows` journal rows, made once per
// process and size.
QString ledgerFile(int rows);
double fileMb(const QString& path);

// Reads through a block larger than the processor's caches, so that the
// next run finds nothing of the books there, as after the user's other
// work.
void coolCaches();

// Five runs of one iteration each, in milliseconds, with their median and
// least.
void repeated(benchmark::internal::Benchmark* benchmark);

// The engine's shell reading these tables of the file whole, as the peer
// of a window that reads them.
void selectTables(benchmark::State& state, const QString& path, const QStringList& tables);

// The main window with a ledger file opened in it as File > Open opens it,
// every dialog answered by `answers`; the window is closed again without
// its save question when this goes.
class OpenedLedger {
public:
    // The saved ledger-shaped books of `rows` rows, `year` the report year.
    OpenedLedger(int rows, int year);
    explicit OpenedLedger(const QString& path);
    ~OpenedLedger();
    OpenedLedger(const OpenedLedger&) = delete;
    OpenedLedger& operator=(const OpenedLedger&) = delete;

    bool opened() const;

    // Times run() with the caches cooled before each run; after each run,
    // untimed, shown() tells whether the window showed its result (the run
    // is refused otherwise, as it is when a dialog went unanswered) and may
    // close what it showed.
    void time(benchmark::State& state, const std::function<void()>& run,
              const std::function<bool()>& shown, const char* refusal);

    App app;
    LedgerWindow& window;
    AnsweringSeam answers;
    const QString path;
};

// Times `compute` (true when it made its result) over the books of the
// opened ledger of state.range(0) rows, cold, as the plain peer of a
// window's figure.
void plainOverOpenedLedger(benchmark::State& state, int year,
                           const std::function<bool(const LedgerData&)>& compute,
                           const char* refusal);

// Whether the statement window shows at least `least` rows; the window is
// deleted.
bool statementShown(int least);

} // namespace vostan::bench
