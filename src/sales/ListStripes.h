#pragma once
// The beige-and-white stripes of the job, description and price summary
// lists, which go on below the last row to the bottom of the list.
#include <QColor>

class QAbstractItemView;
class QPalette;

namespace vostan {

inline const QColor kListStripe(242, 234, 211);

// Beige rows at even positions, white at odd ones, black text and white text
// on the selected row.
void setStripedPalette(QAbstractItemView& list);

// Paints the stripes of the empty area below the last row: `top` is where
// that area begins in the viewport, `rowHeight` the height of one row and
// `firstRow` the position of the first empty row.  Call it from the list's
// paintEvent, after the list has painted its rows.
void paintStripesBelow(QAbstractItemView& list, int top, int rowHeight, int firstRow);

} // namespace vostan
