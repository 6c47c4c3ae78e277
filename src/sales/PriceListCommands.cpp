// The main window's price list commands: loading the Price List window from
// table PriceList and showing it.
#include "sales/PriceListCommands.h"

#include "books/LedgerData.h"
#include "platform/DialogSeam.h"
#include "sales/PriceList.h"
#include "sales/PriceListRows.h"

#include <QThread>

namespace vostan {

// Reads through readPriceList, so changes not yet saved are included. The thread is tested first,
// before the table is touched.
bool loadPriceList(LedgerData& books, const QThread* priceUpdate, QWidget* parent)
{
    if (priceUpdate && priceUpdate->isRunning()) {
        platform::DialogSeam::instance().message(
            parent,
            QStringLiteral("Please wait a few more seconds.  Vostan is busy updating the "
                           "inventory prices and quantities."),
            QString());
        return false;
    }
    const std::optional<QList<QStringList>> rows = readPriceList(books.ledger, books.pendingPrices);
    // When the table cannot be read, the result is still true and the window keeps the rows it
    // had.
    if (!rows)
        return true;
    PriceList::instance().setRows(*rows);
    return true;
}

// Changes only the pending prices; an open Price List window shows the result after the next
// loadPriceList.
void updatePriceList(LedgerData& books)
{
    rebuildPriceList(books.pendingPrices, books.journal(JournalKind::Sales),
                     books.journal(JournalKind::Purchases), books.journal(JournalKind::Retail),
                     books.journal(JournalKind::Folios));
}

// A false result means the user has already been told to wait, so nothing more is said here.
void LedgerPrices_Action(LedgerData& books, const QThread* priceUpdate, QWidget* parent)
{
    if (!loadPriceList(books, priceUpdate, parent))
        return;
    PriceList& window = PriceList::instance();
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace vostan
