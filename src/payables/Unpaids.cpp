/*
 * Runs the Unpaid Bills window: an entry row above a list of bills, with the check drawer beside
 * it. The list's rows are the working copy: Event_Open fills them from the books, and
 * billsChanged, called after an add, edit, delete, reorder or sort, refreshes total and colours
 * and writes the whole list back. Edit takes a bill out of the list and holds it in m_edited;
 * storedBills adds it to what is written, so the books keep it meanwhile. Paying goes another way:
 * removePaidBill changes the record inside the caller's transaction and touches the list once that
 * is kept.
 */
#include "payables/Unpaids.h"

#include "app/Menu.h"

#include "payables/BillCompletion.h"
#include "payables/CheckDrawer.h"

#include "app/App.h"
#include "app/MainWindowHost.h"
#include "app/Pictures.h"
#include "books/LedgerTransaction.h"
#include "books/OpenBooks.h"
#include "core/Dates.h"
#include "core/Journal.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "dialogs/DeleteRecord.h"
#include "dialogs/DialogFonts.h"
#include "ledger/Canvas.h"
#include "ledger/DragData.h"
#include "ledger/TextSizes.h"
#include "platform/DialogSeam.h"
#include "platform/WindowKeys.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDrag>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <cmath>

namespace vostan {

namespace {

// A cell without an item reads as empty text, so callers need no null check.
QString cell(const QTableWidget& list, int row, int column)
{
    const QTableWidgetItem* item = list.item(row, column);
    return item ? item->text() : QString();
}

// Judges by the palette's window colour: a lightness under 128, the middle of 0 to 255, counts as
// dark.
bool darkAppearance(const QWidget& widget)
{
    return widget.palette().color(QPalette::Window).lightness() < 128;
}

} // namespace

// ---------------------------------------------------------------------------
// The bill list

BillList::BillList(QWidget* parent) : QTableWidget(parent)
{
    setObjectName(QStringLiteral("ListBox1"));
    setColumnCount(7);
    setHorizontalHeaderLabels(
        {"Date", "Description", "Memo/Job#", "Amount", "Acct", "Title", "Mailing"});
    // Account, title and mailing stay in hidden cells because bill() reads all seven columns back
    // from the row.
    for (int column = 4; column < 7; ++column)
        setColumnHidden(column, true);
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDropIndicatorShown(true);
    setAccessibleName(QStringLiteral("Unpaid bills"));
}

// The order must match both the members of Bill and the cells written by setBill. A swapped pair
// would still compile, since every field is a string.
Bill BillList::bill(int row) const
{
    return Bill{cell(*this, row, 0), cell(*this, row, 1), cell(*this, row, 2), cell(*this, row, 3),
                cell(*this, row, 4), cell(*this, row, 5), cell(*this, row, 6)};
}

// Replaces the seven items of an existing row. The table owns the new items and deletes the old
// ones, and the row's colours go with them until recolourRows runs.
void BillList::setBill(int row, const Bill& bill)
{
    const QStringList cells{bill.date,    bill.payee, bill.memo,   bill.amount,
                            bill.account, bill.title, bill.mailing};
    for (int column = 0; column < cells.size(); ++column) {
        auto* item = new QTableWidgetItem(cells.at(column));
        item->setTextAlignment(column == 3 ? (Qt::AlignRight | Qt::AlignVCenter)
                                           : (Qt::AlignLeft | Qt::AlignVCenter));
        setItem(row, column, item);
    }
}

// Moves a bill to a gap between rows, where "to" is counted before the row is taken out. The gaps
// from and from + 1 border the row itself, so they change nothing. With five rows, moving row 1 to
// gap 4 first removes row 1, and the bill goes in as row 3.
void BillList::moveBill(int from, int to)
{
    if (from < 0 || from >= rowCount())
        return;
    to = std::clamp(to, 0, rowCount());
    if (to == from || to == from + 1)
        return;
    const Bill moved = bill(from);
    removeRow(from);
    const int target = to > from ? to - 1 : to;
    insertRow(target);
    setBill(target, moved);
    selectRow(target);
}

QMimeData* BillList::dragData(int row) const
{
    return makeDragData(billDragText(bill(row)));
}

void BillList::startDrag(Qt::DropActions)
{
    // The row stays in the list: it leaves it only when a receiver pays the
    // bill, or moves when it is dropped within the list.
    const QList<QTableWidgetItem*> selected = selectedItems();
    if (selected.isEmpty())
        return;
    // dropEvent reads this row while exec runs; the -1 set afterwards says that no drag of this
    // list is under way.
    m_dragRow = selected.first()->row();
    auto* drag = new QDrag(this);
    drag->setMimeData(dragData(m_dragRow));
    // Copy is the default action and the result is ignored, so no row is removed here whatever the
    // receiver answers.
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    m_dragRow = -1;
}

// Takes the list's own drags alone. The base class is not called, so its handling of table data
// from elsewhere does not come into play.
void BillList::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->source() == this)
        event->acceptProposedAction();
    else
        event->ignore();
}

