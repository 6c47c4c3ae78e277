#pragma once
// Synthetic journals for the benchmarks: rows shaped like those of a busy
// bank journal, the same for every run.
#include "core/Journal.h"

#include <QList>
#include <QStringList>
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

// count payroll-journal rows (26 cells) of a weekly payroll of a hundred
// employees from January 2015, in date order: the rows of one pay date share
// it, as a real journal's do.  The seed fixes the amounts.
QList<QStringList> generatePayroll(int count, unsigned seed = 1904);

} // namespace vostan::bench
