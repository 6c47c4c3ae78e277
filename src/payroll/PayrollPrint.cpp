#include "payroll/PayrollPrint.h"

#include "app/App.h"
#include "app/Pictures.h"
#include "core/Text.h"
#include "ledger/Canvas.h"
#include "ledger/DragData.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PayrollList.h"
#include "payables/CheckLayout.h"
#include "payables/CheckPrinter.h"
#include "payables/CheckWords.h"
#include "payables/PrintBin.h"
#include "payroll/PaycheckTexts.h"
#include "platform/DialogSeam.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>

namespace vostan {

namespace {

constexpr int kQueueItemRole = Qt::UserRole + 1;

void say(QWidget* parent, const QString& text)
{
    platform::DialogSeam::instance().message(parent, text, QString());
}

bool refuseNoSelection(QWidget* parent)
{
    say(parent, QStringLiteral("Please select a check in the drawer to print."));
    return false;
}

bool payrollShown(const LedgerWindow& ledger)
{
    const QWidget* payroll = ledger.PayJnl();
    return payroll && payroll->isVisibleTo(payroll->window());
}

// After a paycheck left the queue: the counter shows the paychecks still
// queued and the dot stays, or the dot hides when `rowsLeft` is none.
void showPaychecksLeft(LedgerWindow& ledger, qsizetype rowsLeft)
{
    if (rowsLeft == 0) {
        ledger.TheDot()->setVisible(false);
    } else {
        ledger.ChecksToPrint()->setText(QString::number(ledger.paycheckList().size() - 1));
        ledger.TheDot()->setVisible(true);
    }
    ledger.setContentsChanged(true);
    ledger.saveIndication();
}

} // namespace

bool printPaycheckOf(LedgerWindow& ledger, const PrintQueueItem& item, QWidget* parent)
{
    LedgerData& data = ledger.data();
    const PaycheckScan scan =
        scanPayroll(data.PayJnl, PaycheckQuery{item.date, item.reference, item.description});
    if (scan.entry < 0) {
        say(parent, QStringLiteral("The pay entry of this paycheck is no longer in the payroll "
                                   "journal: it was deleted or changed after it was queued."));
        return false;
    }
    if (!printableAmount(data.PayJnl.at(scan.entry).value(11))) {
        say(parent, unprintableAmountMessage());
        return false;
    }
    PaycheckSources sources;
    sources.employees = data.Personnel.Data;
    sources.payPrefs = data.Personnel.PayPrefs;
    sources.benefitsTitle =
        ledger.getAccountTitle(field(data.PayAccruals, 4, kTab), QStringLiteral("Benefits"));
    sources.advancesTitle =
        ledger.getAccountTitle(field(data.PayAccruals, 5, kTab), QStringLiteral("Advances"));
    const PaycheckTexts texts = paycheckTexts(data.PayJnl.at(scan.entry), scan.sums, sources);
    const App* app = App::running();
    return printPaycheck(texts, paycheckPlaces(data.checkLayout, data.paycheckLayout),
                         app ? app->PageSetup : QString(), parent);
}

bool printQueuedPaycheck(LedgerWindow& ledger, int row, QWidget* parent)
{
    QStringList& queue = ledger.paycheckList();
    if (row < 0 || row + 1 >= queue.size())
        return refuseNoSelection(parent);
    if (!printPaycheckOf(ledger, PrintQueueItem::parse(queue.at(row + 1)), parent))
        return false;
    removeDrawerItem(queue, row);
    showPaychecksLeft(ledger, queue.size() - 1);
    return true;
}

// ---------------------------------------------------------------------------
// The "Paychecks to Print" window

PayrollPrint& PayrollPrint::instance()
{
    if (!s_current)
        s_current = new PayrollPrint();
    return *s_current;
}

PayrollPrint* PayrollPrint::current()
{
    return s_current.data();
}

PayrollPrint::PayrollPrint() : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("PayrollPrint"));
    setWindowTitle(QStringLiteral("Paychecks to Print"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(200, 400);

    m_caption = new QLabel(QStringLiteral("Payroll To Print"), this);
    m_caption->setObjectName(QStringLiteral("StaticText1"));
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setGeometry(40, 14, 120, 20);
    QPalette black = m_caption->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    m_caption->setPalette(black);

    m_printBin = makePrintBin(this, QStringLiteral("Paychecks to print"), QRect(0, 46, 200, 328),
                              {60, 50, 90});
    m_printBin->setAcceptDrops(true);
    m_printBin->viewport()->setAcceptDrops(true);
    m_printBin->viewport()->installEventFilter(this);

    m_print = new QPushButton(QStringLiteral("Print"), this);
    m_print->setObjectName(QStringLiteral("Print"));
    m_print->setGeometry(121, 379, 60, 18);
    m_template = new QPushButton(QStringLiteral("Template"), this);
    m_template->setObjectName(QStringLiteral("BevelButton1"));
    m_template->setGeometry(19, 379, 60, 18);
    m_remove = new QPushButton(this);
    m_remove->setObjectName(QStringLiteral("BevelButton2"));
    m_remove->setAccessibleName(QStringLiteral("Remove"));
    m_remove->setIcon(Pictures::remove());
    m_remove->setGeometry(91, 379, 20, 18);
    connect(m_print, &QPushButton::clicked, this, &PayrollPrint::Print_Action);
    connect(m_template, &QPushButton::clicked, this, &PayrollPrint::BevelButton1_Action);
    connect(m_remove, &QPushButton::clicked, this, &PayrollPrint::BevelButton2_Action);
}

void PayrollPrint::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(QRect(0, height() - 25, width(), height()), QColor(173, 196, 185));
    painter.fillRect(QRect(0, 0, width(), 48), QColor(214, 221, 229));
}

