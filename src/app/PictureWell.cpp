#include "app/PictureWell.h"

#include "app/Accessibility.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace vostan {

PictureWell::PictureWell(QWidget* parent) : QLabel(parent)
{
    installAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void PictureWell::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        event->accept();
        emit activated();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

void PictureWell::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The first click of the two has opened the chooser already when it is
    // a real double-click; one that arrives alone opens it.
    if (event->button() == Qt::LeftButton) {
        event->accept();
        emit activated();
        return;
    }
    QLabel::mouseDoubleClickEvent(event);
}

void PictureWell::keyPressEvent(QKeyEvent* event)
{
    // Return stays with the window's default button.
    if (event->key() == Qt::Key_Space) {
        event->accept();
        emit activated();
        return;
    }
    QLabel::keyPressEvent(event);
}

} // namespace vostan
