// The quarterly payroll report run: the empty journal is refused, the
// quarter dialog asks for the quarter and the year, the payroll preferences
// gain the employee FICA rate when they lack it, and the quarterly report
// window is filled from the report computed beside this file and shown.
#include "books/LedgerData.h"
#include "books/LedgerTransaction.h"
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

    {
        // The preferences gain the employee FICA rate they lack, spelled
        // out as the reports read it: the ledger's mark stays as it was.
        LedgerTransaction change(books);
        change.editRecord(&LedgerData::Personnel, [](PersonnelStore& store) {
            store.PayPrefs = upgradedPayPrefs(store.PayPrefs);
        });
        change.keepMarkAsFound();
        change.commit();
    }
    const PersonnelStore& personnel = books.Personnel;

    const std::optional<QString> selectedDate = selectedPayrollDate();
    const int year = quarterReportYear(books.selectedYear, selectedDate, QDate::currentDate());
    if (books.selectedYear <= 0 && selectedDate && parseDate(*selectedDate))
        selectReportYear(books, year);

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
