// The income statement over a large ledger: selecting and ordering the rows
// of the period, the walk, the closing, the percentages and the amounts, and
// the look for rows whose dates do not read that the window makes after it;
// and the whole of Report > Income Statement in the main window.
#include "AnsweringSeam.h"
#include "BenchWindows.h"
#include "JournalGenerator.h"
#include "app/App.h"
#include "books/LedgerData.h"
#include "core/Dates.h"
#include "ledger/LedgerWindow.h"
#include "reports/Financials.h"
#include "reports/IncomeStatement.h"
#include "reports/ReportDialog.h"
#include "reports/ReportTable.h"
#include "reports/StatementRows.h"
#include "reports/UnreadDates.h"
#include "support/BooksDoor.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QRadioButton>
#include <benchmark/benchmark.h>

using namespace vostan;

namespace {

// A ledger whose bank journal holds `count` rows over six years; with
// `oneYear` every row is moved into 2022, so that the statement reads all,
// and its bytes laid out again as a ledger read from its file lays them.
LedgerData& ledgerOf(int count, bool oneYear)
{
    static LedgerData data;
    static std::pair<int, bool> filled{-1, false};
    if (filled != std::make_pair(count, oneYear)) {
        std::vector<JournalRow> rows = bench::generateJournal(count);
        if (oneYear) {
            for (JournalRow& row : rows) {
                const QDate date = parseDate(row.cell(Col::Date)).value();
                const QDate moved(2022, date.month(), std::min(date.day(), 28));
                row.setCell(Col::Date, shortDate(moved));
                row.setCell(Col::Seconds, secondsText(moved));
            }
            rows = bench::packedAsRead(rows);
        }
        data.journal(JournalKind::Cash).resetRows(test::booksKey(), std::move(rows));
        filled = {count, oneYear};
    }
    return data;
}

void BM_IncomeStatement(benchmark::State& state)
{
    const bool oneYear = state.range(1) != 0;
    const LedgerData& data = ledgerOf(static_cast<int>(state.range(0)), oneYear);
    const IncomePeriod period = incomePeriod(QStringLiteral("All"), false, 2022);
    for (auto _ : state) {
        benchmark::DoNotOptimize(incomeStatementLines(data, period, QStringLiteral("$ ")));
        // As the window does after the statement: the rows it could not place.
        benchmark::DoNotOptimize(unreadDates(data, kStatementJournals).size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// A year of six, and every row in the year.
BENCHMARK(BM_IncomeStatement)
    ->Args({1'000'000, 0})
    ->Args({1'000'000, 1})
    ->Unit(benchmark::kMillisecond);

void BM_IncomeStatementMonthToDate(benchmark::State& state)
{
    const LedgerData& data = ledgerOf(static_cast<int>(state.range(0)), true);
    const IncomePeriod period = incomePeriod(QStringLiteral("Jun"), true, 2022);
    for (auto _ : state) {
        benchmark::DoNotOptimize(incomeStatementLines(data, period, QStringLiteral("$ ")));
        benchmark::DoNotOptimize(unreadDates(data, kStatementJournals).size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_IncomeStatementMonthToDate)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// Report > Income Statement for all of 2022: the period asked for, the rows
// selected and ordered, the statement written into the statement window and
// the window shown, as the user waits for it; the window is made anew for
// every run.  A ledger over six years, and one whose every row is in 2022.
void BM_IncomeStatementInWindow(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const LedgerData& source = ledgerOf(rows, state.range(1) != 0);
    App app;
    app.preferences().currencySynbol = QStringLiteral("$ ");
    app.preferences().progressFlag = true;
    LedgerWindow& window = LedgerWindow::instance();
    window.data()
        .journal(JournalKind::Cash)
        .resetRows(test::booksKey(), source.journal(JournalKind::Cash).rows());
    window.selectedYear() = 2022;
    bench::AnsweringSeam answers;
    answers.dialog = [](QDialog& shown) {
        auto* dialog = qobject_cast<ReportDialog*>(&shown);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->RadioButton1()->click();
        dialog->Report()->click();
        return int(QDialog::Accepted);
    };
    bench::timeStatementWindow(
        state, answers, [&] { window.runMenuHandler(QStringLiteral("ReportIncomeStatement")); },
        "the income statement was not shown");
    state.SetItemsProcessed(state.iterations() * rows);
    bench::closeMainWindow(app, window);
}
BENCHMARK(BM_IncomeStatementInWindow)
    ->Args({100'000, 0})
    ->Args({100'000, 1})
    ->Args({1'000'000, 0})
    ->Args({1'000'000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace
