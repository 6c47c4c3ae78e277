// Opening a ledger again and again: the main window, closed and made anew
// each time, stands exactly where the one before it stood, its whole frame
// on the screen.  Under a window manager (VOSTAN_REAL_DESKTOP=1 with
// QT_QPA_PLATFORM=xcb, e.g. Xvfb and openbox) the frames are the manager's.
#include "app/BookkeepingFixture.h"

#include <QScreen>
#include <QTest>
#include <QWindow>

namespace vostan::test {
namespace {

class ReopenedLedgerTest : public BookkeepingFixture {
protected:
    // The main window's frame once the desktop has framed it.
    QRect mainFrame()
    {
        LedgerWindow& window = main();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            EXPECT_TRUE(QTest::qWaitFor(
                [&window] { return !window.windowHandle()->frameMargins().isNull(); }, 2000));
            QTest::qWait(100);
        }
        return window.geometry().marginsAdded(window.windowHandle()->frameMargins());
    }
};

// Mended fault: every File > Open and Revert moved the main window 1 pixel
// left and 20 up, its title bar's height, until the title bar was above
// the screen.
TEST_F(ReopenedLedgerTest, TheMainWindowStandsWhereItStoodAfterTenOpeningsAndReverts)
{
    const QString books = folder.path(QStringLiteral("Books.ldg"));
    saveAs(books);
    main().show();
    const QRect stood = mainFrame();
    const QRect screen = main().screen()->availableGeometry();
    ASSERT_TRUE(screen.contains(stood));
    for (int opened = 1; opened <= 10; ++opened) {
        SCOPED_TRACE(opened);
        if (opened % 2) {
            openThroughMenu(books);
        } else {
            main().setContentsChanged(true);
            responder.queue(DialogResponder::pressButton(QStringLiteral("OK")));
            choose(QStringLiteral("FileRevert"));
        }
        ASSERT_EQ(main().Document(), books);
        EXPECT_EQ(mainFrame(), stood);
    }
}

} // namespace
} // namespace vostan::test
