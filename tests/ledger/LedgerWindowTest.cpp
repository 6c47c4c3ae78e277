// The main window driven offscreen: its panes and toolbar, the saved
// indicator, resizing, the close prompt, menu enabling and the menu commands
// it answers itself, and the window settings it builds and applies.
#include "ledger/LedgerWindow.h"

#include "accounts/Chart.h"
#include "app/App.h"
#include "app/MainWindowHost.h"
#include "app/Menu.h"
#include "app/WindowList.h"
#include "books/OpenBooks.h"
#include "core/Journal.h"
#include "core/Text.h"
#include "entry/EntryWindow.h"
#include "entry/GenEntry.h"
#include "file/OpenFile.h"
#include "ledger/Canvas.h"
#include "ledger/ControlClasses.h"
#include "ledger/DragData.h"
#include "ledger/JnlBox.h"
#include "ledger/PayrollList.h"
#include "ledger/SidebarList.h"
#include "ledger/UpDownArrows.h"
#include "sales/Descriptionary.h"
#include "support/BooksDoor.h"
#include "support/DialogResponder.h"
#include "support/TestSupport.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace vostan;
using test::DialogResponder;

namespace {

// These tests build a real main window inside an App, act on it by mouse, key, menu dispatch or
// direct call, and read back its controls, its changed flag and its settings record. Dialogs are
// answered from a DialogResponder's queue, filled before the action that raises them, and the
// recorded requests show how many questions were asked and in what order. Writing and loading a
// ledger go through global hooks, so a test can count or fail them, and the hooks have to be put
// back afterwards. A closed window is deleted only when the deferred deletions are sent, and a
// test that replaces the ledger has to point m_window at the new window.
const QString kWidths = QStringLiteral("12%,25%,8%,8%,14%,14%,8%,12%");

class LedgerWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The App comes first because the main window is built inside it. No ledger writer is
        // installed here; tests that save set their own.
        m_app = std::make_unique<App>();
        m_window = &LedgerWindow::instance();
    }

    void TearDown() override
    {
        // Let the window go without a prompt, then delete what was closed.
        if (LedgerWindow* window = LedgerWindow::current()) {
            window->setContentsChanged(false);
            window->close();
        }
        // The writers set by tests refer to local variables of the test body, which are gone by
        // now. The window was closed above as unchanged, so it had no reason to call one, and
        // dropping the writer keeps it from reaching the next test.
        LedgerWindow::setLedgerWriter({});
        // Opening the main window also creates the chart, hidden, so it has to be closed even in
        // tests that never mention it.
        if (Chart* chart = Chart::current())
            chart->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_app.reset();
    }

    LedgerWindow& window() { return *m_window; }

    // Asks whether the control would be visible if its window were, so the answer depends on the
    // control and its parents inside the window and not on the state of the window itself.
    static bool shown(QWidget* control) { return control->isVisibleTo(control->window()); }

    // Runs the menu refresh with the main window in front and returns
    // whether the item is enabled.
    void refreshMenus()
    {
        // Which items are enabled depends on the window in front, so the main window is put there
        // before the refresh works out the menu states.
        WindowList::instance().toFront(m_window);
        Menu::instance().refresh();
    }
    static bool enabled(const char* item)
    {
        QAction* action = Menu::instance().item(QString::fromLatin1(item));
        // A missing item is reported but does not end the test; the null check below then returns
        // false, so the remaining items of the list are still tested.
        EXPECT_NE(action, nullptr) << item;
        return action && action->isEnabled();
    }

    static void addBankRow(LedgerWindow& window, const QString& ref)
    {
        window.data()
            .journal(JournalKind::Cash)
            .appendRow(
                test::booksKey(),
                JournalRow({"1/5/25", "Acme", ref, "601", "12.50", "", "Bank", "Supplies"}, false));
    }

    std::unique_ptr<App> m_app;
    LedgerWindow* m_window = nullptr;
};

} // namespace

// ---------------------------------------------------------------------------
// Layout

TEST_F(LedgerWindowTest, FreshWindowShowsBankJournalSidebarAndOpenButton)
{
    LedgerWindow& w = window();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.title(), "untitled");
    // The list geometry below follows from this size: 740 less the 184 of the sidebar leaves 556,
    // and 480 less 50 above and 25 below leaves 405.
    EXPECT_EQ(w.contentSize(), QSize(740, 480));
    EXPECT_NE(w.menuBar(), nullptr);
    // Showing the new window is no resize by the user: the settings stay
    // empty until a ledger is opened or started.
    EXPECT_TRUE(w.windowSettings().isEmpty());
    EXPECT_FALSE(w.ContentsChanged());

    // The sidebar opens on the bank journal.
    EXPECT_TRUE(shown(w.Cash()));
    for (QWidget* hidden :
         {static_cast<QWidget*>(w.Folios()), static_cast<QWidget*>(w.Sales()),
          static_cast<QWidget*>(w.General()), static_cast<QWidget*>(w.Purchases()),
          static_cast<QWidget*>(w.Retail()), static_cast<QWidget*>(w.PayJnl())})
        EXPECT_FALSE(shown(hidden)) << hidden->objectName().toStdString();
    for (JnlBox* list : w.journalLists()) {
        EXPECT_EQ(list->geometry(), QRect(184, 50, 556, 405));
        EXPECT_EQ(list->columnWidths(), kWidths);
        EXPECT_EQ(list->textSize(), 11);
        EXPECT_EQ(list->defaultRowHeight(), 17);
    }
    EXPECT_EQ(w.PayJnl()->model()->columnCount(), 26);
    EXPECT_EQ(w.Sidebar()->geometry(), QRect(0, 50, 184, 405));
    EXPECT_TRUE(shown(w.Sidebar()));

    // Toolbar: the open button shows, the save button in the same square
    // does not.
    EXPECT_TRUE(shown(w.Canvas9()));
    EXPECT_FALSE(shown(w.Canvas6()));
    // The two buttons share one square and take turns, so the toolbar must never show both; the
    // saved indicator decides which one is seen.
    EXPECT_EQ(w.Canvas9()->geometry(), w.Canvas6()->geometry());
    EXPECT_FALSE(w.Canvas9()->backdrop().isNull());
    EXPECT_FALSE(w.Canvas6()->backdrop().isNull());
    EXPECT_TRUE(shown(w.Canvas1()));
    EXPECT_TRUE(shown(w.Canvas5()));
    EXPECT_TRUE(shown(w.SearchField()));
    EXPECT_EQ(w.SearchField()->placeholderText(), "Search");
    // Light appearance (the test platform's palette): the light search colour.
    EXPECT_EQ(w.SearchField()->palette().color(QPalette::Base), QColor(214, 221, 229));
    EXPECT_TRUE(shown(w.UpDownArrows1()));

    // Status strip.
    EXPECT_EQ(w.StaticText1()->text(), "Cash Balance:");
    EXPECT_EQ(w.CashBalance()->text(), "0.00");
    EXPECT_TRUE(shown(w.BevelButton2()));
    EXPECT_TRUE(shown(w.EditBtn()));
    EXPECT_FALSE(w.EditBtn()->isEnabled());

    // Controls nobody shows.
    for (QWidget* hidden :
         {static_cast<QWidget*>(w.Canvas4()), static_cast<QWidget*>(w.Canvas7()),
          static_cast<QWidget*>(w.ChartBtn()), static_cast<QWidget*>(w.Canvas10()),
          static_cast<QWidget*>(w.Canvas11()), static_cast<QWidget*>(w.ServerDatabase()),
          static_cast<QWidget*>(w.TheDot()), static_cast<QWidget*>(w.PayDot()),
          static_cast<QWidget*>(w.BevelButton1()), static_cast<QWidget*>(w.BevelButton3())})
        EXPECT_FALSE(shown(hidden)) << hidden->objectName().toStdString();

    // Controls a screen reader can name.
    EXPECT_EQ(w.Canvas9()->accessibleName(), "Open...");
    EXPECT_EQ(w.Canvas6()->accessibleName(), "Save");
    EXPECT_EQ(w.BevelButton2()->accessibleName(), "Add new transaction");
    // The Edit button is heard by its caption.
    QAccessibleInterface* edit = QAccessible::queryAccessibleInterface(w.EditBtn());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(QAccessible::Name), "Edit");
    EXPECT_EQ(w.Cash()->accessibleName(), "Check Register");
    EXPECT_FALSE(w.BankButton()->accessibleName().isEmpty());
}

