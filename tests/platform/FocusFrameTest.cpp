// The focus shows on every kind of control, in a light and a dark theme:
// the control with the keyboard focus is framed in the palette's
// highlight, standing out of the window behind it.
#include "platform/KeyboardFocus.h"
#include "platform/ReadableIndicators.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace vostan;

namespace {

QImage shotAround(QWidget& window, QWidget& control)
{
    const QRect place(control.mapTo(&window, QPoint(0, 0)), control.size());
    return window.grab(place.adjusted(-3, -3, 3, 3)).toImage();
}

// The strongest change between two shots: the contrast of a changed pixel
// with what stood there before.
double strongestChange(const QImage& before, const QImage& after)
{
    double strongest = 1.0;
    for (int y = 0; y < std::min(before.height(), after.height()); ++y)
        for (int x = 0; x < std::min(before.width(), after.width()); ++x)
            strongest = std::max(strongest, platform::contrastRatio(before.pixelColor(x, y),
                                                                    after.pixelColor(x, y)));
    return strongest;
}

// Mended fault: a button showing only a picture (the bank entry's date
// button) looked the same focused or not, and in a dark theme a focused
// field or check box showed only dark blue on dark grey.  Each kind of
// control changes with the focus by at least 3 to 1, in both themes.
TEST(FocusFrameTest, TheFocusedControlIsFramedVisiblyInALightAndADarkTheme)
{
    struct Theme {
        const char* name;
        QPalette palette;
    };
    const Theme themes[] = {{"light", QApplication::style()->standardPalette()},
                            {"dark", test::darkPalette()}};
    struct Kind {
        const char* name;
        std::function<QWidget*(QWidget*)> make;
    };
    const Kind kinds[] = {
        {"text field", [](QWidget* w) { return new QLineEdit(QStringLiteral("3/14/26"), w); }},
        {"picture button",
         [](QWidget* w) {
             auto* button = new QToolButton(w);
             button->setIcon(w->style()->standardIcon(QStyle::SP_FileDialogDetailedView));
             button->setFocusPolicy(Qt::StrongFocus);
             return button;
         }},
        {"check box", [](QWidget* w) { return new QCheckBox(QStringLiteral("Mail"), w); }},
        {"push button", [](QWidget* w) { return new QPushButton(QStringLiteral("Enter"), w); }},
    };
    for (const Theme& theme : themes) {
        for (const Kind& kind : kinds) {
            SCOPED_TRACE(std::string(theme.name) + " " + kind.name);
            auto window = std::make_unique<QWidget>();
            window->setPalette(theme.palette);
            window->resize(200, 80);
            auto* other = new QLineEdit(window.get());
            other->setGeometry(10, 50, 80, 20);
            QWidget* control = kind.make(window.get());
            control->setGeometry(10, 10, 80, 22);
            window->show();
            window->activateWindow();
            QApplication::setActiveWindow(window.get());
            ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
            other->setFocus();
            QCoreApplication::processEvents();
            const QImage before = shotAround(*window, *control);
            control->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            ASSERT_TRUE(control->hasFocus());
            EXPECT_GE(strongestChange(before, shotAround(*window, *control)), 3.0);
            // Once the focus has gone, the frame goes with it.
            other->setFocus();
            QCoreApplication::processEvents();
            EXPECT_EQ(strongestChange(before, shotAround(*window, *control)), 1.0);
        }
    }
}

// The colour stands out of everything the band lies on: the window, or a
// window's own panel and a darker pane beside it.
TEST(FocusFrameTest, TheFrameColourStandsOutOfWhatIsBehindIt)
{
    for (const QPalette& palette :
         {QApplication::style()->standardPalette(), test::darkPalette()}) {
        for (const QList<QColor>& behind :
             {QList<QColor>{palette.color(QPalette::Window)},
              QList<QColor>{QColor(95, 103, 103), QColor(38, 38, 38)},
              QList<QColor>{QColor(178, 196, 194), QColor(53, 53, 53)},
              QList<QColor>{QColor(178, 196, 194)}}) {
            const platform::FocusFrameColours frame = platform::focusFrameColours(palette, behind);
            for (const QColor& colour : behind) {
                EXPECT_GE(std::max(platform::contrastRatio(frame.outer, colour),
                                   platform::contrastRatio(frame.inner, colour)),
                          3.0)
                    << frame.outer.name().toStdString() << "/" << frame.inner.name().toStdString()
                    << " on " << colour.name().toStdString();
            }
            if (behind.size() == 1) {
                EXPECT_EQ(frame.outer, frame.inner) << "one colour where one will do";
            }
        }
    }
}

} // namespace
