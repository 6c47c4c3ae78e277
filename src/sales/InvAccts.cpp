#include "sales/InvAccts.h"

#include "core/Text.h"
#include "entry/Invoice.h"
#include "entry/Receipts.h"
#include "ledger/JournalTable.h"
#include "ledger/LedgerWindow.h"

#include <QLabel>

namespace vostan {

InvAccts::InvAccts()
    : AccountsWindow(QStringLiteral("InvAccts"), QStringLiteral("Invoice Accounts"),
                     {QStringLiteral("Cash on Hand:"), QStringLiteral("Receivables:"),
                      QStringLiteral("Sales Discounts:"), QStringLiteral("Short (Over):"),
                      QStringLiteral("Sales Refunds:"), QStringLiteral("Sales Tax Payable:"),
                      QStringLiteral("Tax Rate:"), QStringLiteral("VAT:"),
                      QStringLiteral("Folio Date:")})
{
    if (LedgerWindow* main = LedgerWindow::current())
        setRecord(main->InvoiceAccts());
}

void InvAccts::store(const QString& record)
{
    LedgerWindow& main = LedgerWindow::instance();
    main.InvoiceAccts() = record;
    main.setContentsChanged(true);
    main.saveIndication();
    hide();
    if (main.Sales()->isVisibleTo(&main)) {
        Invoice& invoice = Invoice::instance();
        invoice.TaxLabel()->setText(vostan::field(record, 7, kTab));
        invoice.bringToFront();
    } else if (main.Retail()->isVisibleTo(&main)) {
        Receipts::instance().bringToFront();
    }
    close();
}

} // namespace vostan
