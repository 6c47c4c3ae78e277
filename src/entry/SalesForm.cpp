/*
 * Runs an entry window for a sales document, with an item list, header fields, a totals block and
 * a bar of commands. Changes to items, discounts, payment or tax rate lead to totalInvoice, while
 * checkForBlanks decides whether Post and Print are enabled. A posted document comes back through
 * loadPosted, which writes the rows and then has showPostedEntry turn Post into Replace and keep
 * the posted date and number in postDate and postRef. Posting settles the field being typed,
 * checks amounts and date, then calls post and closes. The contents-changed mark links these
 * paths, because closeEvent consults mayDiscardEntry while it is set.
 */
#include "entry/SalesForm.h"
#include "app/Pictures.h"
#include "core/FsPath.h"
#include "dialogs/DialogFonts.h"

#include "app/App.h"
#include "app/MainWindowHost.h"
#include "app/Menu.h"
#include "books/ChartModel.h"
#include "books/LedgerTransaction.h"
#include "books/OpenBooks.h"
#include "core/Caption.h"
#include "core/Dates.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "dialogs/DeleteRecord.h"
#include "dialogs/FindMessage.h"
#include "dialogs/InvMessage.h"
#include "entry/DiscardEntry.h"
#include "entry/FormWindow.h"
#include "entry/InvoiceTotals.h"
#include "entry/ItemLineRules.h"
#include "entry/OwnDrop.h"
#include "ledger/ClassColours.h"
#include "ledger/DragData.h"
#include "ledger/TextSizes.h"
#include "ledger/WindowSettings.h"
#include "platform/DialogSeam.h"
#include "platform/KeyboardFocus.h"
#include "platform/MenuButtons.h"
#include "sales/InvAccts.h"
#include "sales/PriceList.h"
#include "sales/PriceListUpdate.h"
#include "sales/SalesDocumentPrinter.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidget>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <optional>

namespace vostan {

namespace {

// The small system font of the captions and value labels.
constexpr int kSmallFont = kSmallTextSize;

// Where a check box cell keeps the state the list's handler last saw.
constexpr int kSeenCheckRole = Qt::UserRole + 7;

} // namespace

// The order of the calls matters. Layout, signal connections and the tax menu all use the widgets
// buildControls creates, and Entry_Open comes last because it sets the text size and so works out
// the column widths of a list that must already exist. The menu bar's height is added to both the
// size and the minimum size, so the body keeps its 460 and 400 pixels whatever height the bar
// takes.
SalesForm::SalesForm(const QString& title, const ItemColumns& columns, const FormWords& words)
    : EntryForm(title), m_columns(columns), m_words(words)
{
    // The application's menus, as every window the user works in has them.
    QMenuBar* bar = Menu::instance().createBar(this);
    bar->setObjectName(QStringLiteral("MenuBar"));
    form()->setMenuBar(bar);
    const int top = bar->sizeHint().height();
    resize(700, 460 + top);
    setMinimumSize(700, 400 + top);
    buildControls();
    layOutControls();
    connectHandlers();
    SalesTaxBtn_Open();
    registerMenuHandlers();
    Entry_Open();
}

// ---------------------------------------------------------------------------
// Building the window

void SalesForm::buildControls()
{
    // The label, value, field and button helpers give each widget an object name, and the last
    // three also an accessible name or a tool tip. The widgets are children of the form, which
    // deletes them, so the members are plain pointers that need no clean-up.
    const auto label = [this](const char* name, const QString& text, int pixels,
                              Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter) {
        auto* caption = new QLabel(text, this);
        caption->setObjectName(QString::fromLatin1(name));
        caption->setFont(sizedFont(caption->font(), pixels));
        caption->setAlignment(align);
        return caption;
    };
    const auto value = [this](const char* name, const QString& accessible, int pixels = 0) {
        auto* shown = new QLabel(this);
        shown->setObjectName(QString::fromLatin1(name));
        shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        shown->setAccessibleName(accessible);
        // A pixel size of 0 keeps the widget's ordinary font, so the main amounts stand out from
        // the captions and values that pass a smaller size.
        if (pixels > 0)
            shown->setFont(sizedFont(shown->font(), pixels));
        return shown;
    };
    const auto field = [this](const char* name, const QString& accessible) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setAccessibleName(accessible);
        return edit;
    };
    const auto button = [this](const char* name, const QString& caption, const QString& tip,
                               int pixels = kSmallFont) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(tip);
        // Tab reaches it; a click leaves the focus in the field being typed.
        b->setFocusPolicy(Qt::TabFocus);
        // In a dialog an auto-default button answers the Return key. Return adds an item line here
        // (keyPressEvent), so the buttons must not claim it.
        b->setAutoDefault(false);
        b->setFont(sizedFont(b->font(), pixels));
        return b;
    };

    // Header row.
    m_calBtn = button("CalBtn", QStringLiteral("Date"), QStringLiteral("Choose Date"), 10);
    m_calBtn->setAccessibleName(QStringLiteral("Choose Date"));
    m_reference = field("Reference", QStringLiteral("Ref"));
    m_customer = field("Customer", QStringLiteral("Customer"));

    // Item list.
    m_entry = new QTableWidget(0, static_cast<int>(m_columns.headings.size()), this);
    m_entry->setObjectName(QStringLiteral("Entry"));
    m_entry->setAccessibleName(QStringLiteral("Items"));
    m_entry->setAccessibleDescription(m_words.listDescription);
    m_entry->setToolTip(m_words.listDescription);
    m_entry->setHorizontalHeaderLabels(m_columns.headings);
    speakHeadings(m_entry);
    m_entry->verticalHeader()->hide();
    m_entry->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_entry->setSelectionMode(QAbstractItemView::SingleSelection);
    m_entry->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With sorting on, a row could move while its cells are still being set, and the row number
    // held by the code that fills it would then point at another line. The order of the lines is
    // also the user's to choose by dragging.
    m_entry->setSortingEnabled(false);
    m_entry->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_entry->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_entry->horizontalHeader()->setStretchLastSection(false);
    m_entry->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_entry->horizontalHeader()->setSectionsClickable(false);
    // Rows are reordered by dragging them within the list.
    m_entry->setDragEnabled(true);
    m_entry->setAcceptDrops(true);
    m_entry->setDragDropMode(QAbstractItemView::InternalMove);
    m_entry->setDropIndicatorShown(false);
    // Resizes and drops of an item view arrive at its viewport and not at the view itself, so the
    // filter has to sit there for eventFilter to see them.
    m_entry->viewport()->installEventFilter(this);
    // A column is hidden when its share is 0 or less or when it has no share. With three headings
    // and the shares 60 and 0, column 0 is shown and columns 1 and 2 are hidden, yet their cells
    // still exist and can hold data for the line.
    for (int column = 0; column < m_columns.headings.size(); ++column)
        m_entry->setColumnHidden(column, column >= m_columns.shares.size() ||
                                             m_columns.shares.at(column) <= 0);

    // Under the list.
    m_addItem =
        button("BevelButton1", QStringLiteral("+"), QStringLiteral("Add new invoice item"), 13);
    m_addItem->setAccessibleName(QStringLiteral("Add item"));
    m_removeItem = button("BevelButton2", QStringLiteral("-"),
                          QStringLiteral("Remove selected invoice item"), 13);
    m_removeItem->setAccessibleName(QStringLiteral("Remove item"));
    m_removeItem->setEnabled(false);
    m_editItem = button("BevelButton3", QStringLiteral("Edit"),
                        QStringLiteral("Edit selected invoice item"));
    m_editItem->setEnabled(false);
    m_logo = new QLabel(this);
    m_logo->setObjectName(QStringLiteral("ImageWell1"));
    m_logo->setToolTip(QStringLiteral("Drop Logo Image"));
    m_logo->setAccessibleName(QStringLiteral("Logo"));
    m_logo->setFrameShape(QFrame::StyledPanel);
    m_logo->setAlignment(Qt::AlignCenter);
    m_logo->setAcceptDrops(true);
    // A plain QLabel does nothing with a drop, so eventFilter answers the drag and drop events of
    // the logo on its behalf.
    m_logo->installEventFilter(this);
    m_jobBtn = button("JobBtn", QStringLiteral("Job"), QStringLiteral("Choose Job"), 10);
    m_jobRef = field("JobRef", QStringLiteral("Job"));
    m_salesTaxBtn = new QToolButton(this);
    m_salesTaxBtn->setObjectName(QStringLiteral("SalesTaxBtn"));
    m_salesTaxBtn->setText(QStringLiteral("Sales Tax Rates"));
    m_salesTaxBtn->setFont(sizedFont(m_salesTaxBtn->font(), kSmallFont));
    m_salesTaxBtn->setPopupMode(QToolButton::InstantPopup);
    // Tab reaches it; a click leaves the focus in the field being typed.
    m_salesTaxBtn->setFocusPolicy(Qt::TabFocus);
    // The menu is created empty here because connectHandlers connects to it and SalesTaxBtn_Open
    // fills it, both after this function has run.
    m_salesTaxBtn->setMenu(new QMenu(m_salesTaxBtn));
    platform::makeRoomForMenuArrow(m_salesTaxBtn);
    m_mail = new QCheckBox(QStringLiteral("Mail:"), this);
    m_mail->setObjectName(QStringLiteral("CheckBox1"));
    m_address = new QPlainTextEdit(this);
    m_address->setObjectName(QStringLiteral("AddressField"));
    m_address->setAccessibleName(QStringLiteral("Mailing address"));
    m_address->setFont(sizedFont(m_address->font(), kSmallFont));
    // The address can be typed in once the Mail box is ticked, by the user (CheckBox1_Action) or
    // by a posted address (showPostedEntry). Those two places and this one must agree on the
    // enabled state.
    m_address->setEnabled(false);
    // A plain text edit would otherwise take the Tab key as a character, and the keyboard order
    // set at the end of layOutControls would stop at the address.
    m_address->setTabChangesFocus(true);
    m_address->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_address->installEventFilter(this);

    // Totals block.
    m_itemCount = value("ItemCount", QStringLiteral("Item count"), kSmallFont);
    m_totalCaption = label("StaticText8", QStringLiteral("Total Sale:"), kSmallFont);
    m_totalSale = value("TotalSale", QStringLiteral("Total Sale"));
    m_discount = field("Discount", QStringLiteral("Sales Discount percent"));
    m_discount->setAlignment(Qt::AlignRight);
    m_salesDiscount = field("SalesDiscount", QStringLiteral("Sales Discount"));
    m_salesDiscount->setAlignment(Qt::AlignRight);
    m_taxableSale = value("TaxableSale", QStringLiteral("Taxable Sales"), kSmallFont);
    m_netCaption = label("StaticText10", QStringLiteral("Net Sale:"), kSmallFont);
    m_netSale = value("NetSale", QStringLiteral("Net Sale"));
    m_taxName = label("StaticText16", QStringLiteral("Sales Tax:"), kSmallFont);
    m_tax = value("Tax", QStringLiteral("Sales tax rate"));
    m_salesTax = value("SalesTax", QStringLiteral("Sales Tax"));
    m_paidCaption = label("StaticText11", QStringLiteral("Amount Paid:"), kSmallFont);
    m_paid = field("Paid", QStringLiteral("Amount Paid"));
    m_paid->setAlignment(Qt::AlignRight);
    m_paidCaption->setBuddy(m_paid);
    m_balanceCaption = label("StaticText12", QStringLiteral("Balance Due:"), kSmallFont);
    m_balance = value("Balance", QStringLiteral("Balance Due"));

    // Bottom bar.
    m_acctsButton =
        button("AcctsButton", QStringLiteral("Accounts"), QStringLiteral("Set journal accounts"));
    m_prices = button("Prices", QStringLiteral("Price List"),
                      QStringLiteral("Choose items from inventory"));
    m_timerButton =
        button("TimerButton", QStringLiteral("Time Start"), QStringLiteral("Start/Stop Timer"));
    m_wheel = new QLabel(QStringLiteral("\u231B"), this);
    m_wheel->setObjectName(QStringLiteral("ProgressWheel1"));
    m_wheel->setAccessibleName(QStringLiteral("Timer running"));
    m_wheel->hide();
    m_timeField = value("TimeField", QStringLiteral("Timer start"), kSmallFont);
    m_timeField->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_deleteButton = button("DeleteButton", QStringLiteral("Delete"),
                            QStringLiteral("Remove entry from journal"));
    // Hidden until showPostedEntry loads a posted document, as a new entry has nothing in the
    // journal to remove.
    m_deleteButton->hide();
    m_printButton = button("PrintButton", QStringLiteral("Print"), QStringLiteral("Print entry"));
    // Print and Post start disabled. checkForBlanks enables them together once there is an item
    // and the date, number and customer are filled in, and showPostedEntry enables them for a
    // loaded document.
    m_printButton->setEnabled(false);
    m_postButton =
        button("PostButton", QStringLiteral("Post"), QStringLiteral("Add entry to journal"));
    m_postButton->setEnabled(false);
}

void SalesForm::layOutControls()
{
    // The form's own field layout gives way to the regions of the window:
    // the date field it made moves into the header row.
    QFormLayout* own = form();
    // takeRow takes a row out of the layout without deleting its widgets, and hands the layout
    // items over to the caller. The old caption is deleted through its item, so it has to go
    // before the item does. For the field just the layout item is deleted: the date field lives on
    // and is added to the header below.
    while (own->rowCount() > 0) {
        const QFormLayout::TakeRowResult taken = own->takeRow(0);
        if (taken.labelItem) {
            delete taken.labelItem->widget();
            delete taken.labelItem;
        }
        delete taken.fieldItem;
    }
    own->setContentsMargins(0, 0, 0, 0);
    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("Body"));
    own->addRow(body);
    auto* page = new QVBoxLayout(body);
    page->setContentsMargins(10, 14, 10, 2);
    page->setSpacing(6);

    const auto caption = [this](const char* name, const QString& text, QWidget* buddy) {
        auto* shown = new QLabel(text, this);
        shown->setObjectName(QString::fromLatin1(name));
        shown->setFont(sizedFont(shown->font(), 10));
        shown->setBuddy(buddy);
        return shown;
    };

    // Header row, on the top band.
    auto* header = new QHBoxLayout;
    DateField()->setAccessibleName(QStringLiteral("Date"));
    DateField()->setFixedWidth(90);
    m_reference->setFixedWidth(80);
    m_customer->setMinimumWidth(260);
    auto* arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    // Besides making the button, this adds it to the arrows column, so the order of the two calls
    // below puts the larger-text arrow above the smaller one.
    const auto arrow = [this, arrows](const char* name, const QString& glyph,
                                      const QString& accessible) {
        auto* step = new QToolButton(this);
        step->setObjectName(QString::fromLatin1(name));
        step->setText(glyph);
        step->setAccessibleName(accessible);
        // Tab reaches it; a click leaves the focus in the field being typed.
        step->setFocusPolicy(Qt::TabFocus);
        step->setFixedSize(18, 13);
        step->setFont(sizedFont(step->font(), 8));
        arrows->addWidget(step);
        return step;
    };
    QToolButton* larger =
        arrow("UpDownArrows1Up", QStringLiteral("\u25B2"), QStringLiteral("Larger item text"));
    QToolButton* smaller =
        arrow("UpDownArrows1Down", QStringLiteral("\u25BC"), QStringLiteral("Smaller item text"));
    connect(larger, &QToolButton::clicked, this, &SalesForm::UpDownArrows1_Up);
    connect(smaller, &QToolButton::clicked, this, &SalesForm::UpDownArrows1_Down);
    header->addWidget(m_calBtn);
    header->addWidget(DateField());
    header->addSpacing(8);
    header->addWidget(caption("StaticText4", QStringLiteral("Ref:"), m_reference));
    header->addWidget(m_reference);
    header->addStretch();
    header->addWidget(caption("StaticText14", QStringLiteral("Customer:"), m_customer));
    header->addWidget(m_customer, 1);
    header->addLayout(arrows);
    page->addLayout(header);
    page->addSpacing(8);

    // The item list takes all the growth.
    page->addWidget(m_entry, 1);

    // Under the list: the item buttons, logo, job and address on the left;
    // the totals block on the right, its six lines level with them.
    auto* under = new QGridLayout;
    under->setHorizontalSpacing(6);
    under->setVerticalSpacing(2);
    auto* itemButtons = new QHBoxLayout;
    for (QPushButton* b : {m_addItem, m_removeItem, m_editItem}) {
        b->setFixedHeight(22);
        itemButtons->addWidget(b);
    }
    m_addItem->setFixedWidth(28);
    m_removeItem->setFixedWidth(28);
    m_editItem->setFixedWidth(48);
    itemButtons->addStretch();
    under->addLayout(itemButtons, 0, 0);
    m_logo->setFixedSize(96, 96);
    // The logo spans rows 1 to 5. Those rows are at least 22 pixels high with 2 between them, 5 x
    // 22 + 4 x 2 = 118, so the 96 pixel logo fits without stretching them and the totals beside it
    // stay evenly spaced.
    under->addWidget(m_logo, 1, 0, 5, 1, Qt::AlignTop | Qt::AlignLeft);
    auto* job = new QHBoxLayout;
    job->addWidget(m_jobBtn);
    m_jobRef->setFixedWidth(80);
    job->addWidget(m_jobRef);
    job->addStretch();
    under->addLayout(job, 1, 1);
    under->addWidget(m_salesTaxBtn, 3, 1, Qt::AlignLeft);
    auto* mail = new QHBoxLayout;
    mail->addWidget(m_mail, 0, Qt::AlignTop);
    m_address->setFixedHeight(40);
    m_address->setMinimumWidth(120);
    mail->addWidget(m_address, 1);
    under->addLayout(mail, 4, 1, 2, 1);
    // An empty layout in row 0, beside the item buttons. It is kept in a member so that widgets
    // can be put there after this function has finished.
    m_kindSlot = new QHBoxLayout;
    under->addLayout(m_kindSlot, 0, 1, 1, 2);
    // Column 2 takes the spare width, so widening the window opens a gap between the left-hand
    // controls and the totals and leaves the totals columns at their own width.
    under->setColumnStretch(2, 1);

    // The totals: caption, narrow value and "%", caption, value.
    const auto percentSign = [this](const char* name) {
        auto* sign = new QLabel(QStringLiteral("%"), this);
        sign->setObjectName(QString::fromLatin1(name));
        return sign;
    };
    // Grid columns of the totals block. Columns 0 to 2 belong to the item buttons, logo, job and
    // address, so a new column on the left means moving these five numbers along with it.
    constexpr int kCaption = 3;
    constexpr int kNarrow = 4;
    constexpr int kSign = 5;
    constexpr int kCaption2 = 6;
    constexpr int kValue = 7;
    for (QWidget* narrow : std::initializer_list<QWidget*>{m_discount, m_tax})
        narrow->setFixedWidth(60);
    // Amounts have the room of the widest one, "(999,999,999.99)".
    for (QWidget* wide : std::initializer_list<QWidget*>{m_totalSale, m_salesDiscount, m_netSale,
                                                         m_salesTax, m_paid, m_balance})
        wide->setFixedWidth(104);
    m_taxableSale->setFixedWidth(90);
    under->addWidget(m_itemCount, 0, kCaption, 1, 3);
    under->addWidget(m_totalCaption, 0, kCaption2);
    under->addWidget(m_totalSale, 0, kValue);
    auto* discountCaption = new QLabel(QStringLiteral("Sales Discount:"), this);
    discountCaption->setObjectName(QStringLiteral("StaticText6"));
    discountCaption->setFont(sizedFont(discountCaption->font(), kSmallFont));
    discountCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    discountCaption->setBuddy(m_salesDiscount);
    under->addWidget(discountCaption, 1, kCaption);
    under->addWidget(m_discount, 1, kNarrow);
    under->addWidget(percentSign("StaticText9"), 1, kSign);
    under->addWidget(m_salesDiscount, 1, kValue);
    auto* taxableCaption = new QLabel(QStringLiteral("Taxable Sales:"), this);
    taxableCaption->setObjectName(QStringLiteral("StaticText13"));
    taxableCaption->setFont(sizedFont(taxableCaption->font(), kSmallFont));
    taxableCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    under->addWidget(taxableCaption, 2, kCaption);
    // Spans the narrow column and the percent-sign column, since this row has an amount where its
    // neighbours have a rate and a sign.
    under->addWidget(m_taxableSale, 2, kNarrow, 1, 2);
    under->addWidget(m_netCaption, 2, kCaption2);
    under->addWidget(m_netSale, 2, kValue);
    under->addWidget(m_taxName, 3, kCaption);
    under->addWidget(m_tax, 3, kNarrow);
    under->addWidget(percentSign("StaticText15"), 3, kSign);
    under->addWidget(m_salesTax, 3, kValue);
    under->addWidget(m_paidCaption, 4, kCaption2);
    under->addWidget(m_paid, 4, kValue);
    under->addWidget(m_balanceCaption, 5, kCaption2);
    under->addWidget(m_balance, 5, kValue);
    // 22 pixels matches the fixed height of the item buttons in row 0 and gives the lines that
    // hold just text the same height as those with an edit field.
    for (int row = 0; row < 6; ++row)
        under->setRowMinimumHeight(row, 22);
    page->addLayout(under);

    // Bottom bar, on the bottom band under a separator.
    auto* separator = new QFrame(this);
    separator->setObjectName(QStringLiteral("Separator2"));
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    page->addWidget(separator);
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : std::initializer_list<QWidget*>{m_acctsButton, m_prices, m_timerButton,
                                                      m_wheel, m_timeField})
        bottom->addWidget(w);
    bottom->addStretch();
    bottom->addWidget(m_deleteButton);
    bottom->addWidget(m_printButton);
    bottom->addWidget(m_postButton);
    for (QPushButton* b :
         {m_acctsButton, m_prices, m_timerButton, m_deleteButton, m_printButton, m_postButton})
        b->setFixedHeight(20);
    page->addLayout(bottom);

    // Keyboard order of the fields as the form has always had it: the item
    // list, the header, the totals' fields, the job and the address.  The
    // buttons come beside what they act on: the item buttons after the
    // list, the calendar before the date, the text size after the header,
    // the job button before the job; the rest after the address, as they
    // stand along the foot of the window.
    platform::chainTabOrder(
        {m_entry,         m_addItem,  m_removeItem,  m_editItem,     m_calBtn,      DateField(),
         m_reference,     m_customer, larger,        smaller,        m_discount,    m_paid,
         m_salesDiscount, m_jobBtn,   m_jobRef,      m_mail,         m_address,     m_salesTaxBtn,
         m_acctsButton,   m_prices,   m_timerButton, m_deleteButton, m_printButton, m_postButton});
}

void SalesForm::connectHandlers()
{
    connect(m_entry, &QTableWidget::itemSelectionChanged, this, &SalesForm::Entry_Change);
    connect(m_entry, &QTableWidget::cellDoubleClicked, this, [this] { BevelButton3_Action(); });
    // A changed check box, however it was changed, is a click on it; a
    // changed text is not.
    connect(m_entry, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // Data for the check state is invalid on a cell without a check box, so text cells drop
        // out here. On a cell with a box, a state equal to the one last seen means that something
        // else changed, such as the colour or the text.
        const QVariant state = item->data(Qt::CheckStateRole);
        if (!state.isValid() || item->data(kSeenCheckRole) == state)
            return;
        {
            // Storing the seen state changes the item again and would send itemChanged a second
            // time from inside this handler. The state is recorded before the action runs, so the
            // later changes that action makes to the same cell are not taken for another click.
            const QSignalBlocker quiet(m_entry);
            item->setData(kSeenCheckRole, state);
        }
        Entry_CellAction(item->row(), item->column());
    });
    // textChanged also fires when the code sets a text, so the number filled in by openForm or a
    // date from the calendar updates Post and Print without a separate call.
    for (QLineEdit* field : {DateField(), m_reference, m_customer})
        connect(field, &QLineEdit::textChanged, this, [this] { checkForBlanks(); });
    connect(m_jobRef, &QLineEdit::editingFinished, this, [this] { checkForBlanks(); });
    connect(m_addItem, &QPushButton::clicked, this, [this] { BevelButton1_Action(); });
    connect(m_removeItem, &QPushButton::clicked, this, &SalesForm::BevelButton2_Action);
    connect(m_editItem, &QPushButton::clicked, this, [this] { BevelButton3_Action(); });
    // The two discounts and the paid amount are handled when they lose the focus and not at each
    // keystroke, so a half-typed figure is not reformatted under the user's cursor.
    m_discount->installEventFilter(this);
    m_salesDiscount->installEventFilter(this);
    m_paid->installEventFilter(this);
    connect(m_salesTaxBtn->menu(), &QMenu::triggered, this,
            [this](QAction* action) { SalesTaxBtn_Action(action->data().toInt()); });
    connect(m_mail, &QCheckBox::toggled, this, &SalesForm::CheckBox1_Action);
    connect(m_calBtn, &QPushButton::clicked, this, &SalesForm::CalBtn_Action);
    // The job list is the main window's own command.
    connect(m_jobBtn, &QPushButton::clicked, this,
            [] { runMainCommand(QStringLiteral("LedgerJobList")); });
    connect(m_acctsButton, &QPushButton::clicked, this, &SalesForm::AcctsButton_Action);
    connect(m_prices, &QPushButton::clicked, this, &SalesForm::Prices_Action);
    connect(m_timerButton, &QPushButton::clicked, this, &SalesForm::TimerButton_Action);
    connect(m_postButton, &QPushButton::clicked, this, &SalesForm::PostButton_Action);
    connect(m_deleteButton, &QPushButton::clicked, this, &SalesForm::DeleteButton_Action);
}

// Divides the list's width among the columns by their percentage shares, then makes up for columns
// that would come out too narrow. With a width of 700, a 10 percent column gets 70 pixels. If its
// heading needs 84, it is given 84, and the missing 14 come off the column with the largest share,
// so one of 50 percent ends at 350 - 14 = 336. It has to run again whenever the viewport's width
// or the list's font changes, which eventFilter and setTextSize see to.
void SalesForm::applyColumnShares()
{
    const int width = m_entry->viewport()->width();
    const QFontMetrics metrics(m_entry->font());
    // Room for a check box cell: the style's own indicator width and 8 pixels around it.
    const int box = m_entry->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 8;
    QList<int> widths;
    int widest = 0;
    int deficit = 0;
    for (int column = 0; column < m_columns.shares.size(); ++column) {
        const int share = m_columns.shares.at(column);
        // Whole-number division rounds down, so the columns together can fall a few pixels short
        // of the viewport but do not exceed it through rounding.
        int columnWidth = width * share / 100;
        if (share > 0) {
            // No heading, date, account number or check box is cut short:
            // the widest column gives up what a narrow one lacks.
            int least = metrics.horizontalAdvance(m_columns.headings.value(column)) + 12;
            if (m_columns.headings.value(column) == u"Date")
                least = std::max(least, dateColumnWidth(m_entry->font()));
            if (column == m_columns.checkedText)
                least = std::max(least, box + metrics.horizontalAdvance(QStringLiteral("000-0")));
            if (column == m_columns.tax)
                least = std::max(least, box);
            if (columnWidth < least) {
                deficit += least - columnWidth;
                columnWidth = least;
            }
            // The comparison is strict, so of two columns with equal shares the one further left
            // gives up the width.
            if (share > m_columns.shares.value(widest))
                widest = column;
        }
        widths.append(columnWidth);
    }
    // The shortfall of several narrow columns can be more than the widest one has. Its width then
    // stops at 0 and does not become negative.
    if (!widths.isEmpty())
        widths[widest] = std::max(0, widths[widest] - deficit);
    const QSignalBlocker quiet(m_entry->horizontalHeader());
    for (int column = 0; column < widths.size(); ++column)
        if (m_columns.shares.at(column) > 0)
            m_entry->setColumnWidth(column, widths.at(column));
}

// ---------------------------------------------------------------------------
// Shared helpers

QString SalesForm::cellText(const QTableWidget* list, int row, int column)
{
    // item gives null for a cell that was never filled and for a row or column outside the list.
    // Both read as an empty text here, so callers need no check of their own.
    const QTableWidgetItem* cell = list->item(row, column);
    return cell ? cell->text() : QString();
}

// Sets a check box from code without it counting as a click. The new state is also stored as the
// one last seen; without that, the next change to the cell's text or colour would look like a
// changed box to the itemChanged handler and start Entry_CellAction. The item must already be in
// the list, because the list whose signals are held back is found through the item.
void SalesForm::setCheckQuietly(QTableWidgetItem* item, Qt::CheckState state)
{
    QTableWidget* list = item->tableWidget();
    const QSignalBlocker quiet(list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(state);
    item->setData(kSeenCheckRole, item->data(Qt::CheckStateRole));
}

bool SalesForm::cellChecked(const QTableWidget* list, int row, int column)
{
    const QTableWidgetItem* cell = list->item(row, column);
    return cell && cell->checkState() == Qt::Checked;
}

// Shows the shared question window and returns the name of the button pressed, which callers
// compare with "OK". Both texts are set on each call because the window still holds those of the
// previous question, and the answer is read before the window is closed.
QString SalesForm::askAnswer(const QString& question, const QString& explanation,
                             bool keepByDefault)
{
    InvMessage& message = InvMessage::instance();
    message.StaticText1()->setText(question);
    message.StaticText2()->setText(explanation);
    if (keepByDefault)
        message.keepByDefault();
    message.showModal(this);
    const QString answer = message.ButtonPressed();
    message.close();
    return answer;
}

// The form's buttons take no focus when clicked, so a field can still be in the middle of editing
// when Post is pressed and no FocusOut event has arrived. PostButton_Action therefore calls this
// before it reads any amount.
void SalesForm::clearFocus()
{
    // The field being edited gets its lost-focus handling now, also while
    // the form is not the active window, so that a discount or paid amount
    // just typed is read in its final form ("1,234.50" is 1234.50).
    leaveFocusedField(*this, [this](QWidget* field) {
        if (field == m_discount)
            Discount_LostFocus();
        else if (field == m_salesDiscount)
            SalesDiscount_LostFocus();
        else if (field == m_paid)
            Paid_LostFocus();
    });
}

// Collects the texts of the header and totals exactly as the form shows them, without the item
// lines. Nothing is parsed or checked here, so an amount that does not read would go along as
// typed; PostButton_Action runs its refusals before post for that reason.
InvoiceDocument SalesForm::documentHeader() const
{
    InvoiceDocument doc;
    doc.date = DateField()->text();
    doc.reference = m_reference->text();
    doc.customer = m_customer->text();
    doc.job = m_jobRef->text();
    doc.discountPercent = m_discount->text();
    doc.salesDiscount = m_salesDiscount->text();
    doc.taxName = m_taxName->text();
    doc.taxRate = m_tax->text();
    doc.salesTax = m_salesTax->text();
    doc.taxableSale = m_taxableSale->text();
    doc.paid = m_paid->text();
    doc.balance = m_balance->text();
    // The text edit separates lines with a line feed, while the document keeps them with a
    // carriage return. showPostedEntry and CheckBox1_Action make the opposite change when an
    // address comes back.
    doc.address = m_address->toPlainText().replace(u'\n', u'\r');
    return doc;
}

// Writes back just the worked-out texts. The discount percent, the tax name and rate and the
// amount paid are what the user put in and are left alone. The sales discount is both typed and
// worked out, which is why SalesDiscount_LostFocus derives the percent from a typed amount before
// the totals are made again.
void SalesForm::showTotals(const TotalsTexts& totals)
{
    m_itemCount->setText(totals.itemCount);
    m_totalSale->setText(totals.totalSale);
    m_salesDiscount->setText(totals.salesDiscount);
    m_netSale->setText(totals.netSale);
    m_taxableSale->setText(totals.taxableSale);
    m_salesTax->setText(totals.salesTax);
    m_balance->setText(totals.balance);
}

bool SalesForm::mayReplace(const QString& headline)
{
    // Any answer other than "OK" keeps the existing entry.
    return askAnswer(headline, QStringLiteral("Do you wish to replace it with this one?")) == u"OK";
}

bool SalesForm::refuse(const std::optional<PostingRefusal>& refusal)
{
    // Returns true when posting must stop, after showing why. An empty refusal means that nothing
    // stands in the way, and then no window appears, so callers can pass the result of a check
    // straight in.
    if (!refusal)
        return false;
    FindMessage& message = FindMessage::instance();
    message.StaticText1()->setText(refusal->text);
    message.StaticText2()->setText(refusal->detail);
    message.showModal(this);
    message.close();
    return true;
}

QString SalesForm::unreadableAmountsProblem() const
{
    // The accessible names double as the names of the fields in the message to the user, so
    // changing one in buildControls changes the wording here too. The typed texts come first, and
    // the worked-out totals are tested once the fields themselves read.
    const QString unread =
        typedAmountsProblem({{m_discount->accessibleName(), m_discount->text()},
                             {m_salesDiscount->accessibleName(), m_salesDiscount->text()},
                             {m_paid->accessibleName(), m_paid->text()}});
    if (!unread.isEmpty())
        return unread;
    // Each field may read while a figure worked out of them cannot be
    // held: a tax rate of "1e308" made an infinite tax that was posted.
    return totalsProblem(totalsInput(), {m_discount->accessibleName(), m_tax->accessibleName()});
}

bool SalesForm::refuseUnreadableAmounts()
{
    const QString problem = unreadableAmountsProblem();
    if (problem.isEmpty())
        return false;
    FindMessage& message = FindMessage::instance();
    message.StaticText1()->setText(problem);
    message.StaticText2()->setText(unreadableAmountAdvice());
    message.showModal(this);
    message.close();
    return true;
}

bool SalesForm::refuseUnreadableDate()
{
    // A readable date is also put into its standard form in the field, so what post takes from the
    // form is the same text the journal rows show. The result is true just when the date was
    // refused.
    if (const std::optional<QString> shown = typedDateText(DateField()->text())) {
        // Posted, the date reads as every row shows one.
        if (DateField()->text() != *shown)
            DateField()->setText(*shown);
        return false;
    }
    return refuse(unreadableDateRefusal(QStringLiteral("Date"), DateField()->text()));
}

// Fills the heading part of a printed document; the item lines are not added here. With no books
// open the business lines are made from an empty record and there is no date column.
SalesDocument SalesForm::printedHeader(const QString& title, const QString& numberCaption) const
{
    SalesDocument document;
    document.title = title;
    const LedgerData* books = openBooks();
    const QString entity = books ? books->entityData : QString();
    // The business lines are the first five tab-separated fields of the entity record, counted
    // from 1.
    for (int n = 1; n <= 5; ++n)
        document.business.append(field(entity, n, u'\t'));
    document.customer = m_customer->text();
    document.date = DateField()->text();
    document.address = m_address->toPlainText().replace(u'\n', u'\r');
    document.numberCaption = numberCaption;
    document.number = m_reference->text();
    document.dateColumn = books && sameText(field(books->InvoiceAccts, 9, u'\t'), u"useFolioDates");
    return document;
}

ShownTotals SalesForm::shownTotals() const
{
    // The values are matched to the members of ShownTotals by position alone. They are all texts,
    // so swapping two of them would still compile and print an amount under the wrong caption.
    return {m_totalSale->text(),   m_discount->text(), m_salesDiscount->text(), m_netSale->text(),
            m_taxableSale->text(), m_taxName->text(),  m_tax->text(),           m_salesTax->text(),
            m_paid->text(),        m_balance->text()};
}

void SalesForm::printDocument(const SalesDocument& document)
{
    const LedgerData* books = openBooks();
    const App* app = App::running();
    printSalesDocument(document, app ? app->preferences().PageSetup : QString(),
                       books ? books->LogoFile : QString(), nullptr);
}

// Returns how many rows were removed. 0 stands both for closed books and for an entry that was not
// found, and in either case the changed mark stays as it was. After a successful removal the mark
// is cleared, so the caller can close the window without a question about discarding.
int SalesForm::deleteEntry()
{
    LedgerData* books = openBooks();
    if (!books)
        return 0;
    const DocumentPosted posted = deletePosted(*books);
    if (posted.removed == 0)
        return 0;
    setContentsChanged(false);
    return posted.removed;
}

void SalesForm::finishPosting()
{
    m_postButton->setEnabled(false);
    // With the mark cleared, the close that follows post in PostButton_Action passes through
    // closeEvent without asking.
    setContentsChanged(false);
    unsetCursor();
}

// ---------------------------------------------------------------------------
// Window events

void SalesForm::closeEvent(QCloseEvent* event)
{
    // An unchanged form closes at once. Otherwise the window comes to the front, so the user sees
    // which entry is meant, and the question is asked with keeping as its default, so a hasty
    // Return does not throw the entry away. Ignoring the event leaves the window open.
    if (!ContentsChanged()) {
        event->accept();
        return;
    }
    bringToFront();
    const auto ask = [this](const QString& question, const QString& explanation) {
        return askAnswer(question, explanation, true);
    };
    if (mayDiscardEntry(editFlag, ask))
        event->accept();
    else
        event->ignore();
}

void SalesForm::keyPressEvent(QKeyEvent* event)
{
    // Return and the keypad's Enter start a new item line from wherever the focus is, provided the
    // focused widget does not use the key itself, as the address does for a new line. The key is
    // not passed on, so it cannot also press a button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        BevelButton1_Action();
        return;
    }
    EntryForm::keyPressEvent(event);
}

// Handles events of three groups of widgets: resizes and drops on the list's viewport, pictures
// dragged onto the logo, and the loss of focus in the address, discount and paid fields. Events it
// does not finish go on to EntryForm, which includes the focus events, so the fields still do
// their own part.
bool SalesForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_entry->viewport()) {
        if (event->type() == QEvent::Resize) {
            applyColumnShares();
        } else if (event->type() == QEvent::Drop) {
            // A row dragged within the list moves there; the list's own move
            // would copy cells over the row it is dropped on.
            auto* drop = static_cast<QDropEvent*>(event);
            if (drop->source() == m_entry) {
                const QModelIndexList rows = m_entry->selectionModel()->selectedRows();
                if (!rows.isEmpty()) {
                    // rowAt gives -1 below the last row, and a drop there means the end of the
                    // list. In a list of five rows the target is then row 4.
                    const int target = m_entry->rowAt(drop->position().toPoint().y());
                    moveItemRow(rows.first().row(), target < 0 ? m_entry->rowCount() - 1 : target);
                }
                // If the drag ended as a move, the list would remove the row it thinks was moved
                // elsewhere. Reporting no action prevents that, because moveItemRow has already
                // put the line in its new place.
                drop->setDropAction(Qt::IgnoreAction);
                drop->accept();
                return true;
            }
        }
    }
    if (watched == m_logo) {
        if (event->type() == QEvent::DragEnter) {
            auto* enter = static_cast<QDragEnterEvent*>(event);
            const QMimeData* data = enter->mimeData();
            // The logo takes a picture or a link to a file; whether the file really is a picture
            // is found out at the drop, when ImageWell1_DropObject tries to read it.
            if (data->hasImage() || data->hasUrls())
                enter->acceptProposedAction();
            return true;
        }
        if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            if (ImageWell1_DropObject(drop->mimeData()))
                drop->acceptProposedAction();
            return true;
        }
    }
    if (event->type() == QEvent::FocusOut) {
        if (watched == m_address)
            AddressField_LostFocus();
        else if (watched == m_discount)
            Discount_LostFocus();
        else if (watched == m_salesDiscount)
            SalesDiscount_LostFocus();
        else if (watched == m_paid)
            Paid_LostFocus();
    }
    return EntryForm::eventFilter(watched, event);
}

void SalesForm::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Lightness runs from 0 to 255, so a window colour below the middle counts as a dark
    // appearance. paintRows uses the same test, and the two must agree for the bands and the rows
    // to match.
    const bool dark = palette().color(QPalette::Window).lightness() < 128;
    const QColor band = dark ? QColor(95, 103, 103) : QColor(178, 196, 194);
    // The two bands are drawn at fixed heights, 25 pixels at the foot and 55 under the menu bar.
    // They are not tied to the layout, so a change to the margins or the header in layOutControls
    // needs a matching change here.
    painter.fillRect(QRect(0, height() - 25, width(), 25), band);
    painter.fillRect(QRect(0, menuBarHeight(this), width(), 55), band);
    EntryForm::paintEvent(event);
}

void SalesForm::dragEnterEvent(QDragEnterEvent* event)
{
    // Only drags of this program's windows are taken, once the window
    // accepts drops at all.
    answerDrop(event, acceptDrops() && isOwnDrag(event->mimeData()));
}

void SalesForm::dropEvent(QDropEvent* event)
{
    answerDrop(event, Event_DropObject(event->mimeData()));
}

void SalesForm::enterDropItem()
{
    App* app = App::running();
    if (!app)
        return;
    const QString text = app->aDropItem;
    // The text is taken out of the application before it is used, so a later call does not enter
    // the same item a second time. A price list item becomes a line of its own; other text goes to
    // takeDrop.
    app->aDropItem.clear();
    if (const std::optional<PriceListDrop> item = priceListDrop(text)) {
        bringToFront();
        addPriceListItem(*item);
    } else {
        takeDrop(text);
    }
    checkForBlanks();
}

bool SalesForm::Event_DropObject(const QMimeData* item)
{
    return queueOwnDrop(this, item);
}

void SalesForm::registerMenuHandlers()
{
    // Every handler leaves the command unconsumed, as the application has
    // none of its own for these items.
    const auto on = [this](const char* item, std::function<void()> action) {
        // The action is captured by copy, because the handler is called long after this function
        // and its parameters are gone.
        addMenuHandler(QString::fromLatin1(item), [action] {
            action();
            return false;
        });
    };
    on("FileClose", [this] { close(); });
    on("FileSave", [] { saveOpenLedger(false); });
    on("FileSaveAs", [] { saveOpenLedger(true); });
    on("LedgerChart", [] {
        if (MainWindowHost* main = MainWindowHost::current())
            main->chartEditor();
    });
    on("FilePageSetup", [] { App::instance().PgSetup(); });
    on("FilePrint", [this] { printInvoice(); });
    on("LedgerPrices", [this] { Prices_Action(); });
    on("LedgerInfo", [] { runMainCommand(QStringLiteral("LedgerInfo")); });
    on("LedgerJobList", [] { runMainCommand(QStringLiteral("LedgerJobList")); });
    on("LedgerDescriptions", [] { runMainCommand(QStringLiteral("LedgerDescriptions")); });
}

void SalesForm::EnableMenuItems()
{
    const auto enable = [](const char* name, bool state = true) {
        if (QAction* item = Menu::instance().item(QString::fromLatin1(name)))
            item->setEnabled(state);
    };
    enable("FileClose");
    const LedgerData* books = openBooks();
    enable("FileSave", books && books->contentsChanged());
    enable("FileSaveAs");
    // Printing from the menu follows the Print button, so the conditions for printing are decided
    // in one place and the menu cannot offer what the button refuses.
    enable("FilePageSetup", m_printButton->isEnabled());
    enable("FilePrint", m_printButton->isEnabled());
    enable("LedgerInfo");
    enable("LedgerChart");
    enable("LedgerJobList");
    enable("LedgerDescriptions");
    enable("LedgerPrices");
}

// ---------------------------------------------------------------------------
// Item list

void SalesForm::Entry_Open()
{
    // The font family is set before the size, because setTextSize builds its font from the one the
    // list has at that moment.
    if (App* app = App::running(); app && !app->preferences().df.isEmpty()) {
        QFont named = m_entry->font();
        named.setFamily(app->preferences().df);
        m_entry->setFont(named);
    }
    const LedgerData* books = openBooks();
    // Books with saved window settings give the text size, otherwise the form's present size is
    // used. setTextSize runs in either case, as it also sets the row height and the column widths.
    if (books && !books->windowSettings.isEmpty())
        setTextSize(windowSettingsTextSize(books->windowSettings));
    else
        setTextSize(m_textSize);
}

void SalesForm::Entry_Change()
{
    const bool selected = !m_entry->selectionModel()->selectedRows().isEmpty();
    m_removeItem->setEnabled(selected);
    m_editItem->setEnabled(selected);
}

void SalesForm::itemLineWritten()
{
    totalInvoice();
    checkForBlanks();
    setContentsChanged(true);
}

// Moves one line so that it ends at index to, counted after the line has been taken out. With the
// lines A B C D, moving 0 to 2 gives B C A D, and moving 3 to 1 gives A D B C. Indexes outside the
// list, or a move onto itself, change nothing and do not mark the form as changed.
void SalesForm::moveItemRow(int from, int to)
{
    const int count = m_entry->rowCount();
    if (from < 0 || from >= count || to < 0 || to >= count || from == to)
        return;
    const QSignalBlocker quiet(m_entry);
    QList<QTableWidgetItem*> cells;
    // removeRow deletes the items still in the row. Taking them out first hands them to this
    // function, and setItem gives them back to the list with their text, ticks and other data
    // intact. A cell that had no item stays without one.
    for (int column = 0; column < m_entry->columnCount(); ++column)
        cells.append(m_entry->takeItem(from, column));
    m_entry->removeRow(from);
    m_entry->insertRow(to);
    for (int column = 0; column < cells.size(); ++column)
        if (cells.at(column))
            m_entry->setItem(to, column, cells.at(column));
    // Signals are still held back here, so Entry_Change does not run. In a drag the moved line was
    // the selected one, and the Remove and Edit buttons are therefore already enabled.
    m_entry->selectRow(to);
    totalInvoice();
    setContentsChanged(true);
}

// Colours and aligns the whole list again, as the fill of a row depends on its position, the
// number of rows and its account. Setting a colour or an alignment changes the item, so the list's
// signals are held back; otherwise each cell would send itemChanged.
void SalesForm::paintRows()
{
    const QStringList colours =
        App::running() ? App::running()->preferences().transactionColors : QStringList{QString()};
    const bool dark = palette().color(QPalette::Window).lightness() < 128;
    const int count = m_entry->rowCount();
    const int columns = m_entry->columnCount();
    const QSignalBlocker quiet(m_entry);
    for (int row = 0; row < count; ++row) {
        const std::optional<QColor> fill =
            journalCellFill(colours, row, count, cellText(m_entry, row, m_columns.acct));
        for (int column = 0; column < columns; ++column) {
            QTableWidgetItem* item = m_entry->item(row, column);
            // A cell without an item cannot carry a background, so an empty one is made to let the
            // fill reach across the full row.
            if (!item)
                m_entry->setItem(row, column, item = new QTableWidgetItem);
            // Every item shows its taxable box, ticked or not.
            if (column == m_columns.tax && !item->data(Qt::CheckStateRole).isValid())
                setCheckQuietly(item, Qt::Unchecked);
            if (m_columns.rightAligned.contains(column))
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            else if (column == m_columns.centred)
                item->setTextAlignment(Qt::AlignCenter);
            // A row without a fill of its own is painted white and not left alone, which removes a
            // colour it may have had before it was moved or its account changed.
            item->setBackground(fill ? QBrush(*fill) : QBrush(Qt::white));
            // The rows are light in either appearance, so their text is
            // black in the dark one.
            item->setForeground(dark ? QBrush(Qt::black) : QBrush());
        }
    }
}

// Adds the posted lines after the rows already in the list, then fills in the rest of the form.
// The lines must come first, because showPostedEntry ends by working out the totals from them.
// Signals are held back just while the rows are written, so the lists' handlers do not run on
// half-filled lines.
void SalesForm::loadPosted(const InvoiceDocument& posted)
{
    {
        const QSignalBlocker quiet(m_entry);
        for (const InvoiceLine& line : posted.lines) {
            const int row = m_entry->rowCount();
            m_entry->insertRow(row);
            writePostedLine(row, line);
            // Mended: each line was ticked from its account's chart mark, so
            // a reopened entry showed, and a Replace posted, another tax.
            if (line.taxable)
                markTaxable(row);
        }
    }
    showPostedEntry(posted);
    m_timerButton->setEnabled(true);
}

void SalesForm::showPostedEntry(const InvoiceDocument& posted)
{
    // An empty customer or job leaves what the form already shows, while the paid amount and both
    // discounts are replaced even by an empty text.
    if (!posted.customer.isEmpty())
        m_customer->setText(posted.customer);
    if (!posted.job.isEmpty())
        m_jobRef->setText(posted.job);
    m_paid->setText(posted.paid);
    m_discount->setText(posted.discountPercent);
    m_salesDiscount->setText(posted.salesDiscount);
    // An entry posted without tax keeps the rate a new form starts with: its
    // lines come back untaxed, as they were posted, so that the form shows
    // the 0.00 of tax it showed then and its Replace adds none, while a line
    // ticked now is taxed at that rate.
    if (!posted.taxName.isEmpty() || !posted.taxRate.isEmpty()) {
        m_taxName->setText(posted.taxName);
        m_tax->setText(posted.taxRate);
    }
    m_salesTax->setText(posted.salesTax);
    m_balance->setText(posted.balance);
    if (!posted.address.isEmpty()) {
        // Ticking the box would run CheckBox1_Action, which looks up the customer's last address
        // in the journal. The posted address is the one wanted here, so the signal is held back,
        // and the address has to be enabled by hand.
        const QSignalBlocker quiet(m_mail);
        m_mail->setChecked(true);
        m_address->setEnabled(true);
        m_address->setPlainText(QString(posted.address).replace(u'\r', u'\n'));
    }
    DateField()->setText(posted.date);
    m_reference->setText(posted.reference);
    // The key the entry was posted under. The user may change the date or number in the fields
    // afterwards, and DeleteButton_Action still has to reach the original entry.
    postDate = posted.date;
    postRef = posted.reference;
    // A posted document can be printed, unless its totals say otherwise (a
    // folio whose items are all invoiced): Print set after the totals would
    // be turned off again as the Tab key leaves a totals field, before it
    // reaches Print.
    m_printButton->setEnabled(true);
    totalInvoice();
    editFlag = true;
    m_deleteButton->show();
    m_postButton->setText(QStringLiteral("Replace"));
    m_postButton->setToolTip(QStringLiteral("Update original journal entry"));
    m_postButton->setEnabled(true);
    // Comes last, since filling the fields and working out the totals may have marked the form as
    // changed. A document that was just opened can then be closed again without a question.
    setContentsChanged(false);
}

void SalesForm::isTaxable()
{
    // Looks at the last row and no other, so it suits a line that has just been added at the end.
    // It can set the tick from the account's chart mark but does not remove one; an account that
    // is not in the chart leaves the line as it is.
    const int last = m_entry->rowCount() - 1;
    if (last < 0)
        return;
    LedgerData* books = openBooks();
    if (!books)
        return;
    const ChartModel& chart = books->chart();
    const int chartRow = chart.find(cellText(m_entry, last, m_columns.acct));
    if (chartRow < 0 || !chart.row(chartRow).taxable)
        return;
    markTaxable(last);
}

void SalesForm::markTaxable(int row)
{
    QTableWidgetItem* mark = m_entry->item(row, m_columns.tax);
    if (!mark) {
        const QSignalBlocker quiet(m_entry);
        mark = new QTableWidgetItem;
        // The item goes into the list before it is ticked, because setCheckQuietly finds the list
        // whose signals it holds back through the item.
        m_entry->setItem(row, m_columns.tax, mark);
    }
    setCheckQuietly(mark, Qt::Checked);
}

void SalesForm::BevelButton2_Action()
{
    if (m_entry->selectionModel()->selectedRows().isEmpty())
        return;
    DeleteRecord& question = DeleteRecord::instance();
    question.StaticText1()->setText(QStringLiteral("Delete the selected item?"));
    question.StaticText2()->setText(
        QStringLiteral("Deleting this item will remove it from this %1.").arg(m_words.noun));
    question.showModal(this);
    if (question.ButtonPressed() == u"Delete") {
        // The selection is read again after the question and not kept from before it, so the row
        // removed is the one selected at the moment the user answers.
        const QModelIndexList rows = m_entry->selectionModel()->selectedRows();
        if (!rows.isEmpty())
            m_entry->removeRow(rows.first().row());
        totalInvoice();
        checkForBlanks();
        setContentsChanged(true);
    }
    question.close();
}

void SalesForm::Entry_CellAction(int, int)
{
    // A line's Tx box is that line's: the account's taxable mark in the
    // chart changes in the chart, where the user sees it change, never
    // behind one line's box (which untaxed every other line of the account
    // billed afterwards).
    totalInvoice();
    checkForBlanks();
}

// ---------------------------------------------------------------------------
// Header, logo and address

void SalesForm::CalBtn_Action()
{
    DateField()->setText(App::instance().showCalendar(DateField()->text()));
}

void SalesForm::setTextSize(int size)
{
    // Larger text needs wider columns: the shares are worked out again.
    const auto reshare = qScopeGuard([this] { applyColumnShares(); });
    // A size outside the limits is brought back to the nearest one, so the arrow buttons can ask
    // for 2 more or 2 less without checking. The columns are shared out as the function returns,
    // when the list already has the new font to measure the headings with.
    m_textSize = std::clamp(size, kMinTextSize, kMaxTextSize);
    m_entry->setFont(fontOfSize(m_entry->font(), m_textSize));
    // The header's minimum section size would otherwise keep the rows taller than a small text
    // needs.
    m_entry->verticalHeader()->setMinimumSectionSize(0);
    m_entry->verticalHeader()->setDefaultSectionSize(std::max(1, formListRowHeight(m_textSize)));
    update();
}

void SalesForm::UpDownArrows1_Up()
{
    setTextSize(m_textSize + 2);
}

void SalesForm::UpDownArrows1_Down()
{
    setTextSize(m_textSize - 2);
}

// Shows a dropped picture, scaled into the logo box with its proportions kept. A dropped file is
// also recorded in the books by its path, and openForm reads that file again for the next form; a
// picture dropped as image data has no path to record. The result tells eventFilter whether to
// accept the drop.
bool SalesForm::ImageWell1_DropObject(const QMimeData* item)
{
    const auto show = [this](const QPixmap& picture) {
        m_logo->setPixmap(
            picture.scaled(m_logo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        update();
    };
    if (item->hasImage()) {
        // Shown here only: the ledger keeps its logo.
        show(qvariant_cast<QPixmap>(item->imageData()));
        return true;
    }
    // Just the first of several dropped links counts, and it must be a file on this computer; a
    // web address is turned down.
    if (!item->hasUrls() || item->urls().isEmpty() || !item->urls().first().isLocalFile())
        return false;
    const QString file = fsPathOfUrl(item->urls().first());
    const QPixmap picture = QPixmap::fromImage(pictureFile(file));
    if (picture.isNull())
        return false; // not a picture: the logo stays as it was
    show(picture);
    if (LedgerData* books = openBooks())
        storeRecord(*books, &LedgerData::LogoFile, file);
    return true;
}

void SalesForm::CheckBox1_Action()
{
    // Unticking throws the typed address away. Ticking again brings back the one found in the
    // journal for the customer named at that moment, not the text that was cleared.
    if (!m_mail->isChecked()) {
        m_address->clear();
        m_address->setEnabled(false);
        return;
    }
    m_address->setEnabled(true);
    const LedgerData* books = openBooks();
    const QString address =
        books ? lastMailingAddress(books->journal(m_words.journal), m_customer->text(),
                                   m_words.street, m_words.city, m_words.street)
              : QString();
    // The replacement works in place, so it is made on a copy of the constant text.
    m_address->setPlainText(QString(address).replace(u'\r', u'\n'));
}

void SalesForm::AddressField_LostFocus()
{
    // Puts text pasted in another colour back to the ordinary one. Merging a format that has just
    // the colour set keeps the other formatting, and a separate cursor leaves the user's own
    // cursor and selection where they were.
    QTextCharFormat ordinary;
    ordinary.setForeground(m_address->palette().color(QPalette::Text));
    QTextCursor all(m_address->document());
    all.select(QTextCursor::Document);
    all.mergeCharFormat(ordinary);
}

// ---------------------------------------------------------------------------
// Totals

void SalesForm::Discount_LostFocus()
{
    // An empty field stays empty and is not turned into a zero. The percent is put into its final
    // form before the totals read it.
    if (!m_discount->text().isEmpty())
        m_discount->setText(discountPercentText(m_discount->text()));
    totalInvoice();
}

void SalesForm::SalesDiscount_LostFocus()
{
    if (!m_salesDiscount->text().isEmpty()) {
        // An amount that does not read stays as typed, for Post to refuse:
        // no percent is made of it, and the totals do not write over it.
        if (!readTypedAmount(m_salesDiscount->text()))
            return;
        // The amount is brought into its final form first, since the percent is made from the
        // field's text. A discount of 12.50 on a total sale of 250.00 is 5 percent. An emptied
        // amount leaves the percent as it is and goes straight to the totals.
        m_salesDiscount->setText(typedAmountText(m_salesDiscount->text()));
        m_discount->setText(percentFromAmount(m_salesDiscount->text(), m_totalSale->text()));
    }
    totalInvoice();
}

void SalesForm::Paid_LostFocus()
{
    if (!m_paid->text().isEmpty())
        m_paid->setText(typedAmountText(m_paid->text()));
    totalInvoice();
}

void SalesForm::SalesTaxBtn_Open()
{
    QMenu* menu = m_salesTaxBtn->menu();
    // Clearing first keeps the stored numbers equal to the positions of the actions, which
    // SalesTaxBtn_Action relies on. asCaption prepares the text for a menu, and captionText turns
    // it back when a row is chosen.
    menu->clear();
    const LedgerData* books = openBooks();
    if (!books)
        return;
    const QStringList& rates = books->SalesTaxRates;
    for (int i = 0; i < rates.size(); ++i)
        menu->addAction(asCaption(rates.at(i)))->setData(i);
}

void SalesForm::SalesTaxBtn_Action(int index)
{
    // The chosen row's own text, so that a rate list changed since the menu
    // was built cannot put another entry's rate on the form.
    const QList<QAction*> actions = m_salesTaxBtn->menu()->actions();
    if (index < 0 || index >= actions.size())
        return;
    const QString entry = captionText(actions.at(index)->text());
    // A row holds the name and the rate with a hyphen between them: "State-6.25" gives "State" as
    // the tax name and "6.25" as the rate. openForm splits the first rate in the same way.
    m_taxName->setText(field(entry, 1, u'-'));
    m_tax->setText(field(entry, 2, u'-'));
    totalInvoice();
}

// ---------------------------------------------------------------------------
// Commands

void SalesForm::checkForBlanks()
{
    // A form without items has nothing to post.
    if (m_entry->rowCount() == 0) {
        // Print is left as it is here, so removing the last item does not by itself stop a
        // document from being printed; the test further down sets both buttons.
        m_postButton->setEnabled(false);
        return;
    }
    // Only an empty text counts as blank. Whether the date and the amounts can be read is tested
    // later, when Post is pressed.
    const bool complete = !DateField()->text().isEmpty() && !m_reference->text().isEmpty() &&
                          !m_customer->text().isEmpty();
    m_printButton->setEnabled(complete);
    m_postButton->setEnabled(complete);
}

void SalesForm::openForm()
{
    const LedgerData* books = openBooks();
    // Without invoice accounts the form gets no number, rate or logo and does not start to accept
    // drops. PostButton_Action then asks for the accounts before it posts.
    if (!books || books->InvoiceAccts.isEmpty())
        return;
    m_reference->setText(nextDocumentNumber(books->journal(m_words.journal)));
    const QStringList& rates = books->SalesTaxRates;
    if (rates.size() > 1) {
        m_taxName->setText(field(rates.first(), 1, u'-'));
        m_tax->setText(field(rates.first(), 2, u'-'));
    }
    if (!books->LogoFile.isEmpty()) {
        // A missing or unreadable file leaves the well empty.
        const QPixmap logo = QPixmap::fromImage(pictureFile(books->LogoFile));
        if (!logo.isNull())
            m_logo->setPixmap(
                logo.scaled(m_logo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    m_customer->setFocus();
    // dragEnterEvent turns everything away until this is set, so items can be dropped on the form
    // from here on.
    setAcceptDrops(true);
}

void SalesForm::AcctsButton_Action()
{
    InvAccts& accounts = InvAccts::instance();
    accounts.show();
    accounts.raise();
}

void SalesForm::Prices_Action()
{
    MainWindowHost* main = MainWindowHost::current();
    // The price list has to be loaded before its window is shown; if that does not succeed, the
    // window stays as it was.
    if (!main || !main->loadPriceList())
        return;
    PriceList& window = PriceList::instance();
    window.show();
    window.raise();
}

// Starts the clock or stops it, depending on the "running" mark kept on the hourglass label.
// Starting returns no value. Stopping returns the whole seconds since the start, so a clock
// started at second 1000 and stopped at 4600 gives 3600, one hour. No value and 0 are different
// answers: a clock stopped within the same second still returns 0.
std::optional<qint64> SalesForm::toggleClock()
{
    const QDateTime now = QDateTime::currentDateTime();
    const double seconds = static_cast<double>(now.toSecsSinceEpoch());
    if (!m_wheel->property("running").toBool()) {
        timerseconds = seconds;
        m_timeField->setText(QStringLiteral("Began: ") +
                             QLocale().toString(now.time(), QLocale::ShortFormat));
        m_wheel->setProperty("running", true);
        m_wheel->show();
        m_timerButton->setText(QStringLiteral("Time Stop"));
        return {};
    }
    const auto elapsed = static_cast<qint64>(seconds - timerseconds);
    m_timeField->clear();
    m_wheel->setProperty("running", false);
    m_wheel->hide();
    m_timerButton->setText(QStringLiteral("Time Start"));
    return elapsed;
}

void SalesForm::TimerButton_Action()
{
    // Just the second click of a pair has a time to enter; the first one starts the clock and adds
    // nothing.
    if (const std::optional<qint64> elapsed = toggleClock())
        addClockHours(*elapsed);
}

void SalesForm::PostButton_Action()
{
    const LedgerData* books = openBooks();
    if (!books)
        return;
    // Without accounts the entry cannot be posted. The accounts window opens at once and the form
    // stays open as typed, so the user presses Post again when the accounts are set.
    if (books->InvoiceAccts.isEmpty()) {
        FindMessage& message = FindMessage::instance();
        message.StaticText1()->setText(m_words.postRefusal);
        message.StaticText2()->setText(QStringLiteral("Please set the invoice accounts now."));
        message.showModal(this);
        message.close();
        InvAccts::instance().showModal();
        unsetCursor();
        return;
    }
    // A refused amount keeps the form open, as typed, to be put right.
    clearFocus();
    // The date is tested once the amounts have passed, so the user gets one message at a time.
    // Both tests show their own message and leave the form open.
    if (refuseUnreadableAmounts() || refuseUnreadableDate())
        return;
    post();
    // If post left the form marked as changed, closing goes through the question in closeEvent,
    // and the user can still keep the entry.
    close();
    unsetCursor();
}

void SalesForm::DeleteButton_Action()
{
    InvMessage& message = InvMessage::instance();
    message.StaticText1()->setText(m_words.deleteQuestion);
    message.StaticText2()->setText(m_words.deleteDetail);
    message.keepByDefault();
    message.showModal(this);
    // Read before the message is closed. Keeping is the default, and any answer but "OK" leaves
    // the journal untouched.
    const bool ok = message.ButtonPressed() == u"OK";
    message.close();
    if (!ok)
        return;
    // The entry the form was loaded with, whatever its fields show now; a
    // form that holds no loaded entry deletes the one its fields name.
    if (postRef.isEmpty()) {
        postDate = DateField()->text();
        postRef = m_reference->text();
    }
    // 0 means that no row matched, for instance because the entry was removed from the journal
    // after this form was opened. The form then stays open with its contents. After a real
    // deletion deleteEntry has cleared the changed mark, so the close below does not ask about
    // discarding.
    if (deleteEntry() == 0) {
        FindMessage& gone = FindMessage::instance();
        gone.StaticText1()->setText(
            QStringLiteral("This %1 is no longer in the journal.").arg(m_words.noun));
        gone.StaticText2()->setText(QStringLiteral("Nothing was deleted."));
        gone.showModal(this);
        gone.close();
        return;
    }
    close();
}

} // namespace vostan