void BillList::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->source() == this)
        event->acceptProposedAction();
    else
        event->ignore();
}

void BillList::dropEvent(QDropEvent* event)
{
    if (event->source() != this || m_dragRow < 0) {
        event->ignore();
        return;
    }
    const QPoint at = event->position().toPoint();
    // Turns the pointer into a gap for moveBill: the upper half of a row means the gap above it,
    // the lower half the gap below, and the empty area under the rows means the end.
    int to = rowAt(at.y());
    if (to < 0)
        to = rowCount();
    else if (at.y() > visualRect(model()->index(to, 0)).center().y())
        ++to;
    // Reported as a copy because moveBill takes the old row out itself, which leaves the drag's
    // source nothing to remove.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    const int from = m_dragRow;
    moveBill(from, to);
    Q_EMIT rowsReordered();
}

void BillList::focusOutEvent(QFocusEvent* event)
{
    QTableWidget::focusOutEvent(event);
    Q_EMIT focusLost();
}

// ---------------------------------------------------------------------------
// The window

void Unpaids::Show()
{
    Unpaids& window = instance();
    // show alone would leave a window that is already open behind the others, so it is also raised
    // and activated.
    window.show();
    window.raise();
    window.activateWindow();
}

QLabel* Unpaids::StaticText11() const
{
    return m_drawer->StaticText11();
}

QTableWidget* Unpaids::PrintBin() const
{
    return m_drawer->PrintBin();
}

