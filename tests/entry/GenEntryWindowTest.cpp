// The General Entry window driven offscreen: lines through the line dialog,
// posting and replacing, deleting a loaded entry, drops, the close prompt,
// the header's pop-up and printing.
#include "accounts/Chart.h"
#include "app/App.h"
#include "app/Menu.h"
#include "core/Dates.h"
#include "entry/GenEntry.h"
#include "entry/GenItem.h"
#include "ledger/DragData.h"
#include "ledger/LedgerWindow.h"
#include "support/BooksDoor.h"
#include "support/DialogResponder.h"
#include "support/PdfPrinting.h"
#include "support/TestSupport.h"
#include "support/TypedDateCases.h"
#include "support/WindowFixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

using namespace vostan;
using test::DialogResponder;

namespace {

// Answers the line dialog by filling it in and pressing Add.
DialogResponder::Answer addLine(const QString& description, const QString& account,
                                const QString& title, const QString& debit,
                                const QString& credit = {})
{
    // The lambda captures by value because it runs later, when the line dialog opens, by which
    // time the strings passed to this function may be gone.
    return DialogResponder::act(
        [=](QDialog& dialog) {
            // The reference form of dynamic_cast throws std::bad_cast if some other dialog has
            // opened, so the answer cannot carry on with the wrong window.
            auto& item = dynamic_cast<GenItem&>(dialog);
            item.Description()->setEditText(description);
            item.Account()->setEditText(account);
            // The title is written after the account, so the title passed in is the one left
            // standing whatever the account text sets off.
            item.setTitleText(title);
            // An empty amount leaves its field untouched, so a debit line never writes to the
            // credit field, and the reverse.
            if (!debit.isEmpty())
                item.Debit()->setText(debit);
            if (!credit.isEmpty())
                item.Credit()->setText(credit);
            item.AddButton()->click();
            return int(QDialog::Accepted);
        },
        "add a line");
}

// Fixture that gives the tests a small chart of accounts and a ledger writer that touches no file.
// The helpers fill the general journal in two ways: addGeneral and postedRent put rows straight
// into the model, while balancedEntry types an entry through the window and leaves it unposted.
// Rows put in directly do not mark the main window as changed, so tests can still read that flag
// to see what posting or deleting did.
class GenEntryWindowTest : public test::WindowFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the lines below already use m_window.
        WindowFixture::SetUp();
        // This writer reports success and writes nothing, so a save set off during a test neither
        // fails nor leaves a file behind.
        LedgerWindow::setLedgerWriter([](LedgerWindow&, const QString&) { return true; });
        // Some tests use accounts such as 110 or 401 from this list, others use 210 or 512, which
        // are not in it. Changing the list can therefore alter what a test covers.
        m_window->data().Chart.AccountChart.rows(test::booksKey()) = {
            {"101", "Cash", false, {}},
            {"110", "Receivables", false, {}},
            {"401", "Sales", false, {}},
            {"620", "Rent Expense", false, {}}};
    }

    void TearDown() override
    {
        test::closeEveryWindow();
        LedgerWindow::setLedgerWriter({});
        WindowFixture::TearDown();
    }

    // Hands out the window's own journal by reference. Tests use it both to see what the entry
    // window posted and to change rows behind an open entry.
    JournalModel& general() { return m_window->data().journal(JournalKind::General); }

    // Appends one row to the journal without any of the entry window's checks. Amounts are taken
    // as text exactly as given and nothing has to balance, so a test can set up an uneven entry.
    // Rows stand in the order of the calls.
    void addGeneral(const QString& date, const QString& description, const QString& ref,
                    const QString& account, const QString& debit, const QString& credit,
                    const QString& word, const QString& job = {})
    {
        // The list is created at full length because writing through QStringList's operator[]
        // needs an existing index. A Col value of 13 or more would be out of range here.
        QStringList cells(13);
        cells[Col::Date] = date;
        cells[Col::Description] = description;
        cells[Col::Ref] = ref;
        cells[Col::Acct] = account;
        cells[Col::Debit] = debit;
        cells[Col::Credit] = credit;
        cells[Col::Jnl] = word;
        cells[Col::Title] = "T";
        cells[Col::JobNumber] = job;
        general().appendRow(test::booksKey(), JournalRow(cells));
    }

    // The posted rent entry of 3/1/22, reference 12.
    void postedRent(const QString& ref = "12", const QString& credit = "100.00")
    {
        // The job number goes on the first row alone, so a test can tell which row a loaded entry
        // takes its job from. With the default credit the pair balances; a credit of 90.00 leaves
        // 10.00 too much debit.
        addGeneral("3/1/22", "Rent", ref, "620", "100.00", "", "General", "J1");
        addGeneral("3/1/22", "Rent", ref, "101", "", credit, "General");
    }

    // Reads one column from top to bottom. Comparing the result with a list checks the number of
    // rows and their order as well as the text.
    QStringList column(int col)
    {
        QStringList cells;
        for (const JournalRow& row : general().rows())
            cells << row.cell(col);
        return cells;
    }

    // A new entry with a balanced pair of lines typed through the dialog.
    GenEntry& balancedEntry(const QString& date = "3/1/22", const QString& ref = "12")
    {
        // The main window opens the form first, and instance() then returns that same window. The
        // reference handed back is good until the window closes, so a test must not use it after a
        // successful post.
        m_window->generalForm();
        GenEntry& entry = GenEntry::instance();
        entry.DateField()->setText(date);
        entry.Reference()->setText(ref);
        entry.Journal()->setText("General");
        // The answers are used up in order, one for each dialog, and must be in place before the
        // clicks. The first click adds the 100 debit and the second the 100 credit, which brings
        // the balance to 0.00.
        DialogResponder responder{addLine("Rent", "620", "Rent Expense", "100"),
                                  addLine("Rent", "101", "Cash", {}, "100")};
        entry.BevelButton1()->click();
        entry.BevelButton1()->click();
        return entry;
    }
};

} // namespace

