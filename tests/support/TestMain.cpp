// Entry point of every test executable: one QApplication on the offscreen
// platform, with the locale and time zone pinned so that short dates and the
// seconds counted from 1904 come out the same on every machine, and the
// program's own font so that texts measure as they do in the program.
#include "app/Accessibility.h"
#include "dialogs/DialogFonts.h"
#include "platform/CutTextTips.h"
#include "platform/KeyboardFocus.h"
#include "platform/ReadableIndicators.h"
#include "platform/WindowPlacement.h"

#include <QApplication>
#include <QLocale>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

int main(int argc, char** argv)
{
    // The offscreen platform, on the desktop a run names (a screen of its
    // own size) or on the platform's own; with VOSTAN_REAL_DESKTOP set, the
    // platform QT_QPA_PLATFORM names (an X server with a window manager, for
    // the tests of what a window manager's frames change).
    if (!qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(QLatin1String("offscreen")) &&
        !qEnvironmentVariableIsSet("VOSTAN_REAL_DESKTOP"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TZ", "America/New_York");
    tzset();
    QStandardPaths::setTestModeEnabled(true);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vostan"));
    // What the program installs when it starts, for windows tested alone.
    vostan::installAccessibility();
    // Windows open where the program puts them, as they do in the program.
    vostan::platform::installWindowPlacement();
    // Tab goes from control to control, as in the program.
    vostan::platform::installKeyboardFocus();
    // A cut text shows whole in its tip, as in the program.
    vostan::platform::installCutTextTips();
    // Check boxes and radio buttons read in a dark theme, as in the program.
    vostan::platform::installReadableIndicators();
    // The font last, as in the program: a new style brings the desktop
    // theme's fonts for kinds of control back with it.
    vostan::installLayoutFont();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
