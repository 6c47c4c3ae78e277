/*
 * Runs the payroll entry window: it builds the controls, recomputes the pay figures as fields are
 * left, and posts, replaces, deletes or prints one pay entry. The figures live as text in the
 * controls: figures() reads them into a PayFigures, free functions compute on that copy, and
 * setFigures() writes it back. Leaving an earnings field runs addEarnings(), which may refresh the
 * withholding and ends in netCalc(); leaving a deduction runs netCalc() alone. Posted, m_loaded
 * and CurrRef tell an entry already in the journals from a new one, and the Enter button's caption
 * decides whether pressing it adds or replaces. Both roads call leaveField() before reading
 * anything, so that the field still being typed counts.
 */
#include "payroll/PayEntry.h"

#include "app/App.h"
#include "books/JournalModel.h"
#include "core/Caption.h"
#include "core/Dates.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "dialogs/DialogFonts.h"
#include "entry/GenEntry.h"
#include "ledger/ControlClasses.h"
#include "ledger/FormOpening.h"
#include "ledger/OpenLedger.h"
#include "payroll/EmpEntry.h"
#include "payroll/MonthQuery.h"
#include "payroll/PayAdvicePrint.h"
#include "payroll/PayPrefs.h"
#include "payroll/PayrollJournalAccess.h"
#include "payroll/PayrollLedger.h"
#include "payroll/Withholding.h"
#include "platform/KeyboardFocus.h"
#include "platform/MenuButtons.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vostan {

namespace {

// Page controls are laid out in window coordinates; a page's own origin
// lies this far below the window's top.
constexpr int kPageTop = 95;

// These captions are also state. EnterButton_Action() compares the button's text with them to
// choose its road, and getDeductions() passes the caption to withholdingRuns(), so a change of
// wording on the button changes what it does.
const QString kEnter = QStringLiteral("Enter");
const QString kReplace = QStringLiteral("Replace");

// The layout's sizes were drawn where a point was a pixel.
QFont sized(int points)
{
    return layoutFont(points);
}

// The fields whose leaving recomputes the figures.
const char* const kEarningsFields[] = {"Regular",   "Overtime",  "Sales",    "Bonus",
                                       "ExemptPay", "OtherPay1", "OtherPay2"};
// Leaving one of these runs netCalc() and not addEarnings(), so an amount typed over the computed
// Federal or FICA stays as typed until an earnings field is left again.
const char* const kDeductionFields[] = {"Federal", "FICA", "State", "Benefits", "Advances", "EIC"};

// The balance line under the journals shows the cash balance once a posting
// changed the bank journal.
void showCashBalance()
{
    // Without a current main window there is no balance line to refresh, and the posting stands
    // all the same.
    if (MainWindowHost* host = MainWindowHost::current())
        host->cashTotal();
}

} // namespace

// The callback handed to the menu is the Print button's own action, so the menu road follows that
// button's caption too, including the case where it clears the form instead of printing.
PayEntry::PayEntry()
    : PayrollForm("PayEntry", QStringLiteral("Payroll Entry"), QSize(kWidth, kHeight), 75)
{
    createControls();
    addFileMenuHandlers([this] { PrintButton_Action(); }, {"PayrollEmployees", "PayrollJournal",
                                                           "PayrollQuarterly", "PayrollPostMonth"});
}

PayEntry::~PayEntry() = default;

// Searches all descendants for a line edit with this object name and gives nullptr when there is
// none. Helpers such as take and put rely on that null to tell a typed field from a label, so a
// name must not be used for both kinds.
QLineEdit* PayEntry::edit(const char* name) const
{
    return findChild<QLineEdit*>(QString::fromLatin1(name));
}

QLabel* PayEntry::label(const char* name) const
{
    return findChild<QLabel*>(QString::fromLatin1(name));
}

QPushButton* PayEntry::button(const char* name) const
{
    return findChild<QPushButton*>(QString::fromLatin1(name));
}

