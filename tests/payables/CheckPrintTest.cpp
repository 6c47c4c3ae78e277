// The "Checks to Print" window: created hidden, queueing bank rows dropped
// on it, removing and printing the checks it lists.
#include "payables/CheckPrint.h"
#include "payables/UnpaidBills.h"

#include "app/App.h"
#include "books/JournalModel.h"
#include "ledger/Canvas.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "payables/CheckTemplate.h"
#include "support/BooksDoor.h"
#include "support/PdfPrinting.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace vostan;

namespace {

// Eight cells are given, up to the account title, so these rows carry no job or address. Each test
// row differs in payee, reference and amount.
JournalRow bankRow(const QString& payee, const QString& ref, const QString& amount)
{
    return JournalRow(QStringList{QStringLiteral("3/4/26"), payee, ref, QStringLiteral("5100"),
                                  amount, QString(), QStringLiteral("Bank"),
                                  QStringLiteral("Supplies")});
}

class CheckPrintWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_app = std::make_unique<App>();
        m_ledger = &LedgerWindow::instance();
        m_ledger->Cash()->journal().resetRows(
            test::booksKey(),
            {bankRow(QStringLiteral("Alpha Co"), QStringLiteral("101"), QStringLiteral("10.00")),
             bankRow(QStringLiteral("Beta Inc"), QStringLiteral("102"), QStringLiteral("7.00"))});
        // One check was queued elsewhere before these.
        m_ledger->checkList() = QStringList{QString(), QStringLiteral("3/1/26;99;Earlier")};
        m_ledger->setContentsChanged(false);
    }
    void TearDown() override
    {
        // Both payables windows are closed while the ledger they work on is still open.
        if (CheckPrint* window = CheckPrint::current())
            window->close();
        if (CheckTemplate* window = CheckTemplate::current())
            window->close();
        if (LedgerWindow* window = LedgerWindow::current()) {
            window->setContentsChanged(false);
            window->close();
        }
        // Runs the pending deletions, so that the next test's instance() calls create fresh
        // windows instead of meeting these.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_app.reset();
    }
    // Passes the row's drag text straight to the drop handler, without mouse or drag events. The
    // first call also creates the window, because instance() makes one when none exists.
    void dropBankRow(int row)
    {
        CheckPrint::instance().PrintBin_DropObject(m_ledger->Cash()->journal().row(row).dragText());
    }

    std::unique_ptr<App> m_app;
    LedgerWindow* m_ledger = nullptr;
};

TEST_F(CheckPrintWindow, IsCreatedHiddenAndEmpty)
{
    CheckPrint& window = CheckPrint::instance();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Checks to Print"));
    // The ledger already queues one check, yet the table is empty: the window lists what was
    // dropped on it, not the whole queue.
    EXPECT_EQ(window.PrintBin()->rowCount(), 0);
}

TEST_F(CheckPrintWindow, DroppedBankRowsAreQueuedAndRemovedByTheirOwnItem)
{
    m_ledger->show(); // the bank journal is the journal shown
    dropBankRow(0);
    dropBankRow(1);
    CheckPrint& window = CheckPrint::instance();
    // Asserted, because the next line reads a cell of the second row and would meet a null item if
    // the drop had failed.
    ASSERT_EQ(window.PrintBin()->rowCount(), 2);
    EXPECT_EQ(window.PrintBin()->item(1, 2)->text(), QStringLiteral("Beta Inc"));
    // Dropped checks are appended after what was queued before, written as date, reference and
    // payee.
    EXPECT_EQ(m_ledger->checkList(), (QStringList{QString(), QStringLiteral("3/1/26;99;Earlier"),
                                                  QStringLiteral("3/4/26;101;Alpha Co"),
                                                  QStringLiteral("3/4/26;102;Beta Inc")}));
    EXPECT_EQ(m_ledger->ChecksToPrint()->text(), QStringLiteral("3"));
    EXPECT_TRUE(m_ledger->ContentsChanged());

    // Without a selection the action must leave the queue as it is, here the leading entry and
    // three checks.
    window.BevelButton2_Action(); // nothing selected
    EXPECT_EQ(m_ledger->checkList().size(), 4);

    // Row 0 stands for Alpha Co, not for the item at queue position 1.
    window.PrintBin()->selectRow(0);
    QTest::mouseClick(window.BevelButton2(), Qt::LeftButton);
    EXPECT_EQ(m_ledger->checkList(), (QStringList{QString(), QStringLiteral("3/1/26;99;Earlier"),
                                                  QStringLiteral("3/4/26;102;Beta Inc")}));
    EXPECT_EQ(m_ledger->ChecksToPrint()->text(), QStringLiteral("1"));
}

