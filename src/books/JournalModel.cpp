#include "books/JournalModel.h"

#include "books/AmountCells.h"
#include "books/LedgerTransaction.h"
#include "core/Text.h"

#include <algorithm>

namespace vostan {

JournalModel::JournalModel(JournalKind kind, QObject* parent)
    : HeldRowsModel(parent), m_kind(kind), m_headings(listHeadings(kind))
{
}

int JournalModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return m_shown.active() ? m_shown.count() : rowCount();
}

const JournalRow* JournalModel::shownRow(int shown) const
{
    if (!m_shown.active())
        return shown >= 0 && shown < rowCount() ? &m_rows[static_cast<size_t>(shown)] : nullptr;
    if (shown < 0 || shown >= m_shown.count())
        return nullptr;
    if (const auto& frozen = m_shown.frozen())
        return &(*frozen)[static_cast<size_t>(shown)];
    const auto found = m_shown.find(shown);
    if (found.before)
        return found.before;
    return found.current >= 0 && found.current < rowCount()
               ? &m_rows[static_cast<size_t>(found.current)]
               : nullptr;
}

int JournalModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : listColumnCount(m_kind);
}

QVariant JournalModel::data(const QModelIndex& index, int role) const
{
    const JournalRow* shown = index.isValid() ? shownRow(index.row()) : nullptr;
    if (!shown)
        return {};
    const JournalRow& r = *shown;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::AccessibleTextRole:
        return r.cell(index.column());
    case Qt::CheckStateRole:
        if (index.column() == Col::Jnl)
            return r.mark() ? Qt::Checked : Qt::Unchecked;
        return {};
    default:
        return {};
    }
}

bool JournalModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // A view edits the row it shows, which a change under way may have
    // moved or taken out.
    int row = index.isValid() ? index.row() : -1;
    if (m_shown.active() && row >= 0) {
        row = row < m_shown.count() && !m_shown.frozen() ? m_shown.find(row).current : -1;
    }
    if (row < 0 || row >= rowCount())
        return false;
    const bool mark = role == Qt::CheckStateRole && index.column() == Col::Jnl;
    if (!mark && role != Qt::EditRole && role != Qt::DisplayRole)
        return false;
    // A folio's marks are shown only (invoicing sets them): the main window
    // undoes the list's click, which so marks nothing.
    const bool shownOnly = mark && m_kind == JournalKind::Folios;
    if (!m_ledger) {
        // A journal of its own has no listeners to tell.
        if (mark)
            setMark(BooksKey(), row, value.toInt() == Qt::Checked);
        else
            setCell(BooksKey(), row, index.column(),
                    storedCellText(index.column(), value.toString()));
        if (!shownOnly)
            changed();
        return true;
    }
    LedgerTransaction change(static_cast<LedgerData&>(*m_ledger));
    if (mark)
        change.setMark(m_kind, row, value.toInt() == Qt::Checked);
    else
        change.setCell(m_kind, row, index.column(), value.toString());
    if (shownOnly)
        change.keepMarkAsFound();
    change.commit();
    return true;
}

QVariant JournalModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_headings.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_headings.at(section);
    if (role == Qt::AccessibleTextRole) {
        // The hidden columns the general, purchases and cash sales lists
        // leave unheaded hold what they hold in the folios list.
        const QString shown = m_headings.at(section);
        return spokenHeading(
            shown.trimmed().isEmpty() ? listHeadings(JournalKind::Folios).value(section) : shown);
    }
    return {};
}

Qt::ItemFlags JournalModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    if (index.column() == Col::Jnl)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QString JournalModel::cell(int row, int column) const
{
    return m_rows.at(static_cast<size_t>(row)).cell(column);
}

void JournalModel::setCell(BooksKey, int row, int column, const QString& text)
{
    JournalRow& changing = m_rows.at(static_cast<size_t>(row));
    const bool wasChanged = changing.changedSinceStored();
    if (m_shown.active()) {
        m_shown.changed(row, changing);
        changing.setCell(column, text);
        touched(row, wasChanged);
        return;
    }
    changing.setCell(column, text);
    touched(row, wasChanged);
    const QModelIndex i = index(row, column);
    Q_EMIT dataChanged(i, i, {Qt::DisplayRole, Qt::EditRole});
}

