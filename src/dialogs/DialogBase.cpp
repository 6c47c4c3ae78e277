#include "dialogs/DialogBase.h"

#include <QAbstractButton>
#include <memory>

#include "platform/DialogSeam.h"

#include <QCloseEvent>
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

DialogBase::DialogBase(QWidget* parent) : QDialog(parent) {}

void DialogBase::adoptParent(QWidget* parent)
{
    if (parent && parent != parentWidget())
        setParent(parent, windowFlags());
}

int DialogBase::showModal(QWidget* parent)
{
    adoptParent(parent);
    // A window already on screen would not become modal by being shown again.
    if (isVisible())
        hide();
    setWindowModality(m_modalKind);
    return platform::execDialog(*this);
}

void DialogBase::showWithoutWaiting(QWidget* parent)
{
    adoptParent(parent);
    if (isVisible())
        hide();
    setWindowModality(Qt::NonModal);
    show();
    raise();
    activateWindow();
}

void DialogBase::endOnClose(std::function<void()> release)
{
    m_release = std::move(release);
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
    m_defaultButton = button;
}

void DialogBase::setCancelButton(QPushButton* button)
{
    m_cancelButton = button;
}

namespace {
// A button a key may press: one the window has not hidden or disabled.
bool canPress(const QPushButton* button)
{
    return button && !button->isHidden() && button->isEnabled();
}
} // namespace

void DialogBase::keyPressEvent(QKeyEvent* event)
{
    const bool plain = event->modifiers() == Qt::NoModifier ||
                       (event->modifiers() == Qt::KeypadModifier && event->key() == Qt::Key_Enter);
    if (plain && event->key() == Qt::Key_Escape) {
        // Escape is the cancel button's: a window without one (or with it
        // hidden) has no answer for it.
        if (canPress(m_cancelButton))
            m_cancelButton->click();
        event->accept();
        return;
    }
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        m_defaultButton) {
        if (canPress(m_defaultButton))
            m_defaultButton->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void DialogBase::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
    if (event->isAccepted() && m_release) {
        auto release = std::move(m_release);
        m_release = nullptr;
        release();
        deleteLater();
    }
}

} // namespace vostan
