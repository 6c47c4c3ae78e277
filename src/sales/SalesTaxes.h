#pragma once
// The "Sales Tax Rates" window in the form the Invoice Accounts window needs
// of it: the ledger's named sales-tax rates listed, and a button that closes
// it.  Editing the rates arrives with the window's own work.
#include "dialogs/DialogBase.h"

class QListWidget;
class QPushButton;

namespace vostan {

class SalesTaxes : public DialogBase, public ImplicitInstance<SalesTaxes> {
    Q_OBJECT
public:
    SalesTaxes();

    QListWidget* RateList() const { return m_rateList; }
    QPushButton* OKButton() const { return m_okButton; }

private:
    QListWidget* m_rateList;
    QPushButton* m_okButton;
};

} // namespace vostan
