// The two progress windows: created hidden, driven by the code doing the
// work, and fresh again after every close.
#include "DialogTestHelpers.h"

#include "dialogs/OpenProgress.h"
#include "dialogs/Progress.h"

#include "ledger/ControlClasses.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QThread>
#include <gtest/gtest.h>

#include <vector>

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

// Mended fault: the window was shown, then the work ran on the main thread
// without the window ever being drawn: the desktop showed an empty frame of
// stale pixels until the work ended.  What the screen holds of the window
// while the work runs is its texts and a bar that moves.
TEST_F(ProgressWindowsTest, WindowIsDrawnWithItsTextsAndAMovingBarWhileTheWorkRuns)
{
    auto& window = Progress::instance();
    window.StaticText1()->setText(QStringLiteral("Saving \"Books\" transaction data... "));
    window.StaticText2()->setText(QStringLiteral("\"Books\" has 200000 items."));
    window.setMaximum(100);
    window.setValue(0);
    window.showWithoutWaiting();
    const auto onScreen = [&window] {
        return window.screen()
            ->grabWindow(window.winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    QImage early;
    QImage late;
    // The work: no event loop runs between its steps.
    for (int done = 0; done <= 100; ++done) {
        window.setValue(done);
        window.redrawBar();
        QThread::msleep(1);
        if (done == 10)
            early = onScreen();
        if (done == 90)
            late = onScreen();
    }
    ASSERT_FALSE(early.isNull()) << "nothing of the window reached the screen";
    const QImage drawn = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(early.size(), drawn.size());
    for (QLabel* text : {window.StaticText1(), window.StaticText2()}) {
        SCOPED_TRACE(text->objectName().toStdString());
        const QRect place = text->geometry();
        EXPECT_EQ(early.copy(place), drawn.copy(place)) << "its text is not on the screen";
        const QImage shown = early.copy(place);
        bool inked = false;
        for (int y = 0; y < shown.height() && !inked; ++y) {
            for (int x = 0; x < shown.width() && !inked; ++x)
                inked = shown.pixel(x, y) != shown.pixel(0, 0);
        }
        EXPECT_TRUE(inked) << "its place on the screen is blank";
    }
    const QRect bar = ProgressFrame::kBarPlace;
    EXPECT_NE(early.copy(bar), late.copy(bar)) << "the bar did not move on the screen";
    window.close();
}

// Mended fault: the bar was painted at every redraw asked for, a thousand
// times in the opening of a payroll ledger of 52,000 rows, which took more
// than half of the opening's time.  However often a run asks, the bar is
// drawn about every 50 ms, and once more when it is full.
TEST_F(ProgressWindowsTest, BarIsDrawnAboutEveryFiftyMillisecondsAndOnceFull)
{
    struct PaintWatch : QObject {
        QProgressBar* bar = nullptr;
        std::vector<int> paintedValues;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (watched == bar && event->type() == QEvent::Paint)
                paintedValues.push_back(bar->value());
            return false;
        }
    };
    auto& window = OpenProgress::instance();
    window.StaticText1()->setText(QStringLiteral("Opening Books.ldg database."));
    constexpr int kRows = 20'000;
    window.setMaximum(kRows);
    window.setValue(0);
    window.showWithoutWaiting();
    PaintWatch watch;
    watch.bar = window.ProgressBar1();
    watch.bar->installEventFilter(&watch);

    QElapsedTimer run;
    run.start();
    for (int row = 1; row <= kRows; ++row) {
        // A row's work: some 20 microseconds, the whole run about 400 ms.
        QElapsedTimer work;
        work.start();
        while (work.nsecsElapsed() < 20'000) {
        }
        window.setValue(row);
        window.redrawBar();
    }
    const qint64 elapsed = run.elapsed();
    watch.bar->removeEventFilter(&watch);

    // A redraw may paint the bar twice (its own paint and the desktop's).
    EXPECT_LE(watch.paintedValues.size(), static_cast<size_t>(2 * (elapsed / 50 + 2)))
        << elapsed << " ms";
    ASSERT_FALSE(watch.paintedValues.empty()) << "the bar was never drawn";
    EXPECT_GT(watch.paintedValues.size(), 1u) << "the bar did not move during the run";
    EXPECT_EQ(watch.paintedValues.back(), kRows) << "the full bar was not drawn";
    window.close();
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
