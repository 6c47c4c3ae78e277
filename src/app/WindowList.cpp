/*
 * Keeps a front-to-back order of the program's windows by watching show, activate and hide events
 * with an application-wide event filter. The filter moves entries in m_order; windows() prunes
 * that order and then adds the top-level windows it has not recorded. The constructor uses qApp,
 * so the first call of instance() must come after the QApplication is made.
 */
#include "app/WindowList.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>

namespace vostan {

WindowList& WindowList::instance()
{
    // Made on first use and never deleted, so no destructor runs after the QApplication is gone.
    static WindowList* list = new WindowList;
    return *list;
}

WindowList::WindowList()
{
    qApp->installEventFilter(this);
}

bool WindowList::isAppWindow(const QWidget* widget)
{
    if (!widget || !widget->isWindow())
        return false;
    if (qobject_cast<const QMenu*>(widget) || qobject_cast<const QMenuBar*>(widget))
        return false;
    switch (widget->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Drawer:
    case Qt::Tool:
    case Qt::SplashScreen:
        return true;
    default:
        return false;
    }
}

bool WindowList::isDocumentWindow(const QWidget* window)
{
    return isAppWindow(window) && window->windowType() == Qt::Window &&
           !qobject_cast<const QDialog*>(window);
}

bool WindowList::hasMaximizeButton(const QWidget* window)
{
    if (!isAppWindow(window))
        return false;
    // A window of fixed size has nothing to zoom to.
    if (window->minimumSize() == window->maximumSize())
        return false;
    return window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint);
}

QList<QWidget*> WindowList::windows() const
{
    QList<QWidget*> result;
    // A QPointer turns null when its widget is destroyed, and a widget placed inside another stops
    // being a window; m_order is mutable so that this const read can drop both.
    m_order.removeIf([](const QPointer<QWidget>& w) { return w.isNull() || !isAppWindow(w); });
    for (const auto& w : m_order)
        result.append(w.data());
    // Windows never shown nor activated: behind the others, oldest first.
    const QWidgetList all = QApplication::topLevelWidgets();
    for (QWidget* w : all) {
        if (isAppWindow(w) && !result.contains(w))
            result.append(w);
    }
    return result;
}

QWidget* WindowList::at(int index) const
{
    const QList<QWidget*> list = windows();
    if (index < 0 || index >= list.size())
        return nullptr;
    return list.at(index);
}

void WindowList::toFront(QWidget* window)
{
    if (!isAppWindow(window))
        return;
    // Removing before prepending keeps one entry per window: with A, B, C, bringing C forward
    // gives C, A, B.
    m_order.removeIf([window](const QPointer<QWidget>& w) { return w.isNull() || w == window; });
    m_order.prepend(window);
}

bool WindowList::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::WindowActivate:
        if (watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (isAppWindow(w))
                toFront(w);
        }
        break;
    case QEvent::Hide:
        // A hidden window keeps its place in the list but goes behind every
        // window on screen.
        if (watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (isAppWindow(w)) {
                m_order.removeIf([w](const QPointer<QWidget>& p) { return p.isNull() || p == w; });
                // Hiding A in A, B, C gives B, C, A.
                m_order.append(w);
            }
        }
        break;
    default:
        break;
    }
    // The base filter returns false, so the watched object still receives the event.
    return QObject::eventFilter(watched, event);
}

} // namespace vostan
