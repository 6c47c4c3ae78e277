#include "app/Accessibility.h"

#include "app/AccessibleTable.h"
#include "app/PictureWell.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QComboBox>
#include <QHash>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTabBar>
#include <QTableView>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QWindow>

#include <memory>

namespace vostan {
namespace {

QString withoutMnemonic(QString text)
{
    // "&File" reads "File"; "&&" stands for one ampersand.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// One menu title as one bar shows it.
class BarItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    BarItemAccessible(QMenuBar* bar, QAction* action) : m_bar(bar), m_action(action) {}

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
        s.focused = m_bar->activeAction() == m_action;
        s.disabled = !m_action->isEnabled();
        s.hasPopup = m_action->menu() != nullptr;
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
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
            if (m_action->menu() && m_action->menu()->isVisible())
                m_action->menu()->hide();
            else
                m_bar->setActiveAction(m_action);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QMenuBar> m_bar;
    QPointer<QAction> m_action;
};

// A bar whose children are its own title items.
class BarAccessible : public QAccessibleWidget {
public:
    explicit BarAccessible(QMenuBar* bar)
        : QAccessibleWidget(bar, QAccessible::MenuBar), m_items(std::make_shared<Items>())
    {
        // The bar's items go with the bar.  This runs before the cache drops
        // the bar's own interface; an item the cache has dropped already
        // (as it does when the program ends) is left alone.
        QObject::connect(bar, &QObject::destroyed, [items = m_items] {
            for (const Item& item : std::as_const(*items)) {
                if (QAccessible::accessibleInterface(item.id) == item.iface)
                    QAccessible::deleteAccessibleInterface(item.id);
            }
            items->clear();
        });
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
        const auto found = m_items->constFind(action);
        if (found != m_items->constEnd() &&
            QAccessible::accessibleInterface(found->id) == found->iface)
            return found->iface;
        auto* item = new BarItemAccessible(bar(), action);
        m_items->insert(action, {QAccessible::registerAccessibleInterface(item), item});
        return item;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child || !bar())
            return -1;
        for (auto it = m_items->constBegin(); it != m_items->constEnd(); ++it) {
            if (it->iface == child)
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
    struct Item {
        QAccessible::Id id = 0;
        QAccessibleInterface* iface = nullptr;
    };
    using Items = QHash<QAction*, Item>;

    QMenuBar* bar() const { return qobject_cast<QMenuBar*>(object()); }

    std::shared_ptr<Items> m_items;
};

// A plain QWidget: when it is a window, a frame, or a dialog when it
// carries the dialog flag, named by its title (QAccessibleWidget reads a
// window's title); else a plain container as Qt has it.  Decided each time
// asked: the window flags are often set after the widget was first seen.
class PlainWidgetAccessible : public QAccessibleWidget {
public:
    explicit PlainWidgetAccessible(QWidget* widget) : QAccessibleWidget(widget) {}

    QAccessible::Role role() const override
    {
        if (!widget()->isWindow())
            return QAccessibleWidget::role();
        const Qt::WindowType type = widget()->windowType();
        return type == Qt::Dialog || type == Qt::Sheet ? QAccessible::Dialog : QAccessible::Window;
    }
};

// A dialog.  One without a title (a message, a progress window, a sheet)
// reads its message: the first text it shows that is not a control's
// caption, read afresh each time.
class DialogAccessible : public QAccessibleWidget {
public:
    explicit DialogAccessible(QWidget* dialog) : QAccessibleWidget(dialog, QAccessible::Dialog) {}

    QString text(QAccessible::Text t) const override
    {
        const QString own = QAccessibleWidget::text(t);
        if (t != QAccessible::Name || !own.trimmed().isEmpty())
            return own;
        const auto labels = widget()->findChildren<QLabel*>();
        for (const QLabel* label : labels) {
            if (label->window() != widget() || !label->isVisibleTo(widget()) || label->buddy())
                continue;
            const QString shown =
                label->textFormat() == Qt::RichText ||
                        (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()))
                    ? QTextDocumentFragment::fromHtml(label->text()).toPlainText()
                    : label->text();
            if (!shown.trimmed().isEmpty())
                return shown.simplified();
        }
        return own;
    }
};

// One of the program's messages (a question, a notice, an error), or a
// message box the dialog seam shows: an alert,
// which a screen reader announces as it comes up, reading its text, the
// headline and the detail line, as the alert's description.  (A plain
// dialog is only entered, never announced.)
class MessageAccessible : public DialogAccessible {
public:
    explicit MessageAccessible(QWidget* message) : DialogAccessible(message) {}

