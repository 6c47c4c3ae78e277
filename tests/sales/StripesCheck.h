#pragma once
// Checks the beige-and-white stripes of a list from a picture of it: row
// positions 0 to rows - 1 from the top of the viewport, at its right edge
// (past the cell texts), beige at even positions and white at odd ones.
#include <QAbstractItemView>
#include <QImage>
#include <gtest/gtest.h>

namespace vostan::test {

inline void expectStripes(QAbstractItemView& list, int rowHeight, int rows)
{
    const QImage shot = list.viewport()->grab().toImage();
    ASSERT_GT(rowHeight, 0);
    ASSERT_GT(shot.height(), rowHeight * rows);
    for (int row = 0; row < rows; ++row) {
        SCOPED_TRACE(row);
        const QColor expected = row % 2 == 0 ? QColor(242, 234, 211) : QColor(Qt::white);
        const int y = static_cast<int>((row * rowHeight + rowHeight / 2) * shot.devicePixelRatio());
        EXPECT_EQ(shot.pixelColor(shot.width() - 3, y), expected);
    }
}

} // namespace vostan::test
