#pragma once
// Handing a web address or a file to the desktop from a menu item or a
// link: when no browser or application takes it, the user is told so, with
// the address, instead of the click doing nothing.
#include <QString>
#include <QUrl>

class QWidget;

namespace vostan::platform {

// Opens url in the default browser; false, after the message, when none
// took it.
bool openWebPage(const QUrl& url, QWidget* parent = nullptr);
// Opens the file at path in its default application; false, after the
// message, when none took it.
bool openDocument(const QString& path, QWidget* parent = nullptr);

} // namespace vostan::platform
