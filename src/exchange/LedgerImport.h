#pragma once
// Importing another ledger file: the file is opened read-only and without a
// key, every table the import takes is read whole into memory, and only then
// is anything appended to the open ledger, so that a file that cannot be
// read changes nothing.
#include "ledger/LedgerData.h"

#include <QString>
#include <memory>

namespace vostan {

// What another ledger file brings: the bank, invoices, purchases, cash
// receipts and general journals (never the folios), the employees and the
// payroll journal with all their columns, the jobs and the unpaid bills.
struct LedgerImport {
    std::unique_ptr<LedgerData> source; // holds the rows read
    QString error;                      // empty when the file was read
    bool missing = false;               // the file does not exist
    bool ok() const { return error.isEmpty() && !missing; }
};

// Reads the file.  A file that is no unencrypted ledger database is
// refused with "Vostan cannot import this file."
LedgerImport readLedgerFile(const QString& path);

// Appends what was read to the open ledger's data.
void appendLedgerImport(const LedgerData& source, LedgerData& target);

} // namespace vostan
