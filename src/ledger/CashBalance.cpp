/*
 * Adds up journal rows into one signed balance and turns a sum into display text.
 */
#include "ledger/CashBalance.h"

#include "core/Numbers.h"

namespace vostan {

double cashBalance(const std::vector<JournalRow>& rows)
{
    double sum = 0;
    for (const JournalRow& row : rows) {
        // A check cell holding "0" is not empty, so that row's Credit is ignored.
        const QString check = row.cell(Col::Debit);
        if (!check.isEmpty())
            sum -= plainValue(check);
        else
            sum += plainValue(row.cell(Col::Credit));
    }
    return sum;
}

QString balanceText(const QString& currencySymbol, double sum)
{
    return currencySymbol + formatMask(sum, kBalanceMask);
}

} // namespace vostan
