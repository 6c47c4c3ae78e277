// The Payroll Entry window offscreen: opening with the employee menu and
// the account labels, choosing an employee, the figures as fields are left,
// the pages and the Enter button, clearing, the close question, and
// deleting a loaded pay entry.
#include "PayFormsFixture.h"

#include "books/PayrollModel.h"
#include "support/BooksDoor.h"
#include "support/DialogResponder.h"
#include "support/PdfPrinting.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDate>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace vostan;
using test::DialogResponder;
using test::dialogTexts;

namespace {

class PayEntryWindow : public test::PayFormsFixture {
protected:
    void leave(PayEntry& w, const char* name, const QString& text)
    {
        w.edit(name)->setText(text);
        w.fieldLostFocus(w.edit(name));
    }
    // A posted entry loaded from the payroll journal, as the main window's
    // Edit does it.
    PayEntry& loadPosted(int row)
    {
        window().selectJournal(QStringLiteral("PayJnl"));
        window().PayJnl()->selectRow(row);
        window().editPayrollEntry();
        return *PayEntry::current();
    }
};

} // namespace

// Mended: the menu arrow of "Employee:" covered its last letter.
TEST_F(PayEntryWindow, TheEmployeeButtonShowsItsCaptionClearOfItsArrow)
{
    window().payrollForm();
    PayEntry& w = *PayEntry::current();
    auto* button = w.findChild<QToolButton*>(QStringLiteral("EmployeeList"));
    ASSERT_NE(button, nullptr);
    QStyleOptionToolButton option;
    option.initFrom(button);
    const int arrow = button->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, button);
    const int caption = button->fontMetrics().horizontalAdvance(button->text());
    EXPECT_LE((button->width() + caption) / 2, button->width() - arrow + 2);
    // Grown to the right, it stays clear of the name beside it.
    EXPECT_LT(button->geometry().right(), w.Employee()->geometry().left());
}

// Mended: an "&" in an employee's name became an access key of the
// Employee menu ("Smith & Sons" showed underlined, without its "&").
TEST_F(PayEntryWindow, AnEmployeeNamedWithAnAmpersandShowsAsWrittenAndIsChosen)
{
    addEmployee(employee("Ann"));
    addEmployee(employee("Smith & Sons"));
    window().payrollForm();
    PayEntry& w = *PayEntry::current();
    EXPECT_EQ(w.employeeMenuItems(), (QStringList{"New...", "Ann", "Smith & Sons"}));
    auto* button = w.findChild<QToolButton*>(QStringLiteral("EmployeeList"));
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->menu(), nullptr);
    QAction* named = nullptr;
    for (QAction* action : button->menu()->actions()) {
        EXPECT_TRUE(QKeySequence::mnemonic(action->text()).isEmpty())
            << action->text().toStdString();
        if (action->data().toString() == "Smith & Sons")
            named = action;
    }
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->text(), "Smith && Sons");
    named->trigger();
    EXPECT_EQ(w.Employee()->text(), "Smith & Sons");
}

TEST_F(PayEntryWindow, OpensWithTheEmployeeMenuAndTheAccountLabels)
{
    addEmployee(employee("Ann"));
    addEmployee(employee("Dana"));
    window().PayExpAccts() = "701";
    window().PayAccruals() = "210\t211\t212\t704\t109\t216\t702\t213\t214\t217";
    Chart::instance().accounts().resetRows(test::booksKey(), {{"701", "Wages", false, ""}});
    addBank("Acme", "1200", "Bank");
    addBank("Bo", "1100", "Bank");
    addBank("Deposit", "DEP", "Bank");
    window().payrollForm();
    PayEntry& w = *PayEntry::current();
    EXPECT_EQ(w.windowTitle(), "Payroll Entry");
    EXPECT_EQ(w.employeeMenuItems(), (QStringList{"New...", "Ann", "Dana"}));
    EXPECT_EQ(w.label("PayAcct")->text(), "701");
    EXPECT_EQ(w.label("GrossPayLbl")->text(), "Wages");
    EXPECT_EQ(w.label("FedLbl")->text(), "Federal Withholding");
    EXPECT_EQ(w.label("EICAcct")->text(), "210");
    EXPECT_EQ(w.label("NetAcct")->text(), "216");
    EXPECT_EQ(w.PayDate()->text(), shortDate(QDate::currentDate()));
    // The highest check number plus one, not the bottom row's.
    EXPECT_EQ(w.Ref()->text(), "1201");
    EXPECT_FALSE(w.EnterButton()->isEnabled());
    EXPECT_FALSE(w.DeleteButton()->isEnabled());
    EXPECT_TRUE(w.PrintButton()->isEnabled());
    EXPECT_TRUE(w.ReplaceButton()->isHidden());
    EXPECT_EQ(w.TabPanel1()->currentIndex(), 0);
}

