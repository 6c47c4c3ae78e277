#pragma once
// Filling a journal list from the rows of its table when a ledger opens or
// another ledger is imported.
#include "core/Journal.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace vostan {

class JournalModel;
class Statement;

// The values one record of a journal table gives, read by position: the
// first ten fields are in every record, the rest only in the records of
// tables that have them.
struct JournalRecord {
    QString date;         // TransDate as stored ("YYYY-MM-DD"); may be empty
    QString description;  // field 2
    QString ref;          // field 3
    QString acct;         // field 4
    double debit = 0;     // field 5
    double credit = 0;    // field 6
    bool cleared = false; // field 7
    QString jnl;          // field 8
    QString title;        // field 9
    QString taxableSales; // field 10, as the database gives its text
    QStringList more;     // fields 11 onwards (JobNumber, Street, City...)
};

// Reads the current record of a "select * from <journal>" result.
JournalRecord readJournalRecord(const Statement& record);

// An amount cell: empty for zero, otherwise two decimals without grouping,
// negative amounts with their sign.
QString loadedAmount(double value);

// The list row of a loaded record.  The date cell is the short date and the
// hidden column 8 its seconds; a date that cannot be read is kept as stored
// with no seconds.
JournalRow loadedRow(const JournalRecord& record);

// The opening progress window as the load sees it.
struct OpenProgressHooks {
    std::function<bool()> visible;
    std::function<void(qint64)> setValue;
};

// Appends one row per record of the result, in query order, to the rows the
// model holds.  lineNumber is carried on by one per record while the progress
// window is visible, and written back only when the whole result was read;
// an error of the database ends the load, keeps the rows appended so far and
// reaches the caller.
void loadJournal(JournalModel& model, Statement& result, qint64& lineNumber,
                 const OpenProgressHooks& progress);

} // namespace vostan
