/*
 * Shows the ledger's jobs and folios in a list, lets the user add, delete, reorder and drag them,
 * and keeps the stored job list in step. Opening the window fills the rows from the stored jobs
 * and the folios journal; after that the list widget holds the working copy. The user's changes
 * set joblistChanged and go through writeThrough, which rebuilds the stored list from the rows.
 * The entry dialog hands no result to its opener but appends the job through the window itself. A
 * drag leaves its details in the drop item, which is cleared once the drag ends.
 */
#include "sales/JobWindow.h"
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
#include "platform/DialogSeam.h"
#include "platform/WindowKeys.h"
#include "reports/ReportChrome.h"
#include "sales/Descriptionary.h"
#include "sales/ListStripes.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDrag>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <algorithm>

namespace vostan {

namespace {

// Lives outside the window, which is deleted on every close, so a handler set once serves later
// windows too. While it is empty, DetailButton_Action turns to the main window.
std::function<void(const QString&, const QString&)> g_jobDetail;

constexpr int kFolioColumn = 2;

// Folio rows are told apart only by text in the hidden column, which addRow writes for them alone.
// A null item counts as no folio.
bool isFolioItem(const QTreeWidgetItem* item)
{
    return item && !item->text(kFolioColumn).isEmpty();
}

} // namespace

// ---------------------------------------------------------------------------
// The list

JobListBox::JobListBox(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("JobList"));
    setColumnCount(3);
    // The hidden column is still read out: it marks a folio's job.  A
    // tree's screen-reader side takes a column's name from its heading's
    // text alone, which the hidden column never shows.
    setHeaderLabels({QStringLiteral("Job #"), QStringLiteral("Name"), QStringLiteral("Folio")});
    setColumnHidden(kFolioColumn, true);
    headerItem()->setData(kFolioColumn, Qt::AccessibleTextRole, QStringLiteral("Folio"));
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    // The handlers take the first selected row as the whole selection, so more than one must not
    // be possible.
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A scroll bar that is always there keeps the viewport's width steady as rows come and go, so
    // the column widths set in resizeEvent go on fitting.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    header()->setSectionsMovable(false);
    // Only resizeEvent sets the widths; a stretched last section would override the share it gives
    // the name.
    header()->setSectionResizeMode(QHeaderView::Fixed);
    header()->setStretchLastSection(false);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    // Beige and white stripes, beige first.
    setStripedPalette(*this);
    setAccessibleName(QStringLiteral("Jobs"));
}

// Not a plain getter: it also fills the application's drop item. For job 101, Smith, the drop item
// becomes "fromJobList", 101 and Smith parted by tabs, while the returned text is the marker
// alone. A row out of range gives an empty text and leaves the drop item as it was.
QString JobListBox::dragRowText(int row) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    if (!item)
        return QString();
    // Both values go into one arg call, so a "%1" or "%2" inside a job's number or name is not
    // taken for a placeholder.
    setDropItem(QStringLiteral("fromJobList\t%1\t%2").arg(item->text(0), item->text(1)));
    return QStringLiteral("fromJobList");
}

// The caller owns the result, which is null for a row out of range. Building it has the side
// effect of dragRowText: the drop item is set.
QMimeData* JobListBox::dragRowData(int row) const
{
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item)
        return nullptr;
    // The list's own rows, for a move within it, and the drag text under the
    // program's own type, which the entry windows take.
    QMimeData* data = QTreeWidget::mimeData({item});
    if (data)
        data->setData(QString::fromLatin1(kDragMimeType), dragRowText(row).toUtf8());
    return data;
}

// Only the first item travels. dragRowData calls the base class's mimeData by its qualified name,
// so it does not come back into this override.
QMimeData* JobListBox::mimeData(const QList<QTreeWidgetItem*>& items) const
{
    if (items.isEmpty())
        return QTreeWidget::mimeData(items);
    return dragRowData(indexOfTopLevelItem(items.first()));
}

void JobListBox::startDrag(Qt::DropActions /*supportedActions*/)
{
    // The list's own drag would take the row out of the list whenever a
    // window outside it accepted a move; a job dragged onto an entry is
    // only referred to.  A move within the list is made by its drop.
    QTreeWidgetItem* item = currentItem();
    if (!item)
        return;
    auto* drag = new QDrag(this);
    // The drag takes over the data. Building it also fills the drop item, so that is ready before
    // exec starts.
    drag->setMimeData(dragRowData(indexOfTopLevelItem(item)));
    // exec returns only when the drag is over. Its result is left unused on purpose: acting on a
    // reported move would mean removing the row.
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    setDropItem(QString()); // the drag has ended, dropped or not
}

