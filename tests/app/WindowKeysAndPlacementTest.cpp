// Every window of the program, walked in turn: it opens over the main
// window and on its screen, Escape closes it through its Cancel or Close,
// and Return presses its default button, whichever control has the focus.
#include "platform/WindowKeys.h"
#include "support/EveryWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

namespace vostan::test {
namespace {

class WindowKeysAndPlacement : public EveryWindowFixture {
protected:
    // The control a user's key reaches: the window is made the active one
    // and its focus widget (the first in its tab order when none) takes
    // the key.
    static QWidget* keyTarget(QWidget* window)
    {
        window->activateWindow();
        QApplication::setActiveWindow(window);
        for (QWidget* w = window->nextInFocusChain(); !window->focusWidget() && w != window;
             w = w->nextInFocusChain()) {
            if (w->window() == window && w->isVisible() && w->isEnabled() &&
                (w->focusPolicy() & Qt::TabFocus))
                w->setFocus(Qt::TabFocusReason);
        }
        QWidget* focus = window->focusWidget();
        return focus && focus->isVisible() ? focus : window;
    }

    // The button Return presses: the one the window's keys name, else a
    // dialog's default push button.
    static QAbstractButton* defaultButton(QWidget* window)
    {
        if (auto* keys = window->findChild<platform::WindowKeys*>(QStringLiteral("WindowKeys"),
                                                                  Qt::FindDirectChildrenOnly))
            return keys->defaultButton();
        for (QPushButton* button : window->findChildren<QPushButton*>()) {
            if (button->isDefault() && button->isVisibleTo(window) && button->window() == window)
                return button;
        }
        return nullptr;
    }

    // Windows that rightly stay on Escape: a progress window has no way
    // out but its work ending.
    static bool staysOnEscape(QWidget* window)
    {
        const QString kind = QString::fromLatin1(window->metaObject()->className());
        return kind.endsWith(QLatin1String("Progress"));
    }

    // A dialog handed over from inside its modal run is shown again after
    // its key, so that the walk answers it as its route says and goes on.
    static void showAgain(const QPointer<QWidget>& window)
    {
        if (window && qobject_cast<QDialog*>(window.data()) && !window->isVisible())
            window->show();
    }

    // A window's frame, under a window manager once the manager has framed
    // it (until then Qt knows none).
    static QRect framed(QWidget* window)
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return window->frameGeometry();
        QWindow* handle = window->windowHandle();
        EXPECT_TRUE(QTest::qWaitFor([handle] { return !handle->frameMargins().isNull(); }, 10000))
            << window->windowTitle().toStdString() << " was not framed";
        return window->geometry().marginsAdded(handle->frameMargins());
    }