TEST_F(GenEntryWindowTest, NewWindowStartsHiddenAndEmpty)
{
    // Asking for the instance creates the window without showing it.
    GenEntry& entry = GenEntry::instance();
    EXPECT_FALSE(entry.isVisible());
    EXPECT_EQ(entry.windowTitle(), "General Entry");
    EXPECT_EQ(entry.Entry()->rowCount(), 0);
    EXPECT_EQ(entry.Balance()->text(), "0.00");
    EXPECT_EQ(entry.JnlSelect()->currentText(), "-");
    // These two buttons remove and edit the selected line, so they are off while nothing is
    // selected.
    EXPECT_FALSE(entry.BevelButton2()->isEnabled());
    EXPECT_FALSE(entry.BevelButton3()->isEnabled());
    // Delete applies to an entry loaded from the journal, so a new entry does not show it.
    EXPECT_TRUE(entry.DeleteButton()->isHidden());
    EXPECT_EQ(entry.PostButton()->text(), "Post");
    EXPECT_FALSE(entry.editFlag);

    // Opening the form shows the window that already exists, so the reference taken above still
    // points to the right one.
    m_window->generalForm();
    EXPECT_TRUE(entry.isVisible());
    EXPECT_FALSE(entry.PostButton()->isEnabled());
    EXPECT_FALSE(entry.PrintButton()->isEnabled());
}

// Mended: "Ref:" and "Jnl:" stood over the left of their fields, drawn
// into them by 3 to 6 pixels at a scale of 2.  Each caption ends before
// its field, its text whole within it.
TEST_F(GenEntryWindowTest, CaptionsEndBeforeTheirFields)
{
    GenEntry& entry = GenEntry::instance();
    entry.show();
    for (const char* name : {"StaticText4", "StaticText5"}) {
        SCOPED_TRACE(name);
        auto* caption = entry.findChild<QLabel*>(QString::fromLatin1(name));
        // The pointer checks are ASSERTs because the lines after them dereference the caption and
        // its buddy.
        ASSERT_NE(caption, nullptr);
        ASSERT_NE(caption->buddy(), nullptr);
        // QRect::right() is the last pixel column inside the rectangle, left + width - 1. A strict
        // "less than" therefore allows the two to touch but not to share a column.
        EXPECT_LT(caption->geometry().right(), caption->buddy()->geometry().left());
        // Measures the text in the caption's own font, so a caption too narrow for its words fails
        // even if it stands clear of the field.
        EXPECT_LE(caption->fontMetrics().horizontalAdvance(caption->text()),
                  caption->contentsRect().width());
    }
}

TEST_F(GenEntryWindowTest, BalancedEntryPostsItsLinesAndCloses)
{
    GenEntry& entry = balancedEntry();
    entry.JobRef()->setText("J7");
    EXPECT_EQ(entry.Entry()->rowCount(), 2);
    // The amount was typed as "100" and is held as "100.00", so comparisons must use the formatted
    // text.
    EXPECT_EQ(entry.line(0), (GeneralLine{"Rent", "620", "100.00", "", "Rent Expense"}));
    EXPECT_EQ(entry.Balance()->text(), "0.00");
    EXPECT_TRUE(entry.PostButton()->isEnabled());
    EXPECT_TRUE(entry.ContentsChanged());

    entry.PostButton()->click();
    // The window's disappearance is checked after settle(). From here on the test reads the
    // journal and no longer touches entry.
    settle();
    EXPECT_EQ(GenEntry::current(), nullptr);
    EXPECT_EQ(column(Col::Acct), QStringList({"620", "101"}));
    EXPECT_EQ(column(Col::Debit), QStringList({"100.00", ""}));
    // The header's job goes on the first posted row alone; the second row's job stays empty.
    EXPECT_EQ(column(Col::JobNumber), QStringList({"J7", ""}));
    EXPECT_TRUE(m_window->ContentsChanged());
    // Posting also records the description with its account, joined by a tab.
    EXPECT_TRUE(m_window->descriptionArray().contains("Rent\t101"));
}

TEST_F(GenEntryWindowTest, OneSidedEntryKeepsPostDisabled)
{
    m_window->generalForm();
    GenEntry& entry = GenEntry::instance();
    entry.DateField()->setText("3/1/22");
    entry.Reference()->setText("12");
    entry.Journal()->setText("General");
    // One answer for one click: a debit of 100 with no credit against it leaves 100.00. An excess
    // of debits shows as a plain positive amount.
    DialogResponder responder{addLine("Rent", "620", "Rent Expense", "100")};
    entry.BevelButton1()->click();
    EXPECT_EQ(entry.Balance()->text(), "100.00");
    EXPECT_FALSE(entry.PostButton()->isEnabled());
}

