// The query dialog driven offscreen over the main window: its opening
// state, the field choices, the date range, the match text as it is typed,
// and how Query and Cancel end it.  Also the quick search and the job
// detail report as the main window runs them.
#include "../ledger/PaneFixture.h"

#include "core/Dates.h"

#include "dialogs/Progress.h"
#include "dialogs/ReportError.h"
#include "entry/ReceiptsPosting.h"
#include "reports/QueryDialog.h"
#include "reports/QueryReport.h"
#include "reports/ReportTable.h"
#include "reports/ReportWindow.h"
#include "support/BooksDoor.h"
#include "support/DialogResponder.h"
#include "support/StateRoutes.h"
#include "support/TypedDateCases.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using namespace vostan;
using test::DialogResponder;
using test::PaneFixture;

namespace {

// Gives the dialog a ledger to search: two cash entries whose descriptions both begin with
// "Office", on accounts 620 and 601. Many expected row counts and balances below rest on these
// two, 40.00 and 500.00, so a further entry here would change them.
class QueryDialogTest : public PaneFixture {
protected:
    void SetUp() override
    {
        PaneFixture::SetUp();
        window().currentJournal() = QStringLiteral("Cash");
        add(JournalKind::Cash,
            {"1/5/25", "Office Supplies", "101", "620", "40.00", "", "Bank", "Supplies"});
        add(JournalKind::Cash,
            {"1/6/25", "Office Rent", "102", "601", "500.00", "", "Bank", "Rent"});
    }
    // A fresh dialog on screen, as the new-query button shows it.
    QueryDialog& open()
    {
        // show() returns at once, so a test can work the dialog step by step. The main window's
        // own button blocks until the dialog ends, and a test that uses it needs a DialogResponder
        // instead.
        QueryDialog& dialog = QueryDialog::instance();
        dialog.show();
        return dialog;
    }
    // Sends the text key by key, because the dialog checks and completes after each key. A second
    // call continues after the text already there: "off" and then "ice rent" make "Office rent".
    static void type(QueryDialog& dialog, const QString& text)
    {
        QTest::keyClicks(dialog.ComboBox1()->lineEdit(), text);
    }
    // One yardstick for two cases, a dialog just created and the one that follows a cancelled
    // dialog, so that nothing chosen or typed earlier can slip through.
    static void expectCreationState(QueryDialog& dialog)
    {
        for (QRadioButton* choice :
             {dialog.RadioButton1(), dialog.RadioButton2(), dialog.RadioButton3(),
              dialog.RadioButton4(), dialog.RadioButton5()})
            EXPECT_FALSE(choice->isChecked());
        EXPECT_FALSE(dialog.QueryButton()->isEnabled());
        EXPECT_FALSE(dialog.PopupMenu1()->isEnabled());
        EXPECT_EQ(dialog.PopupMenu1()->currentText(), "Jan");
        EXPECT_FALSE(dialog.RangeButton()->isChecked());
        EXPECT_FALSE(dialog.FromDate()->isEnabled());
        EXPECT_FALSE(dialog.ToDate()->isEnabled());
        EXPECT_FALSE(dialog.StaticText4()->isEnabled());
        EXPECT_TRUE(dialog.FromDate()->text().isEmpty());
        EXPECT_TRUE(dialog.ComboBox1()->currentText().isEmpty());
        EXPECT_EQ(dialog.ComboBox1()->count(), 0);
        EXPECT_TRUE(dialog.QueryField.isEmpty());
        EXPECT_TRUE(dialog.QueryText.isEmpty());
    }
};

} // namespace

TEST_F(QueryDialogTest, OpensHiddenAndFixedInItsCreationState)
{
    // instance() creates the dialog without showing it, which lets its first state be read before
    // anything acts on it.
    QueryDialog& dialog = QueryDialog::instance();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.windowTitle(), "Query");
    EXPECT_EQ(dialog.size(), QSize(345, 336));
    // Equal smallest and largest sizes are what keep the user from resizing the dialog.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_EQ(dialog.objectName(), "QueryDialog");
    expectCreationState(dialog);
}

TEST_F(QueryDialogTest, CancelAfterChoosingEndsTheDialogSoTheNextOpeningStartsAfresh)
{
    // The steps are queued first and run inside BevelButton1_Action, which does not return while
    // the dialog is up. The cast relies on the query dialog being the one that opens.
    DialogResponder responder{DialogResponder::act([](QDialog& shown) {
        auto& dialog = static_cast<QueryDialog&>(shown);
        QTest::keyClicks(dialog.ComboBox1()->lineEdit(), "office rent");
        dialog.RadioButton1()->click();
        dialog.RangeButton()->click();
        dialog.CancelButton()->click();
        return 0;
    })};
    window().BevelButton1_Action();
    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_FALSE(QueryDialog::isOpen());
    // No dialog is open at this point, so instance() makes a new one, and that one must show none
    // of the cancelled choices.
    expectCreationState(QueryDialog::instance());
}

