// The Unpaid Bills window offscreen: loading the bills, Add, Edit and Delete
// with the total and the main window's bill counter, the write-back at
// closing, the date sort, the mailing address from the bank journal, the
// drawer, and a bill paid on the bank journal while the window is open.
#include "payables/Unpaids.h"

#include "BillsFixture.h"

#include "app/App.h"
#include "app/Pictures.h"
#include "books/JournalModel.h"
#include "core/Dates.h"
#include "core/Numbers.h"
#include "ledger/Canvas.h"
#include "ledger/DragData.h"
#include "ledger/LedgerWindow.h"
#include "payables/CheckDrawer.h"
#include "payables/UnpaidBills.h"
#include "support/BooksDoor.h"
#include "support/DialogResponder.h"
#include "support/PdfPrinting.h"
#include "support/QtPrinters.h"
#include "support/StateRoutes.h"
#include "support/TypedAmountCases.h"
#include "support/TypedDateCases.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace vostan;

namespace {

class UnpaidsWindow : public test::BillsFixture {
protected:
    // How many listed bills carry that date text.
    static long dated(const Unpaids& window, const QString& date)
    {
        const std::vector<Bill> bills = window.bills();
        return std::count_if(bills.begin(), bills.end(),
                             [&](const Bill& bill) { return bill.date == date; });
    }

    static void fillEntry(Unpaids& window, const QString& payee, const QString& account,
                          const QString& amount)
    {
        window.Description()->setCurrentText(payee);
        window.AccountField()->setCurrentText(account);
        window.Amount()->setFocus();
        QTest::keyClicks(window.Amount(), amount);
    }
};

} // namespace

TEST_F(UnpaidsWindow, OpensWithTheStoredBillsAndTheirTotal)
{
    m_main->unpaidbills() = QStringList{QString(), "1/15/21\tA\t1,234.50\t601\tRent\t\t",
                                        "1/10/21\tB\t.50\t602\tPhone\tmemo"};
    m_main->checkList() = QStringList{QString(), "1/2/21;1001;Acme"};
    Unpaids::Show();
    Unpaids& window = Unpaids::instance();
    EXPECT_EQ(window.windowTitle(), "Unpaid Bills");
    ASSERT_EQ(window.bills().size(), 2u);
    EXPECT_EQ(window.bills()[1].memo, "memo");
    EXPECT_EQ(window.StaticText1()->text(), "Total Items Pending:  1,235.00");
    EXPECT_EQ(window.StaticText11()->text(), "Checks to Print");
    ASSERT_EQ(window.PrintBin()->rowCount(), 1);
    EXPECT_EQ(window.PrintBin()->item(0, 1)->text(), "1001");

    window.close(); // no change: nothing written
    EXPECT_FALSE(m_main->ContentsChanged());
    EXPECT_EQ(m_main->unpaidbills().size(), 3);
}

TEST_F(UnpaidsWindow, AddEditAndDeleteKeepTheTotalAndTheCounter)
{
    Unpaids::Show();
    Unpaids& window = Unpaids::instance();
    EXPECT_FALSE(window.PushButton2()->isEnabled());
    fillEntry(window, "Acme", "611", "1234.5");
    EXPECT_TRUE(window.PushButton2()->isEnabled());
    window.Memo()->setText("J-17");
    window.PushButton2()->click();
    ASSERT_EQ(window.bills().size(), 1u);
    EXPECT_EQ(window.bills()[0],
              (Bill{window.DateField()->text(), "Acme", "J-17", "1,234.50", "611", "", ""}));
    EXPECT_EQ(window.StaticText1()->text(), "Total Items Pending:  1,234.50");
    EXPECT_EQ(m_main->BillsToPay()->text(), "1");
    EXPECT_FALSE(m_main->PayDot()->isHidden());
    EXPECT_FALSE(window.PushButton2()->isEnabled());

    window.ListBox1()->selectRow(0);
    EXPECT_TRUE(window.PushButton3()->isEnabled());
    window.PushButton3()->click(); // Edit
    EXPECT_EQ(window.Amount()->text(), "1234.50");
    EXPECT_EQ(window.Description()->currentText(), "Acme");
    EXPECT_EQ(window.ListBox1()->rowCount(), 0);
    EXPECT_EQ(m_main->BillsToPay()->text(), "0");
    EXPECT_TRUE(m_main->PayDot()->isHidden());
    window.PushButton2()->click();
    EXPECT_EQ(window.bills()[0].amount, "1,234.50");

    window.ListBox1()->selectRow(0);
    {
        test::DialogResponder answers{test::DialogResponder::pressButton(QStringLiteral("Delete"))};
        window.PushButton4()->click(); // Delete
    }
    EXPECT_EQ(window.ListBox1()->rowCount(), 0);
    EXPECT_EQ(window.StaticText1()->text(), "Total Items Pending:  .00");
    EXPECT_TRUE(window.ContentsChanged());
}

