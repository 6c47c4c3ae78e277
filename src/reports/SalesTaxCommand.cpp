// The main window's sales tax report: refuses an empty ledger, asks for the
// period, prepares the statement window and fills it with the summary and
// the two sections the plain report computes.
#include "core/Text.h"
#include "dialogs/ReportError.h"
#include "ledger/LedgerWindow.h"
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

void LedgerWindow::salesTax()
{
    if (noTransactions()) {
        showNoTransactions(this);
        return;
    }
    SalesTaxDialog& dialog = SalesTaxDialog::instance();
    dialog.setWindowTitle(QStringLiteral("Sales Tax Report"));
    dialog.bindYear(selectedYear(),
                    statementYear(selectedYear(), lastBankDate(data()), QDate::currentDate()));
    dialog.showModal(this);
    const auto closeDialog = [] {
        if (SalesTaxDialog::isOpen())
            SalesTaxDialog::instance().close();
    };
    if (!sameText(dialog.ButtonPressed, u"Report")) {
        closeDialog();
        return;
    }

    const LedgerData& ledger = data();
    const QString name = QStringLiteral("Sales Tax Report");
    Financials& financials = prepareFinancials(*this, name, kSalesTaxHeadings);
    const TaxPeriod period = taxPeriod(dialog.TimePeriod, dialog.ReportYear()->text(),
                                       dialog.StartDate()->text(), dialog.EndDate()->text());
    const QString taxAccount = taxAccountOf(ledger.InvoiceAccts);

    StatementProgress progress(QStringLiteral("Sorting transactions for the sales tax report..."),
                               statementItemCount(ledger));
    progress.activity(QStringLiteral("Selecting transactions for the sales tax report..."));
    TaxRows rows = selectTaxRows(ledger, taxAccount, period);
    if (period.taxYear == 0) {
        ReportError::instance().showWithoutWaiting(this);
        progress.close();
        closeDialog();
        return;
    }
    financials.ReportName()->setText(salesTaxCaption(period));
    financials.Statement()->AddRows(salesTaxLines(std::move(rows), period,
                                                  dialog.IncludeDetail()->isChecked(),
                                                  ReportHost::instance().currencySynbol()));
    progress.close();
    showFinancials(financials);
    static constexpr JournalKind kTaxJournals[] = {JournalKind::Sales, JournalKind::Purchases,
                                                   JournalKind::Retail, JournalKind::General};
    tellUnreadDates(financials, unreadDates(data(), kTaxJournals));
    closeDialog();
}

} // namespace vostan
