#include "ledger/OpenLedger.h"

#include "ledger/LedgerWindow.h"

namespace vostan {

LedgerData* openBooks()
{
    LedgerWindow* window = LedgerWindow::current();
    return window ? &window->data() : nullptr;
}

QWidget* openLedgerWindow()
{
    return LedgerWindow::current();
}

bool runLedgerCommand(const QString& item)
{
    return LedgerWindow::instance().runMenuHandler(item);
}

} // namespace vostan
