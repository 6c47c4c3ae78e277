#pragma once
// One change of the open ledger's books, made whole or not at all.  Every
// posting makes its changes (journal rows, chart accounts, payroll rows,
// price list) through one transaction, the one way to them outside a load
// (see BooksKey): commit() keeps them, and a transaction that ends
// without commit (a refusal found part way, an exception) takes each change
// back in reverse order, so that no partial entry is left in the books.
// Each change raises the ledger's unsaved-changes mark; a transaction taken
// back leaves the mark as it found it.
// The views of the journals, the chart and the payroll journal, and the
// mark's watcher, are told nothing while the transaction is under way: they
// keep what they were told.  A transaction kept tells them afterwards, the
// views row by row as the rows went, and then tells the ledger's listeners
// once what it changed (LedgerChanges).  One taken back tells nothing.
// A transaction begun while another on the same books is under way joins
// it: what it keeps is taken back with the other, and told when the other
// is kept.
#include "books/LedgerData.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace vostan {

class LedgerTransaction {
public:
    explicit LedgerTransaction(LedgerData& data);
    // Takes back every change unless committed.
    ~LedgerTransaction();
    LedgerTransaction(const LedgerTransaction&) = delete;
    LedgerTransaction& operator=(const LedgerTransaction&) = delete;

    LedgerData& data() { return m_data; }
    const LedgerData& data() const { return m_data; }

    // --- Journal rows ---------------------------------------------------
    void insertRow(JournalKind kind, int index, JournalRow row);
    void appendRow(JournalKind kind, JournalRow row);
    // Appends the rows at the end in one step (an import).
    void appendRows(JournalKind kind, std::vector<JournalRow> rows);
    // Takes the row out and returns it as it stood.
    JournalRow removeRow(JournalKind kind, int index);
    void setCell(JournalKind kind, int row, int column, const QString& text);
    void setMark(JournalKind kind, int row, bool mark);

    // --- The chart ------------------------------------------------------
    // Appends an account at the end of the chart; returns its index.
    int appendAccount(const ChartRow& account);
    void setAccount(int index, const ChartRow& account);
    void setTaxable(int index, bool taxable);
    void setBudget(int index, const QString& budget);
    // Takes the account out of the chart and returns it as it stood.
    ChartRow removeAccount(int index);

    // --- The payroll journal ---------------------------------------------
    void appendPayRow(const QStringList& row);
    void appendPayRows(const PayrollRows& rows);
    void insertPayRow(int index, const QStringList& row);
    void replacePayRow(int index, const QStringList& row);
    // Sets one cell of a pay row, as PayrollRows::setCell does.
    void setPayCell(int row, int column, const QString& text);
    // Takes the row out and returns it as it stood.
    QStringList removePayRow(int index);

    // --- The price list's waiting changes --------------------------------
    PendingPrices& prices();

    // --- Other records of the ledger -------------------------------------
    // Stores one record of the ledger (InvoiceAccts, JobList, checkLayout,
    // SalesTaxRates, selectedYear, the payroll store...), put back as it
    // was should the transaction not be committed.  A value equal to what
    // the record holds changes nothing.
    template <typename T, typename V> void putRecord(T LedgerData::*record, V&& value)
    {
        T& held = m_data.*record;
        if (held == value)
            return;
        std::function<void()> undo = [&held, before = held] { held = before; };
        change([&] { held = std::forward<V>(value); }, std::move(undo));
    }
    // Changes one record in place (an entry of a list, an employee's row,
    // the payroll tables): `edit` works on a copy of the record, which
    // replaces it once the edit is done, so that an edit that throws part
    // way changes nothing.
    template <typename T, typename Edit> void editRecord(T LedgerData::*record, Edit&& edit)
    {
        T edited = m_data.*record;
        std::forward<Edit>(edit)(edited);
        putRecord(record, std::move(edited));
    }
    // Runs `change` now and `undo` should the transaction not be committed;
    // a change that throws is not undone (it is to change nothing then).
    void change(const std::function<void()>& change, std::function<void()> undo);

    // Run once this transaction (or the one it joined) is kept, after the
    // views were told and before the ledger's listeners are: what a window
    // shows of a change it made itself (a row of its own list taken out)
    // follows the books only when they keep the change.  Never run when
    // the change is taken back.
    void whenKept(std::function<void()> kept);

    // The changes made so far are shown only, nothing the file keeps or
    // that a save would write anew (a folio's mark clicked in its list,
    // which the main window undoes; the report year; a record spelled anew
    // with the same values): the ledger's mark is put back as the
    // transaction found it.
    void keepMarkAsFound() { m_data.setContentsChanged(m_markBefore); }

    // Keeps every change, tells the views and, when anything changed, the
    // ledger's listeners.  Whether anything changed is told by changed().
    void commit();
    bool changed() const { return m_changed; }

private:
    void made(std::function<void()>&& undo);
    // The models this transaction changes keep their views' picture from
    // their first change until it ends.
    JournalModel& held(JournalKind kind);
    ChartModel& heldChart();
    PayrollModel& heldPayroll();
    // Ends the views' wait: kept, tells them and returns what changed.
    LedgerChanges release(bool kept);

    LedgerData& m_data;
    LedgerTransaction* m_outer;
    std::array<bool, 6> m_heldJournals{};
    bool m_heldChart = false;
    bool m_heldPayroll = false;
    bool m_prices = false;
    bool m_records = false;
    std::vector<std::function<void()>> m_undo;
    std::vector<std::function<void()>> m_kept;
    std::optional<PendingPrices> m_pricesBefore;
    bool m_changed = false;
    bool m_committed = false;
    bool m_markBefore;
};

// The report year the lists and reports offer next (selectedYear), as a
// selected row or a report's year sets it: the file keeps no such record,
// so the ledger's mark stays as it was.
inline void selectReportYear(LedgerData& data, int year)
{
    LedgerTransaction books(data);
    books.putRecord(&LedgerData::selectedYear, year);
    books.keepMarkAsFound();
    books.commit();
}

// One record of the ledger stored as a change of the books of its own (a
// window's list written through, a layout, a setting): putRecord in a
// transaction kept at once.
template <typename T, typename V>
void storeRecord(LedgerData& data, T LedgerData::*record, V&& value)
{
    LedgerTransaction books(data);
    books.putRecord(record, std::forward<V>(value));
    books.commit();
}

// One record changed in place as a change of the books of its own:
// editRecord in a transaction kept at once.
template <typename T, typename Edit>
void editStoredRecord(LedgerData& data, T LedgerData::*record, Edit&& edit)
{
    LedgerTransaction books(data);
    books.editRecord(record, std::forward<Edit>(edit));
    books.commit();
}

} // namespace vostan
