// The quarterly payroll report run: the empty journal is refused, the
// quarter dialog asks for the quarter and the year, the payroll preferences
// gain the employee FICA rate when they lack it, and the quarterly report
// window is filled from the report computed beside this file and shown.
#include "books/LedgerData.h"
#include "core/Dates.h"
#include "core/Text.h"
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

void quarterlyReport(LedgerData& books, QWidget* parent)
{
    const PayrollRows rows = payrollJournalRows(books);
    if (rows.isEmpty()) {
        showNoPayroll(parent);
        return;
    }

    QuarterlyDialog& dialog = QuarterlyDialog::instance();
    dialog.bindYear(books.selectedYear, quarterReportYear(books.selectedYear, selectedPayrollDate(),
                                                          QDate::currentDate()));
    dialog.showModal(parent);
    if (dialog.ButtonPressed != u"Select") {
        if (QuarterlyDialog::isOpen())
            dialog.close();
        return;
    }
    const int quarter = dialog.ReportRef.toInt();

    PersonnelStore& personnel = books.Personnel;
    personnel.PayPrefs = upgradedPayPrefs(personnel.PayPrefs);

    const std::optional<QString> selectedDate = selectedPayrollDate();
    const int year = quarterReportYear(books.selectedYear, selectedDate, QDate::currentDate());
    if (books.selectedYear <= 0 && selectedDate && parseDate(*selectedDate))
        books.selectedYear = year;

    const QuarterlyReport report =
        vostan::quarterlyReport(quarter, year, rows, personnel.Data, personnel.PayPrefs);
    QtrReport& output = QtrReport::instance();
    output.EntityField()->setText(field(books.entityData, 1, kTab));
    output.showReport(report);
    output.show();
    output.raise();
    dialog.close(); // A row whose pay date does not read lies in no year or quarter.
    tellUnreadDates(output, unreadPayDates(rows));
}

} // namespace vostan
