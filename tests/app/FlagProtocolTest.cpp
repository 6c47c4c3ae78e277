/*
 * Drives the ways a ledger is replaced or closed: the Open and New commands, a document handed
 * over by the desktop, closing the other windows, and quitting. Each test queues its dialog
 * answers first, because the dialogs open and are answered while the command runs, and then has
 * pending deletions carried out before it looks at any window. The outcome is read from which main
 * window is current, from the paths in loaded and saved, and from the flags in app->opening(),
 * which must be clear again whether a command went through or was given up.
 */
#include "AppFixture.h"

using namespace vostan;
using vostan::test::DialogResponder;
using vostan::test::RefusingWindow;

namespace {

class FlagProtocolTest : public test::AppFixture {
protected:
    // The base fixture must be set up before startUp(), which opens the main window that first
    // then points to. ASSERT stops here if there is none, since the tests use first without
    // checking it.
    void SetUp() override
    {
        AppFixture::SetUp();
        startUp();
        first = LedgerWindow::current();
        ASSERT_NE(first, nullptr);
    }

    // The flags live in the App and outlast a command, so one left set would still be set when the
    // next command starts.
    void expectFlagsClear()
    {
        EXPECT_FALSE(app->opening().newFlag);
        EXPECT_FALSE(app->opening().openFlag);
        EXPECT_FALSE(app->opening().dropFlag);
        EXPECT_FALSE(app->opening().stopClosing);
    }

    // Marks the ledger as changed, so that closing it brings up the save prompt. Tests that don't
    // call this expect no prompt and queue no answer for one.
    void makeChanges()
    {
        first->setContentsChanged(true);
        first->saveIndication();
    }

    // Becomes null by itself when the window is deleted, which is how the tests tell a replaced
    // ledger from one that was kept.
    QPointer<LedgerWindow> first;
};

} // namespace

TEST_F(FlagProtocolTest, OpenCancelledInTheChooserChangesNothing)
{
    responder.queue(DialogResponder::cancelFileChooser());
    Menu::instance().dispatch(QStringLiteral("FileOpen"));
    test::processDeletes();
    EXPECT_EQ(LedgerWindow::current(), first.data());
    EXPECT_TRUE(first->isVisible());
    // Cancelling the chooser ends the command before any file is read.
    EXPECT_TRUE(loaded.isEmpty());
    expectFlagsClear();
    // The responder keeps what the chooser offered, so the filters are compared word for word and
    // in order.
    EXPECT_EQ(responder.last().filters,
              (QStringList{QStringLiteral("Vostan Ledger (*.ldg *.sql)"),
                           QStringLiteral("Text Files (*.txt *.qif *.csv *.tsv)")}));
}

TEST_F(FlagProtocolTest, OpenLoadsTheChosenLedgerIntoAFreshMainWindow)
{
    const QString books = makeFile(QStringLiteral("Books.ldg"));
    responder.queue(DialogResponder::chooseFile(books));
    Menu::instance().dispatch(QStringLiteral("FileOpen"));
    test::processDeletes();
    // The old window is deleted later, not at once, so first is null only because processDeletes()
    // ran above.
    EXPECT_TRUE(first.isNull()) << "the old main window is gone";
    ASSERT_NE(LedgerWindow::current(), nullptr);
    EXPECT_TRUE(LedgerWindow::current()->isVisible());
    // The title is the file's name without its extension: Books.ldg gives "Books".
    EXPECT_EQ(LedgerWindow::current()->title(), QStringLiteral("Books"));
    EXPECT_EQ(loaded, QStringList{books});
    expectFlagsClear();
}

TEST_F(FlagProtocolTest, OpenAbandonedByACancelledSavePromptKeepsTheLedger)
{
    makeChanges();
    const QString books = makeFile(QStringLiteral("Books.ldg"));
    // The answers are used in the order queued: the chooser comes first, the save prompt second.
    responder.queue({DialogResponder::chooseFile(books),
                     DialogResponder::pressButton(QStringLiteral("Cancel"))});
    Menu::instance().dispatch(QStringLiteral("FileOpen"));
    test::processDeletes();
    EXPECT_TRUE(responder.last().labels.contains(
        QStringLiteral("Save changes to \"untitled\" before closing?")));
    EXPECT_EQ(LedgerWindow::current(), first.data());
    EXPECT_TRUE(first->ContentsChanged());
    // The chosen ledger was read before the question, and is dropped.
    EXPECT_EQ(loaded, QStringList{books});
    expectFlagsClear();
}

