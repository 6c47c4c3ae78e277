#pragma once
// The About window, also the start-up splash: the application emblem, the
// product name and its version.  Shown as the splash it closes itself after
// two seconds (Timer1) and opens the start-up ledger; shown from the About
// command its timer is off and it stays until the user closes it.  It closes
// itself as soon as it stops being the active window.
#include "app/Menu.h"
#include "platform/OneInstance.h"

#include <QDialog>
#include <QTimer>

#include <QColor>
#include <QLabel>

namespace vostan {

// A caption that works as a link: a click (acting on the release), Space or
// Return activates it; the pointer over it may change its colour.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    LinkLabel(const QString& text, QWidget* parent);
    void setLinkColours(const QColor& normal, const QColor& hovered);

signals:
    void activated();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setTextColour(const QColor& colour);
    QColor m_normal;
    QColor m_hovered;
    bool m_pressed = false;
};

class AboutWindow : public QDialog, public MenuHandlerHost, public OneInstance<AboutWindow> {
    Q_OBJECT
public:
    ~AboutWindow() override;

    // The one-shot splash timer, 2000 ms after the window opened.
    QTimer* Timer1() { return &m_timer1; }
    // The timer's action: closes the window, then opens the start-up ledger.
    void Timer1_Action();

    // Shows the window as the start-up splash (not modal): the timer runs,
    // and however the splash goes, the start-up ledger is opened once.
    void showAsSplash();
    bool startupPending() const { return m_startupPending; }

    // The notice and the web address open the product page.
    static QString productPageAddress();
    static void openProductPage();
    LinkLabel* StaticText4() const { return m_notice; }
    LinkLabel* website() const { return m_website; }

    void Event_Open();
    void Event_Activate();
    void Event_Close();
    void Event_Deactivate();

    // Escape closes the window as its close box does.
    void reject() override;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    friend class OneInstance<AboutWindow>;
    AboutWindow();

    QLabel* m_name = nullptr;
    QLabel* m_version = nullptr;
    LinkLabel* m_notice = nullptr;
    LinkLabel* m_website = nullptr;
    QTimer m_timer1;
    bool m_startupPending = false;
    bool m_wasActive = false;
    bool m_closing = false;
};

} // namespace vostan
