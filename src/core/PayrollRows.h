#pragma once
// The rows of the payroll journal: one row of text cells per pay entry,
// each row kept packed in one text of its own (every cell its length, then
// its characters).  A weekly payroll of a hundred employees over ten years
// is 52,000 rows of 26 cells; as a list of lists of texts that is over a
// million texts and 1.2 KB a row, thirteen times what the rows take in the
// ledger file, and the largest part of a large ledger's memory.  Packed, a
// row takes its characters and a few bytes.
//
// A row is read as a QStringList made for the reader (at, operator[],
// iteration), a single cell without making the others (cell); rows change
// only through the calls below, never through what was read.
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <vector>

namespace vostan {

class PayrollRows {
public:
    PayrollRows() = default;
    // Lists of rows, as imports, the year end and tests make them.
    PayrollRows(const QList<QStringList>& rows); // NOLINT: a list of rows is payroll rows
    PayrollRows(std::initializer_list<QStringList> rows);
    PayrollRows& operator=(const QList<QStringList>& rows);
    PayrollRows& operator=(std::initializer_list<QStringList> rows)
    {
        return *this = PayrollRows(rows);
    }

    qsizetype size() const { return m_rows.size(); }
    qsizetype count() const { return m_rows.size(); }
    bool isEmpty() const { return m_rows.isEmpty(); }

    // The row's cells; i must be a row's index.  What is read is a copy: it
    // is const, so that a change made to it cannot be taken for a change of
    // the row.
    const QStringList at(qsizetype i) const { return unpack(m_rows.at(i)); }
    const QStringList operator[](qsizetype i) const { return at(i); }
    // The row, or no cells where there is no row i.
    const QStringList value(qsizetype i) const
    {
        return i >= 0 && i < size() ? at(i) : QStringList();
    }
    const QStringList first() const { return at(0); }
    const QStringList last() const { return at(size() - 1); }
    // One cell of a row; empty where the row has no such cell.
    QString cell(qsizetype row, int column) const { return cellView(row, column).toString(); }
    // The same, read where the row keeps it: valid until the rows change.
    QStringView cellView(qsizetype row, int column) const;
    // How many cells the row has.
    int cellCount(qsizetype row) const;

    // The cells of one row read where the rows keep them, for the reports
    // that read every row: nothing is made.  Valid until the rows change.
    class Cells {
    public:
        static constexpr int kMost = 32;
        // The cell, or an empty one where the row has no such cell.
        QStringView value(int column) const
        {
            return column >= 0 && column < m_count ? m_cells[static_cast<size_t>(column)]
                                                   : QStringView();
        }
        int size() const { return m_count; }

    private:
        friend class PayrollRows;
        std::array<QStringView, kMost> m_cells{};
        int m_count = 0;
    };
    // Cells past the first Cells::kMost read as empty.
    Cells cellsOf(qsizetype row) const;

    void append(const QStringList& row) { m_rows.append(pack(row)); }
    PayrollRows& operator<<(const QStringList& row)
    {
        append(row);
        return *this;
    }
    PayrollRows& operator+=(const PayrollRows& other)
    {
        m_rows += other.m_rows;
        return *this;
    }
    void insert(qsizetype i, const QStringList& row) { m_rows.insert(i, pack(row)); }
    void replace(qsizetype i, const QStringList& row) { m_rows.replace(i, pack(row)); }
    // Sets one cell of a row, which gets empty cells up to it if it is
    // shorter.
    void setCell(qsizetype row, int column, const QString& text);
    void removeAt(qsizetype i) { m_rows.removeAt(i); }
    void removeLast() { m_rows.removeLast(); }
    void clear() { m_rows.clear(); }
    void reserve(qsizetype count) { m_rows.reserve(count); }
    // Puts the rows in the given order: order[i] is the index of the row that
    // goes to place i, every row exactly once (the caller checks).
    void reorder(const std::vector<int>& order);

    QList<QStringList> toList() const;

    bool operator==(const PayrollRows& other) const { return m_rows == other.m_rows; }

    // Reads the rows in order, each as the QStringList at() gives.
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = QStringList;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = const QStringList;

        const_iterator() = default;
        const_iterator(const PayrollRows* rows, qsizetype at) : m_rows(rows), m_at(at) {}
        const QStringList operator*() const { return m_rows->at(m_at); }
        const QStringList operator[](difference_type n) const { return m_rows->at(m_at + n); }
        const_iterator& operator++()
        {
            ++m_at;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++m_at;
            return before;
        }
        const_iterator& operator--()
        {
            --m_at;
            return *this;
        }
        const_iterator operator--(int)
        {
            const_iterator before = *this;
            --m_at;
            return before;
        }
        const_iterator& operator+=(difference_type n)
        {
            m_at += n;
            return *this;
        }
        const_iterator& operator-=(difference_type n)
        {
            m_at -= n;
            return *this;
        }
        friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
        friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
        friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b)
        {
            return a.m_at - b.m_at;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b)
        {
            return a.m_at == b.m_at;
        }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b)
        {
            return a.m_at <=> b.m_at;
        }

    private:
        const PayrollRows* m_rows = nullptr;
        qsizetype m_at = 0;
    };
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }
    const_reverse_iterator crbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator crend() const { return const_reverse_iterator(begin()); }

    // A row packed, and unpacked again.
    static QString pack(const QStringList& row);
    static QStringList unpack(const QString& packed);

private:
    QList<QString> m_rows;
};

} // namespace vostan
