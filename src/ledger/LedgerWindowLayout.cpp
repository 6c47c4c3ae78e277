// The main window's controls: where each stands, what it shows and which of
// the window's handlers it raises.  Positions are in the content area as
// built, 740 x 480; the lock flags keep them in place when it is resized.
#include "dialogs/DialogFonts.h"
#include "ledger/LedgerWindow.h"

#include "core/Text.h"

#include "app/Pictures.h"
#include "books/PayrollModel.h"
#include "core/Journal.h"
#include "ledger/Canvas.h"
#include "ledger/ControlClasses.h"
#include "ledger/JnlBox.h"
#include "ledger/PayrollList.h"
#include "ledger/SidebarList.h"
#include "ledger/TextSizes.h"
#include "ledger/UpDownArrows.h"
#include "platform/ControlLocks.h"
#include "platform/GlyphIcons.h"
#include "sales/rehashPrices.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QShortcut>
#include <QToolButton>

namespace vostan {

using platform::kLockBottom;
using platform::kLockLeft;
using platform::kLockRight;
using platform::kLockTop;
using platform::Locks;

namespace {

// Builds the contents of the main window in one pass. createControls makes the controls with small
// local helpers that name, place and lock them, binds the lists to the models in m_data, connects
// signals and callbacks to the window's handlers, and gathers tab indexes that are chained at the
// very end. The order of creation matters: later siblings lie on top of earlier ones, equal tab
// indexes follow it, and setBevelIcons and Sidebar_Open run once the controls they need exist.
// setBevelIcons can be run again later, because the buttons remember the names of their pictures.
const Locks kNoLocks;
const Locks kAllLocks = kLockLeft | kLockTop | kLockRight | kLockBottom;

QFont systemFont(int points)
{
    return fontOfSize(layoutFont(), points);
}

// The payroll journal's headings and pixel widths.
struct PayrollColumn {
    const char* heading;
    int width;
};
// Entry n gives both the heading and the width of column n, so the two cannot drift apart. The
// widths add up to 1870 pixels against a list 556 wide. The array size is fixed at 26: an added
// column needs a new size, and a removed one without it would leave an entry with no heading and
// width 0.
constexpr std::array<PayrollColumn, 26> kPayrollColumns{{
    {"Date", 70},    {"Name", 175},     {"Ref", 45},     {"Acct", 40},       {"Gross", 70},
    {"Federal", 60}, {"FICA", 60},      {"State", 60},   {"Benefits", 60},   {"Advances", 60},
    {"EIC", 60},     {"Net", 70},       {"PayEnd", 70},  {"RegHours", 60},   {"Regular", 60},
    {"OTHours", 60}, {"Overtime", 60},  {"Sales", 60},   {"Commission", 60}, {"Bonus", 60},
    {"Other1", 175}, {"OtherPay1", 60}, {"Other2", 175}, {"OtherPay2", 60},  {"ExemptPay", 60},
    {"FamX", 20},
}};

// The picture a bevel button shows as its icon.
constexpr const char* kIconName = "iconName";

} // namespace

void LedgerWindow::setBevelIcons()
{
    for (QToolButton* button : {m_bevelButton1, m_bevelButton2, m_bevelButton3}) {
        // The picture is loaded again by name, so tinting starts from the original glyph and not
        // from an icon tinted on an earlier call.
        const QPixmap picture = Pictures::byName(button->property(kIconName).toString());
        // Dark glyphs drawn for the light band; on the dark band in the
        // palette's button text colour, as readable as the captions.
        button->setIcon(isDarkAppearance()
                            ? platform::tintedGlyph(picture, palette().color(QPalette::ButtonText))
                            : QIcon(picture));
    }
}

// Needs m_content and m_data to be set, since the controls become children of the first and the
// lists show models of the second. It is meant to run once per window: a second run would make a
// second set of controls and connect the bank journal to this window again. The raw pointers kept
// in members are owned by their Qt parents.
void LedgerWindow::createControls()
{
    QWidget* window = m_content;
    m_locks = new platform::ControlLocks(window);
    QList<QPair<int, QWidget*>> tabOrder; // tab index and control, in creation order

    // Positions are relative to the parent, and only direct children of the content area are
    // registered with the locks. A badge inside an icon moves with that icon, so the locks passed
    // for it have no effect: TheDot at 16, 16 inside Canvas1 at 684, 6 stands at 700, 22 of the
    // content area.
    const auto place = [&](QWidget* control, const char* name, QRect rect, Locks locks) {
        control->setObjectName(QString::fromLatin1(name));
        control->setGeometry(rect);
        if (control->parentWidget() == window)
            m_locks->lock(control, locks);
    };
    const auto canvas = [&](QWidget* parent, const char* name, QRect rect, Locks locks,
                            const QString& backdrop, const QString& helpTag) {
        auto* c = new Canvas(parent);
        place(c, name, rect, locks);
        if (!backdrop.isEmpty())
            c->setBackdrop(Pictures::byName(backdrop));
        // One text serves as tooltip and as accessible name, because a canvas has no caption of
        // its own. Without a help tag neither is set.
        if (!helpTag.isEmpty()) {
            c->setToolTip(helpTag);
            c->setAccessibleName(helpTag);
        }
        return c;
    };
    const auto label = [&](QWidget* parent, const char* name, QRect rect, Locks locks,
                           const QString& text, int points, Qt::Alignment alignment) {
        auto* l = new ValueLabel(text, parent);
        place(l, name, rect, locks);
        l->setFont(systemFont(points));
        l->setAlignment(alignment | Qt::AlignVCenter);
        l->setTextInteractionFlags(Qt::NoTextInteraction);
        return l;
    };
    // A button shows either an icon or a caption: when an icon name is given, the caption is not
    // shown. The icon is a square 4 pixels smaller than the button's height, so a button 18 high
    // gets one of 14 x 14.
    const auto bevel = [&](const char* name, QRect rect, Locks locks, const QString& iconName,
                           const QString& caption, const QString& helpTag) {
        auto* b = new QToolButton(window);
        place(b, name, rect, locks);
        // Tab reaches it; a click leaves the focus in the field being typed.
        b->setFocusPolicy(Qt::TabFocus);
        b->setAutoRaise(true);
        {
            // A disabled caption stays readable on the status strip's band in
            // light and dark appearance alike.
            QPalette palette = b->palette();
            // The faded colour is the active text colour at alpha 128 of 255, about half strength,
            // so it follows the palette in use. Only the disabled group is changed, and the
            // enabled caption keeps its colour.
            QColor faded = palette.color(QPalette::Active, QPalette::WindowText);
            faded.setAlpha(128);
            palette.setColor(QPalette::Disabled, QPalette::ButtonText, faded);
            b->setPalette(palette);
        }
        if (!iconName.isEmpty()) {
            // Just the name is stored here. The icon itself is set by setBevelIcons, which reads
            // this property.
            b->setProperty(kIconName, iconName);
            b->setIconSize(QSize(rect.height() - 4, rect.height() - 4));
        } else {
            b->setText(caption);
            b->setFont(smallSystemFont());
        }
        if (!helpTag.isEmpty())
            b->setToolTip(helpTag);
        // A button with a caption is announced by its text. One with only an icon has no text, so
        // its help tag takes that place.
        if (caption.isEmpty())
            b->setAccessibleName(helpTag);
        return b;
    };

    // 1-3: checks-to-print icon with its count badge.
    m_canvas1 = canvas(window, "Canvas1", {684, 6, 36, 36}, kLockRight,
                       QStringLiteral("LaserCheck"), QStringLiteral("Checks to Print"));
    m_canvas1->setPressable(true);
    m_canvas1->MouseDown = [this](QPoint) { return Canvas1_MouseDown(); };
    m_canvas1->MouseUp = [this](QPoint) { Canvas1_MouseUp(); };
    m_canvas1->DragEnter = [this](const QString& text) { Canvas1_DragEnter(text); };
    m_canvas1->DragExit = [this] { Canvas1_DragExit(); };
    m_canvas1->DropObject = [this](const QString& text) { Canvas1_DropObject(text); };
    m_canvas1->acceptTextDrops();
    // The dot is a child of the icon and the number a child of the dot, so both move with the
    // icon, and hiding the dot hides the number as well.
    m_theDot = canvas(m_canvas1, "TheDot", {16, 16, 20, 20}, kNoLocks, QStringLiteral("reddot"),
                      QString());
    m_theDot->hide();
    m_checksToPrint = label(m_theDot, "ChecksToPrint", {0, 0, 20, 20}, kNoLocks,
                            QStringLiteral("0"), 12, Qt::AlignHCenter);
    {
        // palette() gives a read-only reference, so a copy is changed and set back. The white text
        // is for the coloured dot behind the number.
        QPalette palette = m_checksToPrint->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        m_checksToPrint->setPalette(palette);
        m_checksToPrint->setAccessibleName(QStringLiteral("Checks to print"));
    }
    tabOrder.append({19, m_canvas1});

    // 4-6: the search field over its hidden backing, and the text-size arrows.
    m_canvas7 =
        canvas(window, "Canvas7", {511, 6, 146, 36}, kLockTop | kLockRight, QString(), QString());
    m_canvas7->hide();
    tabOrder.append({18, m_canvas7});
    m_searchField = new QLineEdit(window);
    place(m_searchField, "SearchField", {537, 14, 100, 20}, kLockTop | kLockRight);
    m_searchField->setPlaceholderText(QStringLiteral("Search"));
    m_searchField->setFont(systemFont(16));
    m_searchField->setFrame(false);
    m_searchField->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_searchField->setToolTip(QStringLiteral("Search"));
    m_searchField->setAccessibleName(QStringLiteral("Search"));
    // From here on the window's eventFilter receives this field's events while most other controls
    // are still to be made, so the filter must not count on them. The same filter also serves the
    // journal lists and the balance amount and has to tell them apart by the watched object.
    m_searchField->installEventFilter(this);
    Event_Activate(); // its background follows the light or dark appearance
    tabOrder.append({1, m_searchField});
    m_upDownArrows1 = new UpDownArrows(window);
    place(m_upDownArrows1, "UpDownArrows1", {660, 13, 13, 23}, kLockTop | kLockRight);
    m_upDownArrows1->setAccessibleName(QStringLiteral("Text size"));
    m_upDownArrows1->setButtonNames(QStringLiteral("Larger text"), QStringLiteral("Smaller text"));
    connect(m_upDownArrows1, &UpDownArrows::Up, this, &LedgerWindow::UpDownArrows1_Up);
    connect(m_upDownArrows1, &UpDownArrows::Down, this, &LedgerWindow::UpDownArrows1_Down);
    // The two buttons are entered instead of the control that holds them. They share index 8, and
    // the stable sort keeps the upper one first.
    tabOrder.append({8, m_upDownArrows1->upButton()});
    tabOrder.append({8, m_upDownArrows1->downButton()});

    // 7-12: the six journal lists, lying on one another; Folios is shown.
    const auto journal = [&](JournalKind kind) {
        // The list names itself after its journal and takes its own help
        // tag, text size 11, rows 17 high and the fresh column widths.
        auto* list = new JnlBox(m_data->journal(kind), *this, window);
        // The lists get the same rectangle, so one at a time should be visible. It starts at 184,
        // where the sidebar ends, reaches the right edge at 184 + 556 = 740, and ends at 50 + 405
        // = 455, above the status strip. The temporary byte array behind constData lives until the
        // call returns, and place copies the name into a QString.
        place(list, journalName(kind).toLatin1().constData(), {184, 50, 556, 405}, kAllLocks);
        list->hide();
        // Folios has its own double-click handler. The other journals share one, which is told
        // which list was clicked.
        if (kind == JournalKind::Folios)
            connect(list, &QAbstractItemView::doubleClicked, this,
                    &LedgerWindow::Folios_DoubleClick);
        else
            connect(list, &QAbstractItemView::doubleClicked, this,
                    [this, list] { journal_DoubleClick(list); });
        if (kind == JournalKind::Cash)
            connect(list, &JnlBox::cellAction, this, &LedgerWindow::Cash_CellAction);
        if (kind == JournalKind::Folios)
            connect(list, &JnlBox::cellAction, this, &LedgerWindow::Folios_CellAction);
        list->installEventFilter(this); // Return opens the selected row, as a double-click
        return list;
    };
    m_folios = journal(JournalKind::Folios);
    m_folios->show();
    // This index equals that of the search field, which was created earlier and so comes first in
    // the tab order.
    tabOrder.append({1, m_folios});
    m_cash = journal(JournalKind::Cash);
    m_sales = journal(JournalKind::Sales);
    m_general = journal(JournalKind::General);
    m_purchases = journal(JournalKind::Purchases);
    m_retail = journal(JournalKind::Retail);
    for (JnlBox* list : {m_cash, m_sales, m_general, m_purchases, m_retail})
        tabOrder.append({0, list});

    // 13: the payroll journal, wider than the list, so it scrolls sideways.
    QStringList payrollHeadings;
    QStringList payrollWidths;
    for (const PayrollColumn& column : kPayrollColumns) {
        payrollHeadings.append(QString::fromLatin1(column.heading));
        payrollWidths.append(QString::number(column.width));
    }
    // The headings go into the model before the list is attached to it, so the list finds its
    // columns already named.
    m_data->payroll().setHeadings(payrollHeadings);
    m_payJnl = new PayrollList(window);
    place(m_payJnl, "PayJnl", {184, 50, 556, 405}, kAllLocks);
    m_payJnl->setModel(&m_data->payroll());
    m_payJnl->setFont(systemFont(16));
    m_payJnl->setTextSize(16);
    m_payJnl->setDefaultRowHeight(17);
    // The widths are passed as one text in column order, beginning 70,175,45,40,70.
    m_payJnl->setColumnWidths(payrollWidths.join(u','));
    // Fixed sections cannot be dragged to another width by the user, but code can still resize
    // them.
    m_payJnl->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_payJnl->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // This and rowDragText are callbacks and not signals because the list needs an answer. The
    // colours are read from the preferences at each call, so a changed preference is seen the next
    // time the list asks.
    m_payJnl->transactionColors = [this] { return transactionColors(); };
    m_payJnl->rowDragText = [this](int row) { return PayJnl_DragRow(row); };
    connect(m_payJnl, &PayrollList::headingClicked, this,
            [this](int column) { PayJnl_SortColumn(column); });
    connect(m_payJnl, &QAbstractItemView::doubleClicked, this, [this] { PayJnl_DoubleClick(); });
    m_payJnl->setDragEnabled(true);
    m_payJnl->setToolTip(QStringLiteral("Payroll Journal"));
    m_payJnl->setAccessibleName(QStringLiteral("Payroll Journal"));
    m_payJnl->hide();
    connect(m_payJnl, &PayrollList::dropped, this, &LedgerWindow::PayJnl_DropObject);
    // A view gets a new selection model whenever its model is set, so this connection must come
    // after setModel above. Giving the list another model later would leave it listening to the
    // old selection.
    connect(m_payJnl->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // A selected payroll row enables Edit; none leaves it as it is.
        if (m_payJnl->selectionModel()->hasSelection())
            m_editBtn->setEnabled(true);
    });
    tabOrder.append({0, m_payJnl});

    // 14-16: the balance caption, amount and bank check box.
    m_staticText1 = label(window, "StaticText1", {480, 458, 92, 18}, kLockRight | kLockBottom,
                          QStringLiteral("Cash Balance:"), 13, Qt::AlignRight);
    tabOrder.append({2, m_staticText1});
    // The amount begins at 576, 4 pixels after the caption's right edge at 480 + 92 = 572.
    // fitBalance keeps that same gap and treats kBalanceWidth as the least width when a long
    // amount grows to the left.
    m_cashBalance = label(window, "CashBalance", {576, 458, kBalanceWidth, 18},
                          kLockRight | kLockBottom, QStringLiteral("0.00"), 13, Qt::AlignRight);
    // This is the name for the first showing. showBalance replaces it with Cash Balance or Bank
    // Balance along with the caption.
    m_cashBalance->setAccessibleName(QStringLiteral("Cash Balance"));
    tabOrder.append({3, m_cashBalance});
    m_bankButton = new QCheckBox(window);
    place(m_bankButton, "BankButton", {700, 457, 20, 20}, kLockRight | kLockBottom);
    m_bankButton->setFont(systemFont(12));
    m_bankButton->setAccessibleName(QStringLiteral("Bank balance"));
    m_cashBalance->installEventFilter(this);
    tabOrder.append({4, m_bankButton});
    // toggled also fires when code changes the check box, so the balance follows the box however
    // it was set.
    connect(m_bankButton, &QCheckBox::toggled, this, &LedgerWindow::BankButton_Action);
    // A cleared mark ticked or cleared in the bank journal refreshes the
    // balance the check box asks for.
    connect(&m_data->journal(JournalKind::Cash), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
                // Only a change that names the check state role counts here. Other changes to the
                // books reach the balance through followBooks.
                if (roles.contains(Qt::CheckStateRole))
                    refreshBalance();
            });

    // 17-20: the status strip's buttons and the journal title.
    m_bevelButton1 = bevel("BevelButton1", {12, 458, 20, 18}, kLockLeft | kLockBottom,
                           QStringLiteral("Plus"), QString(), QStringLiteral("Add Query"));
    m_bevelButton1->hide();
    m_bevelButton1->setEnabled(false);
    m_bevelButton2 = bevel("BevelButton2", {188, 458, 20, 18}, kLockBottom, QStringLiteral("Plus"),
                           QString(), QStringLiteral("Add new transaction"));
    m_bevelButton3 = bevel("BevelButton3", {38, 458, 20, 18}, kLockLeft | kLockBottom,
                           QStringLiteral("remove"), QString(), QStringLiteral("Remove Query"));
    m_bevelButton3->hide();
    m_bevelButton3->setEnabled(false);
    // This has to wait until the three buttons exist, because it uses each of them without a null
    // check.
    setBevelIcons();
    connect(m_bevelButton1, &QToolButton::clicked, this, &LedgerWindow::BevelButton1_Action);
    connect(m_bevelButton2, &QToolButton::clicked, this, &LedgerWindow::BevelButton2_Action);
    tabOrder.append({6, m_bevelButton2});
    connect(m_bevelButton3, &QToolButton::clicked, this, &LedgerWindow::BevelButton3_Action);
    m_journalText =
        label(window, "JournalText", {184, 6, 260, 36}, kNoLocks, QString(), 18, Qt::AlignLeft);
    // No name of its own: assistive technology reads the title shown.

    // 21: the sidebar; its rows are filled when it opens.
    m_sidebar = new SidebarList(window);
    place(m_sidebar, "Sidebar", {0, 50, 184, 405}, kLockLeft | kLockTop | kLockBottom);
    m_sidebar->setFont(systemFont(16));
    // The text size and row height are kept as properties beside the font and height set on the
    // list. Whoever changes one of a pair should change the other.
    m_sidebar->setProperty("textSize", 16);
    m_sidebar->setProperty("defaultRowHeight", 18);
    m_sidebar->setDefaultRowHeight(18);
    m_sidebar->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_sidebar->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_sidebar->setAccessibleName(QStringLiteral("Sidebar"));
    connect(m_sidebar, &SidebarList::Change, this, &LedgerWindow::Sidebar_Change);
    connect(m_sidebar, &SidebarList::ExpandRow, this, &LedgerWindow::Sidebar_ExpandRow);
    connect(m_sidebar, &SidebarList::CollapseRow, this, &LedgerWindow::Sidebar_CollapseRow);
    connect(m_sidebar, &SidebarList::DoubleClick, this, &LedgerWindow::Sidebar_DoubleClick);
    connect(m_sidebar, &SidebarList::MouseMove, this, &LedgerWindow::Sidebar_MouseMove);
    // The handler answers through the pointer, which the sender reads after emitting. That works
    // with a direct call in the same thread; a queued connection would write too late, to a place
    // that may be gone. DragRow and KeyDown below answer in the same way.
    connect(m_sidebar, &SidebarList::MouseDown, this,
            [this](int x, bool* claimed) { *claimed = Sidebar_MouseDown(x); });
    connect(m_sidebar, &SidebarList::MouseDrag, this, &LedgerWindow::Sidebar_MouseDrag);
    connect(m_sidebar, &SidebarList::DragRow, this, [this](int row, QString* text, bool* allowed) {
        *allowed = Sidebar_DragRow(*text, row);
    });
    connect(m_sidebar, &SidebarList::KeyDown, this, [this](QKeyEvent* event, bool* handled) {
        *handled = Sidebar_KeyDown(event->key(), event->modifiers());
    });
    tabOrder.append({0, m_sidebar});

    // 22-27: bills icon, the hidden addresses and chart controls, the open
    // and save buttons in one square, and the edit button.
    m_canvas5 = canvas(window, "Canvas5", {60, 6, 36, 36}, kNoLocks, QStringLiteral("unpaid"),
                       QStringLiteral("Bills"));
    m_canvas5->setPressable(true);
    m_canvas5->MouseDown = [this](QPoint) { return Canvas5_MouseDown(); };
    m_canvas5->MouseUp = [this](QPoint) { Canvas5_MouseUp(); };
    m_canvas5->DragEnter = [this](const QString& text) { Canvas5_DragEnter(text); };
    m_canvas5->DragExit = [this] { Canvas5_DragExit(); };
    m_canvas5->DropObject = [this](const QString& text) { Canvas5_DropObject(text); };
    m_canvas5->acceptTextDrops();
    tabOrder.append({12, m_canvas5});
    m_canvas4 = canvas(window, "Canvas4", {108, 6, 36, 36}, kNoLocks, QString(),
                       QStringLiteral("Addresses"));
    m_canvas4->hide();
    m_canvas4->setEnabled(false);
    m_canvas4->MouseDown = [](QPoint) { return false; };
    m_chartBtn = bevel("ChartBtn", {64, 458, 60, 18}, kLockLeft | kLockBottom, QString(),
                       QStringLiteral("Accounts"), QStringLiteral("Chart of Accounts"));
    m_chartBtn->hide();
    connect(m_chartBtn, &QToolButton::clicked, this, &LedgerWindow::ChartBtn_Action);
    m_canvas9 = canvas(window, "Canvas9", {12, 6, 36, 36}, kNoLocks, QStringLiteral("saved"),
                       QStringLiteral("Open..."));
    m_canvas9->setPressable(true);
    m_canvas9->MouseDown = [](QPoint) { return true; };
    m_canvas9->MouseUp = [this](QPoint) { Canvas9_MouseUp(); };
    tabOrder.append({14, m_canvas9});
    // The save button has the same rectangle as the open button and lies above it, being created
    // later. While it is hidden the open button shows and takes the clicks.
    m_canvas6 = canvas(window, "Canvas6", {12, 6, 36, 36}, kNoLocks, QStringLiteral("saveme"),
                       QStringLiteral("Save"));
    m_canvas6->setPressable(true);
    m_canvas6->MouseDown = [this](QPoint) {
        // The wait cursor is set at the press, so it already shows when the release calls
        // Canvas6_MouseUp.
        setCursor(Qt::WaitCursor);
        return true;
    };
    m_canvas6->MouseUp = [this](QPoint) { Canvas6_MouseUp(); };
    tabOrder.append({17, m_canvas6});
    m_canvas6->hide(); // its open handler: a new window shows the open button
    m_editBtn = bevel("EditBtn", {214, 458, 36, 18}, kLockLeft | kLockBottom, QString(),
                      QStringLiteral("Edit"), QStringLiteral("Edit selected transaction"));
    // The payroll selection handler above reads m_editBtn when it fires, not when it is connected,
    // so the button can be made after it as long as no payroll row is selected before this point.
    m_editBtn->setEnabled(false);
    connect(m_editBtn, &QToolButton::clicked, this, &LedgerWindow::EditBtn_Action);
    tabOrder.append({11, m_editBtn});

    // 28: the price thread, placed on the window and not started.
    m_rehashPrices1 = new rehashPrices(this);
    // The object exists from the start because itemFormMayOpen asks it whether it is running
    // before a form that reads prices may open.
    m_rehashPrices1->setObjectName(QStringLiteral("rehashPrices1"));

    // 29-34: the hidden server label and wheel, the bills badge, the hidden
    // server controls.
    m_serverDatabase = label(window, "ServerDatabase", {305, 458, 80, 18}, kLockLeft | kLockBottom,
                             QStringLiteral("Updating inventory records..."), 11, Qt::AlignLeft);
    {
        QPalette palette = m_serverDatabase->palette();
        palette.setColor(QPalette::WindowText, QColor(76, 76, 76));
        m_serverDatabase->setPalette(palette);
    }
    m_serverDatabase->hide();
    m_updateWheel = new QProgressBar(window);
    place(m_updateWheel, "UpdateWheel", {2, 52, 16, 16}, kLockLeft | kLockTop);
    // A range from 0 to 0 makes Qt show a moving busy bar with no measured progress.
    m_updateWheel->setRange(0, 0);
    m_updateWheel->setTextVisible(false);
    m_updateWheel->setFocusPolicy(Qt::NoFocus);
    m_updateWheel->setAccessibleName(QStringLiteral("Updating"));
    m_updateWheel->hide();
    // Unlike TheDot, this badge is a sibling of its icon and not a child. It reaches to 80 + 20 =
    // 100 while the icon ends at 60 + 36 = 96, and a child would be cut off there. Being created
    // later keeps it on top.
    m_payDot =
        canvas(window, "PayDot", {80, 22, 20, 20}, kNoLocks, QStringLiteral("darkdot"), QString());
    m_payDot->hide();
    // A click or a drop on the dot is one on the bills icon beneath it.
    m_payDot->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_billsToPay = label(m_payDot, "BillsToPay", {0, 0, 20, 20}, kNoLocks, QStringLiteral("0"), 12,
                         Qt::AlignHCenter);
    {
        QPalette palette = m_billsToPay->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        m_billsToPay->setPalette(palette);
        m_billsToPay->setAccessibleName(QStringLiteral("Bills to pay"));
    }
    m_canvas10 = canvas(window, "Canvas10", {262, 457, 33, 20}, kLockLeft | kLockBottom, QString(),
                        QString());
    m_canvas10->hide();
    m_canvas10->MouseDown = [](QPoint) { return true; };
    m_canvas10->MouseUp = [this](QPoint) { Canvas10_MouseUp(); };
    m_canvas11 = canvas(window, "Canvas11", {262, 457, 33, 20}, kLockLeft | kLockBottom, QString(),
                        QString());
    m_canvas11->hide();
    m_canvas11->MouseDown = [](QPoint) { return true; };
    // Both canvases stand in the same place and call the same handler, so a release does the same
    // whichever of them is shown.
    m_canvas11->MouseUp = [this](QPoint) { Canvas10_MouseUp(); };

    // The sidebar is filled after the controls are made and its signals connected, so a handler
    // set off by the filling finds the controls it may touch.
    Sidebar_Open();

    // F6 and Shift+F6 go from pane to pane, as on every desktop.
    for (const auto& [key, step] : {std::pair{QKeySequence(Qt::Key_F6), 1},
                                    std::pair{QKeySequence(Qt::SHIFT | Qt::Key_F6), -1}}) {
        // There is one shortcut for each direction. The step, 1 or -1, is copied into the handler
        // because the list of pairs is gone once the loop ends.
        auto* shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, this, [this, step] { focusNextPane(step); });
    }

    // Tab order: by the layout's tab index, ties in creation order.
    std::stable_sort(tabOrder.begin(), tabOrder.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // After sorting, the bank, sales, general, purchases, retail and payroll lists and the sidebar
    // come first with index 0, then the search field and Folios with 1, and so on up to the checks
    // icon with 19. Hidden controls keep their place in the chain, and Qt passes over them until
    // they are shown.
    QWidget* previous = nullptr;
    for (const auto& entry : std::as_const(tabOrder)) {
        // A control that takes no focus is left out and does not become previous, so its
        // neighbours are linked directly to each other.
        if (entry.second->focusPolicy() == Qt::NoFocus)
            continue;
        // The first control has nothing before it. From then on each pair starts with the control
        // that ended the last one, which makes a single chain.
        if (previous)
            setTabOrder(previous, entry.second);
        previous = entry.second;
    }
}

} // namespace vostan
