/*
 * Forwards to LedgerWindow, picking the accessor by whether a window must exist.
 */
#include "ledger/OpenLedger.h"

#include "file/OpenFile.h"
#include "ledger/LedgerWindow.h"

namespace vostan {

QWidget* openLedgerWindow()
{
    // Converting to QWidget needs LedgerWindow's full definition, which the header avoids.
    return LedgerWindow::current();
}

LedgerData& openLedgerBooks()
{
    return LedgerWindow::instance().data();
}

void openStartUpLedger()
{
    openFile(LedgerWindow::hiddenInstance());
}

} // namespace vostan
