#pragma once
// The general message: a search that found nothing, a refusal, an incomplete
// entry, a missing setting.  A movable modal window centred over its parent;
// callers show it modally or without waiting.
#include "dialogs/MessageFrame.h"

class QPushButton;

namespace vostan {

class FindMessage : public MessageFrame, public ImplicitInstance<FindMessage> {
    Q_OBJECT
public:
    explicit FindMessage(QWidget* parent = nullptr);

    QPushButton* OKButton() const { return m_okButton; }

public slots:
    // Closes the window.  The menus work out which items are enabled each
    // time they open, so nothing else needs refreshing here.
    void OKButton_Action();

private:
    QPushButton* m_okButton;
};

} // namespace vostan
