#pragma once
// An OK/Cancel question of the general journal, cash receipts, payroll,
// employee, payroll accounts and export settings windows and of File > Revert.
// A sheet with the system's placement, on screen from its creation: the
// caller's modal show follows at once.
#include "dialogs/MessageFrame.h"

class QPushButton;

namespace vostan {

class PayMessage : public ConfirmFrame, public ImplicitInstance<PayMessage> {
    Q_OBJECT
public:
    explicit PayMessage(QWidget* parent = nullptr);

    QPushButton* CancelButton() const { return m_cancelButton; }
    QPushButton* OKButton() const { return m_okButton; }

public slots:
    void OKButton_Action();
    void CancelButton_Action();

private:
    QPushButton* m_cancelButton;
    QPushButton* m_okButton;
};

} // namespace vostan
