#pragma once
// The Purchases Accounts window: the accounts purchase posting uses, one
// TAB-separated record in the main window's `PurchaseAccts`.
#include "dialogs/DialogBase.h"
#include "entry/AccountsWindow.h"

namespace vostan {

class PurchAccts : public AccountsWindow, public ImplicitInstance<PurchAccts> {
    Q_OBJECT
public:
    PurchAccts();

protected:
    // Stores the record, marks the ledger changed, and brings up the
    // purchase window while the purchases journal is in view.
    void store(const QString& record) override;
};

} // namespace vostan
