// File > Import...: the format chooser, the file, and the importer of the
// format.  Every importer reads its whole file before it appends anything:
// a file that cannot be read is refused with a message and changes nothing.
#include "accounts/Chart.h"
#include "app/App.h"
#include "app/MainWindowHost.h"
#include "books/ChartModel.h"
#include "books/LedgerData.h"
#include "books/PayrollModel.h"
#include "core/Database.h"
#include "core/FsPath.h"
#include "core/Text.h"
#include "dialogs/FindMessage.h"
#include "exchange/ImportPrefs.h"
#include "exchange/ImportText.h"
#include "exchange/JournalImport.h"
#include "exchange/JournalLines.h"
#include "exchange/LedgerImport.h"
#include "exchange/QifReader.h"
#include "exchange/QifWindow.h"
#include "file/LedgerProtection.h"
#include "payables/Unpaids.h"
#include "platform/DialogSeam.h"
#include "sales/JobWindow.h"

#include <QFile>
#include <QLabel>
#include <optional>

namespace vostan {
namespace {

// What an import works on: the open ledger's books, the main window's
// controls that follow it, and the window as the parent of its messages.
struct ImportTarget {
    LedgerData& books;
    MainWindowHost& host;
    QWidget& window;
};

QString cannotImport()
{
    return QStringLiteral("Vostan cannot import this file.");
}

void refuse(QWidget* parent, const QString& headline, const QString& detail)
{
    FindMessage& message = FindMessage::instance();
    message.StaticText1()->setText(headline);
    message.StaticText2()->setText(detail);
    message.showModal(parent);
}

// Which lines of the file were read as Windows-1252, when any were.
void tellWindows1252(QWidget* parent, const Windows1252Lines& lines)
{
    if (!lines.isEmpty())
        refuse(parent, windows1252Headline(), lines.notice());
}

// The whole of a small import file (a QIF register) as text; false when it
// was refused, the user told why.
bool readImportText(QWidget* parent, const QString& path, QString& text,
                    Windows1252Lines& windows1252)
{
    QFile file;
    QString error;
    if (!openImportFile(file, path, error)) {
        refuse(parent, cannotImport(), error);
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        refuse(parent, cannotImport(), file.errorString());
        return false;
    }
    ImportText decoded = decodeImportText(bytes);
    if (!decoded.error.isEmpty()) {
        refuse(parent, cannotImport(), decoded.error);
        return false;
    }
    text = std::move(decoded.text);
    windows1252 = decoded.windows1252;
    return true;
}

// The closing steps of a completed import (which marked the ledger
// changed): the cash balance, and the chart window closed (its rows, with
// the accounts the import added, stay the ledger's).
void finishImport(const ImportTarget& to)
{
    to.host.cashTotal();
    to.books.chart().reload();
    if (Chart* chart = Chart::current())
        chart->close();
    to.books.parkChartInUse();
}

void importJournalLines(const ImportTarget& to, const QString& path, LineFormat format)
{
    QFile file;
    QString error;
    if (!openImportFile(file, path, error)) {
        refuse(&to.window, cannotImport(), error);
        return;
    }
    // Read in pieces: the file is never held whole beside the rows it gives.
    JournalLineReader reader(format);
    QByteArray piece(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 read = file.read(piece.data(), piece.size());
        if (read < 0) {
            refuse(&to.window, cannotImport(), file.errorString());
            return;
        }
        if (read == 0 || !reader.feed(QByteArrayView(piece.constData(), read)))
            break;
    }
    LineImport lines = reader.finish();
    if (!lines.ok()) {
        refuse(&to.window, cannotImport(), lines.error);
        return;
    }
    const Windows1252Lines windows1252 = lines.windows1252;
    appendJournalImport(to.books, std::move(lines));
    finishImport(to);
    tellWindows1252(&to.window, windows1252);
}

// The open database of another ledger file, read-only, after its password
// when it has one; nullopt when it was refused (the user told why) or the
// user cancelled the password.
std::optional<Database> openLedgerSource(const ImportTarget& to, const QString& path)
{
    QFile file;
    QString error;
    if (!openImportFile(file, path, error)) {
        refuse(&to.window, cannotImport(), error);
        return std::nullopt;
    }
    const QByteArray head = file.read(16);
    const qint64 size = file.size();
    file.close();
    // Its rows are in memory already, and the next save writes them back.
    if (isSameFile(path, to.books.Document)) {
        refuse(&to.window, QStringLiteral("This file is the ledger that is open."),
               QStringLiteral("Importing it would add a second copy of every row it holds."));
        return std::nullopt;
    }
    if (size == 0) {
        refuse(&to.window, cannotImport(),
               QStringLiteral("The file is empty: it holds no ledger."));
        return std::nullopt;
    }
    // An encrypted ledger has no plain header, and its size is a whole
    // number of database pages.
    const bool plain = head.startsWith("SQLite format 3");
    const bool encrypted = !plain && size > 0 && size % 512 == 0 && head.size() == 16;
    if (!plain && !encrypted) {
        refuse(&to.window, cannotImport(),
               QStringLiteral("The import file must be a Vostan 3 file."));
        return std::nullopt;
    }
    SecurityCheck security = checkSecurity(to.window, path, encrypted, Database::Mode::ReadOnly);
    switch (security.outcome) {
    case SecurityCheck::Outcome::Open:
        return std::move(security.db);
    case SecurityCheck::Outcome::Cancelled:
    case SecurityCheck::Outcome::Refused:
        return std::nullopt;
    case SecurityCheck::Outcome::Hostile:
        refuse(&to.window, cannotImport(), security.message);
        return std::nullopt;
    case SecurityCheck::Outcome::NotOpened:
        break;
    }
    refuse(&to.window, cannotImport(),
           encrypted ? QStringLiteral("The import file must be a Vostan 3 file.")
                     : security.message);
    return std::nullopt;
}

void importLedgerFile(const ImportTarget& to, const QString& path)
{
    if (!fsExists(path))
        return;
    std::optional<Database> db = openLedgerSource(to, path);
    if (!db)
        return;
    LedgerImport read;
    try {
        read = readLedgerImport(*db);
    } catch (const DbError& error) {
        read.source.reset();
        read.error = error.message();
    }
    db->close();
    if (!read.ok()) {
        refuse(&to.window, cannotImport(), read.error);
        return;
    }
    appendLedgerImport(*read.source, to.books);
    // Every list shows what was added: the journals are views over their
    // rows; the payroll list is filled from the ledger's payroll rows.
    to.books.payroll().reload();
    // An open Job List shows the imported jobs too; its next change writes
    // its rows through to the ledger and must not leave them out.
    if (JobWindow* jobs = JobWindow::current())
        jobs->showStoredJobs(read.source->JobList.mid(1));
    // So does an open Unpaid Bills window, which writes its list through.
    if (Unpaids* bills = Unpaids::current())
        bills->showStoredBills(read.source->unpaidbills);
    to.host.setUnpaidBillsIndicator(to.host.unpaidBillCount());
    finishImport(to);
}

void importQif(const ImportTarget& to, const QString& path)
{
    if (ImportPrefs::isOpen())
        ImportPrefs::instance().close();
    QString text;
    Windows1252Lines windows1252;
    if (!readImportText(&to.window, path, text, windows1252))
        return;
    const QifWindow* open = QifWindow::current();
    const QifRead read = readQif(text, open ? open->rows() : QList<QStringList>());
    if (!read.ok()) {
        refuse(&to.window, cannotImport(), read.error);
        return;
    }
    if (read.rows.isEmpty()) {
        refuse(&to.window, cannotImport(), QStringLiteral("The bank register holds no items."));
        return;
    }
    QifWindow& qif = QifWindow::instance();
    qif.setWindowTitle(QStringLiteral("QIF Import Data"));
    qif.addRows(read.rows);
    tellWindows1252(&to.window, windows1252);
}

} // namespace

void FileImport_Action(LedgerData& books, MainWindowHost& host, QWidget& mainWindow)
{
    const ImportTarget to{books, host, mainWindow};
    if (App* app = App::running())
        app->isChartOpen();
    if (Chart* chart = Chart::current())
        chart->hide();
    ImportPrefs& chooser = ImportPrefs::instance();
    chooser.showModal(&mainWindow);
    const auto closeChooser = [] {
        if (ImportPrefs::isOpen())
            ImportPrefs::instance().close();
    };
    if (!sameText(chooser.ButtonPressed, u"Import")) {
        closeChooser();
        return;
    }
    const QString path =
        platform::DialogSeam::instance().openFileName(&mainWindow, QString(), QString(), {});
    if (path.isEmpty()) {
        closeChooser();
        return;
    }
    switch (chooser.format()) {
    case ImportFormat::Ledger:
        importLedgerFile(to, path);
        break;
    case ImportFormat::Sql:
        importJournalLines(to, path, LineFormat::Sql);
        break;
    case ImportFormat::Text:
        importJournalLines(to, path, LineFormat::Tab);
        break;
    case ImportFormat::Csv:
        importJournalLines(to, path, LineFormat::Csv);
        break;
    case ImportFormat::Qif:
        importQif(to, path);
        break;
    }
    // A ledger without a file yet counts the imported items in its price
    // list at its first save, like a saved one at its next.
    closeChooser();
}

} // namespace vostan
