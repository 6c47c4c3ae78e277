#include "file/LedgerProtection.h"

#include "accounts/PassWAsk.h"
#include "books/LedgerData.h"
#include "books/LedgerTransaction.h"
#include "core/FsPath.h"
#include "file/LedgerSchema.h"
#include "file/LedgerSecurity.h"
#include "platform/DialogSeam.h"
#include "platform/Keychain.h"

#include <QLabel>
#include <QLineEdit>

namespace vostan {

namespace {

// SQLite's result code for a file that does not read as a database, which is
// what a wrong key gives.
constexpr int kNotADatabase = 26;

QString wrongPasswordMessage()
{
    return QStringLiteral("Please enter the correct password.");
}

// True (and the connection closed, the message saying why) when a ledger's
// schema holds what a ledger never holds.  Nothing of the file is read
// before this check, its password record included; a database of another
// program is left for the caller to refuse as such.
bool refusedSchema(SecurityCheck& check)
{
    const QString fault =
        holdsLedgerTables(check.db.tables()) ? ledgerSchemaFault(check.db) : QString();
    if (fault.isEmpty())
        return false;
    check.db.close();
    check.outcome = SecurityCheck::Outcome::Hostile;
    check.message = ledgerSchemaRefusal(fault);
    return true;
}

// A password opens the file when it is the key of an encrypted file, or
// matches the record of a plain one.
bool tryPassword(SecurityCheck& check, const QString& path, Database::Mode mode, bool encrypted,
                 const QString& record, const QString& candidate)
{
    if (!encrypted)
        return passwordMatches(record, candidate);
    if (candidate.isEmpty())
        return false;
    try {
        check.db.open(path, mode, ledgerPassphrase(candidate));
        return !refusedSchema(check);
    } catch (const DbError& error) {
        if (error.code() != kNotADatabase)
            check.message = error.message();
        return false;
    }
}

} // namespace

QString passwordPrompt(const QString& path)
{
    return QStringLiteral("Please enter the password to access ") + readablePath(fsFileName(path)) +
           QStringLiteral(":");
}

SecurityCheck checkSecurity(QWidget& parent, const QString& path, bool encrypted,
                            Database::Mode mode)
{
    SecurityCheck check;
    QString record;
    if (!encrypted) {
        try {
            check.db.open(path, mode);
            if (refusedSchema(check))
                return check;
            record = readPasswordRecord(check.db);
        } catch (const DbError& error) {
            check.db.close();
            check.message = error.message();
            return check;
        }
        if (record.isEmpty()) {
            check.outcome = SecurityCheck::Outcome::Open;
            return check;
        }
    }

    // The keychain first; any failure of it (no item, no keychain service)
    // only means that the user is asked.
    const std::optional<QString> kept = platform::Keychain::instance().find(keychainAccount(path));
    if (kept && tryPassword(check, path, mode, encrypted, record, *kept)) {
        check.password = *kept;
        check.outcome = SecurityCheck::Outcome::Open;
        return check;
    }
    if (!check.message.isEmpty())
        return check; // the file failed for another reason than the key

    PassWAsk& prompt = PassWAsk::instance();
    prompt.StaticText1()->setText(passwordPrompt(path));
    prompt.TextField1()->clear();
    prompt.showModal();
    const QString pressed = prompt.ButtonPressed();
    const QString typed = prompt.TextField1()->text();
    prompt.TextField1()->clear();
    prompt.close();

    if (pressed != QLatin1String("OK")) {
        check.db.close();
        check.outcome = SecurityCheck::Outcome::Cancelled;
        return check;
    }
    if (tryPassword(check, path, mode, encrypted, record, typed)) {
        check.password = typed;
        check.outcome = SecurityCheck::Outcome::Open;
        return check;
    }
    check.db.close();
    if (!check.message.isEmpty())
        return check;
    check.outcome = SecurityCheck::Outcome::Refused;
    check.message = wrongPasswordMessage();
    platform::DialogSeam::instance().message(&parent, check.message, QString());
    return check;
}

void setSecurity(LedgerData& books, const QString& password, const QString& keystring)
{
    // A password set, changed or removed is a change of the ledger at once;
    // the file follows at the next save.
    LedgerTransaction change(books);
    change.putRecord(&LedgerData::password, password);
    change.putRecord(&LedgerData::keystring, keystring);
    change.putRecord(&LedgerData::keychainPending, true);
    change.commit();
}

void keepInKeychain(LedgerData& data, QWidget* parent, const QString& file)
{
    if (!data.keychainPending || file.isEmpty())
        return;
    {
        // The keychain is the file's, not the books': the ledger's mark
        // stays as the save left it.
        LedgerTransaction change(data);
        change.putRecord(&LedgerData::keychainPending, false);
        change.keepMarkAsFound();
        change.commit();
    }
    platform::DialogSeam& seam = platform::DialogSeam::instance();
    const QString keystring = data.keystring;

    // The file's keychain item follows: the old one goes, the new password
    // is kept only when the user asked for it.
    platform::Keychain& keychain = platform::Keychain::instance();
    const QString account = keychainAccount(file);
    QString error;
    if (keychain.find(account, &error)) {
        keychain.remove(account, &error);
    } else if (error != QLatin1String(platform::kKeychainItemNotFound)) {
        if (!keystring.isEmpty())
            seam.message(parent, QStringLiteral("The password was not kept in the keychain."),
                         error);
        return;
    }
    if (keystring.isEmpty())
        return;
    if (!keychain.store(account, readablePath(fsFileName(file)), keystring, &error))
        seam.message(parent, QStringLiteral("The password was not kept in the keychain."), error);
}

} // namespace vostan
