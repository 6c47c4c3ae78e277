#include "platform/KeyboardFocus.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace vostan::platform {
namespace {

class KeyboardFocusFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* view = qobject_cast<QAbstractItemView*>(watched);
        if (!view)
            return QObject::eventFilter(watched, event);
        // Before the list first shows, whoever made it.
        if (event->type() == QEvent::Polish)
            view->setTabKeyNavigation(false);
        // Ctrl+Tab leaves a list as plain Tab does.
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
            if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
                (modifiers & Qt::ControlModifier)) {
                QKeyEvent plain(QEvent::KeyPress, key->key(), modifiers & ~Qt::ControlModifier);
                QCoreApplication::sendEvent(view, &plain);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void installKeyboardFocus()
{
    static KeyboardFocusFilter* filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new KeyboardFocusFilter(qApp);
    qApp->installEventFilter(filter);
}

void chainTabOrder(const QList<QWidget*>& controls)
{
    for (qsizetype i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls.at(i - 1), controls.at(i));
}

} // namespace vostan::platform
