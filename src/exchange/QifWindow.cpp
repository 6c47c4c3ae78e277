/*
 * Stages imported rows in an editable table until the user allocates and posts them to the bank
 * journal. An edited cell raises CellAction, and getTitle then runs the allocation on a copy of
 * the table, writes the results back and enables "Post" once no row is left to allocate. The
 * button's handler tests the rows again, asks, posts and closes. ContentsChanged links these steps
 * to closeEvent: an edit sets it, posting clears it, and while it is set closing asks first. Mouse
 * and drop events of the table's viewport come in through eventFilter, which lets rows be
 * reordered by dragging.
 */
#include "exchange/QifWindow.h"
#include "dialogs/DialogFonts.h"

#include "app/App.h"
#include "app/Menu.h"
#include "books/ChartModel.h"
#include "books/ChartRows.h"
#include "books/JournalModel.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "dialogs/DeleteRecord.h"
#include "dialogs/InvMessage.h"
#include "exchange/QifAllocation.h"
#include "exchange/QifReader.h"
#include "ledger/DragData.h"
#include "ledger/OpenLedger.h"
#include "ledger/WindowSettings.h"
#include "platform/ControlLocks.h"
#include "platform/DialogSeam.h"
#include "platform/WindowKeys.h"
#include "reports/ReportRows.h"
#include "reports/ReportTable.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

namespace vostan {
namespace {

// The class colours of the journal lists, or alternate shading.
QColor qifRowColor(int row, int rowCount, const QString& account)
{
    const App* app = App::running();
    const bool classColours = app && !app->preferences().transactionColors.isEmpty() &&
                              sameText(app->preferences().transactionColors[0], u"colorsOn");
    if (!classColours)
        return row % 2 == 0 ? QColor(242, 234, 211) : QColor(255, 255, 255);
    // Entry 0 of the colour list holds the on/off word, so an account beginning with 0 has no
    // class colour and stays white, as do rows past the last one.
    if (row >= rowCount || account.isEmpty() || !account.front().isDigit() ||
        account.front() == u'0')
        return QColor(255, 255, 255);
    // The first digit of the account picks the entry: account 4010 takes entry 4, and an entry
    // whose second to fourth cells are not needed reads as "200,220,255" for red 200, green 220
    // and blue 255.
    const QString colour = app->preferences().transactionColors.value(account.front().digitValue());
    const auto part = [&colour](int n) {
        return static_cast<int>(plainValue(field(colour, n, u',')));
    };
    return QColor(qBound(0, part(1), 255), qBound(0, part(2), 255), qBound(0, part(3), 255));
}

// The band under the table where the count and "Post" sit.
class QifContent : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The band is measured from the bottom so that it follows a resize. At the starting height
        // of 438 it begins at 413, just where the table ends.
        painter.fillRect(QRect(0, height() - 25, width(), 25), QColor(178, 196, 194));
    }
};

} // namespace

QifWindow& QifWindow::instance()
{
    QifWindow& window = OneInstance::instance();
    window.show();
    return window;
}

QifWindow::QifWindow() : QMainWindow(nullptr)
{
    // Escape closes the window, as its Close command does.
    platform::escapeCloses(this);
    // An accepted close destroys the window and the rows staged in it, so closeEvent is the last
    // chance to keep them.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("QifWindow"));
    setWindowTitle(QStringLiteral("Import Data"));
    setMenuBar(Menu::instance().createBar(this));
    auto* content = new QifContent(this);
    content->setMinimumSize(580, 400);
    content->resize(580, 438);
    setCentralWidget(content);

    QFont small = content->font();
    small = smallerFont(small);
    m_table = new ReportTable(kQifColumns, content);
    m_table->setObjectName(QStringLiteral("Table"));
    m_table->setAccessibleName(QStringLiteral("Import Data"));
    m_table->setFont(small);
    m_table->setHeading(
        QStringLiteral("Date\tDescription\tRef\tAcct\tChecks\tDeposits\tJnl\tTitle\tSeconds\t\t"));
    // The journal word and the title get enough room to be read ("Bank");
    // the description gives up what they take.
    m_table->setColumnWidths(QStringLiteral("11%,38%,6%,6%,10%,10%,7%,12%,0%,0%,0%"));
    m_table->setDefaultRowHeight(QFontMetrics(small).height() + 4);
    m_table->setColumnAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
    m_table->setColumnAlignment(5, Qt::AlignRight | Qt::AlignVCenter);
    // The order of the rows is the order they are posted in, and it is changed by dragging alone.
    m_table->sortAllowed = [](int) { return false; };
    // The colours are asked of the model, which the table keeps after the
    // window has begun to go; they read the model alone.
    m_table->model().background = [model = &m_table->model()](int row, int, const QString&) {
        return qifRowColor(row, model->rowCount(), model->cell(row, 3));
    };
    m_table->model().foreground = [](int, int, const QString&) { return QColor(0, 0, 0); };
    m_table->setCellsEditable([](int, int) { return true; });
    m_table->setEditTriggers(QAbstractItemView::AllEditTriggers);
    connect(m_table, &ReportTable::CellAction, this,
            [this](int row, int column) { getTitle(row, column); });
    m_table->setAcceptDrops(true);
    m_table->viewport()->setAcceptDrops(true);
    m_table->viewport()->installEventFilter(this);
    if (const LedgerData* books = openBooks()) {
        const QString settings = books->windowSettings;
        if (!settings.isEmpty()) {
            const int size = windowSettingsTextSize(settings);
            if (size > 0) {
                m_table->setTextSize(size);
                // Rows are one and a half times the text size, cut to a whole number: size 12
                // gives 18, size 11 gives 16.
                m_table->setDefaultRowHeight(static_cast<int>(size + size / 2.0));
            }
        }
    }

    m_label = new QLabel(QStringLiteral("Items remaining to allocate:"), content);
    m_label->setObjectName(QStringLiteral("StaticText1"));
    m_label->setFont(small);
    // The band under the table keeps its light colour in every theme: the
    // count is black on it.
    QPalette labelColours = m_label->palette();
    labelColours.setColor(QPalette::WindowText, Qt::black);
    m_label->setPalette(labelColours);
    m_post = new QPushButton(QStringLiteral("Post"), content);
    m_post->setObjectName(QStringLiteral("BevelButton1"));
    m_post->setFont(small);
    // Stays off until getTitle finds every row allocated.
    m_post->setEnabled(false);
    connect(m_post, &QPushButton::clicked, this, [this] { BevelButton1_Action(); });

    using namespace platform;
    auto* locks = new ControlLocks(content);
    const auto place = [locks](QWidget* control, QRect rect, Locks lock) {
        control->setGeometry(rect);
        locks->lock(control, lock);
    };
    place(m_table, {0, 0, 580, 413}, kLockAllEdges);
    place(m_label, {20, 416, 206, 18}, kLockLeft | kLockBottom);
    place(m_post, {500, 416, 60, 18}, kLockRight | kLockBottom);
    setTabOrder(m_table, m_post);
    // The menu bar takes its height from the window, so it is added to leave the content its 438.
    resize(580, 438 + menuBar()->sizeHint().height());
}

