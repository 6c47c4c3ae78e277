// File > Import...: the format chooser, the file, and the importer of the
// format.  Every importer reads its whole file before it appends anything:
// a file that cannot be read is refused with a message and changes nothing.
#include "accounts/Chart.h"
#include "accounts/ChartModel.h"
#include "app/App.h"
#include "core/Database.h"
#include "core/Text.h"
#include "dialogs/FindMessage.h"
#include "exchange/ImportLines.h"
#include "exchange/ImportPrefs.h"
#include "exchange/LedgerImport.h"
#include "exchange/QifReader.h"
#include "exchange/QifWindow.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "platform/DialogSeam.h"
#include "sales/JobWindow.h"
#include "sales/PriceListUpdate.h"

#include <QFile>
#include <QLabel>

namespace vostan {
namespace {

// Import files of more than this are refused rather than read into memory.
constexpr qint64 kLargestImport = 256ll * 1024 * 1024;

bool readImportText(QWidget* parent, const QString& path, QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestImport) {
        platform::DialogSeam::instance().message(
            parent, QStringLiteral("Vostan cannot import this file."),
            file.error() != QFileDevice::NoError ? file.errorString()
                                                 : QStringLiteral("The file is too large."));
        return false;
    }
    text = QString::fromUtf8(file.readAll());
    return true;
}

void refuse(QWidget* parent, const QString& headline, const QString& detail)
{
    FindMessage& message = FindMessage::instance();
    message.StaticText1()->setText(headline);
    message.StaticText2()->setText(detail);
    message.showModal(parent);
}

// The closing steps of a completed import: the cash balance, the unsaved
// mark, and the chart window closed (its rows, with the accounts the
// import added, stay the ledger's).
void finishImport(LedgerWindow& window)
{
    window.cashTotal();
    window.setContentsChanged(true);
    window.saveIndication();
    window.data().chart().reload();
    if (Chart* chart = Chart::current())
        chart->close();
    window.data().parkChartInUse();
}

void importJournalLines(LedgerWindow& window, const QString& path, LineFormat format)
{
    QString text;
    if (!readImportText(&window, path, text))
        return;
    const LineImport read = readJournalLines(text, format);
    if (!read.ok()) {
        refuse(&window, QStringLiteral("Vostan cannot import this file."), read.error);
        return;
    }
    // The price list counts of the imported item lines wait with the ledger
    // and reach the file with the imported rows, at the next save.
    PendingPrices& prices = window.data().pendingPrices;
    for (const ImportedLine& line : read.lines) {
        if (line.journal == JournalKind::Sales || line.journal == JournalKind::Purchases)
            prices.aProduct(field(line.line, 2, kTab), field(line.line, 4, kTab),
                            field(line.line, 8, kTab));
    }
    for (const ImportedLine& line : read.lines)
        window.journalList(line.journal)->addEntry(line.line);
    finishImport(window);
}

void importLedgerFile(LedgerWindow& window, const QString& path)
{
    const LedgerImport read = readLedgerFile(path);
    if (read.missing)
        return;
    if (!read.ok()) {
        refuse(&window, read.error, QStringLiteral("The import file must be a Vostan 3 file."));
        return;
    }
    appendLedgerImport(*read.source, window.data());
    // An open Job List shows the imported jobs too; its next change writes
    // its rows through to the ledger and must not leave them out.
    if (JobWindow* jobs = JobWindow::current())
        jobs->showStoredJobs(read.source->JobList.mid(1));
    finishImport(window);
}

void importQif(LedgerWindow& window, const QString& path)
{
    if (ImportPrefs::isOpen())
        ImportPrefs::instance().close();
    QString text;
    if (!readImportText(&window, path, text))
        return;
    const QifWindow* open = QifWindow::current();
    const QifRead read = readQif(text, open ? open->rows() : QList<QStringList>());
    if (!read.ok()) {
        refuse(&window, QStringLiteral("Vostan cannot import this file."), read.error);
        return;
    }
    QifWindow& qif = QifWindow::instance();
    qif.setWindowTitle(QStringLiteral("QIF Import Data"));
    qif.addRows(read.rows);
}

} // namespace

void LedgerWindow::FileImport_Action()
{
    if (App* app = App::running())
        app->isChartOpen();
    if (Chart* chart = Chart::current())
        chart->hide();
    ImportPrefs& chooser = ImportPrefs::instance();
    chooser.showModal(this);
    const auto closeChooser = [] {
        if (ImportPrefs::isOpen())
            ImportPrefs::instance().close();
    };
    if (!sameText(chooser.ButtonPressed, u"Import")) {
        closeChooser();
        return;
    }
    const QString path =
        platform::DialogSeam::instance().openFileName(this, QString(), QString(), {});
    if (path.isEmpty()) {
        closeChooser();
        return;
    }
    switch (chooser.format()) {
    case ImportFormat::Ledger:
        importLedgerFile(*this, path);
        break;
    case ImportFormat::Sql:
        importJournalLines(*this, path, LineFormat::Sql);
        break;
    case ImportFormat::Text:
        importJournalLines(*this, path, LineFormat::Tab);
        break;
    case ImportFormat::Csv:
        importJournalLines(*this, path, LineFormat::Csv);
        break;
    case ImportFormat::Qif:
        importQif(*this, path);
        break;
    }
    // A ledger without a file yet counts the imported items in its price
    // list at its first save, like a saved one at its next.
    closeChooser();
}

} // namespace vostan