// Mended: a bill amount that did not read was listed as .00 (or as its
// leading number), and its check later written for that figure.
TEST_F(UnpaidsWindow, AddRefusesABillAmountThatDoesNotRead)
{
    Unpaids::Show();
    Unpaids& window = Unpaids::instance();
    for (const QString& junk : test::unreadableAmounts()) {
        window.Description()->setCurrentText("Acme");
        window.AccountField()->setCurrentText("611");
        window.Amount()->setText(junk);
        ASSERT_TRUE(window.PushButton2()->isEnabled());
        test::DialogResponder responder{test::DialogResponder::acknowledge()};
        window.PushButton2()->click();
        EXPECT_EQ(responder.last().text, unreadableAmountMessage("bill", junk));
        EXPECT_TRUE(window.bills().empty()) << junk.toStdString();
        EXPECT_EQ(window.Amount()->text(), junk) << "kept for the user to put right";
    }
    const std::pair<const char*, const char*> read[] = {
        {"(50.00)", "-50.00"}, {"1,234.50", "1,234.50"}, {"-3", "-3.00"}};
    for (const auto& [typed, listed] : read) {
        window.Description()->setCurrentText("Acme");
        window.AccountField()->setCurrentText("611");
        window.Amount()->setText(QString::fromLatin1(typed));
        window.PushButton2()->click();
        ASSERT_FALSE(window.bills().empty()) << typed;
        EXPECT_EQ(window.bills().back().amount, listed);
    }
}

// Mended: a bill's date was kept as typed, whether or not it named a day,
// and a bill whose date did not read sorted before every other.
TEST_F(UnpaidsWindow, AddReadsTheTypedDateAsOneDayOrRefusesIt)
{
    Unpaids::Show();
    Unpaids& window = Unpaids::instance();
    for (const test::LocaleDates& locale : test::typedDatesByLocale()) {
        const test::PinnedLocale pinned(locale.locale);
        for (const test::TypedDate& c : locale.cases) {
            SCOPED_TRACE((locale.locale.name() + " \"" + c.typed + "\"").toStdString());
            const size_t before = window.bills().size();
            window.DateField()->setText(c.typed);
            window.Description()->setCurrentText("Acme");
            window.AccountField()->setCurrentText("611");
            window.Amount()->setText("12.50");
            if (!window.PushButton2()->isEnabled()) {
                EXPECT_TRUE(c.typed.isEmpty()) << "only an empty date leaves Add off";
                continue;
            }
            const long shownBefore = c.day.isValid() ? dated(window, shownDate(c.day)) : 0;
            test::DialogResponder responder;
            if (!c.day.isValid())
                responder.queue(test::DialogResponder::acknowledge());
            window.PushButton2()->click();
            if (c.day.isValid()) {
                ASSERT_EQ(window.bills().size(), before + 1);
                EXPECT_EQ(dated(window, shownDate(c.day)), shownBefore + 1);
                continue;
            }
            ASSERT_EQ(responder.requests().size(), 1u);
            EXPECT_EQ(responder.last().text, unreadableDateMessage("Date", c.typed));
            EXPECT_EQ(window.bills().size(), before);
            EXPECT_EQ(window.DateField()->text(), c.typed) << "kept for the user to put right";
        }
    }
}

