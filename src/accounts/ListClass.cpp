#include "accounts/ListClass.h"

#include "dialogs/DialogFonts.h"

#include <QDrag>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QPushButton>

namespace vostan {

namespace {
// A row moved inside one list; nothing leaves the list or enters it.
constexpr char kRowMoveMimeType[] = "application/x-vostan-class-row";

constexpr Qt::ItemFlags kRowFlags =
    Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsDragEnabled;
} // namespace

ListClass::ListClass(int page, QWidget* parent) : QTreeWidget(parent), m_page(page)
{
    setColumnCount(2);
    setHeaderLabels({QStringLiteral("Acct"), QStringLiteral("Title")});
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFont(smallSystemFont());
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    // Rows are dropped between rows, never onto one.
    invisibleRootItem()->setFlags(Qt::ItemIsEnabled | Qt::ItemIsDropEnabled);
    // Columns take a quarter and three quarters of the width; the user does
    // not resize them.
    header()->setSectionResizeMode(QHeaderView::Fixed);
    header()->setStretchLastSection(true);
    header()->setSectionsMovable(false);
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] { Event_Change(); });
    // A title longer than its column can be read whole in its tooltip.
    connect(this, &QTreeWidget::itemChanged, this, [](QTreeWidgetItem* item, int column) {
        if (column == 1 && item->toolTip(1) != item->text(1))
            item->setToolTip(1, item->text(1));
    });
    Event_Open();
}

void ListClass::Event_Open()
{
    // Titles are edited in place; edit() keeps the number column read-only.
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
}

bool ListClass::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (index.isValid() && index.column() != 1) {
        // The number is the list's own.  A key asks to rename the row, and
        // the row's current cell is its number (rows are selected whole),
        // so the key edits the title; a click on the number edits nothing.
        if (trigger != EditKeyPressed)
            return false;
        return QTreeWidget::edit(index.siblingAtColumn(1), trigger, event);
    }
    return QTreeWidget::edit(index, trigger, event);
}

void ListClass::keyPressEvent(QKeyEvent* event)
{
    // Return renames the current row as F2 does: the window has no default
    // button for it to press, and the keyboard has no other way to a title.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        state() != EditingState && currentIndex().isValid() &&
        edit(currentIndex(), EditKeyPressed, event)) {
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

QList<ClassRow> ListClass::rows() const
{
    QList<ClassRow> result;
    result.reserve(topLevelItemCount());
    for (int i = 0; i < topLevelItemCount(); ++i)
        result.append({topLevelItem(i)->text(0), topLevelItem(i)->text(1)});
    return result;
}

QString ListClass::number(int row) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->text(0) : QString();
}

QString ListClass::title(int row) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->text(1) : QString();
}

void ListClass::appendTitle(const QString& title)
{
    appendRow({QString(), title});
}

void ListClass::appendRow(const ClassRow& row)
{
    auto* item = new QTreeWidgetItem({row.number, row.title});
    item->setFlags(kRowFlags);
    item->setToolTip(1, row.title);
    addTopLevelItem(item);
}

void ListClass::resizeEvent(QResizeEvent* event)
{
    QTreeWidget::resizeEvent(event);
    // A quarter of the width, or what a number needs where that is more;
    // the title takes the rest.
    const int numberWidth = fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 8;
    setColumnWidth(
        0, std::min(std::max(viewport()->width() / 4, numberWidth), viewport()->width() / 3));
}

void ListClass::setTitle(int row, const QString& title)
{
    if (QTreeWidgetItem* item = topLevelItem(row))
        item->setText(1, title);
}

int ListClass::selectedRow() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : indexOfTopLevelItem(selected.first());
}

bool ListClass::Event_DragReorderRows(qint64 newPosition, qint64 /*parentRow*/)
{
    if (m_page != 0)
        return false;
    rowdragged = selectedRow();
    return refuseClassRowMove(m_page, static_cast<int>(rowdragged), static_cast<int>(newPosition));
}

void ListClass::Event_Change()
{
    if (m_removeButton)
        m_removeButton->setEnabled(selectedRow() >= 0);
    recount();
}

void ListClass::newAcctNumber()
{
    recount();
}

bool ListClass::addNewAccount(const QString& title)
{
    if (!classHasRoomFor(rows(), classDigit(), title))
        return false;
    appendTitle(title);
    newAcctNumber();
    return true;
}

void ListClass::recount()
{
    QList<ClassRow> numbered = rows();
    renumberClass(numbered, classDigit());
    for (int i = 0; i < numbered.size(); ++i) {
        QTreeWidgetItem* item = topLevelItem(i);
        if (item->text(0) != numbered[i].number)
            item->setText(0, numbered[i].number);
    }
}

bool ListClass::dropSelectedRowAt(int position)
{
    const int from = selectedRow();
    if (from < 0)
        return false;
    position = std::clamp(position, 0, topLevelItemCount());
    // The index the row takes once it has left its old place.
    const int to = position > from ? position - 1 : position;
    if (Event_DragReorderRows(to, 0))
        return false;
    if (to == from)
        return false;
    QTreeWidgetItem* item = takeTopLevelItem(from);
    insertTopLevelItem(to, item);
    setCurrentItem(item);
    return true;
}

int ListClass::insertionPosition(const QPoint& point) const
{
    const QModelIndex index = indexAt(point);
    if (!index.isValid())
        return topLevelItemCount();
    const QRect rect = visualRect(index);
    return point.y() < rect.center().y() ? index.row() : index.row() + 1;
}

void ListClass::startDrag(Qt::DropActions /*supportedActions*/)
{
    if (selectedRow() < 0)
        return;
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kRowMoveMimeType), QByteArray::number(selectedRow()));
    QDrag drag(this);
    drag.setMimeData(data);
    // The drop moves the row itself; nothing is removed here afterwards.
    drag.exec(Qt::MoveAction);
}

void ListClass::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->source() != this ||
        !event->mimeData()->hasFormat(QString::fromLatin1(kRowMoveMimeType))) {
        event->ignore();
        return;
    }
    QTreeWidget::dragMoveEvent(event);
}

void ListClass::dropEvent(QDropEvent* event)
{
    if (event->source() != this ||
        !event->mimeData()->hasFormat(QString::fromLatin1(kRowMoveMimeType))) {
        event->ignore();
        return;
    }
    dropSelectedRowAt(insertionPosition(event->position().toPoint()));
    event->setDropAction(Qt::MoveAction);
    event->accept();
    stopAutoScroll();
    setState(NoState);
    viewport()->update();
}

} // namespace vostan
