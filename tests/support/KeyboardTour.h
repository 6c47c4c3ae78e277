#pragma once
// A window gone through with the Tab key alone, as a user without a mouse
// goes through it: where each press of Tab puts the focus, where it stays,
// and what of the window the keyboard never reaches.
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class QWidget;

namespace vostan::test {

struct KeyboardTour {
    // The controls Tab stopped at, from the first control to the last before
    // the focus came back round.
    QList<QPointer<QWidget>> stops;
    // Where Tab went wrong: it stayed in a control, left the window, or went
    // round a part of the window without coming back to the first control.
    QStringList faults;
    // The controls a user operates that stood shown and enabled when the
    // tour began, before any Tab: what the window offered, even if leaving a
    // field on the way turned one off before Tab came to it.
    QList<QPointer<QWidget>> offered;
};

// Presses Tab in window until the focus comes back to where it started.
// The window is made the active one first; the focus starts at the
// window's focus widget (the first in its tab order when none).
KeyboardTour tourByTab(QWidget* window);

// The control a focused part belongs to: a combo box for its line edit, a
// list for its viewport or the editor of one of its cells.
QWidget* controlOf(QWidget* part);

// The lists the tour stopped at that Shift+Tab, Ctrl+Tab or Ctrl+Shift+Tab
// does not leave (the arrow keys move within a list; those keys move on
// from it, as Tab does).
QStringList keysThatStayInLists(QWidget* window, const KeyboardTour& tour);

// The controls of window that a user operates (buttons, check boxes and
// radio buttons, lists, fields, pop-up menus) that are shown and enabled,
// now or when the tour began, and that the keyboard does not reach: neither Tab nor a shortcut that
// the control shows in its caption (a mnemonic) or its tooltip.  A radio button counts as reached
// when another of its choice is, as the arrow keys move among them.
QStringList unreachedControls(QWidget* window, const KeyboardTour& tour);

// The same for the controls that are disabled as the window stands (Print
// before a form holds anything): each is enabled for a tour of its own and
// disabled again, so that a control the keyboard would not reach once it
// is enabled is found in whatever state the window was opened.
QStringList unreachedOnceEnabled(QWidget* window);

// Where the tour goes against the way the window reads, top to bottom and
// left to right: each stop that lies wholly above the one before it, or on
// the same line wholly to its left.
QStringList outOfReadingOrder(QWidget* window, const KeyboardTour& tour);

// A short name for a control in a message: its class and object name.
QString describe(const QWidget* control);

} // namespace vostan::test
