#include "sales/SalesTaxes.h"

#include "core/Text.h"
#include "ledger/LedgerWindow.h"

#include <QListWidget>
#include <QPushButton>

namespace vostan {

SalesTaxes::SalesTaxes()
{
    setObjectName(QStringLiteral("SalesTaxes"));
    setWindowTitle(QStringLiteral("Sales Tax Rates"));
    setFixedSize(300, 240);
    m_rateList = new QListWidget(this);
    m_rateList->setObjectName(QStringLiteral("RateList"));
    m_rateList->setAccessibleName(QStringLiteral("Sales tax rates"));
    m_rateList->setGeometry(20, 20, 260, 170);
    if (const LedgerWindow* main = LedgerWindow::current()) {
        for (const QString& entry : main->data().SalesTaxRates) {
            const NamedTaxRate rate = NamedTaxRate::parse(entry);
            m_rateList->addItem(rate.name + QStringLiteral("  ") + rate.rate + u'%');
        }
    }
    m_okButton =
        addButton(QStringLiteral("OKButton"), QStringLiteral("OK"), QRect(202, 205, 78, 20));
    setDefaultButton(m_okButton);
    connect(m_okButton, &QPushButton::clicked, this, &QWidget::close);
}

} // namespace vostan