// The object name given to each control here is its key everywhere else: the figures, the journal
// row, the printed advice, the tab order and the focus handling look controls up by it. Renaming a
// control means changing those name lists as well.
void PayEntry::createControls()
{
    QWidget* m_content = content();
    m_tabPanel = new QTabWidget(m_content);
    m_tabPanel->setObjectName(QStringLiteral("TabPanel1"));
    m_tabPanel->setGeometry(0, 70, kWidth, 305);
    m_tabPanel->setFont(sized(11));
    m_tabPanel->setAccessibleName(QStringLiteral("Pay entry pages"));
    // The two pages are made without a parent; addTab() hands them to the tab widget, which then
    // owns them. Their order matters: TabPanel1_Change() takes index 0 to be the earnings page.
    auto* earnings = new QWidget;
    auto* deductions = new QWidget;
    m_tabPanel->addTab(earnings, QStringLiteral("Earnings"));
    m_tabPanel->addTab(deductions, QStringLiteral("Deductions"));

    // Places a control given in window coordinates. On a page the top is shifted by kPageTop, so
    // the Regular field drawn at 104 lands at 9 within its page; a null page means the window's
    // content, where the rectangle is used unchanged.
    const auto place = [&](QWidget* control, const char* name, QRect where, QWidget* page) {
        control->setParent(page ? page : m_content);
        control->setObjectName(QString::fromLatin1(name));
        if (page)
            where.translate(0, -kPageTop);
        control->setGeometry(where);
    };
    const auto text = [&](const char* name, const char* caption, QRect where, QWidget* page,
                          Qt::Alignment align = Qt::AlignLeft, int points = 0) {
        // The deductions' captions take the titles the chart gives their
        // accounts: a long one ends in an ellipsis and shows whole in its tip.
        static const QStringList titled{QStringLiteral("GrossPayLbl"), QStringLiteral("FedLbl"),
                                        QStringLiteral("FICALbl"),     QStringLiteral("StateLbl"),
                                        QStringLiteral("BenefitsLbl"), QStringLiteral("AdvLbl"),
                                        QStringLiteral("NetLbl")};
        StaticClass* label = titled.contains(QLatin1String(name))
                                 ? new ValueLabel(QString::fromLatin1(caption))
                                 : new StaticClass(QString::fromLatin1(caption));
        place(label, name, where, page);
        label->setAlignment(align | Qt::AlignVCenter);
        if (points)
            label->setFont(sized(points));
        return label;
    };
    // A value label reads as its caption to assistive technology.  A value
    // wider than its place (a long name) ends in an ellipsis and shows whole
    // in its tip.
    const auto value = [&](const char* name, QRect where, QWidget* page, const QString& spoken,
                           Qt::Alignment align = Qt::AlignLeft) {
        auto* label = new ValueLabel;
        place(label, name, where, page);
        label->setAlignment(align | Qt::AlignVCenter);
        // Header values keep the font they were created with; those on a page get the smaller page
        // size.
        if (page)
            label->setFont(sized(11));
        label->setAccessibleName(spoken);
        return label;
    };
    const auto field = [&](const char* name, QRect where, QWidget* page, QLabel* caption,
                           bool right, int points = 0) {
        auto* edit = new FieldClass;
        place(edit, name, where, page);
        edit->setAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        if (points)
            edit->setFont(sized(points));
        if (caption)
            caption->setBuddy(edit);
        // This filter is what brings a focus-out to fieldLostFocus(). The date and reference
        // fields get it too, but their names match no branch there, so leaving them recomputes
        // nothing.
        edit->installEventFilter(this);
        return edit;
    };
    const auto bevel = [&](const char* name, const char* caption, QRect where, int points) {
        auto* button = new QPushButton(QString::fromLatin1(caption));
        place(button, name, where, nullptr);
        // Tab reaches it; a click leaves the focus in the field being typed.
        button->setFocusPolicy(Qt::TabFocus);
        button->setAutoDefault(false);
        // A size of 0 stands for the usual 11 points, unlike in the text and field helpers, where
        // 0 leaves the font alone.
        button->setFont(sized(points ? points : 11));
        return button;
    };
    const auto separator = [&](const char* name, QRect where, QWidget* page) {
        auto* line = new QFrame;
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        place(line, name, where, page);
    };

    // Header.
    auto* ref = new QLabel(QStringLiteral("Ref:"));
    place(ref, "StaticText4", {136, 14, 20, 20}, nullptr);
    ref->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ref->setFont(sized(10));
    auto* payDate = field("PayDate", {47, 13, 82, 22}, nullptr, nullptr, false);
    payDate->setAccessibleName(QStringLiteral("Pay date"));
    field("Ref", {162, 13, 80, 22}, nullptr, ref, false);
    auto* payEnd = field("PayEnd", {401, 13, 80, 22}, nullptr, nullptr, false);
    payEnd->setAccessibleName(QStringLiteral("For the pay period ended"));
    value("Employee", {90, 47, 200, 20}, nullptr, QStringLiteral("Employee"));
    text("StaticText27", "SSN:", {297, 47, 30, 20}, nullptr);
    value("SSN", {332, 47, 113, 20}, nullptr, QStringLiteral("SSN"));
    bevel("CalBtn", "Date", {16, 15, 30, 18}, 10);
    bevel("BevelButton1", "For the pay period ended:", {258, 15, 140, 18}, 10);
    bevel("DeleteButton", "Delete", {264, 388, 60, 18}, 0)->setEnabled(false);
    bevel("ReplaceButton", "Replace", {192, 388, 60, 18}, 0)->hide();
    bevel("PrintButton", "Print...", {336, 388, 60, 18}, 0);
    // Starts disabled because the window opens on the earnings page; TabPanel1_Change() enables it
    // when the deductions page comes up, so the net pay has been recomputed before the entry can
    // be posted.
    bevel("EnterButton", "Enter", {408, 388, 60, 18}, 0)->setEnabled(false);

    // Earnings page.
    QWidget* p0 = earnings;
    const auto right = Qt::AlignRight;
    auto* regularCaption = text("StaticText7", "Regular:", {23, 105, 62, 16}, p0, right, 11);
    auto* overtimeCaption = text("StaticText8", "Overtime:", {23, 125, 62, 16}, p0, right, 11);
    text("StaticText9", "Total Hrs:", {23, 155, 62, 16}, p0, right, 11);
    text("StaticText10", "Rate:", {155, 105, 35, 16}, p0, right, 11);
    text("StaticText11", "Rate:", {155, 125, 35, 16}, p0, right, 11);
    text("StaticText12", "Regular Earnings:", {260, 106, 120, 16}, p0, right, 11);
    text("StaticText13", "Overtime Earnings:", {260, 125, 120, 16}, p0, right, 11);
    text("StaticText14", "Total Earnings:", {260, 155, 120, 16}, p0, right, 11);
    value("hrRate", {196, 105, 50, 16}, p0, QStringLiteral("Regular rate"));
    value("otRate", {196, 125, 50, 16}, p0, QStringLiteral("Overtime rate"));
    value("hrEarnings", {385, 105, 80, 16}, p0, QStringLiteral("Regular earnings"));
    value("otEarnings", {385, 125, 80, 16}, p0, QStringLiteral("Overtime earnings"));
    value("hrTotal", {89, 155, 60, 16}, p0, QStringLiteral("Total hours"));
    value("TotalEarnings", {385, 155, 80, 16}, p0, QStringLiteral("Total earnings"));
    field("Regular", {89, 104, 60, 18}, p0, regularCaption, false, 11);
    field("Overtime", {89, 124, 60, 18}, p0, overtimeCaption, false, 11);
    separator("Separator1", {19, 145, 448, 4}, p0);
    auto* salesCaption = text("StaticText15", "Sales:", {23, 175, 42, 16}, p0, right, 11);
    text("StaticText16", "Rate:", {155, 175, 35, 16}, p0, right, 11);
    text("StaticText17", "Commission Earned:", {240, 175, 140, 16}, p0, right, 11);
    auto* bonusCaption = text("StaticText18", "Bonus:", {240, 240, 140, 16}, p0, right, 11);
    value("cmRate", {196, 175, 50, 16}, p0, QStringLiteral("Commission rate"));
    value("Commission", {385, 175, 80, 16}, p0, QStringLiteral("Commission earned"));
    field("Sales", {69, 174, 80, 18}, p0, salesCaption, true, 11);
    field("Bonus", {385, 239, 80, 18}, p0, bonusCaption, true, 11);
    separator("Separator3", {19, 260, 448, 4}, p0);
    value("TotalPay", {385, 270, 80, 16}, p0, QStringLiteral("Total pay"));
    text("StaticText19", "Total Pay:", {240, 270, 140, 16}, p0, right, 11);

    // Deductions page.
    QWidget* p1 = deductions;
    // The page's three totals stand right-aligned under the fields' right
    // edge; they reach further left than the fields, so that an amount in
    // the hundreds of millions in brackets shows whole.
    value("NetAcct", {34, 295, 50, 16}, p1, QStringLiteral("Net pay account"));
    value("PayAcct", {34, 105, 50, 16}, p1, QStringLiteral("Payroll expense account"));
    // The value beside this caption is the control named GrossPay. It shows taxable pay, and its
    // text is what getDeductions() passes on as the base for withholding.
    text("GrossPayLbl", "Taxable Pay:", {91, 105, 205, 16}, p1, Qt::AlignLeft, 11);
    value("GrossPay", {364, 105, 100, 16}, p1, QStringLiteral("Taxable pay"), right);
    value("FederalAcct", {34, 135, 50, 16}, p1, QStringLiteral("Federal withholding account"));
    value("FICAacct", {34, 155, 50, 16}, p1, QStringLiteral("FICA account"));
    value("StateAcct", {34, 175, 50, 16}, p1, QStringLiteral("State withholding account"));
    value("BenefitsAcct", {34, 195, 50, 16}, p1, QStringLiteral("Benefits account"));
    value("AdvAcct", {34, 215, 50, 16}, p1, QStringLiteral("Advances account"));
    auto* fedLbl = text("FedLbl", "Federal Withholding", {91, 135, 200, 16}, p1, Qt::AlignLeft, 11);
    auto* ficaLbl =
        text("FICALbl", "FICA and Medicare Taxes", {91, 155, 200, 16}, p1, Qt::AlignLeft, 11);
    auto* stateLbl =
        text("StateLbl", "State Withholding", {91, 175, 200, 16}, p1, Qt::AlignLeft, 11);
    auto* benefitsLbl = text("BenefitsLbl", "Benefits", {91, 195, 200, 16}, p1, Qt::AlignLeft, 11);
    auto* advLbl = text("AdvLbl", "Advances", {91, 215, 200, 16}, p1, Qt::AlignLeft, 11);
    field("Federal", {304, 134, 80, 18}, p1, fedLbl, true, 11)
        ->setAccessibleName(QStringLiteral("Federal withholding"));
    field("FICA", {304, 154, 80, 18}, p1, ficaLbl, true, 11)
        ->setAccessibleName(QStringLiteral("FICA and Medicare taxes"));
    field("State", {304, 174, 80, 18}, p1, stateLbl, true, 11)
        ->setAccessibleName(QStringLiteral("State withholding"));
    field("Benefits", {304, 194, 80, 18}, p1, benefitsLbl, true, 11)
        ->setAccessibleName(QStringLiteral("Benefits"));
    field("Advances", {304, 214, 80, 18}, p1, advLbl, true, 11)
        ->setAccessibleName(QStringLiteral("Advances"));
    text("DeductsLbl", "Total Deductions:", {91, 245, 205, 16}, p1, Qt::AlignLeft, 11);
    value("Deductions", {364, 245, 100, 16}, p1, QStringLiteral("Total deductions"), right);
    value("EICAcct", {34, 265, 50, 16}, p1, QStringLiteral("Earned income credit account"));
    auto* eicLbl =
        text("EICLbl", "Advanced Earned Income Credit", {91, 265, 205, 16}, p1, Qt::AlignLeft, 11);
    field("EIC", {384, 264, 80, 18}, p1, eicLbl, true, 11);
    text("NetLbl", "Net Pay:", {91, 295, 205, 16}, p1, Qt::AlignLeft, 11);
    value("NetPay", {364, 295, 100, 16}, p1, QStringLiteral("Net pay"), right);
    separator("Separator4", {24, 235, 448, 4}, p1);
    separator("Separator5", {24, 285, 448, 4}, p1);

    // The rest of the earnings page.
    auto* exemptLbl = text(
        "ExemptPayLbl", "Employee Elected Pre-Tax Deductions:", {150, 290, 230, 16}, p0, right, 11);
    field("ExemptPay", {385, 289, 80, 18}, p0, exemptLbl, true, 11);
    value("TaxablePay", {385, 310, 80, 16}, p0, QStringLiteral("Taxable pay"));
    text("StaticText20", "Taxable Pay:", {240, 310, 140, 16}, p0, right, 11);
    text("StaticText110", "Other Pay:", {124, 200, 65, 16}, p0, right, 11);
    field("Other1", {210, 199, 170, 18}, p0, nullptr, true, 11)
        ->setAccessibleName(QStringLiteral("First other pay description"));
    field("OtherPay1", {385, 199, 80, 18}, p0, nullptr, true, 11)
        ->setAccessibleName(QStringLiteral("First other pay"));
    field("OtherPay2", {385, 219, 80, 18}, p0, nullptr, true, 11)
        ->setAccessibleName(QStringLiteral("Second other pay"));
    field("Other2", {210, 219, 170, 18}, p0, nullptr, true, 11)
        ->setAccessibleName(QStringLiteral("Second other pay description"));

    bevel("EmployeeEdit", "Edit", {450, 48, 30, 18}, 11);
    m_employeeList = new QToolButton;
    place(m_employeeList, "EmployeeList", {13, 48, 70, 18}, nullptr);
    m_employeeList->setText(QStringLiteral("Employee:"));
    m_employeeList->setFont(sized(11));
    // Tab reaches it; a click leaves the focus in the field being typed.
    m_employeeList->setFocusPolicy(Qt::TabFocus);
    m_employeeList->setPopupMode(QToolButton::InstantPopup);
    // Parented to the button because setMenu() does not take ownership; the parent is what deletes
    // the menu.
    m_employeeMenu = new QMenu(m_employeeList);
    m_employeeList->setMenu(m_employeeMenu);
    platform::makeRoomForMenuArrow(m_employeeList);
    bevel("PrefsBtn", "Preferences", {13, 388, 80, 18}, 11);

    // Keyboard order: the header, then each page's fields in their order.
    const auto chain = [this](std::initializer_list<const char*> names) {
        // Links the fields pair by pair with setTabOrder(), which needs both widgets to exist in
        // the same window. That is why the chains come after both pages are complete.
        QWidget* before = nullptr;
        for (const char* name : names) {
            QWidget* next = edit(name);
            if (before)
                setTabOrder(before, next);
            before = next;
        }
    };
    chain({"PayDate", "Ref", "PayEnd"});
    chain({"Regular", "Overtime", "Sales", "Other1", "OtherPay1", "Other2", "OtherPay2", "Bonus",
           "ExemptPay"});
    chain({"Federal", "FICA", "State", "Benefits", "Advances", "EIC"});
    // Across the window the buttons stand in the order it reads: each of
    // the header's buttons before the field it fills, the employee's below
    // them, the pages, then the buttons along the foot.
    platform::chainTabOrder({button("CalBtn"), edit("PayDate"), edit("Ref"), button("BevelButton1"),
                             edit("PayEnd"), m_employeeList, button("EmployeeEdit"), m_tabPanel});
    // Joins the last earnings field to the first deduction. Qt passes over widgets that are not
    // visible, so the link does no harm while the other page is hidden.
    platform::chainTabOrder({edit("ExemptPay"), edit("Federal")});
    platform::chainTabOrder({edit("EIC"), button("PrefsBtn"), button("ReplaceButton"),
                             button("DeleteButton"), button("PrintButton"), button("EnterButton")});

    // Connected last on purpose: adding the first tab already emits currentChanged, and the
    // handler uses the Enter button and the figure controls, which do not exist at that point.
    connect(m_tabPanel, &QTabWidget::currentChanged, this, [this] { TabPanel1_Change(); });
    // The item's data carries the plain name; its visible text has been through asCaption() and
    // may differ, so it cannot be used to find the employee.
    connect(m_employeeMenu, &QMenu::triggered, this,
            [this](QAction* action) { EmployeeList_Action(action->data().toString()); });
    connect(button("CalBtn"), &QPushButton::clicked, this, &PayEntry::CalBtn_Action);
    connect(button("BevelButton1"), &QPushButton::clicked, this, &PayEntry::BevelButton1_Action);
    connect(button("DeleteButton"), &QPushButton::clicked, this, &PayEntry::DeleteButton_Action);
    connect(button("EnterButton"), &QPushButton::clicked, this, &PayEntry::EnterButton_Action);
    // The hidden Replace button, enabled by the payroll report's loading,
    // rewrites the loaded entry as Enter's "Replace" does.
    connect(button("ReplaceButton"), &QPushButton::clicked, this, [this] { replaceRoad(); });
    connect(button("PrintButton"), &QPushButton::clicked, this, &PayEntry::PrintButton_Action);
    connect(button("EmployeeEdit"), &QPushButton::clicked, this, &PayEntry::EmployeeEdit_Action);
    connect(button("PrefsBtn"), &QPushButton::clicked, this, &PayEntry::PrefsBtn_Action);
}

