// The journal panes' events: the cleared box of the bank and folio lists,
// rows dragged out and moved, the balance line, reopening posted entries by
// double-click and Edit, the New button, and the look-ups of the journals.
#include "PaneFixture.h"

#include "core/Dates.h"
#include "core/Text.h"
#include "entry/EntryWindow.h"
#include "entry/Folio.h"
#include "entry/GenEntry.h"
#include "entry/Invoice.h"
#include "entry/Receipts.h"
#include "ledger/Canvas.h"
#include "ledger/DragData.h"
#include "ledger/PaneLogic.h"
#include "payroll/PayEntry.h"
#include "support/BooksDoor.h"
#include "support/DialogResponder.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace vostan;
using test::PaneFixture;

namespace {

// Entry windows are reached through a static current(), so one left open by a test would still be
// found by the next. The fixture therefore closes them after each test, on top of what PaneFixture
// does.
class PaneEventsTest : public PaneFixture {
protected:
    // The changed flag is cleared before close(), so a form a test has filled in closes as one
    // without unsaved edits. The base teardown comes last, while the forms are already told to
    // close.
    void TearDown() override
    {
        // The casts give the four window types one common pointer type for the list. A window the
        // test never opened is a null pointer here.
        for (QWidget* form :
             {static_cast<QWidget*>(EntryWindow::current()),
              static_cast<QWidget*>(Folio::current()), static_cast<QWidget*>(Invoice::current()),
              static_cast<QWidget*>(Receipts::current())}) {
            // qobject_cast gives null for a null pointer, so windows that were not opened are
            // skipped without a separate test.
            if (auto* entry = qobject_cast<EntryForm*>(form)) {
                entry->setContentsChanged(false);
                entry->close();
            }
        }
        // GenEntry is handled through its own pointer instead of the cast to EntryForm, with the
        // same order: flag first, then close.
        if (GenEntry* general = GenEntry::current()) {
            general->setContentsChanged(false);
            general->close();
        }
        PaneFixture::TearDown();
    }

    // Clicks the check box of a row of a list the way the user does.
    static void clickCheckBox(JnlBox& list, int row)
    {
        // The list needs a shown state and real column widths before visualRect() can give a cell
        // the click can land in.
        list.show();
        list.setColumnWidths(QStringLiteral("12%,25%,8%,8%,14%,14%,8%,12%"));
        // The style works out where the check indicator sits from this option. It needs the cell's
        // rectangle and the HasCheckIndicator feature, or it would not place a box for the item.
        QStyleOptionViewItem option;
        option.initFrom(&list);
        const QRect cell = list.visualRect(list.model()->index(row, Col::Jnl));
        option.rect = cell;
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        // Since option.rect is in viewport coordinates, the indicator's rectangle is too, which is
        // what a click sent to the viewport expects. Clicking the centre of the whole cell instead
        // could miss the box.
        const QRect box =
            list.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &list);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, box.center());
    }

    // New entries are dated with the current day, so the expected text is computed in the ledger's
    // short form and not written out.
    static QString today() { return shortDate(QDate::currentDate()); }
};

} // namespace

// ---------------------------------------------------------------------------
// Cleared boxes, drags and moved rows

