#pragma once
// An OK/Cancel question of the general journal, cash receipts, payroll,
// employee, payroll accounts and export settings windows and of File > Revert.
// A sheet with the system's placement, on screen from its creation: the
// caller's modal show follows at once.
#include "dialogs/MessageFrame.h"

namespace vostan {

class PayMessage : public OkCancelQuestion, public OneInstance<PayMessage> {
    Q_OBJECT
public:
    explicit PayMessage(QWidget* parent = nullptr);
};

} // namespace vostan
