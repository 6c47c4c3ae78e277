/*
 * Builds the dialog that chooses what a payroll journal report lists, and turns each choice into
 * the pair ReportField and ReportRef. Picking a report type sets ReportField and switches on just
 * the controls that type uses; the menus, the text field and the Summary box then keep ReportRef
 * current. Many handlers change other controls, whose signals run further handlers and write
 * ReportRef again, so the order of statements inside a handler decides which value remains. The
 * year is separate: the arrows step it through the variable handed to bindYear.
 */
#include "payroll/PayQuery.h"

#include "ledger/UpDownArrows.h"
#include "reports/PeriodControls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace vostan {

PayQuery::PayQuery(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("PayQuery"));
    setWindowTitle(QStringLiteral("Payroll Journal Report"));
    setModalKind(Qt::ApplicationModal);
    setFixedSize(367, 256);

    // Sizes are set in pixels because the controls sit at fixed pixel positions in a window that
    // cannot be resized.
    QFont menus = font();
    menus.setPixelSize(12);
    QFont box = font();
    box.setPixelSize(13);

    m_canvas = ledgerPadCanvas(this, {20, 14, 46, 46});

    auto* yearCaption = new QLabel(QStringLiteral("Report year:"), this);
    yearCaption->setObjectName(QStringLiteral("StaticText21"));
    yearCaption->setGeometry(140, 20, 110, 20);
    yearCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_year = new QLabel(this);
    m_year->setObjectName(QStringLiteral("ReportYear"));
    m_year->setGeometry(256, 20, 44, 20);
    m_year->setAccessibleName(QStringLiteral("Report year"));
    m_arrows = new UpDownArrows(this);
    m_arrows->setButtonNames(QStringLiteral("Next year"), QStringLiteral("Previous year"));
    m_arrows->setObjectName(QStringLiteral("UpDownArrows1"));
    m_arrows->setGeometry(304, 19, 13, 23);
    m_arrows->setAccessibleName(QStringLiteral("Change report year"));

    auto* typeCaption = new QLabel(QStringLiteral("Report type:"), this);
    typeCaption->setObjectName(QStringLiteral("StaticText2"));
    typeCaption->setGeometry(10, 70, 90, 20);
    typeCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    m_employee = new QRadioButton(QStringLiteral("Employee"), this);
    m_employee->setObjectName(QStringLiteral("RadioButton1"));
    m_employee->setGeometry(106, 70, 100, 20);
    m_summary = new QCheckBox(QStringLiteral("Summary"), this);
    m_summary->setObjectName(QStringLiteral("CheckBox1"));
    m_summary->setGeometry(212, 70, 110, 20);
    m_summary->setFont(box);
    // Summary applies to the Employee type alone, so it stays off until RadioButton1_Action
    // enables it.
    m_summary->setEnabled(false);
    m_payDate = new QRadioButton(QStringLiteral("Pay Date"), this);
    m_payDate->setObjectName(QStringLiteral("RadioButton2"));
    m_payDate->setGeometry(106, 94, 100, 20);
    m_month = new QRadioButton(QStringLiteral("Month"), this);
    m_month->setObjectName(QStringLiteral("RadioButton3"));
    m_month->setGeometry(106, 118, 100, 20);
    m_months = new QComboBox(this);
    m_months->setObjectName(QStringLiteral("PopupMenu1"));
    m_months->setGeometry(212, 117, 80, 22);
    m_months->setFont(menus);
    m_months->addItems({"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov",
                        "Dec", "All"});
    m_months->setEnabled(false);
    m_months->setAccessibleName(QStringLiteral("Month"));
    m_quarter = new QRadioButton(QStringLiteral("Quarter"), this);
    m_quarter->setObjectName(QStringLiteral("RadioButton4"));
    m_quarter->setGeometry(106, 142, 100, 20);
    m_quarters = new QComboBox(this);
    m_quarters->setObjectName(QStringLiteral("PopupMenu2"));
    m_quarters->setGeometry(212, 141, 80, 22);
    m_quarters->setFont(menus);
    m_quarters->addItems({"Qtr 1", "Qtr 2", "Qtr 3", "Qtr 4"});
    m_quarters->setEnabled(false);
    m_quarters->setAccessibleName(QStringLiteral("Quarter"));

    auto* fieldCaption = new QLabel(QStringLiteral("Select employee records for:"), this);
    fieldCaption->setObjectName(QStringLiteral("StaticText1"));
    fieldCaption->setGeometry(20, 170, 300, 18);
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("EditField1"));
    m_field->setGeometry(20, 190, 280, 22);
    m_field->setFont(menus);
    fieldCaption->setBuddy(m_field);
    m_names = new QComboBox(this);
    m_names->setObjectName(QStringLiteral("EntryNames"));
    m_names->setGeometry(306, 190, 44, 22);
    m_names->setFont(menus);
    // The dash holds index 0 and means no pick; EntryNames_Change relies on the employee names
    // starting at index 1.
    m_names->addItem(QStringLiteral("-"));
    m_names->setEnabled(false);
    m_names->setAccessibleName(QStringLiteral("Employees"));

    m_cancel =
        addButton(QStringLiteral("CancelButton"), QStringLiteral("Cancel"), {180, 224, 78, 22});
    setCancelButton(m_cancel);
    m_query =
        addButton(QStringLiteral("QueryButton"), QStringLiteral("Report"), {270, 224, 78, 22});
    setDefaultButton(m_query);
    // No type is preselected, so ReportField is still empty here. Each of the four type handlers
    // enables the button.
    m_query->setEnabled(false);

    auto* types = new QButtonGroup(this);
    for (QRadioButton* button : {m_employee, m_payDate, m_month, m_quarter})
        types->addButton(button);

    // The connections come after the menus are filled. Adding the first item to an empty combo box
    // changes its current index, so an earlier connection would run the change handlers and set
    // ReportField before the user had chosen a type.
    connect(m_query, &QPushButton::clicked, this, &PayQuery::QueryButton_Action);
    connect(m_cancel, &QPushButton::clicked, this, &PayQuery::CancelButton_Action);
    onChosen(m_employee, [this] { RadioButton1_Action(); });
    onChosen(m_payDate, [this] { RadioButton2_Action(); });
    onChosen(m_month, [this] { RadioButton3_Action(); });
    onChosen(m_quarter, [this] { RadioButton4_Action(); });
    connect(m_months, &QComboBox::currentIndexChanged, this, &PayQuery::PopupMenu1_Change);
    connect(m_quarters, &QComboBox::currentIndexChanged, this, &PayQuery::PopupMenu2_Change);
    connect(m_summary, &QCheckBox::toggled, this, &PayQuery::CheckBox1_Action);
    connect(m_names, &QComboBox::currentIndexChanged, this, &PayQuery::EntryNames_Change);
    connect(m_field, &QLineEdit::textChanged, this, &PayQuery::EditField1_TextChange);
    connect(m_arrows, &UpDownArrows::Up, this, &PayQuery::UpDownArrows1_Up);
    connect(m_arrows, &UpDownArrows::Down, this, &PayQuery::UpDownArrows1_Down);

    // Each call puts its second control directly behind its first, so the pairs have to run from
    // the front of the chain to its end.
    setTabOrder(m_employee, m_summary);
    setTabOrder(m_summary, m_payDate);
    setTabOrder(m_payDate, m_month);
    setTabOrder(m_month, m_months);
    setTabOrder(m_months, m_quarter);
    setTabOrder(m_quarter, m_quarters);
    setTabOrder(m_quarters, m_field);
    setTabOrder(m_field, m_names);
    setTabOrder(m_names, m_cancel);
    setTabOrder(m_cancel, m_query);
}

