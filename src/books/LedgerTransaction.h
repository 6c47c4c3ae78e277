#pragma once
// One change of the open ledger's books, made whole or not at all.  Every
// posting makes its changes (journal rows, chart accounts, payroll rows,
// price list) through one transaction, the one way to them outside a load
// (see BooksKey): commit() keeps them, and a transaction that ends
// without commit (a refusal found part way, an exception) takes each change
// back in reverse order, so that no partial entry is left in the books.
// Each change raises the ledger's unsaved-changes mark; a transaction taken
// back leaves the mark as it found it.
// The journals' and the chart's views are told of each change as the
// models make it.
#include "books/LedgerData.h"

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
    // Runs `change` now and `undo` should the transaction not be committed;
    // a change that throws is not undone (it is to change nothing then).
    void change(const std::function<void()>& change, std::function<void()> undo);

    // Keeps every change.  Whether anything changed is told by changed().
    void commit();
    bool changed() const { return m_changed; }

private:
    void made(std::function<void()>&& undo);

    LedgerData& m_data;
    std::vector<std::function<void()>> m_undo;
    std::optional<PendingPrices> m_pricesBefore;
    bool m_changed = false;
    bool m_committed = false;
    bool m_markBefore;
};

} // namespace vostan
