#pragma once
// What text dropped on a journal list means: an unpaid bill to pay from the
// bank journal, or a remembered description to open an entry form with.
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

} // namespace vostan