// `to` is the row's final position, counted after it has been taken out. With A, B, C, moveRow(0,
// 2) leaves B, C and inserts at 2, giving B, C, A. A position out of range, or one equal to
// `from`, changes nothing and emits nothing.
void JobListBox::moveRow(int from, int to)
{
    if (from < 0 || from >= topLevelItemCount() || to < 0 || to >= topLevelItemCount() ||
        from == to)
        return;
    QTreeWidgetItem* item = takeTopLevelItem(from);
    insertTopLevelItem(to, item);
    emit rowsReordered();
}

void JobListBox::resizeEvent(QResizeEvent* event)
{
    QTreeWidget::resizeEvent(event);
    // "Job #" takes 30 % of the list, the name the rest; measured here, when
    // the list itself has its new size (a hidden window lays it out late).
    const int listWidth = viewport()->width();
    setColumnWidth(0, listWidth * 30 / 100);
    // Subtracting instead of taking 70 % lets the two columns fill the width exactly despite
    // rounding: 245 pixels give 73 and 172.
    setColumnWidth(1, listWidth - listWidth * 30 / 100);
}

// The tree paints its own rows first, then the stripes carry on below the last one. The last row's
// rectangle is in viewport coordinates, so the start follows scrolling. An empty list has no row
// to measure, so the height comes from the font and the stripes start at the top.
void JobListBox::paintEvent(QPaintEvent* event)
{
    QTreeWidget::paintEvent(event);
    const int rows = topLevelItemCount();
    const QRect last = rows > 0 ? visualItemRect(topLevelItem(rows - 1)) : QRect();
    const int rowHeight = rows > 0 ? last.height() : fontMetrics().height() + 4;
    paintStripesBelow(*this, rows > 0 ? last.bottom() + 1 : 0, rowHeight, rows);
}

// Takes only drags that began in this list. The base class moves the row, and the signal follows
// once the event is accepted, so listeners find the rows in their new order.
void JobListBox::dropEvent(QDropEvent* event)
{
    if (event->source() != this) {
        event->ignore();
        return;
    }
    QTreeWidget::dropEvent(event);
    if (event->isAccepted())
        emit rowsReordered();
}

// ---------------------------------------------------------------------------
// The window

void JobWindow::Show()
{
    JobWindow& window = instance();
    window.show();
    // show() does nothing for a window already visible, so raising and activating bring an open
    // one to the front.
    window.raise();
    window.activateWindow();
}

// Passing an empty function gives the detail report back to the main window.
void JobWindow::setJobDetail(std::function<void(const QString&, const QString&)> detail)
{
    g_jobDetail = std::move(detail);
}

JobWindow::JobWindow() : QWidget(nullptr, Qt::Window)
{
    // Escape closes the window, as its Close command does.
    platform::escapeCloses(this);
    setObjectName(QStringLiteral("JobWindow"));
    // The rows go with the window, so closeEvent must store them before it returns; the next
    // window reads them afresh from the ledger.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Job List"));
    // The application's menus, as every window the user works in has them;
    // the window's own controls stand below them.
    m_bar = Menu::instance().createBar(this);
    m_bar->setObjectName(QStringLiteral("MenuBar"));
    const int top = m_bar->sizeHint().height();
    setMinimumSize(300, 332 + top);
    setMaximumSize(500, 32000);

    m_list = new JobListBox(this);
    m_list->setFont(controlFont(12));
    m_add = new QPushButton(QStringLiteral("New..."), this);
    m_add->setObjectName(QStringLiteral("AddButton"));
    m_delete = new QPushButton(QStringLiteral("Delete"), this);
    m_delete->setObjectName(QStringLiteral("DeleteBtn"));
    m_delete->setEnabled(false);
    m_canvas = new Canvas(this);
    m_canvas->setObjectName(QStringLiteral("Canvas1"));
    m_canvas->setBackdrop(Pictures::LedgerPad());
    m_text = new QLabel(QStringLiteral("Drag job numbers from this list and drop them on "
                                       "transactions you wish to reference.  Click New... to "
                                       "add jobs to this list."),
                        this);
    m_text->setObjectName(QStringLiteral("StaticText1"));
    m_text->setWordWrap(true);
    m_text->setFont(controlFont(9));
    m_detail = new QPushButton(QStringLiteral("Detail..."), this);
    m_detail->setObjectName(QStringLiteral("DetailButton"));
    for (QPushButton* button : {m_add, m_delete, m_detail}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    // The keyboard order starts at New..., though on screen that button stands to the right of
    // Delete and Detail...
    setTabOrder(m_list, m_add);
    setTabOrder(m_add, m_delete);
    setTabOrder(m_delete, m_detail);

    connect(m_add, &QPushButton::clicked, this, &JobWindow::AddButton_Action);
    connect(m_delete, &QPushButton::clicked, this, &JobWindow::DeleteBtn_Action);
    connect(m_detail, &QPushButton::clicked, this, &JobWindow::DetailButton_Action);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &JobWindow::JobList_Change);
    connect(m_list, &JobListBox::rowsReordered, this, &JobWindow::JobList_DragReorderRows);

    // The four commands given handlers here are the ones EnableMenuItems enables; change both
    // together.
    addMenuHandler(QStringLiteral("FileClose"), [this] {
        close();
        return true;
    });
    addMenuHandler(QStringLiteral("LedgerChart"), [] {
        if (MainWindowHost* main = MainWindowHost::current())
            main->chartEditor();
        return true;
    });
    addMenuHandler(QStringLiteral("LedgerPrices"), [] {
        runMainCommand(QStringLiteral("LedgerPrices"));
        return true;
    });
    addMenuHandler(QStringLiteral("LedgerDescriptions"), [] {
        Descriptionary::Show();
        return true;
    });
    // Escape closes the window as File > Close does.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    resize(300, 332 + top);
    // Comes last because it fills the list and sets the Delete button, which must exist by then.
    Event_Open();
}

