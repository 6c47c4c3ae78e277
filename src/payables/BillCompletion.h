#pragma once
// What the entry row of the Unpaid Bills window offers while the payee or
// the account is typed: payees from the bank journal's descriptions, account
// titles from the chart of accounts.  Every comparison ignores letter case.
#include "books/LedgerData.h"
#include "core/Journal.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <vector>

namespace vostan {

// The payee as the field shows it: its first letter upper-cased, the rest
// as typed.
QString payeeText(QStringView typed);

// The distinct bank descriptions (each up to its first TAB) that begin with
// the typed text, in ascending text order; of descriptions that differ only
// in letter case the first met wins.  None for an empty text.
QStringList payeeCandidates(const std::vector<JournalRow>& bankRows, QStringView typed);

// The bank row nearest the end whose description equals the payee; -1 when
// none does.
int latestPayeeRow(const std::vector<JournalRow>& bankRows, QStringView payee);

// Whether the account text reads as a number as a whole ("101"; not
// "101-1", not a title).  An empty text counts as a number.
bool accountReadsAsNumber(QStringView text);

// The account list for a typed number: the distinct titles of the accounts
// whose numbers begin with it, in chart order, and what the title field
// shows afterwards: the title of the last such account when its number is
// the typed one, empty when it is longer, nothing (unchanged) when no
// number begins with the text.
struct AccountCompletion {
    QStringList titles;
    std::optional<QString> title;
};
AccountCompletion accountCompletion(const QList<ChartRow>& chart, QStringView typed);

// The chart row nearest the end whose title equals the text; -1 when none.
int accountOfTitle(const QList<ChartRow>& chart, QStringView title);

} // namespace vostan
