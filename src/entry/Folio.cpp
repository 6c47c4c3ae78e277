#include "entry/Folio.h"
#include "entry/Invoice.h"

#include "accounts/Chart.h"
#include "accounts/ChartModel.h"
#include "app/App.h"
#include "core/Dates.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "dialogs/DeleteRecord.h"
#include "dialogs/FindMessage.h"
#include "dialogs/FinishedMsg.h"
#include "dialogs/InvMessage.h"
#include "entry/FolioEntry.h"
#include "entry/InvoiceTotals.h"
#include "entry/ItemLineRules.h"
#include "ledger/ClassColours.h"
#include "ledger/DragData.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/TextSizes.h"
#include "ledger/WindowSettings.h"
#include "sales/InvAccts.h"
#include "sales/PriceList.h"
#include "sales/PriceListUpdate.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QUrl>
#include <algorithm>

namespace vostan {

namespace {

QLabel* valueLabel(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setAccessibleName(name);
    return label;
}

QLineEdit* lineField(QWidget* parent, const QString& name, const QString& accessible)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setAccessibleName(accessible);
    return field;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption,
                    const QString& tip)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    return b;
}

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

} // namespace

Folio::Folio() : EntryForm(QStringLiteral("Folio"))
{
    setObjectName(QStringLiteral("Folio"));
    resize(700, 460);
    setMinimumSize(700, 400);

    // Header: date (from the form), number and customer.
    m_calBtn = button(this, "CalBtn", "Date", "Choose Date");
    auto* larger = new QToolButton(this);
    larger->setObjectName(QStringLiteral("UpDownArrows1Up"));
    larger->setText(QStringLiteral("\u25B2"));
    larger->setAccessibleName(QStringLiteral("Larger item text"));
    larger->setFocusPolicy(Qt::NoFocus);
    auto* smaller = new QToolButton(this);
    smaller->setObjectName(QStringLiteral("UpDownArrows1Down"));
    smaller->setText(QStringLiteral("\u25BC"));
    smaller->setAccessibleName(QStringLiteral("Smaller item text"));
    smaller->setFocusPolicy(Qt::NoFocus);
    connect(larger, &QToolButton::clicked, this, &Folio::UpDownArrows1_Up);
    connect(smaller, &QToolButton::clicked, this, &Folio::UpDownArrows1_Down);
    auto* headerRow = new QHBoxLayout;
    headerRow->addWidget(m_calBtn);
    headerRow->addStretch();
    headerRow->addWidget(larger);
    headerRow->addWidget(smaller);
    form()->addRow(headerRow);
    m_reference = addField(QStringLiteral("Reference"), QStringLiteral("Ref:"));
    m_customer = addField(QStringLiteral("Customer"), QStringLiteral("Customer:"));

    m_entry = new QTableWidget(0, ColumnCount, this);
    m_entry->setObjectName(QStringLiteral("Entry"));
    m_entry->setAccessibleName(QStringLiteral("Items"));
    m_entry->setAccessibleDescription(QStringLiteral("Folio Items"));
    m_entry->setHorizontalHeaderLabels(
        {"Date", "Qty", "Description", "Price", "Credit", "Acct", "Title", "Tx", "Invcd"});
    m_entry->setColumnHidden(Invcd, true);
    m_entry->verticalHeader()->hide();
    m_entry->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_entry->setSelectionMode(QAbstractItemView::SingleSelection);
    m_entry->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_entry->setSortingEnabled(false);
    m_entry->horizontalHeader()->setStretchLastSection(false);
    m_entry->horizontalHeader()->setSectionResizeMode(Description, QHeaderView::Stretch);
    form()->addRow(m_entry);

    // Item buttons.
    m_addItem = button(this, "BevelButton1", "+", "Add new invoice item");
    m_removeItem = button(this, "BevelButton2", "-", "Remove selected invoice item");
    m_editItem = button(this, "BevelButton3", "Edit", "Edit selected invoice item");
    m_addItem->setAccessibleName(QStringLiteral("Add item"));
    m_removeItem->setAccessibleName(QStringLiteral("Remove item"));
    m_removeItem->setEnabled(false);
    m_editItem->setEnabled(false);
    auto* itemRow = new QHBoxLayout;
    itemRow->addWidget(m_addItem);
    itemRow->addWidget(m_removeItem);
    itemRow->addWidget(m_editItem);
    itemRow->addStretch();
    m_filter = new QComboBox(this);
    m_filter->setObjectName(QStringLiteral("Filter"));
    m_filter->setAccessibleName(QStringLiteral("Calculate"));
    for (const char* kind : {"All Folio Items", "-", "To Do (Unmarked)", "Estimate", "Proposal",
                             "Quotation", "Acknowledgement", "-", "Complete (Marked)",
                             "Packing Slip", "Work Order", "-", "Invoice"}) {
        if (QLatin1String(kind) == QLatin1String("-"))
            m_filter->insertSeparator(m_filter->count());
        else
            m_filter->addItem(QString::fromLatin1(kind));
    }
    m_filter->setCurrentIndex(0);
    auto* calculate = new QLabel(QStringLiteral("Calculate:"), this);
    calculate->setBuddy(m_filter);
    itemRow->addWidget(calculate);
    itemRow->addWidget(m_filter);
    m_itemCount = valueLabel(this, "ItemCount");
    itemRow->addWidget(m_itemCount);
    form()->addRow(itemRow);

    // Totals block.
    m_totalSale = valueLabel(this, "TotalSale");
    m_totalCaption = new QLabel(QStringLiteral("Total Estimate:"), this);
    m_totalCaption->setObjectName(QStringLiteral("StaticText8"));
    form()->addRow(m_totalCaption, m_totalSale);
    m_discount = lineField(this, "Discount", "Discount percent");
    m_salesDiscount = lineField(this, "SalesDiscount", "Sales Discount");
    auto* discountRow = new QHBoxLayout;
    discountRow->addWidget(m_discount);
    discountRow->addWidget(new QLabel(QStringLiteral("%"), this));
    discountRow->addWidget(m_salesDiscount);
    form()->addRow(QStringLiteral("Sales Discount:"), discountRow);
    m_netSale = valueLabel(this, "NetSale");
    m_netCaption = new QLabel(QStringLiteral("Net Estimate:"), this);
    m_netCaption->setObjectName(QStringLiteral("StaticText10"));
    form()->addRow(m_netCaption, m_netSale);
    m_taxableSale = valueLabel(this, "TaxableSale");
    form()->addRow(QStringLiteral("Taxable Sales:"), m_taxableSale);
    m_taxName = new QLabel(QStringLiteral("Sales Tax:"), this);
    m_taxName->setObjectName(QStringLiteral("StaticText16"));
    m_tax = valueLabel(this, "Tax");
    m_salesTax = valueLabel(this, "SalesTax");
    m_salesTaxBtn = new QToolButton(this);
    m_salesTaxBtn->setObjectName(QStringLiteral("SalesTaxBtn"));
    m_salesTaxBtn->setText(QStringLiteral("Sales Tax Rates"));
    m_salesTaxBtn->setPopupMode(QToolButton::InstantPopup);
    m_salesTaxBtn->setFocusPolicy(Qt::NoFocus);
    m_salesTaxBtn->setMenu(new QMenu(m_salesTaxBtn));
    auto* taxRow = new QHBoxLayout;
    taxRow->addWidget(m_tax);
    taxRow->addWidget(new QLabel(QStringLiteral("%"), this));
    taxRow->addWidget(m_salesTax);
    taxRow->addWidget(m_salesTaxBtn);
    form()->addRow(m_taxName, taxRow);
    m_paid = lineField(this, "Paid", "Amount Paid");
    m_paid->hide();
    m_balance = valueLabel(this, "Balance");
    m_balanceCaption = new QLabel(QStringLiteral("Final Estimate:"), this);
    m_balanceCaption->setObjectName(QStringLiteral("StaticText12"));
    form()->addRow(m_balanceCaption, m_balance);

    // Job, mailing address.
    m_logo = new QLabel(this);
    m_logo->setObjectName(QStringLiteral("ImageWell1"));
    m_logo->setToolTip(QStringLiteral("Drop Logo Image"));
    m_logo->setFixedSize(128, 128);
    m_logo->setScaledContents(false);
    m_logo->setAlignment(Qt::AlignCenter);
    m_logo->setAcceptDrops(true);
    m_logo->installEventFilter(this);
    form()->addRow(m_logo);
    m_mail = new QCheckBox(QStringLiteral("Mail:"), this);
    m_mail->setObjectName(QStringLiteral("CheckBox1"));
    m_address = new QPlainTextEdit(this);
    m_address->setObjectName(QStringLiteral("AddressField"));
    m_address->setAccessibleName(QStringLiteral("Mailing address"));
    m_address->setEnabled(false);
    m_address->setTabChangesFocus(true);
    m_address->setMaximumHeight(60);
    form()->addRow(m_mail, m_address);

    // Bottom bar.
    m_acctsButton = button(this, "AcctsButton", "Accounts", "Set journal accounts");
    m_prices = button(this, "Prices", "Price List", "Choose items from inventory");
    m_timerButton = button(this, "TimerButton", "Time Start", "Start/Stop Timer");
    m_wheel = new QLabel(QStringLiteral("\u231B"), this);
    m_wheel->setObjectName(QStringLiteral("ProgressWheel1"));
    m_wheel->hide();
    m_timeField = new QLabel(this);
    m_timeField->setObjectName(QStringLiteral("TimeField"));
    m_deleteButton = button(this, "DeleteButton", "Delete", "Remove entry from journal");
    m_deleteButton->hide();
    m_printButton = button(this, "PrintButton", "Print", "Invoice selected folio items");
    m_postButton = button(this, "PostButton", "Post", "Add entry to journal");
    m_postButton->setEnabled(false);
    auto* bottom = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{m_acctsButton, m_prices, m_timerButton,
                                                      m_wheel, m_timeField})
        bottom->addWidget(w);
    bottom->addStretch();
    bottom->addWidget(m_deleteButton);
    bottom->addWidget(m_printButton);
    bottom->addWidget(m_postButton);
    form()->addRow(bottom);

    setTabOrder(m_entry, DateField());
    setTabOrder(DateField(), m_reference);
    setTabOrder(m_reference, m_customer);
    setTabOrder(m_customer, m_discount);
    setTabOrder(m_discount, m_salesDiscount);
    setTabOrder(m_salesDiscount, m_filter);
    setTabOrder(m_filter, m_mail);
    setTabOrder(m_mail, m_address);

    // Handlers.
    connect(m_entry, &QTableWidget::itemSelectionChanged, this, &Folio::Entry_Change);
    connect(m_entry, &QTableWidget::cellDoubleClicked, this, [this] { BevelButton3_Action(); });
    connect(m_entry, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if ((item->column() == Tx || item->column() == Acct) &&
            (item->flags() & Qt::ItemIsUserCheckable))
            Entry_CellAction(item->row(), item->column());
    });
    for (QLineEdit* field : {DateField(), m_reference, m_customer})
        connect(field, &QLineEdit::textChanged, this, &Folio::checkForBlanks);
    connect(m_filter, &QComboBox::currentIndexChanged, this, &Folio::Filter_Change);
    connect(m_addItem, &QPushButton::clicked, this, &Folio::BevelButton1_Action);
    connect(m_removeItem, &QPushButton::clicked, this, &Folio::BevelButton2_Action);
    connect(m_editItem, &QPushButton::clicked, this, &Folio::BevelButton3_Action);
    m_discount->installEventFilter(this);
    m_salesDiscount->installEventFilter(this);
    m_paid->installEventFilter(this);
    connect(m_salesTaxBtn->menu(), &QMenu::triggered, this,
            [this](QAction* action) { SalesTaxBtn_Action(action->data().toInt()); });
    connect(m_mail, &QCheckBox::toggled, this, &Folio::CheckBox1_Action);
    connect(m_calBtn, &QPushButton::clicked, this, &Folio::CalBtn_Action);
    connect(m_acctsButton, &QPushButton::clicked, this, &Folio::AcctsButton_Action);
    connect(m_prices, &QPushButton::clicked, this, &Folio::Prices_Action);
    connect(m_timerButton, &QPushButton::clicked, this, &Folio::TimerButton_Action);
    connect(m_postButton, &QPushButton::clicked, this, &Folio::PostButton_Action);
    connect(m_printButton, &QPushButton::clicked, this, &Folio::PrintButton_Action);
    connect(m_deleteButton, &QPushButton::clicked, this, &Folio::DeleteButton_Action);
    SalesTaxBtn_Open();
    registerMenuHandlers();
    Entry_Open();
}

