/*
 * Collects, as lines of text, what a screen reader would find wrong in one window.
 * accessibilityFaults() makes a Walker, whose run() judges the window's own role and name and then
 * sends walk() down the tree of accessible interfaces, parents before their children. Each child
 * goes through check(), which looks at role, name, caption and column headings and hands shown,
 * enabled push buttons to checkPress(). They all report through fault(), which adds to one shared
 * list, so the lines come in the order of the walk. Nothing in the window is pressed or changed on
 * the way.
 */
#include "support/AccessibleTree.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMetaEnum>
#include <QRegularExpression>
#include <QToolButton>
#include <QWidget>

namespace vostan::test {
namespace {

// Reads how many slots listen to a signal of any object (QObject keeps the
// count to itself).
struct SignalReceivers : QObject {
    // receivers() is protected in QObject. Named through this derived struct it may be reached,
    // and the member pointer still has QObject's type, so it applies to any object without a cast.
    // The object must not be null, and the signal must be written with SIGNAL().
    static int count(const QObject* object, const char* signal)
    {
        return (object->*(&SignalReceivers::receivers))(signal);
    }
};

// Roles left out here may go without a name, so a new kind of control has to be added to the list
// before its name is asked for. Plain labels are not in it; check() compares their text with their
// name instead.
bool needsName(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::Dial:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ButtonDropGrid:
    case QAccessible::PageTab:
    case QAccessible::MenuItem:
    case QAccessible::Link:
    case QAccessible::HotkeyField:
    case QAccessible::ProgressBar:
        return true;
    default:
        return false;
    }
}

// Whose cells or items are not walked one by one.
bool isItemView(QAccessible::Role role)
{
    // Popup menus and scroll bars end the walk as well: they are checked themselves, but their
    // items and parts are not visited.
    return role == QAccessible::List || role == QAccessible::Table || role == QAccessible::Tree ||
           role == QAccessible::PopupMenu || role == QAccessible::ScrollBar;
}

// "TotalSale", "Canvas6", "PopupMenu1": a name for the code, not a person.
bool looksInternal(const QString& name)
{
    // Both patterns must match. "TotalSale" is one identifier and has a small letter before a
    // capital, "Canvas6" a letter before a digit. "Total Sale" fails the first pattern for its
    // space, and "Date" fails the second, so an ordinary word that is also an object name passes.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    static const QRegularExpression joined(QStringLiteral("[a-z][A-Z]|[A-Za-z][0-9]|_"));
    return identifier.match(name).hasMatch() && joined.match(name).hasMatch();
}

QString roleName(QAccessible::Role role)
{
    const QMetaEnum roles = QMetaEnum::fromType<QAccessible::Role>();
    // valueToKey() gives null for a value outside the enum, such as a role of a program's own; the
    // number is shown then.
    const char* key = roles.valueToKey(role);
    return key ? QString::fromLatin1(key) : QString::number(role);
}

class Walker {
public:
    explicit Walker(QWidget* window) : m_window(window)
    {
        // An untitled window is told by its class name, so that each fault line still says where
        // it belongs.
        m_title = window->windowTitle().isEmpty()
                      ? QString::fromLatin1(window->metaObject()->className())
                      : window->windowTitle();
    }

    QStringList run()
    {
        QAccessibleInterface* top = QAccessible::queryAccessibleInterface(m_window);
        if (!top) {
            // Written without fault(), which needs an interface to describe.
            m_faults << m_title + QStringLiteral(": no accessible interface");
            return m_faults;
        }
        const QAccessible::Role role = top->role();
        if (role != QAccessible::Window && role != QAccessible::Dialog &&
            role != QAccessible::AlertMessage)
            fault(top, QStringLiteral("the window reads as a ") + roleName(role) +
                           QStringLiteral(", not a frame or dialog"));
        if (top->text(QAccessible::Name).trimmed().isEmpty())
            fault(top, QStringLiteral("the window has no name"));
        // The walk goes on even when the window itself failed, so one run lists the faults of its
        // controls too.
        walk(top, 0);
        return m_faults;
    }

private:
    // Hidden controls are checked too (they show later: a VAT field, a
    // second page), all but their press, which waits until they show.
    void walk(QAccessibleInterface* iface, int depth, bool shown = true)
    {
        // Bounds the recursion in case an interface leads back to one of its parents. The window's
        // children are visited at depth 0, and the walk goes no deeper than 40.
        if (depth > 40)
            return;
        const int count = iface->childCount();
        for (int i = 0; i < count; ++i) {
            QAccessibleInterface* child = iface->child(i);
            if (!child) {
                fault(iface, QStringLiteral("child ") + QString::number(i) +
                                 QStringLiteral(" is missing"));
                continue;
            }
            // An interface can outlive its object; once it is invalid, its role, name and state
            // must not be asked for.
            if (!child->isValid()) {
                fault(iface,
                      QStringLiteral("child ") + QString::number(i) + QStringLiteral(" is dead"));
                continue;
            }
            // Hidden passes downwards: under an invisible parent a child counts as hidden whatever
            // its own state says, and its press is not tested.
            const bool childShown = shown && !child->state().invisible;
            // Another window (a dialog parented to this one) has its own walk.
            if (auto* widget = qobject_cast<QWidget*>(child->object());
                widget && widget->isWindow() && widget != m_window)
                continue;
            check(child, childShown);
            if (!isItemView(child->role()))
                walk(child, depth + 1, childShown);
        }
    }