QifWindow::~QifWindow()
{
    // A cell still being edited is handed over when the window leaves the
    // screen, which a shown window deleted does only after this part of it
    // is gone: the table's edits stop reaching it first, so that nothing
    // typed is allocated, or added to the chart, by a window going away.
    disconnect(m_table, nullptr, this, nullptr);
}

void QifWindow::addRows(const QList<QStringList>& rows)
{
    m_table->AddRows(rows);
    m_label->setText(QStringLiteral("Items remaining to allocate: ") +
                     QString::number(m_table->RowCount()));
}

QList<QStringList> QifWindow::rows() const
{
    return m_table->model().rows();
}

void QifWindow::getTitle(int, int column)
{
    if (App* app = App::running())
        app->isChartOpen();
    const int selected = m_table->ListIndex();
    LedgerData* books = openBooks();
    if (selected < 0 || !books)
        return;
    // The allocation works on copies of the table and the chart. When it reports a new account,
    // that account is the last of the copied list, and addAccounts brings it into the ledger
    // itself.
    QList<QStringList> table = rows();
    ChartModel& chart = books->chart();
    QList<ChartRow> accounts = chart.rows();
    if (allocateQifRow(table, selected, column, books->journal(JournalKind::Cash), accounts))
        addAccounts(*books, {accounts.last()});
    // Only cells that the allocation changed are written back, and only in the selected row, the
    // one row it can alter.
    for (int cell = 0; cell < kQifColumns; ++cell) {
        if (m_table->Cell(selected, cell) != table[selected].value(cell))
            m_table->setCell(selected, cell, table[selected].value(cell));
    }
    const int remaining = qifRemaining(table);
    m_label->setText(qifRemainingText(remaining));
    // From here on closing the window asks before the rows are dropped.
    ContentsChanged = true;
    // A later edit that empties a cell does not turn the button off again, so BevelButton1_Action
    // tests the rows itself.
    if (remaining == 0)
        m_post->setEnabled(true);
}

void QifWindow::BevelButton1_Action()
{
    const QList<QStringList> table = rows();
    // Only rows with an allocation, a date and an amount are posted; a row
    // that is allocated but cannot be posted is named.
    if (const int unready = firstUnpostableQifRow(table); unready >= 0) {
        // For a row that is not yet allocated qifRowProblem gives an empty text, so the message
        // then stands without a reason.
        platform::DialogSeam::instance().message(
            this, QStringLiteral("This table is not ready to add to the check register."),
            qifRowProblem(table[unready], unready));
        return;
    }
    InvMessage& question = InvMessage::instance();
    question.StaticText1()->setText(
        QStringLiteral("Add these import items to the check register?"));
    question.StaticText2()->setText(QStringLiteral("This action cannot be undone. "));
    question.showModal(this);
    // The answer is read before the question is closed, while its window is still there to ask.
    const QString answer = question.ButtonPressed();
    if (InvMessage::isOpen())
        question.close();
    if (answer != u"OK")
        return;
    // The ledger is looked up after the question has been answered, so no pointer to it is held
    // while the dialog runs.
    LedgerData* books = openBooks();
    if (!books)
        return;
    postQifRows(*books, table);
    // Cleared before close(), or closeEvent would ask whether to discard rows that have just been
    // posted.
    ContentsChanged = false;
    close();
    // The window is due for deletion once close() is accepted, so nothing from here on uses its
    // members.
    if (QAction* save = Menu::instance().item(QStringLiteral("FileSave")))
        save->setEnabled(true);
}

