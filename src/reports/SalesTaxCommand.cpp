// The main window's sales tax report: refuses an empty ledger, asks for the
// period, prepares the statement window and fills it with the summary and
// the two sections the plain report computes.
#include "books/LedgerData.h"
#include "core/Text.h"
#include "dialogs/ReportError.h"
#include "reports/Financials.h"
#include "reports/ReportHost.h"
#include "reports/ReportTable.h"
#include "reports/SalesTax.h"
#include "reports/SalesTaxDialog.h"
#include "reports/StatementFront.h"
#include "reports/StatementPeriod.h"
#include "reports/StatementRows.h"
#include "reports/UnreadDates.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace vostan {

// Runs one report from the dialog to the shown statement. The dialog hides itself when answered
// but stays alive, because its fields are read until the lines are built; each way out after it
// has been shown therefore ends in closeDialog.
void salesTax(LedgerData& ledger, QWidget* mainWindow)
{
    if (noTransactions(ledger)) {
        showNoTransactions(mainWindow);
        return;
    }
    SalesTaxDialog& dialog = SalesTaxDialog::instance();
    dialog.setWindowTitle(QStringLiteral("Sales Tax Report"));
    dialog.bindYear(ledger.selectedYear,
                    statementYear(ledger.selectedYear, lastBankDate(ledger), QDate::currentDate()));
    dialog.showModal(mainWindow);
    const auto closeDialog = [] {
        if (SalesTaxDialog::isOpen())
            SalesTaxDialog::instance().close();
    };
    // Anything but "Report" ends the command, including an empty ButtonPressed, before the
    // statement window is prepared.
    if (!sameText(dialog.ButtonPressed, u"Report")) {
        closeDialog();
        return;
    }

    const QString name = QStringLiteral("Sales Tax Report");
    Financials& financials = prepareFinancials(ledger, name, kSalesTaxHeadings);
    // The year comes from the label's text, so it is the year the user saw in the dialog.
    const TaxPeriod period = taxPeriod(dialog.TimePeriod, dialog.ReportYear()->text(),
                                       dialog.StartDate()->text(), dialog.EndDate()->text());
    const QString taxAccount = taxAccountOf(ledger.InvoiceAccts);

    StatementProgress progress(QStringLiteral("Sorting transactions for the sales tax report..."),
                               statementItemCount(ledger));
    progress.activity(QStringLiteral("Selecting transactions for the sales tax report..."));
    // The unread list is moved out of rows before rows itself is moved into salesTaxLines; in the
    // other order it would be lost.
    TaxRows rows = selectTaxRows(ledger, taxAccount, period);
    // Zero means the year label gave no usable number. This applies to date ranges too, and stops
    // before lines are added to the statement.
    if (period.taxYear == 0) {
        ReportError::instance().showWithoutWaiting(mainWindow);
        progress.close();
        closeDialog();
        return;
    }
    // The rows whose dates do not read were found on the selection's walk.
    const std::vector<UnreadDate> unread = std::move(rows.unread);
    financials.ReportName()->setText(salesTaxCaption(period));
    financials.Statement()->AddRows(salesTaxLines(std::move(rows), period,
                                                  dialog.IncludeDetail()->isChecked(),
                                                  ReportHost::instance().currencySynbol()));
    progress.close();
    showFinancials(financials);
    // Told after the statement is shown, with that window passed along.
    tellUnreadDates(financials, unread);
    closeDialog();
}

} // namespace vostan
