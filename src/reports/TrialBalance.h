#pragma once
// The trial balance: for the chosen period, one line per account with
// postings (debits, credits, balance), the bank account's line "101" built
// from the bank journal's activity at the top, and the totals line.
#include "reports/ReportRows.h"
#include "reports/StatementPeriod.h"
#include "reports/StatementRows.h"

#include <functional>

namespace vostan {

struct TrialBalanceReport {
    ReportRows rows;
    QString caption;
    // False only for "All" when there is no row at all to show.
    bool show = true;
};

// yearToDate: the dialog's "Cumulative (YTD)" tick (January 1 to the last
// day); ignored for "All".  "All" counts every row, those whose date does
// not read too (the caption's dates are those that read); a month leaves
// them out, for the caller to name (UnreadDates).  progress, when given, is told how many rows of
// the work list have been looked at, every few thousand rows.
TrialBalanceReport trialBalanceReport(const StatementWorkList& list, const StatementPeriod& period,
                                      bool yearToDate, const QString& currency,
                                      const std::function<void(qint64)>& progress = {});

} // namespace vostan
