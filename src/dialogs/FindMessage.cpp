#include "dialogs/FindMessage.h"

namespace vostan {

FindMessage::FindMessage(QWidget* parent)
    : OkMessage({.headlineTop = 16,
                 .headlineHeight = 32,
                 .detailTop = 55,
                 .detailHeight = 29,
                 .headline = {},
                 .detail = {}},
                Qt::ApplicationModal, parent)
{
    setObjectName(QStringLiteral("FindMessage"));
}

} // namespace vostan