bool PayrollPrint::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_printBin->viewport()) {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (isOwnDrag(drag->mimeData()))
                drag->acceptProposedAction();
            else
                drag->ignore();
            return true;
        }
        if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            if (const std::optional<QString> text = dragText(drop->mimeData())) {
                PrintBin_DropObject(droppedText(*text));
                drop->acceptProposedAction();
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PayrollPrint::PrintBin_DropObject(const QString& text)
{
    LedgerWindow* ledger = LedgerWindow::current();
    if (!ledger || text.isEmpty() || !payrollShown(*ledger))
        return;
    PrintQueueItem item;
    item.date = field(text, 2, kTab);
    item.reference = field(text, 4, kTab);
    item.description = field(text, 3, kTab);
    const int row = m_printBin->rowCount();
    m_printBin->insertRow(row);
    auto* date = new QTableWidgetItem(item.date);
    date->setData(kQueueItemRole, item.toString());
    m_printBin->setItem(row, 0, date);
    m_printBin->setItem(row, 1, new QTableWidgetItem(item.reference));
    m_printBin->setItem(row, 2, new QTableWidgetItem(item.description));
    ledger->paycheckList().append(item.toString());
    ledger->ChecksToPrint()->setText(QString::number(ledger->paycheckList().size() - 1));
    ledger->TheDot()->setVisible(true);
    ledger->setContentsChanged(true);
    ledger->saveIndication();
}

int PayrollPrint::selectedRow() const
{
    return m_printBin->selectedItems().isEmpty() ? -1 : m_printBin->currentRow();
}

void PayrollPrint::takeSelected(int row)
{
    LedgerWindow* ledger = LedgerWindow::current();
    if (!ledger)
        return;
    QStringList& queue = ledger->paycheckList();
    const QString queued = m_printBin->item(row, 0)->data(kQueueItemRole).toString();
    // Equal entries stand for the same paycheck; the placeholder at
    // position 0 is never taken.
    const qsizetype position = queue.lastIndexOf(queued);
    if (position >= 1)
        queue.removeAt(position);
    m_printBin->removeRow(row);
    showPaychecksLeft(*ledger, m_printBin->rowCount());
}

void PayrollPrint::BevelButton2_Action()
{
    const int row = selectedRow();
    if (row >= 0)
        takeSelected(row);
}

void PayrollPrint::BevelButton1_Action()
{
    emit paycheckTemplateRequested();
}

void PayrollPrint::Print_Action()
{
    LedgerWindow* ledger = LedgerWindow::current();
    const int row = selectedRow();
    if (row < 0) {
        refuseNoSelection(this);
        return;
    }
    if (!ledger)
        return;
    const QString queued = m_printBin->item(row, 0)->data(kQueueItemRole).toString();
    if (printPaycheckOf(*ledger, PrintQueueItem::parse(queued), this))
        takeSelected(row);
}

} // namespace vostan
