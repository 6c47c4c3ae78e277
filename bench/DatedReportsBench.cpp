// The reports that place every row by its date, over the saved ledger-shaped
// books of one and three million journal rows opened in the main window:
// Month To Month and the sales tax report, the bank reconcilement and the
// receivables summary, each from its menu command to its window shown with
// the caches cooled before each run, and beside each the plain computation
// of the same report over the same opened books, as cold.  Run them in every
// locale (--every_locale): in the C locale every date names its month.
#include "AnsweringSeam.h"
#include "LedgerBooks.h"
#include "OpenedLedger.h"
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

using namespace vostan;

namespace {

constexpr int kReportYear = 2024;

void BM_PlainMonthToMonth(benchmark::State& state)
{
    bench::plainOverOpenedLedger(
        state, kReportYear,
        [](const LedgerData& data) {
            const std::vector<MonthRow> report =
                monthToMonthRows(gatherMonths(data, kReportYear), data.Chart.AccountChart);
            benchmark::DoNotOptimize(monthToMonthKind(report, QStringLiteral("All")));
            return report.size() >= 10;
        },
        "the report is empty");
}
BENCHMARK(BM_PlainMonthToMonth)->Arg(1'000'000)->Arg(3'000'000)->Apply(bench::repeated);

// Report > Month To Month > All Accounts.
void BM_MonthToMonthOfOpenedLedger(benchmark::State& state)
{
    bench::OpenedLedger books(static_cast<int>(state.range(0)), kReportYear);
    books.time(
        state, [&] { books.window.runMenuHandler(QStringLiteral("MonthlyAllAccounts")); },
        [] {
            const bool shown = MonthlyWindow::instance().Monthly()->model().rowCount() >= 10;
            MonthlyWindow::instance().close();
            return shown;
        },
        "the report was not shown");
}
BENCHMARK(BM_MonthToMonthOfOpenedLedger)->Arg(1'000'000)->Arg(3'000'000)->Apply(bench::repeated);

void BM_PlainSalesTax(benchmark::State& state)
{
    const TaxPeriod period = taxPeriod(QStringLiteral("All"), QString::number(kReportYear), {}, {});
    bench::plainOverOpenedLedger(
        state, kReportYear,
        [&](const LedgerData& data) {
            TaxRows selected = selectTaxRows(data, bench::kTaxAccount, period);
            const bool found = !selected.collected.isEmpty() && !selected.paid.isEmpty();
            benchmark::DoNotOptimize(salesTaxLines(std::move(selected), period, true, "$ "));
            return found;
        },
        "no tax rows");
}
BENCHMARK(BM_PlainSalesTax)->Arg(1'000'000)->Arg(3'000'000)->Apply(bench::repeated);

// Report > Sales Tax for the whole of the year with its detail, the dialog
// answered as a user answers it.
void BM_SalesTaxOfOpenedLedger(benchmark::State& state)
{
    bench::OpenedLedger books(static_cast<int>(state.range(0)), kReportYear);
    books.answers.dialog = [](QDialog& shown) {
        auto* dialog = qobject_cast<SalesTaxDialog*>(&shown);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->RadioButton1()->click();
        dialog->IncludeDetail()->setChecked(true);
        dialog->Report()->click();
        return int(QDialog::Accepted);
    };
    books.time(
        state, [&] { books.window.runMenuHandler(QStringLiteral("ReportSalesTax")); },
        [] { return bench::statementShown(10); }, "the report was not shown");
}
BENCHMARK(BM_SalesTaxOfOpenedLedger)->Arg(1'000'000)->Arg(3'000'000)->Apply(bench::repeated);

void BM_PlainReconcilement(benchmark::State& state)
{
    bench::plainOverOpenedLedger(
        state, kReportYear,
        [](const LedgerData& data) {
            const BankReconcilement report =
                bankReconcilement(data.journal(JournalKind::Cash), QStringLiteral("$ "));
            return report.rows.size() >= 5;
        },
        "the reconcilement is empty");
}
BENCHMARK(BM_PlainReconcilement)->Arg(1'000'000)->Arg(3'000'000)->Apply(bench::repeated);

// Report > Bank Reconcilement.
void BM_ReconcilementOfOpenedLedger(benchmark::State& state)
{
    bench::OpenedLedger books(static_cast<int>(state.range(0)), kReportYear);
    books.time(
        state, [&] { books.window.runMenuHandler(QStringLiteral("ReportBankReconcilement")); },
        [] { return bench::statementShown(5); }, "the reconcilement was not shown");
}
BENCHMARK(BM_ReconcilementOfOpenedLedger)->Arg(1'000'000)->Arg(3'000'000)->Apply(bench::repeated);

void BM_PlainReceivablesSummary(benchmark::State& state)
{
    bench::plainOverOpenedLedger(
        state, kReportYear,
        [](const LedgerData& data) {
            const ReportOrder gathered = gatherAccrualRows(data, AccrualKind::Receivables);
            const ReportRows summary = accrualSummary(
                gathered, AccrualKind::Receivables, reservedAccount(data, AccrualKind::Receivables),
                QStringLiteral("$ "));
            return summary.size() >= 5;
        },
        "the summary is empty");
}
BENCHMARK(BM_PlainReceivablesSummary)->Arg(1'000'000)->Arg(3'000'000)->Apply(bench::repeated);

// Report > Accounts Receivable, the summary of every customer.
void BM_ReceivablesSummaryOfOpenedLedger(benchmark::State& state)
{
    bench::OpenedLedger books(static_cast<int>(state.range(0)), kReportYear);
    books.answers.dialog = [](QDialog& shown) {
        auto* dialog = qobject_cast<AccrualQuery*>(&shown);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->RadioButton1()->click();
        dialog->Report()->click();
        return int(QDialog::Accepted);
    };
    books.time(
        state, [&] { books.window.runMenuHandler(QStringLiteral("ReportAccountsReceivable")); },
        [] { return bench::statementShown(5); }, "the summary was not shown");
}
BENCHMARK(BM_ReceivablesSummaryOfOpenedLedger)
    ->Arg(1'000'000)
    ->Arg(3'000'000)
    ->Apply(bench::repeated);

} // namespace