// Mended: a date that was no date posted rows with today's sort key; then
// Post stayed off without a word.  Each typed date is posted as the day it
// names, in the text every row shows, or refused with a message saying so.
TEST_F(GenEntryWindowTest, PostReadsTheTypedDateAsOneDayOrRefusesIt)
{
    for (const test::LocaleDates& locale : test::typedDatesByLocale()) {
        // The locale stays pinned for as long as this object lives, so typing, posting and the
        // expected texts of all the cases below share it.
        const test::PinnedLocale pinned(locale.locale);
        for (const test::TypedDate& c : locale.cases) {
            SCOPED_TRACE((locale.locale.name() + " \"" + c.typed + "\"").toStdString());
            // Every pass uses reference 12. Rows left from an earlier pass with the same day would
            // bring up the question about an existing entry, for which no answer is queued.
            general().clear(test::booksKey());
            GenEntry& entry = balancedEntry(c.typed);
            // Printing is less strict than posting: any date text at all, even an unreadable one,
            // leaves Print on.
            EXPECT_TRUE(entry.PrintButton()->isEnabled() || c.typed.isEmpty());
            if (!entry.PostButton()->isEnabled()) {
                EXPECT_TRUE(c.typed.isEmpty()) << "only an empty date leaves Post off";
            } else {
                DialogResponder responder;
                // An acknowledgement is queued just for dates that name no day. For a valid date
                // the responder stays empty, and the count of requests below must be zero.
                if (!c.day.isValid())
                    responder.queue(DialogResponder::acknowledge());
                entry.PostButton()->click();
                settle();
                if (c.day.isValid()) {
                    EXPECT_EQ(responder.requests().size(), 0u);
                    EXPECT_EQ(GenEntry::current(), nullptr);
                    // QStringList(2, text) is a list of two equal strings, so both rows must carry
                    // the date in its displayed form.
                    EXPECT_EQ(column(Col::Date), QStringList(2, shownDate(c.day)));
                    // The sort key is compared as well as the text, since a row could show the
                    // right day and still sort under another.
                    EXPECT_EQ(general().row(0).seconds(), totalSeconds(c.day));
                    // The window has closed itself after posting, so the pass must skip the
                    // clean-up below, which uses entry.
                    continue;
                }
                // An ASSERT, because last() is read straight after it and needs a recorded
                // request.
                ASSERT_EQ(responder.requests().size(), 1u);
                EXPECT_EQ(responder.last().text, unreadableDateMessage("Date", c.typed));
                EXPECT_EQ(responder.last().detail, unreadableDateAdvice());
                EXPECT_EQ(GenEntry::current(), &entry);
            }
            EXPECT_EQ(general().rowCount(), 0);
            // Clearing the flag lets the window close without the discard question, which nothing
            // here would answer. The next pass then starts with a new window.
            entry.setContentsChanged(false);
            entry.close();
            settle();
        }
    }
}

TEST_F(GenEntryWindowTest, SameKeyAsksAndCancelChangesNothing)
{
    // The posted rows and the typed entry share date 3/1/22, reference 12 and journal word
    // General, the three values that identify an entry.
    postedRent();
    GenEntry& entry = balancedEntry();
    {
        // The inner block ends this responder before the test creates the next one.
        DialogResponder responder{DialogResponder::pressButton("Cancel")};
        entry.PostButton()->click();
        EXPECT_TRUE(responder.last().labels.contains("This entry already exists."));
    }
    EXPECT_EQ(general().rowCount(), 2);
    EXPECT_EQ(entry.Entry()->rowCount(), 2);
    EXPECT_FALSE(m_window->ContentsChanged());

    DialogResponder responder{DialogResponder::pressButton("OK")};
    entry.PostButton()->click();
    settle();
    // The old rows had job J1 and title "T". Two rows without either show that the new entry took
    // their place and was not added beside them.
    EXPECT_EQ(column(Col::JobNumber), QStringList({"", ""}));
    EXPECT_EQ(column(Col::Title), QStringList({"Rent Expense", "Cash"}));
}

// Mended: a loaded entry showed "0.00" whatever its lines added up to, so
// an unbalanced entry could be replaced.
TEST_F(GenEntryWindowTest, LoadedEntryShowsItsRealBalance)
{
    // The debit of 100.00 less the credit of 90.00 gives the 10.00 expected below, which is also
    // why Replace is off.
    postedRent("12", "90.00");
    GenEntry::editPosted("3/1/22", "12", "General");
    GenEntry& entry = GenEntry::instance();
    EXPECT_TRUE(entry.isVisible());
    EXPECT_EQ(entry.Entry()->rowCount(), 2);
    EXPECT_EQ(entry.Balance()->text(), "10.00");
    EXPECT_EQ(entry.PostButton()->text(), "Replace");
    EXPECT_FALSE(entry.PostButton()->isEnabled());
    EXPECT_FALSE(entry.DeleteButton()->isHidden());
    EXPECT_EQ(entry.JobRef()->text(), ""); // the last row's job
    EXPECT_TRUE(entry.editFlag);
    EXPECT_FALSE(entry.ContentsChanged());
}

// The main window sends every journal word but the forms' own to the general
// entry window: a posted "Adjusting" entry reopens there, "Sales" does not.
TEST_F(GenEntryWindowTest, MainWindowReopensGeneralWordsInTheGeneralEntryWindow)
{
    addGeneral("3/1/22", "Accrual", "12", "620", "10.00", "", "Adjusting");
    // Account 210 is not in the fixture's chart, and the row still loads as a line.
    addGeneral("3/1/22", "Accrual", "12", "210", "", "10.00", "Adjusting");
    m_window->editTransaction("Sales", -1, "3/1/22", "12");
    EXPECT_EQ(GenEntry::current(), nullptr);
    m_window->editTransaction("Adjusting", -1, "3/1/22", "12");
    // An ASSERT, since the next lines go through the pointer.
    ASSERT_NE(GenEntry::current(), nullptr);
    EXPECT_EQ(GenEntry::current()->Entry()->rowCount(), 2);
    EXPECT_EQ(GenEntry::current()->PostButton()->text(), "Replace");
}

TEST_F(GenEntryWindowTest, EditingWhileAnEntryIsOpenOnlyBringsItForward)
{
    postedRent();
    // The open entry has its own date and reference, so the checks below can tell whether the
    // request to load entry 12 overwrote it.
    GenEntry& entry = balancedEntry("3/9/22", "77");
    GenEntry::editPosted("3/1/22", "12", "General");
    EXPECT_EQ(&GenEntry::instance(), &entry);
    EXPECT_EQ(entry.Reference()->text(), "77");
    EXPECT_FALSE(entry.editFlag);
}

