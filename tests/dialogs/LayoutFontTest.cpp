// The layouts' font holds on a desktop whose theme sets a font of its own.
#include "dialogs/DialogFonts.h"

#include <QApplication>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

#include <memory>

namespace vostan {
namespace {

struct Shown {
    const char* name;
    const QWidget* widget;
};

void expectLayoutFont(std::initializer_list<Shown> widgets)
{
    for (const Shown& shown : widgets) {
        SCOPED_TRACE(shown.name);
        const QFontInfo font(shown.widget->font());
        EXPECT_EQ(font.family().toStdString(), "Liberation Sans");
        EXPECT_EQ(font.pixelSize(), kSystemTextSize);
    }
}

// Sets a font the way a desktop theme (qt6ct) does once the event loop runs
// and again when its settings change: for the whole application, for kinds
// of control, and once more without telling the windows.
void setFontAsADesktopThemeDoes(const QFont& font)
{
    QApplication::setFont(font);
    QApplication::setFont(font, "QHeaderView");
    QGuiApplication::setFont(font);
    QCoreApplication::processEvents();
}

// Under qt6ct the menu bar and the journals took the theme's 12-point font,
// and the windows opened afterwards measured their captions in it: "City/State:"
// and "Telephone:" lost their ends.
TEST(LayoutFont, ADesktopThemesFontReplacesNeitherTheOpenWindowsFontNorTheNextOnes)
{
    QWidget open;
    auto* openBar = new QMenuBar(&open);
    auto* openLabel = new QLabel(QStringLiteral("City/State:"), &open);
    auto* openList = new QTableView(&open);

    setFontAsADesktopThemeDoes(QFont(QStringLiteral("DejaVu Sans"), 12));

    QWidget next;
    auto* nextBar = new QMenuBar(&next);
    auto* nextMenu = nextBar->addMenu(QStringLiteral("File"));
    auto* nextLabel = new QLabel(QStringLiteral("Telephone:"), &next);
    auto* nextButton = new QPushButton(QStringLiteral("Starter Set"), &next);
    auto* nextList = new QTableView(&next);
    auto message = std::make_unique<QMessageBox>(QMessageBox::Information, QStringLiteral("Vostan"),
                                                 QStringLiteral("No receivables."));
    expectLayoutFont({{"open window's menu bar", openBar},
                      {"open window's label", openLabel},
                      {"open window's list", openList},
                      {"open window's list heading", openList->horizontalHeader()},
                      {"next window", &next},
                      {"next window's menu bar", nextBar},
                      {"next window's menu", nextMenu},
                      {"next window's label", nextLabel},
                      {"next window's button", nextButton},
                      {"next window's list", nextList},
                      {"next window's list heading", nextList->horizontalHeader()},
                      {"message", message.get()}});
    // The fonts the windows size their texts with keep the layouts' face.
    EXPECT_EQ(QFontInfo(controlFont(kSystemTextSize)).family().toStdString(), "Liberation Sans");
    EXPECT_EQ(QFontInfo(smallSystemFont()).family().toStdString(), "Liberation Sans");
}

} // namespace
} // namespace vostan
