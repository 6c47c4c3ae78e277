#include "app/App.h"

#include <QMainWindow>
#include <gtest/gtest.h>

TEST(StartupTest, StartShowsTheMainWindowAndClosesCleanly)
{
    vostan::App app;
    app.start();
    ASSERT_NE(app.mainWindow(), nullptr);
    EXPECT_TRUE(app.mainWindow()->isVisible());
    EXPECT_TRUE(app.mainWindow()->close());
}
