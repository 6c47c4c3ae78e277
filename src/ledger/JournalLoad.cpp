#include "ledger/JournalLoad.h"

#include "core/Database.h"
#include "file/LedgerLoad.h"
#include "ledger/JournalModel.h"

#include <vector>

namespace vostan {

StoredJournalRecord readJournalRecord(const Statement& record, JournalKind kind)
{
    StoredJournalRecord r;
    const int fields = record.columnCount();
    const auto text = [&](int column) { return column < fields ? record.text(column) : QString(); };
    r.transDate = text(0);
    r.description = text(1);
    r.ref = text(2);
    r.acct = text(3);
    r.debit = fields > 4 ? record.real(4) : 0;
    r.credit = fields > 5 ? record.real(5) : 0;
    r.clr = fields > 6 && record.boolean(6);
    r.jnl = text(7);
    r.title = text(8);
    if (fields > 9)
        r.taxableSales = record.value(9);
    r.jobNumber = text(10);
    if (kind == JournalKind::Sales) {
        r.folioDate = text(11);
        r.street = text(12);
        r.city = text(13);
    } else {
        r.street = text(11);
        r.city = text(12);
    }
    return r;
}

void loadJournal(JournalModel& model, Statement& result, qint64& lineNumber,
                 const OpenProgressHooks& progress)
{
    // Rows go to the model in batches, so that a million of them do not tell
    // the views about each one.
    constexpr size_t kBatch = 4096;
    std::vector<JournalRow> batch;
    batch.reserve(kBatch);
    qint64 count = lineNumber;
    LoadedDates dates;
    try {
        while (result.next()) {
            if (progress.visible && progress.visible()) {
                ++count;
                if (progress.setValue)
                    progress.setValue(count);
            }
            batch.push_back(journalRowFromRecord(model.kind(),
                                                 readJournalRecord(result, model.kind()), &dates));
            if (batch.size() == kBatch) {
                model.appendRows(std::move(batch));
                batch = {};
                batch.reserve(kBatch);
            }
        }
    } catch (...) {
        model.appendRows(std::move(batch));
        throw;
    }
    model.appendRows(std::move(batch));
    lineNumber = count;
}

} // namespace vostan