// Mended: Replace used the header as edited to find the rows to remove.
TEST_F(GenEntryWindowTest, ReplaceActsOnTheLoadedEntryAfterTheHeaderChanged)
{
    // Rows before and after the rent entry make its position visible: the replacement must land
    // between them, not at the end.
    addGeneral("2/1/22", "Before", "11", "620", "5.00", "", "General");
    postedRent();
    addGeneral("3/9/22", "After", "13", "620", "5.00", "", "General");
    GenEntry::editPosted("3/1/22", "12", "General");
    GenEntry& entry = GenEntry::instance();
    // Both the reference and the date leave the loaded key, so the old rows can be found only
    // through the key remembered at loading. No other entry uses 12A on 3/2/22, so no question
    // about an existing entry arises.
    entry.Reference()->setText("12A");
    entry.DateField()->setText("3/2/22");
    ASSERT_TRUE(entry.PostButton()->isEnabled());
    DialogResponder responder; // no question is expected
    entry.PostButton()->click();
    settle();
    EXPECT_EQ(column(Col::Description), QStringList({"Before", "Rent", "Rent", "After"}));
    EXPECT_EQ(column(Col::Ref), QStringList({"11", "12A", "12A", "13"}));
    EXPECT_EQ(column(Col::Date), QStringList({"2/1/22", "3/2/22", "3/2/22", "3/9/22"}));
}

// Mended: with the loaded rows gone Replace put the entry at the top of the
// journal.
TEST_F(GenEntryWindowTest, ReplaceRefusesWhenTheLoadedEntryIsGone)
{
    postedRent();
    addGeneral("3/9/22", "After", "13", "620", "5.00", "", "General");
    GenEntry::editPosted("3/1/22", "12", "General");
    GenEntry& entry = GenEntry::instance();
    // Index 0 is removed twice because the second rent row moves up to 0 once the first is gone.
    // The entry window stays open and is not told.
    general().removeRowAt(test::booksKey(), 0);
    general().removeRowAt(test::booksKey(), 0);
    DialogResponder responder{DialogResponder::acknowledge()};
    entry.PostButton()->click();
    EXPECT_EQ(responder.last().text, entryGoneMessage());
    EXPECT_EQ(column(Col::Description), QStringList({"After"}));
    // A refused replacement leaves the window open, so the lines in it are not lost.
    EXPECT_EQ(GenEntry::current(), &entry);
    EXPECT_FALSE(m_window->ContentsChanged());
}

// Mended: Delete copied the header fields into the entry's key and removed
// whatever entry they named.
TEST_F(GenEntryWindowTest, DeleteRemovesTheLoadedEntryWhateverTheHeaderSays)
{
    postedRent("12");
    postedRent("14");
    GenEntry::editPosted("3/1/22", "12", "General");
    GenEntry& entry = GenEntry::instance();
    // Reference 14 belongs to another posted entry. If the header decided what to delete, the rows
    // left would be those of 12, which the check on the Ref column would show.
    entry.Reference()->setText("14");
    DialogResponder responder{DialogResponder::pressButton("OK")};
    entry.DeleteButton()->click();
    settle();
    EXPECT_TRUE(responder.last().labels.contains("Delete this entry?"));
    EXPECT_EQ(column(Col::Ref), QStringList({"14", "14"}));
    EXPECT_EQ(GenEntry::current(), nullptr);
    EXPECT_TRUE(m_window->ContentsChanged());
}

TEST_F(GenEntryWindowTest, DeleteRefusesWhenTheLoadedEntryIsGoneAndCancelKeepsIt)
{
    postedRent();
    GenEntry::editPosted("3/1/22", "12", "General");
    GenEntry& entry = GenEntry::instance();
    {
        DialogResponder responder{DialogResponder::pressButton("Cancel")};
        entry.DeleteButton()->click();
    }
    // Cancel must leave both the rows and the main window's changed flag as they were.
    EXPECT_EQ(general().rowCount(), 2);
    EXPECT_FALSE(m_window->ContentsChanged());

    general().clear(test::booksKey());
    // The one queued answer is an acknowledgement: with the rows gone, the user is expected to get
    // the notice and not the question whether to delete.
    DialogResponder responder{DialogResponder::acknowledge()};
    entry.DeleteButton()->click();
    EXPECT_EQ(responder.last().text, entryGoneMessage());
    EXPECT_EQ(GenEntry::current(), &entry);
    EXPECT_FALSE(m_window->ContentsChanged());
}

// Mended: a drop cleared the editing state, so Replace then removed the
// rows the header named instead of the loaded entry.
TEST_F(GenEntryWindowTest, PriceListDropOpensTheLineAndKeepsTheLoadedEntry)
{
    postedRent();
    GenEntry::editPosted("3/1/22", "12", "General");
    GenEntry& entry = GenEntry::instance();
    // The drop item is one string of tab-separated fields, the first naming where the drag began.
    // Here field 1, "Widget", becomes the description and field 4, "401", the account.
    m_app->aDropItem = "fromPriceList\tWidget\t10.00\t6.00\t401\t130";
    QString description, account, debit, title;
    // The lambda writes to locals by reference, which works because they are declared before the
    // responder and outlive it. The values are copied out so that they can be checked after the
    // dialog has closed.
    DialogResponder responder{DialogResponder::act(
        [&](QDialog& dialog) {
            auto& item = dynamic_cast<GenItem&>(dialog);
            description = item.Description()->currentText();
            account = item.Account()->currentText();
            debit = item.Debit()->text();
            // Cancelling keeps the line out of the entry, so the checks below see the loaded entry
            // with its two lines, unchanged.
            item.CancelButton()->click();
            return int(QDialog::Rejected);
        },
        "look at the line")};
    entry.enterDropItem();
    EXPECT_EQ(description, "Widget");
    EXPECT_EQ(account, "401");
    EXPECT_EQ(debit, ""); // the price is not carried
    EXPECT_TRUE(m_app->aDropItem.isEmpty());
    EXPECT_TRUE(entry.editFlag);
    EXPECT_EQ(entry.Entry()->rowCount(), 2);
    EXPECT_FALSE(entry.ContentsChanged());
}

