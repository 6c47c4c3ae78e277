/*
 * Shows the open books' remembered descriptions in a two-column list and passes one on, by
 * activating a row or dragging it, or removes the selected ones from the books. The list is filled
 * once, when the window is built, and is a copy from then on, so deleting has to change both the
 * list and the books. A drag works through shared state: the row's texts are put in the
 * application's drop item before the drag runs and cleared when it ends, while the drag data
 * itself carries just a marker word.
 */
#include "sales/Descriptionary.h"
#include "app/Menu.h"
#include "dialogs/DialogFonts.h"

#include "app/App.h"
#include "app/MainWindowHost.h"
#include "app/Pictures.h"
#include "books/LedgerTransaction.h"
#include "books/OpenBooks.h"
#include "core/Text.h"
#include "dialogs/DialogFonts.h"
#include "ledger/Canvas.h"
#include "ledger/DragData.h"
#include "platform/WindowKeys.h"
#include "reports/ReportChrome.h"
#include "sales/JobWindow.h"
#include "sales/ListStripes.h"
#include "sales/RememberedDescriptions.h"

#include <QDrag>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <algorithm>

namespace vostan {

namespace {

// A cell without an item reads as empty text, so callers need no null check of their own.
QString cellText(const QTableWidget& list, int row, int column)
{
    const QTableWidgetItem* item = list.item(row, column);
    return item ? item->text() : QString();
}
} // namespace

// ---------------------------------------------------------------------------
// The list

DescriptionList::DescriptionList(QWidget* parent) : QTableWidget(parent)
{
    setObjectName(QStringLiteral("ListBox1"));
    setColumnCount(2);
    setHorizontalHeaderLabels({QStringLiteral("Descriptions"), QStringLiteral("Account")});
    verticalHeader()->hide();
    setShowGrid(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setStripedPalette(*this);
    setAccessibleName(QStringLiteral("Descriptions"));
}

QString DescriptionList::dragRowText(int row) const
{
    // Although const, this changes the application-wide drop item; for a row "Rent" with account
    // 601 it becomes the marker, Rent and 601, parted by tabs. Both texts go into one arg() call
    // because chained calls would replace a "%2" typed inside a description.
    setDropItem(QStringLiteral("fromDescriptionary\t%1\t%2")
                    .arg(cellText(*this, row, 0), cellText(*this, row, 1)));
    return QStringLiteral("fromDescriptionary");
}

QMimeData* DescriptionList::dragRowData(int row) const
{
    // Checked before dragRowText() runs, so a row out of range, such as the -1 mimeData() passes
    // when there is nothing to drag, leaves the drop item alone.
    if (row < 0 || row >= rowCount())
        return nullptr;
    return makeDragData(dragRowText(row));
}

QMimeData* DescriptionList::mimeData(const QList<QTableWidgetItem*>& items) const
{
    // Only the row the drag starts from travels.
    const int row =
        currentRow() >= 0 ? currentRow() : (items.isEmpty() ? -1 : items.first()->row());
    return dragRowData(row);
}

void DescriptionList::startDrag(Qt::DropActions /*supportedActions*/)
{
    // A description dragged out is copied: the row stays in the list.
    const int row = currentRow();
    if (row < 0)
        return;
    auto* drag = new QDrag(this);
    // Building the data also fills the drop item, so this must come before exec(), which returns
    // only when the drag is over.
    drag->setMimeData(dragRowData(row));
    drag->exec(Qt::CopyAction);
    setDropItem(QString()); // the drag has ended, dropped or not
}

void DescriptionList::paintEvent(QPaintEvent* event)
{
    QTableWidget::paintEvent(event);
    const int rows = rowCount();
    // The lower edge of the last row in viewport coordinates, which follow the scrolling: a last
    // row at 40 with height 20 gives 60. An empty list is striped from the top.
    const int top = rows > 0 ? rowViewportPosition(rows - 1) + rowHeight(rows - 1) : 0;
    paintStripesBelow(*this, top, verticalHeader()->defaultSectionSize(), rows);
}

void DescriptionList::ListBox1_KeyDown(const QString& key)
{
    // The row count stands for "not found", so an empty list also takes the scroll-to-end branch
    // below.
    int found = rowCount();
    for (int row = 0; row < rowCount(); ++row) {
        if (cellText(*this, row, 0).startsWith(key, Qt::CaseInsensitive)) {
            found = row;
            break;
        }
    }
    if (found < rowCount())
        scrollToItem(item(found, 0) ? item(found, 0) : nullptr, QAbstractItemView::PositionAtTop);
    else
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void DescriptionList::keyPressEvent(QKeyEvent* event)
{
    // Keys such as Return and the arrows give no printable text and skip the search. The base
    // class gets the key in either case, which keeps row movement and activation working.
    if (!event->text().isEmpty() && event->text().at(0).isPrint())
        ListBox1_KeyDown(event->text().left(1));
    QTableWidget::keyPressEvent(event);
}

// ---------------------------------------------------------------------------
// The window

void Descriptionary::Show()
{
    Descriptionary& window = instance();
    window.show();
    window.raise();
    window.activateWindow();
}

Descriptionary::Descriptionary() : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("Descriptionary"));
    // Closing destroys the window. As the list is filled only during construction, it takes a
    // newly built window to show descriptions remembered since.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Descriptions"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setFixedSize(280, 370);

    auto* canvas = new Canvas(this);
    canvas->setObjectName(QStringLiteral("Canvas1"));
    canvas->setBackdrop(Pictures::LedgerPad());
    canvas->setGeometry(20, 14, 46, 46);
    m_text = new QLabel(QStringLiteral("Double-click, or drag and drop a description to the Cash "
                                       "Entry window (writing a check or recording a deposit)."),
                        this);
    m_text->setObjectName(QStringLiteral("StaticText1"));
    m_text->setWordWrap(true);
    m_text->setFont(controlFont(9));
    m_text->setGeometry(78, 14, 182, 62);
    m_list = new DescriptionList(this);
    m_list->setGeometry(20, 88, 240, 228);
    m_list->setFont(controlFont(10));
    // The width left beside the scroll bar, which is always shown. With a bar of 16 this is 222,
    // split into 155 and 67; the second column takes the remainder so that rounding loses no
    // pixel.
    const int listWidth = 240 - m_list->verticalScrollBar()->sizeHint().width() - 2;
    m_list->setColumnWidth(0, listWidth * 70 / 100);
    m_list->setColumnWidth(1, listWidth - listWidth * 70 / 100);
    m_delete = new QPushButton(QStringLiteral("Delete"), this);
    m_delete->setObjectName(QStringLiteral("DeleteButton"));
    m_delete->setGeometry(43, 328, 69, 18);
    m_close = new QPushButton(QStringLiteral("Close"), this);
    m_close->setObjectName(QStringLiteral("CloseMe"));
    m_close->setGeometry(169, 328, 69, 18);
    setTabOrder(m_close, m_delete);
    platform::routeWindowKeys(this, nullptr, m_close);
    setTabOrder(m_delete, m_list);

    // A double-click, or Return on a row, starts the bank entry.
    connect(m_list, &QAbstractItemView::activated, this, &Descriptionary::ListBox1_DoubleClick);
    connect(m_delete, &QPushButton::clicked, this, &Descriptionary::DeleteButton_Action);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    // Escape closes the window as "Close" does.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    addMenuHandler(QStringLiteral("FileClose"), [this] {
        close();
        return true;
    });
    addMenuHandler(QStringLiteral("LedgerChart"), [] {
        if (MainWindowHost* main = MainWindowHost::current())
            main->chartEditor();
        return true;
    });
    addMenuHandler(QStringLiteral("LedgerJobList"), [] {
        JobWindow::Show();
        return true;
    });
    addMenuHandler(QStringLiteral("LedgerPrices"), [] {
        runMainCommand(QStringLiteral("LedgerPrices"));
        return true;
    });
    addMenuHandler(QStringLiteral("LedgerDescriptions"), [] {
        Show();
        return true;
    });
    // The application's menus, as every window the user works in has them.
    Menu::instance().createBarAbove(this);

    // Runs last because it fills m_list, which has to exist by then.
    Event_Open();
}

