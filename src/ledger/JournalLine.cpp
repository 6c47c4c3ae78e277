/*
 * Converts an imported line to a journal row and merges its account and description into their
 * lists, where the first entry equal but for letter case decides between adding and keeping or
 * replacing.
 */
#include "ledger/JournalLine.h"

#include "books/LedgerData.h"
#include "core/Dates.h"
#include "core/Text.h"

namespace vostan {

JournalRow journalLineRow(QStringView line, JournalKind kind)
{
    const QList<QStringView> fields = line.split(kTab);
    const auto at = [&fields](int n) {
        // Fields count from 1, and a line that ends early gives empty texts.
        return n <= fields.size() ? fields.at(n - 1).toString() : QString();
    };
    const QString date = at(1);
    const std::optional<QDate> parsed = parseDate(date);

    QStringList cells;
    cells.reserve(12);
    // Field 7 is left out because it becomes the mark, so field 8 lands in column 6. A date that
    // does not parse is kept as written.
    cells << (parsed ? shownDate(*parsed) : date) << at(2) << at(3) << at(4) << at(5) << at(6)
          << at(8) << at(9) << (parsed ? secondsText(*parsed) : QString()) << at(10) << at(11);
    if (kind == JournalKind::Sales)
        cells << at(12);
    return JournalRow(cells, sameText(at(7), u"true"));
}

bool addMissingChartAccount(QList<ChartRow>& chart, const QString& account, const QString& title)
{
    for (const ChartRow& row : chart)
        if (sameText(row.account, account))
            return false;
    ChartRow added;
    added.account = account;
    added.title = title;
    chart.append(added);
    return true;
}

void rememberDescription(QStringList& descriptionArray, const QString& pair)
{
    const QStringView key = QStringView(pair).left(pair.indexOf(kTab));
    for (QString& entry : descriptionArray) {
        // Without this skip, a pair with an empty description would match the empty head and
        // overwrite it.
        if (entry.isEmpty())
            continue;
        if (sameText(QStringView(entry).left(entry.indexOf(kTab)), key)) {
            entry = pair;
            return;
        }
    }
    descriptionArray.append(pair);
}

} // namespace vostan
