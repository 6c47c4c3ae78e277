#include "entry/Folio.h"

#include "entry/EntryReferences.h"
#include "ledger/LedgerWindow.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace vostan {

Folio::Folio() : EntryForm(QStringLiteral("Folio"))
{
    setObjectName(QStringLiteral("Folio"));
    m_customer = addField(QStringLiteral("Customer"), QStringLiteral("Customer:"));
    m_reference = addField(QStringLiteral("Reference"), QStringLiteral("Folio No:"));
}

void Folio::Event_Open()
{
    LedgerWindow* main = LedgerWindow::current();
    if (!main || main->InvoiceAccts().isEmpty())
        return;
    m_reference->setText(nextReferenceAfterLastRow(main->data().journal(JournalKind::Folios)));
    m_customer->setFocus();
}

} // namespace vostan
