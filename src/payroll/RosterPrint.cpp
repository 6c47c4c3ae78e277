#include "payroll/RosterPrint.h"

#include "books/LedgerData.h"
#include "ledger/LedgerWindow.h"
#include "payroll/LaborSummary.h"
#include "payroll/PayrollJournalAccess.h"
#include "payroll/Roster.h"
#include "reports/ReportPrinting.h"

namespace vostan {

bool printRoster(LedgerWindow& window)
{
    if (window.data().PayJnl.isEmpty()) {
        showNoPayroll(window);
        return false;
    }
    const QList<QStringList> employees = window.data().Personnel.Data;
    const QString entityData = window.data().entityData;
    return printReportJob(
        PrintStart::Dialog, QStringLiteral("Times"),
        [&](const PageMetrics& metrics) { return rosterPages(employees, entityData, metrics); },
        nullptr, 12);
}

// The main window's payroll reports of the employees: the roster and the
// hours on jobs.
void LedgerWindow::PayrollEmployees_Action()
{
    printRoster(*this);
}

void LedgerWindow::PayrollJobHours_Action()
{
    LaborSummary& report = LaborSummary::instance();
    report.hide();
    report.volumeStats();
}

} // namespace vostan