// Sets the menu items from the present state. Saving needs an open ledger with changed contents,
// so it is off when openBooks() gives null, and the two printing items follow the Print button. An
// item the menu does not have is passed over.
void PayEntry::EnableMenuItems()
{
    const auto enable = [](const char* item, bool enabled) {
        if (QAction* action = Menu::instance().item(QString::fromLatin1(item)))
            action->setEnabled(enabled);
    };
    const LedgerData* books = openBooks();
    enable("FileClose", true);
    enable("FileSave", books && books->contentsChanged());
    enable("FileSaveAs", true);
    const bool printing = button("PrintButton")->isEnabled();
    enable("FilePageSetup", printing);
    enable("FilePrint", printing);
    for (const char* item : {"ReportPayroll", "PayrollEmployees", "PayrollJournal",
                             "PayrollQuarterly", "PayrollPostMonth"})
        enable(item, true);
}

// ---------------------------------------------------------------------------
// Opening and closing

void PayEntry::Event_Open()
{
    const PersonnelStore& store = payroll::store();
    setEmployeeMenu(employeeMenu(store.Data), 0);
    // These labels are more than display: payRow() reads the expense account from PayAcct, and
    // both posting roads read the net pay account and its title from NetAcct and NetLbl. They have
    // to be filled before anything is posted.
    payrollAcctLabels();
    PayEnd()->setFocus();
}