TEST_F(PaneEventsTest, TickingABankRowMarksTheLedgerChangedAndRefreshesTheBalanceShown)
{
    // The deposit of 100.00 less the check of 40.00 gives the starting balance of 60.00.
    // cashTotal() is called because the line is read right after the rows are added.
    add(JournalKind::Cash, {"1/5/25", "Deposit", "", "401", "", "100.00", "Bank", "Sales"});
    add(JournalKind::Cash, {"1/6/25", "Acme", "101", "601", "40.00", "", "Bank", "Supplies"});
    window().cashTotal();
    ASSERT_EQ(window().CashBalance()->text(), "$ 60.00");

    // Cash balance shown: the amount stays, the ledger is changed.
    clickCheckBox(*window().Cash(), 0);
    EXPECT_TRUE(journal(JournalKind::Cash).row(0).mark());
    EXPECT_TRUE(window().ContentsChanged());
    EXPECT_TRUE(window().FileSave()->isEnabled());
    EXPECT_EQ(window().CashBalance()->text(), "$ 60.00");

    // Bank balance shown: each tick counts at once.
    window().BankButton()->click();
    // Only cleared rows count towards the bank balance. With just the deposit ticked it is 100.00;
    // ticking the check takes off 40.00 and leaves 60.00; unticking the deposit leaves the check
    // alone, shown as (40.00).
    EXPECT_EQ(window().CashBalance()->text(), "$ 100.00");
    EXPECT_EQ(window().StaticText1()->text(), "Bank Balance:");
    clickCheckBox(*window().Cash(), 1);
    EXPECT_EQ(window().CashBalance()->text(), "$ 60.00");
    clickCheckBox(*window().Cash(), 0);
    EXPECT_EQ(window().CashBalance()->text(), "$ (40.00)");
}

TEST_F(PaneEventsTest, FolioMarksResistClicks)
{
    // The row is added already marked, so a click that got through would show up as a lost mark.
    add(JournalKind::Folios, {"1/5/25", "Repair-2-25.00", "F1", "410", "", "50.00", "Folios", ""},
        true);
    window().selectJournal(QStringLiteral("Folios"));
    clickCheckBox(*window().Folios(), 0);
    EXPECT_TRUE(journal(JournalKind::Folios).row(0).mark());
    EXPECT_FALSE(window().ContentsChanged());
    // Canvas6 goes with the changed state of the ledger: it stays hidden here, and the test that
    // moves a bank row expects it to be shown.
    EXPECT_FALSE(shown(window().Canvas6()));
}

TEST_F(PaneEventsTest, DraggedRowsCarryTheirFirstEightCellsAndTheBankMarker)
{
    add(JournalKind::Cash, {"1/5/25", "Acme", "101", "601", "40.00", "", "Bank", "Supplies"});
    // This row has fourteen cells, so the test can tell that the dragged text stops after the
    // eighth.
    add(JournalKind::Sales, {"1/6/25", "Baker", "2001", "120", "50.00", "", "Sales", "A/R", "",
                             "45.00", "J7", "1/1/25", "Main St", "Town"});
    // aDropItem belongs to the application object and is set as a side effect of rowDragText(). It
    // is emptied first so that the sales row can be seen to leave it alone, while the bank row
    // sets it.
    m_app->aDropItem.clear();
    EXPECT_EQ(window().rowDragText(JournalKind::Sales, 0),
              "1/6/25\tBaker\t2001\t120\t50.00\t\tSales\tA/R");
    EXPECT_TRUE(m_app->aDropItem.isEmpty());
    const QString bank = window().rowDragText(JournalKind::Cash, 0);
    EXPECT_EQ(bank, "1/5/25\tAcme\t101\t601\t40.00\t\tBank\tSupplies");
    // The empty deposit cell keeps its tab, so the eight fields stay in their places for whoever
    // splits the text.
    EXPECT_EQ(fieldCount(bank, kTab), 8);
    EXPECT_EQ(m_app->aDropItem, "fromCashJournal");
}

TEST_F(PaneEventsTest, MovingRowsWithinTheBankAndCashListsMarksTheLedgerChanged)
{
    EXPECT_TRUE(window().Cash()->rowsReorderable());
    EXPECT_TRUE(window().Retail()->rowsReorderable());
    // Sales, general, purchases and folio rows keep their order; the name in the message tells
    // which list broke the rule.
    for (JnlBox* fixed :
         {window().Sales(), window().General(), window().Purchases(), window().Folios()})
        EXPECT_FALSE(fixed->rowsReorderable()) << fixed->objectName().toStdString();

    add(JournalKind::Cash, {"1/5/25", "Acme", "101", "601", "40.00", "", "Bank", ""});
    add(JournalKind::Cash, {"1/6/25", "Baker", "102", "601", "10.00", "", "Bank", ""});
    // Acme starts at row 0 and must end at row 1. The check reads the journal and not the list, so
    // the move has to reach the stored rows as well as the display.
    window().Cash()->moveRow(0, 1);
    EXPECT_EQ(journal(JournalKind::Cash).cell(1, Col::Description), "Acme");
    EXPECT_TRUE(window().ContentsChanged());
    EXPECT_TRUE(shown(window().Canvas6()));
}

