/*
 * Offers the number a new entry starts with, one above the highest reference found.
 */
#include "entry/EntryReferences.h"

#include "core/Numbers.h"
#include "core/Text.h"
#include "ledger/FormOpening.h"

namespace vostan {

namespace {

QString oneMore(qint64 highest)
{
    // A highest reference of 0 or below counts as none.
    return highest > 0 ? referenceAfter(highest) : QStringLiteral("1");
}

} // namespace

QString nextReferenceNumber(const JournalModel& journal)
{
    return oneMore(highestReference(journal));
}

QString nextCashSheetNumber(const JournalModel& retail)
{
    return oneMore(highestReference(
        retail, [](const JournalRow& row) { return sameText(row.cell(Col::Jnl), u"Cash"); }));
}

} // namespace vostan
