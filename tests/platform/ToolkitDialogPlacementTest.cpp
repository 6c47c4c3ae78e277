// The toolkit's own dialogs (page setup, print, file choosers, colours,
// messages) run through the real dialog seam and open as the program's own
// windows do: over the window they were opened from, their whole frame,
// title bar included, on the screen.  Under a window manager (the
// window-manager runs) the frames are the manager's; elsewhere the same
// rule holds without frames.
#include "platform/DialogSeam.h"
#include "platform/Printing.h"
#include "platform/WindowPlacement.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QGuiApplication>
#include <QMainWindow>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

using namespace vostan::platform;

namespace {

bool underWindowManager()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// A window's frame as it stands on the screen: under a window manager once
// the manager has framed it and Qt knows where the frame went.
QRect framed(QWidget* window)
{
    if (!underWindowManager())
        return window->frameGeometry();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    QWindow* handle = window->windowHandle();
    EXPECT_TRUE(QTest::qWaitFor([handle] { return !handle->frameMargins().isNull(); }, 10000))
        << window->windowTitle().toStdString() << " was not framed";
    // The manager's last word on the place comes after its framing.
    QTest::qWait(150);
    return window->geometry().marginsAdded(handle->frameMargins());
}

class ToolkitDialogPlacement : public ::testing::Test {
protected:
    void SetUp() override
    {
        installWindowPlacement();
        area = QGuiApplication::primaryScreen()->availableGeometry();
        main.setWindowTitle(QStringLiteral("Ledger"));
        main.resize(740, 500);
        setMainWindow(&main);
        main.show();
        framed(&main);
        // A report over the main window, as the page setup is opened from.
        report.setWindowTitle(QStringLiteral("Report"));
        report.resize(720, 420);
        report.show();
        framed(&report);
        report.activateWindow();
        QApplication::setActiveWindow(&report);
    }
    void TearDown() override { setMainWindow(nullptr); }

    // Runs open, which shows a modal dialog of the toolkit's, and gives the
    // frame that dialog had on the screen before it was cancelled.
    QRect frameOfDialog(const std::function<void()>& open, QString* kind = nullptr)
    {
        QRect frame;
        bool seen = false;
        QTimer::singleShot(0, qApp, [&] {
            QWidget* dialog = nullptr;
            const bool shown = QTest::qWaitFor(
                [&] {
                    dialog = QApplication::activeModalWidget();
                    return dialog && dialog->isVisible();
                },
                10000);
            if (!shown)
                return;
            seen = true;
            frame = framed(dialog);
            if (kind)
                *kind = QString::fromLatin1(dialog->metaObject()->className());
            if (auto* asDialog = qobject_cast<QDialog*>(dialog))
                asDialog->reject();
            else
                dialog->close();
        });
        open();
        EXPECT_TRUE(seen) << "no dialog was shown";
        return frame;
    }

    // Whole on the screen and centred over owner, unless the screen's edge
    // holds it back.
    void expectPlacedOver(const QRect& frame, QWidget* owner, const std::string& what)
    {
        SCOPED_TRACE(what);
        EXPECT_TRUE(area.contains(frame))
            << what << " at (" << frame.x() << "," << frame.y() << ") " << frame.width() << "x"
            << frame.height() << " leaves the screen";
        const QPoint offCentre = frame.center() - framed(owner).center();
        // At a scale that is not whole the frame is reckoned a little
        // larger, so that one held by an edge stands just inside it.
        const auto near = [](int a, int b) { return std::abs(a - b) <= 3; };
        const bool heldByTheScreen =
            near(frame.left(), area.left()) || near(frame.top(), area.top()) ||
            near(frame.right(), area.right()) || near(frame.bottom(), area.bottom());
        // A dialog is placed before the window manager frames it, by the
        // frame the program's other windows got; one that cannot be resized
        // gets no grip at its bottom, and stands a few pixels higher.
        EXPECT_TRUE(offCentre.manhattanLength() <= 4 || heldByTheScreen)
            << what << " is off its window's centre by " << offCentre.x() << "," << offCentre.y();
    }

    struct Opener {
        const char* name;
        std::function<void(QWidget* from)> open;
    };
    static QList<Opener> openers()
    {
        return {
            {"page setup",
             [](QWidget* from) {
                 QPrinter printer;
                 Printing::instance().pageSetup(printer, from);
             }},
            {"print dialog",
             [](QWidget* from) {
                 QPrinter printer;
                 Printing::instance().begin(printer, from);
             }},
            {"open chooser",
             [](QWidget* from) {
                 DialogSeam::instance().openFileName(from, QStringLiteral("Open"), QDir::tempPath(),
                                                     {QStringLiteral("Vostan Ledger (*.ldg)")});
             }},
            {"save chooser",
             [](QWidget* from) {
                 DialogSeam::instance().saveFileName(from, QStringLiteral("Save"),
                                                     QDir::tempPath() + QStringLiteral("/a.ldg"),
                                                     {QStringLiteral("Vostan Ledger (*.ldg)")});
             }},
            {"colour picker",
             [](QWidget* from) {
                 QColorDialog picker(Qt::red, from);
                 execDialog(picker);
             }},
            {"message",
             [](QWidget* from) {
                 DialogSeam::instance().message(from, QStringLiteral("The report is empty."),
                                                QStringLiteral("Nothing was posted."));
             }},
        };
    }

    QRect area;
    QMainWindow main;
    QMainWindow report{&main, Qt::Window};
};

// Mended fault: under a window manager Qt's page setup dialog now and then
// opened at the screen's top left corner, its title bar above the screen.
// Each is opened a few times: what went wrong did so only now and then.
TEST_F(ToolkitDialogPlacement, EachOpensOverItsWindowWithItsWholeFrameOnTheScreen)
{
    for (const bool inTheMiddle : {true, false}) {
        // In the middle of the screen the dialog stands centred over the
        // report; at the screen's top left corner the screen holds it back.
        QRect place(area.topLeft(), framed(&report).size());
        if (inTheMiddle)
            place.moveCenter(area.center());
        report.move(place.topLeft());
        framed(&report);
        for (const Opener& opener : openers()) {
            for (int time = 1; time <= 3; ++time) {
                const std::string what =
                    std::string(opener.name) + ", time " + std::to_string(time) +
                    (inTheMiddle ? ", report mid-screen" : ", report at corner");
                expectPlacedOver(frameOfDialog([&] { opener.open(&report); }), &report, what);
            }
        }
    }
}

// One meant for the main window while another window is in front (a main
// window's command chosen from that window's menus) opens over the window in
// front, which the seam makes its owner.
TEST_F(ToolkitDialogPlacement, OneMeantForTheMainWindowOpensOverTheWindowInFront)
{
    report.move(area.topLeft() + QPoint(40, 60));
    framed(&report);
    for (const Opener& opener : openers()) {
        report.activateWindow();
        QApplication::setActiveWindow(&report);
        if (underWindowManager()) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&report));
        }
        expectPlacedOver(frameOfDialog([&] { opener.open(&main); }), &report, opener.name);
    }
}

} // namespace
