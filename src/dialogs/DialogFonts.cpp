#include "dialogs/DialogFonts.h"

#include "ledger/ControlClasses.h"

#include <QApplication>
#include <QFontInfo>

#include <algorithm>
#include <cmath>

namespace vostan {

QFont layoutFont(int size)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(size);
    return font;
}

void installLayoutFont()
{
    QApplication::setFont(layoutFont());
}

QFont sizedFont(const QFont& base, int size)
{
    QFont font = base;
    font.setPixelSize(std::max(1, size));
    return font;
}

QFont smallerFont(const QFont& base)
{
    const int size = QFontInfo(base).pixelSize();
    return sizedFont(base, static_cast<int>(std::lround(size * 0.85)));
}

QString controlFontName()
{
    return FieldClass::controlFontName();
}

QFont controlFont(int size)
{
    QFont font = QApplication::font();
    const QString name = controlFontName();
    if (!name.isEmpty())
        font.setFamilies({name});
    font.setPixelSize(size);
    return font;
}

QFont smallSystemFont()
{
    return sizedFont(QApplication::font(), kSmallTextSize);
}

} // namespace vostan
