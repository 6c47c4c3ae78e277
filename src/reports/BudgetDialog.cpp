#include "reports/BudgetDialog.h"

#include "reports/PeriodControls.h"

#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

namespace vostan {

BudgetDialog::BudgetDialog(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("BudgetDialog"));
    setModalKind(Qt::ApplicationModal);
    setWindowTitle(QStringLiteral("Monthly Budget"));
    setFixedSize(324, 96);

    m_canvas = ledgerPadCanvas(this, {20, 14, 46, 46});

    m_report = addButton(QStringLiteral("Report"), QStringLiteral("Report"), {226, 56, 78, 20});
    setDefaultButton(m_report);
    m_cancel = addButton(QStringLiteral("Cancel"), QStringLiteral("Cancel"), {136, 56, 78, 20});
    setCancelButton(m_cancel);

    m_months = new QComboBox(this);
    m_months->setObjectName(QStringLiteral("PopupMenu2"));
    m_months->setGeometry(184, 15, 120, 19);
    for (int month = 1; month <= 12; ++month)
        m_months->addItem(QLocale::c().standaloneMonthName(month, QLocale::LongFormat));
    m_months->setCurrentIndex(0);

    m_label = new QLabel(QStringLiteral("Month:"), this);
    m_label->setObjectName(QStringLiteral("StaticText1"));
    m_label->setGeometry(73, 14, 99, 20);
    m_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_label->setBuddy(m_months);
    m_months->setAccessibleName(QStringLiteral("Month"));

    TimePeriod = QStringLiteral("January");
    connect(m_report, &QPushButton::clicked, this, &BudgetDialog::Report_Action);
    connect(m_cancel, &QPushButton::clicked, this, &BudgetDialog::Cancel_Action);
    connect(m_months, &QComboBox::currentIndexChanged, this, &BudgetDialog::PopupMenu2_Change);

    setTabOrder(m_report, m_cancel);
    setTabOrder(m_cancel, m_months);
}

void BudgetDialog::Report_Action()
{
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

} // namespace vostan
