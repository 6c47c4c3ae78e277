#include "ledger/JournalSorts.h"

#include "core/Text.h"

#include <algorithm>

namespace vostan {

namespace {

constexpr int kCityColumn = 13;

// Fields 14 and 15 of a text, after the thirteen cells.
QString markWord(const JournalRow& row)
{
    return row.mark() ? QStringLiteral("true") : QStringLiteral("false");
}

QString cityField(const JournalRow& row)
{
    return sameText(row.cell(Col::Jnl), u"Sales") ? row.cell(kCityColumn) : QString();
}

// The text of field n (1 to 15) of a row's text, without its TAB.
QString fieldOf(const JournalRow& row, JournalSort sort, int n)
{
    if (n <= 13)
        return row.cell(reportFieldColumns(sort)[static_cast<size_t>(n - 1)]);
    if (n == 14)
        return markWord(row);
    return cityField(row);
}

// Compares fields from..15 of two rows' texts.
int compareFields(const JournalRow& a, const JournalRow& b, JournalSort sort, int from,
                  Qt::CaseSensitivity cs)
{
    for (int n = from; n <= 15; ++n) {
        const int c = QString::compare(fieldOf(a, sort, n), fieldOf(b, sort, n), cs);
        if (c != 0)
            return c;
    }
    return 0;
}

struct SortKey {
    QString first;  // field 1
    QString second; // field 2
    int index;
};

} // namespace

const std::array<int, 13>& reportFieldColumns(JournalSort sort)
{
    static const std::array<int, 13> byDate{8, 2, 0, 1, 3, 4, 5, 6, 7, 9, 10, 11, 12};
    static const std::array<int, 13> byDescription{1, 8, 0, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12};
    static const std::array<int, 13> byAccount{3, 8, 2, 0, 1, 4, 5, 6, 7, 9, 10, 11, 12};
    static const std::array<int, 13> byJournal{6, 8, 2, 0, 1, 3, 4, 5, 7, 9, 10, 11, 12};
    switch (sort) {
    case JournalSort::Date:
        return byDate;
    case JournalSort::Description:
        return byDescription;
    case JournalSort::Account:
        return byAccount;
    case JournalSort::Journal:
        break;
    }
    return byJournal;
}

int journalWordField(JournalSort sort)
{
    return sort == JournalSort::Journal ? 1 : 8;
}

QString reportRow(const JournalRow& row, JournalSort sort)
{
    const QStringList cells = row.cells();
    const auto cellAt = [&cells](int column) {
        return column < cells.size() ? QStringView(cells.at(column)) : QStringView();
    };
    qsizetype length = 20;
    for (const QString& c : cells)
        length += c.size() + 1;
    QString text;
    text.reserve(length);
    for (int column : reportFieldColumns(sort)) {
        text += cellAt(column);
        text += kTab;
    }
    text += row.mark() ? u"true" : u"false";
    text += kTab;
    if (sameText(cellAt(Col::Jnl), u"Sales"))
        text += cellAt(kCityColumn);
    return text;
}

int compareReportText(QStringView a, QStringView b)
{
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c : a.compare(b, Qt::CaseSensitive);
}

void sortReportTexts(QStringList& texts)
{
    std::sort(texts.begin(), texts.end(),
              [](const QString& a, const QString& b) { return reportTextLess(a, b); });
}

void appendReportRows(const std::vector<JournalRow>& rows, JournalSort sort, QStringList& into,
                      QStringList* alsoInto, const std::function<void(qint64)>& step)
{
    for (const JournalRow& row : rows) {
        if (step)
            step(into.size() - 1);
        if (row.cell(Col::Date).isEmpty())
            continue;
        QString text = reportRow(row, sort);
        if (alsoInto)
            alsoInto->append(text);
        into.append(std::move(text));
    }
}

std::vector<int> sortedOrder(const std::vector<JournalRow>& rows, JournalSort sort,
                             const std::function<void(qint64)>& step)
{
    // Sorting the rows on their first two fields, and on the rest only when
    // those are equal, gives the order of their texts without building them.
    const std::array<int, 13>& columns = reportFieldColumns(sort);
    std::vector<SortKey> keys;
    keys.reserve(rows.size());
    std::vector<int> undated;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (step)
            step(static_cast<qint64>(i));
        const JournalRow& row = rows[i];
        if (row.cell(Col::Date).isEmpty()) {
            undated.push_back(static_cast<int>(i));
            continue;
        }
        keys.push_back({row.cell(columns[0]), row.cell(columns[1]), static_cast<int>(i)});
    }
    const auto compare = [&](const SortKey& a, const SortKey& b, Qt::CaseSensitivity cs) {
        int c = QString::compare(a.first, b.first, cs);
        if (c == 0)
            c = QString::compare(a.second, b.second, cs);
        if (c == 0)
            c = compareFields(rows[static_cast<size_t>(a.index)],
                              rows[static_cast<size_t>(b.index)], sort, 3, cs);
        return c;
    };
    std::sort(keys.begin(), keys.end(), [&](const SortKey& a, const SortKey& b) {
        const int c = compare(a, b, Qt::CaseInsensitive);
        if (c != 0)
            return c < 0;
        const int s = compare(a, b, Qt::CaseSensitive);
        return s != 0 ? s < 0 : a.index < b.index;
    });
    std::vector<int> order;
    order.reserve(rows.size());
    for (const SortKey& k : keys)
        order.push_back(k.index);
    order.insert(order.end(), undated.begin(), undated.end());
    return order;
}

} // namespace vostan
