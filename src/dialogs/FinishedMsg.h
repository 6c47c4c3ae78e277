#pragma once
// The notice after a finished task or a refused action on a form (imports,
// price-list summaries, invoiced folio items).  A sheet; callers show it
// modally.
#include "dialogs/MessageFrame.h"

class QPushButton;

namespace vostan {

class FinishedMsg : public MessageFrame, public ImplicitInstance<FinishedMsg> {
    Q_OBJECT
public:
    explicit FinishedMsg(QWidget* parent = nullptr);

    QPushButton* OKButton() const { return m_okButton; }

public slots:
    // Closes the window; menus compute their enabled items when they open.
    void OKButton_Action();

private:
    QPushButton* m_okButton;
};

} // namespace vostan
