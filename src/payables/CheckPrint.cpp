#include "payables/CheckPrint.h"

#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "payables/CheckDrawer.h"
#include "payables/CheckTemplate.h"

namespace vostan {

CheckPrint::CheckPrint()
    : PrintQueueWindow(QStringLiteral("CheckPrint"), QStringLiteral("Checks to Print"),
                       QStringLiteral("Checks To Print"), QStringLiteral("Checks to print"), true)
{
}

QStringList& CheckPrint::queueOf(LedgerWindow& ledger) const
{
    return ledger.checkList();
}

void CheckPrint::PrintBin_DropObject(const QString& text)
{
    LedgerWindow* ledger = LedgerWindow::current();
    if (!ledger)
        return;
    const std::optional<PrintQueueItem> item = checkOfDrop(*ledger, text);
    JnlBox* bank = ledger->Cash();
    if (!item || !bank->isVisibleTo(bank->window()))
        return;
    queueItem(*ledger, *item);
}

void CheckPrint::BevelButton1_Action()
{
    CheckTemplate& form = CheckTemplate::instance();
    form.show();
    form.raise();
    form.activateWindow();
}

void CheckPrint::Print_Action()
{
    LedgerWindow* ledger = LedgerWindow::current();
    if (!ledger)
        return;
    const int row = selectedRow();
    if (row < 0) {
        printQueuedCheck(*ledger, -1, this); // the message for no selection
        return;
    }
    if (printCheckOf(*ledger, queuedItem(row), this))
        takeRow(row);
}

} // namespace vostan
