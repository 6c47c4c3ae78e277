#include "payables/CheckPrint.h"

#include "payables/PrintBin.h"

#include "app/Pictures.h"
#include "core/Text.h"
#include "ledger/Canvas.h"
#include "ledger/DragData.h"
#include "ledger/JnlBox.h"
#include "ledger/JournalDrops.h"
#include "ledger/JournalModel.h"
#include "ledger/LedgerWindow.h"
#include "payables/CheckDrawer.h"
#include "payables/CheckTemplate.h"

#include <QDateTime>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>

namespace vostan {

namespace {

constexpr int kQueueItemRole = Qt::UserRole + 1;

} // namespace

CheckPrint& CheckPrint::instance()
{
    if (!s_current)
        s_current = new CheckPrint();
    return *s_current;
}

CheckPrint* CheckPrint::current()
{
    return s_current.data();
}

CheckPrint::CheckPrint() : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("CheckPrint"));
    setWindowTitle(QStringLiteral("Checks to Print"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(200, 400);

    m_caption = new QLabel(QStringLiteral("Checks To Print"), this);
    m_caption->setObjectName(QStringLiteral("StaticText1"));
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setGeometry(40, 14, 120, 20);
    QPalette black = m_caption->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    m_caption->setPalette(black);

    m_printBin =
        makePrintBin(this, QStringLiteral("Checks to print"), QRect(0, 46, 200, 328), {60, 50, 90});
    m_printBin->setAcceptDrops(true);
    m_printBin->viewport()->setAcceptDrops(true);
    m_printBin->viewport()->installEventFilter(this);

    m_template = new QPushButton(QStringLiteral("Template"), this);
    m_template->setObjectName(QStringLiteral("BevelButton1"));
    m_template->setGeometry(19, 379, 60, 18);
    m_remove = new QPushButton(this);
    m_remove->setObjectName(QStringLiteral("BevelButton2"));
    m_remove->setAccessibleName(QStringLiteral("Remove"));
    m_remove->setIcon(Pictures::remove());
    m_remove->setGeometry(91, 379, 20, 18);
    m_print = new QPushButton(QStringLiteral("Print"), this);
    m_print->setObjectName(QStringLiteral("Print"));
    m_print->setGeometry(121, 379, 60, 18);
    connect(m_template, &QPushButton::clicked, this, &CheckPrint::BevelButton1_Action);
    connect(m_remove, &QPushButton::clicked, this, &CheckPrint::BevelButton2_Action);
    connect(m_print, &QPushButton::clicked, this, &CheckPrint::Print_Action);
}

void CheckPrint::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(QRect(0, height() - 25, width(), height()), QColor(173, 196, 185));
    painter.fillRect(QRect(0, 0, width(), 48), QColor(214, 221, 229));
}

bool CheckPrint::eventFilter(QObject* watched, QEvent* event)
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

void CheckPrint::PrintBin_DropObject(const QString& text)
{
    LedgerWindow* ledger = LedgerWindow::current();
    if (!ledger || text.isEmpty())
        return;
    JnlBox* bank = ledger->Cash();
    const std::optional<PrintQueueItem> item = checkOfDrop(*ledger, text);
    if (!item)
        return;
    if (!bank->isVisibleTo(bank->window()))
        return;
    queueCheck(*ledger, *m_printBin, *item);
    m_printBin->item(m_printBin->rowCount() - 1, 0)->setData(kQueueItemRole, item->toString());
}

int CheckPrint::selectedRow() const
{
    return m_printBin->selectedItems().isEmpty() ? -1 : m_printBin->currentRow();
}

void CheckPrint::takeSelected(int row)
{
    LedgerWindow* ledger = LedgerWindow::current();
    if (!ledger)
        return;
    QStringList& queue = ledger->checkList();
    const QString queued = m_printBin->item(row, 0)->data(kQueueItemRole).toString();
    // The item queued with the row; gone when it was printed or removed
    // elsewhere meanwhile.  The placeholder at position 0 is never taken.
    const qsizetype position = queue.lastIndexOf(queued);
    if (position >= 1)
        queue.removeAt(position);
    m_printBin->removeRow(row);
    if (m_printBin->rowCount() > 0)
        ledger->ChecksToPrint()->setText(QString::number(m_printBin->rowCount()));
    else
        ledger->TheDot()->setVisible(false);
    ledger->setContentsChanged(true);
    ledger->saveIndication();
}

void CheckPrint::BevelButton2_Action()
{
    const int row = selectedRow();
    if (row >= 0)
        takeSelected(row);
}

void CheckPrint::BevelButton1_Action()
{
    CheckTemplate& form = CheckTemplate::instance();
    form.show();
    form.raise();
    form.activateWindow();
}

void CheckPrint::Print_Action()
{
    LedgerWindow* ledger = LedgerWindow::current();
    if (!ledger)
        return;
    const int row = selectedRow();
    if (row < 0) {
        printQueuedCheck(*ledger, -1, this); // the message for no selection
        return;
    }
    const QString queued = m_printBin->item(row, 0)->data(kQueueItemRole).toString();
    if (printCheckOf(*ledger, PrintQueueItem::parse(queued), this))
        takeSelected(row);
}

} // namespace vostan
