/*
 * Serves the chart's accounts to Qt views and writes changes to them. Without a hold, a write is
 * announced to the views as it happens. Between holdViews and releaseViews, writes are reported to
 * m_shown instead, so rowCount(parent) and data keep answering with the accounts the views already
 * know, while rowCount() and rows() give the current ones. Mixing the two counts would pair a
 * view's row number with the wrong account.
 */
#include "books/ChartModel.h"

#include <algorithm>
#include <numeric>

namespace vostan {

ChartModel::ChartModel(QObject* parent) : HeldRowsModel(parent), m_rows(&m_ownRows) {}

ChartModel::ChartModel(QList<ChartRow>* rows, QObject* parent)
    : HeldRowsModel(parent), m_rows(rows ? rows : &m_ownRows)
{
}

int ChartModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return m_shown.active() ? m_shown.count() : rowCount();
}

// Maps a view's row number to the account to display. During a hold a frozen list, if there is
// one, answers for every row; otherwise a row's saved earlier contents come first, then the
// current row at the position found. A position out of range gives null, which data() turns into
// an empty value. The result points into list storage, so it must not be kept across a change.
const ChartRow* ChartModel::shownRow(int shown) const
{
    if (!m_shown.active())
        return shown >= 0 && shown < rowCount() ? &m_rows->at(shown) : nullptr;
    if (shown < 0 || shown >= m_shown.count())
        return nullptr;
    if (const auto& frozen = m_shown.frozen())
        return &(*frozen)[static_cast<size_t>(shown)];
    const auto found = m_shown.find(shown);
    if (found.before)
        return found.before;
    return found.current >= 0 && found.current < rowCount() ? &m_rows->at(found.current) : nullptr;
}

// Runs after the row is written. During a hold the views need the earlier contents, and the column
// range goes unused.
void ChartModel::rowChanging(int index, const ChartRow& before, int firstColumn, int lastColumn)
{
    if (m_shown.active()) {
        m_shown.changed(index, before);
        return;
    }
    Q_EMIT dataChanged(this->index(index, firstColumn), this->index(index, lastColumn));
}

void ChartModel::holdViews()
{
    // The overload without a parent gives the current count; the other would give the held one.
    m_shown.hold(rowCount());
}

RowChanges ChartModel::releaseViews(bool kept)
{
    return tellHeldSteps(m_shown, kept, Runs::OneByOne, rowCount(), [](int) {});
}

int ChartModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant ChartModel::data(const QModelIndex& index, int role) const
{
    const ChartRow* shown = index.isValid() ? shownRow(index.row()) : nullptr;
    if (!shown)
        return {};
    const ChartRow& row = *shown;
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
    // value() gives an empty text for a section past the last heading instead of asserting.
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
    // A copy, not a reference: the assignment below overwrites the stored row, and rowChanging
    // needs what it held before.
    const ChartRow before = m_rows->at(index);
    (*m_rows)[index] = row;
    rowChanging(index, before, 0, kColumnCount - 1);
}

void ChartModel::setTaxable(BooksKey, int index, bool taxable)
{
    const ChartRow before = m_rows->at(index);
    (*m_rows)[index].taxable = taxable;
    // The mark colours the whole row.
    rowChanging(index, before, 0, kColumnCount - 1);
}

void ChartModel::setBudget(BooksKey, int index, const QString& budget)
{
    const ChartRow before = m_rows->at(index);
    (*m_rows)[index].budget = budget;
    rowChanging(index, before, BudgetColumn, BudgetColumn);
}

int ChartModel::appendRow(BooksKey, const ChartRow& row)
{
    // The size before the append is the new row's index: 3 for a chart of three accounts.
    const int at = static_cast<int>(m_rows->size());
    if (m_shown.active()) {
        m_shown.inserted(at, 1);
        m_rows->append(row);
        return at;
    }
    beginInsertRows({}, at, at);
    m_rows->append(row);
    endInsertRows();
    return at;
}

void ChartModel::removeRowAt(BooksKey, int index)
{
    if (m_shown.active()) {
        // The account is handed over before removeAt; afterwards index would name the one that
        // followed it.
        m_shown.removed(index, m_rows->at(index));
        m_rows->removeAt(index);
        return;
    }
    beginRemoveRows({}, index, index);
    m_rows->removeAt(index);
    endRemoveRows();
}

void ChartModel::insertRow(BooksKey, int index, const ChartRow& row)
{
    // A position past either end becomes that end: in a chart of 4 accounts, 9 becomes 4 and -1
    // becomes 0.
    index = std::clamp(index, 0, static_cast<int>(m_rows->size()));
    if (m_shown.active()) {
        m_shown.inserted(index, 1);
        m_rows->insert(index, row);
        return;
    }
    beginInsertRows({}, index, index);
    m_rows->insert(index, row);
    endInsertRows();
}

void ChartModel::resetRows(BooksKey, QList<ChartRow> rows)
{
    if (m_shown.active()) {
        // The callback reads *m_rows, so the old accounts must be handed over before the
        // assignment replaces them.
        m_shown.replacing([this](int i) { return m_rows->at(i); });
        *m_rows = std::move(rows);
        return;
    }
    // A reset makes the views drop their selection, which sortByNumber avoids by moving the
    // persistent indexes.
    beginResetModel();
    *m_rows = std::move(rows);
    endResetModel();
}

void ChartModel::reload()
{
    beginResetModel();
    // The restart belongs inside the reset, because views ask for the row count again once it
    // ends.
    if (m_shown.active())
        m_shown.restart(rowCount());
    endResetModel();
}

void ChartModel::sortByNumber(BooksKey, Qt::SortOrder order)
{
    const bool held = m_shown.active();
    // During a hold the views get the old order from m_shown and no layout signals, so their
    // persistent indexes stay untouched as well.
    if (held)
        m_shown.replacing([this](int i) { return m_rows->at(i); });
    else
        Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Sort positions rather than rows, so the views' persistent indexes
    // (their selection) can follow their accounts.
    std::vector<int> positions(static_cast<size_t>(m_rows->size()));
    std::iota(positions.begin(), positions.end(), 0);
    // Stable, so accounts with equal numbers keep their order in both directions. Descending swaps
    // the operands instead of negating the result, since a negated test would be true for equal
    // numbers and break the strict ordering the sort requires.
    std::stable_sort(positions.begin(), positions.end(), [&](int a, int b) {
        return order == Qt::AscendingOrder
                   ? chartTextLess((*m_rows)[a].account, (*m_rows)[b].account)
                   : chartTextLess((*m_rows)[b].account, (*m_rows)[a].account);
    });
    QList<ChartRow> sorted;
    sorted.reserve(m_rows->size());
    // The inverse of positions. For accounts 300, 100, 200, positions is 1, 2, 0 and newPosition
    // is 2, 0, 1, so a selection on old row 0 follows its account to row 2.
    std::vector<int> newPosition(m_rows->size());
    for (size_t i = 0; i < positions.size(); ++i) {
        sorted.append((*m_rows)[positions[i]]);
        newPosition[static_cast<size_t>(positions[i])] = static_cast<int>(i);
    }
    *m_rows = std::move(sorted);
    if (held)
        return;
    // These indexes still carry the old row numbers; they must be changed before layoutChanged,
    // when views read them again.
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

void sortChart(ChartModel& chart, Qt::SortOrder order)
{
    chart.sortByNumber(BooksKey(), order);
}

} // namespace vostan
