#include "dialogs/DialogBase.h"

#include <QAbstractButton>
#include <memory>

#include "platform/DialogSeam.h"
#include "platform/WindowKeys.h"
#include "platform/WindowPlacement.h"

#include <QCloseEvent>
#include <QHash>
#include <QKeyEvent>
#include <QPushButton>

namespace vostan {

void onChosen(QAbstractButton* button, std::function<void()> handler)
{
    // The click that follows a toggle must not run the handler twice.
    auto toggled = std::make_shared<bool>(false);
    QObject::connect(button, &QAbstractButton::toggled, button, [toggled, handler](bool chosen) {
        if (!chosen)
            return;
        *toggled = true;
        handler();
    });
    QObject::connect(button, &QAbstractButton::clicked, button, [toggled, handler] {
        if (!*toggled)
            handler();
        *toggled = false;
    });
}

namespace {

// The windows whose modal run is going on, each with whether it was closed
// during the run.  One closed then (its close box, Escape, a button that
// closes) ends when the run is over, not before: the caller of showModal
// reads the answer from the window after the run, and event processing
// within the run (a nested loop, a progress window) would otherwise have
// deleted it by then.
QHash<const DialogBase*, bool>& modalRuns()
{
    static QHash<const DialogBase*, bool> runs;
    return runs;
}

} // namespace

DialogBase::DialogBase(QWidget* parent) : QDialog(parent) {}

void DialogBase::adoptParent(QWidget* parent)
{
    // Meant for a window that is hidden, it opens over the nearest shown
    // one; meant for the main window, over the window in front.
    QWidget* owner = platform::ownerInFront(parent ? parent : parentWidget());
    if (owner && owner != parentWidget())
        setParent(owner, windowFlags());
}

void DialogBase::hideForShowing()
{
    if (!isVisible())
        return;
    // A window shown a moment ago (one that is on screen as soon as it is
    // referred to) may not have reached the screen yet: the window manager
    // has not taken it.  Taken back and given again at once, it was now and
    // then never put on the screen, and the program waited behind a modal
    // window nobody could see.  Such a window gives up its native window,
    // so that the next showing is a first one for the window manager.
    const bool reachedTheScreen = testAttribute(Qt::WA_Mapped);
    hide();
    if (!reachedTheScreen)
        destroy();
}

int DialogBase::showModal(QWidget* parent)
{
    // Over the window in front when the main window's command was chosen
    // there.  It then stands for a window that is not its own, which must
    // not change under it: the whole program waits for it.
    QWidget* wanted = parent ? parent : parentWidget();
    QWidget* owner = platform::ownerInFront(wanted);
    // A window already on screen would not become modal by being shown again.
    hideForShowing();
    if (owner && owner != parentWidget())
        setParent(owner, windowFlags());
    setWindowModality(owner && wanted && owner->window() != wanted->window() ? Qt::ApplicationModal
                                                                             : m_modalKind);
    const QPointer<DialogBase> self(this);
    const bool outermost = !modalRuns().contains(this);
    if (outermost)
        modalRuns().insert(this, false);
    const int result = platform::execDialog(*this);
    if (outermost) {
        // Taken even when the window went some other way during the run.
        const bool closed = modalRuns().take(this);
        if (closed && self)
            deleteLater();
    }
    return result;
}

void DialogBase::showWithoutWaiting(QWidget* parent)
{
    hideForShowing();
    adoptParent(parent);
    setWindowModality(Qt::NonModal);
    show();
    raise();
    activateWindow();
}

QPushButton* DialogBase::addButton(const QString& name, const QString& caption, const QRect& place)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setGeometry(place);
    button->setAutoDefault(false);
    return button;
}

void DialogBase::setDefaultButton(QPushButton* button)
{
    button->setDefault(true);
    platform::WindowKeys::of(this).setDefaultButton(button);
}

void DialogBase::setCancelButton(QPushButton* button)
{
    platform::WindowKeys::of(this).setCancelButton(button);
}

void DialogBase::keyPressEvent(QKeyEvent* event)
{
    // The window's keys answered Escape already when it has a button for
    // it; without one Escape does nothing (a progress window cannot be
    // dismissed), never the dialog's own reject.
    if (event->key() == Qt::Key_Escape &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void DialogBase::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
    // The one window of its class ends when it closes: the next reach
    // starts again from the layout.
    if (event->isAccepted() && platform::releaseInstance(this)) {
        const auto run = modalRuns().find(this);
        if (run != modalRuns().end())
            *run = true;
        else
            deleteLater();
    }
}

} // namespace vostan
