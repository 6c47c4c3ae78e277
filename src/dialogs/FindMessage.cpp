#include "dialogs/FindMessage.h"

#include <QPushButton>

namespace vostan {

FindMessage::FindMessage(QWidget* parent)
    : MessageFrame({.headlineTop = 16,
                    .headlineHeight = 32,
                    .detailTop = 55,
                    .detailHeight = 29,
                    .headline = {},
                    .detail = {}},
                   parent)
{
    setObjectName(QStringLiteral("FindMessage"));
    setModalKind(Qt::ApplicationModal);
    m_okButton = addButton(QStringLiteral("OKButton"), QStringLiteral("OK"), kDefaultButtonPlace);
    setDefaultButton(m_okButton);
    connect(m_okButton, &QPushButton::clicked, this, &FindMessage::OKButton_Action);
}

void FindMessage::OKButton_Action()
{
    close();
}

} // namespace vostan