void QifWindow::closeEvent(QCloseEvent* event)
{
    // Quitting asks too: unposted allocations are not dropped unasked.
    if (ContentsChanged) {
        DeleteRecord& question = DeleteRecord::instance();
        question.StaticText1()->setText(QStringLiteral("Discard the changes to this QIF import?"));
        question.StaticText2()->setText(
            QStringLiteral("Closing this window will not add this information to the check "
                           "register."));
        // Only the caption changes; the button still reports itself as "Delete", which is the
        // answer tested below.
        question.Delete()->setText(QStringLiteral("Discard"));
        question.showModal(this);
        const QString answer = question.ButtonPressed();
        if (DeleteRecord::isOpen())
            question.close();
        // Only the Discard button drops the allocations; Return, Escape
        // and the question's close box keep them.
        if (answer != u"Delete") {
            event->ignore();
            return;
        }
    }
    event->accept();
}

QString QifWindow::dragText(int row) const
{
    QStringList cells;
    // Cells 0 to 7 are the ones with a heading to read; the seconds key and the two empty cells
    // stay out of the text.
    for (int column = 0; column <= 7; ++column)
        cells << m_table->Cell(row, column);
    return cells.join(kTab);
}

void QifWindow::moveRow(int from, int to)
{
    const int count = m_table->RowCount();
    if (from < 0 || from >= count || to < 0 || from == to)
        return;
    QList<QStringList> table = rows();
    // The target counts after the row is taken out: moving row 0 to 2 in A, B, C, D gives B, C, A,
    // D. A target past the end is cut to the end, and the selection follows the moved row.
    const QStringList moved = table.takeAt(from);
    table.insert(std::min<qsizetype>(to, table.size()), moved);
    m_table->DeleteAllRows();
    m_table->AddRows(table);
    m_table->setListIndex(std::min(to, count - 1));
}

bool QifWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_table->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* press = static_cast<QMouseEvent*>(event);
            m_pressAt = press->position().toPoint();
            // A press below the rows gives -1 and so starts no drag. The press is still passed on,
            // so that the table can select and edit.
            m_pressRow = m_table->indexAt(m_pressAt).row();
        }
        if (event->type() == QEvent::MouseMove && m_pressRow >= 0) {
            const auto* move = static_cast<QMouseEvent*>(event);
            // Releasing the button does not reset m_pressRow, so the button must be seen held, and
            // the pointer must have gone the platform's drag distance before a click becomes a
            // drag.
            if ((move->buttons() & Qt::LeftButton) &&
                (move->position().toPoint() - m_pressAt).manhattanLength() >=
                    QApplication::startDragDistance()) {
                // The drag carries the row's text; dropped within the table
                // it moves the row.
                auto* drag = new QDrag(this);
                drag->setMimeData(makeDragData(dragText(m_pressRow)));
                // exec() returns only when the drag has ended, so m_draggedRow is set just while
                // it runs. That is how dropEvent tells a row of this table from other dragged
                // text.
                m_draggedRow = m_pressRow;
                // Cleared so that further mouse moves do not start a second drag from the same
                // press.
                m_pressRow = -1;
                drag->exec(Qt::CopyAction | Qt::MoveAction);
                m_draggedRow = -1;
                return true;
            }
        }
        if (event->type() == QEvent::DragEnter) {
            // The viewport receives the drag events, so they are handed to the window's own
            // handlers and kept from the table.
            dragEnterEvent(static_cast<QDragEnterEvent*>(event));
            return true;
        }
        if (event->type() == QEvent::Drop) {
            dropEvent(static_cast<QDropEvent*>(event));
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void QifWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (isOwnDrag(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void QifWindow::dropEvent(QDropEvent* event)
{
    if (m_draggedRow >= 0) {
        // A drop below the last row has no row under it and moves the dragged row to the end.
        const int target = m_table->indexAt(event->position().toPoint()).row();
        moveRow(m_draggedRow, target < 0 ? m_table->RowCount() - 1 : target);
        event->acceptProposedAction();
        return;
    }
    // The namespace is spelled out because the member dragText(int) hides the free function of
    // that name here.
    const std::optional<QString> text = vostan::dragText(event->mimeData());
    if (!text)
        return;
    const QString dropped = droppedText(*text);
    // The text goes to the selected row, not the one under the pointer. With "fromDescriptions" in
    // its first tab-separated field and "Rent" in the second, it sets that row's description to
    // "Rent".
    const int selected = m_table->ListIndex();
    // A remembered description fills the description of the selected row.
    if (selected >= 0 && sameText(field(dropped, 1, kTab), u"fromDescriptions"))
        m_table->setCell(selected, 1, field(dropped, 2, kTab));
    event->acceptProposedAction();
}

} // namespace vostan
