#include "payables/CheckPrint.h"

#include "app/MainWindowHost.h"
#include "books/LedgerTransaction.h"
#include "books/OpenBooks.h"
#include "payables/CheckDrawer.h"
#include "payables/CheckTemplate.h"

namespace vostan {

CheckPrint::CheckPrint()
    : PrintQueueWindow(QStringLiteral("CheckPrint"), QStringLiteral("Checks to Print"),
                       QStringLiteral("Checks To Print"), QStringLiteral("Checks to print"), true)
{
}

QStringList LedgerData::*CheckPrint::queue() const
{
    return &LedgerData::checkList;
}

void CheckPrint::PrintBin_DropObject(const QString& text)
{
    LedgerData* books = openBooks();
    MainWindowHost* main = MainWindowHost::current();
    if (!books || !main)
        return;
    // A dropped bill is paid and its check queued in one change of the books.
    LedgerTransaction change(*books);
    const std::optional<PrintQueueItem> item = checkOfDrop(*books, text);
    // Only while the bank journal is on show, though a dropped bill is paid.
    if (item && main->journalShown(JournalKind::Cash))
        queueItem(change, *item);
    change.commit();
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
    LedgerData* books = openBooks();
    if (!books)
        return;
    const int row = selectedRow();
    if (row < 0) {
        printQueuedCheck(*books, -1, this); // the message for no selection
        return;
    }
    if (printCheckOf(*books, queuedItem(row), this))
        takeRow(row);
}

} // namespace vostan