TEST_F(LedgerWindowTest, OpenKeepsTheChartHiddenAndSwitchesRowColoursOff)
{
    ASSERT_NE(Chart::current(), nullptr);
    // The chart exists as soon as the main window does, so a non-null Chart::current() does not
    // mean that the user has opened it.
    EXPECT_FALSE(Chart::current()->isVisible());
    EXPECT_EQ(App::instance().preferences().transactionColors.value(0), "colorsOff");
    // The accessor gives the same window while it is open.
    EXPECT_EQ(&LedgerWindow::instance(), &window());
}

TEST_F(LedgerWindowTest, StatusStripGlyphsStayReadableOnTheDarkBand)
{
    // The lightest opaque pixel of a button's icon: the glyph's own colour.
    const auto glyphLightness = [](QToolButton* button) {
        // The icon is drawn at 16 by 16 and nearly opaque pixels alone are counted, since the soft
        // edges of a glyph are blended and would falsify its colour. An icon without such pixels
        // gives -1.
        const QImage image = button->icon().pixmap(QSize(16, 16)).toImage();
        int lightest = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (pixel.alpha() > 200)
                    lightest = std::max(lightest, pixel.lightness());
            }
        return lightest;
    };
    LedgerWindow& w = window();
    // This has to come before the comparison with 128: a blank icon gives -1, which would pass as
    // dark.
    ASSERT_GE(glyphLightness(w.BevelButton2()), 0);
    EXPECT_LT(glyphLightness(w.BevelButton2()), 128); // dark on the light band

    // The appearance changes as the platform's palette reaches the window.
    const QPalette saved = w.palette();
    QPalette dark = saved;
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    // Setting the palette stands for the platform changing its appearance. The glyphs have to be
    // redrawn light at once, above 160 on a band of 30, and dark again when the saved palette
    // returns, so both directions are covered.
    w.setPalette(dark);
    for (QToolButton* button : {w.BevelButton1(), w.BevelButton2(), w.BevelButton3()})
        EXPECT_GT(glyphLightness(button), 160) << button->objectName().toStdString();
    w.setPalette(saved);
    EXPECT_LT(glyphLightness(w.BevelButton2()), 128);
}

TEST_F(LedgerWindowTest, BalanceAmountIsNamedAfterItsCaption)
{
    LedgerWindow& w = window();
    w.selectJournal("Cash");
    // The button switches between the two balances, so a second click leads back to the first. The
    // accessible name is the caption without its colon and has to change with it.
    w.BankButton()->click();
    EXPECT_EQ(w.StaticText1()->text(), "Bank Balance:");
    EXPECT_EQ(w.CashBalance()->accessibleName(), "Bank Balance");
    w.BankButton()->click();
    EXPECT_EQ(w.StaticText1()->text(), "Cash Balance:");
    EXPECT_EQ(w.CashBalance()->accessibleName(), "Cash Balance");
}

// Mended fault: the cash balance of a large ledger showed as
// "$ (1,565,025,300.…" in a window of any size.
TEST_F(LedgerWindowTest, TheBalanceShowsWholeHoweverManyItsDigits)
{
    LedgerWindow& w = window();
    w.show();
    // Taken before any large amount is shown, this is the width the label may not go below. The
    // gap to the caption is taken from the same layout and has to hold for every amount later on.
    const QRect laidOut = w.CashBalance()->geometry();
    const int captionGap = laidOut.left() - w.StaticText1()->geometry().right();
    for (const QSize size : {QSize(720, 360), QSize(1000, 600)}) {
        w.setContentSize(size.width(), size.height());
        // At the second size this is read after the loop has ended with 0.01, which fits the
        // laid-out width, so it is again an unwidened place and can serve as the reference.
        const QRect atThisSize = w.CashBalance()->geometry();
        for (const char* check : {"12.50", "1565025300.77", "9999999999999.99", "0.01"}) {
            SCOPED_TRACE(std::string(check) + " at " + std::to_string(size.width()));
            JournalModel& bank = w.data().journal(JournalKind::Cash);
            bank.clear(test::booksKey());
            bank.appendRow(test::booksKey(),
                           JournalRow({"1/5/25", "Acme", "101", "601", QString::fromLatin1(check),
                                       "", "Bank", "Supplies"},
                                      false));
            // The row goes straight into the journal, so the label is brought up to date by this
            // call. A cheque makes the balance negative, hence the parenthesis looked for below.
            w.refreshBalance();
            auto* amount = qobject_cast<ValueLabel*>(w.CashBalance());
            ASSERT_NE(amount, nullptr);
            EXPECT_TRUE(amount->text().contains(u'('));
            // The text actually drawn is compared with the full text, so an amount shortened with
            // an ellipsis fails here even though text() itself is complete.
            EXPECT_EQ(amount->shownText().toStdString(), amount->text().toStdString());
            // The amount grows to the left only, never below its laid-out
            // width, and the caption stands before it as laid out, clear of
            // the Edit button.
            EXPECT_EQ(amount->geometry().right(), atThisSize.right());
            EXPECT_GE(amount->width(), laidOut.width());
            // When the amount fits into the laid-out width less 8 pixels, the label must not move
            // at all. This catches a label that has been widened once and fails to shrink back for
            // a shorter amount.
            if (QFontMetrics(amount->font()).horizontalAdvance(amount->text()) <
                laidOut.width() - 8) {
                EXPECT_EQ(amount->geometry(), atThisSize);
            }
            EXPECT_EQ(amount->x() - w.StaticText1()->geometry().right(), captionGap);
            EXPECT_GT(w.StaticText1()->x(), w.EditBtn()->geometry().right());
        }
    }
}

