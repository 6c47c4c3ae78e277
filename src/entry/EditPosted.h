#pragma once
// Reopening a posted invoice, cash sheet, purchase or folio in its entry
// window, in the form the main window's panes need until those windows can
// take a posted entry back: the window of the journal word ("Sales",
// "Cash", "Purchases", "Folios", compared ignoring case) comes up with the
// entry's date and reference.  Any other word does nothing here.
#include <QString>

namespace vostan {

class LedgerWindow;

void openPostedEntry(LedgerWindow& window, const QString& jnl, qint64 row, const QString& date,
                     const QString& ref);

} // namespace vostan
