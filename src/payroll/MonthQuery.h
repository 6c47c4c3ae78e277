#pragma once
// The "Payroll General Entry" dialog: the calendar month, and through the
// main window's report year the year, of the monthly payroll journal entry.
#include "dialogs/DialogBase.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace vostan {

class UpDownArrows;

class MonthQuery : public DialogBase, public OneInstance<MonthQuery> {
    Q_OBJECT
public:
    MonthQuery();

    // Properties: the button that ended the dialog ("OK" for "Entry",
    // "Cancel") and the chosen month's abbreviation.
    QString ButtonPressed;
    QString ReportMonth;

    QComboBox* PopupMenu1() const { return m_popupMenu1; }
    QLabel* ReportYear() const { return m_reportYear; }
    UpDownArrows* UpDownArrows1() const { return m_arrows; }
    QPushButton* OKButton() const { return m_okButton; }
    QPushButton* CancelButton() const { return m_cancelButton; }

    void Event_Open();
    void PopupMenu1_Change();
    void UpDownArrows1_Up() { stepYear(1); }
    void UpDownArrows1_Down() { stepYear(-1); }
    void OKButton_Action();
    void CancelButton_Action();

private:
    void stepYear(int step);

    QComboBox* m_popupMenu1 = nullptr;
    QLabel* m_reportYear = nullptr;
    UpDownArrows* m_arrows = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};

} // namespace vostan
