#pragma once
// What the entry-form openers compute from the journals.
#include "books/JournalModel.h"

#include <QString>
#include <functional>

namespace vostan {

// The check number the bank entry proposes: the highest number any
// reference of the bank journal begins with, plus one, cut to its whole
// part, so that a journal sorted by date or a late entry of an old check
// never proposes a number already used.  Empty when no reference begins
// with a number above zero ("Dep", "ATM" or an empty cell never do).
QString nextCheckNumber(const JournalModel& bankJournal);

// The highest number the reference (column 2) of a row begins with, over
// the rows keep accepts (every row without it); 0 when none begins with a
// number above zero.  The next number is its whole part plus one.  Next numbers are worked out
// from it, never from the last row, so that a sorted journal or a late
// entry of an old number never proposes a number already used.
double highestReference(const JournalModel& journal,
                        const std::function<bool(const JournalRow&)>& keep = {});
// The whole part of highest plus one, as decimal text.
QString nextAfter(double highest);

} // namespace vostan
