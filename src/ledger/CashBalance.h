#pragma once
// The cash balance of the bank journal: every row counts, a check amount
// (column 4) subtracted, otherwise the deposit (column 5) added.
#include "core/Journal.h"

#include <QString>
#include <vector>

namespace vostan {

// The mask both balances of the main window's balance line are shown with.
inline constexpr char16_t kBalanceMask[] = u"###,###,###,##0.00;(###,###,###,##0.00)";

double cashBalance(const std::vector<JournalRow>& rows);
// The currency symbol followed by the formatted sum.
QString balanceText(const QString& currencySymbol, double sum);

} // namespace vostan
