#pragma once
// How the keyboard goes through every window of the program: Tab and
// Shift+Tab move from control to control, the arrow keys within a control.
// A list or table therefore never keeps Tab to step from cell to cell (a
// journal of many rows would hold the focus for good), and Ctrl+Tab leaves
// it as well, as it leaves a text area.  One rule for every list of the
// program, applied before it first shows.
//
// Wherever the focus is, it shows: the control with the keyboard focus is
// framed in the palette's highlight colour, made to stand out of the window
// behind it (3 to 1) in a light and a dark theme alike.  The desktop's style
// alone shows the focus of some controls barely or not at all (a button of
// a picture, a field in a dark theme: dark blue on dark grey).
#include <QColor>
#include <QList>

class QPalette;
class QWidget;

namespace vostan::platform {

// From now on every list and table of the application leaves Tab to the
// window, and the control with the focus is framed.
void installKeyboardFocus();

// The two lines of the frame around the focused control, the outer and
// the inner: the palette's highlight, lightened or darkened by as little as
// will make every colour behind the frame stand out of one line or both
// (3 to 1).  One colour for both lines wherever one will do.
struct FocusFrameColours {
    QColor outer;
    QColor inner;
};
FocusFrameColours focusFrameColours(const QPalette& palette, const QList<QColor>& behind);

// Puts controls into their window's Tab order one after another, in the
// order given: Tab from each goes to the next.
void chainTabOrder(const QList<QWidget*>& controls);

} // namespace vostan::platform
