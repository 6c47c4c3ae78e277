// The chart-of-accounts window driven offscreen through its controls: the
// entry fields and their modes, Add and Replace, Delete, the parked copy
// across closing, the menus, the band and dragging an account out.
#include "ChartFixtures.h"

#include "accounts/Chart.h"
#include "app/Menu.h"
#include "app/WindowList.h"
#include "support/BooksDoor.h"
#include "support/DialogResponder.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace vostan {
namespace {

using test::DialogResponder;
using test::post;
using test::titles;

// The class name that the responder reports for the message box. Both the refusals of Add and
// those of Delete are expected to use it.
const QString kFindMessage = QStringLiteral("vostan::FindMessage");

// The host member installs itself before a test body runs, and chart() creates the window on first
// use. The window has to go before the host and its ledger do, which is why TearDown deletes it
// while the members still exist.
class ChartWindowTest : public ::testing::Test {
public:
    // After a test that closed its window current() can be null, and deleting null does nothing.
    // Deletions that a close has only scheduled are carried out here, since no event loop runs
    // between tests to do it.
    void TearDown() override
    {
        delete Chart::current();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Gives the one window, creating it when there is none. After a close this can be a new
    // object, so a reference taken earlier must not be used again.
    Chart& chart() { return Chart::instance(); }

    // Appends straight to the model, as another window would. The row is not sorted in and the
    // host's changed flag stays as it was, so tests can tell the window's own changes from this
    // set-up.
    void addAccount(const QString& number, const QString& title, bool taxable = false,
                    const QString& budget = {})
    {
        chart().accounts().appendRow(test::booksKey(), {number, title, taxable, budget});
    }

    // The standard small chart, in number order.
    void addStandardChart()
    {
        // Tests address these by row: 101 is 0, 410 is 1, 510 is 2 and 610 is 3. Only 410 carries
        // the tax mark.
        addAccount("101", "Cash in Bank");
        addAccount("410", "Sales", true);
        addAccount("510", "Cost of Sales");
        addAccount("610", "Rent");
    }

    // Keys arrive one at a time, so the window reacts to each beginning of the number: "410"
    // passes through "4" and "41". Text is added to what is there, so a loaded field has to be
    // cleared before it is retyped.
    void typeNumber(const QString& text) { QTest::keyClicks(chart().AcctNumber(), text); }
    void typeTitle(const QString& text) { QTest::keyClicks(chart().AcctTitle(), text); }
    void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Clicks the middle of the title cell. The position comes from the list's layout, so the tests
    // show the window before calling this.
    void clickCell(int row, bool twice)
    {
        QTableView* list = chart().AccountChart();
        const QPoint at = list->visualRect(chart().accounts().index(row, 1)).center();
        // A double click is a click and then the second press.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        if (twice)
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }

    // Gives -1 when nothing is selected, which tells an empty selection from row 0.
    int selectedRow()
    {
        const QModelIndexList rows = chart().AccountChart()->selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : rows.first().row();
    }

    QStringList chartNumbers()
    {
        QStringList result;
        for (const ChartRow& row : chart().accounts().rows())
            result << row.account;
        return result;
    }

    // The window's empty "Add" state, as Clear, Delete and Add/Replace leave it.
    void expectEmptyAddState()
    {
        // Covers the entry fields and buttons but not the selection, because that differs: Clear
        // and Delete leave no row selected, while Add selects the account it added. Callers check
        // it themselves.
        Chart& c = chart();
        EXPECT_EQ(c.AcctNumber()->text(), QString());
        EXPECT_FALSE(c.AcctNumber()->isReadOnly());
        EXPECT_EQ(c.AcctTitle()->text(), QString());
        EXPECT_EQ(c.AddButton()->text(), QStringLiteral("Add"));
        EXPECT_FALSE(c.AddButton()->isEnabled());
        EXPECT_FALSE(c.DeleteButton()->isEnabled());
        EXPECT_FALSE(c.CancelButton()->isEnabled());
        EXPECT_FALSE(c.Taxable()->isChecked());
        EXPECT_FALSE(c.Taxable()->isEnabled());
    }

    // Keyboard focus is reported only for the active window, so tests that ask for the focus
    // widget must activate this one and let the events run first.
    void showAndActivate()
    {
        chart().show();
        QApplication::setActiveWindow(&chart());
        QCoreApplication::processEvents();
    }

    // The host owns the ledger that the window shows, and it records saves, indications and
    // dropped text for the tests to read.
    test::FakeChartHost host;
    DialogResponder responder;
};

// The first reference builds the window but does not show it, so other code can use the chart
// without a window appearing.
TEST_F(ChartWindowTest, IsCreatedHiddenInItsAddState)
{
    Chart& c = chart();
    EXPECT_FALSE(c.isVisible());
    EXPECT_EQ(c.windowTitle(), QStringLiteral("Chart of Accounts"));
    // The content is 328 high without the menu bar: a band of 85 and the list of 243.
    EXPECT_EQ(c.AccountChart()->parentWidget()->size(), QSize(340, 328)) << "below the menu bar";
    ASSERT_NE(c.menuBar(), nullptr);
    EXPECT_EQ(c.maximumWidth(), 340);
    // The mark and the budget are columns of the model that the list hides, so code can still read
    // them through the same rows.
    EXPECT_TRUE(c.AccountChart()->isColumnHidden(ChartModel::TaxColumn));
    EXPECT_TRUE(c.AccountChart()->isColumnHidden(ChartModel::BudgetColumn));
    EXPECT_EQ(c.StaticText1()->buddy(), c.AcctNumber());
    EXPECT_EQ(c.Taxable()->text(), QStringLiteral("Tax"));
    expectEmptyAddState();
    EXPECT_EQ(&Chart::instance(), &c) << "one window";
}

// Each keystroke looks the number up again. "101-a" first loads 101 on its way, drops it at "101-"
// and ends on 101-A, so the expected title also shows that nothing of the first match remains.
TEST_F(ChartWindowTest, TypingAnAccountsNumberLoadsItForReplacing)
{
    addStandardChart();
    // Appended out of order at row 4. The look-up goes by number and does not depend on a sorted
    // chart.
    addAccount("101-A", "Savings");
    struct Case {
        const char* typed;
        int row;
        const char* title;
        bool taxChecked;
        bool taxEnabled;
    };
    const Case cases[] = {
        {"410", 1, "Sales", true, true},
        {"510", 2, "Cost of Sales", false, true},
        {"610", 3, "Rent", false, false},
        {"101-a", 4, "Savings", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Typing adds to the field, so the entry has to be cleared or the second case would read
        // "410510".
        chart().CancelButton_Action();
        typeNumber(QString::fromUtf8(c.typed));
        EXPECT_EQ(chart().AcctTitle()->text(), QString::fromUtf8(c.title));
        EXPECT_EQ(chart().Taxable()->isChecked(), c.taxChecked);
        // For accounts already in the chart the mark is offered for 410 and 510, but not for 610
        // or 101-A.
        EXPECT_EQ(chart().Taxable()->isEnabled(), c.taxEnabled);
        EXPECT_EQ(chart().AddButton()->text(), QStringLiteral("Replace"));
        EXPECT_TRUE(chart().AddButton()->isEnabled());
        EXPECT_TRUE(chart().DeleteButton()->isEnabled());
        EXPECT_TRUE(chart().CancelButton()->isEnabled());
        EXPECT_EQ(selectedRow(), c.row);
        // An account reached by typing keeps its number editable, unlike one loaded by a double
        // click.
        EXPECT_FALSE(chart().AcctNumber()->isReadOnly());
    }
}

// For a new account the mark is offered for 420 but not for 520, although the existing 510 can be
// marked in the test above. Delete stays off because there is no such account yet.
TEST_F(ChartWindowTest, ANewNumberWithATitleOffersTheMarkToIncomeAccountsOnly)
{
    addStandardChart();
    struct Case {
        const char* number;
        bool taxEnabled;
    };
    for (const Case& c : {Case{"420", true}, Case{"520", false}, Case{"620", false}}) {
        SCOPED_TRACE(c.number);
        chart().CancelButton_Action();
        typeNumber(QString::fromUtf8(c.number));
        typeTitle("Other");
        EXPECT_EQ(chart().Taxable()->isEnabled(), c.taxEnabled);
        EXPECT_EQ(chart().AddButton()->text(), QStringLiteral("Add"));
        EXPECT_TRUE(chart().AddButton()->isEnabled());
        EXPECT_FALSE(chart().DeleteButton()->isEnabled());
        EXPECT_TRUE(chart().CancelButton()->isEnabled());
    }
}

// Leaving a match clears the title and turns Replace back into Add, but the mark and the selected
// row stay as the last account left them.
TEST_F(ChartWindowTest, OneMoreDigitReturnsToAddAndErasingKeepsTheLastState)
{
    addStandardChart();
    typeNumber("410");
    typeNumber("1");
    EXPECT_EQ(chart().AcctTitle()->text(), QString());
    EXPECT_EQ(chart().AddButton()->text(), QStringLiteral("Add"));
    // Add is off because the title was emptied along with the match.
    EXPECT_FALSE(chart().AddButton()->isEnabled());
    EXPECT_FALSE(chart().DeleteButton()->isEnabled());
    EXPECT_TRUE(chart().CancelButton()->isEnabled());
    // Still the state of 410, although the number now reads 4101.
    EXPECT_TRUE(chart().Taxable()->isChecked());
    EXPECT_TRUE(chart().Taxable()->isEnabled());
    EXPECT_EQ(selectedRow(), 1);

    // Four backspaces go from 4101 through 410, 41 and 4 to empty, so Sales is loaded once more on
    // the way. At the end Clear is still enabled and row 1 still selected, but the mark is no
    // longer offered.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(chart().AcctNumber(), Qt::Key_Backspace);
    EXPECT_EQ(chart().AcctNumber()->text(), QString());
    EXPECT_EQ(chart().AddButton()->text(), QStringLiteral("Add"));
    EXPECT_TRUE(chart().CancelButton()->isEnabled());
    EXPECT_FALSE(chart().Taxable()->isEnabled());
    EXPECT_EQ(selectedRow(), 1);
}

// The button follows the title here. The missing number is refused only when Add is run, as the
// refusal cases below show.
TEST_F(ChartWindowTest, ATitleWithoutANumberOnlyEnablesAdd)
{
    addStandardChart();
    typeTitle("Utilities");
    EXPECT_TRUE(chart().AddButton()->isEnabled());
    EXPECT_FALSE(chart().CancelButton()->isEnabled());
    EXPECT_FALSE(chart().DeleteButton()->isEnabled());
    EXPECT_FALSE(chart().Taxable()->isEnabled());
}

// A double click fixes which account is being edited, so the number becomes read-only and only the
// title and the mark can be changed.
TEST_F(ChartWindowTest, DoubleClickLoadsTheRowWithItsNumberLocked)
{
    addStandardChart();
    chart().show();
    clickCell(3, true);
    Chart& c = chart();
    EXPECT_EQ(c.AcctNumber()->text(), QStringLiteral("610"));
    EXPECT_EQ(c.AcctTitle()->text(), QStringLiteral("Rent"));
    EXPECT_TRUE(c.AcctNumber()->isReadOnly());
    EXPECT_FALSE(c.Taxable()->isEnabled());
    EXPECT_EQ(c.AddButton()->text(), QStringLiteral("Replace"));
    EXPECT_TRUE(c.AddButton()->isEnabled());
    EXPECT_TRUE(c.DeleteButton()->isEnabled());
    EXPECT_TRUE(c.CancelButton()->isEnabled());

    // Another row can be loaded without Clear in between, and the mark follows that row: 410 shows
    // it checked, while 510 offers it unchecked.
    clickCell(1, true);
    EXPECT_TRUE(c.Taxable()->isEnabled());
    EXPECT_TRUE(c.Taxable()->isChecked());
    clickCell(2, true);
    EXPECT_TRUE(c.Taxable()->isEnabled());
    EXPECT_FALSE(c.Taxable()->isChecked());
}

// With no row selected there is nothing to load, and the action must leave the entry untouched. It
// is called directly, as an empty list has no row to click.
TEST_F(ChartWindowTest, DoubleClickWithoutASelectedRowChangesNothing)
{
    chart().show();
    chart().AccountChart_DoubleClick();
    expectEmptyAddState();
    EXPECT_EQ(chart().accounts().rowCount(), 0);
}

// Clear has to unlock the number that the double click locked, drop the selection and return the
// focus to the number field, ready for the next entry.
TEST_F(ChartWindowTest, ClearAfterADoubleClickResetsTheEntry)
{
    addStandardChart();
    showAndActivate();
    clickCell(1, true);
    click(chart().CancelButton());
    expectEmptyAddState();
    EXPECT_EQ(selectedRow(), -1);
    EXPECT_EQ(QApplication::focusWidget(), chart().AcctNumber());
}

// The new row is sorted in before it is selected. 1010 belongs between 101 and 102, so row 1 must
// be selected, not the row at the end where an appended account would stand.
TEST_F(ChartWindowTest, AddPutsTheNewAccountInTextOrderAndSelectsIt)
{
    addAccount("101", "Cash in Bank");
    addAccount("102", "Savings");
    showAndActivate();
    typeNumber("1010");
    typeTitle("Payroll Account");
    click(chart().AddButton());
    EXPECT_EQ(chartNumbers(), (QStringList{"101", "1010", "102"}));
    EXPECT_EQ(chart().accounts().row(1), (ChartRow{"1010", "Payroll Account", false, ""}));
    EXPECT_EQ(selectedRow(), 1);
    EXPECT_TRUE(host.changed);
    // The host stores its flag at the moment of each call. A single true therefore shows that the
    // flag was set before the indication was asked for, and that it was asked for once.
    EXPECT_EQ(host.indicatedChanged, std::vector<bool>{true});
    expectEmptyAddState();
    EXPECT_EQ(QApplication::focusWidget(), chart().AcctNumber());

    // The mark is stored as the box shows it.
    typeNumber("420");
    typeTitle("Service income");
    // Checked after the number and title are typed, because it is the entry of 420 that makes the
    // mark available.
    chart().Taxable()->setChecked(true);
    click(chart().AddButton());
    // Looked up by number because sorting decides the row.
    EXPECT_TRUE(chart().accounts().row(chart().accounts().find(u"420")).taxable);
}

// A refusal shows one message, adds no row, leaves the changed flag alone and empties the entry.
// Only a number that exists already leaves a row selected, namely the account that holds it.
TEST_F(ChartWindowTest, AddRefusesWithItsMessageAndClearsTheEntry)
{
    addAccount("101-A", "Cash in Bank");
    addAccount("610", "Rent");
    struct Case {
        const char* name;
        std::function<void(ChartWindowTest&)> enter;
        const char* message;
        int selected;
    };
    const Case cases[] = {
        {"number added meanwhile by another window",
         [](ChartWindowTest& t) {
             // The account is added behind the window's back after the typing is done. The entry
             // was still in its Add state, so the number has to be checked again when Add is run.
             t.typeNumber("620");
             t.typeTitle("Utilities");
             t.addAccount("620", "Utilities");
         },
         "This account number already exists.", 2},
        {"title of another account",
         [](ChartWindowTest& t) {
             // The rows of earlier cases stay, so the chart now holds 101-A, 610 and 620. The
             // typed "RENT" matches the title of 610 without regard to case.
             t.typeNumber("625");
             t.typeTitle("RENT");
         },
         "This account title already exists.", -1},
        {"no number", [](ChartWindowTest& t) { t.typeTitle("Insurance"); },
         "Enter a Number for this Account", -1},
        {"no title", [](ChartWindowTest& t) { t.typeNumber("630"); },
         "Enter a Title for this Entry", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chart().CancelButton_Action();
        c.enter(*this);
        // Counted after the entry is made, as the first case itself adds a row.
        const int rowsBefore = chart().accounts().rowCount();
        // The answer has to be queued first, because the action does not return until its message
        // has been dismissed.
        responder.queue(DialogResponder::pressButton("OKButton"));
        // The button is disabled while the title is empty; the action runs
        // the same checks when raised all the same.
        chart().AddButton_Action();
        const DialogResponder::Request message = responder.last();
        EXPECT_EQ(message.className, kFindMessage);
        EXPECT_EQ(message.labels.value(1), QString::fromUtf8(c.message));
        EXPECT_EQ(message.labels.value(2), QString()) << "one line only";
        EXPECT_EQ(chart().accounts().rowCount(), rowsBefore);
        EXPECT_EQ(selectedRow(), c.selected);
        EXPECT_FALSE(host.changed);
        expectEmptyAddState();
    }
}

// A click with Option held neither adds nor clears, so the typed entry survives and can still be
// added by an ordinary click.
TEST_F(ChartWindowTest, OptionClickDoesNothing)
{
    addStandardChart();
    typeNumber("620");
    typeTitle("Utilities");
    QTest::mouseClick(chart().AddButton(), Qt::LeftButton, Qt::AltModifier);
    EXPECT_EQ(chart().accounts().rowCount(), 4);
    EXPECT_EQ(chart().AcctNumber()->text(), QStringLiteral("620"));
    EXPECT_EQ(chart().AcctTitle()->text(), QStringLiteral("Utilities"));
    EXPECT_FALSE(host.changed);
    // The next plain click adds.
    click(chart().AddButton());
    EXPECT_EQ(chart().accounts().rowCount(), 5);
}

// The list scrolls by whole rows, so the scroll value is the number of the top row. The account at
// row 10 gives 10 - 3 = 7. For row 2 the result would be -1, and the list stays at 0.
TEST_F(ChartWindowTest, TheShownAccountStandsThreeRowsBelowTheTop)
{
    // Forty accounts, 600 to 639, stand at rows 0 to 39, so the row is the number less 600.
    for (int n = 600; n < 640; ++n)
        addAccount(QString::number(n), QStringLiteral("Expense %1").arg(n));
    chart().show();
    QCoreApplication::processEvents();
    QScrollBar* scroll = chart().AccountChart()->verticalScrollBar();
    // Makes sure that the list can scroll far enough; otherwise the value 7 could not be reached.
    ASSERT_GT(scroll->maximum(), 10);

    // The number loads its account, so the click is a Replace with the title unchanged, which also
    // brings the row into view.
    typeNumber("610");
    click(chart().AddButton());
    EXPECT_EQ(selectedRow(), 10);
    EXPECT_EQ(scroll->value(), 7);

    typeNumber("602");
    click(chart().AddButton());
    EXPECT_EQ(selectedRow(), 2);
    EXPECT_EQ(scroll->value(), 0);
}

// One click changes the chart row and the matching journal rows together, so the title shown in
// both stays the same. The budget of 1500 is not part of the entry and must survive.
TEST_F(ChartWindowTest, ReplaceRetitlesTheAccountAndItsRowsInTheFiveJournals)
{
    addAccount("101", "Cash in Bank", false, "1500");
    addAccount("610", "Rent");
    for (JournalKind kind : kJournalKinds)
        post(host.data, kind, "101");
    post(host.data, JournalKind::Cash, "101-1");

    typeNumber("101");
    // Typing the number has filled in the old title, and further keys would be added to it.
    chart().AcctTitle()->clear();
    typeTitle("Operating Account");
    click(chart().AddButton());

    EXPECT_EQ(chart().accounts().row(0), (ChartRow{"101", "Operating Account", false, "1500"}));
    // The row of 101-1 keeps its title because it belongs to another account.
    EXPECT_EQ(titles(host.data, JournalKind::Cash),
              (QStringList{"Operating Account", "Old title"}));
    for (JournalKind kind :
         {JournalKind::Sales, JournalKind::General, JournalKind::Purchases, JournalKind::Retail})
        EXPECT_EQ(titles(host.data, kind), QStringList{"Operating Account"});
    EXPECT_EQ(titles(host.data, JournalKind::Folios), QStringList{"Old title"});
    EXPECT_TRUE(host.changed);
    EXPECT_EQ(selectedRow(), 0);
    expectEmptyAddState();
}

// The chart and the journals are treated differently here. The chart sees no new title and keeps
// its own spelling, while the journals take the text exactly as typed.
TEST_F(ChartWindowTest, ReplaceWithTheSameTitleInOtherCaseStillRewritesTheJournals)
{
    addAccount("101", "Cash in Bank");
    post(host.data, JournalKind::General, "101");
    typeNumber("101");
    chart().AcctTitle()->clear();
    typeTitle("CASH IN BANK");
    click(chart().AddButton());
    EXPECT_EQ(chart().accounts().row(0).title, QStringLiteral("Cash in Bank"));
    EXPECT_EQ(titles(host.data, JournalKind::General), QStringList{"CASH IN BANK"});
    EXPECT_TRUE(host.changed);
}

// A refused deletion keeps the account, leaves the changed flag alone and ends in the empty Add
// state. The posting of 101-a holds back 101-A because case is ignored.
TEST_F(ChartWindowTest, DeleteRefusesAnAccountPostedInTheAccountJournals)
{
    addStandardChart();
    addAccount("101-A", "Savings");
    post(host.data, JournalKind::Cash, "410");
    post(host.data, JournalKind::Retail, "410");
    post(host.data, JournalKind::Purchases, "101-a");

    // Every refusal empties the entry, so the next number can be typed without a Clear.
    for (const char* number : {"410", "101-A"}) {
        SCOPED_TRACE(number);
        typeNumber(QString::fromUtf8(number));
        responder.queue(DialogResponder::pressButton("OKButton"));
        click(chart().DeleteButton());
        const DialogResponder::Request message = responder.last();
        EXPECT_EQ(message.className, kFindMessage);
        EXPECT_TRUE(message.labels.contains(accountInUseMessage()));
        EXPECT_TRUE(message.labels.contains(accountInUseDetail()));
        EXPECT_GE(chart().accounts().find(QString::fromUtf8(number)), 0);
        EXPECT_FALSE(host.changed);
        EXPECT_EQ(selectedRow(), -1);
        expectEmptyAddState();
    }
    // 410 is posted in two journals and still gives a single message, so two accounts make two in
    // all.
    EXPECT_EQ(responder.requests().size(), 2u) << "one message for each refusal";
}

// A budget, a folio, a sub-account's posting, a PayJnl row and the InvoiceAccts text all name or
// touch 610, and none of them holds it back.
TEST_F(ChartWindowTest, DeleteRemovesAnAccountUsedOnlyOutsideTheAccountJournals)
{
    addStandardChart();
    chart().accounts().setBudget(test::booksKey(), 3, "1200");
    post(host.data, JournalKind::Folios, "610");
    post(host.data, JournalKind::Cash, "610-1");
    host.data.PayJnl.rows(test::booksKey()).append(QStringList{"1/5/25", "Smith", "610"});
    host.data.InvoiceAccts = QStringLiteral("610");

    showAndActivate();
    // Loading by double click locks the number, so this also shows that Delete unlocks it again.
    clickCell(3, true);
    click(chart().DeleteButton());
    EXPECT_EQ(chartNumbers(), (QStringList{"101", "410", "510"}));
    EXPECT_TRUE(host.changed);
    EXPECT_EQ(host.indicatedChanged, std::vector<bool>{true});
    // The account goes at once when Delete is clicked, with no confirmation to answer.
    EXPECT_TRUE(responder.requests().empty()) << "no question, no message";
    EXPECT_EQ(selectedRow(), -1);
    expectEmptyAddState();
    EXPECT_EQ(QApplication::focusWidget(), chart().AcctNumber());
}

// Closing destroys the window but first writes the chart to the parked copy. The next reference
// builds a new window, reads the copy back and resets it to its placeholder.
TEST_F(ChartWindowTest, ClosingParksTheChartAndTheNextReferenceRefillsIt)
{
    // Entered out of order, so that the sorted copy shows that parking does the sorting.
    addAccount("102", "Savings");
    addAccount("101", "Cash in Bank", false, "1500");
    addAccount("1010", "Sales", true);
    chart().close();
    // The close only schedules the deletion. It has to be carried out before a new window can be
    // told from the old one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(Chart::current(), nullptr);
    // A save while the window is closed still finds every account.
    EXPECT_EQ(host.data.Chart.AccountChart.size(), 3);
    EXPECT_EQ(host.data.accountArraySize, 3);
    EXPECT_EQ(host.data.accountChart, (QStringList{"", "101\tCash in Bank\t\t1500",
                                                   "1010\tSales\tTx\t", "102\tSavings\t\t"}));

    // The ledger still held its three accounts, so exactly three rows here show that the refill
    // replaces them and does not add them a second time.
    Chart& again = Chart::instance();
    EXPECT_FALSE(again.isVisible());
    EXPECT_EQ(again.accounts().rows(), (QList<ChartRow>{{"101", "Cash in Bank", false, "1500"},
                                                        {"1010", "Sales", true, ""},
                                                        {"102", "Savings", false, ""}}));
    EXPECT_EQ(host.data.accountChart, QStringList{QString()});

    // A second close parks again.
    again.accounts().removeRowAt(test::booksKey(), 0);
    again.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(host.data.accountArraySize, 2);
    // Asked of a fresh instance, as the window behind the earlier reference is gone.
    EXPECT_EQ(Chart::instance().accounts().rowCount(), 2);
}

// The list has no rows of its own: what is written to the ledger appears in it, and what is added
// in the window lands in the ledger.
TEST_F(ChartWindowTest, TheListIsTheLedgersChart)
{
    // The window exists before the rows are filled in. They are written beneath the model, so
    // reload() is needed for the list to notice them.
    chart();
    // Opening a ledger fills its chart and then tells the list.
    host.data.Chart.AccountChart.rows(test::booksKey()) = {{"101", "Cash in Bank", false, "1500"},
                                                           {"410", "Sales", true, ""}};
    chart().accounts().reload();
    EXPECT_EQ(chart().AccountChart()->model()->rowCount(), 2);
    typeNumber("410");
    EXPECT_EQ(chart().AcctTitle()->text(), QStringLiteral("Sales"));

    chart().CancelButton_Action();
    typeNumber("610");
    typeTitle("Rent");
    click(chart().AddButton());
    // Read from the ledger and not from the model, to show that Add stores the account there.
    EXPECT_EQ(host.data.Chart.AccountChart.size(), 3);
    EXPECT_EQ(host.data.Chart.AccountChart.last(), (ChartRow{"610", "Rent", false, ""}));
}

// With no accounts the copy is just its placeholder and the count is 0, and refilling from that
// must not produce a blank row.
TEST_F(ChartWindowTest, AnEmptyChartSurvivesClosingEmpty)
{
    chart().close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(host.data.accountArraySize, 0);
    EXPECT_EQ(host.data.accountChart, QStringList{QString()});
    EXPECT_EQ(chart().accounts().rowCount(), 0);
}

// Parking and refilling works on an open window too and serves as a sort. The mark set on row 0
// must travel with 410 to row 1.
TEST_F(ChartWindowTest, AParkAndRefillSortsAVisibleChartAfterAMarkChanged)
{
    addAccount("410", "Sales");
    addAccount("101", "Cash in Bank"); // appended by another window, not sorted yet
    chart().show();
    chart().accounts().setTaxable(test::booksKey(), 0, true);
    chart().loadChartArray();
    // Emptied in between, so that the rows compared below can only have come from the parked copy.
    chart().accounts().clear(test::booksKey());
    chart().loadChartFromArray();
    EXPECT_EQ(chart().accounts().rows(),
              (QList<ChartRow>{{"101", "Cash in Bank", false, ""}, {"410", "Sales", true, ""}}));
    EXPECT_EQ(host.data.accountChart, QStringList{QString()});
}

// The menu asks the front window which items it handles. Save depends on the host's changed flag,
// while Close, Save As and LedgerInfo are enabled without it.
TEST_F(ChartWindowTest, MenusFollowTheChangedFlagAndReachTheMainWindow)
{
    // The chart window in front answers the menu.
    showAndActivate();
    WindowList::instance().toFront(&chart());
    Menu& menu = Menu::instance();
    // An item's state is worked out on refresh, so reading it without one would give the state
    // from before the flag changed.
    const auto enabled = [&menu](const char* item) {
        menu.refresh();
        return menu.item(QString::fromLatin1(item))->isEnabled();
    };
    EXPECT_TRUE(enabled("FileClose"));
    EXPECT_FALSE(enabled("FileSave"));
    EXPECT_TRUE(enabled("FileSaveAs"));
    EXPECT_TRUE(enabled("LedgerInfo"));
    host.changed = true;
    EXPECT_TRUE(enabled("FileSave"));

    // Opening a file is not handled by this window.
    EXPECT_FALSE(chart().hasMenuHandler("FileOpen"));
    menu.dispatch(QStringLiteral("FileSave"));
    menu.dispatch(QStringLiteral("FileSaveAs"));
    menu.dispatch(QStringLiteral("LedgerInfo"));
    // Both commands reach the same host call with the window title as the name. The second value
    // tells Save (false) from Save As (true).
    EXPECT_EQ(host.saves,
              (std::vector<std::pair<QString, bool>>{{"Books", false}, {"Books", true}}));
    EXPECT_EQ(host.entityWindowsShown, 1);

    addAccount("101", "Cash in Bank");
    // Closing through the menu parks the chart just as closing the window does, so the count
    // becomes 1.
    menu.dispatch(QStringLiteral("FileClose"));
    EXPECT_EQ(Chart::current(), nullptr);
    EXPECT_EQ(host.data.accountArraySize, 1);
}

// The band takes its colour from the window's palette: a light one by default and a darker one
// when the palette's window colour is dark.
TEST_F(ChartWindowTest, TheBandIsEightyFivePointsTallInTheAppearanceColour)
{
    Chart& c = chart();
    QWidget* content = c.AccountChart()->parentWidget();
    QImage light = content->grab().toImage();
    EXPECT_EQ(light.pixelColor(2, 2), QColor(214, 221, 229));
    // Rows count from 0, so y = 84 is the last line of a band 85 high.
    EXPECT_EQ(light.pixelColor(335, 84), QColor(214, 221, 229));

    // As narrow as its menus allow.
    c.resize(200, c.height());
    // The window stops at its minimum width and may not reach 200, so the real width is read back.
    // The following assertion makes sure that it did shrink.
    const int narrowest = c.width();
    ASSERT_LT(narrowest, 340);
    QPalette dark = c.palette();
    dark.setColor(QPalette::Window, QColor(40, 40, 40));
    c.setPalette(dark);
    QImage darkImage = content->grab().toImage();
    EXPECT_EQ(darkImage.pixelColor(2, 2), QColor(95, 103, 103));
    EXPECT_EQ(darkImage.pixelColor(narrowest - 2, 84), QColor(95, 103, 103));
    // The list fills what is left below the band: 328 - 85 = 243.
    EXPECT_EQ(c.AccountChart()->geometry(), QRect(0, 85, narrowest, 243)) << "the list follows";
}

// The bar's height is added to the window and not taken from the content, so the window becomes
// 328 plus the bar and the list keeps its 243.
TEST_F(ChartWindowTest, AMenuBarSitsAboveTheBandAndTheContentKeepsItsSize)
{
    Chart& c = chart();
    auto* bar = new QMenuBar;
    bar->addMenu(QStringLiteral("File"));
    c.setMenuBar(bar);
    const int barHeight = bar->sizeHint().height();
    EXPECT_EQ(c.height(), 328 + barHeight);
    // This picture is of the whole window, bar included, so positions in the band are moved down
    // by the bar's height.
    const QImage image = c.grab().toImage();
    EXPECT_EQ(image.pixelColor(2, barHeight + 2), QColor(214, 221, 229));
    EXPECT_EQ(c.AccountChart()->mapTo(&c, QPoint(0, 0)), QPoint(0, barHeight + 85));
    EXPECT_EQ(c.AccountChart()->height(), 243);
}

// Only the list takes part in resizing. The entry controls are compared by their full geometry, so
// neither their place nor their size may change.
TEST_F(ChartWindowTest, ResizingStretchesTheListAndLeavesTheEntryAreaInPlace)
{
    Chart& c = chart();
    showAndActivate();
    const QRect number = c.AcctNumber()->geometry();
    const QRect add = c.AddButton()->geometry();
    const QRect list = c.AccountChart()->geometry();
    ASSERT_EQ(list, QRect(0, 85, 340, 243));

    // Narrower by what its menus allow.
    c.resize(c.width() - 100, c.height() + 100);
    ASSERT_LT(c.width(), 340);
    // The extra 100 in height goes to the list alone: 243 + 100 = 343.
    EXPECT_EQ(c.AccountChart()->geometry(), QRect(0, 85, c.width(), 343));
    EXPECT_EQ(c.AcctNumber()->geometry(), number);
    EXPECT_EQ(c.AddButton()->geometry(), add);
    const int inside = c.AccountChart()->viewport()->width();
    EXPECT_EQ(c.AccountChart()->columnWidth(ChartModel::AcctColumn), inside / 5);
    // The title column takes the remainder and not four fifths, so rounding loses no pixel. For an
    // inside width of 338 the columns would be 67 and 271.
    EXPECT_EQ(c.AccountChart()->columnWidth(ChartModel::TitleColumn), inside - inside / 5);

    // If the minimum had stopped the shrinking early, this would ask for more than 340, and the
    // maximum brings it back to the same width.
    c.resize(c.width() + 100, c.height() - 100);
    EXPECT_EQ(c.AccountChart()->geometry(), list) << "back where it started";
}

// The row height follows from the text size: 11 pixels of text give rows of 16.
TEST_F(ChartWindowTest, TheMainWindowsTextSizeSetsTheRowHeight)
{
    chart().setListTextSize(11);
    EXPECT_EQ(chart().AccountChart()->font().pixelSize(), 11);
    EXPECT_EQ(chart().AccountChart()->verticalHeader()->defaultSectionSize(), 16);
}

// The drag itself carries just a tag of the application's own type. The account travels through
// the host as tag, number and title joined by tabs, where the drop can pick it up.
TEST_F(ChartWindowTest, DraggingAnAccountLeavesItForTheDrop)
{
    addAccount("101", "Cash in Bank");
    QMimeData item;
    EXPECT_TRUE(chart().AccountChart_DragRow(item, 0));
    EXPECT_EQ(item.data("application/x-vostan-drag"), QByteArray("fromAccountchart"));
    EXPECT_FALSE(item.hasText()) << "nothing for other applications";
    EXPECT_EQ(host.dropItem, QStringLiteral("fromAccountChart\t101\tCash in Bank"));
}

// The accounts are added so that a sort by number or by title would swap them. The unchanged order
// shows that a click on the heading does neither.
TEST_F(ChartWindowTest, TheTitleHeadingNeverResorts)
{
    addAccount("102", "Savings");
    addAccount("101", "Cash in Bank");
    chart().show();
    QHeaderView* header = chart().AccountChart()->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 10, header->height() / 2));
    EXPECT_EQ(chartNumbers(), (QStringList{"102", "101"}));
}

} // namespace
} // namespace vostan

