#pragma once
// Where a window opens: over the window it belongs to (its parent window,
// else the main window), centred on it and kept inside that screen, never
// at a corner of the screen where the desktop happens to put it.  A place
// the program gave the window itself keeps winning, but no window is left
// off every screen (a screen unplugged since, a place computed for a larger
// desktop).  One rule for every window, applied on its first showing.
#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace vostan::platform {

// The top left of a window of size frame centred over the rectangle over,
// moved as little as needed to lie inside area (a screen's available part;
// a window larger than area keeps its top left corner in it).
QPoint placeOver(QSize frame, const QRect& over, const QRect& area);

// The top left at which frame shows on one of screens (their available
// parts): frame's own when its title band is on one already, else the
// nearest screen's place for it.
QPoint pullOntoScreen(const QRect& frame, const QList<QRect>& screens);

// Where a window's inside (its geometry, the frame outside it) goes so that
// the whole frame, title bar included, stands centred over the rectangle
// over and inside area; shrunk to fit area where it can be (not below
// smallest).
QRect placeInside(QSize inside, QSize smallest, const QMargins& frame, const QRect& over,
                  const QRect& area);

// The inside of a window whose frame is to stand on one of screens: where it
// is when its title band is on one already, else pulled onto the nearest; in
// both cases shrunk to that screen where it can be.
QRect insideOnScreen(const QRect& inside, QSize smallest, const QMargins& frame,
                     const QList<QRect>& screens);

// The window others open over; it is itself only kept on a screen.
void setMainWindow(QWidget* window);
QWidget* mainWindow();

// The window a message or dialog meant for wanted opens over: wanted
// itself while its window is on screen; when that window is hidden (a
// dialog that hid itself before refusing), the nearest shown window it
// belongs to, else the main window, else the window the user works in.
// A message over a hidden window would wait behind the others, unseen,
// and hold the whole program.  Null stays null.
QWidget* ownerInView(QWidget* wanted);

// The window a modal dialog or message meant for wanted opens over: as
// ownerInView, except that one meant for the main window while another of
// the program's windows is in front (a main-window command chosen from that
// window's menus) opens over the window in front.  The desktop hands the
// focus back to a dialog's own window when it closes, so the window the
// user works in stays in front of the main window.
QWidget* ownerInFront(QWidget* wanted);

// Places window as on its first showing: over its own window or the main
// window unless the program placed it (the main window in the middle of its
// screen, or where the main window it replaces stood), and on a screen in
// every case.
void placeWindow(QWidget* window);

// The frame to reckon with for one a window manager gave in logical pixels,
// at a scale of devicePixelRatio: larger at each edge where the scale is not
// whole, for the rounding to logical pixels.
QMargins frameAtScale(const QMargins& frame, qreal devicePixelRatio);

// The frame window has or, until the window manager has framed it, will
// have (the one the manager gave the program's other windows).
QMargins expectedFrame(const QWidget* window);

// Keeps a window that the program has grown after its showing whole on a
// screen, frame and all: moved back onto it, and shrunk where it can be.
void keepOnScreen(QWidget* window);

// A window that the program has grown after its showing (a report widened
// for its figures): placed again over the window it opens over, at its new
// size, as on its first showing, while it stands where the placement put
// it; one the user has moved since is only kept on its screen.  One not
// placed yet (grown as it is being shown) is left to its placing.
void placeGrownWindow(QWidget* window);

// From now on every window of the application is placed on its first
// showing, before it reaches the screen.
void installWindowPlacement();

} // namespace vostan::platform
