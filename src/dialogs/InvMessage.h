#pragma once
// An OK/Cancel question of the invoice, purchase and folio forms, their
// posting and the invoice and purchase account settings.  A sheet centred
// over its parent, hidden until the caller shows it.
#include "dialogs/MessageFrame.h"

namespace vostan {

class InvMessage : public OkCancelQuestion, public OneInstance<InvMessage> {
    Q_OBJECT
public:
    explicit InvMessage(QWidget* parent = nullptr);
};

} // namespace vostan
