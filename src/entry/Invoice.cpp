#include "entry/Invoice.h"

#include "entry/EntryReferences.h"
#include "ledger/LedgerWindow.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace vostan {

Invoice::Invoice() : EntryForm(QStringLiteral("Invoice"))
{
    setObjectName(QStringLiteral("Invoice"));
    m_customer = addField(QStringLiteral("Customer"), QStringLiteral("Customer:"));
    m_reference = addField(QStringLiteral("Reference"), QStringLiteral("Invoice No:"));
    m_taxLabel = new QLabel(this);
    m_taxLabel->setObjectName(QStringLiteral("TaxLabel"));
    form()->addRow(QStringLiteral("Tax:"), m_taxLabel);
    // A change of the date is a change of the entry.
    connect(DateField(), &QLineEdit::textChanged, this, [this] { setContentsChanged(true); });
}

void Invoice::Event_Open()
{
    LedgerWindow* main = LedgerWindow::current();
    if (!main || main->InvoiceAccts().isEmpty())
        return;
    m_reference->setText(nextReferenceNumber(main->data().journal(JournalKind::Sales)));
    m_customer->setFocus();
}

} // namespace vostan