TEST_F(UnpaidsWindow, ClosingAfterAChangeWritesTheBillsBackInListOrder)
{
    m_main->unpaidbills() =
        QStringList{QString(), "1/15/21\tA\t1.00\t601\tRent\t\t12 Main St\rSpringfield",
                    "1/10/21\tB\t.50\t602\tPhone\t\t"};
    Unpaids::Show();
    Unpaids& window = Unpaids::instance();
    EXPECT_TRUE(window.ListBox1_SortColumn(0));
    EXPECT_EQ(window.bills()[0].payee, "B");
    EXPECT_EQ(window.bills()[1].mailing, "12 Main St\rSpringfield");
    window.close();
    EXPECT_EQ(m_main->unpaidbills(),
              (QStringList{QString(), "1/10/21\tB\t.50\t602\tPhone\t\t",
                           "1/15/21\tA\t1.00\t601\tRent\t\t12 Main St\rSpringfield"}));
    EXPECT_TRUE(m_main->ContentsChanged());
}

TEST_F(UnpaidsWindow, MailTakesTheAddressOfThePayeesLatestBankRowWithAStreet)
{
    addBankRow("Acme", "1001", "10.00", QString(), "1 Old Rd", "Oldtown");
    addBankRow("ACME", "1001", "10.00", QString(), "2 New Rd", "Newtown");
    addBankRow("acme");
    Unpaids::Show();
    Unpaids& window = Unpaids::instance();
    window.Description()->setCurrentText("Acme");
    window.CheckBox1()->setChecked(true);
    EXPECT_EQ(window.AddressField()->toPlainText(), "2 New Rd\nNewtown");
    EXPECT_TRUE(window.AddressField()->isEnabled());
    window.CheckBox1()->setChecked(false);
    EXPECT_TRUE(window.AddressField()->toPlainText().isEmpty());
    EXPECT_FALSE(window.AddressField()->isEnabled());
}

// The mail box acts whichever way it is ticked.
TEST_F(UnpaidsWindow, MailFollowsTheBoxWhicheverWayItIsTicked)
{
    addBankRow("Acme", "1001", "10.00", QString(), "2 New Rd", "Newtown");
    Unpaids::Show();
    Unpaids& window = Unpaids::instance();
    window.Description()->setCurrentText("Acme");
    for (const test::Route route : test::kEveryRoute) {
        const std::string how = test::routeName(route);
        test::setState(*window.CheckBox1(), true, route);
        EXPECT_EQ(window.AddressField()->toPlainText(), "2 New Rd\nNewtown") << how;
        test::setState(*window.CheckBox1(), false, route);
        EXPECT_TRUE(window.AddressField()->toPlainText().isEmpty()) << how;
    }
}

// Mended fault: loading a bill that has its own address ticked the mail box
// by code, which replaced that address by the payee's from the bank journal.
TEST_F(UnpaidsWindow, AnEditedBillKeepsItsOwnAddress)
{
    addBankRow("Acme", "1001", "10.00", QString(), "2 New Rd", "Newtown");
    m_main->unpaidbills() =
        QStringList{QString(), "1/15/21\tAcme\t1.00\t601\tRent\t\t9 Bill St\rBilltown"};
    Unpaids::Show();
    Unpaids& window = Unpaids::instance();
    ASSERT_EQ(window.bills().size(), 1u);
    window.ListBox1()->selectRow(0);
    window.PushButton3()->click(); // Edit
    EXPECT_TRUE(window.CheckBox1()->isChecked());
    EXPECT_EQ(window.AddressField()->toPlainText(), "9 Bill St\nBilltown");
}

TEST_F(UnpaidsWindow, ABillPaidOnTheBankJournalLeavesTheOpenList)
{
    m_main->unpaidbills() = QStringList{QString(), "1/15/21\tA\t1.00\t601\tRent\t\t",
                                        "1/10/21\tB\t.50\t602\tPhone\t\t"};
    Unpaids::Show();
    Unpaids& window = Unpaids::instance();
    window.ListBox1()->selectRow(1);
    const QString drag = billDragText(window.ListBox1()->bill(1));
    EXPECT_GE(m_main->payBill(drag), 0);
    EXPECT_EQ(window.ListBox1()->rowCount(), 1);
    EXPECT_EQ(m_main->unpaidBillCount(), 1);
    EXPECT_EQ(window.StaticText1()->text(), "Total Items Pending:  1.00");
    EXPECT_TRUE(window.ContentsChanged());
    EXPECT_EQ(m_main->payBill(drag), -1);
}

