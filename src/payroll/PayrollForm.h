#pragma once
// What the employee and payroll entry windows share: a fixed content area
// under the application's menu bar with the bands painted behind it, the
// File menu's Close, Page Setup, Print, Save and Save As, the payroll
// report items passed on to the main window, and a close that asks the
// window first.
#include "app/Menu.h"
#include "platform/OneInstance.h"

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

    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_content = nullptr;
    int m_headerHeight = 0;
    bool m_closed = false;
};

} // namespace vostan