TEST_F(QueryDialogTest, ReturnWaitsForTheQueryButtonAndEscapeCloses)
{
    QueryDialog& dialog = open();
    // Query is still disabled, so Return has no button to press and the dialog stays open.
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_TRUE(QueryDialog::isOpen());
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(QueryDialog::isOpen());
}

TEST_F(QueryDialogTest, AccountDetailHandsTheMonthToTheReportAndEndsTheDialog)
{
    QueryDialog& dialog = open();
    // This choice takes a month instead of a match text, so Query is available at once with "Jan"
    // preset.
    dialog.RadioButton3()->click();
    EXPECT_TRUE(dialog.QueryButton()->isEnabled());
    EXPECT_TRUE(dialog.PopupMenu1()->isEnabled());
    // isVisibleTo asks whether the label was hidden within the dialog, whatever the state of the
    // windows around it.
    EXPECT_FALSE(dialog.StaticText1()->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.QueryText, "Jan");
    dialog.PopupMenu1()->setCurrentText("Mar");
    EXPECT_EQ(dialog.QueryField, "Date");
    EXPECT_EQ(dialog.QueryText, "Mar");
    // Query closes the dialog and runs the report. The query is remembered as its text, a tab and
    // its field, here "Mar" and "Date".
    dialog.QueryButton()->click();
    EXPECT_FALSE(QueryDialog::isOpen());
    // The report remembers the query it was handed.
    EXPECT_TRUE(window().queryArray().contains("Mar\tDate"));
}

TEST_F(QueryDialogTest, DateRangeReplacesTheMonthAndNeedsBothDates)
{
    QueryDialog& dialog = open();
    dialog.RadioButton3()->click();
    dialog.PopupMenu1()->setCurrentText("Mar");
    // The range and the month exclude each other: ticking the box locks the month list and frees
    // the dates. Query goes off because both dates are still empty.
    dialog.RangeButton()->click();
    EXPECT_FALSE(dialog.PopupMenu1()->isEnabled());
    EXPECT_TRUE(dialog.FromDate()->isEnabled());
    EXPECT_TRUE(dialog.ToDate()->isEnabled());
    EXPECT_TRUE(dialog.StaticText5()->isEnabled());
    EXPECT_FALSE(dialog.QueryButton()->isEnabled());
    QTest::keyClicks(dialog.FromDate(), "3/1/25");
    EXPECT_FALSE(dialog.QueryButton()->isEnabled());
    // "soon" is no date, yet Query turns on. While typing, the dialog asks just whether both
    // fields hold text; whether they are dates is decided when Query is pressed.
    QTest::keyClicks(dialog.ToDate(), "soon");
    EXPECT_TRUE(dialog.QueryButton()->isEnabled());
    EXPECT_EQ(dialog.QueryField, "Date");
    // The month stays in QueryText while the range is in force, so it is still there when the box
    // is cleared.
    EXPECT_EQ(dialog.QueryText, "Mar");
    // Mended fault: deleting a date of the ticked range left Query enabled
    // for a range with one end; it waits until both dates hold text again.
    dialog.FromDate()->clear();
    EXPECT_FALSE(dialog.QueryButton()->isEnabled());
    QTest::keyClicks(dialog.FromDate(), "3/1/25");
    EXPECT_TRUE(dialog.QueryButton()->isEnabled());
    // Clearing the box gives the month back its say and locks the dates without emptying them,
    // which is why Query is available again straight after the second tick.
    dialog.RangeButton()->click();
    EXPECT_TRUE(dialog.PopupMenu1()->isEnabled());
    EXPECT_FALSE(dialog.FromDate()->isEnabled());
    EXPECT_EQ(dialog.ToDate()->text(), "soon");
    EXPECT_TRUE(dialog.QueryButton()->isEnabled());
    // Ticking again brings the typed dates back into force.
    dialog.RangeButton()->click();
    EXPECT_TRUE(dialog.QueryButton()->isEnabled());
}

