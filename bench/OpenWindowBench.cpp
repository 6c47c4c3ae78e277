// The whole open of a ledger of a million journal rows as File > Open runs
// it: the file chosen, read into a fresh main window (lists, chart window,
// payroll list, progress window), the window settings applied and the
// window shown.  Offscreen.
#include "JournalGenerator.h"
#include "app/App.h"
#include "books/LedgerData.h"
#include "file/LedgerSave.h"
#include "file/OpenFile.h"
#include "ledger/LedgerWindow.h"
#include "support/BooksDoor.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vostan;

namespace {

QString savedBooks(int rows)
{
    static QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/books-%1.ldg").arg(rows);
    if (!QFile::exists(path)) {
        LedgerData data;
        std::vector<JournalRow> generated = bench::generateJournal(rows);
        const auto split = generated.begin() + static_cast<std::ptrdiff_t>(rows / 6 * 5);
        std::vector<JournalRow> general(split, generated.end());
        generated.erase(split, generated.end());
        data.journal(JournalKind::Cash).resetRows(test::booksKey(), std::move(generated));
        data.journal(JournalKind::General).resetRows(test::booksKey(), std::move(general));
        data.windowSettings =
            QStringLiteral("740\t480\t12%,25%,8%,8%,14%,14%,8%,12%\t11\t480\t184\t556");
        data.Chart.AccountChart.rows(test::booksKey()) = {{"101", "Bank Account", false, "0"},
                                                          {"601", "Rent", false, "0"}};
        saveLedger(data, path);
    }
    return path;
}

void BM_OpenLedgerInMainWindow(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const QString path = savedBooks(rows);
    App app;
    for (auto _ : state) {
        app.opening().openFlag = true;
        app.opening().openData = path;
        LedgerWindow& window = LedgerWindow::instance();
        openFile(window);
        state.PauseTiming();
        if (window.data().journal(JournalKind::Cash).rowCount() != rows / 6 * 5)
            state.SkipWithError("the ledger did not open");
        // The next open gets a fresh window, as File > Open gives it.
        app.opening().newFlag = true;
        window.close();
        app.opening().newFlag = false;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_OpenLedgerInMainWindow)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace
