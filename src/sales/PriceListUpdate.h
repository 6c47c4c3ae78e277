#pragma once
// Keeping the ledger file's price list up to date from posted item rows.
// The price list lives in the file, not in memory.  The changes that
// postings, deletions and imports make wait with the open ledger
// (books/PendingPrices.h) and reach table PriceList in the save's
// transaction, so that the file's price list always agrees with the books
// saved beside it.
#include "books/PendingPrices.h"
#include "core/Database.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vostan {

class JournalRow;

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
    // Adds a product row as it stands (an imported price list line), seven
    // cells, an empty cell stored as NULL.
    void insertRow(const QStringList& row);
    // Adds the product aProduct makes for a first item row, with the count
    // of every row that followed: description, unit price, the count as
    // the list shows it, account (UTF-8), on the bought side or the sold
    // side.
    void insertCounted(bool bought, const std::array<QByteArrayView, 4>& product);

private:
    struct Statements;
    Statements* statementsFor(int side);
    void change(const QString& description, const QString& account, const QString& journalWord,
                double sign);
    Database& m_db;
    // Sold side and bought side.
    std::array<std::unique_ptr<Statements>, 2> m_statements;
    std::unique_ptr<Statement> m_insertRow;
};

// Makes the ledger's waiting price list changes in `db`, without a
// transaction of its own.  A ledger file without table PriceList takes none
// of them.
void applyPendingPrices(const PendingPrices& pending, Database& db);

} // namespace vostan
