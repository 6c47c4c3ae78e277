#pragma once
// The price list as rows of text: read from table PriceList, rebuilt from
// the journals, written to and read from the price list text file.
#include "core/Database.h"
#include "sales/PriceListUpdate.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace vostan {

class JournalModel;

// The headings of the Price List window's list, in table column order.
QStringList priceListHeadings();

// Every row of table PriceList ordered by Description, Price, Cost (SQLite's
// text order, NULL first), seven cells each, NULL read as empty, as the
// table stands with the `pending` changes made.  Those changes are made
// only for the reading and taken back at once: the file keeps them for the
// save.  Nothing when the table cannot be read (no file yet, no table).
std::optional<QList<QStringList>> readPriceList(Database& db,
                                                const PendingPrices& pending = PendingPrices());

// Rebuilds the price list from the item rows of the journals: Sales,
// Purchases, Retail, then the Folios rows whose done mark is set.  The
// rebuilt list waits in `pending` for the next save, like a posting's
// changes.
void rebuildPriceList(PendingPrices& pending, const JournalModel& sales,
                      const JournalModel& purchases, const JournalModel& retail,
                      const JournalModel& folios);

// The price list text file: one line per row, the first seven cells joined
// by TAB, each line ended by a line feed.
QByteArray priceListFileText(const QList<QStringList>& rows);

// Rows read from a price list text file: one row per line (a line ends at a
// line feed, a carriage return or both), field k in cell k-1.  An empty
// file gives one empty row; a last line end adds no row.
QList<QStringList> priceListRowsFromText(const QByteArray& text);

// The drag text of one product: "fromPriceList", name, price, cost, income
// account, inventory account, joined by TAB.
QString priceDragText(const QStringList& row);

// `PriceList.getColor`: "r,g,b" as an opaque colour, a missing or
// non-numeric part read as 0.
QColor colorFromText(const QString& text);

// The background of list row `index` of a list of `rowCount` rows (the row's
// cells, empty below the last row) under the row colour settings: stripes
// for "colorsOff", the account class colour for "colorsOn", else white.
QColor priceRowColor(const QStringList& row, int index, int rowCount,
                     const QStringList& transactionColors);

// The row of a first-letter jump or a type-ahead: the first row whose
// product begins with `prefix`, ignoring case; rowCount when none does.
int firstRowStartingWith(const QStringList& products, const QString& prefix);

} // namespace vostan
