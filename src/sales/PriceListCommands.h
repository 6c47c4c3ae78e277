#pragma once
// The main window's price list commands over the books: loading the Price
// List window from table PriceList and showing it.
class QThread;
class QWidget;

namespace vostan {

struct LedgerData;

// Fills the Price List window's list from the books' price list table, never
// showing the window.  While the main window's price update thread is
// running it tells the user to wait (over parent) and returns false.
bool loadPriceList(LedgerData& books, const QThread* priceUpdate, QWidget* parent);
// Rebuilds the price list from the journals' item rows (kept for the next
// save, like a posting's changes).
void updatePriceList(LedgerData& books);
// Ledger > Prices: the price list loaded and, only when that succeeds, shown
// in front.
void LedgerPrices_Action(LedgerData& books, const QThread* priceUpdate, QWidget* parent);

} // namespace vostan
