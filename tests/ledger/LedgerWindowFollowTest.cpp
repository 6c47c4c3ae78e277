// The main window follows a kept change of its books, whichever window made
// it: a row posted at the end of a journal or of the payroll journal is
// scrolled into view, the balance shows the bank journal as it now stands,
// the bills icon counts the bills still pending, and a change taken back
// leaves the window as it was.
#include "PaneFixture.h"
#include "accounts/EntityWindow.h"
#include "books/LedgerTransaction.h"
#include "core/Text.h"
#include "ledger/Canvas.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

using namespace vostan;
using test::PaneFixture;

namespace {

class LedgerWindowFollowTest : public PaneFixture {
protected:
    // The row is within the list's visible part.
    static bool inView(QAbstractItemView& list, int row)
    {
        const QRect cell = list.visualRect(list.model()->index(row, 0));
        return cell.isValid() && list.viewport()->rect().intersects(cell);
    }

    static JournalRow bankRow(const QString& description, const QString& deposit)
    {
        return JournalRow(
            QStringList{"1/9/25", description, "", "401", "", deposit, "Bank", "Sales", ""});
    }
};

} // namespace

TEST_F(LedgerWindowFollowTest, APostingShowsItsRowAndTheBalanceAfterItIsKept)
{
    for (int i = 0; i < 80; ++i)
        add(JournalKind::Cash, {"1/5/25", QStringLiteral("Deposit %1").arg(i), "", "401", "",
                                "1.00", "Bank", "Sales"});
    window().show();
    JnlBox& list = *window().Cash();
    list.show();
    list.scrollToTop();
    window().BankButton()->setChecked(false);
    window().cashTotal();
    ASSERT_EQ(window().CashBalance()->text(), "$ 80.00");

    // Taken back: the list, its rows and the balance stay as they were.
    {
        LedgerTransaction posting(window().data());
        posting.appendRow(JournalKind::Cash, bankRow("Refused", "5.00"));
    }
    EXPECT_EQ(list.verticalScrollBar()->value(), 0);
    EXPECT_EQ(list.model()->rowCount(), 80);
    EXPECT_EQ(window().CashBalance()->text(), "$ 80.00");

    // A row put in the middle is not scrolled to; the balance follows.
    {
        LedgerTransaction posting(window().data());
        posting.insertRow(JournalKind::Cash, 40, bankRow("Middle", "5.00"));
        posting.commit();
    }
    EXPECT_EQ(list.verticalScrollBar()->value(), 0);
    EXPECT_EQ(window().CashBalance()->text(), "$ 85.00");

    // A row put at the end is shown.
    {
        LedgerTransaction posting(window().data());
        posting.appendRow(JournalKind::Cash, bankRow("Posted", "15.00"));
        posting.commit();
    }
    EXPECT_EQ(list.model()->rowCount(), 82);
    EXPECT_TRUE(inView(list, 81)) << list.verticalScrollBar()->value() << " of "
                                  << list.verticalScrollBar()->maximum() << " viewport "
                                  << list.viewport()->height() << " row at "
                                  << list.visualRect(list.model()->index(81, 0)).y();
    EXPECT_EQ(list.model()->index(81, Col::Description).data().toString(), "Posted");
    EXPECT_EQ(window().CashBalance()->text(), "$ 100.00");
}

TEST_F(LedgerWindowFollowTest, APayRowPostedIsListedAndShown)
{
    for (int i = 0; i < 60; ++i)
        addPayroll(QStringLiteral("Ann"), QString::number(i + 1), QStringLiteral("601"));
    window().show();
    PayrollList& list = *window().PayJnl();
    list.show();
    list.scrollToTop();
    QStringList cells(LedgerData::kPayrollColumns);
    cells[0] = QStringLiteral("2/28/25");
    cells[1] = QStringLiteral("Bob");
    cells[2] = QStringLiteral("61");
    {
        LedgerTransaction posting(window().data());
        posting.appendPayRow(cells);
        EXPECT_EQ(list.model()->rowCount(), 60);
        posting.commit();
    }
    ASSERT_EQ(list.model()->rowCount(), 61);
    EXPECT_EQ(list.model()->index(60, 1).data().toString(), "Bob");
    EXPECT_TRUE(inView(list, 60));
}

// Mended fault: a window that changed a record of the books (the company's
// information here, as every list written through) told no one: nothing
// that shows the books could follow it.
TEST_F(LedgerWindowFollowTest, ARecordAWindowChangesIsToldOnceItIsKept)
{
    std::vector<LedgerChanges> told;
    const LedgerListeners::Listening listening =
        window().data().listen([&](const LedgerChanges& changes) { told.push_back(changes); });
    EntityWindow& info = EntityWindow::instance();
    info.Event_Open();
    info.NameField()->setText(QStringLiteral("Corner Shop"));
    info.ChangesMade = true;
    info.OKButton_Action();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].records);
    EXPECT_EQ(field(window().entityData(), 1, kTab), "Corner Shop");
    EXPECT_TRUE(window().data().contentsChanged());
}

TEST_F(LedgerWindowFollowTest, TheBillsIconCountsTheBillsAKeptChangeLeft)
{
    const QStringList bills{QString(), "1/15/21\tA\t1.00\t601\tRent\t\t",
                            "1/10/21\tB\t.50\t602\tPhone\t\t"};
    const QString before = window().BillsToPay()->text();
    {
        LedgerTransaction refused(window().data());
        refused.putRecord(&LedgerData::unpaidbills, bills);
    }
    EXPECT_EQ(window().BillsToPay()->text(), before);
    storeRecord(window().data(), &LedgerData::unpaidbills, bills);
    EXPECT_EQ(window().BillsToPay()->text(), "2");
    EXPECT_FALSE(window().PayDot()->isHidden());
}
