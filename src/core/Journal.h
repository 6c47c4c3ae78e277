#pragma once
// Journal rows: one posted line of a journal, its table columns and its list
// layout, and the kinds of journal the ledger holds.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <atomic>
#include <optional>
#include <span>
#include <vector>

namespace vostan {

// The six posting journals, in the order of their tables.
enum class JournalKind { Cash, Sales, General, Purchases, Retail, Folios };
constexpr std::array<JournalKind, 6> kJournalKinds{JournalKind::Cash,    JournalKind::Sales,
                                                   JournalKind::General, JournalKind::Purchases,
                                                   JournalKind::Retail,  JournalKind::Folios};

// Table and list control name: "Cash", "Sales", "General", "Purchases",
// "Retail", "Folios".
QString journalName(JournalKind kind);
// Looks a name up ignoring case.
std::optional<JournalKind> journalFromName(QStringView name);

// Column positions of a journal list row.
namespace Col {
constexpr int Date = 0;
constexpr int Description = 1;
constexpr int Ref = 2;
constexpr int Acct = 3;
constexpr int Debit = 4;
constexpr int Credit = 5;
constexpr int Jnl = 6; // the journal word; the row's mark is the cell's check state
constexpr int Title = 7;
constexpr int Seconds = 8; // hidden sort key, not stored
constexpr int TaxableSales = 9;
constexpr int JobNumber = 10;
} // namespace Col

// 13 list columns, 14 for Sales (FolioDate before Street).
int listColumnCount(JournalKind kind);
// Headings of the list columns (the bank list says "Checks", "Deposits").
QStringList listHeadings(JournalKind kind);
// The column widths text of a fresh list: "12%,25%,8%,8%,14%,14%,8%,12%".
QString defaultColumnWidths();

// Table columns in table order with their declared types as the create
// statements write them: {"TransDate","Date"}, {"Description","varchar"},
// {"Debit","double"}, {"Clr","Boolean"}...
struct TableColumn {
    const char* name;
    const char* type;
};
QList<TableColumn> tableColumns(JournalKind kind);

class JournalRowArena;

// One journal row.  Every cell reads and writes as text; the row keeps them
// packed in one UTF-8 buffer with the date's seconds beside it, so that a
// million rows fit in a small fraction of memory.  The buffer is never
// changed in place: a row changed gets a buffer of its own, so copies of a
// row share theirs, and rows made together (a ledger as it is read) can keep
// their buffers side by side in large blocks (JournalRowArena).
class JournalRow {
public:
    JournalRow() = default;
    explicit JournalRow(const QStringList& cells, bool mark = false);
    // The same row from its cells' UTF-8 texts, without a text per cell.
    // With an arena, the row's bytes go into the arena's current block
    // instead of an allocation of their own.
    static JournalRow fromUtf8(const QByteArrayView* cells, int count, bool mark = false,
                               JournalRowArena* arena = nullptr);

    JournalRow(const JournalRow& other) noexcept;
    JournalRow(JournalRow&& other) noexcept;
    JournalRow& operator=(const JournalRow& other) noexcept;
    JournalRow& operator=(JournalRow&& other) noexcept;
    ~JournalRow();

    int cellCount() const;
    QString cell(int column) const; // a column past the last reads as empty
    // A cell's UTF-8 bytes as the row keeps them, valid while the row lives
    // unchanged; no text is made.  Column 8 kept as a number reads as empty
    // here: ask seconds() or cell() for it.
    QByteArrayView utf8Cell(int column) const;
    // The first out.size() cells' bytes in one pass, as utf8Cell gives each;
    // cells past the last are empty.
    void utf8Cells(std::span<QByteArrayView> out) const;
    void setCell(int column, const QString& text);
    QStringList cells() const;
    // Columns 0 to count - 1 (at most up to column 7), read in one pass.
    QStringList firstCells(int count) const;

    // The check state of column 6 (the cleared mark of the bank journal).
    bool mark() const { return m_mark; }
    void setMark(bool mark)
    {
        m_changed = m_changed || mark != m_mark;
        m_mark = mark;
    }

