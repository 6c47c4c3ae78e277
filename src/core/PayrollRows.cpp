/*
 * Turns rows of text cells into single texts and back. pack writes the layout and cellLength reads
 * each length back for unpack, cellView, cellsOf and cellCount, so the two must change together. A
 * row holds no index of its cells: a read steps from the row's start, length by length. Changing
 * one cell unpacks the row, edits the copy and packs it again.
 */
#include "core/PayrollRows.h"

#include <algorithm>

namespace vostan {

namespace {

// A cell's length in one character, or, for a cell of 65,535 characters or
// more, this mark and the length in two.
constexpr char16_t kLongCell = 0xFFFF;

// The length of the cell that begins at at, and moves at past it.
qsizetype cellLength(const QChar* data, qsizetype& at)
{
    // at must stand on a length, never among a cell's characters, since nothing else marks where a
    // cell begins.
    const char16_t first = data[at++].unicode();
    if (first != kLongCell)
        return first;
    const qsizetype high = data[at++].unicode();
    const qsizetype low = data[at++].unicode();
    return (high << 16) | low;
}

} // namespace

PayrollRows::PayrollRows(const QList<QStringList>& rows)
{
    *this = rows;
}

PayrollRows::PayrollRows(std::initializer_list<QStringList> rows)
{
    m_rows.reserve(static_cast<qsizetype>(rows.size()));
    for (const QStringList& row : rows)
        append(row);
}

PayrollRows& PayrollRows::operator=(const QList<QStringList>& rows)
{
    m_rows.clear();
    m_rows.reserve(rows.size());
    for (const QStringList& row : rows)
        append(row);
    return *this;
}

QString PayrollRows::pack(const QStringList& row)
{
    qsizetype size = 0;
    for (const QString& cell : row)
        size += cell.size() + (cell.size() < kLongCell ? 1 : 3);
    QString packed;
    packed.reserve(size);
    for (const QString& cell : row) {
        const qsizetype length = cell.size();
        if (length < kLongCell) {
            packed.append(QChar(static_cast<char16_t>(length)));
        } else {
            // A cell of 70,000 characters is written as the mark, 1 and 4464, because 1 * 65,536 +
            // 4464 = 70,000.
            packed.append(QChar(kLongCell));
            packed.append(QChar(static_cast<char16_t>(length >> 16)));
            packed.append(QChar(static_cast<char16_t>(length & 0xFFFF)));
        }
        packed.append(cell);
    }
    // A packed row is kept for long: it holds no room beyond its cells.
    packed.squeeze();
    return packed;
}

QStringList PayrollRows::unpack(const QString& packed)
{
    QStringList row;
    const QChar* data = packed.constData();
    const qsizetype size = packed.size();
    for (qsizetype at = 0; at < size;) {
        const qsizetype length = cellLength(data, at);
        // An empty cell still takes its length of 0 in the row, so it keeps its column; it comes
        // back as a null text.
        row.append(length > 0 ? QString(data + at, length) : QString());
        at += length;
    }
    return row;
}

QStringView PayrollRows::cellView(qsizetype row, int column) const
{
    const QString& packed = m_rows.at(row);
    const QChar* data = packed.constData();
    const qsizetype size = packed.size();
    int n = 0;
    for (qsizetype at = 0; at < size; ++n) {
        const qsizetype length = cellLength(data, at);
        // A negative column matches no cell, so it ends in the empty view like one past the end.
        if (n == column)
            return QStringView(data + at, length);
        at += length;
    }
    return {};
}

PayrollRows::Cells PayrollRows::cellsOf(qsizetype row) const
{
    Cells cells;
    const QString& packed = m_rows.at(row);
    const QChar* data = packed.constData();
    // The bound on m_count keeps a longer row from writing past the fixed array.
    for (qsizetype at = 0; at < packed.size() && cells.m_count < Cells::kMost;) {
        const qsizetype length = cellLength(data, at);
        cells.m_cells[static_cast<size_t>(cells.m_count++)] = QStringView(data + at, length);
        at += length;
    }
    return cells;
}

int PayrollRows::cellCount(qsizetype row) const
{
    const QString& packed = m_rows.at(row);
    const QChar* data = packed.constData();
    int n = 0;
    // The right side is evaluated first: at has passed the length by the time the characters are
    // added to it.
    for (qsizetype at = 0; at < packed.size(); ++n)
        at += cellLength(data, at);
    return n;
}

void PayrollRows::setCell(qsizetype row, int column, const QString& text)
{
    QStringList cells = at(row);
    // Setting column 5 of a row of 3 cells appends three empty ones first.
    while (cells.size() <= column)
        cells.append(QString());
    cells[column] = text;
    replace(row, cells);
}

void PayrollRows::reorder(const std::vector<int>& order)
{
    // The packed texts are shared: moving the rows copies no cell.
    QList<QString> sorted;
    sorted.reserve(m_rows.size());
    // Each row is moved out of its old place, so an index given twice would find its text gone,
    // and one left out would lose its row.
    for (int from : order)
        sorted.append(std::move(m_rows[from]));
    m_rows = std::move(sorted);
}

QList<QStringList> PayrollRows::toList() const
{
    QList<QStringList> rows;
    rows.reserve(size());
    for (const QString& packed : m_rows)
        rows.append(unpack(packed));
    return rows;
}

} // namespace vostan
