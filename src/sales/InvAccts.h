#pragma once
// The Invoice Accounts window: the six accounts invoices, folios and cash
// receipts post to, the VAT wording of the tax account and the printing of
// folio dates.  OK matches the accounts with the chart of accounts and keeps
// the result as the main window's `InvoiceAccts` record; the window opens on
// that record.
#include "sales/AccountsWindow.h"
#include "sales/InvoiceAccounts.h"

#include <array>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vostan {

class InvAccts : public AccountsWindow, public OneInstance<InvAccts> {
    Q_OBJECT
public:
    // Creates the window hidden, builds its controls and runs its opening.
    InvAccts();

    // Controls, by their names.
    QLineEdit* PettyCash() const { return m_fields[0]; }
    QLabel* PettyCashLabel() const { return m_labels[0]; }
    QLabel* Canvas1() const { return m_canvas; }
    QFrame* Separator1() const { return m_separator; }
    QLineEdit* Receivables() const { return m_fields[1]; }
    QLabel* ReceivablesLabel() const { return m_labels[1]; }
    QLineEdit* SalesDiscounts() const { return m_fields[2]; }
    QLabel* DiscountsLabel() const { return m_labels[2]; }
    QPushButton* OKButton() const { return m_okButton; }
    QPushButton* CancelButton() const { return m_cancelButton; }
    QLineEdit* ShortOver() const { return m_fields[3]; }
    QLabel* ShortOverLbl() const { return m_labels[3]; }
    QLineEdit* Refunds() const { return m_fields[4]; }
    QLabel* RefundsLabel() const { return m_labels[4]; }
    QLineEdit* SalesTax() const { return m_fields[5]; }
    QLabel* SalesTaxLbl() const { return m_labels[5]; }
    QLineEdit* Rate() const { return m_rate; }
    QLabel* StaticText1() const { return m_staticText1; }
    QLabel* StaticText15() const { return m_staticText15; }
    QCheckBox* VAToption() const { return m_vatOption; }
    QCheckBox* folioDates() const { return m_folioDates; }
    QPushButton* SalesTaxRatesBtn() const { return m_salesTaxRatesBtn; }

    // --- Events, public so that tests raise them as the platform does -----
    void Event_Open();
    void OKButton_Action();
    void CancelButton_Action();
    void VAToption_Action();
    void SalesTaxRatesBtn_Action();
    // The focus events of the six account fields.
    void PettyCash_GotFocus() { gotFocus(0); }
    void Receivables_GotFocus() { gotFocus(1); }
    void SalesDiscounts_GotFocus() { gotFocus(2); }
    void ShortOver_GotFocus() { gotFocus(3); }
    void Refunds_GotFocus() { gotFocus(4); }
    void SalesTax_GotFocus() { gotFocus(5); }
    void PettyCash_LostFocus() { lostFocus(0); }
    void Receivables_LostFocus() { lostFocus(1); }
    void SalesDiscounts_LostFocus() { lostFocus(2); }
    void ShortOver_LostFocus() { lostFocus(3); }
    void Refunds_LostFocus() { lostFocus(4); }
    void SalesTax_LostFocus() { lostFocus(5); }

protected:
    // Only the cash on hand field passes without a question while OK or
    // Cancel is at work.
    bool quietWhileBusy(int index) const override { return index == 0; }

private:
    void createControls();

    std::array<QLineEdit*, kInvoiceAccountCount> m_fields{};
    std::array<QLabel*, kInvoiceAccountCount> m_labels{};
    QLabel* m_canvas = nullptr;
    QFrame* m_separator = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QLineEdit* m_rate = nullptr;
    QLabel* m_staticText1 = nullptr;
    QLabel* m_staticText15 = nullptr;
    QCheckBox* m_vatOption = nullptr;
    QCheckBox* m_folioDates = nullptr;
    QPushButton* m_salesTaxRatesBtn = nullptr;
};

} // namespace vostan