// Builds the controls first and connects them afterwards, so initial texts such as today's date
// set off no handler. The bills are not loaded here but in Event_Open.
Unpaids::Unpaids() : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("Unpaids"));
    // Closing deletes the window, which is why the callback in removePaidBill holds it by
    // QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Unpaid Bills"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(691, 442);

    const auto lineEdit = [this](const char* name, QRect frame, const QString& accessible) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setGeometry(frame);
        edit->setAccessibleName(accessible);
        return edit;
    };
    const auto label = [this](const char* name, const QString& text, QRect frame) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(frame);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    const auto button = [this](const char* name, const QString& text, QRect frame) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(frame);
        return b;
    };

    m_date = lineEdit("DateField", {78, 21, 80, 22}, QStringLiteral("Date"));
    m_date->setText(shortDate(QDate::currentDate()));
    m_amount = lineEdit("Amount", {353, 104, 76, 22}, QStringLiteral("Amount"));
    m_amount->setAlignment(Qt::AlignRight);
    m_add = button("PushButton2", QStringLiteral("Add"), {353, 138, 60, 24});
    m_add->setDefault(true);
    m_add->setEnabled(false);
    m_list = new BillList(this);
    m_list->setGeometry(20, 200, 411, 186);
    auto* pad = new Canvas(this);
    pad->setObjectName(QStringLiteral("Canvas1"));
    pad->setBackdrop(Pictures::LedgerPad());
    pad->setGeometry(20, 20, 46, 46);
    pad->setAccessibleName(QStringLiteral("Ledger pad"));
    m_close = button("PushButton1", QStringLiteral("Close"), {20, 398, 60, 24});
    m_edit = button("PushButton3", QStringLiteral("Edit"), {159, 398, 60, 24});
    m_edit->setEnabled(false);
    m_delete = button("PushButton4", QStringLiteral("Delete"), {92, 398, 60, 24});
    m_delete->setEnabled(false);
    m_total =
        label("StaticText1", QStringLiteral("Total Items Pending:  0.00"), {224, 398, 206, 20});
    m_total->setFont(fontOfSize(layoutFont(), 13));
    m_total->setAccessibleName(QStringLiteral("Total items pending"));
    QLabel* pay = label("StaticText2", QStringLiteral("Pay:"), {161, 23, 26, 20});
    label("StaticText3", QStringLiteral("$"), {332, 104, 14, 20})->setBuddy(m_amount);
    QLabel* memoLabel = label("StaticText21", QStringLiteral("Memo/Job#:"), {20, 140, 81, 20});
    m_memo = lineEdit("Memo", {113, 139, 207, 22}, QStringLiteral("Memo/Job#"));
    memoLabel->setBuddy(m_memo);
    m_address = new QPlainTextEdit(this);
    m_address->setObjectName(QStringLiteral("AddressField"));
    m_address->setGeometry(193, 57, 220, 36);
    m_address->setFrameShape(QFrame::NoFrame);
    m_address->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_address->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_address->setTabChangesFocus(true);
    m_address->setEnabled(false);
    m_address->setAccessibleName(QStringLiteral("Mailing address"));
    m_mail = new QCheckBox(QStringLiteral("Mail:"), this);
    m_mail->setObjectName(QStringLiteral("CheckBox1"));
    m_mail->setGeometry(133, 55, 56, 24);
    m_payee = new QComboBox(this);
    m_payee->setObjectName(QStringLiteral("Description"));
    m_payee->setEditable(true);
    m_payee->setInsertPolicy(QComboBox::NoInsert);
    m_payee->setGeometry(191, 19, 239, 24);
    m_payee->setAccessibleName(QStringLiteral("Pay"));
    // The payee completes inline from its list as it is typed (below); the
    // list is rebuilt at every keystroke, so the combo box's own completer,
    // which would work on the list of the keystroke before, is not used.
    m_payee->setCompleter(nullptr);
    pay->setBuddy(m_payee);
    m_account = new QComboBox(this);
    m_account->setObjectName(QStringLiteral("AccountField"));
    m_account->setEditable(true);
    m_account->setInsertPolicy(QComboBox::NoInsert);
    m_account->setCompleter(nullptr); // the account list holds titles, not numbers
    m_account->setGeometry(20, 102, 145, 24);
    m_account->setAccessibleName(QStringLiteral("Account"));
    m_title = lineEdit("TitleField", {174, 104, 145, 22}, QStringLiteral("Title"));

    m_drawer = new CheckDrawer(this);
    m_drawer->move(441, 20);

    // Neighbouring entries are linked pair by pair, so the order of this array is the order of the
    // Tab key.
    QWidget* order[] = {
        m_payee, m_mail, m_address, m_account, m_title,  m_amount, m_memo,
        m_add,   m_date, m_list,    m_close,   m_delete, m_edit,   m_drawer->PrintBin()};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // The entry is checked whenever the cursor moves in the date or the amount, which typing there
    // does as well.
    const auto validate = [this] { m_add->setEnabled(validateEntry()); };
    connect(m_date, &QLineEdit::cursorPositionChanged, this, validate);
    connect(m_amount, &QLineEdit::cursorPositionChanged, this, validate);
    connect(m_add, &QPushButton::clicked, this, &Unpaids::PushButton2_Action);
    connect(m_edit, &QPushButton::clicked, this, &Unpaids::editEntry);
    // A double click shares the slot of the Edit button: editEntry goes by the selected row and
    // takes no notice of the clicked cell.
    connect(m_list, &QTableWidget::cellDoubleClicked, this, &Unpaids::editEntry);
    connect(m_delete, &QPushButton::clicked, this, &Unpaids::PushButton4_Action);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    // Return adds the bill, Escape closes the window, as in a dialog.
    platform::routeWindowKeys(this, m_add, m_close);
    connect(m_mail, &QCheckBox::toggled, this, &Unpaids::CheckBox1_Action);
    connect(m_list, &QTableWidget::itemSelectionChanged, this, &Unpaids::ListBox1_Change);
    connect(m_list, &BillList::focusLost, this, &Unpaids::ListBox1_LostFocus);
    connect(m_list, &BillList::rowsReordered, this, [this] { billsChanged(); });
    // QLineEdit sends textEdited before textChanged, and only for the user's own editing, so the
    // flag is already up when Description_TextChanged runs.
    connect(m_payee->lineEdit(), &QLineEdit::textEdited, this, [this] { m_payeeTyped = true; });
    connect(m_payee, &QComboBox::editTextChanged, this, &Unpaids::Description_TextChanged);
    connect(m_payee, &QComboBox::textActivated, this, &Unpaids::Description_Change);
    connect(m_account, &QComboBox::editTextChanged, this, &Unpaids::AccountField_TextChanged);
    connect(m_account, &QComboBox::textActivated, this, &Unpaids::AccountField_Change);
    m_list->horizontalHeader()->setSectionsClickable(true);
    // The date column is sorted by sortByDate, any other by sortItems. billsChanged follows in
    // both cases, so the order on screen also becomes the stored order.
    connect(m_list->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (!ListBox1_SortColumn(column))
            m_list->sortItems(column);
        billsChanged();
    });
    // The application's menus, as every window the user works in has them.
    Menu::instance().createBarAbove(this);
}

