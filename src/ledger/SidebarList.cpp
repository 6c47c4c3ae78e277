/*
 * Presents a tree of two levels to the window as one flat list of row numbers. SidebarModel holds
 * the top rows with their children and turns flat numbers into model indexes and back; SidebarList
 * finds its rows through it. When a folder opens, onExpanded raises ExpandRow, gathers the rows
 * that addRow is given meanwhile, and makes them the folder's children; closing the folder removes
 * them. Flat numbers below a folder therefore shift as it opens, closes or loses a row, and should
 * be looked up again after that. Mouse presses and keys are offered to the window by signal before
 * the tree view handles them.
 */
#include "ledger/SidebarList.h"

#include "app/Pictures.h"

#include <QDrag>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>

#include "ledger/DragData.h"

namespace vostan {

namespace {

// Children carry their folder's top-level row + 1 as internal id; top-level
// rows carry 0.
constexpr quintptr kTop = 0;

// Puts the list's row height in place of the one the style would choose. The view has uniform row
// heights on and takes one row's height for all, so the height must not depend on the index.
class SidebarDelegate : public QStyledItemDelegate {
public:
    explicit SidebarDelegate(SidebarList& list) : QStyledItemDelegate(&list), m_list(list) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(m_list.defaultRowHeight());
        return size;
    }

private:
    SidebarList& m_list;
};

} // namespace

// ---------------------------------------------------------------------------
// Model

SidebarModel::SidebarModel(QObject* parent) : QAbstractItemModel(parent) {}

QModelIndex SidebarModel::index(int row, int column, const QModelIndex& parent) const
{
    if (row < 0 || column < 0 || column > 1)
        return {};
    if (!parent.isValid())
        return row < topRowCount() ? createIndex(row, column, kTop) : QModelIndex();
    // Children have no rows of their own; the tree stops at two levels.
    if (parent.internalId() != kTop)
        return {};
    const Row& folder = m_rows.at(static_cast<size_t>(parent.row()));
    if (row >= static_cast<int>(folder.children.size()))
        return {};
    // A child of top row 2 carries id 3. The id names the folder by position, so top rows may only
    // be added at the end: putting one in between would make existing child indexes point to the
    // wrong folder.
    return createIndex(row, column, static_cast<quintptr>(parent.row() + 1));
}

QModelIndex SidebarModel::parent(const QModelIndex& child) const
{
    if (!child.isValid() || child.internalId() == kTop)
        return {};
    // Undoes the + 1 of index(). The parent is given in column 0, the only column for which
    // rowCount reports children.
    return createIndex(static_cast<int>(child.internalId() - 1), 0, kTop);
}

int SidebarModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return topRowCount();
    if (parent.internalId() != kTop || parent.column() != 0)
        return 0;
    return static_cast<int>(m_rows.at(static_cast<size_t>(parent.row())).children.size());
}

int SidebarModel::columnCount(const QModelIndex&) const
{
    return 2;
}

bool SidebarModel::hasChildren(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return !m_rows.empty();
    // A folder shows its arrow while it is empty: its rows are made when it
    // is expanded.
    return parent.internalId() == kTop && parent.column() == 0 &&
           m_rows.at(static_cast<size_t>(parent.row())).folder;
}

QVariant SidebarModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // A top row is found by its own row number, a child through its folder's place, which is the
    // id less 1.
    const Row& row = index.internalId() == kTop
                         ? m_rows.at(static_cast<size_t>(index.row()))
                         : m_rows.at(static_cast<size_t>(index.internalId() - 1))
                               .children.at(static_cast<size_t>(index.row()));
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::AccessibleTextRole:
        return index.column() == 0 ? row.text : row.value;
    case Qt::DecorationRole:
        if (index.column() == 0 && !row.picture.isEmpty())
            return Pictures::byName(row.picture);
        return {};
    default:
        return {};
    }
}

Qt::ItemFlags SidebarModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // The view starts a drag only from items with the drag flag. Each row has it, and the handler
    // of DragRow decides which may really go.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

