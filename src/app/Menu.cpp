/*
 * Builds one set of menus from constant tables and lends it to the bar of each window that asks
 * for one. refresh recomputes which items are enabled, just before a menu opens or a shortcut
 * fires, by asking the front window and the application object for handlers. A chosen item reaches
 * dispatch, which tries the focused text control, the front window and the application in that
 * order. refresh and dispatch must agree on that order, or an item would be enabled for one
 * receiver and run by another.
 */
#include "app/Menu.h"
#include "app/Accessibility.h"

#include "app/TextCommands.h"
#include "app/WindowList.h"
#include "app/WindowMenu.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QStyle>

#include <algorithm>

namespace vostan {

// ---------------------------------------------------------------------------
// MenuHandlerHost

bool MenuHandlerHost::hasMenuHandler(const QString& item) const
{
    return m_menuHandlers.count(item) != 0;
}

bool MenuHandlerHost::runMenuHandler(const QString& item)
{
    const auto it = m_menuHandlers.find(item);
    // The entry is tested before the call, so a name without a handler, or with an empty one,
    // comes back as not handled.
    if (it == m_menuHandlers.end() || !it->second)
        return false;
    return it->second();
}

void MenuHandlerHost::addMenuHandler(const QString& item, MenuHandler handler)
{
    // A second handler under the same name replaces the first.
    m_menuHandlers[item] = std::move(handler);
}

// ---------------------------------------------------------------------------
// The bar's layout

namespace {

// Row order is the structure: a SubItem goes into the nearest Submenu row above it in the same
// layout. A SubItem with no Submenu before it would hand addItem a null menu.
enum class Row { Item, Submenu, SubItem };

struct ItemRow {
    Row row;
    const char* name;
    const char* caption;
    const char* shortcut; // "Cmd+" and a letter, or empty
    // True lets refresh enable the item as soon as a handler for its name is in reach; false
    // leaves it disabled unless a later pass of refresh enables it.
    bool autoEnabled;
    // Decides the platform role addItem gives the item; "WindowMenuItem" also makes it an element
    // of the window list.
    const char* itemClass = "MenuItem";
};

struct MenuLayout {
    const char* name;
    const char* caption;
    bool autoEnabled;
    // An initializer_list does not own its rows. They last for the whole run here because each
    // layout is a namespace-scope constant initialised in place with braces; a layout filled from
    // a local list would be left pointing at dead rows.
    std::initializer_list<ItemRow> rows;
};

const MenuLayout kFile{"File",
                       "File",
                       false,
                       {
                           {Row::Item, "FileNew", "New", "Cmd+N", false},
                           {Row::Item, "FileOpen", "Open...", "Cmd+O", false},
                           {Row::Item, "FileClose", "Close", "Cmd+W", false},
                           {Row::Item, "UntitledMenu15", "-", "", false},
                           {Row::Item, "FileSave", "Save", "Cmd+S", false},
                           {Row::Item, "FileSaveAs", "Save As...", "", false},
                           {Row::Item, "FileExport", "Export...", "", false},
                           {Row::Item, "UntitledMenu14", "-", "", false},
                           {Row::Item, "FileImport", "Import...", "", false},
                           {Row::Item, "FileRevert", "Revert", "", true},
                           {Row::Item, "UntitledMenu13", "-", "", false},
                           {Row::Item, "FilePageSetup", "Page Setup...", "", false},
                           {Row::Item, "FilePrint", "Print...", "Cmd+P", false},
                           {Row::Item, "UntitledMenu12", "-", "", false},
                           {Row::Item, "FileQuit", "Quit", "Cmd+Q", true, "QuitMenuItem"},
                       }};

const MenuLayout kEdit{
    "Edit",
    "Edit",
    false,
    {
        {Row::Item, "EditUndo", "Undo", "Cmd+Z", false},
        {Row::Item, "UntitledMenu11", "-", "", false},
        {Row::Item, "EditCut", "Cut", "Cmd+X", false},
        {Row::Item, "EditCopy", "Copy", "Cmd+C", false},
        {Row::Item, "EditPaste", "Paste", "Cmd+V", false},
        {Row::Item, "EditClear", "Clear", "", false},
        {Row::Item, "UntitledMenu10", "-", "", false},
        {Row::Item, "EditSelectAll", "Select All", "Cmd+A", false},
        {Row::Item, "UntitledMenu9", "-", "", false},
        {Row::Item, "EditFind", "Find...", "Cmd+F", false},
        {Row::Item, "EditFindAgain", "Find Again", "Cmd+G", false},
        {Row::Item, "UntitledMenu8", "-", "", false},
        {Row::Item, "EditPreferences", "Preferences...", "", false, "PrefsMenuItem"},
    }};

const MenuLayout kLedger{"Ledger",
                         "Ledger",
                         false,
                         {
                             {Row::Item, "LedgerInfo", "Info...", "Cmd+I", false},
                             {Row::Item, "LedgerSecurity", "Security...", "", true},
                             {Row::Item, "UntitledSeparator1", "-", "", true},
                             {Row::Item, "LedgerChart", "Account Chart", "", false},
                             {Row::Item, "LedgerJobList", "Job List", "", false},
                             {Row::Item, "LedgerDescriptions", "Descriptions", "", false},
                             {Row::Item, "LedgerPrices", "Prices", "", true},
                             {Row::Item, "UntitledMenu7", "-", "", false},
                             {Row::Item, "LedgerQuery", "Query...", "", false},
                             {Row::Submenu, "LedgerSort", "Sort", "", false},
                             {Row::SubItem, "SortbyDate", "by Date", "", false},
                             {Row::SubItem, "SortbyDescription", "by Description", "", false},
                             {Row::SubItem, "SortbyJournal", "by Journal", "", false},
                             {Row::SubItem, "SortbyAccount", "by Account", "", false},
                             {Row::Item, "UntitledMenu6", "-", "", false},
                             {Row::Item, "LedgerClose", "Year End...", "", false},
                         }};

// The name and the caption differ: submenu() and item() find this menu as "Entree", while the user
// reads "Entry".
const MenuLayout kEntry{"Entree",
                        "Entry",
                        false,
                        {
                            {Row::Item, "EntryCash", "Bank", "Cmd+E", false},
                            {Row::Item, "UntitledMenu5", "-", "", false},
                            {Row::Item, "EntryReceipts", "Cash", "", false},
                            {Row::Item, "EntryInvoice", "Invoice", "", false},
                            {Row::Item, "EntryFolio", "Folio", "", false},
                            {Row::Item, "EntryPurchase", "Purchase", "", false},
                            {Row::Item, "EntryGeneral", "General", "", false},
                            {Row::Item, "EntryPayroll", "Payroll", "", false},
                        }};

const MenuLayout kReport{
    "Report",
    "Report",
    false,
    {
        {Row::Item, "ReportBankReconcilement", "Bank Reconcilement", "", false},
        {Row::Item, "ReportAccountsReceivable", "Accounts Receivable...", "", false},
        {Row::Item, "ReportSalesTax", "Sales Tax...", "", false},
        {Row::Item, "UntitledMenu4", "-", "", false},
        {Row::Item, "ReportAccountsPayable", "Accounts Payable...", "", false},
        {Row::Submenu, "ReportPayroll", "Payroll", "", false},
        {Row::SubItem, "PayrollEmployees", "Employees...", "", false},
        {Row::SubItem, "PayrollJobHours", "Job Hours...", "", true},
        {Row::SubItem, "UntitledMenu3", "-", "", false},
        {Row::SubItem, "PayrollJournal", "Journal...", "", false},
        {Row::SubItem, "PayrollQuarterly", "Quarterly...", "", false},
        {Row::SubItem, "UntitledMenu2", "-", "", false},
        {Row::SubItem, "PayrollPostMonth", "Post Month...", "", false},
        {Row::Item, "UntitledMenu1", "-", "", false},
        {Row::Item, "ReportTrialBalance", "Trial Balance...", "", false},
        {Row::Item, "ReportBalanceSheet", "Balance Sheet...", "", false},
        {Row::Item, "ReportIncomeStatement", "Income Statement...", "", false},
        {Row::Item, "UntitledSeparator3", "-", "", true},
        {Row::Submenu, "ReportMonthly", "Month To Month", "", true},
        {Row::SubItem, "MonthlyIncomeStatementAccounts", "Income Statement Accounts", "", true},
        {Row::SubItem, "MonthlyBalanceSheetAccounts", "Balance Sheet Accounts", "", true},
        {Row::SubItem, "UntitledSeparator2", "-", "", true},
        {Row::SubItem, "MonthlyAllAccounts", "All Accounts", "", true},
        {Row::Item, "UntitledMenu0", "-", "", false},
        {Row::Item, "ReportMonthlyBudget", "Monthly Budget...", "", false},
        {Row::Item, "ReportDynamicBudget", "Dynamic Budget...", "", false},
    }};

// addWindowItem looks this menu up by the name "WindowMenu". The AWindow row is element 0 of the
// window list and has to stay last, since further elements are added at the menu's end.
const MenuLayout kWindow{"WindowMenu",
                         "Window",
                         true,
                         {
                             {Row::Item, "WindowMinimize", "Minimize", "Cmd+M", false},
                             {Row::Item, "WindowZoom", "Zoom", "", false},
                             {Row::Item, "UntitledSeparator", "-", "", true},
                             {Row::Item, "WindowBringAlltoFront", "Bring All to Front", "", true},
                             {Row::Item, "UntitledSeparator0", "-", "", true},
                             {Row::Item, "AWindow", "-", "", true, "WindowMenuItem"},
                         }};

const MenuLayout kHelp{
    "Help",
    "Help",
    false,
    {
        {Row::Item, "HelpVostanHelp", "Vostan Help", "", false},
        {Row::Item, "UntitledSeparator5", "-", "", true},
        {Row::Item, "HelpVostanManual", "Vostan Manual", "", true},
        {Row::Submenu, "HelpSupportDownloads", "Support Downloads", "", true},
        {Row::SubItem, "SupportDownloadsVideoSample", "Video Sample", "", true},
        {Row::SubItem, "SupportDownloadsSampleVoucherCheck", "Sample Voucher Check", "", true},
        {Row::SubItem, "SupportDownloadsPayrollTaxTables", "Payroll Tax Tables", "", true},
        {Row::Item, "HelpAccountChartBuilder", "Account Chart Builder...", "", true},
        {Row::Item, "HelpSupportRequest", "Support Request...", "", true},
        {Row::Item, "UntitledSeparator4", "-", "", true},
        {Row::Item, "HelpWhatsNewInVersion4", "What's New in this Version?", "", true},
        {Row::Item, "About", "About Vostan...", "", false, "AppleMenuItem"},
    }};

// The names of the properties each QAction carries. setItemProperties and the window-list code
// write them, and the static accessors below read them back, so no table beside the actions has to
// be kept in step.
constexpr const char* kAutoEnabled = "AutoEnabled";
constexpr const char* kIndex = "Index";
constexpr const char* kShortcut = "Shortcut";
constexpr const char* kItemClass = "ItemClass";

// The caption with an access key marked ("&File"), as menus have on every
// Linux desktop: the first letter of a word that no earlier caption of the
// same menu took, else any letter it did not take; none when all are
// taken.  A caption's own "&" is doubled so that it shows.
QString withMnemonic(const QString& caption, QSet<QChar>& taken)
{
    QString shown = caption;
    // Doubling comes first; done after mark, it would double the key's own "&" as well.
    shown.replace(u'&', QStringLiteral("&&"));
    const auto mark = [&](qsizetype at) {
        // Keys are recorded in lower case, so that "S" and "s" count as the same key.
        taken.insert(shown.at(at).toLower());
        shown.insert(at, u'&');
        return shown;
    };
    const auto free = [&](qsizetype at) {
        const QChar c = shown.at(at);
        // A letter right behind an "&" is passed over, because one more "&" before it would run
        // into the doubled pair.
        return c.isLetterOrNumber() && !taken.contains(c.toLower()) &&
               (at == 0 || shown.at(at - 1) != u'&');
    };
    // Word starts are tried first. In the Edit menu "Find..." takes F, so "Find Again" goes on to
    // its second word and becomes "Find &Again".
    for (qsizetype at = 0; at < shown.size(); ++at) {
        if ((at == 0 || shown.at(at - 1).isSpace()) && free(at))
            return mark(at);
    }
    // When every word start is taken, the first free letter or digit serves. Among the titles Edit
    // has E already, so Entry becomes "E&ntry".
    for (qsizetype at = 0; at < shown.size(); ++at) {
        if (free(at))
            return mark(at);
    }
    return shown;
}

// A window's bar: every title shown, never hidden behind the bar's "»".
// The window it sits in is kept at least as wide as all the titles (a
// larger font or scale makes them wider than the window's own layout).
class WholeMenuBar final : public QMenuBar {
public:
    using QMenuBar::QMenuBar;

