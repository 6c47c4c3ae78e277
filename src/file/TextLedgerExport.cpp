// The main window's export of the whole ledger in the older text format.
#include "file/TextLedgerExport.h"

#include "app/DocumentTypes.h"
#include "books/LedgerData.h"
#include "core/FsPath.h"
#include "dialogs/PayMessage.h"
#include "dialogs/Progress.h"
#include "file/ClearTextExport.h"
#include "file/TextLedgerWriter.h"
#include "platform/DialogSeam.h"

#include <QApplication>
#include <QDir>
#include <QLabel>

namespace vostan {

namespace {

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// "a", "a and b", "a, b and c".
QString listed(const QStringList& items)
{
    // An empty list gives an empty text here, since value(0) returns a default string when there
    // is no first item.
    if (items.size() < 2)
        return items.value(0);
    return QStringList(items.begin(), items.end() - 1).join(QStringLiteral(", ")) +
           QStringLiteral(" and ") + items.last();
}

// Before anything is written, the user hears what the file will not hold
// and may keep the books whole instead: whether to export.
bool leftOutAgreed(QWidget& window, const LedgerData& books)
{
    const QStringList leftOut = textLedgerLeftOut(books);
    if (leftOut.isEmpty())
        return true;
    PayMessage& question = PayMessage::instance();
    question.StaticText1()->setText(
        QStringLiteral("The older format has no place for all of this ledger."));
    question.StaticText2()->setText(
        QStringLiteral("The text file leaves out %1.  Export it all the same?")
            .arg(listed(leftOut)));
    question.showModal(&window);
    // Only the button named "OK" counts as consent; any other answer keeps the export from
    // running.
    const bool agreed = question.ButtonPressed() == QLatin1String("OK");
    question.close();
    return agreed;
}

} // namespace

// Whatever can stop the export comes before the writer is called: the chooser, the clear-text
// question, the check against the open ledger's file and the question about what is left out.
// Backing out of a question ends the call quietly, while a clash of paths or a failed write shows
// a message.
void SaveAsVostan2(LedgerData& books, const QString& windowSettings, QWidget& window,
                   const QString& name)
{
    platform::DialogSeam& seam = platform::DialogSeam::instance();
    const QString& document = books.Document;
    // Without a document path the chooser is offered name alone. Otherwise the ledger's folder
    // goes in front: folder /books and name shop.txt suggest /books/shop.txt.
    const QString folder = document.isEmpty() ? QString() : fsFolder(document) + QLatin1Char('/');
    const QString path = seam.saveFileName(&window, QStringLiteral("Save As"), folder + name,
                                           {FileTypes::TextPlain().nameFilter()});
    if (path.isEmpty()) {
        window.update();
        return;
    }
    if (!clearTextExportAgreed(&window, &books,
                               QStringLiteral("the payroll data and social security numbers"))) {
        window.update();
        return;
    }
    // The export never replaces the open ledger's own file.
    if (!document.isEmpty() && fsAbsolute(path) == fsAbsolute(document)) {
        // Both paths were made absolute for the comparison, so a relative and a full spelling of
        // the same place still match.
        seam.message(&window, QStringLiteral("The ledger could not be exported."),
                     QStringLiteral("The text file cannot take the place of the open ledger."));
        return;
    }
    if (!leftOutAgreed(window, books)) {
        window.update();
        return;
    }

    const QString displayName = readablePath(fsFileName(path));
    const qint64 total = textLedgerItemTotal(books);
    Progress& progress = Progress::instance();
    progress.StaticText1()->setText(QStringLiteral("Saving ") + quoted(displayName) +
                                    QStringLiteral(" transaction data... "));
    progress.StaticText2()->setText(quoted(displayName) + QStringLiteral(" has ") +
                                    QString::number(total) + QStringLiteral(" items."));
    // The total is 64 bits wide but the maximum is an int, so a larger total is held at INT_MAX
    // instead of being cut to a wrong or negative number.
    progress.setMaximum(static_cast<int>(std::min<qint64>(total, INT_MAX)));
    progress.setValue(0);
    progress.showWithoutWaiting(&window);
    progress.redrawBar();

    QString error;
    const bool written =
        writeTextLedgerFile(path, books, windowSettings, &error, [&progress](qint64 count) {
            progress.setValue(count);
            progress.redrawBar();
        });
    // Closed after success and failure alike, and before the message, so that a failure is not
    // shown with the progress window still open.
    progress.close();
    if (!written)
        seam.message(&window, QStringLiteral("The ledger could not be exported."), error);
    window.update();
}

} // namespace vostan
