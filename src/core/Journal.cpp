/*
 * Packs the text cells of a posted journal line into one reference-counted byte buffer and reads
 * them back, beside the names, headings and table columns of each journal kind. Building a row
 * measures or gathers its cells, takes room from an arena block or a block of its own, and writes
 * each cell as a length followed by UTF-8 bytes. Readers walk that buffer from its start, so a
 * column is found by counting cells. Copies share a block through its count, and a changed cell
 * leads to a newly built row. A digits-only Seconds cell lives outside the buffer, and readers
 * must put it back.
 */
#include "core/Journal.h"

#include "core/Dates.h"
#include "core/MemoryUse.h"
#include "core/Parallel.h"
#include "core/Text.h"

#include <QStringView>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <utility>

namespace vostan {

namespace {

// Indexed by the numeric value of JournalKind, so the order here must follow the enum.
constexpr std::array<const char*, 6> kNames{"Cash",      "Sales",  "General",
                                            "Purchases", "Retail", "Folios"};

// The widest digit string kept as a number: 18 digits always fit a qint64.
constexpr int kMaxSecondsDigits = 18;

// Lengths are written as 7-bit groups, low group first, the high bit marking
// that another group follows; a cell under 128 bytes costs one byte more.
void appendLength(QByteArray& out, qsizetype length)
{
    // A length of 300 (binary 10 0101100) becomes two bytes: 0xAC, the low seven bits with the
    // high bit set, then 0x02. Zero still writes one byte, which keeps an empty cell's place in
    // the row.
    auto value = static_cast<quint64>(length);
    while (value >= 0x80) {
        out.append(static_cast<char>((value & 0x7F) | 0x80));
        value >>= 7;
    }
    out.append(static_cast<char>(value));
}

// Undoes appendLength and leaves p on the first byte of the cell's text. There is no end check, so
// p must stand at the start of a complete length. For 0xAC 0x02 it gives 0x2C + (2 << 7) = 300.
qsizetype readLength(const char*& p)
{
    quint64 value = 0;
    int shift = 0;
    for (;;) {
        const auto byte = static_cast<unsigned char>(*p++);
        value |= static_cast<quint64>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0)
            break;
        shift += 7;
    }
    return static_cast<qsizetype>(value);
}

struct Span {
    const char* data = nullptr;
    qsizetype size = 0;
};

// An arena's first block is small, so that a few rows cost little; each next
// one is twice the last, up to blocks large enough that the allocator maps
// each apart and gives it back whole when its last row goes.
constexpr quint32 kFirstArenaBlock = 16 * 1024;
// Doubling from 16 KiB gives 32, 64, 128, 256 and 512 KiB, then stops here, so that the block with
// its header stays just under 1 MiB.
constexpr quint32 kLargestArenaBlock = (1u << 20) - 64;
// A row longer than this gets a block of its own rather than leave much of an
// arena's block unused.
constexpr qsizetype kLargestArenaRow = 8 * 1024;

// The cells of a packed buffer, one after another.
class CellReader {
public:
    // A row without cells gives a null pointer and size 0, which is at its end at once. The spans
    // handed out point into the packed buffer and last no longer than it does.
    explicit CellReader(QByteArrayView packed)
        : m_p(packed.data()), m_end(packed.data() + packed.size())
    {
    }
    bool atEnd() const { return m_p >= m_end; }
    // Call only while atEnd() is false: the length is read without a check of its own.
    Span next()
    {
        const qsizetype size = readLength(m_p);
        Span s{m_p, size};
        m_p += size;
        return s;
    }

private:
    const char* m_p;
    const char* m_end;
};

void appendCell(QByteArray& out, const QByteArray& utf8)
{
    appendLength(out, utf8.size());
    out.append(utf8);
}

char16_t codeOf(QChar c)
{
    return c.unicode();
}
char16_t codeOf(char c)
{
    // Through unsigned char, so that a byte of 0x80 or more is not sign-extended where char is
    // signed.
    return static_cast<unsigned char>(c);
}

// Decides whether column 8 can be kept as a number. Signs, spaces and empty text are refused, as
// is anything over 18 digits, so the conversions that follow cannot overflow or fail. Leading
// zeros are accepted because the digit count is kept beside the number.
template <typename Text> bool isPlainDigits(const Text& text)
{
    if (text.isEmpty() || text.size() > kMaxSecondsDigits)
        return false;
    for (auto c : text)
        if (codeOf(c) < u'0' || codeOf(c) > u'9')
            return false;
    return true;
}

// Must agree with the bytes appendLength writes, as fromUtf8 sizes its buffer by it: 127 takes one
// byte, 128 takes two, 16384 takes three.
int lengthBytes(qsizetype length)
{
    int bytes = 1;
    for (auto value = static_cast<quint64>(length); value >= 0x80; value >>= 7)
        ++bytes;
    return bytes;
}

} // namespace

