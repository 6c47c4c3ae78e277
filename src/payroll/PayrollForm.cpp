#include "payroll/PayrollForm.h"

#include "app/App.h"
#include "ledger/OpenLedger.h"
#include "payroll/PayrollLedger.h"
#include "platform/WindowKeys.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QPainter>
#include <QVBoxLayout>

namespace vostan {

PayrollForm::PayrollForm(const char* name, const QString& title, QSize size, int headerHeight)
    : QWidget(nullptr, Qt::Window), m_headerHeight(headerHeight)
{
    // Escape closes the window, as its Close command does.
    platform::escapeCloses(this);
    setObjectName(QString::fromLatin1(name));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // In the layout rather than over it, so that the window is as wide as
    // all the bar's titles.
    layout->addWidget(Menu::instance().createBar(this));
    m_content = new QWidget(this);
    m_content->setObjectName(QString::fromLatin1(name) + QStringLiteral("Content"));
    m_content->setFixedSize(size);
    m_content->installEventFilter(this);
    layout->addWidget(m_content);
}

void PayrollForm::bringToFront()
{
    show();
    raise();
    activateWindow();
}

void PayrollForm::addFileMenuHandlers(std::function<void()> print,
                                      std::initializer_list<const char*> reportItems)
{
    addMenuHandler(QStringLiteral("FileClose"), [this] {
        close();
        return true;
    });
    addMenuHandler(QStringLiteral("FilePageSetup"), [] {
        if (App* app = App::running())
            app->PgSetup();
        return true;
    });
    addMenuHandler(QStringLiteral("FilePrint"), [print] {
        print();
        return true;
    });
    for (const bool saveAs : {false, true})
        addMenuHandler(saveAs ? QStringLiteral("FileSaveAs") : QStringLiteral("FileSave"),
                       [saveAs] {
                           saveOpenLedger(saveAs);
                           return true;
                       });
    // The payroll reports are the main window's.
    for (const char* item : reportItems)
        addMenuHandler(QString::fromLatin1(item), [item] {
            return openLedgerWindow() && runMainCommand(QString::fromLatin1(item));
        });
}

void PayrollForm::closeEvent(QCloseEvent* event)
{
    // A window that has agreed to close and waits to be deleted asks
    // nothing more: a question's event loop would delete it under itself.
    if (m_closed) {
        event->accept();
        return;
    }
    if (Event_CancelClose()) {
        event->ignore();
        return;
    }
    event->accept();
    m_closed = true;
    // A closed window is gone: the next reach makes a new one.
    platform::releaseInstance(this);
}

bool PayrollForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_content && event->type() == QEvent::Paint) {
        QPainter painter(m_content);
        payroll::paintFormBands(painter, *m_content, m_headerHeight);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vostan
