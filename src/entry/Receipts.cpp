/*
 * Runs the cash sheet window, in which receipts, paid-outs, a deposit and an ending cash are
 * entered, totalled, posted, replaced, deleted and printed. The two tables and the fields hold the
 * sheet; totalForm reads them, has the figures worked out and writes the results back, so it must
 * follow a change to a line or an amount. endCashCounted separates a counted ending cash from one
 * the sheet worked out. For a reopened sheet, editFlag, postDate and postRef remember which entry
 * it came from. Posting first settles the field being typed, then totals, checks and writes to the
 * ledger.
 */
#include "entry/Receipts.h"

#include "ledger/ControlClasses.h"

#include "app/App.h"
#include "app/MainWindowHost.h"
#include "app/PageSetup.h"
#include "app/Pictures.h"
#include "books/ChartModel.h"
#include "books/ChartRows.h"
#include "books/OpenBooks.h"
#include "core/Dates.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "dialogs/DeleteRecord.h"
#include "dialogs/FindMessage.h"
#include "dialogs/PayMessage.h"
#include "entry/DiscardEntry.h"
#include "entry/EntryReferences.h"
#include "entry/FormWindow.h"
#include "entry/GeneralPosting.h"
#include "entry/InvEntry.h"
#include "entry/ItemLineRules.h"
#include "entry/OwnDrop.h"
#include "entry/PaidOut.h"
#include "ledger/ClassColours.h"
#include "ledger/DragData.h"
#include "ledger/TextSizes.h"
#include "ledger/UpDownArrows.h"
#include "ledger/WindowSettings.h"
#include "platform/ControlLocks.h"
#include "platform/DialogSeam.h"
#include "platform/GlyphIcons.h"
#include "platform/KeyboardFocus.h"
#include "platform/Printing.h"
#include "platform/WindowKeys.h"
#include "sales/CashSheetReport.h"
#include "sales/InvAccts.h"
#include "sales/PriceList.h"
#include "sales/PriceListUpdate.h"
#include "sales/SalesDocumentPrinter.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetricsF>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>

#include <functional>
#include <memory>
#include <optional>

namespace vostan {

namespace {

constexpr int kBottomBand = 25;
// The receipts list starts at the same height in placeControls, directly under this band, so the
// two numbers have to change together.
constexpr int kTopBand = 48;

using platform::kLockAllEdges;
using platform::kLockBottom;
using platform::kLockLeft;
using platform::kLockRight;
using platform::kLockTop;
using platform::Locks;

// Judged by the window colour itself, whose lightness runs from 0 to 255, so it follows the
// palette in force.
bool darkAppearance(const QWidget* widget)
{
    return widget->palette().color(QPalette::Window).lightness() < 128;
}

// Without a running application the answer is one empty text rather than an empty list.
QStringList rowColours()
{
    const App* app = App::running();
    return app ? app->preferences().transactionColors : QStringList{QString()};
}

// A table cell has no item until one is set, so a missing item has to read as empty text.
QString cellText(const QTableWidget* list, int row, int column)
{
    const QTableWidgetItem* cell = list->item(row, column);
    return cell ? cell->text() : QString();
}

bool cellChecked(const QTableWidget* list, int row, int column)
{
    const QTableWidgetItem* cell = list->item(row, column);
    return cell && cell->checkState() == Qt::Checked;
}

// Gives -1 when no row is selected; callers test for a negative row before they use it as an
// index.
int selectedRow(const QTableWidget* list)
{
    const QModelIndexList rows = list->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

// The cells of both lists are painted by the row-colour preference, read
// anew at every paint: shading in bands, or the colour of the row's account
// class (column 1).  The list still draws its selection over the fill, and
// in the dark appearance the rows' text is black.
class SheetRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // Has to come first: the base class fills the option from the item and would overwrite a
        // background set before it.
        QStyledItemDelegate::initStyleOption(option, index);
        const QAbstractItemModel* model = index.model();
        const QString account = model->index(index.row(), 1).data().toString();
        const std::optional<QColor> fill =
            journalCellFill(rowColours(), index.row(), model->rowCount(), account);
        // A row without a colour of its own is painted white even in the dark appearance, which is
        // why the text is turned black below.
        option->backgroundBrush = QBrush(fill ? *fill : QColor(Qt::white));
        // The fills are light in either appearance.
        if (const auto* view = qobject_cast<const QWidget*>(parent()); view && darkAppearance(view))
            option->palette.setColor(QPalette::Text, Qt::black);
    }
};

// Moves a line of a list to the place before row to (the row count for the
// end), selected there.
void moveListRow(QTableWidget* list, int from, int to)
{
    // Both targets leave the line where it stands: before itself, and before the row that already
    // follows it.
    if (to == from || to == from + 1)
        return;
    // takeItem hands the items over to this function. Left in the table, they would be deleted
    // together with the row.
    QList<QTableWidgetItem*> items;
    for (int column = 0; column < list->columnCount(); ++column)
        items.append(list->takeItem(from, column));
    list->removeRow(from);
    // Taking the row out moves the rows below it up by one: row 1 moved to before row 4 is
    // inserted at 3.
    if (to > from)
        --to;
    list->insertRow(to);
    for (int column = 0; column < list->columnCount(); ++column)
        list->setItem(to, column, items.at(column));
    list->selectRow(to);
}

// One of the sheet's two lists: painted by the row-colour preference, the
// positions below the last row too; a click on a heading is taken and
// sorts nothing.
ItemRowList* sheetList(QList<int> shares, bool movableRows, QWidget* parent)
{
    // The move callback must be passed to the constructor before the list exists, so it captures a
    // shared holder that is filled in right after construction. Until then the holder is null and
    // the callback must not run.
    auto self = std::make_shared<ItemRowList*>(nullptr);
    auto* list =
        new ItemRowList(std::move(shares), parent,
                        movableRows ? std::function<void(int, int)>([self](int from, int to) {
                            moveListRow(*self, from, to);
                        })
                                    : std::function<void(int, int)>());
    *self = list;
    // The delegate's parent must be the list: initStyleOption asks its parent for the appearance
    // in force.
    list->setItemDelegate(new SheetRowDelegate(list));
    // Keeps the shading going below the last row. There is no account there, so an empty one is
    // passed, and a position without a colour is white as in the filled rows.
    list->emptyRowFill = [list](int row) -> std::optional<QColor> {
        const std::optional<QColor> fill =
            journalCellFill(rowColours(), row, list->rowCount(), QString());
        return fill ? *fill : QColor(Qt::white);
    };
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Text is not edited in place but through the item dialogs. This does not stop a Tx box from
    // being ticked, since that depends on the item's own flags.
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->verticalHeader()->hide();
    list->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    list->setSortingEnabled(false);
    list->horizontalHeader()->setSectionsClickable(false);
    return list;
}

QLineEdit* sheetField(QWidget* parent, const QString& name, const QString& accessibleName,
                      Qt::Alignment alignment = Qt::AlignLeft)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setAccessibleName(accessibleName);
    edit->setAlignment(alignment | Qt::AlignVCenter);
    return edit;
}

