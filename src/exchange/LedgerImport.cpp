#include "exchange/LedgerImport.h"

#include "core/Database.h"
#include "file/LedgerLoad.h"
#include "file/LedgerSchema.h"

#include <QFileInfo>

namespace vostan {

LedgerImport readLedgerFile(const QString& path)
{
    LedgerImport result;
    if (!QFileInfo(path).isFile()) {
        result.missing = true;
        return result;
    }
    try {
        Database db;
        // Another ledger is only read: no key, no writing, no extensions.
        db.open(path, Database::Mode::ReadOnly);
        db.tables(); // a file that is no database (or an encrypted one) fails here
        // Nothing of a file whose schema holds what a ledger never holds is read.
        const QString fault = ledgerSchemaFault(db);
        if (!fault.isEmpty()) {
            result.error = ledgerSchemaRefusal(path, fault);
            return result;
        }
        auto source = std::make_unique<LedgerData>();
        loadLedger(db, *source);
        db.close();
        result.source = std::move(source);
    } catch (const DbError&) {
        result.error = QStringLiteral("Vostan cannot import this file.");
    }
    return result;
}

void appendLedgerImport(const LedgerData& source, LedgerData& target)
{
    for (JournalKind kind : {JournalKind::Cash, JournalKind::Sales, JournalKind::Purchases,
                             JournalKind::Retail, JournalKind::General}) {
        JournalModel& journal = target.journal(kind);
        for (const JournalRow& row : source.journal(kind).rows())
            journal.appendRow(row);
    }
    target.Personnel.Data += source.Personnel.Data;
    target.PayJnl += source.PayJnl;
    target.JobList += source.JobList.mid(1);
    target.unpaidbills += source.unpaidbills.mid(1);
}

} // namespace vostan
