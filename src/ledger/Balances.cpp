#include "ledger/Balances.h"

#include "books/JournalModel.h"
#include "books/StoredAmount.h"
#include "core/Numbers.h"
#include "file/LedgerSave.h"

namespace vostan {

namespace {

// An amount cell counts as the figure it shows: an imported "1,234.50" or
// "(12.50)" as 1234.5 or -12.5, a cell that only begins with a number as that
// number; the same reading a save stores.
double rowAmount(const JournalRow& row)
{
    const QString check = row.cell(Col::Debit);
    if (!check.isEmpty())
        return -amountToStore(check);
    return amountToStore(row.cell(Col::Credit));
}

} // namespace

double cashBalance(const JournalModel& bankJournal)
{
    double sum = 0;
    for (const JournalRow& row : bankJournal.rows())
        sum += rowAmount(row);
    return sum;
}

double bankBalance(const JournalModel& bankJournal)
{
    double sum = 0;
    for (const JournalRow& row : bankJournal.rows()) {
        if (row.mark())
            sum += rowAmount(row);
    }
    return sum;
}

QString balanceText(double balance, const QString& currencySymbol)
{
    return currencySymbol +
           formatMask(roundCents(balance), u"###,###,###,##0.00;(###,###,###,##0.00)");
}

} // namespace vostan
