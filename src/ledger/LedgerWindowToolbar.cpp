// The toolbar's bills icon and checks-to-print icon: clicks open the Unpaid
// Bills window, drops start a bill or pay and queue checks.
#include "ledger/LedgerWindow.h"

#include "app/App.h"
#include "app/Pictures.h"
#include "books/JournalModel.h"
#include "books/LedgerTransaction.h"
#include "core/Dates.h"
#include "core/Text.h"
#include "ledger/Canvas.h"
#include "ledger/DragData.h"
#include "ledger/JnlBox.h"
#include "ledger/PayrollList.h"
#include "payables/CheckDrawer.h"
#include "payables/UnpaidBills.h"
#include "payables/Unpaids.h"

#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>

namespace vostan {

namespace {

bool shownInWindow(const QWidget* list)
{
    return list && list->isVisibleTo(list->window());
}

} // namespace

void LedgerWindow::addToCheckprint()
{
    App* app = App::running();
    const QDateTime now = QDateTime::currentDateTime();
    const std::optional<QString> dropped = app ? app->aCheckToPrint : std::nullopt;
    QString text = dropped.value_or(QString());
    QString marker = dropItem();
    const bool fromBill = checkprintDropOf(text, marker) == CheckprintDrop::Bill;

    // A dropped bill is paid, its check posted and queued in one change of
    // the books, whole or not at all.
    LedgerTransaction books(*m_data);
    if (fromBill) {
        // The bill is the dropped one, found by its own data; one no longer
        // pending is neither paid again nor queued.
        const int posted = m_cash->payBill(text, now);
        if (posted >= 0) {
            text = m_cash->journal().row(posted).cells().mid(0, 13).join(kTab);
            marker = QStringLiteral("fromCashJournal");
        } else {
            marker.clear();
        }
    }
    const bool payrollOnShow = shownInWindow(m_payJnl);
    if (sameText(marker, u"fromCashJournal")) {
        const PrintQueueItem check = checkItemOf(text);
        appendDrawerRow(*Unpaids::instance().PrintBin(), check);
        books.editRecord(&LedgerData::checkList,
                         [&check](QStringList& queue) { queue.append(check.toString()); });
        if (!payrollOnShow) {
            m_checksToPrint->setText(QString::number(checkList().size() - 1));
            m_theDot->setBackdrop(Pictures::reddot());
            m_theDot->show();
        }
    }
    if (sameText(marker, u"fromPayrollJournal")) {
        const PrintQueueItem paycheck = paycheckItemOf(text);
        appendDrawerRow(*Unpaids::instance().PrintBin(), paycheck);
        books.editRecord(&LedgerData::paycheckList,
                         [&paycheck](QStringList& queue) { queue.append(paycheck.toString()); });
        if (payrollOnShow) {
            m_checksToPrint->setText(QString::number(paycheckList().size() - 1));
            m_theDot->setBackdrop(Pictures::copperdot());
            m_theDot->show();
        }
    }
    books.commit();
    if (!fromBill) {
        m_canvas1->setBackdrop(Pictures::LaserCheck());
        if (Unpaids* window = Unpaids::current())
            window->close();
    }
    if (app)
        app->aCheckToPrint.reset();
    setDropItem(QString());
}

// ---------------------------------------------------------------------------
// The checks-to-print icon

bool LedgerWindow::Canvas1_MouseDown()
{
    m_canvas1->setBackdrop(Pictures::LaserCheckDim());
    return true;
}

void LedgerWindow::Canvas1_MouseUp()
{
    m_canvas1->setBackdrop(Pictures::LaserCheck());
    Unpaids::Show();
}

void LedgerWindow::Canvas1_DragEnter(const QString& text)
{
    if (!text.isEmpty())
        m_canvas1->setBackdrop(Pictures::LaserCheckDim());
}

void LedgerWindow::Canvas1_DragExit()
{
    m_canvas1->setBackdrop(Pictures::LaserCheck());
}

void LedgerWindow::Canvas1_DropObject(const QString& text)
{
    if (App* app = App::running())
        app->aCheckToPrint = text;
    addToCheckprint();
    // The toolkit reports no drag leaving after a drop: the icon gets its
    // normal look back here.
    m_canvas1->setBackdrop(Pictures::LaserCheck());
}

// ---------------------------------------------------------------------------
// The bills icon

bool LedgerWindow::Canvas5_MouseDown()
{
    m_canvas5->setBackdrop(Pictures::unpaidDim());
    return true;
}

void LedgerWindow::Canvas5_MouseUp()
{
    // The open window keeps the icon dimmed until it closes.
    setCursor(Qt::WaitCursor);
    Unpaids::Show();
    unsetCursor();
}

void LedgerWindow::setUnpaidBillsOpen(bool open)
{
    m_canvas5->setBackdrop(open ? Pictures::unpaidDim() : Pictures::unpaid());
}

void LedgerWindow::Canvas5_DragEnter(const QString& text)
{
    if (text.isEmpty())
        return;
    if (sameText(field(text, 1, kTab), u"fromDescriptions") || shownInWindow(m_purchases))
        m_canvas5->setBackdrop(Pictures::unpaidDim());
}

void LedgerWindow::Canvas5_DragExit()
{
    m_canvas5->setBackdrop(Pictures::unpaid());
}

void LedgerWindow::Canvas5_DropObject(const QString& text)
{
    const QDate today = QDate::currentDate();
    if (text.isEmpty())
        return;
    setDropItem(QString());
    if (sameText(field(text, 1, kTab), u"fromDescriptions")) {
        const std::vector<JournalRow>& bank = m_cash->journal().rows();
        const QString description = field(text, 2, kTab);
        for (auto row = bank.rbegin(); row != bank.rend(); ++row) {
            if (!sameText(row->cell(Col::Description), description))
                continue;
            Unpaids& window = Unpaids::instance();
            window.DateField()->setText(shortDate(today));
            window.Description()->setCurrentText(row->cell(Col::Description));
            window.AccountField()->setCurrentText(row->cell(Col::Acct));
            window.Amount()->setText(row->cell(Col::Debit));
            window.Memo()->setText(row->cell(Col::JobNumber));
            Unpaids::Show();
            return;
        }
        return;
    }
    // A credit row of the purchases journal (a purchase's payable) becomes a
    // bill dated as the row, for the credited amount, its reference as memo.
    if (shownInWindow(m_purchases) && !field(text, 6, kTab).isEmpty()) {
        Unpaids& window = Unpaids::instance();
        window.DateField()->setText(field(text, 1, kTab));
        window.Description()->setCurrentText(field(text, 2, kTab));
        window.AccountField()->setCurrentText(field(text, 4, kTab));
        window.Amount()->setText(field(text, 6, kTab));
        window.Memo()->setText(field(text, 3, kTab));
        Unpaids::Show();
    }
}

} // namespace vostan
