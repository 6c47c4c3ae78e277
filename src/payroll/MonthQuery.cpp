/*
 * Asks for a calendar month and a year, and keeps the answers as text for the caller. The pop-up
 * sets ReportMonth, while each arrow step passes the new year to selectReportYear at once, before
 * either button is pressed, and Cancel does not take it back. Both buttons record their outcome in
 * ButtonPressed and hide the dialog, so its properties can still be read.
 */
#include "payroll/MonthQuery.h"

#include "app/Pictures.h"
#include "books/LedgerTransaction.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "ledger/ControlClasses.h"
#include "ledger/UpDownArrows.h"
#include "payroll/PayrollLedger.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace vostan {

namespace {

// These names fill the pop-up and also supply ReportMonth through their first three letters.
// January has to stay first, because Event_Open assumes the pop-up starts on it.
const QStringList kMonths{"January", "February", "March",     "April",   "May",      "June",
                          "July",    "August",   "September", "October", "November", "December"};

} // namespace

MonthQuery::MonthQuery()
{
    setObjectName(QStringLiteral("MonthQuery"));
    setWindowTitle(QStringLiteral("Payroll General Entry"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setModalKind(Qt::ApplicationModal);
    setFixedSize(389, 112);
    auto* canvas = new QLabel(this);
    canvas->setObjectName(QStringLiteral("Canvas1"));
    canvas->setGeometry(20, 14, 46, 46);
    const QPixmap pad = Pictures::LedgerPad();
    if (!pad.isNull())
        canvas->setPixmap(pad.scaled(46, 46, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    auto* caption = new StaticClass(QStringLiteral("Calendar month:"), this);
    caption->setObjectName(QStringLiteral("StaticText1"));
    caption->setGeometry(82, 14, 116, 20);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_okButton = addButton(QStringLiteral("OKButton"), QStringLiteral("Entry"), {200, 72, 78, 20});
    m_cancelButton =
        addButton(QStringLiteral("CancelButton"), QStringLiteral("Cancel"), {110, 72, 78, 20});
    setDefaultButton(m_okButton);
    setCancelButton(m_cancelButton);
    m_popupMenu1 = new QComboBox(this);
    m_popupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    m_popupMenu1->setGeometry(204, 14, 106, 22);
    m_popupMenu1->addItems(kMonths);
    caption->setBuddy(m_popupMenu1);
    m_arrows = new UpDownArrows(this);
    m_arrows->setButtonNames(QStringLiteral("Next year"), QStringLiteral("Previous year"));
    m_arrows->setObjectName(QStringLiteral("UpDownArrows1"));
    m_arrows->setGeometry(356, 13, 13, 23);
    m_arrows->setAccessibleName(QStringLiteral("Year"));
    // Starts empty, and stepYear ignores the arrows until a year has been put here.
    m_reportYear = new StaticClass(QString(), this);
    m_reportYear->setObjectName(QStringLiteral("ReportYear"));
    m_reportYear->setGeometry(314, 14, 40, 20);
    m_reportYear->setAccessibleName(QStringLiteral("Year"));

    // Connected after the months were added, so the initial selection does not reach the handler;
    // Event_Open sets the matching "Jan" instead.
    connect(m_popupMenu1, &QComboBox::currentIndexChanged, this, &MonthQuery::PopupMenu1_Change);
    connect(m_arrows, &UpDownArrows::Up, this, &MonthQuery::UpDownArrows1_Up);
    connect(m_arrows, &UpDownArrows::Down, this, &MonthQuery::UpDownArrows1_Down);
    connect(m_okButton, &QPushButton::clicked, this, &MonthQuery::OKButton_Action);
    connect(m_cancelButton, &QPushButton::clicked, this, &MonthQuery::CancelButton_Action);
    Event_Open();
}

void MonthQuery::Event_Open()
{
    ReportMonth = QStringLiteral("Jan");
}

// Looks the chosen text up among the month names and keeps three letters, so "September" gives
// "Sep". Without a match the previous month stays.
void MonthQuery::PopupMenu1_Change()
{
    const QString text = m_popupMenu1->currentText();
    for (const QString& month : kMonths)
        if (sameText(text, month))
            ReportMonth = month.left(3);
}

// The label itself holds the current year: with "2024" shown, a step of -1 selects 2023 and then
// shows it. No range limit is applied here.
void MonthQuery::stepYear(int step)
{
    if (m_reportYear->text().isEmpty())
        return;
    const int year = static_cast<int>(plainValue(m_reportYear->text())) + step;
    selectReportYear(payroll::books(), year);
    m_reportYear->setText(QString::number(year));
}

void MonthQuery::OKButton_Action()
{
    ButtonPressed = QStringLiteral("OK");
    hide();
}

void MonthQuery::CancelButton_Action()
{
    ButtonPressed = QStringLiteral("Cancel");
    hide();
}

} // namespace vostan
