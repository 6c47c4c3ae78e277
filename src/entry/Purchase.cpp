#include "entry/Purchase.h"

#include "accounts/Chart.h"
#include "accounts/ChartModel.h"
#include "app/App.h"
#include "core/Text.h"
#include "dialogs/DeleteRecord.h"
#include "dialogs/FindMessage.h"
#include "dialogs/InvMessage.h"
#include "entry/InvEntry.h"
#include "entry/InvoicePosting.h"
#include "entry/ItemLineRules.h"
#include "entry/PurchAccts.h"
#include "entry/PurchEntry.h"
#include "entry/PurchaseOrderPrinter.h"
#include "ledger/DragData.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "platform/DialogSeam.h"
#include "sales/PriceList.h"
#include "sales/PriceListUpdate.h"

#include <QApplication>
#include <QCheckBox>
#include <QDrag>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolButton>

namespace vostan {

namespace {

// The column widths of the list, in percent of its width.
constexpr int kColumnPercent[Purchase::ColumnCount] = {9, 30, 10, 15, 7, 15, 4, 10};

// The item list: a dragged row carries the purchase's drag text.
class PurchaseItemList final : public QTableWidget {
public:
    PurchaseItemList(int rows, int columns, Purchase* owner)
        : QTableWidget(rows, columns, owner), m_owner(owner)
    {
    }

protected:
    // The columns keep their shares of the list's width.
    void resizeEvent(QResizeEvent* event) override
    {
        QTableWidget::resizeEvent(event);
        const int width = viewport()->width();
        for (int column = 0; column < columnCount(); ++column)
            setColumnWidth(column, width * kColumnPercent[column] / 100);
    }

    void startDrag(Qt::DropActions) override
    {
        const QModelIndex pressed = currentIndex();
        if (!pressed.isValid())
            return;
        m_owner->Entry_DragRow(pressed.row());
        QDrag drag(this);
        drag.setMimeData(makeDragData(QStringLiteral("fromPurchase")));
        drag.exec(Qt::CopyAction);
        setDropItem(QString());
    }

private:
    Purchase* m_owner;
};

constexpr int kAmountWidth = 100;

// A figure of the totals block: wide enough for any amount.
QLabel* amountLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setAccessibleName(QString::fromLatin1(name));
    label->setMinimumWidth(kAmountWidth);
    return label;
}

// The caption of a figure or field, which names it to assistive technology.
QLabel* caption(QWidget* parent, const char* name, const char* text, QWidget* buddy)
{
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setBuddy(buddy);
    return label;
}

} // namespace

