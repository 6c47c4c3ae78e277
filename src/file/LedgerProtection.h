#pragma once
// The window side of password protection: the check before a ledger file is
// read (keychain, then the "Enter Password" prompt) and the change of a
// ledger's password from the "Set Password" window.
#include "core/Database.h"

#include <QString>

class QWidget;

namespace vostan {

struct LedgerData;

struct SecurityCheck {
    enum class Outcome {
        Open,      // db is connected to the file; password is its password
        Cancelled, // the user cancelled the prompt: nothing to report
        Refused,   // a wrong password; the message has been shown
        NotOpened, // the file did not open; message says why
        Hostile,   // the schema holds what a ledger never holds; message says what
    };
    Outcome outcome = Outcome::NotOpened;
    Database db;
    QString password;
    QString message;
};

// LedgerWindow.checkSecurity for the ledger database at path.  encrypted
// tells that the file carries no plain database header, so that only a key
// opens it.  A plain file whose password record is empty opens without a
// question.  Otherwise the password kept in the keychain under the file's
// canonical path is tried, then the user is asked once; a wrong password is
// refused with "Please enter the correct password.".  The file is opened in
// mode (read-only for a ledger that is only read, as an import source).
// The messages are shown over parent.
SecurityCheck checkSecurity(QWidget& parent, const QString& path, bool encrypted,
                            Database::Mode mode = Database::Mode::ReadWrite);

// The prompt of the password dialog for a file: "Please enter the password
// to access Books.ldg:".
QString passwordPrompt(const QString& path);

// LedgerWindow.setSecurity: makes password the open ledger's password and
// keystring the password its keychain item keeps (empty: none).  Both take
// effect with the next save, which writes the file's encryption and its
// password record together and then brings the keychain item in line
// (keepInKeychain); until then the file stays as it was saved.
void setSecurity(LedgerData& books, const QString& password, const QString& keystring);

// After a save of the ledger to file: when the Set Password window changed
// the password since, the file's keychain item goes and, when keystring is
// not empty, a new one keeps it.  Keychain problems are reported; the save
// stands; its messages are shown over parent.
void keepInKeychain(LedgerData& books, QWidget* parent, const QString& file);

} // namespace vostan
