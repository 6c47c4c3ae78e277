#include "file/OpenFile.h"

#include "accounts/Chart.h"
#include "app/App.h"
#include "dialogs/FindMessage.h"
#include "ledger/JournalTable.h"
#include "ledger/LedgerWindow.h"

#include <QFileInfo>
#include <QLabel>

namespace vostan {

namespace {

// The common one-button message with its two lines.
void showMessage(QWidget* parent, const QString& first, const QString& second)
{
    FindMessage& message = FindMessage::instance();
    message.StaticText1()->setText(first);
    message.StaticText2()->setText(second);
    message.showModal(parent);
}

LedgerLoader& loaderSlot()
{
    static LedgerLoader loader;
    return loader;
}
} // namespace

void setLedgerLoader(LedgerLoader loader)
{
    loaderSlot() = std::move(loader);
}

QString defaultFileDisplayName(const QString& path)
{
    const qsizetype colon = path.lastIndexOf(QLatin1Char(':'));
    return colon < 0 ? path : path.mid(colon + 1);
}

void openFile(LedgerWindow& window)
{
    App& app = App::instance();
    QString path;
    if (app.openFlag) {
        path = app.openData;
    } else if (app.dropFlag) {
        path = app.dropData;
    } else if (app.defaultFlag) {
        path = app.defaultData;
        if (!QFileInfo::exists(path)) {
            showMessage(
                &window,
                QStringLiteral("The default file \"") + defaultFileDisplayName(path) +
                    QStringLiteral("\" cannot be opened."),
                QStringLiteral(
                    "The file has either been deleted, or has been moved to a different folder."));
            app.defaultData.clear();
            app.defaultFlag = false;
            path.clear();
        }
    }

    bool opened = false;
    if (!path.isEmpty()) {
        if (window.PayJnl())
            window.PayJnl()->hide();
        QString error;
        const LedgerLoader& load = loaderSlot();
        if (load) {
            opened = load(window, path, &error);
        } else {
            error = QStringLiteral("Reading ledger files is not available in this version.");
        }
        if (!opened) {
            showMessage(&window,
                        QStringLiteral("The file \"") + QFileInfo(path).fileName() +
                            QStringLiteral("\" cannot be opened."),
                        error);
        }
    }

    // Whatever happened, the flags of this open are spent.
    app.openFlag = false;
    app.dropFlag = false;
    app.stopClosing = false;
    app.defaultFlag = false;
    app.appHasOpened = true;

    if (!opened) {
        // Nothing to open, or the open failed: the window shows an empty
        // ledger rather than staying hidden.
        newFile(window);
        return;
    }
    // The ledger's chart was read in behind the chart list, which the main
    // window made hidden as it opened: it shows the accounts now, still
    // hidden.
    Chart& chart = Chart::instance();
    chart.hide();
    chart.accounts().reload();
    window.setContentsChanged(false);
    window.saveIndication();
    if (!window.windowSettings().isEmpty())
        window.applyWindowSettings();
    window.show();
    window.raise();
    window.activateWindow();
}

void newFile(LedgerWindow& window)
{
    window.ledger() = Database();
    window.Document().clear();
    if (window.CashBalance())
        window.CashBalance()->setText(QStringLiteral("0.00"));
    window.setContentsChanged(false);
    window.saveIndication();
    window.selectJournal(QStringLiteral("Cash"));
    window.setWindowTitle(QStringLiteral("untitled"));
    window.windowSettings().clear();
    window.setContentSize(720, 469);
    window.windowSettings() = window.changeWindowSettings();
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace vostan
