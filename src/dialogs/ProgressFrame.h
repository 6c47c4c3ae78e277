#pragma once
// The frame of the two progress windows: the application icon, an activity
// line, a determinate bar and a count line.  The windows do no work: the code
// doing the work sets the lines, the bar's maximum and value, shows the
// window without waiting, asks for redraws and closes it.
#include "dialogs/DialogBase.h"

#include <QElapsedTimer>
#include <QRect>

class QLabel;
class QProgressBar;

namespace vostan {

class ProgressFrame : public DialogBase {
    Q_OBJECT
public:
    QLabel* Canvas1() const { return m_canvas; }
    QLabel* StaticText1() const { return m_activity; }
    QProgressBar* ProgressBar1() const { return m_bar; }
    QLabel* StaticText2() const { return m_count; }

    // The bar's place in the window; callers redraw this rectangle alone
    // after each step.
    static constexpr QRect kBarPlace{107, 61, 322, 21};

    // Sets the number of steps (the bar's maximum) and the steps done.  A
    // value beyond the maximum shows a full bar rather than being dropped.
    void setMaximum(int steps);
    void setValue(qint64 done);

    // Shows the window without waiting and draws it at once, the windows
    // beneath it too: the work that follows runs on the main thread, and a
    // window first drawn when it ends showed an empty frame of stale pixels
    // over the dialog that had started the work, the program looking hung.
    void showWithoutWaiting(QWidget* parent = nullptr);

    // Paints the bar, as a long loop on the main thread must, and lets the
    // desktop's drawing through (the texts, the windows beneath), never the
    // user's input: at most about every 50 ms however often it is asked,
    // and at once when the bar reaches its maximum.
    void redrawBar();

    // The window's open event: the count line takes the control font at
    // 9 points; the activity line keeps the system font.
    void Event_Open();

protected:
    explicit ProgressFrame(QWidget* parent);

private:
    QLabel* m_canvas;
    QLabel* m_activity;
    QProgressBar* m_bar;
    QLabel* m_count;
    QElapsedTimer m_sinceDrawn;
    int m_drawnValue = -1; // the value the bar was last drawn at
};

} // namespace vostan
