// The main window's receivables and payables reports: the options dialog,
// the rows of the four journals, and the report the options ask for, in the
// statement window (summaries), the transaction report window (listing) or
// on the printer (monthly statements).
#include "books/LedgerData.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "dialogs/FindMessage.h"
#include "platform/DialogSeam.h"
#include "reports/AccrualQuery.h"
#include "reports/Accruals.h"
#include "reports/Financials.h"
#include "reports/ReportHost.h"
#include "reports/ReportTable.h"
#include "reports/ReportWindow.h"
#include "reports/StatementFront.h"
#include "reports/UnreadDates.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace vostan {

namespace {

const QString kListingHeadings = QStringLiteral("Date\tJournal\tRef\t \t%1\tPayments\tBalance");
const QString kListingWidths = QStringLiteral("12%,20%,15%,2%,17%,17%,17%");

QString titleOf(AccrualKind kind)
{
    return kind == AccrualKind::Receivables ? QStringLiteral("Accounts Receivable")
                                            : QStringLiteral("Accounts Payable");
}

QString reportOf(AccrualKind kind)
{
    return kind == AccrualKind::Receivables ? QStringLiteral("Receivables")
                                            : QStringLiteral("Payables");
}

// The transaction report window emptied and named for a receivables or
// payables list.
ReportWindow& prepareReportWindow(const LedgerData& books, AccrualKind kind)
{
    ReportWindow& report = ReportWindow::instance();
    report.hide();
    report.TheReport = reportOf(kind);
    report.setWindowTitle(titleOf(kind));
    report.StaticText2()->setText(field(books.entityData, 1, kTab));
    report.ReportList()->setHeading(kListingHeadings.arg(
        kind == AccrualKind::Receivables ? QStringLiteral("Invoices") : QStringLiteral("Orders")));
    report.ReportList()->setColumnWidths(kListingWidths);
    report.ReportList()->setColumnAlignment(6, Qt::AlignRight);
    return report;
}

void runListing(const LedgerData& books, const ReportOrder& rows, AccrualKind kind,
                const AccrualOptions& options)
{
    ReportWindow& report = prepareReportWindow(books, kind);
    report.QueryDef()->setText(options.name);
    report.ReportList()->DeleteAllRows();
    report.mailAsStatement = kind == AccrualKind::Receivables && options.asBilling;
    const AccrualListing listing =
        accrualListing(rows, kind, reservedAccount(books, kind), options.name,
                       ReportHost::instance().currencySynbol());
    report.ReportList()->AddRows(listing.rows);
    report.CashBalance()->setText(listing.balance);
    report.show();
    report.raise();
}

Financials& runSummary(const LedgerData& books, const ReportOrder& rows, AccrualKind kind)
{
    Financials& financials = Financials::instance();
    financials.hide();
    financials.TheReport = reportOf(kind);
    financials.setWindowTitle(titleOf(kind));
    financials.EntityField()->setText(field(books.entityData, 1, kTab));
    financials.ReportName()->setText(accrualSummaryCaption(books, kind));
    financials.Statement()->DeleteAllRows();
    financials.Statement()->setHeading(
        kind == AccrualKind::Receivables
            ? QStringLiteral(" \tCustomer\tInvoices\tPayments\tBalance")
            : QStringLiteral(" \tVendor\tOrders\tPayments\tBalance"));
    financials.Statement()->AddRows(accrualSummary(rows, kind, reservedAccount(books, kind),
                                                   ReportHost::instance().currencySynbol()));
    return financials;
}

// One statement of account for every customer of the summary who owes
// something at the end of the statement month, printed as one series: the
// first asks for the printer, the others follow it, and a cancelled dialog
// ends the series.  Statements the printer could not take are named in one
// message at the end, never passed over in silence.
void runStatements(const LedgerData& books, QWidget& window, const ReportOrder& rows,
                   const Financials& financials, const AccrualOptions& options)
{
    ReportWindow& report = prepareReportWindow(books, AccrualKind::Receivables);
    report.mailAsStatement = true;
    report.beginStatementRun();
    const QString account = reservedAccount(books, AccrualKind::Receivables);
    const QString currency = ReportHost::instance().currencySynbol();
    const ReportRows& summary = financials.Statement()->model().rows();
    QStringList unprinted;
    // The summary's last row holds its totals, no customer.
    for (qsizetype i = 0; i + 1 < summary.size(); ++i) {
        if (!report.batchprint)
            break;
        const QString name = cellOf(summary[i], 1);
        const CustomerStatement statement =
            customerStatement(rows, account, name, static_cast<int>(options.reportMonth),
                              static_cast<int>(options.reportYear), currency);
        if (!statement.owed())
            continue;
        report.QueryDef()->setText(name);
        report.ReportList()->DeleteAllRows();
        report.ReportList()->AddRows(statement.rows);
        if (report.printReceivables() == PrintOutcome::Failed)
            unprinted << name;
    }
    const bool cancelled = !report.batchprint;
    // A report printed from the window later asks for its printer again.
    report.endStatementRun();
    if (!unprinted.isEmpty()) {
        platform::DialogSeam::instance().message(
            &window, QStringLiteral("These statements could not be printed:"),
            unprinted.join(QStringLiteral(", ")));
    }
    // A statement places its rows by month: rows whose dates do not read
    // are in none, and the user is told which.
    if (!cancelled)
        tellUnreadDates(window, unreadAccrualDates(books, AccrualKind::Receivables));
}

} // namespace

