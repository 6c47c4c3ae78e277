#pragma once
// The quick search of the main window's search field: the rows of the six
// journals whose description contains the text, in date order.
#include "ledger/LedgerData.h"
#include "reports/ReportRows.h"

#include <QString>
#include <QStringList>

namespace vostan {

// One report row per matching journal row: its cells 0 to 7, ordered by
// the date (rows of one date in journal order, the journals in their
// order).  The text is found ignoring case; an empty text finds every row.
ReportRows descriptionSearch(const LedgerData& data, const QString& text);

} // namespace vostan
