#pragma once
// The open ledger's payroll journal (LedgerData::PayJnl): its pay rows, read
// by anyone as PayrollRows, written only with the books' key (a
// LedgerTransaction, a load, a year end's new books, the list's sort).
#include "books/BooksKey.h"
#include "core/PayrollRows.h"

namespace vostan {

class PayrollJournal {
public:
    PayrollJournal() = default;

    // Reading.
    const PayrollRows& rows() const { return m_rows; }
    operator const PayrollRows&() const { return m_rows; } // NOLINT: reads as its rows
    qsizetype size() const { return m_rows.size(); }
    qsizetype count() const { return m_rows.count(); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    const QStringList at(qsizetype i) const { return m_rows.at(i); }
    const QStringList operator[](qsizetype i) const { return m_rows.at(i); }
    const QStringList value(qsizetype i) const { return m_rows.value(i); }
    const QStringList first() const { return m_rows.first(); }
    const QStringList last() const { return m_rows.last(); }
    QString cell(qsizetype row, int column) const { return m_rows.cell(row, column); }
    QStringView cellView(qsizetype row, int column) const { return m_rows.cellView(row, column); }
    int cellCount(qsizetype row) const { return m_rows.cellCount(row); }
    PayrollRows::Cells cellsOf(qsizetype row) const { return m_rows.cellsOf(row); }
    QList<QStringList> toList() const { return m_rows.toList(); }
    PayrollRows::const_iterator begin() const { return m_rows.begin(); }
    PayrollRows::const_iterator end() const { return m_rows.end(); }
    bool operator==(const PayrollRows& other) const { return m_rows == other; }

    // Writing.
    PayrollRows& rows(BooksKey) { return m_rows; }

    // The rows the ledger file's payroll table holds, as they were last read
    // from it or written into it through the connection numbered connection
    // (kept shared with the rows until they change, so it costs nothing).
    void setStored(BooksKey, quint64 connection)
    {
        m_stored = m_rows;
        m_storedConnection = connection;
    }
    // Whether the rows are still those the file's table holds, as read or
    // written through connection: a save of the same file need not write
    // them again.  Unchanged rows share their storage, so this is quick.
    bool storedThrough(quint64 connection) const
    {
        return connection != 0 && m_storedConnection == connection && m_rows == m_stored;
    }

private:
    PayrollRows m_rows;
    PayrollRows m_stored;
    quint64 m_storedConnection = 0;
};

} // namespace vostan