// ---------------------------------------------------------------------------
// Life cycle

void Folio::Event_Open()
{
    LedgerWindow* main = LedgerWindow::current();
    if (!main || main->InvoiceAccts().isEmpty())
        return;
    m_reference->setText(nextDocumentNumber(main->data().journal(JournalKind::Folios)));
    const QStringList& rates = main->SalesTaxRates();
    if (rates.size() > 1) {
        m_taxName->setText(field(rates.first(), 1, u'-'));
        m_tax->setText(field(rates.first(), 2, u'-'));
    }
    if (!main->LogoFile().isEmpty()) {
        // A missing or unreadable file leaves the well empty.
        const QPixmap logo(main->LogoFile());
        if (!logo.isNull())
            m_logo->setPixmap(
                logo.scaled(m_logo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    m_customer->setFocus();
    setAcceptDrops(true);
}

QString Folio::askAnswer(const QString& question, const QString& explanation)
{
    InvMessage& message = InvMessage::instance();
    message.StaticText1()->setText(question);
    message.StaticText2()->setText(explanation);
    message.showModal(this);
    const QString answer = message.ButtonPressed();
    message.close();
    return answer;
}

void Folio::closeEvent(QCloseEvent* event)
{
    if (!ContentsChanged()) {
        event->accept();
        return;
    }
    bringToFront();
    const QString answer =
        editFlag
            ? askAnswer(QStringLiteral("Discard the changes made to this entry?"),
                        QStringLiteral("The original entry in the journal will not be changed."))
            : askAnswer(QStringLiteral("Do you wish to discard this entry?"),
                        QStringLiteral("This information will be permanently lost."));
    if (answer == u"Cancel") {
        if (App* app = App::running())
            app->stopClosing = true;
        event->ignore();
        return;
    }
    event->accept();
}

void Folio::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        BevelButton1_Action();
        return;
    }
    EntryForm::keyPressEvent(event);
}

bool Folio::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_logo) {
        if (event->type() == QEvent::DragEnter) {
            auto* enter = static_cast<QDragEnterEvent*>(event);
            const QMimeData* data = enter->mimeData();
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
        if (watched == m_discount)
            Discount_LostFocus();
        else if (watched == m_salesDiscount)
            SalesDiscount_LostFocus();
        else if (watched == m_paid)
            Paid_LostFocus();
    }
    return EntryForm::eventFilter(watched, event);
}

