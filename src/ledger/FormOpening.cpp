#include "ledger/FormOpening.h"

#include "core/Numbers.h"

#include <algorithm>
#include <cmath>

namespace vostan {

namespace {

// The plain value of a reference.  Most references are whole numbers of a
// few digits, read here directly; anything else goes through the plain
// conversion.
double referenceValue(QStringView reference)
{
    if (reference.isEmpty() || reference.size() > 15)
        return plainValue(reference);
    qint64 value = 0;
    for (const QChar c : reference) {
        if (c < u'0' || c > u'9')
            return plainValue(reference);
        value = value * 10 + (c.unicode() - u'0');
    }
    return static_cast<double>(value);
}

} // namespace

double highestReference(const JournalModel& journal,
                        const std::function<bool(const JournalRow&)>& keep)
{
    double highest = 0;
    for (const JournalRow& row : journal.rows()) {
        if (!keep || keep(row))
            highest = std::max(highest, referenceValue(row.cell(Col::Ref)));
    }
    return highest;
}

QString nextAfter(double highest)
{
    return QString::number(static_cast<qint64>(std::trunc(std::min(highest + 1, 9.0e15))));
}

QString nextCheckNumber(const JournalModel& bankJournal)
{
    const double highest = highestReference(bankJournal);
    return highest > 0 ? nextAfter(highest) : QString();
}

} // namespace vostan
