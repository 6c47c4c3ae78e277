/*
 * Gives the inherited OK/Cancel question its own object name and instance.
 */
#include "dialogs/InvMessage.h"

namespace vostan {

InvMessage::InvMessage(QWidget* parent) : OkCancelQuestion(parent)
{
    setObjectName(QStringLiteral("InvMessage"));
}

} // namespace vostan