TEST_F(GenEntryWindowTest, OtherDropsAreConsumedAndIgnored)
{
    GenEntry& entry = balancedEntry();
    m_app->aDropItem = "fromJobList\t7\tBarn";
    DialogResponder responder; // no line dialog
    entry.enterDropItem();
    // The drop item is emptied even when the drop is of no use here, so it cannot turn up again at
    // a later drop.
    EXPECT_TRUE(m_app->aDropItem.isEmpty());
    EXPECT_EQ(entry.Entry()->rowCount(), 2);
}

TEST_F(GenEntryWindowTest, OnlyThisProgramsDragsAreTaken)
{
    GenEntry& entry = balancedEntry();
    DialogResponder responder; // no line dialog
    m_app->aDropItem = "fromJobList\t7\tBarn";

    // Another application's text is refused and leaves the drop item.
    QMimeData foreign;
    foreign.setText("fromPriceList\tWidget");
    EXPECT_FALSE(entry.Event_DropObject(&foreign));
    // Pending events are run before the check, in both halves of the test. Otherwise the item
    // could seem untouched merely because the handling had not happened yet.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_app->aDropItem, "fromJobList\t7\tBarn");

    // The test owns this data and passes a bare pointer to the window, so the pointer must stay
    // valid until the events below have run.
    const std::unique_ptr<QMimeData> own(makeDragData("fromJobList"));
    EXPECT_TRUE(entry.Event_DropObject(own.get()));
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_app->aDropItem.isEmpty());
    EXPECT_EQ(entry.Entry()->rowCount(), 2);
}

// Mended fault: the discard question had OK as its default button, so
// Return threw the entry away.  Return keeps it.
TEST_F(GenEntryWindowTest, ReturnAtTheDiscardQuestionKeepsTheEntry)
{
    GenEntry& entry = balancedEntry();
    DialogResponder responder{DialogResponder::act(
        [](QDialog& question) {
            // A real key press lets the dialog's own default button decide the outcome. Pressing a
            // button by its name would not show which one Return reaches.
            QTest::keyClick(&question, Qt::Key_Return);
            return question.result();
        },
        "press Return")};
    EXPECT_FALSE(entry.close());
    EXPECT_TRUE(responder.last().labels.contains("Do you wish to discard this entry?"));
    EXPECT_EQ(GenEntry::current(), &entry);
    EXPECT_EQ(entry.Entry()->rowCount(), 2);
}

TEST_F(GenEntryWindowTest, ClosePromptIsWordedByTheEntrysState)
{
    GenEntry& entry = balancedEntry();
    {
        DialogResponder responder{DialogResponder::pressButton("Cancel")};
        EXPECT_FALSE(entry.close());
        EXPECT_TRUE(responder.last().labels.contains("Do you wish to discard this entry?"));
        EXPECT_TRUE(m_app->opening().stopClosing);
    }
    EXPECT_EQ(GenEntry::current(), &entry);
    // The first entry has to be gone before editPosted is called, because an open entry would just
    // be brought forward. Clearing the flag closes it without the question.
    entry.setContentsChanged(false);
    entry.close();
    settle();

    postedRent();
    GenEntry::editPosted("3/1/22", "12", "General");
    GenEntry& loaded = GenEntry::instance();
    // Removing a line is what makes the loaded entry count as changed. Without a change, closing
    // would ask nothing and the second wording would not appear.
    loaded.Entry()->selectRow(0);
    {
        DialogResponder responder{DialogResponder::pressButton("Delete")};
        loaded.BevelButton2()->click();
    }
    DialogResponder responder{DialogResponder::pressButton("OK")};
    EXPECT_TRUE(loaded.close());
    EXPECT_TRUE(responder.last().labels.contains("Discard the changes made to this entry?"));
    EXPECT_TRUE(
        responder.last().labels.contains("The original entry in the journal will not be changed."));
    // The line was removed from the window's list alone; the journal still holds both rows.
    EXPECT_EQ(general().rowCount(), 2);
}

TEST_F(GenEntryWindowTest, UntouchedEntryClosesWithoutAQuestion)
{
    m_window->generalForm();
    GenEntry& entry = GenEntry::instance();
    // A reference and a journal word without any lines do not count as changes, so the responder
    // is given no answers.
    entry.Reference()->setText("12");
    entry.Journal()->setText("General");
    DialogResponder responder;
    EXPECT_TRUE(entry.close());
}

TEST_F(GenEntryWindowTest, RemovingALineAsksAndRebalances)
{
    GenEntry& entry = balancedEntry();
    // The flag is cleared so that the checks below see just the effect of removing a line, not
    // that of typing the entry.
    entry.setContentsChanged(false);
    entry.Entry()->selectRow(0);
    EXPECT_TRUE(entry.BevelButton2()->isEnabled());
    {
        DialogResponder responder{DialogResponder::pressButton("Cancel")};
        entry.BevelButton2()->click();
        EXPECT_TRUE(responder.last().labels.contains("Delete the selected item?"));
    }
    EXPECT_EQ(entry.Entry()->rowCount(), 2);
    EXPECT_FALSE(entry.ContentsChanged());

    DialogResponder responder{DialogResponder::pressButton("Delete")};
    entry.BevelButton2()->click();
    EXPECT_EQ(entry.Entry()->rowCount(), 1);
    // With the debit line gone, 0 less the credit of 100 is left. A negative balance is shown in
    // parentheses.
    EXPECT_EQ(entry.Balance()->text(), "(100.00)");
    EXPECT_FALSE(entry.PostButton()->isEnabled());
    EXPECT_TRUE(entry.ContentsChanged());
}