QString journalName(JournalKind kind)
{
    return QString::fromLatin1(kNames[static_cast<size_t>(kind)]);
}

std::optional<JournalKind> journalFromName(QStringView name)
{
    for (JournalKind kind : kJournalKinds)
        if (sameText(name, journalName(kind)))
            return kind;
    return std::nullopt;
}

int listColumnCount(JournalKind kind)
{
    return kind == JournalKind::Sales ? 14 : 13;
}

// Starts from the nine headings up to Seconds and adds five for Sales and four for the others,
// which must match listColumnCount.
QStringList listHeadings(JournalKind kind)
{
    QStringList headings{
        QStringLiteral("Date"), QStringLiteral("Description"), QStringLiteral("Ref"),
        QStringLiteral("Acct"), QStringLiteral("Debit"),       QStringLiteral("Credit"),
        QStringLiteral("Jnl"),  QStringLiteral("Title"),       QStringLiteral("Seconds")};
    switch (kind) {
    case JournalKind::Cash:
        headings[Col::Debit] = QStringLiteral("Checks");
        headings[Col::Credit] = QStringLiteral("Deposits");
        headings << QStringLiteral("Taxable") << QStringLiteral("Memo") << QStringLiteral("Street")
                 << QStringLiteral("City");
        break;
    case JournalKind::Sales:
        headings << QStringLiteral("TaxableSales") << QStringLiteral("Jobref")
                 << QStringLiteral("FolioDate") << QStringLiteral("Street")
                 << QStringLiteral("City");
        break;
    case JournalKind::Folios:
        headings << QStringLiteral("TaxableSales") << QStringLiteral("Jobref")
                 << QStringLiteral("Street") << QStringLiteral("City");
        break;
    case JournalKind::General:
    case JournalKind::Purchases:
    case JournalKind::Retail:
        // These lists name only the visible columns and the sort key.
        headings << QString() << QString() << QString() << QString();
        break;
    }
    return headings;
}

QString defaultColumnWidths()
{
    return QStringLiteral("12%,25%,8%,8%,14%,14%,8%,12%");
}

// Table positions differ from list positions in the middle: the table has Clr at 6, so Jnl and
// Title stand at 7 and 8, while the list has them at 6 and 7 with Seconds at 8. From TaxableSales
// at 9 the two agree again.
QList<TableColumn> tableColumns(JournalKind kind)
{
    QList<TableColumn> columns{
        {"TransDate", "Date"},      {"Description", "varchar"}, {"Ref", "varchar"},
        {"Acct", "varchar"},        {"Debit", "double"},        {"Credit", "double"},
        {"Clr", "Boolean"},         {"Jnl", "varchar"},         {"Title", "varchar"},
        {"TaxableSales", "double"}, {"JobNumber", "varchar"}};
    if (kind == JournalKind::Sales)
        columns.append(TableColumn{"FolioDate", "varchar"});
    columns.append(TableColumn{"Street", "varchar"});
    columns.append(TableColumn{"City", "varchar"});
    return columns;
}