// The ledger has no changes here, so no prompt appears, and it is the other window's refusal alone
// that stops the command.
TEST_F(FlagProtocolTest, OpenAbandonedWhenAnotherWindowRefusesToClose)
{
    RefusingWindow form(QStringLiteral("Invoice"));
    form.show();
    // Puts the main window ahead of the form in the window list, since the form was shown after
    // it.
    WindowList::instance().toFront(first);
    const QString books = makeFile(QStringLiteral("Books.ldg"));
    responder.queue(DialogResponder::chooseFile(books));
    Menu::instance().dispatch(QStringLiteral("FileOpen"));
    test::processDeletes();
    EXPECT_EQ(LedgerWindow::current(), first.data());
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(loaded, QStringList{books}); // read first, then dropped
    expectFlagsClear();
}

TEST_F(FlagProtocolTest, NewAfterDontSaveGivesAFreshUntitledLedger)
{
    makeChanges();
    // The old window is renamed so that "untitled" below can only be the title of the new one.
    first->setWindowTitle(QStringLiteral("Books"));
    responder.queue(DialogResponder::pressButton(QStringLiteral("Don't Save")));
    Menu::instance().dispatch(QStringLiteral("FileNew"));
    test::processDeletes();
    EXPECT_TRUE(first.isNull());
    ASSERT_NE(LedgerWindow::current(), nullptr);
    EXPECT_TRUE(LedgerWindow::current()->isVisible());
    EXPECT_EQ(LedgerWindow::current()->title(), QStringLiteral("untitled"));
    // The changes given up with "Don't Save" must not carry over as a mark on the fresh ledger.
    EXPECT_FALSE(LedgerWindow::current()->ContentsChanged());
    expectFlagsClear();
}

TEST_F(FlagProtocolTest, NewCancelledKeepsEverything)
{
    makeChanges();
    responder.queue(DialogResponder::pressButton(QStringLiteral("Cancel")));
    Menu::instance().dispatch(QStringLiteral("FileNew"));
    test::processDeletes();
    EXPECT_EQ(LedgerWindow::current(), first.data());
    EXPECT_TRUE(first->ContentsChanged());
    expectFlagsClear();
}

TEST_F(FlagProtocolTest, DocumentFromTheDesktopAsksOnceAndOpens)
{
    makeChanges();
    const QString books = makeFile(QStringLiteral("Books.ldg"));
    // One answer only: a second prompt would find none and fail the test.
    responder.queue(DialogResponder::pressButton(QStringLiteral("Don't Save")));
    // The path comes with the event, so no chooser opens and no answer is queued for one.
    app->Event_OpenDocument(books);
    test::processDeletes();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(loaded, QStringList{books});
    EXPECT_EQ(LedgerWindow::current()->title(), QStringLiteral("Books"));
    expectFlagsClear();
}

TEST_F(FlagProtocolTest, DocumentFromTheDesktopCancelledIsNeitherOpenedNorRemembered)
{
    makeChanges();
    const QString books = makeFile(QStringLiteral("Books.ldg"));
    responder.queue(DialogResponder::pressButton(QStringLiteral("Cancel")));
    app->Event_OpenDocument(books);
    test::processDeletes();
    EXPECT_EQ(LedgerWindow::current(), first.data());
    EXPECT_EQ(loaded, QStringList{books}); // read first, then dropped
    // A path left in dropData would mean the refused document was still waiting to be opened.
    EXPECT_TRUE(app->opening().dropData.isEmpty());
    expectFlagsClear();
}

TEST_F(FlagProtocolTest, DocumentFromTheDesktopWaitsForASaveThatReallyHappened)
{
    // Mended: "Save" whose save fails must not go on to replace the ledger
    // and lose the changes.
    makeChanges();
    first->Document() = folder.path(QStringLiteral("Current.ldg"));
    // Makes the fixture's save report failure, as a full disk would, though the prompt itself is
    // answered with "Save".
    saveSucceeds = false;
    const QString books = makeFile(QStringLiteral("Books.ldg"));
    responder.queue(DialogResponder::pressButton(QStringLiteral("Save")));
    app->Event_OpenDocument(books);
    test::processDeletes();
    EXPECT_EQ(LedgerWindow::current(), first.data());
    EXPECT_TRUE(first->ContentsChanged());
    EXPECT_EQ(loaded, QStringList{books}); // read first, then dropped
    // The path is noted even though the save failed, which shows that it was tried, and tried
    // once.
    EXPECT_EQ(saved, QStringList{first->Document()});
    expectFlagsClear();

    // The same ledger, still changed, is asked about again. This time the save works, so the
    // document replaces it.
    saveSucceeds = true;
    responder.queue(DialogResponder::pressButton(QStringLiteral("Save")));
    app->Event_OpenDocument(books);
    test::processDeletes();
    EXPECT_NE(LedgerWindow::current(), first.data());
    EXPECT_EQ(LedgerWindow::current()->title(), QStringLiteral("Books"));
}