void Descriptionary::Event_Open()
{
    const LedgerData* books = openBooks();
    if (!books)
        return;
    const QStringList& pairs = books->descriptionArray;
    // The rows must exist first: QTableWidget does not accept an item for a row beyond its count.
    m_list->setRowCount(static_cast<int>(pairs.size()));
    for (int row = 0; row < pairs.size(); ++row) {
        // Each entry is one text holding the description and the account, parted by a tab; field()
        // counts from 1 here, the table's columns from 0.
        m_list->setItem(row, 0, new QTableWidgetItem(field(pairs.at(row), 1, kTab)));
        auto* account = new QTableWidgetItem(field(pairs.at(row), 2, kTab));
        account->setTextAlignment(Qt::AlignCenter);
        m_list->setItem(row, 1, account);
    }
}

void Descriptionary::ListBox1_DoubleClick()
{
    const QModelIndexList selected = m_list->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return;
    // Several rows may be selected and Qt does not promise their order, so the topmost one is
    // searched for; only that row is handed over.
    int row = selected.first().row();
    for (const QModelIndex& index : selected)
        row = std::min(row, index.row());
    MainWindowHost* main = MainWindowHost::current();
    if (!main)
        return;
    main->cashForm();
    main->setBankEntryDescription(cellText(*m_list, row, 0), cellText(*m_list, row, 1));
}

void Descriptionary::DeleteButton_Action()
{
    // The row numbers are copied out first, since removing rows changes the selection they come
    // from.
    QList<int> rows;
    for (const QModelIndex& index : m_list->selectionModel()->selectedRows())
        rows.append(index.row());
    if (rows.isEmpty())
        return;
    // Removing from the bottom up keeps the remaining numbers valid: with rows 2 and 5, taking out
    // 2 first would turn 5 into 4.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    LedgerData* books = openBooks();
    for (int row : rows) {
        // The list was filled once; the remembered descriptions may have
        // been sorted or added to since, so the pair is found by its own
        // texts, not by the row's index.
        const QString description = cellText(*m_list, row, 0);
        const QString account = cellText(*m_list, row, 1);
        m_list->removeRow(row);
        // Without open books the row still leaves the list, but there is nothing to store.
        if (!books)
            continue;
        // The change is made on a copy, which is stored only when forgetDescription() reports
        // true.
        QStringList remembered = books->descriptionArray;
        if (forgetDescription(remembered, description, account))
            storeRecord(*books, &LedgerData::descriptionArray, std::move(remembered));
    }
}

void Descriptionary::EnableMenuItems()
{
    // These names match the handlers added in the constructor; a command added there needs its
    // name here too to be enabled.
    for (const char* item :
         {"FileClose", "LedgerChart", "LedgerJobList", "LedgerPrices", "LedgerDescriptions"})
        enableMenuItem(QString::fromLatin1(item));
}

// ---------------------------------------------------------------------------
// Ledger > Descriptions

void LedgerDescriptions_Action()
{
    Descriptionary::Show();
}

} // namespace vostan
