#include "dialogs/DialogPictures.h"

#include <QFile>
#include <QGuiApplication>
#include <QIcon>

#include <optional>

namespace vostan {
namespace {

// A picture of the application's resources, read once; nullopt when the
// application does not carry it.
std::optional<QPixmap> resourcePicture(const QString& resource)
{
    if (!QFile::exists(resource))
        return std::nullopt;
    QPixmap picture(resource);
    if (picture.isNull())
        return std::nullopt;
    return picture;
}

// Without its own resource a canvas shows the application icon, read each
// time because the shell may set the icon after the first dialog opened.
QPixmap orApplicationIcon(const std::optional<QPixmap>& picture, int size)
{
    return picture ? *picture : QGuiApplication::windowIcon().pixmap(size, size);
}

} // namespace

QPixmap Vostan64()
{
    static const auto picture = resourcePicture(QStringLiteral(":/pictures/Vostan64.png"));
    return orApplicationIcon(picture, 64);
}

QPixmap LedgerPad()
{
    static const auto picture = resourcePicture(QStringLiteral(":/pictures/LedgerPad.png"));
    return orApplicationIcon(picture, 46);
}

} // namespace vostan