TEST_F(GenEntryWindowTest, EditedLineReturnsLastOnAddAndInPlaceOnCancel)
{
    GenEntry& entry = balancedEntry();
    {
        // The third line makes the totals uneven: debits of 100 + 5 against a credit of 100 give
        // 5.00.
        DialogResponder responder{addLine("Fee", "620", "Rent Expense", "5")};
        entry.BevelButton1()->click();
    }
    entry.setContentsChanged(false);
    entry.Entry()->selectRow(1);
    QString credit, debit, balanceDuringEdit;
    bool postDuringEdit = true;
    {
        // The balance and the Post button are read while the dialog is open. The line being edited
        // is then out of the list, so the balance is 105.00, the two debits without the 100.00
        // credit.
        DialogResponder responder{DialogResponder::act(
            [&](QDialog& dialog) {
                auto& item = dynamic_cast<GenItem&>(dialog);
                credit = item.Credit()->text();
                debit = item.Debit()->text();
                balanceDuringEdit = entry.Balance()->text();
                postDuringEdit = entry.PostButton()->isEnabled();
                // This amount must be dropped by Cancel; the line goes back to row 1 with its
                // original 100.00.
                item.Credit()->setText("999");
                item.CancelButton()->click();
                return int(QDialog::Rejected);
            },
            "cancel the edit")};
        entry.BevelButton3()->click();
    }
    EXPECT_EQ(credit, "100.00");
    EXPECT_EQ(debit, "");
    EXPECT_EQ(balanceDuringEdit, "105.00");
    EXPECT_FALSE(postDuringEdit);
    EXPECT_EQ(entry.line(1), (GeneralLine{"Rent", "101", "", "100.00", "Cash"}));
    EXPECT_EQ(entry.Balance()->text(), "5.00");
    EXPECT_FALSE(entry.ContentsChanged());

    // Row 0 is taken out for editing, so the other two move up, and Add then appends it. The order
    // 620 Rent, 101 Rent, 620 Fee becomes 101 Rent, 620 Fee, 620 Rent.
    entry.Entry()->selectRow(0);
    DialogResponder responder{DialogResponder::pressButton("Add")};
    entry.BevelButton3()->click();
    EXPECT_EQ(entry.line(2).account, "620");
    EXPECT_EQ(entry.line(2).description, "Rent");
    EXPECT_EQ(entry.line(0).description, "Rent");
    EXPECT_EQ(entry.line(0).account, "101");
    EXPECT_EQ(entry.Balance()->text(), "5.00");
    EXPECT_TRUE(entry.ContentsChanged());
}

TEST_F(GenEntryWindowTest, EscapeOutOfAnEditedLineStillPutsItBack)
{
    GenEntry& entry = balancedEntry();
    entry.Entry()->selectRow(0);
    // Editing takes the line out of the list first, so leaving the dialog without any button must
    // restore it, or the line would be lost.
    DialogResponder responder{DialogResponder::reject()};
    entry.BevelButton3()->click();
    EXPECT_EQ(entry.Entry()->rowCount(), 2);
    EXPECT_EQ(entry.line(0).account, "620");
}

TEST_F(GenEntryWindowTest, JournalPopUpProposesTheNextReference)
{
    // The references are chosen by journal word. General holds 7 and 12, so 13 comes next, and the
    // 4 under Year End plays no part. Adjusting holds just "A3", which is not a number, so its
    // count starts at 1.
    addGeneral("3/1/22", "x", "7", "620", "1", "", "General");
    addGeneral("3/1/22", "x", "A3", "620", "1", "", "Adjusting");
    addGeneral("3/1/22", "x", "12", "620", "1", "", "General");
    addGeneral("3/1/22", "x", "4", "620", "1", "", "Year End");
    GenEntry& entry = GenEntry::instance();
    // The "-" at index 0 and four journal words make five. It is an ASSERT because the lines below
    // pick items by index.
    ASSERT_EQ(entry.JnlSelect()->count(), 5);
    EXPECT_EQ(entry.JnlSelect()->itemText(4), "Year End");
    entry.JnlSelect()->setCurrentIndex(1);
    EXPECT_EQ(entry.Reference()->text(), "13");
    EXPECT_EQ(entry.Journal()->text(), "General");
    // The pop-up goes back to "-" after a choice. A QComboBox signals an index change only when
    // the index differs, so without this the same word could not be picked twice running.
    EXPECT_EQ(entry.JnlSelect()->currentIndex(), 0);
    entry.JnlSelect()->setCurrentIndex(2);
    EXPECT_EQ(entry.Reference()->text(), "1");
    EXPECT_EQ(entry.Journal()->text(), "Adjusting");
}

TEST_F(GenEntryWindowTest, ReturnKeyOpensAnEmptyLineDialog)
{
    m_window->generalForm();
    GenEntry& entry = GenEntry::instance();
    // The starting text differs from the expected empty one, so the test fails if the dialog never
    // opens and the lambda never runs.
    QString description = "unset";
    DialogResponder responder{DialogResponder::act(
        [&](QDialog& dialog) {
            auto& item = dynamic_cast<GenItem&>(dialog);
            description = item.Description()->currentText();
            EXPECT_FALSE(item.AddButton()->isEnabled());
            item.CancelButton()->click();
            return int(QDialog::Rejected);
        },
        "look at the dialog")};
    // The key goes to the Reference field, which shows that Return typed in the header is enough
    // to start a new line.
    QTest::keyClick(entry.Reference(), Qt::Key_Return);
    EXPECT_EQ(description, "");
    EXPECT_EQ(entry.Entry()->rowCount(), 0);
}

TEST_F(GenEntryWindowTest, SaveIsOfferedOnlyWithUnsavedChanges)
{
    GenEntry& entry = GenEntry::instance();
    entry.EnableMenuItems();
    EXPECT_FALSE(Menu::instance().item("FileSave")->isEnabled());
    EXPECT_TRUE(Menu::instance().item("LedgerChart")->isEnabled());
    // The flag belongs to the main window, not to the entry. The menu is brought up to date by the
    // next call of EnableMenuItems.
    m_window->setContentsChanged(true);
    entry.EnableMenuItems();
    EXPECT_TRUE(Menu::instance().item("FileSave")->isEnabled());
}