    QSize minimumSizeHint() const override
    {
        // expandedTo takes the larger value in each direction, so the height of 0 leaves the base
        // class's height as it is.
        return QMenuBar::minimumSizeHint().expandedTo(QSize(wholeWidth(), 0));
    }

    // A bar placed by hand across a window's top follows its width.
    void followWindowWidth()
    {
        // Only a bar placed by createBarAbove asks for this; the geometry of other bars is left to
        // whatever holds them.
        m_follows = true;
        window()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter may be called for other objects and before following was asked for, hence the
        // tests. The height is kept and only the width follows; the base class still sees the
        // event afterwards.
        if (m_follows && watched == window() && event->type() == QEvent::Resize)
            setGeometry(0, 0, window()->width(), height());
        return QMenuBar::eventFilter(watched, event);
    }

    bool event(QEvent* event) override
    {
        // The base class handles the event first, so that the size hint read by widenWindow
        // already counts the new font, style or title.
        const bool done = QMenuBar::event(event);
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Resize:
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::ActionAdded:
            widenWindow();
            break;
        default:
            break;
        }
        return done;
    }

private:
    // The titles laid out side by side, margins included.
    int wholeWidth() const { return sizeHint().width(); }

    void widenWindow()
    {
        // The bar spans its window's width, wherever the window holds it.
        QWidget* window = this->window();
        // Changing the window's size below resizes the bar, which leads back here through its
        // Resize event; m_widening ends that loop. A bar that is itself the top-level window has
        // nothing to widen.
        if (!window || window == this || m_widening)
            return;
        const int wanted = wholeWidth();
        // Both tests are needed: a window that is wide enough now could still be shrunk below the
        // titles if its minimum stayed smaller.
        if (window->width() >= wanted && window->minimumWidth() >= wanted)
            return;
        m_widening = true;
        window->setMinimumWidth(std::max(window->minimumWidth(), wanted));
        // A window of fixed width has a maximum equal to its old minimum, which must rise too.
        // With a fixed width of 400 and titles needing 520, minimum, maximum and width all end at
        // 520.
        if (window->maximumWidth() < wanted)
            window->setMaximumWidth(wanted);
        if (window->width() < wanted)
            window->resize(wanted, window->height());
        m_widening = false;
    }

