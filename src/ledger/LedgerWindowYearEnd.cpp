// Ledger > Year End...: closes the books at a date the user chooses and
// writes two new ledgers, the new year's and the prior year's.  The books
// are worked out as copies (ledger/YearEnd): the open ledger is never
// emptied or rebuilt in place, so a cancelled save dialog or a failed write
// leaves it, its file and its unsaved-changes mark exactly as they were.
#include "app/App.h"
#include "app/DocumentTypes.h"
#include "core/Dates.h"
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

namespace vostan {

namespace {

const QString kNotSaved = QStringLiteral("The ledger was not saved.");

bool sameFilePath(const QString& a, const QString& b)
{
    const QFileInfo left(a);
    const QFileInfo right(b);
    if (left.exists() && right.exists())
        return left.canonicalFilePath() == right.canonicalFilePath();
    return left.absoluteFilePath() == right.absoluteFilePath();
}

// The name the new files are called after: the ledger file's name without
// its ".ldg" extension.
QString baseName(const QString& document)
{
    const QString name = QFileInfo(document).fileName();
    if (name.endsWith(QStringLiteral(".ldg"), Qt::CaseInsensitive))
        return name.left(name.size() - 4);
    return name;
}

// Asks where one of the close's ledgers goes and writes it there as a whole
// new file (temporary file renamed into place), protected as the open ledger
// is and with its price list.  Returns the path written; empty when the user
// cancelled or the write failed (the failure is shown).
QString saveCloseLedger(LedgerWindow& window, LedgerData& copy, const QString& suggested)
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
    const SaveOptions options = ledgerSaveOptions(window);
    try {
        // The copy reads the price list from the open ledger's file.
        if (window.ledger().isOpen())
            copy.ledger.open(window.ledger().path(), Database::Mode::ReadOnly, options.passphrase);
        saveLedger(copy, path, options);
    } catch (const DbError& error) {
        seam.message(&window, kNotSaved, error.message());
        return {};
    }
    return QFileInfo(path).absoluteFilePath();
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
            App::instance().stopClosing = true;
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
    progress.activity(QStringLiteral("Selecting transactions for the closing entry..."));
    const std::optional<YearEndBooks> closed = closeYearBooks(data(), choice);
    progress.close();
    unsetCursor();
    if (!closed)
        return;
    const YearEndBooks& books = *closed;

    {
        LedgerData newLedger;
        copyLedgerWithBooks(data(), books.newYear, newLedger);
        saveCloseLedger(*this, newLedger, base + QStringLiteral(" NewYear"));
    }

    // The window takes up the prior-year books only once they are safely in
    // their file, so that the window, its file and a later Save agree.
    LedgerData priorLedger;
    copyLedgerWithBooks(data(), books.priorYear, priorLedger);
    const QString priorPath =
        saveCloseLedger(*this, priorLedger, base + QStringLiteral(" PriorYear"));
    if (priorPath.isEmpty())
        return;
    putBooks(data(), books.priorYear);
    data().ledger = std::move(priorLedger.ledger);
    Document() = priorPath;
    setWindowTitle(ledgerTitle(priorPath));
    fillPayrollList(*this);
    cashTotal();
    setContentsChanged(false);
    saveIndication();
}

} // namespace vostan
