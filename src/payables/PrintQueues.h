#pragma once
// Whether the "Checks to Print" and "Paychecks to Print" windows are
// showing.  Asking never opens or shows them: a window that is not open
// counts as not showing.
namespace vostan {

bool checkPrintShowing();
bool paycheckPrintShowing();

} // namespace vostan
