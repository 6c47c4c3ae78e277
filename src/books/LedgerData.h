#pragma once
// Everything of the open ledger that lives in memory while it is open: the
// six journals, the payroll journal and the records of the other tables.
// The main window owns one; opening fills it, saving writes it back.  The
// price list lives in the ledger file; only its changes since the last save
// wait here.
#include "books/BooksKey.h"
#include "books/ChangeMark.h"
#include "books/JournalModel.h"
#include "books/LedgerChanges.h"
#include "books/PayrollJournal.h"
#include "books/PendingPrices.h"
#include "core/Database.h"
#include "core/FileGuard.h"
#include "core/PayrollRows.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

namespace vostan {

class ChartModel;
class LedgerTransaction;
class PayrollModel;

// One account of the chart window's list: number, title, taxable mark and
// the annual budget as text.
struct ChartRow {
    QString account;
    QString title;
    bool taxable = false;
    QString budget;
    bool operator==(const ChartRow&) const = default;
};

// The chart's accounts as the ledger keeps them: read by anyone as a list
// of rows, written with the books' key only (through the chart's model by
// a LedgerTransaction, or by a load).
class ChartAccounts {
public:
    ChartAccounts() = default;

    const QList<ChartRow>& rows() const { return m_rows; }
    operator const QList<ChartRow>&() const { return m_rows; } // NOLINT: reads as its rows
    qsizetype size() const { return m_rows.size(); }
    qsizetype count() const { return m_rows.count(); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    const ChartRow& at(qsizetype i) const { return m_rows.at(i); }
    const ChartRow& operator[](qsizetype i) const { return m_rows.at(i); }
    const ChartRow& first() const { return m_rows.first(); }
    const ChartRow& last() const { return m_rows.last(); }
    QList<ChartRow>::const_iterator begin() const { return m_rows.begin(); }
    QList<ChartRow>::const_iterator end() const { return m_rows.end(); }
    bool operator==(const QList<ChartRow>& other) const { return m_rows == other; }

    QList<ChartRow>& rows(BooksKey) { return m_rows; }

private:
    QList<ChartRow> m_rows;
};

// The chart of accounts while the ledger is open (the chart window's list).
struct ChartStore {
    ChartAccounts AccountChart;
};

// The payroll store of the hidden employee window.
struct PersonnelStore {
    // Elements of the federal withholding tables: 0 to 20 are stored, 21 is
    // never stored.
    static constexpr int kTaxElements = 22;
    static constexpr int kStoredTaxElements = 21;
    static constexpr int kEmployeeColumns = 17;

    // One row of 17 texts per employee, in the column order of the
    // Employees table.
    QList<QStringList> Data;
    // The payroll preferences record; empty until payroll is set up.
    QString PayPrefs;
    QStringList Taxes = QStringList(kTaxElements);
    bool operator==(const PersonnelStore&) const = default;
};

// The model of a ledger's chart, made at its first use over that ledger's
// rows and kept by it: a new ledger's values taken over by assignment leave
// it in place, so that the lists showing the chart keep showing it, and a
// ledger moved into another place makes its own there.
class ChartModelHolder {
public:
    ChartModelHolder();
    ~ChartModelHolder();
    ChartModelHolder(const ChartModelHolder&) = delete;
    ChartModelHolder& operator=(const ChartModelHolder&) = delete;
    ChartModelHolder(ChartModelHolder&&) noexcept;
    ChartModelHolder& operator=(ChartModelHolder&&) noexcept { return *this; }

    ChartModel& model(QList<ChartRow>* rows);
    ChartModel* made() const { return m_model.get(); }

private:
    std::unique_ptr<ChartModel> m_model;
};

// The model of a ledger's payroll journal, made at its first use over that
// ledger's pay rows and kept by it, as the chart's model is.
class PayrollModelHolder {
public:
    PayrollModelHolder();
    ~PayrollModelHolder();
    PayrollModelHolder(const PayrollModelHolder&) = delete;
    PayrollModelHolder& operator=(const PayrollModelHolder&) = delete;
    PayrollModelHolder(PayrollModelHolder&&) noexcept;
    PayrollModelHolder& operator=(PayrollModelHolder&&) noexcept { return *this; }

