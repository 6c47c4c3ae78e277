#pragma once
// The rows of the chart of accounts while the ledger is open: the list of the
// chart window is a view over this model, and every window that needs an
// account's title, taxable mark or budget reads it here.  The open ledger's
// data owns one (LedgerData::chart) over its chart rows, which opening fills
// and saving writes; without a ledger a model keeps rows of its own.
#include "books/BooksKey.h"
#include "books/ChangeMark.h"
#include "books/ChartRows.h"
#include "books/ShownRows.h"

#include <QAbstractTableModel>
#include <QColor>

namespace vostan {

class ChartModel : public HeldRowsModel {
    Q_OBJECT
public:
    // Columns: 0 "Acct", 1 "Title", 2 "Tx" (the taxable mark as the cell's
    // check state), 3 "Budget".
    enum Column { AcctColumn = 0, TitleColumn = 1, TaxColumn = 2, BudgetColumn = 3 };
    static constexpr int kColumnCount = 4;

    // A taxable account shows as a light-blue row.
    static QColor taxableBackground() { return QColor(218, 230, 242); }

    // Rows of its own.
    explicit ChartModel(QObject* parent = nullptr);
    // The rows given (not owned; they outlive the model), nullptr for rows
    // of its own.
    explicit ChartModel(QList<ChartRow>* rows, QObject* parent = nullptr);

    // The views read the accounts they were told of: while a change of the
    // books is under way, the accounts as they stood when it began.
    int rowCount(const QModelIndex& parent) const override;
    // The accounts as they stand, a change under way included.
    int rowCount() const { return static_cast<int>(m_rows->size()); }
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    const QList<ChartRow>& rows() const { return *m_rows; }
    const ChartRow& row(int index) const { return m_rows->at(index); }
    // The look-up rule: first row from the top whose number equals `number`
    // ignoring case; -1 when none.
    int find(QStringView number) const { return findAccount(*m_rows, number); }

    // The ledger's unsaved-changes mark.  The transaction that changes an
    // account (adding, removing, retitling, the taxable mark, the budget)
    // raises it once the change is made and its undo kept; a reset, a
    // reload and the number sort leave it as it is: they put the same
    // accounts in the list.  None for a chart of no open ledger.
    void setChangeMark(ChangeMark* mark) { m_mark = mark; }

    // The chart's storage: written by a LedgerTransaction (a posting, the
    // chart window's edits), a load and the ledger's data only, which hold
    // the key.  Changes of one row (each tells the views).
    void setRow(BooksKey, int index, const ChartRow& row);
    void setTaxable(BooksKey, int index, bool taxable);
    void setBudget(BooksKey, int index, const QString& budget);

    // Appends at the end; returns the new row's index.
    int appendRow(BooksKey, const ChartRow& row);
    void removeRowAt(BooksKey, int index);
    // Puts a row back where it stood (a removal taken back).
    void insertRow(BooksKey, int index, const ChartRow& row);
    void resetRows(BooksKey, QList<ChartRow> rows);
    void clear(BooksKey key) { resetRows(key, {}); }
    // Tells the views that the rows were replaced behind the model's back
    // (a ledger was loaded into the store).
    void reload();

    // Sorts on the number column in text order (101, 1010, 102); the views
    // keep their selection on the same account.  The only sort of the chart:
    // its other headings never re-sort (see sortChart).
    void sortByNumber(BooksKey, Qt::SortOrder order = Qt::AscendingOrder);

private:
    friend class LedgerTransaction;
    // A change of the books begins (they nest) and ends, as for the
    // journals (JournalModel::holdViews).
    void holdViews();
    RowChanges releaseViews(bool kept);
    const ChartRow* shownRow(int shown) const;
    // Tells the views of a changed row now, or when the change under way is
    // kept.
    void rowChanging(int index, const ChartRow& before, int firstColumn, int lastColumn);

    void changed()
    {
        if (m_mark)
            m_mark->raise();
    }

    QList<ChartRow> m_ownRows;
    ChangeMark* m_mark = nullptr;
    QList<ChartRow>* m_rows;
    ShownRows<ChartRow> m_shown;
};

// The chart window's and an item line's sort of the chart by number: the
// same accounts in another order, so the ledger is not marked.
void sortChart(ChartModel& chart, Qt::SortOrder order = Qt::AscendingOrder);

} // namespace vostan
