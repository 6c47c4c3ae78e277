// The main window's income statement: asks for the period, prepares the
// statement window, and fills it with the lines the plain walk beside this
// file writes.
#include "accounts/ChartRows.h"
#include "app/App.h"
#include "core/Text.h"
#include "dialogs/FindMessage.h"
#include "dialogs/Progress.h"
#include "ledger/LedgerWindow.h"
#include "reports/Financials.h"
#include "reports/IncomeStatement.h"
#include "reports/ReportDialog.h"
#include "reports/ReportHost.h"
#include "reports/ReportTable.h"
#include "reports/StatementPeriod.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include <climits>

namespace vostan {
namespace {

bool progressShown()
{
    const App* app = App::running();
    return app && app->progressFlag;
}

QString lastBankDate(const LedgerData& data)
{
    const JournalModel& bank = data.journal(JournalKind::Cash);
    return bank.rowCount() > 0 ? bank.row(bank.rowCount() - 1).cell(Col::Date) : QString();
}

void closeReportDialog()
{
    if (ReportDialog::isOpen())
        ReportDialog::instance().close();
}

} // namespace

void LedgerWindow::incomeStatement()
{
    const LedgerData& data = this->data();
    if (noTransactions()) {
        FindMessage& message = FindMessage::instance();
        message.StaticText1()->setText(
            QStringLiteral("This file is new and no transactions have been added to it."));
        message.showModal(this);
        return;
    }

    ReportDialog& dialog = ReportDialog::instance();
    dialog.setWindowTitle(QStringLiteral("Income Statement"));
    dialog.bindYear(selectedYear());
    dialog.RadioButton2()->click();
    dialog.showModal(this);
    if (dialog.ButtonPressed != u"Report") {
        closeReportDialog();
        return;
    }

    Financials& financials = Financials::instance();
    financials.setWindowTitle(QStringLiteral("Income Statement"));
    financials.TheReport = QStringLiteral("Income Statement");
    financials.Statement()->DeleteAllRows();
    financials.EntityField()->setText(field(entityData(), 1, kTab));
    financials.Statement()->setHeading(QStringLiteral("Account\tTitle\t \t \t "));

    qint64 items = 0;
    for (JournalKind journal : kAccountJournals)
        items += data.journal(journal).rowCount();
    const bool progress = progressShown();
    if (progress) {
        Progress& window = Progress::instance();
        window.StaticText1()->setText(
            QStringLiteral("Sorting transactions for the income statement report..."));
        window.StaticText2()->setText(QStringLiteral("Processing a total of %1 items.").arg(items));
        window.setMaximum(static_cast<int>(std::min<qint64>(2 * items, INT_MAX)));
        window.showWithoutWaiting();
    }

    const int year = statementYear(selectedYear(), lastBankDate(data), QDate::currentDate());
    const IncomePeriod period = incomePeriod(dialog.TimePeriod, dialog.YTDbox()->isChecked(), year);
    if (progress) {
        Progress::instance().StaticText1()->setText(
            QStringLiteral("Selecting transactions for the income statement report..."));
        Progress::instance().repaint();
    }
    financials.ReportName()->setText(incomeCaption(period));
    financials.Statement()->setColumnAlignmentOffset(4, -35);

    std::function<void(qint64)> step;
    if (progress)
        step = [](qint64 done) {
            Progress::instance().setValue(done);
            Progress::instance().redrawBar();
        };
    financials.Statement()->AddRows(
        incomeStatementLines(data, period, ReportHost::instance().currencySynbol(), step, items));

    reportArray() = QStringList{QString()};
    if (progress && Progress::isOpen())
        Progress::instance().close();
    financials.show();
    financials.raise();
    financials.activateWindow();
    closeReportDialog();
}

} // namespace vostan