void Folio::registerMenuHandlers()
{
    // Every handler leaves the command unconsumed, as the application has
    // none of its own for these items.
    const auto on = [this](const char* item, std::function<void()> action) {
        addMenuHandler(QString::fromLatin1(item), [action] {
            action();
            return false;
        });
    };
    on("FileClose", [this] { close(); });
    on("FileSave", [] {
        if (LedgerWindow* main = LedgerWindow::current())
            main->SaveFile(main->title(), false);
    });
    on("FileSaveAs", [] {
        if (LedgerWindow* main = LedgerWindow::current())
            main->SaveFile(main->title(), true);
    });
    on("LedgerChart", [] {
        if (LedgerWindow* main = LedgerWindow::current())
            main->chartEditor();
    });
    on("FilePageSetup", [] { App::instance().PgSetup(); });
    on("LedgerPrices", [this] { Prices_Action(); });
    on("LedgerInfo", [] {
        if (LedgerWindow* main = LedgerWindow::current())
            main->runMenuHandler(QStringLiteral("LedgerInfo"));
    });
    on("LedgerJobList", [] {
        if (LedgerWindow* main = LedgerWindow::current())
            main->runMenuHandler(QStringLiteral("LedgerJobList"));
    });
}

void Folio::EnableMenuItems()
{
    const auto enable = [](const char* name, bool state = true) {
        if (QAction* item = Menu::instance().item(QString::fromLatin1(name)))
            item->setEnabled(state);
    };
    enable("FileClose");
    LedgerWindow* main = LedgerWindow::current();
    enable("FileSave", main && main->ContentsChanged());
    enable("FileSaveAs");
    enable("FilePageSetup", m_printButton->isEnabled());
    enable("FilePrint", m_printButton->isEnabled());
    enable("LedgerInfo");
    enable("LedgerChart");
    enable("LedgerJobList");
    enable("LedgerPrices");
}