// ---------------------------------------------------------------------------
// Balance line

TEST_F(PaneEventsTest, CashAndBankBalancesOverTheBankRows)
{
    // One table row holds the bank rows to post and the two texts expected from them, first over
    // all rows and then over the cleared ones.
    struct Case {
        const char* what;
        std::vector<std::tuple<QString, QString, bool>> rows; // check, deposit, cleared
        const char* cash;
        const char* bank;
    };
    // Deposits add and checks subtract. In "mixed", 250 + 50 - 100 gives 200.00 in cash, while
    // only the cleared 250.00 is in the bank. A row with both amounts counts as its check: 30.00
    // against 80.00 gives (30.00), not 50.00. Text is read up to its first non-numeric character,
    // so "12.5abc" is 12.50 and "x7" is nothing. Grouped and bracketed amounts give 2,000.00 -
    // 100.00 - 1,234.50 = 665.50, of which 1,900.00 is cleared.
    const std::vector<Case> cases{
        {"mixed",
         {{"100.00", "", false}, {"", "250.00", true}, {"", "50.00", false}},
         "$ 200.00",
         "$ 250.00"},
        {"negative", {{"1234.50", "", true}}, "$ (1,234.50)", "$ (1,234.50)"},
        {"large", {{"", "1000000", false}}, "$ 1,000,000.00", "$ 0.00"},
        {"check wins over deposit", {{"30.00", "80.00", false}}, "$ (30.00)", "$ 0.00"},
        {"leading number only", {{"12.5abc", "", false}, {"", "x7", false}}, "$ (12.50)", "$ 0.00"},
        // Amounts that arrive grouped or bracketed count as the figures they show.
        {"grouped and bracketed",
         {{"1,234.50", "", false}, {"", "2,000.00", true}, {"", "(100.00)", true}},
         "$ 665.50",
         "$ 1,900.00"},
        {"empty journal", {}, "$ 0.00", "$ 0.00"},
    };
    for (const Case& c : cases) {
        // The cases share one journal, so rows of the previous case must go before the next
        // balance is taken.
        journal(JournalKind::Cash).clear(test::booksKey());
        for (const auto& [check, deposit, cleared] : c.rows)
            add(JournalKind::Cash, {"1/5/25", "Row", "1", "601", check, deposit, "Bank", ""},
                cleared);
        // cashTotal() and bankTotal() each set both the amount and the label, so the label is
        // checked after each call.
        window().cashTotal();
        EXPECT_EQ(window().CashBalance()->text(), c.cash) << c.what;
        EXPECT_EQ(window().StaticText1()->text(), "Cash Balance:") << c.what;
        window().bankTotal();
        EXPECT_EQ(window().CashBalance()->text(), c.bank) << c.what;
        EXPECT_EQ(window().StaticText1()->text(), "Bank Balance:") << c.what;
    }
    // Working out a balance is only a reading of the rows and must not make the ledger ask to be
    // saved.
    EXPECT_FALSE(window().ContentsChanged());
}