// Mended fault: a bill paid by a drag left the pending bills apart from the
// check that pays it, so a check refused part way left the bill neither
// pending nor paid; the bill now leaves with its check or not at all.
TEST_F(UnpaidsWindow, ADraggedBillWhoseCheckIsRefusedStaysPending)
{
    const QStringList pending{QString(), "1/15/21\tAcme\t25.00\t601\tRent\t\t",
                              "1/10/21\tB\t.50\t602\tPhone\t\t"};
    const QString drag = billDragText(billFromItem(pending.at(1)));
    LedgerData& data = m_main->data();
    for (const bool listOpen : {false, true}) {
        SCOPED_TRACE(listOpen ? "Unpaid Bills open" : "Unpaid Bills closed");
        m_main->unpaidbills() = pending;
        if (listOpen)
            Unpaids::Show();
        const int bankRows = bank().rowCount();
        // The check's bank row is refused as it goes in.
        data.setStepCheck(test::booksKey(), [&data, bankRows] {
            if (data.journal(JournalKind::Cash).rowCount() > bankRows)
                throw std::runtime_error("refused");
        });
        EXPECT_THROW(m_main->payBill(drag), std::runtime_error);
        data.setStepCheck(test::booksKey(), {});
        EXPECT_EQ(bank().rowCount(), bankRows);
        EXPECT_EQ(m_main->unpaidbills(), pending);
        EXPECT_EQ(m_main->unpaidBillCount(), 2);
        if (listOpen) {
            EXPECT_EQ(Unpaids::instance().bills().size(), 2u);
        }

        // Kept, the bill goes with its check, and the icon counts the one left.
        ASSERT_EQ(m_main->payBill(drag), bankRows);
        EXPECT_EQ(m_main->unpaidbills(), (QStringList{QString(), pending.at(2)}));
        EXPECT_EQ(m_main->unpaidBillCount(), 1);
        EXPECT_EQ(m_main->BillsToPay()->text(), "1");
    }
}

TEST_F(UnpaidsWindow, DrawerButtonsRemoveAndPrintTheQueuedChecks)
{
    // The drawer's buttons used to do nothing.
    test::PdfPrinting printing;
    addBankRow("Acme");
    m_main->checkList() = QStringList{QString(), "1/5/21;1001;Acme", "1/6/21;1002;Other"};
    Unpaids::Show();
    Unpaids& window = Unpaids::instance();
    auto* print = window.findChild<QPushButton*>(QStringLiteral("Print"));
    auto* remove = window.findChild<QPushButton*>(QStringLiteral("BevelButton5"));
    ASSERT_TRUE(print && remove);

    window.PrintBin()->selectRow(1);
    remove->click();
    EXPECT_EQ(m_main->checkList(), (QStringList{QString(), "1/5/21;1001;Acme"}));
    EXPECT_EQ(window.PrintBin()->rowCount(), 1);

    window.PrintBin()->selectRow(0);
    print->click();
    EXPECT_TRUE(test::pdfText(printing.lastPdf()).contains(QStringLiteral("Ten and 00/100")));
    EXPECT_EQ(m_main->checkList(), QStringList{QString()});
    EXPECT_EQ(window.PrintBin()->rowCount(), 0);
    EXPECT_FALSE(m_main->TheDot()->isVisibleTo(m_main));
}

