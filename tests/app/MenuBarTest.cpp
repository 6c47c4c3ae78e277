/*
 * Checks the application's menu bar against a hand-written table and through the ways other code
 * reaches it: by position, by name, by index, by accessor function and by keyboard. The tests take
 * the bar from Menu::instance() or through the accessors, so they share its items, and a change to
 * an item outlasts the test that makes it. The table fixes order as well as content, and
 * parentOf() works out an item's place from the real QMenu tree, not from what the item says of
 * itself. Elements of the AWindow array past 0 are left out of the counts, so these don't depend
 * on how many are listed.
 */
#include "app/Menu.h"
#include "app/MenuItems.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

using namespace vostan;

namespace {

// One row for each item, compared with the bar's item at the same position. A new menu item needs
// a row at the place where the bar lists it, and the counts by menu further down must be raised
// too.
struct Expected {
    // Must be unique in the table: the test looks each name up in the bar and expects to get back
    // the very item at this row's position.
    const char* name;
    // A caption of "-" marks a separator row. The item must then report isSeparator() and an empty
    // caption, not the dash itself.
    const char* caption;
    const char* shortcut; // as the bar states it: "Cmd+" and a letter
    bool autoEnabled;
    // For an item in a submenu this is the submenu's own name, not the title's: PayrollJournal has
    // "ReportPayroll", while ReportPayroll has "Report".
    const char* parent; // the menu or submenu it sits in; "" for a menu title
    // Rows that leave out the last value get this default, so only items of a special class name
    // theirs.
    const char* itemClass = "MenuItem";
};

// The whole bar, in the order it is built.
const Expected kBar[] = {
    {"File", "File", "", false, ""},
    {"FileNew", "New", "Cmd+N", false, "File"},
    {"FileOpen", "Open...", "Cmd+O", false, "File"},
    {"FileClose", "Close", "Cmd+W", false, "File"},
    {"UntitledMenu15", "-", "", false, "File"},
    {"FileSave", "Save", "Cmd+S", false, "File"},
    {"FileSaveAs", "Save As...", "", false, "File"},
    {"FileExport", "Export...", "", false, "File"},
    {"UntitledMenu14", "-", "", false, "File"},
    {"FileImport", "Import...", "", false, "File"},
    {"FileRevert", "Revert", "", true, "File"},
    {"UntitledMenu13", "-", "", false, "File"},
    {"FilePageSetup", "Page Setup...", "", false, "File"},
    {"FilePrint", "Print...", "Cmd+P", false, "File"},
    {"UntitledMenu12", "-", "", false, "File"},
    {"FileQuit", "Quit", "Cmd+Q", true, "File", "QuitMenuItem"},
    {"Edit", "Edit", "", false, ""},
    {"EditUndo", "Undo", "Cmd+Z", false, "Edit"},
    {"UntitledMenu11", "-", "", false, "Edit"},
    {"EditCut", "Cut", "Cmd+X", false, "Edit"},
    {"EditCopy", "Copy", "Cmd+C", false, "Edit"},
    {"EditPaste", "Paste", "Cmd+V", false, "Edit"},
    {"EditClear", "Clear", "", false, "Edit"},
    {"UntitledMenu10", "-", "", false, "Edit"},
    {"EditSelectAll", "Select All", "Cmd+A", false, "Edit"},
    {"UntitledMenu9", "-", "", false, "Edit"},
    {"EditFind", "Find...", "Cmd+F", false, "Edit"},
    {"EditFindAgain", "Find Again", "Cmd+G", false, "Edit"},
    {"UntitledMenu8", "-", "", false, "Edit"},
    {"EditPreferences", "Preferences...", "", false, "Edit", "PrefsMenuItem"},
    {"Ledger", "Ledger", "", false, ""},
    {"LedgerInfo", "Info...", "Cmd+I", false, "Ledger"},
    {"LedgerSecurity", "Security...", "", true, "Ledger"},
    {"UntitledSeparator1", "-", "", true, "Ledger"},
    {"LedgerChart", "Account Chart", "", false, "Ledger"},
    {"LedgerJobList", "Job List", "", false, "Ledger"},
    {"LedgerDescriptions", "Descriptions", "", false, "Ledger"},
    {"LedgerPrices", "Prices", "", true, "Ledger"},
    {"UntitledMenu7", "-", "", false, "Ledger"},
    {"LedgerQuery", "Query...", "", false, "Ledger"},
    {"LedgerSort", "Sort", "", false, "Ledger"},
    {"SortbyDate", "by Date", "", false, "LedgerSort"},
    {"SortbyDescription", "by Description", "", false, "LedgerSort"},
    {"SortbyJournal", "by Journal", "", false, "LedgerSort"},
    {"SortbyAccount", "by Account", "", false, "LedgerSort"},
    {"UntitledMenu6", "-", "", false, "Ledger"},
    {"LedgerClose", "Year End...", "", false, "Ledger"},
    {"Entree", "Entry", "", false, ""},
    {"EntryCash", "Bank", "Cmd+E", false, "Entree"},
    {"UntitledMenu5", "-", "", false, "Entree"},
    {"EntryReceipts", "Cash", "", false, "Entree"},
    {"EntryInvoice", "Invoice", "", false, "Entree"},
    {"EntryFolio", "Folio", "", false, "Entree"},
    {"EntryPurchase", "Purchase", "", false, "Entree"},
    {"EntryGeneral", "General", "", false, "Entree"},
    {"EntryPayroll", "Payroll", "", false, "Entree"},
    {"Report", "Report", "", false, ""},
    {"ReportBankReconcilement", "Bank Reconcilement", "", false, "Report"},
    {"ReportAccountsReceivable", "Accounts Receivable...", "", false, "Report"},
    {"ReportSalesTax", "Sales Tax...", "", false, "Report"},
    {"UntitledMenu4", "-", "", false, "Report"},
    {"ReportAccountsPayable", "Accounts Payable...", "", false, "Report"},
    {"ReportPayroll", "Payroll", "", false, "Report"},
    {"PayrollEmployees", "Employees...", "", false, "ReportPayroll"},
    {"PayrollJobHours", "Job Hours...", "", true, "ReportPayroll"},
    {"UntitledMenu3", "-", "", false, "ReportPayroll"},
    {"PayrollJournal", "Journal...", "", false, "ReportPayroll"},
    {"PayrollQuarterly", "Quarterly...", "", false, "ReportPayroll"},
    {"UntitledMenu2", "-", "", false, "ReportPayroll"},
    {"PayrollPostMonth", "Post Month...", "", false, "ReportPayroll"},
    {"UntitledMenu1", "-", "", false, "Report"},
    {"ReportTrialBalance", "Trial Balance...", "", false, "Report"},
    {"ReportBalanceSheet", "Balance Sheet...", "", false, "Report"},
    {"ReportIncomeStatement", "Income Statement...", "", false, "Report"},
    {"UntitledSeparator3", "-", "", true, "Report"},
    {"ReportMonthly", "Month To Month", "", true, "Report"},
    {"MonthlyIncomeStatementAccounts", "Income Statement Accounts", "", true, "ReportMonthly"},
    {"MonthlyBalanceSheetAccounts", "Balance Sheet Accounts", "", true, "ReportMonthly"},
    {"UntitledSeparator2", "-", "", true, "ReportMonthly"},
    {"MonthlyAllAccounts", "All Accounts", "", true, "ReportMonthly"},
    {"UntitledMenu0", "-", "", false, "Report"},
    {"ReportMonthlyBudget", "Monthly Budget...", "", false, "Report"},
    {"ReportDynamicBudget", "Dynamic Budget...", "", false, "Report"},
    {"WindowMenu", "Window", "", true, ""},
    {"WindowMinimize", "Minimize", "Cmd+M", false, "WindowMenu"},
    {"WindowZoom", "Zoom", "", false, "WindowMenu"},
    {"UntitledSeparator", "-", "", true, "WindowMenu"},
    {"WindowBringAlltoFront", "Bring All to Front", "", true, "WindowMenu"},
    {"UntitledSeparator0", "-", "", true, "WindowMenu"},
    {"AWindow", "-", "", true, "WindowMenu", "WindowMenuItem"},
    {"Help", "Help", "", false, ""},
    {"HelpVostanHelp", "Vostan Help", "", false, "Help"},
    {"UntitledSeparator5", "-", "", true, "Help"},
    {"HelpVostanManual", "Vostan Manual", "", true, "Help"},
    {"HelpSupportDownloads", "Support Downloads", "", true, "Help"},
    {"SupportDownloadsVideoSample", "Video Sample", "", true, "HelpSupportDownloads"},
    {"SupportDownloadsSampleVoucherCheck", "Sample Voucher Check", "", true,
     "HelpSupportDownloads"},
    {"SupportDownloadsPayrollTaxTables", "Payroll Tax Tables", "", true, "HelpSupportDownloads"},
    {"HelpAccountChartBuilder", "Account Chart Builder...", "", true, "Help"},
    {"HelpSupportRequest", "Support Request...", "", true, "Help"},
    {"UntitledSeparator4", "-", "", true, "Help"},
    {"HelpWhatsNewInVersion4", "What's New in this Version?", "", true, "Help"},
    {"About", "About Vostan...", "", false, "Help", "AppleMenuItem"},
};

// The menu or submenu an item sits in, by the bar's own structure.
QString parentOf(const Menu& bar, QAction* item)
{
    // Looks two levels deep, at the title menus and the submenus directly in them. An item nested
    // deeper would come out as "?".
    for (QMenu* menu : bar.menus()) {
        // A title is the action of its own menu and sits in no other. The null string returned
        // compares equal to the empty parent in the table.
        if (menu->menuAction() == item)
            return QString();
        // A submenu's own action is found here, among its parent menu's actions, so LedgerSort
        // gives "Ledger" while SortbyDate goes on to the loop below and gives "LedgerSort".
        if (menu->actions().contains(item))
            return menu->objectName();
        for (QAction* action : menu->actions()) {
            if (action->menu() && action->menu()->actions().contains(item))
                return action->menu()->objectName();
        }
    }
    // No row has this as its parent, so an item that is in the look-up list but in no menu fails
    // the comparison instead of passing for a title.
    return QStringLiteral("?");
}

} // namespace