QLabel* sheetLabel(QWidget* parent, const QString& name, const QString& caption, int pixelSize,
                   Qt::Alignment alignment)
{
    auto* text = new ValueLabel(caption, parent);
    text->setObjectName(name);
    // A size of 0 keeps the font inherited from the window.
    if (pixelSize > 0)
        text->setFont(fontOfSize(text->font(), pixelSize));
    text->setAlignment(alignment | Qt::AlignVCenter);
    return text;
}

// A value label is read by its caption's name.
QLabel* valueLabel(QWidget* parent, const QString& name, QLabel* captionLabel, int pixelSize = 0)
{
    QLabel* value = sheetLabel(parent, name, QString(), pixelSize, Qt::AlignRight);
    // "Total Receipts:" gives the name "Total Receipts". PostButton_Action also builds its message
    // about a figure that is too large from this name, so it is more than a hint for screen
    // readers.
    value->setAccessibleName(QString(captionLabel->text()).remove(u':'));
    return value;
}

QTableWidgetItem* textItem(const QString& text, int column)
{
    auto* item = new QTableWidgetItem(text);
    // The editable flag is left out on purpose, as setting flags replaces the defaults, which
    // include it.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
    // Both lists keep the account in column 1 and the amount in column 2, so one rule aligns
    // either of them.
    if (column == 1)
        item->setTextAlignment(Qt::AlignCenter);
    else if (column == 2)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// The pointers lead into the ledger's own journals, so the list must not be kept beyond the life
// of the ledger data.
QList<const JournalModel*> accountJournals(const LedgerData& data)
{
    QList<const JournalModel*> journals;
    for (JournalKind kind : kAccountJournals)
        journals.append(&data.journal(kind));
    return journals;
}

} // namespace

// ---------------------------------------------------------------------------
// The window

Receipts& Receipts::instance()
{
    return instance(QString());
}

Receipts& Receipts::instance(const QString& sheetDate)
{
    // A window that is already open is returned unchanged and sheetDate is ignored. The date
    // counts just for a new window, whose previous cash is worked out for it.
    if (Receipts* open = current())
        return *open;
    Receipts& window = adopt(new Receipts);
    window.Event_Open(sheetDate);
    return window;
}

