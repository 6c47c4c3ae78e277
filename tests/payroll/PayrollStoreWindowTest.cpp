// The payroll store's window, the month dialog of the monthly payroll entry
// and the date choosers of the payroll entry window.
#include "PayFormsFixture.h"

#include "payroll/MonthQuery.h"
#include "payroll/Personnel.h"
#include "support/DialogResponder.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

using namespace vostan;
using test::DialogResponder;

namespace {
// Adds nothing to the fixture; it gives these tests a suite name of their own.
class PayrollStoreWindow : public test::PayFormsFixture {};
} // namespace

TEST_F(PayrollStoreWindow, ListsTheEmployeesInSeventeenColumns)
{
    // A row of only eleven cells, padded with six empty ones, stands for an employee kept before
    // the later columns existed. It must still be listed.
    QStringList older = employee("Ann").mid(0, 11);
    older.resize(17);
    addEmployee(older);
    Personnel& store = Personnel::instance();
    EXPECT_EQ(store.windowTitle(), "Employee Data");
    EXPECT_FALSE(store.isVisible());
    const QAbstractItemModel* model = store.list()->model();
    ASSERT_EQ(model->columnCount(), 17);
    EXPECT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "Name");
    EXPECT_EQ(model->headerData(12, Qt::Horizontal).toString(), "AddWH");
    EXPECT_EQ(model->headerData(13, Qt::Horizontal).toString(), "");
    EXPECT_EQ(model->index(0, 8).data().toString(), "12.50");
    // The role's value may hold a vertical flag as well, so the test masks out the horizontal one
    // instead of comparing the whole value.
    EXPECT_TRUE(model->index(0, 8).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
                Qt::AlignRight);
    EXPECT_TRUE(model->index(0, 6).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
                Qt::AlignHCenter);
    EXPECT_EQ(store.list()->columnWidth(0), 150);
    // The rows are the ledger's: closing the window, unsaved changes and
    // all, asks nothing and loses nothing.
    window().setContentsChanged(true);
    // The store is asked for again after the close, so the count is taken from what instance()
    // gives once the window has been shut.
    store.close();
    EXPECT_EQ(Personnel::instance().Data().size(), 1);
}

TEST_F(PayrollStoreWindow, MonthDialogGivesTheMonthAndStepsTheYear)
{
    // selectedYear() gives a reference; the arrows write the new year through to the window as
    // well as to the dialog's field: 2023 up twice is 2025 in both.
    window().selectedYear() = 2023;
    MonthQuery& dialog = MonthQuery::instance();
    EXPECT_EQ(dialog.windowTitle(), "Payroll General Entry");
    EXPECT_EQ(dialog.ReportMonth, "Jan");
    EXPECT_EQ(dialog.ButtonPressed, "");
    dialog.ReportYear()->setText(QString::number(window().selectedYear()));
    dialog.UpDownArrows1_Up();
    dialog.UpDownArrows1_Up();
    EXPECT_EQ(dialog.ReportYear()->text(), "2025");
    EXPECT_EQ(window().selectedYear(), 2025);
    dialog.PopupMenu1()->setCurrentText("September");
    // The report month is the short form, "Sep" for the menu's "September".
    EXPECT_EQ(dialog.ReportMonth, "Sep");
    // The responder must exist before showModal(), which returns only once the dialog has been
    // answered. ButtonPressed is still readable afterwards and says "OK", not the button's own
    // "Entry".
    DialogResponder responder{DialogResponder::pressButton("Entry")};
    dialog.showModal();
    EXPECT_EQ(dialog.ButtonPressed, "OK");
    dialog.close();
    // A new dialog starts from January again.
    EXPECT_EQ(MonthQuery::instance().ReportMonth, "Jan");
    MonthQuery::instance().close();
}

TEST_F(PayrollStoreWindow, DateButtonsFillTheirOwnFieldsOnly)
{
    PayEntry& pay = PayEntry::instance();
    pay.PayDate()->setText("1/15/25");
    pay.PayEnd()->clear();
    DialogResponder responder{DialogResponder::pressButton("Cancel")};
    // Cancelling the chooser must neither put a date into the empty PayEnd nor touch the filled
    // PayDate.
    pay.BevelButton1_Action();
    EXPECT_EQ(pay.PayEnd()->text(), "");
    EXPECT_EQ(pay.PayDate()->text(), "1/15/25");
}