TEST_F(LedgerWindowTest, AssistiveTechnologyReadsTheJournalTitleShown)
{
    LedgerWindow& w = window();
    // Two journals are tried in turn because a name set once at the start would be right for the
    // first and wrong after the change.
    for (const char* journal : {"Cash", "General"}) {
        w.selectJournal(QString::fromLatin1(journal));
        QAccessibleInterface* title = QAccessible::queryAccessibleInterface(w.JournalText());
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text(QAccessible::Name), w.JournalText()->text()) << journal;
        EXPECT_FALSE(w.JournalText()->text().isEmpty()) << journal;
    }
}

TEST_F(LedgerWindowTest, ControlsFollowTheirLocksAtTheSmallestSize)
{
    LedgerWindow& w = window();
    w.setContentSize(500, 200); // bounded by the minimum content size
    // The minimum of 720 by 360 wins over the 500 by 200 asked for. From it the lists get 720 -
    // 184 = 536 across and 360 - 50 - 25 = 285 down, while the sidebar keeps its width of 184.
    EXPECT_EQ(w.contentSize(), QSize(720, 360));
    EXPECT_EQ(w.Folios()->geometry(), QRect(184, 50, 536, 285));
    EXPECT_EQ(w.Sidebar()->geometry(), QRect(0, 50, 184, 285));
    // The status strip lies 120 higher; the right-hand groups 20 further left.
    EXPECT_EQ(w.StaticText1()->geometry(), QRect(460, 338, 92, 18));
    EXPECT_EQ(w.BankButton()->geometry(), QRect(680, 337, 20, 20));
    EXPECT_EQ(w.BevelButton2()->geometry(), QRect(188, 338, 20, 18));
    EXPECT_EQ(w.SearchField()->geometry(), QRect(517, 14, 100, 20));
    EXPECT_EQ(w.Canvas1()->geometry(), QRect(664, 6, 36, 36));
    // The open button and the journal title stay where they are.
    EXPECT_EQ(w.Canvas9()->geometry(), QRect(12, 6, 36, 36));
    EXPECT_EQ(w.JournalText()->geometry(), QRect(184, 6, 260, 36));
}

TEST_F(LedgerWindowTest, ChoosingAJournalShowsExactlyThatList)
{
    LedgerWindow& w = window();
    struct Case {
        const char* list;
        const char* title;
    };
    const std::vector<Case> cases{{"Cash", "Check Register"},
                                  {"Sales", "Invoices/Receivables"},
                                  {"General", "General Entries"},
                                  {"Purchases", "Purchases/Payables"},
                                  {"PayJnl", "Payroll"},
                                  {"Retail", "Cash Sales & Collections"},
                                  {"Folios", "Folios"}};
    const QList<QWidget*> all{w.Cash(),   w.Sales(),  w.General(), w.Purchases(),
                              w.PayJnl(), w.Retail(), w.Folios()};
    for (const auto& c : cases) {
        w.selectJournal(QString::fromLatin1(c.list));
        // All seven lists are checked after each choice, not just the chosen one, so a list left
        // visible under the new one is found too.
        for (QWidget* list : all)
            EXPECT_EQ(shown(list), list->objectName() == QLatin1String(c.list)) << c.list;
        EXPECT_EQ(w.JournalText()->text(), c.title);
    }
}

// ---------------------------------------------------------------------------
// Saved indicator and toolbar

TEST_F(LedgerWindowTest, SavedIndicatorFollowsTheChangedFlagWhenAsked)
{
    LedgerWindow& w = window();
    w.setContentsChanged(true);
    // Setting the flag alone does not change the toolbar.
    EXPECT_TRUE(shown(w.Canvas9()));
    // saveIndication brings the toolbar in line with the flag, in either direction. Code that sets
    // the flag directly has to call it as well, or the wrong button stays on show.
    w.saveIndication();
    EXPECT_TRUE(shown(w.Canvas6()));
    EXPECT_FALSE(shown(w.Canvas9()));
    w.setContentsChanged(false);
    w.saveIndication();
    EXPECT_TRUE(shown(w.Canvas9()));
    EXPECT_FALSE(shown(w.Canvas6()));
}

TEST_F(LedgerWindowTest, OpenButtonActsWhenReleasedOutsideIt)
{
    DialogResponder responder{DialogResponder::cancelFileChooser()};
    LedgerWindow& w = window();
    QTest::mousePress(w.Canvas9(), Qt::LeftButton, {}, QPoint(10, 10));
    // The release point lies far outside the 36 by 36 button, yet the command runs: what counts is
    // where the mouse was pressed.
    QTest::mouseRelease(w.Canvas9(), Qt::LeftButton, {}, QPoint(200, 300));
    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_EQ(responder.last().kind, DialogResponder::Kind::OpenFile);
    // Cancelled: the same ledger stays in the same window.
    EXPECT_EQ(LedgerWindow::current(), &w);
    // openFlag must not stay set after a cancelled chooser, since it belongs to an opening that is
    // under way.
    EXPECT_FALSE(App::instance().opening().openFlag);
}

TEST_F(LedgerWindowTest, SaveButtonOfANeverSavedLedgerAsksForAFile)
{
    test::TempFolder folder;
    const QString path = folder.path("Books.ldg");
    QStringList written;
    // The writer notes the path instead of writing a file, so the list shows both how often and
    // where the ledger would have been saved.
    LedgerWindow::setLedgerWriter([&](LedgerWindow&, const QString& file) {
        written.append(file);
        return true;
    });
    DialogResponder responder{DialogResponder::chooseFile(path)};
    LedgerWindow& w = window();
    w.setContentsChanged(true);
    w.saveIndication();
    // One click goes through the whole first save: the chooser offers "untitled.ldg", the writer
    // gets the chosen path, and only then do the document, the title "Books", the changed flag and
    // the toolbar follow.
    QTest::mouseClick(w.Canvas6(), Qt::LeftButton);
    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_EQ(responder.last().kind, DialogResponder::Kind::SaveFile);
    EXPECT_TRUE(responder.last().folder.endsWith("untitled.ldg"));
    EXPECT_EQ(written, QStringList{path});
    EXPECT_EQ(w.Document(), path);
    EXPECT_EQ(w.title(), "Books");
    EXPECT_FALSE(w.ContentsChanged());
    EXPECT_TRUE(shown(w.Canvas9()));

    // A saved ledger is written to its file without a dialog.
    w.setContentsChanged(true);
    w.saveIndication();
    QTest::mouseClick(w.Canvas6(), Qt::LeftButton);
    // The count is still 1, so the second save used the path in Document() and asked nothing.
    EXPECT_EQ(responder.requests().size(), 1u);
    EXPECT_EQ(written, (QStringList{path, path}));
    EXPECT_TRUE(shown(w.Canvas9()));
}

