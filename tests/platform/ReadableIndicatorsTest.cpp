// Check boxes and radio buttons read in a dark theme: an unchecked box and
// an unchosen round keep an edge that stands out from the window.
#include "platform/ReadableIndicators.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QPainter>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <gtest/gtest.h>

#include <algorithm>

using namespace vostan;

namespace {

// The strongest contrast any pixel of the drawn indicator has with the
// window behind it.
double strongestContrast(QStyle::PrimitiveElement element, const QPalette& palette,
                         QStyle::State state)
{
    QStyle* style = QApplication::style();
    const QColor window = palette.color(QPalette::Window);
    QImage image(60, 60, QImage::Format_ARGB32);
    image.fill(window);
    {
        QPainter painter(&image);
        QStyleOptionButton option;
        option.palette = palette;
        option.state = state;
        option.rect = QRect(10, 10, style->pixelMetric(QStyle::PM_IndicatorWidth),
                            style->pixelMetric(QStyle::PM_IndicatorHeight));
        style->drawPrimitive(element, &option, &painter);
    }
    double strongest = 1.0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            strongest =
                std::max(strongest, platform::contrastRatio(image.pixelColor(x, y), window));
    }
    return strongest;
}

// Mended fault: in a dark theme an unchecked box and an unchosen round were
// drawn dark on the dark grey window, with an edge darker still.  Their
// edge now stands out at least as much as the desktop's guidelines ask of a
// control's outline (3 to 1).
TEST(ReadableIndicatorsTest, IndicatorsStandOutOfADarkWindow)
{
    struct Case {
        const char* name;
        QStyle::PrimitiveElement element;
        QStyle::State state;
    };
    const Case cases[] = {
        {"unchecked box", QStyle::PE_IndicatorCheckBox, QStyle::State_Enabled | QStyle::State_Off},
        {"checked box", QStyle::PE_IndicatorCheckBox, QStyle::State_Enabled | QStyle::State_On},
        {"unchosen round", QStyle::PE_IndicatorRadioButton,
         QStyle::State_Enabled | QStyle::State_Off},
        {"chosen round", QStyle::PE_IndicatorRadioButton, QStyle::State_Enabled | QStyle::State_On},
    };
    const QPalette dark = test::darkPalette();
    ASSERT_TRUE(platform::isDarkPalette(dark));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_GE(strongestContrast(c.element, dark, c.state), 3.0);
    }
}

} // namespace
