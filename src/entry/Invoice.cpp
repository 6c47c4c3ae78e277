/*
 * Runs the invoice window on top of SalesForm, to which it hands its column layout, its wording
 * and its journal. Item lines enter the list through InvEntry, and the totals, the printed
 * document and the posted document are all read back from that list and the header fields.
 * postDate and postRef hold the key of the posted entry the form stands for; deleting uses them,
 * and so does replacing while editFlag is set. Posting moves them to the new key.
 */
#include "entry/Invoice.h"

#include "app/App.h"
#include "app/MainWindowHost.h"
#include "books/OpenBooks.h"
#include "core/Text.h"
#include "entry/InvEntry.h"
#include "entry/InvoiceTotals.h"
#include "entry/ItemLineRules.h"
#include "sales/SalesDocument.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace vostan {

namespace {

SalesForm::ItemColumns invoiceColumns()
{
    // InvEntry reads and writes these columns by number (Qty 0, Description 1, Price 2, Acct 4,
    // Title 5, Tx 6), so their order cannot change here alone. There are eight names but seven
    // widths: FolioDate, the last, has none.
    return {{"Qty", "Description", "Price", "Credit", "Acct", "Title", "Tx", "FolioDate"},
            {7, 35, 15, 15, 7, 16, 5},
            Invoice::Acct,
            Invoice::Tx,
            Invoice::Credit,
            {Invoice::Price, Invoice::Credit},
            Invoice::Acct};
}

SalesForm::FormWords invoiceWords()
{
    // The values are matched by position, and most are plain strings, so swapping two would
    // compile and show the wrong text.
    return {QStringLiteral("invoice"),
            QStringLiteral("Invoice accounts need to be reserved before invoices can be posted."),
            QStringLiteral("Delete this invoice?"),
            QStringLiteral("This entire invoice and all of its items will be be removed."),
            QStringLiteral("Invoice Items"),
            JournalKind::Sales,
            SalesCol::Street,
            SalesCol::City};
}

} // namespace

Invoice::Invoice() : SalesForm(QStringLiteral("Invoice"), invoiceColumns(), invoiceWords())
{
    setObjectName(QStringLiteral("Invoice"));
    connect(m_printButton, &QPushButton::clicked, this, [this] {
        // The clicked signal carries no modifier keys, so the Alt key's state is asked for at the
        // moment of the click.
        PrintButton_Action((QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier) != 0);
    });
    m_paidCaption->setText(QStringLiteral("Amount Paid:"));
    m_acctsButton->setToolTip(QStringLiteral("Set journal accounts"));
}

void Invoice::Event_Open()
{
    openForm();
}

// ---------------------------------------------------------------------------
// Items

void Invoice::BevelButton1_Action()
{
    InvEntry::addLine(*this, ItemForm::Invoice);
}

void Invoice::BevelButton3_Action()
{
    const QModelIndexList rows = m_entry->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    // With several rows selected, just the first of the selection is opened.
    InvEntry::changeLine(*this, ItemForm::Invoice, rows.first().row());
}

void Invoice::addClockHours(qint64 elapsedSeconds)
{
    InvEntry::addClockHours(*this, elapsedSeconds);
}

void Invoice::addPriceListItem(const PriceListDrop& item)
{
    InvEntry::addPriceListItem(*this, ItemForm::Invoice, item);
}

void Invoice::takeDrop(const QString& dragText)
{
    // The dragged text is split at tabs: a first field of "fromJobList" marks a job, and the
    // second field is the job itself. Other drags are ignored.
    if (sameText(field(dragText, 1, u'\t'), u"fromJobList"))
        m_jobRef->setText(field(dragText, 2, u'\t'));
}

// ---------------------------------------------------------------------------
// Totals

TotalsInput Invoice::totalsInput() const
{
    // The amounts come from the Credit cells as they stand; quantity times price is not worked out
    // again. Discount, tax and paid are passed on as typed.
    TotalsInput input;
    for (int row = 0; row < m_entry->rowCount(); ++row)
        input.items.append({cellText(m_entry, row, Credit), cellChecked(m_entry, row, Tx)});
    input.discountPercent = m_discount->text();
    input.taxRate = m_tax->text();
    input.paid = m_paid->text();
    return input;
}

void Invoice::totalInvoice()
{
    showTotals(computeTotals(totalsInput()));
    paintRows();
}

// ---------------------------------------------------------------------------
// Commands

void Invoice::checkForBlanks()
{
    // The base check has to run first: it sets the buttons, and the test below can then take Print
    // away again.
    SalesForm::checkForBlanks();
    // An invoice without lines has nothing to print either.
    if (m_entry->rowCount() == 0)
        m_printButton->setEnabled(false);
    // Set on every check, so calling this method also marks the form as changed.
    setContentsChanged(true);
}

void Invoice::PrintButton_Action(bool optionKey)
{
    clearFocus();
    if (optionKey) {
        // Line breaks become carriage returns in a copy of the address, because field splits on
        // those. An address starting with "Customer", reference 1042 and job Porch give "Customer
        // - Inv: 1042 - Job: Porch".
        QString name = field(m_address->toPlainText().replace(u'\n', u'\r'), 1, u'\r');
        if (!m_reference->text().isEmpty())
            name += QStringLiteral(" - Inv: ") + m_reference->text();
        if (!m_jobRef->text().isEmpty())
            name += QStringLiteral(" - Job: ") + m_jobRef->text();
        QGuiApplication::clipboard()->setText(name);
    }
    printInvoice();
}

