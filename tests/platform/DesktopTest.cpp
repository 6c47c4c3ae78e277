/*
 * Shows that a RecordingDesktop takes the place of the shared Desktop while it exists, notes what
 * it is asked to open and gives the real one back when it is destroyed.
 */
#include "platform/Desktop.h"
#include "support/QtPrinters.h"
#include "support/RecordingDesktop.h"

#include <gtest/gtest.h>

using vostan::platform::Desktop;
using vostan::test::RecordingDesktop;

namespace {

TEST(DesktopTest, RecordingDesktopRecordsWhatWasOpenedAndAnswersAsSet)
{
    Desktop& real = Desktop::instance();
    {
        RecordingDesktop desktop;
        ASSERT_EQ(&Desktop::instance(), &desktop);
        EXPECT_TRUE(Desktop::instance().openUrl(QUrl("https://example.com/help/index.html")));
        // A refused file is still recorded, so the answer does not affect the log.
        desktop.setResult(false);
        EXPECT_FALSE(Desktop::instance().openFile("/home/pat/Report.txt"));
        EXPECT_EQ(desktop.urls(), QList<QUrl>{QUrl("https://example.com/help/index.html")});
        EXPECT_EQ(desktop.files(), QStringList{"/home/pat/Report.txt"});
    }
    EXPECT_EQ(&Desktop::instance(), &real);
}

} // namespace