// Fills the window from the open books; without books it stays empty. The rows are appended
// without billsChanged, so opening writes nothing back and leaves m_changed alone.
void Unpaids::Event_Open()
{
    const LedgerData* books = openBooks();
    if (!books)
        return;
    if (MainWindowHost* main = MainWindowHost::current())
        main->setUnpaidBillsOpen(true);
    setListBoxTextSizes(
        static_cast<qint64>(std::trunc(plainValue(field(books->windowSettings, 4, kTab)))));
    const QStringList& stored = books->unpaidbills;
    // Element 0 is the placeholder, so a size of 1 means there are no bills and the label keeps
    // its initial 0.00.
    if (stored.size() > 1) {
        for (const Bill& bill : billsFromArray(stored))
            appendBill(bill);
        if (m_list->rowCount() > 0)
            m_list->scrollToItem(m_list->item(m_list->rowCount() - 1, 0));
        totalBills();
    }
    recolourRows();
    drawCheckDrawer();
}

// Gives both lists the font and a row height of one and a half times the text size, but no less
// than the font needs. Size 13 has a half of 6.5, rounded up to 7, so its rows are at least 20
// high.
void Unpaids::setListBoxTextSizes(qint64 size)
{
    const int half = static_cast<int>(std::lround(static_cast<double>(size) / 2));
    for (QTableWidget* list : {static_cast<QTableWidget*>(m_list), PrintBin()}) {
        list->setFont(fontOfSize(layoutFont(), static_cast<int>(size)));
        const int height = std::max(static_cast<int>(size) + half, list->fontMetrics().height());
        list->verticalHeader()->setDefaultSectionSize(height);
        list->verticalHeader()->setMinimumSectionSize(1);
    }
    // The four visible columns share the viewport by percent, 21 + 34 + 25 + 20 = 100. The
    // division rounds down, so they do not exceed it: a width of 390 gives 81, 132, 97 and 78,
    // together 388.
    const int listWidth = m_list->viewport()->width();
    const int widths[] = {21, 34, 25, 20};
    for (int column = 0; column < 4; ++column)
        m_list->setColumnWidth(column, listWidth * widths[column] / 100);
}

// Total, colours and the books are left to the caller, so that several bills can be added before
// one refresh.
void Unpaids::appendBill(const Bill& bill)
{
    const int row = m_list->rowCount();
    m_list->insertRow(row);
    m_list->setBill(row, bill);
}

// Adds to the rows already listed: nothing is cleared first, and nothing is written back to the
// books.
void Unpaids::showStoredBills(const QStringList& unpaidbills)
{
    for (const Bill& bill : billsFromArray(unpaidbills))
        appendBill(bill);
    totalBills();
    recolourRows();
}

std::vector<Bill> Unpaids::bills() const
{
    std::vector<Bill> out;
    for (int row = 0; row < m_list->rowCount(); ++row)
        out.push_back(m_list->bill(row));
    return out;
}

void Unpaids::totalBills()
{
    const QString text = billsTotalText(bills());
    // A large total takes a smaller font rather than losing its front
    // beside the buttons.
    QFont font = fontOfSize(layoutFont(), 13);
    // Starts again from 13 each time, so a shorter total regains the larger font. At 9 pixels the
    // loop stops whether or not the text fits.
    while (font.pixelSize() > 9 && QFontMetrics(font).horizontalAdvance(text) > m_total->width())
        font.setPixelSize(font.pixelSize() - 1);
    m_total->setFont(font);
    m_total->setText(text);
}

