#pragma once
// `PayEntry.printAdvice` as the payroll entry window calls it: the print
// dialog, the year to date from the ledger's payroll journal, and the
// advice's pages drawn.  The window sets its total-hours label from
// totalHoursText first and hands over its texts.
#include "payroll/PayAdvice.h"

namespace vostan {

struct LedgerData;

// Returns false when the print dialog was cancelled.  loaded is the posted
// entry the form holds, if any.
bool printPayAdvice(const PayAdviceForm& form, const LedgerData& books,
                    const std::optional<LoadedPayEntry>& loaded);

} // namespace vostan