// Returns true to keep the window open. A set Posted flag lets it close without a question and is
// used up by doing so; otherwise the question comes only when hasPayToLose() finds something in
// the total pay.
bool PayEntry::Event_CancelClose()
{
    if (Posted) {
        Posted = false;
        return false;
    }
    if (!hasPayToLose(label("TotalPay")->text()))
        return false;
    bringToFront();
    // Only the Discard button throws the entry away; Return, Escape and the
    // question's close box keep it.
    const QString answer = payroll::ask(this, EmpMessage::Discard, EmpMessage::DiscardDetail,
                                        QStringLiteral("Discard"), true);
    if (answer != u"OK") {
        // Keeping the entry refuses this window's close and also raises the application's
        // stopClosing flag, so that a wider close under way can learn of the refusal.
        if (App* app = App::running())
            app->opening().stopClosing = true;
        return true;
    }
    return false;
}

bool PayEntry::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Switching to another window or opening a menu is not leaving the field: the user comes
        // back to it with the text half typed, and reformatting it then would disturb the typing.
        // The event is passed on to the base class in either case.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            if (auto* field = qobject_cast<QLineEdit*>(watched))
                fieldLostFocus(field);
    }
    return PayrollForm::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// The employee menu and the employee

QStringList PayEntry::employeeMenuItems() const
{
    QStringList items;
    // Gives the names kept as data, not the captions shown, so the list matches what
    // setEmployeeMenu() was given.
    for (QAction* action : m_employeeMenu->actions())
        items << action->data().toString();
    return items;
}

void PayEntry::setEmployeeMenu(const QStringList& items, int current)
{
    m_employeeMenu->clear();
    for (const QString& item : items) {
        // A name is shown as it is: no "&" becomes a mnemonic.  The name
        // itself rides with the item.
        QAction* action = m_employeeMenu->addAction(asCaption(item));
        action->setData(item);
    }
    m_menuValue = current;
}

// Fills the visible labels and the withholding settings, which are members without a control.
// getDeductions() later combines those members with the name shown, so the two must come from the
// same employee. Nothing is computed here; the figures follow when an earnings field is left.
void PayEntry::showEmployee(const PayEmployee& employee)
{
    Employee()->setText(employee.name);
    SSN()->setText(employee.ssn);
    empExemptions = employee.empExemptions;
    empStatus = employee.empStatus;
    hrRate()->setText(employee.hrRate);
    otRate()->setText(employee.otRate);
    cmRate()->setText(employee.cmRate);
    familystatus = employee.familystatus;
    additionalWH = employee.additionalWH;
    TwoJobs = employee.TwoJobs;
    dependents = employee.dependents;
    otherincome = employee.otherincome;
    optDeductions = employee.optDeductions;
}

void PayEntry::EmployeeList_Action(const QString& item)
{
    // Runs before the choice is examined, so "New..." and a name that is not found also leave an
    // empty form. Posted is false afterwards, and the entry that was loaded is forgotten.
    clearForm();
    PersonnelStore& store = payroll::store();
    if (sameText(item, u"New...")) {
        // A new employee needs the payroll preferences first. The preferences window is shown
        // modally and the method then returns, so the user has to choose "New..." again once they
        // are set.
        if (store.PayPrefs.isEmpty()) {
            payroll::showMessage(this, EmpMessage::NoPrefs, EmpMessage::NoPrefsDetail);
            PayPrefs::instance().showModal(this);
            return;
        }
        EmpEntry& window = EmpEntry::instance();
        window.show();
        window.raise();
        window.activateWindow();
        return;
    }
    const int row = findEmployee(store.Data, item);
    if (row < 0)
        return;
    showEmployee(payEmployee(store.Data.at(row), store.PayPrefs));
}

