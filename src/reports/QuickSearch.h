#pragma once
// The quick search of the main window's search field and the job detail
// report: the rows of the journals put in order through the journal sorts'
// texts, then selected and laid out for the transaction report window.
#include "books/LedgerData.h"
#include "reports/ReportRows.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace vostan {

// Told the progress bar's value as the work goes on.
using ProgressStep = std::function<void(qint64)>;

// The quick search: one report row per journal row whose whole description
// contains the text, ignoring case, in the order of their date-sort texts
// (date, then Ref as text, ...) across the six journals; cells 0
// to 7 are Date, Description, Ref, Acct, Debit, Credit, Jnl and Title as
// the journal holds them.  An empty text lists every journal row (the empty
// reset text is no journal row and is never listed).  The step is told, as
// for a sort of every dated row into a work array with its empty reset text
// first, the rows sorted so far, then the work array's last index plus the
// index reached by the walk over it.
// selecting is told when the sort is done and the selection begins.
ReportRows descriptionSearch(const LedgerData& data, const QString& text,
                             const ProgressStep& step = {},
                             const std::function<void()>& selecting = {});

// Rows the quick search's progress counts: the five journals other than the
// folios.
qint64 quickSearchItemCount(const LedgerData& data);

// The job detail report's work rows: the account-sort texts of the bank,
// invoice, general, purchase and folio journals, sorted as text (account,
// then date, then Ref); the cash sales and payroll journals take no part.
QStringList accountWorkRows(const LedgerData& data, const ProgressStep& step = {});

// Rows the job detail's progress counts: bank, invoices, general, purchases.
qint64 jobDetailItemCount(const LedgerData& data);

// The job detail: the rows of one job grouped by account, each group a
// heading row, its detail rows and a totals row, a blank row before each
// heading.  A row belongs to the job when its job number (or bank memo)
// equals the job, ignoring case; a folio row also when its Ref equals the
// job and its account is not the receivables account.  `listed` counts the
// detail rows; with none, rows holds the lone totals row.
struct JobDetailReport {
    ReportRows rows;
    int listed = 0;
};
JobDetailReport jobDetailLines(const QStringList& workRows, const QString& job,
                               const QString& receivablesAccount, const QString& currency,
                               const ProgressStep& step = {});

} // namespace vostan
