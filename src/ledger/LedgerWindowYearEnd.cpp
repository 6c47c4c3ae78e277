// Ledger > Year End...: closes the books at a date the user chooses and
// writes two new ledgers, the new year's and the prior year's.  The books
// are worked out as copies (ledger/YearEnd): the open ledger is never
// emptied or rebuilt in place, so a cancelled save dialog or a failed write
// leaves it, its file and its unsaved-changes mark exactly as they were.
#include "app/App.h"
#include "app/DocumentTypes.h"
#include "core/Dates.h"
#include "core/FsPath.h"
#include "core/Text.h"
#include "dialogs/SaveChanges.h"
#include "file/LedgerSave.h"
#include "file/OpenFile.h"
#include "ledger/CloseYearDialog.h"
#include "ledger/LedgerWindow.h"
#include "ledger/YearEnd.h"
#include "platform/DialogSeam.h"
#include "reports/StatementFront.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <future>
#include <memory>
#include <optional>

namespace vostan {

namespace {

const QString kNotSaved = QStringLiteral("The ledger was not saved.");

bool sameFilePath(const QString& a, const QString& b)
{
    const QString left = fsCanonical(a);
    const QString right = fsCanonical(b);
    if (!left.isEmpty() && !right.isEmpty())
        return left == right;
    return fsAbsolute(a) == fsAbsolute(b);
}

// The name the new files are called after: the ledger file's name without
// its ".ldg" extension.
QString baseName(const QString& document)
{
    const QString name = fsFileName(document);
    if (name.endsWith(QStringLiteral(".ldg"), Qt::CaseInsensitive))
        return name.left(name.size() - 4);
    return name;
}

// Asks where one of the close's ledgers goes.  Returns the path; empty when
// the user cancelled or chose the open ledger's own file (refused with a
// message).
QString askClosePath(LedgerWindow& window, const QString& suggested)
{
    platform::DialogSeam& seam = platform::DialogSeam::instance();
    QString path =
        seam.saveFileName(&window, QStringLiteral("Save"), suggested + QStringLiteral(".ldg"),
                          fileFilters(QStringLiteral("vostanDoc")));
    if (path.isEmpty())
        return {};
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".ldg");
    // The open ledger's own file keeps the books the close started from.
    if (sameFilePath(path, window.Document())) {
        seam.message(&window, kNotSaved,
                     QStringLiteral("A ledger made by the year-end close cannot replace the open "
                                    "ledger's own file."));
        return {};
    }
    return path;
}

// Writes one of the close's ledgers to path as a whole new file (temporary
// file renamed into place), protected as the open ledger is and with its
// price list, read from the file at ledgerPath.  Touches no window, so that
// it may run on a thread of its own.  Returns the database's message when
// the write failed, else nothing.
std::optional<QString> writeCloseLedger(LedgerData& copy, const QString& path,
                                        const QString& ledgerPath, const SaveOptions& options)
{
    try {
        // The copy reads the price list from the open ledger's file.
        if (!ledgerPath.isEmpty())
            copy.ledger.open(ledgerPath, Database::Mode::ReadOnly, options.passphrase);
        saveLedger(copy, path, options);
    } catch (const DbError& error) {
        return error.message();
    } catch (const std::exception& error) {
        return QString::fromLocal8Bit(error.what());
    }
    return std::nullopt;
}

// The save options of the close's ledgers: those of the window, with the
// password record (kept by the window) made here once, so that a write on
// another thread asks the window for nothing.
SaveOptions closeSaveOptions(LedgerWindow& window, const LedgerData& copy)
{
    SaveOptions options = ledgerSaveOptions(window);
    if (!copy.password.isEmpty() && options.passwordRecord) {
        const QString record = options.passwordRecord(copy.password);
        options.passwordRecord = [record](const QString&) { return record; };
    }
    return options;
}

} // namespace

