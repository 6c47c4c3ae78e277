#include "ledger/JournalSorts.h"

#include "books/JournalModel.h"

#include "core/MemoryUse.h"
#include "core/Parallel.h"
#include "core/Text.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <numeric>
#include <optional>
#include <thread>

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
    // Plain ASCII, the usual text of a row, in one pass: letters folded to
    // lower case, the first difference in letter case kept for equal texts.
    // Where the texts differ in another character the toolkit's comparison
    // decides, whole texts, since its folding of other letters (the Kelvin
    // sign, surrogate pairs) is its own.
    const qsizetype n = std::min(a.size(), b.size());
    const char16_t* pa = a.utf16();
    const char16_t* pb = b.utf16();
    int byCase = 0;
    for (qsizetype i = 0; i < n; ++i) {
        char16_t ca = pa[i];
        char16_t cb = pb[i];
        if (ca == cb)
            continue;
        if (ca >= 0x80 || cb >= 0x80) {
            const int c = a.compare(b, Qt::CaseInsensitive);
            return c != 0 ? c : a.compare(b, Qt::CaseSensitive);
        }
        if (byCase == 0)
            byCase = ca < cb ? -1 : 1;
        if (ca >= 'A' && ca <= 'Z')
            ca = char16_t(ca + ('a' - 'A'));
        if (cb >= 'A' && cb <= 'Z')
            cb = char16_t(cb + ('a' - 'A'));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return byCase;
}

void sortReportTexts(QStringList& texts)
{
    // Most texts differ within their first four characters.  Those of each
    // text, folded as the comparison folds them, are kept beside it in one
    // number, so that most comparisons read no text at all; texts whose
    // numbers agree, or that begin with other than plain ASCII, are compared
    // whole.  A text shorter than four ends in zeros, which puts it before
    // the longer texts it begins, as the comparison does.
    struct Keyed {
        quint64 key;
        bool plain;
        qsizetype index;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(static_cast<size_t>(texts.size()));
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QString& text = texts.at(i);
        quint64 key = 0;
        bool plain = true;
        for (qsizetype k = 0; k < 4; ++k) {
            char16_t c = k < text.size() ? text.at(k).unicode() : char16_t(0);
            if (c >= 0x80) {
                plain = false;
                break;
            }
            if (c >= 'A' && c <= 'Z')
                c = char16_t(c + ('a' - 'A'));
            key = (key << 16) | c;
        }
        keyed.push_back({key, plain, i});
    }
    std::sort(keyed.begin(), keyed.end(), [&texts](const Keyed& a, const Keyed& b) {
        if (a.plain && b.plain && a.key != b.key)
            return a.key < b.key;
        return reportTextLess(texts.at(a.index), texts.at(b.index));
    });
    QStringList sorted;
    sorted.reserve(texts.size());
    for (const Keyed& item : keyed)
        sorted.append(std::move(texts[item.index]));
    texts = std::move(sorted);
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

// A key word holds eight characters of a field, folded to lower case, the
// first in the high byte, so that the words of two fields compare as the
// fields do ignoring letter case.  A field longer than its words, or with a
// character that folds to no ASCII character (its byte is 0xFF and it ends
// the words) or a NUL (which reads as the padding after a shorter field), is
// not wholly in them: equal words then say nothing, while unequal ones
// still order the fields.
constexpr int kWordChars = 8;

bool textWords(QStringView text, quint64* words, int count)
{
    std::fill_n(words, count, 0);
    const qsizetype room = qsizetype(count) * kWordChars;
    bool exact = text.size() <= room;
    for (qsizetype i = 0; i < std::min(text.size(), room); ++i) {
        char16_t c = text[i].unicode();
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c + (u'a' - u'A'));
        else if (c >= 0x80)
            c = QChar(c).toCaseFolded().unicode();
        const int shift = 8 * (kWordChars - 1 - static_cast<int>(i % kWordChars));
        if (c >= 0x80) {
            words[i / kWordChars] |= quint64(0xFF) << shift;
            return false;
        }
        exact = exact && c != 0;
        words[i / kWordChars] |= quint64(c) << shift;
    }
    return exact;
}

