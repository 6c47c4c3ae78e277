/*
 * Launches the program under different preferences and checks which ledger opens, which window
 * shows and which opening flags stay set. Tests that act during the splash call app->start() and
 * end the splash themselves, by its timer action, a close or an arriving document. The others call
 * startUp(), after which the main window is already expected to show. The list of loaded paths is
 * compared as a whole, so a second ledger opened beside the expected one fails the test too. An
 * answer to a dialog has to be queued before the step that raises it.
 */
#include "AppFixture.h"

#include <QLabel>

using namespace vostan;
using vostan::test::DialogResponder;

namespace {
class StartupTest : public test::AppFixture {};
} // namespace

TEST_F(StartupTest, WithoutPreferencesTheSplashShowsThenAnEmptyLedger)
{
    app->start();
    LedgerWindow* main = LedgerWindow::current();
    // An ASSERT, because the lines below dereference the pointer and must not run on null.
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(main->isVisible()) << "hidden while the splash shows";
    ASSERT_NE(AboutWindow::current(), nullptr);
    EXPECT_TRUE(AboutWindow::current()->isVisible());
    EXPECT_TRUE(AboutWindow::current()->Timer1()->isActive());
    EXPECT_EQ(AboutWindow::current()->Timer1()->interval(), 2000);
    EXPECT_TRUE(app->opening().appHasOpened);
    EXPECT_EQ(app->preferences().currencySynbol, QStringLiteral("$ "));
    // With the colours off the list holds this one word; the word that turns them on may be
    // followed by the colours, as the next test shows.
    EXPECT_EQ(app->preferences().transactionColors, QStringList{QStringLiteral("colorsOff")});
    EXPECT_FALSE(app->opening().defaultFlag);

    // Runs the timer's action directly, so the test need not wait out the two seconds.
    AboutWindow::current()->Timer1_Action();
    // Comes before the null check, since the splash is expected to be gone only once pending
    // deletions have run.
    test::processDeletes();
    EXPECT_EQ(AboutWindow::current(), nullptr);
    ASSERT_NE(LedgerWindow::current(), nullptr);
    EXPECT_TRUE(LedgerWindow::current()->isVisible());
    EXPECT_EQ(LedgerWindow::current()->title(), QStringLiteral("untitled"));
    EXPECT_TRUE(loaded.isEmpty());
    // Reading the preferences never writes them.
    EXPECT_FALSE(QFile::exists(app->prefsPath));
}

TEST_F(StartupTest, PreferencesAreReadAndTheStartUpLedgerOpens)
{
    const QString books = makeFile(QStringLiteral("Books.ldg"));
    // The first line is split at its tabs: "barsOn" makes progressFlag true, while "colorsOn" and
    // "1,2,3" become entries 0 and 1 of transactionColors. The second line is the path of the
    // start-up ledger and the fourth the page setup.
    writePrefsFile("barsOn\tfalse\tcolorsOn\t1,2,3\n" + books.toUtf8() + "\nDeprecated\nsetup\n");
    startUp();
    EXPECT_TRUE(app->preferences().progressFlag);
    EXPECT_EQ(app->preferences().transactionColors.value(0), QStringLiteral("colorsOn"));
    EXPECT_EQ(app->preferences().transactionColors.value(1), QStringLiteral("1,2,3"));
    EXPECT_EQ(app->preferences().PageSetup, QStringLiteral("setup"));
    EXPECT_EQ(loaded, QStringList{books});
    ASSERT_NE(LedgerWindow::current(), nullptr);
    EXPECT_TRUE(LedgerWindow::current()->isVisible());
    EXPECT_EQ(LedgerWindow::current()->title(), QStringLiteral("Books"));
    EXPECT_EQ(app->preferences().defaultData, books);
    EXPECT_FALSE(app->opening().defaultFlag) << "spent by the open";
}

TEST_F(StartupTest, OlderPreferencesFileIsMovedAndReadOnTheSameStart)
{
    // Opening a file for writing creates the file but not its folder, so the folder has to be
    // there first.
    QDir().mkpath(QFileInfo(app->olderPrefsPath).absolutePath());
    {
        // The inner block ends the life of the QFile, which closes it and writes out its buffer
        // before the program starts and looks for it.
        QFile older(app->olderPrefsPath);
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
        older.write("barsOff\tfalse\tcolorsOn\n");
    }
    app->start();
    EXPECT_FALSE(QFile::exists(app->olderPrefsPath));
    EXPECT_TRUE(QFile::exists(app->prefsPath));
    EXPECT_FALSE(app->preferences().progressFlag);
    EXPECT_EQ(app->preferences().transactionColors.value(0), QStringLiteral("colorsOn"));
}

