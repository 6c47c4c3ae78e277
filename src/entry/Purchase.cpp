#include "entry/Purchase.h"

#include "entry/EntryReferences.h"
#include "ledger/LedgerWindow.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace vostan {

Purchase::Purchase() : EntryForm(QStringLiteral("Purchase"))
{
    setObjectName(QStringLiteral("Purchase"));
    m_supplier = addField(QStringLiteral("Supplier"), QStringLiteral("Supplier:"));
    m_reference = addField(QStringLiteral("Reference"), QStringLiteral("Purchase Order No:"));
    m_taxLabel = new QLabel(this);
    m_taxLabel->setObjectName(QStringLiteral("TaxLabel"));
    form()->addRow(QStringLiteral("Tax:"), m_taxLabel);
}

void Purchase::Event_Open()
{
    LedgerWindow* main = LedgerWindow::current();
    if (!main || main->PurchaseAccts().isEmpty())
        return;
    m_reference->setText(nextReferenceNumber(main->data().journal(JournalKind::Purchases)));
    m_supplier->setFocus();
}

} // namespace vostan