TEST_F(GenEntryWindowTest, PrintedEntryReadsBackFromThePdf)
{
    // The company details are one string with tabs between name, address lines, telephone and
    // mail.
    m_window->entityData() = "Acme Supply\t1 Main St\tSpringfield, IL\t555-0100\tbooks@acme.test";
    GenEntry& entry = balancedEntry();
    // Created before the click so that the print job ends up in a PDF file that the test can read.
    test::PdfPrinting printing;
    entry.PrintButton()->click();
    ASSERT_EQ(printing.pdfFiles().size(), 1);
    const QString text = test::pdfText(printing.lastPdf());
    for (const char* expected :
         {"Acme Supply", "books@acme.test", "General", "Date:", "3/1/22",
          "Reference:", "Description", "Account", "Debit", "Credit", "Rent", "620", "100.00"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("Rent Expense")); // titles are not printed
    // A form feed directly before the company name would mean that another page began with the
    // letterhead, although this short entry needs one page.
    EXPECT_FALSE(text.contains(u'\f' + QString("Acme")));
    EXPECT_EQ(entry.Entry()->rowCount(), 2); // printing changes nothing

    // With printing cancelled, the click must not add a second file.
    printing.setCancelled(true);
    entry.PrintButton()->click();
    EXPECT_EQ(printing.pdfFiles().size(), 1);
}

// A logo that would make a reader wait (a FIFO, a drawing naming one) is
// left out of the printed entry, which never waits on it.
TEST_F(GenEntryWindowTest, PrintedEntryLeavesOutALogoThatWouldBlock)
{
    // The folder is declared outside the loop because the picture paths handed to the window have
    // to last through all the passes.
    test::TempFolder pictures;
    test::PdfPrinting printing;
    GenEntry& entry = balancedEntry();
    for (const QString& path : test::picturesThatBlock(pictures)) {
        SCOPED_TRACE(path.toStdString());
        m_window->LogoFile() = path;
        // The count before the click shows that this pass printed a file of its own. If printing
        // waited on the logo, the click would not return and the test would hang here.
        const qsizetype printed = printing.pdfFiles().size();
        entry.PrintButton()->click();
        ASSERT_EQ(printing.pdfFiles().size(), printed + 1);
        EXPECT_TRUE(test::pdfText(printing.lastPdf()).contains("Rent"));
    }
}

// Mended: an entry longer than a page lost the rows below the foot.
TEST_F(GenEntryWindowTest, LongEntryPrintsOnSeveralPages)
{
    m_window->generalForm();
    GenEntry& entry = GenEntry::instance();
    entry.DateField()->setText("3/1/22");
    entry.Reference()->setText("12");
    entry.Journal()->setText("General");
    // Lines are appended directly to spare 81 dialogs. Eighty debits of 1.00 meet one credit of
    // 80.00, so the entry balances.
    for (int i = 1; i <= 80; ++i)
        entry.appendLine({QString("Line %1").arg(i), "620", "1.00", "", "Rent Expense"});
    entry.appendLine({"Total", "101", "", "80.00", "Cash"});
    // Called after the last line, so that the button state checked next rests on the whole entry.
    entry.balanceRule();
    ASSERT_TRUE(entry.PrintButton()->isEnabled());
    test::PdfPrinting printing;
    entry.PrintButton()->click();
    const QString text = test::pdfText(printing.lastPdf());
    // Form feeds mark the page breaks in the extracted text, so at least two show that the list
    // ran past one page.
    EXPECT_GE(text.count(u'\f'), 2);
    EXPECT_TRUE(text.contains("Line 1 "));
    EXPECT_TRUE(text.contains("Line 80"));
    EXPECT_TRUE(text.contains("Total"));
}

TEST_F(GenEntryWindowTest, DraggedLineMovesAndKeepsTheBalance)
{
    GenEntry& entry = balancedEntry();
    entry.appendLine({"Fee", "620", "5.00", "", "Rent Expense"});
    // The lines stand as 620, 101, Fee. Moving row 2 to 0 gives Fee, 620, 101.
    entry.moveLine(2, 0);
    EXPECT_EQ(entry.line(0).description, "Fee");
    EXPECT_EQ(entry.line(1).account, "620");
    EXPECT_EQ(entry.line(2).account, "101");
    // The target is a gap counted before the line is taken out, so 3 means after the last of three
    // lines. Once row 0 is gone, the line lands at index 2, and the selection follows it there.
    entry.moveLine(0, 3);
    EXPECT_EQ(entry.line(2).description, "Fee");
    EXPECT_EQ(entry.selectedLine(), 2);
}

TEST_F(GenEntryWindowTest, LinesAreShadedOrColouredByAccountClass)
{
    // With colours off, the shading alternates by row whatever the account: rows 0 and 2 are
    // shaded and row 1 is white.
    m_app->preferences().transactionColors = {"colorsOff"};
    GenEntry& entry = GenEntry::instance();
    entry.appendLine({"a", "101", "1.00", "", "Cash"});
    entry.appendLine({"b", "512", "", "1.00", "Cost"});
    entry.appendLine({"c", "", "", "", ""});
    EXPECT_EQ(entry.Entry()->item(0, 0)->background().color(), QColor(242, 234, 211));
    EXPECT_EQ(entry.Entry()->item(1, 3)->background().color(), QColor(Qt::white));
    // The third line is blank, yet its cells must exist and be shaded, since item() returns null
    // for a cell that was never filled.
    EXPECT_EQ(entry.Entry()->item(2, 4)->background().color(), QColor(242, 234, 211));

    // The words after "colorsOn" are red, green and blue values by position. Account 512 takes the
    // entry at position 5, matching its first digit, and 50.9 is cut to 50, not rounded to 51.
    m_app->preferences().transactionColors = {"colorsOn", "1,2,3", "", "", "", "200,100,50.9"};
    // Removing the line also repaints the rest, so the new preferences take effect here. The 512
    // line is now row 0, and the blank one, having no account to go by, turns white.
    entry.removeLine(0);
    EXPECT_EQ(entry.Entry()->item(0, 0)->background().color(), QColor(200, 100, 50));
    EXPECT_EQ(entry.Entry()->item(1, 0)->background().color(), QColor(Qt::white));
}

TEST_F(GenEntryWindowTest, ListTakesTheJournalTextSizeAndTheArrowsChangeIt)
{
    GenEntry& entry = GenEntry::instance();
    EXPECT_EQ(entry.Entry()->verticalHeader()->defaultSectionSize(), 16);
    // One step changes the row height by 3: 16 goes up to 19, then two steps down pass 16 and end
    // at 13.
    entry.UpDownArrows1_Up();
    EXPECT_EQ(entry.Entry()->verticalHeader()->defaultSectionSize(), 19);
    entry.UpDownArrows1_Down();
    entry.UpDownArrows1_Down();
    EXPECT_EQ(entry.Entry()->verticalHeader()->defaultSectionSize(), 13);
}

TEST_F(GenEntryWindowTest, EveryControlAUserOperatesHasAName)
{
    GenEntry& entry = GenEntry::instance();
    // The line dialog is created but never shown; the test deletes it itself at the end.
    auto* line = new GenItem(entry);
    for (QWidget* window : {static_cast<QWidget*>(&entry), static_cast<QWidget*>(line)}) {
        for (QWidget* control : window->findChildren<QWidget*>()) {
            // The parts a combo box, a list or the menu bar builds for itself
            // speak for it.
            if (qobject_cast<QComboBox*>(control->parentWidget()) ||
                qobject_cast<QMenuBar*>(control->parentWidget()) ||
                qobject_cast<QHeaderView*>(control) || control->inherits("QTableCornerButton") ||
                control->inherits("QComboBoxPrivateContainer") ||
                control->inherits("QComboBoxListView"))
                continue;
            // Controls that a user clicks, types into or chooses from. Labels, frames and the like
            // are passed over.
            const bool operated =
                qobject_cast<QAbstractButton*>(control) || qobject_cast<QLineEdit*>(control) ||
                qobject_cast<QComboBox*>(control) || qobject_cast<QAbstractItemView*>(control);
            if (!operated)
                continue;
            // The accessible name counts first, and a button may fall back on its visible text. A
            // button with neither, such as one with just a picture, fails.
            QString name = control->accessibleName();
            if (const auto* button = qobject_cast<QAbstractButton*>(control);
                name.isEmpty() && button)
                name = button->text();
            // Trimming makes a name of blanks count as missing. EXPECT lets the loop go on, so one
            // run reports all the controls without a name.
            EXPECT_FALSE(name.trimmed().isEmpty())
                << window->objectName().toStdString() << ": " << control->metaObject()->className()
                << " " << control->objectName().toStdString();
        }
    }
    delete line;
}

// Mended: a replacement moved onto another entry's key merged the two.
TEST_F(GenEntryWindowTest, ReplacementOntoAnotherEntryAsksFirst)
{
    postedRent("12");
    postedRent("14");
    GenEntry::editPosted("3/1/22", "12", "General");
    GenEntry& entry = GenEntry::instance();
    // The two entries differ in their reference alone, so this edit gives the loaded entry the key
    // of the other one.
    entry.Reference()->setText("14");
    {
        DialogResponder responder{DialogResponder::pressButton("Cancel")};
        entry.PostButton()->click();
        EXPECT_TRUE(responder.last().labels.contains("This entry already exists."));
    }
    EXPECT_EQ(column(Col::Ref), QStringList({"12", "12", "14", "14"}));
    EXPECT_EQ(GenEntry::current(), &entry);

    DialogResponder responder{DialogResponder::pressButton("OK")};
    entry.PostButton()->click();
    settle();
    // Four rows become two: the loaded rows of 12 are removed and the replacement takes the place
    // of the old 14.
    EXPECT_EQ(column(Col::Ref), QStringList({"14", "14"}));
}

TEST_F(GenEntryWindowTest, GrowingTheWindowStretchesTheListAndMovesTheRightAndBottomRows)
{
    GenEntry& entry = GenEntry::instance();
    m_window->generalForm();
    // The rectangles are copied before resizing, because geometry() returns a reference to the
    // widget's current one, which would change along with the window.
    const QRect list = entry.Entry()->geometry();
    const QRect post = entry.PostButton()->geometry();
    const QRect journal = entry.Journal()->geometry();
    const QRect date = entry.DateField()->geometry();
    const QRect add = entry.BevelButton1()->geometry();
    EXPECT_GE(entry.height() - entry.minimumHeight(), 0);
    entry.resize(entry.width() + 100, entry.height() + 100);
    // Adjusting just the right and bottom edges by 100 means the list grows in both directions
    // while its top left corner stays put.
    EXPECT_EQ(entry.Entry()->geometry(), list.adjusted(0, 0, 100, 100));
    EXPECT_EQ(entry.PostButton()->geometry(), post.translated(100, 100));
    // The journal field keeps its distance from the right edge and the date field stays at the
    // left. Below the list, the add button follows the bottom edge, and Post follows both the
    // bottom and the right.
    EXPECT_EQ(entry.Journal()->geometry(), journal.translated(100, 0));
    EXPECT_EQ(entry.DateField()->geometry(), date);
    EXPECT_EQ(entry.BevelButton1()->geometry(), add.translated(0, 100));
    EXPECT_EQ(entry.minimumWidth(), 600);
}