// Header and bytes share one malloc, so bytes() can start right after the header. The count starts
// at 1, and that reference belongs to the caller.
JournalRow::Block* JournalRow::newBlock(quint32 capacity)
{
    void* memory = std::malloc(sizeof(Block) + capacity);
    if (!memory)
        throw std::bad_alloc();
    auto* block = new (memory) Block;
    block->refs.store(1, std::memory_order_relaxed);
    block->capacity = capacity;
    return block;
}

void JournalRow::unref(Block* block) noexcept
{
    // The acquire-release order makes other threads' use of the block finish before the last
    // holder frees it.
    if (block->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        // Memory from malloc with a placement-new header: destroyed by hand, then given to free,
        // not delete.
        block->~Block();
        std::free(block);
    }
}

// Clears only where the bytes lie. The constructor and fromUtf8 set the seconds and mark before
// allocate() calls this, and rely on their staying.
void JournalRow::release() noexcept
{
    if (m_block)
        unref(m_block);
    m_block = nullptr;
    m_offset = 0;
    m_size = 0;
}

// Returns where the caller must write exactly size bytes, or null for size 0, which leaves the row
// without a block. The old bytes are dropped first, so the new cells must not be read from this
// row's own buffer.
char* JournalRow::allocate(qsizetype size, JournalRowArena* arena)
{
    release();
    // Offsets and sizes are kept in 32 bits, so a longer row could not be described.
    if (size > static_cast<qsizetype>(std::numeric_limits<quint32>::max()))
        throw std::length_error("a journal row's cells are too long");
    if (size == 0)
        return nullptr;
    // The arena turns down rows over its limit; those fall through to a block of exactly their
    // size.
    if (arena) {
        quint32 offset = 0;
        if (Block* block = arena->take(size, offset)) {
            m_block = block;
            m_offset = offset;
            m_size = static_cast<quint32>(size);
            return block->bytes() + offset;
        }
    }
    m_block = newBlock(static_cast<quint32>(size));
    m_size = static_cast<quint32>(size);
    return m_block->bytes();
}

JournalRow::JournalRow(const JournalRow& other) noexcept
    : m_block(other.m_block), m_offset(other.m_offset), m_size(other.m_size),
      m_seconds(other.m_seconds), m_storedId(other.m_storedId),
      m_secondsDigits(other.m_secondsDigits), m_mark(other.m_mark), m_changed(other.m_changed)
{
    // Relaxed is enough here: the other row already holds a reference, so the block cannot go away
    // meanwhile.
    if (m_block)
        m_block->refs.fetch_add(1, std::memory_order_relaxed);
}

// The source gives up its bytes without touching the count, and is left without cells; its number,
// stored id and mark stay as they were.
JournalRow::JournalRow(JournalRow&& other) noexcept
    : m_block(std::exchange(other.m_block, nullptr)), m_offset(std::exchange(other.m_offset, 0)),
      m_size(std::exchange(other.m_size, 0)), m_seconds(other.m_seconds),
      m_storedId(other.m_storedId), m_secondsDigits(other.m_secondsDigits), m_mark(other.m_mark),
      m_changed(other.m_changed)
{
}

JournalRow& JournalRow::operator=(const JournalRow& other) noexcept
{
    // Without this, release() would clear the very m_block that is copied next, losing the cells
    // and leaking a reference.
    if (this == &other)
        return *this;
    if (other.m_block)
        other.m_block->refs.fetch_add(1, std::memory_order_relaxed);
    release();
    m_block = other.m_block;
    m_offset = other.m_offset;
    m_size = other.m_size;
    m_seconds = other.m_seconds;
    m_storedId = other.m_storedId;
    m_secondsDigits = other.m_secondsDigits;
    m_mark = other.m_mark;
    m_changed = other.m_changed;
    return *this;
}

JournalRow& JournalRow::operator=(JournalRow&& other) noexcept
{
    // A row moved onto itself would otherwise release its bytes and then take over null.
    if (this == &other)
        return *this;
    release();
    m_block = std::exchange(other.m_block, nullptr);
    m_offset = std::exchange(other.m_offset, 0);
    m_size = std::exchange(other.m_size, 0);
    m_seconds = other.m_seconds;
    m_storedId = other.m_storedId;
    m_secondsDigits = other.m_secondsDigits;
    m_mark = other.m_mark;
    m_changed = other.m_changed;
    return *this;
}

