#include "ledger/Canvas.h"

#include <QMouseEvent>
#include <QPainter>

namespace vostan {

Canvas::Canvas(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void Canvas::setBackdrop(const QPixmap& backdrop)
{
    m_backdrop = backdrop;
    update();
}

void Canvas::paintEvent(QPaintEvent*)
{
    if (m_backdrop.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), m_backdrop);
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

} // namespace vostan