    bool m_widening = false;
    bool m_follows = false;
};

QKeySequence keyOf(const QString& shortcut)
{
    // "Cmd+" and a letter: the letter with the platform's command modifier.
    if (shortcut.isEmpty())
        return {};
    QString keys = shortcut;
    // Qt reads "Ctrl+" as the Command key on macOS and as Control elsewhere, so "Cmd+N" becomes
    // "Ctrl+N" on every platform.
    keys.replace(QLatin1String("Cmd+"), QLatin1String("Ctrl+"));
    return QKeySequence(keys);
}

} // namespace

// ---------------------------------------------------------------------------
// Menu

Menu& Menu::instance()
{
    // Made once and kept for the whole run; the QMenus it owns are top-level
    // pop-ups, so the bar must not be destroyed by a window closing.
    static Menu* bar = [] {
        auto* m = new Menu;
        // build runs while the static is still being initialised, so nothing it calls may ask for
        // instance() again.
        m->build();
        return m;
    }();
    return *bar;
}

Menu::Menu()
{
    setObjectName(QStringLiteral("Menu"));
    // Filtering on the application object shows eventFilter the key events of every window. The
    // QApplication must therefore exist before the first call of instance().
    qApp->installEventFilter(this);
}

Menu::~Menu()
{
    // Only the top-level menus are deleted here; submenus and items are their children and go with
    // them. m_submenus lists both kinds, so deleting from it would destroy submenus twice.
    qDeleteAll(m_menus);
}

