#include "payroll/PayEntry.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace vostan {

PayEntry::PayEntry() : EntryForm(QStringLiteral("Payroll Entry"))
{
    setObjectName(QStringLiteral("PayEntry"));
    m_employee = addField(QStringLiteral("Employee"), QStringLiteral("Employee:"));
    m_ref = addField(QStringLiteral("Ref"), QStringLiteral("Check No:"));
    auto* buttons = new QDialogButtonBox(this);
    m_printButton = buttons->addButton(QStringLiteral("Print"), QDialogButtonBox::ActionRole);
    m_printButton->setObjectName(QStringLiteral("PrintButton"));
    m_deleteButton = buttons->addButton(QStringLiteral("Delete"), QDialogButtonBox::ActionRole);
    m_deleteButton->setObjectName(QStringLiteral("DeleteButton"));
    m_enterButton = buttons->addButton(QStringLiteral("Enter"), QDialogButtonBox::AcceptRole);
    m_enterButton->setObjectName(QStringLiteral("EnterButton"));
    form()->addRow(buttons);
}

void PayEntry::Event_Open()
{
    m_printButton->setEnabled(false);
    m_deleteButton->setEnabled(false);
}

} // namespace vostan
