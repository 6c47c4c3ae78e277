#pragma once
// What the window benchmarks do around the timed part: close the main window
// without its save question, so that the next benchmark starts from no open
// ledger, and time a statement window from its menu command to its showing.
#include "AnsweringSeam.h"
#include "app/App.h"
#include "ledger/LedgerWindow.h"
#include "reports/Financials.h"
#include "reports/ReportTable.h"

#include <QCoreApplication>
#include <QEvent>
#include <benchmark/benchmark.h>
#include <functional>

namespace vostan::bench {

// Closes the main window as File > New would replace it, its changes set
// aside, and deletes it.
inline void closeMainWindow(App& app, LedgerWindow& window)
{
    window.setContentsChanged(false);
    app.opening().newFlag = true;
    window.close();
    app.opening().newFlag = false;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Times `run` (a statement's menu command) until its window is shown; the
// run is refused when no statement of ten rows or more was shown, or a
// dialog went unanswered.
inline void timeStatementWindow(benchmark::State& state, const AnsweringSeam& answers,
                                const std::function<void()>& run, const char* refusal)
{
    for (auto _ : state) {
        run();
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (!Financials::current() || Financials::current()->Statement()->model().rowCount() < 10 ||
            answers.unexpected != 0)
            state.SkipWithError(refusal);
        delete Financials::current();
        state.ResumeTiming();
    }
}

} // namespace vostan::bench
