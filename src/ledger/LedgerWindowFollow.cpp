// The main window following the kept changes of the books: whichever window
// posted, the journal lists show a row put in at their end, the balance
// shows the bank journal as it now stands, the bills icon counts the bills
// still pending, and a visible price list shows the prices waiting to be
// saved.
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PayrollList.h"
#include "platform/DialogSeam.h"
#include "sales/PriceList.h"
#include "sales/PriceListCommands.h"
#include "sales/rehashPrices.h"

namespace vostan {

namespace {

// A list whose rows were put in at the end of its model shows the last.
void showLastAdded(QAbstractItemView* list, const RowChanges& rows)
{
    QAbstractItemModel* model = list ? list->model() : nullptr;
    const int count = model ? model->rowCount() : 0;
    if (count <= 0 || rows.added.empty() || rows.added.back() != count - 1)
        return;
    // The list lays out the rows it was just told of first, or it scrolls
    // within the rows it had.
    list->doItemsLayout();
    list->scrollTo(model->index(count - 1, 0));
}

} // namespace

bool LedgerWindow::loadPriceList()
{
    return vostan::loadPriceList(data(), rehashPrices1(), this);
}

void LedgerWindow::followBooks(const LedgerChanges& changes)
{
    for (JournalKind kind : kJournalKinds)
        showLastAdded(journalList(kind), changes.journal(kind));
    showLastAdded(m_payJnl, changes.payroll);
    if (changes.balances)
        refreshBalance();
    if (changes.records)
        setUnpaidBillsIndicator(unpaidBillCount());
    if (changes.prices)
        if (PriceList* prices = PriceList::current(); prices && prices->isVisible())
            if (!loadPriceList())
                platform::DialogSeam::instance().message(this, QStringLiteral("Oops."), QString());
}

} // namespace vostan