// Mended fault: the field choices, the range box and the match text changed
// by the keyboard, a screen reader or a paste showed their new state while
// Query stayed disabled and the dates stayed locked.
TEST_F(QueryDialogTest, ChoicesRangeAndTextActWhicheverWayTheyChange)
{
    // Puts account 601 in the chart, the number the second choice is given below.
    window().data().Chart.AccountChart.rows(test::booksKey()) = {
        {"601", "Rent Expense", false, {}}};
    // Runs the same script once for each way a widget can be changed. The route's name goes into
    // the messages, as the failing line alone would not tell which way it was.
    for (const test::Route route : test::kEveryRoute) {
        const std::string how = test::routeName(route);
        QueryDialog& dialog = open();
        // The text is entered before a field is chosen, so the choice itself has to check the text
        // already there.
        test::enterText(*dialog.ComboBox1()->lineEdit(), "Office Rent", route);
        test::choose(*dialog.RadioButton1(), route);
        EXPECT_EQ(dialog.QueryField, "Description") << how;
        EXPECT_EQ(dialog.QueryText, "Office Rent") << how;
        EXPECT_TRUE(dialog.QueryButton()->isEnabled()) << how;

        // No posted entry has this description, so the earlier hit is withdrawn and Query goes
        // off.
        test::enterText(*dialog.ComboBox1()->lineEdit(), "Office Lease", route);
        EXPECT_FALSE(dialog.QueryButton()->isEnabled()) << how;

        test::enterText(*dialog.ComboBox1()->lineEdit(), "601", route);
        test::choose(*dialog.RadioButton2(), route);
        EXPECT_EQ(dialog.QueryField, "Account") << how;
        EXPECT_EQ(dialog.QueryText, "601") << how;
        EXPECT_TRUE(dialog.QueryButton()->isEnabled()) << how;

        // 601 matched and Query was on. The tick turns it off because the range has no dates yet.
        test::setState(*dialog.RangeButton(), true, route);
        EXPECT_TRUE(dialog.FromDate()->isEnabled()) << how;
        EXPECT_TRUE(dialog.ToDate()->isEnabled()) << how;
        EXPECT_FALSE(dialog.QueryButton()->isEnabled()) << how;
        test::enterText(*dialog.FromDate(), "1/1/25", route);
        test::enterText(*dialog.ToDate(), "1/31/25", route);
        EXPECT_TRUE(dialog.QueryButton()->isEnabled()) << how;
        test::setState(*dialog.RangeButton(), false, route);
        EXPECT_FALSE(dialog.FromDate()->isEnabled()) << how;

        test::choose(*dialog.RadioButton3(), route);
        EXPECT_TRUE(dialog.PopupMenu1()->isEnabled()) << how;
        test::pick(*dialog.PopupMenu1(), 2, route);
        EXPECT_EQ(dialog.QueryField, "Date") << how;
        EXPECT_EQ(dialog.QueryText, "Mar") << how;
        // Ends the dialog, so that open() gives the next route a new one with nothing chosen.
        dialog.CancelButton()->click();
    }
}

TEST_F(QueryDialogTest, AccountDetailChosenWhileTheRangeIsOnRunsTheAccountDetail)
{
    // Mended fault: choosing Account Detail with the range ticked kept the
    // previous field's code, so Query ran that field's query over the range
    // instead of the account detail report.
    QueryDialog& dialog = open();
    type(dialog, "Office Supplies");
    dialog.RadioButton1()->click();
    dialog.RangeButton()->click();
    QTest::keyClicks(dialog.FromDate(), "1/1/25");
    QTest::keyClicks(dialog.ToDate(), "1/31/25");
    // Chosen while the range is on: the field becomes "Date", but the month list stays locked
    // because the dates still rule. Query stays on, as both dates are filled in.
    dialog.RadioButton3()->click();
    EXPECT_EQ(dialog.QueryField, "Date");
    EXPECT_FALSE(dialog.PopupMenu1()->isEnabled());
    EXPECT_TRUE(dialog.QueryButton()->isEnabled());
    dialog.QueryButton()->click();
    ASSERT_NE(ReportWindow::current(), nullptr);
    EXPECT_EQ(ReportWindow::current()->windowTitle(), "Account Detail");
    // The caption is built with shortDate instead of being spelled out, so the check follows the
    // way that function writes a date.
    EXPECT_EQ(ReportWindow::current()->QueryDef()->text(),
              "From " + shortDate(QDate(2025, 1, 1)) + " to " + shortDate(QDate(2025, 1, 31)));
}

TEST_F(QueryDialogTest, QueryWithARangeThatIsNoDateIsRefusedAndTheDialogStays)
{
    QueryDialog& dialog = open();
    dialog.RadioButton3()->click();
    dialog.RangeButton()->click();
    QTest::keyClicks(dialog.FromDate(), "1/1/25");
    QTest::keyClicks(dialog.ToDate(), "soon");
    // Stands ready before the click, because the message opens inside it and waits for its OK.
    DialogResponder responder{DialogResponder::pressButton("OK")};
    dialog.QueryButton()->click();
    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_TRUE(responder.last().labels.contains(invalidRangeMessage()));
    // After the refusal the dialog is still there with what was typed, so the user can correct the
    // date, and no report window was made.
    EXPECT_TRUE(QueryDialog::isOpen());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(ReportWindow::current(), nullptr);
}

