/*
 * Supplies the window parts the entry forms share: buttons, control placement, painted bands, an
 * item list and a way to finish the field being typed. Placement and bands both take their top
 * offset from menuBarHeight(), so they move down together when the window holds a menu bar. That
 * bar is found by its object name, so it must exist and be named before controls are placed.
 */
#include "entry/FormWindow.h"

#include "core/Text.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QMenuBar>
#include <QPainter>
#include <QToolButton>

namespace vostan {

// The spoken text is a copy stored beside the visible heading, so call this again after changing
// headings. Columns without a header item are skipped.
void speakHeadings(QTableWidget* list)
{
    for (int column = 0; column < list->columnCount(); ++column) {
        if (QTableWidgetItem* heading = list->horizontalHeaderItem(column))
            heading->setData(Qt::AccessibleTextRole, spokenHeading(heading->text()));
    }
}

QToolButton* bevelButton(QWidget* parent, const QString& name, const QString& caption,
                         const QString& helpTag, const QString& accessibleName)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(helpTag);
    // A caption speaks for its button and follows it when it changes ("Post"
    // becomes "Replace"); a name given once would keep the old word.
    if (!accessibleName.isEmpty())
        button->setAccessibleName(accessibleName);
    else if (caption.isEmpty())
        button->setAccessibleName(helpTag);
    button->setAutoRaise(false);
    return button;
}

int menuBarHeight(const QWidget* window)
{
    const QWidget* bar = window->findChild<QMenuBar*>(QStringLiteral("MenuBar"));
    return bar ? bar->sizeHint().height() : 0;
}

// Places are given as if no menu bar existed: with a bar 22 high, a control at y 36 lands at 58.
platform::ControlLocks* placeControls(QWidget* window, const QList<Placement>& placements)
{
    const int top = menuBarHeight(window);
    auto* locks = new platform::ControlLocks(window);
    if (QWidget* bar = window->findChild<QMenuBar*>(QStringLiteral("MenuBar"))) {
        bar->setGeometry(0, 0, window->width(), top);
        locks->lock(bar, platform::kLockLeft | platform::kLockTop | platform::kLockRight);
    }
    for (const Placement& p : placements) {
        p.control->setGeometry(p.place.translated(0, top));
        locks->lock(p.control, p.locks);
    }
    return locks;
}

// Call from the window's own paintEvent(), since a QPainter can open on a widget only there. In a
// window 400 high, a footer of 40 covers y 360 to 399.
void paintFormBands(QWidget* window, int headerHeight, int footerHeight)
{
    const bool dark = window->palette().color(QPalette::Window).lightness() < 128;
    const QColor band = dark ? QColor(95, 103, 103) : QColor(178, 196, 194);
    QPainter painter(window);
    painter.fillRect(QRect(0, window->height() - footerHeight, window->width(), footerHeight),
                     band);
    painter.fillRect(QRect(0, menuBarHeight(window), window->width(), headerHeight), band);
}

// The base is initialised first, so the share count is read before the list is moved from. Without
// moveLine, row dragging stays off.
ItemRowList::ItemRowList(QList<int> shares, QWidget* parent, std::function<void(int, int)> moveLine)
    : QTableWidget(0, static_cast<int>(shares.size()), parent), m_shares(std::move(shares)),
      m_moveLine(std::move(moveLine))
{
    if (m_moveLine) {
        setDragEnabled(true);
        setAcceptDrops(true);
        setDragDropMode(QAbstractItemView::InternalMove);
        setDropIndicatorShown(true);
    }
}

void ItemRowList::dropEvent(QDropEvent* event)
{
    const QModelIndexList selected = selectionModel()->selectedRows();
    if (!m_moveLine || event->source() != this || selected.isEmpty()) {
        event->ignore();
        return;
    }
    // The target is the gap to insert at, counted with the dragged row still in place. Dropping
    // row 1 below row 3 gives 4; dropping past the last of five rows gives 5.
    int target = rowAt(event->position().toPoint().y());
    if (target < 0)
        target = rowCount();
    else if (dropIndicatorPosition() == QAbstractItemView::BelowItem)
        ++target;
    // The view must not remove the dragged row itself: the move is done.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    m_moveLine(selected.first().row(), target);
}

void ItemRowList::paintEvent(QPaintEvent* event)
{
    if (emptyRowFill) {
        QPainter painter(viewport());
        // A height of at least 1 keeps the loop below advancing. Row numbers continue from the
        // last real row, so a fill that alternates by row carries on unbroken.
        const int height = std::max(1, verticalHeader()->defaultSectionSize());
        int top =
            rowCount() > 0 ? rowViewportPosition(rowCount() - 1) + rowHeight(rowCount() - 1) : 0;
        for (int row = rowCount(); top < viewport()->height(); ++row, top += height) {
            if (const std::optional<QColor> fill = emptyRowFill(row))
                painter.fillRect(QRect(0, top, viewport()->width(), height), *fill);
        }
    }
    QTableWidget::paintEvent(event);
}

void ItemRowList::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    const int inside = viewport()->width();
    // Division rounds down: a share of 33 in 333 pixels gives 109. Widths dragged by hand are
    // replaced at the next resize.
    for (int column = 0; column < columnCount() && column < m_shares.size(); ++column)
        setColumnWidth(column, inside * m_shares.at(column) / 100);
}

void leaveFocusedField(QWidget& window, const std::function<void(QWidget*)>& lostFocus)
{
    QWidget* focused = window.focusWidget();
    if (!focused)
        return;
    // Read before clearFocus(), which would change the answer. In an inactive window focusWidget()
    // still names a field, but no focus-out event follows, so lostFocus is called by hand.
    const bool hadFocus = focused->hasFocus();
    focused->clearFocus();
    if (!hadFocus)
        lostFocus(focused);
}

} // namespace vostan
