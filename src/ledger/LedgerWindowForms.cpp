// Opening the entry forms and the chart of accounts for a new entry.
#include "ledger/LedgerWindow.h"

#include "accounts/Chart.h"
#include "app/App.h"
#include "core/Dates.h"
#include "core/Text.h"
#include "entry/EditPosted.h"
#include "entry/EntryWindow.h"
#include "entry/Folio.h"
#include "entry/GenEntry.h"
#include "entry/Invoice.h"
#include "entry/PurchAccts.h"
#include "entry/Purchase.h"
#include "entry/Receipts.h"
#include "ledger/Balances.h"
#include "ledger/FormOpening.h"
#include "ledger/JnlBox.h"
#include "ledger/PayrollList.h"
#include "ledger/TextSizes.h"
#include "ledger/WindowSettings.h"
#include "platform/DialogSeam.h"
#include "reports/StatementFront.h"
#include "sales/InvAccts.h"
#include "sales/rehashPrices.h"
#include <QLabel>

#include <QCheckBox>
#include <QDate>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <algorithm>

namespace vostan {

namespace {

const char* const kPriceUpdateMessage = "Please wait a few more seconds.  Vostan is busy "
                                        "updating the inventory prices and quantities.";

} // namespace

bool LedgerWindow::itemFormMayOpen(QString& accounts, void (*showAccountsWindow)(),
                                   bool goOnWhenSetThere)
{
    // The price update must not be running while a form reads prices.
    if (m_rehashPrices1->isRunning()) {
        platform::DialogSeam::instance().message(this, QString::fromLatin1(kPriceUpdateMessage),
                                                 QString());
        return false;
    }
    // The forms need a ledger file: a never-saved ledger is saved first.
    if (ledger().path().isEmpty() && Document().isEmpty()) {
        SaveFile(title(), true);
        if (ledger().path().isEmpty() && Document().isEmpty())
            return false;
    }
    if (accounts.isEmpty()) {
        showAccountsWindow();
        return goOnWhenSetThere && !accounts.isEmpty();
    }
    return true;
}

bool LedgerWindow::cashForm()
{
    EntryWindow& form = EntryWindow::instance();
    form.bringToFront();
    form.RefField()->setText(nextCheckNumber(m_data->journal(JournalKind::Cash)));
    form.EnterButton()->setText(QStringLiteral("Enter"));
    form.DeleteButton()->setEnabled(false);
    return true;
}

void LedgerWindow::editTransaction(const QString& journalWord, qint64 row, const QString& date,
                                   const QString& ref, std::optional<JournalKind> source)
{
    if (App* app = App::running())
        app->isChartOpen();
    openPostedEntry(journalWord, source, row, date, ref);
}

namespace {

QString currencySymbol()
{
    const App* app = App::running();
    return app && !app->preferences().currencySynbol.isEmpty() ? app->preferences().currencySynbol
                                                               : QStringLiteral("$ ");
}

} // namespace

void LedgerWindow::showBalance(double amount, const QString& caption)
{
    m_cashBalance->setText(balanceText(amount, currencySymbol()));
    m_staticText1->setText(caption + u':');
    // The amount is named after the caption beside it.
    m_cashBalance->setAccessibleName(caption);
    fitBalance();
}

void LedgerWindow::fitBalance()
{
    // A balance of many digits is never cut: its amount widens to the left,
    // its right edge where it was, and the caption moves along before it.
    // It is never narrower than laid out.
    constexpr int kCaptionGap = 4;
    const QRect amount = m_cashBalance->geometry();
    const int needed = m_cashBalance->fontMetrics().horizontalAdvance(m_cashBalance->text()) +
                       2 * m_cashBalance->margin() +
                       (m_cashBalance->width() - m_cashBalance->contentsRect().width()) + 2;
    const int width = std::max(kBalanceWidth, needed);
    if (width != amount.width())
        m_cashBalance->setGeometry(amount.right() + 1 - width, amount.y(), width, amount.height());
    m_staticText1->move(m_cashBalance->x() - kCaptionGap - m_staticText1->width(),
                        m_staticText1->y());
}

void LedgerWindow::cashTotal()
{
    showBalance(cashBalance(m_data->journal(JournalKind::Cash)), QStringLiteral("Cash Balance"));
}

void LedgerWindow::bankTotal()
{
    showBalance(bankBalance(m_data->journal(JournalKind::Cash)), QStringLiteral("Bank Balance"));
}

void LedgerWindow::refreshBalance()
{
    if (BankButton()->isChecked())
        bankTotal();
    else
        cashTotal();
}

void LedgerWindow::BankButton_Action()
{
    refreshBalance();
}

bool LedgerWindow::noTransactions() const
{
    return vostan::noTransactions(data());
}

namespace {

// The general, invoice, purchase and folio forms come up for a new entry alike: today's
// date replaces theirs, the reference takes the focus, and the form forgets
// that it was changed.
template <typename Form> void showForNewEntry(Form& form)
{
    form.DateField()->setText(shortDate(QDate::currentDate()));
    form.Reference()->setFocus();
    form.bringToFront();
    form.setContentsChanged(false);
}

} // namespace

bool LedgerWindow::generalForm()
{
    showForNewEntry(GenEntry::instance());
    return true;
}

bool LedgerWindow::invoiceForm()
{
    if (!itemFormMayOpen(
            InvoiceAccts(), [] { InvAccts::instance().showModal(); }, false))
        return false;
    showForNewEntry(Invoice::instance());
    return true;
}

bool LedgerWindow::receiptsForm()
{
    if (!itemFormMayOpen(
            InvoiceAccts(), [] { InvAccts::instance().showModal(); }, true))
        return false;
    Receipts& form = Receipts::instance();
    // A sheet already open keeps its date.
    if (form.DateField()->text().isEmpty())
        form.DateField()->setText(shortDate(QDate::currentDate()));
    form.bringToFront();
    form.setContentsChanged(false);
    return true;
}

bool LedgerWindow::purchaseForm()
{
    if (!itemFormMayOpen(
            PurchaseAccts(), [] { PurchAccts::instance().showModal(); }, false))
        return false;
    showForNewEntry(Purchase::instance());
    return true;
}

bool LedgerWindow::folioForm()
{
    if (!itemFormMayOpen(
            InvoiceAccts(), [] { InvAccts::instance().showModal(); }, false))
        return false;
    showForNewEntry(Folio::instance());
    return true;
}

void LedgerWindow::chartEditor()
{
    Chart& chart = Chart::instance();
    if (!windowSettings().isEmpty()) {
        const int size = windowSettingsTextSize(windowSettings());
        QTableView* list = chart.AccountChart();
        // A size of 0 (no number in the settings) stands for the list's
        // ordinary size, and its rows keep a readable height.
        list->setFont(fontOfSize(list->font(), size));
        list->setProperty("textSize", size);
        list->verticalHeader()->setMinimumSectionSize(0);
        list->verticalHeader()->setDefaultSectionSize(
            formListRowHeight(size > 0 ? size : defaultTextSize()));
    }
    chart.show();
    chart.raise();
    chart.activateWindow();
    chart.update();
}

} // namespace vostan
