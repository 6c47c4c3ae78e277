#pragma once
// Buttons that open a menu when pressed ("Sales Tax Rates", "Employee:").
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QToolButton>

#include <algorithm>

namespace vostan::platform {

// The width a menu button needs for its caption and the style's menu arrow,
// which the style draws in the last indicator's width of the button, less
// a few pixels of margin: the caption, centred, ends clear of it.
inline int menuButtonWidth(const QToolButton* button)
{
    QStyleOptionToolButton option;
    option.initFrom(button);
    const int arrow = button->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, button);
    return button->fontMetrics().horizontalAdvance(button->text()) + 2 * arrow - 4;
}

// Gives a menu button (its caption and font set) room for its caption and
// its arrow, growing it to the right where its layout drew it narrower.
inline void makeRoomForMenuArrow(QToolButton* button)
{
    const int wanted = menuButtonWidth(button);
    button->setMinimumWidth(wanted);
    if (button->width() < wanted)
        button->resize(wanted, button->height());
}

} // namespace vostan::platform
