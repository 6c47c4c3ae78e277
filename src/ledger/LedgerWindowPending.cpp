// Commands of the main window whose work belongs to windows and reports that
// are not part of this build yet.  Each does nothing until its window lands;
// whoever builds it replaces the function here with the real one (and
// removes it from this file).
#include "ledger/LedgerWindow.h"
#include "platform/DialogSeam.h"

namespace vostan {

// The older text format writer: until it is built, the user is told and
// nothing is written.
void LedgerWindow::SaveAsVostan2(const QString&, bool)
{
    platform::DialogSeam::instance().message(
        this, QStringLiteral("Saving in the Vostan 2 text format is not available yet."),
        QStringLiteral("Nothing was written."));
}

// Payroll.
void LedgerWindow::PayrollEmployees_Action() {}
void LedgerWindow::PayrollJobHours_Action() {}

} // namespace vostan