Receipts::Receipts() : QWidget(nullptr, Qt::Window)
{
    // Escape closes the window, as its Close command does.
    platform::escapeCloses(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Receipts"));
    setWindowTitle(QStringLiteral("Cash Sales & Collections"));
    createControls();
    registerMenuHandlers();
    // The order matters: the menu bar must exist before its height can be measured, and the window
    // must have its opening size before the controls are placed, since their positions are given
    // for that size.
    const int top = menuBarHeight(this);
    resize(kWidth, kHeight + top);
    placeControls();
    setMinimumSize(700, 400 + top);
    setMaximumSize(32000, 32000);
    // Hidden, the window gets its resize event only when shown.
    m_locks->sync();
    listOpen(m_entry, Tx);
    // The paid-outs have no check-box column, hence -1.
    listOpen(m_pettyCash, -1);
}

void Receipts::createControls()
{
    auto* bar = Menu::instance().createBar(this);
    bar->setObjectName(QStringLiteral("MenuBar"));
    const QFont small = fontOfSize(font(), 11);
    const Qt::Alignment right = Qt::AlignRight;

    m_staticText4 = sheetLabel(this, "StaticText4", "Ref:", 10, Qt::AlignLeft);
    m_staticText5 = sheetLabel(this, "StaticText5", "Previous Cash on Hand:", 11, right);
    m_staticText9 = sheetLabel(this, "StaticText9", "Total Receipts:", 11, right);
    m_staticText8 = sheetLabel(this, "StaticText8", "Current Cash on Hand:", 11, right);
    m_staticText6 = sheetLabel(this, "StaticText6", "Deposit:", 11, right);
    m_staticText10 = sheetLabel(this, "StaticText10", "Cash Paid Out", 11, right);
    m_staticText11 = sheetLabel(this, "StaticText11", "Ending Cash on Hand:", 11, right);
    m_staticText12 = sheetLabel(this, "StaticText12", "Short (Over):", 11, right);

    m_entry = sheetList({50, 10, 15, 20, 5}, true, this);
    m_entry->setObjectName(QStringLiteral("Entry"));
    m_entry->setToolTip(QStringLiteral("Entry Items"));
    m_entry->setAccessibleName(QStringLiteral("Entry Items"));
    m_entry->setHorizontalHeaderLabels({"Description", "Acct", "Amount", "Title", "Tx"});
    speakHeadings(m_entry);
    m_entry->setFont(fontOfSize(m_entry->font(), 11));

    m_dateField = sheetField(this, "DateField", "Date");
    m_reference = sheetField(this, "Reference", "Ref");
    m_staticText4->setBuddy(m_reference);
    m_prevCash = valueLabel(this, "PrevCash", m_staticText5);
    m_separator2 = new QFrame(this);
    m_separator2->setObjectName(QStringLiteral("Separator2"));
    m_separator2->setFrameShape(QFrame::HLine);
    m_separator2->setFrameShadow(QFrame::Sunken);
    m_totalReceipts = valueLabel(this, "TotalReceipts", m_staticText9);
    m_available = valueLabel(this, "Available", m_staticText8);
    m_deposit = sheetField(this, "Deposit", "Deposit", right);
    m_staticText6->setBuddy(m_deposit);
    m_purchases = valueLabel(this, "Purchases", m_staticText10);

    m_pettyCash = sheetList({55, 20, 25}, false, this);
    m_pettyCash->setObjectName(QStringLiteral("PettyCash"));
    m_pettyCash->setToolTip(QStringLiteral("Paid Out Items"));
    m_pettyCash->setAccessibleName(QStringLiteral("Paid Out Items"));
    m_pettyCash->setHorizontalHeaderLabels({"Cash Paid Out", "Account", "Amount"});
    speakHeadings(m_pettyCash);
    m_pettyCash->setFont(fontOfSize(m_pettyCash->font(), 10));

    m_endCash = sheetField(this, "EndCash", "Ending Cash on Hand", right);
    m_staticText11->setBuddy(m_endCash);
    m_shortOver = valueLabel(this, "ShortOver", m_staticText12);

    m_calBtn = bevelButton(this, "CalBtn", "Date", "Choose Date", "Choose Date");
    m_calBtn->setFont(fontOfSize(m_calBtn->font(), 10));
    m_upDownArrows1 = new UpDownArrows(this);
    m_upDownArrows1->setObjectName(QStringLiteral("UpDownArrows1"));
    m_upDownArrows1->setAccessibleName(QStringLiteral("Text size of the entry items"));
    m_upDownArrows1->setButtonNames(QStringLiteral("Larger text"), QStringLiteral("Smaller text"));

    m_bevelButton3 = bevelButton(this, "BevelButton3", QString(), "Add new paid out item",
                                 "Add new paid out item");
    platform::showGlyph(m_bevelButton3, Pictures::Plus());
    m_bevelButton4 = bevelButton(this, "BevelButton4", "-", "Remove selected paid out item",
                                 "Remove selected paid out item");
    platform::showGlyph(m_bevelButton4, Pictures::remove());
    m_bevelButton4->setEnabled(false);
    m_separator3 = new QFrame(this);
    m_separator3->setObjectName(QStringLiteral("Separator3"));
    m_separator3->setFrameShape(QFrame::HLine);
    m_separator3->setFrameShadow(QFrame::Sunken);
    m_bevelButton6 = bevelButton(this, "BevelButton6", "Edit", "Edit selected paid out item",
                                 "Edit selected paid out item");
    m_bevelButton6->setEnabled(false);
    m_acctsButton = bevelButton(this, "AcctsButton", "Accounts", "Set journal accounts");
    m_taxableSales1 = sheetLabel(this, "TaxableSales1", "Taxable Sales:", 11, right);
    m_bevelButton5 = bevelButton(this, "BevelButton5", "Edit", "Edit selected entry item",
                                 "Edit selected entry item");
    m_bevelButton5->setEnabled(false);
    m_bevelButton2 = bevelButton(this, "BevelButton2", QString(), "Remove selected entry item",
                                 "Remove selected entry item");
    platform::showGlyph(m_bevelButton2, Pictures::remove());
    m_bevelButton2->setEnabled(false);
    m_bevelButton1 =
        bevelButton(this, "BevelButton1", QString(), "Add new entry item", "Add new entry item");
    platform::showGlyph(m_bevelButton1, Pictures::Plus());
    m_taxableSales = valueLabel(this, "TaxableSales", m_taxableSales1, 11);
    m_postButton = bevelButton(this, "PostButton", "Post", "Add entry to journal");
    m_postButton->setEnabled(false);
    m_printButton = bevelButton(this, "PrintButton", "Print", "Print entry");
    m_printButton->setEnabled(false);
    m_deleteButton = bevelButton(this, "DeleteButton", "Delete", "Remove entry from journal");
    // Stays hidden for a new sheet; editPosted shows it once there is a posted entry to delete.
    m_deleteButton->hide();
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_bevelButton5, m_bevelButton6, m_acctsButton,
                                         m_postButton, m_printButton, m_deleteButton})
        control->setFont(small);
    // Tab reaches the buttons; a click leaves the focus in the field being
    // typed.
    for (QToolButton* button : findChildren<QToolButton*>())
        button->setFocusPolicy(Qt::TabFocus);

    // The order the sheet reads in: the header, the receipts and their
    // buttons, the paid-outs beside the cash fields, the paid-outs'
    // buttons, then the foot.
    platform::chainTabOrder({m_calBtn, m_dateField, m_reference, m_upDownArrows1->upButton(),
                             m_upDownArrows1->downButton(), m_entry, m_bevelButton1, m_bevelButton2,
                             m_bevelButton5, m_pettyCash, m_deposit, m_endCash, m_bevelButton3,
                             m_bevelButton4, m_bevelButton6, m_acctsButton, m_deleteButton,
                             m_printButton, m_postButton});

    connect(m_entry, &QTableWidget::itemSelectionChanged, this, &Receipts::Entry_Change);
    connect(m_entry, &QTableWidget::cellDoubleClicked, this, [this] { Entry_DoubleClick(); });
    // itemChanged fires for text and alignment changes as well, so just the Tx boxes are let
    // through. totalForm changes these same items and blocks the list's signals while it does;
    // otherwise it would start itself again through this connection.
    connect(m_entry, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() == Tx && (item->flags() & Qt::ItemIsUserCheckable))
            Entry_CellAction(item->row(), item->column());
    });
    connect(m_dateField, &QLineEdit::textChanged, this, &Receipts::DateField_TextChange);
    connect(m_reference, &QLineEdit::textChanged, this, &Receipts::Reference_TextChange);
    connect(m_deposit, &QLineEdit::textChanged, this, &Receipts::Deposit_TextChange);
    // QLineEdit has no signal for losing the focus as such, so the deposit and the ending cash are
    // watched through eventFilter.
    m_deposit->installEventFilter(this);
    connect(m_pettyCash, &QTableWidget::itemSelectionChanged, this, &Receipts::PettyCash_Change);
    connect(m_pettyCash, &QTableWidget::cellDoubleClicked, this,
            [this] { PettyCash_DoubleClick(); });
    // Runs at each change of the text, whatever the handler's name suggests, because it waits for
    // a lone "=".
    connect(m_endCash, &QLineEdit::textChanged, this, &Receipts::EndCash_SelChange);
    m_endCash->installEventFilter(this);
    connect(m_calBtn, &QToolButton::clicked, this, &Receipts::CalBtn_Action);
    connect(m_upDownArrows1, &UpDownArrows::Down, this, &Receipts::UpDownArrows1_Down);
    connect(m_upDownArrows1, &UpDownArrows::Up, this, &Receipts::UpDownArrows1_Up);
    connect(m_bevelButton3, &QToolButton::clicked, this, &Receipts::BevelButton3_Action);
    connect(m_bevelButton4, &QToolButton::clicked, this, &Receipts::BevelButton4_Action);
    connect(m_bevelButton6, &QToolButton::clicked, this, &Receipts::BevelButton6_Action);
    connect(m_acctsButton, &QToolButton::clicked, this, &Receipts::AcctsButton_Action);
    connect(m_bevelButton5, &QToolButton::clicked, this, &Receipts::BevelButton5_Action);
    connect(m_bevelButton2, &QToolButton::clicked, this, &Receipts::BevelButton2_Action);
    connect(m_bevelButton1, &QToolButton::clicked, this, &Receipts::BevelButton1_Action);
    connect(m_postButton, &QToolButton::clicked, this, &Receipts::PostButton_Action);
    connect(m_printButton, &QToolButton::clicked, this, &Receipts::PrintButton_Action);
    connect(m_deleteButton, &QToolButton::clicked, this, &Receipts::DeleteButton_Action);
}

