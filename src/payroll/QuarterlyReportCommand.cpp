// The quarterly payroll report run: the empty journal is refused, the
// quarter dialog asks for the quarter and the year, the payroll preferences
// gain the employee FICA rate when they lack it, and the quarterly report
// window is filled from the report computed beside this file and shown.
#include "books/LedgerData.h"
#include "core/Dates.h"
#include "core/Text.h"
#include "ledger/LedgerWindow.h"
#include "payroll/PayrollCommands.h"
#include "payroll/PayrollJournalAccess.h"
#include "payroll/PayrollJournalReport.h"
#include "payroll/QtrReport.h"
#include "payroll/QuarterlyDialog.h"
#include "payroll/QuarterlyReport.h"
#include "reports/StatementFront.h"
#include "reports/UnreadDates.h"

#include <QLabel>

namespace vostan {

void quarterlyReport(LedgerWindow& window)
{
    const PayrollRows rows = payrollJournalRows(window);
    if (rows.isEmpty()) {
        showNoPayroll(window);
        return;
    }

    QuarterlyDialog& dialog = QuarterlyDialog::instance();
    dialog.bindYear(window.selectedYear(),
                    quarterReportYear(window.selectedYear(), selectedPayrollDate(window),
                                      QDate::currentDate()));
    dialog.showModal(&window);
    if (dialog.ButtonPressed != u"Select") {
        if (QuarterlyDialog::isOpen())
            dialog.close();
        return;
    }
    const int quarter = dialog.ReportRef.toInt();

    PersonnelStore& personnel = window.data().Personnel;
    personnel.PayPrefs = upgradedPayPrefs(personnel.PayPrefs);

    const std::optional<QString> selectedDate = selectedPayrollDate(window);
    const int year = quarterReportYear(window.selectedYear(), selectedDate, QDate::currentDate());
    if (window.selectedYear() <= 0 && selectedDate && parseDate(*selectedDate))
        window.selectedYear() = year;

    const QuarterlyReport report =
        vostan::quarterlyReport(quarter, year, rows, personnel.Data, personnel.PayPrefs);
    QtrReport& output = QtrReport::instance();
    output.EntityField()->setText(field(window.entityData(), 1, kTab));
    output.showReport(report);
    output.show();
    output.raise();
    dialog.close(); // A row whose pay date does not read lies in no year or quarter.
    tellUnreadDates(output, unreadPayDates(rows));
}

void LedgerWindow::PayrollQuarterly_Action()
{
    quarterlyReport(*this);
}

} // namespace vostan
