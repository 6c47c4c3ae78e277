/*
 * Hands out the models that the open ledger's lists show, and keeps the journals, the chart and
 * the unsaved-changes mark tied to the ledger that owns them. The chart's and the payroll
 * journal's models are made at the first request and then stay, while the values around them can
 * be replaced. After such a replacement the mark must be handed out again, since the old one goes
 * with the discarded values.
 */
#include "books/LedgerData.h"

#include "books/ChartModel.h"
#include "books/ChartRows.h"
#include "books/PayrollModel.h"

namespace vostan {

ChartModelHolder::ChartModelHolder() = default;

ChartModelHolder::~ChartModelHolder() = default;

// Takes no model from the source, since that one was made over the source's rows.
ChartModelHolder::ChartModelHolder(ChartModelHolder&&) noexcept {}

ChartModel& ChartModelHolder::model(QList<ChartRow>* rows)
{
    // The pointer passed in counts only on the first call; later calls return the model already
    // made.
    if (!m_model)
        m_model = std::make_unique<ChartModel>(rows);
    return *m_model;
}

PayrollModelHolder::PayrollModelHolder() = default;

PayrollModelHolder::~PayrollModelHolder() = default;

PayrollModelHolder::PayrollModelHolder(PayrollModelHolder&&) noexcept {}

PayrollModel& PayrollModelHolder::model(PayrollJournal* rows)
{
    if (!m_model)
        m_model = std::make_unique<PayrollModel>(rows, QStringList());
    return *m_model;
}

LedgerJournals::LedgerJournals()
{
    for (JournalKind kind : kJournalKinds)
        m_journals[static_cast<size_t>(kind)] = std::make_unique<JournalModel>(kind);
    own();
}

void LedgerJournals::own()
{
    for (const std::unique_ptr<JournalModel>& journal : m_journals)
        if (journal)
            journal->m_ledger = this;
}

LedgerData::LedgerData()
{
    for (JournalKind kind : kJournalKinds)
        journal(kind).setChangeMark(&changeMark());
}

void LedgerData::startAfresh()
{
    // Moved out first, as the assignment would otherwise destroy the journals. It also swaps in
    // the new ledger's mark, which is why adoptJournals() must follow.
    auto kept = std::move(m_journals);
    *this = LedgerData();
    m_journals = std::move(kept);
    own();
    adoptJournals();
}

void LedgerData::adoptJournals()
{
    for (JournalKind kind : kJournalKinds)
        journal(kind).setChangeMark(&changeMark());
    if (ChartModel* model = m_chartModel.made())
        model->setChangeMark(&changeMark());
}

ChartModel& LedgerData::chart()
{
    ChartModel& model = m_chartModel.model(&Chart.AccountChart.rows(BooksKey()));
    model.setChangeMark(&changeMark());
    if (accountChart.size() > 1) {
        // A copy with no lines to give back leaves the rows as they are.
        QList<ChartRow> rows = unparkChart(accountChart, accountArraySize);
        if (!rows.isEmpty())
            model.resetRows(BooksKey(), std::move(rows));
    }
    m_chartInUse = true;
    return model;
}

void LedgerData::parkChart()
{
    // A size of 1 is the empty entry alone. Without vostan:: the name would find this method
    // instead of the free function.
    if (accountChart.size() == 1)
        vostan::parkChart(Chart.AccountChart, accountChart, accountArraySize);
    m_chartInUse = false;
}

void LedgerData::parkChartInUse()
{
    if (m_chartInUse)
        parkChart();
}

void LedgerData::chartReplaced()
{
    if (ChartModel* model = m_chartModel.made())
        model->reload();
}

PayrollModel& LedgerData::payroll()
{
    return m_payrollModel.model(&PayJnl);
}

} // namespace vostan