void Receipts::placeControls()
{
    // The controls stand where they belong in a window of 700 x 460 below
    // the menu bar; their locks keep them there when it is resized.
    const Locks topLeft = kLockLeft | kLockTop;
    const Locks topRight = kLockTop | kLockRight;
    const Locks bottomRight = kLockBottom | kLockRight;
    const Locks bottomLeft = kLockBottom | kLockLeft;
    const Locks bottomWide = kLockLeft | kLockRight | kLockBottom;
    // Each rectangle is x, y, width and height. The locks decide what a resize does: the receipts
    // list is held at all four edges and grows with the window, while a control locked at bottom
    // and right keeps its size and moves with that corner.
    const QList<Placement> placements{
        {m_staticText4, {136, 13, 25, 13}, topLeft},
        {m_staticText5, {360, 13, 200, 20}, topRight},
        {m_staticText9, {460, 253, 100, 20}, bottomRight},
        {m_staticText8, {410, 278, 150, 20}, bottomRight},
        {m_staticText6, {460, 303, 100, 20}, bottomRight},
        {m_staticText10, {450, 328, 110, 20}, bottomRight},
        {m_staticText11, {410, 353, 150, 20}, bottomRight},
        {m_staticText12, {460, 378, 100, 20}, bottomRight},
        {m_entry, {0, 48, 700, 199}, kLockAllEdges},
        {m_dateField, {47, 13, 82, 22}, topLeft},
        {m_reference, {158, 13, 135, 22}, topLeft},
        {m_prevCash, {566, 13, 100, 20}, topRight},
        {m_separator2, {15, 287, 380, 4}, bottomWide},
        {m_totalReceipts, {576, 253, 100, 20}, bottomRight},
        {m_available, {576, 278, 100, 20}, bottomRight},
        {m_deposit, {576, 302, 100, 22}, bottomRight},
        {m_purchases, {576, 328, 100, 20}, bottomRight},
        {m_pettyCash, {13, 298, 379, 95}, bottomWide},
        {m_endCash, {576, 352, 100, 22}, bottomRight},
        {m_shortOver, {576, 378, 100, 20}, bottomRight},
        {m_calBtn, {13, 13, 30, 18}, topLeft},
        {m_upDownArrows1, {674, 13, 13, 23}, topRight},
        {m_bevelButton3, {13, 399, 22, 22}, bottomLeft},
        {m_bevelButton4, {40, 399, 22, 22}, bottomLeft},
        {m_separator3, {0, 432, 700, 4}, bottomWide},
        {m_bevelButton6, {68, 399, 32, 22}, bottomLeft},
        {m_acctsButton, {15, 438, 60, 18}, bottomLeft},
        {m_taxableSales1, {220, 253, 80, 18}, bottomLeft},
        {m_bevelButton5, {68, 253, 32, 22}, bottomLeft},
        {m_bevelButton2, {40, 253, 22, 22}, bottomLeft},
        {m_bevelButton1, {13, 253, 22, 22}, bottomLeft},
        {m_taxableSales, {300, 254, 90, 18}, bottomLeft},
        {m_postButton, {616, 438, 60, 18}, bottomRight},
        {m_printButton, {544, 438, 60, 18}, bottomRight},
        {m_deleteButton, {472, 438, 60, 18}, bottomRight},
    };
    // The qualified name is needed: inside the class, the plain name would find this method
    // instead of the free function. The returned locks are kept because the constructor still has
    // to sync them.
    m_locks = vostan::placeControls(this, placements);
}

void Receipts::registerMenuHandlers()
{
    // The application has no handler of its own for these items: each
    // answers false, Prices true.
    const auto on = [this](const char* item, std::function<void()> action, bool result = false) {
        addMenuHandler(QString::fromLatin1(item), [action, result] {
            action();
            return result;
        });
    };
    on("FileClose", [this] { close(); });
    on("FileSave", [] { saveOpenLedger(false); });
    on("FileSaveAs", [] { saveOpenLedger(true); });
    on("LedgerInfo", [] { runMainCommand(QStringLiteral("LedgerInfo")); });
    on("LedgerChart", [] {
        if (MainWindowHost* main = MainWindowHost::current())
            main->chartEditor();
    });
    on("FilePrint", [this] { printForm(); });
    on("FilePageSetup", [] { App::instance().PgSetup(); });
    on(
        "LedgerPrices",
        [] {
            MainWindowHost* main = MainWindowHost::current();
            // The price list window is opened just when the main window reports that the list was
            // loaded.
            if (main && main->loadPriceList()) {
                PriceList& window = PriceList::instance();
                window.show();
                window.raise();
            }
        },
        true);
}

void Receipts::EnableMenuItems()
{
    const auto enable = [](const char* name, bool on = true) {
        if (QAction* item = Menu::instance().item(QString::fromLatin1(name)))
            item->setEnabled(on);
    };
    enable("FileClose");
    const LedgerData* books = openBooks();
    enable("FileSave", books && books->contentsChanged());
    enable("FileSaveAs");
    // The print items follow the Print button, so the rules that enable the button hold for the
    // menu as well.
    if (m_printButton->isEnabled()) {
        enable("FilePageSetup");
        enable("FilePrint");
    }
    enable("LedgerInfo");
    enable("LedgerChart");
    enable("LedgerPrices");
}

void Receipts::bringToFront()
{
    show();
    raise();
    activateWindow();
}

void Receipts::listOpen(QTableWidget* list, int checkColumn)
{
    // The family is set before the size, because setTextSize builds on the font the list already
    // has.
    if (App* app = App::running(); app && !app->preferences().df.isEmpty()) {
        QFont named = list->font();
        named.setFamily(app->preferences().df);
        list->setFont(named);
    }
    const LedgerData* books = openBooks();
    // The size stored with the ledger wins. Without one the list keeps its own pixel size; a font
    // sized in points reports -1 there and falls back to 11.
    if (books && !books->windowSettings.isEmpty())
        setTextSize(list, windowSettingsTextSize(books->windowSettings));
    else
        setTextSize(list, list->font().pixelSize() > 0 ? list->font().pixelSize() : 11);
    // Column 1 centred and column 2 right-aligned: the items are made so
    // (textItem); the check-box column of the receipts is column 4.
    list->setProperty("checkColumn", checkColumn);
    list->viewport()->update();
}

void Receipts::setTextSize(QTableWidget* list, int size)
{
    // Text of no size cannot be read; the arrows stop at 1.
    size = std::max(1, size);
    list->setFont(fontOfSize(list->font(), size));
    // The header's minimum is lowered first, or it would keep rows of small text taller than the
    // height set next. That height is one and a half times the text in whole numbers: 11 + 11 / 2
    // = 16.
    list->verticalHeader()->setMinimumSectionSize(0);
    list->verticalHeader()->setDefaultSectionSize(std::max(1, size + size / 2));
    // Just the receipts list has size arrows, so its size is the one remembered for the next step.
    if (list == m_entry)
        m_textSize = size;
    update();
}

// ---------------------------------------------------------------------------
// Opening and closing

void Receipts::Event_Open(const QString& sheetDate)
{
    // Without an open ledger or its invoice accounts the window stays blank: no number, no
    // previous cash and no drops accepted.
    const LedgerData* books = openBooks();
    if (!books || books->InvoiceAccts.isEmpty())
        return;
    m_reference->setText(nextCashSheetNumber(books->journal(JournalKind::Retail)));
    pettyCashCalc(sheetDate);
    m_prevCash->setText(formatMask(pettyCashBalance, kPreviousCashMask));
    m_available->setText(m_prevCash->text());
    // The flag is what says that nothing was counted; the -1 by itself is not tested by totalForm.
    endcashcount = -1;
    endCashCounted = false;
    setAcceptDrops(true);
}