TEST_F(StartupTest, MissingStartUpLedgerIsReportedAndForgotten)
{
    // No makeFile() here: the path is only named, so the preferences point at a ledger that does
    // not exist.
    const QString gone = folder.path(QStringLiteral("gone.ldg"));
    writePrefsFile("barsOff\n" + gone.toUtf8() + "\nDeprecated\n");
    // Queued first, because the message comes up inside startUp() and needs its answer there.
    responder.queue(DialogResponder::pressButton(QStringLiteral("OK")));
    startUp();
    const auto message = responder.last();
    EXPECT_EQ(message.objectName, QStringLiteral("FindMessage"));
    EXPECT_TRUE(message.labels.contains(QStringLiteral("The default file \"") + gone +
                                        QStringLiteral("\" cannot be opened.")));
    EXPECT_TRUE(message.labels.contains(QStringLiteral(
        "The file has either been deleted, or has been moved to a different folder.")));
    // The path that failed is dropped from the preferences, whereas a ledger that opens stays in
    // defaultData.
    EXPECT_TRUE(app->preferences().defaultData.isEmpty());
    EXPECT_FALSE(app->opening().defaultFlag);
    EXPECT_TRUE(loaded.isEmpty());
    ASSERT_NE(LedgerWindow::current(), nullptr);
    EXPECT_TRUE(LedgerWindow::current()->isVisible()) << "the main window comes back all the same";
}

TEST_F(StartupTest, LedgerThatCannotBeReadIsReportedAndTheMainWindowStillShows)
{
    const QString broken = makeFile(QStringLiteral("broken.ldg"));
    writePrefsFile("barsOff\n" + broken.toUtf8() + "\nDeprecated\n");
    responder.queue(DialogResponder::pressButton(QStringLiteral("OK")));
    startUp();
    // This message gives the bare file name; the one for a missing start-up ledger gives the whole
    // path.
    EXPECT_TRUE(responder.last().labels.contains(
        QStringLiteral("The file \"broken.ldg\" cannot be opened.")));
    EXPECT_TRUE(responder.last().labels.contains(QStringLiteral("The file is not a ledger.")));
    ASSERT_NE(LedgerWindow::current(), nullptr);
    EXPECT_TRUE(LedgerWindow::current()->isVisible());
    EXPECT_EQ(LedgerWindow::current()->title(), QStringLiteral("untitled"));
    // A failed open must leave no flag behind; a single one still set makes the whole expression
    // true and fails the check.
    EXPECT_FALSE(app->opening().openFlag || app->opening().dropFlag || app->opening().defaultFlag ||
                 app->opening().stopClosing);
}

TEST_F(StartupTest, DocumentHandedOverAtLaunchOpensInsteadOfTheStartUpLedger)
{
    const QString books = makeFile(QStringLiteral("Books.ldg"));
    const QString other = makeFile(QStringLiteral("Other.ldg"));
    writePrefsFile("barsOff\n" + books.toUtf8() + "\nDeprecated\n");
    startUp({other});
    // Books.ldg exists and is named in the preferences, so its absence here shows that the
    // document handed over replaces it.
    EXPECT_EQ(loaded, QStringList{other});
    EXPECT_EQ(LedgerWindow::current()->title(), QStringLiteral("Other"));
    EXPECT_FALSE(app->opening().dropFlag);
}

TEST_F(StartupTest, SplashClosedBeforeItsTimerStillBringsUpTheMainWindow)
{
    const QString books = makeFile(QStringLiteral("Books.ldg"));
    writePrefsFile("barsOff\n" + books.toUtf8() + "\nDeprecated\n");
    app->start();
    ASSERT_NE(AboutWindow::current(), nullptr);
    // Timer1_Action() is not called in this test, so the ledger has to open as a result of the
    // close alone.
    AboutWindow::current()->close(); // e.g. it lost the focus
    test::processDeletes();
    EXPECT_EQ(loaded, QStringList{books});
    ASSERT_NE(LedgerWindow::current(), nullptr);
    EXPECT_TRUE(LedgerWindow::current()->isVisible());
}

