/*
 * Builds the period dialog and records the user's choice in TimePeriod and ButtonPressed for the
 * caller to read once the dialog has hidden itself. The Report button starts disabled and only the
 * two radio button handlers enable it, so one of them has to act before a report can be asked for.
 * The year takes another path: bindYear ties the label to the caller's variable, and the arrow
 * handlers step it through stepYearLabel. Bind the year before showing the dialog, as
 * m_selectedYear is null until then.
 */
#include "reports/ReportDialog.h"

#include "ledger/UpDownArrows.h"
#include "platform/KeyboardFocus.h"
#include "reports/PeriodControls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace vostan {

ReportDialog::ReportDialog(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("ReportDialog"));
    setModalKind(Qt::ApplicationModal);
    setFixedSize(310, 159);

    QFont small = font();
    small.setPixelSize(12);

    m_canvas = ledgerPadCanvas(this, {20, 14, 46, 46});

    m_report = addButton(QStringLiteral("Report"), QStringLiteral("Report"), {161, 125, 78, 20});
    setDefaultButton(m_report);
    // Held back while TimePeriod is still empty, so a report cannot be requested without a period.
    m_report->setEnabled(false);
    m_cancel = addButton(QStringLiteral("Cancel"), QStringLiteral("Cancel"), {71, 125, 78, 20});
    setCancelButton(m_cancel);

    m_all = new QRadioButton(QStringLiteral("All"), this);
    m_all->setObjectName(QStringLiteral("RadioButton1"));
    m_all->setGeometry(78, 83, 70, 20);

    m_ytd = new QCheckBox(QStringLiteral("Cumulative (YTD)"), this);
    m_ytd->setObjectName(QStringLiteral("YTDbox"));
    m_ytd->setGeometry(100, 49, 129, 22);
    m_ytd->setFont(small);

    m_month = new QRadioButton(QStringLiteral("Month:"), this);
    m_month->setObjectName(QStringLiteral("RadioButton2"));
    m_month->setGeometry(78, 24, 70, 20);

    m_months = new QComboBox(this);
    m_months->setObjectName(QStringLiteral("PopupMenu1"));
    m_months->setGeometry(160, 24, 65, 20);
    m_months->setFont(small);
    m_months->addItems(
        {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"});
    // Set before the change handler is connected further down, so filling the popup leaves
    // TimePeriod empty.
    m_months->setCurrentIndex(0);
    m_months->setAccessibleName(QStringLiteral("Month"));

    m_year = new QLabel(this);
    m_year->setObjectName(QStringLiteral("ReportYear"));
    m_year->setGeometry(237, 24, 36, 20);
    m_year->setTextInteractionFlags(Qt::NoTextInteraction);
    m_year->setAccessibleName(QStringLiteral("Year"));

    m_arrows = new UpDownArrows(this);
    m_arrows->setButtonNames(QStringLiteral("Next year"), QStringLiteral("Previous year"));
    m_arrows->setObjectName(QStringLiteral("UpDownArrows1"));
    m_arrows->setGeometry(277, 23, 13, 23);
    m_arrows->setAccessibleName(QStringLiteral("Change year"));

    // The two choices form one group: selecting one clears the other.  The
    // layout selects "Month:" without running its action.
    auto* choices = new QButtonGroup(this);
    choices->addButton(m_all);
    choices->addButton(m_month);
    // The button looks chosen after this, yet TimePeriod is empty and Report is disabled. A click
    // on it, by the user or by the caller, completes the choice.
    m_month->setChecked(true);

    connect(m_report, &QPushButton::clicked, this, &ReportDialog::Report_Action);
    connect(m_cancel, &QPushButton::clicked, this, &ReportDialog::Cancel_Action);
    onChosen(m_all, [this] { RadioButton1_Action(); });
    onChosen(m_month, [this] { RadioButton2_Action(); });
    connect(m_months, &QComboBox::currentIndexChanged, this, &ReportDialog::PopupMenu1_Change);
    connect(m_arrows, &UpDownArrows::Up, this, &ReportDialog::UpDownArrows1_Up);
    connect(m_arrows, &UpDownArrows::Down, this, &ReportDialog::UpDownArrows1_Down);

    // Tab goes the way the dialog reads: the month, its year and the
    // cumulative box, then "All" below them and the buttons at the foot.
    platform::chainTabOrder({m_month, m_months, m_arrows->upButton(), m_arrows->downButton(), m_ytd,
                             m_all, m_cancel, m_report});
}

void ReportDialog::bindYear(int& selectedYear, int reportYear)
{
    // The pointer is kept for stepYear, so later arrow clicks reach the caller's year without
    // another call from the caller.
    m_selectedYear = bindYearLabel(*m_year, selectedYear, reportYear);
}

void ReportDialog::Report_Action()
{
    // Recorded before hiding, because the caller reads it as soon as the dialog is out of the way.
    // Hiding instead of closing keeps the choice readable until the caller closes the dialog.
    ButtonPressed = QStringLiteral("Report");
    hide();
}

void ReportDialog::Cancel_Action()
{
    ButtonPressed = QStringLiteral("Cancel");
    hide();
}

void ReportDialog::RadioButton1_Action()
{
    // The cumulative box can stay ticked while TimePeriod is "All", so its tick means something
    // only together with a month.
    enableMonthControls(false);
    TimePeriod = QStringLiteral("All");
    m_report->setEnabled(true);
}

void ReportDialog::RadioButton2_Action()
{
    enableMonthControls(true);
    // Taken from the popup again, since "All" may have replaced it: after choosing Mar, then
    // "All", then "Month:", TimePeriod is back to "Mar".
    TimePeriod = m_months->currentText();
    m_report->setEnabled(true);
}

void ReportDialog::PopupMenu1_Change()
{
    // The popup is disabled while "All" is chosen, so a user's pick cannot overwrite that choice
    // here.
    TimePeriod = m_months->currentText();
}

void ReportDialog::UpDownArrows1_Up()
{
    stepYear(1.0);
}

void ReportDialog::UpDownArrows1_Down()
{
    stepYear(-1.0);
}

void ReportDialog::stepYear(double step)
{
    stepYearLabel(*m_year, m_selectedYear, step);
}

void ReportDialog::enableMonthControls(bool enabled)
{
    // Disabling keeps each control's value: the month, the tick, the year.
    m_months->setEnabled(enabled);
    m_ytd->setEnabled(enabled);
    m_year->setEnabled(enabled);
    m_arrows->setEnabled(enabled);
}

} // namespace vostan