TEST_F(PaneEventsTest, BalanceCheckBoxChoosesTheKindAndTheLabelDragsItsText)
{
    add(JournalKind::Cash, {"1/5/25", "Deposit", "", "401", "", "250.00", "Bank", ""}, true);
    add(JournalKind::Cash, {"1/6/25", "Acme", "101", "601", "1300.00", "", "Bank", ""});
    // The first click switches to the bank balance, where only the cleared 250.00 counts. The
    // second switches back to cash, where 250.00 - 1,300.00 gives (1,050.00). Changing the view
    // does not change the ledger.
    QTest::mouseClick(window().BankButton(), Qt::LeftButton);
    EXPECT_EQ(window().CashBalance()->text(), "$ 250.00");
    QTest::mouseClick(window().BankButton(), Qt::LeftButton);
    EXPECT_EQ(window().CashBalance()->text(), "$ (1,050.00)");
    EXPECT_EQ(window().StaticText1()->text(), "Cash Balance:");
    EXPECT_FALSE(window().ContentsChanged());

    // The caller owns the returned drag data, so it is held in a unique_ptr. The text is the line
    // as shown, with its currency sign and brackets.
    std::unique_ptr<QMimeData> drag(window().CashBalance_DragData());
    EXPECT_EQ(dragText(drag.get()), "$ (1,050.00)");
}

// ---------------------------------------------------------------------------
// Reopening posted entries

TEST_F(PaneEventsTest, DoubleClickOnABankRowReopensThatRowOrItsCashSheet)
{
    add(JournalKind::Cash, {"1/5/25", "Acme", "101", "601", "40.00", "", "Bank", ""});
    add(JournalKind::Cash, {"1/6/25", "Deposit", "7", "101", "", "80.00", "Cash", ""});
    JnlBox& cash = *window().Cash();
    // journal_DoubleClick() takes its row from the selection, so the row is selected before each
    // call. The first row, with Bank in its seventh cell, opens as a check; the second, with Cash
    // there, opens in Receipts under its reference 7.
    cash.selectOnly(0);
    window().journal_DoubleClick(&cash);
    ASSERT_NE(EntryWindow::current(), nullptr);
    EXPECT_EQ(EntryWindow::current()->RefField()->text(), "101");
    EXPECT_EQ(EntryWindow::current()->DateField()->text(), "1/5/25");
    // "Replace" on the button tells that a posted entry was loaded; a new entry shows "Enter"
    // there.
    EXPECT_EQ(EntryWindow::current()->EnterButton()->text(), "Replace");
    EXPECT_TRUE(EntryWindow::current()->DeleteButton()->isEnabled());
    // The pane must be back to the ordinary cursor once the form is open.
    EXPECT_EQ(window().cursor().shape(), Qt::ArrowCursor);

    cash.selectOnly(1);
    window().journal_DoubleClick(&cash);
    ASSERT_NE(Receipts::current(), nullptr);
    EXPECT_EQ(Receipts::current()->Reference()->text(), "7");
    EXPECT_EQ(Receipts::current()->DateField()->text(), "1/6/25");
}

TEST_F(PaneEventsTest, DoubleClickBelowTheLastRowOpensNothing)
{
    add(JournalKind::Sales, {"1/6/25", "Baker", "2001", "120", "50.00", "", "Sales", ""});
    window().selectJournal(QStringLiteral("Sales"));
    // The point lies well below the single row but still inside the viewport, so the double-click
    // reaches the list without hitting an entry.
    QTest::mouseDClick(window().Sales()->viewport(), Qt::LeftButton, {}, QPoint(20, 300));
    EXPECT_EQ(Invoice::current(), nullptr);
    EXPECT_EQ(window().cursor().shape(), Qt::ArrowCursor);
}

