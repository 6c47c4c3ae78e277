#pragma once
// What the other windows need of the open ledger's main window, without the
// main window's class: the books it holds (books/OpenBooks.h), its menu
// commands (app/MainWindowHost.h), and the window itself as a parent for
// messages and dialogs.
#include "app/MainWindowHost.h"
#include "books/OpenBooks.h"

class QWidget;

namespace vostan {

// The open main window as a widget (a parent for dialogs); nullptr when none
// is open.
QWidget* openLedgerWindow();
// The books of the open main window; a fresh, empty main window is made and
// opened when none is, as for a window that cannot work without a ledger.
LedgerData& openLedgerBooks();
// Opens the ledger of the start-up rules (`LedgerWindow.openFile`) in the
// open main window, or in a fresh one made hidden when none is open.
void openStartUpLedger();

} // namespace vostan