    QAccessible::Role role() const override { return QAccessible::AlertMessage; }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return shownText();
        if (t != QAccessible::Description)
            return DialogAccessible::text(t);
        const QString own = widget()->accessibleDescription();
        return own.isEmpty() ? shownText() : own;
    }

private:
    // What the message says: every text it shows that is not a control's
    // caption, in order, read afresh each time.
    QString shownText() const
    {
        QStringList lines;
        const auto labels = widget()->findChildren<QLabel*>();
        for (const QLabel* label : labels) {
            if (label->window() != widget() || !label->isVisibleTo(widget()) || label->buddy())
                continue;
            const QString shown =
                label->textFormat() == Qt::RichText ||
                        (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()))
                    ? QTextDocumentFragment::fromHtml(label->text()).toPlainText()
                    : label->text();
            if (!shown.trimmed().isEmpty())
                lines << shown.simplified();
        }
        return lines.join(QLatin1Char(' '));
    }
};

// A combo box named by its label, its current text as its value.
class ComboAccessible : public QAccessibleWidget {
public:
    explicit ComboAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return box()->isEditable() && box()->lineEdit() ? box()->lineEdit()->text()
                                                            : box()->currentText();
        // The accessible name, else the caption of the label whose buddy
        // this is.
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return box()->lineEdit() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override
    {
        if (index == 0) {
            // The list that drops down reads as the box it belongs to.
            QAbstractItemView* list = box()->view();
            const QString name = text(QAccessible::Name);
            if (list && list->accessibleName().isEmpty() && !name.isEmpty())
                list->setAccessibleName(name);
            return QAccessible::queryAccessibleInterface(list);
        }
        if (index == 1 && box()->lineEdit()) {
            // The field one types into reads as the box it belongs to.
            QLineEdit* field = box()->lineEdit();
            const QString name = text(QAccessible::Name);
            if (field->accessibleName().isEmpty() && !name.isEmpty())
                field->setAccessibleName(name);
            return QAccessible::queryAccessibleInterface(field);
        }
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        if (child->object() == box()->view())
            return 0;
        if (box()->lineEdit() && child->object() == box()->lineEdit())
            return 1;
        return -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = box()->view() && box()->view()->isVisible();
        s.editable = box()->isEditable();
        return s;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& name) override
    {
        if (name != showMenuAction() && name != pressAction())
            return QAccessibleWidget::doAction(name);
        if (box()->view() && box()->view()->isVisible())
            box()->hidePopup();
        else
            box()->showPopup();
    }

private:
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
};

// A label.  Its name is its accessible name when it has one ("Cash
// Balance" showing "$ 954.33"), else the text it shows; the text it shows is
// always its value, and its description when the name is another, read
// afresh each time.  (Qt's own label reads only the name, and is created
// once, often before the window names the label.)
class LabelAccessible : public QAccessibleWidget {
public:
    explicit LabelAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QAccessible::Role role() const override
    {
        return shown().isEmpty() && !label()->pixmap().isNull() ? QAccessible::Graphic
                                                                : QAccessible::StaticText;
    }

    QString text(QAccessible::Text t) const override
    {
        const QString own = QAccessibleWidget::text(t);
        switch (t) {
        case QAccessible::Name:
            return label()->accessibleName().isEmpty() ? shown() : own;
        case QAccessible::Value:
            return shown();
        case QAccessible::Description:
            if (own.isEmpty() && !label()->accessibleName().isEmpty() &&
                label()->accessibleName() != shown())
                return shown();
            return own;
        default:
            return own;
        }
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto found = QAccessibleWidget::relations(match);
        if ((match & QAccessible::Labelled) && label()->buddy()) {
            if (QAccessibleInterface* buddy =
                    QAccessible::queryAccessibleInterface(label()->buddy()))
                found.append({buddy, QAccessible::Labelled});
        }
        return found;
    }

private:
    QLabel* label() const { return static_cast<QLabel*>(widget()); }

    // The text as a reader would say it: no mnemonic marks, no markup.
    QString shown() const
    {
        QString text = label()->text();
        const bool rich = label()->textFormat() == Qt::RichText ||
                          (label()->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
        if (rich)
            return QTextDocumentFragment::fromHtml(text).toPlainText();
        if (label()->buddy())
            text = withoutMnemonic(text);
        return text;
    }
};

// One page tab.  Qt's own tab reads as focused whenever it is the current
// page, wherever the focus is; here it is focused only while its bar has
// the focus, and selected while it is the current page.
class PageTabAccessible : public WidgetPartAccessible, public QAccessibleActionInterface {
public:
    PageTabAccessible(QTabBar* bar, int index) : m_bar(bar), m_index(index) {}

