#pragma once
// The payroll journal as the payroll reports read it: the rows of the
// ledger's payroll journal (the list shows them in their order), the date
// of the row selected in the main window's payroll list, and the employees.
#include "core/PayrollRows.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace vostan {

struct LedgerData;

PayrollRows payrollJournalRows(const LedgerData& books);
// nullopt with no row selected or no main window open.
std::optional<QString> selectedPayrollDate();
// Column 0 of every row of the employee list.
QStringList employeeNames(const LedgerData& books);
// Shows "No payroll has been added to this file." without waiting.
void showNoPayroll(QWidget* parent);

} // namespace vostan