JournalRow::~JournalRow()
{
    release();
}

bool JournalRow::operator==(const JournalRow& other) const
{
    // Seconds and digit count are compared apart because the packed slot is empty for a number:
    // "007" and "7" both give 7, but with 3 digits and 1.
    return packed() == other.packed() && m_seconds == other.m_seconds &&
           m_secondsDigits == other.m_secondsDigits && m_mark == other.m_mark;
}

// Moves references without changing a single count. That holds only if order names each row
// exactly once: an index given twice would make two owners of one reference, and one left out
// would never release its block.
std::vector<JournalRow> JournalRow::takeInOrder(std::vector<JournalRow>& rows,
                                                const std::vector<int>& order)
{
    std::vector<JournalRow> sorted;
    sorted.reserve(order.size());
    // Given after reserve and before resize, while the memory is there but its rows have not yet
    // been written.
    adviseLargePages(sorted.data(), order.size() * sizeof(JournalRow));
    sorted.resize(order.size());
    // Each row's fields are copied as they stand: the row in its new place
    // owns the reference to its bytes that the row it came from held.
    forSlices(order.size(), [&](size_t from, size_t to) {
        constexpr size_t kAhead = 8;
        for (size_t k = from; k < to; ++k) {
            // The order may jump anywhere in rows, so the row needed eight steps later is fetched
            // early.
            if (k + kAhead < to)
                __builtin_prefetch(&rows[static_cast<size_t>(order[k + kAhead])]);
            const JournalRow& row = rows[static_cast<size_t>(order[k])];
            JournalRow& place = sorted[k];
            // The places are default rows holding no block, so overwriting the pointer drops
            // nothing. Each slice writes only its own places and just reads rows.
            place.m_block = row.m_block;
            place.m_offset = row.m_offset;
            place.m_size = row.m_size;
            place.m_seconds = row.m_seconds;
            place.m_storedId = row.m_storedId;
            place.m_secondsDigits = row.m_secondsDigits;
            place.m_mark = row.m_mark;
            place.m_changed = row.m_changed;
        }
    });
    // The rows left behind hold no reference any more.
    for (JournalRow& row : rows)
        row.m_block = nullptr;
    // Must follow the loop above: clearing destroys the rows, and one still holding its pointer
    // would release a block now owned by its new place.
    rows.clear();
    return sorted;
}

JournalRowArena::~JournalRowArena()
{
    // Drops only the arena's own reference; rows still using the block keep it alive.
    if (m_block)
        JournalRow::unref(m_block);
}

JournalRow::Block* JournalRowArena::take(qsizetype size, quint32& offset)
{
    if (size > kLargestArenaRow)
        return nullptr;
    // With 12000 of 16384 bytes used, a row of 5000 does not fit in the 4384 left, so a 32 KiB
    // block is started and the rest stays unused. A new block always has room, since the smallest
    // holds 16 KiB and a row here at most 8 KiB.
    if (!m_block || m_block->capacity - m_used < size) {
        m_nextCapacity = m_nextCapacity == 0 ? kFirstArenaBlock
                                             : std::min(2 * m_nextCapacity, kLargestArenaBlock);
        // Made before the old block is let go, so that a failed allocation leaves the arena
        // holding a valid block.
        JournalRow::Block* fresh = JournalRow::newBlock(m_nextCapacity);
        if (m_block)
            JournalRow::unref(m_block);
        m_block = fresh;
        m_used = 0;
    }
    offset = m_used;
    m_used += static_cast<quint32>(size);
    // One reference for the row, on top of the one the arena holds for itself.
    m_block->refs.fetch_add(1, std::memory_order_relaxed);
    return m_block;
}

