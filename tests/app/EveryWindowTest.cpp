// Every window and dialog of the program opens on a small ledger, shows a
// title and closes again: the walk the other every-window tests build on.
#include "support/EveryWindow.h"

#include <QAbstractButton>
#include <QIcon>
#include <QImage>

#include <algorithm>
#include <cmath>

using namespace vostan;

namespace {

class EveryWindowTest : public test::EveryWindowFixture {};

} // namespace

TEST_F(EveryWindowTest, EveryWindowOpensWithATitleAndCloses)
{
    QStringList names;
    QList<QPointer<QWidget>> windows;
    const QStringList openedNothing = forEveryWindow([&](const QString& name, QWidget* window) {
        names.append(name);
        windows.append(window);
        EXPECT_TRUE(window->isVisible()) << name.toStdString();
        EXPECT_FALSE(window->windowTitle().trimmed().isEmpty())
            << name.toStdString() << " has no title";
    });
    EXPECT_TRUE(openedNothing.isEmpty())
        << "opened no window: " << openedNothing.join(QStringLiteral(", ")).toStdString();
    for (int i = 0; i < windows.size(); ++i) {
        const bool open =
            windows[i] && windows[i] != LedgerWindow::current() && windows[i]->isVisible();
        EXPECT_FALSE(open) << names[i].toStdString() << " stayed open";
    }
    // The walk reaches the kinds of window there are, not just a few.
    for (const char* kind :
         {"[LedgerWindow]", "[Chart]", "[GenEntry]", "[ReportDialog]", "[Financials]",
          "[PriceList]", "[AboutWindow]", "[FindDialog]", "[QueryDialog]", "[message]"}) {
        EXPECT_TRUE(names.join(u'\n').contains(QLatin1String(kind)))
            << "no window " << kind << " in:\n"
            << names.join(u'\n').toStdString();
    }
    qInfo().noquote() << names.join(u'\n');
}

// Mended fault: a refused export showed its message as a child of the
// Export Settings window, which had hidden itself; the message waited
// behind the main window and the program seemed to hang.  Every message and
// dialog opens over a window on screen, and a window that refuses stays.
TEST_F(EveryWindowTest, EveryMessageAndDialogOpensOverAWindowInView)
{
    QStringList faults;
    QStringList names;
    const QStringList openedNothing = forEveryWindow([&](const QString& name, QWidget* window) {
        names << name;
        if (window == LedgerWindow::current())
            return;
        QWidget* owner = window->parentWidget();
        if (!owner) {
            // Only windows of their own stand without an owner, never a
            // message.
            if (name.endsWith(QLatin1String("[message]")))
                faults << name + QStringLiteral(": a message without a window");
            return;
        }
        if (!owner->window()->isVisible())
            faults << name + QStringLiteral(": over the hidden ") +
                          QString::fromLatin1(owner->window()->metaObject()->className());
    });
    EXPECT_TRUE(openedNothing.isEmpty()) << openedNothing.join(u", ").toStdString();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    EXPECT_TRUE(
        names.contains(QStringLiteral("File > Export..., SQL without a table name [ExportSelect]")))
        << "the refused export closed its window";
}

// Mended fault: on a dark theme the plus and minus of the entry windows'
// lists were dark glyphs on the dark buttons and could not be seen.  Every
// picture a button shows in place of a caption stands out of the button as
// much as the desktop's guidelines ask of a control (3 to 1), in every
// theme the walk runs in.
TEST_F(EveryWindowTest, EveryButtonsPictureStandsOutOfItsButton)
{
    const auto luminance = [](QColor colour) {
        const auto channel = [](double c) {
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
               0.0722 * channel(colour.blueF());
    };
    QStringList faults;
    const QStringList openedNothing = forEveryWindow([&](const QString& name, QWidget* window) {
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            if (button->window() != window || !button->isVisible() || button->icon().isNull() ||
                !button->text().trimmed().isEmpty())
                continue;
            const QImage picture =
                button->icon()
                    .pixmap(button->iconSize(), button->devicePixelRatioF(),
                            button->isEnabled() ? QIcon::Normal : QIcon::Disabled)
                    .toImage();
            const double behind = luminance(button->palette().color(QPalette::Button));
            double strongest = 1.0;
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    const QColor pixel = picture.pixelColor(x, y);
                    if (pixel.alpha() < 128)
                        continue;
                    const double ink = luminance(pixel);
                    strongest = std::max(strongest, (std::max(ink, behind) + 0.05) /
                                                        (std::min(ink, behind) + 0.05));
                }
            }
            // A disabled button's picture is meant to recede, but not to
            // vanish.
            const double wanted = button->isEnabled() ? 3.0 : 1.5;
            if (strongest < wanted)
                faults << name + QStringLiteral(": ") + button->objectName() +
                              QStringLiteral(" (") + button->toolTip() +
                              QStringLiteral(") contrast ") + QString::number(strongest, 'f', 2);
        }
    });
    EXPECT_TRUE(openedNothing.isEmpty()) << openedNothing.join(u", ").toStdString();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}
