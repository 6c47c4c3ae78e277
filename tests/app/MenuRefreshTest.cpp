/*
 * Checks how the shared Menu settles which items are enabled and which host runs a chosen one.
 * Each test fills in the answers and enabling passes of two fake hosts, the front window and the
 * application, then refreshes, opens a menu, dispatches or presses a key, and Menu calls back into
 * the hosts. Both hosts write to one log, so the order of calls across them can be compared. Menu
 * and WindowList are reached through instance(), so the fixture installs its hosts before each
 * test and puts the earlier application host back afterwards.
 */
#include "app/Menu.h"
#include "app/WindowList.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

using namespace vostan;

namespace {

// A handler host that answers the names it is given, records what ran and
// runs the enabling it is given.
struct Answers {
    // Decides has() alone: run() does not consult it, so a command sent to the wrong host still
    // shows up in the log.
    std::set<QString> handlers;
    // May stay empty; the pass is then logged and changes no item.
    std::function<void()> enabling;
    // Not owned. The fixture points both hosts at the same vector; while null, nothing is
    // recorded.
    std::vector<QString>* log = nullptr;
    QString who;
    bool result = true;

    bool has(const QString& item) const { return handlers.count(item) != 0; }
    bool run(const QString& item)
    {
        if (log)
            log->push_back(who + QLatin1Char(':') + item);
        return result;
    }
    void enable()
    {
        if (log)
            log->push_back(who + QStringLiteral(":enable"));
        if (enabling)
            enabling();
    }
};

// Being both a window and a MenuHandlerHost, it can stand in the window list and answer menu
// commands too. A plain QWidget in front has no such answers.
class FakeWindow : public QMainWindow, public MenuHandlerHost {
public:
    Answers answers;
    bool hasMenuHandler(const QString& item) const override { return answers.has(item); }
    bool runMenuHandler(const QString& item) override { return answers.run(item); }
    void EnableMenuItems() override { answers.enable(); }
};

class FakeApplication : public MenuHandlerHost {
public:
    Answers answers;
    bool hasMenuHandler(const QString& item) const override { return answers.has(item); }
    bool runMenuHandler(const QString& item) override { return answers.run(item); }
    void EnableMenuItems() override { answers.enable(); }
};

// A name the menu lacks is recorded as a failure, but the null is still returned. Callers use the
// result at once, so the names passed here must exist.
QAction* item(const char* name)
{
    QAction* action = Menu::instance().item(QString::fromLatin1(name));
    EXPECT_NE(action, nullptr) << name;
    return action;
}

class MenuRefreshTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Kept so that TearDown can put it back. TearDown runs before the fixture's members are
        // destroyed, so Menu is not left pointing at a dead app.
        m_previousHost = Menu::instance().applicationHost();
        Menu::instance().setApplicationHost(&app);
        app.answers.log = &log;
        app.answers.who = QStringLiteral("app");
        front.answers.log = &log;
        front.answers.who = QStringLiteral("front");
        front.setWindowTitle(QStringLiteral("Front"));
        front.show();
        // Makes this window the one in front, whose handlers and pass come before the
        // application's.
        WindowList::instance().toFront(&front);
    }
    void TearDown() override { Menu::instance().setApplicationHost(m_previousHost); }

    FakeApplication app;
    FakeWindow front;
    std::vector<QString> log;

private:
    MenuHandlerHost* m_previousHost = nullptr;
};

} // namespace

TEST_F(MenuRefreshTest, RefreshDisablesEverythingThenAutoEnablesThenRunsThePasses)
{
    // FileImport is answered here but left out of the pass below, to show that having a handler is
    // not enough to enable an item.
    front.answers.handlers = {QStringLiteral("FileRevert"), QStringLiteral("EditCopy"),
                              QStringLiteral("FileImport")};
    front.answers.enabling = [] {
        item("EditCopy")->setEnabled(true);
        // FileSave has no handler in either host; a pass can enable an item that nobody answers.
        item("FileSave")->setEnabled(true);
        item("FileClose")->setEnabled(true);
    };
    app.answers.handlers = {QStringLiteral("HelpVostanManual"),
                            QStringLiteral("SupportDownloadsVideoSample"),
                            QStringLiteral("FileQuit")};
    app.answers.enabling = [] {
        item("FileNew")->setEnabled(true);
        item("FileClose")->setEnabled(false); // the application's pass runs last
    };
    // Enabling left from an earlier refresh must not survive.
    item("LedgerChart")->setEnabled(true);
    // A stale submenu title: it must go back to disabled because none of its items ends up
    // enabled.
    item("ReportMonthly")->setEnabled(true);

    Menu::instance().refresh();

    struct Case {
        const char* item;
        bool enabled;
        const char* why;
    };
    const Case cases[] = {
        {"FileRevert", true, "auto-enabled, the front window answers it"},
        {"HelpVostanManual", true, "auto-enabled, the application answers it"},
        {"FileQuit", true, "auto-enabled, the application answers it"},
        {"LedgerSecurity", false, "auto-enabled but nobody answers it"},
        {"FileImport", false, "answered by the front window, not auto-enabled, no pass enables it"},
        {"EditCopy", true, "the front window's pass"},
        {"FileSave", true, "the front window's pass"},
        {"FileNew", true, "the application's pass"},
        {"FileClose", false, "the application's pass runs after the front window's"},
        {"LedgerChart", false, "enabling is never kept from an earlier refresh"},
        {"HelpSupportDownloads", true, "an auto-enabled submenu with an enabled item"},
        {"ReportMonthly", false, "an auto-enabled submenu whose items nobody answers"},
        {"File", true, "menu titles stay available"},
        {"Report", true, "menu titles stay available"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + ": " + c.why);
        EXPECT_EQ(item(c.item)->isEnabled(), c.enabled);
    }
    // Comparing the whole log shows that each pass ran once, the front window's first, and that no
    // command was run by the refresh.
    EXPECT_EQ(log,
              (std::vector<QString>{QStringLiteral("front:enable"), QStringLiteral("app:enable")}));
}

