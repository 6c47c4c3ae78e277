// The main window's export of the whole ledger in the older text format.
#include "app/DocumentTypes.h"
#include "core/FsPath.h"
#include "dialogs/Progress.h"
#include "file/ClearTextExport.h"
#include "file/TextLedgerWriter.h"
#include "ledger/LedgerWindow.h"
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

void LedgerWindow::SaveAsVostan2(const QString& name, bool /*ask*/)
{
    platform::DialogSeam& seam = platform::DialogSeam::instance();
    const QString folder =
        Document().isEmpty() ? QString() : fsFolder(Document()) + QLatin1Char('/');
    const QString path = seam.saveFileName(this, QStringLiteral("Save As"), folder + name,
                                           {FileTypes::TextPlain().nameFilter()});
    if (path.isEmpty()) {
        update();
        return;
    }
    if (!clearTextExportAgreed(this, &data(),
                               QStringLiteral("the payroll data and social security numbers"))) {
        update();
        return;
    }
    // The export never replaces the open ledger's own file.
    if (!Document().isEmpty() && fsAbsolute(path) == fsAbsolute(Document())) {
        seam.message(this, QStringLiteral("The ledger could not be exported."),
                     QStringLiteral("The text file cannot take the place of the open ledger."));
        return;
    }

    const QString displayName = readablePath(fsFileName(path));
    const qint64 total = textLedgerItemTotal(data());
    Progress& progress = Progress::instance();
    progress.StaticText1()->setText(QStringLiteral("Saving ") + quoted(displayName) +
                                    QStringLiteral(" transaction data... "));
    progress.StaticText2()->setText(quoted(displayName) + QStringLiteral(" has ") +
                                    QString::number(total) + QStringLiteral(" items."));
    progress.setMaximum(static_cast<int>(std::min<qint64>(total, INT_MAX)));
    progress.setValue(0);
    progress.showWithoutWaiting(this);
    progress.redrawBar();

    QString error;
    const bool written = writeTextLedgerFile(path, data(), changeWindowSettings(), &error,
                                             [&progress](qint64 count) {
                                                 progress.setValue(count);
                                                 progress.redrawBar();
                                             });
    progress.close();
    if (!written)
        seam.message(this, QStringLiteral("The ledger could not be exported."), error);
    update();
}

} // namespace vostan
