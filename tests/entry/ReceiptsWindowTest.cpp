// The Cash Sales & Collections window driven offscreen: its opening, lines
// through the Inventory Entry and Cash Paid Out dialogs, its figures and
// fields, posting, replacing and deleting a sheet, the close question, the
// menu, printing and the row colours.
#include "accounts/Chart.h"
#include "app/App.h"
#include "app/Menu.h"
#include "books/ChartModel.h"
#include "core/Dates.h"
#include "core/Numbers.h"
#include "entry/InvEntry.h"
#include "entry/PaidOut.h"
#include "entry/Receipts.h"
#include "entry/ReceiptsPosting.h"
#include "ledger/DragData.h"
#include "ledger/LedgerWindow.h"
#include "ledger/UpDownArrows.h"
#include "reports/StatementRows.h"
#include "reports/TrialBalance.h"
#include "support/BooksDoor.h"
#include "support/DialogResponder.h"
#include "support/PdfPrinting.h"
#include "support/TypedAmountCases.h"
#include "support/TypedDateCases.h"
#include "support/WindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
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

// Cash on hand 101, receivables 110, discounts 410, short or over 609,
// refunds 411, sales tax payable 220.
const QString kAccounts = "101\t110\t410\t609\t411\t220\t6.5\tVAToff\tnoFolioDates";

// Builds the answer a DialogResponder gives when the Inventory Entry dialog opens from the
// receipts sheet. It checks that the dialog is set up for receipts, fills its fields and presses
// Add, so the line goes through the same path as a user's entry. An empty qty leaves the quantity
// out of the line.
DialogResponder::Answer receipt(const QString& description, const QString& qty,
                                const QString& amount, const QString& account)
{
    // The lambda captures by copy because it runs later, when a dialog opens, and the strings
    // passed in may be gone by then.
    return DialogResponder::act(
        [=](QDialog& dialog) {
            // The cast to a reference throws if some other dialog opened, so a wrong dialog cannot
            // pass unnoticed.
            auto& entry = dynamic_cast<InvEntry&>(dialog);
            EXPECT_EQ(entry.StaticText3()->text(), "Amount:");
            EXPECT_EQ(entry.theWindow, "Receipts");
            entry.setDescriptionText(description);
            entry.Qty()->setText(qty);
            entry.Amount()->setText(amount);
            entry.setAccountText(account);
            entry.AddButton()->click();
            return dialog.result();
        },
        "add a receipt line");
}

// Every test starts from the same chart, account numbers and ledger path. Rows go straight into
// the Retail and Cash journals through add, and the sheet is then opened over them. Journal rows
// that a sheet reads on opening have to be added before the first Receipts::instance() or
// receiptsForm() call.
class ReceiptsWindowTest : public test::WindowFixture {
protected:
    // Prepares the ledger before any sheet exists, since the sheet takes its number, previous cash
    // and account settings from it as it opens.
    void SetUp() override
    {
        WindowFixture::SetUp();
        LedgerWindow::setLedgerWriter([](LedgerWindow&, const QString&) { return true; });
        LedgerData& data = this->data();
        // Only 401 is marked taxable, so a receipt on it starts with Tx ticked while one on 402 or
        // 110 does not add to the taxable sales. The order of the 6 accounts is also the order in
        // which the Cash Paid Out dialog offers their titles.
        data.Chart.AccountChart.rows(test::booksKey()) = {
            {"101", "Cash on Hand", false, {}}, {"110", "Receivables", false, {}},
            {"220", "Tax Payable", false, {}},  {"401", "Sales", true, {}},
            {"402", "Services", false, {}},     {"609", "Short and Over", false, {}},
            {"620", "Postage", false, {}},      {"640", "Cleaning", false, {}}};
        // These account numbers must be in place before a sheet is created: without them it shows
        // no number and no previous cash.
        data.InvoiceAccts = kAccounts;
        // A ledger with a file: the forms open without asking to save it.
        m_window->Document() = QStringLiteral("/nonexistent/Books.ldg");
    }

    // An empty writer removes the one that SetUp put in.
    void TearDown() override
    {
        WindowFixture::TearDown();
        LedgerWindow::setLedgerWriter({});
    }

    // The sheet's receipts, paid-outs and short or over rows are posted to this journal; its
    // deposit goes to the one below.
    JournalModel& retail() { return journal(JournalKind::Retail); }
    JournalModel& bank() { return journal(JournalKind::Cash); }

    // Adds one row in the journal's column order. The word lands in the Jnl column and decides
    // whether the row belongs to a cash sheet: "Cash" rows do, while "Sales" or "Bank" rows with
    // the same date and number do not. The mark stands for an entry cleared at the bank. The title
    // is left out, so a test that needs one sets it with setCell.
    void add(JournalModel& journal, const QString& date, const QString& description,
             const QString& ref, const QString& account, const QString& debit,
             const QString& credit, const QString& word = "Cash", bool mark = false)
    {
        addRow(journal.kind(), {date, description, ref, account, debit, credit, word}, mark);
    }

    // A posted sheet 7 of 3/2/25: one receipt, one paid-out, a deposit.
    void postedSheet(bool depositCleared = false)
    {
        // The rows stand in the order in which posting writes them, and each part balances: 40.00
        // credited to 401 against 40.00 debited to 101, 5.00 debited to 620 against 5.00 credited
        // to 101, and the short of 1.00 debited to 609 and credited to 101.
        add(retail(), "3/2/25", "Gum", "7", "401", "", "40.00");
        add(retail(), "3/2/25", "Total Cash Collections", "7", "101", "40.00", "");
        add(retail(), "3/2/25", "Post Office", "7", "620", "5.00", "");
        add(retail(), "3/2/25", "Petty Cash Disbursements", "7", "101", "", "5.00");
        add(retail(), "3/2/25", "Short (Over)", "7", "609", "1.00", "");
        add(retail(), "3/2/25", "Short (Over)", "7", "101", "", "1.00");
        // The deposit is a single row in the Cash journal, tied to the sheet by its date, number
        // and word.
        add(bank(), "3/2/25", "Deposit", "7", "101", "", "30.00", "Cash", depositCleared);
    }

    // A sheet of today's date with the worked example's lines: previous
    // cash 150.00 (an earlier collection), receipts 100.00 (taxable) and
    // 250.50, paid-outs 20.00 and 5.25.
    Receipts& workedSheet()
    {
        // Dated before the sheet's 3/9/25, so it counts as previous cash. Its number 3 is the
        // highest among the "Cash" rows, which gives the new sheet number 4.
        add(retail(), "1/5/25", "Earlier", "3", "101", "150.00", "");
        m_window->receiptsForm();
        Receipts& sheet = Receipts::instance();
        sheet.DateField()->setText("3/9/25");
        // The answers are used in order, one for each dialog that opens, so the first click adds
        // Widget and the second adds Smith.
        DialogResponder responder{receipt("Widget", "2", "100", "401"),
                                  receipt("Smith", "", "250.50", "110")};
        sheet.BevelButton1()->click();
        sheet.BevelButton1()->click();
        // An answer still waiting would mean that a click opened no dialog, and the figures
        // checked later would then be wrong for a misleading reason.
        EXPECT_EQ(responder.pendingAnswers(), 0u);
        // Row -1 appends a line. These two lines bypass the dialog, so totalForm is called
        // afterwards to bring the figures and buttons up to date.
        sheet.writePaidOutLine(-1, {"Post Office", "620", "20.00"});
        sheet.writePaidOutLine(-1, {"Cleaner", "640", "5.25"});
        sheet.totalForm();
        return sheet;
    }

    // Collects one column from top to bottom, so a single comparison checks the rows' count, order
    // and contents together.
    QStringList column(const JournalModel& journal, int col)
    {
        QStringList cells;
        for (const JournalRow& row : journal.rows())
            cells << row.cell(col);
        return cells;
    }
};

} // namespace

// ---------------------------------------------------------------------------
// Opening

TEST_F(ReceiptsWindowTest, OpensWithTheNextSheetNumberAndTheCashOnHand)
{
    // Four rows that pull the two results apart. The number comes from the "Cash" rows 17 and
    // 12.9, so the "Sales" row numbered 40 must not count. The cash comes from the rows on account
    // 101 in both journals.
    add(retail(), "1/5/25", "Collections", "17", "101", "60.00", "");
    add(retail(), "1/6/25", "Older sheet", "12.9", "101", "", "72.50");
    add(retail(), "1/7/25", "A sale", "40", "401", "", "5.00", "Sales");
    add(bank(), "1/5/25", "Deposit", "17", "101", "", "10.00");
    Receipts& sheet = Receipts::instance();
    EXPECT_FALSE(sheet.isVisible()); // created hidden; its opener shows it
    EXPECT_EQ(sheet.windowTitle(), "Cash Sales & Collections");
    // The highest sheet number of the "Cash" rows, plus one.
    EXPECT_EQ(sheet.Reference()->text(), "18");
    // Debits less credits on account 101 over both journals: 60.00 - 72.50 - 10.00 = -22.50, shown
    // in brackets. With no receipts yet, the available cash is the same figure.
    EXPECT_EQ(sheet.PrevCash()->text(), "(22.50)");
    EXPECT_EQ(sheet.Available()->text(), "(22.50)");
    // The count holds -1 as long as no cash has been counted on the sheet.
    EXPECT_EQ(sheet.endcashcount, -1);
    EXPECT_FALSE(sheet.PostButton()->isEnabled());
    EXPECT_FALSE(sheet.PrintButton()->isEnabled());
    EXPECT_TRUE(sheet.DeleteButton()->isHidden());
    EXPECT_TRUE(sheet.BevelButton1()->isEnabled());
    EXPECT_TRUE(sheet.BevelButton3()->isEnabled());
    // These four change or remove a line, so they stay off until a row of their own list is
    // selected. The two buttons checked above add lines and need no selection.
    for (QToolButton* b :
         {sheet.BevelButton2(), sheet.BevelButton4(), sheet.BevelButton5(), sheet.BevelButton6()})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_EQ(sheet.Entry()->columnCount(), 5);
    EXPECT_EQ(sheet.PettyCash()->columnCount(), 3);
    EXPECT_EQ(sheet.Entry()->horizontalHeaderItem(4)->text(), "Tx");
    EXPECT_EQ(sheet.PettyCash()->horizontalHeaderItem(0)->text(), "Cash Paid Out");
}

