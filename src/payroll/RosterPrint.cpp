/*
 * Refuses while the payroll journal is empty, and otherwise passes the report printing a function
 * that lays out the roster for the page metrics it is given.
 */
#include "payroll/RosterPrint.h"

#include "books/LedgerData.h"
#include "payroll/LaborSummary.h"
#include "payroll/PayrollCommands.h"
#include "payroll/PayrollJournalAccess.h"
#include "payroll/Roster.h"
#include "reports/ReportPrinting.h"

namespace vostan {

bool printRoster(const LedgerData& books, QWidget* parent)
{
    if (books.PayJnl.isEmpty()) {
        showNoPayroll(parent);
        return false;
    }
    // The layout function holds these two locals by reference, so they must outlive its last call.
    const QList<QStringList> employees = books.Personnel.Data;
    const QString entityData = books.entityData;
    return printReportJob(
        PrintStart::Dialog, QStringLiteral("Times"),
        [&](const PageMetrics& metrics) { return rosterPages(employees, entityData, metrics); },
        nullptr, 12);
}

void PayrollJobHours_Action()
{
    LaborSummary& report = LaborSummary::instance();
    report.hide();
    report.volumeStats();
}

} // namespace vostan
