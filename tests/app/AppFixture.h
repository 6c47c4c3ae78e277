#pragma once
// An application object with its preferences in a temporary folder, a
// ledger reader and writer that record what they were asked, and the dialog
// responder; everything it made is closed again at the end of a test.
#include "app/App.h"
#include "app/WindowList.h"
#include "file/OpenFile.h"
#include "help/AboutWindow.h"
#include "ledger/LedgerWindow.h"
#include "support/DialogResponder.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <memory>

namespace vostan::test {

// A window whose user cancels its own save prompt: it refuses to close and
// tells the application so.
class RefusingWindow : public QWidget {
public:
    explicit RefusingWindow(const QString& title)
    {
        setWindowFlag(Qt::Window);
        setWindowTitle(title);
    }
    bool refuse = true;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (refuse) {
            App::instance().opening().stopClosing = true;
            event->ignore();
        } else {
            event->accept();
        }
    }
};

inline void processDeletes()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        app = std::make_unique<App>();
        app->prefsPath = folder.path(QStringLiteral("data/Vostan/Preferences"));
        app->olderPrefsPath = folder.path(QStringLiteral("config/Vostan Prefs"));
        setLedgerLoader([this](LedgerData& data, const QString& path, QString* error) {
            loaded.append(path);
            if (path.endsWith(QLatin1String("broken.ldg"))) {
                *error = QStringLiteral("The file is not a ledger.");
                return false;
            }
            data.Document = path;
            return true;
        });
        LedgerWindow::setLedgerWriter([this](LedgerWindow&, const QString& path) {
            saved.append(path);
            return saveSucceeds;
        });
    }

    void TearDown() override
    {
        // Nothing may ask anything while the test's windows are cleared away.
        if (LedgerWindow* main = LedgerWindow::current())
            main->setContentsChanged(false);
        app->opening().newFlag = true; // the main window's close is no quit here
        for (QWidget* w : WindowList::instance().windows()) {
            if (auto* refusing = dynamic_cast<RefusingWindow*>(w))
                refusing->refuse = false;
        }
        for (QWidget* w : WindowList::instance().windows()) {
            w->close();
            if (!w->testAttribute(Qt::WA_DeleteOnClose))
                w->deleteLater();
        }
        processDeletes();
        setLedgerLoader(nullptr);
        LedgerWindow::setLedgerWriter(nullptr);
        app.reset();
    }

    // Start-up up to the first ledger: the splash's timer fires.
    void startUp(const QStringList& documents = {})
    {
        app->start(documents);
        ASSERT_NE(AboutWindow::current(), nullptr);
        AboutWindow::current()->Timer1_Action();
        processDeletes();
    }

    QString makeFile(const QString& name)
    {
        const QString path = folder.path(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }

    void writePrefsFile(const QByteArray& text)
    {
        QDir().mkpath(QFileInfo(app->prefsPath).absolutePath());
        QFile file(app->prefsPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    TempFolder folder;
    std::unique_ptr<App> app;
    DialogResponder responder;
    QStringList loaded;
    QStringList saved;
    bool saveSucceeds = true;
};

} // namespace vostan::test