TEST_F(LedgerWindowTest, FailedSaveKeepsTheLedgerUnsaved)
{
    test::TempFolder folder;
    LedgerWindow::setLedgerWriter([](LedgerWindow&, const QString&) { return false; });
    DialogResponder responder{DialogResponder::chooseFile(folder.path("Books.ldg"))};
    LedgerWindow& w = window();
    w.setContentsChanged(true);
    w.saveIndication();
    // A file is chosen, but the writer reports failure. The path and title may be taken over only
    // after a successful write; otherwise the ledger would look saved under a name that holds
    // nothing, and the next save would not ask.
    EXPECT_FALSE(w.SaveFile(w.title(), false));
    EXPECT_TRUE(w.ContentsChanged());
    EXPECT_TRUE(w.Document().isEmpty());
    EXPECT_EQ(w.title(), "untitled");
    EXPECT_TRUE(shown(w.Canvas6()));
}

TEST_F(LedgerWindowTest, ServerControlsAskForTheConnectionForm)
{
    LedgerWindow& w = window();
    // Nothing in the program shows them; here they are shown to be clicked.
    w.Canvas10()->show();
    w.ServerDatabase()->show();
    // The click on Canvas10 opens the ConnectTo dialog, which is answered with its PushButton1.
    // Afterwards both controls are hidden again, although only one of them was clicked.
    DialogResponder responder{DialogResponder::pressButton("PushButton1")};
    QTest::mouseClick(w.Canvas10(), Qt::LeftButton);
    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_EQ(responder.last().objectName, "ConnectTo");
    EXPECT_FALSE(shown(w.Canvas10()));
    EXPECT_FALSE(shown(w.ServerDatabase()));
}

// ---------------------------------------------------------------------------
// Closing

TEST_F(LedgerWindowTest, SavedLedgerClosesWithoutAPrompt)
{
    // The responder has no answers queued but still records requests, so an unexpected prompt
    // shows up in the count.
    DialogResponder responder;
    QPointer<LedgerWindow> w = &window();
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(responder.requests().empty());
    EXPECT_EQ(LedgerWindow::current(), nullptr);
}

TEST_F(LedgerWindowTest, CancelInThePromptKeepsTheWindowAndItsChanges)
{
    DialogResponder responder{DialogResponder::pressButton("Cancel")};
    LedgerWindow& w = window();
    w.setContentsChanged(true);
    w.saveIndication();
    EXPECT_FALSE(w.close());
    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_TRUE(responder.last().labels.contains("Save changes to \"untitled\" before closing?"));
    EXPECT_EQ(LedgerWindow::current(), &w);
    EXPECT_TRUE(w.ContentsChanged());
    // A refused close leaves stopClosing set. Code that wants to close again starts from a reset
    // flag, as the save test further down does.
    EXPECT_TRUE(App::instance().opening().stopClosing);
}

TEST_F(LedgerWindowTest, DontSaveShowsTheOpenButtonAndCloses)
{
    DialogResponder responder{DialogResponder::pressButton("Don't Save")};
    // A QPointer turns null when its object is deleted, so the check after close() proves that the
    // window still exists and that the pointer to its open button may be used.
    QPointer<LedgerWindow> w = &window();
    w->setContentsChanged(true);
    w->saveIndication();
    Canvas* openButton = w->Canvas9();
    EXPECT_TRUE(w->close());
    // Deleted only later: the open button was shown again before the close.
    ASSERT_FALSE(w.isNull());
    EXPECT_FALSE(openButton->isHidden());
    EXPECT_EQ(LedgerWindow::current(), nullptr);
    // The next reference makes a fresh, empty window.
    m_window = &LedgerWindow::instance();
    EXPECT_NE(m_window, nullptr);
    EXPECT_FALSE(m_window->ContentsChanged());
}

TEST_F(LedgerWindowTest, SaveInThePromptClosesOnlyWhenTheLedgerWasWritten)
{
    // The save dialog is cancelled: nothing was saved, so the window stays
    // as if Cancel had been pressed.
    {
        // The answers are used in order: "Save" for the question about changes, then a cancelled
        // chooser, because a ledger never saved still needs a file. Cancelling the second dialog
        // has to undo the decision made in the first.
        DialogResponder responder{DialogResponder::pressButton("Save"),
                                  DialogResponder::cancelFileChooser()};
        LedgerWindow::setLedgerWriter([](LedgerWindow&, const QString&) { return true; });
        LedgerWindow& w = window();
        w.setContentsChanged(true);
        EXPECT_FALSE(w.close());
        EXPECT_EQ(LedgerWindow::current(), &w);
        EXPECT_TRUE(w.ContentsChanged());
        EXPECT_TRUE(App::instance().opening().stopClosing);
    }
    // The file is chosen and written: the window closes.
    {
        test::TempFolder folder;
        DialogResponder responder{DialogResponder::pressButton("Save"),
                                  DialogResponder::chooseFile(folder.path("Books.ldg"))};
        // The refusal in the block above left this flag true. The window is still open with its
        // changes, so the same question comes again, this time with a file chosen.
        App::instance().opening().stopClosing = false;
        EXPECT_TRUE(window().close());
        EXPECT_EQ(LedgerWindow::current(), nullptr);
    }
}

TEST_F(LedgerWindowTest, RefusedCloseOfAnotherWindowStopsTheMainWindowFirst)
{
    GenEntry& entry = GenEntry::instance();
    // Both windows have unsaved changes, so either could ask. A single request, and that from
    // PayMessage, shows that the entry is asked first and that its refusal ends the close before
    // the main window puts its own question.
    entry.setContentsChanged(true);
    LedgerWindow& w = window();
    w.setContentsChanged(true);
    // The entry's own question (the general entry asks with PayMessage) is
    // answered Cancel; the main window then asks nothing.
    DialogResponder responder{DialogResponder::pressButton("Cancel")};
    EXPECT_FALSE(w.close());
    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_EQ(responder.last().objectName, "PayMessage");
    EXPECT_EQ(LedgerWindow::current(), &w);
    EXPECT_EQ(GenEntry::current(), &entry);
    EXPECT_TRUE(entry.isVisible());
    // This fixture's teardown does not close entry forms, so the test removes its own. The mark is
    // cleared first to avoid another question.
    entry.setContentsChanged(false);
    entry.close();
}

TEST_F(LedgerWindowTest, QuitWithUnsavedChangesAsksAndCancelStopsIt)
{
    LedgerWindow& w = window();
    w.setContentsChanged(true);
    DialogResponder responder{DialogResponder::pressButton("Cancel")};
    // Quitting asks the same question as closing the main window, and a refusal comes back as
    // false with the window still open.
    EXPECT_FALSE(App::instance().quit());
    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_TRUE(responder.last().labels.contains("Save changes to \"untitled\" before closing?"));
    EXPECT_EQ(LedgerWindow::current(), &w);
}

TEST_F(LedgerWindowTest, OpenWhileChangesArePendingAsksAboutThem)
{
    test::TempFolder folder;
    QStringList loaded;
    // The loader leaves the new ledger empty and reports success; only the order and number of
    // loads matter here. Like the writer it is a global hook.
    setLedgerLoader([&](LedgerData&, const QString& file, QString*) {
        loaded.append(file);
        return true;
    });
    LedgerWindow& w = window();
    w.setContentsChanged(true);
    w.saveIndication();
    EXPECT_FALSE(shown(w.Canvas9()));
    WindowList::instance().toFront(&w);
    {
        // The order of the answers is the order of the steps: the file is chosen first and the
        // question about unsaved changes comes second. Swapping them would give the chooser the
        // answer meant for the prompt.
        DialogResponder responder{DialogResponder::chooseFile(folder.path("Other.ldg")),
                                  DialogResponder::pressButton("Cancel")};
        Menu::instance().dispatch("FileOpen");
        EXPECT_EQ(responder.requests().size(), 2u);
        // The chosen ledger was read before the question, and dropped.
        EXPECT_EQ(loaded, QStringList{folder.path("Other.ldg")});
        EXPECT_EQ(LedgerWindow::current(), &w);
        EXPECT_TRUE(w.ContentsChanged());
        // Refusing the prompt must also end the opening, otherwise the flag would still say that a
        // ledger is being opened.
        EXPECT_FALSE(App::instance().opening().openFlag);
    }
    loaded.clear();
    {
        DialogResponder responder{DialogResponder::chooseFile(folder.path("Other.ldg")),
                                  DialogResponder::pressButton("Don't Save")};
        Menu::instance().dispatch("FileOpen");
        EXPECT_EQ(loaded, QStringList{folder.path("Other.ldg")});
        ASSERT_NE(LedgerWindow::current(), nullptr);
        EXPECT_NE(LedgerWindow::current(), &w);
        // The old window has been closed in favour of the new one, so the fixture's pointer has to
        // follow.
        m_window = LedgerWindow::current();
    }
    // Teardown resets the writer but not the loader. The loader refers to the local list, so it
    // has to be removed before the test ends.
    setLedgerLoader({});
}

TEST_F(LedgerWindowTest, ResizeFillsOnlyEmptyWindowSettings)
{
    LedgerWindow& w = window();
    w.windowSettings().clear();
    ASSERT_FALSE(w.ContentsChanged());
    // The content grows from 740 by 480 to 780 by 500, and the list takes up the whole added
    // width: 556 + 40 = 596. The sidebar stays at 184. The height appears twice in the record, as
    // field 2 and as field 5.
    w.resize(w.width() + 40, w.height() + 20);
    EXPECT_EQ(w.windowSettings(), "780\t500\t" + kWidths + "\t11\t500\t184\t596");
    const QString kept = w.windowSettings();
    w.resize(w.width() + 100, w.height());
    // Once the record holds something, a resize no longer touches it. An opened ledger's stored
    // settings therefore survive the resizing that applying them causes.
    EXPECT_EQ(w.windowSettings(), kept);
    // Kept unmarked on purpose: the record is only completed from the
    // window, and every save writes it anew from the window anyway.
    EXPECT_FALSE(w.ContentsChanged());
}

// ---------------------------------------------------------------------------
// Menu enabling

TEST_F(LedgerWindowTest, MenuRefreshEnablesWhatTheLedgerStateAllows)
{
    LedgerWindow& w = window();
    // Enabled whatever the ledger holds, with the main window in front.
    const std::vector<const char*> alwaysOn{"FileNew",
                                            "FileOpen",
                                            "FileSaveAs",
                                            "FileExport",
                                            "FileImport",
                                            "FileRevert",
                                            "FileQuit",
                                            "EditFind",
                                            "EditFindAgain",
                                            "EditPreferences",
                                            "LedgerInfo",
                                            "LedgerSecurity",
                                            "LedgerChart",
                                            "LedgerJobList",
                                            "LedgerDescriptions",
                                            "LedgerPrices",
                                            "LedgerQuery",
                                            "LedgerSort",
                                            "SortbyDate",
                                            "SortbyDescription",
                                            "SortbyJournal",
                                            "SortbyAccount",
                                            "LedgerClose",
                                            "EntryCash",
                                            "EntryReceipts",
                                            "EntryInvoice",
                                            "EntryFolio",
                                            "EntryPurchase",
                                            "EntryGeneral",
                                            "EntryPayroll",
                                            "ReportBankReconcilement",
                                            "ReportAccountsReceivable",
                                            "ReportSalesTax",
                                            "ReportAccountsPayable",
                                            "ReportTrialBalance",
                                            "ReportBalanceSheet",
                                            "ReportIncomeStatement",
                                            "ReportMonthly",
                                            "MonthlyIncomeStatementAccounts",
                                            "MonthlyBalanceSheetAccounts",
                                            "MonthlyAllAccounts",
                                            "ReportMonthlyBudget",
                                            "ReportDynamicBudget"};
    const std::vector<const char*> alwaysOff{"FileClose", "FilePageSetup", "FilePrint",
                                             "EditUndo",  "EditCut",       "EditCopy",
                                             "EditPaste", "EditClear",     "EditSelectAll"};
    const std::vector<const char*> payroll{"ReportPayroll",    "PayrollEmployees",
                                           "PayrollJobHours",  "PayrollJournal",
                                           "PayrollQuarterly", "PayrollPostMonth"};
    struct State {
        const char* what;
        bool rows;    // the bank journal holds a row
        bool changed; // ContentsChanged
        bool payrollShown;
    };
    // The states separate the causes: the changed flag alone decides FileSave, the payroll journal
    // on show alone decides the payroll items, and rows in the bank journal make no difference to
    // any item listed.
    const std::vector<State> states{
        {"empty ledger, as opened", false, false, false},
        {"empty ledger with a change", false, true, false},
        {"ledger with rows, saved", true, false, false},
        {"ledger with rows, changed", true, true, false},
        {"payroll journal shown", true, false, true},
        {"payroll journal shown, changed", false, true, true},
    };
    for (const State& state : states) {
        w.data().journal(JournalKind::Cash).clear(test::booksKey());
        if (state.rows)
            addBankRow(w, "101");
        w.setContentsChanged(state.changed);
        w.selectJournal(state.payrollShown ? "PayJnl" : "Cash");
        // The refresh comes last because the states are worked out at that moment; a flag or
        // journal changed after it would not show in the menus.
        refreshMenus();
        for (const char* item : alwaysOn)
            EXPECT_TRUE(enabled(item)) << state.what << ": " << item;
        for (const char* item : alwaysOff)
            EXPECT_FALSE(enabled(item)) << state.what << ": " << item;
        EXPECT_EQ(enabled("FileSave"), state.changed) << state.what;
        for (const char* item : payroll)
            EXPECT_EQ(enabled(item), state.payrollShown) << state.what << ": " << item;
    }
}