// Walks the bar's items and the table in step, so a swapped pair of items fails just as a missing
// one does. The expectations don't stop the loop, and one run reports every row that differs.
TEST(MenuBarTest, BarHoldsEveryItemWithItsNameCaptionShortcutAndFlags)
{
    Menu& bar = Menu::instance();
    // Element 0 of the Window menu's array is the only AWindow the bar makes.
    QList<QAction*> items;
    for (QAction* item : bar.items()) {
        if (Menu::name(item) != QLatin1String("AWindow") || Menu::index(item) == 0)
            items.append(item);
    }
    // Must stop the test on a difference: the loop takes items by the table's index and would run
    // past the end of a shorter list.
    ASSERT_EQ(static_cast<size_t>(items.size()), std::size(kBar));
    for (size_t i = 0; i < std::size(kBar); ++i) {
        const Expected& e = kBar[i];
        QAction* item = items.at(static_cast<qsizetype>(i));
        SCOPED_TRACE(e.name);
        EXPECT_EQ(Menu::name(item), QString::fromLatin1(e.name));
        const bool separator = QString::fromUtf8(e.caption) == QLatin1String("-");
        // A separator line shows no text (a "-" at its left was a fault).
        EXPECT_EQ(Menu::caption(item), separator ? QString() : QString::fromUtf8(e.caption));
        EXPECT_EQ(Menu::shortcutText(item), QString::fromLatin1(e.shortcut));
        const QString shortcut = QString::fromLatin1(e.shortcut);
        // Builds the key from the last character of the stated shortcut: "Cmd+N" ends in N, whose
        // character code is also Qt::Key_N. This holds for capital letters, digits and plain
        // signs, not for named keys such as F1. The empty case is kept apart because back() needs
        // at least one character. Qt::CTRL is the Command key on macOS and Ctrl elsewhere.
        const QKeySequence expectedKey =
            shortcut.isEmpty() ? QKeySequence()
                               : QKeySequence(Qt::CTRL | Qt::Key(shortcut.back().unicode()));
        EXPECT_EQ(item->shortcut(), expectedKey);
        EXPECT_EQ(Menu::autoEnabled(item), e.autoEnabled);
        EXPECT_EQ(Menu::itemClass(item), QString::fromLatin1(e.itemClass));
        EXPECT_EQ(item->isSeparator(), separator);
        // The Window menu's own line before its list stays hidden: the
        // list's first element draws that line, above a listed window only
        // (the list's showing is the Window menu's, tested there).
        if (Menu::name(item) != QLatin1String("AWindow")) {
            EXPECT_EQ(item->isVisible(), Menu::name(item) != QLatin1String("UntitledSeparator0"));
        }
        EXPECT_FALSE(item->isChecked());
        EXPECT_EQ(parentOf(bar, item), QString::fromLatin1(e.parent));
        // Looked up without an index, AWindow must give element 0, the one kept in the list above.
        EXPECT_EQ(bar.item(Menu::name(item)), item) << "look-up by name";
    }
}