// Places everything by hand below the menu bar; the list takes up the growth and the buttons keep
// their distance from the right and bottom edges. At a width of 300 the list is 260 wide and the
// buttons start at 35, 116 and 197. With 332 below the bar, the list ends at 276 and the buttons
// start at 292.
void JobWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    const int top = m_bar->sizeHint().height();
    m_bar->setGeometry(0, 0, w, top);
    const int h = height() - top;
    m_canvas->setGeometry(20, top + 14, 46, 46);
    m_text->setGeometry(75, top + 14, w - 95, 57);
    m_list->setGeometry(20, top + 83, w - 40, h - 139);
    const int buttonsTop = top + h - 40;
    m_delete->setGeometry(w - 265, buttonsTop, 69, 20);
    m_detail->setGeometry(w - 184, buttonsTop, 69, 20);
    m_add->setGeometry(w - 103, buttonsTop, 69, 20);
}

// Without open books the list stays empty.
void JobWindow::Event_Open()
{
    const LedgerData* books = openBooks();
    if (!books)
        return;
    // The second field of the invoice accounts record is accounts receivable; folio rows posted to
    // that account are the ones listed.
    const QString receivables = field(books->InvoiceAccts, 2, kTab);
    const std::vector<JobRow> rows =
        jobListRows(books->JobList, books->journal(JournalKind::Folios).rows(), receivables);
    // addRow rather than appendJob: loading is no change, so joblistChanged stays false and
    // nothing is written back.
    for (const JobRow& row : rows)
        addRow(row);
    m_list->clearSelection();
    // Deleting and dragging start from the current item, so none is left until the user picks a
    // row.
    m_list->setCurrentItem(nullptr);
    m_delete->setEnabled(false);
}

// Reads back what addRow put in, in the order shown, with the folio flag taken from the hidden
// column. This order is the one the jobs are stored in.
std::vector<JobRow> JobWindow::rows() const
{
    std::vector<JobRow> out;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_list->topLevelItem(i);
        out.push_back(JobRow{item->text(0), item->text(1), isFolioItem(item)});
    }
    return out;
}

void JobWindow::addRow(const JobRow& row)
{
    // Constructing the item with the list as parent appends it and gives the list ownership.
    auto* item = new QTreeWidgetItem(m_list);
    item->setText(0, row.number);
    item->setText(1, row.name);
    if (row.folio) {
        item->setText(kFolioColumn, kFolioMarker.toString());
        item->setForeground(0, QColor(0, 128, 0));
        item->setForeground(1, QColor(0, 128, 0));
    }
    // Leaving out the drop flag keeps a dragged row from landing on another as its child. rows()
    // walks top-level items only, so a nested job would drop out of the stored list.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled);
}

void JobWindow::appendJob(const QString& number, const QString& name)
{
    addRow(JobRow{number, name, false});
    joblistChanged = true;
    writeThrough();
}

// Unlike the loading of the whole stored list, which skips its first entry, each text here is
// taken as a job. Nothing is written through, since these jobs are already in the ledger.
void JobWindow::showStoredJobs(const QStringList& jobItems)
{
    for (const QString& stored : jobItems)
        addRow(readJob(stored));
}

// Folio rows count in the search too, so a folio already listed under this number adds nothing. A
// job that is added becomes an ordinary row, which is stored and can be deleted.
void JobWindow::addFolioJob(const QString& number, const QString& customer)
{
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        if (m_list->topLevelItem(i)->text(0) == number)
            return;
    }
    appendJob(number, customer);
    // The job is in the ledger's data now, so the ledger has changed.
    jobsChanged();
}

bool JobWindow::writeThrough()
{
    LedgerData* books = openBooks();
    if (!books)
        return false;
    // Folio rows are left out here, as they come from the journal on each opening. Moving a folio
    // past a job therefore yields the same list and returns false below, leaving the ledger
    // unmarked.
    QStringList jobs = jobListFromRows(rows());
    if (books->JobList == jobs)
        return false;
    // The ledger's job list marks the ledger changed.
    storeRecord(*books, &LedgerData::JobList, std::move(jobs));
    return true;
}

void JobWindow::jobsChanged()
{
    joblistChanged = true;
    writeThrough();
}

void JobWindow::AddButton_Action()
{
    JobEntry entry(this);
    // Folio numbers count towards the suggestion as well. Filling the number first leaves Add
    // disabled until a name is given.
    entry.JobNum()->setText(QString::number(suggestedJobNumber(rows())));
    platform::execDialog(entry);
}

void JobWindow::DeleteBtn_Action()
{
    QTreeWidgetItem* item = m_list->currentItem();
    // The current item can remain after its selection is gone, so both are checked. Folios cannot
    // be deleted here, because their rows come from the journal.
    if (!item || !item->isSelected() || isFolioItem(item))
        return;
    // Deleting the item takes it out of the tree, which must happen before jobsChanged reads the
    // rows.
    delete item;
    jobsChanged();
    JobList_Change();
}

void JobWindow::DetailButton_Action()
{
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty()) {
        platform::DialogSeam::instance().message(
            this, QStringLiteral("Select a job in the list for which you want to view detail."),
            QString());
        return;
    }
    const QString number = selected.first()->text(0);
    const QString name = selected.first()->text(1);
    // The handler that was plugged in goes first, then the main window; with neither, nothing is
    // shown. Folio rows are accepted as well as jobs.
    if (g_jobDetail)
        g_jobDetail(number, name);
    else if (MainWindowHost* main = MainWindowHost::current())
        main->jobDetail(number, name);
}

void JobWindow::JobList_Change()
{
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    m_delete->setEnabled(!selected.isEmpty() && !isFolioItem(selected.first()));
}

void JobWindow::JobList_DragReorderRows()
{
    jobsChanged();
}

void JobWindow::EnableMenuItems()
{
    for (const char* item : {"FileClose", "LedgerChart", "LedgerPrices", "LedgerDescriptions"})
        enableMenuItem(QString::fromLatin1(item));
}

void JobWindow::Event_CancelClose()
{
    // Every change has reached the ledger's job list already; closing only
    // makes sure of it, so a save made while the window was open is not
    // marked unsaved again by the close.
    if (!joblistChanged)
        return;
    writeThrough();
    joblistChanged = false;
}

void JobWindow::closeEvent(QCloseEvent* event)
{
    // Runs while the list still exists. The close is never refused.
    Event_CancelClose();
    event->accept();
}

// ---------------------------------------------------------------------------
// Job Entry

