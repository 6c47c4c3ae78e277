#pragma once
// What the employee and payroll entry windows share: a fixed content area
// under the application's menu bar with the bands painted behind it, the
// File menu's Close, Page Setup, Print, Save and Save As, the payroll
// report items passed on to the main window, and a close that asks the
// window first.
#include "app/Menu.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <initializer_list>

namespace vostan {

class PayrollForm : public QWidget, public MenuHandlerHost {
    Q_OBJECT
public:
    // Shows the window and brings it to the front.
    void bringToFront();
    // The close request: true keeps the window open.
    virtual bool Event_CancelClose() = 0;

protected:
    PayrollForm(const char* name, const QString& title, QSize size, int headerHeight);
    QWidget* content() const { return m_content; }
    void addFileMenuHandlers(std::function<void()> print,
                             std::initializer_list<const char*> reportItems);
    // Runs once the window has agreed to close.
    virtual void closed() {}

    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_content = nullptr;
    int m_headerHeight = 0;
    bool m_closed = false;
};

// The one window of a payroll form class: the first reference makes it,
// hidden, and runs its Open event; a window that has closed is released, so
// that the next reference makes a new one.
template <class W> class OneForm {
public:
    static W& instance()
    {
        if (!s_current) {
            s_current = new W;
            s_current->Event_Open();
        }
        return *s_current;
    }
    static W* current() { return s_current.data(); }

protected:
    static void release(const W* window)
    {
        if (s_current == window)
            s_current = nullptr;
    }

private:
    static inline QPointer<W> s_current;
};

} // namespace vostan
