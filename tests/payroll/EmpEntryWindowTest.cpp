// The Employee Entry window offscreen: its initial state, the W-4 rule,
// entering and replacing an employee with the names it carries into the
// journals, deleting, the close question and the employee edit command of
// the payroll entry window that fills it.
#include "PayFormsFixture.h"

#include "core/Numbers.h"
#include "support/BooksDoor.h"
#include "support/DialogResponder.h"
#include "support/PdfPrinting.h"
#include "support/StateRoutes.h"
#include "support/TypedAmountCases.h"

#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <stdexcept>

using namespace vostan;
using test::DialogResponder;
using test::dialogTexts;

namespace {

class EmpEntryWindow : public test::PayFormsFixture {
protected:
    EmpEntry& fresh()
    {
        PayEntry::instance();
        return EmpEntry::instance();
    }
    void type(EmpEntry& w, const QStringList& row)
    {
        const EmployeeForm form = employeeForm(row);
        w.Name()->setText(form.name);
        w.Address()->setText(form.address);
        w.City()->setText(form.city);
        w.Phone()->setText(form.phone);
        w.SSN()->setText(form.ssn);
        w.RadioButton1()->setChecked(true);
        w.Hire()->setText(form.hire);
        w.Rate()->setText(form.rate);
        w.Emergency()->setText(form.emergency);
        w.Hotline()->setText(form.hotline);
    }
};

} // namespace

TEST_F(EmpEntryWindow, OpensEmptyWithTheOvertimeFactor)
{
    EmpEntry& w = fresh();
    EXPECT_EQ(w.windowTitle(), "Employee Entry");
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.Name()->text(), "");
    EXPECT_EQ(w.otRate()->text(), "1.5");
    EXPECT_TRUE(w.otRate()->isReadOnly());
    EXPECT_FALSE(w.RadioButton1()->isChecked() || w.RadioButton2()->isChecked() ||
                 w.RadioButton3()->isChecked());
    EXPECT_FALSE(w.FamilyBtn1()->isEnabled());
    EXPECT_FALSE(w.DeleteButton()->isEnabled());
    EXPECT_EQ(w.EnterButton()->text(), "Enter");
    EXPECT_EQ(w.findChild<QWidget*>("EmpEntryContent")->size(), QSize(468, 447));
    EXPECT_EQ(w.layout()->sizeConstraint(), QLayout::SetFixedSize);
    // Every field has a caption that names it to assistive technology.
    QList<QWidget*> named;
    for (QLabel* label : w.findChildren<QLabel*>())
        if (label->buddy())
            named << label->buddy();
    for (QLineEdit* edit : w.findChildren<QLineEdit*>())
        EXPECT_TRUE(named.contains(edit) || !edit->accessibleName().isEmpty())
            << edit->objectName().toStdString();
}

TEST_F(EmpEntryWindow, KeepsTheTwoW4MethodsApart)
{
    EmpEntry& w = fresh();
    w.RadioButton3()->setChecked(true);
    w.Dependents()->setText("2000");
    w.TwoJobs()->setChecked(true);
    w.Exemptions()->setText("0");
    w.Exemptions_LostFocus();
    EXPECT_TRUE(w.RadioButton1()->isChecked());
    EXPECT_FALSE(w.RadioButton3()->isEnabled());
    EXPECT_FALSE(w.TwoJobs()->isChecked());
    EXPECT_FALSE(w.TwoJobs()->isEnabled());
    EXPECT_EQ(w.Dependents()->text(), "");
    EXPECT_FALSE(w.Dependents()->isEnabled());
    // Emptying the exemptions offers the newer method again, empty.
    w.Exemptions()->clear();
    w.Exemptions_LostFocus();
    EXPECT_TRUE(w.Dependents()->isEnabled());
    EXPECT_TRUE(w.RadioButton3()->isEnabled());
    EXPECT_EQ(w.Dependents()->text(), "");
    // An amount of the newer method empties the exemptions.
    w.Exemptions()->setText("2");
    w.OtherIncome()->setEnabled(true);
    w.OtherIncome()->setText("500");
    w.newerFieldLostFocus(w.OtherIncome());
    EXPECT_EQ(w.Exemptions()->text(), "");
    EXPECT_EQ(w.OtherIncome()->text(), "500");
    // Ticking "Family:" offers the pair with "18-21" chosen.
    w.OKtoClose = true;
    w.FamilyStatus()->setChecked(true);
    EXPECT_TRUE(w.FamilyBtn1()->isEnabled());
    EXPECT_TRUE(w.FamilyBtn2()->isChecked());
    EXPECT_FALSE(w.OKtoClose);
    w.FamilyStatus()->setChecked(false);
    EXPECT_FALSE(w.FamilyBtn1()->isChecked() || w.FamilyBtn2()->isChecked());
    EXPECT_FALSE(w.FamilyBtn2()->isEnabled());
    // The rate is normalised when it is left.
    w.Rate()->setText("12.5");
    w.Rate_LostFocus();
    EXPECT_EQ(w.Rate()->text(), "12.50");
    // An empty rate is 0.00 as before; text that is no amount stays as
    // typed, for Enter to refuse.
    w.Rate()->clear();
    w.Rate_LostFocus();
    EXPECT_EQ(w.Rate()->text(), "0.00");
    w.Rate()->setText("abc");
    w.Rate_LostFocus();
    EXPECT_EQ(w.Rate()->text(), "abc");
}