// The window is hidden first, so it stays out of sight when the employee shown is not in the
// store. When there is a match it is filled before it is shown again, and the previous contents do
// not flash up.
void PayEntry::EmployeeEdit_Action()
{
    EmpEntry& window = EmpEntry::instance();
    window.hide();
    const PersonnelStore& store = payroll::store();
    const int row = findEmployee(store.Data, Employee()->text());
    if (row < 0)
        return;
    window.fillForReplace(store.Data.at(row));
    window.show();
    window.raise();
    window.activateWindow();
}

void PayEntry::PrefsBtn_Action()
{
    // Opens without blocking this form, in contrast to the modal showing in EmployeeList_Action(),
    // where the preferences are missing and nothing can go on without them.
    PayPrefs::instance().showWithoutWaiting(this);
}

void PayEntry::CalBtn_Action()
{
    // The text is set by the program, which sends no focus-out, so no figure changes here;
    // getDeductions() reads the new pay date when it next runs. Without a running application the
    // field keeps its date.
    if (App* app = App::running())
        PayDate()->setText(app->showCalendar(PayDate()->text()));
}

void PayEntry::BevelButton1_Action()
{
    if (App* app = App::running())
        PayEnd()->setText(app->showCalendar(PayEnd()->text()));
}

// ---------------------------------------------------------------------------
// Clearing the form and the account labels

void PayEntry::emptyEntry()
{
    // Clears the employee, the amounts and the totals but leaves the dates, the reference and the
    // account labels, so enterRoad() can go straight on to the next paycheck of the same run.
    // Labels and fields are listed apart because each lookup finds one kind of control and the
    // result is used unchecked.
    for (const char* name : {"Employee", "SSN", "hrRate", "hrEarnings", "otRate", "otEarnings",
                             "hrTotal", "TotalEarnings", "cmRate", "Commission", "TotalPay",
                             "TaxablePay", "GrossPay", "Deductions", "NetPay"})
        label(name)->clear();
    for (const char* name :
         {"Regular", "Overtime", "Sales", "Other1", "OtherPay1", "Other2", "OtherPay2", "Bonus",
          "ExemptPay", "Federal", "FICA", "State", "Benefits", "Advances", "EIC"})
        edit(name)->clear();
}

void PayEntry::clearForm()
{
    // After a posted entry the form still shows that entry's date and number, so a fresh date and
    // the next check number are put in. When Posted is false, the date and reference already there
    // are kept.
    if (Posted) {
        PayDate()->setText(shortDate(QDate::currentDate()));
        Ref()->setText(nextCheckNumber(payroll::books().journal(JournalKind::Cash)));
        Posted = false;
    }
    // An unset key makes the delete and replace roads fall back on other values, so an entry shown
    // earlier cannot be hit by mistake.
    m_loaded = LoadedPayKey();
    emptyEntry();
    EnterButton()->setText(kEnter);
    EnterButton()->setEnabled(false);
    DeleteButton()->setEnabled(false);
    ReplaceButton()->setEnabled(false);
    for (const char* item : {"FilePageSetup", "FilePrint"})
        if (QAction* action = Menu::instance().item(QString::fromLatin1(item)))
            action->setEnabled(false);
    // With this false, turning to the deductions page computes the net pay and enables Enter
    // again.
    isCleared = false;
    // payRow() appends this value to the row, so it must not carry over from the employee shown
    // before.
    familystatus.clear();
    m_tabPanel->setCurrentIndex(0);
    EnterButton()->setEnabled(false);
}

void PayEntry::payrollAcctLabels()
{
    // Both tables follow the order of the arrays in PayAccountLabels and cannot be sorted freely.
    // They do not run in step to the end: the credit has an account but no title here, so index 6
    // is EICAcct among the accounts and NetLbl among the titles.
    static const char* const kAccounts[] = {"PayAcct",      "FederalAcct", "FICAacct", "StateAcct",
                                            "BenefitsAcct", "AdvAcct",     "EICAcct",  "NetAcct"};
    static const char* const kTitles[] = {"GrossPayLbl", "FedLbl", "FICALbl", "StateLbl",
                                          "BenefitsLbl", "AdvLbl", "NetLbl"};
    // The present texts go in as the starting values, so payAccountLabels() has what is on screen
    // to work from when it decides each label.
    PayAccountLabels labels;
    for (size_t i = 0; i < labels.accounts.size(); ++i)
        labels.accounts[i] = label(kAccounts[i])->text();
    for (size_t i = 0; i < labels.titles.size(); ++i)
        labels.titles[i] = label(kTitles[i])->text();
    const LedgerData& books = payroll::books();
    const QString expense = books.PayExpAccts;
    const QString accruals = books.PayAccruals;
    // The chart rows are fetched only when at least one of the two account lists has something in
    // it; with both empty, an empty chart is passed instead.
    const QList<ChartRow> chart =
        expense.isEmpty() && accruals.isEmpty() ? QList<ChartRow>() : payroll::chartRows();
    labels = payAccountLabels(labels, expense, accruals, chart);
    for (size_t i = 0; i < labels.accounts.size(); ++i)
        label(kAccounts[i])->setText(labels.accounts[i]);
    for (size_t i = 0; i < labels.titles.size(); ++i)
        label(kTitles[i])->setText(labels.titles[i]);
}

// ---------------------------------------------------------------------------
// Earnings and net pay

PayFigures PayEntry::figures() const
{
    PayFigures f;
    // Tries a typed field first and then a label. A name that belongs to neither would dereference
    // null, so each name below must be one that createControls() gave out.
    const auto take = [this](const char* name) {
        if (QLineEdit* e = edit(name))
            return e->text();
        return label(name)->text();
    };
    f.Regular = take("Regular");
    f.Overtime = take("Overtime");
    f.hrRate = take("hrRate");
    f.otRate = take("otRate");
    f.hrEarnings = take("hrEarnings");
    f.otEarnings = take("otEarnings");
    f.hrTotal = take("hrTotal");
    f.TotalEarnings = take("TotalEarnings");
    f.Sales = take("Sales");
    f.cmRate = take("cmRate");
    f.Commission = take("Commission");
    f.Bonus = take("Bonus");
    f.OtherPay1 = take("OtherPay1");
    f.OtherPay2 = take("OtherPay2");
    f.TotalPay = take("TotalPay");
    f.ExemptPay = take("ExemptPay");
    f.TaxablePay = take("TaxablePay");
    f.GrossPay = take("GrossPay");
    f.Federal = take("Federal");
    f.FICA = take("FICA");
    f.State = take("State");
    f.Benefits = take("Benefits");
    f.Advances = take("Advances");
    f.Deductions = take("Deductions");
    f.EIC = take("EIC");
    f.NetPay = take("NetPay");
    return f;
}

