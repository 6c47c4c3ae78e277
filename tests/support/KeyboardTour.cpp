#include "support/KeyboardTour.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>

namespace vostan::test {
namespace {

bool takesTab(const QWidget* w, const QWidget* window)
{
    return w->window() == window && w->isVisible() && w->isEnabled() &&
           (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

// Other controls Tab could go to besides this one.
bool hasOtherStops(QWidget* window, QWidget* control)
{
    for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
        if (takesTab(w, window) && controlOf(w) != control)
            return true;
    }
    return false;
}

// Two controls stand on one line when they share at least half the height
// of the smaller.
bool onOneLine(const QRect& a, const QRect& b)
{
    const int shared = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) + 1;
    return 2 * shared >= std::min(a.height(), b.height());
}

QRect placeIn(const QWidget* window, const QWidget* control)
{
    return {control->mapTo(window, QPoint(0, 0)), control->size()};
}

// A part of a compound control that is reached and read as that control.
bool isPartOfAnother(const QWidget* w)
{
    for (const QWidget* up = w->parentWidget(); up && !up->isWindow(); up = up->parentWidget()) {
        if (qobject_cast<const QComboBox*>(up) || qobject_cast<const QAbstractSpinBox*>(up) ||
            qobject_cast<const QAbstractItemView*>(up) || qobject_cast<const QLineEdit*>(up) ||
            qobject_cast<const QTabBar*>(up) || qobject_cast<const QScrollBar*>(up))
            return true;
    }
    return false;
}

bool isOperated(QWidget* w)
{
    if (auto* field = qobject_cast<QLineEdit*>(w))
        return !field->isReadOnly();
    if (auto* text = qobject_cast<QPlainTextEdit*>(w))
        return !text->isReadOnly();
    if (auto* text = qobject_cast<QTextEdit*>(w))
        return !text->isReadOnly();
    if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractItemView*>(w) ||
        qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
        qobject_cast<QTabBar*>(w))
        return true;
    // The program's own pressable pictures read as buttons.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return iface && iface->role() == QAccessible::PushButton;
}

// "&Post" shows its key underlined.
bool hasMnemonic(const QString& caption)
{
    return !QKeySequence::mnemonic(caption).isEmpty();
}

// A key the control shows (its mnemonic, or the key written in its tooltip)
// that presses it.
bool hasShownShortcut(QWidget* window, QWidget* w)
{
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        const QKeySequence key = button->shortcut();
        if (!key.isEmpty() && (hasMnemonic(button->text()) ||
                               button->toolTip().contains(key.toString(QKeySequence::NativeText))))
            return true;
    }
    // A command of the window whose key the tooltip names.
    const QString tip = w->toolTip();
    if (!tip.isEmpty()) {
        for (QAction* action : window->findChildren<QAction*>()) {
            for (const QKeySequence& key : action->shortcuts()) {
                if (!key.isEmpty() && action->isEnabled() &&
                    tip.contains(key.toString(QKeySequence::NativeText)))
                    return true;
            }
        }
    }
    // A label's mnemonic moves the focus to the control it labels.
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->buddy() == w && label->isVisible() && hasMnemonic(label->text()))
            return true;
    }
    return false;
}

bool reachedByTab(const KeyboardTour& tour, QWidget* w)
{
    for (const QPointer<QWidget>& stop : tour.stops) {
        if (stop && (stop == w || stop->focusProxy() == w || w->focusProxy() == stop))
            return true;
    }
    return false;
}

// The other choices a radio button's arrow keys move among.
QList<QAbstractButton*> choicesOf(QAbstractButton* button)
{
    if (QButtonGroup* group = button->group())
        return group->buttons();
    QList<QAbstractButton*> choices;
    if (!button->autoExclusive() || !button->parentWidget())
        return choices;
    for (QAbstractButton* other :
         button->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
        if (other->autoExclusive() && other->isCheckable() && !other->group())
            choices.append(other);
    }
    return choices;
}

} // namespace

