// The main window's dynamic budget report: refuses an empty ledger and a
// bank journal without an income-statement row, prepares the budget window,
// fills it with the lines the plain report computes and shows it.
#include "books/LedgerData.h"
#include "dialogs/ReportError.h"
#include "reports/Budget.h"
#include "reports/BudgetReport.h"
#include "reports/ReportHost.h"
#include "reports/ReportTable.h"
#include "reports/StatementFront.h"
#include "reports/StatementRows.h"

#include "core/Text.h"
#include "reports/UnreadDates.h"

#include <QLabel>

namespace vostan {

void budgetReport(const LedgerData& ledger, QStringList& reportRows, QWidget* mainWindow)
{
    if (noTransactions(ledger)) {
        showNoTransactions(mainWindow);
        return;
    }

    Budget& window = Budget::instance();
    window.theReport = QStringLiteral("Budget Report");
    window.setWindowTitle(QStringLiteral("Dynamic Budget"));
    window.Statement()->DeleteAllRows();
    window.EntityField()->setText(field(ledger.entityData, 1, kTab));
    window.Statement()->setHeading(kBudgetHeadings);

    const qint64 items = statementItemCount(ledger);
    StatementProgress progress(QStringLiteral("Sorting transactions for the budget report..."),
                               items);
    progress.activity(QStringLiteral("Selecting transactions for the budget report..."));
    const std::optional<DynamicBudget> report =
        dynamicBudget(ledger, ReportHost::instance().currencySynbol(), progress.from(items));
    reportRows = QStringList{QString()};
    progress.close();
    if (!report) {
        ReportError::instance().showWithoutWaiting(mainWindow);
        return;
    }
    window.ReportName()->setText(report->heading);
    window.Statement()->AddRows(report->lines);
    window.showInFront();
    tellUnreadDates(window, unreadDates(ledger, kStatementJournals));
}

} // namespace vostan