// The same from a cell's UTF-8 bytes: plain ASCII, the usual case, needs no
// text.
bool utf8Words(QByteArrayView utf8, quint64* words, int count)
{
    std::fill_n(words, count, 0);
    const qsizetype room = qsizetype(count) * kWordChars;
    bool exact = utf8.size() <= room;
    for (qsizetype i = 0; i < std::min(utf8.size(), room); ++i) {
        auto c = static_cast<unsigned char>(utf8[i]);
        if (c >= 0x80)
            return textWords(QString::fromUtf8(utf8), words, count);
        if (c >= 'A' && c <= 'Z')
            c = static_cast<unsigned char>(c + ('a' - 'A'));
        exact = exact && c != 0;
        words[i / kWordChars] |= quint64(c)
                                 << (8 * (kWordChars - 1 - static_cast<int>(i % kWordChars)));
    }
    return exact;
}

// The seconds column as one word: its number orders it as its text does,
// since every writer of the column uses the one fixed-width form.  An
// empty cell comes before every date.
quint64 secondsWord(const JournalRow& row, QByteArrayView cell)
{
    if (row.seconds() == 0 && row.secondsDigits() == 0 && cell.isEmpty())
        return 0;
    return static_cast<quint64>(row.seconds()) ^ (quint64(1) << 63);
}

// How fields 1 to 3 of a sort lie in a key's four words: the seconds in
// one word, a text field among the first two in two words (sixteen
// characters), the third field in what is left.
constexpr int kKeyWords = 4;

struct KeyField {
    int column;
    int word;  // its first word
    int count; // how many words it has
};

using KeyLayout = std::array<KeyField, 3>;

KeyLayout keyLayout(JournalSort sort)
{
    const std::array<int, 13>& columns = reportFieldColumns(sort);
    KeyLayout layout{};
    int word = 0;
    for (size_t n = 0; n < layout.size(); ++n) {
        const int column = columns[n];
        const int count = column == Col::Seconds ? 1 : (n < 2 ? 2 : kKeyWords - word);
        layout[n] = {column, word, count};
        word += count;
    }
    return layout;
}

// A dated row's place in a sort: the words of its first three fields, which
// of them hold their whole field, and the row's index.
struct SortKey {
    std::array<quint64, kKeyWords> words;
    quint32 index;
    quint32 exact; // bit n: field n + 1 is wholly in its words
};

constexpr quint32 kUndated = 1u << 31; // in exact: the row has no date

bool keyLess(const SortKey& a, const SortKey& b)
{
    for (size_t w = 0; w < kKeyWords; ++w)
        if (a.words[w] != b.words[w])
            return a.words[w] < b.words[w];
    return a.index < b.index;
}

// How many of a row's first cells its key is made from: the date's and
// those of the layout's text fields; the seconds, which a row mostly keeps as
// a number, are read from the row.
size_t keyCells(const KeyLayout& layout)
{
    int last = Col::Date;
    for (const KeyField& f : layout)
        if (f.column != Col::Seconds)
            last = std::max(last, f.column);
    return static_cast<size_t>(last + 1);
}

// With setApart, a row without a date gets only kUndated.  cellCount is
// keyCells(layout).
SortKey sortKey(const JournalRow& row, const KeyLayout& layout, size_t cellCount, quint32 index,
                bool setApart)
{
    SortKey key{};
    key.index = index;
    // Every sort's first three fields are among the first nine columns; the
    // seconds are read as a cell only where the row keeps them as text.
    std::array<QByteArrayView, Col::Seconds + 1> cells;
    row.utf8Cells(std::span(cells.data(), row.secondsDigits() > 0 ? cellCount : cells.size()));
    if (setApart && cells[Col::Date].isEmpty()) {
        key.exact = kUndated;
        return key;
    }
    for (size_t n = 0; n < layout.size(); ++n) {
        const KeyField& f = layout[n];
        const QByteArrayView cell = cells[static_cast<size_t>(f.column)];
        quint64* words = key.words.data() + f.word;
        if (f.column == Col::Seconds) {
            *words = secondsWord(row, cell);
            key.exact |= 1u << n;
        } else if (utf8Words(cell, words, f.count)) {
            key.exact |= 1u << n;
        }
    }
    return key;
}

// Fields 4 to 9 of a sort, which never hold the seconds, are read as one
// word each when rows tie on their first three fields.
constexpr int kTailWords = 6;
constexpr int kFirstTailField = 4;

// Fields 4 to 9 of a row, as the settling of rows tied on their first three
// fields reads them: a word each, which of them hold their whole field, and
// the row.
struct LaterFields {
    std::array<quint64, kTailWords> words;
    quint32 exact; // bit t: field 4 + t is wholly in its word
    const JournalRow* row;
};

