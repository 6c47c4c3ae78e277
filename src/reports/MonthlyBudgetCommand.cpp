// The main window's monthly budget report: refuses an empty ledger, asks
// for the month, fills the monthly budget window with the lines the plain
// report computes for that month of its year and shows it.
#include "app/App.h"
#include "books/ChartModel.h"
#include "books/LedgerData.h"
#include "core/Text.h"
#include "platform/DialogSeam.h"
#include "reports/BudgetDialog.h"
#include "reports/Monthly.h"
#include "reports/MonthlyBudget.h"
#include "reports/ReportHost.h"
#include "reports/ReportTable.h"
#include "reports/StatementFront.h"
#include "reports/StatementRows.h"
#include "reports/UnreadDates.h"

#include <QLabel>

namespace vostan {

void monthlyBudget(LedgerData& ledger, QStringList& reportRows, QWidget* mainWindow)
{
    if (noTransactions(ledger)) {
        showNoTransactions(mainWindow);
        return;
    }
    int& selectedYear = ledger.selectedYear;
    BudgetDialog& dialog = BudgetDialog::instance();
    dialog.setWindowTitle(QStringLiteral("Monthly Budget"));
    dialog.bindYear(selectedYear, budgetReportYear(selectedYear, ledger, QDate::currentDate()));
    dialog.showModal(mainWindow);
    if (!sameText(dialog.ButtonPressed, u"Report")) {
        if (BudgetDialog::isOpen())
            dialog.close();
        return;
    }
    const BudgetMonthChoice choice = budgetMonthChoice(
        dialog.TimePeriod, budgetReportYear(selectedYear, ledger, QDate::currentDate()));
    if (BudgetDialog::isOpen())
        dialog.close();

    const QList<ChartRow> chart = ledger.chart().rows();
    const qint64 items = statementItemCount(ledger);
    StatementProgress progress(QStringLiteral("Sorting transactions for the budget report..."),
                               items);
    progress.activity(QStringLiteral("Selecting transactions for the budget report..."));
    const MonthlyBudgetReport report = monthlyBudgetReport(
        ledger, chart, choice, ReportHost::instance().currencySynbol(), progress.from(items));
    progress.close();
    // A month without rows would show only a net income of nothing; the
    // user is told instead, and can choose another month or year.
    if (report.monthRows == 0) {
        platform::DialogSeam::instance().message(mainWindow,
                                                 QStringLiteral("There are no transactions for ") +
                                                     choice.monthName + u' ' +
                                                     QString::number(choice.year) + u'.',
                                                 QStringLiteral("Choose another month or year."));
        return;
    }

    Monthly& window = Monthly::instance();
    window.hide();
    window.theReport = QStringLiteral("Month's Budget");
    window.setWindowTitle(QStringLiteral("Monthly Budget"));
    window.Report()->DeleteAllRows();
    window.EntityField()->setText(field(ledger.entityData, 1, kTab));
    window.ReportName()->setText(monthlyBudgetHeading(choice));
    window.Report()->AddRows(report.lines);
    reportRows = QStringList{QString()};
    window.showInFront();
    tellUnreadDates(window, unreadDates(ledger, kStatementJournals));
}

} // namespace vostan
