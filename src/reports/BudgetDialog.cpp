/*
 * Builds the monthly budget's month and year dialog and turns its controls into plain values. A
 * month change is copied into TimePeriod at once, the arrows step the year through the pointer
 * that bindYear stores, and either button records its name and hides the dialog. The year must
 * therefore be bound before the arrows are used, and Cancel puts back neither a month nor a year
 * already changed.
 */
#include "reports/BudgetDialog.h"

#include "ledger/UpDownArrows.h"
#include "reports/PeriodControls.h"

#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QToolButton>

namespace vostan {

BudgetDialog::BudgetDialog(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("BudgetDialog"));
    setModalKind(Qt::ApplicationModal);
    setWindowTitle(QStringLiteral("Monthly Budget"));
    setFixedSize(374, 96);

    m_canvas = ledgerPadCanvas(this, {20, 14, 46, 46});

    m_report = addButton(QStringLiteral("Report"), QStringLiteral("Report"), {276, 56, 78, 20});
    setDefaultButton(m_report);
    m_cancel = addButton(QStringLiteral("Cancel"), QStringLiteral("Cancel"), {186, 56, 78, 20});
    setCancelButton(m_cancel);

    m_months = new QComboBox(this);
    m_months->setObjectName(QStringLiteral("PopupMenu2"));
    m_months->setGeometry(184, 15, 120, 19);
    // The C locale keeps the month names English on any system, matching the "January" that
    // TimePeriod starts with.
    for (int month = 1; month <= 12; ++month)
        m_months->addItem(QLocale::c().standaloneMonthName(month, QLocale::LongFormat));
    m_months->setCurrentIndex(0);

    m_label = new QLabel(QStringLiteral("Month:"), this);
    m_label->setObjectName(QStringLiteral("StaticText1"));
    m_label->setGeometry(73, 14, 99, 20);
    m_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_label->setBuddy(m_months);
    m_months->setAccessibleName(QStringLiteral("Month"));

    m_year = new QLabel(this);
    m_year->setObjectName(QStringLiteral("ReportYear"));
    m_year->setGeometry(314, 15, 36, 20);
    m_year->setTextInteractionFlags(Qt::NoTextInteraction);
    m_year->setAccessibleName(QStringLiteral("Year"));

    m_arrows = new UpDownArrows(this);
    m_arrows->setButtonNames(QStringLiteral("Next year"), QStringLiteral("Previous year"));
    m_arrows->setObjectName(QStringLiteral("UpDownArrows1"));
    m_arrows->setGeometry(354, 13, 13, 23);
    m_arrows->setAccessibleName(QStringLiteral("Change year"));

    // Set by hand because index 0 was chosen before the signal was connected; without it
    // TimePeriod would stay empty until another month is picked.
    TimePeriod = QStringLiteral("January");
    connect(m_report, &QPushButton::clicked, this, &BudgetDialog::Report_Action);
    connect(m_cancel, &QPushButton::clicked, this, &BudgetDialog::Cancel_Action);
    connect(m_months, &QComboBox::currentIndexChanged, this, &BudgetDialog::PopupMenu2_Change);
    connect(m_arrows, &UpDownArrows::Up, this, &BudgetDialog::UpDownArrows1_Up);
    connect(m_arrows, &UpDownArrows::Down, this, &BudgetDialog::UpDownArrows1_Down);

    // Each call continues from the widget the last one ended on, so the focus order is Report,
    // Cancel, months, up arrow, down arrow.
    setTabOrder(m_report, m_cancel);
    setTabOrder(m_cancel, m_months);
    setTabOrder(m_months, m_arrows->upButton());
    setTabOrder(m_arrows->upButton(), m_arrows->downButton());
}

void BudgetDialog::bindYear(int& selectedYear, int reportYear)
{
    m_selectedYear = bindYearLabel(*m_year, selectedYear, reportYear);
}

void BudgetDialog::Report_Action()
{
    // The name is stored first, so that code that runs on hiding already finds it.
    ButtonPressed = QStringLiteral("Report");
    hide();
}

void BudgetDialog::Cancel_Action()
{
    ButtonPressed = QStringLiteral("Cancel");
    hide();
}

void BudgetDialog::PopupMenu2_Change()
{
    TimePeriod = m_months->currentText();
}

void BudgetDialog::UpDownArrows1_Up()
{
    stepYearLabel(*m_year, m_selectedYear, 1.0);
}

void BudgetDialog::UpDownArrows1_Down()
{
    stepYearLabel(*m_year, m_selectedYear, -1.0);
}

} // namespace vostan
