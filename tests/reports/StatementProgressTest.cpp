// The progress window of the statements as a long walk drives it: told its
// count every row, it paints its bar about every 50 ms, and the bar stands
// at the count last told when the walk moves on to its next activity.
#include "app/App.h"
#include "dialogs/Progress.h"
#include "reports/StatementFront.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QProgressBar>
#include <gtest/gtest.h>

#include <memory>

namespace vostan {
namespace {

class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

TEST(StatementProgress, ABarToldEveryRowIsPaintedAboutEveryFiftyMillisecondsAndEndsAtTheLastCount)
{
    auto app = std::make_unique<App>();
    app->preferences().progressFlag = true;
    constexpr qint64 kItems = 100'000;
    QElapsedTimer walk;
    PaintCounter counter;
    {
        StatementProgress progress(QStringLiteral("Sorting transactions..."), kItems);
        ASSERT_TRUE(Progress::isOpen());
        QProgressBar* bar = Progress::instance().ProgressBar1();
        EXPECT_EQ(bar->maximum(), 2 * kItems);
        bar->installEventFilter(&counter);
        walk.start();
        for (qint64 row = 0; row < kItems; ++row)
            progress.value(row);
        const qint64 frames = walk.elapsed() / 50;
        // A paint for every row, or every few rows, took a third of a large
        // statement's time; 50 ms worth of rows is one paint.
        EXPECT_LE(counter.paints, frames + 2);
        progress.value(kItems + 7);
        progress.activity(QStringLiteral("Selecting transactions..."));
        EXPECT_EQ(bar->value(), kItems + 7) << "the bar shows the count last told";
        bar->removeEventFilter(&counter);
        progress.close();
    }
    EXPECT_FALSE(Progress::isOpen());
}

} // namespace
} // namespace vostan