Purchase::Purchase() : SalesForm(QStringLiteral("Purchase"))
{
    setObjectName(QStringLiteral("Purchase"));
    resize(700, 460);
    setMinimumSize(700, 400);

    addHeaderRow();
    m_reference = addField(QStringLiteral("Reference"), QStringLiteral("Ref:"));
    m_customer = addField(QStringLiteral("Customer"), QStringLiteral("Supplier:"));
    composeHeaderLine();

    m_entry = new PurchaseItemList(0, ColumnCount, this);
    m_entry->setObjectName(QStringLiteral("Entry"));
    m_entry->setAccessibleName(QStringLiteral("Purchase Items"));
    m_entry->setToolTip(QStringLiteral("Purchase Items"));
    m_entry->setHorizontalHeaderLabels(
        {"Qty", "Description", "Price", "Debit", "Acct", "Title", "Tx", "JobRef"});
    m_entry->verticalHeader()->hide();
    m_entry->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_entry->setSelectionMode(QAbstractItemView::SingleSelection);
    m_entry->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_entry->setSortingEnabled(false);
    m_entry->setDragEnabled(true);
    m_entry->setDragDropMode(QAbstractItemView::DragOnly);
    m_entry->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_entry->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_entry->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_entry->setMinimumHeight(140);
    form()->addRow(m_entry);

    // Item buttons, the count and the total.
    m_addItem = button(this, "BevelButton1", "+", "Add new purchase item");
    m_removeItem = button(this, "BevelButton2", "-", "Remove selected puchase item");
    m_editItem = button(this, "BevelButton3", "Edit", "Edit selected purchase item");
    m_addItem->setAccessibleName(QStringLiteral("Add item"));
    m_removeItem->setAccessibleName(QStringLiteral("Remove item"));
    m_removeItem->setEnabled(false);
    m_editItem->setEnabled(false);
    m_itemCount = valueLabel(this, "ItemCount");
    m_itemCount->setMinimumWidth(80);
    m_totalSale = amountLabel(this, "TotalSale");
    auto* itemRow = new QHBoxLayout;
    itemRow->addWidget(m_addItem);
    itemRow->addWidget(m_removeItem);
    itemRow->addWidget(m_editItem);
    itemRow->addStretch();
    itemRow->addWidget(m_itemCount);
    itemRow->addWidget(caption(this, "StaticText8", "Total Purchase:", m_totalSale));
    itemRow->addWidget(m_totalSale);
    form()->addRow(itemRow);

    // The totals block at the right: discount, taxable and net purchase,
    // the purchases tax line (shown only when the ledger uses VAT), the
    // amount paid and the balance due.
    m_discount = lineField(this, "Discount", "Discount percent");
    m_salesDiscount = lineField(this, "SalesDiscount", "Purchases Discount");
    m_paid = lineField(this, "Paid", "Amount Paid");
    for (QLineEdit* field : {m_discount, m_salesDiscount, m_paid})
        field->setAlignment(Qt::AlignRight);
    m_discount->setFixedWidth(50);
    m_salesDiscount->setFixedWidth(kAmountWidth);
    m_paid->setFixedWidth(kAmountWidth);
    m_taxableSale = amountLabel(this, "TaxableSale");
    m_taxableSale->setMinimumWidth(70);
    m_netSale = amountLabel(this, "NetSale");
    m_salesTaxBtn = new QToolButton(this);
    m_salesTaxBtn->setObjectName(QStringLiteral("SalesTaxBtn"));
    m_salesTaxBtn->setText(QStringLiteral("Sales Tax Rates"));
    m_salesTaxBtn->setPopupMode(QToolButton::InstantPopup);
    m_salesTaxBtn->setFocusPolicy(Qt::NoFocus);
    m_salesTaxBtn->setMenu(new QMenu(m_salesTaxBtn));
    m_taxName = new QLabel(QStringLiteral("Purchases Tax:"), this);
    m_taxName->setObjectName(QStringLiteral("StaticText16"));
    m_taxName->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_tax = valueLabel(this, "Tax");
    m_percent = new QLabel(QStringLiteral("%"), this);
    m_percent->setObjectName(QStringLiteral("StaticText15"));
    m_salesTax = amountLabel(this, "SalesTax");
    m_balance = amountLabel(this, "Balance");
    m_logo = new QLabel(this);
    m_logo->setObjectName(QStringLiteral("ImageWell1"));
    m_logo->setToolTip(QStringLiteral("Drop Logo Image"));
    m_logo->setAccessibleName(QStringLiteral("Logo"));
    m_logo->setFixedSize(128, 128);
    m_logo->setFrameShape(QFrame::StyledPanel);
    m_logo->setAlignment(Qt::AlignCenter);
    m_logo->setAcceptDrops(true);
    m_logo->installEventFilter(this);
    m_mail = new QCheckBox(QStringLiteral("Mail:"), this);
    m_mail->setObjectName(QStringLiteral("CheckBox1"));
    m_address = new QPlainTextEdit(this);
    m_address->setObjectName(QStringLiteral("AddressField"));
    m_address->setAccessibleName(QStringLiteral("Mailing address"));
    m_address->setEnabled(false);
    m_address->setTabChangesFocus(true);
    m_address->setFixedHeight(48);
    m_address->setMinimumWidth(180);
    // Beside the logo well: the taxable purchases, the tax rate button and
    // the mailing address at the left of the totals column.
    auto* totals = new QGridLayout;
    totals->setHorizontalSpacing(6);
    totals->setVerticalSpacing(4);
    totals->addWidget(caption(this, "StaticText6", "Purchases Discount:", m_discount), 0, 2);
    totals->addWidget(m_discount, 0, 3);
    totals->addWidget(new QLabel(QStringLiteral("%"), this), 0, 4);
    totals->addWidget(m_salesDiscount, 0, 5);
    totals->addWidget(caption(this, "StaticText13", "Taxable Purchases:", m_taxableSale), 1, 0);
    totals->addWidget(m_taxableSale, 1, 1);
    totals->addWidget(caption(this, "StaticText10", "Net Purchase:", m_netSale), 1, 2);
    totals->addWidget(m_netSale, 1, 5);
    totals->addWidget(m_salesTaxBtn, 2, 0, 1, 2, Qt::AlignLeft);
    totals->addWidget(m_taxName, 2, 2);
    totals->addWidget(m_tax, 2, 3);
    totals->addWidget(m_percent, 2, 4);
    totals->addWidget(m_salesTax, 2, 5);
    totals->addWidget(m_mail, 3, 0, Qt::AlignLeft);
    totals->addWidget(caption(this, "StaticText11", "Amount Paid:", m_paid), 3, 2);
    totals->addWidget(m_paid, 3, 5);
    totals->addWidget(m_address, 4, 0, 1, 2);
    totals->addWidget(caption(this, "StaticText12", "Balance Due:", m_balance), 4, 2);
    totals->addWidget(m_balance, 4, 5);
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_salesTaxBtn, m_taxName, m_tax, m_percent, m_salesTax})
        w->hide();
    auto* lower = new QHBoxLayout;
    lower->addWidget(m_logo, 0, Qt::AlignTop);
    lower->addStretch();
    lower->addLayout(totals);
    form()->addRow(lower);

    // Bottom bar.
    m_acctsButton = button(this, "AcctsButton", "Accounts", "Set journal accounts");
    m_prices = button(this, "Prices", "Price List", "Choose items from inventory");
    m_deleteButton = button(this, "DeleteButton", "Delete", "Remove entry from journal");
    m_deleteButton->hide();
    m_printButton = button(this, "PrintButton", "Print", "Print entry");
    m_printButton->setEnabled(false);
    m_postButton = button(this, "PostButton", "Post", "Add entry to journal");
    m_postButton->setEnabled(false);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_acctsButton);
    bottom->addWidget(m_prices);
    bottom->addStretch();
    bottom->addWidget(m_deleteButton);
    bottom->addWidget(m_printButton);
    bottom->addWidget(m_postButton);
    form()->addRow(bottom);

    setTabOrder(m_entry, DateField());
    setTabOrder(DateField(), m_reference);
    setTabOrder(m_reference, m_customer);
    setTabOrder(m_customer, m_discount);
    setTabOrder(m_discount, m_paid);
    setTabOrder(m_paid, m_salesDiscount);
    setTabOrder(m_salesDiscount, m_mail);
    setTabOrder(m_mail, m_address);

    // Handlers.
    connect(m_entry, &QTableWidget::itemSelectionChanged, this, &Purchase::Entry_Change);
    connect(m_entry, &QTableWidget::cellDoubleClicked, this, [this] { BevelButton3_Action(); });
    connect(m_entry, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() == Tx && (item->flags() & Qt::ItemIsUserCheckable))
            Entry_CellAction(item->row(), item->column());
    });
    for (QLineEdit* field : {DateField(), m_reference, m_customer})
        connect(field, &QLineEdit::textChanged, this, &Purchase::checkForBlanks);
    connect(m_addItem, &QPushButton::clicked, this, &Purchase::BevelButton1_Action);
    connect(m_removeItem, &QPushButton::clicked, this, &Purchase::BevelButton2_Action);
    connect(m_editItem, &QPushButton::clicked, this, &Purchase::BevelButton3_Action);
    m_discount->installEventFilter(this);
    m_salesDiscount->installEventFilter(this);
    m_paid->installEventFilter(this);
    connect(m_salesTaxBtn->menu(), &QMenu::triggered, this,
            [this](QAction* action) { SalesTaxBtn_Action(action->data().toInt()); });
    connect(m_mail, &QCheckBox::toggled, this, &Purchase::CheckBox1_Action);
    connect(m_calBtn, &QPushButton::clicked, this, &Purchase::CalBtn_Action);
    connect(m_acctsButton, &QPushButton::clicked, this, &Purchase::PurchAcctsButton_Action);
    connect(m_prices, &QPushButton::clicked, this, &Purchase::Prices_Action);
    connect(m_printButton, &QPushButton::clicked, this, &Purchase::PrintButton_Action);
    connect(m_postButton, &QPushButton::clicked, this, &Purchase::PostButton_Action);
    connect(m_deleteButton, &QPushButton::clicked, this, &Purchase::DeleteButton_Action);
    SalesTaxBtn_Open();
    registerMenuHandlers();
    addMenuHandler(QStringLiteral("FilePrint"), [this] {
        printOrder();
        return false;
    });
    Entry_Open();
}

void Purchase::composeHeaderLine()
{
    // The rows the form built (date, Date button and arrows, number,
    // supplier) become one line, as the band at the top of the window.
    const auto take = [this](int row) {
        const QFormLayout::TakeRowResult taken = form()->takeRow(row);
        QWidget* label = taken.labelItem ? taken.labelItem->widget() : nullptr;
        delete taken.labelItem;
        delete taken.fieldItem;
        return label;
    };
    QWidget* supplierLabel = take(3);
    QWidget* refLabel = take(2);
    take(1);
    delete take(0); // the Date button names the date
    auto* header = new QHBoxLayout;
    header->addWidget(m_calBtn);
    DateField()->setFixedWidth(90);
    header->addWidget(DateField());
    header->addSpacing(8);
    header->addWidget(refLabel);
    m_reference->setFixedWidth(134);
    header->addWidget(m_reference);
    header->addSpacing(8);
    header->addWidget(supplierLabel);
    header->addWidget(m_customer, 1);
    for (const char* arrow : {"UpDownArrows1Up", "UpDownArrows1Down"})
        header->addWidget(findChild<QWidget*>(QString::fromLatin1(arrow)));
    form()->insertRow(0, header);
}

// ---------------------------------------------------------------------------
// Life cycle

void Purchase::Event_Open()
{
    LedgerWindow* main = LedgerWindow::current();
    if (!main || main->PurchaseAccts().isEmpty())
        return;
    if (!main->LogoFile().isEmpty()) {
        // A missing or unreadable file leaves the well empty.
        const QPixmap logo(main->LogoFile());
        if (!logo.isNull())
            m_logo->setPixmap(
                logo.scaled(m_logo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    // The highest number of the journal, plus one: a sorted journal or a
    // late entry never proposes a number in use.
    m_reference->setText(nextDocumentNumber(main->data().journal(JournalKind::Purchases)));
    if (sameText(field(main->InvoiceAccts(), 8, kTab), u"VATon")) {
        const QStringList& rates = main->SalesTaxRates();
        if (rates.size() > 1) {
            m_taxName->setText(field(rates.first(), 1, u'-'));
            m_tax->setText(field(rates.first(), 2, u'-'));
        }
        for (QWidget* w : std::initializer_list<QWidget*>{m_salesTaxBtn, m_taxName, m_tax,
                                                          m_percent, m_salesTax})
            w->show();
    }
    m_customer->setFocus();
    setAcceptDrops(true);
}

bool Purchase::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        checkForBlanks();
    return SalesForm::event(event);
}

void Purchase::showPosted(const QString& date, const QString& reference)
{
    if (Purchase* open = current()) {
        open->bringToFront();
        return;
    }
    LedgerWindow* main = LedgerWindow::current();
    if (!main)
        return;
    Purchase& form = instance();
    form.loadPosted(postedPurchase(main->data().journal(JournalKind::Purchases), date, reference,
                                   main->PurchaseAccts()));
    form.bringToFront();
}

void Purchase::loadPosted(const PurchaseDocument& posted)
{
    {
        const QSignalBlocker quiet(m_entry);
        for (const PurchaseLine& line : posted.lines) {
            const int row = m_entry->rowCount();
            m_entry->insertRow(row);
            const QStringList cells = {line.qty,     line.description, line.price, line.debit,
                                       line.account, line.title,       QString(),  line.jobRef};
            for (int column = 0; column < ColumnCount; ++column)
                m_entry->setItem(row, column, new QTableWidgetItem(cells.at(column)));
            isTaxable();
        }
    }
    m_customer->setText(posted.supplier);
    m_paid->setText(posted.paid);
    m_balance->setText(posted.balance);
    m_discount->setText(posted.discountPercent);
    m_salesDiscount->setText(posted.salesDiscount);
    if (!posted.taxName.isEmpty() || !posted.taxRate.isEmpty()) {
        m_taxName->setText(posted.taxName);
        m_tax->setText(posted.taxRate);
    }
    m_salesTax->setText(posted.salesTax);
    if (!posted.address.isEmpty()) {
        m_mail->setChecked(true);
        m_address->setEnabled(true);
        m_address->setPlainText(QString(posted.address).replace(u'\r', u'\n'));
    }
    DateField()->setText(posted.date);
    m_reference->setText(posted.reference);
    postDate = posted.date;
    postRef = posted.reference;
    totalPurchase();
    editFlag = true;
    m_deleteButton->show();
    m_printButton->setEnabled(true);
    m_postButton->setText(QStringLiteral("Replace"));
    m_postButton->setToolTip(QStringLiteral("Update original journal entry"));
    m_postButton->setEnabled(true);
    setContentsChanged(false);
}

void Purchase::paintRows()
{
    paintItemRows(Acct, Tx, ColumnCount);
    const QSignalBlocker quiet(m_entry);
    for (int row = 0; row < m_entry->rowCount(); ++row) {
        for (int column : {Price, Debit, Acct}) {
            if (QTableWidgetItem* item = m_entry->item(row, column))
                item->setTextAlignment(column == Acct ? Qt::AlignCenter
                                                      : (Qt::AlignRight | Qt::AlignVCenter));
        }
    }
}

// ---------------------------------------------------------------------------
// Item list

void Purchase::itemLineWritten()
{
    totalPurchase();
    checkForBlanks();
    setContentsChanged(true);
}

void Purchase::BevelButton1_Action()
{
    PurchEntry::addLine(*this);
}

void Purchase::BevelButton3_Action()
{
    const QModelIndexList rows = m_entry->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    PurchEntry::changeLine(*this, rows.first().row());
}

void Purchase::BevelButton2_Action()
{
    if (m_entry->selectionModel()->selectedRows().isEmpty())
        return;
    DeleteRecord& question = DeleteRecord::instance();
    question.StaticText1()->setText(QStringLiteral("Delete the selected item?"));
    question.StaticText2()->setText(
        QStringLiteral("Deleting this item will remove it from this purchase."));
    question.showModal(this);
    if (question.ButtonPressed() == u"Delete") {
        const QModelIndexList rows = m_entry->selectionModel()->selectedRows();
        if (!rows.isEmpty())
            m_entry->removeRow(rows.first().row());
        totalPurchase();
        checkForBlanks();
        setContentsChanged(true);
    }
    question.close();
}

void Purchase::Entry_CellAction(int row, int column)
{
    if (column == Tx) {
        App::instance().isChartOpen();
        ChartModel& chart = Chart::instance().accounts();
        const int chartRow = chart.find(cellText(m_entry, row, Acct));
        if (chartRow >= 0)
            chart.setTaxable(chartRow, cellChecked(m_entry, row, Tx));
    }
    totalPurchase();
}

QString Purchase::Entry_DragRow(int row)
{
    const QString text = QStringLiteral("fromPurchase") + kTab + DateField()->text() + kTab +
                         cellText(m_entry, row, Qty) + kTab + cellText(m_entry, row, Description);
    if (App* app = App::running())
        app->aDropItem = text;
    return text;
}

void Purchase::isTaxable()
{
    markTaxable(Acct, Tx);
}

// ---------------------------------------------------------------------------
// Totals

PurchaseDocument Purchase::document() const
{
    PurchaseDocument doc;
    doc.date = DateField()->text();
    doc.reference = m_reference->text();
    doc.supplier = m_customer->text();
    doc.address = m_address->toPlainText().replace(u'\n', u'\r');
    doc.discountPercent = m_discount->text();
    doc.salesDiscount = m_salesDiscount->text();
    doc.taxName = m_taxName->text();
    doc.taxRate = m_tax->text();
    doc.salesTax = m_salesTax->text();
    doc.taxableSale = m_taxableSale->text();
    doc.totalSale = m_totalSale->text();
    doc.netSale = m_netSale->text();
    doc.paid = m_paid->text();
    doc.balance = m_balance->text();
    for (int row = 0; row < m_entry->rowCount(); ++row)
        doc.lines.append({cellText(m_entry, row, Qty), cellText(m_entry, row, Description),
                          cellText(m_entry, row, Price), cellText(m_entry, row, Debit),
                          cellText(m_entry, row, Acct), cellText(m_entry, row, Title),
                          cellChecked(m_entry, row, Tx), cellText(m_entry, row, JobRef)});
    return doc;
}

void Purchase::totalPurchase()
{
    const TotalsTexts totals = purchaseTotals(document());
    m_itemCount->setText(totals.itemCount);
    m_totalSale->setText(totals.totalSale);
    m_salesDiscount->setText(totals.salesDiscount);
    m_netSale->setText(totals.netSale);
    m_taxableSale->setText(totals.taxableSale);
    m_salesTax->setText(totals.salesTax);
    m_balance->setText(totals.balance);
    setContentsChanged(true);
    paintRows();
}

void Purchase::checkForBlanks()
{
    if (m_entry->rowCount() == 0)
        return;
    const bool complete = !DateField()->text().isEmpty() && !m_reference->text().isEmpty() &&
                          !m_customer->text().isEmpty();
    m_printButton->setEnabled(complete);
    m_postButton->setEnabled(complete);
}

// ---------------------------------------------------------------------------
// Address and drops

void Purchase::CheckBox1_Action()
{
    if (!m_mail->isChecked()) {
        m_address->clear();
        m_address->setEnabled(false);
        return;
    }
    m_address->setEnabled(true);
    const LedgerWindow* main = LedgerWindow::current();
    const QString address = main ? lastMailingAddress(main->data().journal(JournalKind::Purchases),
                                                      m_customer->text(), 11, 12, 12)
                                 : QString();
    m_address->setPlainText(QString(address).replace(u'\r', u'\n'));
}

void Purchase::enterDropItem()
{
    App* app = App::running();
    if (!app)
        return;
    const QString text = app->aDropItem;
    app->aDropItem.clear();
    if (const std::optional<PriceListDrop> item = priceListDrop(text)) {
        bringToFront();
        InvEntry::addPriceListItem(*this, ItemForm::Purchase, *item);
    }
    checkForBlanks();
}

// ---------------------------------------------------------------------------
// Commands

void Purchase::PurchAcctsButton_Action()
{
    PurchAccts::instance().showWithoutWaiting(this);
}

void Purchase::tell(const QString& text, const QString& detail)
{
    FindMessage& message = FindMessage::instance();
    message.StaticText1()->setText(text);
    message.StaticText2()->setText(detail);
    message.showModal(this);
    message.close();
}

void Purchase::leaveFields()
{
    // The field being left tidies itself and recomputes the totals first.
    if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
}

void Purchase::PostButton_Action()
{
    LedgerWindow* main = LedgerWindow::current();
    if (!main)
        return;
    if (main->PurchaseAccts().isEmpty()) {
        tell(
            QStringLiteral("Purchase accounts need to be reserved before purchases can be posted."),
            QStringLiteral("Please set the purchase accounts now."));
        PurchAccts::instance().showModal();
        return;
    }
    leaveFields();
    totalPurchase();
    const PurchaseDocument doc = document();
    JournalModel& purchases = main->data().journal(JournalKind::Purchases);

    bool replacing = false;
    if (sameText(m_postButton->text(), u"Replace")) {
        replacing = true;
    } else if (sameText(m_postButton->text(), u"Post")) {
        if (hasPostedEntry(purchases, doc.date, doc.reference)) {
            if (askAnswer(QStringLiteral("This entry already exists."),
                          QStringLiteral("Do you wish to replace it with this one?")) != u"OK")
                return;
            replacing = true;
        }
    } else {
        return;
    }
    const QString oldDate = editFlag ? postDate : doc.date;
    const QString oldRef = editFlag ? postRef : doc.reference;
    if (replacing && !hasPostedEntry(purchases, oldDate, oldRef)) {
        tell(QStringLiteral("The purchase being replaced is no longer in the journal."),
             QStringLiteral("Nothing was posted."));
        return;
    }
    if (const std::optional<PostRefusal> refusal =
            purchasePostRefusal(doc, main->PurchaseAccts(), main->InvoiceAccts(), replacing)) {
        tell(refusal->text, refusal->detail);
        return;
    }

    setCursor(Qt::WaitCursor);
    Database& ledger = main->ledger();
    int index = purchases.rowCount();
    if (replacing) {
        index = removePostedEntry(purchases, oldDate, oldRef, [&](const JournalRow& row) {
            vostan::deleteProduct(ledger, row.cell(Col::Description), row.cell(Col::Acct),
                                  row.cell(Col::Jnl));
        });
    }
    App::instance().isChartOpen();
    const ChartModel& chart = Chart::instance().accounts();
    const auto titleOf = [&chart](const QString& account) {
        // The last chart row with the number gives the title.
        QString title;
        for (const ChartRow& row : chart.rows())
            if (sameText(row.account, account))
                title = row.title;
        return title;
    };
    std::vector<JournalRow> rows =
        purchaseRows(doc, main->PurchaseAccts(), main->InvoiceAccts(), titleOf);
    for (int i = 0; i < doc.lines.size(); ++i) {
        const JournalRow& row = rows.at(static_cast<size_t>(i));
        vostan::aProduct(ledger, row.cell(Col::Description), row.cell(Col::Acct),
                         row.cell(Col::Jnl));
    }
    for (JournalRow& row : rows)
        purchases.insertRow(index++, std::move(row));
    if (!replacing)
        if (JnlBox* list = main->Purchases(); list && purchases.rowCount() > 0)
            list->scrollTo(purchases.index(purchases.rowCount() - 1, 0));

    main->setContentsChanged(true);
    main->saveIndication();
    if (PriceList* prices = PriceList::current(); prices && prices->isVisible())
        if (!main->loadPriceList())
            platform::DialogSeam::instance().message(this, QStringLiteral("Oops."), QString());
    resetAfterPosting();
    unsetCursor();
    close();
}

void Purchase::resetAfterPosting()
{
    editFlag = false;
    m_entry->setRowCount(0);
    m_deleteButton->hide();
    for (QLineEdit* field : {m_reference, m_customer, m_discount, m_salesDiscount, m_paid})
        field->clear();
    for (QLabel* label : {m_totalSale, m_netSale, m_salesTax, m_balance})
        label->clear();
    m_balance->setText(QStringLiteral("0.00"));
    m_postButton->setEnabled(false);
    setContentsChanged(false);
}

void Purchase::DeleteButton_Action()
{
    InvMessage& message = InvMessage::instance();
    message.StaticText1()->setText(QStringLiteral("Delete this purchase?"));
    message.StaticText2()->setText(
        QStringLiteral("This entire purchase and all of its items will be be removed."));
    message.showModal(this);
    const bool ok = message.ButtonPressed() == u"OK";
    message.close();
    if (!ok)
        return;
    // The purchase as it was loaded goes, whatever the date and number
    // fields have been changed to since.
    LedgerWindow* main = LedgerWindow::current();
    if (!main || !hasPostedEntry(main->data().journal(JournalKind::Purchases), postDate, postRef)) {
        tell(QStringLiteral("This purchase is no longer in the journal."),
             QStringLiteral("Nothing was deleted."));
        return;
    }
    deleteEntry();
    close();
}

void Purchase::deleteEntry()
{
    LedgerWindow* main = LedgerWindow::current();
    if (!main)
        return;
    Database& ledger = main->ledger();
    removePostedEntry(main->data().journal(JournalKind::Purchases), postDate, postRef,
                      [&](const JournalRow& row) {
                          vostan::deleteProduct(ledger, row.cell(Col::Description),
                                                row.cell(Col::Acct), row.cell(Col::Jnl));
                      });
    if (PriceList* prices = PriceList::current(); prices && prices->isVisible())
        if (!main->loadPriceList())
            platform::DialogSeam::instance().message(this, QStringLiteral("Oops."), QString());
    setContentsChanged(false);
    main->setContentsChanged(true);
    main->saveIndication();
}

void Purchase::PrintButton_Action()
{
    leaveFields();
    printOrder();
}

void Purchase::printOrder()
{
    LedgerWindow* main = LedgerWindow::current();
    const App* app = App::running();
    printPurchaseOrder(document(), app ? app->PageSetup : QString(),
                       main ? main->entityData() : QString(), main ? main->LogoFile() : QString(),
                       this);
}

} // namespace vostan
