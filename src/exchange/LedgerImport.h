#pragma once
// Importing another ledger file: the file is opened read-only and without
// extensions, every table the import takes is read whole into memory and its
// values checked, and only then is anything appended to the open ledger, so
// that a file that cannot be read, or holds a value that does not read,
// changes nothing.
#include "books/LedgerData.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace vostan {

// What another ledger file brings: its six journals, the employees and the
// payroll journal with all their columns, the jobs and the unpaid bills.
struct LedgerImport {
    std::unique_ptr<LedgerData> source; // holds the rows read
    QString error;                      // empty when the file was read
    bool ok() const { return error.isEmpty() && source != nullptr; }
};

// The tables the import reads, each of which a ledger file holds.
const QStringList& importedLedgerTables();

// Reads the ledger open in db.  Refused, with the reason in error: a
// database that is no ledger, a ledger without one of the tables the import
// reads, a journal or payroll row whose date or amount does not read (the
// table, the row and the column named).
LedgerImport readLedgerImport(Database& db);

// Opens an unprotected ledger file read-only and reads it as above; a file
// that is no database is refused with "Vostan cannot import this file."
LedgerImport readLedgerFile(const QString& path);

// Whether two paths name one file, through links or another spelling.
bool isSameFile(const QString& a, const QString& b);

// Appends what was read to the open ledger's data.
void appendLedgerImport(const LedgerData& source, LedgerData& target);

} // namespace vostan
