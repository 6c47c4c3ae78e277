/*
 * Turns a report layout into a print job. runPrintJob prepares the printer, starts the job with or
 * without the dialog, measures the page and the font, and only then asks the caller's layout
 * function for the document, which renderDocument paints item by item. The order matters because
 * the layout needs the metrics of the font and paper that are really used.
 */
#include "reports/ReportPrinting.h"

#include "app/Pictures.h"
#include "platform/Printing.h"
#include "reports/ReportHost.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <cmath>

namespace vostan {

QFont printFont(const QString& name, int size)
{
    const bool serif = name.compare(u"Times", Qt::CaseInsensitive) == 0;
    // The first installed name in the list wins, so "Helvetica Neue" prints in Liberation Sans
    // where that is present. Any name but "Times" takes the sans list. If no candidate is
    // installed, only the style hint guides the choice.
    const QStringList candidates =
        serif ? QStringList{QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif"),
                            QStringLiteral("Times New Roman"), QStringLiteral("Times")}
              : QStringList{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                            QStringLiteral("Helvetica Neue"), QStringLiteral("Helvetica")};
    const QStringList families = QFontDatabase::families();
    QFont font;
    font.setStyleHint(serif ? QFont::Serif : QFont::SansSerif);
    for (const QString& candidate : candidates) {
        if (families.contains(candidate, Qt::CaseInsensitive)) {
            font.setFamily(candidate);
            break;
        }
    }
    font.setPointSize(size);
    font.setBold(false);
    return font;
}

void renderDocument(QPainter& painter, QPagedPaintDevice& device, const PrintDocument& document)
{
    for (size_t p = 0; p < document.pages.size(); ++p) {
        // Beginning to paint has already opened the first page, so a new one is needed only from
        // the second on.
        if (p > 0)
            device.newPage();
        for (const PrintItem& item : document.pages[p].items) {
            switch (item.kind) {
            case PrintItem::Kind::Text:
                // Set for each text, since the pen of an earlier rule or coloured text would
                // otherwise remain in force.
                painter.setPen(item.color.isValid() ? item.color : QColor(Qt::black));
                painter.drawText(QPointF(item.x, item.y), item.text);
                break;
            case PrintItem::Kind::Rule:
                painter.setPen(QPen(Qt::black, 0));
                painter.drawLine(QPointF(item.x, item.y), QPointF(item.x2, item.y));
                break;
            case PrintItem::Kind::Band:
                painter.fillRect(QRectF(item.x, item.y, item.width, item.height), item.color);
                break;
            case PrintItem::Kind::Picture: {
                const QImage picture = pictureFile(item.text);
                if (!picture.isNull())
                    painter.drawImage(QPointF(item.x, item.y), picture);
                break;
            }
            }
        }
    }
}

bool printReportJob(PrintStart start, const QString& fontName,
                    const std::function<PrintDocument(const PageMetrics&)>& layout,
                    QString* printerName, int fontSize)
{
    return runPrintJob(start, fontName, layout, printerName, fontSize) == PrintOutcome::Printed;
}

PrintOutcome runPrintJob(PrintStart start, const QString& fontName,
                         const std::function<PrintDocument(const PageMetrics&)>& layout,
                         QString* printerName, int fontSize)
{
    QPrinter printer(QPrinter::HighResolution);
    // printerName is read only here, for a job without the dialog, and written only after an
    // accepted dialog. An empty name leaves the default printer.
    if (start == PrintStart::WithoutDialog && printerName && !printerName->isEmpty())
        printer.setPrinterName(*printerName);
    ReportHost::instance().loadPageSetup(printer);

    // The paper's corner in the printable area's coordinates, read before
    // the dialog.
    PageMetrics metrics;
    const QRectF before = printer.pageLayout().paintRect(QPageLayout::Point);
    // A printable area starting 18.6 points from the paper's left edge gives pageLeft -18, so a
    // column at pageLeft + 54 is drawn at 36.
    metrics.pageLeft = -static_cast<int>(std::floor(before.left()));
    metrics.pageTop = -static_cast<int>(std::floor(before.top()));

    platform::Printing& printing = platform::Printing::instance();
    if (start == PrintStart::Dialog) {
        if (!printing.begin(printer, nullptr))
            return PrintOutcome::Cancelled;
    } else if (!printing.beginWithoutDialog(printer)) {
        return PrintOutcome::Failed;
    }
    if (start == PrintStart::Dialog && printerName)
        *printerName = printer.printerName();

    // One drawing unit is one point.
    printer.setResolution(72);
    QPainter painter;
    if (!painter.begin(&printer))
        return PrintOutcome::Failed;
    const QFont font = printFont(fontName, fontSize);
    painter.setFont(font);
    const QFontMetricsF fontMetrics(font, &printer);
    // Read after the dialog, so a paper size chosen there counts.
    metrics.printableHeight =
        static_cast<int>(std::floor(printer.pageLayout().paintRect(QPageLayout::Point).height()));
    metrics.lineHeight = fontMetrics.height();
    // Holds a reference to the local fontMetrics, so the layout function must not keep textWidth
    // beyond its own call.
    metrics.textWidth = [&fontMetrics](const QString& text) {
        return fontMetrics.horizontalAdvance(text);
    };
    const PrintDocument document = layout(metrics);
    renderDocument(painter, printer, document);
    // The job counts as printed only if the painter also ends successfully.
    return painter.end() ? PrintOutcome::Printed : PrintOutcome::Failed;
}

} // namespace vostan