TEST_F(ReceiptsWindowTest, WithoutInvoiceAccountsTheSheetStaysBlank)
{
    // Cleared before the first instance() call, because that call creates the sheet and reads the
    // accounts.
    m_window->data().InvoiceAccts.clear();
    Receipts& sheet = Receipts::instance();
    EXPECT_EQ(sheet.Reference()->text(), "");
    EXPECT_EQ(sheet.PrevCash()->text(), "");
    EXPECT_FALSE(sheet.acceptDrops());
}

// Checks the layout at the smallest size and at a larger one, then the Tab order. Fixed
// coordinates are compared, so moving a control on the sheet means changing the numbers here as
// well.
TEST_F(ReceiptsWindowTest, ControlsKeepTheirPlacesAndTabOrder)
{
    Receipts& sheet = Receipts::instance();
    sheet.show();
    // How much taller the window is than kHeight. It is added to the expected y positions, so that
    // the checks hold whatever that extra height comes to.
    const int top = sheet.height() - Receipts::kHeight;
    sheet.resize(sheet.minimumSize());
    // A resize reaches the child controls through events, so these have to run before the
    // positions are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(sheet.minimumWidth(), 700);
    EXPECT_EQ(sheet.Entry()->height(), 139);
    EXPECT_EQ(sheet.PostButton()->geometry(), QRect(616, 378 + top, 60, 18));
    EXPECT_EQ(sheet.PettyCash()->geometry().bottom() + 1, 333 + top);
    // The window grows from 700 to 900 wide. The receipts list takes the full width and the totals
    // move with the right edge, while the date field and the Add button keep their distance from
    // the left.
    sheet.resize(900, 460 + top);
    QCoreApplication::processEvents();
    EXPECT_EQ(sheet.Entry()->width(), 900);
    EXPECT_EQ(sheet.PettyCash()->width(), 579);
    EXPECT_EQ(sheet.TotalReceipts()->x(), 776);
    EXPECT_EQ(sheet.BevelButton1()->x(), 13);
    EXPECT_EQ(sheet.DateField()->geometry(), QRect(47, 13 + top, 82, 22));

    // The sheet's order as it reads, its buttons among its fields.
    const QList<QWidget*> order{sheet.CalBtn(),
                                sheet.DateField(),
                                sheet.Reference(),
                                sheet.UpDownArrows1()->upButton(),
                                sheet.UpDownArrows1()->downButton(),
                                sheet.Entry(),
                                sheet.BevelButton1(),
                                sheet.PettyCash(),
                                sheet.Deposit(),
                                sheet.EndCash(),
                                sheet.BevelButton3(),
                                sheet.AcctsButton()};
    // Walks Qt's focus chain as the Tab key would, passing over widgets that take no Tab focus or
    // are disabled. That is why Post, Print and the change and delete buttons are absent from the
    // list above: on an empty sheet they are off.
    const auto nextTabStop = [](QWidget* from) {
        QWidget* next = from->nextInFocusChain();
        while (!(next->focusPolicy() & Qt::TabFocus) || !next->isEnabled())
            next = next->nextInFocusChain();
        return next;
    };
    // Compares neighbours only, so the last button in the list is checked as a successor but its
    // own successor is left open.
    for (int i = 0; i + 1 < order.size(); ++i)
        EXPECT_EQ(nextTabStop(order[i]), order[i + 1]) << i;
    // Tab reaches the buttons; a click leaves the focus where it was.
    EXPECT_EQ(sheet.PostButton()->focusPolicy(), Qt::TabFocus);
    EXPECT_EQ(sheet.Deposit()->accessibleName(), "Deposit");
    EXPECT_EQ(sheet.PrevCash()->accessibleName(), "Previous Cash on Hand");
}

TEST_F(ReceiptsWindowTest, TextSizeComesFromTheWindowSettingsAndTheArrows)
{
    // The text size is the fourth field of the tab-separated settings. It is set before the sheet
    // is created, which reads it then.
    m_window->windowSettings() = "a\tb\tc\t12";
    Receipts& sheet = Receipts::instance();
    EXPECT_EQ(sheet.textSize(), 12);
    // Rows are one and a half times the text size high: 12 gives 18, 14 gives 21 and 10 gives 15.
    EXPECT_EQ(sheet.Entry()->verticalHeader()->defaultSectionSize(), 18);
    EXPECT_EQ(sheet.PettyCash()->verticalHeader()->defaultSectionSize(), 18);
    // One press of an arrow changes the size by 2. Only the receipts list takes a new row height
    // from it; the paid-out rows keep the 18 they got on opening.
    sheet.UpDownArrows1_Up();
    EXPECT_EQ(sheet.textSize(), 14);
    EXPECT_EQ(sheet.Entry()->verticalHeader()->defaultSectionSize(), 21);
    EXPECT_EQ(sheet.PettyCash()->verticalHeader()->defaultSectionSize(), 18);
    sheet.UpDownArrows1_Down();
    sheet.UpDownArrows1_Down();
    EXPECT_EQ(sheet.textSize(), 10);
    EXPECT_EQ(sheet.Entry()->verticalHeader()->defaultSectionSize(), 15);
}

// ---------------------------------------------------------------------------
// Lines and figures

TEST_F(ReceiptsWindowTest, LinesFromTheDialogsDriveTheFiguresAndButtons)
{
    // Follows the worked example from the lines to the figures, then adds a deposit, a counted
    // cash and an unticked Tx box one after another. Each step builds on the one before, so their
    // order matters.
    Receipts& sheet = workedSheet();
    QTableWidget* list = sheet.Entry();
    ASSERT_EQ(list->rowCount(), 2);
    // A line with a quantity is described by name, quantity and unit price: 100.00 for 2 gives
    // 50.00 each.
    EXPECT_EQ(list->item(0, Receipts::Description)->text(), "Widget-2.0-50.00");
    EXPECT_EQ(list->item(0, Receipts::Amount)->text(), "100.00");
    EXPECT_EQ(list->item(0, Receipts::Tx)->checkState(), Qt::Checked);
    // A collection on the receivables account keeps its plain description.
    EXPECT_EQ(list->item(1, Receipts::Description)->text(), "Smith");
    EXPECT_EQ(sheet.PrevCash()->text(), "150.00");
    // Receipts are 100.00 + 250.50 = 350.50, of which only the ticked 100.00 is taxable. Paid-outs
    // are 20.00 + 5.25 = 25.25. Available is previous cash plus receipts, 150.00 + 350.50 =
    // 500.50, with the paid-outs not yet taken off.
    EXPECT_EQ(sheet.TotalReceipts()->text(), "350.50");
    EXPECT_EQ(sheet.TaxableSales()->text(), "100.00");
    EXPECT_EQ(sheet.Purchases()->text(), "25.25");
    EXPECT_EQ(sheet.Available()->text(), "500.50");
    // The ending cash stays empty until there is a deposit to work it out from.
    EXPECT_EQ(sheet.EndCash()->text(), "");
    EXPECT_TRUE(sheet.PostButton()->isEnabled());
    EXPECT_TRUE(sheet.PrintButton()->isEnabled());
    EXPECT_TRUE(sheet.ContentsChanged());

    // Setting the text moves no focus, so the handler for leaving the field is called by hand. It
    // tidies the amount and works out the ending cash: 500.50 - 25.25 - 400.00 = 75.25, with
    // nothing short.
    sheet.Deposit()->setText("400");
    sheet.Deposit_LostFocus();
    EXPECT_EQ(sheet.Deposit()->text(), "400.00");
    EXPECT_EQ(sheet.EndCash()->text(), "75.25");
    EXPECT_EQ(sheet.ShortOver()->text(), "0.00");

    // Typed with key presses, because QLineEdit marks its text as modified for those but not for
    // setText, and only a figure that was typed counts as counted cash. The second entry replaces
    // the whole text.
    QTest::keyClicks(sheet.EndCash(), "0");
    sheet.EndCash()->selectAll();
    QTest::keyClicks(sheet.EndCash(), "70");
    sheet.EndCash_LostFocus();
    EXPECT_EQ(sheet.EndCash()->text(), "70.00");
    // Expected 75.25 less counted 70 leaves 5.25 short. A positive figure means that cash is
    // missing.
    EXPECT_EQ(sheet.ShortOver()->text(), "5.25");

    // Unticking Tx takes the line out of the taxable sales; the account's
    // mark in the chart stays (it changed behind the line's box, untaxing
    // every later line of the account).
    list->item(0, Receipts::Tx)->setCheckState(Qt::Unchecked);
    // Changing the box is enough to bring the taxable sales up to date; no totalForm call is
    // needed. The receipts total does not depend on Tx and stays the same.
    EXPECT_EQ(sheet.TaxableSales()->text(), "0.00");
    EXPECT_EQ(sheet.TotalReceipts()->text(), "350.50");
    const ChartModel& chart = Chart::instance().accounts();
    EXPECT_TRUE(chart.row(chart.find(u"401")).taxable);

    // Emptying the date or number turns Post and Print off.
    sheet.Reference()->clear();
    EXPECT_FALSE(sheet.PostButton()->isEnabled());
    EXPECT_FALSE(sheet.PrintButton()->isEnabled());
}

