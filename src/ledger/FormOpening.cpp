#include "ledger/FormOpening.h"

#include "core/Numbers.h"

#include <algorithm>
#include <cmath>

namespace vostan {

QString nextCheckNumber(const JournalModel& bankJournal)
{
    for (int row = bankJournal.rowCount() - 1; row >= 0; --row) {
        const double value = plainValue(bankJournal.cell(row, Col::Ref));
        if (value > 0)
            return QString::number(static_cast<qint64>(std::trunc(std::min(value + 1, 9.0e15))));
    }
    return {};
}

} // namespace vostan
