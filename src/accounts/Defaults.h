#pragma once
// "Vostan Preferences": the start-up ledger, "show progress bars" and,
// through the colours sheet, the row colours by account class.  The window
// works on copies: only Save hands them to the application object, which
// rewrites its preferences file.
#include "dialogs/DialogBase.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace vostan {

class Defaults : public DialogBase, public OneInstance<Defaults> {
    Q_OBJECT
public:
    explicit Defaults(QWidget* parent = nullptr);

    static constexpr int kWidth = 501;
    static constexpr int kHeight = 296;

    // Set by Clear, Transactions, "show progress bars" and the colours
    // sheet's OK; nothing reads it but the title bar.
    bool ContentsChanged = false;

    QLabel* Canvas1() const { return m_canvas; }
    QLabel* StaticText1() const { return m_staticText1; }
    QLabel* StaticText2() const { return m_staticText2; }
    QLabel* StaticText4() const { return m_staticText4; }
    QLabel* StaticText6() const { return m_staticText6; }
    QPushButton* Save() const { return m_save; }
    QPushButton* Cancel() const { return m_cancel; }
    QPushButton* PushButton1() const { return m_colors; }
    QPushButton* PushButton2() const { return m_clear; }
    QPushButton* PushButton3() const { return m_security; }
    QPushButton* Transactions() const { return m_transactions; }
    QCheckBox* rememberWindow() const { return m_rememberWindow; }
    QCheckBox* SetProgress() const { return m_setProgress; }

    void Event_Open();
    // Copies the controls and the colours sheet into the application
    // object, writes the preferences file, then closes the sheet and itself.
    // A file that cannot be written is reported and both stay open.
    void Save_Action();
    // Closes the sheet and itself; nothing is stored.
    void Cancel_Action();
    // "Clear": no start-up ledger.
    void PushButton2_Action();
    // "Transactions": chooses the start-up ledger.
    void Transactions_Action();
    void SetProgress_Action();
    // "Colors": the colours sheet, modally.
    void PushButton1_Action();
    // "Security": the open ledger's password window, modally.
    void PushButton3_Action();

private:
    QLabel* m_canvas = nullptr;
    QLabel* m_staticText1 = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
    QLabel* m_staticText2 = nullptr;
    QLabel* m_staticText4 = nullptr;
    QPushButton* m_clear = nullptr;
    QPushButton* m_transactions = nullptr;
    QCheckBox* m_rememberWindow = nullptr;
    QCheckBox* m_setProgress = nullptr;
    QPushButton* m_colors = nullptr;
    QPushButton* m_security = nullptr;
    QLabel* m_staticText6 = nullptr;
};

// Edit > Preferences, the main window's command: shows the preferences
// window without waiting; an open one comes to the front.
void EditPreferences_Action();

} // namespace vostan
