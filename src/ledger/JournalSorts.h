#pragma once
// The journal sorts: `ReportRow` texts built from journal rows, with the
// field to sort on first, and the orders they give.
#include "core/Journal.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <functional>
#include <vector>

namespace vostan {

class JournalModel;

enum class JournalSort { Date, Description, Account, Journal };

// The list columns that fields 1 to 13 of a sort's texts are taken from.
// Date: Seconds, Ref, Date, Description, Acct, Debit, Credit, Jnl, Title;
// Description: Description, Seconds, Date, Ref, Acct, ...; Account: Acct,
// Seconds, Ref, Date, Description, Debit, ...; Journal: Jnl, Seconds, Ref,
// Date, Description, Acct, Debit, Credit, Title; then columns 9 to 12.
const std::array<int, 13>& reportFieldColumns(JournalSort sort);

// Field number (from 1) of the journal word: 1 in journal texts, 8 in the
// others.
int journalWordField(JournalSort sort);

// `ReportRow`: thirteen cells in the sort's field order, each followed by a
// TAB, then "true"/"false" for the row's mark and a TAB, then, when the
// journal word is "Sales" (any case), the City cell of a Sales row (column
// 13).  Every text holds exactly 14 TABs.
QString reportRow(const JournalRow& row, JournalSort sort);

// The one string order of the journal sorts, the reports and the sidebar's
// descriptions: whole texts compared ignoring letter case, equal ones then by
// letter case.  Since every field ends in a TAB, the order is by field 1, then
// field 2, ...; a field before a longer one that begins with it (101 before
// 101-1 before 1010).
int compareReportText(QStringView a, QStringView b);
inline bool reportTextLess(QStringView a, QStringView b)
{
    return compareReportText(a, b) < 0;
}
void sortReportTexts(QStringList& texts);

// Report mode: appends the text of every row with a date, in list order, to
// `into` (and to `alsoInto` when given).  Before each row `step` is told how
// many texts `into` holds past its leading entry.
void appendReportRows(const std::vector<JournalRow>& rows, JournalSort sort, QStringList& into,
                      QStringList* alsoInto = nullptr,
                      const std::function<void(qint64)>& step = {});

// Report mode without texts: the rows with a date of the given journals
// (gathered in that order, each in list order) in the order their texts
// would take under sortReportTexts; rows whose texts are equal keep their
// gathering order.  When `keep` is given only the rows it keeps are put in
// order: a report that selects few rows tests them as they lie in memory
// and sorts only those, and their order is the one they have among all.
// `step` is told how many rows were read before each row.  The reports read
// the cells of these rows themselves, so that no text is built for a row
// that a report passes over.
using ReportOrder = std::vector<const JournalRow*>;
using JournalRows = std::vector<const std::vector<JournalRow>*>;
ReportOrder reportOrder(const JournalRows& journals, JournalSort sort,
                        const std::function<void(qint64)>& step = {},
                        const std::function<bool(const JournalRow&)>& keep = {});

// The row with a date whose text comes last in the sort's order; nullptr
// when no row has a date.
const JournalRow* lastInReportOrder(const JournalRows& journals, JournalSort sort);

// Field n (1 to 15) of a row's text under a sort, without its TAB.
QString reportField(const JournalRow& row, JournalSort sort, int n);

// List mode: the row indexes in their sorted order.  Rows with a date come
// first, in the order of their texts; rows without one keep their list order
// after them, so that no row is lost.  `step` is told each row index of the
// pass that reads the rows.
std::vector<int> sortedOrder(const std::vector<JournalRow>& rows, JournalSort sort,
                             const std::function<void(qint64)>& step = {});

// A sort of a journal list in list mode: the journal's rows put in the
// order sortedOrder gives them.
void sortJournal(JournalModel& journal, JournalSort sort,
                 const std::function<void(qint64)>& step = {});

// Puts dated rows, of one journal or of several, in the order of their
// texts under the sort, as sortReportTexts would order the texts; rows of
// equal texts keep their order.
void sortRowsByText(std::vector<const JournalRow*>& rows, JournalSort sort);
// The same order as indexes into rows, for a caller that keeps what it read
// of each row beside it.
std::vector<int> reportTextOrder(const std::vector<const JournalRow*>& rows, JournalSort sort);

} // namespace vostan