// Writes back everything figures() reads except hrRate, otRate and cmRate. Those three come from
// the employee through showEmployee() and serve as input, so a computation cannot change them on
// screen.
void PayEntry::setFigures(const PayFigures& f)
{
    const auto put = [this](const char* name, const QString& text) {
        if (QLineEdit* e = edit(name)) {
            // Setting a line edit's text moves the cursor to the end and drops the selection and
            // undo history, so a field whose text is already right is left alone.
            if (e->text() != text)
                e->setText(text);
        } else if (QLabel* l = label(name)) {
            l->setText(text);
        }
    };
    put("Regular", f.Regular);
    put("Overtime", f.Overtime);
    put("hrEarnings", f.hrEarnings);
    put("otEarnings", f.otEarnings);
    put("hrTotal", f.hrTotal);
    put("TotalEarnings", f.TotalEarnings);
    put("Sales", f.Sales);
    put("Commission", f.Commission);
    put("Bonus", f.Bonus);
    put("OtherPay1", f.OtherPay1);
    put("OtherPay2", f.OtherPay2);
    put("TotalPay", f.TotalPay);
    put("ExemptPay", f.ExemptPay);
    put("TaxablePay", f.TaxablePay);
    put("GrossPay", f.GrossPay);
    put("Federal", f.Federal);
    put("FICA", f.FICA);
    put("State", f.State);
    put("Benefits", f.Benefits);
    put("Advances", f.Advances);
    put("Deductions", f.Deductions);
    put("EIC", f.EIC);
    put("NetPay", f.NetPay);
}

// The order matters. The earnings must be on screen before getDeductions() runs, because it reads
// GrossPay from its label, and netCalc() comes last so that it reads the Federal and FICA amounts
// just written. A posted entry skips the middle step and keeps the deductions it has.
void PayEntry::addEarnings()
{
    PayFigures f = figures();
    computeEarnings(f);
    setFigures(f);
    if (!Posted)
        getDeductions();
    netCalc();
}

// Reads the controls afresh instead of taking figures from the caller, so it picks up what was
// typed or written since, such as new withholding.
void PayEntry::netCalc()
{
    PayFigures f = figures();
    computeNet(f);
    setFigures(f);
}

// Names the posted entry the form stands for, or nothing for a new one. The reference is CurrRef
// and not the Ref field, which the user may have changed; the date comes from the loaded key when
// there is one, for the same reason.
std::optional<LoadedPayEntry> PayEntry::loadedPayEntry() const
{
    if (!Posted)
        return std::nullopt;
    return LoadedPayEntry{m_loaded.isSet() ? m_loaded.date : PayDate()->text(), CurrRef};
}

void PayEntry::getDeductions()
{
    // Both the flag and the Enter button's caption go into the decision. When the answer is no,
    // the amounts on the deductions page are left untouched.
    if (!withholdingRuns(Posted, EnterButton()->text()))
        return;
    const PersonnelStore& store = payroll::store();
    WithholdingInput input;
    input.grossPay = label("GrossPay")->text();
    input.employee = Employee()->text();
    input.payDate = PayDate()->text();
    // The order is that of W4Data's members. The four money settings are held as doubles in the
    // form and become Currency here, before any withholding is computed.
    input.w4 = W4Data{empExemptions,
                      empStatus,
                      TwoJobs,
                      familystatus,
                      Currency::fromDouble(additionalWH),
                      Currency::fromDouble(dependents),
                      Currency::fromDouble(otherincome),
                      Currency::fromDouble(optDeductions)};
    input.replacing = loadedPayEntry();
    const WithholdingResult result = computeWithholding(
        WithholdingTables{store.Taxes, store.PayPrefs}, input, payroll::payJournal());
    // Only these two amounts are computed; State, Benefits, Advances and EIC stay as typed. The
    // totals are out of date after this until netCalc() runs, which addEarnings() does next.
    edit("Federal")->setText(result.Federal);
    edit("FICA")->setText(result.FICA);
}

// Chooses the work by the object name of the field left. The hours and sales branches change the
// copy read here and write it back; the amount branches reformat the field itself first, because
// addEarnings() and netCalc() read the texts again.
void PayEntry::fieldLostFocus(QLineEdit* field)
{
    const QString name = field->objectName();
    PayFigures f = figures();
    if (name == u"Regular" || name == u"Overtime") {
        // The second argument tells hoursLeft() which of the two hour fields was left: true for
        // Overtime, false for Regular.
        hoursLeft(f, name == u"Overtime");
        setFigures(f);
        addEarnings();
        // Comes after addEarnings(), whose setFigures() also writes hrTotal; the other way round,
        // this text would be overwritten.
        label("hrTotal")->setText(totalHours(figures()));
        return;
    }
    if (name == u"Sales") {
        salesLeft(f);
        setFigures(f);
        addEarnings();
        return;
    }
    // Regular, Overtime and Sales have returned above, so what gets this far is Bonus, ExemptPay
    // and the two other-pay amounts. The plain descriptions Other1 and Other2 are in neither list
    // and are left as typed.
    for (const char* earning : kEarningsFields)
        if (name == QLatin1String(earning)) {
            field->setText(reformatField(field->text(), kAmountMask));
            addEarnings();
            return;
        }
    for (const char* deduction : kDeductionFields)
        if (name == QLatin1String(deduction)) {
            field->setText(reformatField(field->text(), kAmountMask));
            netCalc();
            return;
        }
}

void PayEntry::TabPanel1_Change()
{
    // Enter is not offered on the earnings page: an entry is posted from the deductions page,
    // where the user can see what is withheld and the net pay.
    if (m_tabPanel->currentIndex() == 0) {
        EnterButton()->setEnabled(false);
        return;
    }
    if (!isCleared)
        netCalc();
    EnterButton()->setEnabled(!isCleared);
}

