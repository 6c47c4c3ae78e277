#pragma once
// The quick search of the main window's search field and the job detail
// report: the rows of the journals put in order through the journal sorts'
// texts, then selected and laid out for the transaction report window.
#include "ledger/JournalSorts.h"
#include "ledger/LedgerData.h"
#include "reports/ReportRows.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace vostan {

// Told the progress bar's value as the work goes on.
using ProgressStep = std::function<void(qint64)>;

// The quick search: one report row per journal row whose whole description
// contains the text, ignoring case, in the date order of the rows' texts
// (date, then Ref as text, ...) over the six journals; cells 0
// to 7 are Date, Description, Ref, Acct, Debit, Credit, Jnl and Title as
// the journal holds them.  An empty text lists every journal row.  The step
// is told the count of rows gathered plus the index reached.
// selecting is told when the sort is done and the selection begins.
ReportRows descriptionSearch(const LedgerData& data, const QString& text,
                             const ProgressStep& step = {},
                             const std::function<void()>& selecting = {});

// Rows the quick search's progress counts: the five journals other than the
// folios.
qint64 quickSearchItemCount(const LedgerData& data);

// Rows the job detail's progress counts: bank, invoices, general, purchases.
qint64 jobDetailItemCount(const LedgerData& data);

// The job detail: the rows of one job grouped by account, each group a
// heading row, its detail rows and a totals row, a blank row before each
// heading.  The rows come from the bank, invoice, general, purchase and
// folio journals, in the order of their account-sort texts (account, then
// date, then Ref); the cash sales and payroll journals take no part.  A row
// belongs to the job when its job number (or bank memo) equals the job,
// ignoring case; a folio row also when its Ref equals the job and its
// account is not the receivables account.  `listed` counts the detail rows;
// with none, rows holds the lone totals row.  `step` is told the rows read,
// then that count plus each listed row's index; `selecting` when the
// gathering is done.
struct JobDetailReport {
    ReportRows rows;
    int listed = 0;
};
JobDetailReport jobDetailLines(const LedgerData& data, const QString& job,
                               const QString& receivablesAccount, const QString& currency,
                               const ProgressStep& step = {},
                               const std::function<void()>& selecting = {});

} // namespace vostan