    // Where the row stands in the ledger file, so that a save can write only
    // what changed: the rowid of its record (0 for a row not read from or
    // written to the file as it is), and whether a cell or the mark changed
    // since.  A row made anew starts with neither; changing a cell or the
    // mark keeps the rowid and marks the row changed.
    quint32 storedId() const { return m_storedId; }
    bool changedSinceStored() const { return m_changed; }
    void setStored(quint32 rowid)
    {
        m_storedId = rowid;
        m_changed = false;
    }

    // Column 8 as a number; setting column 8's text sets it too.
    qint64 seconds() const { return m_seconds; }
    // How many digits column 8 is written with when the row keeps it as a
    // number (its text plain digits, utf8Cell reads it as empty); 0 when the
    // row keeps its text.
    int secondsDigits() const { return m_secondsDigits; }

    // Where the row's bytes lie: the same for a row and its copies, another
    // for a row changed since (null for a row without cells).
    const void* storage() const { return bytes(); }

    // Asks the processor to fetch the row's cells, for a walk that reads
    // rows in an order of their own and wants the next ones at hand.
    void prefetch() const { __builtin_prefetch(bytes()); }

    // Cells 0 to 7 joined by TAB, the text a row carries when dragged.
    QString dragText() const;

    // Appends the text of each of the count columns to out, in the order
    // given, each followed by separator; a column past the last adds only the
    // separator.  Reads the cells once and builds no text per cell, for the
    // report texts made of every row of a journal.
    void appendCells(QString& out, const int* columns, int count, QChar separator) const;

    // Rows are equal when their cells and marks are; where they stand in
    // the file, or where their bytes are kept, does not count.
    bool operator==(const JournalRow& other) const;

    // The rows put in the given order (order[i] is the index of the row that
    // goes to place i; every row exactly once), taken over from rows, which
    // is left empty.  The rows keep their bytes and where they stand in the
    // file; the rows left behind are not written to one by one, so that a
    // million rows read in an order of their own move at the cost of reading
    // them.
    static std::vector<JournalRow> takeInOrder(std::vector<JournalRow>& rows,
                                               const std::vector<int>& order);

private:
    friend class JournalRowArena;

    // A block of packed rows' bytes, shared by the rows whose bytes it
    // holds and freed with the last of them.
    struct Block {
        std::atomic<quint32> refs;
        quint32 capacity; // bytes after the header
        char* bytes() { return reinterpret_cast<char*>(this + 1); }
    };

    const char* bytes() const { return m_block ? m_block->bytes() + m_offset : nullptr; }
    QByteArrayView packed() const { return QByteArrayView(bytes(), m_size); }
    // Room for size bytes of this row, from the arena or a block of its own.
    char* allocate(qsizetype size, JournalRowArena* arena);
    void release() noexcept;
    static Block* newBlock(quint32 capacity);
    static void unref(Block* block) noexcept;

    // Every cell as a length-prefixed UTF-8 string, m_size bytes from
    // m_offset in m_block.  Column 8, when its text is plain digits, is kept
    // only as m_seconds and the digit count, and its slot is empty.
    Block* m_block = nullptr;
    quint32 m_offset = 0;
    quint32 m_size = 0;
    qint64 m_seconds = 0;
    quint32 m_storedId = 0;
    quint8 m_secondsDigits = 0; // 0: column 8's text is in the buffer
    bool m_mark = false;
    bool m_changed = false;
};

// Room for the bytes of many rows made one after another on one thread, in
// large blocks: a row costs its bytes and no allocation of its own.  A block
// lives as long as any row using it; the arena may go before its rows.
class JournalRowArena {
public:
    JournalRowArena() = default;
    JournalRowArena(const JournalRowArena&) = delete;
    JournalRowArena& operator=(const JournalRowArena&) = delete;
    ~JournalRowArena();

private:
    friend class JournalRow;
    // A place for size bytes in the current block (a new one when it is
    // full), the block counted as used once more; null when a row this size
    // is better given a block of its own.
    JournalRow::Block* take(qsizetype size, quint32& offset);

    JournalRow::Block* m_block = nullptr;
    quint32 m_used = 0;
    quint32 m_nextCapacity = 0;
};

} // namespace vostan