// Counts from the menus themselves instead of the look-up list, so an item that is registered by
// name but never added to a menu shows up here as well.
TEST(MenuBarTest, SevenMenusWithTheirItemCounts)
{
    Menu& bar = Menu::instance();
    const QList<QMenu*> menus = bar.menus();
    // Guards the indexing of both menus and counts in the loop below.
    ASSERT_EQ(menus.size(), 7);
    // Each count takes in separators, submenu items and the contents of submenus, but not the
    // title. Report has 15 entries of its own, 7 under ReportPayroll and 4 under ReportMonthly,
    // which makes 26. All seven add up to 96, and with the 7 titles to the table's 103 rows.
    const std::pair<const char*, int> counts[] = {{"File", 15},  {"Edit", 13},   {"Ledger", 16},
                                                  {"Entree", 8}, {"Report", 26}, {"WindowMenu", 6},
                                                  {"Help", 12}};
    for (int m = 0; m < 7; ++m) {
        SCOPED_TRACE(counts[m].first);
        EXPECT_EQ(menus[m]->objectName(), QString::fromLatin1(counts[m].first));
        int under = 0;
        for (QAction* action : menus[m]->actions()) {
            // Skips listed elements past the first, so the Window menu's count stays 6 however
            // many there are.
            if (Menu::name(action) == QLatin1String("AWindow") && Menu::index(action) > 0)
                continue;
            ++under;
            if (action->menu())
                under += static_cast<int>(action->menu()->actions().size());
        }
        EXPECT_EQ(under, counts[m].second);
    }
    // The name and the caption differ for this menu: code finds it as "Entree", the user reads
    // "Entry".
    EXPECT_EQ(Menu::caption(menus[3]->menuAction()), QStringLiteral("Entry"));
}