TEST_F(ReceiptsWindowTest, CountedCashOfZeroIsACount)
{
    // Mended: a count of 0.00 read as "not counted" and was overwritten.
    Receipts& sheet = workedSheet();
    // With the deposit in, the sheet expects 75.25, so a count of zero has to show up as exactly
    // that much short.
    sheet.Deposit()->setText("400.00");
    sheet.Deposit_LostFocus();
    sheet.EndCash()->selectAll();
    QTest::keyClicks(sheet.EndCash(), "0");
    sheet.EndCash_LostFocus();
    EXPECT_TRUE(sheet.endCashCounted);
    EXPECT_EQ(sheet.EndCash()->text(), "0.00");
    // 75.25 expected less 0.00 counted. If the zero were not taken as a count, the sheet would
    // write 75.25 into the ending cash and show nothing short.
    EXPECT_EQ(sheet.ShortOver()->text(), "75.25");

    // Leaving the deposit again keeps the count a count, and emptying the
    // field makes the sheet work the ending cash out again.
    sheet.Deposit_LostFocus();
    EXPECT_EQ(sheet.ShortOver()->text(), "75.25");
    sheet.EndCash()->selectAll();
    // The Backspace key empties the field as a user would, which marks it as modified. That is how
    // the sheet can tell a withdrawn count from a field that was merely passed through.
    QTest::keyClick(sheet.EndCash(), Qt::Key_Backspace);
    sheet.EndCash_LostFocus();
    EXPECT_FALSE(sheet.endCashCounted);
    EXPECT_EQ(sheet.EndCash()->text(), "75.25");
    EXPECT_EQ(sheet.ShortOver()->text(), "0.00");
}

TEST_F(ReceiptsWindowTest, WorkedOutEndingCashNeverBecomesACount)
{
    // The ending cash field holds both the sheet's own figure and a typed count, so the sheet has
    // to know which of the two it is showing.
    Receipts& sheet = workedSheet();
    sheet.Deposit()->setText("400.00");
    sheet.Deposit_LostFocus();
    EXPECT_EQ(sheet.EndCash()->text(), "75.25");
    // Passing through the fields leaves the figure the sheet's own.
    sheet.EndCash_LostFocus();
    sheet.Deposit()->setText("300.00");
    sheet.Deposit_LostFocus();
    EXPECT_FALSE(sheet.endCashCounted);
    // Worked out afresh for the smaller deposit: 500.50 - 25.25 - 300.00 = 175.25. Had leaving the
    // field turned 75.25 into a count, that figure would have stayed and the sheet would show
    // 100.00 short.
    EXPECT_EQ(sheet.EndCash()->text(), "175.25");
    EXPECT_EQ(sheet.ShortOver()->text(), "0.00");
}

TEST_F(ReceiptsWindowTest, FieldsTakeGroupedAndBracketedAmounts)
{
    Receipts& sheet = workedSheet();
    // Grouping commas are accepted and dropped, and the amount is shown again with two decimals.
    sheet.Deposit()->setText("1,234.5");
    sheet.Deposit_LostFocus();
    EXPECT_EQ(sheet.Deposit()->text(), "1234.50");
    // Text that is no amount stays as typed, for Post to refuse.
    sheet.Deposit()->setText("abc");
    sheet.Deposit_LostFocus();
    EXPECT_EQ(sheet.Deposit()->text(), "abc");
    sheet.Deposit()->clear();
    sheet.Deposit_LostFocus();
    // An empty deposit stays empty rather than becoming 0.00, and it takes the worked-out ending
    // cash away with it.
    EXPECT_EQ(sheet.Deposit()->text(), "");
    EXPECT_EQ(sheet.EndCash()->text(), "");

    struct Case {
        const char* typed;
        const char* shown;
        double count;
    };
    // Mended: "1,234.50" was read as 1 by the plain conversion.
    const Case cases[] = {
        {"1,234.50", "1234.50", 1234.5}, {"(12.5)", "(12.50)", -12.5}, {"415", "415.00", 415}};
    // Each amount is typed over the previous one, so the cases also show that one count replaces
    // another. Brackets stand for a negative amount: "(12.5)" gives a count of -12.5 and is shown
    // as "(12.50)".
    for (const Case& c : cases) {
        sheet.EndCash()->selectAll();
        QTest::keyClicks(sheet.EndCash(), c.typed);
        sheet.EndCash_LostFocus();
        EXPECT_EQ(sheet.EndCash()->text(), c.shown) << c.typed;
        EXPECT_DOUBLE_EQ(sheet.endcashcount, c.count) << c.typed;
    }
}

// The field reacts to "=" while it is being typed, so no lost-focus call follows the key press
// here. What it fills in depends on whether the cash was counted before.
TEST_F(ReceiptsWindowTest, EqualsSignFillsTheExpectedEndingCash)
{
    Receipts& sheet = workedSheet();
    sheet.Deposit()->setText("400.00");
    sheet.Deposit_LostFocus();
    // The sheet's own figure replaces "=" at once (the cash is not counted).
    sheet.EndCash()->selectAll();
    QTest::keyClicks(sheet.EndCash(), "=");
    EXPECT_EQ(sheet.EndCash()->text(), "75.25");
    // Counted, the cash before the deposit stays in the field.
    sheet.EndCash()->selectAll();
    QTest::keyClicks(sheet.EndCash(), "70");
    sheet.EndCash_LostFocus();
    sheet.EndCash()->selectAll();
    QTest::keyClicks(sheet.EndCash(), "=");
    // 500.50 available less 25.25 paid out, with the deposit of 400.00 not taken off.
    EXPECT_EQ(sheet.EndCash()->text(), "475.25");
}

TEST_F(ReceiptsWindowTest, ChangingTheDateRecomputesThePreviousCash)
{
    // Mended: the previous cash was worked out once, over all dates, and
    // stayed when the sheet's date changed.
    add(retail(), "3/1/25", "Collections", "1", "101", "100.00", "");
    add(retail(), "3/10/25", "Collections", "2", "101", "50.00", "");
    m_window->receiptsForm();
    Receipts& sheet = Receipts::instance();
    // Setting the date is enough to work the previous cash out again. On 3/5/25 only the row of
    // 3/1/25 is earlier, which gives 100.00; on 3/11/25 both are, which gives 150.00.
    sheet.DateField()->setText("3/5/25");
    EXPECT_EQ(sheet.PrevCash()->text(), "100.00");
    EXPECT_EQ(sheet.Available()->text(), "100.00");
    sheet.DateField()->setText("3/11/25");
    EXPECT_EQ(sheet.PrevCash()->text(), "150.00");
    sheet.DateField()->setText("3/10/25"); // a row of the sheet's own day does not count
    EXPECT_EQ(sheet.PrevCash()->text(), "100.00");
    // Text that names no day leaves the figure as it was. Counting all dates instead would give
    // 150.00.
    sheet.DateField()->setText("not yet");
    EXPECT_EQ(sheet.PrevCash()->text(), "100.00");
}

TEST_F(ReceiptsWindowTest, PreviousCashReadsStoredAmountsAsTheMainWindowDoes)
{
    // Mended fault: the sheet read a stored "1,234.50" as 1, while the main
    // window's balance read 1,234.50.
    add(retail(), "3/1/25", "Collections", "1", "101", "1,234.50", "");
    add(retail(), "3/2/25", "Paid out", "2", "101", "", "(12.50)");
    m_window->receiptsForm();
    Receipts& sheet = Receipts::instance();
    sheet.DateField()->setText("3/5/25");
    EXPECT_EQ(sheet.PrevCash()->text(), "1247.00");
}