void PayEntry::toggleEntry()
{
    // With this caption the cursor goes to State, the first deduction after the two that
    // getDeductions() fills in.
    if (EnterButton()->text() == u"Next...") {
        netCalc();
        edit("State")->setFocus();
        return;
    }
    EnableMenuItems();
    PayEnd()->setFocus();
}

// ---------------------------------------------------------------------------
// Deleting and printing

void PayEntry::DeleteButton_Action()
{
    // The entry loaded for editing is the one deleted: its payroll row and
    // its paycheck are found by the reference, employee and date it was
    // loaded with, whatever the form shows now.
    const LoadedPayKey key =
        m_loaded.isSet() ? m_loaded
                         : LoadedPayKey{PayDate()->text(), Ref()->text(), Employee()->text()};
    LedgerData& books = payroll::books();
    // Asked before the confirmation, so the user is not made to confirm a deletion that would then
    // be turned down. An empty refusal means the deletion may go ahead; deletePayEntry() reports
    // in the same form, and its answer is checked again below.
    if (const PayPosted refused = payDeleteRefusal(books, key); !refused.refusal.isEmpty()) {
        payroll::showMessage(this, refused.refusal, refused.detail);
        return;
    }
    if (payroll::ask(this, QStringLiteral("Delete this pay entry?"),
                     QStringLiteral("The pay entry and its paycheck will be removed from the "
                                    "journals."),
                     QStringLiteral("Delete"), true) != u"OK")
        return;
    const PayPosted posted = deletePayEntry(books, key);
    if (!posted.refusal.isEmpty()) {
        payroll::showMessage(this, posted.refusal, posted.detail);
        return;
    }
    showCashBalance();
    // Must be set before close(). The form still shows the deleted entry's total pay, and
    // Event_CancelClose() would otherwise ask whether to discard it.
    Posted = true;
    close();
}

void PayEntry::PrintButton_Action()
{
    // The caption is the switch: under any text other than "Print..." the same button clears the
    // form.
    if (PrintButton()->text() != u"Print...") {
        clearForm();
        return;
    }
    printAdvice();
}

void PayEntry::printAdvice()
{
    // A click on Print leaves the focus in the field being typed, so no focus-out has refreshed
    // the total hours; they are worked out here from the two hour fields as they stand.
    label("hrTotal")->setText(totalHoursText(edit("Regular")->text(), edit("Overtime")->text()));
    PayAdviceForm form;
    const auto text = [this](const char* name) {
        if (QLineEdit* e = edit(name))
            return e->text();
        return label(name)->text();
    };
    form.CalBtn = CalBtn()->text();
    form.PayDate = PayDate()->text();
    // The left edges go along with the header texts so the printed header can follow the window's
    // layout. They are content coordinates, for example 47 for the pay date and 162 for the
    // reference.
    form.payDateLeft = PayDate()->x();
    form.StaticText4 = label("StaticText4")->text();
    form.Ref = Ref()->text();
    form.refLeft = Ref()->x();
    form.BevelButton1 = BevelButton1()->text();
    form.PayEnd = PayEnd()->text();
    form.payEndLeft = PayEnd()->x();
    form.Employee = Employee()->text();
    form.employeeLeft = Employee()->x();
    form.StaticText27 = label("StaticText27")->text();
    form.SSN = SSN()->text();
    form.ssnLeft = SSN()->x();
    // Each pointer is paired by position with the name at the same place in captionNames. The loop
    // runs over this array's length, so an entry added or moved here needs the same change there;
    // otherwise captions land in the wrong place or the names are read past their end.
    QString* const captions[] = {
        &form.StaticText7,  &form.StaticText8,  &form.StaticText9,  &form.StaticText10,
        &form.StaticText11, &form.StaticText12, &form.StaticText13, &form.StaticText14,
        &form.StaticText15, &form.StaticText16, &form.StaticText17, &form.StaticText18,
        &form.StaticText19, &form.StaticText20, &form.ExemptPayLbl, &form.DeductsLbl,
        &form.EICLbl,       &form.FedLbl,       &form.FICALbl,      &form.StateLbl,
        &form.BenefitsLbl,  &form.AdvLbl};
    const char* const captionNames[] = {
        "StaticText7",  "StaticText8",  "StaticText9",  "StaticText10", "StaticText11",
        "StaticText12", "StaticText13", "StaticText14", "StaticText15", "StaticText16",
        "StaticText17", "StaticText18", "StaticText19", "StaticText20", "ExemptPayLbl",
        "DeductsLbl",   "EICLbl",       "FedLbl",       "FICALbl",      "StateLbl",
        "BenefitsLbl",  "AdvLbl"};
    for (size_t i = 0; i < std::size(captions); ++i)
        *captions[i] = label(captionNames[i])->text();
    // Paired with valueNames by position in the same way, 26 entries each. These go through the
    // text helper because typed fields and labels are mixed.
    QString* const values[] = {
        &form.Regular,    &form.Overtime,   &form.hrTotal,   &form.hrRate,     &form.otRate,
        &form.hrEarnings, &form.otEarnings, &form.Sales,     &form.cmRate,     &form.Commission,
        &form.Bonus,      &form.Other1,     &form.OtherPay1, &form.Other2,     &form.OtherPay2,
        &form.TotalPay,   &form.ExemptPay,  &form.GrossPay,  &form.Federal,    &form.FICA,
        &form.State,      &form.Benefits,   &form.Advances,  &form.Deductions, &form.EIC,
        &form.NetPay};
    const char* const valueNames[] = {
        "Regular",   "Overtime", "hrTotal",    "hrRate",   "otRate",  "hrEarnings", "otEarnings",
        "Sales",     "cmRate",   "Commission", "Bonus",    "Other1",  "OtherPay1",  "Other2",
        "OtherPay2", "TotalPay", "ExemptPay",  "GrossPay", "Federal", "FICA",       "State",
        "Benefits",  "Advances", "Deductions", "EIC",      "NetPay"};
    for (size_t i = 0; i < std::size(values); ++i)
        *values[i] = text(valueNames[i]);
    // A posted entry is named along with the form, so the printing can tell it from a new one; for
    // a new one the last argument is empty.
    printPayAdvice(form, payroll::books(), loadedPayEntry());
}

// ---------------------------------------------------------------------------
// Posting

