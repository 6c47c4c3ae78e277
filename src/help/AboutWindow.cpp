#include "help/AboutWindow.h"

#include "app/App.h"
#include "app/Pictures.h"
#include "file/OpenFile.h"
#include "ledger/LedgerWindow.h"

#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace vostan {

namespace {
QPointer<AboutWindow> g_about;
}

AboutWindow& AboutWindow::instance()
{
    if (!g_about)
        g_about = new AboutWindow;
    return *g_about;
}

AboutWindow* AboutWindow::current()
{
    return g_about.data();
}

AboutWindow::AboutWindow()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("AboutWindow"));
    setWindowTitle(QStringLiteral("About Vostan"));
    auto* emblem = new QLabel(this);
    emblem->setObjectName(QStringLiteral("Canvas1"));
    emblem->setPixmap(Pictures::Vostan64());
    emblem->setAccessibleName(QStringLiteral("Vostan emblem"));
    emblem->setAlignment(Qt::AlignCenter);
    auto* name = new QLabel(QStringLiteral("Vostan"), this);
    name->setObjectName(QStringLiteral("ProductName"));
    name->setAlignment(Qt::AlignCenter);
    QFont big = name->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    name->setFont(big);
    auto* version = new QLabel(QStringLiteral("Version ") + App::versionText(), this);
    version->setObjectName(QStringLiteral("Version"));
    version->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(emblem);
    layout->addWidget(name);
    layout->addWidget(version);

    m_timer1.setSingleShot(true);
    m_timer1.setInterval(2000);
    connect(&m_timer1, &QTimer::timeout, this, &AboutWindow::Timer1_Action);

    addMenuHandler(QStringLiteral("FileClose"), [this] {
        close();
        return true;
    });
}

AboutWindow::~AboutWindow()
{
    if (App* app = App::running())
        app->aboutWindowOpen = false;
}

void AboutWindow::showAsSplash()
{
    m_startupPending = true;
    // A ledger handed over at launch (a double-click in the file manager)
    // opens at once: the splash closes without waiting its two seconds.
    const App* app = App::running();
    m_timer1.setInterval(app && app->dropFlag ? 0 : 2000);
    show();
}

void AboutWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The timer runs from the moment the window opens, unless the About
    // command switched it off first.
    if (m_startupPending && !m_timer1.isActive())
        m_timer1.start();
}

void AboutWindow::Timer1_Action()
{
    m_timer1.stop();
    m_startupPending = false;
    close();
    openFile(LedgerWindow::instance());
}

void AboutWindow::Event_Activate()
{
    m_wasActive = true;
    if (App* app = App::running())
        app->aboutWindowOpen = true;
}

void AboutWindow::Event_Close()
{
    if (App* app = App::running())
        app->aboutWindowOpen = false;
}

void AboutWindow::Event_Deactivate()
{
    close();
}

void AboutWindow::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    if (isActiveWindow())
        Event_Activate();
    else if (m_wasActive && isVisible())
        Event_Deactivate();
}

void AboutWindow::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
    if (!event->isAccepted())
        return;
    Event_Close();
    m_timer1.stop();
    // A splash that closes before its timer fired (it lost the focus, or the
    // About command took it over) still brings up the start-up ledger, so
    // that start-up always ends with the main window on screen.  A close
    // that is part of opening another ledger leaves that to the open.
    if (m_startupPending) {
        App* app = App::running();
        const bool replacing = app && (app->openFlag || app->dropFlag || app->newFlag);
        if (replacing) {
            m_startupPending = false;
        } else {
            QTimer::singleShot(0, [] {
                if (LedgerWindow* main = LedgerWindow::current(); !main || !main->isVisible())
                    openFile(LedgerWindow::instance());
            });
            m_startupPending = false;
        }
    }
}

} // namespace vostan
