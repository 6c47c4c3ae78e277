// Commands of the main window whose work belongs to windows and reports that
// are not part of this build yet.  Each does nothing until its window lands;
// whoever builds it replaces the function here with the real one (and
// removes it from this file).
#include "ledger/LedgerWindow.h"

namespace vostan {

// Year-end close.
void LedgerWindow::closeBooks() {}

// Payroll.
void LedgerWindow::PayrollEmployees_Action() {}
void LedgerWindow::PayrollJobHours_Action() {}

} // namespace vostan