    PayrollModel& model(PayrollJournal* rows);
    PayrollModel* made() const { return m_model.get(); }

private:
    std::unique_ptr<PayrollModel> m_model;
};

// The unsaved-changes mark of one ledger, at one address while its journals
// and its chart hold on to it.  It goes with the journals: a ledger whose
// values are taken over by assignment takes the other ledger's mark, with
// its value, since the journals taken over raise that one; whatever watched
// this ledger's mark watches it from then on.
class ChangeMarkHolder {
public:
    ChangeMarkHolder() : m_mark(std::make_unique<ChangeMark>()) {}
    ChangeMarkHolder(const ChangeMarkHolder&) = delete;
    ChangeMarkHolder& operator=(const ChangeMarkHolder&) = delete;
    ChangeMarkHolder(ChangeMarkHolder&&) noexcept = default;
    ChangeMarkHolder& operator=(ChangeMarkHolder&& other) noexcept
    {
        if (&other == this)
            return *this;
        const bool shown = m_mark->isSet();
        std::function<void()> watcher = m_mark->takeWatcher();
        std::swap(m_mark, other.m_mark);
        m_mark->watch(std::move(watcher));
        if (m_mark->isSet() != shown)
            m_mark->tell();
        return *this;
    }
    ChangeMark& mark() const { return *m_mark; }

private:
    std::unique_ptr<ChangeMark> m_mark;
};

// The six journals of a ledger, in JournalKind order.  Each knows the
// ledger it belongs to, also after the ledger was moved or its values taken
// over, so that an edit made in the journal's list is a change of that
// ledger's books like any other.
class LedgerJournals {
protected:
    LedgerJournals();
    ~LedgerJournals() = default;
    LedgerJournals(const LedgerJournals&) = delete;
    LedgerJournals& operator=(const LedgerJournals&) = delete;
    LedgerJournals(LedgerJournals&& other) noexcept : m_journals(std::move(other.m_journals))
    {
        own();
    }
    LedgerJournals& operator=(LedgerJournals&& other) noexcept
    {
        if (&other != this) {
            m_journals = std::move(other.m_journals);
            own();
        }
        return *this;
    }
    // Tells each journal held that it is this ledger's.
    void own();

    std::array<std::unique_ptr<JournalModel>, 6> m_journals;
};

struct LedgerData : LedgerJournals {
    LedgerData();
    LedgerData(const LedgerData&) = delete;
    LedgerData& operator=(const LedgerData&) = delete;
    LedgerData(LedgerData&&) = default;
    // Takes over another ledger's values (a new ledger, see makeNewLedger);
    // the chart model stays this ledger's own (it is told of the mark by
    // chart() and adoptJournals()).
    LedgerData& operator=(LedgerData&&) = default;

    // The six journals: for (JournalKind kind : kJournalKinds) visits them
    // in their order.
    JournalModel& journal(JournalKind kind) { return *m_journals[static_cast<size_t>(kind)]; }
    const JournalModel& journal(JournalKind kind) const
    {
        return *m_journals[static_cast<size_t>(kind)];
    }

    // --- Unsaved changes ----------------------------------------------------
    // The ledger's one unsaved-changes mark.  A transaction raises it as it
    // changes the journals, the chart, the payroll rows and the other
    // records (so do a journal's sort and an edit in its list), one that is
    // not kept puts it back as it was, and saveLedger lowers it; opening a
    // file, a new ledger and "Don't Save" set it as they leave the ledger.
    // Records written directly (by a load, or by a copy of the books) do
    // not touch it.
    bool contentsChanged() const { return m_mark.mark().isSet(); }
    void setContentsChanged(bool changed) { m_mark.mark().set(changed); }
    void markChanged() { m_mark.mark().raise(); }
    ChangeMark& changeMark() { return m_mark.mark(); }

    // The payroll journal: one row of 26 text cells per pay entry.
    // Read by anyone; written through a LedgerTransaction (or a load).
    PayrollJournal PayJnl;
    static constexpr int kPayrollColumns = 26;

    ChartStore Chart;
    PersonnelStore Personnel;