TEST_F(UnpaidsWindow, BillDroppedOnTheDrawerIsPaidAndQueued)
{
    m_main->unpaidbills() = QStringList{QString(), "1/15/21\tAcme\t25.00\t601\tRent\t\t"};
    m_main->checkList() = QStringList{QString()};
    Unpaids::Show();
    Unpaids& window = Unpaids::instance();
    const QString drag = billDragText(window.ListBox1()->bill(0));

    // Not taken while the drawer lists paychecks.
    window.StaticText11()->setText(QStringLiteral("Paychecks to Print"));
    window.Canvas2()->PrintBin_DropObject(drag);
    EXPECT_EQ(window.bills().size(), 1u);
    window.StaticText11()->setText(QStringLiteral("Checks to Print"));

    // The bill is paid as the next check and queued; the window stays open.
    window.Canvas2()->PrintBin_DropObject(drag);
    ASSERT_EQ(Unpaids::current(), &window);
    EXPECT_TRUE(window.bills().empty());
    const JournalModel& bank = m_main->data().journal(JournalKind::Cash);
    ASSERT_EQ(bank.rowCount(), 1);
    EXPECT_EQ(bank.row(0).cell(1), QStringLiteral("Acme"));
    EXPECT_EQ(bank.row(0).cell(Col::Ref), QStringLiteral("1")); // a new ledger's first check
    ASSERT_EQ(window.PrintBin()->rowCount(), 1);
    EXPECT_EQ(m_main->checkList().size(), 2);
    EXPECT_EQ(m_main->checkList().at(1), bank.row(0).cell(0) + ";" + bank.row(0).cell(2) + ";Acme");
    EXPECT_EQ(m_main->ChecksToPrint()->text(), QStringLiteral("1"));
    EXPECT_EQ(m_main->unpaidbills(), QStringList{QString()});

    // A bank-journal row is queued too, and then the window closes.
    m_main->setDropItem(QStringLiteral("fromCashJournal"));
    window.Canvas2()->PrintBin_DropObject(bank.row(0).dragText());
    EXPECT_EQ(m_main->checkList().size(), 3);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Unpaids::current(), nullptr);
}

TEST_F(UnpaidsWindow, BillsReachTheLedgerAtEveryChangeSoASaveKeepsThem)
{
    // The bills used to reach the main window only when the window closed:
    // a save while it was open stored the bills as they were at its opening,
    // a paid bill as unpaid, and lost one taken into the entry row by Edit.
    QStringList saved;
    LedgerWindow::setLedgerWriter([&](LedgerWindow& ledger, const QString&) {
        saved = ledger.unpaidbills();
        return true;
    });
    m_main->Document() = QStringLiteral("/tmp/never-written.ldg");
    m_main->unpaidbills() = QStringList{QString(), "1/15/21\tA\t1.00\t601\tRent\t\t"};
    Unpaids::Show();
    Unpaids& window = Unpaids::instance();
    fillEntry(window, "Baker", "602", "2");
    window.PushButton2()->click();
    EXPECT_TRUE(m_main->ContentsChanged());
    ASSERT_TRUE(m_main->SaveFile(QString(), false));
    EXPECT_EQ(saved, (QStringList{QString(), "1/15/21\tA\t1.00\t601\tRent\t\t",
                                  window.DateField()->text() + "\tBaker\t2.00\t602\t\t\t"}));

    // The bill being edited stays stored where it stood until Add.
    window.ListBox1()->selectRow(0);
    window.editEntry();
    EXPECT_EQ(window.ListBox1()->rowCount(), 1);
    ASSERT_TRUE(m_main->SaveFile(QString(), false));
    EXPECT_EQ(saved.value(1), "1/15/21\tA\t1.00\t601\tRent\t\t");
    // Closing before Add keeps it as well; the next opening lists it again.
    window.close();
    EXPECT_EQ(m_main->unpaidbills().size(), 3);
    Unpaids& again = Unpaids::instance();
    EXPECT_EQ(again.bills().size(), 2u);
    EXPECT_EQ(again.bills()[0].payee, "A");

    // A bill paid while the window is open is stored as paid.
    again.ListBox1()->selectRow(0);
    const QString drag = billDragText(again.ListBox1()->bill(0));
    EXPECT_GE(m_main->payBill(drag), 0);
    ASSERT_TRUE(m_main->SaveFile(QString(), false));
    EXPECT_EQ(saved.size(), 2);
    EXPECT_TRUE(saved.value(1).contains("Baker"));
    LedgerWindow::setLedgerWriter({});
}

