#pragma once
// The reference a new invoice, folio, purchase or cash sheet starts with.
#include "ledger/JournalModel.h"

#include <QString>

namespace vostan {

// The whole part of the last row's reference plus one; 1 when the journal
// is empty or that gives nothing above 0.  Invoices number from the Sales
// journal, folios from Folios, purchases from Purchases.
QString nextReferenceAfterLastRow(const JournalModel& journal);

// The cash sheet's number: the reference of the lowest Retail row whose
// journal word is "Cash" (ignoring case), whole part plus one; 1 when there
// is none or that gives nothing above 0.
QString nextCashSheetNumber(const JournalModel& retail);

} // namespace vostan