JobEntry::JobEntry(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("JobEntry"));
    setWindowTitle(QStringLiteral("Job Entry"));
    setFixedSize(396, 153);

    auto* canvas = new Canvas(this);
    canvas->setObjectName(QStringLiteral("Canvas1"));
    canvas->setBackdrop(Pictures::LedgerPad());
    canvas->setGeometry(20, 19, 46, 46);
    auto* heading = new QLabel(QStringLiteral("Create a new job number for:"), this);
    heading->setObjectName(QStringLiteral("StaticText1"));
    heading->setGeometry(83, 19, 202, 22);
    auto* nameLabel = new QLabel(QStringLiteral("Name:"), this);
    nameLabel->setObjectName(QStringLiteral("StaticText3"));
    nameLabel->setFont(smallSystemFont());
    // The drawn widths of the two captions are too narrow for their text in
    // these fonts; they grow, the number's caption towards the left.
    nameLabel->setGeometry(83, 53, std::max(36, nameLabel->sizeHint().width()), 16);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("Name"));
    m_name->setGeometry(83, 74, 223, 22);
    nameLabel->setBuddy(m_name);
    m_name->setAccessibleName(QStringLiteral("Name"));
    m_entryNames = new QComboBox(this);
    m_entryNames->setObjectName(QStringLiteral("EntryNames"));
    m_entryNames->setGeometry(318, 76, 45, 20);
    // This resting row stays at index 0 for good: the clearing loops stop at one row, and
    // EntryNames_Change treats index 0 as no pick.
    m_entryNames->addItem(QStringLiteral("-"));
    m_entryNames->setAccessibleName(QStringLiteral("Remembered names"));
    // The layout's caption doubled its colon; a screen reader read it so.
    auto* numberLabel = new QLabel(QStringLiteral("Job No:"), this);
    numberLabel->setObjectName(QStringLiteral("StaticText2"));
    numberLabel->setFont(smallSystemFont());
    const int numberWidth = std::max(36, numberLabel->sizeHint().width());
    // The right edge stays at 88 whatever the width: a caption 40 wide starts at 48.
    numberLabel->setGeometry(88 - numberWidth, 112, numberWidth, 16);
    m_jobNum = new QLineEdit(this);
    m_jobNum->setObjectName(QStringLiteral("JobNum"));
    m_jobNum->setGeometry(100, 108, 60, 22);
    numberLabel->setBuddy(m_jobNum);
    m_jobNum->setAccessibleName(QStringLiteral("Job No"));
    m_cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("CancelButton"));
    m_cancelButton->setGeometry(195, 109, 69, 20);
    // Keeps Cancel from becoming the default button when it has the focus, so Enter stays with
    // Add.
    m_cancelButton->setAutoDefault(false);
    m_addButton = new QPushButton(QStringLiteral("Add"), this);
    m_addButton->setObjectName(QStringLiteral("AddButton"));
    m_addButton->setGeometry(276, 109, 69, 20);
    m_addButton->setDefault(true);
    m_addButton->setEnabled(false);

    setTabOrder(m_name, m_jobNum);
    setTabOrder(m_jobNum, m_addButton);
    setTabOrder(m_addButton, m_cancelButton);
    setTabOrder(m_cancelButton, m_entryNames);
    m_name->setFocus();

    connect(m_name, &QLineEdit::textChanged, this, [this] {
        Name_SelChange();
        enableAdd();
    });
    connect(m_jobNum, &QLineEdit::textChanged, this, &JobEntry::enableAdd);
    // A pick is a change of the chosen row, whichever way it is made (the
    // mouse, the keyboard or an assistive tool).
    connect(m_entryNames, &QComboBox::currentIndexChanged, this, &JobEntry::EntryNames_Change);
    connect(m_addButton, &QPushButton::clicked, this, &JobEntry::AddButton_Action);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void JobEntry::enableAdd()
{
    // Once both fields have held text, Add stays on; Add itself refuses
    // an empty field.
    if (!m_name->text().isEmpty() && !m_jobNum->text().isEmpty())
        m_addButton->setEnabled(true);
}

// Rebuilds the pop-up at each change of the name. Rows are removed from the end and added after
// "-", so the current index stays 0 and no pick is reported.
void JobEntry::Name_SelChange()
{
    nameChars = m_name->text();
    while (m_entryNames->count() > 1)
        m_entryNames->removeItem(m_entryNames->count() - 1);
    if (nameChars.isEmpty())
        return;
    const LedgerData* books = openBooks();
    if (!books)
        return;
    m_entryNames->addItems(matchingNames(books->descriptionArray, nameChars));
}

void JobEntry::EntryNames_Change(int index)
{
    if (index <= 0)
        return;
    // Copied out first, because setting the name below rebuilds the pop-up and removes the row it
    // came from.
    const QString chosen = m_entryNames->itemText(index);
    {
        // Back on "-" first, so that emptying the pop-up below is no pick.
        const QSignalBlocker blocker(m_entryNames);
        m_entryNames->setCurrentIndex(0);
    }
    m_name->setText(chosen);
    // Setting the name has run Name_SelChange, which filled the pop-up with matches for the chosen
    // name; they are cleared again. If the name was unchanged no signal came, and the old matches
    // go here instead.
    while (m_entryNames->count() > 1)
        m_entryNames->removeItem(m_entryNames->count() - 1);
    nameChars = m_name->text();
}

void JobEntry::AddButton_Action()
{
    // Needed although the button starts disabled: once enabled it stays so, even when a field is
    // emptied afterwards.
    if (m_jobNum->text().isEmpty() || m_name->text().isEmpty())
        return;
    // Stores the job in the open ledger at once, before the dialog closes.
    JobWindow::instance().appendJob(m_jobNum->text(), m_name->text());
    m_jobNum->clear();
    m_name->clear();
    accept();
}

// ---------------------------------------------------------------------------
// Ledger > Job List

void LedgerJobList_Action()
{
    JobWindow::Show();
}

} // namespace vostan