// Mended fault: the menus had no access keys, so Alt+F opened nothing and a
// command without a Ctrl shortcut needed the pointer.  Each title opens
// with Alt and its own letter; within a menu no two items share a letter.
TEST(MenuBarTest, EveryMenuOpensWithItsAccessKeyAndItsItemsHaveTheirOwn)
{
    Menu& bar = Menu::instance();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    QMenuBar* shown = bar.createBar(&window);
    // The bar has to belong to a shown, active window, because Qt matches shortcuts and access
    // keys against the active window.
    layout->setMenuBar(shown);
    window.resize(400, 200);
    window.show();
    QApplication::setActiveWindow(&window);
    QSet<QString> titleKeys;
    for (QMenu* menu : bar.menus()) {
        const QString title = Menu::caption(menu->menuAction());
        SCOPED_TRACE(title.toStdString());
        // mnemonic() reads the letter after the "&" in the text, so "&File" gives Alt+F, and a
        // text without one gives an empty sequence.
        const QKeySequence key = QKeySequence::mnemonic(menu->menuAction()->text());
        ASSERT_FALSE(key.isEmpty()) << "no access key";
        EXPECT_FALSE(titleKeys.contains(key.toString())) << "a key two titles share";
        titleKeys.insert(key.toString());
        QTest::keySequence(&window, key);
        QCoreApplication::processEvents();
        EXPECT_TRUE(menu->isVisible()) << key.toString().toStdString() << " opened nothing";
        // An open menu is a popup that takes the keyboard, so it is closed before the next title's
        // key is sent to the window.
        menu->hide();
        QCoreApplication::processEvents();

        // A std::function because it calls itself for submenus. Each call starts with its own
        // empty set, so a submenu may use a letter again that its parent menu already has.
        const std::function<void(QMenu*)> distinct = [&](QMenu* items) {
            QSet<QString> keys;
            for (QAction* item : items->actions()) {
                // Separators show no text to carry a letter, and the elements of the window list
                // are exempt from the rule.
                if (item->isSeparator() || Menu::itemClass(item) == QLatin1String("WindowMenuItem"))
                    continue;
                const QString itemKey = QKeySequence::mnemonic(item->text()).toString();
                // A missing letter is reported but still goes into the set as an empty string, so
                // a second item without one fails the next check too.
                EXPECT_FALSE(itemKey.isEmpty()) << Menu::caption(item).toStdString();
                EXPECT_FALSE(keys.contains(itemKey)) << Menu::caption(item).toStdString();
                keys.insert(itemKey);
                if (item->menu())
                    distinct(item->menu());
            }
        };
        distinct(menu);
    }
}

// On macOS Qt uses the role to move an item into the application menu. A QAction starts out with a
// role that lets Qt guess from the text, so NoRole on an ordinary item such as FileSave shows that
// the guessing is switched off.
TEST(MenuBarTest, ApplicationMenuItemsCarryTheirRoles)
{
    Menu& bar = Menu::instance();
    EXPECT_EQ(bar.item(QStringLiteral("About"))->menuRole(), QAction::AboutRole);
    EXPECT_EQ(bar.item(QStringLiteral("EditPreferences"))->menuRole(), QAction::PreferencesRole);
    EXPECT_EQ(bar.item(QStringLiteral("FileQuit"))->menuRole(), QAction::QuitRole);
    EXPECT_EQ(bar.item(QStringLiteral("FileSave"))->menuRole(), QAction::NoRole);
}

