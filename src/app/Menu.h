#pragma once
// The one menu bar of the application and the way windows answer its
// commands.
//
// How a window plugs in:
//   1. Derive the window from MenuHandlerHost as well as from its Qt class
//      (class LedgerWindow : public QMainWindow, public MenuHandlerHost).
//   2. Register one handler per item name it answers, usually in its
//      constructor:
//        addMenuHandler("FileSave", [this] { FileSave_Action(); return true; });
//      A handler returns whether it handled the command.  (Overriding
//      hasMenuHandler/runMenuHandler instead is fine too.)
//   3. Override EnableMenuItems() to enable the items it offers, looking them
//      up by name: Menu::instance().item("FileSave")->setEnabled(changed).
//      The pass runs only while the window is the frontmost window.
//   4. A window that wants to show the bar calls
//      setMenuBar(Menu::instance().createBar(this)): every such bar holds the
//      very same QAction objects, so enabling through one shows in all.
//
// The refresh runs every time a menu is about to show and before an item's
// shortcut fires; enabling is never cached:
//   1. every item is disabled (menu titles stay available);
//   2. every AutoEnabled item is enabled when the frontmost window or the
//      application has a handler for it; an AutoEnabled submenu head is
//      enabled when one of its items is;
//   3. the Window menu's item array refreshes itself (WindowMenu.h);
//   4. the frontmost window's EnableMenuItems runs;
//   5. with the focus in a text control, the standard editing commands
//      (Undo, Cut, Copy, Paste, Clear, Select All) are enabled as that
//      control allows (TextCommands.h);
//   6. the application's EnableMenuItems runs last.
// Choosing an item (mouse or shortcut) runs a standard editing command on
// the focused text control; any other item, or with the focus elsewhere,
// runs the frontmost window's handler of that name, or, when it has none,
// the application's.
//
// Item properties: the QAction's objectName is the item's name
// ("FileSave", "EntryGeneral", "LedgerChart"); text() is its caption ("-"
// for a separator); the shortcut is Ctrl+ and the letter of the "Cmd+" text;
// dynamic properties "AutoEnabled" (bool), "Index" (int, item array
// AWindow), "Shortcut" (the "Cmd+N" text) and "ItemClass" ("MenuItem",
// "QuitMenuItem", "PrefsMenuItem", "AppleMenuItem", "WindowMenuItem").
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <map>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace vostan {

// Something that answers menu commands: a window or the application object.
class MenuHandlerHost {
public:
    virtual ~MenuHandlerHost() = default;

    // Whether a handler of that item name is in reach here.
    virtual bool hasMenuHandler(const QString& item) const;
    // Runs the handler of that name; returns whether it handled the command
    // (false when there is none).
    virtual bool runMenuHandler(const QString& item);
    // The enabling pass of this window (or of the application).
    virtual void EnableMenuItems() {}

protected:
    using MenuHandler = std::function<bool()>;
    void addMenuHandler(const QString& item, MenuHandler handler);

private:
    std::map<QString, MenuHandler> m_menuHandlers;
};

class Menu : public QObject {
    Q_OBJECT
public:
    // The one bar; the first call builds it.
    static Menu& instance();

    // A fresh QMenuBar widget for a window, holding the bar's menus (the same
    // QAction objects as every other such bar).
    QMenuBar* createBar(QWidget* parent);
    // A bar across the top of a window whose controls are placed by hand:
    // they move down by the bar's height, and the window grows by it.
    QMenuBar* createBarAbove(QWidget* window);

    // The item of that name anywhere below the bar, submenus included;
    // nullptr when there is none.  For the item array "AWindow" this is
    // element 0.
    QAction* item(const QString& name) const;
    // The member with that index of an item array (AWindow); nullptr when
    // the array has no such member.
    QAction* item(const QString& name, int index) const;
    // Every item in the order the bar was built: each menu title followed by
    // its items, a submenu head followed by its items.  Grows only when the
    // Window menu's item array grows.
    const QList<QAction*>& items() const { return m_items; }
    // The seven menus, File to Help.
    QList<QMenu*> menus() const;
    // The submenu of a menu title or submenu head; nullptr for a command.
    QMenu* submenu(const QString& name) const;

    // Item properties.
    static QString name(const QAction* item);
    static bool autoEnabled(const QAction* item);
    static int index(const QAction* item);
    static QString shortcutText(const QAction* item); // "Cmd+N" or empty
    static QString itemClass(const QAction* item);
    // The caption as it reads, without the "&" that marks its access key.
    static QString caption(const QAction* item);
    bool isMenuTitle(const QAction* item) const;

    // The application's handlers and enabling pass (App registers itself).
    void setApplicationHost(MenuHandlerHost* host) { m_appHost = host; }
    MenuHandlerHost* applicationHost() const { return m_appHost; }
    // The handler host of the frontmost window, if it is one.
    MenuHandlerHost* frontHost() const;

    // The refresh described above.
    void refresh();
    // Runs the command of an item as if it was chosen: the item's own action
    // (AWindow), then the frontmost window's handler, else the
    // application's.  Returns whether something handled it.
    bool dispatch(QAction* item);
    bool dispatch(const QString& name) { return dispatch(item(name)); }

    // Adds one element to the item array AWindow, right after its last
    // member (Window menu).
    QAction* addWindowItem();

signals:
    // A command was not handled by any window nor by the application.
    void unhandled(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Menu();
    ~Menu() override;
    void build();
    // Gives the items of a menu and its submenus their access keys.
    void markItems(QMenu* menu);
    QMenu* addMenu(const QString& name, const QString& caption, bool autoEnabled);
    QMenu* addSubmenu(QMenu* parent, const QString& name, const QString& caption, bool autoEnabled);
    QAction* addItem(QMenu* menu, const QString& name, const QString& caption,
                     const QString& shortcut, bool autoEnabled,
                     const QString& itemClass = QStringLiteral("MenuItem"));
    void registerItem(QAction* action, QAction* after = nullptr);
    void onTriggered(QAction* action);

    QList<QAction*> m_items;
    QHash<QString, QAction*> m_byName;
    QList<QAction*> m_windowItems; // the item array AWindow, by index
    QList<QMenu*> m_menus;         // the seven menus
    QHash<QString, QMenu*> m_submenus;
    MenuHandlerHost* m_appHost = nullptr;
    bool m_refreshing = false;
};

} // namespace vostan
