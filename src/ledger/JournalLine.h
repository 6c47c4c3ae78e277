#pragma once
// `JournalLine`: the tab-separated text of one journal row, turned into a
// list row; and what adding such a row to a list does beside it.
#include "core/Journal.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace vostan {

struct ChartRow;

// The row a line gives in a list of this kind.  Fields 1 to 11 fill the
// date, description, reference, account, the two amounts (text unchanged),
// the mark (set only when field 7 is "true", any case), the journal word, the
// title, the taxable sales and the job number or memo; field 12 (the folio
// date) only in the Sales list.  Column 8 holds the seconds of the parsed
// date, empty when field 1 is no date.
JournalRow journalLineRow(QStringView line, JournalKind kind);

// Adds the account to the chart of accounts' list, with its title and
// nothing else, unless the list holds it already (compared ignoring case);
// the list is not sorted.  True when it was added.
bool addMissingChartAccount(QList<ChartRow>& chart, const QString& account, const QString& title);

// Keeps one remembered description per description text: replaces the first
// entry whose description (text before its TAB) equals the pair's, ignoring
// case, or appends the pair.  The empty text at the head of the array is no
// entry and is never replaced.
void rememberDescription(QStringList& descriptionArray, const QString& pair);

} // namespace vostan
