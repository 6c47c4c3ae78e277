#pragma once
// The Invoice Accounts window: the accounts the invoice, cash receipts and
// folio forms post to, one TAB-separated record in the main window's
// `InvoiceAccts`.
#include "dialogs/DialogBase.h"
#include "entry/AccountsWindow.h"

namespace vostan {

class InvAccts : public AccountsWindow, public ImplicitInstance<InvAccts> {
    Q_OBJECT
public:
    InvAccts();

protected:
    // Stores the record, marks the ledger changed, and brings up the form of
    // the journal in view (invoices or the cash sheet).
    void store(const QString& record) override;
};

} // namespace vostan
