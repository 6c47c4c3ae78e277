#include "ledger/FormOpening.h"

#include "core/Numbers.h"

#include <algorithm>
#include <cmath>

namespace vostan {

QString nextCheckNumber(const JournalModel& bankJournal)
{
    double highest = 0;
    for (const JournalRow& row : bankJournal.rows())
        highest = std::max(highest, plainValue(row.cell(Col::Ref)));
    if (!(highest > 0))
        return {};
    return QString::number(static_cast<qint64>(std::trunc(std::min(highest + 1, 9.0e15))));
}

} // namespace vostan