TEST_F(PaneEventsTest, EditButtonReopensTheSelectedRowOrOpensAnEmptyForm)
{
    add(JournalKind::General,
        {"1/9/25", "Depreciation", "J4", "620", "10.00", "", "Adjusting", ""});
    window().selectJournal(QStringLiteral("General"));
    window().General()->selectOnly(0);
    // A disabled button ignores mouse clicks, so it is enabled by hand to keep this test
    // independent of how selection enables it.
    window().EditBtn()->setEnabled(true);
    QTest::mouseClick(window().EditBtn(), Qt::LeftButton);
    ASSERT_NE(GenEntry::current(), nullptr);
    EXPECT_EQ(GenEntry::current()->Reference()->text(), "J4");
    EXPECT_EQ(GenEntry::current()->DateField()->text(), "1/9/25");

    // Nothing selected on the bank journal: a new check.
    add(JournalKind::Cash, {"1/5/25", "Acme", "101", "601", "40.00", "", "Bank", ""});
    window().selectJournal(QStringLiteral("Cash"));
    // The handler is called directly, so the case does not depend on the button being enabled. The
    // new check is numbered one after the 101 already posted: 102.
    window().EditBtn_Action();
    ASSERT_NE(EntryWindow::current(), nullptr);
    EXPECT_EQ(EntryWindow::current()->RefField()->text(), "102");
    EXPECT_EQ(EntryWindow::current()->EnterButton()->text(), "Enter");
}

TEST_F(PaneEventsTest, FolioItemsCopyByReferenceIntoTheFolioWindow)
{
    // The folio F100 is written once as "f100" to show that references match whatever their case.
    // Its discount, tax and balance rows are not items and must be left out, as must the F200 row.
    // The Parts row has another date but the same reference, so it belongs to the copy.
    const std::vector<QStringList> folio{
        {"1/5/25", "Repair-2-25.00", "f100", "410", "", "50.00", "Folios", "Service"},
        {"1/5/25", "Discount", "F100", "410", "5.00", "", "Folios", "Service"},
        {"1/5/25", "Sales tax", "F100", "230", "", "3.00", "Folios", "Tax"},
        {"1/5/25", "Balance", "F100", "120", "48.00", "", "Folios", "A/R"},
        {"1/2/25", "Other-1-9.00", "F200", "410", "", "9.00", "Folios", "Service"},
        {"1/6/25", "Parts-1-25.00", "F100", "420", "", "25.00", "Folios", "Parts"},
    };
    for (const QStringList& row : folio)
        add(JournalKind::Folios, row);
    // The third value of a chart row is the taxable flag that decides the check box of a copied
    // item: 410 has it, 420 does not.
    window().data().Chart.AccountChart.rows(test::booksKey()) = {{"410", "Service", true, ""},
                                                                 {"420", "Parts", false, ""}};
    window().selectJournal(QStringLiteral("Folios"));
    window().Folios()->selectOnly(3); // the balance row of the folio will do
    // Alt makes the New button copy the items of the selected folio; without it the button runs
    // the folio opener.
    QTest::mouseClick(window().BevelButton2(), Qt::LeftButton, Qt::AltModifier);

    Folio* form = Folio::current();
    ASSERT_NE(form, nullptr);
    QTableWidget* entry = form->Entry();
    // The count is asserted, not just expected, because the loops below dereference the items of
    // both rows.
    ASSERT_EQ(entry->rowCount(), 2);
    // "Repair-2-25.00" is split into quantity 2, name Repair and price 25.00, with 50.00 taken
    // from the amount cell. The copies carry today's date, not that of the folio they come from.
    const QList<QStringList> expected{{today(), "2", "Repair", "25.00", "50.00", "410", "Service"},
                                      {today(), "1", "Parts", "25.00", "25.00", "420", "Parts"}};
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 7; ++column)
            EXPECT_EQ(entry->item(row, column)->text(), expected[row][column]) << row << column;
    }
    // The taxable account gets its box; the other none.
    ASSERT_NE(entry->item(0, 7), nullptr);
    EXPECT_EQ(entry->item(0, 7)->checkState(), Qt::Checked);
    // An account that is not taxable may have no item in this column at all or an unchecked one,
    // so both pass.
    EXPECT_TRUE(!entry->item(1, 7) || entry->item(1, 7)->checkState() != Qt::Checked);
    EXPECT_EQ(form->DateField()->text(), today());
    EXPECT_EQ(form->ItemCount()->text(), "2 item(s)");
    // The two items add up to 50.00 + 25.00; the discount and tax of the source folio do not come
    // along.
    EXPECT_EQ(form->Balance()->text(), "75.00");
}