// Appends behind the dash, which stays current, so filling the menu does not trigger
// EntryNames_Change. A second call would add to the names already there, not replace them.
void PayQuery::setEmployeeNames(const QStringList& names)
{
    m_names->addItems(names);
}

// Has to run before the arrows are used, since both arrow handlers work through the pointer kept
// here, which is null until then.
void PayQuery::bindYear(int& selectedYear, int reportYear)
{
    m_selectedYear = bindYearLabel(*m_year, selectedYear, reportYear);
}

void PayQuery::QueryButton_Action()
{
    ButtonPressed = QStringLiteral("Select");
    hide();
}

void PayQuery::CancelButton_Action()
{
    ButtonPressed = QStringLiteral("Cancel");
    hide();
}

// Switching from Month or Quarter leaves that menu's text in ReportRef, for example "Mar". Taking
// the field's text at the end replaces it, even when the field is empty.
void PayQuery::RadioButton1_Action()
{
    ReportField = QStringLiteral("Description");
    m_field->setEnabled(true);
    m_names->setEnabled(true);
    m_summary->setChecked(false);
    m_summary->setEnabled(true);
    m_query->setEnabled(true);
    m_months->setEnabled(false);
    m_quarters->setEnabled(false);
    ReportRef = m_field->text();
}

void PayQuery::RadioButton2_Action()
{
    ReportField = QStringLiteral("Date");
    m_field->clear();
    m_field->setEnabled(true);
    // Clearing the field signals a change only if it held text. After Month with "Mar" the field
    // is already empty, so ReportRef has to be emptied here as well.
    ReportRef.clear();
    // Unchecking a checked box runs CheckBox1_Action, which enables the employee menu, so the menu
    // is disabled only after this.
    m_summary->setChecked(false);
    m_summary->setEnabled(false);
    m_names->setEnabled(false);
    m_query->setEnabled(true);
    m_months->setEnabled(false);
    m_quarters->setEnabled(false);
}

