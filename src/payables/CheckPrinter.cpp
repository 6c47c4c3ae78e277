#include "payables/CheckPrinter.h"

#include "app/PageSetup.h"
#include "platform/Printing.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <cmath>

namespace vostan {

namespace {

// The paper's corner in the coordinates of the printable area, where the
// painter's origin lies: negative when the printer cannot reach the edge.
QPoint pageOffsets(const QPrinter& printer)
{
    const QPageLayout page = printer.pageLayout();
    const QRectF paper = page.fullRect(QPageLayout::Point);
    const QRectF printable = page.paintRect(QPageLayout::Point);
    return QPoint(static_cast<int>(std::lround(paper.left() - printable.left())),
                  static_cast<int>(std::lround(paper.top() - printable.top())));
}

// Opens the print dialog from the stored page setup and starts the page,
// the painter working in page units of 72 to the inch; `offsets` takes the
// page offsets.  False when the dialog was cancelled or the printer could
// not be opened.
bool beginPage(QPrinter& printer, QPainter& painter, QPoint& offsets, const QString& pageSetup,
               QWidget* parent)
{
    applyPageSetup(printer, pageSetup);
    if (!platform::Printing::instance().begin(printer, parent))
        return false;
    offsets = pageOffsets(printer);
    if (!painter.begin(&printer))
        return false;
    const double scale = printer.resolution() / 72.0;
    painter.scale(scale, scale);
    return true;
}

// Sets the painter's text size in page units; 0 stands for the default.
// The painter works in points, so a size in points is a pixel size here.
void setTextSize(QPainter& painter, int size)
{
    QFont font = painter.font();
    font.setPixelSize(size > 0 ? size : kDefaultCheckTextSize);
    painter.setFont(font);
}

} // namespace

const std::array<CheckText, kCheckTexts>& checkPrintOrder()
{
    static const std::array<CheckText, kCheckTexts> kOrder = {
        CheckText::Date,   CheckText::Payee,    CheckText::Amount,       CheckText::SpelledOut,
        CheckText::Memo,   CheckText::Account,  CheckText::AccountTitle, CheckText::CheckAmount,
        CheckText::Postal, CheckText::Captions, CheckText::Advice,
    };
    return kOrder;
}

bool printCheck(const CheckTexts& texts, const CheckPositions& positions, const QString& pageSetup,
                int textSize, QWidget* parent)
{
    QPrinter printer;
    QPainter painter;
    QPoint offsets;
    if (!beginPage(printer, painter, offsets, pageSetup, parent))
        return false;
    const int pageLeft = offsets.x();
    const int pageTop = offsets.y();
    // The painter works in points, so a size in points is a pixel size here.
    setTextSize(painter, textSize);
    const double lineHeight = QFontMetricsF(painter.font()).height();

    for (CheckText text : checkPrintOrder()) {
        const int index = static_cast<int>(text);
        const QPoint at = positions[index] + QPoint(pageLeft, pageTop);
        const QStringList lines = texts[index].split(QLatin1Char('\r'));
        for (int line = 0; line < lines.size(); ++line)
            painter.drawText(QPointF(at.x(), at.y() + line * lineHeight), lines.at(line));
    }
    painter.end();
    return true;
}

std::vector<PaycheckLine> paycheckLines(const PaycheckTexts& texts, const PaycheckPlaces& places,
                                        QPoint offsets, const PaycheckPen& face,
                                        const PaycheckPen& stubs)
{
    std::vector<PaycheckLine> printed;
    for (int label = 0; label < kPaycheckLabels; ++label) {
        const PaycheckPen& pen = label < kPaycheckFaceLabels ? face : stubs;
        const PaycheckPlace& place = places[static_cast<size_t>(label)];
        const QString& text = texts[static_cast<size_t>(label)];
        const qint64 left = place.at.x() + offsets.x();
        const qint64 top = place.at.y() + offsets.y();
        const double right = static_cast<double>(left + place.width);
        const QStringList lines = text.split(QLatin1Char('\r'));
        // Columns of figures: exactly their number of lines, each ending at
        // the label's right edge.  A caption column goes down in the same
        // steps as the figures beside it, so its lines stay level with theirs.
        const int count = place.lines > 0 ? place.lines : static_cast<int>(lines.size());
        const std::vector<qint64> tops = paycheckLineTops(top, pen.lineHeight, count);
        for (int line = 0; line < count; ++line) {
            const QString piece = lines.value(line);
            double x = static_cast<double>(left);
            if (place.lines > 0)
                x = right - pen.advance(piece);
            else if (place.lines == kWholeRight)
                x = right - pen.advance(text);
            printed.push_back(
                {label, piece, QPointF(x, static_cast<double>(tops[static_cast<size_t>(line)]))});
        }
    }
    return printed;
}

bool printPaycheck(const PaycheckTexts& texts, const PaycheckPlaces& places,
                   const QString& pageSetup, QWidget* parent, int faceTextSize, int stubTextSize)
{
    QPrinter printer;
    QPainter painter;
    QPoint offsets;
    if (!beginPage(printer, painter, offsets, pageSetup, parent))
        return false;
    const auto fontOf = [&painter](int size) {
        QFont font = painter.font();
        font.setPixelSize(size > 0 ? size : kDefaultCheckTextSize);
        return font;
    };
    const QFont faceFont = fontOf(faceTextSize);
    const QFont stubFont = fontOf(stubTextSize);
    const QFontMetricsF faceMetrics(faceFont);
    const QFontMetricsF stubMetrics(stubFont);
    const PaycheckPen facePen{faceMetrics.height(), [&faceMetrics](const QString& text) {
                                  return faceMetrics.horizontalAdvance(text);
                              }};
    const PaycheckPen stubPen{stubMetrics.height(), [&stubMetrics](const QString& text) {
                                  return stubMetrics.horizontalAdvance(text);
                              }};
    for (const PaycheckLine& line : paycheckLines(texts, places, offsets, facePen, stubPen)) {
        painter.setFont(line.label < kPaycheckFaceLabels ? faceFont : stubFont);
        painter.drawText(line.at, line.text);
    }
    painter.end();
    return true;
}

} // namespace vostan