void Invoice::printInvoice()
{
    SalesDocument document =
        printedHeader(QStringLiteral("Invoice"), QStringLiteral("Invoice Number:  "));
    // Falls back on an earlier address of this customer in the Sales journal. It goes into the
    // printed document, not the form; with no books open the address stays empty.
    if (document.address.isEmpty())
        if (const LedgerData* books = openBooks())
            document.address =
                lastMailingAddress(books->journal(JournalKind::Sales), m_customer->text(),
                                   SalesCol::Street, SalesCol::City, SalesCol::Street);
    for (int row = 0; row < m_entry->rowCount(); ++row)
        document.lines.append({cellText(m_entry, row, FolioDate),
                               cellText(m_entry, row, Description), cellText(m_entry, row, Qty),
                               cellText(m_entry, row, Price), cellText(m_entry, row, Credit)});
    // Prints the totals as the window shows them, without working them out again.
    document.closing = invoiceClosing(shownTotals());
    printDocument(document);
}

DocumentPosted Invoice::deletePosted(LedgerData& data) const
{
    // Uses the key the entry was posted under, not the fields, which may have been edited since.
    return deleteInvoice(data, postDate, postRef);
}

InvoiceDocument Invoice::document() const
{
    InvoiceDocument doc = documentHeader();
    // The order is that of InvoiceLine's members. The last three values have no column in this
    // list and are passed empty.
    for (int row = 0; row < m_entry->rowCount(); ++row)
        doc.lines.append({cellText(m_entry, row, Qty), cellText(m_entry, row, Description),
                          cellText(m_entry, row, Price), cellText(m_entry, row, Credit),
                          cellText(m_entry, row, Acct), cellText(m_entry, row, Title),
                          cellChecked(m_entry, row, Tx), cellText(m_entry, row, FolioDate),
                          QString(), false, QString()});
    return doc;
}

void Invoice::writePostedLine(int row, const InvoiceLine& line)
{
    // One cell per column, in column order: a new column needs an entry here, or cells.at would
    // run past the end. The row must already exist, and the table takes ownership of the items.
    const QStringList cells = {line.qty,     line.description, line.price, line.credit,
                               line.account, line.title,       QString(),  line.folioDate};
    for (int column = 0; column < ColumnCount; ++column)
        m_entry->setItem(row, column, new QTableWidgetItem(cells.at(column)));
}

void Invoice::editPosted(const QString& date, const QString& reference)
{
    // An invoice already open is brought forward as it is, and the requested entry is not loaded
    // over its contents.
    if (Invoice* open = current()) {
        open->bringToFront();
        return;
    }
    LedgerData* books = openBooks();
    if (!books)
        return;
    Invoice& form = instance();
    form.loadPosted(reopenedInvoice(*books, date, reference));
    if (MainWindowHost* main = MainWindowHost::current())
        main->clearJournalSelection(JournalKind::Sales);
    form.bringToFront();
}

// Returns true only when the entry was posted; a refusal or a declined question returns false
// before the stored key changes.
bool Invoice::postInvoice()
{
    LedgerData* books = openBooks();
    if (!books)
        return false;
    clearFocus();
    if (refuseUnreadableAmounts() || refuseUnreadableDate())
        return false;
    // Refreshed before document() takes its copy; from there on the posting works from doc, not
    // from the widgets.
    totalInvoice();
    const InvoiceDocument doc = document();
    const JournalModel& sales = std::as_const(*books).journal(JournalKind::Sales);

    // The entry replaced: the one loaded for editing, found by the date and
    // number it was loaded with, and any other entry already under the
    // invoice's own date and number once the user has agreed to replace it.
    QString oldDate;
    QString oldRef;
    bool replacing = false;
    // The button's caption decides the mode, so changing its wording elsewhere would break this
    // test. A caption other than these two posts nothing.
    if (m_postButton->text() == u"Replace") {
        replacing = true;
        oldDate = editFlag ? postDate : doc.date;
        oldRef = editFlag ? postRef : doc.reference;
    } else if (m_postButton->text() != u"Post") {
        return false;
    }
    // A replacement under an unchanged key skips the search below, which would otherwise find the
    // entry itself and ask about it. Loaded as 1042 and changed to 1050, the key differs, so a
    // posted 1050 brings up the question.
    const bool keyChanged =
        !replacing || !sameText(oldDate, doc.date) || !sameText(oldRef, doc.reference);
    bool replacesOther = false;
    if (keyChanged && hasPostedEntry(sales, doc.date, doc.reference)) {
        if (!mayReplace(QStringLiteral("This entry already exists.")))
            return false;
        replacesOther = true;
    }

    // The qualifier is needed because the member function of the same name hides the free one.
    const DocumentPosted posted =
        vostan::postInvoice(*books, doc, {replacing, oldDate, oldRef, replacesOther});
    // Leaves before postDate and postRef are updated, so a refused posting keeps the old key.
    if (refuse(posted.refusal))
        return false;
    setCursor(Qt::WaitCursor);
    // The form now holds the entry as posted: a later Replace or Delete
    // finds it under its new date and number.
    postDate = doc.date;
    postRef = doc.reference;
    finishPosting();
    return true;
}

} // namespace vostan
