// The main window's monthly budget report: refuses an empty ledger, asks
// for the month, fills the monthly budget window with the lines the plain
// report computes for that month of its year and shows it.
#include "accounts/ChartModel.h"
#include "app/App.h"
#include "core/Text.h"
#include "ledger/LedgerWindow.h"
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

void LedgerWindow::monthlyBudget()
{
    if (noTransactions()) {
        showNoTransactions(this);
        return;
    }
    BudgetDialog& dialog = BudgetDialog::instance();
    dialog.setWindowTitle(QStringLiteral("Monthly Budget"));
    dialog.showModal(this);
    if (!sameText(dialog.ButtonPressed, u"Report")) {
        if (BudgetDialog::isOpen())
            dialog.close();
        return;
    }

    const LedgerData& ledger = data();
    Monthly& window = Monthly::instance();
    window.hide();
    window.theReport = QStringLiteral("Month's Budget");
    window.setWindowTitle(QStringLiteral("Monthly Budget"));
    window.Report()->DeleteAllRows();
    window.EntityField()->setText(field(ledger.entityData, 1, kTab));

    const BudgetMonthChoice choice = budgetMonthChoice(dialog.TimePeriod, QDate::currentDate());
    const QList<ChartRow> chart = data().chart().rows();
    window.ReportName()->setText(monthlyBudgetHeading(choice));

    const qint64 items = statementItemCount(ledger);
    StatementProgress progress(QStringLiteral("Sorting transactions for the budget report..."),
                               items);
    progress.activity(QStringLiteral("Selecting transactions for the budget report..."));
    window.Report()->AddRows(monthlyBudgetLines(
        ledger, chart, choice, ReportHost::instance().currencySynbol(), progress.from(items)));
    reportArray() = QStringList{QString()};
    progress.close();
    window.showInFront();
    tellUnreadDates(window, unreadDates(ledger, kStatementJournals));
    if (BudgetDialog::isOpen())
        dialog.close();
}

} // namespace vostan
