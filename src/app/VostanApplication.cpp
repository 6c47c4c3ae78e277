/*
 * Sends event delivery through the running App's guard and passes documents opened from the
 * desktop to it. Both overrides look up App::running() on each call and fall back to
 * QApplication's own handling while it returns null.
 */
#include "app/VostanApplication.h"

#include "app/App.h"
#include "core/FsPath.h"
#include "platform/CutTextTips.h"
#include "platform/KeyboardFocus.h"
#include "platform/ReadableIndicators.h"
#include "platform/WindowPlacement.h"

#include <QFileOpenEvent>

namespace vostan {

VostanApplication::VostanApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    platform::installWindowPlacement();
    platform::installKeyboardFocus();
    platform::installCutTextTips();
    platform::installReadableIndicators();
}

bool VostanApplication::notify(QObject* receiver, QEvent* event)
{
    App* app = App::running();
    if (!app)
        return QApplication::notify(receiver, event);
    return app->deliverGuarded([&] { return QApplication::notify(receiver, event); });
}

bool VostanApplication::event(QEvent* event)
{
    // Documents handed over by the desktop while the program runs.
    if (event->type() == QEvent::FileOpen) {
        // Without a running App the request falls through to QApplication::event, and no document
        // is opened from here.
        if (App* app = App::running()) {
            // The URL keeps the name's bytes; file() has them read as UTF-8.
            const auto* open = static_cast<QFileOpenEvent*>(event);
            const QString path = fsPathOfUrl(open->url());
            // The name Qt gives stands in only when the URL yields no path.
            app->Event_OpenDocument(path.isEmpty() ? open->file() : path);
            return true;
        }
    }
    return QApplication::event(event);
}

} // namespace vostan
