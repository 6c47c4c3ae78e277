// Where windows open: centred over the window they belong to and kept on
// its screen; a place the program gave keeps winning unless it is off every
// screen.
#include "platform/WindowPlacement.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>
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

} // namespace
