#pragma once
// Text sizes of the main window's lists and labels.
#include <QFont>

namespace vostan {

// Text sizes in the layouts and in the window settings are points of a
// 72-dots-per-inch screen, so one point is one pixel of the layout: fonts
// take them as pixel sizes, and the texts fit the places the layouts give
// them.  A size of 0 or less stands for the application's own size.
QFont fontOfSize(const QFont& base, int size);
int defaultTextSize();

// The width a list column needs to show any short date of the locale whole
// in the font, its cell's margins included.
int dateColumnWidth(const QFont& font);

} // namespace vostan
