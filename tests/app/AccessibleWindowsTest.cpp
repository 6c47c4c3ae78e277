// Every window the menus open, as a screen reader finds it: a named frame or
// dialog whose controls all have names and roles and whose buttons act.
#include "BookkeepingFixture.h"

#include "support/AccessibleTree.h"

#include <QMenu>
#include <QSet>

using namespace vostan;

namespace {

class AccessibleWindowsTest : public test::BookkeepingFixture {
protected:
    QSet<QWidget*> shownWindows() const
    {
        QSet<QWidget*> shown;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && !qobject_cast<QMenu*>(w) && w->windowType() != Qt::Popup &&
                w->windowType() != Qt::ToolTip)
                shown.insert(w);
        }
        return shown;
    }
};

} // namespace

TEST_F(AccessibleWindowsTest, WindowsOpenedFromTheMenusCanBeReadAndDriven)
{
    // The sales and purchase forms want a ledger on disk.
    saveAs(folder.path(QStringLiteral("Books.ldg")));
    QStringList faults = test::accessibilityFaults(&main());
    // The accounts the sales and purchase forms ask for first, read and
    // accepted as they come.
    auto readThenAccept = [&faults] {
        const auto ok = test::DialogResponder::pressButton(QStringLiteral("OK"));
        return test::DialogResponder::act(
            [&faults, ok](QDialog& dialog) {
                faults << test::accessibilityFaults(&dialog);
                return ok.act(dialog);
            },
            QStringLiteral("read, then OK"));
    };
    for (const char* item : {"LedgerChart", "LedgerJobList", "LedgerPrices", "EntryCash",
                             "EntryReceipts", "EntryInvoice", "EntryFolio", "EntryPurchase",
                             "EntryGeneral", "EntryPayroll", "HelpAccountChartBuilder"}) {
        const QSet<QWidget*> before = shownWindows();
        if (qstrcmp(item, "EntryReceipts") == 0 || qstrcmp(item, "EntryPurchase") == 0)
            responder.queue(readThenAccept());
        choose(QString::fromLatin1(item));
        for (QWidget* w : shownWindows() - before)
            faults << test::accessibilityFaults(w);
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}
