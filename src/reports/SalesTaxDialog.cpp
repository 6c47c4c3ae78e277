/*
 * Collects the period for the sales tax report and leaves the answer in TimePeriod and
 * ButtonPressed. The constructor builds the controls and connects them; each radio button's
 * handler calls choose to enable the inputs that belong to it, then sets TimePeriod and the state
 * of the Report button. Report_Action checks a date range before it lets the dialog hide. The year
 * is held outside the dialog: bindYear supplies the pointer the arrows work through, which is null
 * until then.
 */
#include "reports/SalesTaxDialog.h"

#include "core/Dates.h"
#include "ledger/UpDownArrows.h"
#include "platform/DialogSeam.h"
#include "reports/PeriodControls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace vostan {

SalesTaxDialog::SalesTaxDialog(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("SalesTaxDialog"));
    setModalKind(Qt::ApplicationModal);
    setFixedSize(415, 259);

    m_canvas = ledgerPadCanvas(this, {20, 14, 46, 46});

    m_report = addButton(QStringLiteral("Report"), QStringLiteral("Report"), {215, 219, 78, 20});
    setDefaultButton(m_report);
    // Stays disabled until a period is chosen, so a click on it cannot leave TimePeriod empty.
    m_report->setEnabled(false);
    m_cancel = addButton(QStringLiteral("Cancel"), QStringLiteral("Cancel"), {125, 219, 78, 20});
    setCancelButton(m_cancel);

    // The dialog is the parent of the button and so deletes it.
    const auto radio = [this](const char* name, const QString& caption, QRect place) {
        auto* button = new QRadioButton(caption, this);
        button->setObjectName(QLatin1String(name));
        button->setGeometry(place);
        return button;
    };
    const auto label = [this](const char* name, const QString& text, QRect place) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(place);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };

    m_all = radio("RadioButton1", QStringLiteral("All"), {174, 61, 70, 20});
    m_month = radio("RadioButton2", QStringLiteral("Month"), {174, 14, 70, 20});
    m_months = new QComboBox(this);
    m_months->setObjectName(QStringLiteral("PopupMenu2"));
    m_months->setGeometry(255, 14, 75, 20);
    // The chosen text goes unchanged into TimePeriod, and taxPeriod compares it with English short
    // month names; translated items would match no month.
    m_months->addItems(
        {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"});
    m_months->setEnabled(false);
    m_months->setAccessibleName(QStringLiteral("Month"));
    m_caption = label("StaticText1", QStringLiteral("Time Period:"), {73, 14, 94, 20});
    m_quarter = radio("RadioButton3", QStringLiteral("Quarter"), {174, 39, 70, 20});
    m_quarters = new QComboBox(this);
    m_quarters->setObjectName(QStringLiteral("PopupMenu1"));
    m_quarters->setGeometry(255, 39, 75, 20);
    // TaxPeriod::quarter looks for exactly this "Qtr 1" to "Qtr 4" form.
    m_quarters->addItems({"Qtr 1", "Qtr 2", "Qtr 3", "Qtr 4"});
    m_quarters->setEnabled(false);
    m_quarters->setAccessibleName(QStringLiteral("Quarter"));
    m_year = new QLabel(this);
    m_year->setObjectName(QStringLiteral("ReportYear"));
    m_year->setGeometry(342, 14, 36, 20);
    m_year->setAccessibleName(QStringLiteral("Year"));
    m_arrows = new UpDownArrows(this);
    m_arrows->setButtonNames(QStringLiteral("Next year"), QStringLiteral("Previous year"));
    m_arrows->setObjectName(QStringLiteral("UpDownArrows1"));
    m_arrows->setGeometry(382, 13, 13, 23);
    m_arrows->setAccessibleName(QStringLiteral("Change year"));
    m_range = radio("RadioButton4", QStringLiteral("Date Range"), {174, 93, 112, 20});
    m_startLabel = label("Label1", QStringLiteral("Start Date:"), {195, 119, 71, 20});
    m_endLabel = label("Label2", QStringLiteral("End Date:"), {195, 146, 71, 20});
    m_start = new QLineEdit(this);
    m_start->setObjectName(QStringLiteral("StartDate"));
    m_start->setGeometry(278, 118, 80, 22);
    m_end = new QLineEdit(this);
    m_end->setObjectName(QStringLiteral("EndDate"));
    m_end->setGeometry(278, 145, 80, 22);
    m_startLabel->setBuddy(m_start);
    m_endLabel->setBuddy(m_end);
    for (QWidget* w : {static_cast<QWidget*>(m_startLabel), static_cast<QWidget*>(m_endLabel),
                       static_cast<QWidget*>(m_start), static_cast<QWidget*>(m_end)})
        w->setEnabled(false);
    m_detail = new QCheckBox(QStringLiteral("Include transaction detail"), this);
    m_detail->setObjectName(QStringLiteral("IncludeDetail"));
    m_detail->setGeometry(174, 183, 196, 20);

    // The four choices form one group: choosing one clears the others.
    auto* choices = new QButtonGroup(this);
    for (QRadioButton* button : {m_all, m_month, m_quarter, m_range})
        choices->addButton(button);

    connect(m_report, &QPushButton::clicked, this, &SalesTaxDialog::Report_Action);
    connect(m_cancel, &QPushButton::clicked, this, &SalesTaxDialog::Cancel_Action);
    // A choice acts however it is made: a click, the keyboard or an
    // assistive "toggle".
    onChosen(m_all, [this] { RadioButton1_Action(); });
    onChosen(m_month, [this] { RadioButton2_Action(); });
    onChosen(m_quarter, [this] { RadioButton3_Action(); });
    onChosen(m_range, [this] { RadioButton4_Action(); });
    // Connected after the lists are filled. Adding the first item makes it current, and an earlier
    // connection would have set TimePeriod before the user chose a period.
    connect(m_months, &QComboBox::currentIndexChanged, this, &SalesTaxDialog::PopupMenu2_Change);
    connect(m_quarters, &QComboBox::currentIndexChanged, this, &SalesTaxDialog::PopupMenu1_Change);
    connect(m_arrows, &UpDownArrows::Up, this, &SalesTaxDialog::UpDownArrows1_Up);
    connect(m_arrows, &UpDownArrows::Down, this, &SalesTaxDialog::UpDownArrows1_Down);
    // textChanged also fires when code clears a field, so clearing a filled date runs these
    // handlers and disables Report. The radio button handlers depend on this order.
    connect(m_start, &QLineEdit::textChanged, this, &SalesTaxDialog::StartDate_TextChange);
    connect(m_end, &QLineEdit::textChanged, this, &SalesTaxDialog::EndDate_TextChange);

    // Each call links one pair, so the chain has to be built from first to last; a new control
    // needs both of its neighbours' calls changed.
    setTabOrder(m_report, m_cancel);
    setTabOrder(m_cancel, m_all);
    setTabOrder(m_all, m_month);
    setTabOrder(m_month, m_months);
    setTabOrder(m_months, m_quarter);
    setTabOrder(m_quarter, m_quarters);
    // The year's arrows come after the quarter, where the dialog's layout
    // puts them, before the date range.
    setTabOrder(m_quarters, m_arrows->upButton());
    setTabOrder(m_arrows->upButton(), m_arrows->downButton());
    setTabOrder(m_arrows->downButton(), m_range);
    setTabOrder(m_range, m_start);
    setTabOrder(m_start, m_end);
    setTabOrder(m_end, m_detail);
}

// Keeps the pointer that bindYearLabel returns, which stepYear later hands to stepYearLabel.
void SalesTaxDialog::bindYear(int& selectedYear, int reportYear)
{
    m_selectedYear = bindYearLabel(*m_year, selectedYear, reportYear);
}

// The parameters run quarters, months, dates, unlike the order on screen. Leaving the date range
// empties both date fields, so old dates do not come back when the range is chosen again.
void SalesTaxDialog::choose(bool quarters, bool months, bool dates)
{
    m_quarters->setEnabled(quarters);
    m_months->setEnabled(months);
    for (QWidget* w : {static_cast<QWidget*>(m_startLabel), static_cast<QWidget*>(m_endLabel),
                       static_cast<QWidget*>(m_start), static_cast<QWidget*>(m_end)})
        w->setEnabled(dates);
    if (!dates) {
        m_start->clear();
        m_end->clear();
    }
}

void SalesTaxDialog::RadioButton1_Action()
{
    choose(false, false, false);
    TimePeriod = QStringLiteral("All");
    // Has to follow choose: clearing a filled date field there disables Report through the text
    // handlers, and this turns it back on. The month and quarter handlers keep the same order.
    m_report->setEnabled(true);
}

void SalesTaxDialog::RadioButton2_Action()
{
    choose(false, true, false);
    // Takes the month already showing, so choosing Month without touching the list means "Jan" at
    // first.
    TimePeriod = m_months->currentText();
    m_report->setEnabled(true);
}

// Overwrites TimePeriod without asking which radio button is chosen; choose keeps the list
// disabled for the user unless Month is the choice.
void SalesTaxDialog::PopupMenu2_Change()
{
    TimePeriod = m_months->currentText();
}

void SalesTaxDialog::RadioButton3_Action()
{
    choose(true, false, false);
    TimePeriod = m_quarters->currentText();
    m_report->setEnabled(true);
}

void SalesTaxDialog::PopupMenu1_Change()
{
    TimePeriod = m_quarters->currentText();
}

void SalesTaxDialog::RadioButton4_Action()
{
    choose(false, false, true);
    TimePeriod = QStringLiteral("Dates");
    m_report->setEnabled(false);
    // Coming from another choice both fields are empty, so Report stays disabled until both have
    // text.
    StartDate_TextChange();
}

// Serves both fields and asks only that neither is empty; whether the texts read as dates is left
// to Report_Action, so typing is not interrupted.
void SalesTaxDialog::StartDate_TextChange()
{
    m_report->setEnabled(!m_start->text().isEmpty() && !m_end->text().isEmpty());
}

void SalesTaxDialog::EndDate_TextChange()
{
    StartDate_TextChange();
}

void SalesTaxDialog::UpDownArrows1_Up()
{
    stepYear(1.0);
}

void SalesTaxDialog::UpDownArrows1_Down()
{
    stepYear(-1.0);
}

// Both arrows end here, with a step of 1 or -1.
void SalesTaxDialog::stepYear(double step)
{
    stepYearLabel(*m_year, m_selectedYear, step);
}

// Hides the dialog only with an acceptable answer. For a range that does not read it returns
// early, leaving the dialog open and ButtonPressed unchanged.
void SalesTaxDialog::Report_Action()
{
    if (m_range->isChecked()) {
        const bool start = parseDate(m_start->text()).has_value();
        const bool end = parseDate(m_end->text()).has_value();
        // One message is shown even if both dates fail, and it names the start date then; the end
        // date is named when the start reads.
        if (!start || !end) {
            // The date that does not read is named, with how to type one
            // here: "x/x/yy" is no example where dates read day first.
            platform::DialogSeam::instance().message(
                this,
                start ? unreadableDateMessage(QStringLiteral("End Date"), m_end->text())
                      : unreadableDateMessage(QStringLiteral("Start Date"), m_start->text()),
                unreadableDateAdvice());
            // Both fields are emptied, including one that did read. Their text handlers then
            // disable Report, and the test below keeps the dialog open for new dates.
            m_start->clear();
            m_end->clear();
        }
        if (m_start->text().isEmpty() || m_end->text().isEmpty())
            return;
    }
    // Recorded before hiding, because the caller reads ButtonPressed once the dialog is out of the
    // way.
    ButtonPressed = QStringLiteral("Report");
    hide();
}

void SalesTaxDialog::Cancel_Action()
{
    ButtonPressed = QStringLiteral("Cancel");
    hide();
}

} // namespace vostan
