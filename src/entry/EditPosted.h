#pragma once
// Reopening a posted entry in its entry window for replacing or deleting
// it, in the form the main window's panes need: the window chosen by the
// row's journal word, showing the entry's date and reference (the bank
// entry window: the very row), switched to "Replace" with Delete offered
// where the window has those buttons.  Loading the entry's lines arrives
// with the editing of posted transactions.
#include <QString>

namespace vostan {

class LedgerWindow;

// Which entry window edits rows of a journal word (compared ignoring
// case): "Bank", "Sales", "Cash", "Purchases", "Folios", any other word the
// general entry window.
enum class PostedEntryWindow { Bank, Invoice, Receipts, Purchase, Folio, General };
PostedEntryWindow postedEntryWindow(const QString& jnl);

void openPostedEntry(LedgerWindow& window, const QString& jnl, qint64 row, const QString& date,
                     const QString& ref);

} // namespace vostan
