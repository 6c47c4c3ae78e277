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

// A pressable canvas as assistive technology sees it: a button named by its
// accessible name, whose press action clicks it.
class PressableCanvasAccessible : public QAccessibleWidget {
public:
    explicit PressableCanvasAccessible(Canvas* canvas)
        : QAccessibleWidget(canvas, QAccessible::Button)
    {
    }
    QStringList actionNames() const override
    {
        return {QAccessibleActionInterface::pressAction()};
    }
    void doAction(const QString& name) override
    {
        if (name == QAccessibleActionInterface::pressAction() && widget()->isEnabled())
            static_cast<Canvas*>(widget())->press();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

QAccessibleInterface* canvasAccessible(const QString& className, QObject* object)
{
    if (className != QLatin1String("vostan::Canvas") || !object || !object->isWidgetType())
        return nullptr;
    auto* canvas = static_cast<Canvas*>(object);
    return canvas->isPressable() ? new PressableCanvasAccessible(canvas) : nullptr;
}

} // namespace

Canvas::Canvas(QWidget* parent) : QWidget(parent)
{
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
    setFocusPolicy(pressable ? Qt::TabFocus : Qt::NoFocus);
}

void Canvas::press()
{
    const QPoint centre = rect().center();
    if (MouseDown && !MouseDown(centre))
        return;
    if (MouseUp)
        MouseUp(centre);
}

void Canvas::acceptTextDrops()
{
    setAcceptDrops(true);
}

void Canvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_backdrop.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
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
    DropObject(*text);
}

} // namespace vostan
