/*
 * Checks how menu items switch on and off with the window in front. The test brings the ledger
 * window forward, refreshes the menu and reads both groups of items as enabled; then it puts a
 * plain window in front, refreshes again and expects the first group disabled and the second
 * unchanged. The refresh has to come after the change of window and before the reading, because
 * the states are read straight from the menu's actions.
 */
#include "AppFixture.h"

#include <QAction>

using namespace vostan;

namespace {
class AutoEnabledItemsTest : public test::AppFixture {};

bool enabled(const char* name)
{
    return Menu::instance().item(QString::fromLatin1(name))->isEnabled();
}
} // namespace

TEST_F(AutoEnabledItemsTest, ItemsNoCodeEnablesFollowTheHandlersInReach)
{
    startUp();
    const char* mainWindowOnly[] = {"FileRevert", "MonthlyIncomeStatementAccounts",
                                    "MonthlyBalanceSheetAccounts", "MonthlyAllAccounts",
                                    "ReportMonthly"};
    const char* always[] = {"WindowBringAlltoFront",
                            "HelpVostanManual",
                            "HelpSupportDownloads",
                            "SupportDownloadsVideoSample",
                            "SupportDownloadsSampleVoucherCheck",
                            "SupportDownloadsPayrollTaxTables",
                            "HelpAccountChartBuilder",
                            "HelpSupportRequest",
                            "HelpWhatsNewInVersion4"};

    WindowList::instance().toFront(LedgerWindow::current());
    Menu::instance().refresh();
    for (const char* name : mainWindowOnly)
        EXPECT_TRUE(enabled(name)) << name << " with the main window in front";
    for (const char* name : always)
        EXPECT_TRUE(enabled(name)) << name << " with the main window in front";

    // A bare QWidget brings no ledger handlers with it, so the items still enabled here cannot owe
    // that to the window in front.
    QWidget other;
    other.setWindowFlag(Qt::Window);
    other.setWindowTitle(QStringLiteral("Other"));
    other.show();
    WindowList::instance().toFront(&other);
    Menu::instance().refresh();
    for (const char* name : mainWindowOnly)
        EXPECT_FALSE(enabled(name)) << name << " with another window in front";
    for (const char* name : always)
        EXPECT_TRUE(enabled(name)) << name << " with another window in front";
    other.close();
}