TEST_F(LedgerWindowTest, FileCloseDoesNothingWhileTheMainWindowIsInFront)
{
    WindowList::instance().toFront(&window());
    // The dispatch returns true, so the command counts as handled even though it closes nothing;
    // the main window has its own command, LedgerClose.
    EXPECT_TRUE(Menu::instance().dispatch("FileClose"));
    EXPECT_EQ(LedgerWindow::current(), &window());
    EXPECT_TRUE(window().isVisible());
}

// ---------------------------------------------------------------------------
// Menu commands

TEST_F(LedgerWindowTest, SortCommandsLeaveNoSortFlagBehind)
{
    LedgerWindow& w = window();
    WindowList::instance().toFront(&w);
    // The payroll list and a plain journal list are both tried, since they are different kinds of
    // list. In either case the flag may be set only while the command runs, or a later sort would
    // be taken for one chosen from the menu.
    for (const char* journal : {"PayJnl", "Cash"}) {
        w.selectJournal(QString::fromLatin1(journal));
        for (const char* item :
             {"SortbyDate", "SortbyDescription", "SortbyJournal", "SortbyAccount"}) {
            Menu::instance().dispatch(QString::fromLatin1(item));
            EXPECT_FALSE(w.sortFromMenu()) << journal << " " << item;
        }
    }
}

TEST_F(LedgerWindowTest, QueryCommandShowsTheQueryDialog)
{
    DialogResponder responder{DialogResponder::reject()};
    WindowList::instance().toFront(&window());
    Menu::instance().dispatch("LedgerQuery");
    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_EQ(responder.last().windowTitle, "Query");
}

TEST_F(LedgerWindowTest, ReturnInAJournalListOpensTheSelectedRow)
{
    LedgerWindow& w = window();
    addBankRow(w, "310");
    addBankRow(w, "311");
    w.selectJournal("Cash");
    // Rows count from 0, so this selects the second row, 311, and not the 310 above it. Return
    // then opens it for correction, which is why the button reads "Replace" and not "Enter".
    w.Cash()->selectOnly(1);
    QTest::keyClick(w.Cash(), Qt::Key_Return);
    ASSERT_NE(EntryWindow::current(), nullptr);
    EXPECT_TRUE(EntryWindow::current()->isVisible());
    EXPECT_EQ(EntryWindow::current()->RefField()->text(), "311");
    EXPECT_EQ(EntryWindow::current()->EnterButton()->text(), "Replace");
}

// Mended fault: F6 never left the journal.  It goes from pane to pane, the
// sidebar, the journal on show and the search field, and Shift+F6 back.
TEST_F(LedgerWindowTest, F6GoesFromPaneToPane)
{
    LedgerWindow& w = window();
    w.show();
    w.activateWindow();
    // Without an active window QApplication::focusWidget() is null, and the key presses below
    // would have no target. Offscreen, no window system activates the window by itself.
    QApplication::setActiveWindow(&w);
    w.selectJournal("General");
    w.General()->setFocus();
    // Each key goes to whatever widget has the focus now, so every press starts from where the
    // last one ended. From the journal, three presses go once round and arrive back at it.
    const auto press = [](Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, modifiers);
        return QApplication::focusWidget();
    };
    EXPECT_EQ(press(Qt::NoModifier), w.SearchField());
    EXPECT_EQ(press(Qt::NoModifier), w.Sidebar());
    EXPECT_EQ(press(Qt::NoModifier), w.General());
    EXPECT_EQ(press(Qt::ShiftModifier), w.Sidebar());
    EXPECT_EQ(press(Qt::ShiftModifier), w.SearchField());
}

TEST_F(LedgerWindowTest, SaveAsAlwaysAsksOfferingTheTitle)
{
    test::TempFolder folder;
    int writes = 0;
    // The counter is raised on each write, so the result is true every time and doubles as the
    // report of success.
    LedgerWindow::setLedgerWriter([&](LedgerWindow&, const QString&) { return ++writes > 0; });
    DialogResponder responder{DialogResponder::chooseFile(folder.path("Books.ldg")),
                              DialogResponder::cancelFileChooser()};
    LedgerWindow& w = window();
    WindowList::instance().toFront(&w);
    Menu::instance().dispatch("FileSave"); // never saved: asks like Save As
    EXPECT_TRUE(responder.requests().at(0).folder.endsWith("untitled.ldg"));
    EXPECT_EQ(w.title(), "Books");
    Menu::instance().dispatch("FileSaveAs"); // asks again; cancelled
    ASSERT_EQ(responder.requests().size(), 2u);
    // The name offered has followed the first save from "untitled" to "Books". Cancelling this
    // second chooser writes nothing and keeps that title.
    EXPECT_TRUE(responder.requests().at(1).folder.endsWith("Books.ldg"));
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(w.title(), "Books");
}

TEST_F(LedgerWindowTest, TextSizeArrowsResizeTheListsAndMarkTheLedgerChanged)
{
    LedgerWindow& w = window();
    w.selectJournal("Cash");
    // One click up goes from 11 to 12 and the two clicks down further on end at 10, with row
    // heights of 18 and 15. Unlike a bare change of the flag, the arrows also rewrite the settings
    // record and switch the toolbar to the save button.
    QTest::mouseClick(w.UpDownArrows1()->upButton(), Qt::LeftButton);
    EXPECT_EQ(w.Cash()->textSize(), 12);
    EXPECT_EQ(w.Cash()->defaultRowHeight(), 18);
    EXPECT_EQ(w.windowSettings(), "740\t480\t" + kWidths + "\t12\t480\t184\t556");
    EXPECT_TRUE(w.ContentsChanged());
    EXPECT_TRUE(shown(w.Canvas6()));
    QTest::mouseClick(w.UpDownArrows1()->downButton(), Qt::LeftButton);
    QTest::mouseClick(w.UpDownArrows1()->downButton(), Qt::LeftButton);
    EXPECT_EQ(w.Sales()->textSize(), 10);
    EXPECT_EQ(w.Sales()->defaultRowHeight(), 15);
}

TEST_F(LedgerWindowTest, RevertReopensTheFileAsLastSaved)
{
    test::TempFolder folder;
    const QString path = folder.path("Books.ldg");
    QStringList loaded;
    setLedgerLoader([&](LedgerData&, const QString& file, QString*) {
        loaded.append(file);
        return true;
    });
    LedgerWindow& w = window();
    // Setting the path directly stands for an earlier save. Reverting needs a file to read back,
    // and a ledger without one is covered by the next test.
    w.Document() = path;
    w.setContentsChanged(true);
    WindowList::instance().toFront(&w);

    // Cancel changes nothing.
    {
        DialogResponder responder{DialogResponder::pressButton("Cancel")};
        Menu::instance().dispatch("FileRevert");
        ASSERT_EQ(responder.requests().size(), 1u);
        EXPECT_TRUE(responder.last().labels.contains("Revert to last saved transactions?"));
        EXPECT_EQ(LedgerWindow::current(), &w);
        EXPECT_TRUE(w.ContentsChanged());
        // The file must not be read before the user has agreed, which the empty list confirms.
        EXPECT_TRUE(loaded.isEmpty());
    }
    // OK closes the window without a prompt and loads the file into a fresh
    // one.
    {
        DialogResponder responder{DialogResponder::pressButton("OK")};
        Menu::instance().dispatch("FileRevert");
        // The ledger still has changes, but OK in the revert question already settles that they
        // are lost. A second request would mean that the closing window had asked about them
        // again.
        EXPECT_EQ(responder.requests().size(), 1u); // no save prompt
        EXPECT_EQ(loaded, QStringList{path});
        ASSERT_NE(LedgerWindow::current(), nullptr);
        EXPECT_NE(LedgerWindow::current(), &w);
        EXPECT_FALSE(LedgerWindow::current()->ContentsChanged());
        EXPECT_FALSE(App::instance().opening().openFlag);
        m_window = LedgerWindow::current();
    }
    setLedgerLoader({});
}

