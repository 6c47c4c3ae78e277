#pragma once
// Reading every table of an open ledger database into memory.  Tables are
// read whole, rows in stored order; columns are found by their names, so
// that the older, narrower shapes of a table load each value under its own
// heading.  A missing table is skipped and its target keeps its initial
// value; the result names it.
#include "books/LedgerData.h"
#include "core/Database.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <utility>
#include <vector>

namespace vostan {

// More rows than this in the journals and the payroll journal together and
// the open shows its progress window.
constexpr qint64 kOpenProgressThreshold = 15000;

// The rows the open loads into lists: the six journals and the payroll
// journal; missing tables add nothing.
qint64 openingRowCount(Database& db);

// Called after each journal or payroll row with the number loaded so far.
using LoadProgress = std::function<void(qint64 rowsLoaded)>;

// The cells of a ledger that do not read, named as the import of another
// ledger names the first it refuses: "Cash, row 5: the Debit "abc" is not a
// number."  The first kShown are named; count has them all.
struct UnreadCells {
    static constexpr int kShown = 5;
    QStringList named;
    qint64 count = 0;
    void add(const std::function<QString()>& line)
    {
        if (named.size() < kShown)
            named.append(line());
        ++count;
    }
    // The message's informative text: the lines named, and how many more.
    QString text() const;
};

struct LoadResult {
    qint64 rowsLoaded = 0;
    // The file has no WindowSettings table: the window fills windowSettings
    // from its own layout.
    bool windowSettingsMissing = false;
    // The tables of a ledger file that this file lacks, in the schema's
    // order.  Files of older programs lack some (SalesTaxes, the print
    // queues); what they would hold keeps its empty value.
    QStringList missingTables;
    // The journal cells that do not read: dates that are no dates, amounts
    // that are no numbers or too large (kept as they are stored).
    UnreadCells unread;
};

// Loads every table into data, in the open's order, after resetting what
// the open loads; then settles what finishing the open sets in the data:
// the remembered descriptions are empty, the report year is chosen, the
// bank journal is the current journal.  data.ledger, data.Document and data.password are
// left to the caller.  Database errors other than a missing table propagate.
LoadResult loadLedger(Database& db, LedgerData& data, const LoadProgress& progress = {});

// The steps of loadLedger.
void loadJournalTable(Database& db, JournalModel& journal, qint64& rowsLoaded,
                      const LoadProgress& progress = {}, UnreadCells* unread = nullptr);
void loadBusinessRecords(BooksKey key, Database& db, LedgerData& data); // Entity, logo, chart
void loadPayrollStore(Database& db, PersonnelStore& store);
void loadPayrollJournal(Database& db, PayrollRows& payJnl, qint64& rowsLoaded,
                        const LoadProgress& progress = {});
// Returns false when the WindowSettings table is missing.
bool loadSettingsRecords(Database& db, LedgerData& data);

// The short-date text and the hidden seconds text of a stored date; a value
// that is no ISO date keeps its text and has no seconds.  Dates repeat
// across rows, so each text is converted once.
class LoadedDates {
public:
    const std::pair<QString, QString>& operator()(const QString& stored);

private:
    QHash<QString, std::pair<QString, QString>> m_cache;
};

// One journal record as stored; a column the table lacks is empty.
struct StoredJournalRecord {
    QString transDate;
    QString description;
    QString ref;
    QString acct;
    double debit = 0;
    double credit = 0;
    bool clr = false;
    QString jnl;
    QString title;
    QVariant taxableSales;
    QString jobNumber;
    QString folioDate; // Sales only
    QString street;
    QString city;
};

// The list row of a loaded journal record: the date in short form with its
// seconds in the hidden column, amounts shown with their sign and two
// decimals (only zero stays empty), the mark from Clr.
JournalRow journalRowFromRecord(JournalKind kind, const StoredJournalRecord& record,
                                LoadedDates* dates = nullptr);

// Where the stored fields of a journal record sit in a query's records, in
// the current column order of the journal's table (-1: the records lack the
// field): found by the table's column names, so that an older, narrower
// table loads each value under its own heading ...
QList<int> journalPositionsByName(const QStringList& tableColumns, JournalKind kind);
// ... or taken in order, the first fields of the records being the first
// columns of the table, as far as the records have fields.
QList<int> journalPositionsByOrder(int fieldCount, JournalKind kind);

// Reads every record of result as a journal record whose fields sit at the
// positions at, and hands the list rows on to deliver in blocks, in the
// order read.  recordRead is called after each record is read.  An error of
// the database ends the reading: the rows of the records read before it are
// delivered, and the error reaches the caller.
// unread, when given, hears of each amount that does not read as one (a
// text, binary data, a number of fourteen digits or more, an infinity): the
// record's number from 0, the list column (Debit, Credit, TaxableSales) and
// the value as stored.
using UnreadAmount = std::function<void(qint64 record, int column, const QVariant& stored)>;
void readJournalRows(Statement& result, JournalKind kind, const QList<int>& at,
                     const std::function<void()>& recordRead,
                     const std::function<void(std::vector<JournalRow>&&)>& deliver,
                     const UnreadAmount& unread = {});

// Amounts the books hold stay below fourteen digits before the decimal mark.
inline constexpr double kLargestStoredAmount = 1e13;

// A loaded amount: empty for zero, else "###########0.00;-###########0.00".
QString loadedAmountText(double value);

// The year reports start from: the date of the last row of the first
// journal, in the order Cash, Sales, Purchases, General, Retail, payroll,
// Folios, that has rows (a last row whose date does not read passes on to
// the next journal); 0 when none has.
int reportYear(const LedgerData& data);

} // namespace vostan
