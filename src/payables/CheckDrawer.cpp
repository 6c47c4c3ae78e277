/*
 * Shows the ledger's queue of checks or paychecks as a table, and lets its entries be dropped in,
 * removed and printed. The queue is a string list whose first entry is not a check, so table row N
 * stands for entry N + 1. Drawing picks the record by whether payroll is shown, fills the table
 * and writes the queue back. Removing and printing change the record first and the table row after
 * it, which keeps the two in step without a redraw. The helpers that take a list as argument do
 * the same work for any table with the drawer's three columns.
 */
#include "payables/CheckDrawer.h"

#include "payables/PrintBin.h"

#include "app/App.h"
#include "app/MainWindowHost.h"
#include "books/LedgerTransaction.h"
#include "books/OpenBooks.h"
#include "core/Text.h"
#include "payables/CheckTemplate.h"
#include "payables/CheckWords.h"
#include "payroll/PayCheck.h"
#include "payroll/PayrollPrint.h"
#include "platform/DialogSeam.h"
#include "platform/GlyphIcons.h"

#include "app/Pictures.h"
#include "books/JournalModel.h"
#include "ledger/DragData.h"
#include "ledger/JournalDrops.h"

#include "payables/CheckLayout.h"
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace vostan {

namespace {

// Returns false in every case, so that a caller can hand the refusal straight on as its own "not
// printed" result.
bool refuseCheckPrint(QWidget* parent)
{
    platform::DialogSeam::instance().message(
        parent, QStringLiteral("Please select a check in the drawer to print."), QString());
    return false;
}

} // namespace

// Prints one check without touching the queue; the caller takes the item out when this returns
// true. False covers an item with no bank row, an amount that cannot be printed, and a print that
// did not go through.
bool printCheckOf(const LedgerData& books, const PrintQueueItem& item, QWidget* parent)
{
    const std::vector<JournalRow>& bank = books.journal(JournalKind::Cash).rows();
    // The queue item carries no amount, so the bank row is looked up again at print time and the
    // check shows what the journal holds now.
    const int found = checkRowOf(bank, item);
    if (found < 0)
        return refuseCheckPrint(parent);
    if (!printableAmount(bank[static_cast<size_t>(found)].cell(4))) {
        platform::DialogSeam::instance().message(parent, unprintableAmountMessage(), QString());
        return false;
    }

    // The form is the one shared instance, which the user may have open as the layout window. It
    // is hidden before its texts are replaced, and closed whether or not the print succeeded.
    CheckTemplate& form = CheckTemplate::instance();
    form.hide();
    const App* app = App::running();
    form.setCheckTexts(
        checkTextsOf(bank[static_cast<size_t>(found)],
                     app ? app->preferences().currencySynbol : QStringLiteral("$ ")));
    const bool printed = form.printCheck();
    form.close();
    return printed;
}

// Tells the main window the new count. The dot is only ever switched off here, at zero; a count
// above zero leaves it as it is.
void showChecksLeft(qsizetype left)
{
    MainWindowHost* main = MainWindowHost::current();
    if (!main)
        return;
    main->setChecksToPrintCount(left);
    if (left == 0)
        main->setChecksToPrintDot(false);
}

bool printQueuedCheck(LedgerData& books, int row, QWidget* parent)
{
    const QStringList& queue = books.checkList;
    // With three entries in the queue, rows 0 and 1 pass and row 2 is refused. Row -1, which
    // stands for no selection, is refused here too.
    if (row < 0 || row + 1 >= queue.size())
        return refuseCheckPrint(parent);
    // A check whose print was cancelled has not been printed: it stays.
    if (!printCheckOf(books, PrintQueueItem::parse(queue.at(row + 1)), parent))
        return false;
    editStoredRecord(books, &LedgerData::checkList,
                     [row](QStringList& queued) { removeDrawerItem(queued, row); });
    // The name queue refers to the ledger's own record, not to a copy, so the size is read after
    // the removal; one is taken off for the first entry.
    showChecksLeft(queue.size() - 1);
    return true;
}

// ---------------------------------------------------------------------------
// The drawer panel

namespace {

constexpr int kPanelWidth = 240;
constexpr int kPanelHeight = 405;

// The caption also serves as state: PrintBin_DropObject compares the label's text with this one to
// tell a check drawer from a paycheck drawer.
QString checksCaption()
{
    return QStringLiteral("Checks to Print");
}

QString paychecksCaption()
{
    return QStringLiteral("Paychecks to Print");
}

} // namespace

CheckDrawer::CheckDrawer(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Canvas2"));
    setFixedSize(kPanelWidth, kPanelHeight);
    setAccessibleName(QStringLiteral("Check drawer"));
    // Controls sit at their places in the panel (window places less 441,20).
    m_caption = new QLabel(QStringLiteral("Checks To Print"), this);
    m_caption->setObjectName(QStringLiteral("StaticText11"));
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setGeometry(45, 12, 150, 20);
    QFont big = m_caption->font();
    big.setPixelSize(16);
    m_caption->setFont(big);
    // The drawer is filled with a light colour in every theme: its caption
    // is black on it, as the cells' texts are.
    QPalette captionColours = m_caption->palette();
    captionColours.setColor(QPalette::WindowText, Qt::black);
    m_caption->setPalette(captionColours);

    m_printBin =
        makePrintBin(this, QStringLiteral("Queued checks"), QRect(10, 44, 220, 328), {80, 50, 86});
    // Tan cells (blue-green in a dark theme) with black text on them.
    const bool dark = palette().color(QPalette::Window).lightness() < 128;
    QPalette cells = m_printBin->palette();
    cells.setColor(QPalette::Base, dark ? QColor(206, 229, 227) : QColor(242, 234, 211));
    cells.setColor(QPalette::Text, Qt::black);
    m_printBin->setPalette(cells);

    m_template = new QPushButton(QStringLiteral("Template"), this);
    m_template->setObjectName(QStringLiteral("BevelButton4"));
    m_template->setGeometry(43, 376, 60, 18);
    m_remove = new QPushButton(this);
    m_remove->setObjectName(QStringLiteral("BevelButton5"));
    m_remove->setAccessibleName(QStringLiteral("Remove"));
    platform::showGlyph(m_remove, Pictures::remove());
    m_remove->setGeometry(115, 376, 20, 18);
    m_print = new QPushButton(QStringLiteral("Print"), this);
    m_print->setObjectName(QStringLiteral("Print"));
    m_print->setGeometry(145, 376, 60, 18);
    connect(m_template, &QPushButton::clicked, this, &CheckDrawer::BevelButton4_Action);
    connect(m_remove, &QPushButton::clicked, this, &CheckDrawer::BevelButton5_Action);
    connect(m_print, &QPushButton::clicked, this, &CheckDrawer::Print_Action);
    acceptDrawerDrops(*m_printBin, [this](const QString& text) { PrintBin_DropObject(text); });
}

// The palette is read again at each paint, so the panel's fill follows a change of theme.
void CheckDrawer::paintEvent(QPaintEvent*)
{
    const bool dark = palette().color(QPalette::Window).lightness() < 128;
    QPainter painter(this);
    painter.fillRect(rect(), dark ? QColor(166, 189, 187) : QColor(182, 174, 151));
}

void CheckDrawer::PrintBin_DropObject(const QString& text)
{
    // Only while the drawer lists checks: a paycheck drawer takes nothing.
    MainWindowHost* main = MainWindowHost::current();
    if (!main || !sameText(m_caption->text(), checksCaption()))
        return;
    // addToCheckprint takes no argument, so the dropped text has to be in place on the App before
    // the call.
    if (App* app = App::running())
        app->aCheckToPrint = text;
    main->addToCheckprint();
}

void CheckDrawer::drawCheckDrawer()
{
    LedgerData* books = openBooks();
    MainWindowHost* main = MainWindowHost::current();
    if (!books || !main)
        return;
    // Remembered for the Remove button, so that it edits the record these rows were drawn from,
    // even if the main window has switched view since.
    m_paychecks = main->payrollShown();
    QStringList LedgerData::*const record =
        m_paychecks ? &LedgerData::paycheckList : &LedgerData::checkList;
    const QStringList& queue = books->*record;
    const std::vector<DrawerRow> rows = drawerRows(queue);
    m_printBin->setRowCount(0);
    for (const DrawerRow& row : rows) {
        const int index = m_printBin->rowCount();
        m_printBin->insertRow(index);
        m_printBin->setItem(index, 0, new QTableWidgetItem(row.date));
        m_printBin->setItem(index, 1, new QTableWidgetItem(row.reference));
        m_printBin->setItem(index, 2, new QTableWidgetItem(row.description));
    }
    m_caption->setText(m_paychecks ? paychecksCaption() : checksCaption());
    {
        // The queue as the drawer reads it is the same queue spelled anew:
        // the ledger's mark stays as it was.
        LedgerTransaction change(*books);
        // The first entry is passed through unchanged because the table rows do not hold it. An
        // empty queue has none, and calling first() on it would be invalid, so an empty text
        // stands in.
        change.putRecord(record, queueOfDrawer(queue.isEmpty() ? QString() : queue.first(), rows));
        change.keepMarkAsFound();
        change.commit();
    }
    if (m_paychecks)
        main->showPaychecksToPrint(queue.size() - 1);
    update();
}

// Turns a dropped text into a queue item. A bill is paid first and the check posted for it is
// queued; any other text is read as a journal row. Nothing is returned for an empty text or when
// the payment posts no row.
std::optional<PrintQueueItem> checkOfDrop(const LedgerData& books, const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    QString queued = text;
    if (isBillText(text)) {
        // The bill is paid by the main window, which posts its check.
        MainWindowHost* main = MainWindowHost::current();
        const int posted = main ? main->payBill(text) : -1;
        if (posted < 0)
            return std::nullopt;
        // The posted row is joined with TABs so that the field reads below serve a paid bill and a
        // dragged row alike.
        queued = books.journal(JournalKind::Cash).row(posted).cells().mid(0, 11).join(kTab);
    }
    PrintQueueItem item;
    item.date = field(queued, 1, kTab);
    // The text runs date, description, reference, while the drawer's columns run date, reference,
    // description; hence 3 before 2.
    item.reference = field(queued, 3, kTab);
    item.description = field(queued, 2, kTab);
    return item;
}

namespace {

// Watches the list's viewport and belongs to it, so that it goes with what
// it watches; it keeps no reference to the list, whose viewport sends it
// events while the list is being destroyed.
class DrawerDrops : public QObject {
public:
    DrawerDrops(QWidget& viewport, std::function<void(const QString&)> dropped)
        : QObject(&viewport), m_dropped(std::move(dropped))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != parent())
            return false;
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both kinds of event.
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
                drop->acceptProposedAction();
                // The drag source's marker stays in the drop item for the
                // handler that reads it.
                m_dropped(*text);
            }
            // Reported as handled even when the drop carried no usable text, so the table's own
            // drop handling does not run.
            return true;
        }
        return false;
    }