TEST_F(StartupTest, AboutCommandStopsTheSplashTimerAndShowsTheBoxModally)
{
    startUp();
    // The box is modal, so this function runs while dispatch() below is still waiting, and has to
    // close the box for dispatch() to return.
    responder.queue(DialogResponder::act(
        [](QDialog& dialog) {
            EXPECT_EQ(dialog.objectName(), QStringLiteral("AboutWindow"));
            // A timer still running would take the box away while it is being read, as its action
            // does with the splash.
            EXPECT_FALSE(static_cast<AboutWindow&>(dialog).Timer1()->isActive());
            const auto labels = dialog.findChildren<QLabel*>();
            bool version = false;
            // The version may stand in whichever label; one match is enough, and later labels
            // cannot undo it.
            for (QLabel* label : labels)
                version = version || label->text().contains(QStringLiteral("4.7 (US)"));
            EXPECT_TRUE(version);
            dialog.close(); // the user closes the box
            return 0;
        },
        QStringLiteral("look at the About box")));
    EXPECT_TRUE(Menu::instance().dispatch(QStringLiteral("About")));
    EXPECT_TRUE(loaded.isEmpty()) << "the About box opens no ledger";
}

TEST_F(StartupTest, AboutChosenDuringTheSplashStillEndsWithTheStartUpLedger)
{
    const QString books = makeFile(QStringLiteral("Books.ldg"));
    writePrefsFile("barsOff\n" + books.toUtf8() + "\nDeprecated\n");
    app->start();
    responder.queue(DialogResponder::act(
        [](QDialog& dialog) {
            dialog.close();
            return 0;
        },
        QStringLiteral("close the About box")));
    // The command comes while the splash is still up and its timer has not fired. Closing the box
    // must still lead to the start-up ledger, and the list below accepts it once, not twice.
    Menu::instance().dispatch(QStringLiteral("About"));
    test::processDeletes();
    EXPECT_EQ(loaded, QStringList{books});
    ASSERT_NE(LedgerWindow::current(), nullptr);
    EXPECT_TRUE(LedgerWindow::current()->isVisible());
}

TEST_F(StartupTest, DocumentArrivingWhileTheSplashShowsClosesItAndOpensAlone)
{
    const QString books = makeFile(QStringLiteral("Books.ldg"));
    const QString other = makeFile(QStringLiteral("Other.ldg"));
    writePrefsFile("barsOff\n" + books.toUtf8() + "\nDeprecated\n");
    app->start();
    // A QPointer turns null when its object is deleted, so the later check holds whether the
    // splash has been destroyed or merely hidden.
    QPointer<AboutWindow> splash = AboutWindow::current();
    ASSERT_FALSE(splash.isNull());
    app->Event_OpenDocument(other); // no prompt: the main window is hidden
    test::processDeletes();
    EXPECT_TRUE(splash.isNull() || !splash->isVisible());
    EXPECT_EQ(loaded, QStringList{other}) << "the start-up ledger is not opened as well";
    ASSERT_NE(LedgerWindow::current(), nullptr);
    EXPECT_TRUE(LedgerWindow::current()->isVisible());
    EXPECT_EQ(LedgerWindow::current()->title(), QStringLiteral("Other"));
}

TEST_F(StartupTest, ALedgerGivenAtLaunchClosesTheSplashAtOnceAndOpens)
{
    const QString books = makeFile(QStringLiteral("Books.ldg"));
    const QString given = makeFile(QStringLiteral("Given.ldg"));
    writePrefsFile("barsOff\n" + books.toUtf8() + "\nDeprecated\n");
    app->start({given});
    ASSERT_NE(AboutWindow::current(), nullptr);
    // An ordinary launch sets 2000 here; with a ledger given, the splash does not hold up the
    // opening.
    EXPECT_EQ(AboutWindow::current()->Timer1()->interval(), 0);
    // The next turn of the event loop, not the two-second timer, opens it.
    QCoreApplication::processEvents();
    test::processDeletes();
    EXPECT_EQ(loaded, QStringList{given}) << "the start-up ledger is not opened as well";
    ASSERT_NE(LedgerWindow::current(), nullptr);
    EXPECT_TRUE(LedgerWindow::current()->isVisible());
    EXPECT_EQ(LedgerWindow::current()->title(), QStringLiteral("Given"));
}