// Mended fault: the "Earnings" page tab read as focused while the focus
// was in a field.  A page tab is heard as focused only while its bar has
// the focus; the current page is selected either way.
TEST_F(PayEntryWindow, APageTabIsFocusedOnlyWhileItsBarHasTheFocus)
{
    PayEntry& w = PayEntry::instance();
    w.show();
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    QTabBar* bar = w.TabPanel1()->tabBar();
    QAccessibleInterface* tabs = QAccessible::queryAccessibleInterface(bar);
    ASSERT_NE(tabs, nullptr);
    ASSERT_GE(tabs->childCount(), 2);
    QAccessibleInterface* earnings = tabs->child(0);
    ASSERT_NE(earnings, nullptr);
    EXPECT_EQ(earnings->role(), QAccessible::PageTab);
    EXPECT_EQ(earnings->text(QAccessible::Name), "Earnings");

    w.PayDate()->setFocus();
    ASSERT_TRUE(w.PayDate()->hasFocus());
    EXPECT_FALSE(earnings->state().focused) << "the focus is in the date field";
    EXPECT_TRUE(earnings->state().selected);
    EXPECT_EQ(tabs->focusChild(), nullptr);

    bar->setFocus();
    ASSERT_TRUE(bar->hasFocus());
    EXPECT_TRUE(earnings->state().focused);
    EXPECT_EQ(tabs->focusChild(), earnings);
    QAccessibleInterface* second = tabs->child(1);
    ASSERT_TRUE(second && second->actionInterface());
    EXPECT_FALSE(second->state().focused);
    second->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(w.TabPanel1()->currentIndex(), 1);
    EXPECT_TRUE(second->state().focused);
    EXPECT_FALSE(earnings->state().focused);
    EXPECT_FALSE(earnings->state().selected);
}

TEST_F(PayEntryWindow, ComputesTheFiguresAsFieldsAreLeft)
{
    addEmployee(employee("Dana", "12.50"));
    PayEntry& w = PayEntry::instance();
    w.EmployeeList_Action("dana");
    EXPECT_EQ(w.Employee()->text(), "Dana");
    EXPECT_EQ(w.SSN()->text(), "123-45-6789");
    EXPECT_EQ(w.otRate()->text(), "18.75");
    leave(w, "Regular", "40");
    leave(w, "Overtime", "2");
    EXPECT_EQ(w.label("hrEarnings")->text(), "500.00");
    EXPECT_EQ(w.label("otEarnings")->text(), "37.50");
    EXPECT_EQ(w.label("TotalEarnings")->text(), "537.50");
    EXPECT_EQ(w.label("hrTotal")->text(), "42.0");
    leave(w, "ExemptPay", "37.5");
    EXPECT_EQ(w.label("GrossPay")->text(), "500.00");
    leave(w, "Federal", "40");
    leave(w, "FICA", "38.25");
    leave(w, "State", "10");
    leave(w, "Benefits", "5");
    leave(w, "Advances", "20");
    leave(w, "EIC", "12");
    EXPECT_EQ(w.label("Deductions")->text(), "113.25");
    EXPECT_EQ(w.label("NetPay")->text(), "398.75");
    // The Enter button follows the page shown.
    w.TabPanel1()->setCurrentIndex(1);
    EXPECT_TRUE(w.EnterButton()->isEnabled());
    w.TabPanel1()->setCurrentIndex(0);
    EXPECT_FALSE(w.EnterButton()->isEnabled());
}