TEST_F(LedgerWindowTest, RevertOfANeverSavedLedgerDoesNothing)
{
    // The answer OK is ready in case a question appears, so it is the empty document path and not
    // a refusal that keeps the window and its changes.
    DialogResponder responder{DialogResponder::pressButton("OK")};
    LedgerWindow& w = window();
    w.setContentsChanged(true);
    WindowList::instance().toFront(&w);
    Menu::instance().dispatch("FileRevert");
    EXPECT_EQ(LedgerWindow::current(), &w);
    EXPECT_TRUE(w.ContentsChanged());
    EXPECT_FALSE(App::instance().opening().openFlag);
}

TEST_F(LedgerWindowTest, ToggleDrawerShowsThenClosesTheDescriptions)
{
    window().toggleDrawer();
    ASSERT_NE(Descriptionary::current(), nullptr);
    EXPECT_TRUE(Descriptionary::current()->isVisible());
    EXPECT_EQ(Descriptionary::current()->windowTitle(), "Descriptions");
    window().toggleDrawer();
    // Directly after the second toggle the window may be gone or merely closed and waiting for
    // deletion, so either is accepted. After the deferred deletions have been sent it must no
    // longer exist.
    EXPECT_TRUE(Descriptionary::current() == nullptr || !Descriptionary::current()->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Descriptionary::current(), nullptr);
}

// The other windows outlive the main window that opened them: they reach the
// books of the ledger open now, and none while no main window is open, never
// those of a window closed.
TEST_F(LedgerWindowTest, OtherWindowsReachTheBooksOfTheMainWindowOpenNow)
{
    EXPECT_EQ(openBooks(), &window().data());
    EXPECT_EQ(MainWindowHost::current(), static_cast<MainWindowHost*>(&window()));

    window().setContentsChanged(false);
    window().close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(openBooks(), nullptr);
    EXPECT_EQ(MainWindowHost::current(), nullptr);
    // The descriptions window can be opened with no ledger at all; it then shows an empty list,
    // since openBooks() gives null.
    EXPECT_EQ(Descriptionary::instance().ListBox1()->rowCount(), 0);
    Descriptionary::current()->close();
    // The empty window has to be really deleted here, so that instance() further down makes a new
    // one that reads the new books.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    auto books = std::make_unique<LedgerData>();
    books->descriptionArray = {QStringLiteral("Acme\t601")};
    // Ownership of the books passes to the new window through the move, so from here on they are
    // reached by next.data() and the local pointer is empty.
    LedgerWindow& next = LedgerWindow::openWith(std::move(books));
    m_window = &next;
    EXPECT_EQ(openBooks(), &next.data());
    EXPECT_EQ(MainWindowHost::current(), static_cast<MainWindowHost*>(&next));
    Descriptionary& descriptions = Descriptionary::instance();
    ASSERT_EQ(descriptions.ListBox1()->rowCount(), 1);
    EXPECT_EQ(descriptions.ListBox1()->item(0, 0)->text(), "Acme");
    descriptions.close();
}

// ---------------------------------------------------------------------------
// Window settings

TEST_F(LedgerWindowTest, WindowAsLaidOutGivesItsRecord)
{
    EXPECT_EQ(window().changeWindowSettings(), "740\t480\t" + kWidths + "\t11\t480\t184\t556");
    // The text size in field 4 comes from the journal list in view. With the Cash list hidden
    // there is none, so the field becomes 0 while the other fields stay as they were.
    window().Cash()->hide();
    EXPECT_EQ(window().changeWindowSettings(), "740\t480\t" + kWidths + "\t0\t480\t184\t556");
}

TEST_F(LedgerWindowTest, AppliedRecordPlacesListsAndSearchField)
{
    LedgerWindow& w = window();
    w.windowSettings() = "1000\t480\t" + kWidths + "\t11\t480\t184\t816";
    // Assigning the record changes nothing on screen; this call puts it into effect. The lists get
    // 1000 - 184 = 816. The arrows stand 80 from the right edge at 920, and the search field ends
    // 20 before them: 706 + 194 = 900.
    w.applyWindowSettings();
    EXPECT_EQ(w.contentSize(), QSize(1000, 480));
    for (QWidget* list : {static_cast<QWidget*>(w.Cash()), static_cast<QWidget*>(w.PayJnl()),
                          static_cast<QWidget*>(w.Folios())})
        EXPECT_EQ(list->geometry(), QRect(184, 50, 816, 405));
    EXPECT_EQ(w.BevelButton2()->x(), 188);
    EXPECT_EQ(w.EditBtn()->x(), 214);
    EXPECT_EQ(w.UpDownArrows1()->x(), 920);
    EXPECT_EQ(w.SearchField()->geometry(), QRect(706, 14, 194, 20));
}

// Mended fault: a new ledger's window, 720 wide, opened again with its
// search field 54 wide, which showed "Sear\u2026".
TEST_F(LedgerWindowTest, TheSearchFieldShowsItsWordWholeInANarrowWindow)
{
    LedgerWindow& w = window();
    w.windowSettings() = "720\t469\t" + kWidths + "\t11\t469\t184\t536";
    w.applyWindowSettings();
    QLineEdit* field = w.SearchField();
    const QMargins margins = field->textMargins();
    // The width left for text is the field's width less its text margins and less the 2 pixels a
    // line edit keeps free on each side. The word is measured in the field's own font, so the
    // check holds for any font.
    const int room = field->width() - margins.left() - margins.right() - 2 * 2;
    EXPECT_GE(room, QFontMetrics(field->font()).horizontalAdvance(field->placeholderText()));
    // It still ends 20 before the arrows.
    EXPECT_EQ(field->geometry().right() + 1 + 20, w.UpDownArrows1()->x());
}

