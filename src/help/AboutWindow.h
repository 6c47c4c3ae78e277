#pragma once
// The About window, also the start-up splash: the application emblem, the
// product name and its version.  Shown as the splash it closes itself after
// two seconds (Timer1) and opens the start-up ledger; shown from the About
// command its timer is off and it stays until the user closes it.  It closes
// itself as soon as it stops being the active window.
#include "app/Menu.h"

#include <QDialog>
#include <QTimer>

class QLabel;

namespace vostan {

class AboutWindow : public QDialog, public MenuHandlerHost {
    Q_OBJECT
public:
    // The open About window; made when none is open (not shown).
    static AboutWindow& instance();
    static AboutWindow* current();
    ~AboutWindow() override;

    // The one-shot splash timer, 2000 ms after the window opened.
    QTimer* Timer1() { return &m_timer1; }
    // The timer's action: closes the window, then opens the start-up ledger.
    void Timer1_Action();

    // Shows the window as the start-up splash (not modal): the timer runs,
    // and however the splash goes, the start-up ledger is opened once.
    void showAsSplash();
    bool startupPending() const { return m_startupPending; }

    void Event_Activate();
    void Event_Close();
    void Event_Deactivate();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    AboutWindow();

    QTimer m_timer1;
    bool m_startupPending = false;
    bool m_wasActive = false;
};

} // namespace vostan