TEST_F(UnpaidsWindow, DeleteAsksBeforeItRemovesTheBill)
{
    // Delete used to remove the bill without asking.
    m_main->unpaidbills() = QStringList{QString(), "1/15/21\tA\t1.00\t601\tRent\t\t"};
    Unpaids::Show();
    Unpaids& window = Unpaids::instance();
    window.ListBox1()->selectRow(0);
    {
        test::DialogResponder answers{test::DialogResponder::pressButton(QStringLiteral("Cancel"))};
        window.PushButton4()->click();
        ASSERT_EQ(answers.requests().size(), 1u);
        EXPECT_TRUE(answers.last().labels.contains("Delete this bill?"));
    }
    EXPECT_EQ(window.ListBox1()->rowCount(), 1);
    EXPECT_EQ(m_main->unpaidbills().size(), 2);
    {
        test::DialogResponder answers{test::DialogResponder::pressButton(QStringLiteral("Delete"))};
        window.PushButton4()->click();
    }
    EXPECT_EQ(window.ListBox1()->rowCount(), 0);
    EXPECT_EQ(m_main->unpaidbills(), QStringList{QString()});
    EXPECT_EQ(m_main->BillsToPay()->text(), "0");
}

TEST_F(UnpaidsWindow, PayeeAndAccountCompleteFromTheBankJournalAndTheChart)
{
    addBankRow("Acme Supply");
    addBankRow("ACME SUPPLY");
    addBankRow("Acme Tools");
    m_main->data().Chart.AccountChart.rows(test::booksKey()) = {
        ChartRow{"101", "Cash", false, {}}, ChartRow{"102", "Petty Cash", false, {}},
        ChartRow{"601", "Supplies", false, {}}, ChartRow{"110", "Receivables", false, {}}};
    Unpaids::Show();
    Unpaids& window = Unpaids::instance();

    window.Description()->setFocus();
    QTest::keyClicks(window.Description(), "acme s");
    // Completed inline as the bank journal spells it, the completed part
    // selected.
    EXPECT_EQ(window.Description()->currentText(), "Acme Supply");
    EXPECT_EQ(window.Description()->lineEdit()->selectedText(), "upply");
    EXPECT_EQ(window.namechars(), "Acme s");
    QTest::keyClick(window.Description(), Qt::Key_Backspace); // takes the completion away
    EXPECT_EQ(window.Description()->currentText(), "Acme S");
    ASSERT_EQ(window.Description()->count(), 1);
    EXPECT_EQ(window.Description()->itemText(0), "Acme Supply");
    Q_EMIT window.Description()->textActivated(QStringLiteral("Acme Supply"));
    // The latest row's account, and its title over the chart's.
    EXPECT_EQ(window.AccountField()->currentText(), "601");
    EXPECT_EQ(window.TitleField()->text(), "Office supplies");
    window.Description()->setCurrentText(QString());
    EXPECT_EQ(window.Description()->count(), 0);

    window.AccountField()->setCurrentText("10");
    EXPECT_EQ(window.AccountField()->count(), 2);
    EXPECT_EQ(window.AccountField()->itemText(1), "Petty Cash");
    EXPECT_EQ(window.TitleField()->text(), "");
    EXPECT_EQ(window.AccountField()->currentText(), "10"); // what was typed stays
    window.AccountField()->setCurrentText("101");
    EXPECT_EQ(window.TitleField()->text(), "Cash");
    // A title typed or chosen becomes its account's number.
    window.AccountField()->setCurrentText("petty cash");
    EXPECT_EQ(window.AccountField()->currentText(), "102");
    EXPECT_EQ(window.TitleField()->text(), "Petty Cash");
    window.AccountField()->setCurrentText("101-1"); // no number, no title: nothing changes
    EXPECT_EQ(window.TitleField()->text(), "Petty Cash");
}