QStringList PayEntry::payRow() const
{
    const auto text = [this](const char* name) {
        if (QLineEdit* e = edit(name))
            return e->text();
        return label(name)->text();
    };
    // The order of the names is the column order of a payroll journal row. The pay date is column
    // 0, the reference column 2 and the net pay column 11; the 25 names are followed by
    // familystatus as column 25. Inserting a name would shift every later column.
    QStringList row;
    for (const char* name :
         {"PayDate",    "Employee", "Ref",        "PayAcct",  "GrossPay",   "Federal", "FICA",
          "State",      "Benefits", "Advances",   "EIC",      "NetPay",     "PayEnd",  "Regular",
          "hrEarnings", "Overtime", "otEarnings", "Sales",    "Commission", "Bonus",   "Other1",
          "OtherPay1",  "Other2",   "OtherPay2",  "ExemptPay"})
        row << text(name);
    row << familystatus;
    return row;
}

// An empty problem means nothing is wrong, so each check can be written as a guard: true says the
// message has been shown and the caller must stop.
bool PayEntry::refuse(const QString& problem)
{
    if (problem.isEmpty())
        return false;
    payroll::showMessage(this, PayPostMessage::Incomplete, problem);
    return true;
}

void PayEntry::EnterButton_Action()
{
    // A caption that is neither of the two does nothing.
    if (sameText(EnterButton()->text(), kEnter))
        enterRoad();
    else if (sameText(EnterButton()->text(), kReplace))
        replaceRoad();
}

void PayEntry::leaveField()
{
    // The field being left is formatted and its figures recomputed before
    // anything is read, also while the form is not the active window (then
    // moving the focus sends no focus-out).
    QWidget* focused = focusWidget();
    // focusWidget() remembers the field even when the window is inactive, while hasFocus() is then
    // false. In an active window the setFocus() below sends a focus-out and the event filter does
    // the work, so calling fieldLostFocus() as well would do it twice.
    const bool hadFocus = focused && focused->hasFocus();
    PayEnd()->setFocus();
    if (!hadFocus && focused && focused != PayEnd())
        if (auto* field = qobject_cast<QLineEdit*>(focused))
            fieldLostFocus(field);
}

void PayEntry::enterRoad()
{
    leaveField();
    if (refuse(payEntryProblem(payroll::payJournal(), payRow(), -1)))
        return;
    if (refuse(payFiguresProblem(figures())))
        return;
    // The limits are judged on the final amounts, so the net is recomputed first. The row posted
    // below is read anew for the same reason, and not kept from the first check.
    netCalc();
    if (refuse(payLimitsProblem(figures())))
        return;
    const PayPosted posted = enterPayEntry(payroll::books(), payRow(), label("NetAcct")->text(),
                                           label("NetLbl")->text());
    // An empty detail means the entry was posted. On a refusal the form keeps everything typed, so
    // the user can correct it and press Enter again.
    if (refuse(posted.detail))
        return;
    showCashBalance();

    // Readies the form for the next employee: the reference moves on by one while the pay date and
    // the period end stay. This happens only after a successful posting, so a refused entry keeps
    // its number.
    Ref()->setText(nextReference(Ref()->text()));
    emptyEntry();
    EnterButton()->setEnabled(false);
    m_tabPanel->setCurrentIndex(0);
}

void PayEntry::replaceRoad()
{
    leaveField();
    // The second check is skipped once the first has refused, so the user sees one message at a
    // time.
    if (refuse(payFiguresProblem(figures())) || refuse(payLimitsProblem(figures())))
        return;
    // The entry to overwrite is found by what it was loaded with, since the date, reference or
    // employee may be among the things changed. Without a loaded key, CurrRef and the employee
    // shown have to do, with the date left empty.
    const LoadedPayKey key =
        m_loaded.isSet() ? m_loaded : LoadedPayKey{QString(), CurrRef, Employee()->text()};
    const PayPosted posted = replacePayEntry(payroll::books(), key, payRow(),
                                             label("NetAcct")->text(), label("NetLbl")->text());
    // Tested before refuse(), which would put this message under the heading for an incomplete
    // entry. The window stays open with the user's figures.
    if (posted.refusal == PayPostMessage::EntryGone) {
        payroll::showMessage(this, posted.refusal, posted.detail);
        return;
    }
    if (refuse(posted.detail))
        return;
    // A replacement that left the bank journal as it was cannot have moved the cash balance.
    if (posted.bankChanged)
        showCashBalance();
    close();
}

void PayEntry::monthEntry()
{
    LedgerData& books = payroll::books();
    if (books.PayJnl.isEmpty()) {
        payroll::showMessage(this, PayPostMessage::NoPayroll, QString());
        return;
    }
    const QString selectedDate = selectedPayrollDate().value_or(QString());
    // The reference is to a shared window, and it stays usable only while that window is open,
    // which is why isOpen() is asked after the modal showing and the answers are copied before
    // close().
    MonthQuery& dialog = MonthQuery::instance();
    // The year the entry will take, never "0" on a ledger with no report
    // year yet; the arrows step the report year from there.
    dialog.ReportYear()->setText(
        QString::number(postingYear(books.selectedYear, selectedDate, QDate::currentDate())));
    dialog.showModal(isVisible() ? this : nullptr);
    if (!MonthQuery::isOpen())
        return;
    const QString pressed = dialog.ButtonPressed;
    const QString chosen = dialog.ReportMonth;
    dialog.close();
    if (!sameText(pressed, u"OK"))
        return;

    // Worked out a second time because the dialog's arrows may have changed books.selectedYear
    // since the first.
    const int year = postingYear(books.selectedYear, selectedDate, QDate::currentDate());
    const int month = monthNumber(chosen);
    // Zero is the answer for a text that is no month, and then there is nothing to build.
    if (month == 0)
        return;
    // Built before the General Entry window is touched, so a refusal leaves that window as it was.
    const MonthEntry entry = payrollMonthEntry(books, month, year);
    if (!entry.refusal.isEmpty()) {
        payroll::showMessage(this, entry.refusal, QString());
        return;
    }

    // The month's entry starts from an empty General Entry window: an entry
    // being written there is never merged into it.
    if (GenEntry* open = GenEntry::current(); open && !open->lines().isEmpty()) {
        open->bringToFront();
        payroll::showMessage(open, PayPostMessage::GeneralOpen, PayPostMessage::GeneralOpenDetail);
        return;
    }
    GenEntry& general = GenEntry::instance();
    // The lines go in first, then the date, reference and journal; balanceRule() has to follow
    // them, since it judges the entry as a whole. Nothing is posted here: the user looks the entry
    // over and posts it from the General Entry window.
    for (const GeneralLine& line : entry.form.lines)
        general.appendLine(line);
    general.DateField()->setText(entry.form.date);
    general.Reference()->setText(entry.form.reference);
    general.Journal()->setText(entry.form.journalWord);
    // Post is offered only for an entry that balances.
    general.balanceRule();
    general.bringToFront();
}

} // namespace vostan
