#pragma once
// How the keyboard goes through every window of the program: Tab and
// Shift+Tab move from control to control, the arrow keys within a control.
// A list or table therefore never keeps Tab to step from cell to cell (a
// journal of many rows would hold the focus for good), and Ctrl+Tab leaves
// it as well, as it leaves a text area.  One rule for every list of the
// program, applied before it first shows.
#include <QList>

class QWidget;

namespace vostan::platform {

// From now on every list and table of the application leaves Tab to the
// window.
void installKeyboardFocus();

// Puts controls into their window's Tab order one after another, in the
// order given: Tab from each goes to the next.
void chainTabOrder(const QList<QWidget*>& controls);

} // namespace vostan::platform
