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
    std::function<void()> undo = [&journal, index] { journal.removeRowAt(BooksKey(), index); };
    m_undo.reserve(m_undo.size() + 1);
    journal.insertRow(BooksKey(), index, std::move(row));
    made(std::move(undo));
}

void LedgerTransaction::appendRow(JournalKind kind, JournalRow row)
{
    insertRow(kind, m_data.journal(kind).rowCount(), std::move(row));
}

void LedgerTransaction::appendRows(JournalKind kind, std::vector<JournalRow> rows)
{
    JournalModel& journal = m_data.journal(kind);
    const int count = journal.rowCount();
    std::function<void()> undo = [&journal, count] { journal.truncate(BooksKey(), count); };
    m_undo.reserve(m_undo.size() + 1);
    journal.appendRows(BooksKey(), std::move(rows));
    made(std::move(undo));
}

JournalRow LedgerTransaction::removeRow(JournalKind kind, int index)
{
    JournalModel& journal = m_data.journal(kind);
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
    JournalModel& journal = m_data.journal(kind);
    std::function<void()> undo = [&journal, row, before = journal.row(row)] {
        journal.restoreRowAt(BooksKey(), row, before);
    };
    m_undo.reserve(m_undo.size() + 1);
    journal.setCell(BooksKey(), row, column, text);
    made(std::move(undo));
}

void LedgerTransaction::setMark(JournalKind kind, int row, bool mark)
{
    JournalModel& journal = m_data.journal(kind);
    std::function<void()> undo = [&journal, row, before = journal.row(row)] {
        journal.restoreRowAt(BooksKey(), row, before);
    };
    m_undo.reserve(m_undo.size() + 1);
    journal.setMark(BooksKey(), row, mark);
    made(std::move(undo));
}

int LedgerTransaction::appendAccount(const ChartRow& account)
{
    ChartModel& chart = m_data.chart();
    const int index = chart.rowCount();
    std::function<void()> undo = [&chart, index] { chart.removeRowAt(BooksKey(), index); };
    m_undo.reserve(m_undo.size() + 1);
    chart.appendRow(BooksKey(), account);
    made(std::move(undo));
    return index;
}

void LedgerTransaction::setAccount(int index, const ChartRow& account)
{
    ChartModel& chart = m_data.chart();
    std::function<void()> undo = [&chart, index, before = chart.row(index)] {
        chart.setRow(BooksKey(), index, before);
    };
    m_undo.reserve(m_undo.size() + 1);
    chart.setRow(BooksKey(), index, account);
    made(std::move(undo));
}

void LedgerTransaction::setTaxable(int index, bool taxable)
{
    ChartModel& chart = m_data.chart();
    std::function<void()> undo = [&chart, index, before = chart.row(index)] {
        chart.setRow(BooksKey(), index, before);
    };
    m_undo.reserve(m_undo.size() + 1);
    chart.setTaxable(BooksKey(), index, taxable);
    made(std::move(undo));
}

void LedgerTransaction::setBudget(int index, const QString& budget)
{
    ChartModel& chart = m_data.chart();
    std::function<void()> undo = [&chart, index, before = chart.row(index)] {
        chart.setRow(BooksKey(), index, before);
    };
    m_undo.reserve(m_undo.size() + 1);
    chart.setBudget(BooksKey(), index, budget);
    made(std::move(undo));
}

ChartRow LedgerTransaction::removeAccount(int index)
{
    ChartModel& chart = m_data.chart();
    ChartRow removed = chart.row(index);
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
    PayrollRows& rows = m_data.PayJnl.rows(BooksKey());
    std::function<void()> undo = [&rows] { rows.removeLast(); };
    m_undo.reserve(m_undo.size() + 1);
    rows.append(row);
    made(std::move(undo));
}

void LedgerTransaction::appendPayRows(const PayrollRows& added)
{
    PayrollRows& rows = m_data.PayJnl.rows(BooksKey());
    std::function<void()> undo = [&rows, count = rows.size()] {
        while (rows.size() > count)
            rows.removeLast();
    };
    m_undo.reserve(m_undo.size() + 1);
    rows += added;
    made(std::move(undo));
}

void LedgerTransaction::insertPayRow(int index, const QStringList& row)
{
    PayrollRows& rows = m_data.PayJnl.rows(BooksKey());
    std::function<void()> undo = [&rows, index] { rows.removeAt(index); };
    m_undo.reserve(m_undo.size() + 1);
    rows.insert(index, row);
    made(std::move(undo));
}

void LedgerTransaction::replacePayRow(int index, const QStringList& row)
{
    PayrollRows& rows = m_data.PayJnl.rows(BooksKey());
    std::function<void()> undo = [&rows, index, before = rows.at(index)] {
        rows.replace(index, before);
    };
    m_undo.reserve(m_undo.size() + 1);
    rows.replace(index, row);
    made(std::move(undo));
}

void LedgerTransaction::setPayCell(int row, int column, const QString& text)
{
    PayrollRows& rows = m_data.PayJnl.rows(BooksKey());
    std::function<void()> undo = [&rows, row, before = rows.at(row)] { rows.replace(row, before); };
    m_undo.reserve(m_undo.size() + 1);
    rows.setCell(row, column, text);
    made(std::move(undo));
}

QStringList LedgerTransaction::removePayRow(int index)
{
    PayrollRows& rows = m_data.PayJnl.rows(BooksKey());
    QStringList removed = rows.at(index);
    std::function<void()> undo = [&rows, index, removed] { rows.insert(index, removed); };
    m_undo.reserve(m_undo.size() + 1);
    rows.removeAt(index);
    made(std::move(undo));
    return removed;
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