    // The chart of accounts as every window reads and changes it: a model
    // over Chart.AccountChart, which the chart window shows.  A chart parked
    // when its window closed is taken back first (in text order, as the
    // window's next opening would), and the chart counts as in use until it
    // is parked again.
    ChartModel& chart();
    // What closing the chart window does: the chart's lines go to the
    // parked copy (accountChart, accountArraySize) in text order, unless
    // the copy already holds lines nothing took back.  The rows stay, so a
    // save in between finds every account.
    void parkChart();
    // A save closes the chart window: the chart is parked when it is in use,
    // as the window would have been open then.
    void parkChartInUse();
    bool chartInUse() const { return m_chartInUse; }
    // Tells the chart's views that Chart.AccountChart was replaced behind
    // the model's back (a load, a new ledger).
    void chartReplaced();
    // The payroll journal as its list shows it: a model over PayJnl.  The
    // pay rows changed by a posting are told to it when its transaction is
    // kept; a load or an import tells it with reload().
    PayrollModel& payroll();

    // Whoever follows the kept changes of the books: each transaction kept
    // tells them once what it changed (LedgerChanges).
    [[nodiscard]] LedgerListeners::Listening listen(LedgerListeners::Listener listener)
    {
        return m_listeners.listen(std::move(listener));
    }

    // Takes over a new ledger's values (see makeNewLedger), keeping this
    // ledger's journal models, which the caller emptied, so that the lists
    // showing them keep working; they and the chart's model raise the new
    // values' mark from now on.
    void startAfresh();

    // The ledger file of the open document; empty for a ledger never saved.
    QString Document;
    // The open ledger database (closed for a ledger never saved).
    Database ledger;
    // Held while the ledger's file is open here, so that another copy of the
    // program opens it only to read; not held by a ledger opened read-only.
    FileLock fileLock;
    // The file as the ledger last read or wrote it: a save finds out from it
    // whether someone else changed, moved or replaced the file meanwhile.
    FileStamp fileStamp;
    // Opened read-only, as another copy of the program had the file open.
    bool readOnly = false;

    // Lists marked "one empty entry" start with an empty text at index 0
    // that is no entry; their entries follow from index 1.
    QStringList accountChart{QString()};
    int accountArraySize = 0;
    QString entityData;
    QString LogoFile; // native path of the logo picture; empty for none
    QString InvoiceAccts;
    QString windowSettings;
    QStringList descriptionArray{QString()};
    QString PurchaseAccts;
    QStringList JobList{QString()};
    QString PayAccruals;
    QString PayExpAccts;
    QStringList unpaidbills{QString()};
    int selectedYear = 0;
    QStringList queryArray{QString()};
    QString checkLayout;
    QStringList checkList{QString()};
    QStringList paycheckList{QString()};
    QString paycheckLayout;
    QString keystring;
    QString password;
    // The password the ledger file is encrypted with and whose record it
    // holds (empty: a plain file).  When password differs, the next save
    // writes the file anew under the new password: the key and the record
    // change together, in that one save.
    QString filePassword;
    // Set by the Set Password window; the save that follows brings the
    // file's keychain item in line with keystring.
    bool keychainPending = false;
    QStringList SalesTaxRates; // entries from index 0
    QString currentJournal;
    // Price list changes made since the ledger was opened or last saved.
    PendingPrices pendingPrices;

    // Run after each change a transaction makes, its undo kept: a fault
    // raised here stops the writer part way, as a failing step would (the
    // tests' way of proving that a writer leaves nothing half done).
    void setStepCheck(BooksKey, std::function<void()> check) { m_stepCheck = std::move(check); }

private:
    friend class LedgerTransaction;

    // The journals and the chart raise this ledger's mark from now on.
    void adoptJournals();

    ChangeMarkHolder m_mark;
    ChartModelHolder m_chartModel;
    PayrollModelHolder m_payrollModel;
    LedgerListeners m_listeners;
    // The transaction under way, which one begun inside it joins.
    LedgerTransaction* m_openTransaction = nullptr;
    std::function<void()> m_stepCheck;
    bool m_chartInUse = false;
};

} // namespace vostan
