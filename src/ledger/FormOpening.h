#pragma once
// What the entry-form openers compute from the journals.
#include "books/JournalModel.h"

#include <QString>
#include <functional>

namespace vostan {

// The check number the bank entry proposes: the highest number a reference
// of the bank journal is written in (referenceNumber), plus one, so that a
// journal sorted by date or a late entry of an old check never proposes a
// number already used.  Empty when no reference is numbered above zero
// ("Dep", "ATM" or an empty cell never are).
QString nextCheckNumber(const JournalModel& bankJournal);

// The highest referenceNumber of the reference (column 2) over the rows
// keep accepts (every row without it); 0 when none is above zero.  Next
// numbers are worked out from it (referenceAfter), never from the last row,
// so that a sorted journal or a late entry of an old number never proposes
// a number already used.
qint64 highestReference(const JournalModel& journal,
                        const std::function<bool(const JournalRow&)>& keep = {});

} // namespace vostan
