#include "ledger/Balances.h"

#include "books/JournalModel.h"
#include "core/Numbers.h"

namespace vostan {

namespace {

// An amount cell counts as the figure it shows (readAmount), the reading
// every other sum of the books makes.
double rowAmount(const JournalRow& row)
{
    const QString check = row.cell(Col::Debit);
    if (!check.isEmpty())
        return -readAmount(check);
    return readAmount(row.cell(Col::Credit));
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
    return formatTotal(balance, currencySymbol);
}

} // namespace vostan
