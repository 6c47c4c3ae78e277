// The About box and start-up splash: its layout, the product page, and the
// start-up ledger opened exactly once however the splash closes.
#include "help/AboutWindow.h"
#include "app/AppFixture.h"
#include "support/RecordingDesktop.h"

#include <QLabel>
#include <QTest>

namespace vostan::test {
namespace {

// Drives the one AboutWindow that instance() or current() hands out, with clicks, keys and events
// sent straight to its labels, and reads the result from the window, the desktop recorder or the
// fixture. The window is shared, so tests that take it from instance() close it at the end. The
// last test instead starts the application from a preferences file and follows the splash until it
// is destroyed and the ledger is on screen.
class AboutWindowTest : public AppFixture {};

TEST_F(AboutWindowTest, ShowsNameVersionNoticeAndTheSitesHost)
{
    AboutWindow& about = AboutWindow::instance();
    EXPECT_EQ(about.size(), QSize(300, 300));
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Vostan"));
    const QLabel* version = about.findChild<QLabel*>(QStringLiteral("StaticText2"));
    ASSERT_NE(version, nullptr);
    EXPECT_TRUE(version->text().startsWith(QStringLiteral("Version 4.7 (US)")));
    // The label carries only the host, without scheme or path; the click test below shows that it
    // still opens a full page address.
    EXPECT_EQ(about.website()->text(), QUrl(App::webSiteAddress()).host());
    EXPECT_FALSE(about.StaticText4()->text().isEmpty());
    about.close();
}

TEST_F(AboutWindowTest, TheNoticeAndTheAddressOpenTheProductPage)
{
    RecordingDesktop desktop;
    AboutWindow& about = AboutWindow::instance();
    about.show();
    QTest::mouseClick(about.website(), Qt::LeftButton);
    QTest::mouseClick(about.StaticText4(), Qt::LeftButton);
    about.website()->setFocus();
    // The third way in is the keyboard: two clicks and one Space give the three addresses counted
    // next.
    QTest::keyClick(about.website(), Qt::Key_Space);
    ASSERT_EQ(desktop.urls().size(), 3);
    for (const QUrl& url : desktop.urls())
        EXPECT_EQ(url, QUrl(App::webSiteAddress() + QStringLiteral("/Vostan/index.html")));
    about.close();
}

TEST_F(AboutWindowTest, TheProductPageSaysWhenNoBrowserTakesIt)
{
    RecordingDesktop desktop;
    desktop.setResult(false);
    // The answer is queued before the click, because the click is what brings up the message.
    responder.queue(DialogResponder::acknowledge());
    AboutWindow& about = AboutWindow::instance();
    about.show();
    QTest::mouseClick(about.website(), Qt::LeftButton);
    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_EQ(responder.last().text, "The page could not be opened.");
    about.close();
}

TEST_F(AboutWindowTest, TheAddressTurnsRedUnderThePointer)
{
    AboutWindow& about = AboutWindow::instance();
    about.show();
    EXPECT_EQ(about.website()->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    // Enter and leave are sent as events, so the result does not depend on where the real pointer
    // is.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(about.website(), &enter);
    EXPECT_EQ(about.website()->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(about.website(), &leave);
    EXPECT_EQ(about.website()->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    about.close();
}

// Mended: a splash closed with Escape was only hidden and the start-up
// ledger never opened; however the splash goes, it opens exactly once.
TEST_F(AboutWindowTest, TheStartUpLedgerOpensOnceHoweverTheSplashCloses)
{
    const QString books = makeFile(QStringLiteral("Books.ldg"));
    writePrefsFile("barsOff\n" + books.toUtf8() + "\nDeprecated\n");
    app->start();
    // A QPointer turns null only when the window is destroyed, so the later isNull() check tells a
    // deleted splash from a hidden one.
    QPointer<AboutWindow> splash = AboutWindow::current();
    ASSERT_FALSE(splash.isNull());
    QTest::keyClick(splash.data(), Qt::Key_Escape);
    processDeletes();
    EXPECT_TRUE(splash.isNull());
    // A timer that still fired would open it a second time.
    QTest::qWait(50);
    processDeletes();
    // The list must hold exactly one entry; a second opening would add another and fail here.
    EXPECT_EQ(loaded, QStringList{books});
    ASSERT_NE(LedgerWindow::current(), nullptr);
    EXPECT_TRUE(LedgerWindow::current()->isVisible());
}

} // namespace
} // namespace vostan::test