TEST_F(QueryDialogTest, RangeBoxSetsTheQueryButtonByItsTable)
{
    // The Query button after "Date Range" changes, as the dialog's table
    // gives it: the field choice against the box and the two dates.
    enum class Choice { AccountDetail, TextGiven, TextEmpty, None };
    // One row of the table: the field choice, the final state of the box, the two dates and what
    // Query must be after the box's last change.
    struct Case {
        Choice choice;
        bool ticked;
        const char* from;
        const char* to;
        bool enabled;
    };
    // With the box ticked, Query needs both dates as well as a usable choice. With it clear, the
    // choice alone decides: Account Detail is enough by itself, while a text field needs a
    // matching text. TextEmpty and None stay off even with both dates given.
    const Case cases[] = {
        {Choice::AccountDetail, true, "1/1/25", "1/31/25", true},
        {Choice::AccountDetail, true, "1/1/25", "", false},
        {Choice::AccountDetail, false, "", "", true},
        {Choice::TextGiven, true, "1/1/25", "1/31/25", true},
        {Choice::TextGiven, true, "", "1/31/25", false},
        {Choice::TextGiven, false, "", "", true},
        {Choice::TextEmpty, true, "1/1/25", "1/31/25", false},
        {Choice::TextEmpty, true, "", "", false},
        {Choice::TextEmpty, false, "", "", false},
        {Choice::None, true, "1/1/25", "1/31/25", false},
        {Choice::None, true, "1/1/25", "", false},
        {Choice::None, false, "", "", false},
    };
    for (const Case& c : cases) {
        QueryDialog& dialog = open();
        if (c.choice == Choice::TextGiven)
            type(dialog, "Office Supplies");
        if (c.choice == Choice::AccountDetail)
            dialog.RadioButton3()->click();
        else if (c.choice != Choice::None)
            dialog.RadioButton1()->click();
        // The dates are typed while the fields are enabled, then the box is
        // set as the case asks; the button follows the box's last change.
        dialog.RangeButton()->setChecked(true);
        QTest::keyClicks(dialog.FromDate(), c.from);
        QTest::keyClicks(dialog.ToDate(), c.to);
        // Cleared after typing so that the ticked cases set the box anew. Setting a box to the
        // state it already has sends no toggled signal, and Query would keep what the typing gave
        // it.
        dialog.RangeButton()->setChecked(false);
        if (c.ticked)
            dialog.RangeButton()->setChecked(true);
        // The choice is printed as its number, because an enum class has no stream output of its
        // own.
        EXPECT_EQ(dialog.QueryButton()->isEnabled(), c.enabled)
            << static_cast<int>(c.choice) << " ticked " << c.ticked << " " << c.from << "-" << c.to;
        // The next case needs a new dialog; this one would bring its dates and its choice along.
        dialog.close();
    }
}

// Typing the second date turns Query on even with no field chosen. The table above has this case
// off, because there the last event is a change of the box and not a key in a date field.
TEST_F(QueryDialogTest, NoChoiceYetTheDatesAloneEnableQuery)
{
    QueryDialog& dialog = open();
    dialog.RangeButton()->click();
    EXPECT_FALSE(dialog.QueryButton()->isEnabled());
    QTest::keyClicks(dialog.FromDate(), "1/1/25");
    QTest::keyClicks(dialog.ToDate(), "1/31/25");
    EXPECT_TRUE(dialog.QueryButton()->isEnabled());
}

TEST_F(QueryDialogTest, TypingCapitalisesOffersTheDescriptionsAndChecksEachKey)
{
    QueryDialog& dialog = open();
    dialog.RadioButton1()->click();
    EXPECT_EQ(dialog.QueryField, "Description");
    type(dialog, "off");
    EXPECT_EQ(dialog.ComboBox1()->currentText(), "Off");
    EXPECT_EQ(dialog.nameChars, "Off");
    // The rows come in alphabetical order, although Office Supplies was posted first.
    EXPECT_EQ(dialog.comboRows(), QStringList({"Office Rent", "Office Supplies"}));
    // Text that merely begins a description offers rows but is no hit, so Query waits.
    EXPECT_FALSE(dialog.QueryButton()->isEnabled());
    type(dialog, "ice rent");
    EXPECT_EQ(dialog.ComboBox1()->currentText(), "Office rent");
    EXPECT_EQ(dialog.comboRows(), QStringList{"Office Rent"});
    // The match ignores case, and the query keeps the text as typed, "Office rent", not the posted
    // "Office Rent".
    EXPECT_EQ(dialog.QueryText, "Office rent");
    EXPECT_TRUE(dialog.QueryButton()->isEnabled());
    // A text that no longer matches withdraws the hit.
    type(dialog, "x");
    EXPECT_TRUE(dialog.QueryText.isEmpty());
    EXPECT_FALSE(dialog.QueryButton()->isEnabled());
}

