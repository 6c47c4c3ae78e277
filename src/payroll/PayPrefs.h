#pragma once
// The "Payroll Preferences" window: the overtime factor, the commission
// rate, the employer and employee tax rates with their wage bases and the
// employer identification number.  OK checks and stores the `PayrollPrefs`
// record in the payroll store; Tables and Accounts lead to the tax tables
// and the payroll accounts.
#include "dialogs/DialogBase.h"
#include "payroll/PayrollSettings.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vostan {

class PayPrefs : public DialogBase, public OneInstance<PayPrefs> {
    Q_OBJECT
public:
    // Creates the window hidden, builds its controls and runs its opening.
    PayPrefs();

    // The eleven fields in record order.
    QLineEdit* recordField(int n) const { return m_fields.at(static_cast<size_t>(n - 1)); }
    QLineEdit* OTrate() const { return recordField(1); }
    QLineEdit* CommissionRate() const { return recordField(2); }
    QLineEdit* FICArate() const { return recordField(3); }
    QLineEdit* FICAbase() const { return recordField(4); }
    QLineEdit* MedRate() const { return recordField(5); }
    QLineEdit* FUTArate() const { return recordField(6); }
    QLineEdit* FUTAbase() const { return recordField(7); }
    QLineEdit* SUTArate() const { return recordField(8); }
    QLineEdit* SUTAbase() const { return recordField(9); }
    QLineEdit* EINfield() const { return recordField(10); }
    QLineEdit* eFICArate() const { return recordField(11); }
    QPushButton* OKButton() const { return m_okButton; }
    QPushButton* CancelButton() const { return m_cancelButton; }
    QPushButton* PushButton1() const { return m_tables; }
    QPushButton* PushButton2() const { return m_accounts; }

    PayPrefsForm form() const;

    void Event_Open();
    void OKButton_Action();
    void CancelButton_Action();
    void PushButton1_Action();
    void PushButton2_Action();
    // The rate fields' formatting when they are left.
    void rateLostFocus(QLineEdit* field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<QLineEdit*, kPayPrefsFields> m_fields{};
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_tables = nullptr;
    QPushButton* m_accounts = nullptr;
};

} // namespace vostan
