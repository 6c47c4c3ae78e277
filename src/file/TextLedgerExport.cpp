// The main window's export of the whole ledger in the older text format.
#include "file/TextLedgerExport.h"

#include "app/DocumentTypes.h"
#include "books/LedgerData.h"
#include "core/FsPath.h"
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

} // namespace

void SaveAsVostan2(LedgerData& books, const QString& windowSettings, QWidget& window,
                   const QString& name)
{
    platform::DialogSeam& seam = platform::DialogSeam::instance();
    const QString& document = books.Document;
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
        seam.message(&window, QStringLiteral("The ledger could not be exported."),
                     QStringLiteral("The text file cannot take the place of the open ledger."));
        return;
    }

    const QString displayName = readablePath(fsFileName(path));
    const qint64 total = textLedgerItemTotal(books);
    Progress& progress = Progress::instance();
    progress.StaticText1()->setText(QStringLiteral("Saving ") + quoted(displayName) +
                                    QStringLiteral(" transaction data... "));
    progress.StaticText2()->setText(quoted(displayName) + QStringLiteral(" has ") +
                                    QString::number(total) + QStringLiteral(" items."));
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
    progress.close();
    if (!written)
        seam.message(&window, QStringLiteral("The ledger could not be exported."), error);
    window.update();
}

} // namespace vostan
