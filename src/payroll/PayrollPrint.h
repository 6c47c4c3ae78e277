#pragma once
// Printing queued paychecks: the run shared by the check drawer and the
// "Paychecks to Print" window, and that window itself (created hidden,
// with its own list of the paychecks dropped on it).
#include "payables/PrintQueueWindow.h"
#include "platform/OneInstance.h"

#include <QPointer>

namespace vostan {

struct LedgerData;

// Prints the paycheck of a queued item: the pay entry with the item's date,
// reference and employee, its year-to-date figures and both pay-advice
// stubs, at the places of the ledger's check and paycheck layouts.  When no
// pay entry matches (it was deleted or changed after it was queued), says
// so and prints nothing.  True when the paycheck was printed; false too
// when the print dialog was cancelled.
bool printPaycheckOf(LedgerData& books, const PrintQueueItem& item, QWidget* parent);

// Prints the queued paycheck of drawer row `row` (queue position row + 1)
// and, once printed, takes it off the queue: the counter shows the
// paychecks left (the dot hides at none) and the ledger is marked changed.
// The counter and the dot are the main window's, when one is open.
// With no row selected (row below 0), shows "Please select a check in the
// drawer to print.".  A paycheck whose print was cancelled stays queued.
bool printQueuedPaycheck(LedgerData& books, int row, QWidget* parent);

class PayrollPrint : public PrintQueueWindow, public OneInstance<PayrollPrint> {
    Q_OBJECT
public:
    // A payroll journal row dropped on the list ("fromPayJnl", date, name
    // and reference, TAB-separated) is queued while the payroll journal
    // is shown.
    void PrintBin_DropObject(const QString& text) override;
    void Print_Action() override;
    void BevelButton1_Action() override;

protected:
    QStringList LedgerData::*queue() const override;

private:
    friend class OneInstance<PayrollPrint>;
    PayrollPrint();
};

} // namespace vostan