TEST_F(QueryDialogTest, PickingARowRunsTheCheck)
{
    QueryDialog& dialog = open();
    dialog.RadioButton1()->click();
    type(dialog, "O");
    ASSERT_EQ(dialog.ComboBox1()->count(), 2);
    // Setting the index from code does not send activated, the signal Qt keeps for a choice by the
    // user. The next line therefore sends it by hand, and that is what runs the check.
    dialog.ComboBox1()->setCurrentIndex(1);
    emit dialog.ComboBox1()->activated(1);
    EXPECT_EQ(dialog.ComboBox1()->currentText(), "Office Supplies");
    EXPECT_EQ(dialog.QueryText, "Office Supplies");
    EXPECT_TRUE(dialog.QueryButton()->isEnabled());
}

TEST_F(QueryDialogTest, AccountTitleBecomesItsNumber)
{
    window().data().Chart.AccountChart.rows(test::booksKey()) = {
        {"601", "Rent Expense", false, {}}};
    QueryDialog& dialog = open();
    dialog.RadioButton2()->click();
    // The title matches whatever its case, and the account number takes its place in the box as
    // well as in the query.
    type(dialog, "rent expense");
    EXPECT_EQ(dialog.QueryText, "601");
    EXPECT_EQ(dialog.ComboBox1()->currentText(), "601");
    EXPECT_TRUE(dialog.QueryButton()->isEnabled());
}

TEST_F(QueryDialogTest, JournalChoiceAddsTheWordsEachTime)
{
    // Brings the word "Adjusting" into the books, which the list below shows between "Sales" and
    // "Purchases".
    add(JournalKind::General, {"1/7/25", "Accrual", "G1", "601", "5.00", "", "Adjusting", ""});
    QueryDialog& dialog = open();
    dialog.RadioButton4()->click();
    const QStringList words{"Bank", "Sales", "Adjusting", "Purchases", "Cash", "Folios"};
    EXPECT_EQ(dialog.comboRows(), words);
    EXPECT_TRUE(dialog.ComboBox1()->currentText().isEmpty());
    dialog.RadioButton1()->click();
    dialog.RadioButton4()->click();
    // The second choice adds its six words after the six already there, which makes twelve rows.
    EXPECT_EQ(dialog.comboRows(), words + words);
}

TEST_F(QueryDialogTest, MemoChoiceWithoutTextDisablesQueryWhateverTheDates)
{
    QueryDialog& dialog = open();
    // The dates come first and turn Query on, so the next choice has something to withdraw:
    // without a match text Memo/Job is not ready, whatever the range.
    dialog.RangeButton()->click();
    QTest::keyClicks(dialog.FromDate(), "1/1/25");
    QTest::keyClicks(dialog.ToDate(), "1/31/25");
    ASSERT_TRUE(dialog.QueryButton()->isEnabled());
    dialog.RadioButton5()->click();
    EXPECT_EQ(dialog.QueryField, "JobMemo");
    EXPECT_FALSE(dialog.QueryButton()->isEnabled());
}

// Mended: a Memo/Job text found nowhere left the match text empty, and the
// range's dates then turned Query on for a report of every row without a
// job.  The query runs with the typed text and says there is nothing.
TEST_F(QueryDialogTest, AMatchTextFoundNowhereIsQueriedAsTypedAndReportsNothing)
{
    add(JournalKind::Cash,
        {"1/7/25", "Paint", "103", "620", "60.00", "", "Bank", "Supplies", "", "", "1201"});
    QueryDialog& dialog = open();
    dialog.RadioButton5()->click();
    // The posted job is 1201. "120" is just its beginning, which does not count as a hit.
    type(dialog, "120");
    EXPECT_FALSE(dialog.QueryButton()->isEnabled());
    dialog.RangeButton()->click();
    QTest::keyClicks(dialog.FromDate(), "1/1/25");
    QTest::keyClicks(dialog.ToDate(), "1/31/25");
    // With both dates filled Query turns on although the text was not found. The run below must
    // therefore search for "120" and not for an empty job.
    ASSERT_TRUE(dialog.QueryButton()->isEnabled());
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_FALSE(QueryDialog::isOpen());
    EXPECT_TRUE(ReportError::isOpen());
    ReportWindow* report = ReportWindow::current();
    ASSERT_NE(report, nullptr);
    // The report window is created before the search turns out empty, so it exists but is not
    // shown. ReportError speaks in its place.
    EXPECT_FALSE(report->isVisible());
    EXPECT_EQ(report->QueryDef()->text(), "JobMemo:  120");
    // A list holding one empty string is the state before any query was remembered.
    EXPECT_EQ(window().queryArray(), QStringList{QString()}) << "nothing saved";
}

// ---------------------------------------------------------------------------
// Quick search and job detail