    // A window's keys are tried once; what its keys open in turn is left
    // to the walk.
    bool m_inside = false;
};

// Mended fault: windows opened wherever the desktop put them, at a corner
// of the screen (report windows at its left edge, the price list at the
// bottom left).  The main window stands in the middle of the screen here,
// so that every window fits centred over it, and one left at a corner shows.
TEST_F(WindowKeysAndPlacement, EveryWindowOpensOverTheMainWindowOnItsScreen)
{
    const QRect screen = main().screen()->availableGeometry();
    QRect middle(QPoint(), main().frameGeometry().size());
    middle.moveCenter(screen.center());
    main().move(middle.topLeft());
    const QStringList openedNothing = forEveryWindow([&](const QString& name, QWidget* window) {
        if (window == &main())
            return;
        const QRect frame = framed(window);
        const std::string what = name.toStdString() + " at (" + std::to_string(frame.x()) + "," +
                                 std::to_string(frame.y()) + ")";
        // Over the window it belongs to, which is itself over the main
        // window: centred there, unless the screen's edge holds it back.
        const QPoint offCentre = frame.center() - framed(&main()).center();
        const bool heldByTheScreen = frame.left() == screen.left() || frame.top() == screen.top() ||
                                     frame.right() == screen.right() ||
                                     frame.bottom() == screen.bottom();
        EXPECT_TRUE(offCentre.manhattanLength() <= 2 || heldByTheScreen)
            << what << " is not over the main window (its centre is off by " << offCentre.x() << ","
            << offCentre.y() << ")";
    });
    EXPECT_TRUE(openedNothing.isEmpty()) << openedNothing.join(u", ").toStdString();
}

// Mended fault: the check template (at 1.5), the month-to-month and the
// receivables report opened larger than the screen, their title bar or
// their last column off it; under a window manager a report grown for its
// figures after its placing stood wider than the screen by its borders.
// Each fits, frame and all, the main window in the middle of the screen or
// at its top left corner.
TEST_F(WindowKeysAndPlacement, EveryWindowOpensWithItsWholeFrameOnTheScreen)
{
    const QRect screen = main().screen()->availableGeometry();
    for (const bool inTheMiddle : {true, false}) {
        SCOPED_TRACE(inTheMiddle ? "main window in the middle" : "main window at the corner");
        QRect place(screen.topLeft(), framed(&main()).size());
        if (inTheMiddle)
            place.moveCenter(screen.center());
        main().move(place.topLeft());
        const QStringList openedNothing = forEveryWindow([&](const QString& name, QWidget* window) {
            const QRect frame = framed(window);
            EXPECT_TRUE(screen.contains(frame))
                << name.toStdString() << " at (" << frame.x() << "," << frame.y() << ") "
                << frame.width() << "x" << frame.height() << " leaves the screen";
        });
        EXPECT_TRUE(openedNothing.isEmpty()) << openedNothing.join(u", ").toStdString();
    }
}

TEST_F(WindowKeysAndPlacement, EscapeClosesEveryWindowWithACancelOrClose)
{
    QStringList stayed;
    bool asked = false;
    forEveryWindow([&](const QString& name, QWidget* window) {
        if (m_inside) {
            asked = true; // closing asks first (unsaved work): the walk cancels
            return;
        }
        if (window == &main() || staysOnEscape(window))
            return;
        m_inside = true;
        asked = false;
        QPointer<QWidget> alive(window);
        QWidget* target = keyTarget(window);
        const bool editingCell =
            target->parentWidget() &&
            qobject_cast<QAbstractItemView*>(target->parentWidget()->parentWidget());
        QTest::keyClick(target, Qt::Key_Escape);
        QCoreApplication::processEvents();
        // Escape in a cell being edited ends the edit; the next one is the
        // window's.
        if (editingCell && alive && alive->isVisible() && !asked) {
            QTest::keyClick(keyTarget(alive), Qt::Key_Escape);
            QCoreApplication::processEvents();
        }
        if (alive && alive->isVisible() && !asked)
            stayed.append(name);
        showAgain(alive);
        m_inside = false;
    });
    EXPECT_TRUE(stayed.isEmpty()) << "Escape left open: " << stayed.join(u", ").toStdString();
}

// What the default button does is each window's own affair (and would
// change the ledger under the walk); here a stand-in takes its place for
// one key, so the test sees Return reach the window's default from a field.
TEST_F(WindowKeysAndPlacement, ReturnPressesTheDefaultButtonFromAField)
{
    int tried = 0;
    QStringList missed;
    forEveryWindow([&](const QString& name, QWidget* window) {
        if (window == &main() || m_inside)
            return;
        QAbstractButton* original = defaultButton(window);
        if (!original)
            return;
        // From a one-line field when the window has one: its Return is the
        // window's, as it is from the window itself.
        QWidget* target = window;
        for (QLineEdit* field : window->findChildren<QLineEdit*>()) {
            if (field->isVisibleTo(window) && field->isEnabled() && field->window() == window &&
                !field->isReadOnly()) {
                target = field;
                break;
            }
        }
        m_inside = true;
        ++tried;
        auto* standIn = new QPushButton(window);
        standIn->setGeometry(0, 0, 1, 1);
        standIn->show();
        auto* keys = window->findChild<platform::WindowKeys*>(QStringLiteral("WindowKeys"),
                                                              Qt::FindDirectChildrenOnly);
        auto* originalPush = qobject_cast<QPushButton*>(original);
        if (keys) {
            keys->setDefaultButton(standIn);
        } else {
            originalPush->setDefault(false);
            standIn->setDefault(true);
        }
        QSignalSpy pressed(standIn, &QAbstractButton::clicked);
        window->activateWindow();
        QApplication::setActiveWindow(window);
        QTest::keyClick(target, Qt::Key_Return);
        if (pressed.isEmpty())
            missed.append(name + QStringLiteral(" (from ") +
                          QString::fromLatin1(target->metaObject()->className()) + u')');
        if (keys)
            keys->setDefaultButton(original);
        else
            originalPush->setDefault(true);
        delete standIn;
        m_inside = false;
    });
    EXPECT_GT(tried, 0) << "no window with a default button was reached";
    EXPECT_TRUE(missed.isEmpty()) << "Return missed the default button of: "
                                  << missed.join(u", ").toStdString();
}

} // namespace
} // namespace vostan::test
