#include "entry/EntryReferences.h"

#include "core/Numbers.h"
#include "core/Text.h"

#include <algorithm>
#include <cmath>

namespace vostan {

namespace {

QString oneMore(const QString& reference)
{
    const double next = std::min(std::trunc(plainValue(reference)) + 1, 9.0e15);
    return next > 0 ? QString::number(static_cast<qint64>(next)) : QStringLiteral("1");
}

} // namespace

QString nextReferenceAfterLastRow(const JournalModel& journal)
{
    if (journal.rowCount() == 0)
        return QStringLiteral("1");
    return oneMore(journal.cell(journal.rowCount() - 1, Col::Ref));
}

QString nextCashSheetNumber(const JournalModel& retail)
{
    for (int row = retail.rowCount() - 1; row >= 0; --row) {
        if (sameText(retail.cell(row, Col::Jnl), u"Cash"))
            return oneMore(retail.cell(row, Col::Ref));
    }
    return QStringLiteral("1");
}

} // namespace vostan