void Receipts::pettyCashCalc(const QString& dateText)
{
    const LedgerData* books = openBooks();
    if (!books)
        return;
    // An empty date leaves this unset, so the balance is asked for without a closing day.
    std::optional<QDate> before;
    if (!dateText.isEmpty()) {
        before = parseDate(dateText);
        // A date that is no date keeps the balance as it was.
        if (!before)
            return;
    }
    pettyCashBalance =
        cashOnHandBefore(accountJournals(*books), field(books->InvoiceAccts, 1, kTab), before);
}

void Receipts::refreshPreviousCash()
{
    const LedgerData* books = openBooks();
    if (!books || books->InvoiceAccts.isEmpty())
        return;
    // Runs at each keystroke in the date field. While the date is half typed, pettyCashCalc leaves
    // the balance alone, so the sheet goes on showing the last one that could be worked out.
    pettyCashCalc(m_dateField->text());
    m_prevCash->setText(formatMask(pettyCashBalance, kPreviousCashMask));
    totalForm();
}

void Receipts::closeEvent(QCloseEvent* event)
{
    // m_contentsChanged is what this check goes by, so code that has posted or deleted the sheet
    // clears the flag before it closes the window.
    answerCloseRequest(*this, event, m_contentsChanged, editFlag,
                       [this](const QString& question, const QString& explanation) {
                           return askAnswer(question, explanation, true);
                       });
}

void Receipts::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Looks at the header and lines again when the window becomes the active one, since they may
    // have been filled while another window was in front.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        checkForBlanks();
}

void Receipts::keyPressEvent(QKeyEvent* event)
{
    // Reached when the focused control has not used up the key itself. Returning without the base
    // class leaves the event accepted, so it does not travel any further.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        BevelButton1_Action();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Receipts::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    paintFormBands(this, kTopBand, kBottomBand);
}

void Receipts::dragEnterEvent(QDragEnterEvent* event)
{
    answerDrop(event, acceptDrops() && isOwnDrag(event->mimeData()));
}

void Receipts::dropEvent(QDropEvent* event)
{
    answerDrop(event, Event_DropObject(event->mimeData()));
}

bool Receipts::Event_DropObject(const QMimeData* item)
{
    return queueOwnDrop(this, item);
}

bool Receipts::eventFilter(QObject* watched, QEvent* event)
{
    // The handler runs before the field has seen the event. The event is then passed on, because
    // the line edit has its own work to do when it loses the focus.
    if (event->type() == QEvent::FocusOut) {
        if (watched == m_deposit)
            Deposit_LostFocus();
        else if (watched == m_endCash)
            EndCash_LostFocus();
    }
    return QWidget::eventFilter(watched, event);
}

void Receipts::leaveFields()
{
    // The field being edited gets its lost-focus handling now, so that a
    // deposit or ending cash just typed has its final form and the figures
    // follow it (also while the window is not the active one).
    leaveFocusedField(*this, [this](QWidget* field) {
        if (field == m_deposit)
            Deposit_LostFocus();
        else if (field == m_endCash)
            EndCash_LostFocus();
    });
}

QString Receipts::askAnswer(const QString& question, const QString& explanation, bool keepByDefault)
{
    PayMessage& message = PayMessage::instance();
    message.StaticText1()->setText(question);
    message.StaticText2()->setText(explanation);
    if (keepByDefault)
        message.keepByDefault();
    message.showModal(this);
    // Copied before the dialog is closed, so that the answer does not depend on what closing
    // leaves behind.
    const QString answer = message.ButtonPressed();
    message.close();
    return answer;
}

void Receipts::tell(const QString& text, const QString& detail)
{
    FindMessage& message = FindMessage::instance();
    message.StaticText1()->setText(text);
    message.StaticText2()->setText(detail);
    message.showModal(this);
    message.close();
}

// ---------------------------------------------------------------------------
// Lines and figures

QList<ReceiptLine> Receipts::receiptLines() const
{
    // Read from the table cells at each call, so the lines follow the rows as they stand, in the
    // order the user has dragged them to. Posting, printing and totalling all use this same
    // reading.
    QList<ReceiptLine> lines;
    for (int row = 0; row < m_entry->rowCount(); ++row)
        lines.append({cellText(m_entry, row, Description), cellText(m_entry, row, Acct),
                      cellText(m_entry, row, Amount), cellText(m_entry, row, Title),
                      cellChecked(m_entry, row, Tx)});
    return lines;
}

QList<PaidOutLine> Receipts::paidOutLines() const
{
    QList<PaidOutLine> lines;
    for (int row = 0; row < m_pettyCash->rowCount(); ++row)
        lines.append({cellText(m_pettyCash, row, PaidOutDescription),
                      cellText(m_pettyCash, row, PaidOutAccount),
                      cellText(m_pettyCash, row, PaidOutAmount)});
    return lines;
}

void Receipts::writePaidOutLine(int row, const PaidOutLine& line)
{
    // A negative row appends a line; any other row has its cells replaced, and the table deletes
    // the items it held there. Nothing is totalled here, so a caller can write several lines and
    // run totalForm once, as editPosted does.
    if (row < 0) {
        row = m_pettyCash->rowCount();
        m_pettyCash->insertRow(row);
    }
    m_pettyCash->setItem(row, PaidOutDescription, textItem(line.description, 0));
    m_pettyCash->setItem(row, PaidOutAccount, textItem(line.account, 1));
    m_pettyCash->setItem(row, PaidOutAmount, textItem(line.amount, 2));
}

namespace {

// A receipt line written by the program: the text cells and its Tx box.
void writeReceiptLine(QTableWidget* list, int row, const ReceiptLine& line)
{
    // Setting the Tx item would otherwise reach totalForm through itemChanged, once for each line,
    // while the sheet is still being filled.
    const QSignalBlocker quiet(list);
    const QString cells[] = {line.description, line.account, line.amount, line.title};
    for (int column = 0; column < 4; ++column)
        list->setItem(row, column, textItem(cells[column], column));
    auto* tax = new QTableWidgetItem;
    tax->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable |
                  Qt::ItemIsDragEnabled);
    // The state is set before the item enters the table, so the box is complete from the start.
    tax->setCheckState(line.taxable ? Qt::Checked : Qt::Unchecked);
    list->setItem(row, Receipts::Tx, tax);
}

} // namespace

void Receipts::totalForm()
{
    CashSheetFigures figures;
    figures.receipts = receiptLines();
    figures.paidOuts = paidOutLines();
    // Taken from the stored number, not from the label, whose text has been through a display
    // mask.
    figures.previousCash = pettyCashBalance;
    figures.deposit = m_deposit->text();
    // Left unset when nothing was counted, which tells the calculation to work out the ending cash
    // itself.
    if (endCashCounted)
        figures.counted = endcashcount;
    // The shortage a reopened sheet was posted with, put there by editPosted.
    figures.previousShort = prevShort;
    const CashSheetTotals totals = cashSheetTotals(figures);
    m_totalReceipts->setText(totals.totalReceipts);
    m_taxableSales->setText(totals.taxableSales);
    m_purchases->setText(totals.purchases);
    m_available->setText(totals.available);
    // When the totals carry no ending cash, the field keeps the text it has. The modified mark is
    // cleared after writing because EndCash_LostFocus takes a modified text for a count typed by
    // the user.
    if (totals.endCash) {
        const QSignalBlocker quiet(m_endCash);
        m_endCash->setText(*totals.endCash);
        m_endCash->setModified(false);
    }
    m_shortOver->setText(totals.shortOver);
    // Every receipt line shows its Tx box, ticked or not.
    const QSignalBlocker quiet(m_entry);
    for (int row = 0; row < m_entry->rowCount(); ++row) {
        // A row may have come without a Tx item, or with one that has no check state. Qt draws no
        // box until a state is set, so such an item gets the unticked one; a state already there
        // is kept.
        QTableWidgetItem* tax = m_entry->item(row, Tx);
        if (!tax)
            m_entry->setItem(row, Tx, tax = new QTableWidgetItem);
        tax->setFlags(tax->flags() | Qt::ItemIsUserCheckable);
        if (!tax->data(Qt::CheckStateRole).isValid())
            tax->setCheckState(Qt::Unchecked);
        for (int column = Acct; column <= Amount; ++column)
            if (QTableWidgetItem* cell = m_entry->item(row, column))
                cell->setTextAlignment(column == Acct ? Qt::AlignCenter
                                                      : Qt::AlignRight | Qt::AlignVCenter);
    }
}

void Receipts::checkForBlanks()
{
    // With no receipt lines the buttons are left as they are, so a reopened sheet that holds
    // nothing but paid-outs can still be replaced after the window regains the focus.
    if (m_entry->rowCount() > 0) {
        const bool complete = !m_dateField->text().isEmpty() && !m_reference->text().isEmpty();
        m_printButton->setEnabled(complete);
        m_postButton->setEnabled(complete);
    }
}

void Receipts::isTaxable()
{
    // Looks at the last line alone, so it has to be called right after a line was appended. It can
    // tick the box but does not untick it, and since signals are blocked the caller must run
    // totalForm afterwards.
    const int last = m_entry->rowCount() - 1;
    if (last < 0)
        return;
    LedgerData* books = openBooks();
    if (!books)
        return;
    const ChartModel& chart = books->chart();
    const int chartRow = chart.find(cellText(m_entry, last, Acct));
    // An account that is not in the chart is treated like one that bears no tax.
    if (chartRow < 0 || !chart.row(chartRow).taxable)
        return;
    const QSignalBlocker quiet(m_entry);
    QTableWidgetItem* mark = m_entry->item(last, Tx);
    if (!mark)
        m_entry->setItem(last, Tx, mark = new QTableWidgetItem);
    mark->setFlags(mark->flags() | Qt::ItemIsUserCheckable);
    mark->setCheckState(Qt::Checked);
}

QColor Receipts::getColor(const QString& colorText)
{
    return vostan::getColor(colorText);
}

void Receipts::enterDropItem()
{
    // The dropped text is a tab-separated record whose first field names its source; an empty text
    // means that nothing is waiting.
    const QString text = takeDropItem();
    if (text.isEmpty())
        return;
    // Only a price-list product opens a line; its price, cost and purchase
    // account play no part in a receipt.
    if (!sameText(field(text, 1, kTab), u"fromPriceList"))
        return;
    bringToFront();
    InvEntry::addPriceListItem(
        *this, ItemForm::Receipts,
        PriceListDrop{field(text, 2, kTab), {}, {}, field(text, 5, kTab), {}});
}

void Receipts::editMessage()
{
    if (!editFlag)
        return;
    FindMessage& message = FindMessage::instance();
    message.StaticText1()->setText(
        QStringLiteral("This entry has been entered and cannot be modified."));
    message.show();
}

void Receipts::itemLineWritten()
{
    totalForm();
    checkForBlanks();
    m_postButton->setEnabled(true);
    m_printButton->setEnabled(true);
    m_contentsChanged = true;
}

// ---------------------------------------------------------------------------
// List and field handlers

void Receipts::Entry_Change()
{
    // The remove and edit buttons need a line to work on, so they follow the selection.
    const bool selected = selectedRow(m_entry) >= 0;
    m_bevelButton2->setEnabled(selected);
    m_bevelButton5->setEnabled(selected);
}

void Receipts::PettyCash_Change()
{
    const bool selected = selectedRow(m_pettyCash) >= 0;
    m_bevelButton4->setEnabled(selected);
    m_bevelButton6->setEnabled(selected);
}

void Receipts::Entry_CellAction(int, int)
{
    // A line's Tx box is that line's: the account's taxable mark changes in
    // the chart, where the user sees it change.
    totalForm();
}

void Receipts::DateField_TextChange()
{
    checkForBlanks();
    m_contentsChanged = true;
    // The previous cash on hand is the cash before the sheet's date.
    refreshPreviousCash();
}

void Receipts::Reference_TextChange()
{
    checkForBlanks();
    m_contentsChanged = true;
}

void Receipts::Deposit_TextChange()
{
    m_contentsChanged = true;
}

// Gives a readable deposit its two decimals, so 125 becomes 125.00, and brings the figures up to
// date. It is reached through eventFilter when the focus leaves, and through leaveFields when it
// has not left yet.
void Receipts::Deposit_LostFocus()
{
    // Text that is no amount stays as typed, for Post to refuse.
    if (const std::optional<double> deposit = readTypedAmount(m_deposit->text()))
        m_deposit->setText(formatMask(*deposit, u"#####0.00"));
    // A count stays a count, and a figure the sheet worked out never
    // becomes one.
    if (endCashCounted)
        endcashcount = sheetAmount(m_endCash->text());
    totalForm();
}

// Typing a lone "=" asks for the ending cash that the receipts, the previous cash and the
// paid-outs lead to. Signals are blocked because writing the answer would call this handler again.
// On a reopened sheet no figure is written at this point and just the totals run.
void Receipts::EndCash_SelChange()
{
    if (m_endCash->text() != u"=")
        return;
    if (!editFlag) {
        const QSignalBlocker quiet(m_endCash);
        m_endCash->setText(
            expectedEndingCash(m_totalReceipts->text(), pettyCashBalance, m_purchases->text()));
    }
    totalForm();
}

// Sorts a typed ending cash into three cases: empty takes the count back, a readable amount
// becomes the count, and unreadable text stays but is marked as counted. Typing 250 stores 250 and
// rewrites the field with the sheet's mask.
void Receipts::EndCash_LostFocus()
{
    // Only what the user typed is a count: leaving a figure the sheet wrote
    // there keeps it a worked-out figure.
    if (m_endCash->isModified()) {
        const QString text = m_endCash->text();
        if (text.isEmpty()) {
            endcashcount = -1;
            endCashCounted = false;
        } else if (const std::optional<double> counted = readTypedAmount(text)) {
            endcashcount = *counted;
            endCashCounted = true;
            const QSignalBlocker quiet(m_endCash);
            m_endCash->setText(formatMask(endcashcount, kCashSheetMask));
        } else {
            // A count that does not read stays as typed, for Post to
            // refuse; the sheet does not write its own figure over it.
            endCashCounted = true;
        }
        // Cleared so that leaving the field again without typing does not read the text a second
        // time.
        m_endCash->setModified(false);
    }
    totalForm();
    m_contentsChanged = true;
}

// ---------------------------------------------------------------------------
// Commands

void Receipts::BevelButton1_Action()
{
    InvEntry::addLine(*this, ItemForm::Receipts);
}

void Receipts::BevelButton5_Action()
{
    InvEntry::changeLine(*this, ItemForm::Receipts, selectedRow(m_entry));
}

void Receipts::Entry_DoubleClick()
{
    BevelButton5_Action();
}

void Receipts::BevelButton2_Action()
{
    removeSelected(m_entry, QStringLiteral("Delete the selected item?"),
                   QStringLiteral("Deleting this item will remove it from the form."));
}

void Receipts::BevelButton4_Action()
{
    removeSelected(m_pettyCash, QStringLiteral("Delete the selected petty cash item?"),
                   QStringLiteral("Deleting this item will remove it from cash paid out."));
}

// Serves both lists: asks first, then removes the selected row, totals the sheet and marks it as
// changed. Any answer other than Delete leaves the list alone.
void Receipts::removeSelected(QTableWidget* list, const QString& question,
                              const QString& explanation)
{
    if (selectedRow(list) < 0)
        return;
    DeleteRecord& dialog = DeleteRecord::instance();
    dialog.StaticText1()->setText(question);
    dialog.StaticText2()->setText(explanation);
    dialog.showModal(this);
    if (dialog.ButtonPressed() == u"Delete") {
        // Read again after the dialog instead of being kept from before it, so the row removed is
        // the one selected now.
        const int row = selectedRow(list);
        if (row >= 0)
            list->removeRow(row);
        totalForm();
        checkForBlanks();
        m_contentsChanged = true;
    }
    dialog.close();
}

void Receipts::BevelButton3_Action()
{
    PaidOut::addLine(this);
}

void Receipts::BevelButton6_Action()
{
    const int row = selectedRow(m_pettyCash);
    if (row < 0)
        return;
    PaidOut::changeLine(this, row, cellText(m_pettyCash, row, PaidOutDescription),
                        cellText(m_pettyCash, row, PaidOutAccount),
                        cellText(m_pettyCash, row, PaidOutAmount));
}

void Receipts::PettyCash_DoubleClick()
{
    BevelButton6_Action();
}

void Receipts::CalBtn_Action()
{
    // A different date reaches DateField_TextChange just as a typed one does, so the previous cash
    // follows the calendar too.
    m_dateField->setText(App::instance().showCalendar(m_dateField->text()));
}

void Receipts::UpDownArrows1_Up()
{
    // Steps of two pixels, 11 to 13 for example; setTextSize holds the lower end at 1.
    setTextSize(m_entry, m_textSize + 2);
}

void Receipts::UpDownArrows1_Down()
{
    setTextSize(m_entry, m_textSize - 2);
}

void Receipts::AcctsButton_Action()
{
    InvAccts::instance().showModal();
}

// ---------------------------------------------------------------------------
// Posting

void Receipts::PostButton_Action()
{
    const LedgerData* books = openBooks();
    if (!books)
        return;
    // Asked for before anything else because the rows take their accounts from these settings. The
    // user sets them and then presses Post again.
    if (books->InvoiceAccts.isEmpty()) {
        tell(QStringLiteral("Invoice accounts need to be reserved before invoices can be posted."),
             QStringLiteral("Please set the invoice accounts now."));
        InvAccts::instance().showModal();
        unsetCursor();
        return;
    }
    // A click on Post does not take the focus from the field being typed, so its lost-focus
    // handling has not run yet. It must come before the totals and checks below, which read that
    // field.
    leaveFields();
    totalForm();
    // The accessible names of the fields serve as their names in the message.
    if (const QString problem =
            typedAmountsProblem({{m_deposit->accessibleName(), m_deposit->text()},
                                 {m_endCash->accessibleName(), m_endCash->text()}});
        !problem.isEmpty()) {
        tell(problem, unreadableAmountAdvice());
        unsetCursor();
        return;
    }
    // Each typed figure may be held while one the sheet works out of them
    // (a short of twice the largest count) cannot.
    for (const QLabel* figure :
         {m_totalReceipts, m_taxableSales, m_purchases, m_available, m_shortOver}) {
        if (!withinTypedAmounts(readAmount(figure->text()))) {
            // Names the figure by its caption, as in "The Total Receipts".
            tell(amountBeyondMessage(QStringLiteral("The ") + figure->accessibleName()), QString());
            unsetCursor();
            return;
        }
    }
    // The caption decides between posting and replacing. Closing deletes the window, but Qt does
    // that later from the event loop, so the cursor can still be reset below.
    if (postSheet(m_postButton->text()))
        close();
    unsetCursor();
}

// The result says whether the window may close, not whether something was posted. It is also true
// for a reopened sheet without changes and when the user declines to overwrite another entry;
// false keeps the window open after a refusal.
bool Receipts::postSheet(const QString& caption)
{
    LedgerData* books = openBooks();
    if (!books)
        return false; // no ledger open to post to
    const QString typedDate = m_dateField->text();
    // The date as every row shows one, so that the sheet's key is its
    // rows' own whatever form it was typed in.
    const std::optional<QString> shown = typedDateText(typedDate);
    const QString date = shown.value_or(typedDate);
    const QString ref = m_reference->text();

    // The sheet loaded for editing is replaced, found by the date and number
    // it was loaded with.
    std::optional<CashSheetKey> loaded;
    if (sameText(caption, u"Replace")) {
        if (!m_contentsChanged)
            return true; // nothing changed: the window just closes
        // For a reopened sheet this is the key it was loaded with, even when date or number have
        // since been edited in the header.
        loaded = CashSheetKey{editFlag ? postDate : date, editFlag ? postRef : ref};
        // The entry may have left the journal while the window was open. A replacement would then
        // have nothing to replace.
        if (!hasPostedCashSheet(*books, *loaded)) {
            tell(entryGoneMessage());
            return false;
        }
    } else if (!sameText(caption, u"Post")) {
        return true;
    }
    // Comes after the test for an unchanged sheet, which therefore closes without its date being
    // judged.
    if (!shown) {
        tell(unreadableDateMessage(QStringLiteral("Date"), typedDate), unreadableDateAdvice());
        return false;
    }
    // Changing the text runs DateField_TextChange, which brings the previous cash and the totals
    // up to date before the figures are read for posting below.
    if (m_dateField->text() != date)
        m_dateField->setText(date);
    // A new sheet, or one moved to another date or number, must not merge
    // with a posted sheet already there.
    const bool keyMoved =
        !loaded || !sameText(loaded->date, date) || !sameText(loaded->reference, ref);
    // Entry 12 renumbered to 13 while a 13 is already posted for that date leads to the question
    // here. Under its own key a sheet is just replaced, without asking.
    bool replacesOther = false;
    if (keyMoved && hasPostedCashSheet(books->journal(JournalKind::Retail), date, ref)) {
        if (askAnswer(QStringLiteral("This entry already exists."),
                      QStringLiteral("Do you wish to replace it with this one?")) != u"OK")
            return true;
        replacesOther = true;
    }

    // PostButton_Action resets the cursor after this method returns, whatever the result.
    setCursor(Qt::WaitCursor);
    CashSheet sheet;
    sheet.date = date;
    sheet.reference = ref;
    sheet.receipts = receiptLines();
    sheet.paidOuts = paidOutLines();
    sheet.deposit = m_deposit->text();
    sheet.shortOver = m_shortOver->text();
    // The two last arguments are separate matters: loaded is the entry this sheet came from,
    // replacesOther the consent to overwrite another one found at the new date and number.
    const CashSheetPosted posted = postCashSheet(*books, sheet, loaded, replacesOther);
    // The lists and fields are cleared further down, so after a refusal the sheet is still
    // complete and can be corrected.
    if (!posted.refusal.isEmpty()) {
        tell(posted.refusal);
        return false;
    }
    editFlag = false;
    m_entry->setRowCount(0);
    m_pettyCash->setRowCount(0);
    m_deleteButton->hide();
    {
        const QSignalBlocker quiet(m_reference);
        m_reference->clear();
    }
    m_postButton->setEnabled(false);
    // Cleared after the lists and the number have been emptied, so that closing does not ask about
    // a sheet already in the journal.
    m_contentsChanged = false;
    return true;
}

// ---------------------------------------------------------------------------
// Deleting a posted sheet

void Receipts::DeleteButton_Action()
{
    if (askAnswer(QStringLiteral("Delete this entry?"),
                  QStringLiteral("This information will be permanently lost."), true) != u"OK")
        return;
    const LedgerData* books = openBooks();
    if (!books)
        return;
    // The sheet that was loaded goes, whatever the header shows now.
    if (!hasPostedCashSheet(*books, {postDate, postRef})) {
        tell(entryGoneMessage());
        return;
    }
    // deleteEntry clears the changed mark, so the close that follows raises no question about
    // unsaved work.
    deleteEntry();
    close();
}

void Receipts::deleteEntry()
{
    LedgerData* books = openBooks();
    if (!books)
        return;
    deleteCashSheet(*books, {postDate, postRef});
    m_contentsChanged = false;
}

// ---------------------------------------------------------------------------
// Loading a posted sheet

void Receipts::editPosted(const QString& date, const QString& reference)
{
    LedgerData* books = openBooks();
    if (!books)
        return;
    // There is one such window at a time, and it may hold unposted work. It is brought forward as
    // it is, and the requested entry is not loaded.
    if (Receipts* open = current()) {
        open->bringToFront();
        return;
    }
    // The cash on hand the sheet begins with is the cash before its own date.
    Receipts& sheet = instance(date);

    // Mended: each receipt was ticked from its account's chart mark, so a
    // reopened sheet showed other taxable sales than it posted.
    const PostedCashSheet posted = reopenedCashSheet(*books, date, reference);
    for (const ReceiptLine& line : posted.receipts) {
        const int row = sheet.m_entry->rowCount();
        sheet.m_entry->insertRow(row);
        writeReceiptLine(sheet.m_entry, row, line);
    }
    for (const PaidOutLine& line : posted.paidOuts)
        sheet.writePaidOutLine(-1, line);
    sheet.m_purchases->setText(posted.purchases);
    // Must be in place before the totals run, which first happens when the date is set further
    // down.
    sheet.prevShort = posted.shortage;
    sheet.m_shortOver->setText(formatMask(posted.shortage, kCashSheetMask));
    {
        const QSignalBlocker quiet(sheet.m_deposit);
        sheet.m_deposit->setText(posted.deposit);
    }
    // Once the deposit is cleared, neither the sheet's deletion nor a change of its deposit is
    // offered; the rest of the sheet can still be replaced.
    if (posted.depositCleared) {
        sheet.m_deleteButton->setEnabled(false);
        sheet.m_deposit->setEnabled(false);
    }
    // Setting the date refreshes the previous cash and totals the sheet, which is why the lines
    // and the deposit are loaded before it.
    sheet.m_dateField->setText(date);
    sheet.m_reference->setText(reference);
    // Kept apart from the two fields, which the user may edit; replacing and deleting look for the
    // entry under these values.
    sheet.postDate = date;
    sheet.postRef = reference;
    sheet.editFlag = true;
    sheet.m_deleteButton->show();
    sheet.m_printButton->setEnabled(true);
    // More than a label: postSheet compares this caption to choose between replacing and posting.
    sheet.m_postButton->setText(QStringLiteral("Replace"));
    sheet.m_postButton->setToolTip(QStringLiteral("Update original journal entry"));
    sheet.m_postButton->setEnabled(true);
    sheet.totalForm();
    // The field handlers above have marked the sheet as changed, so the mark is cleared last.
    // Otherwise closing an untouched sheet would ask about changes, and Replace would write it
    // again.
    sheet.m_contentsChanged = false;
    if (MainWindowHost* main = MainWindowHost::current())
        main->clearJournalSelection(JournalKind::Retail);
    sheet.bringToFront();
}

// ---------------------------------------------------------------------------
// Printing

void Receipts::PrintButton_Action()
{
    // Settles a deposit or ending cash still being typed, so that the printed figures include it.
    leaveFields();
    printForm();
}

void Receipts::printForm()
{
    CashSheetReport report;
    // The business name is the first tab-separated field of the record; without an open ledger it
    // stays blank.
    if (const LedgerData* books = openBooks())
        report.business = books->entityData.section(u'\t', 0, 0);
    report.date = m_dateField->text();
    report.reference = m_reference->text();
    report.beginningCash = m_prevCash->text();
    // The Tx mark of a line is not passed on; taxable sales do not appear in this report.
    for (const ReceiptLine& line : receiptLines())
        report.receipts.append({line.description, line.account, line.amount, line.title});
    // The figures are copied from the window as shown, not worked out again, so the paper agrees
    // with the screen.
    report.totalReceipts = m_totalReceipts->text();
    report.availableCash = m_available->text();
    for (const PaidOutLine& line : paidOutLines())
        report.paidOuts.append({line.description, line.account, line.amount});
    report.totalPaidOuts = m_purchases->text();
    report.deposit = m_deposit->text();
    report.endingCash = m_endCash->text();
    report.shortOver = m_shortOver->text();
    const App* app = App::running();
    // Without a running application the report gets an empty page setup.
    printCashSheetReport(report, app ? app->preferences().PageSetup : QString(), this);
}

} // namespace vostan
