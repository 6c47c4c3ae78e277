#pragma once
// An OK/Cancel question of the invoice, purchase and folio forms, their
// posting and the invoice and purchase account settings.  A sheet centred
// over its parent, hidden until the caller shows it.
#include "dialogs/MessageFrame.h"

class QPushButton;

namespace vostan {

class InvMessage : public ConfirmFrame, public ImplicitInstance<InvMessage> {
    Q_OBJECT
public:
    explicit InvMessage(QWidget* parent = nullptr);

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