void accountsReceivable(LedgerData& books, QStringList& reportRows, QWidget* mainWindow)
{
    if (books.InvoiceAccts.isEmpty()) {
        showFindMessage(
            mainWindow,
            QStringLiteral(
                "This file is new and no receivables transactions have been added to it."));
        return;
    }
    AccrualOptions options;
    AccrualQuery& dialog = AccrualQuery::instance();
    dialog.ledger = &books;
    dialog.Event_Open(books.selectedYear);
    dialog.accrualType = QStringLiteral("Receivables");
    dialog.setWindowTitle(QStringLiteral("Accounts Receivable"));
    dialog.showModal(mainWindow);
    if (dialog.ButtonPressed == u"Report") {
        if (!dialog.PopupMenu2()->isEnabled()) {
            options.summary = true;
            options.name = QStringLiteral("All");
            options.printStatements = dialog.printStatements()->isChecked();
            options.reportMonth = dialog.reportMonth;
            options.reportYear = static_cast<qint64>(plainValue(dialog.ReportYear()->text()));
        } else if (dialog.PopupMenu2()->currentText() != u"-") {
            options.name = dialog.PopupMenu2()->currentText();
            options.asBilling = dialog.asBilling()->isChecked();
        }
    }
    dialog.close();

    const ReportOrder rows = gatherAccrualRows(books, AccrualKind::Receivables);
    if (options.summary) {
        Financials& financials = runSummary(books, rows, AccrualKind::Receivables);
        if (options.printStatements)
            runStatements(books, *mainWindow, rows, financials, options);
        else
            showFinancials(financials);
    } else if (!options.name.isEmpty()) {
        runListing(books, rows, AccrualKind::Receivables, options);
    }
    reportRows = QStringList{QString()};
}

void accountsPayable(LedgerData& books, QStringList& reportRows, QWidget* mainWindow)
{
    if (books.PurchaseAccts.isEmpty()) {
        showFindMessage(
            mainWindow,
            QStringLiteral("This file is new and no transactions have been added to it."));
        return;
    }
    AccrualOptions options;
    PayablesQuery& dialog = PayablesQuery::instance();
    dialog.ledger = &books;
    dialog.accrualType = QStringLiteral("Payables");
    dialog.setWindowTitle(QStringLiteral("Accounts Payable"));
    dialog.showModal(mainWindow);
    if (dialog.ButtonPressed == u"Report") {
        if (!dialog.PopupMenu2()->isEnabled()) {
            options.summary = true;
            options.name = QStringLiteral("All");
        } else if (dialog.PopupMenu2()->currentText() != u"-")
            options.name = dialog.PopupMenu2()->currentText();
    }
    dialog.close();

    const ReportOrder rows = gatherAccrualRows(books, AccrualKind::Payables);
    if (options.summary)
        showFinancials(runSummary(books, rows, AccrualKind::Payables));
    else if (!options.name.isEmpty())
        runListing(books, rows, AccrualKind::Payables, options);
    reportRows = QStringList{QString()};
}

} // namespace vostan
