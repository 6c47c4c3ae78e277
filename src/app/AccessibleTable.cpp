/*
 * Shows a QTableView to assistive technology as one table item whose children are its corner,
 * headings and cells, each known by a number. The table's child() turns a number into an item,
 * registers it with Qt and remembers its id, while indexOfChild() works the number out again from
 * the item's own position in the model. Both rest on the sums in Layout, so a change to the
 * numbering has to reach all of them together. Cells and headings store a view and a position and
 * read text, place and state from the view and its model when asked. Actions run the other way: a
 * cell either passes a key to its delegate or changes the view's selection, for whole rows and
 * columns through its parent table.
 */
#include "app/AccessibleTable.h"

#include <QAbstractItemDelegate>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QWindow>

namespace vostan {

// The native window belongs to the top-level widget, so the lookup climbs there first. The result
// is null when the owner is gone or its window has no native handle yet.
QWindow* WidgetPartAccessible::window() const
{
    const QWidget* widget = owner();
    return widget ? widget->window()->windowHandle() : nullptr;
}

// Qt keeps one interface per object, so parts of the same widget get the same pointer here.
// indexOfChild() relies on that when it compares a part's parent with itself.
QAccessibleInterface* WidgetPartAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(owner());
}

// Returns true when the delegate reports that it handled the key, and false when the cell cannot
// be toggled or the delegate declined.
bool toggleCheckCell(QAbstractItemView* view, const QModelIndex& index)
{
    // An index of another model, such as the source behind a proxy, is refused here, because the
    // delegate is handed the view's own model together with this index.
    if (!view || !view->model() || !index.isValid() || index.model() != view->model() ||
        !view->isEnabled())
        return false;
    const Qt::ItemFlags flags = index.flags();
    // The flag alone does not make a check box: the model must also return a check state, as a
    // cell without one has no box to turn.
    if (!flags.testFlag(Qt::ItemIsUserCheckable) || !flags.testFlag(Qt::ItemIsEnabled) ||
        !index.data(Qt::CheckStateRole).isValid())
        return false;
    QAbstractItemDelegate* delegate = view->itemDelegateForIndex(index);
    if (!delegate)
        return false;
    // The key goes where the list sends a key pressed on its current cell:
    // to the cell's delegate, which turns the box and tells whoever follows
    // the list, as it does for the space bar.
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.widget = view;
    option.rect = view->visualRect(index);
    // initFrom() copies the focus state of the whole view, so it is cleared first and then set
    // again for the current cell alone.
    option.state &= ~QStyle::State_HasFocus;
    if (index == view->currentIndex())
        option.state |= QStyle::State_HasFocus;
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    // Turning the box can make the model move or drop rows, after which the plain index may be
    // stale. The persistent copy follows the cell, or turns invalid if the cell goes.
    const QPersistentModelIndex kept(index);
    if (!delegate->editorEvent(&space, view->model(), option, index))
        return false;
    if (kept.isValid())
        view->update(kept);
    return true;
}

namespace {

// Qt numbers a table's children row by row, the heading row first and the
// row headings in column 0; its focus and selection notices name children
// by that number, so the numbering here is the same.
struct Layout {
    // Rows and columns of data, with headings left out; top and left add those in.
    int rows = 0;
    int columns = 0;
    int top = 0;  // 1 when there is a heading row
    int left = 0; // 1 when there are row headings

