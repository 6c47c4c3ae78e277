/*
 * Builds the application and its main window for each test and takes them down again. SetUp
 * creates the App, lets the test adjust it through appStarted, and only then asks for the ledger
 * window. TearDown closes the windows while the App still exists, then destroys it.
 */
#include "WindowFixture.h"

#include "support/BooksFixture.h"

#include "entry/EntryForm.h"
#include "entry/GenEntry.h"
#include "entry/Receipts.h"
#include "payables/Unpaids.h"
#include "platform/OneInstance.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>

namespace vostan::test {

namespace {

// A window with a changed mark asks before it closes; a test's windows are
// thrown away unasked.
void setMarkAside(QWidget* window)
{
    // A window of none of these classes is closed with no mark to clear.
    if (auto* main = qobject_cast<LedgerWindow*>(window))
        main->setContentsChanged(false);
    else if (auto* form = qobject_cast<EntryForm*>(window))
        form->setContentsChanged(false);
    else if (auto* general = qobject_cast<GenEntry*>(window))
        general->setContentsChanged(false);
    else if (auto* sheet = qobject_cast<Receipts*>(window))
        sheet->setContentsChanged(false);
    else if (auto* bills = qobject_cast<Unpaids*>(window))
        bills->setContentsChanged(false);
}

void closeAll(const QList<QWidget*>& windows)
{
    // Closing one window may delete another in the list; a QPointer turns null then, and the loop
    // skips it.
    QList<QPointer<QWidget>> left;
    for (QWidget* window : windows)
        left.append(window);
    for (const QPointer<QWidget>& window : left) {
        if (!window)
            continue;
        setMarkAside(window);
        window->close();
    }
}

} // namespace

void closeEveryWindow()
{
    const QList<QWidget*> instances = platform::openInstances();
    QList<QWidget*> others;
    // Instances are top-level widgets too, so they are left out here and closed in the second
    // pass, even when hidden.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && !instances.contains(top))
            others.append(top);
    closeAll(others);
    closeAll(instances);
    // Deletes asked for by deleteLater wait for an event loop; this delivers them at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void WindowFixture::settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void WindowFixture::SetUp()
{
    m_app = std::make_unique<App>();
    appStarted(*m_app);
    m_window = &LedgerWindow::instance();
}

void WindowFixture::addRow(JournalKind kind, const QStringList& first, bool mark)
{
    test::addRow(data(), kind, first, mark);
}

void WindowFixture::TearDown()
{
    closeEveryWindow();
    m_app.reset();
}

} // namespace vostan::test
