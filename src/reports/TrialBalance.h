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
    // False only for "All" when no row's date reads: there is then no
    // period to show.
    bool show = true;
};

// yearToDate: the dialog's "Cumulative (YTD)" tick (January 1 to the last
// day); ignored for "All".  progress, when given, is told how many rows of
// the work list have been looked at, every few thousand rows.
TrialBalanceReport trialBalanceReport(const StatementWorkList& list, const StatementPeriod& period,
                                      bool yearToDate, const QString& currency,
                                      const std::function<void(qint64)>& progress = {});

} // namespace vostan
