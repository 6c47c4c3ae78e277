#include "dialogs/InvMessage.h"

#include <QPushButton>

namespace vostan {

InvMessage::InvMessage(QWidget* parent)
    : ConfirmFrame({.headlineTop = 16,
                    .headlineHeight = 32,
                    .detailTop = 57,
                    .detailHeight = 24,
                    .headline = {},
                    .detail = {}},
                   parent)
{
    setObjectName(QStringLiteral("InvMessage"));
    setModalKind(Qt::WindowModal);
    m_cancelButton =
        addButton(QStringLiteral("CancelButton"), QStringLiteral("Cancel"), kCancelButtonPlace);
    m_okButton = addButton(QStringLiteral("OKButton"), QStringLiteral("OK"), kDefaultButtonPlace);
    setDefaultButton(m_okButton);
    setCancelButton(m_cancelButton);
    connect(m_okButton, &QPushButton::clicked, this, &InvMessage::OKButton_Action);
    connect(m_cancelButton, &QPushButton::clicked, this, &InvMessage::CancelButton_Action);
}

void InvMessage::OKButton_Action()
{
    answer(QStringLiteral("OK"));
}

void InvMessage::CancelButton_Action()
{
    answer(QStringLiteral("Cancel"));
}

} // namespace vostan
