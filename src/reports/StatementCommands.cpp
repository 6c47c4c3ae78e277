// The main window's statements: the trial balance, the balance sheet and the
// bank reconcilement, written into the statement window.  The figures come
// from the plain walks beside this file; here the period is asked for,
// progress shown and the window filled.
#include "books/JournalModel.h"
#include "books/LedgerData.h"
#include "core/Text.h"
#include "reports/BalanceSheet.h"
#include "reports/BankReconcile.h"
#include "reports/Financials.h"
#include "reports/ReportDialog.h"
#include "reports/ReportHost.h"
#include "reports/ReportTable.h"
#include "reports/StatementFront.h"
#include "reports/StatementRows.h"
#include "reports/TrialBalance.h"
#include "reports/UnreadDates.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include <algorithm>

namespace vostan {
namespace {

// What the period dialog handed back; nullopt when the user cancelled.
struct PeriodChoice {
    // The dialog's word, such as "Mar" or "All"; statementPeriod() turns it into a month or
    // rejects it.
    QString timePeriod;
    // Only the trial balance reads this; runStatement() does not pass it to the balance sheet.
    bool yearToDate = false;
};

// Runs the shared period dialog and copies its answer out. The dialog is not closed here on either
// outcome, and the controls disabled for a balance sheet are not enabled again, so the caller must
// call closeReportDialog() on each path that follows.
std::optional<PeriodChoice> askPeriod(LedgerData& books, QWidget* mainWindow, StatementKind kind)
{
    ReportDialog& dialog = ReportDialog::instance();
    const bool sheet = kind == StatementKind::BalanceSheet;
    dialog.setWindowTitle(sheet ? QStringLiteral("Balance Sheet")
                                : QStringLiteral("Trial Balance"));
    // The year is worked out again by runStatement() once the dialog is done, from selectedYear as
    // it stands then.
    dialog.bindYear(books.selectedYear,
                    statementYear(books.selectedYear, lastBankDate(books), QDate::currentDate()));
    // The balance sheet stands at one month's end: no "All", no cumulation.
    if (sheet)
        dialog.RadioButton1()->setEnabled(false);
    // click() also emits clicked(), which setChecked() would not. YTDbox is disabled after it, so
    // that nothing set off by the click comes later than that.
    dialog.RadioButton2()->click();
    if (sheet)
        dialog.YTDbox()->setEnabled(false);
    dialog.showModal(mainWindow);
    // Whatever else ButtonPressed holds, the choice counts as cancelled.
    if (dialog.ButtonPressed != u"Report")
        return std::nullopt;
    return PeriodChoice{dialog.TimePeriod, dialog.YTDbox()->isChecked()};
}

// The rows of the statement's journals whose dates do not read.  The work
// list has read every date text of them once: when each of those read, no
// row needs to be looked at again.
std::vector<UnreadDate> unreadStatementDates(const LedgerData& data, const StatementWorkList& list)
{
    // The list holds one date for each distinct text, invalid where the text did not read, so this
    // test is far shorter than a walk over the rows. It is also true for an empty list.
    if (std::all_of(list.dates.begin(), list.dates.end(),
                    [](const QDate& date) { return date.isValid(); }))
        return {};
    return unreadDates(data, kStatementJournals);
}

// The common course of both statements: refuse an empty ledger, ask for the period, empty the
// window, collect the rows, work out the figures, show them. The figures go to the window's table;
// reportRows is only reset to its single empty placeholder.
void runStatement(LedgerData& books, QStringList& reportRows, QWidget* mainWindow,
                  StatementKind kind)
{
    // Everything but the dialog reads the books through this const view.
    const LedgerData& data = books;
    // Tested before the dialog, so that nobody is asked for a period of an empty ledger.
    if (noTransactions(data)) {
        showNoTransactions(mainWindow);
        return;
    }

    const bool sheet = kind == StatementKind::BalanceSheet;
    const std::optional<PeriodChoice> choice = askPeriod(books, mainWindow, kind);
    if (!choice) {
        closeReportDialog();
        // A cancelled balance sheet still resets reportRows; a cancelled trial balance leaves it
        // as it was.
        if (sheet)
            reportRows = QStringList{QString()};
        return;
    }

    const QString name = sheet ? QStringLiteral("Balance Sheet") : QStringLiteral("Trial Balance");
    // The window is emptied only now, so cancelling the dialog keeps the statement it held before.
    Financials& financials =
        prepareFinancials(data, name,
                          sheet ? QStringLiteral("Account\tTitle\t \t \t ")
                                : QStringLiteral("Account\tTitle\tDebits\tCredits\tBalance"),
                          // The sheet's account amounts, then its balances and totals.
                          {QString(), QString(), QStringLiteral("Amount"), QStringLiteral("Total"),
                           QStringLiteral("Balance")});
    const int year = statementYear(data.selectedYear, lastBankDate(data), QDate::currentDate());
    // Empty when the word names no month; for a balance sheet that includes "All".
    const std::optional<StatementPeriod> period = statementPeriod(kind, choice->timePeriod, year);
    if (!period) {
        closeReportDialog();
        return;
    }

    // Counts all rows of the statement's journals, with or without a date, since it sizes the
    // progress bar before any row is read.
    const qint64 items = statementItemCount(data);
    const QString report =
        sheet ? QStringLiteral("balance sheet") : QStringLiteral("trial balance");
    StatementProgress progress(
        QStringLiteral("Sorting transactions for the %1 report...").arg(report), items);
    if (!sheet)
        progress.activity(QStringLiteral("Selecting transactions for the trial balance report..."));
    reportRows = QStringList{QString()};
    const StatementWorkList list = collectStatementRows(data, progress.from(0));
    // Rows without a date are not collected, so this can be less than items. With 1000 rows of
    // which 990 have a date, the bar is 2000 long and the second pass starts at 990, just where
    // the collecting stopped, so the bar does not jump.
    const qint64 collected = static_cast<qint64>(list.size());
    const QString currency = ReportHost::instance().currencySynbol();

    if (sheet) {
        financials.ReportName()->setText(balanceSheetCaption(*period));
        financials.Statement()->setColumnAlignmentOffset(4, -35);
        progress.activity(QStringLiteral("Selecting transactions for the balance sheet report..."));
        const BalanceSheetReport result =
            balanceSheetReport(list, *period, currency, progress.from(collected));
        financials.Statement()->AddRows(result.rows);
        // The progress window goes before the statement comes to the front, and the message about
        // unread dates comes last because it is placed over the shown statement.
        progress.close();
        showFinancials(financials);
        tellUnreadDates(financials, unreadStatementDates(data, list));
    } else {
        const TrialBalanceReport result = trialBalanceReport(list, *period, choice->yearToDate,
                                                             currency, progress.from(collected));
        financials.Statement()->AddRows(result.rows);
        // The trial balance's caption comes from its own pass, so it can be set only after the
        // figures are done, unlike the balance sheet's.
        financials.ReportName()->setText(result.caption);
        progress.close();
        // The pass decides whether there is a statement to show; if not, the window is filled but
        // not brought up.
        if (result.show)
            showFinancials(financials);
        // "All" counts every row; a period leaves out those it cannot place.
        if (!period->allDates())
            tellUnreadDates(financials, unreadStatementDates(data, list));
    }
    // Back to the lone placeholder at index 0, whatever the passes did in between.
    reportRows = QStringList{QString()};
    closeReportDialog();
}

} // namespace

void trialBalance(LedgerData& books, QStringList& reportRows, QWidget* mainWindow)
{
    runStatement(books, reportRows, mainWindow, StatementKind::TrialBalance);
}

void balanceSheet(LedgerData& books, QStringList& reportRows, QWidget* mainWindow)
{
    runStatement(books, reportRows, mainWindow, StatementKind::BalanceSheet);
}

// Needs no period and shows no progress, so it does not go through runStatement(). Only the Cash
// journal counts here: when it is empty the reconcilement is refused, even if other journals hold
// rows.
void bankReconcilement(const LedgerData& books, QWidget* mainWindow)
{
    const JournalModel& bank = books.journal(JournalKind::Cash);
    if (bank.rowCount() == 0) {
        showNoTransactions(mainWindow);
        return;
    }
    // This is the overload that takes a journal and a currency and works out the figures; it runs
    // before the window is touched.
    const BankReconcilement result =
        bankReconcilement(bank, ReportHost::instance().currencySynbol());
    Financials& financials = Financials::instance();
    // The window is a shared instance and may still hold another statement's rows, to which
    // AddRows() below would otherwise add.
    financials.Statement()->DeleteAllRows();
    financials.Statement()->setHeading(QStringLiteral("Date\tDescription\tRef\t \t "),
                                       {QString(), QString(), QString(),
                                        QStringLiteral("Outstanding check"),
                                        QStringLiteral("Balance")});
    financials.EntityField()->setText(field(books.entityData, 1, u'\t'));
    financials.ReportName()->setText(result.caption);
    financials.TheReport = QStringLiteral("Bank Reconcilement");
    financials.setWindowTitle(QStringLiteral("Bank Reconcilement"));
    financials.Statement()->AddRows(result.rows);
    showFinancials(financials);
}

} // namespace vostan
