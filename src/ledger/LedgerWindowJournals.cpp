// What the journal lists ask of the main window: selection, loading and
// sorting progress, the changed flag, find messages, row colours, the forms
// a drop opens and their prefills, paying a dropped bill and drag texts.
#include "ledger/LedgerWindow.h"

#include "payables/UnpaidBills.h"
#include "payables/Unpaids.h"

#include "app/App.h"
#include "app/Pictures.h"
#include "core/Text.h"
#include "dialogs/FindMessage.h"
#include "dialogs/OpenProgress.h"
#include "dialogs/Progress.h"
#include "entry/EntryWindow.h"
#include "entry/Folio.h"
#include "entry/GenEntry.h"
#include "entry/InvEntry.h"
#include "entry/Invoice.h"
#include "entry/Purchase.h"
#include "entry/Receipts.h"
#include "ledger/Canvas.h"
#include "ledger/DragData.h"
#include "ledger/JnlBox.h"
#include "ledger/JournalDrops.h"
#include "ledger/PayrollList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QToolButton>
#include <algorithm>

namespace vostan {

// Forwards what is asked of the window to the place that holds the answer: the books in m_data,
// the preferences of the running App, the window's own controls, or a form or progress window
// reached through instance(). Progress updates do nothing when no progress window is open.
// Removing a bill and counting the bills choose their source the same way, the Unpaids window
// while there is one and the stored bills otherwise, so the badge and the removal work from the
// same copy.
void LedgerWindow::setEditEnabled(bool enabled)
{
    m_editBtn->setEnabled(enabled);
}

bool LedgerWindow::openProgressVisible()
{
    // isOpen is asked first, so instance() is reached only once a window is known to be open.
    return OpenProgress::isOpen() && OpenProgress::instance().isVisible();
}

void LedgerWindow::setOpenProgressValue(qint64 value)
{
    if (!OpenProgress::isOpen())
        return;
    OpenProgress& progress = OpenProgress::instance();
    progress.setValue(value);
    progress.redrawBar();
}

bool LedgerWindow::progressFlag() const
{
    const App* app = App::running();
    return app && app->preferences().progressFlag;
}

void LedgerWindow::showProgress(const QString& activity, const QString& count, qint64 maximum)
{
    Progress& progress = Progress::instance();
    progress.StaticText1()->setText(activity);
    progress.StaticText2()->setText(count);
    // The count is clamped before it is narrowed to int: 3,000,000,000 becomes 2,147,483,647
    // instead of wrapping, and a negative count becomes 0.
    progress.setMaximum(static_cast<int>(std::clamp<qint64>(maximum, 0, INT_MAX)));
    progress.setValue(0);
    progress.showWithoutWaiting(this);
}

void LedgerWindow::setProgressValue(qint64 value)
{
    if (!Progress::isOpen())
        return;
    Progress& progress = Progress::instance();
    progress.setValue(value);
    progress.redrawBar();
}

void LedgerWindow::closeProgress()
{
    if (Progress::isOpen())
        Progress::instance().close();
}

void LedgerWindow::markChanged()
{
    m_data->markChanged();
}

void LedgerWindow::showFindMessage(const QString& headline)
{
    vostan::showFindMessage(this, headline);
}

QStringList LedgerWindow::transactionColors() const
{
    if (const App* app = App::running())
        return app->preferences().transactionColors;
    // Without a running App the answer is one entry saying colorsOff, not an empty list.
    return {QStringLiteral("colorsOff")};
}

void LedgerWindow::raiseWindow()
{
    raise();
    activateWindow();
}

void LedgerWindow::showReceiptsItem(const QString& description, const QString& account)
{
    InvEntry::addDroppedDescription(Receipts::instance(), description, account);
}

void LedgerWindow::clearJournalSelection(JournalKind kind)
{
    if (JnlBox* list = journalList(kind))
        list->clearSelection();
}

bool LedgerWindow::journalShown(JournalKind kind) const
{
    const JnlBox* list = journalList(kind);
    // isVisibleTo asks whether the list is hidden within this window, so the answer stays true for
    // the list on show even while the window itself is minimised or not yet shown.
    return list && list->isVisibleTo(this);
}

void LedgerWindow::showJournalRow(JournalKind kind, int row)
{
    JnlBox* list = journalList(kind);
    const int rows = list && list->model() ? list->model()->rowCount() : 0;
    // A row past the end goes to the last one: with 10 rows, row 25 scrolls to index 9. An empty
    // list or a negative row leaves the view where it is.
    if (rows > 0 && row >= 0)
        list->scrollTo(list->model()->index(std::min(row, rows - 1), 0),
                       QAbstractItemView::PositionAtTop);
}

void LedgerWindow::setChecksToPrintCount(qsizetype count)
{
    m_checksToPrint->setText(QString::number(count));
}

void LedgerWindow::setChecksToPrintDot(bool visible)
{
    m_theDot->setVisible(visible);
}

void LedgerWindow::showPaychecksToPrint(qsizetype count)
{
    m_theDot->setBackdrop(Pictures::copperdot());
    // At zero the label keeps its old number, which is not seen because the label is a child of
    // the dot hidden below.
    if (count > 0)
        setChecksToPrintCount(count);
    setChecksToPrintDot(count > 0);
}

void LedgerWindow::selectBankRow(int row)
{
    m_cash->selectRow(row);
}

bool LedgerWindow::payrollShown() const
{
    return m_payJnl && m_payJnl->isVisibleTo(m_payJnl->window());
}

int LedgerWindow::payBill(const QString& billText)
{
    return Cash()->payBill(billText, QDateTime::currentDateTime());
}

void LedgerWindow::setBankEntryDescription(const QString& description, const QString& account)
{
    EntryWindow& form = EntryWindow::instance();
    form.DescriptionField()->setCurrentText(description);
    form.AccountField()->setCurrentText(account);
}

void LedgerWindow::showGeneralItem(const QString& description, const QString& account)
{
    GenEntry::instance().addLineFor(description, account);
}

void LedgerWindow::setInvoiceCustomer(const QString& customer)
{
    Invoice::instance().Customer()->setText(customer);
}

void LedgerWindow::setPurchaseSupplier(const QString& supplier)
{
    Purchase::instance().Supplier()->setText(supplier);
}

void LedgerWindow::setFolioCustomer(const QString& customer)
{
    Folio::instance().Customer()->setText(customer);
}

bool LedgerWindow::removeUnpaidBill(LedgerTransaction& books, const QString& billText)
{
    // While the Unpaid Bills window is open its list is the current copy.
    if (Unpaids* window = Unpaids::current())
        return window->removePaidBill(books, billText);
    return takeStoredBill(books, billText);
}

int LedgerWindow::unpaidBillCount()
{
    if (Unpaids* window = Unpaids::current())
        return window->ListBox1()->rowCount();
    // The stored list is one entry longer than the number of bills, so 4 entries give 3. An empty
    // list gives -1, since qsizetype is signed and does not wrap, and max turns that into 0.
    return static_cast<int>(std::max<qsizetype>(unpaidbills().size() - 1, 0));
}

void LedgerWindow::setUnpaidBillsIndicator(int count)
{
    m_billsToPay->setText(QString::number(count));
    m_payDot->setVisible(count > 0);
}

QString LedgerWindow::rowDragText(JournalKind kind, int row)
{
    const JournalModel& journal = m_data->journal(kind);
    if (row < 0 || row >= journal.rowCount())
        return QString();
    // Asking for the text of a bank row also records where the drag comes from, so this is more
    // than a query. An invalid row has already returned, and other journals leave the drop item as
    // it was.
    if (kind == JournalKind::Cash)
        setDropItem(QStringLiteral("fromCashJournal"));
    return journal.row(row).dragText();
}

} // namespace vostan