private:
    std::function<void(const QString&)> m_dropped;
};

} // namespace

// Adds to the table alone; the queue record is not changed here.
void appendDrawerRow(QTableWidget& list, const PrintQueueItem& item)
{
    const int row = list.rowCount();
    list.insertRow(row);
    list.setItem(row, 0, new QTableWidgetItem(item.date));
    list.setItem(row, 1, new QTableWidgetItem(item.reference));
    list.setItem(row, 2, new QTableWidgetItem(item.description));
}

void acceptDrawerDrops(QTableWidget& list, std::function<void(const QString&)> dropped)
{
    list.setAcceptDrops(true);
    list.viewport()->setAcceptDrops(true);
    QWidget* viewport = list.viewport();
    // Call this once per list: a later filter runs first and consumes the drops, so the handler
    // given earlier would no longer be reached.
    viewport->installEventFilter(new DrawerDrops(*viewport, std::move(dropped)));
}

void removeDrawerSelection(QTableWidget& list, bool paychecks)
{
    LedgerData* books = openBooks();
    MainWindowHost* main = MainWindowHost::current();
    const int row = list.currentRow();
    // A table can keep a current row with nothing selected, so both are tested before anything is
    // removed.
    if (!books || !main || row < 0 || list.selectedItems().isEmpty())
        return;
    editStoredRecord(*books, paychecks ? &LedgerData::paycheckList : &LedgerData::checkList,
                     [row](QStringList& queued) { removeDrawerItem(queued, row); });
    list.removeRow(row);
    if (list.rowCount() > 0)
        main->setChecksToPrintCount(list.rowCount());
    else
        main->setChecksToPrintDot(false);
}

