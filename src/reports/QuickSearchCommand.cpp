// The main window's quick search and job detail report: both fill the
// transaction report window from the plain walks beside this file and show
// it, or say that nothing was found.
#include "books/LedgerData.h"
#include "core/Text.h"
#include "dialogs/Progress.h"
#include "dialogs/ReportError.h"
#include "reports/QueryDialog.h"
#include "reports/QuickSearch.h"
#include "reports/ReportHost.h"
#include "reports/ReportTable.h"
#include "reports/ReportWindow.h"
#include "reports/StatementFront.h"

#include <QLabel>

namespace vostan {

namespace {

// Both reports end here when they have nothing to list. The notice does not block, as its name
// says, so the caller's remaining steps still run.
void showNothingToReport(QWidget* parent)
{
    ReportError::instance().showWithoutWaiting(parent);
}

void showReport(ReportWindow& report, const QString& entityData)
{
    report.StaticText2()->setText(field(entityData, 1, kTab));
    report.show();
    report.raise();
    report.activateWindow();
}

} // namespace

// Runs a search only for the field code "Description"; with another code found stays empty and the
// call ends in the nothing-to-report notice. The shared report window is cleared and given its
// title, heading and query text first, so rows of an earlier report cannot mix with the new ones.
void extractSearch(const LedgerData& books, QStringList& reportRows, QWidget* mainWindow,
                   const QString& fieldCode, const QString& text)
{
    if (noTransactions(books)) {
        showNoTransactions(mainWindow);
        return;
    }
    ReportWindow& report = ReportWindow::instance();
    report.setWindowTitle(QStringLiteral("Query"));
    ReportTable* list = report.ReportList();
    list->DeleteAllRows();
    list->setHeading(QStringLiteral("Date\tDescription\tRef\tAcct\tDebit\tCredit\tJnl\tTitle"));
    // Eight columns fill the list; the shared list's last two get no room.
    list->setColumnWidths(QStringLiteral("12%,25%,8%,8%,14%,14%,8%,11%,0%,0%"));
    report.QueryDef()->setText(fieldCode + QStringLiteral(":  ") + text);

    ReportRows found;
    if (sameText(fieldCode, u"Description")) {
        const qint64 items = quickSearchItemCount(books);
        StatementProgress progress(QStringLiteral("Sorting transactions for the query report..."),
                                   items);
        // The folios are searched but not counted: the bar stops at full.
        const ProgressStep step = [&progress, items](qint64 done) {
            // Full is twice the item count: with 40 items, a step reporting 95 is passed on as 80.
            progress.value(std::min(done, 2 * items));
        };
        // The last argument is a callback that changes the progress text from sorting to
        // selecting; descriptionSearch decides when it runs.
        found = descriptionSearch(books, text, step, [&progress] {
            progress.activity(QStringLiteral("Selecting transactions for the query report..."));
        });
        progress.close();
    }
    ReportHost::instance().closeQueryDialog();
    if (found.isEmpty()) {
        showNothingToReport(mainWindow);
    } else {
        // The rows go in before the total is asked for, and the window is shown last, so it comes
        // up already filled.
        list->AddRows(found);
        report.cashTotal();
        showReport(report, books.entityData);
    }
    // The caller's list becomes one empty line, not an empty list, whether or not rows were found.
    reportRows = QStringList{QString()};
}

// Works in two passes: accountWorkRows prepares the sorted rows, and jobDetailLines picks out the
// job's lines from them. Without transactions it leaves before the report window is touched.
void jobDetail(const LedgerData& books, QStringList& reportRows, QWidget* mainWindow,
               const QString& jobNumber, const QString& jobName)
{
    if (noTransactions(books)) {
        showNoTransactions(mainWindow);
        showNothingToReport(mainWindow);
        reportRows = QStringList{QString()};
        return;
    }
    ReportWindow& report = ReportWindow::instance();
    ReportTable* list = report.ReportList();
    list->DeleteAllRows();
    report.QueryDef()->setText(jobNumber + QStringLiteral(":  ") + jobName);

    const qint64 items = jobDetailItemCount(books);
    StatementProgress progress(QStringLiteral("Sorting transactions for the job detail report..."),
                               items);
    // The folios are sorted and walked but not counted: the bar stops at full.
    const ProgressStep step = [&progress, items](qint64 done) {
        progress.value(std::min(done, 2 * items));
    };
    // Both passes report through the same step, which holds progress by reference, so progress has
    // to stay alive until jobDetailLines returns.
    const QStringList work = accountWorkRows(books, step);
    progress.activity(QStringLiteral("Selecting transactions for the job detail report..."));
    const JobDetailReport detail =
        jobDetailLines(work, jobNumber, field(books.InvoiceAccts, 2, kTab),
                       ReportHost::instance().currencySynbol(), step);
    list->AddRows(detail.rows);
    report.setWindowTitle(QStringLiteral("Job Detail"));
    progress.close();
    // The outcome hangs on detail.listed, not on whether detail.rows is empty. The rows are
    // already in the list by now, but this branch does not bring the window up.
    if (detail.listed == 0) {
        showNothingToReport(mainWindow);
    } else {
        report.jobTotal();
        showReport(report, books.entityData);
    }
    reportRows = QStringList{QString()};
}

} // namespace vostan
