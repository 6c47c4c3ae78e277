#pragma once
// Filling a journal list from a query result of its table, appending to the
// rows it holds, as the import of another ledger does.
#include "core/Journal.h"

#include <functional>

namespace vostan {

class JournalModel;
class Statement;

// The opening progress window as the load sees it.
struct OpenProgressHooks {
    std::function<bool()> visible;
    std::function<void(qint64)> setValue;
};

// Appends one row per record of the result, in query order, to the rows the
// model holds.  The fields are taken by position: the first ten are in
// every record; then the job number, and in the Sales list the folio date,
// street and city, in the others the street and city, as far as the record
// has fields (an older Sales table without its folio date so puts its street
// and city one column early).  lineNumber is carried on by one per record while the progress
// window is visible, and written back only when the whole result was read;
// an error of the database ends the load, keeps the rows appended so far and
// reaches the caller.
void loadJournal(JournalModel& model, Statement& result, qint64& lineNumber,
                 const OpenProgressHooks& progress);

} // namespace vostan