namespace vostan {
namespace {

// What the toolkit warns of while a ledger goes.
QStringList g_warnings;
// Qt takes a plain function as its message handler, so the messages are kept in a global list.
// Debug and info messages are dropped, and warnings or worse are kept.
void keepWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_warnings.append(message);
}

// Mended fault: the list was given its own rows while the ledger's chart
// was half destroyed, and disconnected from signals it no longer had (a
// warning for each, at every File > Open and Revert).
TEST(ChartHostLife, AChartWindowOutlivingItsLedgerLetsGoOfIt)
{
    // Held by pointer so that it can be destroyed while the window is still open, the reverse of
    // the order that the fixture above keeps.
    auto host = std::make_unique<test::FakeChartHost>();
    Chart& chart = Chart::instance();
    chart.accounts().appendRow(test::booksKey(), {"101", "Cash in Bank", false, ""});
    ASSERT_EQ(host->data.Chart.AccountChart.size(), 1);
    g_warnings.clear();
    // The handler is in place just for the destruction and is put back before the checks, so that
    // messages from elsewhere do not count.
    const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
    // The destructor's body first uninstalls the host, and the ledger member is destroyed after
    // that. The window has to let go of the ledger's chart during this step.
    host.reset();
    qInstallMessageHandler(previous);
    EXPECT_TRUE(g_warnings.isEmpty()) << g_warnings.join(u'\n').toStdString();
    EXPECT_EQ(ChartHost::current(), nullptr);
    // The window stays usable with an empty chart, although the ledger held one account when it
    // went.
    EXPECT_EQ(chart.accounts().rowCount(), 0);
    EXPECT_EQ(chart.AccountChart()->model()->rowCount(), 0);
    // This test has no fixture to delete the window for it.
    delete &chart;
}

} // namespace
} // namespace vostan
