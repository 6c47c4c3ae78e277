/*
 * Gives a list its striped palette and continues the stripes over the blank space under the rows.
 */
#include "sales/ListStripes.h"

#include <QAbstractItemView>
#include <QPainter>

namespace vostan {

void setStripedPalette(QAbstractItemView& list)
{
    QPalette stripes = list.palette();
    stripes.setColor(QPalette::Base, kListStripe);
    stripes.setColor(QPalette::AlternateBase, Qt::white);
    stripes.setColor(QPalette::Text, Qt::black);
    stripes.setColor(QPalette::HighlightedText, Qt::white);
    list.setPalette(stripes);
    list.setAlternatingRowColors(true);
}

void paintStripesBelow(QAbstractItemView& list, int top, int rowHeight, int firstRow)
{
    // A height of zero or less would never move top down, and the loop would not end. Parity
    // carries on from firstRow: after five rows, row 5 is white.
    if (rowHeight <= 0)
        return;
    QWidget* viewport = list.viewport();
    QPainter painter(viewport);
    for (int row = firstRow; top < viewport->height(); ++row, top += rowHeight)
        painter.fillRect(QRect(0, top, viewport->width(), rowHeight),
                         row % 2 == 0 ? kListStripe : QColor(Qt::white));
}

} // namespace vostan
