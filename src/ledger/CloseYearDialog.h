#pragma once
// The year-end close's question: the first day of the new year and the
// capital account that takes the closed year's result.  The account is
// chosen from the pop-up or typed as a chart account number; OK stays
// disabled until the number names an account of the chart, because a close
// without one carries every balance to a blank account.  The close reads
// what the user left in the fields.
#include "dialogs/DialogBase.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vostan {

class CloseYearDialog : public DialogBase, public OneInstance<CloseYearDialog> {
    Q_OBJECT
public:
    CloseYearDialog();

    // The button that ended the dialog: "OK" or "Cancel"; empty when the
    // dialog was closed otherwise.
    QString ButtonPressed;

    QLabel* Canvas1() const { return m_canvas1; }
    QLabel* StaticText1() const { return m_staticText1; }
    QPushButton* OKButton() const { return m_okButton; }
    QPushButton* Cancel() const { return m_cancel; }
    QLabel* StaticText2() const { return m_staticText2; }
    QLineEdit* EditField1() const { return m_editField1; }
    QLabel* StaticText3() const { return m_staticText3; }
    QLabel* StaticText4() const { return m_staticText4; }
    QComboBox* AcctSelect() const { return m_acctSelect; }
    QLineEdit* TitleField() const { return m_titleField; }
    QLineEdit* AccountField() const { return m_accountField; }
    QLabel* StaticText5() const { return m_staticText5; }

    void loadAccountSelector();
    void AcctSelect_Change();
    void AccountField_TextChange();
    void OKButton_Action();
    void Cancel_Action();

private:
    QLabel* m_canvas1 = nullptr;
    QLabel* m_staticText1 = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancel = nullptr;
    QLabel* m_staticText2 = nullptr;
    QLineEdit* m_editField1 = nullptr;
    QLabel* m_staticText3 = nullptr;
    QLabel* m_staticText4 = nullptr;
    QComboBox* m_acctSelect = nullptr;
    QLineEdit* m_titleField = nullptr;
    QLineEdit* m_accountField = nullptr;
    QLabel* m_staticText5 = nullptr;
    bool m_resetting = false;
};

} // namespace vostan