// The quick search's balance left out a cash sheet's refund, posted as
// "(30.00)" and read as 0 ("Balance: $ 0.00"), where Ledger > Query gave 30.00.
TEST_F(QueryDialogTest, QuickSearchBalanceCountsACashSheetRefund)
{
    window().data().InvoiceAccts = QStringLiteral("105\t120\t403\t\t\t220\t6.5");
    CashSheet sheet;
    sheet.date = "1/7/25";
    sheet.reference = "7";
    // A refund is written in parentheses, which stand for a negative amount. The sale beside it
    // has another description, so the search below must leave it out.
    sheet.receipts = {{"Refund", "402", "(30.00)", "Returns", false},
                      {"Sale", "401", "100.00", "Sales", false}};
    // An empty refusal means that the sheet was posted. Without this check a refused sheet would
    // show up later as a puzzling row count.
    ASSERT_TRUE(postCashSheet(window().data(), sheet, {}, false).refusal.isEmpty());
    window().SearchField()->setText(QStringLiteral("Refund"));
    // Calls the key handler directly, which runs the search just as Return in the field does.
    window().SearchField_KeyDown(Qt::Key_Return);
    ReportWindow* report = ReportWindow::current();
    ASSERT_NE(report, nullptr);
    ASSERT_EQ(report->ReportList()->RowCount(), 1);
    // The one row found is the refund, so its 30.00 is the whole balance. Counting the sale too
    // would have given another amount.
    EXPECT_EQ(report->CashBalance()->text(), "$ 30.00");
}

// A balanced entry whose lines sum to zero but for the last bits of their
// additions showed "$ (0.00)" as the account detail's balance.
TEST_F(QueryDialogTest, AccountDetailOfABalancedEntryShowsAZeroBalanceWithoutASign)
{
    // In binary floating point 0.30 less 0.10 less 0.20 leaves about -0.00000000000000003 and not
    // 0. A balance formatted from that raw value would carry the sign of a negative amount.
    add(JournalKind::General, {"1/8/25", "Split", "G1", "601", "0.30", "", "General", "Rent"});
    add(JournalKind::General, {"1/8/25", "Split", "G1", "301", "", "0.10", "General", "Capital"});
    add(JournalKind::General, {"1/8/25", "Split", "G1", "310", "", "0.20", "General", "Drawings"});
    // Without the bank rows, only the entry's lines make the totals.
    window().data().journal(JournalKind::Cash).clear(test::booksKey());
    QueryDialog& dialog = open();
    dialog.RadioButton3()->click();
    // "All" lifts the limit to one month, so the three lines come in whatever month the list
    // started on.
    dialog.PopupMenu1()->setCurrentText("All");
    ASSERT_EQ(dialog.QueryText, "All");
    dialog.QueryButton()->click();
    ReportWindow* report = ReportWindow::current();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->windowTitle(), "Account Detail");
    EXPECT_EQ(report->CashBalance()->text(), "$ 0.00");
    // The totals stand in the last row, found from the row count so that the headings and lines
    // above it need not be counted here.
    const int last = report->ReportList()->RowCount() - 1;
    EXPECT_EQ(report->ReportList()->Cell(last, 1), "Total Debits & Credits:");
    EXPECT_EQ(report->ReportList()->Cell(last, 7), "$ 0.00");
}

TEST_F(QueryDialogTest, QuickSearchShowsTheRowsAndTheirBalanceAndEndsAQueryDialog)
{
    // The fields are parted by tabs, and the report shows the first one, the name, without the
    // address.
    window().entityData() = QStringLiteral("Acme Books\t1 Main St");
    // A credit on the rent account, so that the balance has to subtract: 500.00 less 100.00 is the
    // 400.00 expected below.
    add(JournalKind::General, {"1/2/25", "Rent refund", "G1", "601", "", "100.00", "General", ""});
    QueryDialog::instance(); // left hidden, as a saved query leaves it
    window().SearchField()->setText(QStringLiteral("rent"));
    window().SearchField_KeyDown(Qt::Key_Return);
    EXPECT_FALSE(QueryDialog::isOpen());
    ReportWindow* report = ReportWindow::current();
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->isVisible());
    EXPECT_EQ(report->windowTitle(), "Query");
    EXPECT_EQ(report->QueryDef()->text(), "Description:  rent");
    EXPECT_EQ(report->StaticText2()->text(), "Acme Books");
    // "rent" is found anywhere in a description and in either case, which takes in "Rent refund"
    // and "Office Rent" but not "Office Supplies". The refund comes first by its date, though it
    // was posted last and in another journal.
    ASSERT_EQ(report->ReportList()->RowCount(), 2);
    EXPECT_EQ(report->ReportList()->Cell(0, 1), "Rent refund");
    EXPECT_EQ(report->ReportList()->Cell(1, 4), "500.00");
    EXPECT_EQ(report->CashBalance()->text(), "$ 400.00");
    EXPECT_FALSE(ReportError::isOpen());
}

