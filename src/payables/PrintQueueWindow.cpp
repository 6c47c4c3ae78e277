/*
 * Keeps a list on screen in step with a queue of items stored in the ledger. A derived window
 * names the queue and handles drops, printing and the template button; this class builds the
 * controls, appends items through queueItem and removes them through takeRow. Each row carries the
 * text of its queue item, and that text, not the row number, finds the item in the ledger again.
 * Both paths also update the main window's counter and dot, when there is a main window.
 */
#include "payables/PrintQueueWindow.h"

#include "app/MainWindowHost.h"
#include "app/Menu.h"
#include "app/Pictures.h"
#include "books/LedgerTransaction.h"
#include "books/OpenBooks.h"
#include "payables/CheckDrawer.h"
#include "payables/PrintBin.h"
#include "platform/GlyphIcons.h"
#include "platform/WindowKeys.h"

#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

namespace vostan {

namespace {

// The whole queue item, as text, is kept under this role in the row's first cell; the visible
// columns show only parts of it.
constexpr int kQueueItemRole = Qt::UserRole + 1;

} // namespace

PrintQueueWindow::PrintQueueWindow(const QString& name, const QString& title,
                                   const QString& caption, const QString& listName, bool countsRows)
    : QWidget(nullptr, Qt::Window), m_countsRows(countsRows)
{
    // Escape closes the window, as its Close command does.
    platform::escapeCloses(this);
    setObjectName(name);
    setWindowTitle(title);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Closing destroys the window, so code that may run later must not hold a plain pointer to it;
    // see queueItem.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(200, 400);

    m_caption = new QLabel(caption, this);
    m_caption->setObjectName(QStringLiteral("StaticText1"));
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setGeometry(40, 14, 120, 20);
    QPalette black = m_caption->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    m_caption->setPalette(black);

    // The columns take 196 of the 200 pixels; the list has no horizontal scroll bar to reach a
    // wider one.
    m_printBin = makePrintBin(this, listName, QRect(0, 46, 200, 328), {80, 42, 74});
    // The handlers here and on the buttons reach pure virtual methods, so they may run only once
    // the derived window is built.
    acceptDrawerDrops(*m_printBin, [this](const QString& text) { PrintBin_DropObject(text); });

    m_template = new QPushButton(QStringLiteral("Template"), this);
    m_template->setObjectName(QStringLiteral("BevelButton1"));
    m_template->setGeometry(19, 379, 60, 18);
    m_remove = new QPushButton(this);
    m_remove->setObjectName(QStringLiteral("BevelButton2"));
    m_remove->setAccessibleName(QStringLiteral("Remove"));
    platform::showGlyph(m_remove, Pictures::remove());
    m_remove->setGeometry(91, 379, 20, 18);
    m_print = new QPushButton(QStringLiteral("Print"), this);
    m_print->setObjectName(QStringLiteral("Print"));
    m_print->setGeometry(121, 379, 60, 18);
    // The list first, then Print, Template and remove.
    setTabOrder(m_printBin, m_print);
    setTabOrder(m_print, m_template);
    setTabOrder(m_template, m_remove);
    connect(m_template, &QPushButton::clicked, this, [this] { BevelButton1_Action(); });
    connect(m_remove, &QPushButton::clicked, this, &PrintQueueWindow::BevelButton2_Action);
    connect(m_print, &QPushButton::clicked, this, [this] { Print_Action(); });
    // The application's menus, as every window the user works in has them.
    m_bar = Menu::instance().createBarAbove(this);
}

void PrintQueueWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Until the constructor has stored the menu bar, the controls keep the places given there.
    if (!m_bar)
        return;
    const int top = m_bar->height();
    // Half of the width beyond 200 moves the caption and buttons: at 240 the shift is 20, and the
    // caption starts at 60.
    const int shift = (width() - 200) / 2;
    m_caption->move(40 + shift, top + 14);
    m_printBin->setGeometry(0, top + 46, width(), 328);
    m_template->move(19 + shift, top + 379);
    m_remove->move(91 + shift, top + 379);
    m_print->move(121 + shift, top + 379);
}

void PrintQueueWindow::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(QRect(0, height() - 25, width(), height()), QColor(173, 196, 185));
    painter.fillRect(QRect(0, m_bar->height(), width(), 48), QColor(214, 221, 229));
}

int PrintQueueWindow::selectedRow() const
{
    // A table can keep a current row with nothing selected, so the selection is asked first.
    return m_printBin->selectedItems().isEmpty() ? -1 : m_printBin->currentRow();
}

PrintQueueItem PrintQueueWindow::queuedItem(int row) const
{
    // The row must exist and have its first cell filled, as queueItem does.
    return PrintQueueItem::parse(m_printBin->item(row, 0)->data(kQueueItemRole).toString());
}

void PrintQueueWindow::queueItem(LedgerTransaction& books, const PrintQueueItem& item)
{
    books.editRecord(queue(), [&item](QStringList& queued) { queued.append(item.toString()); });
    // The row waits until the change is kept, so the list shows no item that the ledger did not
    // take. The window may be closed by then, hence the guarded pointer, and the item is captured
    // by value because the caller's may be gone.
    books.whenKept([window = QPointer<PrintQueueWindow>(this), data = &books.data(), item] {
        if (!window)
            return;
        QTableWidget& list = *window->m_printBin;
        const int row = list.rowCount();
        list.insertRow(row);
        auto* date = new QTableWidgetItem(item.date);
        date->setData(kQueueItemRole, item.toString());
        list.setItem(row, 0, date);
        list.setItem(row, 1, new QTableWidgetItem(item.reference));
        list.setItem(row, 2, new QTableWidgetItem(item.description));
        if (MainWindowHost* main = MainWindowHost::current()) {
            // Position 0 of the queue is a placeholder: four entries mean three checks.
            main->setChecksToPrintCount((data->*window->queue()).size() - 1);
            main->setChecksToPrintDot(true);
        }
    });
}

void PrintQueueWindow::takeRow(int row)
{
    LedgerData* books = openBooks();
    // Without open books the row stays too, so list and queue do not part.
    if (!books)
        return;
    const QStringList& queued = (*books).*queue();
    // The item queued with the row; gone when it was printed or removed
    // elsewhere meanwhile (equal items stand for the same check).  The
    // placeholder at position 0 is never taken.
    const qsizetype position = queued.lastIndexOf(queuedItem(row).toString());
    // A missing item gives -1 and leaves the ledger unedited, but its row is still removed below.
    // The item's text had to be read before that, while the row exists.
    if (position >= 1)
        editStoredRecord(*books, queue(),
                         [position](QStringList& items) { items.removeAt(position); });
    m_printBin->removeRow(row);
    const int rowsLeft = m_printBin->rowCount();
    MainWindowHost* main = MainWindowHost::current();
    if (!main)
        return;
    if (m_countsRows) {
        main->setChecksToPrintCount(rowsLeft);
        if (rowsLeft == 0)
            main->setChecksToPrintDot(false);
    } else if (rowsLeft > 0) {
        // The queue may hold items that have no row here, so its own size is counted, less the
        // placeholder.
        main->setChecksToPrintCount(queued.size() - 1);
        main->setChecksToPrintDot(true);
    } else {
        main->setChecksToPrintDot(false);
    }
}

void PrintQueueWindow::BevelButton2_Action()
{
    const int row = selectedRow();
    if (row >= 0)
        takeRow(row);
}

} // namespace vostan
