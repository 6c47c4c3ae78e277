#include "payables/CheckPrinter.h"

#include "app/PageSetup.h"
#include "platform/Printing.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <cmath>

namespace vostan {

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
    if (!pageSetup.isEmpty())
        applyPageSetup(printer, pageSetup);
    if (!platform::Printing::instance().begin(printer, parent))
        return false;

    // The paper's corner in the coordinates of the printable area, where the
    // painter's origin lies: negative when the printer cannot reach the edge.
    const QPageLayout page = printer.pageLayout();
    const QRectF paper = page.fullRect(QPageLayout::Point);
    const QRectF printable = page.paintRect(QPageLayout::Point);
    const int pageLeft = static_cast<int>(std::lround(paper.left() - printable.left()));
    const int pageTop = static_cast<int>(std::lround(paper.top() - printable.top()));

    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const double scale = printer.resolution() / 72.0;
    painter.scale(scale, scale);
    // The painter works in points, so a size in points is a pixel size here.
    QFont font = painter.font();
    font.setPixelSize(textSize > 0 ? textSize : kDefaultCheckTextSize);
    painter.setFont(font);
    const double lineHeight = QFontMetricsF(font).height();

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

} // namespace vostan