    // With 3 rows, 2 columns and both kinds of heading this is (3 + 1) * (2 + 1) = 12, the corner
    // included.
    int childCount() const { return (rows + top) * (columns + left); }
    // In a table of 2 columns with both kinds of heading a line is 3 wide, so the cell at row 1,
    // column 0 is (1 + 1) * 3 + 0 + 1 = 7.
    int logical(const QModelIndex& index) const
    {
        return (index.row() + top) * (columns + left) + index.column() + left;
    }
};

// A null view gives all zeros and so no children, which lets callers pass a view that has gone
// without checking first.
Layout layoutOf(const QTableView* view)
{
    Layout layout;
    if (!view)
        return layout;
    if (const QAbstractItemModel* model = view->model()) {
        layout.rows = model->rowCount(view->rootIndex());
        layout.columns = model->columnCount(view->rootIndex());
    }
    // A heading counts when its header view exists, even while hidden, so hiding the headings does
    // not shift the children's numbers.
    layout.top = view->horizontalHeader() ? 1 : 0;
    layout.left = view->verticalHeader() ? 1 : 0;
    return layout;
}

// A heading of a column (or of a row).
class HeaderCellAccessible : public WidgetPartAccessible {
public:
    // The section is the model's row or column number, without the heading offset that child
    // numbers carry.
    HeaderCellAccessible(QTableView* view, int section, Qt::Orientation orientation)
        : m_view(view), m_section(section), m_orientation(orientation)
    {
    }

    int section() const { return m_section; }
    Qt::Orientation orientation() const { return m_orientation; }

    // The section is a plain number, so it can fall outside the model once rows or columns are
    // removed; text() and rect() return empty values from then on.
    bool isValid() const override
    {
        return m_view && m_view->model() && m_section >= 0 &&
               m_section < (m_orientation == Qt::Horizontal
                                ? m_view->model()->columnCount(m_view->rootIndex())
                                : m_view->model()->rowCount(m_view->rootIndex()));
    }
    QWidget* owner() const override { return m_view; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        const QAbstractItemModel* model = m_view->model();
        if (t == QAccessible::Name) {
            // Wording meant for speech wins over the text on screen, which serves when the model
            // offers none.
            const QString spoken =
                model->headerData(m_section, m_orientation, Qt::AccessibleTextRole).toString();
            return spoken.isEmpty()
                       ? model->headerData(m_section, m_orientation, Qt::DisplayRole).toString()
                       : spoken;
        }
        if (t == QAccessible::Description)
            return model->headerData(m_section, m_orientation, Qt::AccessibleDescriptionRole)
                .toString();
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        QHeaderView* header = headerView();
        if (!header || !isValid())
            return {};
        // The section's position already allows for scrolling. A column heading at position 80, 50
        // wide, in a header whose corner is at screen x 200, spans 50 pixels from x 280.
        const QPoint zero = header->mapToGlobal(QPoint(0, 0));
        const int position = header->sectionViewportPosition(m_section);
        const int size = header->sectionSize(m_section);
        return m_orientation == Qt::Horizontal
                   ? QRect(zero.x() + position, zero.y(), size, header->height())
                   : QRect(zero.x(), zero.y() + position, header->width(), size);
    }
    QAccessible::Role role() const override
    {
        return m_orientation == Qt::Horizontal ? QAccessible::ColumnHeader : QAccessible::RowHeader;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (QHeaderView* header = headerView()) {
            s.invisible = !header->isVisibleTo(header->window()) || !header->isVisible() ||
                          header->isSectionHidden(m_section);
            s.disabled = !header->isEnabled();
        }
        return s;
    }

private:
    QHeaderView* headerView() const
    {
        if (!m_view)
            return nullptr;
        return m_orientation == Qt::Horizontal ? m_view->horizontalHeader()
                                               : m_view->verticalHeader();
    }

    // Assistive technology may hold this item after the view is destroyed; the guarded pointer
    // then reads as null and isValid() fails.
    QPointer<QTableView> m_view;
    int m_section;
    Qt::Orientation m_orientation;
};

// The corner where the two heading rows meet.
class CornerAccessible : public WidgetPartAccessible {
public:
    // The corner has no text and no place of its own. It fills child number 0, so that the
    // headings and cells after it keep the numbers Qt expects.
    explicit CornerAccessible(QTableView* view) : m_view(view) {}

    bool isValid() const override { return m_view; }
    QWidget* owner() const override { return m_view; }
    QString text(QAccessible::Text) const override { return {}; }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Pane; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        // There is a corner to see only while both header views are shown.
        s.invisible = !m_view || !m_view->horizontalHeader()->isVisible() ||
                      !m_view->verticalHeader()->isVisible();
        return s;
    }

private:
    QPointer<QTableView> m_view;
};