TEST_F(MenuRefreshTest, RefreshRunsWhenAMenuIsAboutToShow)
{
    app.answers.enabling = [] { item("FileNew")->setEnabled(true); };
    // Starts disabled, so the enabled state checked below must come from the refresh that the
    // opening menu sets off.
    item("FileNew")->setEnabled(false);
    emit Menu::instance().submenu(QStringLiteral("File"))->aboutToShow();
    EXPECT_TRUE(item("FileNew")->isEnabled());
    // A second menu, opened after File, must refresh again: one pass for File and one for
    // LedgerSort make the 2 counted below.
    emit Menu::instance().submenu(QStringLiteral("LedgerSort"))->aboutToShow();
    EXPECT_EQ(std::count(log.begin(), log.end(), QStringLiteral("app:enable")), 2);
}

TEST_F(MenuRefreshTest, DispatchRunsTheFrontWindowsHandlerElseTheApplications)
{
    // FileImport is in both lists, so its case shows that the front window wins and the
    // application is not asked to run it as well.
    front.answers.handlers = {QStringLiteral("EditCopy"), QStringLiteral("FileImport")};
    front.answers.result = false; // a handler that reports "not handled" still ends the dispatch
    app.answers.handlers = {QStringLiteral("HelpVostanManual"), QStringLiteral("FileImport")};
    QSignalSpy unhandled(&Menu::instance(), &Menu::unhandled);

    struct Case {
        const char* item;
        std::vector<QString> ran;
    };
    const Case cases[] = {
        {"EditCopy", {QStringLiteral("front:EditCopy")}},
        {"FileImport", {QStringLiteral("front:FileImport")}},
        {"HelpVostanManual", {QStringLiteral("app:HelpVostanManual")}},
        {"LedgerQuery", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Without this, entries of the cases before would be compared too.
        log.clear();
        Menu::instance().dispatch(QString::fromLatin1(c.item));
        EXPECT_EQ(log, c.ran);
    }
    // Guards last() below, which needs at least one signal. LedgerQuery is the final case, so the
    // newest signal must carry its name.
    ASSERT_GE(unhandled.count(), 1);
    EXPECT_EQ(unhandled.last().at(0).toString(), QStringLiteral("LedgerQuery"));

    // A front window that answers nothing leaves every command to the
    // application.
    QWidget plain;
    plain.show();
    WindowList::instance().toFront(&plain);
    log.clear();
    Menu::instance().dispatch(QStringLiteral("FileImport"));
    EXPECT_EQ(log, std::vector<QString>{QStringLiteral("app:FileImport")});
}

TEST_F(MenuRefreshTest, ChoosingAnItemWithTheMouseDispatchesIt)
{
    app.answers.handlers = {QStringLiteral("HelpVostanManual")};
    // The menu opens (refresh), then the item is chosen.
    emit Menu::instance().submenu(QStringLiteral("Help"))->aboutToShow();
    // Drops the entries of the refresh's passes, leaving just what the choice itself logs.
    log.clear();
    // A disabled QAction ignores trigger(), so this also depends on the refresh above having
    // auto-enabled the item.
    item("HelpVostanManual")->trigger();
    EXPECT_EQ(log, std::vector<QString>{QStringLiteral("app:HelpVostanManual")});
}

TEST_F(MenuRefreshTest, ShortcutRefreshesTheMenusBeforeItFires)
{
    // Captured by reference: setting it to false later changes what the same pass does on the next
    // refresh.
    bool changed = true;
    front.answers.handlers = {QStringLiteral("FileSave")};
    front.answers.enabling = [&changed] { item("FileSave")->setEnabled(changed); };
    front.setMenuBar(Menu::instance().createBar(&front));
    // Qt matches a window's shortcuts while that window is active, so the key presses must wait
    // for activation.
    front.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&front));

    // Disabled before the key is pressed, enabled by the refresh: it runs.
    item("FileSave")->setEnabled(false);
    QTest::keyClick(&front, Qt::Key_S, Qt::ControlModifier);
    // Counts the command instead of comparing the whole log, since the refresh adds its own enable
    // entries.
    EXPECT_EQ(std::count(log.begin(), log.end(), QStringLiteral("front:FileSave")), 1);

    // Enabled before, disabled by the refresh: it does not run.
    changed = false;
    item("FileSave")->setEnabled(true);
    log.clear();
    QTest::keyClick(&front, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(std::count(log.begin(), log.end(), QStringLiteral("front:FileSave")), 0);
    // The item was enabled just before the key press, so finding it disabled proves that the
    // refresh took place.
    EXPECT_FALSE(item("FileSave")->isEnabled());
}