// The colours sit on the items and depend on the row, so this has to run again after rows are
// added, removed, moved or replaced. Column 4 is the hidden account, from which billCellFill can
// pick the colour.
void Unpaids::recolourRows()
{
    const MainWindowHost* main = MainWindowHost::current();
    const QStringList colours = main ? main->transactionColors() : QStringList();
    const bool dark = darkAppearance(*this);
    const int rows = m_list->rowCount();
    for (int row = 0; row < rows; ++row) {
        const std::optional<QColor> fill =
            billCellFill(colours, row, rows, cell(*m_list, row, 4), dark);
        for (int column = 0; column < m_list->columnCount(); ++column) {
            QTableWidgetItem* item = m_list->item(row, column);
            if (!item)
                continue;
            // An invalid QVariant clears the role, so a fill from an earlier setting or row
            // position does not linger.
            item->setData(Qt::BackgroundRole, fill ? QVariant(*fill) : QVariant());
            // Black text on the light cell colours of a dark appearance.
            item->setData(Qt::ForegroundRole, dark ? QVariant(QColor(Qt::black)) : QVariant());
        }
    }
    // The area below the last bill.
    QPalette palette = m_list->palette();
    // A row index equal to the row count asks billCellFill about the empty area, which the table
    // paints in the palette's base colour.
    if (const std::optional<QColor> below = billCellFill(colours, rows, rows, QString(), dark))
        palette.setColor(QPalette::Base, *below);
    m_list->setPalette(palette);
}

// Builds the array the books are to hold: the listed bills plus the one being edited, at its old
// place. With five bills and row 2 in the entry row, the list has four and the edited bill goes
// back in at 2. The bound to listed.size() covers a list that has become shorter since, as
// inserting past the end is undefined.
QStringList Unpaids::storedBills(const LedgerData& books, std::vector<Bill> listed) const
{
    if (m_edited) {
        const auto at =
            std::min<size_t>(static_cast<size_t>(std::max(m_editedRow, 0)), listed.size());
        listed.insert(listed.begin() + static_cast<std::ptrdiff_t>(at), *m_edited);
    }
    const QStringList& stored = books.unpaidbills;
    // The stored placeholder is carried over unchanged; an empty array gets an empty one.
    return arrayFromBills(stored.isEmpty() ? QString() : stored.first(), listed);
}

// Rewrites the whole array from the list, and does nothing when no books are open.
void Unpaids::writeBillsThrough()
{
    if (LedgerData* books = openBooks())
        storeRecord(*books, &LedgerData::unpaidbills, storedBills(*books, bills()));
}

// Follows a change to the rows. The list and m_edited must agree before the call, since both go to
// the books: called too early in an add or an edit, it would store the edited bill twice or not at
// all.
void Unpaids::billsChanged()
{
    totalBills();
    recolourRows();
    if (MainWindowHost* main = MainWindowHost::current())
        main->setUnpaidBillsIndicator(m_list->rowCount());
    m_changed = true;
    writeBillsThrough();
}

// Writes the sorted bills over the existing rows, whose number stays the same. The selection is
// cleared because it belongs to row numbers and would afterwards stand on another bill.
void Unpaids::sortByDate()
{
    std::vector<Bill> sorted = bills();
    sortBillsByDate(sorted);
    m_list->clearSelection();
    for (int row = 0; row < static_cast<int>(sorted.size()); ++row)
        m_list->setBill(row, sorted[static_cast<size_t>(row)]);
    m_list->clearSelection();
}

// True means the column was sorted here; false leaves the sorting to the caller.
bool Unpaids::ListBox1_SortColumn(int column)
{
    m_changed = true;
    if (column != 0)
        return false;
    sortByDate();
    return true;
}

// Asks only that the four texts are not empty; whether the amount and date can be read is checked
// when Add is pressed.
bool Unpaids::validateEntry() const
{
    return !m_date->text().isEmpty() && !m_payee->currentText().isEmpty() &&
           !m_account->currentText().isEmpty() && !m_amount->text().isEmpty();
}

// Checks amount and date before touching anything, so a refusal leaves the entry row and m_edited
// as they were. An accepted bill goes to the end of the list, an edited one included, and the date
// stays for the next entry.
void Unpaids::PushButton2_Action()
{
    if (const QString problem = typedAmountsProblem({{QStringLiteral("bill"), m_amount->text()}});
        !problem.isEmpty()) {
        platform::DialogSeam::instance().message(this, problem, unreadableAmountAdvice());
        return;
    }
    // The bill's date orders the list and the payables: one that names no
    // day is refused here, and one that reads is kept as every list shows
    // a date.
    const std::optional<QString> date = typedDateText(m_date->text());
    if (!date) {
        platform::DialogSeam::instance().message(
            this, unreadableDateMessage(QStringLiteral("Date"), m_date->text()),
            unreadableDateAdvice());
        return;
    }
    Bill bill;
    bill.date = *date;
    bill.payee = m_payee->currentText();
    bill.memo = m_memo->text();
    bill.amount = billAmountText(m_amount->text());
    bill.account = m_account->currentText();
    bill.title = m_title->text();
    // A stored address separates its lines by carriage returns, the text box by line feeds;
    // editEntry turns them back.
    bill.mailing = m_address->toPlainText().replace(u'\n', u'\r');
    // The bill being edited comes back as the entry row now holds it.
    m_edited.reset();
    // m_edited is empty by now; otherwise billsChanged would store the old version beside the new
    // one.
    appendBill(bill);
    m_payee->setCurrentText(QString());
    m_account->setCurrentText(QString());
    // Cleared after the account, because the handler of the account's text can write a title.
    m_title->clear();
    m_amount->clear();
    m_memo->clear();
    // Unticking runs CheckBox1_Action, which clears and disables the address. The bill has already
    // taken its text above.
    m_mail->setChecked(false);
    m_add->setEnabled(false);
    m_payee->setFocus();
    billsChanged();
}

