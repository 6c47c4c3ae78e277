#pragma once
// What the other windows need of the open ledger's main window, without the
// main window's class: the books it holds, the window itself as a parent for
// messages and dialogs, and its menu commands for a window that hands one on.
// A window that only reads or edits the books needs no more than this.
#include <QString>

class QWidget;

namespace vostan {

struct LedgerData;

// The books of the open main window; nullptr when none is open.
LedgerData* openBooks();

// The open main window as a widget (a parent for dialogs); nullptr when none
// is open.
QWidget* openLedgerWindow();

// Runs the main window's handler of a menu item, as if the item was chosen
// while the main window was in front; a main window is made when none is
// open.  Returns whether the handler handled the command.
bool runLedgerCommand(const QString& item);

} // namespace vostan
