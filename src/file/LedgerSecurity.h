#pragma once
// Password protection of a ledger file.
//
// A protected ledger is an SQLCipher database whose key is derived from the
// user's password (the database does the derivation); there is no key of the
// program's own.  The Security table holds the password record: a salted,
// slow hash of the password, never the password itself.  Passwords compare
// exactly, letter case included.
#include "core/Database.h"

#include <QByteArray>
#include <QString>

namespace vostan {

// Rounds of PBKDF2-HMAC-SHA256 for a new password record.
constexpr int kPasswordRecordIterations = 256000;

// The stored form of a password: "pbkdf2-sha256$<rounds>$<salt>$<hash>",
// salt and hash in base64, a fresh random salt each time.  Empty for an
// empty password.
QString passwordRecord(const QString& password);
// Whether record is the hashed form (and not a password stored as it was
// typed, as older files hold it).
bool isHashedPasswordRecord(const QString& record);
// Whether candidate is the password the record stands for.  An older record
// that holds the password itself matches only the same text exactly.
bool passwordMatches(const QString& record, const QString& candidate);

// The database key of a ledger with this password (empty: a plain file).
QByteArray ledgerPassphrase(const QString& password);

// The password record of an open ledger; empty when the ledger has none
// (no Security table, no row, an empty row).
QString readPasswordRecord(Database& db);

// The name of a ledger's keychain item: its canonical path (the absolute
// path when the file does not exist).
QString keychainAccount(const QString& path);

// Turns the protection of the open ledger file db to password (empty: no
// protection): the password record and the file's encryption change
// together.  The file is rewritten through a temporary file and a rename;
// on failure DbError carries the reason and the file holds what it held.
void changeLedgerProtection(Database& db, const QString& password);

} // namespace vostan
