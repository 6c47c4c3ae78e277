// The payroll journal report run: the empty journal is refused, the report
// dialog asks for the listing and the year, and the payroll report window
// is filled from the listing computed beside this file and shown.
#include "books/LedgerData.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "payroll/PayQuery.h"
#include "payroll/PayReport.h"
#include "payroll/PayrollCommands.h"
#include "payroll/PayrollJournalAccess.h"
#include "payroll/PayrollJournalReport.h"
#include "reports/StatementFront.h"
#include "reports/UnreadDates.h"

#include <QLabel>
#include <cmath>

namespace vostan {

void journalReport(LedgerData& books, QWidget* parent)
{
    const PayrollRows rows = payrollJournalRows(books);
    if (rows.isEmpty()) {
        showNoPayroll(parent);
        return;
    }

    PayQuery& dialog = PayQuery::instance();
    dialog.setEmployeeNames(employeeNames(books));
    dialog.bindYear(books.selectedYear, quarterReportYear(books.selectedYear, selectedPayrollDate(),
                                                          QDate::currentDate()));
    dialog.showModal(parent);
    if (dialog.ButtonPressed != u"Select") {
        dialog.close();
        return;
    }

    PayJournalChoice choice;
    choice.ReportField = dialog.ReportField;
    choice.ReportRef = dialog.ReportRef;
    choice.reportYear = static_cast<int>(std::trunc(plainValue(dialog.ReportYear()->text())));
    choice.quarterYear =
        quarterReportYear(books.selectedYear, selectedPayrollDate(), QDate::currentDate());
    const PayrollReport report =
        payrollJournalReport(choice, rows, employeeNames(books), books.Personnel.PayPrefs);

    PayReport& output = PayReport::instance();
    output.EntityField()->setText(field(books.entityData, 1, kTab));
    output.showReport(report);
    output.show();
    output.raise();
    dialog.close(); // A row whose pay date does not read lies in no year or quarter.
    tellUnreadDates(output, unreadPayDates(rows));
}

} // namespace vostan