void Folio::paintRows()
{
    const QStringList colours =
        App::running() ? App::running()->transactionColors : QStringList{QString()};
    const bool dark = palette().color(QPalette::Window).lightness() < 128;
    const int count = m_entry->rowCount();
    const QSignalBlocker quiet(m_entry);
    for (int row = 0; row < count; ++row) {
        const std::optional<QColor> fill =
            journalCellFill(colours, row, count, cellText(m_entry, row, Acct));
        for (int column = 0; column < ColumnCount; ++column) {
            QTableWidgetItem* item = m_entry->item(row, column);
            if (!item)
                m_entry->setItem(row, column, item = new QTableWidgetItem);
            if (column == Tx && !(item->flags() & Qt::ItemIsUserCheckable)) {
                // Every item shows its taxable box, ticked or not.
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
            }
            item->setBackground(fill ? QBrush(*fill) : QBrush(Qt::white));
            // The rows are light in either appearance, so their text is
            // black in the dark one.
            item->setForeground(dark ? QBrush(Qt::black) : QBrush());
        }
    }
}

// ---------------------------------------------------------------------------
// Item list

void Folio::Filter_Change()
{
    FolioKindTexts texts;
    if (folioKindTexts(m_filter->currentText(), texts)) {
        printdocname = texts.docName;
        m_printButton->setText(texts.button);
        m_printButton->setToolTip(texts.tip);
        m_totalCaption->setText(texts.total);
        m_netCaption->setText(texts.net);
        m_balanceCaption->setText(texts.balance);
    }
    totalInvoice();
}

void Folio::PrintButton_Action()
{
    if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    if (m_printButton->text() != u"Invoice")
        return;
    if (Invoice* open = Invoice::current()) {
        open->close();
        if (Invoice::current() && Invoice::current()->isVisible())
            return; // the user kept the open invoice
    }
    Invoice& invoice = Invoice::instance();
    QTableWidget* lines = invoice.Entry();
    QList<int> billed;
    for (int row = 0; row < m_entry->rowCount(); ++row) {
        if (!cellChecked(m_entry, row, Acct) || !cellText(m_entry, row, Invcd).isEmpty())
            continue;
        billed.append(row);
        const int line = lines->rowCount();
        lines->insertRow(line);
        const QList<QPair<int, int>> copies = {
            {Invoice::Qty, Qty},       {Invoice::Description, Description},
            {Invoice::Price, Price},   {Invoice::Credit, Credit},
            {Invoice::Acct, Acct},     {Invoice::Title, Title},
            {Invoice::FolioDate, Date}};
        for (const auto& [to, from] : copies)
            lines->setItem(line, to, new QTableWidgetItem(cellText(m_entry, row, from)));
        invoice.isTaxable();
    }
    invoice.DateField()->setText(DateField()->text());
    invoice.Customer()->setText(m_customer->text());
    invoice.Discount()->setText(m_discount->text());
    invoice.StaticText16()->setText(m_taxName->text());
    invoice.Tax()->setText(m_tax->text());
    if (!m_address->toPlainText().isEmpty()) {
        invoice.CheckBox1()->setChecked(true);
        invoice.AddressField()->setEnabled(true);
        invoice.AddressField()->setPlainText(m_address->toPlainText());
    }
    invoice.JobRef()->setText(m_reference->text());
    invoice.AcctsButton()->setEnabled(false);
    invoice.TimerButton()->setEnabled(true);
    invoice.PrintButton()->setEnabled(true);
    invoice.PostButton()->setEnabled(true);
    invoice.DeleteButton()->show();
    invoice.totalInvoice();
    invoice.setContentsChanged(true);
    invoice.bringToFront();
    invoice.postInvoice();
    // Not posted (the user kept an invoice of the same date and number):
    // the items stay unbilled and the folio as it is.
    if (invoice.ContentsChanged())
        return;
    invoice.PostButton()->setText(QStringLiteral("Replace"));
    invoice.editFlag = true;
    invoice.postDate = invoice.DateField()->text();
    invoice.postRef = invoice.Reference()->text();
    const QString number = invoice.Reference()->text();
    for (int row : billed) {
        if (QTableWidgetItem* cell = m_entry->item(row, Invcd))
            cell->setText(number);
        else
            m_entry->setItem(row, Invcd, new QTableWidgetItem(number));
    }
    postfolio();
}

void Folio::Entry_Change()
{
    const bool selected = !m_entry->selectionModel()->selectedRows().isEmpty();
    m_removeItem->setEnabled(selected);
    m_editItem->setEnabled(selected);
}

void Folio::itemLineWritten()
{
    m_paid->setText(QStringLiteral("0.00"));
    totalInvoice();
    checkForBlanks();
    setContentsChanged(true);
}

void Folio::BevelButton1_Action()
{
    FolioEntry::addItem(*this);
}

void Folio::BevelButton3_Action()
{
    const QModelIndexList rows = m_entry->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    const int row = rows.first().row();
    if (!cellText(m_entry, row, Invcd).isEmpty()) {
        FinishedMsg& message = FinishedMsg::instance();
        message.StaticText1()->setText(QStringLiteral("This folio item has been invoiced."));
        message.StaticText2()->setText(
            QStringLiteral("To edit this item, close the folio and open it's invoice, instead."));
        message.showModal(this);
        message.close();
        return;
    }
    FolioEntry::changeItem(*this, row);
}

void Folio::BevelButton2_Action()
{
    if (m_entry->selectionModel()->selectedRows().isEmpty())
        return;
    DeleteRecord& question = DeleteRecord::instance();
    question.StaticText1()->setText(QStringLiteral("Delete the selected item?"));
    question.StaticText2()->setText(
        QStringLiteral("Deleting this item will remove it from this folio."));
    question.showModal(this);
    if (question.ButtonPressed() == u"Delete") {
        const QModelIndexList rows = m_entry->selectionModel()->selectedRows();
        if (!rows.isEmpty())
            m_entry->removeRow(rows.first().row());
        totalInvoice();
        checkForBlanks();
    }
    question.close();
}

void Folio::Entry_CellAction(int row, int column)
{
    if (column == Tx) {
        const QString account = cellText(m_entry, row, Acct);
        const bool taxable = cellChecked(m_entry, row, Tx);
        App::instance().isChartOpen();
        ChartModel& chart = Chart::instance().accounts();
        const int chartRow = chart.find(account);
        if (chartRow >= 0)
            chart.setTaxable(chartRow, taxable);
    } else if (column == Acct) {
        if (cellText(m_entry, row, Invcd).isEmpty()) {
            DateField()->setText(shortDate(QDate::currentDate()));
        } else if (QTableWidgetItem* done = m_entry->item(row, Acct)) {
            // An invoiced item stays done.
            const QSignalBlocker quiet(m_entry);
            done->setCheckState(Qt::Checked);
        }
    }
    totalInvoice();
    setContentsChanged(true);
}

// ---------------------------------------------------------------------------
// Totals