    bool isValid() const override { return m_bar && m_index < m_bar->count(); }
    QWidget* owner() const override { return m_bar; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        if (t == QAccessible::Name) {
            const QString own = m_bar->accessibleTabName(m_index);
            return own.isEmpty() ? withoutMnemonic(m_bar->tabText(m_index)) : own;
        }
        if (t == QAccessible::Description)
            return m_bar->tabToolTip(m_index);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        return m_bar->tabRect(m_index).translated(m_bar->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        const bool current = m_bar->currentIndex() == m_index;
        s.invisible = !m_bar->isVisible() || !m_bar->tabRect(m_index).isValid() ||
                      !m_bar->isTabVisible(m_index);
        s.disabled = !m_bar->isEnabled() || !m_bar->isTabEnabled(m_index);
        s.focusable = m_bar->focusPolicy() != Qt::NoFocus;
        s.focused = current && m_bar->hasFocus();
        s.selectable = true;
        s.selected = current;
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        if (name == pressAction() && isValid() && m_bar->isTabEnabled(m_index))
            m_bar->setCurrentIndex(m_index);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    int index() const { return m_index; }

private:
    QPointer<QTabBar> m_bar;
    int m_index;
};

// A bar of page tabs: its tabs, then its scroll buttons, as Qt has them.
class TabBarAccessible : public QAccessibleWidget {
public:
    explicit TabBarAccessible(QTabBar* bar) : QAccessibleWidget(bar, QAccessible::PageTabList) {}
    ~TabBarAccessible() override
    {
        for (const QAccessible::Id id : std::as_const(m_tabs))
            if (QAccessible::accessibleInterface(id))
                QAccessible::deleteAccessibleInterface(id);
    }
    TabBarAccessible(const TabBarAccessible&) = delete;
    TabBarAccessible& operator=(const TabBarAccessible&) = delete;

    int childCount() const override
    {
        return bar() ? bar()->count() + static_cast<int>(scrollButtons().size()) : 0;
    }
    QAccessibleInterface* child(int index) const override
    {
        if (!bar() || index < 0)
            return nullptr;
        if (index < bar()->count()) {
            if (const auto found = m_tabs.constFind(index); found != m_tabs.constEnd())
                if (QAccessibleInterface* known = QAccessible::accessibleInterface(*found))
                    return known;
            auto* tab = new PageTabAccessible(bar(), index);
            m_tabs.insert(index, QAccessible::registerAccessibleInterface(tab));
            return tab;
        }
        const QList<QToolButton*> buttons = scrollButtons();
        const int button = index - bar()->count();
        return button < buttons.size() ? QAccessible::queryAccessibleInterface(buttons.at(button))
                                       : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child || !bar())
            return -1;
        if (const auto* tab = dynamic_cast<const PageTabAccessible*>(child))
            return tab->isValid() && tab->parent() == this ? tab->index() : -1;
        const int button =
            static_cast<int>(scrollButtons().indexOf(qobject_cast<QToolButton*>(child->object())));
        return button >= 0 ? bar()->count() + button : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        if (!bar())
            return nullptr;
        const int at = bar()->tabAt(bar()->mapFromGlobal(QPoint(x, y)));
        return at >= 0 ? child(at) : nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        return bar() && bar()->hasFocus() && bar()->currentIndex() >= 0
                   ? child(bar()->currentIndex())
                   : nullptr;
    }

private:
    QTabBar* bar() const { return qobject_cast<QTabBar*>(object()); }
    QList<QToolButton*> scrollButtons() const
    {
        return bar()->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
    }

    mutable QHash<int, QAccessible::Id> m_tabs;
};

// A picture well: a button whose press opens the picture chooser, as a
// click on it does (Qt would read it as a label, which nothing operates).
class WellAccessible : public QAccessibleWidget {
public:
    explicit WellAccessible(PictureWell* well) : QAccessibleWidget(well, QAccessible::Button) {}

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        if (name != pressAction())
            return QAccessibleWidget::doAction(name);
        // Queued: the chooser runs modally, and the assistive tool's call
        // returns before it.
        QMetaObject::invokeMethod(static_cast<PictureWell*>(widget()), &PictureWell::activate,
                                  Qt::QueuedConnection);
    }
};

QAccessibleInterface* programFactory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("vostan::PictureWell")) {
        if (auto* well = qobject_cast<PictureWell*>(object))
            return new WellAccessible(well);
    } else if (className == QLatin1String("QMenuBar")) {
        if (auto* bar = qobject_cast<QMenuBar*>(object))
            return new BarAccessible(bar);
    } else if (className == QLatin1String("QComboBox")) {
        if (auto* box = qobject_cast<QComboBox*>(object))
            return new ComboAccessible(box);
    } else if (className == QLatin1String("QLabel")) {
        if (auto* label = qobject_cast<QLabel*>(object))
            return new LabelAccessible(label);
    } else if (className == QLatin1String("QTabBar")) {
        if (auto* bar = qobject_cast<QTabBar*>(object))
            return new TabBarAccessible(bar);
    } else if (className == QLatin1String("QTableView")) {
        if (auto* table = qobject_cast<QTableView*>(object))
            return newTableAccessible(table);
    } else if (className == QLatin1String("vostan::MessageFrame") ||
               className == QLatin1String("QMessageBox")) {
        return new MessageAccessible(static_cast<QWidget*>(object));
    } else if (className == QLatin1String("QDialog")) {
        return new DialogAccessible(static_cast<QWidget*>(object));
    } else if (className == QLatin1String("QWidget")) {
        return new PlainWidgetAccessible(static_cast<QWidget*>(object));
    }
    return nullptr;
}

} // namespace

void installAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(programFactory);
        return true;
    }();
    (void)installed;
}

} // namespace vostan
