#include "ledger/OpenLedger.h"

#include "ledger/LedgerWindow.h"

namespace vostan {

QWidget* openLedgerWindow()
{
    return LedgerWindow::current();
}

} // namespace vostan