TEST(FolioItemCopies, ItemDescriptionsKeepHyphensInTheirNames)
{
    // Quantity and price are the last two hyphenated parts, so "Re-key-1-10.00" keeps Re-key as
    // its name. "Consulting" has no such parts and gets an empty quantity and price but keeps its
    // amount. The balance row yields no copy.
    const std::vector<JournalRow> rows{
        JournalRow({"1/5/25", "Consulting", "F1", "410", "", "90.00", "Folios", "Fees"}),
        JournalRow({"1/5/25", "Re-key-1-10.00", "F1", "410", "", "10.00", "Folios", "Fees"}),
        JournalRow({"1/5/25", "Balance", "F1", "120", "100.00", "", "Folios", "A/R"}),
    };
    const std::vector<QStringList> copies = folioItemCopies(rows, u"f1");
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0], QStringList({"", "Consulting", "", "90.00", "410", "Fees"}));
    EXPECT_EQ(copies[1], QStringList({"1", "Re-key", "10.00", "10.00", "410", "Fees"}));
    // A reference without rows gives an empty list.
    EXPECT_TRUE(folioItemCopies(rows, u"F2").empty());
}

TEST_F(PaneEventsTest, FolioDoubleClickWithoutOptionReopensTheWholeFolio)
{
    add(JournalKind::Folios,
        {"1/5/25", "Repair-2-25.00", "F100", "410", "", "50.00", "Folios", ""});
    window().selectJournal(QStringLiteral("Folios"));
    JnlBox& folios = *window().Folios();
    const QPoint rowPoint = folios.visualRect(folios.model()->index(0, 1)).center();
    // A plain click comes first, so the row is selected before the double-click arrives, as it
    // would be for a user.
    QTest::mouseClick(folios.viewport(), Qt::LeftButton, {}, rowPoint);
    QTest::mouseDClick(folios.viewport(), Qt::LeftButton, {}, rowPoint);
    ASSERT_NE(Folio::current(), nullptr) << rowPoint.x() << "," << rowPoint.y();
    EXPECT_EQ(Folio::current()->Reference()->text(), "F100");
    ASSERT_EQ(Folio::current()->Entry()->rowCount(), 1);
    EXPECT_EQ(Folio::current()->Entry()->item(0, Folio::Description)->text(), "Repair");
    // "Replace" shows that the posted folio itself was reopened; a copy of its items would be a
    // new folio.
    EXPECT_EQ(Folio::current()->PostButton()->text(), "Replace");
}

// ---------------------------------------------------------------------------
// New button

TEST_F(PaneEventsTest, NewButtonOpensTheFormOfTheJournalShown)
{
    add(JournalKind::Cash, {"1/5/25", "Acme", "101", "601", "40.00", "", "Bank", ""});
    // No journal is selected first, so this relies on the bank journal being the one shown at the
    // start. Alt has no special effect on it: a new check opens, numbered 102 after the posted
    // 101.
    QTest::mouseClick(window().BevelButton2(), Qt::LeftButton, Qt::AltModifier);
    ASSERT_NE(EntryWindow::current(), nullptr);
    EXPECT_EQ(EntryWindow::current()->RefField()->text(), "102");

    window().selectJournal(QStringLiteral("General"));
    QTest::mouseClick(window().BevelButton2(), Qt::LeftButton);
    ASSERT_NE(GenEntry::current(), nullptr);
    EXPECT_EQ(GenEntry::current()->DateField()->text(), today());
}