// Puts the bill back at its old row, or at the end if the list has become shorter. It refreshes
// and writes nothing, so the caller has to go on to billsChanged.
void Unpaids::restoreEditedBill()
{
    if (!m_edited)
        return;
    const int row = std::clamp(m_editedRow, 0, m_list->rowCount());
    m_list->insertRow(row);
    m_list->setBill(row, *m_edited);
    m_edited.reset();
}

// Moves the selected bill from the list into the entry row. Until Add is pressed it is held in
// m_edited with its row number, from which storedBills puts it into the stored array, so closing
// the window in between does not lose it.
void Unpaids::editEntry()
{
    const QList<QTableWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return; // nothing to load: list and entry row stay as they are
    int row = selected.first()->row();
    // Copied before the list changes, as the rows may shift and this one is removed below.
    const Bill bill = m_list->bill(row);
    // A bill still in the entry row from an earlier Edit goes back to the
    // list rather than being overwritten.
    if (m_edited) {
        // Going back in at or above the selected row, the earlier bill pushes that row down by
        // one: with m_editedRow 1 and row 3 selected, the selected bill is then at row 4. A bill
        // restored further down shifts nothing.
        if (m_editedRow <= row)
            ++row;
        restoreEditedBill();
    }
    m_date->setText(bill.date);
    m_payee->setCurrentText(bill.payee);
    m_amount->setText(editedAmountText(bill.amount));
    // The account goes in before the title: setting it can bring in the chart's title, which the
    // bill's own title then replaces.
    m_account->setCurrentText(bill.account);
    m_title->setText(bill.title);
    m_memo->setText(bill.memo);
    if (!bill.mailing.isEmpty()) {
        m_address->setPlainText(QString(bill.mailing).replace(u'\r', u'\n'));
        // The bill brings its own address: ticking the box here is no call
        // for the payee's address from the bank journal.
        const QSignalBlocker filling(m_mail);
        m_mail->setChecked(true);
        m_address->setEnabled(true);
    }
    m_list->removeRow(row);
    // Set before billsChanged, which would otherwise store the list without this bill.
    m_edited = bill;
    m_editedRow = row;
    billsChanged();
    // Filling the fields can run the validation while the row is half filled, so Add is enabled
    // last.
    m_add->setEnabled(true);
}

void Unpaids::PushButton4_Action()
{
    const QList<QTableWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    const int row = selected.first()->row();
    // A deleted bill cannot be had back but by typing it again: ask first.
    DeleteRecord& ask = DeleteRecord::instance();
    ask.StaticText1()->setText(QStringLiteral("Delete this bill?"));
    ask.StaticText2()->setText(
        QStringLiteral("If you delete this bill, it will be permanently lost."));
    ask.showModal(this);
    // An answer other than Delete leaves both the list and the books unchanged.
    const bool confirmed = ask.ButtonPressed() == QLatin1String("Delete");
    ask.close();
    if (!confirmed)
        return;
    m_list->removeRow(row);
    billsChanged();
}

// Ticking looks up the payee's address in the bank journal; unticking clears and disables the box.
// When no row matches, the box is enabled all the same, so that an address can be typed.
void Unpaids::CheckBox1_Action()
{
    if (!m_mail->isChecked()) {
        m_address->clear();
        m_address->setEnabled(false);
        return;
    }
    if (const LedgerData* books = openBooks()) {
        const QString payee = m_payee->currentText();
        const std::vector<JournalRow>& rows = books->journal(JournalKind::Cash).rows();
        // Walks back from the last row, so the last entry with an address wins. Rows of the payee
        // whose cell 11 is empty are passed over.
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
            if (sameText(it->cell(Col::Description), payee) && !it->cell(11).isEmpty()) {
                m_address->setPlainText(it->cell(11) + u'\n' + it->cell(12));
                break;
            }
        }
    }
    m_address->setEnabled(true);
}

