#pragma once
// The balances the main window shows beside its journals: the cash balance
// of the whole bank journal and the bank balance of its cleared rows.
#include <QString>

namespace vostan {

class JournalModel;

// Deposits less checks over every row: a row with a check amount (column 4)
// subtracts it, any other row adds its deposit amount (column 5).
double cashBalance(const JournalModel& bankJournal);
// The same over the rows that carry the cleared mark.
double bankBalance(const JournalModel& bankJournal);
// The balance as the main window shows it: the currency symbol followed by
// the amount in "###,###,###,##0.00;(###,###,###,##0.00)".
QString balanceText(double balance, const QString& currencySymbol);

} // namespace vostan
