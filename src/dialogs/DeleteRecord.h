#pragma once
// The question asked before a record or an item line is removed: Cancel or
// Delete.  A sheet centred over its parent.  What is deleted is lost, so
// Return keeps it as Escape does: Cancel is the default button, and Delete
// takes a click, or Tab and the space bar.
#include "dialogs/MessageFrame.h"

class QPushButton;

namespace vostan {

class DeleteRecord : public ConfirmFrame, public OneInstance<DeleteRecord> {
    Q_OBJECT
public:
    explicit DeleteRecord(QWidget* parent = nullptr);

    QPushButton* Cancel() const { return m_cancel; }
    QPushButton* Delete() const { return m_delete; }

public slots:
    void Cancel_Action();
    void Delete_Action();

private:
    QPushButton* m_cancel;
    QPushButton* m_delete;
};

} // namespace vostan
