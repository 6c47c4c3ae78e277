#pragma once
// The reference a new invoice, folio, purchase or cash sheet starts with.
#include "books/JournalModel.h"

#include <QString>

namespace vostan {

// The highest whole number a reference of the journal begins with, plus
// one; 1 when none begins with a number above 0.  Invoices number from the
// Sales journal, folios from Folios, purchases from Purchases.
QString nextReferenceNumber(const JournalModel& journal);

// The cash sheet's number: the highest reference of the Retail rows whose
// journal word is "Cash" (ignoring case), whole part plus one; 1 when there
// is none or none is above 0.
QString nextCashSheetNumber(const JournalModel& retail);

} // namespace vostan
