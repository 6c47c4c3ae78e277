#include "payroll/PayrollPrint.h"
#include "payroll/PayCheck.h"

#include "app/App.h"
#include "core/Text.h"
#include "ledger/Canvas.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PayrollList.h"
#include "payables/CheckLayout.h"
#include "payables/CheckPrinter.h"
#include "payables/CheckWords.h"
#include "payroll/PayCheck.h"
#include "payroll/PaycheckTexts.h"
#include "platform/DialogSeam.h"

#include <QLabel>

namespace vostan {

namespace {

void say(QWidget* parent, const QString& text)
{
    platform::DialogSeam::instance().message(parent, text, QString());
}

bool refuseNoSelection(QWidget* parent)
{
    say(parent, QStringLiteral("Please select a check in the drawer to print."));
    return false;
}

bool payrollShown(const LedgerWindow& ledger)
{
    const QWidget* payroll = ledger.PayJnl();
    return payroll && payroll->isVisibleTo(payroll->window());
}

// After a paycheck left the queue: the counter shows the paychecks still
// queued and the dot stays, or the dot hides when `rowsLeft` is none.
void showPaychecksLeft(LedgerWindow& ledger, qsizetype rowsLeft)
{
    if (rowsLeft == 0) {
        ledger.TheDot()->setVisible(false);
    } else {
        ledger.ChecksToPrint()->setText(QString::number(ledger.paycheckList().size() - 1));
        ledger.TheDot()->setVisible(true);
    }
}

} // namespace

bool printPaycheckOf(LedgerWindow& ledger, const PrintQueueItem& item, QWidget* parent)
{
    LedgerData& data = ledger.data();
    const PaycheckScan scan =
        scanPayroll(data.PayJnl, PaycheckQuery{item.date, item.reference, item.description});
    if (scan.entry < 0) {
        say(parent, QStringLiteral("The pay entry of this paycheck is no longer in the payroll "
                                   "journal: it was deleted or changed after it was queued."));
        return false;
    }
    if (!printableAmount(data.PayJnl.at(scan.entry).value(11))) {
        say(parent, unprintableAmountMessage());
        return false;
    }
    PaycheckSources sources;
    sources.employees = data.Personnel.Data;
    sources.payPrefs = data.Personnel.PayPrefs;
    sources.benefitsTitle =
        ledger.getAccountTitle(field(data.PayAccruals, 4, kTab), QStringLiteral("Benefits"));
    sources.advancesTitle =
        ledger.getAccountTitle(field(data.PayAccruals, 5, kTab), QStringLiteral("Advances"));
    const PaycheckTexts texts = paycheckTexts(data.PayJnl.at(scan.entry), scan.sums, sources);
    const App* app = App::running();
    return printPaycheck(texts, paycheckPlaces(data.checkLayout, data.paycheckLayout),
                         app ? app->preferences().PageSetup : QString(), parent);
}

bool printQueuedPaycheck(LedgerWindow& ledger, int row, QWidget* parent)
{
    QStringList& queue = ledger.paycheckList();
    if (row < 0 || row + 1 >= queue.size())
        return refuseNoSelection(parent);
    if (!printPaycheckOf(ledger, PrintQueueItem::parse(queue.at(row + 1)), parent))
        return false;
    ledger.data().changeRecords(
        [row](LedgerData& data) { removeDrawerItem(data.paycheckList, row); });
    showPaychecksLeft(ledger, queue.size() - 1);
    return true;
}

// ---------------------------------------------------------------------------
// The "Paychecks to Print" window

PayrollPrint::PayrollPrint()
    : PrintQueueWindow(QStringLiteral("PayrollPrint"), QStringLiteral("Paychecks to Print"),
                       QStringLiteral("Payroll To Print"), QStringLiteral("Paychecks to print"),
                       false)
{
}

QStringList& PayrollPrint::queueOf(LedgerData& books) const
{
    return books.paycheckList;
}

void PayrollPrint::PrintBin_DropObject(const QString& text)
{
    LedgerWindow* ledger = LedgerWindow::current();
    if (!ledger || text.isEmpty() || !payrollShown(*ledger))
        return;
    PrintQueueItem item;
    item.date = field(text, 2, kTab);
    item.reference = field(text, 4, kTab);
    item.description = field(text, 3, kTab);
    queueItem(ledger->data(), item);
}

void PayrollPrint::BevelButton1_Action()
{
    showPaycheckTemplate();
}

void PayrollPrint::Print_Action()
{
    const int row = selectedRow();
    if (row < 0) {
        refuseNoSelection(this);
        return;
    }
    LedgerWindow* ledger = LedgerWindow::current();
    if (ledger && printPaycheckOf(*ledger, queuedItem(row), this))
        takeRow(row);
}

} // namespace vostan
