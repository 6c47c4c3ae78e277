#pragma once
// "Enter Password": asks for the password of a protected ledger while it
// opens.  It only collects the answer (which button ended it and the text
// typed); the open compares and decides.
#include "dialogs/DialogBase.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vostan {

class PassWAsk : public DialogBase, public OneInstance<PassWAsk> {
    Q_OBJECT
public:
    explicit PassWAsk(QWidget* parent = nullptr);

    static constexpr int kWidth = 300;
    static constexpr int kHeight = 130;

    QLabel* Canvas1() const { return m_canvas1; }
    QLabel* StaticText1() const { return m_staticText1; }
    QLineEdit* TextField1() const { return m_textField1; }
    QPushButton* PushButton1() const { return m_okButton; }
    QPushButton* PushButton2() const { return m_cancelButton; }

    // "OK" or "Cancel" once a button has ended the dialog; empty before.
    QString ButtonPressed() const { return m_buttonPressed; }

    // OK (Return) and Cancel (Escape): record the button, hide the dialog.
    void PushButton1_Action();
    void PushButton2_Action();

private:
    QLabel* m_canvas1;
    QLabel* m_staticText1;
    QLineEdit* m_textField1;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
    QString m_buttonPressed;
};

} // namespace vostan
