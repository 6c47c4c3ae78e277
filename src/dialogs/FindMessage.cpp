/*
 * A two-line message that opens application-modal when run through showModal, with a helper that
 * fills the one instance and shows it without waiting.
 */
#include "dialogs/FindMessage.h"

#include <QLabel>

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

void showFindMessage(QWidget* parent, const QString& headline)
{
    FindMessage& message = FindMessage::instance();
    message.StaticText1()->setText(headline);
    // The instance may still hold an earlier message's detail, so it is cleared.
    message.StaticText2()->setText(QString());
    message.showWithoutWaiting(parent);
}

} // namespace vostan