TEST_F(QueryDialogTest, QuickSearchFindingNothingSaysSoAndLeavesTheReportHidden)
{
    window().SearchField()->setText(QStringLiteral("zebra"));
    // Key_Enter is the key of the number pad; it has to start the search just as Key_Return does.
    window().SearchField_KeyDown(Qt::Key_Enter);
    EXPECT_TRUE(ReportError::isOpen());
    ASSERT_NE(ReportWindow::current(), nullptr);
    EXPECT_FALSE(ReportWindow::current()->isVisible());
    // The list still holds its single empty string, so a search without rows leaves nothing behind
    // in it.
    EXPECT_EQ(window().reportArray(), QStringList{QString()});
}

TEST_F(QueryDialogTest, JobDetailShowsTheJobByAccountWithItsBalance)
{
    window().entityData() = QStringLiteral("Acme Books");
    add(JournalKind::Cash,
        {"1/8/25", "Deposit", "D1", "401", "", "400.00", "Bank", "Income", "", "", "A-12"});
    // The job is written in small letters here and in capitals above, and both must count: 400.00
    // less 150.00 gives the 250.00 checked below.
    add(JournalKind::Purchases,
        {"1/9/25", "Lumber", "P1", "501", "150.00", "", "Purchases", "Materials", "", "", "a-12"});
    window().jobDetail(QStringLiteral("A-12"), QStringLiteral("Smith Barn"));
    ReportWindow* report = ReportWindow::current();
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->isVisible());
    EXPECT_EQ(report->windowTitle(), "Job Detail");
    EXPECT_EQ(report->QueryDef()->text(), "A-12:  Smith Barn");
    EXPECT_EQ(report->StaticText2()->text(), "Acme Books");
    // More rows than the two entries, because the report groups them by account and adds rows of
    // its own around them.
    EXPECT_EQ(report->ReportList()->RowCount(), 8);
    EXPECT_EQ(report->CashBalance()->text(), "$ 250.00");
    EXPECT_EQ(window().reportArray(), QStringList{QString()});
}

TEST_F(QueryDialogTest, JobDetailOfAnUnknownJobSaysNothingToReport)
{
    window().jobDetail(QStringLiteral("Z-1"), QStringLiteral("None"));
    EXPECT_TRUE(ReportError::isOpen());
    ASSERT_NE(ReportWindow::current(), nullptr);
    EXPECT_FALSE(ReportWindow::current()->isVisible());
    // The title is set even though nothing was found, so the hidden window already belongs to this
    // report.
    EXPECT_EQ(ReportWindow::current()->windowTitle(), "Job Detail");
}

// Uses no fixture, because the fixture would post entries and the ledger must be new. The test
// therefore makes its own App and closes the windows it opened.
TEST(QueryDialogNewLedger, JobDetailOnANewLedgerSaysBoth)
{
    App app;
    LedgerWindow& window = LedgerWindow::instance();
    // The notice about the new file blocks jobDetail until OK is pressed, so the answer has to be
    // waiting before the call.
    DialogResponder responder{DialogResponder::pressButton(QStringLiteral("OK"))};
    window.jobDetail(QStringLiteral("A-12"), QStringLiteral("Smith"));
    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_TRUE(responder.last().labels.contains(
        "This file is new and no transactions have been added to it."));
    EXPECT_TRUE(ReportError::isOpen());
    // Unlike an unknown job in a ledger with entries, a new ledger stops the report before its
    // window is created.
    EXPECT_EQ(ReportWindow::current(), nullptr);
    ReportError::instance().close();
    window.close();
}

TEST_F(QueryDialogTest, QuickSearchWithProgressBarsClosesTheProgressWindow)
{
    // With this preference on, the search works with a progress window, which it must have closed
    // by the time the key handler returns.
    m_app->preferences().progressFlag = true;
    window().SearchField()->setText(QStringLiteral("office"));
    window().SearchField_KeyDown(Qt::Key_Return);
    EXPECT_FALSE(Progress::isOpen());
    ASSERT_NE(ReportWindow::current(), nullptr);
    // Both fixture entries contain "office", so the search did its full work with the progress
    // window in use.
    EXPECT_EQ(ReportWindow::current()->ReportList()->RowCount(), 2);
}

TEST_F(QueryDialogTest, ClosingTheReportWindowEndsAHiddenDialogAndCreatesNone)
{
    // The first round closes the report with no query dialog about. Ending that dialog must not go
    // through instance(), which would create one.
    ReportWindow::instance().close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(QueryDialog::isOpen());
    // The second round has a hidden dialog waiting, and closing the report must take it along.
    QueryDialog::instance();
    ReportWindow::instance().close();
    EXPECT_FALSE(QueryDialog::isOpen());
}

