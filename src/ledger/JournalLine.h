#pragma once
// `JournalLine`: the tab-separated text of one journal row that the imports
// read, turned into a list row; and the CSV form of the same line.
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

// CSV: records of comma-separated fields; a field in double quotes may hold
// commas, line breaks and doubled quotes.  Blank lines give no record.
QList<QStringList> readCsvRecords(QStringView text);

// The journal line of one CSV record: fields joined by TAB (a TAB inside a
// field becomes a blank), the amount fields 5, 6 and 10 written as plain
// numbers when they are grouped or bracketed ("1,234.50" gives "1234.50").
QString csvJournalLine(const QStringList& fields);

// An amount text as a plain number text: unchanged when the plain reading
// already gives its value, otherwise its locale-aware value with two
// decimals; text that is no number stays as it is.
QString plainAmountText(QStringView text);

} // namespace vostan
