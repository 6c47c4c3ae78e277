#include "ledger/JournalSorts.h"

#include "ledger/JournalModel.h"

#include "core/Parallel.h"
#include "core/Text.h"

#include <algorithm>
#include <functional>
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

// The prefix of a cell read from its UTF-8 bytes: plain ASCII, the usual
// case, needs no text; a cell with another character in its first sixteen
// is folded as a text.
Prefix utf8Prefix(QByteArrayView utf8)
{
    Prefix p;
    const qsizetype n = std::min<qsizetype>(utf8.size(), 16);
    for (qsizetype i = 0; i < n; ++i) {
        auto c = static_cast<unsigned char>(utf8[i]);
        if (c >= 0x80)
            return textPrefix(QString::fromUtf8(utf8));
        if (c >= 'A' && c <= 'Z')
            c = static_cast<unsigned char>(c + ('a' - 'A'));
        quint64& word = i < 8 ? p.high : p.low;
        word |= quint64(c) << (8 * (7 - static_cast<int>(i % 8)));
    }
    p.exact = utf8.size() <= 16;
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

// The prefixes of fields 1 to 3 of a row's text, as six words compared in
// turn, and which of them hold their whole field.
struct SortKey {
    std::array<quint64, 6> words;
    quint32 exact; // bit n: field n + 1 is wholly in its prefix
    int index;

    Prefix prefix(int n) const
    {
        return {words[static_cast<size_t>(2 * n)], words[static_cast<size_t>(2 * n + 1)],
                (exact & (1u << n)) != 0};
    }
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

namespace {

// Compares two cells as QString::compare compares their texts, from their
// UTF-8 bytes: plain ASCII, the usual case, byte by byte (folded to lower
// case when letter case is ignored); from the first other character on, as
// texts.
int compareUtf8(QByteArrayView a, QByteArrayView b, Qt::CaseSensitivity cs)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        auto ca = static_cast<unsigned char>(a[i]);
        auto cb = static_cast<unsigned char>(b[i]);
        if (ca >= 0x80 || cb >= 0x80)
            return QString::compare(QString::fromUtf8(a.sliced(i)), QString::fromUtf8(b.sliced(i)),
                                    cs);
        if (cs == Qt::CaseInsensitive) {
            if (ca >= 'A' && ca <= 'Z')
                ca = static_cast<unsigned char>(ca + ('a' - 'A'));
            if (cb >= 'A' && cb <= 'Z')
                cb = static_cast<unsigned char>(cb + ('a' - 'A'));
        }
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Columns 0 to 13 of a row, the cells its fields are taken from.
using FieldCells = std::array<QByteArrayView, kCityColumn + 1>;

QByteArrayView cityBytes(const FieldCells& cells)
{
    return sameTextUtf8(cells[Col::Jnl], u"Sales") ? cells[kCityColumn] : QByteArrayView();
}

// Compares fields from..to (1 to 15) of two rows' texts from the rows'
// bytes.
int compareFieldBytes(const JournalRow& a, const JournalRow& b, JournalSort sort, int from, int to,
                      Qt::CaseSensitivity cs)
{
    FieldCells ca;
    FieldCells cb;
    a.utf8Cells(ca);
    b.utf8Cells(cb);
    const std::array<int, 13>& columns = reportFieldColumns(sort);
    for (int n = from; n <= std::min(to, 13); ++n) {
        const int column = columns[static_cast<size_t>(n - 1)];
        // The seconds kept as a number have no bytes; their prefix, whole,
        // orders them, so only rows equal but for letter case come here.
        const int c = column == Col::Seconds ? QString::compare(a.cell(column), b.cell(column), cs)
                                             : compareUtf8(ca[static_cast<size_t>(column)],
                                                           cb[static_cast<size_t>(column)], cs);
        if (c != 0)
            return c;
    }
    if (to >= 14 && from <= 14 && a.mark() != b.mark())
        return a.mark() ? 1 : -1; // "false" before "true"
    return to >= 15 ? compareUtf8(cityBytes(ca), cityBytes(cb), cs) : 0;
}

// The bytes of field n + 1 (any but the seconds and the mark) of a row's
// text.
QByteArrayView laterBytes(const JournalRow& row, const std::array<int, 13>& columns, int n)
{
    if (n == 14) {
        FieldCells cells;
        row.utf8Cells(cells);
        return cityBytes(cells);
    }
    return row.utf8Cell(columns[static_cast<size_t>(n)]);
}

// The prefix of field n + 1 (n from 3 to 14) of a row's text.
Prefix laterPrefix(const JournalRow& row, const std::array<int, 13>& columns, int n)
{
    if (n == 13)
        return {row.mark() ? 1u : 0u, 0, true};
    if (n == 14) {
        FieldCells cells;
        row.utf8Cells(cells);
        return utf8Prefix(cityBytes(cells));
    }
    return utf8Prefix(row.utf8Cell(columns[static_cast<size_t>(n)]));
}

// Sorting rows on the prefixes of their first three fields gives the order
// of their texts wherever those prefixes differ.  Where they agree, the
// rows whose prefix is equal form one run of the sorted keys: a run in
// which some row's field is longer than its prefix is put in order by the
// texts; otherwise the run is split by the next field's prefix the same
// way, down to the last field (many rows of a day share their reference,
// and often their description).  Rows equal in every field but for letter
// case are put in order by their texts, and equal rows keep their order.
// rowAt gives the row of a key's index.
template <typename RowAt> void sortKeys(std::vector<SortKey>& keys, JournalSort sort, RowAt rowAt)
{
    const std::array<int, 13>& columns = reportFieldColumns(sort);
    const auto textLess = [&](const SortKey& a, const SortKey& b) {
        const JournalRow& ra = rowAt(a.index);
        const JournalRow& rb = rowAt(b.index);
        int c = 0;
        for (int n = 0; n < 3 && c == 0; ++n) {
            const Prefix pa = a.prefix(n);
            const Prefix pb = b.prefix(n);
            c = comparePrefix(pa, pb);
            if (c == 0 && !(pa.exact && pb.exact))
                c = compareFieldBytes(ra, rb, sort, n + 1, n + 1, Qt::CaseInsensitive);
        }
        if (c == 0)
            c = compareFieldBytes(ra, rb, sort, 4, 15, Qt::CaseInsensitive);
        if (c == 0)
            c = compareFieldBytes(ra, rb, sort, 1, 15, Qt::CaseSensitive);
        return c != 0 ? c < 0 : a.index < b.index;
    };
    parallelSort(keys.begin(), keys.end(), [](const SortKey& a, const SortKey& b) {
        for (size_t w = 0; w < 6; ++w)
            if (a.words[w] != b.words[w])
                return a.words[w] < b.words[w];
        return a.index < b.index;
    });
    using It = std::vector<SortKey>::iterator;
    struct Later {
        Prefix prefix;
        SortKey key;
    };
    struct Whole {
        QByteArrayView bytes;
        SortKey key;
    };
    std::vector<Later> later;
    std::vector<Whole> whole;
    std::function<void(It, It, int)> settle;
    // Orders [from, to), whose fields before field n + 1 are equal ignoring
    // letter case and whose prefixes of field n + 1 are equal, by the whole
    // field n + 1, and settles each run of rows equal in it by the next.
    const auto settleByWholeField = [&](It from, It to, int n) {
        whole.clear();
        for (It it = from; it != to; ++it)
            whole.push_back({laterBytes(rowAt(it->index), columns, n), *it});
        // Rows equal in the field stay in order of the prefixes after it.
        std::sort(whole.begin(), whole.end(), [n](const Whole& a, const Whole& b) {
            const int c = compareUtf8(a.bytes, b.bytes, Qt::CaseInsensitive);
            if (c != 0)
                return c < 0;
            for (size_t w = 2 * static_cast<size_t>(n + 1); w < 6; ++w)
                if (a.key.words[w] != b.key.words[w])
                    return a.key.words[w] < b.key.words[w];
            return a.key.index < b.key.index;
        });
        std::vector<qsizetype> runs; // where each run of equal fields ends
        for (size_t i = 1; i <= whole.size(); ++i)
            if (i == whole.size() ||
                compareUtf8(whole[i - 1].bytes, whole[i].bytes, Qt::CaseInsensitive) != 0)
                runs.push_back(static_cast<qsizetype>(i));
        for (size_t i = 0; i < whole.size(); ++i)
            from[static_cast<qsizetype>(i)] = whole[i].key;
        qsizetype start = 0;
        for (qsizetype end : runs) {
            if (end - start > 1)
                settle(from + start, from + end, n + 1);
            start = end;
        }
    };
    // Orders [from, to), whose fields before field n + 1 are equal ignoring
    // letter case, and whose keys are in order of their first three
    // prefixes and their indexes.
    settle = [&](It from, It to, int n) {
        // Two rows are put in order at once.
        if (n >= 15 || to - from <= 2) {
            std::sort(from, to, textLess);
            return;
        }
        std::vector<Prefix> prefixes;
        if (n >= 3) {
            later.clear();
            for (It it = from; it != to; ++it)
                later.push_back({laterPrefix(rowAt(it->index), columns, n), *it});
            std::sort(later.begin(), later.end(), [](const Later& a, const Later& b) {
                const int c = comparePrefix(a.prefix, b.prefix);
                return c != 0 ? c < 0 : a.key.index < b.key.index;
            });
            prefixes.reserve(later.size());
            It out = from;
            for (const Later& l : later) {
                prefixes.push_back(l.prefix);
                *out++ = l.key;
            }
        }
        const auto prefixAt = [&](It it) {
            return n < 3 ? it->prefix(n) : prefixes[static_cast<size_t>(it - from)];
        };
        It start = from;
        while (start != to) {
            const Prefix first = prefixAt(start);
            It end = start + 1;
            bool exact = first.exact;
            while (end != to) {
                const Prefix p = prefixAt(end);
                if (comparePrefix(first, p) != 0)
                    break;
                exact = exact && p.exact;
                ++end;
            }
            if (end - start > 2 && !exact)
                settleByWholeField(start, end, n);
            else if (end - start > 1)
                settle(start, end, exact ? n + 1 : 15);
            start = end;
        }
    };
    settle(keys.begin(), keys.end(), 0);
}

SortKey sortKey(const JournalRow& row, const std::array<int, 13>& columns, int index)
{
    SortKey key{};
    key.index = index;
    // Every sort's first three fields are among the first nine columns.
    std::array<QByteArrayView, 9> cells;
    row.utf8Cells(cells);
    for (int n = 0; n < 3; ++n) {
        const int column = columns[static_cast<size_t>(n)];
        const Prefix p = column == Col::Seconds ? secondsPrefix(row)
                                                : utf8Prefix(cells[static_cast<size_t>(column)]);
        key.words[static_cast<size_t>(2 * n)] = p.high;
        key.words[static_cast<size_t>(2 * n + 1)] = p.low;
        if (p.exact)
            key.exact |= 1u << n;
    }
    return key;
}

} // namespace

std::vector<int> sortedOrder(const std::vector<JournalRow>& rows, JournalSort sort,
                             const std::function<void(qint64)>& step)
{
    const std::array<int, 13>& columns = reportFieldColumns(sort);
    std::vector<SortKey> keys;
    std::vector<int> undated;
    if (workerCount(rows.size()) < 2) {
        keys.reserve(rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            if (step)
                step(static_cast<qint64>(i));
            const JournalRow& row = rows[i];
            if (row.utf8Cell(Col::Date).isEmpty()) {
                undated.push_back(static_cast<int>(i));
                continue;
            }
            keys.push_back(sortKey(row, columns, static_cast<int>(i)));
        }
    } else {
        // A large journal's keys are made on several threads; the progress
        // bar is told when they are all made.
        std::vector<SortKey> all(rows.size());
        std::vector<char> dated(rows.size());
        forSlices(rows.size(), [&](size_t from, size_t to) {
            for (size_t i = from; i < to; ++i) {
                dated[i] = !rows[i].utf8Cell(Col::Date).isEmpty();
                if (dated[i])
                    all[i] = sortKey(rows[i], columns, static_cast<int>(i));
            }
        });
        if (step)
            step(static_cast<qint64>(rows.size()) - 1);
        keys.reserve(rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            if (dated[i])
                keys.push_back(all[i]);
            else
                undated.push_back(static_cast<int>(i));
        }
    }
    sortKeys(keys, sort,
             [&rows](int index) -> const JournalRow& { return rows[static_cast<size_t>(index)]; });
    std::vector<int> order;
    order.reserve(rows.size());
    for (const SortKey& k : keys)
        order.push_back(k.index);
    order.insert(order.end(), undated.begin(), undated.end());
    return order;
}

void sortRowsByText(std::vector<const JournalRow*>& rows, JournalSort sort)
{
    const std::array<int, 13>& columns = reportFieldColumns(sort);
    std::vector<SortKey> keys;
    keys.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        keys.push_back(sortKey(*rows[i], columns, static_cast<int>(i)));
    sortKeys(keys, sort,
             [&rows](int index) -> const JournalRow& { return *rows[static_cast<size_t>(index)]; });
    std::vector<const JournalRow*> sorted;
    sorted.reserve(rows.size());
    for (const SortKey& k : keys)
        sorted.push_back(rows[static_cast<size_t>(k.index)]);
    rows = std::move(sorted);
}

ReportOrder reportOrder(const JournalRows& journals, JournalSort sort,
                        const std::function<void(qint64)>& step,
                        const std::function<bool(const JournalRow&)>& keep)
{
    ReportOrder rows;
    if (!keep) {
        size_t total = 0;
        for (const std::vector<JournalRow>* journal : journals)
            total += journal->size();
        rows.reserve(total);
    }
    qint64 read = 0;
    for (const std::vector<JournalRow>* journal : journals) {
        for (const JournalRow& row : *journal) {
            if (step)
                step(read);
            if (row.utf8Cell(Col::Date).isEmpty())
                continue;
            ++read;
            if (!keep || keep(row))
                rows.push_back(&row);
        }
    }
    // Equal texts keep the order in which they were gathered.
    sortRowsByText(rows, sort);
    return rows;
}

const JournalRow* lastInReportOrder(const JournalRows& journals, JournalSort sort)
{
    // Only the rows whose first field's prefix is the greatest can come
    // last; those few are put in order by their texts.
    const int first = reportFieldColumns(sort)[0];
    const auto prefixOf = [first](const JournalRow& row) {
        return first == Col::Seconds ? secondsPrefix(row) : utf8Prefix(row.utf8Cell(first));
    };
    std::optional<Prefix> greatest;
    ReportOrder candidates;
    for (const std::vector<JournalRow>* journal : journals) {
        for (const JournalRow& row : *journal) {
            if (row.utf8Cell(Col::Date).isEmpty())
                continue;
            const Prefix p = prefixOf(row);
            const int c = greatest ? comparePrefix(p, *greatest) : 1;
            if (c < 0)
                continue;
            if (c > 0) {
                greatest = p;
                candidates.clear();
            }
            candidates.push_back(&row);
        }
    }
    if (candidates.empty())
        return nullptr;
    sortRowsByText(candidates, sort);
    return candidates.back();
}

QString reportField(const JournalRow& row, JournalSort sort, int n)
{
    return n >= 1 && n <= 15 ? fieldOf(row, sort, n) : QString();
}

void sortJournal(JournalModel& journal, JournalSort sort, const std::function<void(qint64)>& step)
{
    journal.reorderRows(sortedOrder(journal.rows(), sort, step));
}

} // namespace vostan