int SidebarModel::addTopRow(const QString& text, bool folder)
{
    const int row = topRowCount();
    beginInsertRows({}, row, row);
    Row r;
    r.text = text;
    r.folder = folder;
    m_rows.push_back(std::move(r));
    endInsertRows();
    return row;
}

void SidebarModel::setPicture(int topRow, const QString& picture)
{
    m_rows.at(static_cast<size_t>(topRow)).picture = picture;
    const QModelIndex i = index(topRow, 0);
    Q_EMIT dataChanged(i, i, {Qt::DecorationRole});
}

// Counts the stored children without asking whether the folder is open. This agrees with the list
// as shown because onCollapsed empties a folder when it closes.
int SidebarModel::flatCount() const
{
    int count = 0;
    for (const Row& row : m_rows)
        count += 1 + static_cast<int>(row.children.size());
    return count;
}

// Walks down the top rows, taking off from flat what each one uses up. With A, a folder B of three
// children, and C, flat 3 becomes 2 after A and 1 after B's own row, which is B's second child. A
// number past the end gives an invalid index.
QModelIndex SidebarModel::indexOfFlat(int flat) const
{
    if (flat < 0)
        return {};
    for (int top = 0; top < topRowCount(); ++top) {
        if (flat == 0)
            return index(top, 0);
        --flat;
        const int children = static_cast<int>(m_rows.at(static_cast<size_t>(top)).children.size());
        if (flat < children)
            return index(flat, 0, index(top, 0));
        flat -= children;
    }
    return {};
}

// The reverse of indexOfFlat. In the same example B's second child has A above it, so flat is 1,
// and 1 + 1 + 1 gives 3 again.
int SidebarModel::flatOf(const QModelIndex& index) const
{
    if (!index.isValid())
        return -1;
    const int top =
        index.internalId() == kTop ? index.row() : static_cast<int>(index.internalId() - 1);
    int flat = 0;
    for (int i = 0; i < top; ++i)
        flat += 1 + static_cast<int>(m_rows.at(static_cast<size_t>(i)).children.size());
    return index.internalId() == kTop ? flat : flat + 1 + index.row();
}

// Records the state only; opening the row on screen is the view's work.
void SidebarModel::setFolderExpanded(int topRow, bool expanded)
{
    m_rows.at(static_cast<size_t>(topRow)).expanded = expanded;
}

void SidebarModel::appendChildren(int topRow, std::vector<Row> rows)
{
    // An empty range can't be announced to the view, as its last row would lie before its first.
    if (rows.empty())
        return;
    auto& children = m_rows.at(static_cast<size_t>(topRow)).children;
    const int first = static_cast<int>(children.size());
    // The range includes both ends: three rows added to two that are there are announced as 2 to
    // 4. The announcement has to come before the vector changes.
    beginInsertRows(index(topRow, 0), first, first + static_cast<int>(rows.size()) - 1);
    children.insert(children.end(), std::make_move_iterator(rows.begin()),
                    std::make_move_iterator(rows.end()));
    endInsertRows();
}

void SidebarModel::clearChildren(int topRow)
{
    auto& children = m_rows.at(static_cast<size_t>(topRow)).children;
    // Returns early for the same reason as appendChildren: there would be no valid range to
    // announce.
    if (children.empty())
        return;
    beginRemoveRows(index(topRow, 0), 0, static_cast<int>(children.size()) - 1);
    children.clear();
    endRemoveRows();
}

void SidebarModel::removeChild(int topRow, int child)
{
    auto& children = m_rows.at(static_cast<size_t>(topRow)).children;
    if (child < 0 || child >= static_cast<int>(children.size()))
        return;
    beginRemoveRows(index(topRow, 0), child, child);
    children.erase(children.begin() + child);
    endRemoveRows();
}

// ---------------------------------------------------------------------------
// List