void JournalModel::setMark(BooksKey, int row, bool mark)
{
    JournalRow& changing = m_rows.at(static_cast<size_t>(row));
    const bool wasChanged = changing.changedSinceStored();
    if (m_shown.active()) {
        m_shown.changed(row, changing);
        changing.setMark(mark);
        touched(row, wasChanged);
        return;
    }
    changing.setMark(mark);
    touched(row, wasChanged);
    const QModelIndex i = index(row, Col::Jnl);
    Q_EMIT dataChanged(i, i, {Qt::CheckStateRole});
}

void JournalModel::appendRow(BooksKey key, JournalRow row)
{
    insertRow(key, rowCount(), std::move(row));
}

void JournalModel::appendRows(BooksKey, std::vector<JournalRow> rows)
{
    if (rows.empty())
        return;
    const int at = rowCount();
    const int count = static_cast<int>(rows.size());
    const bool held = m_shown.active();
    if (held)
        m_shown.inserted(at, count);
    else
        beginInsertRows({}, at, at + count - 1);
    if (m_rows.empty()) {
        // An empty journal takes the rows' own array: an import of a
        // million rows into new books needs no second copy of it.
        m_rows = std::move(rows);
        for (JournalRow& row : m_rows)
            row.setStored(0);
        if (!held)
            endInsertRows();
        return;
    }
    // Grow by doubling: a load appends a million rows in batches, and an
    // exact reserve per batch would move every row held so far each time.
    const size_t needed = m_rows.size() + rows.size();
    if (needed > m_rows.capacity())
        m_rows.reserve(std::max(needed, 2 * m_rows.capacity()));
    for (auto& r : rows) {
        r.setStored(0);
        m_rows.push_back(std::move(r));
    }
    if (!held)
        endInsertRows();
}

void JournalModel::insertRow(BooksKey key, int index, JournalRow row)
{
    // A row added is a new record of this journal's table, wherever it came
    // from.
    row.setStored(0);
    restoreRow(key, index, std::move(row));
}

void JournalModel::removeRowAt(BooksKey, int index)
{
    if (index < 0 || index >= rowCount())
        return;
    if (index < m_stored.count)
        untrack();
    if (m_shown.active()) {
        m_shown.removed(index, m_rows[static_cast<size_t>(index)]);
        m_rows.erase(m_rows.begin() + index);
        return;
    }
    beginRemoveRows({}, index, index);
    m_rows.erase(m_rows.begin() + index);
    endRemoveRows();
}

void JournalModel::truncate(BooksKey, int count)
{
    count = std::max(count, 0);
    if (count >= rowCount())
        return;
    if (count < m_stored.count)
        untrack();
    if (m_shown.active()) {
        // Told as each row taken out from the end, as the views will be.
        for (int row = rowCount() - 1; row >= count; --row)
            m_shown.removed(row, m_rows[static_cast<size_t>(row)]);
        m_rows.erase(m_rows.begin() + count, m_rows.end());
        return;
    }
    beginRemoveRows({}, count, rowCount() - 1);
    m_rows.erase(m_rows.begin() + count, m_rows.end());
    endRemoveRows();
}

void JournalModel::restoreRow(BooksKey, int index, JournalRow row)
{
    index = std::clamp(index, 0, rowCount());
    // Only a new row after the table's rows keeps the list telling.
    if (index < m_stored.count || row.storedId() != 0)
        untrack();
    if (m_shown.active()) {
        m_shown.inserted(index, 1);
        m_rows.insert(m_rows.begin() + index, std::move(row));
        return;
    }
    beginInsertRows({}, index, index);
    m_rows.insert(m_rows.begin() + index, std::move(row));
    endInsertRows();
}

void JournalModel::restoreRowAt(BooksKey, int index, JournalRow row)
{
    JournalRow& changing = m_rows.at(static_cast<size_t>(index));
    // A row put in the place of another record than its own (or of a new
    // row) is no change of one row.
    if (row.storedId() != changing.storedId())
        untrack();
    const bool wasChanged = changing.changedSinceStored();
    if (m_shown.active()) {
        m_shown.changed(index, changing);
        changing = std::move(row);
        touched(index, wasChanged);
        return;
    }
    changing = std::move(row);
    touched(index, wasChanged);
    Q_EMIT dataChanged(this->index(index, 0), this->index(index, columnCount() - 1));
}

