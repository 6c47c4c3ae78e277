/*
 * Serves the pay rows to Qt's views as a flat table whose cells the views cannot edit. Outside a
 * change, cells come straight from the journal and m_shown counts the rows the views know of.
 * Between holdViews and the outermost releaseViews, that count comes from m_held, and each row
 * asked for is first translated through it. showRow, showRowRemoved and reload are called after
 * the journal has changed and bring m_shown into line with it.
 */
#include "books/PayrollModel.h"

#include "core/Text.h"

#include <algorithm>
#include <utility>

namespace vostan {

PayrollModel::PayrollModel(PayrollJournal* rows, QStringList headings, QObject* parent)
    : HeldRowsModel(parent), m_rows(rows), m_headings(std::move(headings)),
      m_shown(static_cast<int>(rows->size()))
{
}

void PayrollModel::setHeadings(QStringList headings)
{
    // A full reset, since the number of headings is also the column count.
    beginResetModel();
    m_headings = std::move(headings);
    endResetModel();
}

int PayrollModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : shownCount();
}

int PayrollModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_headings.size());
}

QVariant PayrollModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= shownCount())
        return {};
    int row = index.row();
    const QStringList* before = nullptr;
    if (m_held.active()) {
        if (const auto& frozen = m_held.frozen())
            before = &(*frozen)[static_cast<size_t>(row)];
        // With five rows known and row 2 taken out, row 3 is found at 2, while row 2 gives -1 and
        // its old content. After a freeze no steps remain, so the frozen row stands.
        const auto found = m_held.find(row);
        before = before ? before : found.before;
        row = found.current;
    }
    if (!before && (row < 0 || row >= m_rows->size()))
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::AccessibleTextRole:
        return before ? before->value(index.column()) : m_rows->cell(row, index.column());
    default:
        return {};
    }
}

QVariant PayrollModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_headings.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_headings.at(section);
    if (role == Qt::AccessibleTextRole)
        return spokenHeading(m_headings.at(section));
    return {};
}

Qt::ItemFlags PayrollModel::flags(const QModelIndex& index) const
{
    // Drops are accepted only outside the rows, never onto one.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

void PayrollModel::showRow(int row)
{
    const int count = static_cast<int>(m_rows->size());
    if (row < 0 || row >= count)
        return;
    if (row >= m_shown) {
        // With 5 rows shown and 8 in the journal, showRow(6) announces rows 5 to 7 together; a
        // later showRow(7) only refreshes that row.
        beginInsertRows({}, m_shown, count - 1);
        m_shown = count;
        endInsertRows();
        return;
    }
    Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void PayrollModel::showRowRemoved(int row)
{
    if (row < 0 || row >= m_shown)
        return;
    beginRemoveRows({}, row, row);
    --m_shown;
    endRemoveRows();
}

void PayrollModel::reload()
{
    beginResetModel();
    m_shown = static_cast<int>(m_rows->size());
    if (m_held.active())
        m_held.restart(m_shown);
    endResetModel();
}

void PayrollModel::holdViews()
{
    m_held.hold(m_shown);
}

RowChanges PayrollModel::releaseViews(bool kept)
{
    // m_shown is set only when the outermost change is kept; one taken back leaves it as it was.
    return tellHeldSteps(m_held, kept, Runs::OneByOne, static_cast<int>(m_rows->size()),
                         [this](int count) { m_shown = count; });
}

void PayrollModel::reorderRows(BooksKey, const std::vector<int>& order)
{
    if (order.size() != static_cast<size_t>(m_rows->size()))
        return;
    // With the sizes equal, no index out of range and none repeated, every row occurs exactly
    // once: {2, 0, 1} passes, {0, 0, 1} does not.
    std::vector<bool> seen(order.size(), false);
    for (int from : order) {
        if (from < 0 || static_cast<size_t>(from) >= seen.size() || seen[static_cast<size_t>(from)])
            return;
        seen[static_cast<size_t>(from)] = true;
    }
    // The picture must be copied before the rows move; the views then get their reset from
    // releaseViews.
    if (m_held.active())
        m_held.replacing([this](int i) { return m_rows->at(i); });
    else
        beginResetModel();
    m_rows->rows(BooksKey()).reorder(order);
    if (m_held.active())
        return;
    m_shown = static_cast<int>(m_rows->size());
    endResetModel();
}

void sortPayroll(PayrollModel& payroll, const std::vector<int>& order)
{
    payroll.reorderRows(BooksKey(), order);
}

} // namespace vostan
