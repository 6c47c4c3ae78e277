// The income statement over a large ledger: as plain computations over a
// bank journal of a million rows, selecting and ordering the rows of the
// period, the walk, the closing, the percentages and the amounts, and the
// look for rows whose dates do not read that the window makes after it; and
// the whole of Report > Income Statement in the main window of an opened
// ledger beside the same plain work over its books.
#include "AnsweringSeam.h"
#include "BenchWindows.h"
#include "JournalGenerator.h"
#include "OpenedLedger.h"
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

void BM_PlainIncomeStatementOfBankJournal(benchmark::State& state)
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
BENCHMARK(BM_PlainIncomeStatementOfBankJournal)
    ->Args({1'000'000, 0})
    ->Args({1'000'000, 1})
    ->Unit(benchmark::kMillisecond);

void BM_PlainIncomeStatementMonthToDate(benchmark::State& state)
{
    const LedgerData& data = ledgerOf(static_cast<int>(state.range(0)), true);
    const IncomePeriod period = incomePeriod(QStringLiteral("Jun"), true, 2022);
    for (auto _ : state) {
        benchmark::DoNotOptimize(incomeStatementLines(data, period, QStringLiteral("$ ")));
        benchmark::DoNotOptimize(unreadDates(data, kStatementJournals).size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainIncomeStatementMonthToDate)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// Report > Income Statement for all of the year in the main window of the
// opened ledger-shaped books: the period asked for, the rows selected and
// ordered, the statement written into the statement window and the window
// shown, as the user waits for it, the caches cooled before each run;
// beside it the plain statement and the look for unread dates over the
// same opened books, as cold.
constexpr int kStatementYear = 2024;

void BM_PlainIncomeStatementOfOpenedLedger(benchmark::State& state)
{
    const IncomePeriod period = incomePeriod(QStringLiteral("All"), false, kStatementYear);
    bench::plainOverOpenedLedger(
        state, kStatementYear,
        [&](const LedgerData& data) {
            const ReportRows lines = incomeStatementLines(data, period, QStringLiteral("$ "));
            benchmark::DoNotOptimize(unreadDates(data, kStatementJournals).size());
            return lines.size() >= 10;
        },
        "the statement is empty");
}
BENCHMARK(BM_PlainIncomeStatementOfOpenedLedger)
    ->Arg(1'000'000)
    ->Arg(3'000'000)
    ->Apply(bench::repeated);

void BM_IncomeStatementOfOpenedLedger(benchmark::State& state)
{
    bench::OpenedLedger books(static_cast<int>(state.range(0)), kStatementYear);
    books.answers.dialog = [](QDialog& shown) {
        auto* dialog = qobject_cast<ReportDialog*>(&shown);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->RadioButton1()->click();
        dialog->Report()->click();
        return int(QDialog::Accepted);
    };
    books.time(
        state, [&] { books.window.runMenuHandler(QStringLiteral("ReportIncomeStatement")); },
        [] { return bench::statementShown(10); }, "the income statement was not shown");
}
BENCHMARK(BM_IncomeStatementOfOpenedLedger)->Arg(1'000'000)->Arg(3'000'000)->Apply(bench::repeated);

} // namespace
