/*
 * Draws a visible edge over the base style's check boxes and radio buttons under a dark palette,
 * and measures and adjusts colour contrast. installReadableIndicators() puts a proxy around a new
 * style of the current kind. The proxy tests the palette at each paint, so it follows a palette
 * change without being installed again. readableOn() works apart from the style, mixing colours
 * until contrastRatio() is high enough.
 */
#include "platform/ReadableIndicators.h"

#include <QApplication>
#include <QColor>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>
#include <cmath>

namespace vostan::platform {
namespace {

// A colour part of the way from one colour to another.
QColor between(const QColor& from, const QColor& to, double share)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * share),
                            float(from.greenF() + (to.greenF() - from.greenF()) * share),
                            float(from.blueF() + (to.blueF() - from.blueF()) * share));
}

class ReadableIndicatorStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        const bool indicator =
            element == PE_IndicatorCheckBox || element == PE_IndicatorRadioButton;
        // The null test has to come before the palette is read.
        if (!indicator || !option || !isDarkPalette(option->palette)) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        // The style draws first, so that its fill and check mark stay and only the edge is painted
        // over.
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        // The edge, half way from the window to its text: light enough to
        // show on the window, quiet enough not to read as a checked box.
        QColor edge = between(option->palette.color(QPalette::Window),
                              option->palette.color(QPalette::WindowText), 0.55);
        // A disabled edge goes 0.6 of that way, about a third (0.6 * 0.55 = 0.33) from window to
        // text.
        if (!(option->state & State_Enabled))
            edge = between(option->palette.color(QPalette::Window), edge, 0.6);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(edge, 1.0));
        // The pen is centred on its path, so half a pixel inwards keeps the one-pixel line inside
        // the rectangle.
        const QRectF box = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
        if (element == PE_IndicatorRadioButton)
            painter->drawEllipse(box);
        else
            painter->drawRoundedRect(box, 1.0, 1.0);
        painter->restore();
    }
};

// Relative luminance from 0 (black) to 1 (white): each channel is made linear, then weighted, and
// the weights add up to 1.
double luminance(const QColor& colour)
{
    const auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor& ink, const QColor& behind, double wanted)
{
    if (contrastRatio(ink, behind) >= wanted)
        return ink;
    // Near 0.18 both ends serve about equally: white gives 1.05 / 0.23 = 4.57, black 0.23 / 0.05 =
    // 4.6.
    const QColor end = luminance(behind) < 0.18 ? QColor(Qt::white) : QColor(Qt::black);
    QColor moved = ink;
    // Each step mixes afresh from ink, 5% further on. Step 20 is pure white or black, which is
    // returned even if wanted is out of reach.
    for (int step = 1; step <= 20 && contrastRatio(moved, behind) < wanted; ++step)
        moved = between(ink, end, step / 20.0);
    return moved;
}

bool isDarkPalette(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightness() <
           palette.color(QPalette::WindowText).lightness();
}

void installReadableIndicators()
{
    // Becomes null when the style is deleted, so a later call never compares with a dead pointer.
    // A repeated call does nothing while this style is in use.
    static QPointer<QStyle> installed;
    if (!qApp || (installed && QApplication::style() == installed))
        return;
    // A style of the desktop's own kind underneath: the proxy draws all the
    // rest as it would.
    QStyle* base = QStyleFactory::create(QApplication::style()->name());
    installed = base ? new ReadableIndicatorStyle(base) : new ReadableIndicatorStyle;
    QApplication::setStyle(installed);
}

} // namespace vostan::platform