TEST_F(CheckPrintWindow, PrintPrintsTheSelectedRowsCheck)
{
    m_ledger->show();
    // Bank row 1 is the one row dropped, so it becomes table row 0: Beta Inc with 7.00, which the
    // check spells as "Seven and 00/100".
    dropBankRow(1);
    CheckPrint& window = CheckPrint::instance();
    test::PdfPrinting printing;
    window.PrintBin()->selectRow(0);
    QTest::mouseClick(window.Print(), Qt::LeftButton);
    EXPECT_TRUE(test::pdfText(printing.lastPdf()).contains(QStringLiteral("Seven and 00/100")));
    EXPECT_EQ(window.PrintBin()->rowCount(), 0);
    // The printed check leaves both the table and the queue, found by its own text and not by its
    // row number, so the earlier check stays.
    EXPECT_EQ(m_ledger->checkList(), (QStringList{QString(), QStringLiteral("3/1/26;99;Earlier")}));
    EXPECT_FALSE(m_ledger->TheDot()->isVisible());
}

TEST_F(CheckPrintWindow, DroppedBillIsPaidUnderTheNextCheckNumberAndQueued)
{
    m_ledger->show();
    // A bill as the ledger stores it, and the text its drag carries.
    const QString stored =
        QStringLiteral("2/1/26\tAcme Supply\t1,500.00\t5100\tSupplies\tJob 12\t1 Main St\r"
                       "Boston MA\rThird line");
    m_ledger->unpaidbills() = QStringList{QString(), stored};
    // The drag text is built from the stored item by the same functions that serve a real drag, so
    // the handler has to find the pending bill from that text alone.
    const QString drag = billDragText(billFromItem(stored));
    CheckPrint::instance().PrintBin_DropObject(drag);

    // A reference to the live journal, so the row counts below see what each drop adds.
    const JournalModel& bank = m_ledger->Cash()->journal();
    ASSERT_EQ(bank.rowCount(), 3);
    const JournalRow& check = bank.row(2);
    EXPECT_EQ(check.cell(1), QStringLiteral("Acme Supply"));
    EXPECT_EQ(check.cell(2), QStringLiteral("103")); // highest reference 102, plus one
    // The bill's thousands separator is taken out on the way to the bank: "1,500.00" becomes
    // "1500.00".
    EXPECT_EQ(check.cell(4), QStringLiteral("1500.00"));
    // The first two address lines go to cells 11 and 12.
    EXPECT_EQ(check.cell(11), QStringLiteral("1 Main St"));
    EXPECT_EQ(check.cell(12), QStringLiteral("Boston MA"));
    // Paying takes the bill off the pending list and leaves the leading empty entry, which the
    // count of 0 doesn't include.
    EXPECT_EQ(m_ledger->unpaidbills(), QStringList{QString()});
    EXPECT_EQ(m_ledger->BillsToPay()->text(), QStringLiteral("0"));
    // The date is read from the new row, so the test doesn't depend on which day the payment is
    // given.
    EXPECT_EQ(m_ledger->checkList().last(), check.cell(0) + QStringLiteral(";103;Acme Supply"));
    EXPECT_EQ(CheckPrint::instance().PrintBin()->item(0, 1)->text(), QStringLiteral("103"));

    // The same bill dropped again is no longer pending: nothing is paid twice.
    CheckPrint::instance().PrintBin_DropObject(drag);
    EXPECT_EQ(bank.rowCount(), 3);
    EXPECT_EQ(CheckPrint::instance().PrintBin()->rowCount(), 1);
}

} // namespace
