#include "reports/QuickSearch.h"

#include "core/Numbers.h"
#include "core/Text.h"
#include "ledger/JournalSorts.h"

#include <array>

namespace vostan {

namespace {

qint64 rowCount(const JournalRows& journals)
{
    qint64 count = 0;
    for (const std::vector<JournalRow>* rows : journals)
        count += static_cast<qint64>(rows->size());
    return count;
}

QStringList emptyCells()
{
    return QStringList(10);
}

QString totalText(double value, const QString& currency)
{
    return currency + formatMask(value, u"###,###,###,##0.00;(###,###,###,##0.00)");
}

QStringList totalsRow(const QString& account, const QString& title, double debits, double credits,
                      const QString& currency)
{
    QStringList cells = emptyCells();
    cells[0] = account;
    cells[1] = QStringLiteral("Totals for ") + title;
    cells[4] = totalText(debits, currency);
    cells[5] = totalText(credits, currency);
    cells[7] = totalText(credits - debits, currency);
    return cells;
}

QStringList headingRow(const QString& account, const QString& title)
{
    QStringList cells = emptyCells();
    cells[0] = account;
    cells[1] = title;
    return cells;
}

} // namespace

ReportRows descriptionSearch(const LedgerData& data, const QString& text, const ProgressStep& step,
                             const std::function<void()>& selecting)
{
    JournalRows journals;
    for (JournalKind kind : kJournalKinds)
        journals.push_back(&data.journal(kind).rows());
    const ReportOrder order =
        reportOrder(journals, JournalSort::Date, step, [&text](const JournalRow& row) {
            return containsTextUtf8(row.cellUtf8(Col::Description), text);
        });
    if (selecting)
        selecting();
    const qint64 read = rowCount(journals);
    ReportRows lines;
    lines.reserve(static_cast<qsizetype>(order.size()));
    for (size_t i = 0; i < order.size(); ++i) {
        if (step)
            step(read + static_cast<qint64>(i));
        const JournalRow& row = *order[i];
        lines.append({row.cell(Col::Date), row.cell(Col::Description), row.cell(Col::Ref),
                      row.cell(Col::Acct), row.cell(Col::Debit), row.cell(Col::Credit),
                      row.cell(Col::Jnl), row.cell(Col::Title)});
    }
    return lines;
}

qint64 quickSearchItemCount(const LedgerData& data)
{
    qint64 items = 0;
    for (JournalKind kind : {JournalKind::Cash, JournalKind::Sales, JournalKind::General,
                             JournalKind::Purchases, JournalKind::Retail})
        items += data.journal(kind).rowCount();
    return items;
}

qint64 jobDetailItemCount(const LedgerData& data)
{
    qint64 items = 0;
    for (JournalKind kind :
         {JournalKind::Cash, JournalKind::Sales, JournalKind::General, JournalKind::Purchases})
        items += data.journal(kind).rowCount();
    return items;
}

JobDetailReport jobDetailLines(const LedgerData& data, const QString& job,
                               const QString& receivablesAccount, const QString& currency,
                               const ProgressStep& step, const std::function<void()>& selecting)
{
    JournalRows journals;
    for (JournalKind kind : {JournalKind::Cash, JournalKind::Sales, JournalKind::General,
                             JournalKind::Purchases, JournalKind::Folios})
        journals.push_back(&data.journal(kind).rows());
    const ReportOrder workRows =
        reportOrder(journals, JournalSort::Account, step, [&](const JournalRow& row) {
            if (sameTextUtf8(row.cellUtf8(Col::JobNumber), job))
                return true;
            return sameTextUtf8(row.cellUtf8(Col::Jnl), u"Folios") &&
                   sameTextUtf8(row.cellUtf8(Col::Ref), job) &&
                   !sameTextUtf8(row.cellUtf8(Col::Acct), receivablesAccount);
        });
    if (selecting)
        selecting();

    JobDetailReport report;
    ReportRows& rows = report.rows;
    QString account;
    QString title;
    double debits = 0;
    double credits = 0;
    const qint64 read = rowCount(journals);
    for (size_t i = 0; i < workRows.size(); ++i) {
        if (step)
            step(read + static_cast<qint64>(i));
        const JournalRow& row = *workRows[i];
        const QString rowAccount = row.cell(Col::Acct);
        ++report.listed;
        if (!sameText(rowAccount, account)) {
            if (account.isEmpty()) {
                rows.append(emptyCells());
            } else {
                rows.append(totalsRow(account, title, debits, credits, currency));
                rows.append(emptyCells());
                debits = 0;
                credits = 0;
            }
            title = row.cell(Col::Title);
            rows.append(headingRow(rowAccount, title));
            account = rowAccount;
        }
        const QString debit = row.cell(Col::Debit);
        const QString credit = row.cell(Col::Credit);
        QStringList detail = emptyCells();
        detail[0] = row.cell(Col::Date);
        detail[1] = row.cell(Col::Description);
        detail[2] = row.cell(Col::Ref);
        detail[3] = rowAccount;
        detail[4] = debit;
        detail[5] = credit;
        detail[6] = row.cell(Col::Jnl);
        rows.append(std::move(detail));
        debits += plainValue(debit);
        credits += plainValue(credit);
    }
    rows.append(totalsRow(account, title, debits, credits, currency));
    return report;
}

} // namespace vostan
