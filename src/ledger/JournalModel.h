#pragma once
// The rows of one posted journal, held in memory while the ledger is open.
// The journal lists of the main window are views over these models.
#include "core/Journal.h"

#include <QAbstractTableModel>
#include <vector>

namespace vostan {

class JournalModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit JournalModel(JournalKind kind, QObject* parent = nullptr);

    JournalKind kind() const { return m_kind; }
    QString name() const { return journalName(m_kind); }

    // QAbstractTableModel: DisplayRole/EditRole give the cell text; column 6
    // carries the row's mark as CheckStateRole in every journal (the lists
    // decide whether to show it).
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Direct access for the logic that posts, sorts and reports.
    const std::vector<JournalRow>& rows() const { return m_rows; }
    const JournalRow& row(int index) const { return m_rows.at(static_cast<size_t>(index)); }
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    void setMark(int row, bool mark);

    void appendRow(JournalRow row);
    void appendRows(std::vector<JournalRow> rows);
    void insertRow(int index, JournalRow row);
    void removeRowAt(int index);
    // Replaces every row at once (after a sort, or a fresh load).
    void resetRows(std::vector<JournalRow> rows);
    // Puts the rows in the given order (order[i] is the index of the row that
    // goes to position i), rewriting them in place: the number of rows, the
    // views' selected row index and their scroll position stay.
    void reorderRows(const std::vector<int>& order);
    void clear();

private:
    JournalKind m_kind;
    QStringList m_headings;
    std::vector<JournalRow> m_rows;
};

} // namespace vostan