void printDrawerSelection(QTableWidget& list, QWidget* parent)
{
    LedgerData* books = openBooks();
    const MainWindowHost* main = MainWindowHost::current();
    if (!books || !main)
        return;
    // Without a selection the row is -1, which goes to printQueuedCheck even while payroll is
    // shown, and its refusal message appears.
    const int row = list.selectedItems().isEmpty() ? -1 : list.currentRow();
    const bool paychecks = row >= 0 && main->payrollShown();
    const bool printed = paychecks ? printQueuedPaycheck(*books, row, parent)
                                   : printQueuedCheck(*books, row, parent);
    // The check's entry has already left the queue by now; a refused or cancelled print keeps its
    // row.
    if (printed)
        list.removeRow(row);
}

void showLayoutWindow()
{
    const MainWindowHost* main = MainWindowHost::current();
    QWidget* form = nullptr;
    if (main && main->payrollShown())
        form = &PayCheck::instance();
    else
        form = &CheckTemplate::instance();
    // A window that is already open would not come forward with show() alone, so it is raised and
    // activated as well.
    form->show();
    form->raise();
    form->activateWindow();
}

void CheckDrawer::BevelButton5_Action()
{
    removeDrawerSelection(*m_printBin, m_paychecks);
}

void CheckDrawer::BevelButton4_Action()
{
    showLayoutWindow();
}

void CheckDrawer::Print_Action()
{
    printDrawerSelection(*m_printBin, this);
}

} // namespace vostan