void Folio::totalInvoice()
{
    if (printdocname.isEmpty())
        printdocname = m_filter->currentText();
    const int kind = m_filter->currentIndex();
    TotalsInput input;
    input.folio = true;
    QString lastDate;
    {
        // Every item shows its done mark as the Acct cell's check box.
        const QSignalBlocker quiet(m_entry);
        for (int row = 0; row < m_entry->rowCount(); ++row) {
            QTableWidgetItem* account = m_entry->item(row, Acct);
            if (!account) {
                account = new QTableWidgetItem;
                m_entry->setItem(row, Acct, account);
            }
            if (!(account->flags() & Qt::ItemIsUserCheckable)) {
                account->setFlags(account->flags() | Qt::ItemIsUserCheckable);
                account->setCheckState(account->checkState());
            }
        }
    }
    for (int row = 0; row < m_entry->rowCount(); ++row) {
        if (!folioItemCounted(kind, !cellText(m_entry, row, Invcd).isEmpty(),
                              cellChecked(m_entry, row, Acct)))
            continue;
        input.items.append({cellText(m_entry, row, Credit), cellChecked(m_entry, row, Tx)});
        lastDate = cellText(m_entry, row, Date);
    }
    if (!input.items.isEmpty())
        DateField()->setText(lastDate);
    input.discountPercent = m_discount->text();
    input.taxRate = m_tax->text();
    input.paid = m_paid->text();
    const TotalsTexts totals = computeTotals(input);
    m_itemCount->setText(totals.itemCount);
    m_totalSale->setText(totals.totalSale);
    m_salesDiscount->setText(totals.salesDiscount);
    m_netSale->setText(totals.netSale);
    m_taxableSale->setText(totals.taxableSale);
    m_salesTax->setText(totals.salesTax);
    m_paid->setText(QStringLiteral("0.00"));
    m_balance->setText(totals.balance);
    paintRows();
    m_printButton->setEnabled(kind == 7 || totals.totalSale != u"0.00");
}

void Folio::isTaxable()
{
    const int last = m_entry->rowCount() - 1;
    if (last < 0)
        return;
    App::instance().isChartOpen();
    const ChartModel& chart = Chart::instance().accounts();
    const int chartRow = chart.find(cellText(m_entry, last, Acct));
    if (chartRow < 0 || !chart.row(chartRow).taxable)
        return;
    QTableWidgetItem* mark = m_entry->item(last, Tx);
    if (!mark) {
        mark = new QTableWidgetItem;
        m_entry->setItem(last, Tx, mark);
    }
    mark->setFlags(mark->flags() | Qt::ItemIsUserCheckable);
    const QSignalBlocker quiet(m_entry);
    mark->setCheckState(Qt::Checked);
}

void Folio::Discount_LostFocus()
{
    if (!m_discount->text().isEmpty())
        m_discount->setText(discountPercentText(m_discount->text()));
    totalInvoice();
}

void Folio::SalesDiscount_LostFocus()
{
    if (!m_salesDiscount->text().isEmpty()) {
        m_salesDiscount->setText(typedAmountText(m_salesDiscount->text()));
        m_discount->setText(percentFromAmount(m_salesDiscount->text(), m_totalSale->text()));
    }
    totalInvoice();
}

void Folio::Paid_LostFocus()
{
    if (!m_paid->text().isEmpty())
        m_paid->setText(typedAmountText(m_paid->text()));
    totalInvoice();
}

void Folio::SalesTaxBtn_Open()
{
    QMenu* menu = m_salesTaxBtn->menu();
    menu->clear();
    const LedgerWindow* main = LedgerWindow::current();
    if (!main)
        return;
    const QStringList& rates = main->data().SalesTaxRates;
    for (int i = 0; i < rates.size(); ++i)
        menu->addAction(rates.at(i))->setData(i);
}

void Folio::SalesTaxBtn_Action(int index)
{
    // The chosen row's own text, so that a rate list changed since the menu
    // was built cannot put another entry's rate on the invoice.
    const QList<QAction*> actions = m_salesTaxBtn->menu()->actions();
    if (index < 0 || index >= actions.size())
        return;
    const QString entry = actions.at(index)->text();
    m_taxName->setText(field(entry, 1, u'-'));
    m_tax->setText(field(entry, 2, u'-'));
    totalInvoice();
}

// ---------------------------------------------------------------------------
// Header

void Folio::CheckBox1_Action()
{
    if (!m_mail->isChecked()) {
        m_address->clear();
        m_address->setEnabled(false);
        return;
    }
    m_address->setEnabled(true);
    const LedgerWindow* main = LedgerWindow::current();
    const QString address = main ? lastMailingAddress(main->data().journal(JournalKind::Folios),
                                                      m_customer->text(), 11, 12, 12)
                                 : QString();
    m_address->setPlainText(QString(address).replace(u'\r', u'\n'));
}

void Folio::enterDropItem()
{
    App* app = App::running();
    if (!app)
        return;
    const QString text = app->aDropItem;
    app->aDropItem.clear();
    if (const std::optional<PriceListDrop> item = priceListDrop(text)) {
        bringToFront();
        FolioEntry::addPriceListItem(*this, item->product, item->price, item->incomeAccount);
    } else if (sameText(field(text, 1, u'\t'), u"fromPurchase")) {
        bringToFront();
        FolioEntry::addPurchaseLine(*this, field(text, 2, u'\t'), field(text, 3, u'\t'),
                                    field(text, 4, u'\t'));
    }
    checkForBlanks();
}