TEST_F(PaneEventsTest, NewButtonOnFoliosWithoutOptionRunsTheFolioOpener)
{
    add(JournalKind::Folios,
        {"1/5/25", "Repair-2-25.00", "F100", "410", "", "50.00", "Folios", ""});
    window().selectJournal(QStringLiteral("Folios"));
    window().Folios()->selectOnly(0);
    // The opener saves a ledger that was never saved first; cancelled, it
    // opens nothing, which shows the opener ran rather than the copy.
    test::DialogResponder responder{test::DialogResponder::cancelFileChooser()};
    QTest::mouseClick(window().BevelButton2(), Qt::LeftButton);
    // Exactly one dialog may appear, the file chooser that the responder cancels.
    EXPECT_EQ(responder.requests().size(), 1u);
    EXPECT_EQ(Folio::current(), nullptr);
}

// ---------------------------------------------------------------------------
// Look-ups

TEST_F(PaneEventsTest, NoTransactionsCountsTheSixJournalsOnly)
{
    EXPECT_TRUE(window().noTransactions());
    // Payroll entries are kept apart from the six journals, so adding one leaves the answer true.
    addPayroll(QStringLiteral("Dana"), QStringLiteral("201"), QStringLiteral("701"));
    EXPECT_TRUE(window().noTransactions());
    for (JournalKind kind : {JournalKind::Cash, JournalKind::Sales, JournalKind::General,
                             JournalKind::Purchases, JournalKind::Retail, JournalKind::Folios}) {
        // A row without any cells is enough: rows are counted, whatever they hold. Each journal is
        // emptied again so that the next one is tested alone.
        journal(kind).appendRow(test::booksKey(), JournalRow(QStringList{}));
        EXPECT_FALSE(window().noTransactions()) << journalName(kind).toStdString();
        journal(kind).clear(test::booksKey());
    }
}

TEST_F(PaneEventsTest, AccountTitleComesFromTheFirstEqualChartRow)
{
    // The duplicate 640 shows that the first match wins, and 101-1 is there to show that an
    // account must match in full.
    window().data().Chart.AccountChart.rows(test::booksKey()) = {
        {"640", "Office Supplies", false, ""},
        {"101-1", "Petty", false, ""},
        {"ABC", "Letters", false, ""},
        {"640", "Second", false, ""}};
    // The chart rows were written straight into the ledger data, so the chart's account table has
    // to be reloaded to see them.
    Chart::instance().accounts().reload();
    struct Case {
        const char* account;
        const char* fallback;
        const char* title;
    };
    // "abc" finds "ABC", so case does not matter. "101" is not taken for "101-1" and returns the
    // fallback, as does the unknown 999, whose fallback is empty.
    for (const Case& c : std::vector<Case>{{"640", "x", "Office Supplies"},
                                           {"abc", "x", "Letters"},
                                           {"101", "Advances", "Advances"},
                                           {"999", "", ""}})
        EXPECT_EQ(window().getAccountTitle(c.account, c.fallback), c.title) << c.account;
    // The look-up goes through the chart window, which may exist but must not come up on the
    // screen.
    ASSERT_NE(Chart::current(), nullptr);
    EXPECT_FALSE(Chart::current()->isVisible());
}

// ---------------------------------------------------------------------------
// The payroll journal

