/*
 * Keeps controls in place relative to the edges of their container when it is resized. An event
 * filter on the container notices the resize, sync works out the change since the last known size,
 * and lockedGeometry applies it to each registered control.
 */
#include "platform/ControlLocks.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>

namespace vostan::platform {

// For a container 40 wider, a control at x 300 and 100 wide moves to 340 with Right alone, grows
// to 140 with Left and Right, and otherwise stays. Shrinking stops at a size of 0.
QRect lockedGeometry(const QRect& geometry, QSize delta, Locks locks)
{
    int left = geometry.x();
    int top = geometry.y();
    int width = geometry.width();
    int height = geometry.height();

    if (locks.testFlag(Lock::Left) && locks.testFlag(Lock::Right))
        width = std::max(0, width + delta.width());
    else if (locks.testFlag(Lock::Right))
        left += delta.width();

    if (locks.testFlag(Lock::Top) && locks.testFlag(Lock::Bottom))
        height = std::max(0, height + delta.height());
    else if (locks.testFlag(Lock::Bottom))
        top += delta.height();

    return QRect(left, top, width, height);
}

ControlLocks::ControlLocks(QWidget* container)
    : QObject(container), m_container(container), m_size(container->size())
{
    container->installEventFilter(this);
}

// Locking a control again replaces its earlier locks. The guarded pointer shows later whether the
// widget still exists.
void ControlLocks::lock(QWidget* control, Locks locks)
{
    m_controls.insert(control, {QPointer<QWidget>(control), locks});
}

Locks ControlLocks::locks(const QWidget* control) const
{
    // The cast only matches the key type; the widget is not changed.
    auto it = m_controls.constFind(const_cast<QWidget*>(control));
    return it == m_controls.constEnd() ? Locks() : it->second;
}

bool ControlLocks::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_container && event->type() == QEvent::Resize)
        sync();
    return QObject::eventFilter(watched, event);
}

void ControlLocks::sync()
{
    const QSize newSize = m_container->size();
    // Controls move by how much the container changed since the last time,
    // so a control that code has placed anew (a dragged sidebar edge, the
    // ledger's window settings) keeps its new place relative to the edges.
    const QSize delta = newSize - m_size;
    m_size = newSize;
    if (delta.isNull())
        return;
    for (auto it = m_controls.begin(); it != m_controls.end();) {
        QWidget* control = it->first.data();
        // The control has been deleted, so its entry is dropped; erase returns the next one, hence
        // no increment here.
        if (!control) {
            it = m_controls.erase(it);
            continue;
        }
        control->setGeometry(lockedGeometry(control->geometry(), delta, it->second));
        ++it;
    }
}

} // namespace vostan::platform