TEST_F(LedgerWindowTest, RecordRoundTripsThroughTheWindow)
{
    struct Case {
        QString stored;
        QString rebuilt;
    };
    const std::vector<Case> cases{
        // A full record comes back as it went in.
        {"900\t600\t" + kWidths + "\t13\t600\t200\t700",
         "900\t600\t" + kWidths + "\t13\t600\t200\t700"},
        // Other column widths, with the Cash list in view.
        {"800\t500\t10%,30%,8%,8%,14%,14%,8%,8%\t12\t500\t150\t650",
         "800\t500\t10%,30%,8%,8%,14%,14%,8%,8%\t12\t500\t150\t650"},
        // Quoted widths lose their quotes.
        {"760\t480\t\"" + kWidths + "\"\t11\t480\t184\t576",
         "760\t480\t" + kWidths + "\t11\t480\t184\t576"},
    };
    for (const auto& c : cases) {
        LedgerWindow& w = window();
        // The Cash list has to be in view because the rebuilt record takes its text size from the
        // visible list. The cases share one window, so each record also has to replace everything
        // the one before it set.
        w.selectJournal("Cash");
        w.windowSettings() = c.stored;
        w.applyWindowSettings();
        EXPECT_EQ(w.changeWindowSettings(), c.rebuilt) << c.stored.toStdString();
        for (JnlBox* list : w.journalLists())
            EXPECT_EQ(list->columnWidths(), field(c.rebuilt, 3, kTab));
    }
}

// Mended: a ledger whose record asked for a window of 99999999 pixels made
// the program take gigabytes for the window's picture.  A size from another,
// larger desktop is kept; none goes beyond the larger of the desktop and
// 4096 pixels.
TEST_F(LedgerWindowTest, ARecordOfAnyWindowSizeGivesOneThatADesktopCanShow)
{
    LedgerWindow& w = window();
    const QSize largest = w.largestContentSize();
    ASSERT_GE(largest.width(), 4096);
    ASSERT_GE(largest.height(), 4096);
    w.windowSettings() = "99999999\t99999999\t" + kWidths + "\t11\t480\t99999999\t99999999";
    w.applyWindowSettings();
    // The window is held to the limit, and so are the sidebar and list widths, which the record
    // sets by fields of their own. At least 4096 is allowed in each direction whatever the size of
    // the test screen.
    EXPECT_EQ(w.contentSize(), largest);
    EXPECT_LE(w.Sidebar()->width(), largest.width());
    EXPECT_LE(w.Cash()->width(), largest.width());
    EXPECT_EQ(field(w.windowSettings(), 1, kTab), "99999999"); // the record itself is kept

    w.windowSettings() = "2600\t1500\t" + kWidths + "\t11\t1500\t184\t2416";
    w.applyWindowSettings();
    // This size lies below the 4096 that is always allowed, so it is taken exactly, even where the
    // screen itself is smaller.
    EXPECT_EQ(w.contentSize(), QSize(2600, 1500));
}

TEST_F(LedgerWindowTest, FourFieldRecordGetsItsHeightCompleted)
{
    LedgerWindow& w = window();
    w.windowSettings() = "800\t420\t" + kWidths + "\t12";
    w.applyWindowSettings();
    // Field 5 is filled with the fixed 400, but the window still takes its height of 420 from
    // field 2. The missing sidebar and list widths are not added to the record.
    EXPECT_EQ(w.windowSettings(), "800\t420\t" + kWidths + "\t12\t400");
    EXPECT_EQ(w.contentSize(), QSize(800, 420));
    EXPECT_EQ(w.Folios()->textSize(), 12);
    EXPECT_EQ(w.Sidebar()->width(), 184);
    // The lists keep their locks: they still reach the right edge.
    EXPECT_EQ(w.Folios()->geometry(), QRect(184, 50, 616, 345));
}

TEST_F(LedgerWindowTest, ListTextSizesGoToAllEightLists)
{
    LedgerWindow& w = window();
    for (const auto& [size, height] :
         std::vector<std::pair<int, int>>{{11, 17}, {12, 18}, {9, 14}}) {
        w.setListboxTextSizes(size);
        for (JnlBox* list : w.journalLists()) {
            EXPECT_EQ(list->textSize(), size);
            EXPECT_EQ(list->defaultRowHeight(), height);
        }
        // The payroll list and the sidebar are checked apart from the loop. The sidebar's row
        // height is read from a property that has to be kept in step with its font.
        EXPECT_EQ(w.PayJnl()->textSize(), size);
        EXPECT_EQ(w.PayJnl()->defaultRowHeight(), height);
        EXPECT_EQ(w.Sidebar()->font().pixelSize(), size);
        EXPECT_EQ(w.Sidebar()->property("defaultRowHeight").toInt(), height);
    }
}

TEST_F(LedgerWindowTest, ChartOpenerTakesTheTextSizeOfTheSettings)
{
    LedgerWindow& w = window();
    w.windowSettings() = "740\t480\t" + kWidths + "\t13\t480\t184\t556";
    w.chartEditor();
    ASSERT_NE(Chart::current(), nullptr);
    EXPECT_TRUE(Chart::current()->isVisible());
    // The chart uses the row height for form lists, 19 at size 13, and not the 20 that the journal
    // lists have at that size.
    EXPECT_EQ(Chart::current()->AccountChart()->verticalHeader()->defaultSectionSize(), 19);

    // Empty settings leave the list's size as it was.
    w.windowSettings().clear();
    // Without a record there is no size to take over, so the chart keeps 19 from the first call
    // instead of falling back to a height of 0.
    w.chartEditor();
    EXPECT_EQ(Chart::current()->AccountChart()->verticalHeader()->defaultSectionSize(), 19);
}

// ---------------------------------------------------------------------------
// Class icons

TEST_F(LedgerWindowTest, ClassIconsComeFromThePictures)
{
    EXPECT_FALSE(LedgerWindow::getCicn("101").isNull());
    EXPECT_FALSE(LedgerWindow::getCicn("901").isNull());
    // Equal cache keys mean that both numbers lead to the same picture, not just to two that look
    // alike.
    EXPECT_EQ(LedgerWindow::getCicn("801").cacheKey(), LedgerWindow::getCicn("901").cacheKey());
    // An empty class or one that does not begin with a digit has no picture, so callers have to
    // expect a null icon.
    EXPECT_TRUE(LedgerWindow::getCicn("").isNull());
    EXPECT_TRUE(LedgerWindow::getCicn("A1").isNull());
    EXPECT_EQ(LedgerWindow::getColor("204,204,153"), QColor(204, 204, 153));
}

TEST_F(LedgerWindowTest, DropItemAndControlFontLiveInTheApplication)
{
    // The journal lists, the chart and the drop targets share one drop item:
    // the application's property.
    setDropItem(QStringLiteral("fromDescriptions\tRent\t620"));
    // The property is checked in both directions: what setDropItem writes is seen in the App, and
    // what is put into the App comes back from dropItem(). A copy kept elsewhere would fail one of
    // the two.
    EXPECT_EQ(m_app->aDropItem, "fromDescriptions\tRent\t620");
    m_app->aDropItem = QStringLiteral("fromJobList");
    EXPECT_EQ(dropItem(), "fromJobList");
    m_app->preferences().df = QStringLiteral("Liberation Serif");
    // The name is taken from the preferences at the time of the call, so a changed font applies
    // without restarting the program.
    EXPECT_EQ(FieldClass::controlFontName(), "Liberation Serif");
}
