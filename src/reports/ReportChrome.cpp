/*
 * Gives the report windows their common look, menu states and text export. The functions keep no
 * state of their own: font, settings and ledger are asked of ReportHost at each call. Exporting
 * takes two steps, first chooseExportFile for a path, then writeExportFile with the lines if that
 * path is not empty. Both steps consult the ledger, the first for the user's consent and the
 * second for who may read the file.
 */
#include "reports/ReportChrome.h"

#include "app/Menu.h"
#include "books/LedgerData.h"
#include "core/TextFiles.h"
#include "file/ClearTextExport.h"
#include "platform/DialogSeam.h"
#include "reports/ReportHost.h"
#include "reports/ReportRows.h"
#include "reports/ReportTable.h"

#include <QAction>
#include <QPainter>
#include <QWidget>

namespace vostan {

void openReportList(ReportTable& list, int defaultSize)
{
    ReportHost& host = ReportHost::instance();
    QFont font = list.font();
    if (!host.listFontName().isEmpty())
        font.setFamily(host.listFontName());
    list.setFont(font);
    const LedgerData* ledger = host.ledgerData();
    const ListTextSize size =
        openingTextSize(ledger ? ledger->windowSettings : QString(), defaultSize);
    list.setTextSize(size.size);
    list.setDefaultRowHeight(size.rowHeight);
}

bool darkAppearance(const QWidget& window)
{
    // Lightness runs from 0 to 255, so the test splits the scale in the middle: a window colour of
    // lightness 50 is dark, one of 240 is not.
    return window.palette().color(QPalette::Window).lightness() < 128;
}

void paintReportBands(QWidget& window)
{
    const bool dark = darkAppearance(window);
    QPainter painter(&window);
    // Measured from the current height: a window 400 high has this band from y = 375 to 399. The
    // top band is painted afterwards and covers it where a window under 95 high makes them
    // overlap.
    painter.fillRect(QRect(0, window.height() - 25, window.width(), 25),
                     dark ? QColor(95, 103, 103) : QColor(178, 196, 194));
    painter.fillRect(QRect(0, 0, window.width(), 70),
                     dark ? QColor(70, 83, 113) : QColor(214, 221, 229));
}

void enableMenuItem(const QString& name)
{
    // A name for which no item is found is passed over silently.
    if (QAction* item = Menu::instance().item(name))
        item->setEnabled(true);
}

void enableSaveItemsAfterReport()
{
    // Nothing is disabled here; without unsaved changes Save keeps the state it had.
    if (ReportHost::instance().contentsChanged())
        enableMenuItem(QStringLiteral("FileSave"));
    enableMenuItem(QStringLiteral("FileSaveAs"));
}

void enableReportMenuItems()
{
    for (const char* item : {"FileClose", "FileExport", "FilePageSetup", "FilePrint", "EditCopy"})
        enableMenuItem(QString::fromLatin1(item));
}

ReportContent::ReportContent(QWidget* parent) : QWidget(parent) {}

void ReportContent::paintEvent(QPaintEvent* /*event*/)
{
    paintReportBands(*this);
}

QString chooseExportFile(QWidget* parent, const QString& prompt, const QString& proposedName)
{
    // A cancelled chooser skips the consent question, and a refused consent discards the chosen
    // path, so callers need to test only for an empty result.
    const QString path = platform::DialogSeam::instance().saveFileName(
        parent, prompt, proposedName, {QStringLiteral("Text (*.txt *.qif *.csv *.tsv)")});
    // A report of a protected ledger leaves its encryption only when the
    // user agrees.
    if (!path.isEmpty() &&
        !clearTextExportAgreed(parent, ReportHost::instance().ledgerData(),
                               QStringLiteral("the report's entries and figures")))
        return {};
    return path;
}

bool writeExportFile(QWidget* parent, const QString& path, const QStringList& lines)
{
    QString error;
    if (writeTextLines(path, lines, &error, exportReaders(ReportHost::instance().ledgerData())))
        return true;
    platform::DialogSeam::instance().message(
        parent, QStringLiteral("The report could not be written to %1.").arg(path), error);
    return false;
}

} // namespace vostan
