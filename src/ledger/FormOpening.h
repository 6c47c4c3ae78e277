#pragma once
// What the entry-form openers compute from the journals.
#include "ledger/JournalModel.h"

#include <QString>

namespace vostan {

// The check number the bank entry proposes: the highest number any
// reference of the bank journal begins with, plus one, cut to its whole
// part, so that a journal sorted by date or a late entry of an old check
// never proposes a number already used.  Empty when no reference begins
// with a number above zero ("Dep", "ATM" or an empty cell never do).
QString nextCheckNumber(const JournalModel& bankJournal);

} // namespace vostan