TEST_F(QueryDialogTest, TheReportTakesTheDateRangeFromTheHiddenDialog)
{
    // The same description a month after the fixture's 1/6/25 entry, so that the range and not the
    // text tells the two apart.
    add(JournalKind::Cash, {"2/6/25", "Office Rent", "103", "601", "500.00", "", "Bank", "Rent"});
    QueryDialog& dialog = open();
    dialog.RadioButton1()->click();
    type(dialog, "office rent");
    dialog.RangeButton()->click();
    QTest::keyClicks(dialog.FromDate(), "2/1/25");
    QTest::keyClicks(dialog.ToDate(), "2/28/25");
    ASSERT_TRUE(dialog.QueryButton()->isEnabled());
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_FALSE(QueryDialog::isOpen());
    ReportWindow* report = ReportWindow::current();
    ASSERT_NE(report, nullptr);
    // Picks the entry rows by their description, so that other rows in the list, such as totals,
    // do not count. It reads the list when called, and so serves again after the report is
    // refilled.
    const auto listedDates = [report] {
        QStringList dates;
        for (int row = 0; row < report->ReportList()->RowCount(); ++row)
            if (report->ReportList()->Cell(row, 1) == "Office Rent")
                dates << report->ReportList()->Cell(row, 0);
        return dates;
    };
    // The dialog has ended by now, so the range must have been taken from it while the report was
    // being made.
    EXPECT_EQ(listedDates(), QStringList{"2/6/25"});
    // A saved query run again meets no dialog: no range.
    window().extractReport(QStringLiteral("Description"), QStringLiteral("Office Rent"));
    EXPECT_EQ(listedDates(), QStringList({"1/6/25", "2/6/25"}));
}

// Mended: a range typed as the locale does not write dates was once taken
// for no range.  Each typed date reads as one day, in whichever locale, or
// the query is refused with the dialog still open.
TEST_F(QueryDialogTest, TheRangesTypedDatesReadAsOneDayOrTheQueryIsRefused)
{
    for (const test::LocaleDates& locale : test::typedDatesByLocale()) {
        // Pinned for one turn of the loop and made before the entries, as their dates are written
        // in this locale.
        const test::PinnedLocale pinned(locale.locale);
        // Removes the fixture's entries and those of the previous locale, so that the two added
        // below are the only rent entries in the cash journal.
        journal(JournalKind::Cash).clear(test::booksKey());
        add(JournalKind::Cash, {shownDate(QDate(2026, 12, 17)), "Office Rent", "103", "601",
                                "500.00", "", "Bank", "Rent"});
        // One day after reference 103. A range read as the day before, or dropped altogether,
        // would list 103 and fail the check on the references.
        add(JournalKind::Cash, {shownDate(QDate(2026, 12, 18)), "Office Rent", "104", "601",
                                "500.00", "", "Bank", "Rent"});
        for (const test::TypedDate& c : locale.cases) {
            SCOPED_TRACE((locale.locale.name() + " \"" + c.typed + "\"").toStdString());
            // Removes the report of the previous case. A window found later was then made by this
            // query, and none after a refusal means that none was made.
            delete ReportWindow::current();
            QueryDialog& dialog = open();
            dialog.RadioButton1()->click();
            type(dialog, "office rent");
            dialog.RangeButton()->click();
            dialog.FromDate()->setText(c.typed);
            // The same text at both ends asks for a single day, so an end that were left out would
            // cost the one entry expected.
            dialog.ToDate()->setText(c.typed);
            if (c.typed.isEmpty()) {
                EXPECT_FALSE(dialog.QueryButton()->isEnabled()) << "a range needs both dates";
                dialog.close();
                continue;
            }
            DialogResponder responder;
            // An answer is queued just for a text that is no date. The count of pending answers
            // after the click shows that the message really came and used it.
            if (!c.day.isValid())
                responder.queue(DialogResponder::pressButton("OK"));
            dialog.QueryButton()->click();
            EXPECT_EQ(responder.pendingAnswers(), 0u);
            if (!c.day.isValid()) {
                ASSERT_EQ(responder.requests().size(), 1u);
                EXPECT_TRUE(responder.last().labels.contains(invalidRangeMessage()));
                EXPECT_TRUE(dialog.isVisible());
                EXPECT_EQ(ReportWindow::current(), nullptr);
                // A refusal leaves the dialog open, so it is closed here, or the next case would
                // start with this one's choices.
                dialog.close();
                continue;
            }
            EXPECT_FALSE(QueryDialog::isOpen());
            ASSERT_NE(ReportWindow::current(), nullptr);
            const ReportTable& list = *ReportWindow::current()->ReportList();
            // Collects references and not dates, because a date's spelling changes with the locale
            // while "104" stays the same.
            QStringList references;
            for (int row = 0; row < list.RowCount(); ++row)
                if (list.Cell(row, 1) == "Office Rent")
                    references << list.Cell(row, 2);
            EXPECT_EQ(references, QStringList{"104"});
        }
    }
}
