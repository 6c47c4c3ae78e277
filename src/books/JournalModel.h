#pragma once
// The rows of one posted journal, held in memory while the ledger is open.
// The journal lists of the main window are views over these models.
#include "books/BooksKey.h"
#include "books/ChangeMark.h"
#include "books/ShownRows.h"
#include "core/Journal.h"

#include <QAbstractTableModel>
#include <QVariant>
#include <unordered_map>
#include <vector>

namespace vostan {

class LedgerJournals;

class JournalModel : public HeldRowsModel {
    Q_OBJECT
public:
    explicit JournalModel(JournalKind kind, QObject* parent = nullptr);

    JournalKind kind() const { return m_kind; }
    // The ledger's unsaved-changes mark.  An edit made through a list
    // (setData: a cleared mark turned, a cell) and a reordering of the rows
    // (a sort) raise it.  The direct access below is the journal's storage, which a
    // load, a copy of the books and LedgerTransaction write; a posting's
    // transaction marks the ledger for its rows.  None for a journal of no
    // open ledger.
    void setChangeMark(ChangeMark* mark) { m_mark = mark; }
    QString name() const { return journalName(m_kind); }

    // QAbstractTableModel: DisplayRole/EditRole give the cell text; column 6
    // carries the row's mark as CheckStateRole in every journal (the lists
    // decide whether to show it).  What the views read is the rows they
    // were told of: while a change of the books is under way, the rows as
    // they stood when it began.
    int rowCount(const QModelIndex& parent) const override;
    // The rows as they stand, a change under way included (what the
    // postings read; rowCount(parent) above is the views' count).
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // A list's own edit of a cell or of the mark: in a journal of a ledger,
    // a change of its books like any other, made through a transaction,
    // whole or not at all, and told to the views and the ledger's listeners
    // when it is kept.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // The headings as shown; AccessibleTextRole gives them in words
    // ("Acct" is "Account", the hidden "Seconds" is "Sort key").
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Reading, for the logic that posts, sorts and reports.
    const std::vector<JournalRow>& rows() const { return m_rows; }
    const JournalRow& row(int index) const { return m_rows.at(static_cast<size_t>(index)); }
    QString cell(int row, int column) const;

    // The journal's storage: written by a LedgerTransaction (a posting), a
    // load and a sort only, which hold the key.
    void setCell(BooksKey, int row, int column, const QString& text);
    void setMark(BooksKey, int row, bool mark);

    void appendRow(BooksKey, JournalRow row);
    void appendRows(BooksKey, std::vector<JournalRow> rows);
    void insertRow(BooksKey, int index, JournalRow row);
    void removeRowAt(BooksKey, int index);
    // Putting back a row taken out or changed, as it stood then, where it
    // stands in the ledger file included (a posting taken back).
    void restoreRow(BooksKey, int index, JournalRow row);
    void restoreRowAt(BooksKey, int index, JournalRow row);
    // Replaces every row at once (a fresh load, the books of a year end).
    void resetRows(BooksKey, std::vector<JournalRow> rows);
    // Puts the rows in the given order (order[i] is the index of the row that
    // goes to position i), rewriting them in place: the number of rows, the
    // views' selected row index and their scroll position stay.
    void reorderRows(BooksKey, const std::vector<int>& order);
    void clear(BooksKey);
    // Takes out every row from index count on (an append taken back).
    void truncate(BooksKey, int count);

    // What the ledger file holds of this journal, when its rows carry their
    // rowids there: the record count and the highest rowid, and the
    // connection to the file that gave them (its serial number).  Not valid
    // for rows that came from anywhere else; a fresh load or a clear
    // forgets it.
    struct StoredTable {
        bool valid = false;
        qint64 count = 0;
        qint64 maxId = 0;
        quint64 connection = 0;
    };
    const StoredTable& stored() const { return m_stored; }
    // After the table was written whole through a connection, its records
    // rowids 1 to n in list order: every row takes its rowid and is no
    // longer changed.
    void setWrittenWhole(BooksKey, quint64 connection = 0);
    // After only the changes were written: the new rows at the end take the
    // rowids from firstNewId on, and no row is changed any more.
    void setChangesWritten(BooksKey, qint64 firstNewId, quint64 connection);
    // The rows that may have changed since the table was last read or
    // written, known without a look at every row, so that a save of a few
    // changes costs what they cost however many rows the journal holds:
    // while no row of the table has been taken out, moved, or put back or
    // placed between others since, the table's rows are still the first
    // stored().count rows, only those listed here (in no order, some
    // perhaps twice or unchanged again) may have changed, and every row
    // after them is new.  Null otherwise, or while the journal holds no
    // rowids of a file.
    const std::vector<int>* rowsTouchedSinceStored() const
    {
        return m_stored.valid && m_tracked ? &m_touched : nullptr;
    }

    // Amounts the ledger file holds that do not read as amounts (a text, an
    // infinity, binary data).  The row shows none; the value the file held
    // is kept here for the row as it was read, so that a save writes it
    // back for as long as the row (or a copy of it) is unchanged, wherever
    // a sort moves it.  A row changed gets its cells written as they are.
    struct StoredAmounts {
        JournalRow row;                       // keeps the row's bytes, and so its identity, alive
        QVariant debit, credit, taxableSales; // invalid: the cell's own value
    };
    void keepStoredAmount(BooksKey, int row, int column, const QVariant& stored);
    // What is kept for row, or null.
    const StoredAmounts* storedAmounts(const JournalRow& row) const
    {
        if (m_storedAmounts.empty())
            return nullptr;
        const auto found = m_storedAmounts.find(row.storage());
        return found == m_storedAmounts.end() ? nullptr : &found->second;
    }

private:
    friend class LedgerTransaction;
    friend class LedgerJournals;
    // A change of the books begins (they nest): the views are told nothing
    // until it ends.
    void holdViews();
    // The change ends.  Kept, the outermost one tells the views what it did
    // and returns that; taken back, the views are told nothing.
    RowChanges releaseViews(bool kept);
    // The row the views know of at `shown`; null for none.
    const JournalRow* shownRow(int shown) const;
    // A row of the table changed: listed, while the list still tells every
    // change (rowsTouchedSinceStored).
    void touched(int row, bool wasChanged);
    // A row of the table taken out, moved or put among them: only a look
    // at every row tells what changed.
    void untrack();

    JournalKind m_kind;
    void changed()
    {
        if (m_mark)
            m_mark->raise();
    }

    QStringList m_headings;
    std::vector<JournalRow> m_rows;
    ChangeMark* m_mark = nullptr;
    // The ledger whose journal this is; none for a journal of its own.
    LedgerJournals* m_ledger = nullptr;
    StoredTable m_stored;
    bool m_tracked = false;
    std::vector<int> m_touched;
    std::unordered_map<const void*, StoredAmounts> m_storedAmounts;
    ShownRows<JournalRow> m_shown;
};

} // namespace vostan