void Menu::build()
{
    QSet<QChar> titleKeys;
    // This order is the order of the titles in every bar, and also decides which title has first
    // choice of an access key.
    for (const MenuLayout* layout :
         {&kFile, &kEdit, &kLedger, &kEntry, &kReport, &kWindow, &kHelp}) {
        QMenu* menu = addMenu(QString::fromLatin1(layout->name), QString::fromUtf8(layout->caption),
                              layout->autoEnabled);
        // Titles share one set of keys, apart from the keys inside the menus, because they are on
        // show together. The accessible name set by addMenu keeps the plain caption.
        menu->menuAction()->setText(withMnemonic(QString::fromUtf8(layout->caption), titleKeys));
        // Starts empty for each menu, so a submenu cannot collect rows of the next one.
        QMenu* sub = nullptr;
        for (const ItemRow& row : layout->rows) {
            const QString name = QString::fromLatin1(row.name);
            const QString caption = QString::fromUtf8(row.caption);
            switch (row.row) {
            case Row::Submenu:
                sub = addSubmenu(menu, name, caption, row.autoEnabled);
                break;
            case Row::SubItem:
                addItem(sub, name, caption, QString::fromLatin1(row.shortcut), row.autoEnabled,
                        QString::fromLatin1(row.itemClass));
                break;
            case Row::Item:
                addItem(menu, name, caption, QString::fromLatin1(row.shortcut), row.autoEnabled,
                        QString::fromLatin1(row.itemClass));
                break;
            }
        }
        // Runs once per menu, after its rows are in. A second run would take the "&" already set
        // for part of the caption and double it.
        markItems(menu);
    }
    // The window list draws its own line above the windows it lists (its
    // first element); the layout's line before it would stand twice, or
    // alone at the menu's end, and a screen reader hears it as an item.
    if (QAction* line = item(QStringLiteral("UntitledSeparator0")))
        line->setVisible(false);
}

