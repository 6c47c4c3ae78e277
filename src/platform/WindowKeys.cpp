#include "platform/WindowKeys.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace vostan::platform {
namespace {

// A button a key may press: one the window shows and has not disabled.
bool canPress(const QAbstractButton* button)
{
    return button && !button->isHidden() && button->isEnabled();
}

} // namespace

WindowKeys::WindowKeys(QWidget* window) : QObject(window)
{
    setObjectName(QStringLiteral("WindowKeys"));
    window->installEventFilter(this);
}

WindowKeys& WindowKeys::of(QWidget* window)
{
    if (auto* keys = window->findChild<WindowKeys*>(QStringLiteral("WindowKeys"),
                                                    Qt::FindDirectChildrenOnly))
        return *keys;
    return *new WindowKeys(window);
}

void WindowKeys::setDefaultButton(QAbstractButton* button)
{
    m_defaultButton = button;
}

void WindowKeys::setCancelButton(QAbstractButton* button)
{
    m_cancelButton = button;
}

void WindowKeys::setCancelAction(std::function<void()> action)
{
    m_cancelAction = std::move(action);
}

bool WindowKeys::press(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier)
        return false;
    switch (event->key()) {
    case Qt::Key_Escape:
        // The cancel button while it can be pressed; else what Escape does
        // without it (a window whose Cancel waits for a complete form may
        // still close while it holds nothing).
        if (canPress(m_cancelButton))
            m_cancelButton->click();
        else if (m_cancelAction)
            m_cancelAction();
        else if (!m_cancelButton)
            return false;
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!m_defaultButton)
            return false;
        if (canPress(m_defaultButton))
            m_defaultButton->click();
        return true;
    default:
        return false;
    }
}

bool WindowKeys::eventFilter(QObject* watched, QEvent* event)
{
    // Only keys that reach the window itself: its controls had the first
    // word, and a control that answers a key (a list editing a cell, a text
    // area taking Return) keeps it.
    if (event->type() == QEvent::KeyPress && watched == parent() &&
        press(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void routeWindowKeys(QWidget* window, QAbstractButton* defaultButton, QAbstractButton* cancelButton)
{
    WindowKeys& keys = WindowKeys::of(window);
    if (defaultButton)
        keys.setDefaultButton(defaultButton);
    if (cancelButton)
        keys.setCancelButton(cancelButton);
}

void escapeCloses(QWidget* window, std::function<void()> close)
{
    if (!close)
        close = [target = QPointer<QWidget>(window)] {
            if (target)
                target->close();
        };
    WindowKeys::of(window).setCancelAction(std::move(close));
}

} // namespace vostan::platform
