/*
 * Gives each menu bar a tree of accessible objects of its own in place of Qt's. Once the factory
 * is installed, Qt calls it for an object that needs an accessible interface and gets a
 * BarAccessible for a menu bar. That object makes one BarItemAccessible per title on demand,
 * registers it with Qt and remembers its id until it is destroyed itself. An item holds both its
 * bar and the shared action, so position, visibility and focus come from that one bar, while
 * caption and enabling come from the action.
 */
#include "app/MenuAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QHash>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace vostan {
namespace {

QString withoutMnemonic(QString text)
{
    // "&File" reads "File"; "&&" stands for one ampersand.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    // Each "&&" is a placeholder character by now, so this removes only the access key marks:
    // "P&&L &Chart" passes through "P\x01L Chart" and ends as "P&L Chart".
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// One menu title as one bar shows it.
class BarItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    BarItemAccessible(QMenuBar* bar, QAction* action) : m_bar(bar), m_action(action) {}

    // The action is shared between bars and can outlive this one, so both pointers have to be
    // checked.
    bool isValid() const override { return m_bar && m_action; }
    QObject* object() const override { return m_action; }
    QWindow* window() const override
    {
        QAccessibleInterface* bar = parent();
        return bar ? bar->window() : nullptr;
    }

    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_bar.data());
    }
    int childCount() const override { return m_action && m_action->menu() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override
    {
        if (index == 0 && m_action && m_action->menu())
            return QAccessible::queryAccessibleInterface(m_action->menu());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Compares the underlying objects, so any interface that stands for this title's menu
        // matches.
        return child && m_action && child->object() == m_action->menu() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        QAccessibleInterface* menu = child(0);
        return menu && menu->rect().contains(x, y) ? menu : nullptr;
    }

    QString text(QAccessible::Text t) const override
    {
        if (!m_action)
            return QString();
        if (t == QAccessible::Name)
            return withoutMnemonic(m_action->text());
        if (t == QAccessible::Accelerator && !m_action->shortcut().isEmpty())
            return m_action->shortcut().toString(QKeySequence::NativeText);
        return QString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        // actionGeometry counts from the bar's own corner, but accessibility clients expect screen
        // coordinates. A title at (40, 0) in a bar whose corner is at (100, 200) is reported at
        // (140, 200).
        const QRect place = m_bar->actionGeometry(m_action);
        return place.translated(m_bar->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override
    {
        return m_action && m_action->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        s.invisible = !m_bar->isVisible() || !m_action->isVisible();
        // Asks this bar which title is active, since the same action also sits in other windows'
        // bars.
        s.focused = m_bar->activeAction() == m_action;
        s.disabled = !m_action->isEnabled();
        s.hasPopup = m_action->menu() != nullptr;
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast must come before the conversion to void*, because the action interface is a
        // second base class and its part of the object has a different address.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override
    {
        if (!m_action || m_action->isSeparator())
            return {};
        return {m_action->menu() ? showMenuAction() : pressAction()};
    }
    void doAction(const QString& name) override
    {
        if (!isValid() || !m_action->isEnabled())
            return;
        if (name == pressAction()) {
            m_action->trigger();
        } else if (name == showMenuAction()) {
            // Works as a toggle: the request closes a menu that is already open and otherwise
            // activates the title in this bar.
            if (m_action->menu() && m_action->menu()->isVisible())
                m_action->menu()->hide();
            else
                m_bar->setActiveAction(m_action);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // These are guarded pointers that turn null when the bar or action is destroyed, which the
    // null checks above rely on.
    QPointer<QMenuBar> m_bar;
    QPointer<QAction> m_action;
};

// A bar whose children are its own title items.
class BarAccessible : public QAccessibleWidget {
public:
    explicit BarAccessible(QMenuBar* bar) : QAccessibleWidget(bar, QAccessible::MenuBar) {}
    ~BarAccessible() override
    {
        // The items were registered by child() and belong to this bar alone, so they are deleted
        // along with it.
        for (QAccessible::Id id : std::as_const(m_items))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override
    {
        return bar() ? static_cast<int>(bar()->actions().size()) : 0;
    }
    QAccessibleInterface* child(int index) const override
    {
        if (!bar() || index < 0 || index >= childCount())
            return nullptr;
        QAction* action = bar()->actions().at(index);
        const auto found = m_items.constFind(action);
        if (found != m_items.constEnd()) {
            // An id may no longer lead to an interface. In that case a new item is made below and
            // its id replaces the old one.
            if (QAccessibleInterface* item = QAccessible::accessibleInterface(found.value()))
                return item;
        }
        auto* item = new BarItemAccessible(bar(), action);
        m_items.insert(action, QAccessible::registerAccessibleInterface(item));
        return item;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child || !bar())
            return -1;
        // Only items that child() has already handed out can match, so another bar's item for the
        // same action gives -1.
        for (auto it = m_items.constBegin(); it != m_items.constEnd(); ++it) {
            if (QAccessible::accessibleInterface(it.value()) == child)
                return static_cast<int>(bar()->actions().indexOf(it.key()));
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        if (!bar())
            return nullptr;
        QAction* action = bar()->actionAt(bar()->mapFromGlobal(QPoint(x, y)));
        const int index = action ? static_cast<int>(bar()->actions().indexOf(action)) : -1;
        return index >= 0 ? child(index) : nullptr;
    }

private:
    QMenuBar* bar() const { return qobject_cast<QMenuBar*>(object()); }

    // Filled by the const child(), hence mutable. Reusing the registered item keeps its identity
    // stable, which indexOfChild depends on when it compares pointers.
    mutable QHash<QAction*, QAccessible::Id> m_items;
};

QAccessibleInterface* menuBarFactory(const QString& className, QObject* object)
{
    // Qt tries the class names up the inheritance chain, so a subclass of QMenuBar is matched too;
    // nullptr leaves the object to other factories.
    if (className == QLatin1String("QMenuBar") && object && object->isWidgetType()) {
        if (auto* bar = qobject_cast<QMenuBar*>(object))
            return new BarAccessible(bar);
    }
    return nullptr;
}

} // namespace

void installMenuBarAccessibility()
{
    // The static initializer runs on the first call only.
    static const bool installed = [] {
        QAccessible::installFactory(menuBarFactory);
        return true;
    }();
    (void)installed;
}

} // namespace vostan
