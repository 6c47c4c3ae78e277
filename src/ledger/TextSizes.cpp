#include "ledger/TextSizes.h"

#include <QApplication>
#include <QFontInfo>

namespace vostan {

int defaultTextSize()
{
    return QFontInfo(QApplication::font()).pixelSize();
}

QFont fontOfSize(const QFont& base, int size)
{
    QFont font = base;
    font.setPixelSize(size > 0 ? size : defaultTextSize());
    return font;
}

} // namespace vostan