// Shared part of the Month and Quarter choices; exactly one of the two menus ends up enabled.
// Unchecking Summary comes first because its handler enables the field and the employee menu,
// which the next lines disable. Both that handler and clearing the field can overwrite ReportRef,
// so callers set it after this returns.
void PayQuery::periodChosen(bool month)
{
    m_summary->setChecked(false);
    m_summary->setEnabled(false);
    m_names->setEnabled(false);
    m_field->clear();
    m_field->setEnabled(false);
    m_months->setEnabled(month);
    m_quarters->setEnabled(!month);
    m_query->setEnabled(true);
}

// A month is reported under "Date", just like a single pay date; only ReportRef tells them apart.
// With "Mar" showing, the result is "Date" and "Mar", and the last entry passes on "All".
void PayQuery::RadioButton3_Action()
{
    periodChosen(true);
    ReportField = QStringLiteral("Date");
    ReportRef = m_months->currentText();
}

void PayQuery::PopupMenu1_Change()
{
    ReportField = QStringLiteral("Date");
    ReportRef = m_months->currentText();
}

// Takes the quarter already showing, so a report can be run without touching the menu: at first
// that gives "Quarter" and "Qtr 1".
void PayQuery::RadioButton4_Action()
{
    periodChosen(false);
    ReportField = QStringLiteral("Quarter");
    ReportRef = m_quarters->currentText();
}

void PayQuery::PopupMenu2_Change()
{
    ReportField = QStringLiteral("Quarter");
    ReportRef = m_quarters->currentText();
}

// Clearing the field can run EditField1_TextChange, which empties ReportRef, so "Summary" is
// stored last. Unchecking gives the field back empty, as the typed name was cleared when the box
// was checked.
void PayQuery::CheckBox1_Action()
{
    if (m_summary->isChecked()) {
        m_field->clear();
        m_field->setEnabled(false);
        m_names->setEnabled(false);
        ReportRef = QStringLiteral("Summary");
    } else {
        m_field->setEnabled(true);
        m_names->setEnabled(true);
        ReportRef = m_field->text();
    }
}

void PayQuery::EntryNames_Change()
{
    // The reset to index 0 below calls this handler again, and the index test ends that second
    // call at once.
    if (!m_employee->isChecked() || m_names->currentIndex() <= 0)
        return;
    // The name reaches ReportRef through the field's change signal. Going back to the dash
    // afterwards lets the same name be picked twice in a row, which otherwise would not change the
    // index.
    m_field->setText(m_names->currentText());
    // Showing "-" again is no new pick.
    m_names->setCurrentIndex(0);
}

// Runs for typed text and for text set or cleared by the other handlers, so any of them that wants
// a different ReportRef must assign it after touching the field.
void PayQuery::EditField1_TextChange()
{
    ReportRef = m_field->text();
}

void PayQuery::UpDownArrows1_Up()
{
    stepYearLabel(*m_year, m_selectedYear, 1.0);
}

void PayQuery::UpDownArrows1_Down()
{
    stepYearLabel(*m_year, m_selectedYear, -1.0);
}

} // namespace vostan
