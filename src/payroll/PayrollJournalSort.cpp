#include "payroll/PayrollJournalSort.h"

#include "core/Dates.h"
#include "core/Text.h"

#include <QSet>
#include <algorithm>
#include <numeric>

namespace vostan {

std::vector<int> payrollDateOrder(const QList<QStringList>& rows)
{
    std::vector<QString> keys;
    keys.reserve(static_cast<size_t>(rows.size()));
    for (const QStringList& row : rows) {
        // The seconds are written at a fixed width, so that the keys, compared
        // as text, follow the dates.
        const std::optional<QDate> date = parseDate(row.value(0));
        QString key = date ? secondsText(*date) : QString();
        for (int column = 0; column < 26; ++column)
            key += kTab + row.value(column);
        keys.push_back(key);
    }
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&keys](int a, int b) { return keys[a] < keys[b]; });
    return order;
}

std::vector<int> payrollNameOrder(const QList<QStringList>& rows, bool descending)
{
    std::vector<int> order(static_cast<size_t>(rows.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int compared =
            QString::compare(rows[a].value(1), rows[b].value(1), Qt::CaseInsensitive);
        return descending ? compared > 0 : compared < 0;
    });
    return order;
}

QList<QStringList> payrollEmployeeRows(const QList<QStringList>& rows)
{
    QSet<QString> seen;
    QStringList pairs;
    for (const QStringList& row : rows) {
        const QString name = row.value(1);
        const QString key = name.toCaseFolded();
        if (name.isEmpty() || seen.contains(key))
            continue;
        seen.insert(key);
        pairs << name + kTab + row.value(3);
    }
    pairs.sort();
    QList<QStringList> out;
    for (const QString& pair : std::as_const(pairs))
        out << QStringList{field(pair, 1, kTab), field(pair, 2, kTab)};
    return out;
}

} // namespace vostan