void Unpaids::ListBox1_Change()
{
    const bool selected = !m_list->selectedItems().isEmpty();
    m_edit->setEnabled(selected);
    m_delete->setEnabled(selected);
}

// With a row still selected the buttons stay enabled: clicking Edit or Delete can itself take the
// focus from the list, and disabling the button at that moment would lose the click.
void Unpaids::ListBox1_LostFocus()
{
    if (m_list->selectedItems().isEmpty()) {
        m_edit->setEnabled(false);
        m_delete->setEnabled(false);
    }
}

void Unpaids::setComboItems(QComboBox* combo, const QStringList& items, bool& guard)
{
    // Refilling the list must not change what the user typed.
    const bool was = std::exchange(guard, true);
    // clear empties the edit text and setEditText moves the cursor to the end, so both are saved
    // first and put back. The guard keeps the signals sent meanwhile from starting the text
    // handler again.
    const QString text = combo->currentText();
    const int cursor = combo->lineEdit()->cursorPosition();
    combo->clear();
    combo->addItems(items);
    combo->setEditText(text);
    combo->lineEdit()->setCursorPosition(cursor);
    // Restores the earlier value rather than false, so a caller that already holds the guard keeps
    // it.
    guard = was;
}

// Brings the payee text into the form payeeText gives it, rebuilds the drop-down for it and then
// may complete it inline. The guard is up for each text set here, as each would call this handler
// again.
void Unpaids::Description_TextChanged(const QString& text)
{
    if (m_suppressSelChange)
        return;
    // Read and lowered at once, so that a later change by the program, such as editEntry filling
    // in the payee, is not completed.
    const bool typed = std::exchange(m_payeeTyped, false);
    QLineEdit* edit = m_payee->lineEdit();
    const QString shown = payeeText(text);
    if (shown != text) {
        m_suppressSelChange = true;
        const int cursor = edit->cursorPosition();
        m_payee->setEditText(shown);
        edit->setCursorPosition(cursor);
        m_suppressSelChange = false;
    }
    // m_namechars keeps the text as typed, not the completed name, so the next letter counts as
    // growth. After "Acm" is completed, deleting the selected part gives "Acm" again, which is no
    // longer than before and is left alone.
    const QString before = std::exchange(m_namechars, shown);
    QStringList candidates;
    if (const LedgerData* books = openBooks())
        candidates = payeeCandidates(books->journal(JournalKind::Cash).rows(), m_namechars);
    setComboItems(m_payee, candidates, m_suppressSelChange);
    // Typing on at the end completes inline with the first candidate, the
    // completed part selected so that the next letter replaces it; deleting
    // completes nothing.
    if (!typed || shown.size() <= before.size() || edit->cursorPosition() != shown.size())
        return;
    // With "Acm" typed and "Acme Supply" the first match, the field shows all 11 characters and
    // selects 8 of them from position 3. A candidate equal to the typed text is skipped, as it has
    // nothing to add.
    for (const QString& candidate : candidates) {
        if (candidate.size() > shown.size() && candidate.startsWith(shown, Qt::CaseInsensitive)) {
            m_suppressSelChange = true;
            m_payee->setEditText(candidate); // spelled as the bank journal spells it
            edit->setSelection(static_cast<int>(shown.size()),
                               static_cast<int>(candidate.size() - shown.size()));
            m_suppressSelChange = false;
            return;
        }
    }
}

// Takes the account and title for a chosen payee from the bank journal row that latestPayeeRow
// finds; without one, both fields stay as they are. Setting the account can bring in the chart's
// title, so the journal's title is set after it.
void Unpaids::Description_Change(const QString& text)
{
    const LedgerData* books = openBooks();
    if (!books)
        return;
    const std::vector<JournalRow>& bank = books->journal(JournalKind::Cash).rows();
    const int row = latestPayeeRow(bank, text);
    if (row < 0)
        return;
    const JournalRow& found = bank[static_cast<size_t>(row)];
    m_account->setEditText(found.cell(Col::Acct));
    m_title->setText(found.cell(Col::Title));
}

