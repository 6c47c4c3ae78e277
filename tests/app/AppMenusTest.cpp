/*
 * Checks which menu items are enabled, what they read and what they do, as the order and kind of
 * the open windows change. A test makes windows with document() and dialog(), puts them in order
 * with arrange(), and calls the menu's refresh() before it reads the items, because it is the
 * refresh that brings their state up to date. Menu and WindowList are single shared objects that
 * outlive a test, so the fixture clears leftover windows before it makes a new App, and destroys
 * its own windows before that App.
 */
#include "app/App.h"
#include "app/Menu.h"
#include "app/WindowList.h"
#include "support/TestSupport.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMenu>
#include <gtest/gtest.h>

#include <memory>

using namespace vostan;

namespace {

// A missing item is recorded as a failure with its name and index, but EXPECT_NE does not end the
// test and null is still returned. A caller that must not go on without the item asserts it again.
QAction* item(const char* name, int index = 0)
{
    QAction* action = Menu::instance().item(QString::fromLatin1(name), index);
    EXPECT_NE(action, nullptr) << name << " " << index;
    return action;
}

// Windows made by a test, in the order given: the first ends up frontmost.
class AppMenusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Windows of earlier tests that were only hidden stay out of the way.
        for (QWidget* w : WindowList::instance().windows())
            w->deleteLater();
        // deleteLater() only posts an event and no event loop is running here, so the deletions
        // are delivered by hand. The leftovers are gone before the new App exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app = std::make_unique<App>();
    }
    void TearDown() override
    {
        // The windows go while the application object is still there; keep this order.
        windows.clear();
        app.reset();
    }

public:
    // The window stays hidden until arrange() shows it. The fixture owns it, so the returned
    // pointer is good only until windows is cleared or the entry is popped.
    QWidget* document(const QString& title, bool maximizeButton = true)
    {
        auto* w = new QMainWindow;
        w->setWindowTitle(title);
        // A fixed size leaves nothing to zoom to; such a window stands for one without a zoom box.
        if (!maximizeButton)
            w->setFixedSize(300, 200);
        windows.emplace_back(w);
        return w;
    }
    // A QDialog, where document() makes a QMainWindow. The tests expect the Window menu to skip
    // it, and Minimize and Zoom to be disabled when it is the window behind the front one.
    QWidget* dialog(const QString& title)
    {
        auto* d = new QDialog;
        d->setWindowTitle(title);
        windows.emplace_back(d);
        return d;
    }
    // Shows the windows and orders the list front to back as given.
    void arrange(std::initializer_list<QWidget*> frontToBack)
    {
        // Copied because an initializer_list has no rbegin() and rend() members.
        const std::vector<QWidget*> order(frontToBack);
        for (QWidget* w : order)
            w->show();
        // Walks from the back, since each toFront() puts its window ahead of the earlier ones: for
        // {a, b} it raises b, then a, and a ends up in front. Showing comes first, so this loop
        // has the last word on the order.
        for (auto it = order.rbegin(); it != order.rend(); ++it)
            WindowList::instance().toFront(*it);
    }

public:
    std::unique_ptr<App> app;
    // Declared after app, so that members destroyed in reverse order also drop the windows first.
    std::vector<std::unique_ptr<QWidget>> windows;
};

} // namespace

