// The journal panes of the main window: the balance line under the bank
// journal and the sidebar's description rows.
#include "ledger/LedgerWindow.h"

#include "app/App.h"
#include "ledger/CashBalance.h"
#include "reports/BankBalance.h"

#include <QLabel>

namespace vostan {

namespace {

QString currencySymbol()
{
    const App* app = App::running();
    return app ? app->currencySynbol : QString();
}

} // namespace

void LedgerWindow::cashTotal()
{
    const double sum = cashBalance(m_data->journal(JournalKind::Cash).rows());
    m_cashBalance->setText(balanceText(currencySymbol(), sum));
    m_staticText1->setText(QStringLiteral("Cash Balance:"));
}

void LedgerWindow::bankTotal()
{
    const double sum = bankBalance(m_data->journal(JournalKind::Cash).rows());
    m_cashBalance->setText(balanceText(currencySymbol(), sum));
    m_staticText1->setText(QStringLiteral("Bank Balance:"));
}

} // namespace vostan
