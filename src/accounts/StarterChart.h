#pragma once
// The starter charts of the chart-of-accounts builder, and what the builder
// does with its nine class lists: the review of the whole chart and the new
// ledger file written from it.  Plain data in and out; the builder's windows
// read their controls into these and show the result.
#include "books/ChartRows.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace vostan {

// The options of the starter-set window as OK reads them.  Personal books
// read only capitalDetail; business books read the eight business options.
struct StarterOptions {
    bool personal = true;
    bool capitalDetail = false;
    bool proprietor = true;
    bool corporation = false;
    bool invoices = false;
    bool purchasing = false;
    bool sales = true;
    bool services = true;
    bool scheduleC = false;
    bool payroll = false;
};

// The titles of the starter chart, list by list (Assets to OtherExpense),
// "--" for a separator, in the order they are appended.
std::array<QStringList, kClassListCount> starterChartTitles(const StarterOptions& options);

// The nine class lists as the builder holds them.
using ClassLists = std::array<QList<ClassRow>, kClassListCount>;

// The starter chart numbered by class, as the builder's lists show it.
ClassLists starterChart(const StarterOptions& options);

// The review list: every account row (title not "--") of the nine lists in
// order, with a group break row (Acct TAB "--", Title empty) in front of
// every group after the first that has any row.
QList<ClassRow> reviewRows(const ClassLists& lists);
// The Acct text of a group break row.
QString groupBreakText();

// The name the save dialog suggests for the new ledger.
QString suggestedLedgerName(bool isBusiness);

// The create statements of a ledger file made from a built chart, in order:
// 23 tables, as such a file carries them.
const QStringList& builtLedgerStatements();

// Writes a new ledger file at path holding the 23 tables, empty but
// AccountChart, which gets one row (Account, Title; Taxable and Budget NULL)
// for each review row whose title is not empty.  The file is written whole
// under a temporary name beside path and renamed into place, so that an
// existing file is replaced only by a complete ledger; on failure DbError is
// thrown, and no file is left behind and path is as it was.
void writeBuiltLedger(const QString& path, const QList<ClassRow>& review);

// The message shown once the file is written; displayName is the file name
// without its extension.
QString builtLedgerMessage(const QString& displayName);

} // namespace vostan