// Changes a receipt through the dialog, then removes a receipt and a paid-out line. After each
// step the totals are checked, so a line changed in the list but left in the sums would show up.
TEST_F(ReceiptsWindowTest, ChangingAndRemovingLines)
{
    Receipts& sheet = workedSheet();
    QTableWidget* list = sheet.Entry();
    // Selecting a row turns on the buttons of its own list only; the delete button of the paid-out
    // list stays off.
    list->selectRow(0);
    EXPECT_TRUE(sheet.BevelButton2()->isEnabled());
    EXPECT_TRUE(sheet.BevelButton5()->isEnabled());
    EXPECT_FALSE(sheet.BevelButton4()->isEnabled());
    sheet.BevelButton5()->click();
    // The click returns while the dialog is still open, so it can be driven directly through
    // current() without a responder.
    InvEntry* dialog = InvEntry::current();
    ASSERT_NE(dialog, nullptr);
    // The line's text "Widget-2.0-50.00" is taken apart again, so the dialog shows the name and
    // the quantity in their own fields.
    EXPECT_EQ(dialog->Description()->currentText(), "Widget");
    EXPECT_EQ(dialog->Qty()->text(), "2.0");
    EXPECT_EQ(dialog->Amount()->text(), "100.00");
    EXPECT_EQ(dialog->AddButton()->text(), "Change");
    EXPECT_EQ(dialog->AddButton()->toolTip(), "Update item in entry");
    dialog->Amount()->setText("120");
    dialog->AddButton()->click();
    // The change goes into the selected row instead of adding one: 120.00 + 250.50 = 370.50.
    EXPECT_EQ(list->rowCount(), 2);
    EXPECT_EQ(list->item(0, Receipts::Amount)->text(), "120.00");
    EXPECT_EQ(sheet.TotalReceipts()->text(), "370.50");

    list->selectRow(1);
    {
        // Each answer lives in its own block, so the responder for one question is gone before the
        // next one is set up.
        DialogResponder responder{DialogResponder::pressButton("Cancel")};
        sheet.BevelButton2()->click();
        EXPECT_TRUE(responder.last().labels.contains("Delete the selected item?"))
            << responder.last().labels.join("|").toStdString();
    }
    EXPECT_EQ(list->rowCount(), 2);
    {
        DialogResponder responder{DialogResponder::pressButton("Delete")};
        sheet.BevelButton2()->click();
    }
    EXPECT_EQ(list->rowCount(), 1);
    EXPECT_EQ(sheet.TotalReceipts()->text(), "120.00");

    // Row 1 is the Cleaner line of 5.25, so 20.00 is left of the paid-outs.
    sheet.PettyCash()->selectRow(1);
    EXPECT_TRUE(sheet.BevelButton4()->isEnabled());
    {
        DialogResponder responder{DialogResponder::pressButton("Delete")};
        sheet.BevelButton4()->click();
        EXPECT_TRUE(responder.last().labels.contains("Delete the selected petty cash item?"))
            << responder.last().labels.join("|").toStdString();
    }
    EXPECT_EQ(sheet.PettyCash()->rowCount(), 1);
    EXPECT_EQ(sheet.Purchases()->text(), "20.00");
    // A click on a heading reorders nothing.
    EXPECT_FALSE(sheet.Entry()->horizontalHeader()->sectionsClickable());
}

// Several ways lead to the same dialog: the Return key, a row dragged from the price list, and a
// description dropped on the Retail journal. Each has to open it for receipts with the right
// fields filled in.
TEST_F(ReceiptsWindowTest, ReturnKeyAndPriceListDropOpenTheInventoryEntry)
{
    Receipts& sheet = Receipts::instance();
    {
        DialogResponder responder{receipt("Gum", "", "3.75", "401")};
        // The key goes to the sheet itself, not to a field on it, and does what the Add button of
        // the receipts list does.
        QTest::keyClick(&sheet, Qt::Key_Return);
        EXPECT_EQ(responder.pendingAnswers(), 0u);
    }
    EXPECT_EQ(sheet.Entry()->rowCount(), 1);

    // The dropped text starts with a word for its source, followed by tab-separated fields. The
    // description and account 401 are taken over; neither price becomes the amount, which stays
    // empty for the user.
    setDropItem("fromPriceList\tWidget\t9.95\t5.00\t401\t501");
    // The drop item is shared by the whole program, so it is emptied once it has been used.
    // Otherwise a later call could enter the same item again.
    sheet.enterDropItem();
    EXPECT_TRUE(dropItem().isEmpty());
    InvEntry* dialog = InvEntry::current();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Description()->currentText(), "Widget");
    EXPECT_EQ(dialog->Account()->currentText(), "401");
    EXPECT_EQ(dialog->Amount()->text(), "");
    EXPECT_EQ(dialog->StaticText3()->text(), "Amount:");
    EXPECT_EQ(dialog->theWindow, "Receipts");
    dialog->CancelButton()->click();

    // A description dropped on the Retail journal opens a line for it.
    {
        DialogResponder responder{DialogResponder::act(
            [](QDialog& d) {
                auto& entry = dynamic_cast<InvEntry&>(d);
                EXPECT_EQ(entry.Description()->currentText(), "Gum");
                EXPECT_EQ(entry.Account()->currentText(), "401");
                entry.Amount()->setText("1.25");
                entry.AddButton()->click();
                return d.result();
            },
            "add the dropped description")};
        m_window->showReceiptsItem("Gum", "401");
    }
    // The Return key and the dropped description each added a line; the price list entry was
    // cancelled and added none.
    EXPECT_EQ(sheet.Entry()->rowCount(), 2);

    // Another kind of drop is used up and opens nothing.
    setDropItem("fromJobList\t12\tRoof");
    sheet.enterDropItem();
    EXPECT_TRUE(dropItem().isEmpty());
    EXPECT_EQ(InvEntry::current(), nullptr);
}

// ---------------------------------------------------------------------------
// Cash Paid Out dialog

TEST_F(ReceiptsWindowTest, PaidOutLineAddedWithItsDescriptionCompleted)
{
    // Two rows with the same name in different spelling and on different accounts. They show which
    // row supplies the spelling and which supplies the account. The titles are set separately
    // because add leaves them out.
    add(retail(), "1/2/25", "Postage", "1", "620", "3.00", "");
    retail().setCell(test::booksKey(), 0, Col::Title, "Postage");
    add(retail(), "1/3/25", "POSTAGE", "2", "640", "4.00", "");
    retail().setCell(test::booksKey(), 1, Col::Title, "Cleaning");
    Receipts& sheet = Receipts::instance();
    sheet.BevelButton3()->click();
    PaidOut* dialog = PaidOut::current();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Cash Paid Out");
    EXPECT_EQ(dialog->ExpAdd()->text(), "Add");
    EXPECT_FALSE(dialog->ExpAdd()->isEnabled());

    // Lower-case letters find "Postage", so case is ignored both in matching and in joining the
    // two rows into one offer. Entry 0 of the list is not an offer, which makes the count 2.
    QTest::keyClicks(dialog->ExpDescription(), "po");
    // Offered once, spelled as the first row has it.
    EXPECT_EQ(dialog->ExpNameSelect()->count(), 2);
    EXPECT_EQ(dialog->ExpNameSelect()->itemText(1), "Postage");
    dialog->ExpNameSelect()->setCurrentIndex(1);
    EXPECT_EQ(dialog->ExpDescription()->text(), "Postage");
    // The last row of the name gives account and title.
    EXPECT_EQ(dialog->ExpAcct()->text(), "640");
    EXPECT_EQ(dialog->ExpTitle()->text(), "Cleaning");
    // Choosing a name uses the offers up, and only the leading entry is left.
    EXPECT_EQ(dialog->ExpNameSelect()->count(), 1);

    // Mended: an amount that does not read was added as 0.00.
    dialog->ExpAmount()->setText("12.5.0");
    dialog->ExpAmount_LostFocus();
    EXPECT_EQ(dialog->ExpAmount()->text(), "12.5.0");
    {
        // Add can be pressed although the amount does not read; the check is made on the click.
        // The dialog then stays open with the text as typed, and the sheet gets no line.
        DialogResponder responder{DialogResponder::acknowledge()};
        dialog->ExpAdd()->click();
        EXPECT_EQ(responder.last().text, unreadableAmountMessage("Paid Out", "12.5.0"));
    }
    ASSERT_EQ(PaidOut::current(), dialog);
    EXPECT_EQ(sheet.PettyCash()->rowCount(), 0);

    dialog->ExpAmount()->setText("12.5");
    dialog->ExpAmount_LostFocus();
    EXPECT_EQ(dialog->ExpAmount()->text(), "12.50");
    EXPECT_TRUE(dialog->ExpAdd()->isEnabled());
    // A valid line closes the dialog, writes the description, account and amount to the list,
    // brings the paid-out total up to date and marks the sheet as changed.
    dialog->ExpAdd()->click();
    EXPECT_EQ(PaidOut::current(), nullptr);
    ASSERT_EQ(sheet.PettyCash()->rowCount(), 1);
    EXPECT_EQ(sheet.PettyCash()->item(0, 0)->text(), "Postage");
    EXPECT_EQ(sheet.PettyCash()->item(0, 1)->text(), "640");
    EXPECT_EQ(sheet.PettyCash()->item(0, 2)->text(), "12.50");
    EXPECT_EQ(sheet.Purchases()->text(), "12.50");
    EXPECT_TRUE(sheet.ContentsChanged());
}

// Leaving the amount goes to the account that choosing a name skipped; once
// the account has had the focus, Tab goes on.  Mended fault: Tab went from
// the amount back to the account every time, so Add and Cancel were never
// reached.
TEST_F(ReceiptsWindowTest, TabFromThePaidOutAmountGoesToTheAccountOnceThenOn)
{
    add(retail(), "1/2/25", "Postage", "1", "620", "3.00", "");
    Receipts::instance().BevelButton3()->click();
    PaidOut* dialog = PaidOut::current();
    ASSERT_NE(dialog, nullptr);
    // Qt reports a focus widget only for the active window, and a test that runs offscreen has no
    // window manager to activate the dialog.
    QApplication::setActiveWindow(dialog);
    // Presses Tab in the given field and returns where the focus ended up, once the events that
    // move it have run.
    const auto tabFrom = [](QWidget* field) {
        QTest::keyClick(field, Qt::Key_Tab);
        QCoreApplication::processEvents();
        return QApplication::focusWidget();
    };
    QTest::keyClicks(dialog->ExpDescription(), "po");
    dialog->ExpNameSelect()->setCurrentIndex(1);
    // Choosing a name also fills in the account, so the focus jumps past that field to the amount.
    ASSERT_EQ(QApplication::focusWidget(), dialog->ExpAmount());
    dialog->ExpAmount()->setText("3");
    // The first Tab from the amount goes back to the account that was skipped. From there the walk
    // passes through the name list to the amount again, and this time goes on to the account
    // titles.
    EXPECT_EQ(tabFrom(dialog->ExpAmount()), dialog->ExpAcct());
    EXPECT_EQ(tabFrom(dialog->ExpAcct()), dialog->ExpNameSelect());
    EXPECT_EQ(tabFrom(dialog->ExpNameSelect()), dialog->ExpAmount());
    EXPECT_EQ(tabFrom(dialog->ExpAmount()), dialog->ExpAcctSelect());
    QWidget* at = dialog->ExpAcctSelect();
    QStringList reached;
    // The number of presses is limited and the loop stops if the focus is lost, so a Tab order
    // that never reaches Cancel fails the check instead of running for ever.
    for (int press = 0; press < 4 && at; ++press) {
        at = tabFrom(at);
        reached << (at ? at->objectName() : QString());
    }
    EXPECT_TRUE(reached.contains("Cancel")) << reached.join(", ").toStdString();
}

