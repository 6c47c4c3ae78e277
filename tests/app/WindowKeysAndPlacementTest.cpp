// Every window of the program, walked in turn: it opens over the main
// window and on its screen, Escape closes it through its Cancel or Close,
// and Return presses its default button, whichever control has the focus.
#include "entry/EntryWindow.h"
#include "platform/WindowKeys.h"
#include "support/EveryWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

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
        if (!window->focusWidget())
            window->focusNextChild();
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

    // Windows that rightly stay on Escape: the bank entry's Cancel is
    // disabled until its form is complete (Escape presses only an enabled
    // Cancel) and a progress window has no way out but its work ending.
    static bool staysOnEscape(QWidget* window)
    {
        if (auto* entry = qobject_cast<EntryWindow*>(window))
            return !entry->CancelButton()->isEnabled();
        const QString kind = QString::fromLatin1(window->metaObject()->className());
        return kind.endsWith(QLatin1String("Progress"));
    }

    // A window's keys are tried once; what its keys open in turn is left
    // to the walk.
    bool m_inside = false;
};

TEST_F(WindowKeysAndPlacement, EveryWindowOpensOverTheMainWindowOnItsScreen)
{
    const QStringList openedNothing = forEveryWindow([&](const QString& name, QWidget* window) {
        if (window == &main())
            return;
        const QRect frame = window->frameGeometry();
        const QRect screen = main().screen()->availableGeometry();
        const std::string what = name.toStdString() + " at (" + std::to_string(frame.x()) + "," +
                                 std::to_string(frame.y()) + ")";
        if (frame.width() <= screen.width() && frame.height() <= screen.height())
            EXPECT_TRUE(screen.contains(frame)) << what << " leaves the screen";
        else
            EXPECT_TRUE(screen.contains(frame.topLeft())) << what << " starts off the screen";
        EXPECT_TRUE(frame.intersects(main().frameGeometry())) << what << " is away from the main window";
    });
    EXPECT_TRUE(openedNothing.isEmpty()) << openedNothing.join(u", ").toStdString();
}

TEST_F(WindowKeysAndPlacement, EscapeClosesEveryWindowWithACancelOrClose)
{
    QStringList stayed;
    forEveryWindow([&](const QString& name, QWidget* window) {
        if (window == &main() || m_inside || staysOnEscape(window))
            return;
        m_inside = true;
        QPointer<QWidget> alive(window);
        QTest::keyClick(keyTarget(window), Qt::Key_Escape);
        QCoreApplication::processEvents();
        if (alive && alive->isVisible())
            stayed.append(name);
        m_inside = false;
    });
    EXPECT_TRUE(stayed.isEmpty()) << "Escape left open: " << stayed.join(u", ").toStdString();
}

TEST_F(WindowKeysAndPlacement, ReturnPressesTheDefaultButtonFromAField)
{
    int tried = 0;
    QStringList missed;
    forEveryWindow([&](const QString& name, QWidget* window) {
        if (window == &main() || m_inside)
            return;
        QAbstractButton* button = defaultButton(window);
        if (!button || !button->isEnabled())
            return;
        // From a one-line field when the window has one: its Return is the
        // window's, as it is from the window itself.
        QWidget* target = window;
        for (QLineEdit* field : window->findChildren<QLineEdit*>()) {
            if (field->isVisibleTo(window) && field->isEnabled() && field->window() == window) {
                target = field;
                break;
            }
        }
        m_inside = true;
        ++tried;
        QSignalSpy pressed(button, &QAbstractButton::clicked);
        window->activateWindow();
        QApplication::setActiveWindow(window);
        QTest::keyClick(target, Qt::Key_Return);
        if (pressed.isEmpty())
            missed.append(name);
        m_inside = false;
    });
    EXPECT_GT(tried, 0) << "no window with a default button was reached";
    EXPECT_TRUE(missed.isEmpty()) << "Return missed the default button of: "
                                  << missed.join(u", ").toStdString();
}

} // namespace
} // namespace vostan::test
