#include "entry/EditPosted.h"

#include "core/Text.h"
#include "entry/EntryWindow.h"
#include "entry/Folio.h"
#include "entry/GenEntry.h"
#include "entry/Invoice.h"
#include "entry/Purchase.h"
#include "entry/Receipts.h"
#include "ledger/LedgerWindow.h"

#include <QLineEdit>
#include <QPushButton>

namespace vostan {

PostedEntryWindow postedEntryWindow(const QString& jnl)
{
    if (sameText(jnl, u"Bank"))
        return PostedEntryWindow::Bank;
    if (sameText(jnl, u"Sales"))
        return PostedEntryWindow::Invoice;
    if (sameText(jnl, u"Cash"))
        return PostedEntryWindow::Receipts;
    if (sameText(jnl, u"Purchases"))
        return PostedEntryWindow::Purchase;
    if (sameText(jnl, u"Folios"))
        return PostedEntryWindow::Folio;
    return PostedEntryWindow::General;
}

namespace {

template <class W> void showEntry(W& form, const QString& date, const QString& ref)
{
    form.DateField()->setText(date);
    form.Reference()->setText(ref);
    form.setContentsChanged(false);
    form.bringToFront();
}

} // namespace

void openPostedEntry(LedgerWindow& window, const QString& jnl, qint64 row, const QString& date,
                     const QString& ref)
{
    switch (postedEntryWindow(jnl)) {
    case PostedEntryWindow::Bank: {
        const JournalModel& cash = window.data().journal(JournalKind::Cash);
        if (row < 0 || row >= cash.rowCount())
            return;
        EntryWindow& form = EntryWindow::instance();
        form.DateField()->setText(cash.cell(static_cast<int>(row), Col::Date));
        form.RefField()->setText(cash.cell(static_cast<int>(row), Col::Ref));
        form.EnterButton()->setText(QStringLiteral("Replace"));
        form.DeleteButton()->setEnabled(true);
        form.setContentsChanged(false);
        form.bringToFront();
        return;
    }
    case PostedEntryWindow::Invoice:
        showEntry(Invoice::instance(), date, ref);
        return;
    case PostedEntryWindow::Receipts:
        showEntry(Receipts::instance(), date, ref);
        return;
    case PostedEntryWindow::Purchase:
        showEntry(Purchase::instance(), date, ref);
        return;
    case PostedEntryWindow::Folio:
        showEntry(Folio::instance(), date, ref);
        return;
    case PostedEntryWindow::General:
        showEntry(GenEntry::instance(), date, ref);
        return;
    }
}

} // namespace vostan