void LedgerWindow::closeBooks()
{
    // Unsaved changes are saved first, or the close does not start.
    if (ContentsChanged()) {
        SaveChanges& prompt = SaveChanges::instance();
        prompt.StaticText1()->setText(QStringLiteral("Save changes to \"") + title() +
                                      QStringLiteral("\" before continuing?"));
        prompt.DontSave()->hide();
        prompt.showModal(this);
        const QString pressed = prompt.ButtonPressed();
        prompt.close();
        if (sameText(pressed, u"Save"))
            SaveFile(title(), false);
        else
            App::instance().opening().stopClosing = true;
        if (ContentsChanged())
            return;
    }

    CloseYearDialog& dialog = CloseYearDialog::instance();
    QDate newYear(QDate::currentDate().year(), 1, 1);
    if (const std::optional<QDate> entered = parseDate(dialog.EditField1()->text()))
        newYear = *entered;
    dialog.EditField1()->setText(shortDate(newYear));
    dialog.ButtonPressed.clear();
    dialog.showModal(this);
    if (!sameText(dialog.ButtonPressed, u"OK")) {
        dialog.close();
        return;
    }
    // The close is made on the date typed: one that names no day is refused
    // with nothing written, never closed on another date in its place.
    const QString typed = dialog.EditField1()->text();
    const std::optional<QDate> entered = parseDate(typed);
    if (!entered) {
        dialog.close();
        platform::DialogSeam::instance().message(
            this, unreadableDateMessage(QStringLiteral("beginning date"), typed),
            unreadableDateAdvice());
        return;
    }
    newYear = *entered;
    const YearEndChoice choice{newYear, dialog.AccountField()->text().trimmed(),
                               dialog.TitleField()->text()};
    dialog.close();

    // Without a closing account of the chart every balance would be carried
    // to a blank account; nothing is written.
    if (!closingAccountRow(data().Chart, choice.closingAccount)) {
        platform::DialogSeam::instance().message(
            this, QStringLiteral("The year cannot be closed."),
            QStringLiteral("Choose the closing account from the chart of accounts."));
        return;
    }

    // The new files are named after the ledger's file: a ledger never saved
    // has none, and the close refuses it rather than guess.
    if (Document().isEmpty()) {
        platform::DialogSeam::instance().message(
            this, QStringLiteral("The year cannot be closed."),
            QStringLiteral("Save the ledger to a file before closing the year."));
        return;
    }
    const QString base = baseName(Document());

    setCursor(Qt::WaitCursor);
    qint64 items = 0;
    for (JournalKind kind : kClosedJournals)
        items += data().journal(kind).rowCount();
    StatementProgress progress(QStringLiteral("Sorting transactions for the closing entry..."),
                               items);
    bool selecting = false;
    std::optional<YearEndBooks> closed = closeYearBooks(data(), choice, [&](qint64 done) {
        // The rows are in account order once the first half is done.
        if (!selecting && done >= items && done > 0) {
            selecting = true;
            progress.activity(QStringLiteral("Selecting transactions for the closing entry..."));
        }
        progress.value(done);
    });
    progress.close();
    unsetCursor();
    if (!closed)
        return;
    YearEndBooks& books = *closed;

    platform::DialogSeam& seam = platform::DialogSeam::instance();
    const QString ledgerPath = ledger().isOpen() ? ledger().path() : QString();

    // The new year's ledger is written on a thread of its own while the
    // prior year's is asked for and written: a million rows take two files
    // no longer than one.  Its data lives here until the write is over.
    auto newLedger = std::make_unique<LedgerData>();
    copyLedgerWithBooks(data(), std::move(books.newYear), *newLedger);
    const QString newPath = askClosePath(*this, base + QStringLiteral(" NewYear"));
    std::future<std::optional<QString>> newWrite;
    if (!newPath.isEmpty()) {
        const SaveOptions options = closeSaveOptions(*this, *newLedger);
        newWrite = std::async(std::launch::async, [&newLedger, newPath, ledgerPath, options] {
            return writeCloseLedger(*newLedger, newPath, ledgerPath, options);
        });
    }
    const auto newWritten = [&] {
        if (!newWrite.valid())
            return;
        if (const std::optional<QString> failed = newWrite.get())
            seam.message(this, kNotSaved, *failed);
        newLedger.reset();
    };

    // The window takes up the prior-year books only once they are safely in
    // their file, so that the window, its file and a later Save agree.
    LedgerData priorLedger;
    copyLedgerWithBooks(data(), books.priorYear, priorLedger);
    QString priorPath = askClosePath(*this, base + QStringLiteral(" PriorYear"));
    // Both ledgers to one file: the prior year's replaces the new year's,
    // one after the other.
    if (!priorPath.isEmpty() && sameFilePath(priorPath, newPath))
        newWritten();
    if (!priorPath.isEmpty()) {
        if (const std::optional<QString> failed =
                writeCloseLedger(priorLedger, priorPath, ledgerPath, ledgerSaveOptions(*this))) {
            newWritten();
            seam.message(this, kNotSaved, *failed);
            priorPath.clear();
        }
    }
    newWritten();
    if (priorPath.isEmpty())
        return;
    priorPath = fsAbsolute(priorPath);
    putBooks(data(), std::move(books.priorYear));
    data().ledger = std::move(priorLedger.ledger);
    data().fileStamp = priorLedger.fileStamp;
    data().readOnly = data().fileLock.acquire(priorPath) == FileLock::Result::HeldElsewhere;
    Document() = priorPath;
    setWindowTitle(ledgerTitle(priorPath));
    fillPayrollList(data());
    cashTotal();
    setContentsChanged(false);
    saveIndication();
}

} // namespace vostan
