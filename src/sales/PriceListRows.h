#pragma once
// The price list as rows of text: read from table PriceList, rebuilt from
// the journals, written to and read from the price list text file.
#include "core/Database.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace vostan {

class JournalModel;

// The headings of the Price List window's list, in table column order.
QStringList priceListHeadings();

// Every row of table PriceList ordered by Description, Price, Cost (SQLite's
// text order, NULL first), seven cells each, NULL read as empty.  Nothing
// when the table cannot be read (no file yet, no table).
std::optional<QList<QStringList>> readPriceList(Database& db);

// Rebuilds table PriceList from the item rows of the journals: Sales,
// Purchases, Retail, then the Folios rows whose done mark is set.  Runs in
// one transaction, so a failure leaves the table as it was.
void rebuildPriceList(Database& db, const JournalModel& sales, const JournalModel& purchases,
                      const JournalModel& retail, const JournalModel& folios);

// The price list text file: one line per row, the first seven cells joined
// by TAB, each line ended by a line feed.
QByteArray priceListFileText(const QList<QStringList>& rows);

// Rows read from a price list text file: one row per line (a line ends at a
// line feed, a carriage return or both), field k in cell k-1.  An empty
// file gives one empty row; a last line end adds no row.
QList<QStringList> priceListRowsFromText(const QByteArray& text);

} // namespace vostan
