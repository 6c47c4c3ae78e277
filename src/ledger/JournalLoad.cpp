/*
 * Feeds a query result into a journal model as batches of rows, counting records for the progress
 * window on the way.
 */
#include "ledger/JournalLoad.h"

#include "books/JournalModel.h"
#include "core/Database.h"
#include "file/LedgerLoad.h"

namespace vostan {

void loadJournal(JournalModel& model, Statement& result, qint64& lineNumber,
                 const OpenProgressHooks& progress)
{
    qint64 count = lineNumber;
    readJournalRows(
        result, model.kind(), journalPositionsByOrder(result.columnCount(), model.kind()),
        [&] {
            // Calling an empty std::function throws, so each hook is tested first. Visibility is
            // asked anew on each call.
            if (progress.visible && progress.visible()) {
                ++count;
                if (progress.setValue)
                    progress.setValue(count);
            }
        },
        [&model](std::vector<JournalRow>&& rows) {
            model.appendRows(BooksKey(), std::move(rows));
        });
    lineNumber = count;
}

} // namespace vostan
