#pragma once
// The balance sheet at the end of a month: the cash line "101" first, the
// asset, liability and capital accounts with the section totals, the
// current income of the books to that day, "Total Capital" and "Total
// Liabilities & Capital".
#include "reports/ReportRows.h"
#include "reports/StatementPeriod.h"
#include "reports/StatementRows.h"

#include <functional>

namespace vostan {

struct BalanceSheetReport {
    ReportRows rows;
    // "Balance Sheet:  March 31, 2024".
    QString caption;
};

// Rows dated up to the period's last day count, of every earlier year too.
// progress, when given, is told how many rows of the work list the account
// pass has looked at, every few thousand rows.
BalanceSheetReport balanceSheetReport(const StatementWorkList& list, const StatementPeriod& period,
                                      const QString& currency,
                                      const std::function<void(qint64)>& progress = {});

} // namespace vostan
