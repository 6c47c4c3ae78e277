#pragma once
// The two text forms of a report list: the clipboard's spreadsheet form
// (figures reduced to plain numbers) and the export file's lines (cells as
// the list shows them).
#include "reports/ReportRows.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace vostan {

// The number a cell's text begins with, read the locale's way (its grouping
// separator is accepted): "1,234.56" is 1234.56, "101-1" is 101, "45.20%"
// is 45.2; 0 when the text does not begin with a number.
double leadingLocaleValue(QStringView text);

// `fixedFormat` of the statement window: a figure as a plain number with
// two decimals ("(1,234.56)" is "-1234.56", "45.20%" is "0.45"); a zero
// figure in parentheses or after the currency symbol, and an empty cell, as
// one space; a date and a text that is no figure as they stand.
QString statementFixedFormat(const QString& cell, const QString& currency);
// `fixedFormat` of the transaction report window: the same reading, with the
// number in its plain form ("(12.50)" is "-12.5", "1,234.00" is "1234").
QString reportFixedFormat(const QString& cell, const QString& currency);

// The clipboard text of a statement: every row's five cells joined by TAB,
// rows joined by CR, no line end after the last.  Cells of amountColumns go
// through statementFixedFormat; the other cells are copied as they stand,
// an empty one as one space.
QString statementCopyText(const ReportRows& rows, const QList<int>& amountColumns,
                          const QString& currency);
// The clipboard text of a transaction report: cells 0 to 8 joined by TAB,
// rows joined by CR.  Cell 0 is copied as it stands; of cells 1 to 8 those
// of amountColumns go through reportFixedFormat, the others are copied as
// they stand, an empty one as one space.
QString reportCopyText(const ReportRows& rows, const QList<int>& amountColumns,
                       const QString& currency);

// The name an export offers for a report, made from the report's text (a
// query's match text, a report kind): path separators, the characters file
// systems reserve (< > : " | ? *) and control characters are left out, so
// the suggestion always names a file in the folder the save dialog shows.
QString exportFileName(const QString& name);

// The export file's lines: cells 0 to columns - 1 of every row exactly as
// they stand, joined by TAB.
QStringList exportLines(const ReportRows& rows, int columns);

} // namespace vostan
