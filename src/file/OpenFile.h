#pragma once
// Bringing a ledger into a fresh main window: the ledger the application's
// flags name (opening), or an empty one (a new ledger).
#include "file/LedgerSave.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

namespace vostan {

class LedgerWindow;
struct LedgerData;

// Reads a ledger file into a ledger's lists and records; false with error
// set when the file could not be read.  Without one installed (the usual
// case) the open reads ledger files itself: a ledger database, after its
// password check; a ledger in the older text format, converted first;
// anything else is refused with a message.
using LedgerLoader = std::function<bool(LedgerData& data, const QString& path, QString* error)>;
void setLedgerLoader(LedgerLoader loader);

// LedgerWindow.openFile: opens, in this order of precedence, the ledger at
// App.openData (App.openFlag), the document at App.dropData (App.dropFlag),
// the start-up ledger at App.defaultData (App.defaultFlag), else an empty
// ledger.  A start-up ledger that no longer exists is reported and forgotten;
// a file that cannot be read is reported with the reason, and a protected
// ledger opens only with its password.  However it goes,
// the open flags are cleared and the main window ends on screen.
void openFile(LedgerWindow& window);

// A ledger read from its file while another is open, before the window
// that is to show it exists.
struct ReadLedger {
    std::unique_ptr<LedgerData> data; // null: nothing was read
    // The rows the opening progress counted (0 when it was not shown).
    int lineNumber = 0;
    QStringList leftoversRemoved;
    explicit operator bool() const { return data != nullptr; }
};

// Reads the ledger at path while the open ledger stays as it is, so that a
// refused open (a wrong or cancelled password, a damaged file, a schema no
// ledger has) leaves it open and unchanged.  Empty when nothing was read:
// the reason has been shown over parent, or the user cancelled.
ReadLedger readLedgerAhead(QWidget& parent, const QString& path);

// Shows a ledger read ahead in a fresh main window, once the one before has
// closed, and ends the open as openFile does.
void openReadLedger(ReadLedger read);

// LedgerWindow.newFile: an empty, untitled ledger in the window, shown.
void newFile(LedgerWindow& window);

// The window title of a ledger file: its name less the ".ldg" extension.
QString ledgerTitle(const QString& path);

// The writer of Save and Save As: saves the window's ledger to path in one
// transaction, keeping its password protection; a failure is shown with the
// database's message and leaves the ledger and its file as they were.  A
// completed save closes the chart window.
bool writeLedger(LedgerWindow& window, const QString& path);
// The options every save of the window's ledger uses: the window's
// settings record, the stored password record and the ledger's key, so that
// a protected ledger stays protected in every file written from it.
SaveOptions ledgerSaveOptions(LedgerWindow& window);
// The payroll journal list shows the pay entries of the books.
void fillPayrollList(LedgerData& books);
// Makes writeLedger the main window's ledger writer.
void installLedgerWriter();

// The text of the start-up ledger's name in the missing-file message: the
// part of the path after its last ":", the whole path when it has none.
QString defaultFileDisplayName(const QString& path);

} // namespace vostan