SidebarList::SidebarList(QWidget* parent) : QTreeView(parent)
{
    // The model comes first, because setting it creates the selection model connected below and
    // gives the header the columns that are set up here.
    setModel(&m_model);
    setItemDelegate(new SidebarDelegate(*this));
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A double click is left to the window, which hears of it through DoubleClick.
    setExpandsOnDoubleClick(false);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setDropIndicatorShown(false);
    // Without tracking, moves would arrive only while a button is down, and MouseMove is raised
    // only when none is.
    setMouseTracking(true);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::Stretch);
    setColumnHidden(1, true);
    connect(this, &QTreeView::expanded, this, &SidebarList::onExpanded);
    connect(this, &QTreeView::collapsed, this, &SidebarList::onCollapsed);
    // Follows the selection itself, so selectRow raises Change just as a click does.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { Q_EMIT Change(); });
}

QString SidebarList::cell(int row, int column) const
{
    const QModelIndex index = m_model.indexOfFlat(row);
    if (!index.isValid())
        return QString();
    // indexOfFlat answers in column 0; this goes to the wanted column of the same row. Column 1
    // can be read although it is hidden.
    return m_model.index(index.row(), column, index.parent()).data().toString();
}

int SidebarList::selectedRow() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : m_model.flatOf(rows.first());
}

void SidebarList::selectRow(int row)
{
    const QModelIndex index = m_model.indexOfFlat(row);
    if (!index.isValid()) {
        selectionModel()->clearSelection();
        return;
    }
    // Moves the current row along with the selection, so the arrow keys go on from there.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                 QItemSelectionModel::Rows);
}

bool SidebarList::isFolder(int row) const
{
    const QModelIndex index = m_model.indexOfFlat(row);
    return index.isValid() && !index.parent().isValid() && m_model.topRow(index.row()).folder;
}

bool SidebarList::isExpanded(int row) const
{
    const QModelIndex index = m_model.indexOfFlat(row);
    if (!index.isValid() || index.parent().isValid())
        return false;
    const SidebarModel::Row& top = m_model.topRow(index.row());
    // A folder answers from the model's flag, which onExpanded sets before ExpandRow is raised; a
    // plain row has only the view's state.
    return top.folder ? top.expanded : QTreeView::isExpanded(index);
}

void SidebarList::setExpanded(int row, bool expanded)
{
    const QModelIndex index = m_model.indexOfFlat(row);
    if (!index.isValid() || index.parent().isValid())
        return;
    if (!m_model.topRow(index.row()).folder) {
        // A plain row only keeps the state; it has no rows to show.
        QTreeView::setExpanded(index, expanded);
        return;
    }
    // Without a change of state no signal is raised, so a folder that is already open is not
    // filled twice.
    if (expanded == m_model.topRow(index.row()).expanded)
        return;
    if (expanded)
        expand(index);
    else
        collapse(index);
}

void SidebarList::onExpanded(const QModelIndex& index)
{
    if (index.parent().isValid() || !m_model.topRow(index.row()).folder)
        return;
    const int top = index.row();
    // Set before the signal, so that a handler asking isExpanded is told true.
    m_model.setFolderExpanded(top, true);
    // The rows the handler adds become the folder's children, listed at
    // once when it returns.
    const int outer = std::exchange(m_fillingFolder, top);
    // A handler may open another folder while this one fills. Its rows then gather in a fresh
    // list, and the outer folder's rows are put back when it is done.
    std::vector<SidebarModel::Row> outerPending = std::exchange(m_pending, {});
    // The rows gathered so far are not in the model yet, so rowCount and the flat numbers leave
    // them out while the handler runs.
    Q_EMIT ExpandRow(m_model.flatOf(index));
    // Takes the gathered rows and restores the outer folder's in one step.
    m_model.appendChildren(top, std::exchange(m_pending, std::move(outerPending)));
    m_fillingFolder = outer;
}

void SidebarList::onCollapsed(const QModelIndex& index)
{
    if (index.parent().isValid() || !m_model.topRow(index.row()).folder)
        return;
    m_model.setFolderExpanded(index.row(), false);
    // The children go before CollapseRow is raised, so its handler sees the list without them. If
    // one of them was selected, Change can come first.
    m_model.clearChildren(index.row());
    Q_EMIT CollapseRow(m_model.flatOf(index));
}

