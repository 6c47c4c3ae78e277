/*
 * Changes the books so that a group of steps is either kept whole or taken back whole. A step on
 * rows first holds the views of the model it touches, prepares its undo, makes the change and
 * gives the undo to made(), which raises the unsaved-changes mark. Destruction without commit()
 * runs the undos backwards; commit() drops them, releases the views and tells the listeners. A
 * transaction begun while another is open on the same ledger joins it: its commit() hands undos
 * and held views to the outer one, so nothing is final until the outermost commits.
 */
#include "books/LedgerTransaction.h"

#include "books/AmountCells.h"
#include "books/ChartModel.h"
#include "books/PayrollModel.h"

#include <algorithm>

namespace vostan {

// The mark is read before any step can raise it, so that the destructor can put it back. Nested
// transactions must end in reverse order of their beginning, as each one makes m_outer the open
// transaction again when it ends.
LedgerTransaction::LedgerTransaction(LedgerData& data)
    : m_data(data), m_outer(data.m_openTransaction), m_markBefore(data.contentsChanged())
{
    m_data.m_openTransaction = this;
    m_data.changeMark().hold();
}

LedgerTransaction::~LedgerTransaction()
{
    if (m_committed)
        return;
    // Last step first, since each undo's index fits only the rows as they stood right after its
    // own step. Rows inserted at 0 and then at 2 are removed at 2, then at 0.
    for (auto undo = m_undo.rbegin(); undo != m_undo.rend(); ++undo)
        (*undo)();
    if (m_pricesBefore)
        m_data.pendingPrices = std::move(*m_pricesBefore);
    // Back to the value at the start: books that already had unsaved changes before this
    // transaction still have them.
    m_data.setContentsChanged(m_markBefore);
    release(false);
}

JournalModel& LedgerTransaction::held(JournalKind kind)
{
    JournalModel& journal = m_data.journal(kind);
    // One hold per model, however many steps touch it, because release() and commit() release once
    // for each flag set.
    bool& held = m_heldJournals[static_cast<size_t>(kind)];
    if (!held) {
        journal.holdViews();
        held = true;
    }
    return journal;
}

ChartModel& LedgerTransaction::heldChart()
{
    // chart() may replace the rows with a parked chart, so the methods here read rows and counts
    // only after this call.
    ChartModel& chart = m_data.chart();
    if (!m_heldChart) {
        chart.holdViews();
        m_heldChart = true;
    }
    return chart;
}

PayrollModel& LedgerTransaction::heldPayroll()
{
    PayrollModel& payroll = m_data.payroll();
    if (!m_heldPayroll) {
        payroll.holdViews();
        m_heldPayroll = true;
    }
    return payroll;
}

// Ends the holds and gathers what each held model reports; a model that was not held keeps its
// default RowChanges. The destructor calls it with false after the undos have run, commit() with
// true.
LedgerChanges LedgerTransaction::release(bool kept)
{
    LedgerChanges changes;
    for (JournalKind kind : kJournalKinds)
        if (m_heldJournals[static_cast<size_t>(kind)])
            changes.journal(kind) = m_data.journal(kind).releaseViews(kept);
    if (m_heldChart)
        changes.chart = m_data.chart().releaseViews(kept);
    if (m_heldPayroll)
        changes.payroll = m_data.payroll().releaseViews(kept);
    m_heldJournals = {};
    m_heldChart = m_heldPayroll = false;
    changes.prices = m_prices;
    changes.records = m_records;
    changes.balances = changes.journal(JournalKind::Cash).any();
    m_data.m_openTransaction = m_outer;
    m_data.changeMark().release();
    return changes;
}

void LedgerTransaction::made(std::function<void()>&& undo)
{
    // Room was made before the change, so keeping its undo cannot fail.
    m_undo.push_back(std::move(undo));
    // The undo is stored by now, so if the step check throws, the destructor can take this step
    // back too.
    m_changed = true;
    m_data.markChanged();
    if (m_data.m_stepCheck)
        m_data.m_stepCheck();
}

void LedgerTransaction::insertRow(JournalKind kind, int index, JournalRow row)
{
    JournalModel& journal = held(kind);
    // With 4 rows, an index of 9 becomes 4 (the end) and -1 becomes 0. The undo captures the
    // clamped index, the one really used.
    index = std::clamp(index, 0, journal.rowCount());
    // Built before the change, as is the room for it: both may allocate and throw, and a throw
    // after the change would leave a row with no undo.
    std::function<void()> undo = [&journal, index] { journal.removeRowAt(BooksKey(), index); };
    m_undo.reserve(m_undo.size() + 1);
    journal.insertRow(BooksKey(), index, storedRow(std::move(row)));
    made(std::move(undo));
}

void LedgerTransaction::appendRow(JournalKind kind, JournalRow row)
{
    insertRow(kind, m_data.journal(kind).rowCount(), std::move(row));
}

void LedgerTransaction::appendRows(JournalKind kind, std::vector<JournalRow> rows)
{
    JournalModel& journal = held(kind);
    const int count = journal.rowCount();
    // One undo covers the whole batch: with 4 rows before and 3 added, cutting back to 4 drops
    // just those 3.
    std::function<void()> undo = [&journal, count] { journal.truncate(BooksKey(), count); };
    m_undo.reserve(m_undo.size() + 1);
    for (JournalRow& row : rows)
        row = storedRow(std::move(row));
    journal.appendRows(BooksKey(), std::move(rows));
    made(std::move(undo));
}

JournalRow LedgerTransaction::removeRow(JournalKind kind, int index)
{
    JournalModel& journal = held(kind);
    // Copied before the removal, as both the undo and the caller need the row afterwards.
    JournalRow removed = journal.row(index);
    std::function<void()> undo = [&journal, index, removed] {
        journal.restoreRow(BooksKey(), index, removed);
    };
    m_undo.reserve(m_undo.size() + 1);
    journal.removeRowAt(BooksKey(), index);
    made(std::move(undo));
    return removed;
}

void LedgerTransaction::setCell(JournalKind kind, int row, int column, const QString& text)
{
    JournalModel& journal = held(kind);
    // The undo keeps the whole row, not only the cell, so it serves whichever column was written.
    std::function<void()> undo = [&journal, row, before = journal.row(row)] {
        journal.restoreRowAt(BooksKey(), row, before);
    };
    m_undo.reserve(m_undo.size() + 1);
    journal.setCell(BooksKey(), row, column, storedCellText(column, text));
    made(std::move(undo));
}

void LedgerTransaction::setMark(JournalKind kind, int row, bool mark)
{
    JournalModel& journal = held(kind);
    std::function<void()> undo = [&journal, row, before = journal.row(row)] {
        journal.restoreRowAt(BooksKey(), row, before);
    };
    m_undo.reserve(m_undo.size() + 1);
    journal.setMark(BooksKey(), row, mark);
    made(std::move(undo));
}

int LedgerTransaction::appendAccount(const ChartRow& account)
{
    ChartModel& chart = heldChart();
    // The count before appending is the new account's index: after 12 accounts it is 12. The undo
    // removes that index and the caller gets it back.
    const int index = chart.rowCount();
    std::function<void()> undo = [&chart, index] { chart.removeRowAt(BooksKey(), index); };
    m_undo.reserve(m_undo.size() + 1);
    chart.appendRow(BooksKey(), account);
    made(std::move(undo));
    return index;
}

void LedgerTransaction::setAccount(int index, const ChartRow& account)
{
    ChartModel& chart = heldChart();
    std::function<void()> undo = [&chart, index, before = chart.row(index)] {
        chart.setRow(BooksKey(), index, before);
    };
    m_undo.reserve(m_undo.size() + 1);
    chart.setRow(BooksKey(), index, account);
    made(std::move(undo));
}

void LedgerTransaction::setTaxable(int index, bool taxable)
{
    ChartModel& chart = heldChart();
    std::function<void()> undo = [&chart, index, before = chart.row(index)] {
        chart.setRow(BooksKey(), index, before);
    };
    m_undo.reserve(m_undo.size() + 1);
    chart.setTaxable(BooksKey(), index, taxable);
    made(std::move(undo));
}

void LedgerTransaction::setBudget(int index, const QString& budget)
{
    ChartModel& chart = heldChart();
    std::function<void()> undo = [&chart, index, before = chart.row(index)] {
        chart.setRow(BooksKey(), index, before);
    };
    m_undo.reserve(m_undo.size() + 1);
    chart.setBudget(BooksKey(), index, budget);
    made(std::move(undo));
}

ChartRow LedgerTransaction::removeAccount(int index)
{
    ChartModel& chart = heldChart();
    ChartRow removed = chart.row(index);
    // The old index is right again when this runs, because the later steps have been undone by
    // then.
    std::function<void()> undo = [&chart, index, removed] {
        chart.insertRow(BooksKey(), index, removed);
    };
    m_undo.reserve(m_undo.size() + 1);
    chart.removeRowAt(BooksKey(), index);
    made(std::move(undo));
    return removed;
}

void LedgerTransaction::appendPayRow(const QStringList& row)
{
    // An index equal to the row count inserts at the end.
    insertPayRow(static_cast<int>(m_data.PayJnl.size()), row);
}

// Pay rows are changed directly in PayJnl, not through the model as journal and chart rows are.
// Each pay step and its undo must therefore pair the change with a note to the model.
void LedgerTransaction::appendPayRows(const PayrollRows& added)
{
    PayrollModel& model = heldPayroll();
    PayrollRows& rows = m_data.PayJnl.rows(BooksKey());
    const int count = static_cast<int>(rows.size());
    std::function<void()> undo = [&rows, &model, count] {
        // From the end down, so that a removal does not shift the rows still to go. With 3 rows
        // before and 2 added, 4 goes first, then 3.
        for (int index = static_cast<int>(rows.size()) - 1; index >= count; --index) {
            model.noteRemoved(index, rows.at(index));
            rows.removeAt(index);
        }
    };
    m_undo.reserve(m_undo.size() + 1);
    rows += added;
    for (int index = count; index < static_cast<int>(rows.size()); ++index)
        model.noteInserted(index);
    made(std::move(undo));
}

void LedgerTransaction::insertPayRow(int index, const QStringList& row)
{
    PayrollModel& model = heldPayroll();
    PayrollRows& rows = m_data.PayJnl.rows(BooksKey());
    std::function<void()> undo = [&rows, &model, index] {
        model.noteRemoved(index, rows.at(index));
        rows.removeAt(index);
    };
    m_undo.reserve(m_undo.size() + 1);
    rows.insert(index, row);
    model.noteInserted(index);
    made(std::move(undo));
}

void LedgerTransaction::replacePayRow(int index, const QStringList& row)
{
    PayrollModel& model = heldPayroll();
    PayrollRows& rows = m_data.PayJnl.rows(BooksKey());
    const QStringList before = rows.at(index);
    std::function<void()> undo = [&rows, &model, index, before] {
        // Noted before the replace, while rows still holds the text that is about to be
        // overwritten.
        model.noteChanged(index, rows.at(index));
        rows.replace(index, before);
    };
    m_undo.reserve(m_undo.size() + 1);
    rows.replace(index, row);
    model.noteChanged(index, before);
    made(std::move(undo));
}

void LedgerTransaction::setPayCell(int row, int column, const QString& text)
{
    PayrollModel& model = heldPayroll();
    PayrollRows& rows = m_data.PayJnl.rows(BooksKey());
    // noteChanged() takes the row as it was, so the whole row is copied although one cell changes.
    const QStringList before = rows.at(row);
    std::function<void()> undo = [&rows, &model, row, before] {
        model.noteChanged(row, rows.at(row));
        rows.replace(row, before);
    };
    m_undo.reserve(m_undo.size() + 1);
    rows.setCell(row, column, text);
    model.noteChanged(row, before);
    made(std::move(undo));
}

QStringList LedgerTransaction::removePayRow(int index)
{
    PayrollModel& model = heldPayroll();
    PayrollRows& rows = m_data.PayJnl.rows(BooksKey());
    const QStringList removed = rows.at(index);
    std::function<void()> undo = [&rows, &model, index, removed] {
        rows.insert(index, removed);
        model.noteInserted(index);
    };
    m_undo.reserve(m_undo.size() + 1);
    rows.removeAt(index);
    model.noteRemoved(index, removed);
    made(std::move(undo));
    return removed;
}

// The caller edits the returned reference freely, so there is no undo per edit: the first call
// copies all pending prices and the destructor puts that copy back. The mark is raised by the call
// itself, even if nothing is edited afterwards.
PendingPrices& LedgerTransaction::prices()
{
    if (!m_pricesBefore)
        m_pricesBefore = m_data.pendingPrices;
    m_changed = true;
    m_prices = true;
    m_data.markChanged();
    return m_data.pendingPrices;
}

// For records without a model here, where the caller supplies both halves. If change() throws, its
// undo is not stored, so change() must itself leave nothing half done.
void LedgerTransaction::change(const std::function<void()>& change, std::function<void()> undo)
{
    m_undo.reserve(m_undo.size() + 1);
    change();
    m_records = true;
    made(std::move(undo));
}

// Kept functions run only once the outermost transaction commits; when it is taken back, they are
// dropped unrun.
void LedgerTransaction::whenKept(std::function<void()> kept)
{
    m_kept.push_back(std::move(kept));
}

void LedgerTransaction::commit()
{
    if (m_committed)
        return;
    m_committed = true;
    if (m_outer) {
        // Joined to the transaction under way: what was done here is taken
        // back with it, and its views wait until it ends.
        LedgerTransaction& outer = *m_outer;
        // Added behind the outer's own undos, so the backward order holds across both: outer step
        // A, then inner B and C, are taken back as C, B, A.
        outer.m_undo.reserve(outer.m_undo.size() + m_undo.size());
        for (auto& undo : m_undo)
            outer.m_undo.push_back(std::move(undo));
        for (auto& kept : m_kept)
            outer.m_kept.push_back(std::move(kept));
        m_kept.clear();
        // The outer's copy is the older one and wins. Without one, the outer had not touched the
        // prices yet, so the inner's copy also shows them as the outer found them.
        if (m_pricesBefore && !outer.m_pricesBefore)
            outer.m_pricesBefore = std::move(m_pricesBefore);
        outer.m_changed = outer.m_changed || m_changed;
        outer.m_prices = outer.m_prices || m_prices;
        outer.m_records = outer.m_records || m_records;
        for (JournalKind kind : kJournalKinds) {
            const auto i = static_cast<size_t>(kind);
            // When both hold the journal it was held twice, so one hold ends here. When only the
            // inner one does, its hold passes to the outer, whose release() ends it.
            if (m_heldJournals[i] && outer.m_heldJournals[i])
                m_data.journal(kind).releaseViews(true);
            else if (m_heldJournals[i])
                outer.m_heldJournals[i] = true;
        }
        if (m_heldChart && outer.m_heldChart)
            m_data.chart().releaseViews(true);
        else if (m_heldChart)
            outer.m_heldChart = true;
        if (m_heldPayroll && outer.m_heldPayroll)
            m_data.payroll().releaseViews(true);
        else if (m_heldPayroll)
            outer.m_heldPayroll = true;
        m_data.m_openTransaction = m_outer;
        m_data.changeMark().release();
        m_undo.clear();
        m_pricesBefore.reset();
        return;
    }
    m_undo.clear();
    m_pricesBefore.reset();
    // Comes before the follow-ups and the listeners, so they run with the views released and no
    // transaction open, and one they begin is an outermost one.
    const LedgerChanges changes = release(true);
    const std::vector<std::function<void()>> kept = std::move(m_kept);
    m_kept.clear();
    for (const auto& follow : kept)
        follow();
    // The kept functions above run even when no step was made; the listeners hear only of a
    // transaction that changed something.
    if (m_changed)
        m_data.m_listeners.tell(changes);
}

} // namespace vostan
