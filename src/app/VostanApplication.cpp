#include "app/VostanApplication.h"

#include "app/App.h"

#include <QFileOpenEvent>

namespace vostan {

VostanApplication::VostanApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool VostanApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        if (App* app = App::running())
            app->Event_UnhandledException(std::current_exception());
        return true;
    }
}

bool VostanApplication::event(QEvent* event)
{
    // Documents handed over by the desktop while the program runs.
    if (event->type() == QEvent::FileOpen) {
        if (App* app = App::running()) {
            app->Event_OpenDocument(static_cast<QFileOpenEvent*>(event)->file());
            return true;
        }
    }
    return QApplication::event(event);
}

} // namespace vostan
