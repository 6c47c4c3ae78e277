#include "dialogs/PayMessage.h"

#include <QPushButton>

namespace vostan {

PayMessage::PayMessage(QWidget* parent)
    : ConfirmFrame({.headlineTop = 16,
                    .headlineHeight = 32,
                    .detailTop = 57,
                    .detailHeight = 24,
                    .headline = {},
                    .detail = {}},
                   parent)
{
    setObjectName(QStringLiteral("PayMessage"));
    setModalKind(Qt::WindowModal);
    m_cancelButton =
        addButton(QStringLiteral("CancelButton"), QStringLiteral("Cancel"), kCancelButtonPlace);
    m_okButton = addButton(QStringLiteral("OKButton"), QStringLiteral("OK"), kDefaultButtonPlace);
    setDefaultButton(m_okButton);
    setCancelButton(m_cancelButton);
    connect(m_okButton, &QPushButton::clicked, this, &PayMessage::OKButton_Action);
    connect(m_cancelButton, &QPushButton::clicked, this, &PayMessage::CancelButton_Action);
    // The window is on screen as soon as it is first referred to.
    show();
}

void PayMessage::OKButton_Action()
{
    answer(QStringLiteral("OK"));
}

void PayMessage::CancelButton_Action()
{
    answer(QStringLiteral("Cancel"));
}

} // namespace vostan
