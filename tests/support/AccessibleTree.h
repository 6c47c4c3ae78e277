#pragma once
// Walks what a screen reader finds of a window, in-process through
// QAccessible, and lists what would leave its user stuck.
#include <QString>
#include <QStringList>

class QWidget;

namespace vostan::test {

// One line per fault, naming the window and the control:
// - the window itself is not a named frame or dialog;
// - a control a user operates (button, check box, field, list, menu title...)
//   has no accessible name, or only its internal object name ("TotalSale");
// - a control of our own drawing shows no role (a filler or none at all);
// - a label's text is hidden behind a name that is not that text, or its
//   caption doubles its colon ("Job No::");
// - a push button's press action reaches nothing (no one hears its click);
// - a column of a list or table is heard with no heading (or an internal
//   name for one).
// Hidden controls are checked as well (they show later), all but their
// press; lists and tables are checked but not their cells.  Empty when the
// window is fine.
QStringList accessibilityFaults(QWidget* window);

} // namespace vostan::test
