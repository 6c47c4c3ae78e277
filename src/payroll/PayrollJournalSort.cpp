#include "payroll/PayrollJournalSort.h"

#include "core/Dates.h"
#include "core/Text.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>

namespace vostan {

namespace {

constexpr int kPayrollCells = 26;

// The first characters of a text as bytes in words, compared as numbers in
// the order of the text's characters: a character past ASCII, or one that
// letter case folds past it, stands as 0xFF and ends the prefix.  A prefix
// that holds its whole text (exact) stands for it; texts whose prefixes are
// equal otherwise are compared whole.
template <size_t Words> struct TextPrefix {
    std::array<quint64, Words> words{};
    size_t filled = 0; // characters taken
    bool exact = true;

    // Takes the next character; false once the prefix is full or ended.
    bool take(char16_t c)
    {
        if (filled >= 8 * Words) {
            exact = false;
            return false;
        }
        const size_t word = filled / 8;
        const int shift = 8 * (7 - static_cast<int>(filled % 8));
        ++filled;
        if (c >= 0x80 || c == 0) {
            // A NUL would read as the end of a shorter text.
            words[word] |= quint64(c == 0 ? 0 : 0xFF) << shift;
            filled = 8 * Words;
            exact = false;
            return false;
        }
        words[word] |= quint64(c) << shift;
        return true;
    }
};

// The date order's key of a row, read one character at a time: the seconds
// of its date (none when the date does not read), then each of its cells
// after a TAB.  The row's cells are read where the rows keep them, once.
class DateKeyReader {
public:
    DateKeyReader(QStringView seconds, const PayrollRows& rows, qsizetype row)
        : m_text(seconds), m_cells(rows.cellsOf(row))
    {
    }

    // The next character; -1 at the end.
    int next()
    {
        while (m_at >= m_text.size()) {
            if (m_cell >= kPayrollCells)
                return -1;
            m_text = m_cells.value(m_cell++);
            m_at = 0;
            return u'\t';
        }
        return m_text[m_at++].unicode();
    }

private:
    QStringView m_text;
    PayrollRows::Cells m_cells;
    int m_cell = 0;
    qsizetype m_at = 0;
};

int compareDateKeys(const PayrollRows& rows, QStringView secondsA, qsizetype a,
                    QStringView secondsB, qsizetype b)
{
    DateKeyReader ra(secondsA, rows, a);
    DateKeyReader rb(secondsB, rows, b);
    for (;;) {
        const int ca = ra.next();
        const int cb = rb.next();
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca < 0)
            return 0;
    }
}

} // namespace

std::vector<int> payrollDateOrder(const PayrollRows& rows)
{
    // The rows are ordered by their keys' texts: the seconds are written at
    // a fixed width, so that the keys, compared as text, follow the dates.
    // The keys are compared by their first characters as numbers, and read
    // whole only where those agree.
    struct Key {
        TextPrefix<6> prefix;
        int index;
    };
    const auto count = static_cast<size_t>(rows.size());
    std::vector<QString> seconds(count);
    std::vector<Key> keys(count);
    // Each distinct date text is read once, and the rows of one pay date,
    // which lie together, share its key's text.
    DateTexts dates;
    QHash<QDate, QString> secondsOfDay;
    for (size_t i = 0; i < count; ++i) {
        const auto row = static_cast<qsizetype>(i);
        if (const std::optional<QDate> date = dates.day(rows.cellView(row, 0))) {
            auto found = secondsOfDay.constFind(*date);
            if (found == secondsOfDay.cend())
                found = secondsOfDay.insert(*date, secondsText(*date));
            seconds[i] = *found;
        }
        keys[i].index = static_cast<int>(i);
        DateKeyReader reader(seconds[i], rows, row);
        for (int c = reader.next(); c >= 0 && keys[i].prefix.take(static_cast<char16_t>(c));)
            c = reader.next();
    }
    std::sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) {
        if (a.prefix.words != b.prefix.words)
            return a.prefix.words < b.prefix.words;
        const auto ia = static_cast<size_t>(a.index);
        const auto ib = static_cast<size_t>(b.index);
        const int c = compareDateKeys(rows, seconds[ia], a.index, seconds[ib], b.index);
        return c != 0 ? c < 0 : a.index < b.index;
    });
    std::vector<int> order;
    order.reserve(count);
    for (const Key& key : keys)
        order.push_back(key.index);
    return order;
}

std::vector<int> payrollNameOrder(const PayrollRows& rows, bool descending)
{
    // The names are compared by their first characters folded to lower case
    // as numbers, and whole, ignoring letter case, where those agree.
    struct Key {
        TextPrefix<2> prefix;
        int index;
    };
    const auto count = static_cast<size_t>(rows.size());
    std::vector<Key> keys(count);
    for (size_t i = 0; i < count; ++i) {
        keys[i].index = static_cast<int>(i);
        for (const QChar ch : rows.cellView(static_cast<qsizetype>(i), 1)) {
            char16_t c = ch.unicode();
            if (c >= u'A' && c <= u'Z')
                c = static_cast<char16_t>(c + (u'a' - u'A'));
            else if (c >= 0x80)
                c = ch.toCaseFolded().unicode();
            if (!keys[i].prefix.take(c))
                break;
        }
    }
    // Rows of one name keep their order, whichever way the names go.
    std::sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) {
        int c = 0;
        if (a.prefix.words != b.prefix.words)
            c = a.prefix.words < b.prefix.words ? -1 : 1;
        else if (!a.prefix.exact || !b.prefix.exact)
            c = rows.cellView(a.index, 1).compare(rows.cellView(b.index, 1), Qt::CaseInsensitive);
        if (descending)
            c = -c;
        return c != 0 ? c < 0 : a.index < b.index;
    });
    std::vector<int> order;
    order.reserve(count);
    for (const Key& key : keys)
        order.push_back(key.index);
    return order;
}

QList<QStringList> payrollEmployeeRows(const PayrollRows& rows)
{
    QSet<QString> seen;
    QStringList pairs;
    for (qsizetype row = 0; row < rows.size(); ++row) {
        const QString name = rows.cell(row, 1);
        const QString key = name.toCaseFolded();
        if (name.isEmpty() || seen.contains(key))
            continue;
        seen.insert(key);
        pairs << name + kTab + rows.cell(row, 3);
    }
    pairs.sort();
    QList<QStringList> out;
    for (const QString& pair : std::as_const(pairs))
        out << QStringList{field(pair, 1, kTab), field(pair, 2, kTab)};
    return out;
}

} // namespace vostan
