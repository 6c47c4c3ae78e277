#include "books/ChartModel.h"

#include <algorithm>
#include <numeric>

namespace vostan {

ChartModel::ChartModel(QObject* parent) : QAbstractTableModel(parent), m_rows(&m_ownRows) {}

ChartModel::ChartModel(QList<ChartRow>* rows, QObject* parent)
    : QAbstractTableModel(parent), m_rows(rows ? rows : &m_ownRows)
{
}

int ChartModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows->size());
}

int ChartModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant ChartModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows->size())
        return {};
    const ChartRow& row = m_rows->at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::AccessibleTextRole:
        switch (index.column()) {
        case AcctColumn:
            return row.account;
        case TitleColumn:
            return row.title;
        case TaxColumn:
            // The mark is the cell's check; its text is not used.
            return role == Qt::AccessibleTextRole
                       ? QVariant(row.taxable ? QStringLiteral("Taxable") : QString())
                       : QVariant();
        case BudgetColumn:
            return row.budget;
        }
        return {};
    case Qt::CheckStateRole:
        if (index.column() == TaxColumn)
            return row.taxable ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::BackgroundRole:
        if (row.taxable)
            return taxableBackground();
        return {};
    case Qt::ForegroundRole:
        // The light-blue row keeps dark text, so it stays readable in a
        // dark palette too.
        if (row.taxable)
            return QColor(Qt::black);
        return {};
    default:
        return {};
    }
}

QVariant ChartModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const QStringList headings{QStringLiteral("Acct"), QStringLiteral("Title"),
                                      QStringLiteral("Tx"), QStringLiteral("Budget")};
    return headings.value(section);
}

Qt::ItemFlags ChartModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    if (index.column() == TaxColumn)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

void ChartModel::setRow(BooksKey, int index, const ChartRow& row)
{
    (*m_rows)[index] = row;
    Q_EMIT dataChanged(this->index(index, 0), this->index(index, kColumnCount - 1));
}

void ChartModel::setTaxable(BooksKey, int index, bool taxable)
{
    (*m_rows)[index].taxable = taxable;
    // The mark colours the whole row.
    Q_EMIT dataChanged(this->index(index, 0), this->index(index, kColumnCount - 1));
}

void ChartModel::setBudget(BooksKey, int index, const QString& budget)
{
    (*m_rows)[index].budget = budget;
    const QModelIndex cell = this->index(index, BudgetColumn);
    Q_EMIT dataChanged(cell, cell);
}

int ChartModel::appendRow(BooksKey, const ChartRow& row)
{
    const int at = static_cast<int>(m_rows->size());
    beginInsertRows({}, at, at);
    m_rows->append(row);
    endInsertRows();
    return at;
}

void ChartModel::removeRowAt(BooksKey, int index)
{
    beginRemoveRows({}, index, index);
    m_rows->removeAt(index);
    endRemoveRows();
}

void ChartModel::insertRow(BooksKey, int index, const ChartRow& row)
{
    index = std::clamp(index, 0, static_cast<int>(m_rows->size()));
    beginInsertRows({}, index, index);
    m_rows->insert(index, row);
    endInsertRows();
}

void ChartModel::resetRows(BooksKey, QList<ChartRow> rows)
{
    beginResetModel();
    *m_rows = std::move(rows);
    endResetModel();
}

void ChartModel::reload()
{
    beginResetModel();
    endResetModel();
}

void ChartModel::sortByNumber(Qt::SortOrder order)
{
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Sort positions rather than rows, so the views' persistent indexes
    // (their selection) can follow their accounts.
    std::vector<int> positions(static_cast<size_t>(m_rows->size()));
    std::iota(positions.begin(), positions.end(), 0);
    std::stable_sort(positions.begin(), positions.end(), [&](int a, int b) {
        return order == Qt::AscendingOrder
                   ? chartTextLess((*m_rows)[a].account, (*m_rows)[b].account)
                   : chartTextLess((*m_rows)[b].account, (*m_rows)[a].account);
    });
    QList<ChartRow> sorted;
    sorted.reserve(m_rows->size());
    std::vector<int> newPosition(m_rows->size());
    for (size_t i = 0; i < positions.size(); ++i) {
        sorted.append((*m_rows)[positions[i]]);
        newPosition[static_cast<size_t>(positions[i])] = static_cast<int>(i);
    }
    *m_rows = std::move(sorted);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before)
        after.append(index.isValid() ? this->index(newPosition[static_cast<size_t>(index.row())],
                                                   index.column())
                                     : QModelIndex());
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ChartModel::sort(int column, Qt::SortOrder order)
{
    // Only the number column sorts; the other headings never re-sort.
    if (column == AcctColumn)
        sortByNumber(order);
}

} // namespace vostan
