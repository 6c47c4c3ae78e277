#include "books/LedgerTransaction.h"

#include "books/ChartModel.h"

#include <algorithm>

namespace vostan {

LedgerTransaction::LedgerTransaction(LedgerData& data)
    : m_data(data), m_markBefore(data.contentsChanged())
{
}

LedgerTransaction::~LedgerTransaction()
{
    if (m_committed)
        return;
    for (auto undo = m_undo.rbegin(); undo != m_undo.rend(); ++undo)
        (*undo)();
    if (m_pricesBefore)
        m_data.pendingPrices = std::move(*m_pricesBefore);
    m_data.setContentsChanged(m_markBefore);
}

void LedgerTransaction::made(std::function<void()>&& undo)
{
    // Room was made before the change, so keeping its undo cannot fail.
    m_undo.push_back(std::move(undo));
    m_changed = true;
    m_data.markChanged();
}

void LedgerTransaction::insertRow(JournalKind kind, int index, JournalRow row)
{
    JournalModel& journal = m_data.journal(kind);
    index = std::clamp(index, 0, journal.rowCount());
    std::function<void()> undo = [&journal, index] { journal.removeRowAt(index); };
    m_undo.reserve(m_undo.size() + 1);
    journal.insertRow(index, std::move(row));
    made(std::move(undo));
}

void LedgerTransaction::appendRow(JournalKind kind, JournalRow row)
{
    insertRow(kind, m_data.journal(kind).rowCount(), std::move(row));
}

JournalRow LedgerTransaction::removeRow(JournalKind kind, int index)
{
    JournalModel& journal = m_data.journal(kind);
    JournalRow removed = journal.row(index);
    std::function<void()> undo = [&journal, index, removed] { journal.restoreRow(index, removed); };
    m_undo.reserve(m_undo.size() + 1);
    journal.removeRowAt(index);
    made(std::move(undo));
    return removed;
}

void LedgerTransaction::setCell(JournalKind kind, int row, int column, const QString& text)
{
    JournalModel& journal = m_data.journal(kind);
    std::function<void()> undo = [&journal, row, before = journal.row(row)] {
        journal.restoreRowAt(row, before);
    };
    m_undo.reserve(m_undo.size() + 1);
    journal.setCell(row, column, text);
    made(std::move(undo));
}

void LedgerTransaction::setMark(JournalKind kind, int row, bool mark)
{
    JournalModel& journal = m_data.journal(kind);
    std::function<void()> undo = [&journal, row, before = journal.row(row)] {
        journal.restoreRowAt(row, before);
    };
    m_undo.reserve(m_undo.size() + 1);
    journal.setMark(row, mark);
    made(std::move(undo));
}

int LedgerTransaction::appendAccount(const ChartRow& account)
{
    ChartModel& chart = m_data.chart();
    const int index = chart.rowCount();
    std::function<void()> undo = [&chart, index] { chart.removeRowAt(index); };
    m_undo.reserve(m_undo.size() + 1);
    chart.appendRow(account);
    made(std::move(undo));
    return index;
}

void LedgerTransaction::setAccount(int index, const ChartRow& account)
{
    ChartModel& chart = m_data.chart();
    std::function<void()> undo = [&chart, index, before = chart.row(index)] {
        chart.setRow(index, before);
    };
    m_undo.reserve(m_undo.size() + 1);
    chart.setRow(index, account);
    made(std::move(undo));
}

PendingPrices& LedgerTransaction::prices()
{
    if (!m_pricesBefore)
        m_pricesBefore = m_data.pendingPrices;
    m_changed = true;
    m_data.markChanged();
    return m_data.pendingPrices;
}

void LedgerTransaction::change(const std::function<void()>& change, std::function<void()> undo)
{
    m_undo.reserve(m_undo.size() + 1);
    change();
    made(std::move(undo));
}

void LedgerTransaction::commit()
{
    m_committed = true;
    m_undo.clear();
    m_pricesBefore.reset();
}

} // namespace vostan