TEST_F(UnpaidsWindow, RowsTakeTheColourOfTheirAccountClass)
{
    m_app->preferences().transactionColors = QStringList(10);
    m_app->preferences().transactionColors[0] = QStringLiteral("colorsOn");
    m_app->preferences().transactionColors[6] = QStringLiteral("10,20,30");
    m_app->preferences().transactionColors[1] = QStringLiteral("200,100,50");
    m_main->unpaidbills() =
        QStringList{QString(), "1/15/21\tA\t1.00\t611\tRent\t\t", "1/10/21\tB\t.50\t101\tCash\t\t"};
    Unpaids::Show();
    Unpaids& window = Unpaids::instance();
    EXPECT_EQ(window.ListBox1()->item(0, 1)->background().color(), QColor(10, 20, 30));
    EXPECT_EQ(window.ListBox1()->item(1, 3)->background().color(), QColor(200, 100, 50));
}

TEST_F(UnpaidsWindow, MovingARowByDragKeepsTheNewOrder)
{
    m_main->unpaidbills() =
        QStringList{QString(), "1/15/21\tA\t1.00\t601\tRent\t\t", "1/10/21\tB\t.50\t602\tPhone\t\t",
                    "1/11/21\tC\t.75\t603\tPower\t\t"};
    Unpaids::Show();
    Unpaids& window = Unpaids::instance();
    window.ListBox1()->moveBill(0, 3); // the first row dropped below the last
    Q_EMIT window.ListBox1()->rowsReordered();
    EXPECT_EQ(window.bills()[2].payee, "A");
    EXPECT_TRUE(window.ContentsChanged());
    EXPECT_TRUE(m_main->unpaidbills().value(3).startsWith("1/15/21\tA"));
    EXPECT_TRUE(m_main->ContentsChanged());
}

TEST_F(UnpaidsWindow, ListsTakeTheJournalsTextSize)
{
    m_main->windowSettings() = QStringLiteral("a\tb\tc\t12.9\te");
    Unpaids::Show();
    Unpaids& window = Unpaids::instance();
    EXPECT_EQ(window.ListBox1()->font().pixelSize(), 12);
    EXPECT_EQ(window.PrintBin()->font().pixelSize(), 12);
    EXPECT_EQ(window.ListBox1()->verticalHeader()->defaultSectionSize(), 18);
}

TEST_F(UnpaidsWindow, EscapeClosesTheWindowAndTheBillsIconGetsItsPictureBack)
{
    Unpaids::Show();
    EXPECT_EQ(m_main->Canvas5()->backdrop().cacheKey(), Pictures::unpaidDim().cacheKey());
    QTest::keyClick(&Unpaids::instance(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Unpaids::current(), nullptr);
    EXPECT_EQ(m_main->Canvas5()->backdrop().toImage(), Pictures::unpaid().toImage());
}

TEST_F(UnpaidsWindow, ADraggedBillCarriesItsDragTextUnderTheProgramsOwnType)
{
    // The list used to drag plain text, which no receiver of this program
    // takes.
    m_main->unpaidbills() = QStringList{
        QString(), "3/1/21\tAcme Supply\t1,234.50\t611\tSupplies\tJ-17\t12 Main St\rSpringfield"};
    Unpaids::Show();
    const std::unique_ptr<QMimeData> data(Unpaids::instance().ListBox1()->dragData(0));
    EXPECT_EQ(dragText(data.get()),
              QStringLiteral("3/1/21\tAcme Supply\tJ-17\t1234.50\t611\t"
                             "Supplies\t12 Main St\rSpringfield\tfrom unpaids"));
    EXPECT_FALSE(data->hasText());
}

TEST_F(UnpaidsWindow, ABankRowDroppedOnTheDrawerListIsQueuedByItsOwnCells)
{
    // The drawer used to take the drag source's marker for the dropped
    // text and queued a check dated "fromCashJournal".
    addBankRow("Landlord", "1010", "500.00");
    m_main->checkList() = QStringList{QString()};
    Unpaids::Show();
    QWidget* list = Unpaids::instance().PrintBin()->viewport();
    m_main->setDropItem(QStringLiteral("fromCashJournal"));
    const std::unique_ptr<QMimeData> data(makeDragData(bank().row(0).dragText()));
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data.get(), Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(list, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list, &drop);
    EXPECT_EQ(m_main->checkList(), (QStringList{QString(), "1/5/21;1010;Landlord"}));
    EXPECT_TRUE(m_app->aDropItem.isEmpty());
    EXPECT_EQ(Unpaids::current(), nullptr); // the window closes after a journal row
}