// The account is judged after each key: a number that cannot be used is refused and cleared, an
// unfinished one keeps Add off, and a complete one brings its title from the chart.
TEST_F(ReceiptsWindowTest, PaidOutAccountIsCheckedAsItIsTyped)
{
    Receipts& sheet = Receipts::instance();
    sheet.BevelButton3()->click();
    PaidOut* dialog = PaidOut::current();
    ASSERT_NE(dialog, nullptr);
    dialog->ExpDescription()->setText("Stamps");
    dialog->ExpAmount()->setText("5.00");
    {
        DialogResponder responder{DialogResponder::acknowledge()};
        // The very first digit is refused here, since 3 does not lead to an account usable on this
        // form. The message has to be answered while the key press is still being handled, so the
        // answer is queued beforehand.
        QTest::keyClicks(dialog->ExpAcct(), "3");
        EXPECT_EQ(responder.last().text,
                  "You're entering an account that is not used for this part of the form.");
    }
    EXPECT_EQ(dialog->ExpAcct()->text(), "");

    // Mended: a number on its way to the tax account (2, 22) could be added
    // as an account of its own.
    QTest::keyClicks(dialog->ExpAcct(), "22");
    // 22 is the beginning of the tax account 220, so it is let through without a message.
    EXPECT_EQ(dialog->ExpAcct()->text(), "22");
    dialog->ExpTitle()->setText("Typed title");
    // A title typed by hand is not enough to make a new account out of the unfinished number. The
    // next digit completes 220, and the chart's own title then replaces the typed one.
    EXPECT_FALSE(dialog->ExpAdd()->isEnabled());
    QTest::keyClicks(dialog->ExpAcct(), "0");
    EXPECT_EQ(dialog->ExpTitle()->text(), "Tax Payable");
    EXPECT_TRUE(dialog->ExpAdd()->isEnabled());

    // Refused when complete: the short-or-over account.
    dialog->ExpAcct()->clear();
    {
        DialogResponder responder{DialogResponder::acknowledge()};
        QTest::keyClicks(dialog->ExpAcct(), "609");
        // Shows that a message did come up for 609. It comes with the last digit, since 6 alone
        // can still lead to accounts such as 620.
        EXPECT_EQ(responder.pendingAnswers(), 0u);
    }
    EXPECT_EQ(dialog->ExpAcct()->text(), "");
    EXPECT_EQ(dialog->ExpTitle()->text(), "");

    // Typing 6 offers the titles of the 6 accounts.
    QTest::keyClicks(dialog->ExpAcct(), "6");
    // Starts at 1 because entry 0 of the list is not an account title.
    QStringList offered;
    for (int i = 1; i < dialog->ExpAcctSelect()->count(); ++i)
        offered << dialog->ExpAcctSelect()->itemText(i);
    EXPECT_EQ(offered, QStringList({"Short and Over", "Postage", "Cleaning"}));
    // Entry 2 is the second title offered, Postage. Choosing it completes the typed 6 to 620 and
    // uses the offers up.
    dialog->ExpAcctSelect()->setCurrentIndex(2);
    EXPECT_EQ(dialog->ExpAcct()->text(), "620");
    EXPECT_EQ(dialog->ExpTitle()->text(), "Postage");
    EXPECT_EQ(dialog->ExpAcctSelect()->count(), 1);
}

TEST_F(ReceiptsWindowTest, NewPaidOutAccountJoinsTheChartAndMarksTheLedger)
{
    // Mended: the account was added to the chart with no unsaved mark, and
    // closing the ledger lost it.
    Receipts& sheet = Receipts::instance();
    sheet.BevelButton3()->click();
    PaidOut* dialog = PaidOut::current();
    ASSERT_NE(dialog, nullptr);
    dialog->ExpDescription()->setText("Parking");
    dialog->ExpAmount()->setText("4.00");
    // 655 is not in the chart, so no title is found and the user has to give one.
    QTest::keyClicks(dialog->ExpAcct(), "655");
    EXPECT_EQ(dialog->ExpTitle()->text(), "");
    dialog->ExpTitle()->setText("Parking Fees");
    // Typing a new number and title changes nothing in the ledger yet; only Add writes the account
    // to the chart and marks the ledger as unsaved.
    EXPECT_FALSE(m_window->ContentsChanged());
    dialog->ExpAdd()->click();
    const QList<ChartRow>& chart = m_window->data().Chart.AccountChart;
    // The new account gets the typed title and is not taxable.
    EXPECT_EQ(chart.last(), (ChartRow{"655", "Parking Fees", false, {}}));
    EXPECT_TRUE(m_window->ContentsChanged());
    EXPECT_EQ(sheet.PettyCash()->rowCount(), 1);
}

TEST_F(ReceiptsWindowTest, PaidOutLineChangedInPlace)
{
    Receipts& sheet = Receipts::instance();
    sheet.writePaidOutLine(-1, {"One", "620", "1.00"});
    sheet.writePaidOutLine(-1, {"Two", "620", "2.00"});
    sheet.writePaidOutLine(-1, {"Three", "640", "3.00"});
    // The middle line is changed, so the lines on both sides can show whether a wrong row was
    // written.
    sheet.PettyCash()->selectRow(1);
    DialogResponder responder{DialogResponder::act(
        [](QDialog& d) {
            auto& dialog = dynamic_cast<PaidOut&>(d);
            EXPECT_EQ(dialog.ExpDescription()->text(), "Two");
            EXPECT_EQ(dialog.ExpAcct()->text(), "620");
            EXPECT_EQ(dialog.ExpTitle()->text(), "Postage");
            EXPECT_EQ(dialog.ExpAdd()->text(), "Change");
            dialog.ExpAmount()->setFocus();
            dialog.ExpAmount()->setText("2.5");
            dialog.ExpAdd()->click();
            return d.result();
        },
        "change the second line")};
    sheet.BevelButton6()->click();
    EXPECT_EQ(responder.pendingAnswers(), 0u);
    ASSERT_EQ(sheet.PettyCash()->rowCount(), 3);
    EXPECT_EQ(sheet.PettyCash()->item(0, 2)->text(), "1.00");
    // The amount typed as 2.5 ends up with two decimals, though the test does not call the handler
    // for leaving the field. The total follows: 1.00 + 2.50 + 3.00 = 6.50.
    EXPECT_EQ(sheet.PettyCash()->item(1, 2)->text(), "2.50");
    EXPECT_EQ(sheet.PettyCash()->item(2, 0)->text(), "Three");
    EXPECT_EQ(sheet.Purchases()->text(), "6.50");
}

// ---------------------------------------------------------------------------
// Posting

TEST_F(ReceiptsWindowTest, PostWritesTheSheetAndItsDepositAtTheEnd)
{
    // A "Sales" row that stands before the sheet and must come through posting untouched.
    add(retail(), "1/1/25", "Other", "1", "401", "", "9.00", "Sales");
    Receipts& sheet = workedSheet();
    sheet.Deposit()->setText("400");
    // The cash is counted before the deposit field is left, so the short of 5.25 has to come out
    // right when the deposit is taken in after the count.
    sheet.EndCash()->selectAll();
    QTest::keyClicks(sheet.EndCash(), "70");
    sheet.EndCash_LostFocus();
    sheet.Deposit_LostFocus();
    ASSERT_EQ(sheet.ShortOver()->text(), "5.25");
    // QPointer turns null when the window is destroyed. After the post the sheet reference may no
    // longer be used, so only this pointer is looked at.
    QPointer<Receipts> window = &sheet;
    sheet.PostButton()->click();
    settle();
    EXPECT_TRUE(window.isNull()); // posted and closed without a question

    // Receipts come first, then their total on the cash account, the paid-outs with their total,
    // and the pair of rows for the short. A total row is written for each group that has lines.
    EXPECT_EQ(column(retail(), Col::Description),
              QStringList({"Other", "Earlier", "Widget-2.0-50.00", "Smith",
                           "Total Cash Collections", "Post Office", "Cleaner",
                           "Petty Cash Disbursements", "Short (Over)", "Short (Over)"}));
    // The sheet's debits, 350.50 + 20.00 + 5.25 + 5.25 = 381.00, match its credits below, 100.00 +
    // 250.50 + 25.25 + 5.25 = 381.00.
    EXPECT_EQ(column(retail(), Col::Debit),
              QStringList({"", "150.00", "", "", "350.50", "20.00", "5.25", "", "5.25", ""}));
    EXPECT_EQ(column(retail(), Col::Credit),
              QStringList({"9.00", "", "100.00", "250.50", "", "", "", "25.25", "", "5.25"}));
    EXPECT_EQ(retail().cell(4, Col::Title), "Cash on Hand");
    EXPECT_EQ(retail().cell(2, Col::Ref), "4");
    // The deposit is the one row that goes to the Cash journal.
    ASSERT_EQ(bank().rowCount(), 1);
    EXPECT_EQ(bank().cell(0, Col::Description), "Deposit");
    EXPECT_EQ(bank().cell(0, Col::Credit), "400.00");
    EXPECT_EQ(bank().cell(0, Col::Jnl), "Cash");
    EXPECT_TRUE(m_window->ContentsChanged());
}

