#pragma once
// The payroll journal while the ledger is open, as its list shows it: a
// model over the ledger's pay rows (LedgerData::PayJnl, 26 text cells a
// row), which posting, loading and importing change.  Those changes are told
// to the model afterwards; until then the views keep the rows they were told
// of, so a row appended and taken back again never reaches them.  The
// ledger's data owns the one model over its rows (LedgerData::payroll); a
// posting's transaction tells it of its rows when it is kept.
#include "books/PayrollJournal.h"
#include "books/ShownRows.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

namespace vostan {

class PayrollModel : public HeldRowsModel {
    Q_OBJECT
public:
    // The rows given are not owned and outlive the model; headings gives the
    // columns' headings, one per column.
    PayrollModel(PayrollJournal* rows, QStringList headings, QObject* parent = nullptr);
    // The columns' headings, one per column (the main window's list sets
    // them).
    void setHeadings(QStringList headings);

    // DisplayRole, EditRole and AccessibleTextRole give the cell's text.
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // AccessibleTextRole gives a heading in words.
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    const PayrollRows& rows() const { return m_rows->rows(); }

    // The row was appended (every row past the ones shown so far is) or
    // rewritten.
    void showRow(int row);
    // The row was taken out of the rows.
    void showRowRemoved(int row);
    // The rows were replaced (a load, an import, a year end).
    void reload();
    // Puts the rows in the given order (order[i] is the index of the row that
    // goes to position i); anything but a reordering of every row is ignored.
    // The list's sort: the same rows, so the ledger is not marked.
    void reorderRows(BooksKey, const std::vector<int>& order);

private:
    friend class LedgerTransaction;
    // A change of the books begins and ends, as for the journals
    // (JournalModel::holdViews); the transaction notes each pay row it
    // puts in, rewrites or takes out.
    void holdViews();
    RowChanges releaseViews(bool kept);
    void noteInserted(int row) { m_held.inserted(row, 1); }
    void noteRemoved(int row, const QStringList& before) { m_held.removed(row, before); }
    void noteChanged(int row, const QStringList& before) { m_held.changed(row, before); }
    int shownCount() const { return m_held.active() ? m_held.count() : m_shown; }

    PayrollJournal* m_rows;
    QStringList m_headings;
    // The rows the views know of.
    int m_shown = 0;
    // The rows as the views know them while a change is under way.
    ShownRows<QStringList> m_held;
};

// The payroll list's sort by its headings (order[i] is the index of the row
// that goes to position i): the same rows, so the ledger is not marked.
void sortPayroll(PayrollModel& payroll, const std::vector<int>& order);

} // namespace vostan
