#include "dialogs/FinishedMsg.h"

#include <QPushButton>

namespace vostan {

FinishedMsg::FinishedMsg(QWidget* parent)
    : MessageFrame({.headlineTop = 20,
                    .headlineHeight = 20,
                    .detailTop = 47,
                    .detailHeight = 24,
                    .headline = {},
                    .detail = {}},
                   parent)
{
    setObjectName(QStringLiteral("FinishedMsg"));
    setModalKind(Qt::WindowModal);
    m_okButton = addButton(QStringLiteral("OKButton"), QStringLiteral("OK"), kDefaultButtonPlace);
    setDefaultButton(m_okButton);
    connect(m_okButton, &QPushButton::clicked, this, &FinishedMsg::OKButton_Action);
}

void FinishedMsg::OKButton_Action()
{
    close();
}

} // namespace vostan