QString describe(const QWidget* control)
{
    if (!control)
        return QStringLiteral("(gone)");
    QString text = QString::fromLatin1(control->metaObject()->className()).section(u':', -1);
    if (!control->objectName().isEmpty())
        text += QLatin1Char(' ') + control->objectName();
    else if (!control->accessibleName().isEmpty())
        text += QStringLiteral(" \"") + control->accessibleName() + QLatin1Char('"');
    else if (auto* button = qobject_cast<const QAbstractButton*>(control))
        text += QStringLiteral(" \"") + button->text() + QLatin1Char('"');
    return text;
}

QWidget* controlOf(QWidget* part)
{
    QWidget* control = part;
    for (QWidget* up = part; up && !up->isWindow(); up = up->parentWidget()) {
        if (qobject_cast<QComboBox*>(up) || qobject_cast<QAbstractSpinBox*>(up) ||
            qobject_cast<QAbstractItemView*>(up))
            control = up;
    }
    return control;
}

namespace {

bool offeredToTheUser(QWidget* window, QWidget* w)
{
    return w->window() == window && w->isVisible() && w->isEnabled() && !isPartOfAnother(w) &&
           isOperated(w);
}

} // namespace

KeyboardTour tourByTab(QWidget* window)
{
    KeyboardTour tour;
    QPointer<QWidget> alive(window);
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != window || !focus->isVisible()) {
        for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
            if (takesTab(w, window)) {
                w->setFocus(Qt::TabFocusReason);
                break;
            }
        }
        focus = QApplication::focusWidget();
    }
    if (!focus || focus->window() != window)
        return tour; // nothing in the window takes the focus
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (offeredToTheUser(window, w))
            tour.offered.append(w);
    }
    QWidget* const first = controlOf(focus);
    QWidget* at = first;
    for (int press = 0; press < 400; ++press) {
        tour.stops.append(at);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        if (!alive || !alive->isVisible()) {
            tour.faults << QStringLiteral("Tab in ") + describe(at) + QStringLiteral(" closed it");
            break;
        }
        // A message the field showed on losing the focus has come and gone:
        // the window is the active one again, as when the user closes it.
        if (QApplication::activeWindow() != window) {
            window->activateWindow();
            QApplication::setActiveWindow(window);
        }
        QWidget* now = QApplication::focusWidget();
        if (!now || now->window() != window) {
            tour.faults << QStringLiteral("Tab from ") + describe(at) +
                               QStringLiteral(" left the window");
            break;
        }
        QWidget* next = controlOf(now);
        if (next == at) {
            if (hasOtherStops(window, at))
                tour.faults << QStringLiteral("Tab stays in ") + describe(at);
            break;
        }
        if (next == first)
            break;
        if (tour.stops.contains(next)) {
            tour.faults << QStringLiteral("Tab from ") + describe(at) +
                               QStringLiteral(" goes back to ") + describe(next) +
                               QStringLiteral(", never to ") + describe(first);
            break;
        }
        at = next;
    }
    return tour;
}

QStringList keysThatStayInLists(QWidget* window, const KeyboardTour& tour)
{
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* name;
    };
    static const Key keys[]{
        {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
        {Qt::Key_Tab, Qt::ControlModifier, "Ctrl+Tab"},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Tab"},
    };
    QStringList faults;
    const QPointer<QWidget> alive(window);
    for (const QPointer<QWidget>& stop : tour.stops) {
        auto* list = qobject_cast<QAbstractItemView*>(stop.data());
        if (!list || !list->isVisible() || !hasOtherStops(window, list))
            continue;
        for (const Key& key : keys) {
            window->activateWindow();
            QApplication::setActiveWindow(window);
            list->setFocus(Qt::TabFocusReason);
            QTest::keyClick(QApplication::focusWidget(), key.key, key.modifiers);
            QCoreApplication::processEvents();
            if (!alive || !list->isVisible())
                return faults;
            QWidget* now = QApplication::focusWidget();
            if (now && controlOf(now) == list)
                faults << QLatin1String(key.name) + QStringLiteral(" stays in ") + describe(list);
        }
    }
    return faults;
}

