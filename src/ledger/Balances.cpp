#include "ledger/Balances.h"

#include "books/AmountCells.h"
#include "books/JournalModel.h"
#include "core/Numbers.h"

namespace vostan {

namespace {

// What a row of the bank journal adds to its balance: its deposit, or less
// its check, each read as the figure it shows.
double rowAmount(const JournalRow& row)
{
    const QByteArrayView check = row.utf8Cell(Col::Debit);
    if (!check.isEmpty())
        return -cellAmount(check);
    return cellAmount(row, Col::Credit);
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