    // Runs the tests on one interface; several of them may report the same control. An interface
    // need not have a QObject or a widget behind it, so object and widget may be null, and the
    // casts from them then give null and skip their parts.
    void check(QAccessibleInterface* iface, bool shown)
    {
        const QAccessible::Role role = iface->role();
        const QString name = iface->text(QAccessible::Name).trimmed();
        QObject* object = iface->object();
        auto* widget = qobject_cast<QWidget*>(object);

        // With no role the tests below have nothing to go by, so this one fault stands for the
        // control.
        if (role == QAccessible::NoRole) {
            fault(iface, QStringLiteral("no role"));
            return;
        }
        // These roles are right for a plain container. They are a fault only on a widget of the
        // program's own namespace that has no children and accepts focus.
        if (widget && (role == QAccessible::Client || role == QAccessible::Pane ||
                       role == QAccessible::Grouping)) {
            // A widget of our own drawing that takes input but says nothing
            // about what it is.
            const bool ours =
                QString::fromLatin1(widget->metaObject()->className()).startsWith("vostan::");
            if (ours && iface->childCount() == 0 && widget->focusPolicy() != Qt::NoFocus)
                fault(iface, QStringLiteral("a control with no role"));
        }
        // At most one of these three is reported. A combo box named "Cash" while it shows "Cash"
        // tells the user the choice but not what is being chosen. An object name counts as
        // internal only if it also looks like one, so a button "Close" with the object name
        // "Close" passes.
        if (needsName(role) && role != QAccessible::Separator) {
            if (name.isEmpty())
                fault(iface, QStringLiteral("no name"));
            else if (role == QAccessible::ComboBox &&
                     name == iface->text(QAccessible::Value).trimmed())
                fault(iface, QStringLiteral("named by its current choice, not its label"));
            else if (object && name == object->objectName() && looksInternal(name))
                fault(iface, QStringLiteral("named by its internal name"));
        }
        // A doubled ampersand is parked as \x01 while the single mnemonic marks are removed, then
        // comes back as one: "Profit && &Loss:" is compared as "Profit & Loss".
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            // A caption that changes ("Enter" to "Replace") changes what is
            // heard: a name given once must not keep the old word.
            const QString caption = QString(button->text())
                                        .replace(QStringLiteral("&&"), QStringLiteral("\x01"))
                                        .remove(QLatin1Char('&'))
                                        .replace(QLatin1Char('\x01'), QLatin1Char('&'))
                                        .remove(QRegularExpression(QStringLiteral(":$")))
                                        .trimmed();
            // Captions without two letters in a row, such as ">" or "...", need not appear in the
            // name. Others must be contained in it, in any case of letters, so the name may say
            // more than the caption.
            static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
            if (word.match(caption).hasMatch() && !name.contains(caption, Qt::CaseInsensitive))
                fault(iface, QStringLiteral("reads \"") + name +
                                 QStringLiteral("\" while its caption says \"") + caption +
                                 QLatin1Char('"'));
        }
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            // QLabel takes an ampersand as a mnemonic mark only when it has a buddy. Without one
            // the character is shown as it stands and has to stay in the comparison.
            QString text = label->text().trimmed();
            if (label->buddy())
                text = QString(text)
                           .replace(QStringLiteral("&&"), QStringLiteral("\x01"))
                           .remove(QLatin1Char('&'))
                           .replace(QLatin1Char('\x01'), QLatin1Char('&'));
            // Rich text is left out, since its tags would never equal the name. A text that
            // differs from the name still passes if the description or the value carries it.
            if (!text.isEmpty() && label->textFormat() != Qt::RichText &&
                !Qt::mightBeRichText(text) && name != text &&
                !iface->text(QAccessible::Description).contains(text) &&
                !iface->text(QAccessible::Value).contains(text))
                fault(iface, QStringLiteral("its text \"") + text +
                                 QStringLiteral("\" is hidden behind the name"));
            else if (!name.isEmpty() && name == label->objectName() && looksInternal(name))
                fault(iface, QStringLiteral("named by its internal name"));
            // A caption is read aloud as it stands: "Job No::" is heard so.
            if (text.endsWith(QLatin1String("::")))
                fault(iface, QStringLiteral("its caption \"") + text +
                                 QStringLiteral("\" doubles its colon"));
        }
        if (role == QAccessible::Table || role == QAccessible::Tree) {
            // Every column is read, hidden ones too: its heading in words.
            // The heading cells come before the first cell among a list's
            // children.
            const int count = iface->childCount();
            // Counts heading cells from 0, so "column 0" in a fault is the first heading.
            int column = 0;
            for (int i = 0; i < count; ++i) {
                QAccessibleInterface* cell = iface->child(i);
                if (!cell)
                    continue;
                // Ends the loop at the first data cell, which spares reading a long table to its
                // end.
                if (cell->role() == QAccessible::Cell)
                    break;
                if (cell->role() != QAccessible::ColumnHeader)
                    continue; // the corner, a row heading
                const QString heading = cell->text(QAccessible::Name);
                if (heading.trimmed().isEmpty())
                    fault(iface, QStringLiteral("column ") + QString::number(column) +
                                     QStringLiteral(" is heard with no heading"));
                else if (looksInternal(heading))
                    fault(iface, QStringLiteral("column heading \"") + heading +
                                     QStringLiteral("\" is an internal name"));
                // A faulty heading is counted too, which keeps the numbers of those after it
                // right.
                ++column;
            }
        }
        if (shown && role == QAccessible::PushButton && !iface->state().disabled)
            checkPress(iface);
    }

    // A push button whose press reaches no one.
    void checkPress(QAccessibleInterface* iface)
    {
        // The press is judged by who is connected, not by pressing, so the test opens no dialog
        // and alters no data.
        QAccessibleActionInterface* actions = iface->actionInterface();
        if (!actions ||
            !actions->actionNames().contains(QAccessibleActionInterface::pressAction())) {
            fault(iface, QStringLiteral("no press action"));
            return;
        }
        // Listeners can be counted on a real button only; other interfaces pass once they offer
        // the press action.
        auto* button = qobject_cast<QAbstractButton*>(iface->object());
        if (!button)
            return;
        // A tool button may act through its menu or its default action with no one connected to
        // its own signals. If neither applies, it is judged like other buttons below.
        if (auto* tool = qobject_cast<QToolButton*>(button)) {
            if (tool->menu() ||
                (tool->defaultAction() &&
                 SignalReceivers::count(tool->defaultAction(), SIGNAL(triggered(bool))) > 0))
                return;
        }
        if (button->isCheckable())
            return; // its state is what it acts on
        // A listener to any of these is enough. The sum is only compared with zero, so it does not
        // matter if one connection were counted under both forms of clicked.
        const int listeners = SignalReceivers::count(button, SIGNAL(clicked(bool))) +
                              SignalReceivers::count(button, SIGNAL(clicked())) +
                              SignalReceivers::count(button, SIGNAL(pressed())) +
                              SignalReceivers::count(button, SIGNAL(released()));
        if (listeners == 0)
            fault(iface, QStringLiteral("pressing it does nothing"));
    }

    // Builds the line from window, control and fault, for example: Sales: PushButton "TotalSale"
    // (QPushButton TotalSale): named by its internal name.
    void fault(QAccessibleInterface* iface, const QString& what)
    {
        QString control = roleName(iface->role());
        const QString name = iface->text(QAccessible::Name);
        if (!name.isEmpty())
            control += QStringLiteral(" \"") + name + QLatin1Char('"');
        if (QObject* object = iface->object()) {
            control +=
                QStringLiteral(" (") + QString::fromLatin1(object->metaObject()->className());
            // A control without an object name is placed by its parent's class and name instead.
            if (!object->objectName().isEmpty())
                control += QLatin1Char(' ') + object->objectName();
            else if (QObject* owner = object->parent())
                control += QStringLiteral(" in ") +
                           QString::fromLatin1(owner->metaObject()->className()) +
                           QLatin1Char(' ') + owner->objectName();
            control += QLatin1Char(')');
        }
        m_faults << m_title + QStringLiteral(": ") + control + QStringLiteral(": ") + what;
    }

    // Not owned; it must outlive the walk, which also compares other windows with it.
    QWidget* m_window;
    QString m_title;
    QStringList m_faults;
};

} // namespace

QStringList accessibilityFaults(QWidget* window)
{
    // The Walker lives for this call only, so no faults carry over between windows. The window
    // must not be null: the constructor reads its title.
    return Walker(window).run();
}

} // namespace vostan::test
