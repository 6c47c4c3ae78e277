#include "entry/PurchAccts.h"

#include "core/Text.h"
#include "entry/Purchase.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"

#include <QLabel>

namespace vostan {

PurchAccts::PurchAccts()
    : AccountsWindow(QStringLiteral("PurchAccts"), QStringLiteral("Purchases Accounts"),
                     {QStringLiteral("Cash on Hand:"), QStringLiteral("Accounts Payable:"),
                      QStringLiteral("Purchases Discounts:"), QStringLiteral("Short (Over):"),
                      QStringLiteral("Purchases Returns:"), QStringLiteral("Sales Tax Payable:"),
                      QStringLiteral("Tax Rate:")})
{
    if (LedgerWindow* main = LedgerWindow::current())
        setRecord(main->PurchaseAccts());
}

void PurchAccts::store(const QString& record)
{
    LedgerWindow& main = LedgerWindow::instance();
    main.PurchaseAccts() = record;
    main.setContentsChanged(true);
    main.saveIndication();
    hide();
    if (main.Purchases()->isVisibleTo(&main)) {
        Purchase& purchase = Purchase::instance();
        purchase.TaxLabel()->setText(vostan::field(record, 7, kTab));
        purchase.bringToFront();
    }
    close();
}

} // namespace vostan
