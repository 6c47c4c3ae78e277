#pragma once
// The notice after a finished task or a refused action on a form (imports,
// price-list summaries, invoiced folio items).  A sheet; callers show it
// modally.
#include "dialogs/MessageFrame.h"

namespace vostan {

class FinishedMsg : public OkMessage, public OneInstance<FinishedMsg> {
    Q_OBJECT
public:
    explicit FinishedMsg(QWidget* parent = nullptr);
};

} // namespace vostan
