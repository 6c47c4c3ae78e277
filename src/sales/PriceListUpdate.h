#pragma once
// Keeping the ledger file's price list up to date from posted item rows.
// The price list lives in the file, not in memory: every update goes
// straight to table PriceList.
#include "core/Database.h"

#include <QString>
#include <array>
#include <memory>
#include <optional>

namespace vostan {

// The quantity mask of the price list's Sold and Pchs columns.
inline constexpr char16_t kPriceListQuantityMask[] = u"####0.0#";

// LedgerWindow.aProduct: one posted item row.  Nothing happens unless the
// description is an ItemDescription whose unit price is above 0.  For the
// journal word "Purchases" the quantity is added to the Pchs of the first
// product of that name whose Cost is the unit price; for "Sales", "Cash" and
// "Folios" to the Sold of the first one whose Price is; without such a
// product a new one is added with the account as its PurchAcct or IncAcct.
// Any other journal word leaves the price list as it is.  Words compare
// ignoring case; the item name and the unit price match exactly.
void aProduct(Database& db, const QString& description, const QString& account,
              const QString& journalWord);

// LedgerWindow.deleteProduct: takes the quantity of one removed item row
// away from the first product that matches it as aProduct would; a count may
// go to 0.0 or below, and the row stays.  Without a matching product nothing
// changes.  The account plays no part.
void deleteProduct(Database& db, const QString& description, const QString& account,
                   const QString& journalWord);

// The same for many rows in a row (posting a long entry, converting a
// ledger): the statements are prepared once and kept while it lives.
class PriceListUpdater {
public:
    explicit PriceListUpdater(Database& db);
    ~PriceListUpdater();
    void aProduct(const QString& description, const QString& account, const QString& journalWord);
    void deleteProduct(const QString& description, const QString& journalWord);

private:
    void change(const QString& description, const QString& account, const QString& journalWord,
                double sign);
    struct Statements;
    Database& m_db;
    // Sold side and bought side.
    std::array<std::unique_ptr<Statements>, 2> m_statements;
};

} // namespace vostan