TEST(MenuBarTest, OneBarSharedByEveryWindowThatShowsIt)
{
    Menu& bar = Menu::instance();
    EXPECT_EQ(&Menu::instance(), &bar);
    QWidget a;
    QWidget b;
    QMenuBar* first = bar.createBar(&a);
    QMenuBar* second = bar.createBar(&b);
    ASSERT_EQ(first->actions().size(), 7);
    // Compares pointers in order: both bars hold the very same title actions, not copies with
    // equal texts.
    EXPECT_EQ(first->actions(), second->actions());
    // An item enabled through the bar is enabled wherever it shows.
    QAction* save = bar.item(QStringLiteral("FileSave"));
    save->setEnabled(true);
    // The first title is File. Finding the same FileSave action beneath it shows that a change
    // made through the look-up reaches the menu on show.
    EXPECT_TRUE(first->actions().at(0)->menu()->actions().contains(save));
    EXPECT_TRUE(save->isEnabled());
}

TEST(MenuBarTest, LookUpFindsItemsInSubmenusAndArrayMembersByIndex)
{
    Menu& bar = Menu::instance();
    // Sits two levels down, in ReportPayroll under Report, so the look-up has to reach past the
    // title menus' direct entries.
    QAction* postMonth = bar.item(QStringLiteral("PayrollPostMonth"));
    ASSERT_NE(postMonth, nullptr);
    EXPECT_EQ(Menu::caption(postMonth), QStringLiteral("Post Month..."));
    ASSERT_NE(bar.item(QStringLiteral("MonthlyAllAccounts")), nullptr);
    EXPECT_EQ(bar.item(QStringLiteral("AWindow"), 0), bar.item(QStringLiteral("AWindow")));
    EXPECT_EQ(Menu::index(bar.item(QStringLiteral("AWindow"), 0)), 0);
    // An unknown name, and an index beyond the array's elements, both give null, which callers
    // have to allow for.
    EXPECT_EQ(bar.item(QStringLiteral("NoSuchItem")), nullptr);
    EXPECT_EQ(bar.item(QStringLiteral("AWindow"), 500), nullptr);
}

TEST(MenuBarTest, GlobalAccessorsReturnTheOneItemOfTheirName)
{
    using namespace MenuItems;
    // A selection of the items, not the whole bar. Each entry pairs a name with the address of a
    // function that takes nothing and returns the item.
    const std::pair<const char*, QAction* (*)()> accessors[] = {
        {"FileNew", &FileNew},
        {"FileOpen", &FileOpen},
        {"FileClose", &FileClose},
        {"FileSave", &FileSave},
        {"FileSaveAs", &FileSaveAs},
        {"FileExport", &FileExport},
        {"FileImport", &FileImport},
        {"FilePageSetup", &FilePageSetup},
        {"FilePrint", &FilePrint},
        {"FileQuit", &FileQuit},
        {"EditCopy", &EditCopy},
        {"LedgerInfo", &LedgerInfo},
        {"LedgerChart", &LedgerChart},
        {"LedgerJobList", &LedgerJobList},
        {"LedgerPrices", &LedgerPrices},
        {"EntryCash", &EntryCash},
        {"EntryReceipts", &EntryReceipts},
        {"EntryInvoice", &EntryInvoice},
        {"EntryGeneral", &EntryGeneral},
        {"EntryPayroll", &EntryPayroll},
        {"ReportPayroll", &ReportPayroll},
        {"PayrollEmployees", &PayrollEmployees},
        {"PayrollJournal", &PayrollJournal},
        {"PayrollQuarterly", &PayrollQuarterly},
        {"PayrollPostMonth", &PayrollPostMonth},
        {"WindowMinimize", &WindowMinimize},
        {"WindowZoom", &WindowZoom},
        {"HelpVostanHelp", &HelpVostanHelp},
        {"About", &About},
    };
    for (const auto& [name, accessor] : accessors) {
        SCOPED_TRACE(name);
        QAction* item = accessor();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(Menu::name(item), QString::fromLatin1(name));
        // A second call must return the same pointer, so an accessor finds the bar's item and
        // doesn't make a new one.
        EXPECT_EQ(item, accessor());
    }
    // One example of each class a caller meets here: the two special ones and the default.
    EXPECT_EQ(Menu::itemClass(About()), QStringLiteral("AppleMenuItem"));
    EXPECT_EQ(Menu::itemClass(FileQuit()), QStringLiteral("QuitMenuItem"));
    EXPECT_EQ(Menu::itemClass(FileNew()), QStringLiteral("MenuItem"));
}
