// The main window's bills and checks-to-print icons: a bill dropped to be
// printed is paid into the bank journal and its check queued, journal rows
// are queued, a description or a purchases credit starts a bill, and the
// icons are buttons for the mouse, the keyboard and assistive technology.
#include "BillsFixture.h"

#include "app/App.h"
#include "app/Pictures.h"
#include "books/JournalModel.h"
#include "core/Dates.h"
#include "ledger/Canvas.h"
#include "ledger/DragData.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "payables/CheckDrawer.h"
#include "payables/UnpaidBills.h"
#include "payables/Unpaids.h"
#include "support/BooksDoor.h"
#include "support/DialogResponder.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QComboBox>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace vostan;

namespace {

class ToolbarIcons : public test::BillsFixture {
protected:
    // Drops text of this program's own drags on a control, as the toolkit
    // delivers a drop.
    static void drop(QWidget* target, const QString& text)
    {
        QMimeData* data = makeDragData(text);
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent dropped(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
        delete data;
    }
    static bool sameLook(const Canvas* canvas, const QPixmap& picture)
    {
        return canvas->backdrop().toImage() == picture.toImage();
    }
    static void pressThroughAccessibility(QWidget* control)
    {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(accessible, nullptr);
        ASSERT_NE(accessible->actionInterface(), nullptr);
        accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
};

} // namespace

TEST_F(ToolbarIcons, ABillDroppedOnTheChecksIconIsPaidAsTheNextCheckAndQueued)
{
    addBankRow("Landlord", "1010", "500.00");
    addBankRow("Phone Co", "1002", "20.00");
    addBankRow("Deposit", "Dep", QString());
    m_main->unpaidbills() = QStringList{
        QString(), "2/1/21\tOther\t9.00\t602\tPhone\t\t",
        "3/1/21\tAcme Supply\t1,234.50\t611\tSupplies\tJ-17\t12 Main St\rSpringfield\rUSA"};
    m_main->checkList() = QStringList{QString()};
    Unpaids::Show();
    Unpaids& window = Unpaids::instance();
    // The row selected is not the one dragged: the bill paid is the dropped
    // one, found by its own data (the selected row used to be the one paid).
    window.ListBox1()->selectRow(0);
    drop(m_main->Canvas1(), billDragText(window.ListBox1()->bill(1)));

    ASSERT_EQ(bank().rowCount(), 4);
    const JournalRow& check = bank().row(3);
    EXPECT_EQ(check.cell(Col::Date), shortDate(QDate::currentDate()));
    EXPECT_EQ(check.cell(Col::Description), "Acme Supply");
    // The highest check number plus one, not the bottom-most (1003).
    EXPECT_EQ(check.cell(Col::Ref), "1011");
    EXPECT_EQ(check.cell(Col::Acct), "611");
    EXPECT_EQ(check.cell(Col::Debit), "1234.50");
    EXPECT_EQ(check.cell(Col::Jnl), "Bank");
    EXPECT_EQ(check.cell(Col::Title), "Supplies");
    EXPECT_EQ(check.cell(Col::JobNumber), "J-17");
    EXPECT_EQ(check.cell(11), "12 Main St");
    EXPECT_EQ(check.cell(12), "Springfield");

    ASSERT_EQ(window.bills().size(), 1u);
    EXPECT_EQ(window.bills()[0].payee, "Other");
    EXPECT_EQ(m_main->unpaidbills().size(), 2);
    EXPECT_EQ(m_main->BillsToPay()->text(), "1");
    EXPECT_EQ(m_main->checkList(),
              (QStringList{QString(), check.cell(Col::Date) + ";1011;Acme Supply"}));
    ASSERT_EQ(window.PrintBin()->rowCount(), 1);
    EXPECT_EQ(window.PrintBin()->item(0, 1)->text(), "1011");
    EXPECT_EQ(m_main->ChecksToPrint()->text(), "1");
    EXPECT_TRUE(m_main->TheDot()->isVisibleTo(m_main));
    EXPECT_TRUE(m_main->ContentsChanged());
    // The window stays open; both markers are cleared.
    EXPECT_EQ(Unpaids::current(), &window);
    EXPECT_FALSE(m_app->aCheckToPrint.has_value());
    EXPECT_TRUE(m_app->aDropItem.isEmpty());
    EXPECT_TRUE(sameLook(m_main->Canvas1(), Pictures::LaserCheck()));

    // The same bill dropped again is no longer pending: nothing more.
    drop(m_main->Canvas1(), billDragText(Bill{"3/1/21", "Acme Supply", "J-17", "1,234.50", "611",
                                              "Supplies", "12 Main St\rSpringfield\rUSA"}));
    EXPECT_EQ(bank().rowCount(), 4);
    EXPECT_EQ(m_main->checkList().size(), 2);
}

TEST_F(ToolbarIcons, ABillPaidWithTheWindowClosedLeavesTheLedgersBills)
{
    m_main->unpaidbills() = QStringList{QString(), "3/1/21\tAcme\t5.00\t611\tSupplies\t\t"};
    m_app->aCheckToPrint = billDragText(billFromItem(m_main->unpaidbills().at(1)));
    m_main->addToCheckprint();
    EXPECT_EQ(m_main->unpaidbills(), QStringList{QString()});
    ASSERT_EQ(bank().rowCount(), 1);
    EXPECT_EQ(bank().row(0).cell(Col::Ref), "1"); // a new ledger starts at 1
    EXPECT_EQ(m_main->checkList().size(), 2);
    EXPECT_TRUE(m_main->PayDot()->isHidden());
}

TEST_F(ToolbarIcons, JournalRowsDroppedOnTheChecksIconAreQueuedAndTheWindowCloses)
{
    addBankRow("Landlord", "1010", "500.00");
    m_main->checkList() = QStringList{QString()};
    m_main->paycheckList() = QStringList{QString()};
    Unpaids::Show();

    // A bank-journal row: queued as a check, twice when dropped twice.
    for (int time = 0; time < 2; ++time) {
        m_main->setDropItem(QStringLiteral("fromCashJournal"));
        drop(m_main->Canvas1(), bank().row(0).dragText());
    }
    EXPECT_EQ(m_main->checkList(),
              (QStringList{QString(), "1/5/21;1010;Landlord", "1/5/21;1010;Landlord"}));
    EXPECT_EQ(m_main->ChecksToPrint()->text(), "2");
    EXPECT_EQ(Unpaids::current(), nullptr);
    EXPECT_EQ(bank().rowCount(), 1); // nothing posted

    // A payroll row while the payroll journal is not shown: a paycheck is
    // queued, the icon keeps counting checks.
    m_main->setDropItem(QStringLiteral("fromPayrollJournal"));
    drop(m_main->Canvas1(), QStringLiteral("fromPayJnl\t1/15/21\tAnn Lee\t2001"));
    EXPECT_EQ(m_main->paycheckList(), (QStringList{QString(), "1/15/21;2001;Ann Lee"}));
    EXPECT_EQ(m_main->ChecksToPrint()->text(), "2");

    // Anything else queues nothing; the markers are cleared.
    const QString description = QStringLiteral("fromDescriptions\tAcme\t601");
    m_main->setDropItem(description);
    drop(m_main->Canvas1(), description);
    EXPECT_EQ(m_main->checkList().size(), 3);
    EXPECT_EQ(m_main->paycheckList().size(), 2);
    EXPECT_TRUE(m_app->aDropItem.isEmpty());
    EXPECT_EQ(Unpaids::current(), nullptr);
}

TEST_F(ToolbarIcons, TheChecksIconDimsWhilePressedOrDraggedOverAndOpensTheBills)
{
    Canvas* icon = m_main->Canvas1();
    QTest::mousePress(icon, Qt::LeftButton);
    EXPECT_TRUE(sameLook(icon, Pictures::LaserCheckDim()));
    QTest::mouseRelease(icon, Qt::LeftButton);
    EXPECT_TRUE(sameLook(icon, Pictures::LaserCheck()));
    ASSERT_NE(Unpaids::current(), nullptr);

    QMimeData* data = makeDragData(QStringLiteral("some text"));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(icon, &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_TRUE(sameLook(icon, Pictures::LaserCheckDim()));
    QDragLeaveEvent leave;
    QApplication::sendEvent(icon, &leave);
    EXPECT_TRUE(sameLook(icon, Pictures::LaserCheck()));
    delete data;

    // Drops from other applications are refused.
    QMimeData foreign;
    foreign.setText(QStringLiteral("plain text"));
    QDragEnterEvent other(QPoint(5, 5), Qt::CopyAction, &foreign, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(icon, &other);
    EXPECT_FALSE(other.isAccepted());
}

TEST_F(ToolbarIcons, ADescriptionDroppedOnTheBillsIconStartsABillFromItsLatestCheck)
{
    m_main->data().Chart.AccountChart.rows(test::booksKey()) = {ChartRow{"601", "Rent", false, {}}};
    addBankRow("rent co", "1001", "100.00", "Old");
    addBankRow("rent co", "1002", "125.00", "Rent");
    drop(m_main->Canvas5(), QStringLiteral("fromDescriptions\tNobody\t601"));
    EXPECT_EQ(Unpaids::current(), nullptr); // no bank row: no window

    drop(m_main->Canvas5(), QStringLiteral("fromDescriptions\trent co\t601"));
    Unpaids* window = Unpaids::current();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->DateField()->text(), shortDate(QDate::currentDate()));
    EXPECT_EQ(window->Description()->currentText(), "Rent co");
    EXPECT_EQ(window->AccountField()->currentText(), "601");
    EXPECT_EQ(window->TitleField()->text(), "Rent");
    EXPECT_EQ(window->Amount()->text(), "125.00");
    EXPECT_EQ(window->Memo()->text(), "Rent");
    EXPECT_TRUE(window->bills().empty()); // the bill exists only after Add
}

TEST_F(ToolbarIcons, APurchasesCreditDroppedOnTheBillsIconStartsABill)
{
    m_main->selectJournal(QStringLiteral("Purchases"));
    const QString debit = QStringLiteral("2/3/21\tParts Inc\tP-7\t510\t80.00\t\tPurchases\tParts");
    drop(m_main->Canvas5(), debit);
    EXPECT_EQ(Unpaids::current(), nullptr);
    const QString credit = QStringLiteral("2/3/21\tParts Inc\tP-7\t201\t\t80.00\tPurchases\tAP");
    drop(m_main->Canvas5(), credit);
    Unpaids* window = Unpaids::current();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->DateField()->text(), "2/3/21");
    EXPECT_EQ(window->Description()->currentText(), "Parts Inc");
    EXPECT_EQ(window->AccountField()->currentText(), "201");
    EXPECT_EQ(window->Amount()->text(), "80.00");
    EXPECT_EQ(window->Memo()->text(), "P-7");

    // Not while another journal is shown.
    window->close();
    m_main->selectJournal(QStringLiteral("Cash"));
    drop(m_main->Canvas5(), credit);
    EXPECT_EQ(Unpaids::current(), nullptr);
}

TEST_F(ToolbarIcons, SaveBillsAndChecksIconsAreButtonsAssistiveTechnologyCanPress)
{
    // They used to be unnamed fillers with no action.
    m_main->setContentsChanged(true);
    m_main->saveIndication();
    const struct {
        Canvas* icon;
        const char* name;
    } icons[] = {{m_main->Canvas6(), "Save"},
                 {m_main->Canvas5(), "Bills"},
                 {m_main->Canvas1(), "Checks to Print"}};
    for (const auto& icon : icons) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(icon.icon);
        ASSERT_NE(accessible, nullptr) << icon.name;
        EXPECT_EQ(accessible->role(), QAccessible::Button) << icon.name;
        EXPECT_EQ(accessible->text(QAccessible::Name), icon.name);
        ASSERT_NE(accessible->actionInterface(), nullptr) << icon.name;
        EXPECT_TRUE(accessible->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()))
            << icon.name;
    }

