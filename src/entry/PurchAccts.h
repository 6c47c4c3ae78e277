#pragma once
// The Purchases Accounts window: the five accounts purchase posting uses
// beside each one's chart title, and, hidden, the sales tax payable account
// and the tax rate taken from the invoice accounts.  OK checks the five
// accounts against the chart of accounts and keeps the result as the main
// window's `PurchaseAccts` record (seven TAB-separated fields).
#include "sales/AccountsWindow.h"

#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vostan {

class PurchAccts : public AccountsWindow, public OneInstance<PurchAccts> {
    Q_OBJECT
public:
    static constexpr int kAccounts = 6; // five shown, the sales tax account hidden

    // Creates the window hidden, builds its controls and runs its opening.
    PurchAccts();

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

    // `getAccountTitle`: the title of the first chart row with the number,
    // or the default title.
    QString getAccountTitle(const QString& account, const QString& defaultTitle) const;

    // --- Events, public so that tests raise them as the platform does -----
    void Event_Open();
    void OKButton_Action();
    void CancelButton_Action();

private:
    void createControls();

    std::array<QLineEdit*, kAccounts> m_fields{};
    std::array<QLabel*, kAccounts> m_labels{};
    QLabel* m_canvas = nullptr;
    QFrame* m_separator = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QLineEdit* m_rate = nullptr;
    QLabel* m_staticText1 = nullptr;
    QLabel* m_staticText15 = nullptr;
};

} // namespace vostan
