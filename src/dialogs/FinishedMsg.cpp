/*
 * A window-modal message with a 20-pixel headline ending at 40 and its detail starting at 47;
 * button and closing come from OkMessage.
 */
#include "dialogs/FinishedMsg.h"

namespace vostan {

FinishedMsg::FinishedMsg(QWidget* parent)
    : OkMessage({.headlineTop = 20,
                 .headlineHeight = 20,
                 .detailTop = 47,
                 .detailHeight = 24,
                 .headline = {},
                 .detail = {}},
                Qt::WindowModal, parent)
{
    setObjectName(QStringLiteral("FinishedMsg"));
}

} // namespace vostan
