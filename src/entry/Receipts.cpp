#include "entry/Receipts.h"

#include "entry/EntryReferences.h"
#include "ledger/LedgerWindow.h"

#include <QLineEdit>

namespace vostan {

Receipts::Receipts() : EntryForm(QStringLiteral("Cash Sales & Collections"))
{
    setObjectName(QStringLiteral("Receipts"));
    m_reference = addField(QStringLiteral("Reference"), QStringLiteral("Sheet No:"));
    // A change of the date is a change of the sheet.
    connect(DateField(), &QLineEdit::textChanged, this, [this] { setContentsChanged(true); });
}

void Receipts::Event_Open()
{
    LedgerWindow* main = LedgerWindow::current();
    if (!main || main->InvoiceAccts().isEmpty())
        return;
    m_reference->setText(nextCashSheetNumber(main->data().journal(JournalKind::Retail)));
}

} // namespace vostan
