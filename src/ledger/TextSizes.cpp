#include "ledger/TextSizes.h"

#include "dialogs/DialogFonts.h"

#include <QApplication>
#include <QFontInfo>

namespace vostan {

int defaultTextSize()
{
    return QFontInfo(QApplication::font()).pixelSize();
}

QFont fontOfSize(const QFont& base, int size)
{
    return sizedFont(base, size > 0 ? size : defaultTextSize());
}

} // namespace vostan
