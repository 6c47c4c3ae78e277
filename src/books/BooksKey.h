#pragma once
// The key to the books' storage.  Every call that writes a journal's rows,
// the chart's accounts or the payroll journal's rows takes one, and only
// the ledger's transaction, the books themselves and the loaders named
// below (which fill books nothing shows as changed yet, or put a journal's
// rows in a new order) can make one: a change made anywhere else does not
// compile, so each change of the books goes through a LedgerTransaction,
// whole or not at all.
#include <QtGlobal>
#include <qnamespace.h>

#include <functional>
#include <vector>

class QString;

namespace vostan {

class ChartModel;
class Database;
class JournalModel;
class PayrollModel;
class LedgerTransaction;
class Statement;
struct LedgerData;
struct LoadResult;
struct OpenProgressHooks;
struct SaveOptions;
struct UnreadCells;
struct YearBooks;
enum class JournalSort;

class BooksKey {
    BooksKey() = default;

    friend class LedgerTransaction;
    friend struct LedgerData;
    friend class JournalModel;
    friend class ChartModel;
    friend class PayrollModel;
    // The loaders, each declared where it is defined: the file's load
    // (file/LedgerLoad.h), the save's bookkeeping of the rows written and
    // a new ledger's empty books (file/LedgerSave.h), the main window's
    // journal load (ledger/JournalLoad.h), a year end's books
    // (ledger/YearEnd.h), a journal's sort (ledger/JournalSorts.h) and the
    // chart's and the payroll list's sorts (books/ChartModel.h,
    // books/PayrollModel.h), which leave the ledger unmarked.
    friend LoadResult loadLedger(Database&, LedgerData&, const std::function<void(qint64)>&);
    friend void loadJournalTable(Database&, JournalModel&, qint64&,
                                 const std::function<void(qint64)>&, UnreadCells*);
    friend void saveLedger(LedgerData&, const QString&, const SaveOptions&);
    friend void makeNewLedger(LedgerData&);
    friend void loadJournal(JournalModel&, Statement&, qint64&, const OpenProgressHooks&);
    friend void putBooks(LedgerData&, const YearBooks&);
    friend void putBooks(LedgerData&, YearBooks&&);
    friend void copyLedgerWithBooks(const LedgerData&, const YearBooks&, LedgerData&);
    friend void copyLedgerWithBooks(const LedgerData&, YearBooks&&, LedgerData&);
    friend void sortJournal(JournalModel&, JournalSort, const std::function<void(qint64)>&);
    friend void sortChart(ChartModel&, Qt::SortOrder);
    friend void sortPayroll(PayrollModel&, const std::vector<int>&);
    // The tests' and benchmarks' door, defined in tests/support only, so
    // that they can build books row by row; nothing in src/ defines it.
    friend struct BooksTestDoor;

public:
    BooksKey(const BooksKey&) = default;
};

} // namespace vostan
