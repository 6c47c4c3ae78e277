#include "ledger/JournalSorts.h"

#include "core/Text.h"

#include <algorithm>
#include <optional>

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

// The first sixteen characters of a field, folded to lower case, as a
// number whose order is the field's order ignoring letter case.  A field
// that is longer, or holds a character that folds to no ASCII character, is
// not wholly in its prefix (exact is false): equal prefixes then say nothing,
// while unequal ones still order the fields.
struct Prefix {
    quint64 high = 0;
    quint64 low = 0;
    bool exact = true;
};

Prefix textPrefix(QStringView text)
{
    Prefix p;
    const qsizetype n = std::min<qsizetype>(text.size(), 16);
    for (qsizetype i = 0; i < n; ++i) {
        char16_t c = text[i].unicode();
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c + (u'a' - u'A'));
        else if (c >= 0x80)
            c = QChar(c).toCaseFolded().unicode();
        quint64& word = i < 8 ? p.high : p.low;
        const int shift = 8 * (7 - static_cast<int>(i % 8));
        if (c >= 0x80) {
            word |= quint64(0xFF) << shift;
            p.exact = false;
            return p;
        }
        word |= quint64(c) << shift;
    }
    p.exact = text.size() <= 16;
    return p;
}

// The seconds column: its number orders it as its text does, since every
// writer of the column uses the one fixed-width form.  An empty cell comes
// before every date.
Prefix secondsPrefix(const JournalRow& row)
{
    if (row.seconds() == 0 && row.cell(Col::Seconds).isEmpty())
        return {};
    return {static_cast<quint64>(row.seconds()) ^ (quint64(1) << 63), 1, true};
}

// The prefix of a cell read from its stored UTF-8 when that is plain ASCII
// (no text made of it), else from its text.
Prefix fieldPrefix(const JournalRow& row, int column)
{
    if (column == Col::Seconds)
        return secondsPrefix(row);
    const QByteArrayView bytes = row.cellUtf8(column);
    Prefix p;
    const qsizetype n = std::min<qsizetype>(bytes.size(), 16);
    for (qsizetype i = 0; i < n; ++i) {
        auto c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x80)
            return textPrefix(row.cell(column));
        if (c >= 'A' && c <= 'Z')
            c = static_cast<unsigned char>(c + ('a' - 'A'));
        quint64& word = i < 8 ? p.high : p.low;
        word |= quint64(c) << (8 * (7 - static_cast<int>(i % 8)));
    }
    p.exact = bytes.size() <= 16;
    return p;
}

int comparePrefix(const Prefix& a, const Prefix& b)
{
    if (a.high != b.high)
        return a.high < b.high ? -1 : 1;
    if (a.low != b.low)
        return a.low < b.low ? -1 : 1;
    return 0;
}

// The prefixes of fields 1 to 3 of a row's text; index is the row's place
// in the gathering, the last tie-break.
struct SortKey {
    std::array<Prefix, 3> fields;
    const JournalRow* row;
    int index;
};

SortKey sortKeyOf(const JournalRow& row, const std::array<int, 13>& columns, int index)
{
    return {
        {fieldPrefix(row, columns[0]), fieldPrefix(row, columns[1]), fieldPrefix(row, columns[2])},
        &row,
        index};
}

// The order of two rows' texts from their keys: the prefixes first, the
// whole fields only where the prefixes cannot tell.
auto keyLess(JournalSort sort)
{
    return [sort](const SortKey& a, const SortKey& b) {
        int c = 0;
        for (int n = 0; n < 3 && c == 0; ++n) {
            const Prefix& pa = a.fields[static_cast<size_t>(n)];
            const Prefix& pb = b.fields[static_cast<size_t>(n)];
            c = comparePrefix(pa, pb);
            if (c == 0 && !(pa.exact && pb.exact))
                c = QString::compare(fieldOf(*a.row, sort, n + 1), fieldOf(*b.row, sort, n + 1),
                                     Qt::CaseInsensitive);
        }
        if (c == 0)
            c = compareFields(*a.row, *b.row, sort, 4, Qt::CaseInsensitive);
        if (c == 0)
            c = compareFields(*a.row, *b.row, sort, 1, Qt::CaseSensitive);
        return c != 0 ? c < 0 : a.index < b.index;
    };
}

void sortKeys(std::vector<SortKey>& keys, JournalSort sort)
{
    std::sort(keys.begin(), keys.end(), keyLess(sort));
}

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
    const bool sales = sameText(row.cell(Col::Jnl), u"Sales");
    // Room for a usual row; the finished text gives back what it did not use,
    // since a report holds one text per row of every journal.
    QString text;
    text.reserve(256);
    row.appendCells(text, reportFieldColumns(sort).data(), 13, kTab);
    text += row.mark() ? u"true" : u"false";
    text += kTab;
    if (sales)
        text += row.cell(kCityColumn);
    text.squeeze();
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

ReportOrder reportOrder(const JournalRows& journals, JournalSort sort,
                        const std::function<void(qint64)>& step,
                        const std::function<bool(const JournalRow&)>& keep)
{
    const std::array<int, 13>& columns = reportFieldColumns(sort);
    std::vector<SortKey> keys;
    if (!keep) {
        size_t total = 0;
        for (const std::vector<JournalRow>* rows : journals)
            total += rows->size();
        keys.reserve(total);
    }
    int read = 0;
    for (const std::vector<JournalRow>* rows : journals) {
        for (const JournalRow& row : *rows) {
            if (step)
                step(read);
            if (row.cellUtf8(Col::Date).isEmpty())
                continue;
            const int index = read++;
            if (keep && !keep(row))
                continue;
            keys.push_back(sortKeyOf(row, columns, index));
        }
    }
    sortKeys(keys, sort);
    ReportOrder order;
    order.reserve(keys.size());
    for (const SortKey& k : keys)
        order.push_back(k.row);
    return order;
}

const JournalRow* lastInReportOrder(const JournalRows& journals, JournalSort sort)
{
    const std::array<int, 13>& columns = reportFieldColumns(sort);
    const auto less = keyLess(sort);
    std::optional<SortKey> last;
    int index = 0;
    for (const std::vector<JournalRow>* rows : journals) {
        for (const JournalRow& row : *rows) {
            // A first field that sorts before the last one's rules the row
            // out without its other fields.
            if (last && comparePrefix(fieldPrefix(row, columns[0]), last->fields[0]) < 0)
                continue;
            if (row.cellUtf8(Col::Date).isEmpty())
                continue;
            const int at = index++;
            const SortKey key = sortKeyOf(row, columns, at);
            if (!last || less(*last, key))
                last = key;
        }
    }
    return last ? last->row : nullptr;
}

QString reportField(const JournalRow& row, JournalSort sort, int n)
{
    return n >= 1 && n <= 15 ? fieldOf(row, sort, n) : QString();
}

std::vector<int> sortedOrder(const std::vector<JournalRow>& rows, JournalSort sort,
                             const std::function<void(qint64)>& step)
{
    // Sorting the rows on their first three fields, and on the rest only when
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
        keys.push_back(sortKeyOf(row, columns, static_cast<int>(i)));
    }
    sortKeys(keys, sort);
    std::vector<int> order;
    order.reserve(rows.size());
    for (const SortKey& k : keys)
        order.push_back(k.index);
    order.insert(order.end(), undated.begin(), undated.end());
    return order;
}

} // namespace vostan