TEST_F(AppMenusTest, MinimizeAndZoomFollowTheWindowBehindTheFrontOne)
{
    struct Case {
        const char* title;
        // A function, not ready-made windows: each case must create its windows after those of the
        // case before have been destroyed.
        std::function<void(AppMenusTest&)> make;
        bool minimize;
        bool zoom;
    };
    const Case cases[] = {
        {"one document window: neither",
         [](AppMenusTest& t) { t.arrange({t.document(QStringLiteral("A"))}); }, false, false},
        {"a document window with a zoom box behind: both",
         [](AppMenusTest& t) {
             // The dialog in front does not matter here; B behind it decides both items.
             t.arrange({t.dialog(QStringLiteral("Front")), t.document(QStringLiteral("B"))});
         },
         true, true},
        {"a dialog behind: neither, whatever is in front",
         [](AppMenusTest& t) {
             t.arrange({t.document(QStringLiteral("A")), t.dialog(QStringLiteral("Find"))});
         },
         false, false},
        {"a fixed-size document window behind: minimize only",
         [](AppMenusTest& t) {
             t.arrange({t.document(QStringLiteral("A")), t.document(QStringLiteral("B"), false)});
         },
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Hiding reaches everything in the shared list, while the clear below destroys just what
        // this test made. Without both, a window of the last case could still count as the one
        // behind.
        for (QWidget* w : WindowList::instance().windows())
            w->hide();
        windows.clear();
        c.make(*this);
        Menu::instance().refresh();
        EXPECT_EQ(item("WindowMinimize")->isEnabled(), c.minimize);
        EXPECT_EQ(item("WindowZoom")->isEnabled(), c.zoom);
    }
}

TEST_F(AppMenusTest, ApplicationItemsAreEnabledWhateverWindowIsInFront)
{
    // A dialog is the only window, so an item enabled here does not depend on a document window
    // being open.
    arrange({dialog(QStringLiteral("Some dialog"))});
    Menu::instance().refresh();
    for (const char* name :
         {"About", "FileNew", "FileOpen", "FileQuit", "HelpVostanHelp", "HelpVostanManual",
          "SupportDownloadsVideoSample", "SupportDownloadsSampleVoucherCheck",
          "SupportDownloadsPayrollTaxTables", "HelpSupportDownloads", "HelpAccountChartBuilder",
          "HelpSupportRequest", "HelpWhatsNewInVersion4", "WindowBringAlltoFront"}) {
        EXPECT_TRUE(item(name)->isEnabled()) << name;
    }
    // The counterpart: these commands stay disabled with nothing but a dialog to act on.
    for (const char* name : {"FileClose", "FileSave", "FileRevert", "EditCopy", "LedgerChart"})
        EXPECT_FALSE(item(name)->isEnabled()) << name;
}

TEST_F(AppMenusTest, WhileTheAboutWindowIsActiveNewAndOpenGiveWayToClose)
{
    arrange({document(QStringLiteral("A"))});
    // The flag is set by hand and no About window is opened, so the changes below come from the
    // flag alone.
    app->aboutWindowOpen = true;
    Menu::instance().refresh();
    EXPECT_FALSE(item("FileNew")->isEnabled());
    EXPECT_FALSE(item("FileOpen")->isEnabled());
    EXPECT_TRUE(item("FileClose")->isEnabled());
    EXPECT_TRUE(item("About")->isEnabled());
    EXPECT_TRUE(item("FileQuit")->isEnabled());
    EXPECT_TRUE(item("HelpVostanHelp")->isEnabled());

    app->aboutWindowOpen = false;
    Menu::instance().refresh();
    EXPECT_TRUE(item("FileNew")->isEnabled());
    EXPECT_TRUE(item("FileOpen")->isEnabled());
    // Close goes back to disabled although document A is still in front; the flag was what enabled
    // it.
    EXPECT_FALSE(item("FileClose")->isEnabled());
}

TEST_F(AppMenusTest, MinimizeAndZoomActOnTheWindowBehindTheFrontOne)
{
    QWidget* a = document(QStringLiteral("A"));
    QWidget* b = document(QStringLiteral("B"));
    arrange({a, b});
    Menu::instance().refresh();
    Menu::instance().dispatch(QStringLiteral("WindowZoom"));
    EXPECT_TRUE(b->windowState() & Qt::WindowMaximized);
    EXPECT_FALSE(a->windowState() & Qt::WindowMaximized);
    // Puts A in front again, so that B is the target of the second command whatever zooming did to
    // the order.
    arrange({a, b});
    Menu::instance().dispatch(QStringLiteral("WindowMinimize"));
    EXPECT_TRUE(b->windowState() & Qt::WindowMinimized);
    EXPECT_FALSE(a->windowState() & Qt::WindowMinimized);
}

TEST_F(AppMenusTest, WindowMenuListsTheVisibleDocumentWindowsBehindTheFrontOne)
{
    QWidget* a = document(QStringLiteral("Ledger"));
    QWidget* b = document(QStringLiteral("General Entry"));
    QWidget* hidden = document(QStringLiteral("Descriptions"));
    QWidget* find = dialog(QStringLiteral("Find"));
    arrange({a, b, find});
    hidden->show();
    hidden->hide(); // a hidden window counts in the list, behind the others
    Menu::instance().refresh();

    // The three arranged windows and the one shown and then hidden. The indexes below rely on this
    // order: Ledger 0, General Entry 1, Find 2, Descriptions 3.
    ASSERT_EQ(WindowList::instance().count(), 4);
    struct Case {
        int index;
        bool visible;
        // Null where the element is hidden and its text is not checked.
        const char* caption;
    };
    const Case cases[] = {
        {0, true, ""},              // the front window: a separator line only
        {1, true, "General Entry"}, // a visible document window behind it
        {2, false, nullptr},        // a dialog keeps its index but is not listed
        {3, false, nullptr},        // a hidden window likewise
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        QAction* element = item("AWindow", c.index);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->isVisible(), c.visible);
        if (c.visible) {
            EXPECT_TRUE(element->isEnabled());
        }
        // The elements share one name and differ by index alone, so both must be readable from the
        // action.
        EXPECT_EQ(Menu::name(element), QStringLiteral("AWindow"));
        EXPECT_EQ(Menu::index(element), c.index);
        if (c.caption) {
            EXPECT_EQ(element->text(), QString::fromUtf8(c.caption));
            EXPECT_EQ(element->isSeparator(), c.index == 0);
        }
    }

    // Choosing "General Entry" brings it to the front; the next update lists
    // the ledger instead.
    item("AWindow", 1)->trigger();
    // The order now starts with General Entry and then Ledger, which is why index 1 changes its
    // caption at the refresh.
    EXPECT_EQ(WindowList::instance().front(), b);
    Menu::instance().refresh();
    EXPECT_EQ(item("AWindow", 1)->text(), QStringLiteral("Ledger"));

    // A changed title shows at the next update.
    a->setWindowTitle(QStringLiteral("Books 2026"));
    Menu::instance().refresh();
    EXPECT_EQ(item("AWindow", 1)->text(), QStringLiteral("Books 2026"));
}