// No answer is queued, as the unchanged ledger asks nothing. The document is given up because the
// form stays open.
TEST_F(FlagProtocolTest, DocumentFromTheDesktopAbandonedWhenAWindowRefuses)
{
    RefusingWindow form(QStringLiteral("Purchase"));
    form.show();
    const QString books = makeFile(QStringLiteral("Books.ldg"));
    app->Event_OpenDocument(books);
    test::processDeletes();
    EXPECT_EQ(LedgerWindow::current(), first.data());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(loaded, QStringList{books}); // read first, then dropped
    EXPECT_FALSE(app->opening().dropFlag);
}

TEST_F(FlagProtocolTest, CloseOpenWindowsClosesEveryWindowButTheMainOne)
{
    // Windows are told apart by identity: one titled like the main window is
    // closed too.
    QPointer<QWidget> a = new QWidget;
    QPointer<QWidget> b = new QWidget;
    QPointer<QWidget> twin = new QWidget;
    for (QWidget* w : {a.data(), b.data(), twin.data()}) {
        // With this attribute a closed widget is also deleted, so its QPointer turning null proves
        // that it was closed and not just hidden.
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->setWindowFlag(Qt::Window);
    }
    a->setWindowTitle(QStringLiteral("General Entry"));
    b->setWindowTitle(QStringLiteral("Price List"));
    // Gives twin the main window's exact title, so a comparison by title would wrongly spare it.
    twin->setWindowTitle(first->title());
    a->show();
    b->show();
    twin->show();
    app->closeOpenWindows();
    test::processDeletes();
    EXPECT_TRUE(a.isNull());
    EXPECT_TRUE(b.isNull());
    EXPECT_TRUE(twin.isNull());
    EXPECT_FALSE(first.isNull());
    // No window refused, so the round ended without setting the stop flag.
    EXPECT_FALSE(app->opening().stopClosing);
}

TEST_F(FlagProtocolTest, CloseOpenWindowsStopsAtTheFirstRefusal)
{
    // Back to front: back is asked first, then the refusing one; the front
    // one is never asked.
    QPointer<QWidget> front = new QWidget;
    QPointer<QWidget> back = new QWidget;
    RefusingWindow middle(QStringLiteral("Invoice"));
    for (QWidget* w : {front.data(), back.data()}) {
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->setWindowFlag(Qt::Window);
        w->show();
    }
    middle.show();
    WindowList& list = WindowList::instance();
    // Each call puts its window at the head of the list, so the last one named ends up first:
    // back, middle, front, first in turn gives first, front, middle, back.
    list.toFront(back);
    list.toFront(&middle);
    list.toFront(front);
    list.toFront(first);
    // first's window list now: main, front, middle, back, then the rest.
    app->closeOpenWindows();
    test::processDeletes();
    // A refusal doesn't undo what came before it: back was asked earlier in the round and stays
    // closed.
    EXPECT_TRUE(back.isNull());
    EXPECT_TRUE(middle.isVisible());
    EXPECT_FALSE(front.isNull());
    // closeOpenWindows() itself leaves the flag set to tell its caller about the refusal. The Open
    // and New commands have cleared it by the time they end.
    EXPECT_TRUE(app->opening().stopClosing);
}

TEST_F(FlagProtocolTest, QuitStopsWhenAPromptIsCancelled)
{
    makeChanges();
    responder.queue(DialogResponder::pressButton(QStringLiteral("Cancel")));
    // The result is false when the quit was stopped, and the ledger stays open with its window
    // showing.
    EXPECT_FALSE(app->quit());
    test::processDeletes();
    EXPECT_EQ(LedgerWindow::current(), first.data());
    EXPECT_TRUE(first->isVisible());
}

TEST_F(FlagProtocolTest, QuitCommandIsThePlatformsQuitAndACancelledPromptStopsIt)
{
    makeChanges();
    RefusingWindow form(QStringLiteral("Invoice"));
    // This form agrees to close, so the one thing left to stop the quit is the ledger's own
    // prompt.
    form.refuse = false;
    form.show();
    WindowList::instance().toFront(first);
    responder.queue(DialogResponder::pressButton(QStringLiteral("Cancel")));
    // The menu items are brought up to date first, so that the enabled state checked next fits the
    // windows now open.
    Menu::instance().refresh();
    ASSERT_TRUE(Menu::instance().item(QStringLiteral("FileQuit"))->isEnabled());
    Menu::instance().dispatch(QStringLiteral("FileQuit"));
    test::processDeletes();
    // The other window was closed first; the ledger's own prompt stopped the
    // quit.
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(LedgerWindow::current(), first.data());
    EXPECT_TRUE(first->isVisible());
    // Cancel neither saves nor drops the changes, so the ledger is still marked as changed.
    EXPECT_TRUE(first->ContentsChanged());
}
