#pragma once
// The payroll entry window in the form the main window's panes need of it:
// the pay date, the check number, the employee, and the Enter, Delete and
// Print buttons whose state says whether a new pay entry is being made or a
// posted one replaced.  Earnings, withholding and posting arrive with
// payroll entry.
#include "entry/EntryForm.h"

class QPushButton;

namespace vostan {

class PayEntry : public EntryForm, public FormInstance<PayEntry> {
    Q_OBJECT
public:
    QLineEdit* PayDate() const { return DateField(); }
    QLineEdit* Ref() const { return m_ref; }
    QLineEdit* Employee() const { return m_employee; }
    QPushButton* EnterButton() const { return m_enterButton; }
    QPushButton* DeleteButton() const { return m_deleteButton; }
    QPushButton* PrintButton() const { return m_printButton; }

    void Event_Open();

private:
    friend class FormInstance<PayEntry>;
    PayEntry();

    QLineEdit* m_ref;
    QLineEdit* m_employee;
    QPushButton* m_enterButton;
    QPushButton* m_deleteButton;
    QPushButton* m_printButton;
};

} // namespace vostan
