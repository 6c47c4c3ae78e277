#pragma once
// The bank reconcilement, read from the bank journal's rows in the list's
// order, whatever their dates.  A row is cleared when its journal cell's
// mark is ticked.
#include "reports/ReportRows.h"

namespace vostan {

class JournalModel;

struct BankReconcilement {
    ReportRows rows;
    // "Bank Reconcilement:  " and the date text of the journal's last row.
    QString caption;
};

// Balance per bank (cleared deposits less cleared checks), the outstanding
// deposits, the outstanding checks of journal word "Bank", and the balance
// per books.  An empty journal gives an empty result.
BankReconcilement bankReconcilement(const JournalModel& bank, const QString& currency);

} // namespace vostan
