/*
 * Adds up the marked rows; a row with any debit text is subtracted and its credit cell ignored,
 * and no rows give 0.
 */
#include "reports/BankBalance.h"

#include "core/Numbers.h"

namespace vostan {

double bankBalance(const std::vector<JournalRow>& rows)
{
    double sum = 0;
    for (const JournalRow& row : rows) {
        if (!row.mark())
            continue;
        const QString check = row.cell(Col::Debit);
        if (!check.isEmpty())
            sum -= plainValue(check);
        else
            sum += plainValue(row.cell(Col::Credit));
    }
    return sum;
}

} // namespace vostan