void Menu::markItems(QMenu* menu)
{
    // The Window menu's list of windows is rebuilt as windows come and go;
    // its titles are shown as they are.
    QSet<QChar> keys;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || itemClass(action) == QLatin1String("WindowMenuItem"))
            continue;
        action->setText(withMnemonic(action->text(), keys));
        if (QMenu* sub = action->menu())
            markItems(sub);
    }
}

QString Menu::caption(const QAction* action)
{
    if (!action)
        return QString();
    QString text = action->text();
    // Doubled ampersands are parked as a control character while the single ones, the key marks,
    // are removed. "A&&B &C" becomes "A&B C".
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

static void setItemProperties(QAction* action, const QString& name, bool autoEnabled,
                              const QString& shortcut, const QString& itemClass)
{
    action->setObjectName(name);
    action->setProperty(kAutoEnabled, autoEnabled);
    // The shortcut is kept as declared, "Cmd+N", since the action's own key sequence holds the
    // "Ctrl+" form.
    action->setProperty(kShortcut, shortcut);
    action->setProperty(kItemClass, itemClass);
    action->setVisible(true);
}

QMenu* Menu::addMenu(const QString& name, const QString& caption, bool autoEnabled)
{
    // The menu has no parent because several bars share it; m_menus holds it for the destructor to
    // delete.
    auto* menu = new QMenu(caption);
    menu->setObjectName(name);
    menu->setTitle(caption);
    menu->setAccessibleName(caption);
    setItemProperties(menu->menuAction(), name, autoEnabled, QString(), QStringLiteral("MenuItem"));
    menu->menuAction()->setText(caption);
    // Enabling is worked out at the moment a menu opens, so windows need not announce changes in
    // what they can do.
    connect(menu, &QMenu::aboutToShow, this, &Menu::refresh);
    m_menus.append(menu);
    m_submenus.insert(name, menu);
    registerItem(menu->menuAction());
    return menu;
}

QMenu* Menu::addSubmenu(QMenu* parent, const QString& name, const QString& caption,
                        bool autoEnabled)
{
    // The parent menu owns the submenu. It is left out of m_menus, so isMenuTitle is false for its
    // head and refresh may disable it, unlike a title.
    auto* menu = new QMenu(caption, parent);
    menu->setObjectName(name);
    menu->setAccessibleName(caption);
    setItemProperties(menu->menuAction(), name, autoEnabled, QString(), QStringLiteral("MenuItem"));
    menu->menuAction()->setText(caption);
    parent->addMenu(menu);
    connect(menu, &QMenu::aboutToShow, this, &Menu::refresh);
    m_submenus.insert(name, menu);
    registerItem(menu->menuAction());
    return menu;
}

QAction* Menu::addItem(QMenu* menu, const QString& name, const QString& caption,
                       const QString& shortcut, bool autoEnabled, const QString& itemClass)
{
    auto* action = new QAction(caption, menu);
    setItemProperties(action, name, autoEnabled, shortcut, itemClass);
    // A "-" is a separator line; its text would show at the line's left in
    // some styles.
    if (caption == QLatin1String("-")) {
        action->setSeparator(true);
        action->setText(QString());
    }
    if (!shortcut.isEmpty()) {
        action->setShortcut(keyOf(shortcut));
        // The bar's commands answer whichever window of the program is in
        // front, as long as a bar is on screen.
        action->setShortcutContext(Qt::ApplicationShortcut);
    }
    // On macOS, Qt moves items with the quit, preferences and about roles into the application
    // menu. The others get NoRole because Qt's default guesses a role from the item's text and
    // could move them as well.
    if (itemClass == QLatin1String("QuitMenuItem"))
        action->setMenuRole(QAction::QuitRole);
    else if (itemClass == QLatin1String("PrefsMenuItem"))
        action->setMenuRole(QAction::PreferencesRole);
    else if (itemClass == QLatin1String("AppleMenuItem"))
        action->setMenuRole(QAction::AboutRole);
    else
        action->setMenuRole(QAction::NoRole);
    if (itemClass == QLatin1String("WindowMenuItem")) {
        // The size before the append is the new element's index, so the layout's AWindow row gets
        // 0.
        action->setProperty(kIndex, static_cast<int>(m_windowItems.size()));
        m_windowItems.append(action);
    }
    menu->addAction(action);
    connect(action, &QAction::triggered, this, [this, action] { onTriggered(action); });
    registerItem(action);
    return action;
}

void Menu::registerItem(QAction* action, QAction* after)
{
    // Without a predecessor at is -1, and with one that is not listed it is 0; both cases append.
    // Otherwise the action lands directly behind its predecessor.
    const int at = after ? static_cast<int>(m_items.indexOf(after)) + 1 : -1;
    if (at > 0)
        m_items.insert(at, action);
    else
        m_items.append(action);
    const QString itemName = name(action);
    // The first action of a name keeps it: "AWindow" stays tied to element 0 however many elements
    // follow, and the others are reached by index.
    if (!m_byName.contains(itemName))
        m_byName.insert(itemName, action);
}

QAction* Menu::addWindowItem()
{
    // Read before the new element is appended, as registerItem needs the previous one. The Help
    // items follow the window list in m_items, so a plain append would put the element behind
    // them.
    QAction* last = m_windowItems.isEmpty() ? nullptr : m_windowItems.last();
    QMenu* menu = m_submenus.value(QStringLiteral("WindowMenu"));
    auto* action = new QAction(menu);
    setItemProperties(action, QStringLiteral("AWindow"), true, QString(),
                      QStringLiteral("WindowMenuItem"));
    action->setProperty(kIndex, static_cast<int>(m_windowItems.size()));
    action->setMenuRole(QAction::NoRole);
    menu->addAction(action);
    m_windowItems.append(action);
    connect(action, &QAction::triggered, this, [this, action] { onTriggered(action); });
    registerItem(action, last);
    return action;
}

QMenuBar* Menu::createBar(QWidget* parent)
{
    installAccessibility();
    auto* bar = new WholeMenuBar(parent);
    bar->setObjectName(QStringLiteral("Menu"));
    bar->setAccessibleName(QStringLiteral("Menu bar"));
    // Every bar shows the same QMenu objects, so one refresh holds for all windows. QMenuBar does
    // not take ownership, which lets a window and its bar be destroyed without touching the menus.
    for (QMenu* menu : std::as_const(m_menus))
        bar->addMenu(menu);
    return bar;
}

QMenuBar* Menu::createBarAbove(QWidget* window)
{
    // The cast holds because createBar makes nothing but a WholeMenuBar.
    auto* bar = static_cast<WholeMenuBar*>(createBar(window));
    bar->setObjectName(QStringLiteral("MenuBar"));
    const int top = bar->sizeHint().height();
    // Makes room by shifting the direct children down, which suits a window whose children are
    // placed by hand. It has to run after they are made, and once only, or they would shift again.
    // Child windows are left out because their positions are on the screen, not in this window.
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child != bar && !child->isWindow())
            child->move(child->x(), child->y() + top);
    }
    const auto taller = [top](int height) {
        // QWIDGETSIZE_MAX means no limit and has to stay exactly that. With a bar 24 high, a limit
        // of 300 becomes 324.
        return height >= QWIDGETSIZE_MAX - top ? QWIDGETSIZE_MAX : height + top;
    };
    // The maximum rises before the minimum and the size, so that a window of fixed height never
    // has a minimum above its maximum and has room to grow.
    window->setMaximumHeight(taller(window->maximumHeight()));
    window->setMinimumHeight(taller(window->minimumHeight()));
    window->resize(window->width(), window->height() + top);
    // The width is read again here, since adding the menus may already have widened the window.
    bar->setGeometry(0, 0, window->width(), top);
    bar->followWindowWidth();
    return bar;
}

