/*
 * Asks the desktop to open a page or a file. When it declines, the user gets a message through the
 * dialog seam and the caller gets false, so callers need no message of their own.
 */
#include "platform/OpenOnDesktop.h"

#include "platform/Desktop.h"
#include "platform/DialogSeam.h"

namespace vostan::platform {

bool openWebPage(const QUrl& url, QWidget* parent)
{
    if (Desktop::instance().openUrl(url))
        return true;
    // toDisplayString() leaves out a password that the address may contain.
    DialogSeam::instance().message(
        parent, QStringLiteral("The page could not be opened."),
        QStringLiteral("No web browser took the address %1").arg(url.toDisplayString()));
    return false;
}

bool openDocument(const QString& path, QWidget* parent)
{
    if (Desktop::instance().openFile(path))
        return true;
    DialogSeam::instance().message(parent, QStringLiteral("The file could not be opened."),
                                   QStringLiteral("No application took the file %1").arg(path));
    return false;
}

} // namespace vostan::platform