void SidebarList::addRow(const QString& text, const QString& value, const QString& picture)
{
    if (m_fillingFolder >= 0) {
        // The row waits here until onExpanded appends it, and can't be found by a flat number
        // before that.
        m_pending.push_back({text, value, picture, false, false, {}});
        return;
    }
    const int row = m_model.addTopRow(text, false);
    if (!picture.isEmpty())
        m_model.setPicture(row, picture);
}

void SidebarList::removeRow(int row)
{
    const QModelIndex index = m_model.indexOfFlat(row);
    if (!index.isValid() || !index.parent().isValid())
        return; // the fixed rows stay
    m_model.removeChild(index.parent().row(), index.row());
}

int SidebarList::findTopRow(const QString& text, int from) const
{
    // Goes by flat numbers: children of open folders are passed over but still counted in the
    // result. A negative start counts as 0.
    for (int row = std::max(from, 0); row < rowCount(); ++row) {
        const QModelIndex index = m_model.indexOfFlat(row);
        if (!index.parent().isValid() &&
            m_model.topRow(index.row()).text.compare(text, Qt::CaseInsensitive) == 0)
            return row;
    }
    return -1;
}

void SidebarList::setDefaultRowHeight(int height)
{
    // A row keeps a height of at least 1. The layout is only scheduled, so several changes in a
    // row cost one pass.
    m_rowHeight = std::max(1, height);
    scheduleDelayedItemsLayout();
}

void SidebarList::mousePressEvent(QMouseEvent* event)
{
    bool claimed = false;
    // The handler answers through a pointer to a local variable, so it must be connected directly;
    // a queued call would write after the variable is gone. With no handler the press stays
    // unclaimed.
    Q_EMIT MouseDown(qRound(event->position().x()) + viewport()->x(), &claimed);
    m_resizing = claimed;
    // A claimed press is kept from the tree view, so it neither selects a row nor starts a row
    // drag. Moves then go out as MouseDrag until the release.
    if (claimed) {
        event->accept();
        return;
    }
    QTreeView::mousePressEvent(event);
}

void SidebarList::mouseMoveEvent(QMouseEvent* event)
{
    // In the list's own coordinates, as its width is.
    const int x = qRound(event->position().x()) + viewport()->x();
    if (m_resizing) {
        Q_EMIT MouseDrag(x);
        event->accept();
        return;
    }
    if (event->buttons() == Qt::NoButton)
        Q_EMIT MouseMove(x);
    QTreeView::mouseMoveEvent(event);
}

void SidebarList::mouseReleaseEvent(QMouseEvent* event)
{
    // Ends the resize and keeps the release from the tree view, which never saw the press.
    if (std::exchange(m_resizing, false)) {
        event->accept();
        return;
    }
    QTreeView::mouseReleaseEvent(event);
}

void SidebarList::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends the second press of a double click here and not to mousePressEvent, so MouseDown is
    // not raised for it. The tree view goes first, so the handler finds its work done.
    QTreeView::mouseDoubleClickEvent(event);
    Q_EMIT DoubleClick();
}

void SidebarList::keyPressEvent(QKeyEvent* event)
{
    bool handled = false;
    Q_EMIT KeyDown(event, &handled);
    if (!handled)
        QTreeView::keyPressEvent(event);
}

void SidebarList::startDrag(Qt::DropActions)
{
    const int row = selectedRow();
    if (row < 0)
        return;
    QString text;
    // Starts as a refusal: if no handler sets it, there is no drag. An allowed row is dragged even
    // if its text is empty.
    bool allowed = false;
    Q_EMIT DragRow(row, &text, &allowed);
    if (!allowed)
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(makeDragData(text));
    drag->exec(Qt::CopyAction, Qt::CopyAction);
    setDropItem(QString());
}

} // namespace vostan
