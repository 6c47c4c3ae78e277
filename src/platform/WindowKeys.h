#pragma once
// The keys every window with buttons answers as a dialog does: Escape
// presses the window's cancel (or close) button and Return or Enter its
// default button, whenever the control with the focus leaves the key
// unanswered.  A window whose only way out is its Close command closes on
// Escape the same way.  Windows of every kind (dialogs, forms, lists,
// reports) share this one route, so a key never does one thing in one
// window and another elsewhere.
#include <QAbstractButton>
#include <QObject>
#include <QPointer>

#include <functional>

class QKeyEvent;
class QWidget;

namespace vostan::platform {

class WindowKeys : public QObject {
    Q_OBJECT
public:
    // The keys of window, made on first use and ended with the window.
    static WindowKeys& of(QWidget* window);

    // The button Return and Enter press; none leaves those keys alone.
    void setDefaultButton(QAbstractButton* button);
    // The button Escape presses: Cancel, Close, or the one button of a
    // message.
    void setCancelButton(QAbstractButton* button);
    // What Escape does in a window with no such button, or while its button
    // is disabled: usually the window's own Close command.
    void setCancelAction(std::function<void()> action);

    QAbstractButton* defaultButton() const { return m_defaultButton; }
    QAbstractButton* cancelButton() const { return m_cancelButton; }

    // Answers a key that reached the window unanswered; true when it did.
    // A hidden or disabled button answers nothing, but the key is still
    // taken so that it does not reach the window below.
    bool press(QKeyEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WindowKeys(QWidget* window);

    QPointer<QAbstractButton> m_defaultButton;
    QPointer<QAbstractButton> m_cancelButton;
    std::function<void()> m_cancelAction;
};

// The usual pairs in one call.
void routeWindowKeys(QWidget* window, QAbstractButton* defaultButton,
                     QAbstractButton* cancelButton);
// Escape runs close, the window's Close command (close() when none given).
void escapeCloses(QWidget* window, std::function<void()> close = {});

} // namespace vostan::platform
