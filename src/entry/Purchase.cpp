/*
 * Runs the purchase window on top of the shared sales form: the constructor rewords, hides and
 * rewires the form's controls, and opening or loading a posted entry fills them. The controls
 * themselves hold the purchase, and purchaseDocument() reads them into one structure that
 * totalling, posting and printing work from. Totals therefore have to be on the labels before a
 * document is taken for posting. The inherited editFlag, postDate and postRef tell which posted
 * entry is loaded, and replacing and deleting go by them, not by what the fields show.
 */
#include "entry/Purchase.h"

#include "app/App.h"
#include "app/MainWindowHost.h"
#include "app/Pictures.h"
#include "books/OpenBooks.h"
#include "core/Text.h"
#include "dialogs/FindMessage.h"
#include "entry/InvEntry.h"
#include "entry/InvoicePosting.h"
#include "entry/ItemLineRules.h"
#include "entry/PurchAccts.h"
#include "entry/PurchEntry.h"
#include "entry/PurchaseOrderPrinter.h"
#include "ledger/DragData.h"

#include <QApplication>
#include <QCheckBox>
#include <QDrag>
#include <QDragEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolButton>

namespace vostan {

namespace {

SalesForm::ItemColumns purchaseColumns()
{
    // Headings and widths run in the order of Purchase::Column, eight of each, because cells are
    // written and read by those enumerators. A new column has to go into the enum and both lists
    // at the same place.
    return {{"Qty", "Description", "Price", "Debit", "Acct", "Title", "Tx", "JobRef"},
            {9, 30, 10, 15, 7, 15, 4, 10},
            Purchase::Acct,
            Purchase::Tx,
            Purchase::Debit,
            {Purchase::Price, Purchase::Debit},
            Purchase::Acct};
}

SalesForm::FormWords purchaseWords()
{
    return {QStringLiteral("purchase"),
            QStringLiteral("Purchase accounts need to be reserved before purchases can be posted."),
            QStringLiteral("Delete this purchase?"),
            QStringLiteral("This entire purchase and all of its items will be be removed."),
            QStringLiteral("Purchase Items"),
            JournalKind::Purchases,
            11,
            12};
}

// The Purchases columns of a posted address.
constexpr int kStreet = 11;
constexpr int kCity = 12;

} // namespace

// The base constructor has already made the controls, so the body may use its members directly and
// has only to adapt them.
Purchase::Purchase() : SalesForm(QStringLiteral("Purchase"), purchaseColumns(), purchaseWords())
{
    setObjectName(QStringLiteral("Purchase"));

    // The purchase's own words.
    const auto caption = [this](const char* name, const QString& text) {
        // Labels are reached by object name; a name that is not found is passed over.
        if (auto* label = findChild<QLabel*>(QString::fromLatin1(name)))
            label->setText(text);
    };
    caption("StaticText14", QStringLiteral("Supplier:"));
    caption("StaticText6", QStringLiteral("Purchases Discount:"));
    caption("StaticText13", QStringLiteral("Taxable Purchases:"));
    m_totalCaption->setText(QStringLiteral("Total Purchase:"));
    m_netCaption->setText(QStringLiteral("Net Purchase:"));
    m_taxName->setText(QStringLiteral("Purchases Tax:"));
    m_paidCaption->setText(QStringLiteral("Amount Paid:"));
    m_customer->setAccessibleName(QStringLiteral("Supplier"));
    m_discount->setAccessibleName(QStringLiteral("Purchases Discount percent"));
    m_salesDiscount->setAccessibleName(QStringLiteral("Purchases Discount"));
    m_totalSale->setAccessibleName(QStringLiteral("Total Purchase"));
    m_netSale->setAccessibleName(QStringLiteral("Net Purchase"));
    m_taxableSale->setAccessibleName(QStringLiteral("Taxable Purchases"));
    m_tax->setAccessibleName(QStringLiteral("Purchases tax rate"));
    m_salesTax->setAccessibleName(QStringLiteral("Purchases Tax"));
    m_addItem->setToolTip(QStringLiteral("Add new purchase item"));
    m_removeItem->setToolTip(QStringLiteral("Remove selected puchase item"));
    m_editItem->setToolTip(QStringLiteral("Edit selected purchase item"));

    // A purchase has no job of its own (each line has one) and no time
    // clock; its tax line shows only when the ledger uses VAT.
    for (QWidget* w : std::initializer_list<QWidget*>{m_jobBtn, m_jobRef, m_timerButton, m_wheel,
                                                      m_timeField, m_salesTaxBtn, m_taxName, m_tax,
                                                      StaticText15(), m_salesTax})
        if (w)
            w->hide();

    // Posting, the accounts and the address are the purchase's own.
    disconnect(m_postButton, &QPushButton::clicked, this, nullptr);
    disconnect(m_acctsButton, &QPushButton::clicked, this, nullptr);
    disconnect(m_mail, &QCheckBox::toggled, this, nullptr);
    // These connections must come after the disconnects. A disconnect with a null slot cuts every
    // link from that signal to this form, so handlers connected earlier would be lost with the
    // base's.
    connect(m_postButton, &QPushButton::clicked, this, &Purchase::PostButton_Action);
    connect(m_acctsButton, &QPushButton::clicked, this, &Purchase::PurchAcctsButton_Action);
    connect(m_mail, &QCheckBox::toggled, this, &Purchase::MailBox_Action);
    connect(m_printButton, &QPushButton::clicked, this, &Purchase::PrintButton_Action);
    addMenuHandler(QStringLiteral("FilePrint"), [this] {
        printOrder();
        return false;
    });
}

QLabel* Purchase::StaticText15() const
{
    // Looked up at each call and null when there is no such label, which is why the loops that
    // take it test the pointer.
    return findChild<QLabel*>(QStringLiteral("StaticText15"));
}

// ---------------------------------------------------------------------------
// Life cycle

void Purchase::Event_Open()
{
    // Runs before the form is first shown. Without an open ledger or purchase accounts it stops
    // here, so no number is proposed and the tax row stays hidden.
    const LedgerData* books = openBooks();
    if (!books || books->PurchaseAccts.isEmpty())
        return;
    if (!books->LogoFile.isEmpty()) {
        // A missing or unreadable file leaves the well empty.
        const QPixmap logo = QPixmap::fromImage(pictureFile(books->LogoFile));
        // The logo is fitted into the well with its proportions kept: 400 by 200 in a well of 100
        // by 100 becomes 100 by 50.
        if (!logo.isNull())
            m_logo->setPixmap(
                logo.scaled(m_logo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    // The highest number of the journal, plus one: a sorted journal or a
    // late entry never proposes a number in use.
    m_reference->setText(nextDocumentNumber(books->journal(JournalKind::Purchases)));
    // The eighth TAB field of the invoice accounts switches the tax row on.
    if (sameText(field(books->InvoiceAccts, 8, kTab), u"VATon")) {
        const QStringList& rates = books->SalesTaxRates;
        if (rates.size() > 1) {
            // The first rate of the list is proposed, split at the dash: an entry GST-7 would give
            // the name GST and the rate 7.
            m_taxName->setText(field(rates.first(), 1, u'-'));
            m_tax->setText(field(rates.first(), 2, u'-'));
        }
        // Undoes the hiding done in the constructor for the five tax controls; the job and clock
        // controls stay hidden.
        for (QWidget* w : std::initializer_list<QWidget*>{m_salesTaxBtn, m_taxName, m_tax,
                                                          StaticText15(), m_salesTax})
            if (w)
                w->show();
    }
    m_customer->setFocus();
    setAcceptDrops(true);
}

bool Purchase::event(QEvent* event)
{
    // Closing the item dialog or returning from another window activates this one, so Post and
    // Print catch up with whatever changed meanwhile. The event still goes on to the base.
    if (event->type() == QEvent::WindowActivate)
        checkForBlanks();
    return SalesForm::event(event);
}

void Purchase::showPosted(const QString& date, const QString& reference)
{
    // Must be asked before instance(), which would make a window. Loading into an open one would
    // mix two purchases, since loadPosted() appends its rows to those already in the list.
    if (Purchase* open = current()) {
        open->bringToFront();
        return;
    }
    LedgerData* books = openBooks();
    if (!books)
        return;
    Purchase& form = instance();
    // Reaching a new form runs Event_Open(), which proposes the next free number, so the posted
    // entry is loaded after that.
    form.loadPosted(reopenedPurchase(*books, date, reference));
    if (MainWindowHost* main = MainWindowHost::current())
        main->clearJournalSelection(JournalKind::Purchases);
    form.bringToFront();
}

void Purchase::loadPosted(const PurchaseDocument& posted)
{
    {
        // Keeps the list from signalling while rows are half filled. The inner block ends the
        // silence before showPostedEntry() runs.
        const QSignalBlocker quiet(m_entry);
        for (const PurchaseLine& line : posted.lines) {
            const int row = m_entry->rowCount();
            m_entry->insertRow(row);
            // The cells stand in Column order and must number ColumnCount, as the loop below
            // indexes them by column. The Tx cell starts blank and gets its tick from
            // markTaxable().
            const QStringList cells = {line.qty,     line.description, line.price, line.debit,
                                       line.account, line.title,       QString(),  line.jobRef};
            for (int column = 0; column < ColumnCount; ++column)
                m_entry->setItem(row, column, new QTableWidgetItem(cells.at(column)));
            // Mended: each line was ticked from its account's chart mark.
            if (line.taxable)
                markTaxable(row);
        }
    }
    // The base takes the header in the invoice's shape, so the supplier travels as the customer.
    // Its lines stay empty because the rows are already in the list.
    InvoiceDocument header;
    header.date = posted.date;
    header.reference = posted.reference;
    header.customer = posted.supplier;
    header.paid = posted.paid;
    header.balance = posted.balance;
    header.discountPercent = posted.discountPercent;
    header.salesDiscount = posted.salesDiscount;
    header.taxName = posted.taxName;
    header.taxRate = posted.taxRate;
    header.salesTax = posted.salesTax;
    header.address = posted.address;
    showPostedEntry(header);
}

// ---------------------------------------------------------------------------
// Item list

void Purchase::BevelButton1_Action()
{
    PurchEntry::addLine(*this);
}

void Purchase::BevelButton3_Action()
{
    // One row is changed at a time: of several selected rows, the first the selection model
    // returns is opened. With none selected nothing happens.
    const QModelIndexList rows = m_entry->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    PurchEntry::changeLine(*this, rows.first().row());
}

void Purchase::addPriceListItem(const PriceListDrop& item)
{
    InvEntry::addPriceListItem(*this, ItemForm::Purchase, item);
}

void Purchase::takeDrop(const QString&)
{
    // Only price-list products open a line here; any other drag is taken
    // and does nothing.
}

void Purchase::addClockHours(qint64)
{
    // The purchase has no time clock.
}

QString Purchase::Entry_DragRow(int row)
{
    // Split at TAB, the text gives the mark in field 1, the date in 2, the quantity in 3 and the
    // description in 4.
    const QString text = QStringLiteral("fromPurchase") + kTab + DateField()->text() + kTab +
                         cellText(m_entry, row, Qty) + kTab + cellText(m_entry, row, Description);
    if (App* app = App::running())
        app->aDropItem = text;
    return text;
}

void Purchase::startRowDrag(int row)
{
    // The row's text has to be in App.aDropItem before the drag starts, because the mime data made
    // below is given just the mark "fromPurchase".
    Entry_DragRow(row);
    m_entry->selectRow(row);
    // Dropped within the list the row moves; dropped on a folio it becomes
    // one of its items.
    QDrag drag(m_entry);
    drag.setMimeData(makeDragData(QStringLiteral("fromPurchase")));
    drag.exec(Qt::CopyAction | Qt::MoveAction);
    // exec() returns once the drag has ended, so the text is not taken away while a target may
    // still need it.
    setDropItem(QString());
}

bool Purchase::eventFilter(QObject* watched, QEvent* event)
{
    // The table's mouse and drag events arrive at its viewport, not at the table widget itself.
    if (watched == m_entry->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            m_pressAt = mouse->position().toPoint();
            // rowAt() gives -1 below the last row, so a press on empty space can start no drag.
            m_pressRow = m_entry->rowAt(m_pressAt.y());
            break;
        }
        case QEvent::MouseMove: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // The distance is the sum of both directions: with a start distance of 10, moving 6
            // across and 4 down is enough. Smaller movements stay an ordinary click.
            if ((mouse->buttons() & Qt::LeftButton) && m_pressRow >= 0 &&
                (mouse->position().toPoint() - m_pressAt).manhattanLength() >=
                    QApplication::startDragDistance()) {
                const int row = m_pressRow;
                // Forgotten before the drag runs, so that further moves of the same press do not
                // start a second one.
                m_pressRow = -1;
                startRowDrag(row);
                return true;
            }
            break;
        }
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // The list takes its own rows back, to move them.
            auto* drag = static_cast<QDropEvent*>(event);
            // The source is the m_entry handed to QDrag in startRowDrag(). Drags from elsewhere
            // fall through to the base.
            if (drag->source() == m_entry) {
                drag->acceptProposedAction();
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return SalesForm::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Totals

PurchaseDocument Purchase::purchaseDocument() const
{
    // Amounts are copied as the text on the controls, neither parsed nor recalculated, so the
    // totals here are as old as the last showTotals().
    PurchaseDocument doc;
    doc.date = DateField()->text();
    doc.reference = m_reference->text();
    doc.supplier = m_customer->text();
    // Address lines are parted by a carriage return in the document and by a line feed in the edit
    // box; MailBox_Action() turns them back.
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

InvoiceDocument Purchase::document() const
{
    // Gives the purchase in the shape the base works with. The line's job is not passed on, and
    // the last four line fields are left empty or false.
    InvoiceDocument doc = documentHeader();
    for (const PurchaseLine& line : purchaseDocument().lines)
        doc.lines.append({line.qty, line.description, line.price, line.debit, line.account,
                          line.title, line.taxable, QString(), QString(), false, QString()});
    return doc;
}

TotalsInput Purchase::totalsInput() const
{
    return purchaseTotalsInput(purchaseDocument());
}

void Purchase::totalPurchase()
{
    showTotals(purchaseTotals(purchaseDocument()));
    // Every totalling marks the contents as changed, even if the figures come out the same, so a
    // caller that wants a clean state has to reset the mark afterwards.
    setContentsChanged(true);
    paintRows();
}

void Purchase::checkForBlanks()
{
    // A purchase without lines keeps Post and Print as they are.
    if (m_entry->rowCount() > 0)
        SalesForm::checkForBlanks();
}

// ---------------------------------------------------------------------------
// Address

void Purchase::MailBox_Action()
{
    if (!m_mail->isChecked()) {
        m_address->clear();
        m_address->setEnabled(false);
        return;
    }
    m_address->setEnabled(true);
    // Only a posted address of two lines (one with a city) is taken.
    const LedgerData* books = openBooks();
    const QString address = books ? lastMailingAddress(books->journal(JournalKind::Purchases),
                                                       m_customer->text(), kStreet, kCity, kCity)
                                  : QString();
    // Works on a copy because replace() changes the string in place and address is const.
    m_address->setPlainText(QString(address).replace(u'\r', u'\n'));
}

// ---------------------------------------------------------------------------
// Commands

void Purchase::PurchAcctsButton_Action()
{
    PurchAccts::instance().showWithoutWaiting(this);
}

void Purchase::tell(const QString& text, const QString& detail)
{
    // Both texts are set before showModal(), which holds the caller until the message is answered.
    FindMessage& message = FindMessage::instance();
    message.StaticText1()->setText(text);
    message.StaticText2()->setText(detail);
    message.showModal(this);
    message.close();
}

DocumentPosted Purchase::deletePosted(LedgerData& data) const
{
    // Uses the key the entry was loaded with, so editing the date or number on screen does not
    // point the deletion at another entry.
    return deletePurchase(data, postDate, postRef);
}

void Purchase::PostButton_Action()
{
    const LedgerData* books = openBooks();
    if (!books)
        return;
    // Once the accounts dialog closes, nothing is posted yet: Post has to be pressed again.
    if (books->PurchaseAccts.isEmpty()) {
        tell(m_words.postRefusal, QStringLiteral("Please set the purchase accounts now."));
        PurchAccts::instance().showModal();
        return;
    }
    // A refused or cancelled posting leaves the window open with its contents.
    if (post())
        close();
    // Takes off the wait cursor that post() sets when it succeeds.
    unsetCursor();
}

bool Purchase::post()
{
    LedgerData* books = openBooks();
    if (!books)
        return false;
    clearFocus();
    // Comes before the totals, so that nothing is worked out or posted from an amount or date that
    // was refused.
    if (refuseUnreadableAmounts() || refuseUnreadableDate())
        return false;
    // Must precede purchaseDocument(), which reads the totals from the labels; the other way
    // round, stale totals would be posted.
    totalPurchase();
    const PurchaseDocument doc = purchaseDocument();
    const JournalModel& purchases = std::as_const(*books).journal(JournalKind::Purchases);

    bool replacing = false;
    // The button's caption is the state: "Replace" goes ahead without asking, "Post" asks if the
    // date and number are in use, and any other caption posts nothing. Changing a caption
    // elsewhere means changing it here.
    if (sameText(m_postButton->text(), u"Replace")) {
        replacing = true;
    } else if (sameText(m_postButton->text(), u"Post")) {
        if (hasPostedEntry(purchases, doc.date, doc.reference)) {
            if (!mayReplace(QStringLiteral("This entry already exists.")))
                return false;
            replacing = true;
        }
    } else {
        return false;
    }
    // The entry replaced is the one loaded, by the date and number it was
    // loaded with, whatever the fields show now.
    const QString oldDate = editFlag ? postDate : doc.date;
    const QString oldRef = editFlag ? postRef : doc.reference;
    // If entry 17 was loaded and the field now reads 18, doc carries 18 and oldRef carries 17. For
    // a purchase not loaded from the journal, both are the same.
    const DocumentPosted posted = postPurchase(*books, doc, replacing, oldDate, oldRef);
    // Returning before the reset keeps the fields for correction.
    if (posted.refusal) {
        tell(posted.refusal->text, posted.refusal->detail);
        return false;
    }
    setCursor(Qt::WaitCursor);
    finishPosting();
    resetAfterPosting();
    return true;
}

void Purchase::resetAfterPosting()
{
    // With the flag left on, the next posting would still take its old key from postDate and
    // postRef.
    editFlag = false;
    m_entry->setRowCount(0);
    m_deleteButton->hide();
    for (QLineEdit* field : {m_reference, m_customer, m_discount, m_salesDiscount, m_paid})
        field->clear();
    for (QLabel* label : {m_totalSale, m_netSale, m_salesTax, m_balance})
        label->clear();
    m_balance->setText(QStringLiteral("0.00"));
    m_postButton->setEnabled(false);
    // Takes back the mark totalPurchase() set during post(), before PostButton_Action() closes the
    // window.
    setContentsChanged(false);
}

void Purchase::PrintButton_Action()
{
    clearFocus();
    printOrder();
}

void Purchase::printOrder()
{
    // Prints the totals as the labels show them. Without a ledger or running application the
    // setup, company data and logo name go in as empty strings.
    const LedgerData* books = openBooks();
    const App* app = App::running();
    printPurchaseOrder(purchaseDocument(), app ? app->preferences().PageSetup : QString(),
                       books ? books->entityData : QString(), books ? books->LogoFile : QString(),
                       this);
}

} // namespace vostan