JournalRow::JournalRow(const QStringList& cells, bool mark) : m_mark(mark)
{
    QByteArray packed;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        // "0042" is kept as 42 with 4 digits. The empty slot is still written, so that the columns
        // after it keep their positions.
        if (i == Col::Seconds && isPlainDigits(cells[i])) {
            m_seconds = cells[i].toLongLong();
            m_secondsDigits = static_cast<quint8>(cells[i].size());
            appendLength(packed, 0);
            continue;
        }
        if (i == Col::Seconds)
            m_seconds = secondsFromText(cells[i]).value_or(0); // before 1904, or no number
        appendCell(packed, cells[i].toUtf8());
    }
    // A row is kept for the life of the ledger: hold no spare capacity.
    char* out = allocate(packed.size(), nullptr);
    if (out)
        std::memcpy(out, packed.constData(), static_cast<size_t>(packed.size()));
}

// Works in two passes, first adding up the exact size and then writing into the room obtained.
// Both must treat column 8 alike, or the writing would run past the room or leave bytes unset.
JournalRow JournalRow::fromUtf8(const QByteArrayView* cells, int count, bool mark,
                                JournalRowArena* arena)
{
    JournalRow row;
    row.m_mark = mark;
    const bool digitSeconds = count > Col::Seconds && isPlainDigits(cells[Col::Seconds]);
    if (digitSeconds) {
        const QByteArrayView digits = cells[Col::Seconds];
        // The result needs no check: isPlainDigits has already ensured 1 to 18 digits.
        std::from_chars(digits.data(), digits.data() + digits.size(), row.m_seconds);
        row.m_secondsDigits = static_cast<quint8>(digits.size());
    } else if (count > Col::Seconds) {
        row.m_seconds = secondsFromText(QString::fromUtf8(cells[Col::Seconds])).value_or(0);
    }
    qsizetype size = 0;
    for (int i = 0; i < count; ++i) {
        const qsizetype length = (i == Col::Seconds && digitSeconds) ? 0 : cells[i].size();
        size += lengthBytes(length) + length;
    }
    // The exact size, without spare capacity: a row is kept for the life of
    // the ledger.
    char* out = row.allocate(size, arena);
    for (int i = 0; i < count; ++i) {
        const qsizetype length = (i == Col::Seconds && digitSeconds) ? 0 : cells[i].size();
        // The same encoding as appendLength, written straight into the row's buffer.
        auto value = static_cast<quint64>(length);
        while (value >= 0x80) {
            *out++ = static_cast<char>((value & 0x7F) | 0x80);
            value >>= 7;
        }
        *out++ = static_cast<char>(value);
        // An empty view may hold a null pointer, which memcpy does not allow even for zero bytes.
        if (length > 0) {
            std::memcpy(out, cells[i].data(), static_cast<size_t>(length));
            out += length;
        }
    }
    return row;
}

int JournalRow::cellCount() const
{
    int count = 0;
    CellReader reader(packed());
    while (!reader.atEnd()) {
        reader.next();
        ++count;
    }
    return count;
}

QString JournalRow::cell(int column) const
{
    if (column < 0)
        return {};
    // Answered before the walk because the slot in the buffer is empty: 42 with 4 digits reads as
    // "0042".
    if (column == Col::Seconds && m_secondsDigits > 0)
        return QString::number(m_seconds).rightJustified(m_secondsDigits, u'0');
    // Lengths vary, so reaching a column means stepping over all before it. For several columns of
    // a row, utf8Cells, cells or appendCells walk only once.
    CellReader reader(packed());
    for (int i = 0; !reader.atEnd(); ++i) {
        const Span s = reader.next();
        if (i == column)
            return QString::fromUtf8(s.data, s.size);
    }
    return {};
}

QByteArrayView JournalRow::utf8Cell(int column) const
{
    if (column < 0 || (column == Col::Seconds && m_secondsDigits > 0))
        return {};
    CellReader reader(packed());
    for (int i = 0; !reader.atEnd(); ++i) {
        const Span s = reader.next();
        if (i == column)
            return QByteArrayView(s.data, s.size);
    }
    return {};
}

