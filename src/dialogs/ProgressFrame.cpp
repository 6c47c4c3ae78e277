#include "dialogs/ProgressFrame.h"

#include "app/Pictures.h"
#include "dialogs/DialogFonts.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QWindow>

#include <algorithm>

namespace vostan {

ProgressFrame::ProgressFrame(QWidget* parent) : DialogBase(parent)
{
    // A title for the window list and assistive tools, though the sheet
    // shows none of its own.
    setWindowTitle(QStringLiteral("Vostan"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setFixedSize(452, 133);

    m_canvas = new QLabel(this);
    m_canvas->setObjectName(QStringLiteral("Canvas1"));
    m_canvas->setGeometry(24, 17, 64, 64);
    m_canvas->setPixmap(Pictures::Vostan64());
    m_canvas->setScaledContents(true);
    m_canvas->setFocusPolicy(Qt::NoFocus);
    m_canvas->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_canvas->setAccessibleName(QStringLiteral("Vostan"));

    m_activity = new QLabel(this);
    m_activity->setObjectName(QStringLiteral("StaticText1"));
    m_activity->setGeometry(107, 16, 322, 32);
    m_activity->setWordWrap(true);
    m_activity->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("ProgressBar1"));
    m_bar->setGeometry(kBarPlace);
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->setTextVisible(false);
    m_bar->setAccessibleName(QStringLiteral("Progress"));

    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("StaticText2"));
    m_count->setGeometry(107, 97, 270, 20);
    m_count->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void ProgressFrame::Event_Open()
{
    m_count->setFont(controlFont(9));
}

void ProgressFrame::setMaximum(int steps)
{
    // A maximum of 0 would turn the bar into a busy indicator; work of no
    // steps shows an empty bar instead.
    m_bar->setMaximum(std::max(1, steps));
}

void ProgressFrame::setValue(qint64 done)
{
    const int shown =
        static_cast<int>(std::clamp<qint64>(done, m_bar->minimum(), m_bar->maximum()));
    if (shown == m_bar->value())
        return;
    if (!m_bar->isVisible()) {
        m_bar->setValue(shown);
        return;
    }
    // The bar paints itself at once whenever its filled part grows by a few
    // pixels; on screen it moves only when redrawBar says so.
    m_bar->setUpdatesEnabled(false);
    m_bar->setValue(shown);
    m_bar->setUpdatesEnabled(true);
}

namespace {

// How often a long run draws its bar and lets the desktop's drawing through:
// a redraw costs about as much as reading a few hundred rows, and the eye
// sees no smoother bar above twenty steps a second.
constexpr int kDrawEveryMs = 50;
// How long a showing waits at most for the desktop to put the window up.
constexpr int kExposeWaitMs = 500;

void letDrawingThrough()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

void ProgressFrame::showWithoutWaiting(QWidget* parent)
{
    DialogBase::showWithoutWaiting(parent);
    QElapsedTimer waited;
    waited.start();
    letDrawingThrough();
    while (windowHandle() && !windowHandle()->isExposed() && waited.elapsed() < kExposeWaitMs) {
        QCoreApplication::processEvents(
            QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    repaint();
    m_drawnValue = m_bar->value();
    m_sinceDrawn.start();
}

void ProgressFrame::redrawBar()
{
    const int value = m_bar->value();
    // The full bar is drawn as soon as it is reached, so that the run's end
    // shows however soon after the redraw before it.
    const bool atEnd = value == m_bar->maximum() && value != m_drawnValue;
    if (m_sinceDrawn.isValid() && m_sinceDrawn.elapsed() < kDrawEveryMs && !atEnd)
        return;
    m_bar->repaint();
    letDrawingThrough();
    m_drawnValue = value;
    m_sinceDrawn.start();
}

} // namespace vostan
