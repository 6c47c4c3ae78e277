#pragma once
// Synthetic journals for the benchmarks: rows shaped like those of a busy
// bank journal, the same for every run.
#include "core/Journal.h"

#include <vector>

namespace vostan::bench {

// count bank-journal rows (13 cells) over six years of dates, with typical
// descriptions, references, accounts and amounts: a million rows give about
// 450 a day, deposits sharing the reference "Dep" and a utility's drafts
// "EFT".  The seed fixes the rows.
std::vector<JournalRow> generateJournal(int count, unsigned seed = 1904);

// The rows with their bytes side by side in the order of the rows, as a
// ledger read from its file holds them: for rows changed cell by cell after
// they were made, whose bytes are scattered over memory.
std::vector<JournalRow> packedAsRead(const std::vector<JournalRow>& rows);

} // namespace vostan::bench
