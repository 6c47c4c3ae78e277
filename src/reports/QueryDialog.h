#pragma once
// The query dialog (title "Query") in the form the sidebar's "Add Query"
// needs of it: a match text and a field code; Query hides the dialog, runs
// the query report for them and closes it, Cancel closes it.  The query
// report's own choices arrive with the query dialog's issue.
#include "dialogs/DialogBase.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vostan {

class QueryDialog : public DialogBase, public ImplicitInstance<QueryDialog> {
    Q_OBJECT
public:
    explicit QueryDialog(QWidget* parent = nullptr);

    QLineEdit* MatchText() const { return m_text; }
    QComboBox* Field() const { return m_field; }
    QPushButton* QueryButton() const { return m_query; }
    QPushButton* CancelButton() const { return m_cancel; }

    void QueryButton_Action();
    void CancelButton_Action();

private:
    QLineEdit* m_text;
    QComboBox* m_field;
    QPushButton* m_query;
    QPushButton* m_cancel;
};

} // namespace vostan
