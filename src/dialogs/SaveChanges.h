#pragma once
// The question asked before a window or the ledger closes with unsaved
// changes: Don't Save, Cancel or Save.  A sheet centred over its parent.
#include "dialogs/MessageFrame.h"

class QPushButton;

namespace vostan {

class SaveChanges : public ConfirmFrame, public OneInstance<SaveChanges> {
    Q_OBJECT
public:
    explicit SaveChanges(QWidget* parent = nullptr);

    QPushButton* DontSave() const { return m_dontSave; }
    QPushButton* Cancel() const { return m_cancel; }
    QPushButton* Save() const { return m_save; }

public slots:
    void DontSave_Action();
    void Cancel_Action();
    void Save_Action();

private:
    QPushButton* m_dontSave;
    QPushButton* m_cancel;
    QPushButton* m_save;
};

} // namespace vostan
