#pragma once
// The question an entry window asks before it closes with unsaved changes.
#include "app/App.h"

#include <QCloseEvent>
#include <QString>
#include <QWidget>
#include <functional>

namespace vostan {

// Asks, through the window's own message box, whether the unsaved entry (or
// the unsaved changes to a posted one, when editing) may be thrown away.
// Returns whether the window may close; a Cancel also stops the
// application's quit.
inline bool mayDiscardEntry(bool editing,
                            const std::function<QString(const QString&, const QString&)>& ask)
{
    const QString answer =
        editing ? ask(QStringLiteral("Discard the changes made to this entry?"),
                      QStringLiteral("The original entry in the journal will not be changed."))
                : ask(QStringLiteral("Do you wish to discard this entry?"),
                      QStringLiteral("This information will be permanently lost."));
    // Only the question's OK throws the entry away; Cancel, Escape and its
    // close box keep it.
    if (answer == u"OK")
        return true;
    if (App* app = App::running())
        app->opening().stopClosing = true;
    return false;
}

// A close request of an entry window: a window without unsaved changes
// closes; otherwise it comes to the front and asks as above.
inline void answerCloseRequest(QWidget& window, QCloseEvent* event, bool changed, bool editing,
                               const std::function<QString(const QString&, const QString&)>& ask)
{
    if (!changed) {
        event->accept();
        return;
    }
    window.show();
    window.raise();
    window.activateWindow();
    if (mayDiscardEntry(editing, ask))
        event->accept();
    else
        event->ignore();
}

} // namespace vostan
