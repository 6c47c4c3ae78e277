/*
 * Builds the quarter dialog and turns its controls into values that the caller reads afterwards. A
 * change in the quarter list sets ReportRef, the arrows step the year through the pointer kept by
 * bindYear, and the two buttons leave their answer in ButtonPressed. That pointer is null until
 * bindYear has run, so the call belongs before the dialog is shown.
 */
#include "payroll/QuarterlyDialog.h"

#include "core/Text.h"
#include "ledger/UpDownArrows.h"
#include "reports/PeriodControls.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace vostan {

QuarterlyDialog::QuarterlyDialog(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("QuarterlyDialog"));
    setWindowTitle(QStringLiteral("Payroll Quarterly Report"));
    setModalKind(Qt::ApplicationModal);
    setFixedSize(394, 112);

    m_canvas = ledgerPadCanvas(this, {20, 14, 46, 46});

    m_query = addButton(QStringLiteral("QueryButton"), QStringLiteral("Report"), {203, 72, 78, 22});
    setDefaultButton(m_query);
    m_cancel =
        addButton(QStringLiteral("CancelButton"), QStringLiteral("Cancel"), {113, 72, 78, 22});
    setCancelButton(m_cancel);

    auto* caption = new QLabel(QStringLiteral("Calendar Quarter:"), this);
    caption->setObjectName(QStringLiteral("StaticText1"));
    caption->setGeometry(72, 14, 125, 20);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_quarters = new QComboBox(this);
    m_quarters->setObjectName(QStringLiteral("PopupMenu1"));
    m_quarters->setGeometry(205, 13, 100, 22);
    QFont menu = font();
    menu.setPixelSize(12);
    m_quarters->setFont(menu);
    // Filling the empty list selects "Jan-Mar", which agrees with ReportRef's initial "1". The
    // change signal is connected further down, so PopupMenu1_Change does not run during
    // construction.
    m_quarters->addItems({"Jan-Mar", "Apr-Jun", "Jul-Sep", "Oct-Dec"});
    caption->setBuddy(m_quarters);

    m_year = new QLabel(this);
    m_year->setObjectName(QStringLiteral("ReportYear"));
    m_year->setGeometry(314, 14, 44, 20);
    m_year->setAccessibleName(QStringLiteral("Report year"));
    m_arrows = new UpDownArrows(this);
    m_arrows->setButtonNames(QStringLiteral("Next year"), QStringLiteral("Previous year"));
    m_arrows->setObjectName(QStringLiteral("UpDownArrows1"));
    m_arrows->setGeometry(361, 13, 13, 23);
    m_arrows->setAccessibleName(QStringLiteral("Change report year"));

    connect(m_query, &QPushButton::clicked, this, &QuarterlyDialog::QueryButton_Action);
    connect(m_cancel, &QPushButton::clicked, this, &QuarterlyDialog::CancelButton_Action);
    connect(m_quarters, &QComboBox::currentIndexChanged, this, &QuarterlyDialog::PopupMenu1_Change);
    connect(m_arrows, &UpDownArrows::Up, this, &QuarterlyDialog::UpDownArrows1_Up);
    connect(m_arrows, &UpDownArrows::Down, this, &QuarterlyDialog::UpDownArrows1_Down);

    setTabOrder(m_query, m_cancel);
    setTabOrder(m_cancel, m_quarters);
}

void QuarterlyDialog::bindYear(int& selectedYear, int reportYear)
{
    m_selectedYear = bindYearLabel(*m_year, selectedYear, reportYear);
}

void QuarterlyDialog::PopupMenu1_Change()
{
    // The quarter is found by its text, not by the list index: "Jul-Sep" is entry 2 and gives "3".
    // These texts must stay equal to the ones the constructor adds, because a text that matches
    // none leaves ReportRef at the previous quarter.
    static const char16_t* const kItems[] = {u"Jan-Mar", u"Apr-Jun", u"Jul-Sep", u"Oct-Dec"};
    for (int i = 0; i < 4; ++i) {
        if (sameText(m_quarters->currentText(), kItems[i]))
            ReportRef = QString::number(i + 1);
    }
    m_query->setEnabled(true);
}

void QuarterlyDialog::UpDownArrows1_Up()
{
    stepYearLabel(*m_year, m_selectedYear, 1.0);
}

void QuarterlyDialog::UpDownArrows1_Down()
{
    stepYearLabel(*m_year, m_selectedYear, -1.0);
}

void QuarterlyDialog::QueryButton_Action()
{
    // Recorded before the dialog is hidden, because the caller tests the answer as soon as
    // showModal returns.
    ButtonPressed = QStringLiteral("Select");
    hide();
}

void QuarterlyDialog::CancelButton_Action()
{
    ButtonPressed = QStringLiteral("Cancel");
    close();
}

} // namespace vostan
