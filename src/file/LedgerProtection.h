#pragma once
// The window side of password protection: the check before a ledger file is
// read (keychain, then the "Enter Password" prompt) and the change of a
// ledger's password from the "Set Password" window.
#include "core/Database.h"

#include <QString>

namespace vostan {

class LedgerWindow;

struct SecurityCheck {
    enum class Outcome {
        Open,      // db is connected to the file; password is its password
        Cancelled, // the user cancelled the prompt: nothing to report
        Refused,   // a wrong password; the message has been shown
        NotOpened, // the file did not open; message says why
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
// refused with "Please enter the correct password.".
SecurityCheck checkSecurity(LedgerWindow& window, const QString& path, bool encrypted);

// The prompt of the password dialog for a file: "Please enter the password
// to access Books.ldg:".
QString passwordPrompt(const QString& path);

// LedgerWindow.setSecurity: makes password the open ledger's password and
// keystring the password its keychain item keeps (empty: none).  A ledger
// with a file has the file's encryption and password record changed at once
// and its keychain item replaced; a ledger never saved keeps the password in
// memory for its first save.  A change the file refuses is reported and
// leaves the ledger, its file and the keychain as they were: false.
bool setSecurity(LedgerWindow& window, const QString& file, const QString& password,
                 const QString& keystring);

} // namespace vostan
