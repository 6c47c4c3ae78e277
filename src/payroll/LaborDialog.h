#pragma once
// The "Query" dialog of the hours-on-jobs report: the labor revenue
// account, typed or picked by title from the accounts whose number begins
// with what is typed, and an optional date range.
#include "dialogs/DialogBase.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vostan {

class LaborDialog : public DialogBase, public OneInstance<LaborDialog> {
    Q_OBJECT
public:
    LaborDialog();

    // "Query" once Summary has been pressed; empty otherwise.
    QString ButtonPressed;
    // The prefix the pop-up's titles were gathered for.
    QString nameChars;

    QLineEdit* EditField1() const { return m_account; }
    QComboBox* EntryNames() const { return m_names; }
    QCheckBox* RangeButton() const { return m_range; }
    QLineEdit* FromDate() const { return m_from; }
    QLineEdit* ToDate() const { return m_to; }
    QLabel* StaticText4() const { return m_fromLabel; }
    QLabel* StaticText5() const { return m_toLabel; }
    QPushButton* QueryButton() const { return m_query; }
    QPushButton* CancelButton() const { return m_cancel; }

    void QueryButton_Action();
    void CancelButton_Action();
    void EditField1_SelChange();
    void EditField1_TextChange();
    void EntryNames_Change();
    void FromDate_TextChange();
    void ToDate_TextChange();
    void RangeButton_Action();

private:
    void setSummary();
    void clearNames();

    QLineEdit* m_account = nullptr;
    QComboBox* m_names = nullptr;
    QCheckBox* m_range = nullptr;
    QLabel* m_fromLabel = nullptr;
    QLineEdit* m_from = nullptr;
    QLabel* m_toLabel = nullptr;
    QLineEdit* m_to = nullptr;
    QPushButton* m_query = nullptr;
    QPushButton* m_cancel = nullptr;
    bool m_filling = false;
};

} // namespace vostan
