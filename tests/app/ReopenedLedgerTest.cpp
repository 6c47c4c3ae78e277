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

// What happens to the main windows, in order: each one's showing, hiding
// and closing.
class MainWindowEvents : public QObject {
public:
    struct Event {
        const QObject* window;
        QEvent::Type type;
    };
    QList<Event> events;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (qobject_cast<LedgerWindow*>(watched) &&
            (type == QEvent::Show || type == QEvent::Hide || type == QEvent::Close))
            events.append({watched, type});
        return false;
    }
};

class ReopenedLedgerTest : public BookkeepingFixture {
protected:
    void SetUp() override
    {
        // From the start-up's first main window on.
        QCoreApplication::instance()->installEventFilter(&mainWindows);
        BookkeepingFixture::SetUp();
    }
    void TearDown() override
    {
        BookkeepingFixture::TearDown();
        QCoreApplication::instance()->removeEventFilter(&mainWindows);
    }

    MainWindowEvents mainWindows;

    // The main window's frame once the desktop has framed it.
    QRect mainFrame()
    {
        LedgerWindow& window = main();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            EXPECT_TRUE(QTest::qWaitFor(
                [&window] { return !window.windowHandle()->frameMargins().isNull(); }, 10000));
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

// Mended fault: the main window made at start-up and for every ledger
// opened was shown, hidden at once while its ledger was read and shown
// again.  A window manager given a window and at once taken it back can
// leave it unmapped: now and then the main window was not on the screen
// after File > Open or Revert.  It is shown once, with its ledger in it.
TEST_F(ReopenedLedgerTest, EachMainWindowIsShownOnceWithItsLedgerInIt)
{
    const QString books = folder.path(QStringLiteral("Books.ldg"));
    saveAs(books);
    openThroughMenu(books);
    main().setContentsChanged(true);
    responder.queue(DialogResponder::pressButton(QStringLiteral("OK")));
    choose(QStringLiteral("FileRevert"));
    app->Event_OpenDocument(books);
    processDeletes();
    ASSERT_EQ(main().Document(), books);
    ASSERT_TRUE(main().isVisible());

    // Start-up, File > Open, Revert and a document handed over: four main
    // windows, each shown once and hidden only when it closed.
    QList<const QObject*> shown;
    QList<const QObject*> closed;
    for (const MainWindowEvents::Event& event : mainWindows.events) {
        switch (event.type) {
        case QEvent::Show:
            EXPECT_FALSE(shown.contains(event.window) && !closed.contains(event.window))
                << "a main window shown twice";
            closed.removeAll(event.window); // a new window where a gone one was
            shown.append(event.window);
            break;
        case QEvent::Close:
            closed.append(event.window);
            break;
        default:
            EXPECT_TRUE(closed.contains(event.window)) << "a main window hidden while open";
        }
    }
    EXPECT_EQ(shown.size(), 4);
}

// Mended fault: a question that shows itself when it is first referred to
// (the one File > Revert asks) was hidden and shown again at once to be
// made modal.  Under a window manager it now and then never reached the
// screen, and the program waited behind a dialog nobody could see.
TEST_F(ReopenedLedgerTest, TheRevertQuestionReachesTheScreenEveryTimeItIsAsked)
{
    saveAs(folder.path(QStringLiteral("Books.ldg")));
    main().show();
    mainFrame();
    constexpr int kAsked = 20;
    int onScreen = 0;
    for (int asked = 1; asked <= kAsked; ++asked) {
        main().setContentsChanged(true);
        responder.queue(DialogResponder::act(
            [&onScreen](QDialog& question) {
                if (QTest::qWaitFor(
                        [&question] {
                            return question.windowHandle() && question.windowHandle()->isExposed();
                        },
                        5000))
                    ++onScreen;
                return DialogResponder::pressButton(QStringLiteral("Cancel")).act(question);
            },
            QStringLiteral("Cancel, once the question is on the screen")));
        choose(QStringLiteral("FileRevert"));
    }
    EXPECT_EQ(onScreen, kAsked);
    EXPECT_TRUE(main().ContentsChanged()) << "a cancelled revert keeps the changes";
}

} // namespace
} // namespace vostan::test
