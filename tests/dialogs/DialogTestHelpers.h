#pragma once
// Small helpers of the dialog tests: answers that press keys, and the
// clean-up of windows that closing ended.
#include "support/DialogResponder.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QKeySequence>
#include <QTest>

namespace vostan::test {

// An answer that presses key in the dialog, as the user at the keyboard.
inline DialogResponder::Answer pressKey(Qt::Key key)
{
    return DialogResponder::act(
        [key](QDialog& dialog) {
            QTest::keyClick(&dialog, key);
            return dialog.result();
        },
        QStringLiteral("press %1").arg(QKeySequence(key).toString()));
}

// Deletes the windows that closing ended.
inline void flushClosedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Closes every top-level window a test left open.
inline void closeAllWindows()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        window->close();
    flushClosedWindows();
}

} // namespace vostan::test