// A refund typed on the sheet ("-30", shown "(30.00)") was posted as the
// text "(30.00)", which the statements read as 0 until the ledger was
// saved and opened again: the books keep it as an open gives it back.
TEST_F(ReceiptsWindowTest, PostedRefundIsKeptAsTheFigureItShows)
{
    m_window->receiptsForm();
    Receipts& sheet = Receipts::instance();
    sheet.DateField()->setText("3/9/25");
    // A negative amount stands for a refund. Together with the sale it leaves 70.00 collected,
    // which is what the total row has to debit.
    DialogResponder responder{receipt("Refund", "", "-30", "402"),
                              receipt("Sale", "", "100", "401")};
    sheet.BevelButton1()->click();
    sheet.BevelButton1()->click();
    EXPECT_EQ(responder.pendingAnswers(), 0u);
    sheet.totalForm();
    sheet.PostButton()->click();
    settle();

    EXPECT_EQ(column(retail(), Col::Description),
              QStringList({"Refund", "Sale", "Total Cash Collections"}));
    // The journal keeps a plain minus sign, while the sheet shows brackets. With no paid-outs,
    // deposit or count, the total is the only other row written.
    EXPECT_EQ(column(retail(), Col::Credit), QStringList({"-30.00", "100.00", ""}));
    EXPECT_EQ(column(retail(), Col::Debit), QStringList({"", "", "70.00"}));
    const std::optional<StatementPeriod> all =
        statementPeriod(StatementKind::TrialBalance, QStringLiteral("All"), 2025);
    const TrialBalanceReport report =
        trialBalanceReport(collectStatementRows(data()), *all, false, QStringLiteral("$ "));
    ASSERT_FALSE(report.rows.isEmpty());
    // The credits -30.00 and 100.00 make 70.00, the same as the debit. A refund read as 0 would
    // leave 100.00 against 70.00, and the report would no longer balance.
    EXPECT_EQ(report.rows.last(),
              QStringList({"", "Total Debits & Credits", "$ 70.00", "$ 70.00", "$ 0.00"}));

    // Opened again for editing, the sheet shows the refund as it was typed.
    const PostedCashSheet posted = reopenedCashSheet(data(), "3/9/25", retail().cell(0, Col::Ref));
    ASSERT_EQ(posted.receipts.size(), 2);
    EXPECT_EQ(posted.receipts[0].amount, "(30.00)");
    EXPECT_EQ(posted.receipts[1].amount, "100.00");
}

TEST_F(ReceiptsWindowTest, PostAsksBeforeReplacingASheetWithTheSameDateAndNumber)
{
    postedSheet();
    // A row behind the sheet, so that replacing it in place can be told from appending at the end.
    add(retail(), "3/3/25", "Later", "8", "401", "", "1.00");
    const int before = retail().rowCount();
    m_window->receiptsForm();
    Receipts& sheet = Receipts::instance();
    sheet.DateField()->setText("3/2/25");
    sheet.Reference()->setText("7");
    {
        DialogResponder responder{receipt("Gum", "", "44", "401")};
        sheet.BevelButton1()->click();
    }
    {
        // Two questions are declined in turn: whether to replace the existing entry, and then
        // whether to discard the sheet. Declining both leaves the journal and the window as they
        // were.
        DialogResponder responder{DialogResponder::pressButton("Cancel"),
                                  DialogResponder::pressButton("Cancel")};
        sheet.PostButton()->click();
        EXPECT_TRUE(responder.requests().at(0).labels.contains("This entry already exists."))
            << responder.requests().at(0).labels.join("|").toStdString();
    }
    EXPECT_EQ(retail().rowCount(), before);
    ASSERT_NE(Receipts::current(), nullptr); // the discard question kept it

    {
        DialogResponder responder{DialogResponder::pressButton("OK")};
        sheet.PostButton()->click();
    }
    settle();
    // The new rows stand where the old sheet stood; its deposit went.
    EXPECT_EQ(column(retail(), Col::Description),
              QStringList({"Gum", "Total Cash Collections", "Later"}));
    // The new sheet has one receipt of 44.00 and no paid-outs, count or deposit, so two rows take
    // the place of the old six.
    EXPECT_EQ(retail().cell(1, Col::Debit), "44.00");
    EXPECT_EQ(bank().rowCount(), 0);
}

TEST_F(ReceiptsWindowTest, ReopenedSheetLoadsAndReplacesInPlaceKeepingTheClearedDeposit)
{
    // Rows before and after the sheet show that its place in the journal is kept. This one is also
    // the previous cash of 10.00.
    add(retail(), "3/1/25", "First", "6", "101", "10.00", "");
    postedSheet(true);
    add(retail(), "3/3/25", "Later", "8", "401", "", "1.00");
    Receipts::editPosted("3/2/25", "7");
    Receipts* opened = Receipts::current();
    ASSERT_NE(opened, nullptr);
    Receipts& sheet = *opened;
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_TRUE(sheet.editFlag);
    EXPECT_EQ(sheet.postDate, "3/2/25");
    EXPECT_EQ(sheet.Reference()->text(), "7");
    EXPECT_EQ(sheet.PostButton()->text(), "Replace");
    EXPECT_EQ(sheet.PostButton()->toolTip(), "Update original journal entry");
    EXPECT_TRUE(sheet.PostButton()->isEnabled());
    EXPECT_TRUE(sheet.PrintButton()->isEnabled());
    EXPECT_FALSE(sheet.DeleteButton()->isHidden());
    // The deposit is cleared at the bank: it stays as it is.
    EXPECT_FALSE(sheet.DeleteButton()->isEnabled());
    EXPECT_FALSE(sheet.Deposit()->isEnabled());
    ASSERT_EQ(sheet.Entry()->rowCount(), 1);
    // The posted row does not hold a Tx mark in what was added above; the reopened line is ticked
    // because its account 401 is taxable.
    EXPECT_EQ(sheet.Entry()->item(0, Receipts::Tx)->checkState(), Qt::Checked);
    ASSERT_EQ(sheet.PettyCash()->rowCount(), 1);
    EXPECT_EQ(sheet.PrevCash()->text(), "10.00"); // before its own date
    EXPECT_EQ(sheet.Deposit()->text(), "30.00");
    EXPECT_EQ(sheet.ShortOver()->text(), "1.00");
    // 10.00 + 40.00 - 5.00 - 30.00 - the posted short 1.00.
    EXPECT_EQ(sheet.EndCash()->text(), "14.00");
    EXPECT_FALSE(sheet.ContentsChanged());

    // Replace without a change closes and changes nothing.
    sheet.PostButton()->click();
    // The window is gone after this, so the old sheet reference may not be used again; the next
    // part asks current() for the new one.
    settle();
    EXPECT_EQ(Receipts::current(), nullptr);
    EXPECT_FALSE(m_window->ContentsChanged());

    Receipts::editPosted("3/2/25", "7");
    Receipts& again = *Receipts::current();
    again.writePaidOutLine(-1, {"Cleaner", "640", "2.00"});
    again.totalForm();
    // The line was written without the dialog, so the sheet has to be marked as changed by hand.
    // Without the mark, Replace would only close it, as in the first half of this test.
    again.setContentsChanged(true);
    again.PostButton()->click();
    settle();
    // Cleaner joins the other paid-out line ahead of their total, and the whole sheet still stands
    // between First and Later.
    EXPECT_EQ(column(retail(), Col::Description),
              QStringList({"First", "Gum", "Total Cash Collections", "Post Office", "Cleaner",
                           "Petty Cash Disbursements", "Short (Over)", "Short (Over)", "Later"}));
    // Mended: the replacing deposit lost the bank's cleared mark.
    ASSERT_EQ(bank().rowCount(), 1);
    EXPECT_TRUE(bank().row(0).mark());
    EXPECT_EQ(bank().cell(0, Col::Credit), "30.00");
}

TEST_F(ReceiptsWindowTest, ReplaceRefusesWhenTheLoadedSheetIsGone)
{
    postedSheet();
    Receipts::editPosted("3/2/25", "7");
    Receipts& sheet = *Receipts::current();
    // Marked as changed so that Replace tries to write; an unchanged sheet would close without
    // looking for its rows.
    sheet.setContentsChanged(true);
    // Empties both journals behind the open sheet, so the rows it was loaded from can no longer be
    // found.
    retail().clear(test::booksKey());
    bank().clear(test::booksKey());
    add(retail(), "3/3/25", "Other", "8", "401", "", "1.00");
    DialogResponder responder{DialogResponder::pressButton("OK")};
    sheet.PostButton()->click();
    EXPECT_TRUE(responder.last().labels.contains("The original entry is no longer in the journal."))
        << responder.last().labels.join("|").toStdString();
    // Only the unrelated row is there: nothing was added in place of the missing sheet, and the
    // window stays open with its contents.
    EXPECT_EQ(retail().rowCount(), 1);
    EXPECT_EQ(Receipts::current(), &sheet);
}

