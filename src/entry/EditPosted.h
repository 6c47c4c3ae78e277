#pragma once
// Reopening a posted entry in the entry window that posted it, filled as it
// was posted and in replace mode.  The journal word chooses the window
// ("Bank", "Sales", "Cash", "Purchases", "Folios", compared ignoring case;
// any other word the general entry window), except that a row of the
// general journal always reopens in the general entry window, whatever
// word the user gave it there.
#include "core/Journal.h"

#include <QString>
#include <optional>

namespace vostan {

// The entry window a row reopens in.
enum class PostedForm { Bank, Invoice, CashSheet, Purchase, Folio, General };

// Which window a row of that word reopens in; source is the journal the row
// stands in, when the caller knows it.
PostedForm postedFormFor(const QString& journalWord, std::optional<JournalKind> source);

// Opens the window postedFormFor chooses with the entry of that row: a bank
// row by its index in the bank journal, every other entry by its date and
// reference (and, for a general entry, its journal word).
void openPostedEntry(const QString& journalWord, std::optional<JournalKind> source, qint64 row,
                     const QString& date, const QString& ref);

} // namespace vostan