    // Bills and Checks to Print open the Unpaid Bills window.
    pressThroughAccessibility(m_main->Canvas5());
    ASSERT_NE(Unpaids::current(), nullptr);
    Unpaids::current()->close();
    pressThroughAccessibility(m_main->Canvas1());
    ASSERT_NE(Unpaids::current(), nullptr);
    Unpaids::current()->close();

    // Save saves: a never-saved ledger asks for its file.
    {
        test::DialogResponder answers{test::DialogResponder::cancelFileChooser()};
        pressThroughAccessibility(m_main->Canvas6());
        ASSERT_EQ(answers.requests().size(), 1u);
        EXPECT_EQ(answers.last().kind, test::DialogResponder::Kind::SaveFile);
    }
    {
        test::DialogResponder answers{test::DialogResponder::cancelFileChooser()};
        QTest::mouseClick(m_main->Canvas6(), Qt::LeftButton);
        EXPECT_EQ(answers.requests().size(), 1u);
    }

    // The keyboard reaches and presses them too.
    m_main->Canvas5()->setFocus();
    QTest::keyClick(m_main->Canvas5(), Qt::Key_Space);
    EXPECT_NE(Unpaids::current(), nullptr);
    EXPECT_NE(m_main->Canvas5()->focusPolicy() & Qt::TabFocus, 0);
}