TEST_F(PayEntryWindow, NewEmployeeNeedsPreferencesFirst)
{
    store().PayPrefs.clear();
    PayEntry& w = PayEntry::instance();
    DialogResponder responder{DialogResponder::pressButton("OK"),
                              DialogResponder::pressButton("CancelButton")};
    w.EmployeeList_Action("New...");
    ASSERT_EQ(responder.requests().size(), 2u);
    EXPECT_EQ(responder.requests()[0].labels.contains(
                  "Payroll preferences need to be entered before adding employees."),
              true);
    EXPECT_EQ(responder.requests()[1].objectName, "PayPrefs");
    EXPECT_EQ(EmpEntry::current(), nullptr);
    store().PayPrefs = test::kFormPrefs;
    w.EmployeeList_Action("NEW...");
    ASSERT_NE(EmpEntry::current(), nullptr);
    EXPECT_TRUE(EmpEntry::current()->isVisible());
}

TEST_F(PayEntryWindow, ClearingEmptiesTheEntryAndKeepsTheAccounts)
{
    window().PayAccruals() = "210\t211\t212\t704\t109\t216";
    addBank("Acme", "1200", "Bank");
    PayEntry& w = PayEntry::instance();
    w.PayDate()->setText("1/31/25");
    w.Ref()->setText("77");
    w.PayEnd()->setText("1/30/25");
    w.Employee()->setText("Dana");
    leave(w, "Bonus", "25");
    w.TabPanel1()->setCurrentIndex(1);
    w.clearForm();
    EXPECT_EQ(w.PayDate()->text(), "1/31/25");
    EXPECT_EQ(w.Ref()->text(), "77");
    EXPECT_EQ(w.PayEnd()->text(), "1/30/25");
    EXPECT_EQ(w.Employee()->text(), "");
    EXPECT_EQ(w.edit("Bonus")->text(), "");
    EXPECT_EQ(w.label("TotalPay")->text(), "");
    EXPECT_EQ(w.label("FederalAcct")->text(), "210");
    EXPECT_EQ(w.TabPanel1()->currentIndex(), 0);
    // A posted entry gives way to today and the next check number.
    w.Posted = true;
    w.clearForm();
    EXPECT_EQ(w.PayDate()->text(), shortDate(QDate::currentDate()));
    EXPECT_EQ(w.Ref()->text(), "1201");
    EXPECT_FALSE(w.Posted);
    EXPECT_EQ(w.EnterButton()->text(), "Enter");
}

TEST_F(PayEntryWindow, AsksBeforeUnpostedPayIsLost)
{
    PayEntry& w = PayEntry::instance();
    EXPECT_FALSE(w.Event_CancelClose());
    leave(w, "Bonus", "0.01");
    {
        DialogResponder responder{DialogResponder::pressButton("CancelButton")};
        EXPECT_TRUE(w.Event_CancelClose());
        EXPECT_EQ(
            dialogTexts(responder),
            (QStringList{"Discard this entry?", "This information will be lost if you discard "
                                                "it."}));
    }
    EXPECT_TRUE(m_app->opening().stopClosing);
    // Mended fault: Return, and the question's close box, discarded the
    // entry; only the Discard button does.
    for (const bool closeBox : {false, true}) {
        DialogResponder responder{DialogResponder::returnKeyOrCloseBox(closeBox)};
        EXPECT_TRUE(w.Event_CancelClose()) << (closeBox ? "close box" : "Return");
    }
    // A posted entry closes without a question.
    w.Posted = true;
    EXPECT_FALSE(w.Event_CancelClose());
    EXPECT_FALSE(w.Posted);
}