LaterFields laterFields(const JournalRow& row, const std::array<int, 13>& columns)
{
    // Fields 4 to 9 of every sort are among the first eight columns.
    std::array<QByteArrayView, Col::Title + 1> cells;
    row.utf8Cells(cells);
    LaterFields later{};
    later.row = &row;
    for (int w = 0; w < kTailWords; ++w) {
        const auto column =
            static_cast<size_t>(columns[static_cast<size_t>(kFirstTailField - 1 + w)]);
        if (utf8Words(cells[column], &later.words[static_cast<size_t>(w)], 1))
            later.exact |= 1u << w;
    }
    return later;
}

// Puts in order the rows whose keys, sorted, tie: rows whose first three
// fields are wholly in their words and equal are put in order by their
// later fields; where a field's words are equal but do not hold it, the rows
// are put in order by the whole field first.  Rows equal in every field but
// for letter case are put in order by their texts; equal rows keep their
// order.  rowAt gives the row of a key's index.
template <typename RowAt> class TieSettler {
public:
    using It = std::vector<SortKey>::iterator;

    TieSettler(JournalSort sort, const KeyLayout& layout, RowAt rowAt)
        : m_sort(sort), m_columns(reportFieldColumns(sort)), m_layout(layout), m_rowAt(rowAt)
    {
    }

    // Calls tie(from, to, n) for each run of [from, to), sorted keys whose
    // fields before field n + 1 are equal ignoring letter case, that the keys
    // alone do not put in order: n is 3 for rows whose first three fields
    // are equal, else the field whose words do not hold it.
    template <typename Tie> void findTies(It from, It to, int n, Tie tie) const
    {
        if (to - from < 2)
            return;
        if (n == 3) {
            tie(from, to, n);
            return;
        }
        const KeyField& f = m_layout[static_cast<size_t>(n)];
        const auto first = static_cast<size_t>(f.word);
        const auto last = first + static_cast<size_t>(f.count);
        const quint32 bit = 1u << n;
        for (It start = from; start != to;) {
            It end = start + 1;
            bool exact = (start->exact & bit) != 0;
            while (end != to &&
                   std::equal(start->words.begin() + first, start->words.begin() + last,
                              end->words.begin() + first)) {
                exact = exact && (end->exact & bit) != 0;
                ++end;
            }
            if (end - start > 1) {
                if (exact)
                    findTies(start, end, n + 1, tie);
                else
                    tie(start, end, n);
            }
            start = end;
        }
    }

    // Puts a run that findTies gave in order.
    void settle(It from, It to, int n)
    {
        if (n == 3)
            byLaterFields(from, to);
        else
            byWholeField(from, to, n);
    }

    // A run that findTies gave.
    struct Run {
        It from;
        It to;
        int n;
    };

    // Puts the runs [first, last) in order.  The later fields of the rows of
    // the runs tied on their first three fields are read first, one row
    // after the other in the runs' order, each row asked for some rows
    // ahead: the rows lie anywhere in memory, and their fetches overlap.
    void settleRuns(const Run* first, const Run* last)
    {
        m_batch.clear();
        for (const Run* r = first; r != last; ++r)
            if (r->n == 3)
                for (It it = r->from; it != r->to; ++it)
                    m_batch.push_back(&m_rowAt(it->index));
        m_later.resize(m_batch.size());
        constexpr size_t kRowsAhead = 16;
        constexpr size_t kCellsAhead = 8;
        for (size_t i = 0; i < m_batch.size(); ++i) {
            if (i + kRowsAhead < m_batch.size())
                __builtin_prefetch(m_batch[i + kRowsAhead]);
            if (i + kCellsAhead < m_batch.size())
                m_batch[i + kCellsAhead]->prefetch();
            m_later[i] = laterFields(*m_batch[i], m_columns);
        }
        size_t at = 0;
        for (const Run* r = first; r != last; ++r) {
            if (r->n == 3) {
                byLaterFields(r->from, r->to, m_later.data() + at);
                at += static_cast<size_t>(r->to - r->from);
            } else {
                byWholeField(r->from, r->to, r->n);
            }
        }
    }

private:
    // The rows of a run lie anywhere in memory: asking for all of them
    // before reading any lets their fetches overlap.
    void prefetchRows(It from, It to) const
    {
        for (It it = from; it != to; ++it)
            __builtin_prefetch(&m_rowAt(it->index));
        for (It it = from; it != to; ++it)
            m_rowAt(it->index).prefetch();
    }

    struct Whole {
        QByteArrayView bytes;
        SortKey key;
    };

    // Orders [from, to), whose fields before field n + 1 are equal ignoring
    // letter case and whose words of field n + 1 are equal, by the whole
    // field n + 1, and then each run of rows equal in it by the fields after.
    void byWholeField(It from, It to, int n)
    {
        const KeyField& f = m_layout[static_cast<size_t>(n)];
        std::vector<Whole>& whole = m_whole[static_cast<size_t>(n)];
        whole.clear();
        prefetchRows(from, to);
        bool same = true;
        for (It it = from; it != to; ++it) {
            whole.push_back({m_rowAt(it->index).utf8Cell(f.column), *it});
            same = same && whole.back().bytes == whole.front().bytes;
        }
        // Many rows share a long field (a payee's name) byte for byte: their
        // keys are in order of the fields after it already.
        if (same) {
            findTies(from, to, n + 1, [this](It a, It b, int m) { settle(a, b, m); });
            return;
        }
        // Rows equal in the field stay in order of the words after it.
        const auto after = static_cast<size_t>(f.word + f.count);
        std::sort(whole.begin(), whole.end(), [after](const Whole& a, const Whole& b) {
            const int c = compareUtf8(a.bytes, b.bytes, Qt::CaseInsensitive);
            if (c != 0)
                return c < 0;
            for (size_t w = after; w < kKeyWords; ++w)
                if (a.key.words[w] != b.key.words[w])
                    return a.key.words[w] < b.key.words[w];
            return a.key.index < b.key.index;
        });
        for (size_t i = 0; i < whole.size(); ++i)
            from[static_cast<qsizetype>(i)] = whole[i].key;
        for (size_t start = 0; start < whole.size();) {
            size_t end = start + 1;
            while (end < whole.size() &&
                   compareUtf8(whole[start].bytes, whole[end].bytes, Qt::CaseInsensitive) == 0)
                ++end;
            if (end - start > 1)
                findTies(from + static_cast<qsizetype>(start), from + static_cast<qsizetype>(end),
                         n + 1, [this](It a, It b, int m) { settle(a, b, m); });
            start = end;
        }
    }

    // Orders [from, to), whose first three fields are equal ignoring letter
    // case, by the later fields: fields 4 to 9 as words, or where a field
    // does not fit its word in some row, as the place of its text among the
    // run's texts of that field; the rest only where those tie.  later, when
    // given, holds the later fields of the run's rows; else they are read
    // here.
    void byLaterFields(It from, It to, const LaterFields* later = nullptr)
    {
        if (!later) {
            prefetchRows(from, to);
            m_read.clear();
            for (It it = from; it != to; ++it)
                m_read.push_back(laterFields(m_rowAt(it->index), m_columns));
            later = m_read.data();
        }
        m_runKeys.assign(from, to);
        m_tied.resize(m_runKeys.size());
        quint32 allExact = (1u << kTailWords) - 1;
        for (size_t i = 0; i < m_tied.size(); ++i) {
            m_tied[i] = {later[i], static_cast<quint32>(i)};
            allExact &= later[i].exact;
        }
        for (int w = 0; w < kTailWords; ++w)
            if ((allExact & (1u << w)) == 0)
                placeField(w);
        std::sort(m_tied.begin(), m_tied.end(), [this](const Tied& a, const Tied& b) {
            for (size_t w = 0; w < kTailWords; ++w)
                if (a.fields.words[w] != b.fields.words[w])
                    return a.fields.words[w] < b.fields.words[w];
            const JournalRow& left = *a.fields.row;
            const JournalRow& right = *b.fields.row;
            int c = compareFieldBytes(left, right, m_sort, kFirstTailField + kTailWords, 15,
                                      Qt::CaseInsensitive);
            if (c == 0)
                c = compareFieldBytes(left, right, m_sort, 1, 15, Qt::CaseSensitive);
            return c != 0 ? c < 0 : m_runKeys[a.at].index < m_runKeys[b.at].index;
        });
        It out = from;
        for (const Tied& t : m_tied)
            *out++ = m_runKeys[t.at];
    }

    // Field 4 + w of the tied rows, some of which do not fit their word:
    // each row's word becomes the place of its text among the rows' texts of
    // the field, texts equal ignoring letter case taking the same place.
    // Many rows of a run share a long field (a payee's name) byte for byte.
    void placeField(int w)
    {
        const int column = m_columns[static_cast<size_t>(kFirstTailField - 1 + w)];
        const size_t count = m_tied.size();
        for (const Tied& t : m_tied)
            t.fields.row->prefetch();
        m_fieldBytes.resize(count);
        bool same = true;
        for (size_t i = 0; i < count; ++i) {
            m_fieldBytes[i] = m_tied[i].fields.row->utf8Cell(column);
            same = same && m_fieldBytes[i] == m_fieldBytes[0];
        }
        const auto word = static_cast<size_t>(w);
        if (same) {
            for (Tied& t : m_tied)
                t.fields.words[word] = 0;
            return;
        }
        m_byText.resize(count);
        std::iota(m_byText.begin(), m_byText.end(), size_t(0));
        std::sort(m_byText.begin(), m_byText.end(), [this](size_t a, size_t b) {
            return compareUtf8(m_fieldBytes[a], m_fieldBytes[b], Qt::CaseInsensitive) < 0;
        });
        quint64 place = 0;
        for (size_t k = 0; k < count; ++k) {
            if (k > 0 && compareUtf8(m_fieldBytes[m_byText[k - 1]], m_fieldBytes[m_byText[k]],
                                     Qt::CaseInsensitive) != 0)
                ++place;
            m_tied[m_byText[k]].fields.words[word] = place;
        }
    }

    struct Tied {
        LaterFields fields;
        quint32 at; // the key's place in the run
    };

    JournalSort m_sort;
    const std::array<int, 13>& m_columns;
    const KeyLayout& m_layout;
    RowAt m_rowAt;
    std::array<std::vector<Whole>, 3> m_whole;
    std::vector<LaterFields> m_read;
    std::vector<const JournalRow*> m_batch;
    std::vector<LaterFields> m_later;
    std::vector<SortKey> m_runKeys;
    std::vector<Tied> m_tied;
    std::vector<QByteArrayView> m_fieldBytes;
    std::vector<size_t> m_byText;
};

