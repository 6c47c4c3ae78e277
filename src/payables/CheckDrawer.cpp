#include "payables/CheckDrawer.h"

#include "app/App.h"
#include "core/Text.h"
#include "ledger/Canvas.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "payables/CheckTemplate.h"
#include "platform/DialogSeam.h"

#include <QLabel>

namespace vostan {

bool printQueuedCheck(LedgerWindow& ledger, int row, QWidget* parent)
{
    QStringList& queue = ledger.checkList();
    const auto refuse = [parent] {
        platform::DialogSeam::instance().message(
            parent, QStringLiteral("Please select a check in the drawer to print."), QString());
        return false;
    };
    if (row < 0 || row + 1 >= queue.size())
        return refuse();
    const QString reference = PrintQueueItem::parse(queue.at(row + 1)).reference;
    const std::vector<JournalRow>& bank = ledger.Cash()->journal().rows();
    const int found = checkRowOf(bank, reference);
    if (found < 0)
        return refuse();

    CheckTemplate& form = CheckTemplate::instance();
    form.hide();
    const App* app = App::running();
    form.setCheckTexts(checkTextsOf(bank[static_cast<size_t>(found)],
                                    app ? app->currencySynbol : QStringLiteral("$ ")));
    const bool printed = form.printCheck();
    form.close();
    // A check whose print was cancelled has not been printed: it stays.
    if (!printed)
        return false;

    removeDrawerItem(queue, row);
    const qsizetype left = queue.size() - 1;
    ledger.ChecksToPrint()->setText(QString::number(left));
    if (left == 0)
        ledger.TheDot()->setVisible(false);
    ledger.setContentsChanged(true);
    ledger.saveIndication();
    return true;
}

} // namespace vostan