void JournalModel::resetRows(BooksKey, std::vector<JournalRow> rows)
{
    if (m_shown.active()) {
        m_shown.replacing([this](int i) { return m_rows[static_cast<size_t>(i)]; });
        m_rows = std::move(rows);
        m_stored = {};
        untrack();
        return;
    }
    beginResetModel();
    m_rows = std::move(rows);
    m_stored = {};
    untrack();
    endResetModel();
}

void JournalModel::setWrittenWhole(BooksKey, quint64 connection)
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        m_rows[i].setStored(static_cast<quint32>(i + 1));
    const auto count = static_cast<qint64>(m_rows.size());
    m_stored = {true, count, count, connection};
    m_tracked = true;
    m_touched.clear();
}

void JournalModel::setChangesWritten(BooksKey, qint64 firstNewId, quint64 connection)
{
    qint64 next = firstNewId;
    if (const std::vector<int>* touchedRows = rowsTouchedSinceStored()) {
        // Only the rows listed and those added after the table's own ones
        // have anything to take.
        for (int i : *touchedRows) {
            JournalRow& row = m_rows[static_cast<size_t>(i)];
            row.setStored(row.storedId());
        }
        for (auto i = static_cast<size_t>(m_stored.count); i < m_rows.size(); ++i)
            m_rows[i].setStored(static_cast<quint32>(next++));
    } else {
        for (JournalRow& row : m_rows)
            row.setStored(row.storedId() != 0 ? row.storedId() : static_cast<quint32>(next++));
    }
    // The rowids rise down the list, so the last row holds the highest.
    m_stored = {true, static_cast<qint64>(m_rows.size()),
                m_rows.empty() ? 0 : static_cast<qint64>(m_rows.back().storedId()), connection};
    m_tracked = true;
    m_touched.clear();
}

void JournalModel::touched(int row, bool wasChanged)
{
    if (!m_tracked || row >= m_stored.count || wasChanged ||
        !m_rows[static_cast<size_t>(row)].changedSinceStored())
        return;
    // A row changed, put back as it was and changed again is listed again;
    // a list longer than the journal tells less than a look at the rows.
    if (m_touched.size() >= m_rows.size()) {
        untrack();
        return;
    }
    m_touched.push_back(row);
}

void JournalModel::untrack()
{
    m_tracked = false;
    m_touched.clear();
    m_touched.shrink_to_fit();
}

void JournalModel::reorderRows(BooksKey, const std::vector<int>& order)
{
    // Only a reordering of every row is taken: anything else would lose or
    // double rows.
    if (order.size() != m_rows.size())
        return;
    std::vector<bool> seen(order.size(), false);
    for (int from : order) {
        if (from < 0 || static_cast<size_t>(from) >= seen.size() || seen[static_cast<size_t>(from)])
            return;
        seen[static_cast<size_t>(from)] = true;
    }
    untrack();
    if (m_shown.active()) {
        m_shown.replacing([this](int i) { return m_rows[static_cast<size_t>(i)]; });
        m_rows = JournalRow::takeInOrder(m_rows, order);
        changed();
        return;
    }
    m_rows = JournalRow::takeInOrder(m_rows, order);
    if (!m_rows.empty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    // The order is the journal's own: the next save writes it.
    changed();
}

void JournalModel::clear(BooksKey key)
{
    resetRows(key, {});
    m_storedAmounts.clear();
}

void JournalModel::holdViews()
{
    m_shown.hold(rowCount());
}

RowChanges JournalModel::releaseViews(bool kept)
{
    return tellHeldSteps(m_shown, kept, Runs::Joined, rowCount(), [](int) {});
}

void JournalModel::keepStoredAmount(BooksKey, int row, int column, const QVariant& stored)
{
    const JournalRow& kept = m_rows.at(static_cast<size_t>(row));
    if (!kept.storage())
        return;
    StoredAmounts& amounts = m_storedAmounts[kept.storage()];
    amounts.row = kept;
    if (column == Col::Debit)
        amounts.debit = stored;
    else if (column == Col::Credit)
        amounts.credit = stored;
    else if (column == Col::TaxableSales)
        amounts.taxableSales = stored;
}

} // namespace vostan
