#pragma once
// The "Tax Tables" window: the pay period, the exemption allowance, the two
// standard deductions and the percentage-method bracket tables of federal
// withholding.  It shows the stored tables, imports a tax-table file into
// itself and into the payroll preferences window, and OK stores the tables.
#include "dialogs/DialogBase.h"
#include "payroll/PayrollSettings.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vostan {

class Tables : public DialogBase, public OneInstance<Tables> {
    Q_OBJECT
public:
    Tables();

    QPushButton* OKButton() const { return m_okButton; }
    QPushButton* CancelButton() const { return m_cancelButton; }
    QLineEdit* StdDeduction() const { return m_stdDeduction; }
    QComboBox* PopupMenu1() const { return m_popupMenu1; }
    QPushButton* PushButton1() const { return m_import; }
    QLineEdit* Allowance() const { return m_allowance; }
    QTableWidget* FedTables() const { return m_fedTables; }

    TaxTablesForm form() const;
    void setForm(const TaxTablesForm& form);

    void Event_Open();
    void OKButton_Action();
    void CancelButton_Action();
    // Import...: reads a tax-table file whole; a file that is not a tax
    // table is refused with a message and changes nothing.
    void PushButton1_Action();
    // The import of one file already chosen; returns whether it was taken.
    bool importFile(const QString& path);

private:
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QLineEdit* m_stdDeduction = nullptr;
    QComboBox* m_popupMenu1 = nullptr;
    QPushButton* m_import = nullptr;
    QLineEdit* m_allowance = nullptr;
    QTableWidget* m_fedTables = nullptr;
};

} // namespace vostan
