#include "entry/EntryWindow.h"

#include "core/Dates.h"

#include <QDate>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace vostan {

EntryWindow::EntryWindow() : EntryForm(QStringLiteral("Bank Account Entry"))
{
    setObjectName(QStringLiteral("EntryWindow"));
    m_refField = addField(QStringLiteral("RefField"), QStringLiteral("Reference:"));
    auto* buttons = new QDialogButtonBox(this);
    m_deleteButton = buttons->addButton(QStringLiteral("Delete"), QDialogButtonBox::ActionRole);
    m_deleteButton->setObjectName(QStringLiteral("DeleteButton"));
    m_deleteButton->setEnabled(false);
    m_enterButton = buttons->addButton(QStringLiteral("Enter"), QDialogButtonBox::AcceptRole);
    m_enterButton->setObjectName(QStringLiteral("EnterButton"));
    form()->addRow(buttons);
}

void EntryWindow::Event_Open()
{
    DateField()->setText(shortDate(QDate::currentDate()));
    setAcceptDrops(true);
}

} // namespace vostan