// Mended fault: a rate or withholding amount that did not read was stored
// and later read as its leading number or as 0.
TEST_F(EmpEntryWindow, EnterRefusesRatesAndAmountsThatDoNotRead)
{
    EmpEntry& w = fresh();
    type(w, employee("Dana", "12.5"));
    const struct {
        QLineEdit* field;
        const char* caption;
    } fields[] = {{w.Rate(), "Rate of Pay"},
                  {w.AddlWH(), "Extra Withholding"},
                  {w.Dependents(), "Dependents"},
                  {w.OtherIncome(), "Other Income"},
                  {w.Deductions(), "Deductions"}};
    for (const auto& f : fields) {
        const QString before = f.field->text();
        for (const QString& junk : test::unreadableAmounts()) {
            SCOPED_TRACE(std::string(f.caption) + " " + junk.toStdString());
            f.field->setText(junk);
            DialogResponder responder{DialogResponder::pressButton("OK")};
            w.EnterButton_Action();
            EXPECT_EQ(dialogTexts(responder),
                      (QStringList{"This entry is not complete.",
                                   unreadableAmountMessage(f.caption, junk)}));
        }
        f.field->setText(before);
    }
    EXPECT_TRUE(store().Data.isEmpty()) << "nothing is stored";
    w.Rate()->setText("(50.00)");
    w.Rate_LostFocus();
    EXPECT_EQ(w.Rate()->text(), "-50.00");
    w.Rate()->setText("1,234.50");
    w.Rate_LostFocus();
    EXPECT_EQ(w.Rate()->text(), "1234.50");
    w.AddlWH()->setText("-3");
    w.EnterButton_Action();
    ASSERT_EQ(store().Data.size(), 1);
    EXPECT_EQ(store().Data[0][EmpCell::AddWH], "-3");
}

// Mended: a negative Rate of Pay was stored, and every pay entry of the
// employee then posted a negative paycheck.
TEST_F(EmpEntryWindow, EnterRefusesARateOfPayBelowZero)
{
    EmpEntry& w = fresh();
    type(w, employee("Dana", "-18.50"));
    {
        DialogResponder responder{DialogResponder::pressButton("OK")};
        w.EnterButton_Action();
        EXPECT_EQ(dialogTexts(responder),
                  (QStringList{"This entry is not complete.",
                               "The Rate of Pay \"" + w.Rate()->text() + "\" is below zero."}));
    }
    EXPECT_TRUE(store().Data.isEmpty());
    w.Rate()->setText("0");
    {
        DialogResponder none; // no message: the entry is stored
        w.EnterButton_Action();
    }
    EXPECT_EQ(store().Data.size(), 1) << "a rate of zero is a rate";
}

