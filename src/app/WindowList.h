#pragma once
// The application's window list: every window of the program, front to
// back, hidden windows included; index 0 is the frontmost window.  Qt keeps
// no such order, so the list follows the windows' activation: a window that
// is activated or shown comes to index 0; windows never shown stay behind
// the others in the order they were made.  Minimize, Zoom, their enabling,
// the Window menu and closing every other window all use this one list.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace vostan {

class WindowList : public QObject {
    Q_OBJECT
public:
    static WindowList& instance();

    // The windows, front to back.
    QList<QWidget*> windows() const;
    int count() const { return static_cast<int>(windows().size()); }
    // The window at an index; nullptr past the end.
    QWidget* at(int index) const;
    QWidget* front() const { return at(0); }

    // Brings a window to index 0 (showing or activating it does this too).
    void toFront(QWidget* window);

    // Whether a widget counts as a window of the application: a top-level
    // window or dialog, not a menu, pop-up or tooltip.
    static bool isAppWindow(const QWidget* widget);
    // A document window (frame type document): a plain top-level window, not
    // a dialog, sheet or tool window.
    static bool isDocumentWindow(const QWidget* window);
    // Whether the window has a maximize (zoom) button.
    static bool hasMaximizeButton(const QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowList();
    mutable QList<QPointer<QWidget>> m_order;
};

} // namespace vostan