QAction* Menu::item(const QString& itemName) const
{
    return m_byName.value(itemName, nullptr);
}

QAction* Menu::item(const QString& itemName, int index) const
{
    // Only the window list has several elements under one name. Any other name answers to index 0
    // alone, and an index out of range gives nullptr.
    if (itemName == QLatin1String("AWindow"))
        return index >= 0 && index < m_windowItems.size() ? m_windowItems.at(index) : nullptr;
    return index == 0 ? item(itemName) : nullptr;
}

QList<QMenu*> Menu::menus() const
{
    return m_menus;
}

QMenu* Menu::submenu(const QString& itemName) const
{
    return m_submenus.value(itemName, nullptr);
}

QString Menu::name(const QAction* action)
{
    return action ? action->objectName() : QString();
}

bool Menu::autoEnabled(const QAction* action)
{
    return action && action->property(kAutoEnabled).toBool();
}

int Menu::index(const QAction* action)
{
    return action ? action->property(kIndex).toInt() : 0;
}

QString Menu::shortcutText(const QAction* action)
{
    return action ? action->property(kShortcut).toString() : QString();
}

QString Menu::itemClass(const QAction* action)
{
    return action ? action->property(kItemClass).toString() : QString();
}

bool Menu::isMenuTitle(const QAction* action) const
{
    // Only heads of top-level menus count; the head of a submenu such as LedgerSort is an ordinary
    // item here.
    for (QMenu* menu : m_menus) {
        if (menu->menuAction() == action)
            return true;
    }
    return false;
}