TEST_F(AppMenusTest, WindowMenuKeepsSurplusElementsHiddenAndReusesThem)
{
    QWidget* a = document(QStringLiteral("One"));
    QWidget* b = document(QStringLiteral("Two"));
    QWidget* c = document(QStringLiteral("Three"));
    arrange({a, b, c});
    Menu::instance().refresh();
    // Index 0 is the separator for the front window and index 1 is "Two", so "Three" sits at index
    // 2.
    QAction* third = item("AWindow", 2);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->text(), QStringLiteral("Three"));

    // Popping the owner destroys the window outright, without a close event.
    windows.pop_back(); // "Three" closes
    Menu::instance().refresh();
    // Compares the pointer, not the text: the same action must survive while it has no window to
    // list.
    EXPECT_EQ(item("AWindow", 2), third) << "the array never shrinks";
    EXPECT_FALSE(third->isVisible());

    arrange({a, b, document(QStringLiteral("Four"))});
    Menu::instance().refresh();
    EXPECT_EQ(item("AWindow", 2), third) << "reused before the array grows";
    EXPECT_TRUE(third->isVisible());
    EXPECT_EQ(third->text(), QStringLiteral("Four"));
}

TEST_F(AppMenusTest, BringAllToFrontRaisesEveryVisibleWindowKeepingTheFrontOne)
{
    QWidget* a = document(QStringLiteral("A"));
    QWidget* b = document(QStringLiteral("B"));
    arrange({a, b});
    b->showMinimized();
    // Makes A the front window again after B was minimized, so the last check compares against a
    // known order.
    WindowList::instance().toFront(a);
    Menu::instance().refresh();
    EXPECT_TRUE(item("WindowBringAlltoFront")->isEnabled());
    Menu::instance().dispatch(QStringLiteral("WindowBringAlltoFront"));
    EXPECT_FALSE(b->windowState() & Qt::WindowMinimized);
    EXPECT_EQ(WindowList::instance().front(), a);
}

// Mended fault: with no window behind the front one the Window menu ended in
// two separator lines, and a screen reader heard an unnamed, disabled item
// after "Bring All to Front".  Each item it hears has a name; a separator
// stands only between items.
TEST_F(AppMenusTest, WindowMenuReadsNoUnnamedItemAndNoLineAtItsEnd)
{
    QWidget* a = document(QStringLiteral("Ledger"));
    // Made for both passes but not shown until the second, so in the first pass it must not be
    // listed.
    QWidget* b = document(QStringLiteral("General Entry"));
    for (const bool behind : {false, true}) {
        SCOPED_TRACE(behind ? "a window behind" : "one window");
        if (behind)
            arrange({a, b});
        else
            arrange({a});
        Menu::instance().refresh();
        QMenu* menu = Menu::instance().submenu(QStringLiteral("WindowMenu"));
        ASSERT_NE(menu, nullptr);
        // Reads the menu through the accessibility interface, as a screen reader does, because
        // names and roles there are what this test is about.
        QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(menu);
        ASSERT_NE(heard, nullptr);
        QStringList read;
        for (int i = 0; i < heard->childCount(); ++i) {
            QAccessibleInterface* child = heard->child(i);
            ASSERT_NE(child, nullptr);
            // The items the open menu shows (the menu itself is closed here).
            auto* action = qobject_cast<QAction*>(child->object());
            // A child that is not a QAction is kept and checked like the rest; only actions known
            // to be hidden are skipped.
            if (action && !action->isVisible())
                continue;
            const bool line = child->role() == QAccessible::Separator;
            const QString name = child->text(QAccessible::Name);
            EXPECT_TRUE(line || !name.isEmpty()) << "item " << i << " has no name";
            read << (line ? QStringLiteral("-") : name);
        }
        // The second line appears only together with a window to list after it. In the first pass
        // the menu must end with "Bring All to Front".
        const QStringList expected =
            behind
                ? QStringList{"Minimize", "Zoom", "-", "Bring All to Front", "-", "General Entry"}
                : QStringList{"Minimize", "Zoom", "-", "Bring All to Front"};
        EXPECT_EQ(read, expected);
    }
}
