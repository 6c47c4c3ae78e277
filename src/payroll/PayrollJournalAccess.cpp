/*
 * Gathers what a payroll report run reads, the journal rows and employee names from the books
 * passed in and the selected date from the current main window, and shows the notice used when the
 * journal is empty.
 */
#include "payroll/PayrollJournalAccess.h"

#include "app/MainWindowHost.h"
#include "books/LedgerData.h"
#include "dialogs/FindMessage.h"

#include <QLabel>

namespace vostan {

PayrollRows payrollJournalRows(const LedgerData& books)
{
    return books.PayJnl;
}

std::optional<QString> selectedPayrollDate()
{
    const MainWindowHost* host = MainWindowHost::current();
    return host ? host->selectedPayrollDate() : std::nullopt;
}

QStringList employeeNames(const LedgerData& books)
{
    QStringList names;
    // value(0) gives an empty name for a row without cells, so the list keeps one entry per
    // employee row.
    for (const QStringList& employee : books.Personnel.Data)
        names << employee.value(0);
    return names;
}

void showNoPayroll(QWidget* parent)
{
    FindMessage& message = FindMessage::instance();
    message.StaticText1()->setText(QStringLiteral("No payroll has been added to this file."));
    message.showWithoutWaiting(parent);
}

} // namespace vostan