MenuHandlerHost* Menu::frontHost() const
{
    // Gives nullptr when no window is in front or when the front one takes no menu commands; the
    // callers then go on to the application alone.
    return dynamic_cast<MenuHandlerHost*>(WindowList::instance().front());
}

void Menu::refresh()
{
    // The passes below run window code that may lead back here; a nested call returns at once and
    // leaves the outer one to finish.
    if (m_refreshing)
        return;
    m_refreshing = true;
    MenuHandlerHost* front = frontHost();
    MenuHandlerHost* app = m_appHost;
    const auto handled = [&](const QString& itemName) {
        return (front && front->hasMenuHandler(itemName)) || (app && app->hasMenuHandler(itemName));
    };

    // 1. Every item disabled; the menu titles stay available, or their menus
    //    could not be opened at all.
    for (QAction* action : std::as_const(m_items)) {
        if (!isMenuTitle(action))
            action->setEnabled(false);
    }
    // 2. AutoEnabled items with a handler in reach; then the AutoEnabled
    //    submenu heads that hold an enabled item.
    for (QAction* action : std::as_const(m_items)) {
        // Submenu heads wait for the next loop, as they depend on the outcome for their items.
        if (isMenuTitle(action) || !autoEnabled(action) || action->menu())
            continue;
        if (handled(name(action)))
            action->setEnabled(true);
    }
    // A loop of its own is needed because a head is registered before its items, which would still
    // be disabled if both were decided together. Heads that are not AutoEnabled, such as
    // LedgerSort, are left to the later passes.
    for (QAction* action : std::as_const(m_items)) {
        QMenu* sub = action->menu();
        if (!sub || isMenuTitle(action) || !autoEnabled(action))
            continue;
        const QList<QAction*> children = sub->actions();
        const bool any = std::any_of(children.begin(), children.end(), [](QAction* child) {
            return !child->isSeparator() && child->isEnabled();
        });
        action->setEnabled(any);
    }
    // 3. The Window menu's item array.
    WindowMenu::update(*this);
    // 4. The frontmost window's pass, 5. the application's, last.
    if (front && front != app)
        front->EnableMenuItems();
    // The text control with the focus takes the standard editing commands
    // before its window does (dispatch below), so it decides their enabling
    // too, over what the window's pass said of them.
    if (QWidget* text = focusedTextControl()) {
        for (TextCommand command :
             {TextCommand::Undo, TextCommand::Cut, TextCommand::Copy, TextCommand::Paste,
              TextCommand::Clear, TextCommand::SelectAll}) {
            if (QAction* action = item(textCommandItem(command)))
                action->setEnabled(textCommandEnabled(text, command));
        }
    }
    if (app)
        app->EnableMenuItems();
    m_refreshing = false;
}

