/*
 * Paints a picture and leaves the reaction to input to callbacks set by the owner. A mouse press
 * counts only if MouseDown claims it, and the claim is kept until the release, which then calls
 * MouseUp; keys and the accessible press action run both handlers in one go through press. A drag
 * is let in only if it yields text and a DropObject handler is set.
 */
#include "ledger/Canvas.h"

#include "ledger/DragData.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace vostan {

namespace {

// A canvas as assistive technology sees it; a pressable one is a button
// named by its accessible name, whose press action clicks it.
class CanvasAccessible : public QAccessibleWidget {
public:
    explicit CanvasAccessible(Canvas* canvas) : QAccessibleWidget(canvas) {}
    QAccessible::Role role() const override
    {
        // Asked afresh on each call, so the role follows a later setPressable.
        return canvas()->isPressable() ? QAccessible::Button : QAccessibleWidget::role();
    }
    QStringList actionNames() const override
    {
        if (!canvas()->isPressable())
            return QAccessibleWidget::actionNames();
        return {QAccessibleActionInterface::pressAction()};
    }
    void doAction(const QString& name) override
    {
        if (!canvas()->isPressable()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        // The enabled state is tested here because press does not test it, and this call bypasses
        // the event delivery that keeps input from a disabled widget.
        if (name == QAccessibleActionInterface::pressAction() && widget()->isEnabled())
            canvas()->press();
    }
    QStringList keyBindingsForAction(const QString& name) const override
    {
        return canvas()->isPressable() ? QStringList()
                                       : QAccessibleWidget::keyBindingsForAction(name);
    }

private:
    Canvas* canvas() const { return static_cast<Canvas*>(widget()); }
};

// Returning null leaves the object to other factories. The class name test is what justifies the
// static_cast.
QAccessibleInterface* canvasAccessible(const QString& className, QObject* object)
{
    if (className != QLatin1String("vostan::Canvas") || !object || !object->isWidgetType())
        return nullptr;
    return new CanvasAccessible(static_cast<Canvas*>(object));
}

} // namespace

Canvas::Canvas(QWidget* parent) : QWidget(parent)
{
    // The initialiser of the static runs once, for the first canvas, so the factory is not
    // installed again with each instance.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(canvasAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setFocusPolicy(Qt::NoFocus);
}

void Canvas::setBackdrop(const QPixmap& backdrop)
{
    m_backdrop = backdrop;
    update();
}

void Canvas::setPressable(bool pressable)
{
    m_pressable = pressable;
    // TabFocus lets the keyboard reach the canvas, while a click leaves the focus where it was.
    setFocusPolicy(pressable ? Qt::TabFocus : Qt::NoFocus);
}

void Canvas::press()
{
    // In a 20 by 10 canvas the centre is (9, 4), as QRect puts the right and bottom edges at 19
    // and 9. A MouseDown that returns false stops the press; with none set, MouseUp runs directly.
    const QPoint centre = rect().center();
    if (MouseDown && !MouseDown(centre))
        return;
    if (MouseUp)
        MouseUp(centre);
}

void Canvas::acceptTextDrops()
{
    // This only lets drag events arrive; without a DropObject handler they are still refused.
    setAcceptDrops(true);
}

void Canvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_backdrop.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The picture is stretched to the whole widget whatever its proportions. The focus frame
        // has to be drawn after it, or it would be covered.
        painter.drawPixmap(rect(), m_backdrop);
    }
    if (m_pressable && hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void Canvas::mousePressEvent(QMouseEvent* event)
{
    m_claimed = MouseDown && MouseDown(event->position().toPoint());
    if (m_claimed)
        event->accept();
    else
        event->ignore();
}

void Canvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_claimed) {
        event->ignore();
        return;
    }
    // Cleared before the handler runs, so the claim is already gone if MouseUp opens a nested
    // event loop.
    m_claimed = false;
    event->accept();
    if (MouseUp)
        MouseUp(event->position().toPoint());
}

void Canvas::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (m_pressable && event->modifiers() == Qt::NoModifier &&
        (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        event->accept();
        press();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Canvas::dragEnterEvent(QDragEnterEvent* event)
{
    const std::optional<QString> text = dragText(event->mimeData());
    if (!text || !DropObject) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    if (DragEnter)
        DragEnter(*text);
}

void Canvas::dragMoveEvent(QDragMoveEvent* event)
{
    if (isOwnDrag(event->mimeData()) && DropObject)
        event->acceptProposedAction();
    else
        event->ignore();
}

void Canvas::dragLeaveEvent(QDragLeaveEvent* event)
{
    event->accept();
    if (DragExit)
        DragExit();
}

void Canvas::dropEvent(QDropEvent* event)
{
    const std::optional<QString> text = dragText(event->mimeData());
    if (!text || !DropObject) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // DragExit is not called on this path, so anything DragEnter has set up is left for the
    // DropObject handler to undo.
    DropObject(*text);
}

} // namespace vostan
