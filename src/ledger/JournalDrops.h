#pragma once
// What text dropped on a journal list means: an unpaid bill to pay from the
// bank journal, or a remembered description to open an entry form with.
#include "books/LedgerData.h"
#include "books/LedgerTransaction.h"
#include "core/Journal.h"

#include <QDateTime>
#include <QString>
#include <QStringView>
#include <vector>

namespace vostan {

// A bill dragged out of the unpaid-bills list: its eighth TAB field is the
// marker "from unpaids" (any case).
bool isBillText(QStringView text);
// A remembered description from the sidebar: its first field is the marker
// "fromDescriptions" (any case), then the description and the account.
bool isDescriptionText(QStringView text);

// The bill part of a bill text: its first seven fields, TAB-joined, by which
// the unpaid-bills list finds the bill.
QString billData(QStringView text);

// The next check number of the bank journal: the highest reference that
// reads as a number above zero, plus one, cut to a whole number; 1 when no
// reference reads so.
qint64 nextCheckNumber(const std::vector<JournalRow>& bankRows);

// The bank journal row that pays a bill: dated `now` (the seconds with the
// time of day), the payee, the check number, the account, the amount as
// checks, "Bank", the title, the memo, and the first two lines of the mailing
// address as street and city.
JournalRow billCheckRow(QStringView billText, const QDateTime& now, qint64 checkNumber);

// Paying a dropped bill: its check (billCheckRow, under the next check
// number) at the end of the ledger's bank journal, in the transaction that
// takes the bill out of the pending ones.  Returns the check's row.
int postBillCheck(LedgerTransaction& books, QStringView billText, const QDateTime& now);

// Takes the pending bill whose drag data (the seven fields of its row,
// TAB-joined) this is out of the ledger's unpaid bills, in `books`; false
// when no such bill is stored.
bool takeStoredBill(LedgerTransaction& books, const QString& billText);

// A row of a journal list dragged to another place in the list: the row
// moves there in the journal (`to` is kept within the rows).  False when
// nothing moved.
bool moveJournalRow(LedgerData& data, JournalKind kind, int from, int to);

// An imported journal line (journalLineRow) at the end of its journal, its
// account added to the chart when missing (with the line's title), and for
// the bank journal its description remembered with its account.
void addJournalLine(LedgerData& data, JournalKind kind, const QString& line);

} // namespace vostan
