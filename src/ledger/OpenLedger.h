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

} // namespace vostan
