#pragma once
// What the entry-form openers compute from the journals.
#include "ledger/JournalModel.h"

#include <QString>

namespace vostan {

// The check number the bank entry proposes: from the bottom of the bank
// journal in its present order, the first row whose reference begins with a
// number above zero decides, and the proposal is that number plus one, cut
// to its whole part.  Empty when no row qualifies (references such as "Dep",
// "ATM" or an empty cell never do).
QString nextCheckNumber(const JournalModel& bankJournal);

} // namespace vostan
