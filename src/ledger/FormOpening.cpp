/*
 * Finds the highest number among a journal's references and works out the next check number from
 * it.
 */
#include "ledger/FormOpening.h"

#include "core/Numbers.h"

#include <algorithm>

namespace vostan {

qint64 highestReference(const JournalModel& journal,
                        const std::function<bool(const JournalRow&)>& keep)
{
    // Starting at 0 makes an empty journal, or one where keep rejects every row, return 0.
    qint64 highest = 0;
    for (const JournalRow& row : journal.rows()) {
        if (!keep || keep(row))
            highest = std::max(highest, referenceNumber(row.cell(Col::Ref)));
    }
    return highest;
}

QString nextCheckNumber(const JournalModel& bankJournal)
{
    const qint64 highest = highestReference(bankJournal);
    return highest > 0 ? referenceAfter(highest) : QString();
}

} // namespace vostan
