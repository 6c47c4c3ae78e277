#pragma once
// Ledger files made to harm whoever opens them: a good ledger with one thing
// added to or changed in its schema.  The open, the import of another
// ledger and the conversion of an older file each refuse every one of them
// with the file left as it was.
#include <QByteArray>
#include <QString>

#include <vector>

namespace vostan::test {

struct HostileLedger {
    const char* name; // the file's name
    const char* sql;  // run on a good ledger file
    // Written into the schema's own records, as a tool that ignores the
    // engine's rules would write them.
    bool writesSchema;
    const char* named; // a word the refusal names
};

const std::vector<HostileLedger>& hostileLedgers();

// Runs the case's SQL on the ledger file at path (keyed with passphrase when
// it is protected).
void spoilLedger(const QString& path, const HostileLedger& hostile,
                 const QByteArray& passphrase = {});

} // namespace vostan::test