// The family box, its pair and the two-jobs box act whichever way they
// change: a click, the keyboard, a screen reader's toggle or code.
TEST_F(EmpEntryWindow, FamilyAndTwoJobsActWhicheverWayTheyChange)
{
    EmpEntry& w = fresh();
    for (const test::Route route : test::kEveryRoute) {
        const std::string how = test::routeName(route);
        w.OKtoClose = true;
        test::setState(*w.FamilyStatus(), true, route);
        EXPECT_TRUE(w.FamilyBtn1()->isEnabled()) << how;
        EXPECT_TRUE(w.FamilyBtn2()->isChecked()) << how;
        EXPECT_FALSE(w.OKtoClose) << how;
        w.OKtoClose = true;
        test::choose(*w.FamilyBtn1(), route);
        EXPECT_FALSE(w.OKtoClose) << how;
        test::setState(*w.FamilyStatus(), false, route);
        EXPECT_FALSE(w.FamilyBtn1()->isChecked() || w.FamilyBtn2()->isChecked()) << how;
        EXPECT_FALSE(w.FamilyBtn2()->isEnabled()) << how;

        // With exemptions typed, ticking "two jobs" is undone by the rule.
        w.Exemptions()->setText("1");
        test::setState(*w.TwoJobs(), true, route);
        EXPECT_FALSE(w.TwoJobs()->isChecked()) << how;
        EXPECT_FALSE(w.TwoJobs()->isEnabled()) << how;
        w.Exemptions()->clear();
        w.Exemptions_LostFocus();
    }
}

TEST_F(EmpEntryWindow, RefusesAnIncompleteEntry)
{
    EmpEntry& w = fresh();
    type(w, employee("Dana"));
    w.Hotline()->clear();
    DialogResponder responder{DialogResponder::pressButton("OK")};
    w.EnterButton_Action();
    EXPECT_EQ(dialogTexts(responder), (QStringList{"This entry is not complete.",
                                                   "Enter the emergency contact's phone number."}));
    EXPECT_TRUE(store().Data.isEmpty());
    EXPECT_NE(EmpEntry::current(), nullptr);
}

TEST_F(EmpEntryWindow, EntersANewEmployeeAndPutsItOnThePayEntry)
{
    addEmployee(employee("Ann"));
    EmpEntry& w = fresh();
    type(w, employee("Dana", "12.5"));
    w.Rate_LostFocus();
    w.EnterButton_Action();
    ASSERT_EQ(store().Data.size(), 2);
    EXPECT_EQ(store().Data[1][EmpCell::Name], "Dana");
    EXPECT_EQ(store().Data[1][EmpCell::TwoJobs], "NO");
    EXPECT_EQ(store().Data[1][EmpCell::Family], "");
    EXPECT_EQ(EmpEntry::current(), nullptr);
    PayEntry& pay = PayEntry::instance();
    EXPECT_EQ(pay.employeeMenuItems(), (QStringList{"New...", "Ann", "Dana"}));
    EXPECT_EQ(pay.employeeMenuValue(), 2);
    EXPECT_EQ(pay.Employee()->text(), "Dana");
    EXPECT_EQ(pay.hrRate()->text(), "12.50");
    EXPECT_EQ(pay.otRate()->text(), "18.75");
    EXPECT_EQ(pay.cmRate()->text(), "2.0");
    EXPECT_EQ(pay.TwoJobs, "NO");
    EXPECT_TRUE(window().ContentsChanged());
}

// Mended fault: a second employee of the same name could be entered, and
// every look-up by name then found only the first.
TEST_F(EmpEntryWindow, RefusesANameAnotherEmployeeHas)
{
    addEmployee(employee("Dana"));
    EmpEntry& w = fresh();
    type(w, employee("DANA"));
    DialogResponder responder{DialogResponder::pressButton("OK")};
    w.EnterButton_Action();
    EXPECT_EQ(dialogTexts(responder).value(0), "Another employee has this name.");
    EXPECT_EQ(store().Data.size(), 1);
    EXPECT_FALSE(window().ContentsChanged());
}

// Mended fault: renaming an employee renamed every bank row whose
// description was the old name, a vendor's check of that name included.
TEST_F(EmpEntryWindow, RenamingCarriesTheNameToThatEmployeesRowsOnly)
{
    addEmployee(employee("Ann"));
    addEmployee(employee("Dana"));
    addPayroll("Dana", "1101");
    addPayroll("Ann", "1102");
    addBank("Dana", "1101", "Payroll");
    addBank("Dana", "1200", "Bank"); // a payee of the same name
    addBank("Ann", "1102", "Payroll");
    PayEntry& pay = PayEntry::instance();
    pay.Employee()->setText("dana");
    pay.EmployeeEdit_Action();
    EmpEntry& w = *EmpEntry::current();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.currName, "Dana");
    EXPECT_EQ(w.EnterButton()->text(), "Replace");
    EXPECT_TRUE(w.OKtoClose);
    w.Name()->setText("Dana Lee");
    w.EnterButton_Action();
    EXPECT_EQ(store().Data[1][EmpCell::Name], "Dana Lee");
    EXPECT_EQ(bank().cell(0, Col::Description), "Dana Lee");
    EXPECT_EQ(bank().cell(1, Col::Description), "Dana");
    EXPECT_EQ(bank().cell(2, Col::Description), "Ann");
    EXPECT_EQ(window().data().PayJnl[0][1], "Dana Lee");
    EXPECT_EQ(window().PayJnl()->model()->index(0, 1).data().toString(), "Dana Lee");
    EXPECT_EQ(window().data().PayJnl[1][1], "Ann");
    EXPECT_EQ(pay.employeeMenuItems(), (QStringList{"New...", "Ann", "Dana Lee"}));
}

// Mended fault: the employee's record was saved apart from the paychecks
// renamed with it, so a rename refused part way left the employee under the
// new name and the paychecks under the old one.
TEST_F(EmpEntryWindow, ARenameRefusedPartWayLeavesTheEmployeeAndThePaychecksAsTheyWere)
{
    addEmployee(employee("Dana"));
    addPayroll("Dana", "1101");
    addBank("Dana", "1101", "Payroll");
    window().setContentsChanged(false);
    PayEntry& pay = PayEntry::instance();
    pay.Employee()->setText("dana");
    pay.EmployeeEdit_Action();
    EmpEntry& w = *EmpEntry::current();
    w.Name()->setText("Dana Lee");
    LedgerData& data = window().data();
    // The paycheck's bank row is refused as it takes the new name.
    data.setStepCheck(test::booksKey(), [this] {
        if (bank().cell(0, Col::Description) == u"Dana Lee")
            throw std::runtime_error("refused");
    });
    EXPECT_THROW(w.EnterButton_Action(), std::runtime_error);
    data.setStepCheck(test::booksKey(), {});
    EXPECT_EQ(store().Data[0][EmpCell::Name], "Dana");
    EXPECT_EQ(bank().cell(0, Col::Description), "Dana");
    EXPECT_EQ(data.PayJnl[0][1], "Dana");
    EXPECT_FALSE(window().ContentsChanged());
}

// Mended fault: refilling an open window left the family choice and the
// two-jobs box of the employee shown before.
TEST_F(EmpEntryWindow, RefillingResetsEveryControl)
{
    QStringList first = employee("Ann");
    first[EmpCell::Family] = "18";
    first[EmpCell::TwoJobs] = "YES";
    first[EmpCell::Status] = "H";
    addEmployee(first);
    QStringList second = employee("Bo");
    second[EmpCell::Status] = "";
    second[EmpCell::TwoJobs] = "";
    addEmployee(second);
    PayEntry& pay = PayEntry::instance();
    pay.Employee()->setText("Ann");
    pay.EmployeeEdit_Action();
    EmpEntry& w = *EmpEntry::current();
    EXPECT_TRUE(w.FamilyStatus()->isChecked());
    EXPECT_TRUE(w.FamilyBtn1()->isChecked());
    EXPECT_TRUE(w.TwoJobs()->isChecked());
    EXPECT_TRUE(w.RadioButton3()->isChecked());
    pay.Employee()->setText("Bo");
    pay.EmployeeEdit_Action();
    EXPECT_EQ(w.Name()->text(), "Bo");
    EXPECT_FALSE(w.FamilyStatus()->isChecked());
    EXPECT_FALSE(w.FamilyBtn1()->isChecked() || w.FamilyBtn2()->isChecked());
    EXPECT_FALSE(w.TwoJobs()->isChecked());
    EXPECT_FALSE(w.RadioButton3()->isChecked());
    // A name no employee has leaves the window hidden.
    pay.Employee()->setText("Nobody");
    pay.EmployeeEdit_Action();
    EXPECT_FALSE(w.isVisible());
}

// Mended fault: Delete removed whichever employee had the name typed in
// the window, without a question, and said nothing when none had it.
TEST_F(EmpEntryWindow, DeletesTheLoadedEmployeeAfterAQuestion)
{
    addEmployee(employee("Ann"));
    addEmployee(employee("Dana"));
    PayEntry& pay = PayEntry::instance();
    pay.Employee()->setText("Dana");
    pay.EmployeeEdit_Action();
    EmpEntry* w = EmpEntry::current();
    w->Name()->setText("Ann");
    {
        DialogResponder responder{DialogResponder::pressButton("CancelButton")};
        w->DeleteButton_Action();
        EXPECT_EQ(dialogTexts(responder).value(0), "Delete this employee?");
    }
    EXPECT_EQ(store().Data.size(), 2);
    {
        DialogResponder responder{DialogResponder::pressButton("OKButton")};
        w->DeleteButton_Action();
    }
    ASSERT_EQ(store().Data.size(), 1);
    EXPECT_EQ(store().Data[0][EmpCell::Name], "Ann");
    EXPECT_EQ(pay.employeeMenuItems(), (QStringList{"New...", "Ann"}));
    EXPECT_EQ(pay.Employee()->text(), "");
    EXPECT_TRUE(window().ContentsChanged());
    EXPECT_EQ(EmpEntry::current(), nullptr);
}

TEST_F(EmpEntryWindow, DeleteRefusesAnEmployeeWithEarningsAndReportsAMiss)
{
    addEmployee(employee("Dana"));
    addPayroll("DANA", "1101");
    PayEntry& pay = PayEntry::instance();
    pay.Employee()->setText("Dana");
    pay.EmployeeEdit_Action();
    {
        DialogResponder responder{DialogResponder::pressButton("OK")};
        EmpEntry::current()->DeleteButton_Action();
        EXPECT_EQ(dialogTexts(responder),
                  (QStringList{"This employee cannot be deleted.",
                               "This employee has eanings on this payroll."}));
    }
    EXPECT_EQ(store().Data.size(), 1);
    EXPECT_FALSE(window().ContentsChanged());

    // The employee was removed behind the window's back.
    window().data().PayJnl.rows(test::booksKey()).clear();
    pay.EmployeeEdit_Action();
    store().Data.clear();
    DialogResponder responder{DialogResponder::pressButton("OK")};
    EmpEntry::current()->DeleteButton_Action();
    EXPECT_EQ(dialogTexts(responder).value(0), "This employee is not in the employee list.");
    EXPECT_FALSE(window().ContentsChanged());
}

TEST_F(EmpEntryWindow, AsksBeforeTypedEntriesAreLost)
{
    EmpEntry& w = fresh();
    w.show();
    // Nothing typed: no question, although otRate shows the factor.
    EXPECT_FALSE(w.Event_CancelClose());
    w.Dependents()->setText("100");
    EXPECT_FALSE(w.Event_CancelClose());
    w.SSN()->setText("1");
    {
        DialogResponder responder{DialogResponder::pressButton("CancelButton")};
        EXPECT_TRUE(w.Event_CancelClose());
        EXPECT_EQ(dialogTexts(responder).value(0), "Discard this entry?");
        EXPECT_TRUE(responder.last().buttons.contains("Discard"));
    }
    EXPECT_TRUE(m_app->opening().stopClosing);
    // Mended fault: Return, and the question's close box, discarded the
    // entry; only the Discard button does.
    for (const bool closeBox : {false, true}) {
        DialogResponder responder{DialogResponder::returnKeyOrCloseBox(closeBox)};
        EXPECT_TRUE(w.Event_CancelClose()) << (closeBox ? "close box" : "Return");
    }
    DialogResponder responder{DialogResponder::pressButton("OKButton")};
    EXPECT_FALSE(w.Event_CancelClose());
    // Cancel closes without a question, whatever the fields hold.
    w.CancelButton_Action();
    EXPECT_EQ(EmpEntry::current(), nullptr);
}

TEST_F(EmpEntryWindow, PrintsTheEmployeeInformationPage)
{
    window().entityData() = "Acme Supply\t1 Main St";
    EmpEntry& w = fresh();
    type(w, employee("Dana Lee"));
    w.RadioButton1()->setChecked(false);
    w.RadioButton3()->setChecked(true);
    test::PdfPrinting printing;
    printing.setCancelled(true);
    w.PrintButton_Action();
    EXPECT_TRUE(printing.lastPdf().isEmpty());
    printing.setCancelled(false);
    w.PrintButton_Action();
    const QString page = test::pdfText(printing.lastPdf());
    for (const char* text : {"Acme Supply", "Employee Information Page", "Name:", "Dana Lee",
                             "Date of Hire:", "3/1/24", "Overtime Rate:", "1.5",
                             "Emergency:", "No. of Exemptions:", "Status:"})
        EXPECT_TRUE(page.contains(QString::fromLatin1(text))) << text;
    EXPECT_TRUE(page.contains(QRegularExpression("Status:\\s+H")));
    // Printing changes nothing.
    EXPECT_TRUE(store().Data.isEmpty());
    EXPECT_FALSE(window().ContentsChanged());
}
