#pragma once
// Allocating and posting the rows of the QIF import window as plain logic:
// the account of a row from the bank journal by its description, its title
// from the chart, a typed account joining the chart, the count of rows left
// to allocate, the readiness test and the bank journal rows posting writes.
#include "books/LedgerData.h"
#include "core/Journal.h"

#include <QList>
#include <QStringList>
#include <vector>

namespace vostan {

class JournalModel;

// A row is allocated when its description, account and title are all
// non-empty.
bool qifRowAllocated(const QStringList& row);
int qifRemaining(const QList<QStringList>& table);

// The allocation after an edit of the selected row (nothing without one):
// its account from the first bank journal row with the same description
// (ignoring case), its title from the chart by its account, and, when the
// row is complete, its account added to the chart's end if the chart lacks
// it.  An edited date also renews the row's seconds key.  Returns whether
// the chart grew.
bool allocateQifRow(QList<QStringList>& table, int selected, int editedColumn,
                    const JournalModel& bank, QList<ChartRow>& chart);

// "Items remaining to allocate:  3".
QString qifRemainingText(int remaining);

// The first row that cannot be posted, -1 when all can: a row must be
// allocated and carry a date and one amount, checks or deposits, that read
// as such.
int firstUnpostableQifRow(const QList<QStringList>& table);
// Why a row that is allocated cannot be posted, naming the row (counted
// from 1) and its cell: "Row 3: the date "glitch" is not a date."; empty
// when it can be, or when it is not allocated.
QString qifRowProblem(const QStringList& row, int index);

// The bank journal rows of the table, cell for cell, each cleared; the
// seconds key is the one of the row's date.
std::vector<JournalRow> qifJournalRows(const QList<QStringList>& table);

// Posting the table: its rows (qifJournalRows) at the end of the ledger's
// bank journal, all of them or, should one not go in, none.  Returns
// whether the books changed.
bool postQifRows(LedgerData& data, const QList<QStringList>& table);

} // namespace vostan
