/*
 * Works out plain values for the journal panes without touching a widget. The functions keep no
 * state and don't call one another; completionCutsAtHyphen answers by list name the question that
 * findCompletions takes as its cut flag.
 */
#include "ledger/PaneLogic.h"

#include "core/Text.h"

#include <QSet>
#include <algorithm>
#include <cmath>

namespace vostan {

int journalEndScrollPosition(qint64 rowCount, double listHeight, double rowHeight)
{
    if (rowHeight <= 0)
        return 0;
    // A list with fewer rows than fit gives a negative result. The clamp stands before the cast
    // because converting a double outside int's range is undefined, and the row count has 64 bits.
    const double top = static_cast<double>(rowCount) - (listHeight / rowHeight - 1) + 1;
    return static_cast<int>(std::trunc(std::clamp(top, -1e9, 1e9)));
}

std::vector<QStringList> folioItemCopies(const std::vector<JournalRow>& rows, QStringView ref)
{
    std::vector<QStringList> items;
    for (const JournalRow& row : rows) {
        if (!sameText(row.cell(Col::Ref), ref))
            continue;
        const QString account = row.cell(Col::Acct);
        if (!account.startsWith(u'4') || !row.cell(Col::Debit).isEmpty())
            continue;
        const ItemDescription item = ItemDescription::parse(row.cell(Col::Description));
        items.push_back({item.quantity, item.item, item.price, row.cell(Col::Credit), account,
                         row.cell(Col::Title)});
    }
    return items;
}

QStringList findCompletions(qint64 count, const std::function<QString(qint64)>& text,
                            QStringView typed, bool cut)
{
    QStringList found;
    if (typed.isEmpty())
        return found;
    QSet<QString> seen;
    for (qint64 row = 0; row < count; ++row) {
        const QString cell = text(row);
        if (cell.size() < typed.size() ||
            QStringView(cell).left(typed.size()).compare(typed, Qt::CaseInsensitive) != 0)
            continue;
        // The whole cell has been matched before the cut, so typing "Rent-M" finds "Rent-May" and
        // offers "Rent". A cell that begins with the hyphen leaves nothing and is skipped.
        const QString candidate = cut ? cell.section(u'-', 0, 0) : cell;
        if (candidate.isEmpty())
            continue;
        // With the cut, "Rent-May" and "rent-June" fold to the same key, and the first spelling,
        // "Rent", is the one kept.
        const QString key = candidate.toCaseFolded();
        if (seen.contains(key))
            continue;
        seen.insert(key);
        found << candidate;
    }
    std::sort(found.begin(), found.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return found;
}

bool completionCutsAtHyphen(QStringView listName)
{
    for (const char16_t* name : {u"Sales", u"Purchases", u"Retail", u"Folios"}) {
        if (sameText(listName, name))
            return true;
    }
    return false;
}

int nextTextSize(int current, int step)
{
    // The default size (0) starts the steps at 10; the steps stay within
    // sizes a list can show.
    if (current <= 0)
        return 10;
    // A step past either end stays there: 72 with a step of 1 gives 72 again.
    return std::clamp(current + step, kSmallestTextSize, kLargestTextSize);
}

} // namespace vostan
