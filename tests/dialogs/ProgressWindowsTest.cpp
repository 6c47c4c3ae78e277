// The two progress windows: created hidden, driven by the code doing the
// work, and fresh again after every close.
#include "DialogTestHelpers.h"

#include "dialogs/OpenProgress.h"
#include "dialogs/Progress.h"

#include "ledger/ControlClasses.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <gtest/gtest.h>

namespace vostan {
namespace {

using test::DialogResponder;
using test::flushClosedWindows;

class ProgressWindowsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        test::closeAllWindows();
        FieldClass::setFontSource({});
    }
};

TEST_F(ProgressWindowsTest, CallerDrivesTheLinesAndTheBar)
{
    DialogResponder responder;
    auto& window = Progress::instance();
    EXPECT_FALSE(window.isVisible()) << "created hidden";
    EXPECT_EQ(window.ProgressBar1()->maximum(), 100);
    EXPECT_EQ(window.ProgressBar1()->value(), 0);

    window.showWithoutWaiting();
    window.StaticText1()->setText(QStringLiteral("Sorting transactions by date..."));
    window.StaticText2()->setText(QStringLiteral("Sorting a total of 250 items."));
    window.setMaximum(500);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(responder.requests().empty()) << "the work goes on while the window is up";

    for (int done = 1; done <= 500; ++done) {
        window.setValue(done);
        window.redrawBar();
    }
    EXPECT_EQ(window.ProgressBar1()->value(), 500);
    EXPECT_EQ(window.StaticText1()->text(), QStringLiteral("Sorting transactions by date..."));
    EXPECT_EQ(window.StaticText2()->text(), QStringLiteral("Sorting a total of 250 items."));

    // The bar's place is the rectangle callers redraw.
    EXPECT_EQ(window.ProgressBar1()->geometry(), ProgressFrame::kBarPlace);
}

TEST_F(ProgressWindowsTest, BarStaysDeterminateAtItsEdges)
{
    auto& window = Progress::instance();
    window.setMaximum(10);
    window.setValue(12);
    EXPECT_EQ(window.ProgressBar1()->value(), 10) << "a count past the end shows a full bar";
    window.setValue(-1);
    EXPECT_EQ(window.ProgressBar1()->value(), 0);

    // Work of no items: an empty bar, never a busy indicator.
    window.setMaximum(0);
    window.setValue(0);
    EXPECT_GT(window.ProgressBar1()->maximum(), window.ProgressBar1()->minimum());
    EXPECT_EQ(window.ProgressBar1()->value(), 0);
}

TEST_F(ProgressWindowsTest, CloseEndsTheRunAndTheNextReferenceStartsFresh)
{
    // Closing when none is open (the end of a save) shows nothing.
    Progress::instance().close();
    EXPECT_FALSE(Progress::isOpen());
    flushClosedWindows();

    auto& window = Progress::instance();
    window.StaticText1()->setText(QStringLiteral("Selecting transactions for the query report..."));
    window.setMaximum(40);
    window.setValue(40);
    window.showWithoutWaiting();
    window.close();
    EXPECT_FALSE(Progress::isOpen());
    flushClosedWindows();

    auto& next = Progress::instance();
    EXPECT_FALSE(next.isVisible());
    EXPECT_EQ(next.StaticText1()->text(), QString());
    EXPECT_EQ(next.ProgressBar1()->maximum(), 100);
    EXPECT_EQ(next.ProgressBar1()->value(), 0);
}

TEST_F(ProgressWindowsTest, CountLineShowsAtNinePixelsInTheControlFont)
{
    EXPECT_EQ(Progress::instance().StaticText2()->font().pixelSize(), 9);
    EXPECT_EQ(Progress::instance().StaticText2()->font().family(), QApplication::font().family());
    EXPECT_EQ(Progress::instance().StaticText1()->font(), QApplication::font());

    FieldClass::setFontSource([] { return QStringLiteral("DejaVu Sans Mono"); });
    auto& opening = OpenProgress::instance();
    EXPECT_EQ(opening.StaticText2()->font().families().value(0),
              QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(opening.StaticText2()->font().pixelSize(), 9);

    EXPECT_TRUE(opening.StaticText3()->isHidden());
    EXPECT_EQ(opening.StaticText3()->text(), QStringLiteral("0"));
}

TEST_F(ProgressWindowsTest, OpeningCountAdvancesOnlyWhileTheWindowIsShown)
{
    qint64 count = 0;
    OpenProgress::advanceWhileVisible(count);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(OpenProgress::isOpen()) << "asking creates the window";
    EXPECT_FALSE(OpenProgress::instance().isVisible());

    // 15,001 rows: the bar is full when the last row is loaded.
    auto& window = OpenProgress::instance();
    window.StaticText1()->setText(QStringLiteral("Opening Books.ldg database."));
    window.StaticText2()->setText(QStringLiteral("\"Books.ldg\" has 15001 items."));
    window.setMaximum(15001);
    window.showWithoutWaiting();
    for (int row = 0; row < 15001; ++row)
        OpenProgress::advanceWhileVisible(count);
    EXPECT_EQ(count, 15001);
    EXPECT_EQ(window.ProgressBar1()->value(), window.ProgressBar1()->maximum());

    window.close();
    EXPECT_FALSE(OpenProgress::isOpen());
}

} // namespace
} // namespace vostan