// Mended fault: Delete removed the last rows that merely carried the
// reference typed in the form, without a question, also a reconciled
// paycheck.
TEST_F(PayEntryWindow, DeletesTheLoadedEntryAndItsPaycheck)
{
    addEmployee(employee("Dana"));
    addPayroll("Dana", "1101");
    addBank("Dana", "1101", "Payroll");
    addBank("Acme", "1101", "Bank"); // a check that reuses the number
    PayEntry& w = loadPosted(0);
    EXPECT_TRUE(w.Posted);
    EXPECT_EQ(w.CurrRef, "1101");
    EXPECT_EQ(w.EnterButton()->text(), "Replace");
    ASSERT_TRUE(w.DeleteButton()->isEnabled());
    w.Ref()->setText("9999");
    {
        DialogResponder responder{DialogResponder::pressButton("CancelButton")};
        w.DeleteButton_Action();
        EXPECT_EQ(dialogTexts(responder).value(0), "Delete this pay entry?");
    }
    EXPECT_EQ(window().data().PayJnl.size(), 1);
    DialogResponder responder{DialogResponder::pressButton("OKButton")};
    w.DeleteButton_Action();
    EXPECT_TRUE(window().data().PayJnl.isEmpty());
    EXPECT_EQ(window().PayJnl()->model()->rowCount(), 0);
    ASSERT_EQ(bank().rowCount(), 1);
    EXPECT_EQ(bank().cell(0, Col::Description), "Acme");
    EXPECT_TRUE(window().ContentsChanged());
    EXPECT_EQ(PayEntry::current(), nullptr);
}

TEST_F(PayEntryWindow, DeleteRefusesAPaycheckClearedSinceLoading)
{
    addEmployee(employee("Dana"));
    addPayroll("Dana", "1101");
    addBank("Dana", "1101", "Payroll");
    PayEntry& w = loadPosted(0);
    ASSERT_TRUE(w.DeleteButton()->isEnabled());
    bank().setMark(test::booksKey(), 0, true);
    DialogResponder responder{DialogResponder::pressButton("OK")};
    w.DeleteButton_Action();
    EXPECT_EQ(dialogTexts(responder).value(0), "This paycheck has been cleared.");
    EXPECT_EQ(window().data().PayJnl.size(), 1);
    EXPECT_EQ(bank().rowCount(), 1);
    // Loaded while cleared, the entry cannot be deleted or entered again.
    w.Posted = true;
    w.close();
    PayEntry& again = loadPosted(0);
    EXPECT_TRUE(again.isCleared);
    EXPECT_FALSE(again.DeleteButton()->isEnabled());
    again.TabPanel1()->setCurrentIndex(1);
    EXPECT_FALSE(again.EnterButton()->isEnabled());
}

// Mended fault: a reopened paycheck left the commission rate blank, so the
// advice printed from it had no rate and re-typed sales earned nothing;
// an other-pay description stored as "0" was copied into its field.
TEST_F(PayEntryWindow, AReopenedPaycheckKeepsItsCommissionRate)
{
    addEmployee(employee("Dana"));
    addPayroll("Dana", "1101");
    const auto setCell = [&](int column, const QString& text) {
        window().data().PayJnl.rows(test::booksKey()).setCell(0, column, text);
        window().payrollModel().showRow(0);
    };
    setCell(17, "1000.00");
    setCell(18, "50.00");
    setCell(20, "0");
    setCell(22, "Tips");
    setCell(23, "20.00");
    addBank("Dana", "1101", "Payroll");
    PayEntry& w = loadPosted(0);
    EXPECT_EQ(w.cmRate()->text(), "5.000");
    EXPECT_EQ(w.edit("Sales")->text(), "1000.00");
    EXPECT_EQ(w.label("Commission")->text(), "50.00");
    EXPECT_EQ(w.edit("Other1")->text(), "");
    EXPECT_EQ(w.edit("Other2")->text(), "Tips");
    if (!qEnvironmentVariableIsEmpty("VOSTAN_SHOTS"))
        w.grab().save(qEnvironmentVariable("VOSTAN_SHOTS") + "/reopened-paycheck.png");
    // The rate is the one the advice prints and the one new sales earn at.
    {
        test::PdfPrinting printing;
        w.PrintButton_Action();
        ASSERT_FALSE(printing.lastPdf().isEmpty());
        const QString advice = test::pdfText(printing.lastPdf());
        EXPECT_TRUE(advice.contains("1000.00")) << advice.toStdString();
        EXPECT_TRUE(advice.contains("5.000")) << advice.toStdString();
    }
    w.edit("Sales")->setText("2000");
    w.fieldLostFocus(w.edit("Sales"));
    EXPECT_EQ(w.label("Commission")->text(), "100.00");
    w.Posted = true;
    w.close();
}