// Accepts an account number or a title. A matching title is replaced by its account, and that
// change calls this handler again; a text that matches no title is left alone. A number refills
// the drop-down with the titles from accountCompletion, with the guard up so that the refill does
// not come back here.
void Unpaids::AccountField_TextChanged(const QString& text)
{
    if (m_fillingAccounts)
        return;
    const LedgerData* books = openBooks();
    if (!books)
        return;
    const QList<ChartRow>& chart = books->Chart.AccountChart;
    if (!accountReadsAsNumber(text)) {
        const int row = accountOfTitle(chart, text);
        if (row < 0)
            return;
        const ChartRow found = chart.at(row);
        m_account->setEditText(found.account); // takes the number path below
        m_title->setText(found.title);
        return;
    }
    m_acctChars = text;
    const AccountCompletion completion = accountCompletion(chart, m_acctChars);
    setComboItems(m_account, completion.titles, m_fillingAccounts);
    // Without a title in the completion, the title field keeps its text.
    if (completion.title)
        m_title->setText(*completion.title);
}

// A title picked from the drop-down is sent through the text handler, which puts the account in
// its place. A number needs no second pass.
void Unpaids::AccountField_Change(const QString& text)
{
    if (!accountReadsAsNumber(text))
        AccountField_TextChanged(text);
}

// Takes a paid bill out of the books within the caller's transaction. billData must have the form
// of billDragData, with no commas in the amount and no marker. If no listed bill equals it, the
// result is false and nothing has changed.
bool Unpaids::removePaidBill(LedgerTransaction& books, const QString& billData)
{
    const auto matches = [&](int row) { return billDragData(m_list->bill(row)) == billData; };
    int found = -1;
    // The selected row is tried first: a drag starts from the selection, so of two identical bills
    // the dragged one goes and not simply the upper one.
    const QList<QTableWidgetItem*> selected = m_list->selectedItems();
    if (!selected.isEmpty() && matches(selected.first()->row()))
        found = selected.first()->row();
    for (int row = 0; found < 0 && row < m_list->rowCount(); ++row) {
        if (matches(row))
            found = row;
    }
    if (found < 0)
        return false;
    std::vector<Bill> listed = bills();
    listed.erase(listed.begin() + found);
    // storedBills also adds a bill held in the entry row, so paying another bill does not drop it
    // from the books.
    books.putRecord(&LedgerData::unpaidbills, storedBills(books.data(), std::move(listed)));
    // The list shows the bill until the books let it go with its check.
    books.whenKept([window = QPointer<Unpaids>(this), found] {
        // By the time the transaction is kept, the window may be closed or the list shorter; the
        // record has been changed by then and the list is left alone.
        if (!window || found >= window->m_list->rowCount())
            return;
        window->m_list->removeRow(found);
        window->billsChanged();
    });
    return true;
}

void Unpaids::drawCheckDrawer()
{
    m_drawer->drawCheckDrawer();
}

void Unpaids::Event_CancelClose()
{
    // Every change has reached the main window's bills already; a bill
    // still in the entry row from Edit is kept there too.
    if (m_changed)
        writeBillsThrough();
    if (MainWindowHost* main = MainWindowHost::current())
        main->setUnpaidBillsOpen(false);
}

void Unpaids::closeEvent(QCloseEvent* event)
{
    // Runs first, while the rows it writes from still exist; the window is deleted after the event
    // has been accepted.
    Event_CancelClose();
    event->accept();
    // Closed is gone: the next reference opens a fresh window, also before
    // this one is deleted.
    platform::releaseInstance(this);
}

void Unpaids::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Goes through close, so that closeEvent makes the last write here too.
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Paints the window colour and the field backgrounds beneath the child widgets, which draw
// themselves on top. The rectangles come from the fields' own geometry, so a field that is moved
// takes its background along.
void Unpaids::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    const bool dark = darkAppearance(*this);
    const QColor windowColour = dark ? QColor(85, 103, 103) : QColor(178, 196, 194);
    const QColor fieldColour = dark ? QColor(105, 123, 123) : QColor(255, 255, 254);
    QPainter painter(this);
    painter.fillRect(rect(), windowColour);
    painter.fillRect(m_date->geometry(), fieldColour);
    // The combo box starts at y 19 and is 24 high. Taking 2 off the top leaves 22 pixels from y
    // 21, the same band as the date field beside it.
    painter.fillRect(m_payee->geometry().adjusted(0, 2, 0, 0), fieldColour);
    for (QWidget* field : {static_cast<QWidget*>(m_account), static_cast<QWidget*>(m_title),
                           static_cast<QWidget*>(m_amount), static_cast<QWidget*>(m_memo)})
        painter.fillRect(field->geometry(), fieldColour);
}

} // namespace vostan