bool Menu::dispatch(QAction* action)
{
    if (!action)
        return false;
    const QString itemName = name(action);
    if (itemClass(action) == QLatin1String("WindowMenuItem")) {
        // The element's own Action; it reports the command as not handled
        // and no window answers the name AWindow.
        WindowMenu::choose(index(action));
        return false;
    }
    // An editing command goes to the focused text control even if the front window has a handler
    // for it; without such a control it takes the usual way below.
    if (const std::optional<TextCommand> command = textCommandOf(itemName)) {
        if (QWidget* text = focusedTextControl()) {
            runTextCommand(text, *command);
            return true;
        }
    }
    MenuHandlerHost* front = frontHost();
    // The front window's answer is final: even a false neither falls through to the application
    // nor emits unhandled.
    if (front && front != m_appHost && front->hasMenuHandler(itemName))
        return front->runMenuHandler(itemName);
    if (m_appHost && m_appHost->hasMenuHandler(itemName)) {
        // A false from the application's handler counts as not handled, so the signal below is
        // emitted just as when no handler exists.
        if (m_appHost->runMenuHandler(itemName))
            return true;
    }
    emit unhandled(itemName);
    return false;
}

void Menu::onTriggered(QAction* action)
{
    dispatch(action);
}

bool Menu::eventFilter(QObject* watched, QEvent* event)
{
    // Before a shortcut of the bar fires, the menus are refreshed, so the
    // shortcut finds its item enabled exactly when the menu would show it so.
    if (event->type() == QEvent::ShortcutOverride && !m_refreshing) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        for (QAction* action : std::as_const(m_items)) {
            // Only a key that belongs to a bar shortcut sets off a refresh, so ordinary typing
            // does not run all the passes. One refresh covers every item, hence the break.
            if (!action->shortcut().isEmpty() &&
                action->shortcut().matches(pressed) == QKeySequence::ExactMatch) {
                refresh();
                break;
            }
        }
    }
    // The base class returns false, so the key event still goes on to its receiver.
    return QObject::eventFilter(watched, event);
}

} // namespace vostan