TEST_F(PaneEventsTest, PayrollEditReopensTheSelectedEntryAndAfterwardsAnEmptyOne)
{
    // The check 310 stands before the paycheck 301, so the number of the next check shows whether
    // the highest or merely the last one is followed.
    add(JournalKind::Cash, {"1/5/25", "Acme", "310", "601", "40.00", "", "Bank", ""});
    // The paycheck of the pay entry, not cleared: the loaded entry may be
    // deleted.
    add(JournalKind::Cash, {"1/6/25", "Dana", "301", "216", "350.00", "", "Payroll", ""});
    addPayroll(QStringLiteral("Dana"), QStringLiteral("301"), QStringLiteral("701"));
    window().selectJournal(QStringLiteral("PayJnl"));
    EXPECT_FALSE(window().EditBtn()->isEnabled());
    window().PayJnl()->selectRow(0);
    EXPECT_TRUE(window().EditBtn()->isEnabled());
    QTest::mouseClick(window().EditBtn(), Qt::LeftButton);
    // The pointer is kept for the second half of the test, where the same open window is expected
    // to turn from the loaded entry into an empty one.
    PayEntry* form = PayEntry::current();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Employee()->text(), "Dana");
    EXPECT_EQ(form->Ref()->text(), "301");
    EXPECT_EQ(form->EnterButton()->text(), "Replace");
    EXPECT_TRUE(form->DeleteButton()->isEnabled());

    // A cleared selection leaves Edit enabled; it then opens a new entry
    // numbered after the bank journal's checks.
    window().PayJnl()->clearSelection();
    EXPECT_TRUE(window().EditBtn()->isEnabled());
    window().EditBtn_Action();
    EXPECT_EQ(form->EnterButton()->text(), "Enter");
    EXPECT_EQ(form->Ref()->text(), "311");
    EXPECT_EQ(form->PayDate()->text(), today());
    EXPECT_FALSE(form->DeleteButton()->isEnabled());
    // TearDown() does not cover PayEntry, so the test closes it itself.
    form->close();
}

TEST_F(PaneEventsTest, PayrollNewButtonAndDroppedEmployeeOpenANewPayEntry)
{
    window().selectJournal(QStringLiteral("PayJnl"));
    // No check before it opens, even for a ledger never saved.
    QTest::mouseClick(window().BevelButton2(), Qt::LeftButton);
    ASSERT_NE(PayEntry::current(), nullptr);
    EXPECT_EQ(PayEntry::current()->PayDate()->text(), today());
    PayEntry::current()->close();

    // The personnel row needs all its cells, though only the name in cell 0 and the hourly rate in
    // cell 8 matter here. Overtime is the rate times the first preference: 15.00 x 1.5 = 22.50.
    QStringList dana(17);
    dana[0] = QStringLiteral("Dana");
    dana[8] = QStringLiteral("15");
    window().data().Personnel.Data << dana;
    window().data().Personnel.PayPrefs = QStringLiteral("1.5\t2.5");
    // The dropped text holds its source, the name and an account, separated by tabs. "dana" still
    // finds the employee Dana.
    window().PayJnl_DropObject(QStringLiteral("fromDescriptions\tdana\t701"));
    ASSERT_NE(PayEntry::current(), nullptr);
    EXPECT_EQ(PayEntry::current()->Employee()->text(), "Dana");
    EXPECT_EQ(PayEntry::current()->hrRate()->text(), "15.00");
    EXPECT_EQ(PayEntry::current()->otRate()->text(), "22.50");
    PayEntry::current()->close();
    // Deferred deletions do not run by themselves while the test body is executing. They are sent
    // here so that the closed window is gone and current() can show whether the next drop opens
    // one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A drop from any source but the descriptions list, such as a job, must not open a pay entry.
    window().PayJnl_DropObject(QStringLiteral("fromJobList\tJ7"));
    EXPECT_EQ(PayEntry::current(), nullptr);
}

TEST_F(PaneEventsTest, DescriptionDroppedOnTheBankJournalPrefillsANewCheck)
{
    // The test keeps ownership of the drag data; the handler is only lent the pointer. Calling it
    // directly avoids running a real drag.
    std::unique_ptr<QMimeData> data(makeDragData(QStringLiteral("fromDescriptions\tAcme\t201")));
    window().Cash()->Event_DropObject(data.get());
    EntryWindow* form = EntryWindow::current();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->DescriptionField()->currentText(), "Acme");
    EXPECT_EQ(form->AccountField()->currentText(), "201");
    // The drop fills in description and account but posts nothing, so the form is still a new
    // entry.
    EXPECT_EQ(form->EnterButton()->text(), "Enter");
}
