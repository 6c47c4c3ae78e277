#include "sales/SalesDocumentPrinter.h"

#include "app/PageSetup.h"
#include "app/Pictures.h"
#include "platform/Printing.h"
#include "reports/ReportPrinting.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <cmath>
#include <functional>

namespace vostan {

namespace {

// The page surface of a printer: the painter works in points.
class PrinterSurface final : public PageSurface {
public:
    PrinterSurface(QPainter& painter, QPrinter& printer, const QImage& logo)
        : m_painter(painter), m_printer(printer), m_logo(logo)
    {
    }

    void setFontSize(int points) override
    {
        QFont font = printFont(QStringLiteral("Times"), points);
        // Sizes are in points and the painter draws in points.
        font.setPixelSize(points);
        m_painter.setFont(font);
    }
    double lineHeight() const override { return QFontMetricsF(m_painter.font()).height(); }
    double textWidth(const QString& text) const override
    {
        return QFontMetricsF(m_painter.font()).horizontalAdvance(text);
    }
    void drawText(double x, double y, const QString& text) override
    {
        m_painter.drawText(QPointF(x, y), text);
    }
    void drawLine(int x1, int y1, int x2, int y2) override { m_painter.drawLine(x1, y1, x2, y2); }
    void drawLogo(const QRect& place) override
    {
        if (!m_logo.isNull())
            m_painter.drawImage(fitLogo(QSizeF(m_logo.size()), QRectF(place)), m_logo);
    }
    void newPage() override { m_printer.newPage(); }

private:
    QPainter& m_painter;
    QPrinter& m_printer;
    const QImage& m_logo;
};

// One print job: the printer set up from the stored page setup, the
// paper's corner read before the dialog opens, the pages drawn in points.
bool printPages(const QString& pageSetup, const QImage& logo, QWidget* parent,
                const std::function<void(PageSurface&, const PageGeometry&)>& draw)
{
    QPrinter printer;
    applyPageSetup(printer, pageSetup);
    // The paper's corner in the printable area's coordinates (negative when
    // the printer cannot reach the edge).
    const QPageLayout layout = printer.pageLayout();
    const QRectF paper = layout.fullRect(QPageLayout::Point);
    const QRectF printable = layout.paintRect(QPageLayout::Point);
    PageGeometry page;
    page.pageLeft = static_cast<int>(std::lround(paper.left() - printable.left()));
    page.pageTop = static_cast<int>(std::lround(paper.top() - printable.top()));
    page.printableHeight = printable.height();
    if (!platform::Printing::instance().begin(printer, parent))
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const double scale = printer.resolution() / 72.0;
    painter.scale(scale, scale);
    PrinterSurface surface(painter, printer, logo);
    draw(surface, page);
    painter.end();
    return true;
}

} // namespace

bool printSalesDocument(const SalesDocument& document, const QString& pageSetup,
                        const QString& logoFile, QWidget* parent)
{
    // A logo file that is missing or no picture leaves the pages without one.
    const QImage logo = logoFile.isEmpty() ? QImage() : pictureFile(logoFile);
    return printPages(pageSetup, logo, parent, [&](PageSurface& surface, const PageGeometry& page) {
        drawSalesDocument(surface, document, page);
    });
}

bool printCashSheetReport(const CashSheetReport& report, const QString& pageSetup, QWidget* parent)
{
    return printPages(pageSetup, QImage(), parent,
                      [&](PageSurface& surface, const PageGeometry& page) {
                          drawCashSheetReport(surface, report, page);
                      });
}

} // namespace vostan
