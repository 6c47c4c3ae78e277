#pragma once
// What the entry windows laid out at fixed positions share (the general
// entry and the cash sheet): their bevel buttons, the placing of their
// controls below the window's menu bar with their locks, the shaded header
// and footer bands, and the item list whose columns keep their shares of
// its width, whose shading goes on below the last row and whose lines move
// by dragging.
#include "platform/ControlLocks.h"

#include <QColor>
#include <QList>
#include <QRect>
#include <QTableWidget>
#include <functional>
#include <optional>

class QToolButton;

namespace vostan {

// Gives the field being edited in window its lost-focus handling now, so
// that what was just typed has its final form before it is read: a field
// that has the focus loses it (its focus-out runs the handler); in a window
// that is not the active one no focus-out comes, and lostFocus is called
// with the field instead.
void leaveFocusedField(QWidget& window, const std::function<void(QWidget*)>& lostFocus);

// Gives each column heading of an item list the words a screen reader says
// ("Acct" is "Account"); the headings shown stay as they are.
void speakHeadings(QTableWidget* list);

// A push button of the form: caption, help tag and the name a screen
// reader says (the caption, whatever it reads at the time, when none is
// given; the help tag for a button without a caption).
QToolButton* bevelButton(QWidget* parent, const QString& name, const QString& caption,
                         const QString& helpTag, const QString& accessibleName = {});

// Where a control stands in the window's laid-out size, below the menu bar,
// and the edges it keeps its distance to.
struct Placement {
    QWidget* control;
    QRect place;
    platform::Locks locks;
};

// The height of the window's own menu bar ("MenuBar"); 0 without one.
int menuBarHeight(const QWidget* window);

// Places the menu bar across the top and every control below it, and locks
// them to the window's edges.  The window has its laid-out size.
platform::ControlLocks* placeControls(QWidget* window, const QList<Placement>& placements);

// The shaded bands behind the header row (headerHeight below the menu bar)
// and the footer (the bottom footerHeight); darker in a dark appearance.
void paintFormBands(QWidget* window, int headerHeight, int footerHeight);

// The form's item list: columns in fixed shares (percent) of its inside
// width, the fill of the positions below its last row, and, when moveLine
// is given, lines dragged to another place (to is the row the line is
// dropped before; the row count for the end).
class ItemRowList : public QTableWidget {
public:
    ItemRowList(QList<int> shares, QWidget* parent,
                std::function<void(int from, int to)> moveLine = {});

    std::function<std::optional<QColor>(int row)> emptyRowFill;

protected:
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<int> m_shares;
    std::function<void(int, int)> m_moveLine;
};

} // namespace vostan
