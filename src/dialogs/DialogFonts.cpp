#include "dialogs/DialogFonts.h"

#include <QGuiApplication>

namespace vostan {
namespace {
QString g_controlFontName;
}

QString controlFontName()
{
    return g_controlFontName;
}

void setControlFontName(const QString& name)
{
    g_controlFontName = name;
}

QFont controlFont(int pointSize)
{
    QFont font = QGuiApplication::font();
    if (!g_controlFontName.isEmpty())
        font.setFamilies({g_controlFontName});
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