// One cell.
class CellAccessible : public WidgetPartAccessible,
                       public QAccessibleTableCellInterface,
                       public QAccessibleActionInterface {
public:
    CellAccessible(QTableView* view, const QModelIndex& index) : m_view(view), m_index(index) {}

    // indexOfChild() computes the cell's present number from this index.
    const QPersistentModelIndex& modelIndex() const { return m_index; }

    // After the view is given another model the old index may still be valid in the old one, so
    // the models are compared as well.
    bool isValid() const override
    {
        return m_view && m_view->model() && m_index.isValid() && m_index.model() == m_view->model();
    }
    QWidget* owner() const override { return m_view; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        if (t == QAccessible::Name) {
            const QString spoken = m_index.data(Qt::AccessibleTextRole).toString();
            return spoken.isEmpty() ? m_index.data(Qt::DisplayRole).toString() : spoken;
        }
        if (t == QAccessible::Description)
            return m_index.data(Qt::AccessibleDescriptionRole).toString();
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        QRect place = m_view->visualRect(m_index);
        // A cell with no place in the view, such as one in a hidden row, keeps an empty rectangle
        // rather than being given screen coordinates. state() then finds no overlap and marks it
        // invisible.
        if (place.isNull())
            return {};
        // visualRect() counts from the viewport, which starts after the headings, so the viewport
        // and not the view does the mapping.
        return place.translated(m_view->viewport()->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        // The cell is compared with the view's area on screen, so one scrolled well out of it
        // reads as invisible although it still exists.
        const QRect shown(m_view->mapToGlobal(QPoint(0, 0)), m_view->size());
        if (!m_view->isVisible() || !shown.intersects(rect()))
            s.invisible = true;
        if (QItemSelectionModel* selection = m_view->selectionModel()) {
            s.selected = selection->isSelected(m_index);
            s.focused = selection->currentIndex() == m_index;
        }
        const QVariant check = m_index.data(Qt::CheckStateRole);
        const Qt::ItemFlags flags = m_index.flags();
        // An invalid value means the cell has no check box. A box the user may not turn still
        // reports its state, but not as checkable; a partly checked one is mixed and not checked.
        if (check.isValid()) {
            s.checkable = flags.testFlag(Qt::ItemIsUserCheckable);
            s.checked = check.toInt() == Qt::Checked;
            s.checkStateMixed = check.toInt() == Qt::PartiallyChecked;
        }
        if (flags.testFlag(Qt::ItemIsSelectable)) {
            s.selectable = true;
            s.focusable = true;
            // These two tell the selection modes apart: at most one is set, and neither for single
            // or contiguous selection.
            s.multiSelectable = m_view->selectionMode() == QAbstractItemView::MultiSelection;
            s.extSelectable = m_view->selectionMode() == QAbstractItemView::ExtendedSelection;
        }
        s.editable = flags.testFlag(Qt::ItemIsEditable);
        s.disabled = !flags.testFlag(Qt::ItemIsEnabled) || !m_view->isEnabled();
        return s;
    }

    // The caller gets an untyped pointer and casts it back to the interface it asked for. With
    // several base classes each has its own address, so the cast to that exact base must happen
    // here.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // Table cell
    bool isSelected() const override
    {
        return isValid() && m_view->selectionModel() &&
               m_view->selectionModel()->isSelected(m_index);
    }
    // The heading of column 2 is child 3 when there are row headings, and child 2 when there are
    // none. Without a heading row, -1 leads to an empty list.
    QList<QAccessibleInterface*> columnHeaderCells() const override
    {
        const Layout at = layoutOf(m_view);
        return headerAt(at.top ? m_index.column() + at.left : -1);
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override
    {
        const Layout at = layoutOf(m_view);
        // A row's heading is the first child of its line: with 2 columns and both kinds of
        // heading, row 1 has its heading at (1 + 1) * 3 = 6.
        return headerAt(at.left ? (m_index.row() + at.top) * (at.columns + at.left) : -1);
    }
    int columnIndex() const override { return m_index.column(); }
    int rowIndex() const override { return m_index.row(); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    // Actions
    QStringList actionNames() const override { return {toggleAction()}; }
    // One action name covers two effects: a cell with a check box has the box turned, and any
    // other cell has its selection switched.
    void doAction(const QString& name) override
    {
        if (name != toggleAction() || !isValid())
            return;
        // The return keeps the selection untouched even when the toggle is refused, for instance
        // on a disabled cell.
        if (showsCheckBox()) {
            toggleCheckCell(m_view, m_index);
            return;
        }
        if (isSelected())
            unselectCell();
        else
            selectCell();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    bool showsCheckBox() const
    {
        return m_index.flags().testFlag(Qt::ItemIsUserCheckable) &&
               m_index.data(Qt::CheckStateRole).isValid();
    }

    // Asking the table for the child, instead of building a heading here, yields the item the
    // table already tracks and will delete.
    QList<QAccessibleInterface*> headerAt(int logical) const
    {
        QAccessibleInterface* owner = parent();
        QAccessibleInterface* header =
            isValid() && owner && logical >= 0 ? owner->child(logical) : nullptr;
        return header ? QList<QAccessibleInterface*>{header} : QList<QAccessibleInterface*>{};
    }

    // As Qt's own cell: the selection follows the list's selection kind.
    void selectCell() { changeSelection(true); }
    void unselectCell() { changeSelection(false); }
    // Expects a valid cell, which doAction() has checked before coming here.
    void changeSelection(bool select)
    {
        const QAbstractItemView::SelectionMode mode = m_view->selectionMode();
        if (mode == QAbstractItemView::NoSelection || !m_view->selectionModel())
            return;
        QAccessibleTableInterface* owner = table() ? table()->tableInterface() : nullptr;
        // Where the view selects whole rows or columns, the table's own methods do the work, so
        // their rules on selection modes apply to cells too.
        switch (m_view->selectionBehavior()) {
        case QAbstractItemView::SelectColumns:
            if (owner)
                select ? owner->selectColumn(m_index.column())
                       : owner->unselectColumn(m_index.column());
            return;
        case QAbstractItemView::SelectRows:
            if (owner)
                select ? owner->selectRow(m_index.row()) : owner->unselectRow(m_index.row());
            return;
        case QAbstractItemView::SelectItems:
            break;
        }
        if (select) {
            // The Select flag adds to what is selected, so the earlier choice has to be cleared
            // first to leave one cell.
            if (mode == QAbstractItemView::SingleSelection)
                m_view->clearSelection();
            m_view->selectionModel()->select(m_index, QItemSelectionModel::Select);
            return;
        }
        // A single choice cannot be taken back, only moved.
        if (mode != QAbstractItemView::MultiSelection &&
            mode != QAbstractItemView::ExtendedSelection &&
            m_view->selectionModel()->selectedIndexes().size() <= 1)
            return;
        m_view->selectionModel()->select(m_index, QItemSelectionModel::Deselect);
    }

    QPointer<QTableView> m_view;
    // Persistent, so it moves along when rows are inserted or removed above the cell and turns
    // invalid when its own row goes. child() depends on this to spot items filed under an outdated
    // number.
    QPersistentModelIndex m_index;
};

// The table item owns the children it has made: it holds their ids and deletes them on a model
// reset, on finding them outdated, or with itself.
class TableAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TableAccessible(QTableView* view) : QAccessibleWidget(view, QAccessible::Table) {}
    // Qt may already have deleted some children, so each id is looked up before it is deleted.
    ~TableAccessible() override
    {
        for (const QAccessible::Id id : std::as_const(m_children))
            if (QAccessible::accessibleInterface(id))
                QAccessible::deleteAccessibleInterface(id);
    }
    // A copy would hold the same ids and delete the same children a second time.
    TableAccessible(const TableAccessible&) = delete;
    TableAccessible& operator=(const TableAccessible&) = delete;

    // Null once the widget is gone, which isValid() takes into account.
    QTableView* view() const { return qobject_cast<QTableView*>(object()); }

    bool isValid() const override { return QAccessibleWidget::isValid() && view(); }

    QAccessibleInterface* parent() const override
    {
        // The list that drops down from a combo box belongs to the box.
        QObject* owner = view() ? view()->parent() : nullptr;
        // The container between the list and its combo box is a class private to Qt, so it is
        // recognised by name; its parent is the box.
        if (owner && qstrcmp(owner->metaObject()->className(), "QComboBoxPrivateContainer") == 0)
            return QAccessible::queryAccessibleInterface(owner->parent());
        return QAccessibleWidget::parent();
    }

    int childCount() const override { return isValid() ? layoutOf(view()).childCount() : 0; }

    // Gives the item for a number, reusing a remembered one when it still belongs there. The table
    // keeps ownership, so callers must not delete the result.
    QAccessibleInterface* child(int logical) const override
    {
        const Layout at = layoutOf(view());
        if (!isValid() || logical < 0 || logical >= at.childCount())
            return nullptr;
        if (const auto found = m_children.constFind(logical); found != m_children.constEnd()) {
            const QAccessible::Id id = *found;
            QAccessibleInterface* known = QAccessible::accessibleInterface(id);
            // The item is asked where it stands now, as the number it was filed under may date
            // from before rows or columns changed.
            const int now = known && known->isValid() ? indexOfChild(known) : -1;
            if (now == logical)
                return known;
            // Rows came or went: the cell moved with its row, or is gone.
            m_children.remove(logical);
            // In a table 3 wide with headings, the cell at row 0, column 0 is child 4. After a row
            // is inserted above it the cell reports 7, so it is refiled under 7 if that is free
            // and deleted if not. A new item is then made for 4.
            if (now >= 0 && !m_children.contains(now))
                m_children.insert(now, id);
            else if (known)
                QAccessible::deleteAccessibleInterface(id);
        }
        // The range check above makes this at least 1, since a width of zero means no children, so
        // the divisions below cannot divide by zero.
        const int width = at.columns + at.left;
        int row = logical / width;
        int column = logical % width;
        QAccessibleInterface* made = nullptr;
        if (at.left && column == 0) {
            // The cast gives both arms of the conditional a common type, as the two classes do not
            // convert to each other.
            made = at.top && row == 0
                       ? static_cast<QAccessibleInterface*>(new CornerAccessible(view()))
                       : new HeaderCellAccessible(view(), row - at.top, Qt::Vertical);
        } else {
            column -= at.left;
            if (at.top && row == 0) {
                made = new HeaderCellAccessible(view(), column, Qt::Horizontal);
            } else {
                row -= at.top;
                const QModelIndex index = view()->model()->index(row, column, view()->rootIndex());
                // A model may refuse an index within its stated size; nothing is remembered then,
                // so a later call tries again.
                if (!index.isValid())
                    return nullptr;
                made = new CellAccessible(view(), index);
            }
        }
        m_children.insert(logical, QAccessible::registerAccessibleInterface(made));
        return made;
    }

    // Works from the item's own position and not from m_children, which is what lets child() use
    // it to test its remembered entries. Items that belong to another table give -1.
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child || !isValid())
            return -1;
        const Layout at = layoutOf(view());
        if (const auto* cell = dynamic_cast<const CellAccessible*>(child)) {
            if (!cell->isValid() || cell->parent() != this)
                return -1;
            return at.logical(cell->modelIndex());
        }
        if (const auto* header = dynamic_cast<const HeaderCellAccessible*>(child)) {
            if (!header->isValid() || header->parent() != this)
                return -1;
            return header->orientation() == Qt::Horizontal
                       ? (at.top ? header->section() + at.left : -1)
                       : (at.left ? (header->section() + at.top) * (at.columns + at.left) : -1);
        }
        // Number 0 is the corner only if both kinds of heading exist; otherwise it is a heading or
        // a cell.
        if (dynamic_cast<const CornerAccessible*>(child))
            return at.top && at.left ? 0 : -1;
        return -1;
    }

    // The point is in screen coordinates. Cells are tried first, then the column headings while
    // they are shown.
    QAccessibleInterface* childAt(int x, int y) const override
    {
        if (!isValid())
            return nullptr;
        QTableView* table = view();
        const QPoint inView = table->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = table->indexAt(inView);
        if (index.isValid())
            return child(layoutOf(table).logical(index));
        QHeaderView* header = table->horizontalHeader();
        if (header && header->isVisible()) {
            const QPoint inHeader = header->mapFromGlobal(QPoint(x, y));
            if (header->rect().contains(inHeader)) {
                const int section = header->logicalIndexAt(inHeader);
                if (section >= 0)
                    return child(section + layoutOf(table).left);
            }
        }
        return nullptr;
    }

    QAccessibleInterface* focusChild() const override
    {
        if (!isValid())
            return nullptr;
        const QModelIndex current = view()->currentIndex();
        return current.isValid() ? child(layoutOf(view()).logical(current)) : nullptr;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // Table
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    // Row and column count data only, so (0, 0) is the first cell and not the corner. A position
    // outside the model gives null.
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        if (!isValid())
            return nullptr;
        const QModelIndex index = view()->model()->index(row, column, view()->rootIndex());
        return index.isValid() ? child(layoutOf(view()).logical(index)) : nullptr;
    }
    int selectedCellCount() const override
    {
        return selection() ? static_cast<int>(selection()->selectedIndexes().size()) : 0;
    }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells;
        if (!selection())
            return cells;
        const Layout at = layoutOf(view());
        for (const QModelIndex& index : selection()->selectedIndexes())
            if (QAccessibleInterface* cell = child(at.logical(index)))
                cells.append(cell);
        return cells;
    }
    // Prefers the spoken wording over the displayed one, as the heading item does, so both give a
    // column the same name.
    QString columnDescription(int column) const override
    {
        if (!isValid())
            return {};
        const QAbstractItemModel* model = view()->model();
        const QString spoken =
            model->headerData(column, Qt::Horizontal, Qt::AccessibleTextRole).toString();
        return spoken.isEmpty() ? model->headerData(column, Qt::Horizontal).toString() : spoken;
    }
    QString rowDescription(int row) const override
    {
        return isValid() ? view()->model()->headerData(row, Qt::Vertical).toString() : QString();
    }
    // Qt lists a column here when all of its rows are selected. One selected cell in a larger
    // table therefore counts as one cell but as no column and no row.
    int selectedColumnCount() const override
    {
        return selection() ? static_cast<int>(selection()->selectedColumns().size()) : 0;
    }
    int selectedRowCount() const override
    {
        return selection() ? static_cast<int>(selection()->selectedRows().size()) : 0;
    }
    // Data columns only, unlike childCount(), which includes the headings.
    int columnCount() const override { return layoutOf(view()).columns; }
    int rowCount() const override { return layoutOf(view()).rows; }
    QList<int> selectedColumns() const override
    {
        QList<int> columns;
        if (selection())
            for (const QModelIndex& index : selection()->selectedColumns())
                columns.append(index.column());
        return columns;
    }
    QList<int> selectedRows() const override
    {
        QList<int> rows;
        if (selection())
            for (const QModelIndex& index : selection()->selectedRows())
                rows.append(index.row());
        return rows;
    }
    bool isColumnSelected(int column) const override
    {
        return selection() && selection()->isColumnSelected(column, view()->rootIndex());
    }
    bool isRowSelected(int row) const override
    {
        return selection() && selection()->isRowSelected(row, view()->rootIndex());
    }
    bool selectRow(int row) override { return selectLine(row, QItemSelectionModel::Rows); }
    bool selectColumn(int column) override
    {
        return selectLine(column, QItemSelectionModel::Columns);
    }
    bool unselectRow(int row) override { return unselectLine(row, QItemSelectionModel::Rows); }
    bool unselectColumn(int column) override
    {
        return unselectLine(column, QItemSelectionModel::Columns);
    }
    void modelChange(QAccessibleTableModelChangeEvent* event) override
    {
        // Moved and removed cells are put right when next asked for; after
        // a reset nothing that was known stands.
        if (event->modelChangeType() != QAccessibleTableModelChangeEvent::ModelReset)
            return;
        // The map is emptied before the items are deleted, so a lookup made meanwhile cannot find
        // an id that is on its way out.
        const auto known = std::exchange(m_children, {});
        for (const QAccessible::Id id : known)
            if (QAccessible::accessibleInterface(id))
                QAccessible::deleteAccessibleInterface(id);
    }

private:
    QItemSelectionModel* selection() const
    {
        return isValid() ? view()->selectionModel() : nullptr;
    }

    // Gives the first cell of a row or column, from which the selection is widened to the whole
    // line. It is invalid for a line outside the model or when there is no selection model, so
    // callers also use it as their range check.
    QModelIndex lineStart(int line, QItemSelectionModel::SelectionFlag kind) const
    {
        if (!selection())
            return {};
        return kind == QItemSelectionModel::Rows
                   ? view()->model()->index(line, 0, view()->rootIndex())
                   : view()->model()->index(0, line, view()->rootIndex());
    }

    // As Qt's own table: a whole row or column joins the selection, as the
    // list's selection kind allows.
    bool selectLine(int line, QItemSelectionModel::SelectionFlag kind)
    {
        const QModelIndex start = lineStart(line, kind);
        const bool rows = kind == QItemSelectionModel::Rows;
        // A view that selects by columns refuses rows, and one that selects by rows refuses
        // columns.
        const QAbstractItemView::SelectionBehavior against =
            rows ? QAbstractItemView::SelectColumns : QAbstractItemView::SelectRows;
        if (!start.isValid() || view()->selectionBehavior() == against)
            return false;
        const auto selected = [this, rows](int at) {
            return rows ? selection()->isRowSelected(at, view()->rootIndex())
                        : selection()->isColumnSelected(at, view()->rootIndex());
        };
        switch (view()->selectionMode()) {
        case QAbstractItemView::NoSelection:
            return false;
        case QAbstractItemView::SingleSelection:
            // With single selection, a line may be taken if the view selects by that kind of line
            // or the line is one cell long. A view selecting single cells thus refuses a row of 4
            // columns but accepts a row of 1.
            if (view()->selectionBehavior() !=
                    (rows ? QAbstractItemView::SelectRows : QAbstractItemView::SelectColumns) &&
                (rows ? columnCount() : rowCount()) > 1)
                return false;
            view()->clearSelection();
            break;
        case QAbstractItemView::ContiguousSelection:
            if ((line == 0 || !selected(line - 1)) && !selected(line + 1))
                view()->clearSelection();
            break;
        default:
            break;
        }
        // The kind flag widens the single starting cell to its full row or column.
        selection()->select(start, QItemSelectionModel::Select | kind);
        return true;
    }

    bool unselectLine(int line, QItemSelectionModel::SelectionFlag kind)
    {
        const QModelIndex start = lineStart(line, kind);
        if (!start.isValid())
            return false;
        const bool rows = kind == QItemSelectionModel::Rows;
        const int selectedLines = rows ? selectedRowCount() : selectedColumnCount();
        // In these modes the last selected line cannot be taken back, in keeping with the rule for
        // single cells; the false result tells the caller nothing changed.
        if ((view()->selectionMode() == QAbstractItemView::SingleSelection ||
             view()->selectionMode() == QAbstractItemView::ContiguousSelection) &&
            selectedLines == 1)
            return false;
        selection()->select(QItemSelection(start, start), QItemSelectionModel::Deselect | kind);
        return true;
    }

    // Child number to registered id. Entries may be outdated after rows or columns change, so read
    // them through child(), which checks and refiles them. Mutable because child() is const yet
    // fills it on demand.
    mutable QHash<int, QAccessible::Id> m_children;
};

} // namespace

// The table class is local to this source file, so this is how other code obtains one. Each call
// makes a new item and does not register it with Qt.
QAccessibleInterface* newTableAccessible(QTableView* table)
{
    return new TableAccessible(table);
}

} // namespace vostan