void JournalRow::utf8Cells(std::span<QByteArrayView> out) const
{
    CellReader reader(packed());
    for (size_t i = 0; i < out.size(); ++i) {
        if (reader.atEnd()) {
            // Set explicitly, so that a span reused from row to row keeps no view from the row
            // before.
            out[i] = {};
            continue;
        }
        const Span s = reader.next();
        const bool number = static_cast<int>(i) == Col::Seconds && m_secondsDigits > 0;
        out[i] = number ? QByteArrayView() : QByteArrayView(s.data, s.size);
    }
}

// Unpacks all cells, replaces one and packs them anew, so copies sharing the old buffer are
// unaffected. Setting column 5 of a three-cell row adds empty cells 3 and 4 on the way. The row
// counts as changed even when the text is the same.
void JournalRow::setCell(int column, const QString& text)
{
    if (column < 0)
        return;
    QStringList all = cells();
    while (all.size() <= column)
        all.append(QString());
    all[column] = text;
    // The assignment below brings in a new row's stored id of 0, so the id is saved here and put
    // back after.
    const quint32 storedId = m_storedId;
    *this = JournalRow(all, m_mark);
    m_storedId = storedId;
    m_changed = true;
}

QStringList JournalRow::cells() const
{
    QStringList all;
    CellReader reader(packed());
    for (int i = 0; !reader.atEnd(); ++i) {
        const Span s = reader.next();
        // Restores the digits as text, so that setCell can pass the list to the constructor and
        // get the same number and width back.
        if (i == Col::Seconds && m_secondsDigits > 0)
            all.append(cell(Col::Seconds));
        else
            all.append(QString::fromUtf8(s.data, s.size));
    }
    return all;
}

QStringList JournalRow::firstCells(int count) const
{
    // Stops before Seconds, so the slots read here hold their own text and no number has to be
    // restored.
    count = std::min(count, Col::Title + 1);
    QStringList first;
    first.reserve(count);
    CellReader reader(packed());
    for (int i = 0; i < count; ++i) {
        if (reader.atEnd()) {
            first.append(QString());
            continue;
        }
        const Span s = reader.next();
        first.append(QString::fromUtf8(s.data, s.size));
    }
    return first;
}

QString JournalRow::dragText() const
{
    // Short rows are filled with empty cells, so the text has eight fields and seven tabs for
    // every row.
    return firstCells(Col::Title + 1).join(u'\t');
}

void JournalRow::appendCells(QString& out, const int* columns, int count, QChar separator) const
{
    constexpr int kMostCells = 32;
    std::array<Span, kMostCells> spans{};
    int cells = 0;
    CellReader reader(packed());
    // Finds where the cells lie once, so that columns may be asked in any order or repeatedly
    // without another walk.
    while (!reader.atEnd() && cells < kMostCells)
        spans[static_cast<size_t>(cells++)] = reader.next();
    for (int i = 0; i < count; ++i) {
        const int column = columns[i];
        if (column == Col::Seconds && m_secondsDigits > 0) {
            // Plain digits, padded with zeros to the width they were given.
            char digits[24];
            const auto end = std::to_chars(digits, digits + sizeof digits, m_seconds).ptr;
            const qsizetype written = end - digits;
            // For 42 kept with 4 digits, two are written, so two zeros go first.
            for (qsizetype pad = written; pad < m_secondsDigits; ++pad)
                out += u'0';
            out += QLatin1StringView(digits, written);
        } else if (column >= 0 && column < cells) {
            const Span s = spans[static_cast<size_t>(column)];
            // ASCII bytes mean the same in Latin-1 and UTF-8, so they can be appended without
            // decoding into a temporary string.
            bool ascii = true;
            for (qsizetype k = 0; k < s.size && ascii; ++k)
                ascii = static_cast<unsigned char>(s.data[k]) < 0x80;
            if (ascii)
                out += QLatin1StringView(s.data, s.size);
            else
                out += QString::fromUtf8(s.data, s.size);
        } else if (column >= kMostCells) {
            out += cell(column);
        }
        // Added after the last column too, and for columns the row lacks, so fields stay aligned
        // between rows.
        out += separator;
    }
}

} // namespace vostan
