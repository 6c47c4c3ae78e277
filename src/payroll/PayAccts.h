#pragma once
// The "Payroll Accounts" window: the eleven accounts payroll posts to, each
// a number with the title label beside it.  Leaving a field offers the
// chart's title of its number; OK checks every account against the chart,
// which gains the missing ones, and stores the `PayrollAccounts` record.
#include "dialogs/DialogBase.h"
#include "payroll/PayrollSettings.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vostan {

class PayAccts : public DialogBase, public OneInstance<PayAccts> {
    Q_OBJECT
public:
    PayAccts();

    // Properties.
    QString aPayrollAcct;
    bool acctsAreSet = false;
    bool ignoreTitles = false;
    bool stopFlag = false;

    // The account field and title label of slot i, in the order OK checks
    // them (kPayAcctSlots).
    QLineEdit* accountField(int i) const { return m_fields.at(static_cast<size_t>(i)); }
    QLabel* titleLabel(int i) const { return m_labels.at(static_cast<size_t>(i)); }
    QLabel* EICAcct() const { return m_eicAcct; }
    QLabel* EICLbl() const { return m_eicLbl; }
    QLabel* StaticText1() const { return m_staticText1; }
    QPushButton* OKButton() const { return m_okButton; }
    QPushButton* CancelButton() const { return m_cancelButton; }

    QString getAccountTitle(const QString& number, const QString& fallback) const;
    QString checkTheChart(const QString& number, const QString& title, const QString& again);

    void Event_Open();
    void OKButton_Action();
    void CancelButton_Action();
    void gotFocus(int slot);
    void lostFocus(int slot);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<QLineEdit*, kPayAccounts> m_fields{};
    std::array<QLabel*, kPayAccounts> m_labels{};
    QLabel* m_eicAcct = nullptr;
    QLabel* m_eicLbl = nullptr;
    QLabel* m_staticText1 = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    int m_focusLossRuns = 0;
};

} // namespace vostan
