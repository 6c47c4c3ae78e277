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

bool printPaycheck(const PaycheckTexts& texts, const PaycheckPlaces& places,
                   const QString& pageSetup, QWidget* parent, int faceTextSize, int stubTextSize)
{
    QPrinter printer;
    QPainter painter;
    QPoint offsets;
    if (!beginPage(printer, painter, offsets, pageSetup, parent))
        return false;

    for (int label = 0; label < kPaycheckLabels; ++label) {
        if (label == 0)
            setTextSize(painter, faceTextSize);
        else if (label == kPaycheckFaceLabels)
            setTextSize(painter, stubTextSize);
        const QFontMetricsF metrics(painter.font());
        const PaycheckPlace& place = places[static_cast<size_t>(label)];
        const QString& text = texts[static_cast<size_t>(label)];
        const qint64 left = place.at.x() + offsets.x();
        const qint64 top = place.at.y() + offsets.y();
        const qint64 right = left + place.width;
        if (place.lines > 0) {
            // Columns of figures: each line ends at the label's right edge,
            // the lines stepping down by whole page units.
            const QStringList lines = text.split(QLatin1Char('\r'));
            const std::vector<qint64> tops = paycheckLineTops(top, metrics.height(), place.lines);
            for (int line = 0; line < place.lines; ++line) {
                const QString piece = lines.value(line);
                painter.drawText(
                    QPointF(static_cast<double>(right) - metrics.horizontalAdvance(piece),
                            static_cast<double>(tops[static_cast<size_t>(line)])),
                    piece);
            }
            continue;
        }
        // A caption column goes down in the same steps as the figures beside
        // it, so its lines stay level with theirs.
        const QStringList lines = text.split(QLatin1Char('\r'));
        const std::vector<qint64> tops =
            paycheckLineTops(top, metrics.height(), static_cast<int>(lines.size()));
        for (qsizetype line = 0; line < lines.size(); ++line) {
            const QString& piece = lines.at(line);
            const double x = place.lines == kWholeRight
                                 ? static_cast<double>(right) - metrics.horizontalAdvance(text)
                                 : static_cast<double>(left);
            painter.drawText(QPointF(x, static_cast<double>(tops[static_cast<size_t>(line)])),
                             piece);
        }
    }
    painter.end();
    return true;
}

} // namespace vostan
