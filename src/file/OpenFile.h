#pragma once
// Bringing a ledger into a fresh main window: the ledger the application's
// flags name (opening), or an empty one (a new ledger).
#include <QString>
#include <functional>

namespace vostan {

class LedgerWindow;

// Reads a ledger file into the main window's lists and properties; false
// with error set when the file could not be read.  Installed by ledger file
// opening; until one is installed a named file is reported as not opened.
using LedgerLoader = std::function<bool(LedgerWindow& window, const QString& path, QString* error)>;
void setLedgerLoader(LedgerLoader loader);

// LedgerWindow.openFile: opens, in this order of precedence, the ledger at
// App.openData (App.openFlag), the document at App.dropData (App.dropFlag),
// the start-up ledger at App.defaultData (App.defaultFlag), else an empty
// ledger.  A start-up ledger that no longer exists is reported and forgotten;
// a file that cannot be read is reported with the reason.  However it goes,
// the open flags are cleared and the main window ends on screen.
void openFile(LedgerWindow& window);

// LedgerWindow.newFile: an empty, untitled ledger in the window, shown.
void newFile(LedgerWindow& window);

// The text of the start-up ledger's name in the missing-file message: the
// part of the path after its last ":", the whole path when it has none.
QString defaultFileDisplayName(const QString& path);

} // namespace vostan
