// Where windows open: centred over the window they belong to and kept on
// its screen; a place the program gave keeps winning unless it is off every
// screen.
#include "platform/WindowPlacement.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

using namespace vostan::platform;

namespace {

TEST(WindowPlacementTest, PlacesCentredOverItsWindowAndInsideTheScreen)
{
    const QRect area(0, 0, 1280, 800);
    struct Case {
        const char* name;
        QSize frame;
        QRect over;
        QPoint expected;
    };
    const Case cases[] = {
        {"centred", {200, 100}, {100, 100, 600, 400}, {300, 250}},
        {"pushed left off the right edge", {400, 200}, {1000, 100, 280, 200}, {880, 100}},
        {"pushed down off the top", {300, 300}, {0, 0, 300, 100}, {0, 0}},
        {"pushed up off the bottom", {300, 300}, {500, 700, 300, 100}, {500, 500}},
        {"larger than the screen keeps its corner on it",
         {1600, 900},
         {100, 100, 600, 400},
         {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(placeOver(c.frame, c.over, area), c.expected) << c.name;
}

TEST(WindowPlacementTest, PullsAWindowOffEveryScreenBackOntoTheNearest)
{
    const QList<QRect> screens{{0, 0, 1280, 800}, {1280, 0, 1920, 1080}};
    struct Case {
        const char* name;
        QRect frame;
        QPoint expected;
    };
    const Case cases[] = {
        {"on the first screen", {100, 100, 400, 300}, {100, 100}},
        {"on the second screen", {2000, 500, 400, 300}, {2000, 500}},
        {"across both screens", {1200, 100, 400, 300}, {1200, 100}},
        {"left of every screen", {-900, 100, 400, 300}, {0, 100}},
        {"below the second screen", {2000, 1500, 400, 300}, {2000, 780}},
        {"title bar above the screen", {100, -200, 400, 300}, {100, 0}},
        {"only a sliver showing", {-380, 100, 400, 300}, {0, 100}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pullOntoScreen(c.frame, screens), c.expected) << c.name;
}

// Mended fault: a window was placed before the window manager had framed
// it, by its inside's size, and moved as if its frame were known, so every
// window stood above and left of its place by its frame: the main window
// went up by its title bar on every ledger opened, a tall window stood with
// its title bar above the screen.  The whole frame is placed.
TEST(WindowPlacementTest, TheWholeFrameTitleBarIncludedIsPlacedInsideTheScreen)
{
    const QRect area(0, 0, 1280, 800);
    const QMargins frame(1, 20, 1, 1);
    struct Case {
        const char* name;
        QSize inside;
        QSize smallest;
        QRect over;
        QRect expected;
    };
    const Case cases[] = {
        {"centred, frame and all", {200, 100}, {}, {100, 100, 600, 400}, {300, 259, 200, 100}},
        {"taller than the screen: shrunk, its title bar on it",
         {612, 900},
         {320, 240},
         {100, 100, 600, 400},
         {94, 20, 612, 779}},
        {"wider than the screen: shrunk to it",
         {1400, 300},
         {},
         {0, 0, 1280, 800},
         {1, 259, 1278, 300}},
        {"at the screen's top: the title bar stays on it",
         {200, 100},
         {},
         {0, 0, 300, 60},
         {50, 20, 200, 100}},
        {"no smaller than it can be",
         {600, 900},
         {600, 850},
         {0, 0, 1280, 800},
         {340, 20, 600, 850}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect inside = placeInside(c.inside, c.smallest, frame, c.over, area);
        EXPECT_EQ(inside, c.expected);
        EXPECT_GE(inside.top() - frame.top(), area.top()) << "title bar above the screen";
    }
}

// Mended fault: at scale 1.5 a window fitted to the screen by its frame in
// logical pixels stood a pixel or two past the screen's bottom: the frame,
// the window's place and its size are each rounded to logical pixels, and
// the screen pixels they stand for can reach half a logical pixel beyond
// each.  Fitted by the frame reckoned at the scale, the frame's worst case
// in screen pixels stays inside the screen's.
TEST(WindowPlacementTest, AWindowFittedAtAFractionalScaleStaysInsideTheScreensPixels)
{
    const qreal ratio = 1.5;
    const QRect area(0, 0, 1280, 720); // 1920 by 1080 screen pixels
    const QMargins frames[] = {{1, 14, 1, 3}, {1, 15, 1, 1}, {0, 13, 0, 0}, {2, 20, 2, 4}};
    for (const QMargins& given : frames) {
        SCOPED_TRACE(testing::Message() << "frame " << given.left() << "," << given.top() << ","
                                        << given.right() << "," << given.bottom());
        const QMargins frame = frameAtScale(given, ratio);
        const QRect inside = placeInside({613, 900}, {100, 100}, frame, area, area);
        // Each logical figure stands for up to half a logical pixel more.
        const qreal lowestPixel =
            (inside.top() + 0.5 + inside.height() + 0.5 + given.bottom() + 0.5) * ratio;
        const qreal highestPixel = (inside.top() - 0.5 - given.top() - 0.5) * ratio;
        EXPECT_LE(lowestPixel, area.height() * ratio);
        EXPECT_GE(highestPixel, 0.0);
    }
    // At a whole scale the logical pixels are the screen's: nothing to add.
    for (const qreal whole : {1.0, 2.0})
        EXPECT_EQ(frameAtScale({1, 14, 1, 3}, whole), QMargins(1, 14, 1, 3)) << whole;
    EXPECT_TRUE(frameAtScale({}, 1.5).isNull()) << "a frameless window gains no frame";
}

TEST(WindowPlacementTest, AWindowStandingOnTheScreenStaysWhereItsFrameStands)
{
    const QList<QRect> screens{{0, 0, 1280, 800}};
    const QMargins frame(1, 20, 1, 1);
    // A main window re-created ten times where the last one stood.
    QRect inside(11, 50, 600, 400);
    for (int reopened = 0; reopened < 10; ++reopened)
        inside = insideOnScreen(inside, {}, frame, screens);
    EXPECT_EQ(inside, QRect(11, 50, 600, 400));
    // One whose title bar went above the screen comes back below its top.
    EXPECT_EQ(insideOnScreen({100, 5, 600, 400}, {}, frame, screens), QRect(100, 20, 600, 400));
    // One taller than the screen is shrunk to it.
    EXPECT_EQ(insideOnScreen({100, 50, 600, 900}, {}, frame, screens), QRect(100, 20, 600, 779));
}

class WindowPlacementWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        installWindowPlacement();
        area = QGuiApplication::primaryScreen()->availableGeometry();
        main.resize(area.width() / 2, area.height() / 2);
        main.move(area.left() + area.width() / 3, area.top() + area.height() / 4);
        setMainWindow(&main);
        main.show();
    }
    void TearDown() override { setMainWindow(nullptr); }

    QRect area;
    QMainWindow main;
};

TEST_F(WindowPlacementWindows, AWindowOpensCentredOverTheMainWindow)
{
    QWidget window(nullptr, Qt::Window);
    window.resize(200, 100);
    window.show();
    EXPECT_EQ(window.pos(), placeOver(window.frameGeometry().size(), main.frameGeometry(), area));
    EXPECT_TRUE(main.frameGeometry().contains(window.frameGeometry()));
}

TEST_F(WindowPlacementWindows, AWindowOfAnotherOpensOverThatOne)
{
    QWidget owner(nullptr, Qt::Window);
    owner.resize(300, 200);
    owner.move(area.topLeft() + QPoint(10, 10));
    owner.show();
    QWidget window(&owner, Qt::Window);
    window.resize(100, 80);
    window.show();
    EXPECT_EQ(window.pos(), placeOver(window.frameGeometry().size(), owner.frameGeometry(), area));
    EXPECT_TRUE(owner.frameGeometry().contains(window.frameGeometry()));
}

TEST_F(WindowPlacementWindows, APlaceTheProgramGaveWinsUnlessItIsOffEveryScreen)
{
    QWidget kept(nullptr, Qt::Window);
    kept.resize(100, 80);
    kept.move(area.topLeft() + QPoint(5, 7));
    kept.show();
    EXPECT_EQ(kept.pos(), area.topLeft() + QPoint(5, 7));

    QWidget lost(nullptr, Qt::Window);
    lost.resize(100, 80);
    lost.move(area.right() + 2000, area.bottom() + 2000);
    lost.show();
    EXPECT_TRUE(area.contains(lost.frameGeometry())) << lost.pos().x() << "," << lost.pos().y();
}

TEST_F(WindowPlacementWindows, AWindowShownAgainStaysWhereItWasLeft)
{
    QWidget window(nullptr, Qt::Window);
    window.resize(100, 80);
    window.show();
    window.hide();
    window.move(area.topLeft() + QPoint(40, 30));
    window.show();
    EXPECT_EQ(window.pos(), area.topLeft() + QPoint(40, 30));
}

// Mended fault: a report widened for its figures once filled, after it was
// placed, stood where it grew from (the month-to-month report at the
// screen's corner, a receivables detail over the main window's menu bar).
// Grown where the placement put it, a window is centred again at its new
// size; one the user has moved since only stays on its screen.
TEST_F(WindowPlacementWindows, AWindowGrownAfterItsPlacingIsCentredAgain)
{
    QWidget window(nullptr, Qt::Window);
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.resize(main.width() - 40, 140);
    placeGrownWindow(&window);
    EXPECT_EQ(window.pos(), placeOver(window.frameGeometry().size(), main.frameGeometry(), area));
    EXPECT_TRUE(main.frameGeometry().contains(window.frameGeometry()));

    const QPoint moved = area.topLeft() + QPoint(30, 40);
    window.move(moved);
    window.resize(window.width() + 20, 150);
    placeGrownWindow(&window);
    EXPECT_EQ(window.pos(), moved);
}

// Mended fault: a message box sizes itself to its text only while it is
// being shown, after it was placed at its first size, so a long message
// stood off centre and overhung its window's left edge.
TEST_F(WindowPlacementWindows, AMessageStandsCentredAtTheSizeItTakesForItsText)
{
    QMessageBox box(&main);
    box.setText(QStringLiteral("A new ledger has been created; its accounts, journals and "
                               "preferences are ready for the first entry of the year."));
    box.show();
    EXPECT_EQ(box.pos(), placeOver(box.frameGeometry().size(), main.frameGeometry(), area));

    // Moved by the program after it was placed, it stays where it was put.
    QMessageBox moved(&main);
    moved.setText(QStringLiteral("Short."));
    moved.show();
    moved.move(area.topLeft() + QPoint(12, 14));
    moved.resize(moved.width() + 40, moved.height());
    EXPECT_EQ(moved.pos(), area.topLeft() + QPoint(12, 14));
}

bool underWindowManager()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Where window's frame stands now, by the frame Qt has been told of.
QRect frameNow(const QWidget& window)
{
    return window.geometry().marginsAdded(window.windowHandle()->frameMargins());
}

// Where window's frame stands on the screen: under a window manager once the
// manager has framed it, the frame it got, whatever its title bar's font or
// theme.
QRect frameOnScreen(QWidget& window)
{
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    if (underWindowManager()) {
        EXPECT_TRUE(QTest::qWaitFor(
            [&window] { return !window.windowHandle()->frameMargins().isNull(); }, 10000))
            << "not framed";
        // The manager's last word on the place comes after its framing.
        QTest::qWait(100);
    }
    return frameNow(window);
}

// Mended fault: the main window opened wherever the desktop put it, at the
// screen's left edge for a second running copy of the program, and the
// windows over it were pushed against the screen's edges.  The place the
// user leaves a window at is its frame's, measured by the frame the window
// manager gave: just below the screen's top (by less than a title bar's
// height, in any font), at its corner and within it.
TEST(WindowPlacementMain, TheMainWindowOpensMidScreenAndItsSuccessorWhereItStood)
{
    installWindowPlacement();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint places[] = {{30, 20}, {0, 0}, {area.width() / 4, area.height() / 5}};
    for (const QPoint& place : places) {
        SCOPED_TRACE(testing::Message() << "left at " << place.x() << "," << place.y());
        const QPoint left = area.topLeft() + place;
        {
            QMainWindow first;
            setMainWindow(&first);
            first.resize(area.width() / 2, area.height() / 2);
            first.show();
            // Placed before a window manager frames it, by the frame the
            // program's windows got before (none in a run without one).
            const QMargins frame = frameAtScale(expectedFrame(&first), first.devicePixelRatioF());
            EXPECT_EQ(first.geometry(),
                      placeInside(first.size(), first.minimumSize(), frame, area, area));

            // The user moves its frame; another ledger's window replaces it.
            frameOnScreen(first);
            const QMargins got = first.windowHandle()->frameMargins();
            first.setGeometry(QRect(left + QPoint(got.left(), got.top()), first.size()));
            ASSERT_TRUE(QTest::qWaitFor([&] { return frameNow(first).topLeft() == left; }, 5000))
                << "the window manager kept it at " << frameNow(first).x() << ","
                << frameNow(first).y();
            first.close();
        }
        QMainWindow next;
        setMainWindow(&next);
        next.resize(area.width() / 3, area.height() / 3);
        next.show();
        const QRect stands = frameOnScreen(next);
        EXPECT_EQ(stands.topLeft(), left) << stands.x() << "," << stands.y();
        next.close();
        // The next round's window opens mid-screen again.
        setMainWindow(nullptr);
    }
}

// With a window manager (run with VOSTAN_REAL_DESKTOP=1 QT_QPA_PLATFORM=xcb
// under an X server with one, e.g. Xvfb and openbox): the frame a main window gets is known only
// after it is shown, and a re-created main window stood its title bar's height higher on every
// ledger opened.
TEST(WindowPlacementMain, AReopenedMainWindowStandsExactlyWhereTheOldOneStood)
{
    if (!underWindowManager())
        GTEST_SKIP() << "needs a window manager's frames";
    installWindowPlacement();
    QRect stood;
    {
        QMainWindow first;
        setMainWindow(&first);
        first.resize(400, 300);
        first.show();
        stood = frameOnScreen(first);
        first.close();
    }
    for (int reopened = 1; reopened <= 10; ++reopened) {
        SCOPED_TRACE(reopened);
        QMainWindow next;
        setMainWindow(&next);
        next.resize(400, 300);
        next.show();
        const QRect frame = frameOnScreen(next);
        EXPECT_EQ(frame, stood);
        EXPECT_TRUE(next.screen()->availableGeometry().contains(frame));
        next.close();
    }
    setMainWindow(nullptr);
}

} // namespace