QStringList unreachedControls(QWidget* window, const KeyboardTour& tour)
{
    QStringList unreached;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // A control that went off as Tab passed a field before it is as
        // out of reach as one Tab skips: the user saw it on.
        if (!offeredToTheUser(window, w) && !tour.offered.contains(w))
            continue;
        if (reachedByTab(tour, w) || hasShownShortcut(window, w))
            continue;
        if (auto* radio = qobject_cast<QRadioButton*>(w)) {
            const QList<QAbstractButton*> choices = choicesOf(radio);
            if (std::any_of(choices.begin(), choices.end(),
                            [&](QAbstractButton* other) { return reachedByTab(tour, other); }))
                continue;
        }
        unreached << describe(w);
    }
    return unreached;
}

QStringList unreachedOnceEnabled(QWidget* window)
{
    // Tab goes along the window's focus chain to the controls that take it
    // and are enabled: a disabled control on the chain that takes Tab is
    // reached once it is enabled.  (Enabling it for a real tour would not
    // hold: the form's own checks turn it off again as the focus moves.)
    QSet<const QWidget*> chain;
    for (QWidget* w = window->nextInFocusChain(); w && w != window && chain.size() < 10000;
         w = w->nextInFocusChain())
        chain.insert(w);
    const auto takesTabOnceEnabled = [&chain](QWidget* w) {
        QWidget* target = w;
        while (target->focusProxy())
            target = target->focusProxy();
        return chain.contains(target) && (target->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
    };
    QStringList unreached;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window || !w->isVisible() || w->isEnabled() ||
            (w->parentWidget() && !w->parentWidget()->isEnabled()) || isPartOfAnother(w) ||
            !isOperated(w))
            continue;
        if (takesTabOnceEnabled(w) || hasShownShortcut(window, w))
            continue;
        if (auto* radio = qobject_cast<QRadioButton*>(w)) {
            const QList<QAbstractButton*> choices = choicesOf(radio);
            if (std::any_of(choices.begin(), choices.end(), [&](QAbstractButton* other) {
                    return other != radio && takesTabOnceEnabled(other);
                }))
                continue;
        }
        unreached << describe(w) + QStringLiteral(" (once enabled)");
    }
    return unreached;
}

QStringList outOfReadingOrder(QWidget* window, const KeyboardTour& tour)
{
    QList<const QWidget*> stops;
    for (const QPointer<QWidget>& stop : tour.stops) {
        if (stop)
            stops.append(stop);
    }
    if (stops.size() < 2)
        return {};
    // Tab goes round: the tour is read from the control that comes first
    // on the window, and the step from the last back to it is no fault.
    const auto reading = [window](const QWidget* a, const QWidget* b) {
        const QRect ra = placeIn(window, a);
        const QRect rb = placeIn(window, b);
        if (onOneLine(ra, rb))
            return ra.left() < rb.left();
        return ra.top() < rb.top();
    };
    const auto first = std::min_element(stops.begin(), stops.end(), reading);
    std::rotate(stops.begin(), first, stops.end());
    QStringList faults;
    for (qsizetype i = 1; i < stops.size(); ++i) {
        const QWidget* before = stops.at(i - 1);
        const QWidget* after = stops.at(i);
        const QRect a = placeIn(window, before);
        const QRect b = placeIn(window, after);
        const bool above = b.bottom() < a.top();
        const bool sameLine = onOneLine(a, b);
        // The buttons along a window's foot are one row of choices, taken
        // in the order the desktop's dialogs take theirs.
        const bool buttonRow =
            qobject_cast<const QPushButton*>(before) && qobject_cast<const QPushButton*>(after);
        const bool leftOnTheLine = sameLine && b.right() < a.left() && !buttonRow;
        if (above || leftOnTheLine)
            faults << describe(before) + QStringLiteral(" -> ") + describe(after) +
                          (above ? QStringLiteral(" (up)") : QStringLiteral(" (back left)"));
    }
    return faults;
}

} // namespace vostan::test
