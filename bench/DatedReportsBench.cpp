// The reports that place every row by its date, over books of a hundred
// thousand and a million journal rows shaped as a real ledger's: Month To
// Month and the sales tax report, as plain reports and as the main window
// makes them (the dialog answered, the window filled and shown), and the
// bank reconcilement and the receivables summary from the main window.
// Run them in every locale (--every_locale): in the C locale every date
// names its month.
#include "AnsweringSeam.h"
#include "BenchWindows.h"
#include "LedgerBooks.h"
#include "app/App.h"
#include "books/LedgerData.h"
#include "ledger/LedgerWindow.h"
#include "reports/AccrualQuery.h"
#include "reports/Accruals.h"
#include "reports/BankReconcile.h"
#include "reports/Financials.h"
#include "reports/MonthToMonth.h"
#include "reports/MonthlyWindow.h"
#include "reports/ReportTable.h"
#include "reports/SalesTax.h"
#include "reports/SalesTaxDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <benchmark/benchmark.h>
#include <map>
#include <memory>

using namespace vostan;

namespace {

void BM_MonthToMonthReport(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const LedgerData& data = bench::ledgerBooks(rows);
    const QList<ChartRow> chart = data.Chart.AccountChart;
    for (auto _ : state) {
        const std::vector<MonthRow> report = monthToMonthRows(gatherMonths(data, 2024), chart);
        if (report.size() < 10)
            state.SkipWithError("the report is empty");
        benchmark::DoNotOptimize(monthToMonthKind(report, QStringLiteral("All")));
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_MonthToMonthReport)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_SalesTaxReport(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const LedgerData& data = bench::ledgerBooks(rows);
    const TaxPeriod period = taxPeriod(QStringLiteral("All"), QStringLiteral("2024"), {}, {});
    for (auto _ : state) {
        TaxRows selected = selectTaxRows(data, bench::kTaxAccount, period);
        if (selected.collected.isEmpty() || selected.paid.isEmpty())
            state.SkipWithError("no tax rows");
        benchmark::DoNotOptimize(salesTaxLines(std::move(selected), period, true, "$ "));
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_SalesTaxReport)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// Beside the windows below, their plain walks over the same books: the
// bank reconcilement, and the receivables summary of every customer with
// the rows it gathers.
void BM_ReconcilementReport(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const LedgerData& data = bench::ledgerBooks(rows);
    for (auto _ : state) {
        const BankReconcilement report =
            bankReconcilement(data.journal(JournalKind::Cash), QStringLiteral("$ "));
        if (report.rows.size() < 5)
            state.SkipWithError("the reconcilement is empty");
        benchmark::DoNotOptimize(report.rows.size());
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_ReconcilementReport)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_ReceivablesSummaryReport(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const LedgerData& data = bench::ledgerBooks(rows);
    for (auto _ : state) {
        const ReportOrder gathered = gatherAccrualRows(data, AccrualKind::Receivables);
        const ReportRows summary =
            accrualSummary(gathered, AccrualKind::Receivables,
                           reservedAccount(data, AccrualKind::Receivables), QStringLiteral("$ "));
        if (summary.size() < 5)
            state.SkipWithError("the summary is empty");
        benchmark::DoNotOptimize(summary.size());
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_ReceivablesSummaryReport)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// The main window holding the books for the report year 2024, closed
// again afterwards.
class BooksWindow {
public:
    explicit BooksWindow(int rows) : window(LedgerWindow::instance())
    {
        app.preferences().currencySynbol = QStringLiteral("$ ");
        app.preferences().progressFlag = true;
        bench::fillBooks(window.data(), rows);
        window.selectedYear() = 2024;
        window.show();
        QCoreApplication::processEvents();
    }
    ~BooksWindow()
    {
        delete Financials::current();
        bench::closeMainWindow(app, window);
    }
    BooksWindow(const BooksWindow&) = delete;
    BooksWindow& operator=(const BooksWindow&) = delete;

    App app;
    LedgerWindow& window;
    bench::AnsweringSeam answers;
};

// Report > Month To Month > All.
void BM_MonthToMonthInWindow(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    BooksWindow books(rows);
    for (auto _ : state) {
        moToMo(books.window.data(), QStringLiteral("All"));
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (MonthlyWindow::instance().Monthly()->model().rowCount() < 10 ||
            books.answers.unexpected != 0)
            state.SkipWithError("the report was not shown");
        MonthlyWindow::instance().close();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_MonthToMonthInWindow)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// Report > Sales Tax for the whole of 2024 with its detail, the dialog
// answered as a user answers it.
void BM_SalesTaxInWindow(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    BooksWindow books(rows);
    books.answers.dialog = [](QDialog& shown) {
        auto* dialog = qobject_cast<SalesTaxDialog*>(&shown);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->RadioButton1()->click();
        dialog->IncludeDetail()->setChecked(true);
        dialog->Report()->click();
        return int(QDialog::Accepted);
    };
    for (auto _ : state) {
        salesTax(books.window.data(), &books.window);
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (!Financials::current() || Financials::current()->Statement()->model().rowCount() < 10 ||
            books.answers.unexpected != 0)
            state.SkipWithError("the report was not shown");
        delete Financials::current();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_SalesTaxInWindow)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// Report > Bank Reconcilement.
void BM_ReconcilementInWindow(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    BooksWindow books(rows);
    for (auto _ : state) {
        books.window.runMenuHandler(QStringLiteral("ReportBankReconcilement"));
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (!Financials::current() || Financials::current()->Statement()->model().rowCount() < 5 ||
            books.answers.unexpected != 0)
            state.SkipWithError("the reconcilement was not shown");
        delete Financials::current();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_ReconcilementInWindow)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// Report > Accounts Receivable, the summary of every customer.
void BM_ReceivablesSummaryInWindow(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    BooksWindow books(rows);
    books.answers.dialog = [](QDialog& shown) {
        auto* dialog = qobject_cast<AccrualQuery*>(&shown);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->RadioButton1()->click();
        dialog->Report()->click();
        return int(QDialog::Accepted);
    };
    for (auto _ : state) {
        books.window.runMenuHandler(QStringLiteral("ReportAccountsReceivable"));
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (!Financials::current() || Financials::current()->Statement()->model().rowCount() < 5 ||
            books.answers.unexpected != 0)
            state.SkipWithError("the summary was not shown");
        delete Financials::current();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_ReceivablesSummaryInWindow)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace
