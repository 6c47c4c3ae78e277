/*
 * Runs the window where a general journal entry is typed, or a posted one is loaded, replaced,
 * deleted or printed. The header fields and table cells are themselves the working copy: form()
 * and lines() read them back for each balance, check, posting and voucher. Changed amounts need
 * balanceRule, which rewrites the balance label and from it sets Post and Print. While editFlag is
 * set, postDate, postRef and postJnl hold the key the entry was loaded under, so Replace and
 * Delete find it after header edits. Posting and deleting clear the changed flag before close(),
 * because closeEvent acts on it.
 */
#include "entry/GenEntry.h"

#include "app/App.h"
#include "app/MainWindowHost.h"
#include "app/PageSetup.h"
#include "app/Pictures.h"
#include "books/OpenBooks.h"
#include "core/Dates.h"
#include "core/Text.h"
#include "dialogs/DeleteRecord.h"
#include "dialogs/PayMessage.h"
#include "entry/DiscardEntry.h"
#include "entry/FormWindow.h"
#include "entry/GenItem.h"
#include "entry/GeneralVoucher.h"
#include "entry/OwnDrop.h"
#include "ledger/ClassColours.h"
#include "ledger/DragData.h"
#include "ledger/TextSizes.h"
#include "ledger/UpDownArrows.h"
#include "ledger/WindowSettings.h"
#include "platform/ControlLocks.h"
#include "platform/DialogSeam.h"
#include "platform/GlyphIcons.h"
#include "platform/Printing.h"
#include "platform/WindowKeys.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDropEvent>
#include <QFontMetricsF>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>

#include <cmath>

namespace vostan {

namespace {

// The columns are description, account, debit, credit and title, in that order. line(),
// insertLine() and the heading labels depend on the same order.
constexpr int kColumns = 5;
// The bands match the list's place in placeControls: it starts at 48 and is 247 high, so it ends
// at 295, which is 25 short of the laid-out height of 320.
constexpr int kBottomBand = 25;
constexpr int kTopBand = 48;

using platform::kLockAllEdges;
using platform::kLockBottom;
using platform::kLockLeft;
using platform::kLockRight;
using platform::kLockTop;
using platform::Locks;

// Shares its name with the function that picks a numbered part out of a separated text, as used in
// enterDropItem and PrintButton_Action. The argument types decide which of the two is called.
QLineEdit* field(QWidget* parent, const QString& name, const QString& accessibleName)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setAccessibleName(accessibleName);
    return edit;
}

// A pixelSize of 0 leaves the label with the font it takes from its parent.
QLabel* label(QWidget* parent, const QString& name, const QString& caption, int pixelSize = 0)
{
    auto* text = new QLabel(caption, parent);
    text->setObjectName(name);
    if (pixelSize > 0)
        text->setFont(fontOfSize(text->font(), pixelSize));
    return text;
}

QTableWidgetItem* cellItem(const QString& text, int column)
{
    // The flags leave out Qt::ItemIsEditable, so a cell cannot be typed into and a line's text
    // changes through the line dialog. The two amount columns, 2 and 3, are set to the right.
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (column == 2 || column == 3)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// The window reads the journals; its postings change them.
const JournalModel& journal(JournalKind kind)
{
    return openBooksOrNone().journal(kind);
}

} // namespace

// ---------------------------------------------------------------------------
// The window

GenEntry::GenEntry() : QWidget(nullptr, Qt::Window)
{
    // Escape closes the window, as its Close command does.
    platform::escapeCloses(this);
    // Closing the window also destroys it, so a method that calls close() does so as its last
    // step.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("GenEntry"));
    setWindowTitle(QStringLiteral("General Entry"));
    // The controls come first, because the calls after this one fill and measure them: Entry_Open
    // sets the list's font and JnlSelect_Open adds to the journal menu.
    createControls();
    registerMenuHandlers();
    Entry_Open();
    JnlSelect_Open();
    // Text dragged from the other windows (a price-list product) may be
    // dropped here.
    setAcceptDrops(true);
    // Created 320 high within a minimum of 360 (below the application's
    // menu bar): the toolkit shows it at the minimum.
    const int top = menuBarHeight(this);
    // The placements are measured in the laid-out size, so the window must have that size when
    // they are locked. The minimum is set only after that: setMinimumSize would at once stretch
    // the window to 360 below the menu bar, and the distances to the bottom edge would be taken
    // from the wrong height.
    resize(kWidth, kHeight + top);
    placeControls();
    setMinimumSize(600, 360 + top);
    setMaximumSize(3000, 3000);
    resize(kWidth, kHeight + top);
    // Hidden, the window gets its resize event only when shown.
    m_locks->sync();
}

void GenEntry::createControls()
{
    auto* bar = Menu::instance().createBar(this);
    // menuBarHeight finds the bar by this name. Without it the height would count as 0 and the
    // controls would be placed under the bar.
    bar->setObjectName(QStringLiteral("MenuBar"));

    m_calBtn = bevelButton(this, QStringLiteral("CalBtn"), QStringLiteral("Date"),
                           QStringLiteral("Choose Date"));
    m_calBtn->setFont(fontOfSize(m_calBtn->font(), 10));
    m_dateField = field(this, QStringLiteral("DateField"), QStringLiteral("Date"));
    m_staticText4 = label(this, QStringLiteral("StaticText4"), QStringLiteral("Ref:"), 10);
    m_reference = field(this, QStringLiteral("Reference"), QStringLiteral("Ref"));
    m_staticText4->setBuddy(m_reference);
    m_staticText4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_jobBtn = bevelButton(this, QStringLiteral("JobBtn"), QStringLiteral("Job"),
                           QStringLiteral("Choose Job"));
    m_jobBtn->setFont(fontOfSize(m_jobBtn->font(), 10));
    m_jobRef = field(this, QStringLiteral("JobRef"), QStringLiteral("Job"));
    m_staticText5 = label(this, QStringLiteral("StaticText5"), QStringLiteral("Jnl:"), 10);
    m_journal = field(this, QStringLiteral("Journal"), QStringLiteral("Jnl"));
    m_staticText5->setBuddy(m_journal);
    m_staticText5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_jnlSelect = new QComboBox(this);
    m_jnlSelect->setObjectName(QStringLiteral("JnlSelect"));
    m_jnlSelect->setToolTip(QStringLiteral("Choose Journal"));
    m_jnlSelect->setAccessibleName(QStringLiteral("Choose Journal"));
    // Item 0, "-", is the resting position that JnlSelect_Change ignores and goes back to. Filling
    // the empty box selects it, and as the change signal is connected further down, no handler
    // runs for that.
    m_jnlSelect->addItems({QStringLiteral("-"), QStringLiteral("General"),
                           QStringLiteral("Adjusting"), QStringLiteral("Trial Balance")});
    m_upDownArrows1 = new UpDownArrows(this);
    m_upDownArrows1->setObjectName(QStringLiteral("UpDownArrows1"));
    m_upDownArrows1->setAccessibleName(QStringLiteral("Text size"));
    m_upDownArrows1->setButtonNames(QStringLiteral("Larger text"), QStringLiteral("Smaller text"));

    // Column widths "40%,10%,15%,15%,20%"; the user reorders lines by
    // dragging one onto another place.
    auto* list = new ItemRowList({40, 10, 15, 15, 20}, this,
                                 [this](int from, int to) { moveLine(from, to); });
    // paintRows passes the number of lines as the third argument. Here the row itself is passed,
    // so that it counts as lying past the last line, and the account is empty because no line
    // stands there. Without a running App there is no fill.
    list->emptyRowFill = [](int row) -> std::optional<QColor> {
        const App* app = App::running();
        return app ? journalCellFill(app->preferences().transactionColors, row, row, QString())
                   : std::nullopt;
    };
    m_entry = list;
    m_entry->setObjectName(QStringLiteral("Entry"));
    m_entry->setToolTip(QStringLiteral("Entry items"));
    m_entry->setAccessibleName(QStringLiteral("Entry items"));
    m_entry->setHorizontalHeaderLabels({QStringLiteral("Description"), QStringLiteral("Acct"),
                                        QStringLiteral("Debit"), QStringLiteral("Credit"),
                                        QStringLiteral("Title")});
    speakHeadings(m_entry);
    // Whole rows and one at a time: selectedLine relies on this when it takes the first selected
    // row as the selected line.
    m_entry->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_entry->setSelectionMode(QAbstractItemView::SingleSelection);
    m_entry->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_entry->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_entry->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_entry->verticalHeader()->hide();
    // The user cannot drag the column borders, since the widths follow from the shares given to
    // ItemRowList.
    m_entry->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A click on a heading never sorts the lines.
    m_entry->setSortingEnabled(false);
    m_entry->horizontalHeader()->setSectionsClickable(false);

    m_separator2 = new QFrame(this);
    m_separator2->setObjectName(QStringLiteral("Separator2"));
    m_separator2->setFrameShape(QFrame::HLine);
    m_separator2->setFrameShadow(QFrame::Sunken);

    m_bevelButton1 =
        bevelButton(this, QStringLiteral("BevelButton1"), QString(),
                    QStringLiteral("Add new entry item"), QStringLiteral("Add new entry item"));
    platform::showGlyph(m_bevelButton1, Pictures::Plus());
    m_bevelButton2 = bevelButton(this, QStringLiteral("BevelButton2"), QStringLiteral("-"),
                                 QStringLiteral("Remove selected entry item"),
                                 QStringLiteral("Remove selected entry item"));
    platform::showGlyph(m_bevelButton2, Pictures::remove());
    // Remove and Edit need a selected line. Entry_Change switches them with the selection, and a
    // new list has none.
    m_bevelButton2->setEnabled(false);
    m_bevelButton3 = bevelButton(this, QStringLiteral("BevelButton3"), QStringLiteral("Edit"),
                                 QStringLiteral("Edit selected entry item"));
    m_bevelButton3->setEnabled(false);
    m_staticText8 = label(this, QStringLiteral("StaticText8"), QStringLiteral("Balance:"));
    m_staticText8->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_balance = label(this, QStringLiteral("Balance"), QStringLiteral("0.00"));
    m_balance->setAccessibleName(QStringLiteral("Balance"));
    m_deleteButton = bevelButton(this, QStringLiteral("DeleteButton"), QStringLiteral("Delete"),
                                 QStringLiteral("Remove entry from journal"));
    // Delete acts on an entry already in the journal, so it stays hidden until editPosted has
    // loaded one.
    m_deleteButton->hide();
    m_printButton = bevelButton(this, QStringLiteral("PrintButton"), QStringLiteral("Print"),
                                QStringLiteral("Print entry"));
    m_postButton = bevelButton(this, QStringLiteral("PostButton"), QStringLiteral("Post"),
                               QStringLiteral("Add entry to journal"));
    const QFont small = fontOfSize(font(), 11);
    for (QWidget* control :
         {static_cast<QWidget*>(m_bevelButton3), (QWidget*)m_staticText8, (QWidget*)m_balance,
          (QWidget*)m_deleteButton, (QWidget*)m_printButton, (QWidget*)m_postButton})
        control->setFont(small);

    // Each call puts its second control directly after its first, so the chain has to be unbroken.
    // A new control between two others needs their call split into two.
    QWidget::setTabOrder(m_calBtn, m_dateField);
    QWidget::setTabOrder(m_dateField, m_reference);
    QWidget::setTabOrder(m_reference, m_jobBtn);
    QWidget::setTabOrder(m_jobBtn, m_jobRef);
    QWidget::setTabOrder(m_jobRef, m_journal);
    QWidget::setTabOrder(m_journal, m_jnlSelect);
    QWidget::setTabOrder(m_jnlSelect, m_upDownArrows1->upButton());
    QWidget::setTabOrder(m_upDownArrows1->upButton(), m_upDownArrows1->downButton());
    QWidget::setTabOrder(m_upDownArrows1->downButton(), m_entry);
    QWidget::setTabOrder(m_entry, m_bevelButton1);
    QWidget::setTabOrder(m_bevelButton1, m_bevelButton2);
    QWidget::setTabOrder(m_bevelButton2, m_bevelButton3);
    QWidget::setTabOrder(m_bevelButton3, m_deleteButton);
    QWidget::setTabOrder(m_deleteButton, m_printButton);
    QWidget::setTabOrder(m_printButton, m_postButton);

    // The signal also comes when code sets the text, so filling a field from the calendar, the
    // journal menu or a loaded entry rechecks the buttons too. Only the buttons are rechecked
    // here: the header has no part in the balance.
    for (QLineEdit* header : {m_dateField, m_reference, m_jobRef, m_journal})
        connect(header, &QLineEdit::textChanged, this, [this] { checkForBlanks(); });
    connect(m_jnlSelect, &QComboBox::currentIndexChanged, this, &GenEntry::JnlSelect_Change);
    connect(m_calBtn, &QToolButton::clicked, this, &GenEntry::CalBtn_Action);
    connect(m_jobBtn, &QToolButton::clicked, this, &GenEntry::JobBtn_Action);
    connect(m_upDownArrows1, &UpDownArrows::Up, this, &GenEntry::UpDownArrows1_Up);
    connect(m_upDownArrows1, &UpDownArrows::Down, this, &GenEntry::UpDownArrows1_Down);
    connect(m_entry, &QTableWidget::itemSelectionChanged, this, &GenEntry::Entry_Change);
    // The row and column of the signal are dropped. Entry_DoubleClick goes by the selection, which
    // the first click of the pair has set.
    connect(m_entry, &QTableWidget::cellDoubleClicked, this, [this] { Entry_DoubleClick(); });
    connect(m_bevelButton1, &QToolButton::clicked, this, &GenEntry::BevelButton1_Action);
    connect(m_bevelButton2, &QToolButton::clicked, this, &GenEntry::BevelButton2_Action);
    connect(m_bevelButton3, &QToolButton::clicked, this, &GenEntry::BevelButton3_Action);
    connect(m_deleteButton, &QToolButton::clicked, this, &GenEntry::DeleteButton_Action);
    connect(m_printButton, &QToolButton::clicked, this, &GenEntry::PrintButton_Action);
    connect(m_postButton, &QToolButton::clicked, this, &GenEntry::PostButton_Action);
}

void GenEntry::registerMenuHandlers()
{
    // The actions return nothing while a menu handler returns a bool, so this wraps each one to
    // report true once it has run.
    const auto on = [this](const char* item, std::function<void()> action) {
        addMenuHandler(QString::fromLatin1(item), [action] {
            action();
            return true;
        });
    };
    // Goes through closeEvent like the window's close box, so unposted changes are dealt with in
    // the same place.
    on("FileClose", [this] { close(); });
    on("FileSave", [] { saveOpenLedger(false); });
    on("FileSaveAs", [] { saveOpenLedger(true); });
    on("LedgerChart", [] {
        if (MainWindowHost* main = MainWindowHost::current())
            main->chartEditor();
    });
    // Ledger Info, the job list and the price list are the main window's
    // own commands; this window only passes them on.
    on("LedgerInfo", [] { runMainCommand(QStringLiteral("LedgerInfo")); });
    on("LedgerJobList", [] { runMainCommand(QStringLiteral("LedgerJobList")); });
    on("LedgerDescriptions", [] { runMainCommand(QStringLiteral("LedgerDescriptions")); });
    on("LedgerPrices", [] { runMainCommand(QStringLiteral("LedgerPrices")); });
}

void GenEntry::EnableMenuItems()
{
    // An item the menu does not have is passed over. Items not named below keep the state they are
    // in.
    const auto enable = [](const char* name, bool on = true) {
        if (QAction* item = Menu::instance().item(QString::fromLatin1(name)))
            item->setEnabled(on);
    };
    enable("About");
    enable("FileClose");
    const LedgerData* books = openBooks();
    // Save needs an open ledger whose contents have changed. The null test comes first, as there
    // may be no ledger to ask.
    enable("FileSave", books && books->contentsChanged());
    enable("FileSaveAs");
    enable("LedgerInfo");
    enable("LedgerChart");
    enable("LedgerJobList");
    enable("LedgerDescriptions");
    enable("LedgerPrices");
}

void GenEntry::placeControls()
{
    // The controls stand where they belong in a window of 640 x 320 below
    // the menu bar; their locks keep them there when it is resized.
    const Locks topLeft = kLockLeft | kLockTop;
    const Locks topRight = kLockTop | kLockRight;
    // Each rectangle is x, y, width, height. The locked edges decide what a resize does: Post ends
    // at 558 + 60 = 618, which is 22 short of the right edge at 640, so in a window 800 wide it
    // stands at 718. A control locked to two opposite edges, such as the list or the separator,
    // stretches instead of moving.
    const QList<Placement> placements{
        {m_calBtn, {13, 13, 30, 18}, topLeft},
        {m_dateField, {47, 13, 82, 22}, topLeft},
        // The captions end right-aligned short of their fields: drawn at
        // the layout's places they ran into them at a scale of 2.
        {m_staticText4, {131, 13, 25, 13}, topLeft},
        {m_reference, {158, 13, 60, 22}, topLeft},
        {m_jobBtn, {230, 13, 30, 18}, topLeft},
        {m_jobRef, {263, 13, 60, 22}, topLeft},
        {m_staticText5, {406, 13, 25, 13}, topRight},
        {m_journal, {433, 13, 120, 22}, topRight},
        {m_jnlSelect, {557, 13, 45, 20}, topRight},
        {m_upDownArrows1, {614, 13, 13, 23}, topRight},
        {m_entry, {0, 48, 640, 247}, kLockAllEdges},
        {m_separator2, {0, 292, 640, 4}, kLockLeft | kLockRight | kLockBottom},
        {m_bevelButton1, {13, 298, 22, 18}, kLockLeft | kLockBottom},
        {m_bevelButton2, {40, 298, 22, 18}, kLockLeft | kLockBottom},
        {m_bevelButton3, {68, 298, 32, 18}, kLockLeft | kLockBottom},
        {m_staticText8, {108, 298, 53, 18}, kLockLeft | kLockBottom},
        {m_balance, {173, 298, 90, 18}, kLockLeft | kLockBottom},
        {m_deleteButton, {414, 298, 60, 18}, kLockRight | kLockBottom},
        {m_printButton, {486, 298, 60, 18}, kLockRight | kLockBottom},
        {m_postButton, {558, 298, 60, 18}, kLockRight | kLockBottom},
    };
    // The namespace must be written out, because inside the class the plain name finds the member
    // function being defined here. The locks are kept so that the constructor can sync them after
    // its last resize.
    m_locks = vostan::placeControls(this, placements);
    // The Title column takes whatever width the four others leave, so no gap stays at the right
    // end.
    m_entry->horizontalHeader()->setStretchLastSection(true);
}

void GenEntry::bringToFront()
{
    show();
    raise();
    activateWindow();
}

void GenEntry::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    paintFormBands(this, kTopBand, kBottomBand);
}

// ---------------------------------------------------------------------------
// The line list

void GenEntry::Entry_Open()
{
    // The family is set before the size, because setTextSize builds its font from the one the list
    // has at that moment. An empty preference leaves the family alone.
    if (App* app = App::running(); app && !app->preferences().df.isEmpty()) {
        QFont named = m_entry->font();
        named.setFamily(app->preferences().df);
        m_entry->setFont(named);
    }
    // The size saved with the ledger's window settings is used when there is one; without a ledger
    // or without settings the list starts at 11.
    const LedgerData* books = openBooks();
    if (books && !books->windowSettings.isEmpty())
        setTextSize(windowSettingsTextSize(books->windowSettings));
    else
        setTextSize(11);
}

// Sets the font and the row height together, since rows of the old height would cut off larger
// text. The header's minimum section size is lowered to 0 so that it does not stand in the way of
// low rows, and the height is held to at least 1. The final update repaints the shading below the
// last line, which goes by rows as well.
void GenEntry::setTextSize(int size)
{
    m_textSize = size;
    m_entry->setFont(fontOfSize(m_entry->font(), size));
    m_entry->verticalHeader()->setMinimumSectionSize(0);
    m_entry->verticalHeader()->setDefaultSectionSize(std::max(1, formListRowHeight(size)));
    m_entry->viewport()->update();
}

void GenEntry::UpDownArrows1_Up()
{
    setTextSize(m_textSize + 2);
}

void GenEntry::UpDownArrows1_Down()
{
    // Text of no size cannot be read; the arrows stop at 1.
    setTextSize(std::max(1, m_textSize - 2));
}

QColor GenEntry::getColor(const QString& colorText)
{
    // Written with the namespace because the plain name would call this member again without end.
    return vostan::getColor(colorText);
}

// Gives every cell its colours anew. A row's fill is worked out from its position, the number of
// lines and its account, so one line added or removed can change the fill of others; insertLine
// and removeLine therefore both end here.
void GenEntry::paintRows()
{
    // Without a running App the list holds one empty text instead of being empty, so
    // journalCellFill still gets an entry to read.
    const QStringList colours =
        App::running() ? App::running()->preferences().transactionColors : QStringList{QString()};
    // A window background in the lower half of the 0 to 255 lightness range is taken as the dark
    // appearance.
    const bool dark = palette().color(QPalette::Window).lightness() < 128;
    const int count = m_entry->rowCount();
    for (int row = 0; row < count; ++row) {
        const QString account = m_entry->item(row, 1) ? m_entry->item(row, 1)->text() : QString();
        const std::optional<QColor> fill = journalCellFill(colours, row, count, account);
        for (int column = 0; column < kColumns; ++column) {
            QTableWidgetItem* item = m_entry->item(row, column);
            if (!item)
                continue;
            // Rows without a fill are painted white explicitly, so they do not take the dark
            // background of a dark palette. The empty brush used for the text in the light
            // appearance gives it back its palette colour.
            item->setBackground(fill ? QBrush(*fill) : QBrush(Qt::white));
            // The rows are light in either appearance, so their text is
            // black in the dark one.
            item->setForeground(dark ? QBrush(Qt::black) : QBrush());
        }
    }
}

QList<GeneralLine> GenEntry::lines() const
{
    QList<GeneralLine> all;
    for (int row = 0; row < m_entry->rowCount(); ++row)
        all.append(line(row));
    return all;
}

// Reads the cells in column order, the order in which insertLine writes them. A missing cell reads
// as empty text, so a row outside the list gives an empty line and not a crash.
GeneralLine GenEntry::line(int row) const
{
    const auto text = [&](int column) {
        const QTableWidgetItem* item = m_entry->item(row, column);
        return item ? item->text() : QString();
    };
    return {text(0), text(1), text(2), text(3), text(4)};
}

void GenEntry::appendLine(const GeneralLine& line)
{
    insertLine(m_entry->rowCount(), line);
}

// A row outside the list is brought to its nearest end: -1 becomes 0, and 9 in a list of three
// lines becomes 3, the end. The balance is not touched, so a caller that adds amounts follows up
// with balanceRule.
void GenEntry::insertLine(int row, const GeneralLine& line)
{
    row = std::clamp(row, 0, m_entry->rowCount());
    m_entry->insertRow(row);
    const QString cells[kColumns] = {line.description, line.account, line.debit, line.credit,
                                     line.title};
    for (int column = 0; column < kColumns; ++column)
        m_entry->setItem(row, column, cellItem(cells[column], column));
    paintRows();
}

// Here to counts positions as they are before the line is taken out. Dropping a line before itself
// or before the next one leaves it where it is, so both cases return early. The amounts stay the
// same, so no new balance is needed.
void GenEntry::moveLine(int from, int to)
{
    if (from < 0 || from >= m_entry->rowCount() || to == from || to == from + 1)
        return;
    // The line is copied before its row goes, because the cells are the only place its text is
    // kept.
    const GeneralLine moving = line(from);
    removeLine(from);
    const int target = to > from ? to - 1 : to;
    insertLine(target, moving);
    m_entry->selectRow(target);
}

void GenEntry::removeLine(int row)
{
    // A row of -1, which selectedLine gives when nothing is selected, is ignored here along with
    // rows past the end.
    if (row < 0 || row >= m_entry->rowCount())
        return;
    m_entry->removeRow(row);
    paintRows();
}

int GenEntry::selectedLine() const
{
    const QModelIndexList rows = m_entry->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

// The values follow the order of GeneralForm: date, reference, journal, job, lines. The text is
// taken as it stands in the fields, so a date has to be put in its final form before this is
// called for posting.
GeneralForm GenEntry::form() const
{
    return {m_dateField->text(), m_reference->text(), m_journal->text(), m_jobRef->text(), lines()};
}

void GenEntry::Entry_Change()
{
    const bool selected = selectedLine() >= 0;
    m_bevelButton2->setEnabled(selected);
    m_bevelButton3->setEnabled(selected);
}

void GenEntry::Entry_DoubleClick()
{
    editLine(selectedLine());
}

// ---------------------------------------------------------------------------
// Checks and balance

void GenEntry::checkForBlanks()
{
    // The balance is judged from the text of its label, not worked out from the lines, so the
    // label has to be up to date by now.
    const EntryButtons buttons = entryButtons(form(), m_balance->text());
    m_postButton->setEnabled(buttons.post);
    m_printButton->setEnabled(buttons.print);
}

void GenEntry::entryBalance()
{
    m_balance->setText(balanceText(lines()));
}

// The order matters: entryBalance rewrites the label that checkForBlanks then reads. The other way
// round, Post would be enabled or disabled by the balance from before the change.
void GenEntry::balanceRule()
{
    entryBalance();
    checkForBlanks();
}

// ---------------------------------------------------------------------------
// Header

void GenEntry::JnlSelect_Open()
{
    const LedgerData* books = openBooks();
    if (!books)
        return;
    // The words already in the menu are handed over with the journal to journalWordsInUse, and its
    // result goes below them. With no ledger open, the four fixed items are all there is.
    QStringList fixed;
    for (int i = 0; i < m_jnlSelect->count(); ++i)
        fixed << m_jnlSelect->itemText(i);
    m_jnlSelect->addItems(journalWordsInUse(books->journal(JournalKind::General), fixed));
}

void GenEntry::JnlSelect_Change(int index)
{
    // Covers the "-" item, 0, and no item at all, -1. It also ends the second call that
    // setCurrentIndex(0) below sets off.
    if (index <= 0)
        return;
    const QString word = m_jnlSelect->itemText(index);
    // The reference follows from the chosen word and three journals, and replaces whatever was
    // typed in the field.
    m_reference->setText(nextGeneralReference(word, journal(JournalKind::General),
                                              journal(JournalKind::Sales),
                                              journal(JournalKind::Purchases)));
    m_journal->setText(word);
    // The menu goes back to "-" because the signal comes only when the index changes. If it stayed
    // on the chosen word, choosing the same word again would do nothing.
    m_jnlSelect->setCurrentIndex(0);
}

void GenEntry::CalBtn_Action()
{
    m_dateField->setText(App::instance().showCalendar(m_dateField->text()));
}

void GenEntry::JobBtn_Action()
{
    runMainCommand(QStringLiteral("LedgerJobList"));
}

// ---------------------------------------------------------------------------
// Lines through the line dialog

void GenEntry::runLineDialog(const std::function<void(GenItem&)>& fill)
{
    if (m_lineDialog)
        return; // one line dialog at a time
    auto* dialog = new GenItem(*this);
    m_lineDialog = dialog;
    if (fill)
        fill(*dialog);
    platform::execDialog(*dialog);
    // Cleared before the dialog is deleted, so the member does not point at a deleted object and
    // the next call may open a new dialog.
    m_lineDialog = nullptr;
    delete dialog;
}

void GenEntry::BevelButton1_Action()
{
    runLineDialog({});
}

void GenEntry::addLineFor(const QString& description, const QString& account, bool focusDebit)
{
    runLineDialog([&](GenItem& dialog) {
        dialog.setDescriptionText(description);
        dialog.Account()->setEditText(account);
        // Description and account are filled in already, so typing can start at the amount.
        if (focusDebit)
            dialog.Debit()->setFocus();
    });
}

void GenEntry::BevelButton3_Action()
{
    editLine(selectedLine());
}

void GenEntry::editLine(int row)
{
    if (row < 0 || row >= m_entry->rowCount())
        return;
    // A copy, since the row it comes from is removed further down while its values are still
    // needed.
    const GeneralLine taken = line(row);
    runLineDialog([&](GenItem& dialog) {
        dialog.setDescriptionText(taken.description);
        dialog.Debit()->setText(taken.debit);
        dialog.Credit()->setText(taken.credit);
        dialog.Account()->setEditText(taken.account);
        dialog.setTitleText(taken.title);
        // The line's former values, joined in the order description, debit, credit, account,
        // title. That is not the column order, so whatever splits this text has to use the same
        // sequence. itemLine keeps the place the line came from.
        dialog.cancelValues =
            QStringList{taken.description, taken.debit, taken.credit, taken.account, taken.title}
                .join(kTab);
        dialog.itemLine = row;
        dialog.AddButton()->setToolTip(QStringLiteral("Update item to entry"));
        // The line leaves the list while it is being edited, so that it is not there twice once
        // the dialog adds it. Until then the balance and the buttons are those of the entry
        // without it.
        removeLine(row);
        balanceRule();
    });
}

void GenEntry::BevelButton2_Action()
{
    if (selectedLine() < 0)
        return;
    // This dialog object is shared, so its texts are set anew before it is shown, and its answer
    // is read before it is closed.
    DeleteRecord& question = DeleteRecord::instance();
    question.StaticText1()->setText(QStringLiteral("Delete the selected item?"));
    question.StaticText2()->setText(
        QStringLiteral("Deleting this item will remove it from this entry."));
    question.showModal(this);
    if (question.ButtonPressed() == u"Delete") {
        // The selection is read again after the question instead of being kept from before it.
        // With no line selected by then, removeLine gets -1 and does nothing.
        removeLine(selectedLine());
        balanceRule();
        setContentsChanged(true);
    }
    question.close();
}

void GenEntry::keyPressEvent(QKeyEvent* event)
{
    // Arrives here when the control with the focus has not used the key itself. Return and Enter
    // open a blank line dialog, and the event is still passed on as unhandled.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        BevelButton1_Action();
    event->ignore();
}

// ---------------------------------------------------------------------------
// Drops

void GenEntry::dragEnterEvent(QDragEnterEvent* event)
{
    // Only drags of this program's windows are taken.
    answerDrop(event, isOwnDrag(event->mimeData()));
}

void GenEntry::dropEvent(QDropEvent* event)
{
    answerDrop(event, Event_DropObject(event->mimeData()));
}

bool GenEntry::Event_DropObject(const QMimeData* item)
{
    return queueOwnDrop(this, item);
}

// Turns a waiting drop into a line dialog. The text is copied and cleared before the dialog runs,
// so the same drop is not entered a second time while the dialog is open or after it.
void GenEntry::enterDropItem()
{
    App* app = App::running();
    if (!app || app->aDropItem.isEmpty())
        return;
    const QString text = app->aDropItem;
    app->aDropItem.clear();
    // A drop starts a new line; a loaded entry stays loaded, so Replace
    // still acts on the entry that was loaded.
    if (sameText(field(text, 1, kTab), u"fromPriceList"))
        addLineFor(field(text, 2, kTab), field(text, 5, kTab), true);
    checkForBlanks();
}

// ---------------------------------------------------------------------------
// Opening a posted entry

void GenEntry::editPosted(const QString& date, const QString& reference, const QString& journalWord)
{
    // A window that is already open keeps its entry and just comes to the front; the entry asked
    // for is not loaded over it. This has to be asked before instance() is called below.
    if (GenEntry* open = current()) {
        open->bringToFront();
        return;
    }
    GenEntry& window = instance();
    const EntryKey key{date, reference, journalWord};
    const LoadedEntry loaded = loadEntry(journal(JournalKind::General), key);
    window.m_dateField->setText(date);
    window.m_reference->setText(reference);
    window.m_journal->setText(journalWord);
    // The key is kept apart from the fields, which the user may change. PostButton_Action and
    // DeleteButton_Action use these three to find the rows as they were posted.
    window.postDate = date;
    window.postRef = reference;
    window.postJnl = journalWord;
    window.editFlag = true;
    window.m_deleteButton->show();
    // The caption is more than a label: PostButton_Action compares it with "Replace" and "Post" to
    // decide what to do, so changing the word here means changing it there too.
    window.m_postButton->setText(QStringLiteral("Replace"));
    window.m_postButton->setToolTip(QStringLiteral("Update original journal entry"));
    for (const GeneralLine& line : loaded.lines)
        window.appendLine(line);
    window.m_jobRef->setText(loaded.job);
    // The balance shown is the entry's own, so an unbalanced entry cannot
    // be replaced as it stands.
    window.balanceRule();
    // Comes after balanceRule, which has just set Print by its own check. A loaded entry can be
    // printed as it is; the next change to the header or the lines has the check decide again.
    window.m_printButton->setEnabled(true);
    // Loading has filled the window, but nothing in it differs from the journal yet, so the entry
    // starts as unchanged.
    window.setContentsChanged(false);
    if (MainWindowHost* main = MainWindowHost::current())
        main->clearJournalSelection(JournalKind::General);
    window.bringToFront();
}

// ---------------------------------------------------------------------------
// Posting, deleting, closing

QString GenEntry::askAnswer(const QString& question, const QString& explanation, bool keepByDefault)
{
    PayMessage& message = PayMessage::instance();
    message.StaticText1()->setText(question);
    message.StaticText2()->setText(explanation);
    if (keepByDefault)
        message.keepByDefault();
    message.showModal(this);
    const QString answer = message.ButtonPressed();
    message.close();
    return answer;
}

void GenEntry::refuse(const QString& text)
{
    platform::DialogSeam::instance().message(this, text, QString());
}

void GenEntry::PostButton_Action()
{
    const QString caption = m_postButton->text();
    const bool replacing = caption == u"Replace";
    // Any caption but the two known ones does nothing.
    if (!replacing && caption != u"Post")
        return;
    // The date is read before anything else: one that names no day is
    // refused where it was typed, and one that reads is written back as
    // every row shows a date, so that the entry's key is the rows' own.
    const std::optional<QString> date = typedDateText(m_dateField->text());
    if (!date) {
        platform::DialogSeam::instance().message(
            this, unreadableDateMessage(QStringLiteral("Date"), m_dateField->text()),
            unreadableDateAdvice());
        return;
    }
    if (m_dateField->text() != *date)
        m_dateField->setText(*date);
    // Built only now, because form() reads the date field, which has just been given its final
    // form. Built earlier, the request would carry the date as typed.
    PostRequest request;
    request.form = form();
    // Names the rows to be replaced. If an entry was loaded with reference 12 and the field now
    // says 15, the form carries 15 and this key still carries 12. For a new entry it stays empty.
    if (replacing && editFlag)
        request.loaded = EntryKey{postDate, postRef, postJnl};

    // Planning only reads the journals, so a refusal or a Cancel below leaves them as they were.
    const PostPlan plan =
        planPosting(journal(JournalKind::General), journal(JournalKind::Sales), request);
    if (!plan.refusal.isEmpty()) {
        refuse(plan.refusal);
        return;
    }
    bool replaceDuplicate = false;
    if (plan.askDuplicate) {
        const QString answer =
            askAnswer(QStringLiteral("This entry already exists."),
                      QStringLiteral("Do you wish to replace it with this one?"));
        // OK replaces the entry found under the same key, and Cancel stops. Another answer lets a
        // new entry be posted beside the existing one, but stops a loaded entry, which is already
        // a replacement.
        if (answer == u"OK")
            replaceDuplicate = true;
        else if (answer == u"Cancel" || request.loaded)
            return;
    }

    // The entry is posted to the open ledger; with none open there is
    // nowhere to post it.
    LedgerData* books = openBooks();
    if (!books)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const GeneralPosted posted = postGeneralEntry(*books, request, replaceDuplicate);
    // Posting can still refuse after the plan has passed. The cursor is restored before the
    // message appears, because each setOverrideCursor needs its own restore and the message waits
    // for the user.
    if (!posted.refusal.isEmpty()) {
        QGuiApplication::restoreOverrideCursor();
        refuse(posted.refusal);
        return;
    }
    const PostResult& result = posted.result;
    // Has to come before close(): it clears the changed flag, so closeEvent does not take the
    // posted entry for unsaved work.
    resetAfterPosting();
    // A new entry is scrolled into view; a replacement in the General
    // journal keeps the list where it was.
    if (result.target == JournalKind::Sales || !result.replaced)
        if (MainWindowHost* main = MainWindowHost::current())
            main->showJournalRow(result.target, result.writeIndex);
    QGuiApplication::restoreOverrideCursor();
    close();
}

// Empties the lines, reference and journal but leaves the date and job. Post is disabled after the
// fields are cleared, because each clearing runs checkForBlanks, which sets that button itself.
void GenEntry::resetAfterPosting()
{
    editFlag = false;
    m_entry->setRowCount(0);
    m_deleteButton->hide();
    m_reference->clear();
    m_journal->clear();
    m_balance->setText(QStringLiteral("0.00"));
    m_postButton->setEnabled(false);
    setContentsChanged(false);
}

void GenEntry::DeleteButton_Action()
{
    // Delete removes the entry that was loaded, whatever the header shows
    // now; an entry already gone is not looked for under another key.
    if (!editFlag ||
        entryRows(journal(JournalKind::General), {postDate, postRef, postJnl}).isEmpty()) {
        refuse(entryGoneMessage());
        return;
    }
    // Anything but OK keeps the entry. The last argument makes keeping it the default of the
    // dialog.
    if (askAnswer(QStringLiteral("Delete this entry?"),
                  QStringLiteral("This information will be permanently lost."), true) != u"OK")
        return;
    deleteEntry();
    close();
}

// Deletes by the key from loading, not by the header fields. The changed flag is cleared even with
// no ledger open, so that the close that follows sees nothing to keep.
void GenEntry::deleteEntry()
{
    if (LedgerData* books = openBooks())
        deleteGeneralEntry(*books, {postDate, postRef, postJnl});
    setContentsChanged(false);
}

void GenEntry::closeEvent(QCloseEvent* event)
{
    // The decision is made outside this class from the two flags; the function passed along lets
    // it ask its question in this window's own dialog, with keeping as the default.
    answerCloseRequest(*this, event, m_contentsChanged, editFlag,
                       [this](const QString& question, const QString& explanation) {
                           return askAnswer(question, explanation, true);
                       });
}

// ---------------------------------------------------------------------------
// Printing

void GenEntry::PrintButton_Action()
{
    QPrinter printer;
    const App* app = App::running();
    // The saved page setup is applied before begin gets the printer, and the page measures are
    // read after it, so that the layout uses the page as it then stands.
    applyPageSetup(printer, app ? app->preferences().PageSetup : QString());
    if (!platform::Printing::instance().begin(printer, this))
        return;

    const QPageLayout page = printer.pageLayout();
    const QRectF paper = page.fullRect(QPageLayout::Point);
    const QRectF printable = page.paintRect(QPageLayout::Point);
    QFont times(QStringLiteral("Times"));
    // If there is no font called Times, the hint has another serif font chosen.
    times.setStyleHint(QFont::Serif);
    // Pixel sizes are used because the painter is scaled below so that one unit is one point: 12
    // pixels here print as 12 points. Measuring and drawing both go through this function, so the
    // widths the layout works with fit the text drawn.
    const auto sized = [&](int size) {
        QFont font = times;
        font.setPixelSize(size);
        return font;
    };

    const LedgerData& books = openBooksOrNone();
    VoucherInput input;
    // The parts of entityData are numbered from 1, and the first five, separated by tabs, make up
    // the voucher's heading.
    for (int k = 1; k <= 5; ++k)
        input.header << field(books.entityData, k, kTab);
    input.journalWord = m_journal->text();
    input.date = m_dateField->text();
    input.reference = m_reference->text();
    input.lines = lines();
    // Drawing starts at the corner of the printable area, so the paper's own corner lies at or
    // before zero: with a left margin of 18 points this is 0 - 18 = -18.
    input.pageLeft = paper.left() - printable.left();
    input.pageTop = paper.top() - printable.top();
    input.printableHeight = printable.height();
    input.lineHeight = QFontMetricsF(sized(12)).height();
    input.width = [&](const QString& text, int size) {
        return QFontMetricsF(sized(size)).horizontalAdvance(text);
    };
    const VoucherLayout layout = voucherLayout(input);

    QPainter painter;
    if (!painter.begin(&printer)) {
        refuse(QStringLiteral("The entry could not be printed."));
        return;
    }
    // Positions are points of the printable area.
    const double scale = printer.resolution() / 72.0;
    painter.scale(scale, scale);
    const QImage logo = pictureFile(books.LogoFile);
    if (!logo.isNull()) {
        // Dots per metre times 0.0254 gives dots per inch. An image with 11811 dots per metre has
        // about 300 dpi, so 600 pixels across print 600 * 72 / 300 = 144 points wide. An image
        // without a resolution counts as 72 dpi, one point for each pixel.
        const double dpi = logo.dotsPerMeterX() > 0 ? logo.dotsPerMeterX() * 0.0254 : 72.0;
        const QSizeF natural(logo.width() * 72.0 / dpi, logo.height() * 72.0 / dpi);
        // Drawn before the loop over the pages, so the logo appears on the first page alone.
        painter.drawImage(QRectF(QPointF(layout.logoX, layout.logoY), natural), logo);
    }
    // Pages count from 0, as in the layout's texts and rules. The painter starts on the first
    // page, so a new one is begun only before the later pages; doing it for page 0 as well would
    // put out a blank sheet first.
    for (int page = 0; page < layout.pages; ++page) {
        if (page > 0)
            printer.newPage();
        for (const VoucherText& text : layout.texts) {
            if (text.page != page)
                continue;
            painter.setFont(sized(text.size));
            painter.drawText(QPointF(text.x, text.y), text.text);
        }
        for (const VoucherRule& rule : layout.rules) {
            if (rule.page == page)
                painter.drawLine(QPointF(rule.x1, rule.y), QPointF(rule.x2, rule.y));
        }
    }
    painter.end();
}

} // namespace vostan
