#include "entry/Folio.h"

#include "entry/EntryReferences.h"
#include "ledger/LedgerWindow.h"

#include "core/Numbers.h"
#include "core/Text.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace vostan {

Folio::Folio() : EntryForm(QStringLiteral("Folio"))
{
    setObjectName(QStringLiteral("Folio"));
    m_customer = addField(QStringLiteral("Customer"), QStringLiteral("Customer:"));
    m_reference = addField(QStringLiteral("Reference"), QStringLiteral("Folio No:"));
    m_entry = new QTableWidget(0, 9, this);
    m_entry->setObjectName(QStringLiteral("Entry"));
    m_entry->setHorizontalHeaderLabels(
        {"Date", "Qty", "Description", "Price", "Credit", "Acct", "Title", "Tx", "Invcd"});
    m_entry->setColumnHidden(8, true);
    m_entry->verticalHeader()->hide();
    m_entry->setAccessibleName(QStringLiteral("Items"));
    form()->addRow(m_entry);
    m_itemCount = new QLabel(this);
    m_itemCount->setObjectName(QStringLiteral("ItemCount"));
    m_balance = new QLabel(this);
    m_balance->setObjectName(QStringLiteral("Balance"));
    form()->addRow(m_itemCount, m_balance);
}

void Folio::isTaxable()
{
    const int last = m_entry->rowCount() - 1;
    const LedgerWindow* main = LedgerWindow::current();
    if (last < 0 || !main)
        return;
    const QTableWidgetItem* account = m_entry->item(last, 5);
    if (!account)
        return;
    for (const ChartRow& row : main->data().Chart.AccountChart) {
        if (sameText(row.account, account->text())) {
            if (row.taxable) {
                auto* mark = new QTableWidgetItem;
                mark->setFlags(mark->flags() | Qt::ItemIsUserCheckable);
                mark->setCheckState(Qt::Checked);
                m_entry->setItem(last, 7, mark);
            }
            return;
        }
    }
}

void Folio::totalInvoice()
{
    double sum = 0;
    QString lastDate;
    for (int row = 0; row < m_entry->rowCount(); ++row) {
        if (const QTableWidgetItem* credit = m_entry->item(row, 4))
            sum += plainValue(credit->text());
        if (const QTableWidgetItem* date = m_entry->item(row, 0))
            lastDate = date->text();
    }
    m_itemCount->setText(QString::number(m_entry->rowCount()) + QStringLiteral(" item(s)"));
    m_balance->setText(formatMask(sum, u"######0.00;(######0.00)"));
    if (m_entry->rowCount() > 0)
        DateField()->setText(lastDate);
}

void Folio::Event_Open()
{
    LedgerWindow* main = LedgerWindow::current();
    if (!main || main->InvoiceAccts().isEmpty())
        return;
    m_reference->setText(nextReferenceNumber(main->data().journal(JournalKind::Folios)));
    m_customer->setFocus();
}

} // namespace vostan