// Each typed date is posted as the day it names, in the text every row
// shows, or refused with a message naming it, the sheet left open.
TEST_F(ReceiptsWindowTest, PostReadsTheTypedDateAsOneDayOrRefusesIt)
{
    // Runs through every typed date in every locale of the shared cases. A case with a valid day
    // has to post under that day; any other has to be refused without writing a row.
    for (const test::LocaleDates& locale : test::typedDatesByLocale()) {
        // The locale is pinned for one round of the loop and released when this object goes out of
        // scope.
        const test::PinnedLocale pinned(locale.locale);
        for (const test::TypedDate& c : locale.cases) {
            SCOPED_TRACE((locale.locale.name() + " \"" + c.typed + "\"").toStdString());
            // All cases share one set of books, so each starts with empty journals. workedSheet
            // then adds the earlier collection as row 0.
            retail().clear(test::booksKey());
            bank().clear(test::booksKey());
            Receipts& sheet = workedSheet();
            sheet.DateField()->setText(c.typed);
            QPointer<Receipts> window = &sheet;
            if (!sheet.PostButton()->isEnabled()) {
                EXPECT_TRUE(c.typed.isEmpty()) << "only an empty date leaves Post off";
            } else {
                DialogResponder responder;
                // An answer is queued only where a refusal is expected. For a valid day the
                // responder stays empty, and the count of requests below shows that no question
                // came.
                if (!c.day.isValid())
                    responder.queue(DialogResponder::pressButton("OK"));
                sheet.PostButton()->click();
                settle();
                if (c.day.isValid()) {
                    EXPECT_TRUE(window.isNull());
                    EXPECT_EQ(responder.requests().size(), 0u);
                    ASSERT_GT(retail().rowCount(), 1);
                    // Starts at row 1 because row 0 is the earlier collection, which keeps its own
                    // date.
                    for (int row = 1; row < retail().rowCount(); ++row)
                        EXPECT_EQ(retail().cell(row, Col::Date), shownDate(c.day)) << row;
                    // The sheet is closed and destroyed at this point, so the checks below, which
                    // still use it, are only for refused dates.
                    continue;
                }
                ASSERT_EQ(responder.requests().size(), 1u);
                EXPECT_TRUE(
                    responder.last().labels.contains(unreadableDateMessage("Date", c.typed)))
                    << responder.last().labels.join("|").toStdString();
                ASSERT_FALSE(window.isNull());
            }
            EXPECT_EQ(retail().rowCount(), 1) << "only the earlier collection";
            EXPECT_EQ(bank().rowCount(), 0);
            // Taking the mark off lets the sheet close without the discard question, so that the
            // next case starts with a new one.
            sheet.setContentsChanged(false);
            sheet.close();
            settle();
        }
    }
}

TEST_F(ReceiptsWindowTest, PostWithoutInvoiceAccountsAsksForThem)
{
    Receipts& sheet = workedSheet();
    // The accounts are taken away after the sheet was filled, so Post is on and the check made
    // while posting is the one that stops it.
    m_window->data().InvoiceAccts.clear();
    DialogResponder responder{DialogResponder::pressButton("OK"),
                              DialogResponder::pressButton("Cancel")};
    sheet.PostButton()->click();
    EXPECT_TRUE(responder.requests().at(0).labels.contains(
        "Invoice accounts need to be reserved before invoices can be posted."))
        << responder.requests().at(0).labels.join("|").toStdString();
    // The one row is the earlier collection from workedSheet.
    EXPECT_EQ(retail().rowCount(), 1);
    EXPECT_EQ(Receipts::current(), &sheet);
}

// ---------------------------------------------------------------------------
// Deleting

TEST_F(ReceiptsWindowTest, DeleteRemovesTheLoadedSheetOnly)
{
    postedSheet();
    // This row and the next share the sheet's date and number but carry another word. Matching on
    // date and number alone would delete them too.
    add(retail(), "3/2/25", "Same key, other word", "7", "401", "", "2.00", "Sales");
    add(bank(), "3/2/25", "Check", "7", "620", "3.00", "", "Bank");
    Receipts::editPosted("3/2/25", "7");
    Receipts& sheet = *Receipts::current();
    // The header edited since: the loaded sheet is what goes.
    sheet.Reference()->setText("99");
    {
        DialogResponder responder{DialogResponder::pressButton("Cancel")};
        sheet.DeleteButton()->click();
        EXPECT_TRUE(responder.last().labels.contains("Delete this entry?"))
            << responder.last().labels.join("|").toStdString();
    }
    // The six rows of the sheet and the "Sales" row are still there after Cancel.
    EXPECT_EQ(retail().rowCount(), 7);
    {
        DialogResponder responder{DialogResponder::pressButton("OK")};
        sheet.DeleteButton()->click();
    }
    settle();
    EXPECT_EQ(Receipts::current(), nullptr);
    EXPECT_EQ(column(retail(), Col::Description), QStringList({"Same key, other word"}));
    EXPECT_EQ(column(bank(), Col::Description), QStringList({"Check"}));
    EXPECT_TRUE(m_window->ContentsChanged());
}

TEST_F(ReceiptsWindowTest, DeleteReportsASheetThatIsGoneAndChangesNothing)
{
    // Mended: a missing sheet was reported as deleted and the ledger marked.
    postedSheet();
    Receipts::editPosted("3/2/25", "7");
    Receipts& sheet = *Receipts::current();
    retail().clear(test::booksKey());
    bank().clear(test::booksKey());
    add(retail(), "3/2/25", "Kept", "8", "401", "", "1.00");
    // The first OK confirms the deletion and the second closes the message that the entry is gone.
    DialogResponder responder{DialogResponder::pressButton("OK"),
                              DialogResponder::pressButton("OK")};
    sheet.DeleteButton()->click();
    EXPECT_TRUE(responder.last().labels.contains("The original entry is no longer in the journal."))
        << responder.last().labels.join("|").toStdString();
    EXPECT_EQ(retail().rowCount(), 1);
    // Nothing was removed, so the ledger must not ask to be saved, and the sheet stays open.
    EXPECT_FALSE(m_window->ContentsChanged());
    EXPECT_EQ(Receipts::current(), &sheet);
}

// ---------------------------------------------------------------------------
// Closing, menu, printing, colours

TEST_F(ReceiptsWindowTest, ClosingAChangedSheetAsks)
{
    Receipts& sheet = workedSheet();
    {
        DialogResponder responder{DialogResponder::pressButton("Cancel")};
        sheet.close();
        EXPECT_TRUE(responder.last().labels.contains("Do you wish to discard this entry?"))
            << responder.last().labels.join("|").toStdString();
    }
    EXPECT_EQ(Receipts::current(), &sheet);
    // Keeping the sheet also sets the program's stopClosing flag.
    EXPECT_TRUE(m_app->opening().stopClosing);
    // With the mark off, the sheet closes without asking, which makes room for the posted one
    // below.
    sheet.setContentsChanged(false);
    sheet.close();
    settle();

    // A sheet loaded from the journal asks in other words than a new one, because only the changes
    // would be lost.
    postedSheet();
    Receipts::editPosted("3/2/25", "7");
    Receipts& posted = *Receipts::current();
    posted.setContentsChanged(true);
    DialogResponder responder{DialogResponder::pressButton("OK")};
    posted.close();
    EXPECT_TRUE(responder.last().labels.contains("Discard the changes made to this entry?"))
        << responder.last().labels.join("|").toStdString();
}

TEST_F(ReceiptsWindowTest, MenuFollowsThePrintButtonAndTheLedgersChanges)
{
    Receipts& sheet = Receipts::instance();
    Menu& menu = Menu::instance();
    menu.refresh();
    // On an empty sheet with an unchanged ledger, Save and Print are both off. Print follows the
    // sheet's Print button and Save follows the ledger's unsaved mark.
    sheet.EnableMenuItems();
    EXPECT_TRUE(menu.item("FileClose")->isEnabled());
    EXPECT_TRUE(menu.item("FileSaveAs")->isEnabled());
    EXPECT_TRUE(menu.item("LedgerPrices")->isEnabled());
    EXPECT_FALSE(menu.item("FileSave")->isEnabled());
    EXPECT_FALSE(menu.item("FilePrint")->isEnabled());
    // The empty sheet is closed first, so that the filled one starts as a new window.
    sheet.setContentsChanged(false);
    sheet.close();
    settle();

    Receipts& filled = workedSheet();
    // The mark is set on the ledger window, not on the sheet, since Save writes the ledger.
    m_window->setContentsChanged(true);
    menu.refresh();
    filled.EnableMenuItems();
    EXPECT_TRUE(menu.item("FilePrint")->isEnabled());
    EXPECT_TRUE(menu.item("FilePageSetup")->isEnabled());
    EXPECT_TRUE(menu.item("FileSave")->isEnabled());
}

