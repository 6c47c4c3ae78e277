#pragma once
// The payroll journal as the payroll reports read it from the main window:
// the rows of its payroll journal list in the list's current order, and the
// date of the row selected in it.
#include "core/PayrollRows.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace vostan {

class LedgerWindow;

PayrollRows payrollJournalRows(const LedgerWindow& window);
std::optional<QString> selectedPayrollDate(const LedgerWindow& window);
// Column 0 of every row of the employee list.
QStringList employeeNames(const LedgerWindow& window);
// Shows "No payroll has been added to this file." without waiting.
void showNoPayroll(LedgerWindow& window);

} // namespace vostan
