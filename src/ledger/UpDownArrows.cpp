/*
 * Two child buttons fill the widget, and their clicks are passed on as its own signals, so a
 * listener needs no access to the buttons.
 */
#include "ledger/UpDownArrows.h"

#include <QToolButton>

namespace vostan {

UpDownArrows::UpDownArrows(QWidget* parent)
    : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this))
{
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {m_up, m_down}) {
        button->setAutoRaise(true);
        // An arrow held down repeats its click, so one long press raises Up or Down many times.
        button->setAutoRepeat(true);
        // Reachable from the keyboard: nothing else changes the text size.
        button->setFocusPolicy(Qt::TabFocus);
    }
    connect(m_up, &QToolButton::clicked, this, &UpDownArrows::Up);
    connect(m_down, &QToolButton::clicked, this, &UpDownArrows::Down);
}

void UpDownArrows::setButtonNames(const QString& up, const QString& down)
{
    m_up->setAccessibleName(up);
    m_down->setAccessibleName(down);
}

void UpDownArrows::resizeEvent(QResizeEvent*)
{
    const int half = height() / 2;
    m_up->setGeometry(0, 0, width(), half);
    // The lower arrow takes the odd pixel: a height of 15 gives 7 and 8.
    m_down->setGeometry(0, half, width(), height() - half);
}

} // namespace vostan
