// What the main window pays for a ledger opened from its file, each figure
// beside the engine's own shell reading the same file in the same run:
//  - File > Open of ledger-shaped books of one or three million journal
//    rows into a fresh main window, beside "select *" of every table;
//  - File > Open of a payroll ledger of 52,000 pay rows, beside "select *"
//    of its payroll table;
//  - Report > Trial Balance and Report > Balance Sheet in the main window
//    of the opened ledger of one or three million rows, each run starting
//    with the processor's caches holding nothing of the books, beside
//    "select *" of the five journals a statement reads; with the peak of
//    the process's memory that the statement adds (extra_MB) beside the
//    file's size (file_MB).
// Run in each locale with --every_locale; five repetitions, the median and
// the least of them.
#include "AnsweringSeam.h"
#include "BenchWindows.h"
#include "JournalGenerator.h"
#include "LedgerBooks.h"
#include "OpenedLedger.h"
#include "ProcessMemory.h"
#include "app/App.h"
#include "books/LedgerData.h"
#include "file/LedgerSave.h"
#include "file/LedgerSchema.h"
#include "file/LedgerTables.h"
#include "file/OpenFile.h"
#include "ledger/LedgerWindow.h"
#include "reports/Financials.h"
#include "reports/ReportDialog.h"
#include "reports/ReportTable.h"
#include "reports/StatementRows.h"
#include "support/BooksDoor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <vector>

using namespace vostan;

using bench::resetPeak;
using bench::statusMb;

namespace {

using bench::coolCaches;
using bench::fileMb;
using bench::ledgerFile;
using bench::repeated;
using bench::selectTables;

// A payroll ledger: `payRows` pay entries of a weekly payroll and a bank
// journal of a few hundred rows.
QString payrollFile(int payRows)
{
    const QString path = bench::benchFolder() + QStringLiteral("/payroll-%1.ldg").arg(payRows);
    if (!QFile::exists(path)) {
        LedgerData data;
        data.journal(JournalKind::Cash).resetRows(test::booksKey(), bench::generateJournal(500));
        data.PayJnl.rows(test::booksKey()) = bench::generatePayroll(payRows);
        data.Chart.AccountChart.rows(test::booksKey()) = {{"101", "Bank Account", false, "0"},
                                                          {"603", "Wages", false, "0"}};
        saveLedger(data, path);
    }
    return path;
}

QStringList everyTable()
{
    QStringList tables;
    for (const LedgerTableShape& table : ledgerTables())
        tables << table.name;
    return tables;
}

// File > Open of path into a fresh main window, timed; the window is
// closed again untimed.
void openInMainWindow(benchmark::State& state, const QString& path)
{
    App app;
    for (auto _ : state) {
        state.PauseTiming();
        bench::coolCaches();
        state.ResumeTiming();
        app.opening().openFlag = true;
        app.opening().openData = path;
        LedgerWindow& window = LedgerWindow::instance();
        openFile(window);
        state.PauseTiming();
        if (window.data().ledger.path().isEmpty())
            state.SkipWithError("the ledger did not open");
        bench::closeMainWindow(app, window);
        state.ResumeTiming();
    }
    state.counters["file_MB"] = fileMb(path);
}

void BM_OpenLedgerBooksInMainWindow(benchmark::State& state)
{
    openInMainWindow(state, ledgerFile(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_OpenLedgerBooksInMainWindow)->Arg(1'000'000)->Arg(3'000'000)->Apply(repeated);

void BM_ShellSelectEveryTableOfLedgerBooks(benchmark::State& state)
{
    selectTables(state, ledgerFile(static_cast<int>(state.range(0))), everyTable());
}
BENCHMARK(BM_ShellSelectEveryTableOfLedgerBooks)->Arg(1'000'000)->Arg(3'000'000)->Apply(repeated);

void BM_OpenPayrollLedgerInMainWindow(benchmark::State& state)
{
    openInMainWindow(state, payrollFile(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_OpenPayrollLedgerInMainWindow)->Arg(52'000)->Apply(repeated);

void BM_ShellSelectPayrollTable(benchmark::State& state)
{
    selectTables(state, payrollFile(static_cast<int>(state.range(0))), {LedgerTable::kPayroll});
}
BENCHMARK(BM_ShellSelectPayrollTable)->Arg(52'000)->Apply(repeated);

// A statement's menu command in the main window of the opened ledger, from
// the command to the statement window shown; choose answers the period
// dialog.
void statementOfOpenedLedger(benchmark::State& state, const QString& command, int year,
                             const std::function<void(ReportDialog&)>& choose)
{
    bench::OpenedLedger books(static_cast<int>(state.range(0)), year);
    LedgerWindow& window = books.window;
    bench::AnsweringSeam& answers = books.answers;
    answers.dialog = [&choose](QDialog& shown) {
        auto* dialog = qobject_cast<ReportDialog*>(&shown);
        if (!dialog)
            return int(QDialog::Rejected);
        choose(*dialog);
        dialog->Report()->click();
        return int(QDialog::Accepted);
    };
    double extra = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench::coolCaches();
        resetPeak();
        const double resident = statusMb("VmRSS:");
        state.ResumeTiming();
        window.runMenuHandler(command);
        QCoreApplication::processEvents();
        state.PauseTiming();
        extra = std::max(extra, statusMb("VmHWM:") - resident);
        if (!Financials::current() || Financials::current()->Statement()->model().rowCount() < 10 ||
            answers.unexpected != 0)
            state.SkipWithError("the statement was not shown");
        delete Financials::current();
        state.ResumeTiming();
    }
    state.counters["extra_MB"] = extra;
    state.counters["file_MB"] = fileMb(books.path);
}

void BM_TrialBalanceOfOpenedLedger(benchmark::State& state)
{
    statementOfOpenedLedger(state, QStringLiteral("ReportTrialBalance"), 2023,
                            [](ReportDialog& dialog) {
                                dialog.PopupMenu1()->setCurrentIndex(2);
                                dialog.YTDbox()->setChecked(true);
                            });
}
BENCHMARK(BM_TrialBalanceOfOpenedLedger)->Arg(1'000'000)->Arg(3'000'000)->Apply(repeated);

void BM_BalanceSheetOfOpenedLedger(benchmark::State& state)
{
    statementOfOpenedLedger(state, QStringLiteral("ReportBalanceSheet"), 2025,
                            [](ReportDialog& dialog) { dialog.PopupMenu1()->setCurrentIndex(11); });
}
BENCHMARK(BM_BalanceSheetOfOpenedLedger)->Arg(1'000'000)->Arg(3'000'000)->Apply(repeated);

void BM_ShellSelectStatementJournals(benchmark::State& state)
{
    LedgerData names;
    QStringList tables;
    for (JournalKind kind : kStatementJournals)
        tables << names.journal(kind).name();
    selectTables(state, ledgerFile(static_cast<int>(state.range(0))), tables);
}
BENCHMARK(BM_ShellSelectStatementJournals)->Arg(1'000'000)->Arg(3'000'000)->Apply(repeated);

} // namespace
