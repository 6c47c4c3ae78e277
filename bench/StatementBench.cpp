// The statements over books of a million journal rows shaped as a real
// ledger's: the trial balance and the balance sheet (collecting and
// ordering the rows included, and the look for rows whose dates do not
// read that the window makes after them); the bank reconcilement and the
// balances under the journals of a million-row bank journal; and the trial
// balance and the balance sheet as the Report menu makes them in the main
// window, at a hundred thousand and a million rows.
#include "AnsweringSeam.h"
#include "BenchWindows.h"
#include "JournalGenerator.h"
#include "LedgerBooks.h"
#include "books/LedgerData.h"
#include "core/Dates.h"
#include "ledger/Balances.h"
#include "ledger/LedgerWindow.h"
#include "reports/Financials.h"

#include "app/App.h"
#include "reports/BalanceSheet.h"
#include "reports/BankReconcile.h"
#include "reports/ReportDialog.h"
#include "reports/ReportTable.h"
#include "reports/TrialBalance.h"
#include "reports/UnreadDates.h"
#include "support/BooksDoor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>

#include <benchmark/benchmark.h>
#include <map>
#include <memory>

using namespace vostan;

namespace {

constexpr int kRows = 1'000'000;

// Books of `rows` rows shaped as a real ledger's.
void fillLedger(LedgerData& d, int rows)
{
    bench::fillBooks(d, rows);
}

const LedgerData& ledger()
{
    static LedgerData data = [] {
        LedgerData d;
        fillLedger(d, kRows);
        return d;
    }();
    return data;
}

void BM_TrialBalanceOfAMillionRows(benchmark::State& state)
{
    const LedgerData& data = ledger();
    const StatementPeriod period = *statementPeriod(StatementKind::TrialBalance, u"Mar", 2023);
    for (auto _ : state) {
        const StatementWorkList list = collectStatementRows(data);
        benchmark::DoNotOptimize(trialBalanceReport(list, period, true, QStringLiteral("$ ")));
        // As the window does for a period: the rows it could not place.
        benchmark::DoNotOptimize(unreadDates(data, kStatementJournals).size());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_TrialBalanceOfAMillionRows)->Unit(benchmark::kMillisecond);

void BM_BalanceSheetOfAMillionRows(benchmark::State& state)
{
    const LedgerData& data = ledger();
    const StatementPeriod period = *statementPeriod(StatementKind::BalanceSheet, u"Dec", 2025);
    for (auto _ : state) {
        const StatementWorkList list = collectStatementRows(data);
        benchmark::DoNotOptimize(balanceSheetReport(list, period, QStringLiteral("$ ")));
        benchmark::DoNotOptimize(unreadDates(data, kStatementJournals).size());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_BalanceSheetOfAMillionRows)->Unit(benchmark::kMillisecond);

void BM_ReconcilementOfAMillionBankRows(benchmark::State& state)
{
    static LedgerData data = [] {
        LedgerData d;
        d.journal(JournalKind::Cash).resetRows(test::booksKey(), bench::generateJournal(kRows));
        return d;
    }();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            bankReconcilement(data.journal(JournalKind::Cash), QStringLiteral("$ ")));
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ReconcilementOfAMillionBankRows)->Unit(benchmark::kMillisecond);

void BM_BankAndCashBalanceOfAMillionBankRows(benchmark::State& state)
{
    static LedgerData data = [] {
        LedgerData d;
        d.journal(JournalKind::Cash).resetRows(test::booksKey(), bench::generateJournal(kRows));
        return d;
    }();
    const JournalModel& bank = data.journal(JournalKind::Cash);
    for (auto _ : state) {
        benchmark::DoNotOptimize(balanceText(bankBalance(bank), QStringLiteral("$ ")));
        benchmark::DoNotOptimize(balanceText(cashBalance(bank), QStringLiteral("$ ")));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_BankAndCashBalanceOfAMillionBankRows)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The whole command from the main window: the statement written into the
// statement window and shown.
void BM_ReconcilementWindowOfAMillionBankRows(benchmark::State& state)
{
    LedgerWindow& window = LedgerWindow::instance();
    window.data()
        .journal(JournalKind::Cash)
        .resetRows(test::booksKey(), bench::generateJournal(kRows));
    for (auto _ : state) {
        window.runMenuHandler(QStringLiteral("ReportBankReconcilement"));
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    delete Financials::current();
    window.setContentsChanged(false);
    window.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_ReconcilementWindowOfAMillionBankRows)->Unit(benchmark::kMillisecond);

// Report > Balance Sheet at December's end: the period asked for, the rows
// collected and ordered, the sheet written into the statement window and
// the window shown, as the user waits for it.  The statement window is made
// anew for every run.
void BM_BalanceSheetInWindow(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    App app;
    app.preferences().currencySynbol = QStringLiteral("$ ");
    app.preferences().progressFlag = true;
    LedgerWindow& window = LedgerWindow::instance();
    fillLedger(window.data(), rows);
    window.selectedYear() = 2025;
    bench::AnsweringSeam answers;
    answers.dialog = [](QDialog& shown) {
        auto* dialog = qobject_cast<ReportDialog*>(&shown);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->PopupMenu1()->setCurrentIndex(11);
        dialog->Report()->click();
        return int(QDialog::Accepted);
    };
    bench::timeStatementWindow(
        state, answers, [&] { window.runMenuHandler(QStringLiteral("ReportBalanceSheet")); },
        "the balance sheet was not shown");
    state.SetItemsProcessed(state.iterations() * rows);
    bench::closeMainWindow(app, window);
}
BENCHMARK(BM_BalanceSheetInWindow)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// Report > Trial Balance for the year to March, as the balance sheet above: the period
// asked for, the rows collected and ordered, the statement written and
// shown; beside it the plain walk over books of the same size.
void BM_TrialBalanceInWindow(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    App app;
    app.preferences().currencySynbol = QStringLiteral("$ ");
    app.preferences().progressFlag = true;
    LedgerWindow& window = LedgerWindow::instance();
    fillLedger(window.data(), rows);
    window.selectedYear() = 2023;
    bench::AnsweringSeam answers;
    answers.dialog = [](QDialog& shown) {
        auto* dialog = qobject_cast<ReportDialog*>(&shown);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->PopupMenu1()->setCurrentIndex(2);
        dialog->YTDbox()->setChecked(true);
        dialog->Report()->click();
        return int(QDialog::Accepted);
    };
    bench::timeStatementWindow(
        state, answers, [&] { window.runMenuHandler(QStringLiteral("ReportTrialBalance")); },
        "the trial balance was not shown");
    state.SetItemsProcessed(state.iterations() * rows);
    bench::closeMainWindow(app, window);
}
BENCHMARK(BM_TrialBalanceInWindow)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_TrialBalanceOfLedgerBooks(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    static std::map<int, std::unique_ptr<LedgerData>> made;
    std::unique_ptr<LedgerData>& data = made[rows];
    if (!data) {
        data = std::make_unique<LedgerData>();
        fillLedger(*data, rows);
    }
    const StatementPeriod period = *statementPeriod(StatementKind::TrialBalance, u"Mar", 2023);
    for (auto _ : state) {
        const StatementWorkList list = collectStatementRows(*data);
        benchmark::DoNotOptimize(trialBalanceReport(list, period, true, QStringLiteral("$ ")));
        benchmark::DoNotOptimize(unreadDates(*data, kStatementJournals).size());
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_TrialBalanceOfLedgerBooks)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace
