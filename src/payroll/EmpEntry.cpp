/*
 * Enters a new employee, or replaces, deletes and prints a stored one. For a stored employee
 * fillForReplace loads the row and keeps its name in currName, which Enter and Delete later use to
 * find the record whatever the name field says. Enter reads the controls through form(), checks
 * them, writes the record and any renamed paychecks as one transaction, then hands the employee to
 * PayEntry. The exemptions field and the newer W-4 items exclude each other, and errorCheck keeps
 * that rule. Field changes, typed or programmed, clear OKtoClose, so fillForReplace, Enter, Cancel
 * and a confirmed Delete set it last; Event_CancelClose asks only while it is false.
 */
#include "payroll/EmpEntry.h"

#include "app/App.h"
#include "app/PageSetup.h"
#include "app/Pictures.h"
#include "books/JournalModel.h"
#include "books/LedgerTransaction.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "dialogs/DialogFonts.h"
#include "ledger/ControlClasses.h"
#include "ledger/OpenLedger.h"
#include "payroll/EmployeePage.h"
#include "payroll/PayEntry.h"
#include "payroll/PayFigures.h"
#include "payroll/PayrollLedger.h"
#include "platform/Printing.h"
#include "platform/WindowKeys.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vostan {

namespace {

// This caption doubles as the window's mode: fillForReplace puts it on the Enter button,
// resetControls puts "Enter" back, and EnterButton_Action compares the button's text with it to
// choose between replacing and appending.
const QString kReplace = QStringLiteral("Replace");

} // namespace

EmpEntry::EmpEntry()
    : PayrollForm("EmpEntry", QStringLiteral("Employee Entry"), QSize(kWidth, kHeight), 122)
{
    // The controls must exist before the menu handlers are added, since printEmployee reads the
    // captions and fields through their pointers.
    createControls();
    addFileMenuHandlers([this] { printEmployee(); },
                        {"PayrollEmployees", "PayrollJournal", "PayrollQuarterly"});
}

EmpEntry::~EmpEntry() = default;

// Builds the controls at fixed places and wires their signals. Captions are made before their
// fields where the field helper needs one as its label; OtherIncome is made first and gets its
// buddy afterwards.
void EmpEntry::createControls()
{
    // Giving the control a parent also hands its ownership to Qt, so the member pointers made here
    // are never deleted by hand.
    const auto place = [this](QWidget* control, const char* name, QRect where) {
        control->setParent(content());
        control->setObjectName(QString::fromLatin1(name));
        control->setGeometry(where);
    };
    const auto label = [&](const char* name, const char* caption, QRect where, bool right) {
        auto* text = new StaticClass(QString::fromLatin1(caption));
        place(text, name, where);
        text->setAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        return text;
    };
    // Creates an edit field with its caption as buddy, so a mnemonic or screen reader can connect
    // the two. The event filter is what lets eventFilter see the field lose focus.
    const auto field = [&](const char* name, QRect where, QLabel* caption, bool right = false) {
        auto* edit = new FieldClass;
        place(edit, name, where);
        if (right)
            edit->setAlignment(Qt::AlignRight);
        if (caption)
            caption->setBuddy(edit);
        edit->installEventFilter(this);
        // Program code filling a field counts as a change too.
        connect(edit, &QLineEdit::textChanged, this, [this] { OKtoClose = false; });
        return edit;
    };
    const auto bevel = [&](const char* name, const char* caption, QRect where) {
        auto* button = new QPushButton(QString::fromLatin1(caption));
        place(button, name, where);
        button->setFont(smallSystemFont());
        // Tab reaches it; a click leaves the focus in the field being typed.
        button->setFocusPolicy(Qt::TabFocus);
        button->setAutoDefault(false);
        return button;
    };

    m_captions[0] = label("StaticText1", "Name:", {98, 20, 60, 20}, true);
    m_name = field("Name", {164, 19, 280, 22}, m_captions[0]);
    m_captions[1] = label("StaticText2", "Address:", {98, 45, 60, 20}, true);
    m_address = field("Address", {164, 44, 280, 22}, m_captions[1]);
    m_captions[2] = label("StaticText3", "City:", {98, 70, 60, 20}, true);
    m_city = field("City", {164, 69, 280, 22}, m_captions[2]);
    m_captions[3] = label("StaticText4", "Phone:", {98, 95, 60, 20}, true);
    m_phone = field("Phone", {164, 94, 280, 22}, m_captions[3]);

    m_groupBox1 = new GroupClass(QStringLiteral("W-4 Data"));
    place(m_groupBox1, "GroupBox1", {26, 133, 195, 217});
    m_groupBox1->setFont(smallSystemFont());
    // The group box is a sibling of the W-4 controls, not their parent, so all of them use content
    // coordinates. Lowering it keeps the frame behind the controls it surrounds.
    m_groupBox1->lower();
    m_captions[4] = label("StaticText5", "SSN:", {39, 159, 30, 20}, false);
    m_ssn = field("SSN", {75, 158, 130, 22}, m_captions[4]);
    m_captions[5] = label("StaticText6", "No. of Exemptions:", {39, 233, 120, 20}, false);
    m_exemptions = field("Exemptions", {166, 234, 40, 22}, m_captions[5]);
    m_radio1 = new RadioClass(QStringLiteral("Single"));
    place(m_radio1, "RadioButton1", {39, 185, 80, 20});
    m_radio2 = new RadioClass(QStringLiteral("Married"));
    place(m_radio2, "RadioButton2", {132, 185, 80, 20});
    m_radio3 = new RadioClass(QStringLiteral("Head of Household"));
    place(m_radio3, "RadioButton3", {39, 208, 173, 20});
    // The status radios and the family radios share one parent. Without a button group for each
    // set, Qt's automatic exclusivity would let a family choice clear the filing status.
    auto* status = new QButtonGroup(this);
    status->addButton(m_radio1);
    status->addButton(m_radio2);
    status->addButton(m_radio3);
    m_twoJobs = new QCheckBox(QStringLiteral("Two Jobs (Checkbox)"));
    place(m_twoJobs, "TwoJobs", {39, 265, 155, 20});
    m_staticText13 = label("StaticText13", "Dependents: $", {39, 290, 100, 20}, true);
    m_staticText13->setWordWrap(true);
    m_dependents = field("Dependents", {141, 290, 64, 22}, m_staticText13, true);

    m_captions[6] = label("StaticText7", "Date of Hire:", {278, 152, 80, 20}, true);
    m_hire = field("Hire", {364, 151, 80, 22}, m_captions[6]);
    m_captions[7] = label("StaticText8", "Rate of Pay:", {278, 177, 80, 20}, true);
    m_captions[8] = label("StaticText9", "Overtime Rate:", {258, 202, 100, 20}, true);
    m_rate = field("Rate", {364, 176, 80, 22}, m_captions[7], true);
    m_otRate = field("otRate", {364, 201, 80, 22}, m_captions[8]);
    // The overtime rate is shown but not typed here: Event_Open fills it from the pay preferences,
    // and form() leaves it out of the employee's record.
    m_otRate->setReadOnly(true);
    m_otRate->setFrame(true);
    m_otRate->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_captions[9] = label("StaticText10", "Emergency:", {39, 362, 75, 20}, true);
    m_emergency = field("Emergency", {123, 361, 268, 22}, m_captions[9]);
    m_captions[10] = label("StaticText11", "Phone:", {39, 387, 75, 20}, true);
    m_hotline = field("Hotline", {123, 386, 130, 22}, m_captions[10]);
    m_hotline->setAccessibleName(QStringLiteral("Emergency phone"));

    m_canvas1 = new QLabel;
    place(m_canvas1, "Canvas1", {26, 26, 46, 46});
    const QPixmap pad = Pictures::LedgerPad();
    if (!pad.isNull())
        m_canvas1->setPixmap(pad.scaled(46, 46, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_canvas1->setAccessibleName(QStringLiteral("Ledger pad"));

    m_printButton = bevel("PrintButton", "Print...", {20, 425, 60, 18});
    m_deleteButton = bevel("DeleteButton", "Delete", {252, 425, 60, 18});
    // Delete needs a stored employee, so it stays off until fillForReplace names one in currName.
    m_deleteButton->setEnabled(false);
    m_cancelButton = bevel("CancelButton", "Cancel", {318, 425, 60, 18});
    m_enterButton = bevel("EnterButton", "Enter", {384, 425, 60, 18});

    m_familyStatus = new QCheckBox(QStringLiteral("Family:"));
    place(m_familyStatus, "FamilyStatus", {249, 235, 60, 20});
    m_familyStatus->setFont(smallSystemFont());
    m_familyBtn1 = new QRadioButton(QStringLiteral("under 18"));
    place(m_familyBtn1, "FamilyBtn1", {309, 235, 75, 20});
    m_familyBtn2 = new QRadioButton(QStringLiteral("18-21"));
    place(m_familyBtn2, "FamilyBtn2", {384, 235, 60, 20});
    for (QRadioButton* button : {m_familyBtn1, m_familyBtn2}) {
        button->setFont(smallSystemFont());
        // These two come alive only when Family is ticked; FamilyStatus_Action switches them.
        button->setEnabled(false);
    }
    auto* family = new QButtonGroup(this);
    family->addButton(m_familyBtn1);
    family->addButton(m_familyBtn2);
    m_staticText12 = new QLabel(QStringLiteral("Extra Withholding:  $"));
    place(m_staticText12, "StaticText12", {225, 321, 133, 20});
    m_staticText12->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_addlWH = field("AddlWH", {364, 320, 80, 22}, m_staticText12, true);
    m_otherIncome = field("OtherIncome", {364, 264, 80, 22}, nullptr, true);
    m_staticText14 = label("StaticText14", "Other Income:  $", {225, 265, 133, 20}, true);
    m_staticText14->setBuddy(m_otherIncome);
    m_staticText15 = label("StaticText15", "Deductions:  $", {248, 294, 110, 20}, true);
    m_deductions = field("Deductions", {364, 293, 80, 22}, m_staticText15, true);

    // The keyboard order: the header, the W-4 group, the right-hand
    // fields and the emergency contact, then the family controls and the
    // three amounts (extra withholding before other income and deductions).
    const QList<QWidget*> order{
        m_name,       m_address, m_city,        m_phone,     m_ssn,          m_exemptions,
        m_radio1,     m_radio2,  m_radio3,      m_twoJobs,   m_dependents,   m_hire,
        m_rate,       m_otRate,  m_emergency,   m_hotline,   m_familyStatus, m_familyBtn1,
        m_familyBtn2, m_addlWH,  m_otherIncome, m_deductions};
    // Qt sets the order pair by pair, so each control in the list must already have its place in
    // the window. A new field goes into the list as well, or Tab reaches it out of turn.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));

    // Ticking Two Jobs runs the W-4 rule at once, so the tick does not survive while the
    // exemptions field holds text.
    connect(m_twoJobs, &QCheckBox::toggled, this, [this] { errorCheck(); });
    connect(m_familyStatus, &QCheckBox::toggled, this, &EmpEntry::FamilyStatus_Action);
    for (QRadioButton* button : {m_familyBtn1, m_familyBtn2})
        connect(button, &QRadioButton::toggled, this, [this](bool on) {
            // Switching from one radio to the other emits toggled twice, once for the button going
            // off; only the one going on is taken as the change.
            if (on)
                OKtoClose = false;
        });
    connect(m_printButton, &QPushButton::clicked, this, &EmpEntry::PrintButton_Action);
    connect(m_deleteButton, &QPushButton::clicked, this, &EmpEntry::DeleteButton_Action);
    connect(m_cancelButton, &QPushButton::clicked, this, &EmpEntry::CancelButton_Action);
    connect(m_enterButton, &QPushButton::clicked, this, &EmpEntry::EnterButton_Action);
    // Escape presses Cancel rather than the window's Close.
    platform::routeWindowKeys(this, nullptr, m_cancelButton);
}

void EmpEntry::EnableMenuItems()
{
    // An item the menu does not have is skipped, so the names below need not all exist.
    const auto enable = [](const char* item, bool enabled) {
        if (QAction* action = Menu::instance().item(QString::fromLatin1(item)))
            action->setEnabled(enabled);
    };
    const LedgerData* books = openBooks();
    enable("FileClose", true);
    // Save is only ever switched on here, and only when books are open with unsaved changes;
    // otherwise its state is left alone.
    if (books && books->contentsChanged())
        enable("FileSave", true);
    for (const char* item : {"FileSaveAs", "FilePageSetup", "FilePrint", "ReportPayroll",
                             "PayrollEmployees", "PayrollJournal", "PayrollQuarterly"})
        enable(item, true);
}

// ---------------------------------------------------------------------------
// Life of the window

void EmpEntry::Event_Open()
{
    for (QLineEdit* edit : {m_address, m_city, m_emergency, m_hotline, m_exemptions, m_hire, m_name,
                            m_otRate, m_phone, m_rate, m_ssn})
        FieldClass::applyControlFont(*edit);
    // Filling the overtime rate fires textChanged and so clears OKtoClose. Event_CancelClose does
    // not look at that field, so a form holding nothing else still closes without a question.
    const QString prefs = payroll::store().PayPrefs;
    if (!prefs.isEmpty())
        m_otRate->setText(field(prefs, 1, kTab));
}

// Returns true to keep the window open. It lets the window go without asking when OKtoClose is set
// or when none of the fields checked below holds text.
bool EmpEntry::Event_CancelClose()
{
    if (OKtoClose)
        return false;
    bool anyText = false;
    for (QLineEdit* edit : {m_name, m_address, m_city, m_phone, m_ssn, m_exemptions, m_hire, m_rate,
                            m_emergency, m_hotline})
        anyText = anyText || !edit->text().isEmpty();
    if (!anyText)
        return false;
    // The window may be hidden or behind others when closing starts elsewhere; it is brought up so
    // the user sees which entry the question is about.
    show();
    raise();
    // Only the Discard button throws the entry away; Return, Escape and the
    // question's close box keep it.
    const QString answer = payroll::ask(this, EmpMessage::Discard, EmpMessage::DiscardDetail,
                                        QStringLiteral("Discard"), true);
    // The answer "OK" stands for the Discard button. Any other answer keeps the window and also
    // sets the running App's stopClosing flag, so the refusal is known outside this window too.
    if (answer != u"OK") {
        if (App* app = App::running())
            app->opening().stopClosing = true;
        return true;
    }
    return false;
}

bool EmpEntry::event(QEvent* event)
{
    // The rule is applied afresh on each activation, which brings the enabled states in line with
    // the exemptions text however that text was set.
    if (event->type() == QEvent::WindowActivate)
        errorCheck();
    return PayrollForm::event(event);
}

bool EmpEntry::eventFilter(QObject* watched, QEvent* event)
{
    // Runs the field rules on leaving a field and always passes the event on, so the edit still
    // does its own focus handling. Fields without a rule fall through the comparisons.
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // A question shown over the window moves no focus between fields.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return PayrollForm::eventFilter(watched, event);
        if (watched == m_exemptions)
            Exemptions_LostFocus();
        else if (watched == m_rate)
            Rate_LostFocus();
        else if (watched == m_dependents || watched == m_otherIncome || watched == m_deductions)
            newerFieldLostFocus(static_cast<QLineEdit*>(watched));
    }
    return PayrollForm::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Field editing and the W-4 rule

void EmpEntry::errorCheck()
{
    // Text in the exemptions field wins over the newer items. With "2" there, Head of Household
    // checked and 500 in Dependents, the status falls back to Single, Two Jobs is unticked and the
    // three amounts are emptied and disabled. The signal blocker stops the untick from calling
    // this method again from within. Emptying the exemptions only enables the controls again; the
    // cleared values do not come back.
    if (!m_exemptions->text().isEmpty()) {
        if (m_radio3->isChecked())
            m_radio1->setChecked(true);
        m_radio3->setEnabled(false);
        {
            // Unticking here is the rule's own doing, not the user's.
            const QSignalBlocker block(m_twoJobs);
            m_twoJobs->setChecked(false);
        }
        m_twoJobs->setEnabled(false);
        for (QLineEdit* edit : {m_dependents, m_otherIncome, m_deductions}) {
            edit->clear();
            edit->setEnabled(false);
        }
    } else {
        m_radio3->setEnabled(true);
        m_twoJobs->setEnabled(true);
        for (QLineEdit* edit : {m_dependents, m_otherIncome, m_deductions})
            edit->setEnabled(true);
    }
    update();
}

// Runs on every toggle of Family and directly from resetControls. Ticking chooses "18-21" as the
// starting value, so form() then gives "21"; unticking clears both radios and gives an empty
// family.
void EmpEntry::FamilyStatus_Action()
{
    const bool ticked = m_familyStatus->isChecked();
    m_familyBtn1->setEnabled(ticked);
    m_familyBtn2->setEnabled(ticked);
    // Clearing a radio of an exclusive group needs the group let go.
    auto* group = m_familyBtn1->group();
    group->setExclusive(false);
    m_familyBtn1->setChecked(false);
    m_familyBtn2->setChecked(ticked);
    group->setExclusive(true);
    OKtoClose = false;
}

void EmpEntry::Exemptions_LostFocus()
{
    errorCheck();
}

void EmpEntry::newerFieldLostFocus(QLineEdit* edit)
{
    // The exemptions must be cleared before errorCheck runs. In the other order the rule would
    // still see them and wipe the amount the user has just typed.
    if (!edit->text().isEmpty())
        m_exemptions->clear();
    errorCheck();
}

void EmpEntry::Rate_LostFocus()
{
    // An empty rate reads as 0.00; text that is no amount stays as typed,
    // for Enter to refuse.
    const QString typed = m_rate->text();
    // Both branches convert to std::optional<double>, so the test asks whether there is a value,
    // not whether it is nonzero: an empty field gives 0.0 and is still formatted.
    if (const std::optional<double> rate = typed.isEmpty() ? 0.0 : readTypedAmount(typed))
        m_rate->setText(formatMask(*rate, u"##0.00"));
}

// ---------------------------------------------------------------------------
// The record

QString EmpEntry::statusLetter() const
{
    // Gives an empty string while no status is chosen, which is the state resetControls leaves.
    if (m_radio1->isChecked())
        return QStringLiteral("S");
    if (m_radio2->isChecked())
        return QStringLiteral("M");
    if (m_radio3->isChecked())
        return QStringLiteral("H");
    return QString();
}

// Copies the controls as they stand, without trimming or converting, so the checks in
// EnterButton_Action see exactly what was typed. A click on a button does not take the focus from
// the field, so the rate may arrive here without the formatting of Rate_LostFocus.
EmployeeForm EmpEntry::form() const
{
    EmployeeForm form;
    form.name = m_name->text();
    form.address = m_address->text();
    form.city = m_city->text();
    form.phone = m_phone->text();
    form.ssn = m_ssn->text();
    form.exemptions = m_exemptions->text();
    form.status = statusLetter();
    form.hire = m_hire->text();
    form.rate = m_rate->text();
    form.emergency = m_emergency->text();
    form.hotline = m_hotline->text();
    // Reading the radios alone is enough, because unticking Family clears both of them.
    if (m_familyBtn1->isChecked())
        form.family = QStringLiteral("18");
    else if (m_familyBtn2->isChecked())
        form.family = QStringLiteral("21");
    form.addlWH = m_addlWH->text();
    form.twoJobs = m_twoJobs->isChecked();
    form.dependents = m_dependents->text();
    form.otherIncome = m_otherIncome->text();
    form.deductions = m_deductions->text();
    return form;
}

// Brings the window back to an empty form for a new employee. The overtime rate stays, since it
// comes from the preferences and not from an employee.
void EmpEntry::resetControls()
{
    for (QLineEdit* edit :
         {m_name, m_address, m_city, m_phone, m_ssn, m_exemptions, m_hire, m_rate, m_emergency,
          m_hotline, m_addlWH, m_dependents, m_otherIncome, m_deductions})
        edit->clear();
    // An exclusive group refuses to uncheck its chosen button, so exclusivity is lifted for the
    // moment of clearing and restored afterwards.
    for (QRadioButton* button : {m_radio1, m_radio2, m_radio3}) {
        button->group()->setExclusive(false);
        button->setChecked(false);
        button->group()->setExclusive(true);
    }
    m_twoJobs->setChecked(false);
    m_familyStatus->setChecked(false);
    // Called directly because unticking a box that is already off emits no signal, and the radios
    // must be cleared and disabled in that case too.
    FamilyStatus_Action();
    // This comes after the exemptions were emptied, so the rule takes its enabling branch and the
    // newer W-4 controls are usable again.
    errorCheck();
    // An empty currName means that no stored employee is being edited.
    currName.clear();
    m_enterButton->setText(QStringLiteral("Enter"));
    m_deleteButton->setEnabled(false);
}

void EmpEntry::fillForReplace(const QStringList& row)
{
    // A window that showed another employee starts again from its layout,
    // so no control of that employee carries over.
    resetControls();
    // Keeps the stored name as the key to the record, so it can still be found after the user
    // edits the name field. value() gives an empty string for a cell that a short row lacks.
    currName = row.value(EmpCell::Name);
    m_name->setText(row.value(EmpCell::Name));
    m_address->setText(row.value(EmpCell::Address));
    m_city->setText(row.value(EmpCell::City));
    m_phone->setText(row.value(EmpCell::Phone));
    m_ssn->setText(row.value(EmpCell::SSN));
    // Set before Two Jobs on purpose of order: ticking that box runs errorCheck, which needs the
    // exemptions in place. A row holding both exemptions and YES ends up with the box unticked.
    m_exemptions->setText(row.value(EmpCell::Exemptions));
    const QString status = row.value(EmpCell::Status);
    if (sameText(status, u"S"))
        m_radio1->setChecked(true);
    else if (sameText(status, u"M"))
        m_radio2->setChecked(true);
    else if (sameText(status, u"H"))
        m_radio3->setChecked(true);
    m_hire->setText(row.value(EmpCell::HireDate));
    m_rate->setText(row.value(EmpCell::PayRate));
    m_emergency->setText(row.value(EmpCell::ERcontact));
    m_hotline->setText(row.value(EmpCell::ERphone));
    const QString family = row.value(EmpCell::Family);
    if (family == u"18" || family == u"21") {
        // Ticking Family already selects "18-21" through FamilyStatus_Action, so "21" needs
        // nothing more and only "18" has to move the choice.
        m_familyStatus->setChecked(true);
        if (family == u"18")
            m_familyBtn1->setChecked(true);
    }
    m_addlWH->setText(row.value(EmpCell::AddWH));
    const QString twoJobs = row.value(EmpCell::TwoJobs);
    if (sameText(twoJobs, u"YES"))
        m_twoJobs->setChecked(true);
    else if (sameText(twoJobs, u"NO"))
        m_twoJobs->setChecked(false);
    m_dependents->setText(row.value(EmpCell::Dependents));
    m_otherIncome->setText(row.value(EmpCell::OtherIncome));
    m_deductions->setText(row.value(EmpCell::OtherDeductions));
    m_enterButton->setText(kReplace);
    m_deleteButton->setEnabled(true);
    // Must stay last: each field filled above cleared the flag through textChanged, and an
    // untouched record should close without a question.
    OKtoClose = true;
}

void EmpEntry::EnterButton_Action()
{
    // All the checks come before the transaction opens, so each refusal returns with the books
    // unchanged and the window still open for correction.
    const EmployeeForm entry = form();
    const QString missing = missingEmployeeItem(entry);
    if (!missing.isEmpty()) {
        payroll::showMessage(this, EmpMessage::Incomplete, missing);
        return;
    }
    if (const QString unread = employeeAmountsProblem(entry); !unread.isEmpty()) {
        payroll::showMessage(this, EmpMessage::Incomplete, unread);
        return;
    }
    PersonnelStore& store = payroll::store();
    const bool replacing = m_enterButton->text() == kReplace;
    int target = -1;
    if (replacing) {
        // Looks up the name the window was filled with, not the one typed, since the user may be
        // renaming the employee. A record that has gone in the meantime is reported rather than
        // added anew.
        target = findEmployee(store.Data, currName);
        if (target < 0) {
            payroll::showMessage(this, EmpMessage::NotFound, EmpMessage::NotFoundDetail);
            return;
        }
    }
    // Employees are found by name everywhere, so a second employee of the
    // same name could never be reached.
    const QString taken = duplicateNameMessage(store.Data, entry.name, target);
    if (!taken.isEmpty()) {
        payroll::showMessage(this, taken, QStringLiteral("Enter another name for this employee."));
        return;
    }
    const QStringList record = employeeRecord(entry);
    // The employee's record and the paychecks renamed with it are one
    // change of the books.
    LedgerTransaction change(payroll::books());
    // The lambda takes target by reference because an append settles it only here: with four
    // employees stored, the new one gets index 4, which showEmployee's argument below relies on.
    change.editRecord(&LedgerData::Personnel, [&](PersonnelStore& employees) {
        if (replacing) {
            employees.Data[target] = record;
        } else {
            employees.Data.append(record);
            target = static_cast<int>(employees.Data.size() - 1);
        }
    });
    // With currName empty, a typed name counts as renamed: the new employee then refreshes the
    // PayEntry menu but has no journal rows to rename. An unchanged name skips both steps.
    const bool renamed = !sameText(entry.name, currName);
    if (renamed && !currName.isEmpty()) {
        // Only this employee's paychecks carry the name in the bank
        // journal; a payee of the same name keeps it.
        renameEmployeeRows(payroll::books(), currName, entry.name);
    }
    // Nothing between opening the transaction and this commit returns early, so the record and the
    // renamed paychecks are kept together.
    change.commit();

    PayEntry& pay = PayEntry::instance();
    if (renamed) {
        pay.setEmployeeMenu(employeeMenu(store.Data), static_cast<int>(store.Data.size()));
    }
    // Reads the record back from store, a reference taken before the change, so it must show the
    // edited list by now. The deductions and the net are worked out after the employee is in
    // place.
    pay.showEmployee(payEmployee(store.Data.at(target), store.PayPrefs));
    pay.getDeductions();
    pay.netCalc();
    // Set before close(), so the saved entry does not bring up the discard question.
    OKtoClose = true;
    close();
}

void EmpEntry::DeleteButton_Action()
{
    // Delete acts on the employee the window was filled from, whatever the
    // name field holds now.
    const QString name = currName;
    // No stored employee is loaded, so there is nothing to delete.
    if (name.isEmpty())
        return;
    // An employee with rows in the payroll journal is kept, since those rows refer to the employee
    // by name. OKtoClose is left as it is here, so unsaved typing can still bring up the discard
    // question.
    if (hasPayrollRows(payroll::payJournal(), name)) {
        payroll::showMessage(this, EmpMessage::CannotDelete, EmpMessage::HasEarnings);
        close();
        return;
    }
    PersonnelStore& store = payroll::store();
    const int row = findEmployee(store.Data, name);
    if (row < 0) {
        payroll::showMessage(this, EmpMessage::NotFound, EmpMessage::NotFoundDetail);
        return;
    }
    if (payroll::ask(this, EmpMessage::DeleteQuestion, EmpMessage::DeleteDetail,
                     QStringLiteral("Delete"), true) != u"OK")
        return;
    // The row index was checked against -1 above, and the removal runs only after the user has
    // confirmed it.
    editStoredRecord(payroll::books(), &LedgerData::Personnel,
                     [row](PersonnelStore& employees) { employees.Data.removeAt(row); });
    PayEntry& pay = PayEntry::instance();
    pay.setEmployeeMenu(employeeMenu(store.Data), -1);
    // The pay form may still show the deleted employee, so it is emptied along with the rebuilt
    // menu.
    pay.clearForm();
    // The employee is gone: nothing typed here is worth a question.
    OKtoClose = true;
    close();
}

void EmpEntry::CancelButton_Action()
{
    // Cancel is itself the decision to drop the entry, so closing asks nothing, unlike the
    // window's own close box.
    OKtoClose = true;
    close();
}

void EmpEntry::PrintButton_Action()
{
    printEmployee();
}

// Prints what the controls show now, saved or not. The Print button and the File menu's handler
// both end here.
void EmpEntry::printEmployee()
{
    QPrinter printer;
    const App* app = App::running();
    applyPageSetup(printer, app ? app->preferences().PageSetup : QString());
    // When printing does not go ahead, nothing has been drawn yet and the method leaves without a
    // message.
    if (!platform::Printing::instance().begin(printer, nullptr))
        return;
    // Read only after begin(), so that a paper or orientation settled there is the one the page is
    // laid out for.
    const QPageLayout page = printer.pageLayout();
    const QRectF paper = page.fullRect(QPageLayout::Point);
    const QRectF printable = page.paintRect(QPageLayout::Point);
    QFont times(QStringLiteral("Times"));
    times.setStyleHint(QFont::Serif);
    // The painter is scaled below so that one unit is one point; 12 pixels here therefore print as
    // 12 points at any printer resolution.
    times.setPixelSize(12);
    const QFontMetricsF metrics(times);

    EmployeePageInput input;
    input.business = field(payroll::books().entityData, 1, kTab);
    // Captions and values are paired by position and follow the printed order, not the order of
    // creation: index 4 pairs m_captions[9], "Emergency:", with m_emergency. A change to one array
    // needs the same change in the other.
    QLabel* const captions[11] = {m_captions[0], m_captions[1],  m_captions[2], m_captions[3],
                                  m_captions[9], m_captions[10], m_captions[6], m_captions[7],
                                  m_captions[8], m_captions[4],  m_captions[5]};
    QLineEdit* const values[11] = {m_name, m_address, m_city,   m_phone, m_emergency, m_hotline,
                                   m_hire, m_rate,    m_otRate, m_ssn,   m_exemptions};
    for (int i = 0; i < 11; ++i) {
        input.captions[i] = captions[i]->text();
        input.values[i] = values[i]->text();
    }
    input.status = m_radio1->isChecked()   ? QStringLiteral("S")
                   : m_radio3->isChecked() ? QStringLiteral("H")
                                           : QStringLiteral("M");
    // Screen widths serve as column widths in points: 60, 75 and 80 with the geometry set in
    // createControls. Resizing those controls also shifts the printed columns.
    input.leftWidth = m_captions[0]->width();
    input.lowerWidth = m_captions[9]->width();
    input.rightWidth = m_hire->width();
    // The painter's origin is the corner of the printable area, so the paper's corner lies at a
    // negative offset: a left margin of 18 points gives -18.
    input.left = paper.left() - printable.left();
    input.top = paper.top() - printable.top();
    input.lineHeight = metrics.height();
    // The function holds metrics by reference, so it may be used only while this method runs;
    // employeePage needs it to measure text without a printer at hand.
    input.width = [&](const QString& text) { return metrics.horizontalAdvance(text); };
    const EmployeePage layout = employeePage(input);

    QPainter painter;
    if (!painter.begin(&printer)) {
        payroll::showMessage(this, QStringLiteral("The employee could not be printed."), QString());
        return;
    }
    // Converts points to device pixels: at 600 dots per inch the factor is 600 / 72, about 8.33.
    // It is applied before drawing so the layout's coordinates can be used unchanged.
    const double scale = printer.resolution() / 72.0;
    painter.scale(scale, scale);
    painter.setFont(times);
    for (const PageText& text : layout.texts)
        painter.drawText(QPointF(text.x, text.y), text.text);
    painter.drawLine(QPointF(layout.ruleLeft, layout.ruleY),
                     QPointF(layout.ruleRight, layout.ruleY));
    painter.end();
}

} // namespace vostan
