#include "books/AmountCells.h"

#include "core/Text.h"

#include <algorithm>
#include <cmath>

namespace vostan {

namespace {

// Below half a cent an amount shows as zero, and zero stays empty.
bool roundsToZero(double value)
{
    return !(std::fabs(value) >= 0.005);
}

} // namespace

QString amountCell(double value)
{
    if (roundsToZero(value))
        return QString();
    return plainCents(value).text();
}

QByteArrayView amountCellUtf8(double value, PlainCents& room)
{
    if (roundsToZero(value))
        return QByteArrayView();
    room = plainCents(value);
    return room.view();
}

QString storedCellText(int column, const QString& text)
{
    return isAmountColumn(column) ? amountCell(cellAmount(text)) : text;
}

JournalRow storedRow(JournalRow row)
{
    // Only a cell not in the one form is written again: most rows are so
    // already, and then keep their bytes.
    for (const int column : {Col::Debit, Col::Credit}) {
        const QByteArrayView cell = row.utf8Cell(column);
        PlainCents room;
        const QByteArrayView stored = amountCellUtf8(cellAmount(cell), room);
        if (stored != cell)
            row.setCell(column, QString::fromUtf8(stored));
    }
    return row;
}

bool movesBank(JournalKind journal, QByteArrayView journalWord, QByteArrayView description)
{
    if (journal != JournalKind::Cash)
        return false;
    // Journal words are plain ASCII: a word in other letters is neither.
    const auto same = [](QByteArrayView bytes, QByteArrayView word) {
        return bytes.size() == word.size() &&
               std::equal(bytes.begin(), bytes.end(), word.begin(), [](char a, char b) {
                   return (a >= 'A' && a <= 'Z' ? a + ('a' - 'A') : a) == b;
               });
    };
    // Lengths first: most rows carry other words, and this runs per row.
    if (journalWord.size() != 4)
        return false;
    return same(journalWord, "bank") || (same(journalWord, "cash") && same(description, "deposit"));
}

bool movesBank(JournalKind journal, QStringView journalWord, QStringView description)
{
    if (journal != JournalKind::Cash || journalWord.size() != 4)
        return false;
    return sameText(journalWord, u"Bank") ||
           (sameText(journalWord, u"Cash") && description.size() == 7 &&
            sameText(description, u"Deposit"));
}

} // namespace vostan
