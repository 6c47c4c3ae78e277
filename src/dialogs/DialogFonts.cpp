#include "dialogs/DialogFonts.h"

#include "ledger/ControlClasses.h"

#include <QGuiApplication>

#include <algorithm>

namespace vostan {

QString controlFontName()
{
    return FieldClass::controlFontName();
}

QFont controlFont(int pointSize)
{
    QFont font = QGuiApplication::font();
    const QString name = controlFontName();
    if (!name.isEmpty())
        font.setFamilies({name});
    font.setPointSize(pointSize);
    return font;
}

QFont smallSystemFont()
{
    QFont font = QGuiApplication::font();
    const int size = font.pointSize() > 0 ? font.pointSize() : 10;
    font.setPointSize(std::max(8, size - 2));
    return font;
}

} // namespace vostan