// Sorting rows on the words of their first three fields gives the order of
// their texts wherever those differ; the runs that tie are then settled,
// a large journal's on several threads.
template <typename RowAt>
void sortKeys(std::vector<SortKey>& keys, JournalSort sort, const KeyLayout& layout, RowAt rowAt)
{
    parallelSort(keys, [](const SortKey& a, const SortKey& b) { return keyLess(a, b); });
    using Settler = TieSettler<RowAt>;
    using It = typename Settler::It;
    using Run = typename Settler::Run;
    std::vector<Run> runs;
    // Runs taken together, about this many rows at a time.
    constexpr size_t kBatchRows = 4096;
    std::vector<size_t> batches{0};
    size_t tied = 0;
    size_t inBatch = 0;
    Settler(sort, layout, rowAt).findTies(keys.begin(), keys.end(), 0, [&](It from, It to, int n) {
        runs.push_back({from, to, n});
        tied += static_cast<size_t>(to - from);
        inBatch += static_cast<size_t>(to - from);
        if (inBatch >= kBatchRows) {
            batches.push_back(runs.size());
            inBatch = 0;
        }
    });
    if (batches.back() != runs.size())
        batches.push_back(runs.size());
    const size_t workers = std::min(workerCount(tied, 20'000), batches.size() - 1);
    if (workers < 2) {
        Settler(sort, layout, rowAt).settleRuns(runs.data(), runs.data() + runs.size());
        return;
    }
    // The runs are apart from one another: each thread takes the next batch
    // of them left until none is.
    std::atomic<size_t> next{0};
    std::vector<std::thread> threads;
    for (size_t w = 0; w < workers; ++w)
        threads.emplace_back([&] {
            Settler settler(sort, layout, rowAt);
            for (size_t i = next++; i + 1 < batches.size(); i = next++)
                settler.settleRuns(runs.data() + batches[i], runs.data() + batches[i + 1]);
        });
    for (std::thread& t : threads)
        t.join();
}

// The keys of count rows sorted by the rows' texts.  With undated given,
// the rows without a date are left out of the keys and their indexes put
// there in list order.
template <typename RowAt>
std::vector<SortKey> sortedKeys(size_t count, JournalSort sort, RowAt rowAt,
                                std::vector<int>* undated, const std::function<void(qint64)>& step)
{
    const KeyLayout layout = keyLayout(sort);
    const size_t cellCount = keyCells(layout);
    // Each row's cells lie apart from the row: the cells of a row some way
    // ahead are asked for before they are read.
    constexpr size_t kAhead = 8;
    std::vector<SortKey> keys;
    keys.reserve(count);
    adviseLargePages(keys.data(), count * sizeof(SortKey));
    keys.resize(count);
    if (workerCount(count) < 2) {
        for (size_t i = 0; i < count; ++i) {
            if (step)
                step(static_cast<qint64>(i));
            if (i + kAhead < count)
                rowAt(static_cast<quint32>(i + kAhead)).prefetch();
            keys[i] = sortKey(rowAt(static_cast<quint32>(i)), layout, cellCount,
                              static_cast<quint32>(i), undated != nullptr);
        }
    } else {
        // A large journal's keys are made on several threads; the progress
        // bar is told when they are all made.
        forSlices(count, [&](size_t from, size_t to) {
            for (size_t i = from; i < to; ++i) {
                if (i + kAhead < to)
                    rowAt(static_cast<quint32>(i + kAhead)).prefetch();
                keys[i] = sortKey(rowAt(static_cast<quint32>(i)), layout, cellCount,
                                  static_cast<quint32>(i), undated != nullptr);
            }
        });
        if (step && count > 0)
            step(static_cast<qint64>(count) - 1);
    }
    size_t dated = 0;
    for (size_t i = 0; i < count && undated; ++i) {
        if (keys[i].exact & kUndated) {
            undated->push_back(static_cast<int>(i));
        } else {
            keys[dated++] = keys[i];
        }
    }
    if (undated)
        keys.resize(dated);
    sortKeys(keys, sort, layout, rowAt);
    return keys;
}

} // namespace

std::vector<int> sortedOrder(const std::vector<JournalRow>& rows, JournalSort sort,
                             const std::function<void(qint64)>& step)
{
    std::vector<int> undated;
    const std::vector<SortKey> keys = sortedKeys(
        rows.size(), sort, [&rows](quint32 index) -> const JournalRow& { return rows[index]; },
        &undated, step);
    std::vector<int> order;
    order.reserve(rows.size());
    for (const SortKey& k : keys)
        order.push_back(static_cast<int>(k.index));
    order.insert(order.end(), undated.begin(), undated.end());
    return order;
}

std::vector<int> reportTextOrder(const std::vector<const JournalRow*>& rows, JournalSort sort)
{
    const std::vector<SortKey> keys = sortedKeys(
        rows.size(), sort, [&rows](quint32 index) -> const JournalRow& { return *rows[index]; },
        nullptr, {});
    std::vector<int> order;
    order.reserve(keys.size());
    for (const SortKey& k : keys)
        order.push_back(static_cast<int>(k.index));
    return order;
}

void sortRowsByText(std::vector<const JournalRow*>& rows, JournalSort sort)
{
    std::vector<const JournalRow*> sorted;
    sorted.reserve(rows.size());
    for (int index : reportTextOrder(rows, sort))
        sorted.push_back(rows[static_cast<size_t>(index)]);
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
    // The cells of a row some way ahead are asked for before they are read.
    constexpr size_t kAhead = 8;
    for (const std::vector<JournalRow>* journal : journals) {
        for (size_t i = 0; i < journal->size(); ++i) {
            const JournalRow& row = (*journal)[i];
            if (i + kAhead < journal->size())
                (*journal)[i + kAhead].prefetch();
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
    // Only the rows whose first field's words are the greatest can come
    // last; those few are put in order by their texts.
    const KeyField first = keyLayout(sort)[0];
    const auto wordsOf = [first](const JournalRow& row) {
        std::array<quint64, 2> words{};
        const QByteArrayView cell = row.utf8Cell(first.column);
        if (first.column == Col::Seconds)
            words[0] = secondsWord(row, cell);
        else
            utf8Words(cell, words.data(), first.count);
        return words;
    };
    std::optional<std::array<quint64, 2>> greatest;
    ReportOrder candidates;
    for (const std::vector<JournalRow>* journal : journals) {
        for (const JournalRow& row : *journal) {
            if (row.utf8Cell(Col::Date).isEmpty())
                continue;
            const std::array<quint64, 2> words = wordsOf(row);
            if (greatest && words < *greatest)
                continue;
            if (!greatest || words > *greatest) {
                greatest = words;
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
    journal.reorderRows(BooksKey(), sortedOrder(journal.rows(), sort, step));
}

} // namespace vostan
