// The main window's price list commands: loading the Price List window from
// table PriceList and showing it.
#include "ledger/LedgerWindow.h"
#include "platform/DialogSeam.h"
#include "sales/PriceList.h"
#include "sales/PriceListRows.h"
#include "sales/rehashPrices.h"

namespace vostan {

bool LedgerWindow::loadPriceList()
{
    if (rehashPrices1() && rehashPrices1()->isRunning()) {
        platform::DialogSeam::instance().message(
            this,
            QStringLiteral("Please wait a few more seconds.  Vostan is busy updating the "
                           "inventory prices and quantities."),
            QString());
        return false;
    }
    const std::optional<QList<QStringList>> rows = readPriceList(ledger(), data().pendingPrices);
    if (!rows)
        return true;
    PriceList::instance().setRows(*rows);
    return true;
}

void LedgerWindow::updatePriceList()
{
    LedgerData& ledger = data();
    rebuildPriceList(ledger.pendingPrices, ledger.journal(JournalKind::Sales),
                     ledger.journal(JournalKind::Purchases), ledger.journal(JournalKind::Retail),
                     ledger.journal(JournalKind::Folios));
}

void LedgerWindow::LedgerPrices_Action()
{
    if (!loadPriceList())
        return;
    PriceList& window = PriceList::instance();
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace vostan
