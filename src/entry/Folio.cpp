/*
 * Runs the folio window: a table of dated items, each carrying a done mark, a tax mark and, once
 * billed, its invoice number. The kind picked in the pop-up decides which items count, and totals,
 * date and printing all ask folioItemCounted with the pop-up's index, so they agree. Changes to
 * marks or kind lead to totalInvoice, which refreshes the window. Posting turns the whole table
 * into a document for the Folios journal. Billing copies the done, not yet invoiced items into the
 * invoice window, posts that first, and only then writes its number into the folio and posts the
 * folio too.
 */
#include "entry/Folio.h"
#include "entry/Invoice.h"

#include "app/App.h"
#include "app/MainWindowHost.h"
#include "books/OpenBooks.h"
#include "core/Dates.h"
#include "core/Text.h"
#include "dialogs/FinishedMsg.h"
#include "entry/FolioEntry.h"
#include "entry/InvoiceTotals.h"
#include "entry/ItemLineRules.h"
#include "sales/SalesDocument.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

namespace vostan {

namespace {

SalesForm::ItemColumns folioColumns()
{
    // Headings and widths follow the order of the column constants, and writePostedLine lists its
    // cells in the same order. A column added or moved here must be added or moved there as well.
    return {{"Date", "Qty", "Description", "Price", "Credit", "Acct", "Title", "Tx", "Invcd"},
            {10, 9, 30, 10, 15, 7, 15, 4, 0},
            Folio::Acct,
            Folio::Tx,
            Folio::Credit,
            {Folio::Price, Folio::Credit},
            -1,
            Folio::Acct};
}

SalesForm::FormWords folioWords()
{
    return {QStringLiteral("folio"),
            QStringLiteral("Invoice accounts need to be reserved before folios can be posted."),
            QStringLiteral("Delete this folio?"),
            QStringLiteral("This entire folio and all of its items will be be removed."),
            QStringLiteral("Folio Items"),
            JournalKind::Folios,
            11,
            12};
}

// The position of the separator between the unmarked and the marked kinds:
// the totals there count the items neither done nor invoiced.
constexpr int kOpenItems = 7;

} // namespace

// The base constructor has already built the shared controls, so this one only rewords or hides
// them, then adds the pop-up of kinds and the label beside it.
Folio::Folio() : SalesForm(QStringLiteral("Folio"), folioColumns(), folioWords())
{
    setObjectName(QStringLiteral("Folio"));
    m_totalCaption->setText(QStringLiteral("Total Estimate:"));
    m_netCaption->setText(QStringLiteral("Net Estimate:"));
    m_balanceCaption->setText(QStringLiteral("Final Estimate:"));
    m_printButton->setToolTip(QStringLiteral("Invoice selected folio items"));
    // A folio takes no payment and no job: these stay hidden.
    m_paid->hide();
    m_paidCaption->hide();
    m_jobBtn->hide();
    m_jobRef->hide();

    m_filter = new QComboBox(this);
    m_filter->setObjectName(QStringLiteral("Filter"));
    m_filter->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The index in this list is the kind passed to folioItemCounted, and separators take an index
    // too: "All Folio Items" is 0, the first separator 1, "To Do (Unmarked)" 2, the second
    // separator 7, "Packing Slip" 9 and "Invoice" 12. Inserting or moving an entry shifts
    // kOpenItems here and kPackingSlip in printInvoice.
    for (const char* kind : {"All Folio Items", "-", "To Do (Unmarked)", "Estimate", "Proposal",
                             "Quotation", "Acknowledgement", "-", "Complete (Marked)",
                             "Packing Slip", "Work Order", "-", "Invoice"}) {
        if (QLatin1String(kind) == QLatin1String("-"))
            m_filter->insertSeparator(m_filter->count());
        else
            m_filter->addItem(QString::fromLatin1(kind));
    }
    // Chosen before the signal is connected, so Filter_Change does not run and the captions set
    // above stay until a kind is picked.
    m_filter->setCurrentIndex(0);
    auto* calculate = new QLabel(QStringLiteral("Calculate:"), this);
    calculate->setObjectName(QStringLiteral("StaticText1"));
    calculate->setMinimumWidth(calculate->sizeHint().width());
    m_filter->setMinimumWidth(m_filter->sizeHint().width());
    calculate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    calculate->setBuddy(m_filter);
    kindSlot()->addStretch();
    kindSlot()->addWidget(calculate);
    kindSlot()->addWidget(m_filter);
    // The pop-up was created after the base controls, so without these two calls Tab would reach
    // it late. They place it between the sales discount and the mail control.
    setTabOrder(m_salesDiscount, m_filter);
    setTabOrder(m_filter, m_mail);

    connect(m_filter, &QComboBox::currentIndexChanged, this, &Folio::Filter_Change);
    connect(m_printButton, &QPushButton::clicked, this, &Folio::PrintButton_Action);
    // The totals decide whether Print is on from the start: left on for an
    // empty folio, it went off the moment Tab left a totals field, before
    // Tab came to it, so the button a screen reader had announced as on
    // was never reached.
    totalInvoice();
}

void Folio::Event_Open()
{
    openForm();
}

// ---------------------------------------------------------------------------
// Items

void Folio::BevelButton1_Action()
{
    FolioEntry::addItem(*this);
}

// Opens the selected item for changing, unless it already holds an invoice number: then the user
// is sent to the invoice, which has its own copy of the line.
void Folio::BevelButton3_Action()
{
    // selectedRows lists only rows selected across all columns. With several selected, the first
    // in the list is the one changed.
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

// A click in the Acct column means the done mark; other columns go to the base class. Either way
// the folio counts as changed.
void Folio::Entry_CellAction(int row, int column)
{
    if (column == Acct) {
        if (cellText(m_entry, row, Invcd).isEmpty()) {
            // Ticking and unticking both put today's date in the folio. It stays only if no item
            // counts under the current kind, since totalInvoice below then writes the date of the
            // last counted item over it.
            DateField()->setText(shortDate(QDate::currentDate()));
        } else if (QTableWidgetItem* done = m_entry->item(row, Acct)) {
            // An invoiced item stays done.
            setCheckQuietly(done, Qt::Checked);
        }
        totalInvoice();
    } else {
        SalesForm::Entry_CellAction(row, column);
    }
    setContentsChanged(true);
}

void Folio::addClockHours(qint64 elapsedSeconds)
{
    FolioEntry::addClockHours(*this, elapsedSeconds);
}

void Folio::addPriceListItem(const PriceListDrop& item)
{
    FolioEntry::addPriceListItem(*this, item.product, item.price, item.incomeAccount);
}

// Takes tab-separated text whose field 1 reads "fromPurchase" and hands fields 2 to 4 to the new
// line. Other text is ignored before the window is raised.
void Folio::takeDrop(const QString& dragText)
{
    if (!sameText(field(dragText, 1, u'\t'), u"fromPurchase"))
        return;
    bringToFront();
    FolioEntry::addPurchaseLine(*this, field(dragText, 2, u'\t'), field(dragText, 3, u'\t'),
                                field(dragText, 4, u'\t'));
}

// ---------------------------------------------------------------------------
// Document kinds and totals

void Folio::Filter_Change()
{
    // If folioKindTexts has no words for the entry, the former captions, document name and button
    // text remain. The button text matters beyond its looks: PrintButton_Action reads it to choose
    // between printing and billing.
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

// Collects the credit and tax mark of the items that count under the current kind. The amounts go
// on as typed text, leaving computeTotals to read them.
TotalsInput Folio::totalsInput() const
{
    const int kind = m_filter->currentIndex();
    TotalsInput input;
    input.folio = true;
    for (int row = 0; row < m_entry->rowCount(); ++row) {
        if (folioItemCounted(kind, !cellText(m_entry, row, Invcd).isEmpty(),
                             cellChecked(m_entry, row, Acct)))
            input.items.append({cellText(m_entry, row, Credit), cellChecked(m_entry, row, Tx)});
    }
    input.discountPercent = m_discount->text();
    input.taxRate = m_tax->text();
    return input;
}

// Brings the window up to date in a fixed order: missing check boxes first, then the date, the
// totals, the row colours and last the state of Print.
void Folio::totalInvoice()
{
    // Covers the run from the constructor, when Filter_Change has not yet supplied a document
    // name.
    if (printdocname.isEmpty())
        printdocname = m_filter->currentText();
    const int kind = m_filter->currentIndex();
    QString lastDate;
    {
        // Every item shows its done mark as the Acct cell's check box.
        const QSignalBlocker quiet(m_entry);
        // Signals are blocked here because adding cells and boxes would otherwise be reported by
        // the table as edits.
        for (int row = 0; row < m_entry->rowCount(); ++row) {
            QTableWidgetItem* account = m_entry->item(row, Acct);
            if (!account) {
                account = new QTableWidgetItem;
                m_entry->setItem(row, Acct, account);
            }
            // Only a cell without a check state gets a box, so marks already set survive each
            // recount.
            if (!account->data(Qt::CheckStateRole).isValid())
                setCheckQuietly(account, Qt::Unchecked);
        }
    }
    // The last counted row wins, not the latest date: counted rows dated the 3rd, 9th and 7th, in
    // that order, give the 7th.
    for (int row = 0; row < m_entry->rowCount(); ++row) {
        if (folioItemCounted(kind, !cellText(m_entry, row, Invcd).isEmpty(),
                             cellChecked(m_entry, row, Acct)))
            lastDate = cellText(m_entry, row, Date);
    }
    // With nothing counted lastDate is empty, so the date field is left as it stands.
    const TotalsInput input = totalsInput();
    if (!input.items.isEmpty())
        DateField()->setText(lastDate);
    const TotalsTexts totals = computeTotals(input);
    showTotals(totals);
    // The field is hidden but still read: billing copies it into the invoice as the amount paid.
    m_paid->setText(QStringLiteral("0.00"));
    paintRows();
    // A discount that does not read leaves Print on, for Print to say so.
    m_printButton->setEnabled(kind == kOpenItems || totals.totalSale != u"0.00" ||
                              !unreadableAmountsProblem().isEmpty());
}

// ---------------------------------------------------------------------------
// Commands

DocumentPosted Folio::deletePosted(LedgerData& data) const
{
    // Uses the number the folio was loaded or last posted under, so a number retyped in the window
    // since then does not redirect the deletion.
    return deleteFolio(data, postRef);
}

// Takes every row whatever the pop-up shows, so choosing a kind never drops items from the posted
// folio. The job is cleared because its field is hidden here.
InvoiceDocument Folio::document() const
{
    InvoiceDocument doc = documentHeader();
    doc.job.clear();
    for (int row = 0; row < m_entry->rowCount(); ++row)
        doc.lines.append({cellText(m_entry, row, Qty), cellText(m_entry, row, Description),
                          cellText(m_entry, row, Price), cellText(m_entry, row, Credit),
                          cellText(m_entry, row, Acct), cellText(m_entry, row, Title),
                          cellChecked(m_entry, row, Tx), QString(), cellText(m_entry, row, Date),
                          cellChecked(m_entry, row, Acct), cellText(m_entry, row, Invcd)});
    return doc;
}

// The way back from document() to the table. The tax cell gets no text, and the done mark is set
// last because it needs the Acct cell to exist. The table owns the new items and deletes those
// they replace.
void Folio::writePostedLine(int row, const InvoiceLine& line)
{
    const QStringList cells = {line.date,  line.qty,    line.description,
                               line.price, line.credit, line.account,
                               line.title, QString(),   line.invoiced};
    for (int column = 0; column < ColumnCount; ++column)
        m_entry->setItem(row, column, new QTableWidgetItem(cells.at(column)));
    setCheckQuietly(m_entry->item(row, Acct), line.done ? Qt::Checked : Qt::Unchecked);
}

// A folio already open is only brought forward and the requested one is not loaded, so entries in
// progress are not overwritten.
void Folio::editPosted(const QString& date, const QString& reference)
{
    if (Folio* open = current()) {
        open->bringToFront();
        return;
    }
    LedgerData* books = openBooks();
    if (!books)
        return;
    // Reached only once books are open, so no window is created without them. It is filled before
    // it is brought to the front.
    Folio& form = instance();
    form.loadPosted(reopenedFolio(*books, date, reference));
    if (MainWindowHost* main = MainWindowHost::current())
        main->clearJournalSelection(JournalKind::Folios);
    form.bringToFront();
}

// Returns true only when the folio was written to the journal. The change of kind comes before
// document() is read because it can recount the items and so alter the date that gets posted; the
// pop-up stays there even if posting is refused.
bool Folio::postfolio()
{
    // The window shows the totals of the items neither done nor invoiced;
    // the rows posted carry their own totals (folioRows).
    m_filter->setCurrentIndex(kOpenItems);
    LedgerData* books = openBooks();
    if (!books)
        return false;
    clearFocus();
    if (refuseUnreadableAmounts() || refuseUnreadableDate())
        return false;
    const InvoiceDocument doc = document();
    const JournalModel& folios = std::as_const(*books).journal(JournalKind::Folios);
    const auto numbered = [](const JournalRow& row, const QString& ref) {
        return sameText(row.cell(Col::Ref), ref);
    };
    // Looks at the number alone, so a folio of another date with the same number counts as already
    // posted.
    const auto isPosted = [&](const QString& ref) {
        return std::any_of(folios.rows().begin(), folios.rows().end(),
                           [&](const JournalRow& row) { return numbered(row, ref); });
    };

    // The entry replaced: the one loaded for editing, found by the number
    // it was loaded with, and any other folio already under the shown
    // number once the user has agreed to replace it.
    QString oldRef;
    bool replacing = false;
    // The button's text holds the mode: "Post" writes a new folio, "Replace" writes over one, and
    // other text posts nothing. Without editFlag the entry replaced is the one under the number
    // now shown.
    if (m_postButton->text() == u"Replace") {
        replacing = true;
        oldRef = editFlag ? postRef : doc.reference;
    } else if (m_postButton->text() != u"Post") {
        return false;
    }
    // A folio loaded as 12 and still numbered 12 is replaced without a question. Renumbered to 15,
    // the user is asked only if a 15 is already posted; a refusal leaves both entries as they
    // were.
    bool replacesOther = false;
    if ((!replacing || !sameText(oldRef, doc.reference)) && isPosted(doc.reference)) {
        if (!mayReplace(QStringLiteral("This folio already exists.")))
            return false;
        replacesOther = true;
    }

    const DocumentPosted posted =
        postFolio(*books, doc, {replacing, QString(), oldRef, replacesOther});
    if (refuse(posted.refusal))
        return false;
    setCursor(Qt::WaitCursor);
    // Remembered from the posted document so that a later Delete or Replace looks for the folio
    // under its new number.
    postDate = doc.date;
    postRef = doc.reference;
    finishPosting();
    return true;
}

void Folio::printInvoice()
{
    // The printed document lists exactly the items its totals count.
    const int kind = m_filter->currentIndex();
    constexpr int kPackingSlip = 9;
    SalesDocument document = printedHeader(printdocname, QStringLiteral("Folio Number:  "));
    // Index 9 is "Packing Slip", the one kind printed without prices.
    document.prices = kind != kPackingSlip;
    document.firstTotalHeading = 504;
    // Each row is handed over together with a flag telling whether it counts under the chosen
    // kind.
    for (int row = 0; row < m_entry->rowCount(); ++row)
        document.lines.append({cellText(m_entry, row, Date), cellText(m_entry, row, Description),
                               cellText(m_entry, row, Qty), cellText(m_entry, row, Price),
                               cellText(m_entry, row, Credit),
                               folioItemCounted(kind, !cellText(m_entry, row, Invcd).isEmpty(),
                                                cellChecked(m_entry, row, Acct))});
    const App* app = App::running();
    // The captions are taken from the window, so the printed totals carry the wording of the
    // chosen kind.
    document.closing =
        folioClosing(shownTotals(), m_totalCaption->text(), m_netCaption->text(),
                     m_balanceCaption->text(), app ? app->preferences().currencySynbol : QString());
    printDocument(document);
}

// Does one of two jobs by the button's text: prints the folio, or bills its done items through the
// invoice window. Unreadable amounts stop both.
void Folio::PrintButton_Action()
{
    clearFocus();
    if (refuseUnreadableAmounts())
        return;
    if (sameText(m_printButton->text(), u"Print")) {
        printInvoice();
        return;
    }
    if (!sameText(m_printButton->text(), u"Invoice"))
        return;
    // An invoice the user keeps open is not touched: nothing is billed.
    if (Invoice* open = Invoice::current(); open && open->isVisible()) {
        // The user may refuse the close, so the window is looked up afresh afterwards instead of
        // going on with the old pointer.
        open->close();
        if (Invoice::current() && Invoice::current()->isVisible())
            return;
    }
    Invoice& invoice = Invoice::instance();
    QTableWidget* lines = invoice.Entry();
    QList<int> billed;
    // Bills items that are done and have no invoice number. With row 0 done, row 1 done but
    // invoiced and row 2 not done, only row 0 is copied and remembered in billed.
    for (int row = 0; row < m_entry->rowCount(); ++row) {
        if (!cellChecked(m_entry, row, Acct) || !cellText(m_entry, row, Invcd).isEmpty())
            continue;
        billed.append(row);
        // Lines go in at the end of the invoice's table, and the undoing below relies on that when
        // it removes as many rows from the end.
        const int line = lines->rowCount();
        lines->insertRow(line);
        // The two windows number their columns separately, so cells are copied by named pairs:
        // invoice column first, folio column second.
        const QList<QPair<int, int>> copies = {
            {Invoice::Qty, Qty},       {Invoice::Description, Description},
            {Invoice::Price, Price},   {Invoice::Credit, Credit},
            {Invoice::Acct, Acct},     {Invoice::Title, Title},
            {Invoice::FolioDate, Date}};
        for (const auto& [to, from] : copies)
            lines->setItem(line, to, new QTableWidgetItem(cellText(m_entry, row, from)));
        // Mended: each line was ticked from its account's chart mark, so the
        // invoice billed another tax than the folio showed.  It bills the
        // item as the folio shows it, as a reopened entry does.
        if (cellChecked(m_entry, row, Tx))
            invoice.markTaxable(line);
    }
    invoice.DateField()->setText(DateField()->text());
    // The folio's number goes into the invoice's job reference, which ties the invoice to its
    // folio.
    invoice.JobRef()->setText(m_reference->text());
    invoice.Customer()->setText(m_customer->text());
    if (!m_address->toPlainText().isEmpty()) {
        invoice.CheckBox1()->setChecked(true);
        invoice.AddressField()->setEnabled(true);
        invoice.AddressField()->setPlainText(m_address->toPlainText());
    }
    invoice.Discount()->setText(m_discount->text());
    invoice.StaticText16()->setText(m_taxName->text());
    invoice.Tax()->setText(m_tax->text());
    invoice.Paid()->setText(m_paid->text());
    // Runs after the lines, discount, tax and paid amount are in place, so the invoice is posted
    // with totals that include them.
    invoice.totalInvoice();
    invoice.AcctsButton()->setEnabled(false);
    invoice.TimerButton()->setEnabled(true);
    invoice.DeleteButton()->show();
    invoice.PrintButton()->setEnabled(true);
    invoice.PostButton()->setEnabled(true);
    invoice.setContentsChanged(true);
    m_entry->clearSelection();
    invoice.bringToFront();
    if (!invoice.postInvoice()) {
        // Not posted (the user kept an entry of the same date and number):
        // nothing is billed, and the lines copied into the invoice go again.
        for (int i = static_cast<int>(billed.size()) - 1; i >= 0; --i)
            lines->removeRow(lines->rowCount() - 1);
        invoice.totalInvoice();
        invoice.setContentsChanged(false);
        invoice.close();
        return;
    }
    // Turns the invoice window into an edit of the entry just posted, so pressing its button again
    // replaces that entry and does not add a second one.
    invoice.PostButton()->setText(QStringLiteral("Replace"));
    invoice.postDate = invoice.DateField()->text();
    invoice.postRef = invoice.Reference()->text();
    invoice.editFlag = true;
    const QString number = invoice.Reference()->text();
    {
        // Only the rows copied above get the number. From now on they count as invoiced, and a
        // second press of the button passes over them.
        const QSignalBlocker quiet(m_entry);
        for (int row : billed) {
            if (QTableWidgetItem* cell = m_entry->item(row, Invcd))
                cell->setText(number);
            else
                m_entry->setItem(row, Invcd, new QTableWidgetItem(number));
        }
    }
    // Writes the new invoice numbers to the journal; until then they stand only in this window.
    postfolio();
}

} // namespace vostan
