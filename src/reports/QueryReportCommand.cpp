// The main window's query report: a query from the query dialog or a saved
// query from the sidebar lists its journal rows (or the account detail
// report) in the transaction report window, and a query that listed
// something is remembered among the ledger's saved queries.
#include "accounts/Chart.h"
#include "books/LedgerData.h"
#include "books/LedgerTransaction.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "dialogs/ReportError.h"
#include "reports/QueryDialog.h"
#include "reports/QueryReport.h"
#include "reports/ReportHost.h"
#include "reports/ReportTable.h"
#include "reports/ReportWindow.h"
#include "reports/SavedQueries.h"
#include "reports/StatementFront.h"
#include "reports/UnreadDates.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace vostan {
namespace {

// The query dialog's date range; a dialog that is not open is in its
// initial state, with no range.
QueryRange dialogRange()
{
    return QueryDialog::isOpen() ? dialogControlsRange(QueryDialog::instance()) : QueryRange();
}

void prepareReportWindow(ReportWindow& report, const QString& fieldCode, const QString& text)
{
    report.setWindowTitle(QStringLiteral("Query"));
    ReportTable* list = report.ReportList();
    list->DeleteAllRows();
    list->setHeading(
        QStringLiteral("Date\tDescription\tRef\tAcct\tDebit\tCredit\tJnl\tTitle\tJob Memo"));
    list->setColumnWidths(QStringLiteral("11%,24%,7%,7%,13%,13%,7%,10%,8%,0%"));
    report.QueryDef()->setText(fieldCode + QStringLiteral(":  ") + text);
    report.TheReport = text;
}

// Leaves the work rows at rest and the progress window closed however the
// report ends.
struct ReportRun {
    QStringList& workRows;
    StatementProgress* progress;
    ~ReportRun()
    {
        if (progress)
            progress->close();
        workRows = QStringList{QString()};
    }
};

// The rows the query would list but for their dates, which do not read.
std::vector<UnreadDate> unreadRowsOfQuery(const LedgerData& ledger, QuerySelection selection)
{
    selection.range = QueryRange();
    std::vector<UnreadDate> rows;
    for (UnreadDate& row : unreadDates(ledger, kQueryJournals)) {
        if (queryLists(ledger.journal(row.journal).rows()[static_cast<size_t>(row.row)], selection))
            rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace

QueryRange dialogControlsRange(const QObject& dialog)
{
    const auto* box = dialog.findChild<QAbstractButton*>(QStringLiteral("RangeButton"));
    const auto* from = dialog.findChild<QLineEdit*>(QStringLiteral("FromDate"));
    const auto* to = dialog.findChild<QLineEdit*>(QStringLiteral("ToDate"));
    if (!box || !from || !to)
        return {};
    return queryRange(box->isChecked(), from->text(), to->text());
}

void LedgerQuery_Action(QWidget* mainWindow)
{
    // The query runs from the dialog's own button.
    QueryDialog::instance().showModal(mainWindow);
}

bool extractReport(LedgerData& books, QStringList& reportRows, QWidget* mainWindow,
                   const QString& fieldCode, const QString& text)
{
    if (noTransactions(books)) {
        showNoTransactions(mainWindow);
        return false;
    }
    // A ticked range that does not read as two dates is refused before
    // anything changes, rather than quietly reporting every date.
    const QueryRange range = dialogRange();
    if (range.invalid) {
        showHeadline(mainWindow, invalidRangeMessage());
        return false;
    }
    ReportWindow& report = ReportWindow::instance();
    prepareReportWindow(report, fieldCode, text);
    const LedgerData& ledger = books;
    const qint64 items = queryItemCount(ledger);
    const QString currency = ReportHost::instance().currencySynbol();
    const std::optional<QueryMatch> match = queryMatchOf(fieldCode);
    const bool detail = sameText(fieldCode, u"Date");

    const QString kind = detail ? QStringLiteral("account detail") : QStringLiteral("query");
    std::optional<StatementProgress> progress;
    if (match || detail)
        progress.emplace(QStringLiteral("Sorting transactions for the %1 report...").arg(kind),
                         items);
    ReportRun run{reportRows, progress ? &*progress : nullptr};
    // Rows left over from an interrupted report are no rows of this one.
    reportRows = QStringList{QString()};

    // The rows whose date does not read and that the report would otherwise
    // weigh: it cannot place them in a range or a period, and names them.
    std::vector<UnreadDate> unread;
    bool listed = false;
    double debitTotal = 0;
    double creditTotal = 0;
    const std::function<void()> selecting = [&progress, &kind] {
        progress->activity(QStringLiteral("Selecting transactions for the %1 report...").arg(kind));
    };
    if (match) {
        QuerySelection selection;
        selection.match = *match;
        selection.text = text;
        selection.range = range;
        const QueryListing listing = queryListing(ledger, selection, progress->from(0), selecting);
        // The lines go in at once: one insertion for the list to take in,
        // rather than one for every line.
        ReportTable* list = report.ReportList();
        const int first = list->model().rowCount();
        ReportRows lines;
        lines.reserve(listing.lines.size());
        for (const QueryLine& line : listing.lines)
            lines.append(line.cells);
        list->AddRows(lines);
        for (qsizetype i = 0; i < listing.lines.size(); ++i)
            if (const std::optional<bool>& cleared = listing.lines.at(i).cleared)
                list->model().setCellCheck(first + static_cast<int>(i), 6, *cleared);
        listed = !listing.lines.isEmpty();
        if (range.active)
            unread = unreadRowsOfQuery(ledger, selection);
        debitTotal = listing.debitTotal;
        creditTotal = listing.creditTotal;
    } else if (detail) {
        DetailInputs in;
        in.text = text;
        in.range = range;
        in.selectedYear = ledger.selectedYear;
        in.lastBankDate = lastBankDate(ledger);
        in.today = QDate::currentDate();
        in.currency = currency;
        const AccountDetail result = accountDetail(ledger, in, progress->from(0), selecting);
        if (result.listed) {
            report.QueryDef()->setText(result.caption);
            report.ReportList()->AddRows(result.rows);
            report.setWindowTitle(QStringLiteral("Account Detail"));
        }
        listed = result.listed;
        // "All" lists the rows whose dates do not read as well.
        if (listed && (range.active || detailMonthOf(text) != 13))
            unread = unreadDates(ledger, kQueryJournals);
        debitTotal = result.debitTotal;
        creditTotal = result.creditTotal;
    }
    if (progress)
        progress->close();

    if (!listed) {
        ReportError::instance().showWithoutWaiting(mainWindow);
        if (mainWindow)
            tellUnreadDates(*mainWindow, unread);
        return false;
    }
    report.CashBalance()->setText(formatTotal(debitTotal - creditTotal, currency));
    report.StaticText2()->setText(field(ledger.entityData, 1, kTab));
    report.show();
    report.raise();
    tellUnreadDates(report, unread);

    // Account queries are saved under the account's title.
    const QString saved =
        sameText(fieldCode, u"Account") ? getAccountTitle(books, text, text) : text;
    QStringList remembered = books.queryArray;
    if (!recordQuery(remembered, saved, fieldCode))
        return false;
    storeRecord(books, &LedgerData::queryArray, std::move(remembered));
    return true;
}

} // namespace vostan
