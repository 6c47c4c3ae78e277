// The main window's income statement: asks for the period, prepares the
// statement window, and fills it with the lines the plain walk beside this
// file writes.
#include "books/LedgerData.h"
#include "reports/Financials.h"
#include "reports/IncomeStatement.h"
#include "reports/ReportDialog.h"
#include "reports/ReportHost.h"
#include "reports/ReportTable.h"
#include "reports/StatementFront.h"
#include "reports/StatementPeriod.h"
#include "reports/StatementRows.h"
#include "reports/UnreadDates.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

namespace vostan {
void incomeStatement(LedgerData& data, QStringList& reportRows, QWidget* mainWindow)
{
    if (noTransactions(data)) {
        showNoTransactions(mainWindow);
        return;
    }

    ReportDialog& dialog = ReportDialog::instance();
    dialog.setWindowTitle(QStringLiteral("Income Statement"));
    dialog.bindYear(data.selectedYear,
                    statementYear(data.selectedYear, lastBankDate(data), QDate::currentDate()));
    dialog.RadioButton2()->click();
    dialog.showModal(mainWindow);
    // Any other way out of the dialog ends here, before the statement window is prepared or
    // reportRows is changed; the dialog is closed on this path too.
    if (dialog.ButtonPressed != u"Report") {
        closeReportDialog();
        return;
    }

    const QString name = QStringLiteral("Income Statement");
    Financials& financials =
        prepareFinancials(data, name, QStringLiteral("Account\tTitle\t \t \t "),
                          {QString(), QString(), QStringLiteral("Amount"), QStringLiteral("Total"),
                           QStringLiteral("Percent of net revenue")});

    const qint64 items = statementItemCount(data);
    StatementProgress progress(
        QStringLiteral("Sorting transactions for the income statement report..."), items);

    // The year is settled again after the dialog returns, from data.selectedYear as it stands now,
    // not from the value handed to bindYear before the dialog was shown.
    const int year = statementYear(data.selectedYear, lastBankDate(data), QDate::currentDate());
    const IncomePeriod period = incomePeriod(dialog.TimePeriod, dialog.YTDbox()->isChecked(), year);
    progress.activity(QStringLiteral("Selecting transactions for the income statement report..."));
    financials.ReportName()->setText(incomeCaption(period));
    financials.Statement()->setColumnAlignmentOffset(4, -35);

    // Progress counts on from items: the walk reports items plus the rows read so far, at the
    // first row and then after every 4096, selected or not. With 500 items it reports 500, then
    // 4596.
    financials.Statement()->AddRows(incomeStatementLines(
        data, period, ReportHost::instance().currencySynbol(), progress.from(0), items));

    reportRows = QStringList{QString()};
    progress.close();
    showFinancials(financials);
    // Rows whose date text does not parse lie in no period, so their amounts are absent from the
    // statement; the user is told of them after it is shown.
    tellUnreadDates(financials, unreadDates(data, kStatementJournals));
    closeReportDialog();
}

} // namespace vostan
