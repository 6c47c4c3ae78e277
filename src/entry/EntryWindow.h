#pragma once
// The bank account entry window (one check or deposit of the bank journal)
// in the form the main window needs of it: the date, the reference (check
// number), and the Enter and Delete buttons whose state says whether a new
// entry is being made or a posted one replaced.  Its payee, account and
// amount fields and posting arrive with bank account entry.
#include "entry/EntryForm.h"

class QPushButton;

namespace vostan {

class EntryWindow : public EntryForm, public FormInstance<EntryWindow> {
    Q_OBJECT
public:
    QLineEdit* RefField() const { return m_refField; }
    // "Enter" appends a new row; "Replace" rewrites a loaded posted row.
    QPushButton* EnterButton() const { return m_enterButton; }
    QPushButton* DeleteButton() const { return m_deleteButton; }

    // Opening: today's date, and text may be dropped on the window.
    void Event_Open();

private:
    friend class FormInstance<EntryWindow>;
    EntryWindow();

    QLineEdit* m_refField;
    QPushButton* m_enterButton;
    QPushButton* m_deleteButton;
};

} // namespace vostan