TEST_F(ReceiptsWindowTest, PrintedSheetReadsBackFromThePdf)
{
    Receipts& sheet = workedSheet();
    sheet.bringToFront();
    // The deposit needs the focus here: it is tidied, and the ending cash worked out, when the
    // field is left. No handler is called by hand, so the Print button has to bring that about.
    sheet.Deposit()->setFocus();
    sheet.Deposit()->setText("400");
    // Collects what is printed as PDF files, whose text can then be searched.
    test::PdfPrinting printing;
    sheet.PrintButton()->click();
    ASSERT_EQ(printing.pdfFiles().size(), 1);
    // The Print button leaves the field first, so the deposit is tidied.
    EXPECT_EQ(sheet.Deposit()->text(), "400.00");
    const QString text = test::pdfText(printing.lastPdf());
    // One sample from each part of the sheet: heading, date, receipt line, receipts total,
    // paid-out line, paid-out total, deposit and worked-out ending cash.
    for (const char* expected : {"Cash Sales & Collections Report", "3/9/25", "Widget-2.0-50.00",
                                 "350.50", "Post Office", "25.25", "400.00", "75.25"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();
}

TEST_F(ReceiptsWindowTest, RowsAreColouredByAccountClassOrShaded)
{
    QStringList colours{"colorsOn"};
    // The list starts with the switch word, so entry k is the colour for accounts whose number
    // begins with k. Green is for the 4 accounts, blue for the 6 accounts, and a near-white for
    // the rest.
    for (int k = 1; k <= 9; ++k)
        colours << (k == 4 ? "0,128,0" : k == 6 ? "0,0,200" : "250,250,250");
    m_app->preferences().transactionColors = colours;
    Receipts& sheet = Receipts::instance();
    sheet.show();
    // The row gets only an account number, because the colour depends on nothing else in it.
    sheet.Entry()->insertRow(0);
    sheet.Entry()->setItem(0, 1, new QTableWidgetItem("401"));
    sheet.writePaidOutLine(-1, {"Post Office", "612", "1.00"});
    // Without a current row there is no selection highlight to cover the colours being sampled.
    sheet.Entry()->setCurrentIndex({});
    sheet.PettyCash()->setCurrentIndex({});
    QCoreApplication::processEvents();
    // The style shades the fill slightly: a colour within a few steps
    // counts.  Sampled at the end of the first column, away from its text.
    const auto pixel = [](QTableWidget* list, int y) {
        return list->viewport()->grab().toImage().pixelColor(list->columnWidth(0) - 4, y);
    };
    // Returns a test for EXPECT_PRED1 that accepts a colour within 12 steps on each of red, green
    // and blue.
    const auto near = [](int r, int g, int b) {
        return [=](const QColor& c) {
            return std::abs(c.red() - r) <= 12 && std::abs(c.green() - g) <= 12 &&
                   std::abs(c.blue() - b) <= 12;
        };
    };
    // The sample heights are the middles of rows 0, 1 and 2, at 1/2, 3/2 and 5/2 of the row
    // height. The receipts list has one row, so the lower two fall in the empty space beneath it.
    const int rowHeight = sheet.Entry()->rowHeight(0);
    EXPECT_PRED1(near(0, 128, 0), pixel(sheet.Entry(), rowHeight / 2));
    EXPECT_PRED1(near(255, 255, 255), pixel(sheet.Entry(), rowHeight * 3 / 2));
    EXPECT_PRED1(near(0, 0, 200), pixel(sheet.PettyCash(), sheet.PettyCash()->rowHeight(0) / 2));

    // With the colours off, rows are shaded in turn whatever their account: the first and third
    // are tinted and the second is white. The pattern goes on below the last line.
    m_app->preferences().transactionColors = {"COLORSOFF"};
    // The preference is changed directly in the program's settings, so the list is told to paint
    // itself again.
    sheet.Entry()->viewport()->update();
    QCoreApplication::processEvents();
    EXPECT_PRED1(near(242, 234, 211), pixel(sheet.Entry(), rowHeight / 2));
    EXPECT_PRED1(near(255, 255, 255), pixel(sheet.Entry(), rowHeight * 3 / 2));
    EXPECT_PRED1(near(242, 234, 211), pixel(sheet.Entry(), rowHeight * 5 / 2));
    EXPECT_EQ(Receipts::getColor("255,0,0"), QColor(255, 0, 0));
    // Fractions are cut off and missing parts count as 0.
    EXPECT_EQ(Receipts::getColor("12.7,1"), QColor(12, 1, 0));
    EXPECT_EQ(Receipts::getColor(""), QColor(0, 0, 0));
}

// Mended: a deposit or counted cash that did not read was taken as its
// leading number (or 0.00) and posted, with no message.
TEST_F(ReceiptsWindowTest, PostRefusesADepositOrCountThatDoesNotRead)
{
    // One sheet is used for all the texts, so a refused post has to leave it open and ready to be
    // corrected.
    Receipts& sheet = workedSheet();
    const int before = retail().rowCount();
    for (const QString& junk : test::unreadableAmounts()) {
        SCOPED_TRACE(junk.toStdString());
        sheet.Deposit()->setText(junk);
        sheet.Deposit_LostFocus();
        EXPECT_EQ(sheet.Deposit()->text(), junk) << "kept as typed";
        {
            DialogResponder responder{DialogResponder::pressButton("OK")};
            sheet.PostButton()->click();
            settle();
            // An ASSERT, because the rest of the loop works on this same sheet and could not go on
            // without it.
            ASSERT_EQ(Receipts::current(), &sheet) << "a refused post keeps the sheet open";
            EXPECT_TRUE(responder.last().labels.contains(unreadableAmountMessage("Deposit", junk)));
        }
        // The deposit is put right first, so that the count is the only thing left for Post to
        // refuse.
        sheet.Deposit()->setText("400");
        sheet.Deposit_LostFocus();
        sheet.EndCash()->setText(junk);
        // setText clears the modified mark of a QLineEdit, so it is set by hand to make the text
        // pass for a typed count.
        sheet.EndCash()->setModified(true);
        sheet.EndCash_LostFocus();
        EXPECT_EQ(sheet.EndCash()->text(), junk) << "the sheet writes no figure over it";
        {
            DialogResponder responder{DialogResponder::pressButton("OK")};
            sheet.PostButton()->click();
            settle();
            ASSERT_EQ(Receipts::current(), &sheet);
            EXPECT_TRUE(responder.last().labels.contains(
                unreadableAmountMessage("Ending Cash on Hand", junk)));
        }
        EXPECT_EQ(retail().rowCount(), before) << "nothing is posted";
        // Emptying the field as if by hand withdraws the count, so the next round starts without
        // one.
        sheet.EndCash()->clear();
        sheet.EndCash()->setModified(true);
        sheet.EndCash_LostFocus();
    }
    // The other side of the rule: every amount that does read is taken and shown in its tidy form.
    for (const test::ReadableAmount& amount : test::readableAmounts()) {
        sheet.Deposit()->setText(amount.typed);
        sheet.Deposit_LostFocus();
        EXPECT_EQ(sheet.Deposit()->text(), amount.shown);
    }
    sheet.EndCash()->setText("1,234.50");
    sheet.EndCash()->setModified(true);
    sheet.EndCash_LostFocus();
    EXPECT_EQ(sheet.EndCash()->text(), "1234.50");
    EXPECT_DOUBLE_EQ(sheet.endcashcount, 1234.5);
}

// Mended: a deposit and a count that each read could make a short (over)
// the books cannot hold, and it was posted.
TEST_F(ReceiptsWindowTest, PostRefusesAFigureWorkedOutBeyondTheBooks)
{
    Receipts& sheet = workedSheet();
    const int before = retail().rowCount();
    // Either figure is accepted by itself. Only the result is too large: 475.25 less both amounts
    // is -1,999,999,999,522.75.
    sheet.Deposit()->setText("999999999999");
    sheet.Deposit_LostFocus();
    sheet.EndCash()->setText("999999999999");
    sheet.EndCash()->setModified(true);
    sheet.EndCash_LostFocus();
    DialogResponder responder{DialogResponder::pressButton("OK")};
    sheet.PostButton()->click();
    settle();
    ASSERT_EQ(Receipts::current(), &sheet) << "a refused post keeps the sheet open";
    // The refusal is the only message. The discard question does not follow, since a refused post
    // makes no attempt to close the sheet.
    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_TRUE(responder.last().labels.contains(amountBeyondMessage("The Short (Over)")));
    EXPECT_EQ(retail().rowCount(), before) << "nothing is posted";
}

// Mended: a receipt amount that did not read was written as 0.00 or as its
// leading number, with no message.
TEST_F(ReceiptsWindowTest, ReceiptLinesRefuseAnAmountThatDoesNotRead)
{
    Receipts& sheet = workedSheet();
    const int lines = sheet.Entry()->rowCount();
    for (const QString& junk : test::unreadableAmounts()) {
        // The two answers are nested: pressing Add in the first brings up the message, which the
        // second closes before the first goes on. The dialog is still open after the refusal, so
        // Cancel is needed to end it.
        DialogResponder responder{DialogResponder::act(
                                      [&](QDialog& dialog) {
                                          auto& entry = dynamic_cast<InvEntry&>(dialog);
                                          entry.setDescriptionText("Widget");
                                          entry.Amount()->setText(junk);
                                          entry.setAccountText("401");
                                          entry.AddButton()->click();
                                          entry.CancelButton()->click();
                                          return dialog.result();
                                      },
                                      "add a receipt that does not read"),
                                  DialogResponder::acknowledge()};
        sheet.BevelButton1()->click();
        settle();
        // The entry dialog itself is request 0 and the message is request 1, so there must be two
        // before the second is read.
        ASSERT_GE(responder.requests().size(), 2u);
        EXPECT_EQ(responder.requests().at(1).text, unreadableAmountMessage("Amount", junk));
        EXPECT_EQ(sheet.Entry()->rowCount(), lines) << junk.toStdString();
    }
}
