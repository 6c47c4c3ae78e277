// The main window's statements: the trial balance, the balance sheet and the
// bank reconcilement, written into the statement window, and the choice of
// balance under the journals.  The figures come from the plain walks beside
// this file; here the period is asked for, progress shown and the window
// filled.
#include "app/App.h"
#include "core/Text.h"
#include "dialogs/FindMessage.h"
#include "dialogs/Progress.h"
#include "ledger/LedgerWindow.h"
#include "reports/BalanceSheet.h"
#include "reports/BankReconcile.h"
#include "reports/Financials.h"
#include "reports/ReportDialog.h"
#include "reports/ReportHost.h"
#include "reports/ReportTable.h"
#include "reports/StatementRows.h"
#include "reports/TrialBalance.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <climits>

namespace vostan {
namespace {

const QString kNoTransactions =
    QStringLiteral("This file is new and no transactions have been added to it.");

bool progressShown()
{
    const App* app = App::running();
    return app && app->progressFlag;
}

void showNoTransactions(QWidget* parent)
{
    FindMessage& message = FindMessage::instance();
    message.StaticText1()->setText(kNoTransactions);
    message.showModal(parent);
}

// The progress window of a statement: the activity line, the count line and
// a bar that runs to twice the item count, the collecting moving it through
// the first half and the statement's pass through the second.
class StatementProgress {
public:
    StatementProgress(const QString& activity, qint64 items) : m_shown(progressShown())
    {
        if (!m_shown)
            return;
        Progress& progress = Progress::instance();
        progress.StaticText1()->setText(activity);
        progress.StaticText2()->setText(
            QStringLiteral("Processing a total of %1 items.").arg(items));
        progress.setMaximum(static_cast<int>(std::min<qint64>(2 * items, INT_MAX)));
        progress.showWithoutWaiting();
    }
    void activity(const QString& text)
    {
        if (!m_shown)
            return;
        Progress::instance().StaticText1()->setText(text);
        Progress::instance().repaint();
    }
    void value(qint64 done)
    {
        if (!m_shown)
            return;
        Progress::instance().setValue(done);
        Progress::instance().redrawBar();
    }
    std::function<void(qint64)> from(qint64 start)
    {
        if (!m_shown)
            return {};
        return [this, start](qint64 done) { value(start + done); };
    }
    void close()
    {
        if (m_shown && Progress::isOpen())
            Progress::instance().close();
    }

private:
    bool m_shown;
};

// What the period dialog handed back; nullopt when the user cancelled.
struct PeriodChoice {
    QString timePeriod;
    bool yearToDate = false;
};

std::optional<PeriodChoice> askPeriod(LedgerWindow& window, StatementKind kind)
{
    ReportDialog& dialog = ReportDialog::instance();
    const bool sheet = kind == StatementKind::BalanceSheet;
    dialog.setWindowTitle(sheet ? QStringLiteral("Balance Sheet")
                                : QStringLiteral("Trial Balance"));
    dialog.bindYear(window.selectedYear());
    // The balance sheet stands at one month's end: no "All", no cumulation.
    if (sheet)
        dialog.RadioButton1()->setEnabled(false);
    dialog.RadioButton2()->click();
    if (sheet)
        dialog.YTDbox()->setEnabled(false);
    dialog.showModal(&window);
    if (dialog.ButtonPressed != u"Report")
        return std::nullopt;
    return PeriodChoice{dialog.TimePeriod, dialog.YTDbox()->isChecked()};
}

void closeReportDialog()
{
    if (ReportDialog::isOpen())
        ReportDialog::instance().close();
}

Financials& prepareFinancials(LedgerWindow& window, const QString& kind, const QString& headings)
{
    Financials& financials = Financials::instance();
    financials.setWindowTitle(kind);
    financials.Statement()->DeleteAllRows();
    financials.TheReport = kind;
    financials.EntityField()->setText(field(window.entityData(), 1, u'\t'));
    financials.Statement()->setHeading(headings);
    return financials;
}

void showFinancials(Financials& financials)
{
    financials.show();
    financials.raise();
    financials.activateWindow();
}

QString lastBankDate(const LedgerData& data)
{
    const JournalModel& bank = data.journal(JournalKind::Cash);
    return bank.rowCount() > 0 ? bank.row(bank.rowCount() - 1).cell(Col::Date) : QString();
}

void runStatement(LedgerWindow& window, StatementKind kind)
{
    const LedgerData& data = window.data();
    if (window.noTransactions()) {
        showNoTransactions(&window);
        return;
    }

    const bool sheet = kind == StatementKind::BalanceSheet;
    const std::optional<PeriodChoice> choice = askPeriod(window, kind);
    if (!choice) {
        closeReportDialog();
        if (sheet)
            window.reportArray() = QStringList{QString()};
        return;
    }

    const QString name = sheet ? QStringLiteral("Balance Sheet") : QStringLiteral("Trial Balance");
    Financials& financials =
        prepareFinancials(window, name,
                          sheet ? QStringLiteral("Account\tTitle\t \t \t ")
                                : QStringLiteral("Account\tTitle\tDebits\tCredits\tBalance"));
    const int year = statementYear(window.selectedYear(), lastBankDate(data), QDate::currentDate());
    const std::optional<StatementPeriod> period = statementPeriod(kind, choice->timePeriod, year);
    if (!period) {
        closeReportDialog();
        return;
    }

    const qint64 items = statementItemCount(data);
    const QString report =
        sheet ? QStringLiteral("balance sheet") : QStringLiteral("trial balance");
    StatementProgress progress(
        QStringLiteral("Sorting transactions for the %1 report...").arg(report), items);
    if (!sheet)
        progress.activity(QStringLiteral("Selecting transactions for the trial balance report..."));
    window.reportArray() = QStringList{QString()};
    const StatementWorkList list = collectStatementRows(data, progress.from(0));
    const qint64 collected = static_cast<qint64>(list.entries.size());
    const QString currency = ReportHost::instance().currencySynbol();

    if (sheet) {
        financials.ReportName()->setText(balanceSheetCaption(*period));
        financials.Statement()->setColumnAlignmentOffset(4, -35);
        progress.activity(QStringLiteral("Selecting transactions for the balance sheet report..."));
        const BalanceSheetReport result =
            balanceSheetReport(list, *period, currency, progress.from(collected));
        financials.Statement()->AddRows(result.rows);
        progress.close();
        showFinancials(financials);
    } else {
        const TrialBalanceReport result = trialBalanceReport(list, *period, choice->yearToDate,
                                                             currency, progress.from(collected));
        financials.Statement()->AddRows(result.rows);
        financials.ReportName()->setText(result.caption);
        progress.close();
        if (result.show)
            showFinancials(financials);
    }
    window.reportArray() = QStringList{QString()};
    closeReportDialog();
}

} // namespace

bool LedgerWindow::noTransactions() const
{
    for (JournalKind journal : kJournalKinds)
        if (data().journal(journal).rowCount() > 0)
            return false;
    return true;
}

void LedgerWindow::trialBalance()
{
    runStatement(*this, StatementKind::TrialBalance);
}

void LedgerWindow::balanceSheet()
{
    runStatement(*this, StatementKind::BalanceSheet);
}

void LedgerWindow::bankReconcilement()
{
    const JournalModel& bank = data().journal(JournalKind::Cash);
    if (bank.rowCount() == 0) {
        showNoTransactions(this);
        return;
    }
    const BankReconcilement result =
        vostan::bankReconcilement(bank, ReportHost::instance().currencySynbol());
    Financials& financials = Financials::instance();
    financials.Statement()->DeleteAllRows();
    financials.Statement()->setHeading(QStringLiteral("Date\tDescription\tRef\t \t "));
    financials.EntityField()->setText(field(entityData(), 1, u'\t'));
    financials.ReportName()->setText(result.caption);
    financials.TheReport = QStringLiteral("Bank Reconcilement");
    financials.setWindowTitle(QStringLiteral("Bank Reconcilement"));
    financials.Statement()->AddRows(result.rows);
    showFinancials(financials);
}

void LedgerWindow::refreshBalance()
{
    if (BankButton()->isChecked())
        bankTotal();
    else
        cashTotal();
}

void LedgerWindow::BankButton_Action()
{
    refreshBalance();
}

} // namespace vostan