TEST_F(ToolbarIcons, WhileThePayrollJournalShowsTheIconCountsPaychecks)
{
    m_main->selectJournal(QStringLiteral("PayJnl"));
    m_main->checkList() = QStringList{QString()};
    m_main->paycheckList() = QStringList{QString()};
    m_main->setDropItem(QStringLiteral("fromPayrollJournal"));
    drop(m_main->Canvas1(), QStringLiteral("fromPayJnl\t1/15/21\tAnn Lee\t2001"));
    EXPECT_EQ(m_main->ChecksToPrint()->text(), "1");
    EXPECT_TRUE(m_main->TheDot()->isVisibleTo(m_main));
    EXPECT_TRUE(sameLook(m_main->TheDot(), Pictures::copperdot()));

    // A bill paid meanwhile is posted and its check queued; the icon keeps
    // showing the paychecks.
    m_main->unpaidbills() = QStringList{QString(), "3/1/21\tAcme\t5.00\t611\tSupplies\t\t"};
    drop(m_main->Canvas1(), billDragText(billFromItem(m_main->unpaidbills().at(1))));
    EXPECT_EQ(bank().rowCount(), 1);
    EXPECT_EQ(m_main->checkList().size(), 2);
    EXPECT_EQ(m_main->ChecksToPrint()->text(), "1");
    EXPECT_TRUE(sameLook(m_main->TheDot(), Pictures::copperdot()));
}
