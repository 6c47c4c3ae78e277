/*
 * Prints queued paychecks, either by a row number or from the selection in the queue window. Both
 * ways meet in printPaycheckOf, which finds the pay entry again in the payroll journal, refuses
 * when it is gone or its net pay cannot be printed, and otherwise builds the texts and prints.
 * Only a successful print stores layout records and takes the item off the queue, so a refused or
 * cancelled paycheck stays there to be tried again.
 */
#include "payroll/PayrollPrint.h"
#include "payroll/PayCheck.h"

#include "accounts/Chart.h"
#include "app/App.h"
#include "app/MainWindowHost.h"
#include "books/LedgerTransaction.h"
#include "books/OpenBooks.h"
#include "core/Text.h"
#include "payables/CheckLayout.h"
#include "payables/CheckPrinter.h"
#include "payables/CheckWords.h"
#include "payroll/PaycheckLayout.h"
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

// After a paycheck left the queue: the counter shows the paychecks still
// queued and the dot stays, or the dot hides when `rowsLeft` is none.
void showPaychecksLeft(const LedgerData& books, qsizetype rowsLeft)
{
    MainWindowHost* host = MainWindowHost::current();
    if (!host)
        return;
    if (rowsLeft == 0) {
        host->setChecksToPrintDot(false);
    } else {
        // The first element of paycheckList is not a paycheck, so it is taken off the count: a
        // list of 4 shows 3.
        host->setChecksToPrintCount(books.paycheckList.size() - 1);
        host->setChecksToPrintDot(true);
    }
}

// The template window is the print form of every paycheck: printing closes
// it when it is open, and its close keeps the places the user gave the
// labels.
void closePrintForm()
{
    if (PayCheck* form = PayCheck::current())
        form->close();
}

// After a paycheck printed, the ledger holds the layout records that the
// print form's opening and closing leave: its design places where the
// ledger has none.
void keepPrintFormLayouts(LedgerData& data)
{
    // Both records are worked out from the ledger's present layouts before the transaction starts,
    // and each is written only when it differs from the stored one.
    const PaycheckLayout layout = openPaycheckLayout(data.checkLayout, data.paycheckLayout);
    const QString checkRecord =
        paycheckCheckRecord(layout.picturePath, layout.facePositions, data.checkLayout);
    const QString paycheckRecord = paycheckLayoutRecord(layout.stubPositions);
    LedgerTransaction books(data);
    if (checkLayoutChanged(data.checkLayout, checkRecord))
        books.putRecord(&LedgerData::checkLayout, checkRecord);
    if (checkLayoutChanged(data.paycheckLayout, paycheckRecord))
        books.putRecord(&LedgerData::paycheckLayout, paycheckRecord);
    books.commit();
}

} // namespace

bool printPaycheckOf(LedgerData& data, const PrintQueueItem& item, QWidget* parent)
{
    // A queue item holds only date, reference and name; the amounts come from the journal row as
    // it stands now, and the scan also gives the sums that the texts need.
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
    // Accrual fields 4 and 5 name the accounts that monthEntryLines credits for benefits and
    // advances, so the paycheck and the month's entry use the same account titles.
    sources.benefitsTitle =
        getAccountTitle(data, field(data.PayAccruals, 4, kTab), QStringLiteral("Benefits"));
    sources.advancesTitle =
        getAccountTitle(data, field(data.PayAccruals, 5, kTab), QStringLiteral("Advances"));
    const PaycheckTexts texts = paycheckTexts(data.PayJnl.at(scan.entry), scan.sums, sources);
    // Must come before paycheckPlaces reads the layouts below: closing the form stores the label
    // places, and a later close would print with the old ones.
    closePrintForm();
    const App* app = App::running();
    const bool printed = printPaycheck(texts, paycheckPlaces(data.checkLayout, data.paycheckLayout),
                                       app ? app->preferences().PageSetup : QString(), parent);
    // A cancelled print leaves the books as they were.
    if (printed)
        keepPrintFormLayouts(data);
    return printed;
}

bool printQueuedPaycheck(LedgerData& books, int row, QWidget* parent)
{
    const QStringList& queue = books.paycheckList;
    // Row r stands at element r + 1, so a list of 4 accepts rows 0 to 2. A list with no paychecks
    // refuses every row.
    if (row < 0 || row + 1 >= queue.size())
        return refuseNoSelection(parent);
    if (!printPaycheckOf(books, PrintQueueItem::parse(queue.at(row + 1)), parent))
        return false;
    editStoredRecord(books, &LedgerData::paycheckList,
                     [row](QStringList& queued) { removeDrawerItem(queued, row); });
    // `queue` refers to the ledger's own list, so this size is the one after the removal; 0 hides
    // the dot.
    showPaychecksLeft(books, queue.size() - 1);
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

QStringList LedgerData::*PayrollPrint::queue() const
{
    return &LedgerData::paycheckList;
}

// A drop is ignored without a message unless a ledger is open and the main window shows payroll,
// as the dragged text is read by the payroll list's columns: date in field 2, name in 3 and
// reference in 4.
void PayrollPrint::PrintBin_DropObject(const QString& text)
{
    const MainWindowHost* host = MainWindowHost::current();
    LedgerData* books = openBooks();
    if (!host || !books || text.isEmpty() || !host->payrollShown())
        return;
    PrintQueueItem item;
    item.date = field(text, 2, kTab);
    item.reference = field(text, 4, kTab);
    item.description = field(text, 3, kTab);
    LedgerTransaction change(*books);
    queueItem(change, item);
    change.commit();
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
    LedgerData* books = openBooks();
    // The row leaves the queue only after printPaycheckOf reports success.
    if (books && printPaycheckOf(*books, queuedItem(row), this))
        takeRow(row);
}

} // namespace vostan
