#include "dialogs/PayMessage.h"

namespace vostan {

PayMessage::PayMessage(QWidget* parent) : OkCancelQuestion(parent)
{
    setObjectName(QStringLiteral("PayMessage"));
    // The window is on screen as soon as it is first referred to.
    show();
}

} // namespace vostan