bool Folio::ImageWell1_DropObject(const QMimeData* item)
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
    if (!item->hasUrls() || item->urls().isEmpty() || !item->urls().first().isLocalFile())
        return false;
    const QString file = item->urls().first().toLocalFile();
    const QPixmap picture(file);
    if (picture.isNull())
        return false; // not a picture: the logo stays as it was
    show(picture);
    if (LedgerWindow* main = LedgerWindow::current()) {
        main->LogoFile() = file;
        main->setContentsChanged(true);
        main->saveIndication();
    }
    return true;
}

void Folio::Entry_Open()
{
    if (App* app = App::running(); app && !app->df.isEmpty()) {
        QFont named = m_entry->font();
        named.setFamily(app->df);
        m_entry->setFont(named);
    }
    const LedgerWindow* main = LedgerWindow::current();
    if (main && !main->windowSettings().isEmpty())
        setTextSize(windowSettingsTextSize(main->windowSettings()));
}

void Folio::setTextSize(int size)
{
    // Text of no size cannot be read; the arrows stop at 1.
    m_textSize = std::max(1, size);
    m_entry->setFont(fontOfSize(m_entry->font(), m_textSize));
    m_entry->verticalHeader()->setMinimumSectionSize(0);
    m_entry->verticalHeader()->setDefaultSectionSize(std::max(1, formListRowHeight(m_textSize)));
    update();
}

void Folio::UpDownArrows1_Up()
{
    setTextSize(m_textSize + 2);
}

void Folio::UpDownArrows1_Down()
{
    setTextSize(m_textSize - 2);
}

void Folio::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const bool dark = palette().color(QPalette::Window).lightness() < 128;
    const QColor band = dark ? QColor(95, 103, 103) : QColor(178, 196, 194);
    painter.fillRect(QRect(0, height() - 25, width(), 25), band);
    painter.fillRect(QRect(0, 0, width(), 55), band);
    EntryForm::paintEvent(event);
}

void Folio::CalBtn_Action()
{
    DateField()->setText(App::instance().showCalendar(DateField()->text()));
}

void Folio::dragEnterEvent(QDragEnterEvent* event)
{
    // Only drags of this program's windows are taken, once the window
    // accepts drops at all.
    if (acceptDrops() && isOwnDrag(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void Folio::dropEvent(QDropEvent* event)
{
    if (Event_DropObject(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

bool Folio::Event_DropObject(const QMimeData* item)
{
    if (!isOwnDrag(item))
        return false;
    // The item dialog opens once the drop is over, not inside it.
    QMetaObject::invokeMethod(this, &Folio::enterDropItem, Qt::QueuedConnection);
    return true;
}

// ---------------------------------------------------------------------------
// Commands

void Folio::checkForBlanks()
{
    if (m_entry->rowCount() > 0) {
        const bool complete = !DateField()->text().isEmpty() && !m_reference->text().isEmpty() &&
                              !m_customer->text().isEmpty();
        m_printButton->setEnabled(complete);
        m_postButton->setEnabled(complete);
    }
}

void Folio::AcctsButton_Action()
{
    InvAccts& accounts = InvAccts::instance();
    accounts.show();
    accounts.raise();
}

void Folio::Prices_Action()
{
    LedgerWindow* main = LedgerWindow::current();
    if (!main || !main->loadPriceList())
        return;
    PriceList& window = PriceList::instance();
    window.show();
    window.raise();
}

void Folio::TimerButton_Action()
{
    const QDateTime now = QDateTime::currentDateTime();
    const double seconds = static_cast<double>(now.toSecsSinceEpoch());
    if (!m_wheel->isVisible() && !m_wheel->property("running").toBool()) {
        timerseconds = seconds;
        m_timeField->setText(QStringLiteral("Began: ") +
                             QLocale().toString(now.time(), QLocale::ShortFormat));
        m_wheel->setProperty("running", true);
        m_wheel->show();
        m_timerButton->setText(QStringLiteral("Time Stop"));
        return;
    }
    const auto elapsed = static_cast<qint64>(seconds - timerseconds);
    m_timeField->clear();
    m_wheel->setProperty("running", false);
    m_wheel->hide();
    m_timerButton->setText(QStringLiteral("Time Start"));
    FolioEntry::addClockHours(*this, elapsed);
}

void Folio::PostButton_Action()
{
    LedgerWindow* main = LedgerWindow::current();
    if (!main)
        return;
    if (main->InvoiceAccts().isEmpty()) {
        FindMessage& message = FindMessage::instance();
        message.StaticText1()->setText(
            QStringLiteral("Invoice accounts need to be reserved before folios can be posted."));
        message.StaticText2()->setText(QStringLiteral("Please set the invoice accounts now."));
        message.showModal(this);
        message.close();
        InvAccts::instance().showModal();
        unsetCursor();
        return;
    }
    postfolio();
    close();
    unsetCursor();
}

void Folio::DeleteButton_Action()
{
    InvMessage& message = InvMessage::instance();
    message.StaticText1()->setText(QStringLiteral("Delete this folio?"));
    message.StaticText2()->setText(
        QStringLiteral("This entire folio and all of its items will be be removed."));
    message.showModal(this);
    const bool ok = message.ButtonPressed() == u"OK";
    message.close();
    if (!ok)
        return;
    postDate = DateField()->text();
    postRef = m_reference->text();
    deleteEntry();
    close();
}

void Folio::deleteEntry()
{
    LedgerWindow* main = LedgerWindow::current();
    if (!main)
        return;
    Database& ledger = main->ledger();
    removePostedFolio(main->data().journal(JournalKind::Folios), postRef,
                      [&](const JournalRow& row) {
                          vostan::deleteProduct(ledger, row.cell(Col::Description),
                                                row.cell(Col::Acct), row.cell(Col::Jnl));
                      });
    setContentsChanged(false);
    main->setContentsChanged(true);
    main->saveIndication();
}

InvoiceDocument Folio::document() const
{
    InvoiceDocument doc;
    doc.date = DateField()->text();
    doc.reference = m_reference->text();
    doc.customer = m_customer->text();
    doc.discountPercent = m_discount->text();
    doc.salesDiscount = m_salesDiscount->text();
    doc.taxName = m_taxName->text();
    doc.taxRate = m_tax->text();
    doc.salesTax = m_salesTax->text();
    doc.taxableSale = m_taxableSale->text();
    doc.paid = m_paid->text();
    doc.balance = m_balance->text();
    doc.address = m_address->toPlainText().replace(u'\n', u'\r');
    for (int row = 0; row < m_entry->rowCount(); ++row)
        doc.lines.append({cellText(m_entry, row, Qty), cellText(m_entry, row, Description),
                          cellText(m_entry, row, Price), cellText(m_entry, row, Credit),
                          cellText(m_entry, row, Acct), cellText(m_entry, row, Title),
                          cellChecked(m_entry, row, Tx), QString(), cellText(m_entry, row, Date),
                          cellChecked(m_entry, row, Acct), cellText(m_entry, row, Invcd)});
    return doc;
}

void Folio::postfolio()
{
    // The totals posted are those of the items neither done nor invoiced.
    m_filter->setCurrentIndex(7);
    LedgerWindow* main = LedgerWindow::current();
    if (!main)
        return;
    if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    totalInvoice();
    const InvoiceDocument doc = document();
    JournalModel& folios = main->data().journal(JournalKind::Folios);

    bool replacement = false;
    if (m_postButton->text() == u"Replace") {
        replacement = true;
    } else if (m_postButton->text() == u"Post") {
        const bool exists =
            std::any_of(folios.rows().begin(), folios.rows().end(), [&](const JournalRow& row) {
                return sameText(row.cell(Col::Ref), doc.reference);
            });
        if (exists) {
            if (askAnswer(QStringLiteral("This folio already exists."),
                          QStringLiteral("Do you wish to replace it with this one?")) != u"OK")
                return;
            replacement = true;
        }
    } else {
        return;
    }

    setCursor(Qt::WaitCursor);
    Database& ledger = main->ledger();
    int index = folios.rowCount();
    if (replacement) {
        const int where = removePostedFolio(
            folios, editFlag ? postRef : doc.reference, [&](const JournalRow& row) {
                vostan::deleteProduct(ledger, row.cell(Col::Description), row.cell(Col::Acct),
                                      row.cell(Col::Jnl));
            });
        index = where >= 0 ? where : folios.rowCount();
    }
    App::instance().isChartOpen();
    const ChartModel& chart = Chart::instance().accounts();
    auto titleOf = [&chart](const QString& account) {
        QString title;
        for (const ChartRow& row : chart.rows())
            if (sameText(row.account, account))
                title = row.title;
        return title;
    };
    std::vector<JournalRow> rows = folioRows(doc, main->InvoiceAccts(), titleOf);
    const auto items =
        std::count_if(doc.lines.begin(), doc.lines.end(),
                      [](const InvoiceLine& line) { return line.invoiced.isEmpty(); });
    for (qsizetype i = 0; i < items; ++i)
        vostan::aProduct(ledger, rows[static_cast<size_t>(i)].cell(Col::Description),
                         rows[static_cast<size_t>(i)].cell(Col::Acct),
                         rows[static_cast<size_t>(i)].cell(Col::Jnl));
    for (JournalRow& row : rows)
        folios.insertRow(index++, std::move(row));

    main->setContentsChanged(true);
    main->saveIndication();
    if (PriceList* prices = PriceList::current(); prices && prices->isVisible())
        main->loadPriceList();
    m_postButton->setEnabled(false);
    setContentsChanged(false);
    unsetCursor();
}

} // namespace vostan
