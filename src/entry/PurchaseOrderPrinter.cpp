/*
 * Takes a purchase order from stored page setup to printed pages: it seeds a printer, measures its
 * page, runs the print dialog and hands the layout a surface that passes each drawing call to a
 * QPainter. The page is measured before the dialog, and the resolution is set after it and before
 * the painter opens, so that a drawing unit equals the point in which the layout works. The
 * surface only borrows the painter and the printer, so both must outlive the drawing.
 */
#include "entry/PurchaseOrderPrinter.h"

#include "app/PageSetup.h"
#include "app/Pictures.h"
#include "entry/PurchaseOrder.h"
#include "platform/Printing.h"
#include "reports/ReportPrinting.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <cmath>

namespace vostan {

namespace {

// The printer's pages as a PageSurface, one drawing unit a point.
class PrinterSurface final : public PageSurface {
public:
    PrinterSurface(QPainter& painter, QPrinter& printer) : m_painter(painter), m_printer(printer) {}

    void setFont(const QString& name) override
    {
        m_name = name;
        apply();
    }
    void setTextSize(int points) override
    {
        m_size = points;
        apply();
    }
    double lineHeight() const override { return metrics().height(); }
    double textWidth(const QString& text) const override
    {
        return metrics().horizontalAdvance(text);
    }
    void drawText(double x, double y, const QString& text) override
    {
        // Empty pieces are kept, so a blank line still takes its height: "A\r\rB" puts B two line
        // heights below y.
        const QStringList lines = text.split(u'\r');
        for (int i = 0; i < lines.size(); ++i)
            m_painter.drawText(QPointF(x, y + i * lineHeight()), lines.at(i));
    }
    void drawLine(double x1, double y1, double x2, double y2) override
    {
        m_painter.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    }
    void drawPicture(double x, double y, const QImage& picture) override
    {
        // The picture's own size in points, from its resolution.
        const double dpi = picture.dotsPerMeterX() > 0 ? picture.dotsPerMeterX() * 0.0254 : 72.0;
        // A 600 pixel wide picture at 300 dpi becomes 600 * 72 / 300 = 144 points. The horizontal
        // resolution serves both directions; a picture without one counts as 72 dpi, a point a
        // pixel.
        const QSizeF natural(picture.width() * 72.0 / dpi, picture.height() * 72.0 / dpi);
        m_painter.drawImage(QRectF(QPointF(x, y), natural), picture);
    }
    void newPage() override { m_printer.newPage(); }

private:
    void apply() { m_painter.setFont(printFont(m_name, m_size)); }
    // Measured against the printer, not the screen, so that widths agree with what is drawn.
    QFontMetricsF metrics() const { return QFontMetricsF(m_painter.font(), &m_printer); }

    QPainter& m_painter;
    QPrinter& m_printer;
    // Setting the name or the size applies both, so the one not yet set comes from these values.
    QString m_name = QStringLiteral("Times");
    int m_size = 12;
};

} // namespace

bool printPurchaseOrder(const PurchaseDocument& purchase, const QString& pageSetup,
                        const QString& entityData, const QString& logoFile, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    applyPageSetup(printer, pageSetup);
    // The paper's corner and the printable height, read before the dialog.
    const QPageLayout layout = printer.pageLayout();
    const QRectF paper = layout.fullRect(QPageLayout::Point);
    const QRectF printable = layout.paintRect(QPageLayout::Point);
    PageGeometry page;
    // An 18 point margin gives 0 - 18 = -18.
    page.pageLeft = static_cast<int>(std::lround(paper.left() - printable.left()));
    page.pageTop = static_cast<int>(std::lround(paper.top() - printable.top()));
    // Rounded down, so that the layout is not promised a part of a point beyond the printable
    // area.
    page.printableHeight = static_cast<int>(std::floor(printable.height()));

    if (!platform::Printing::instance().begin(printer, parent))
        return false;
    printer.setResolution(72);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    PrinterSurface surface(painter, printer);
    drawPurchaseOrder(surface, page, purchase, entityData, pictureFile(logoFile));
    return painter.end();
}

} // namespace vostan
