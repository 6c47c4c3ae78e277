#pragma once
// "Set Password": gives the open ledger a password, changes it or removes it
// (both entries empty), and chooses whether the keychain keeps it.
#include "dialogs/DialogBase.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vostan {

class PassWSet : public DialogBase, public OneInstance<PassWSet> {
    Q_OBJECT
public:
    explicit PassWSet(QWidget* parent = nullptr);

    static constexpr int kWidth = 300;
    static constexpr int kHeight = 300;

    QLabel* Canvas1() const { return m_canvas1; }
    QLabel* StaticText1() const { return m_staticText1; }
    QLineEdit* NewPass() const { return m_newPass; }
    QPushButton* PushButton1() const { return m_okButton; }
    QPushButton* PushButton2() const { return m_cancelButton; }
    QLabel* StaticText2() const { return m_staticText2; }
    QLabel* StaticText3() const { return m_staticText3; }
    QLineEdit* VerifyPass() const { return m_verifyPass; }
    QLabel* StaticText4() const { return m_staticText4; }
    QCheckBox* rememberMe() const { return m_rememberMe; }

    // OK (Return): when the two entries agree, exactly, they become the
    // ledger's password, the ledger is marked changed and the window closes;
    // the next save changes the file's encryption and password record
    // together.  Entries that differ are refused with "Passwords did not
    // match.".
    void PushButton1_Action();
    // Cancel (Escape): closes; nothing changes.
    void PushButton2_Action();

private:
    QLabel* m_canvas1;
    QLabel* m_staticText1;
    QLineEdit* m_newPass;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
    QLabel* m_staticText2;
    QLabel* m_staticText3;
    QLineEdit* m_verifyPass;
    QLabel* m_staticText4;
    QCheckBox* m_rememberMe;
};

// Ledger > Security, the main window's command: shows the Set Password
// window modally.
void LedgerSecurity_Action();

} // namespace vostan
