// The Unpaid Bills window offscreen: loading the bills, Add, Edit and Delete
// with the total and the main window's bill counter, the write-back at
// closing, the date sort, the mailing address from the bank journal, the
// drawer, and a bill paid on the bank journal while the window is open.
#include "payables/Unpaids.h"

#include "app/App.h"
#include "core/Numbers.h"
#include "ledger/Canvas.h"
#include "ledger/JournalModel.h"
#include "ledger/LedgerWindow.h"
#include "payables/CheckDrawer.h"
#include "payables/UnpaidBills.h"
#include "support/DialogResponder.h"
#include "support/PdfPrinting.h"
#include "support/StateRoutes.h"
#include "support/TypedAmountCases.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace vostan;

namespace {

class UnpaidsWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_app = std::make_unique<App>();
        m_main = &LedgerWindow::instance();
        m_main->setContentsChanged(false);
    }
    void TearDown() override
    {
        if (Unpaids* window = Unpaids::current())
            window->close();
        if (LedgerWindow* window = LedgerWindow::current()) {
            window->setContentsChanged(false);
            window->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_app.reset();
    }
    void addBankRow(const QString& description, const QString& street, const QString& city)
    {
        QStringList cells(13);
        cells[Col::Date] = QStringLiteral("1/5/21");
        cells[Col::Description] = description;
        cells[Col::Ref] = QStringLiteral("1001");
        cells[Col::Acct] = QStringLiteral("601");
        cells[Col::Debit] = QStringLiteral("10.00");
        cells[Col::Jnl] = QStringLiteral("Bank");
        cells[11] = street;
        cells[12] = city;
        m_main->data().journal(JournalKind::Cash).appendRow(JournalRow(cells));
    }
    static void fillEntry(Unpaids& window, const QString& payee, const QString& account,
                          const QString& amount)
    {
        window.Description()->setCurrentText(payee);
        window.AccountField()->setCurrentText(account);
        window.Amount()->setFocus();
        QTest::keyClicks(window.Amount(), amount);
    }

    std::unique_ptr<App> m_app;
    LedgerWindow* m_main = nullptr;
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
    window.PushButton4()->click(); // Delete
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
    addBankRow("Acme", "1 Old Rd", "Oldtown");
    addBankRow("ACME", "2 New Rd", "Newtown");
    addBankRow("acme", "", "");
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
    addBankRow("Acme", "2 New Rd", "Newtown");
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
    addBankRow("Acme", "2 New Rd", "Newtown");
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
    EXPECT_TRUE(m_main->removeUnpaidBill(drag.left(drag.lastIndexOf(u'\t'))));
    EXPECT_EQ(window.ListBox1()->rowCount(), 1);
    EXPECT_EQ(m_main->unpaidBillCount(), 1);
    EXPECT_EQ(window.StaticText1()->text(), "Total Items Pending:  1.00");
    EXPECT_TRUE(window.ContentsChanged());
    EXPECT_FALSE(m_main->removeUnpaidBill(drag.left(drag.lastIndexOf(u'\t'))));
}

TEST_F(UnpaidsWindow, DrawerButtonsRemoveAndPrintTheQueuedChecks)
{
    // The drawer's buttons used to do nothing.
    test::PdfPrinting printing;
    addBankRow(QStringLiteral("Acme"), QString(), QString());
    m_main->checkList() = QStringList{QString(), "1/5/21;1001;Acme", "1/6/21;1002;Other"};
    Unpaids::Show();
    Unpaids& window = Unpaids::instance();
    auto* print = window.findChild<QToolButton*>(QStringLiteral("Print"));
    auto* remove = window.findChild<QToolButton*>(QStringLiteral("BevelButton5"));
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
    EXPECT_FALSE(dropOnCheckDrawer(*window.PrintBin(), QStringLiteral("Paychecks to Print"), drag));
    EXPECT_EQ(window.bills().size(), 1u);

    // The bill is paid as the next check and queued; the window stays open.
    EXPECT_FALSE(dropOnCheckDrawer(*window.PrintBin(), window.StaticText11()->text(), drag));
    EXPECT_TRUE(window.bills().empty());
    const JournalModel& bank = m_main->data().journal(JournalKind::Cash);
    ASSERT_EQ(bank.rowCount(), 1);
    EXPECT_EQ(bank.row(0).cell(1), QStringLiteral("Acme"));
    ASSERT_EQ(window.PrintBin()->rowCount(), 1);
    EXPECT_EQ(m_main->checkList().size(), 2);
    EXPECT_EQ(m_main->checkList().at(1), bank.row(0).cell(0) + ";" + bank.row(0).cell(2) + ";Acme");
    EXPECT_EQ(m_main->ChecksToPrint()->text(), QStringLiteral("1"));

    // A bank-journal row is queued too, and then the window closes.
    EXPECT_TRUE(dropOnCheckDrawer(*window.PrintBin(), window.StaticText11()->text(),
                                  bank.row(0).dragText()));
    EXPECT_EQ(m_main->checkList().size(), 3);
}
