#pragma once
// The general message: a search that found nothing, a refusal, an incomplete
// entry, a missing setting.  A movable modal window centred over its parent;
// callers show it modally or without waiting.
#include "dialogs/MessageFrame.h"

namespace vostan {

class FindMessage : public OkMessage, public OneInstance<FindMessage> {
    Q_OBJECT
public:
    explicit FindMessage(QWidget* parent = nullptr);
};

// The message with one headline and no detail, shown over parent without
// waiting.
void showFindMessage(QWidget* parent, const QString& headline);

} // namespace vostan
