#pragma once
// The record logic of posting an invoice into the Sales journal: the rows an
// invoice becomes (one per item line, then the discount, tax, paid and
// balance rows), finding a posted invoice by its date and number, and
// removing it.  The Invoice window reads its controls into an InvoiceDocument
// and calls these; nothing here knows a widget.
#include "books/JournalModel.h"
#include "books/LedgerData.h"
#include "core/Journal.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace vostan {

// One line of the invoice's item list, as its cells show it.
struct InvoiceLine {
    QString qty;
    QString description;
    QString price;
    QString credit;
    QString account;
    QString title;
    bool taxable = false;
    QString folioDate;
    // Folio items only: the item's own date, its done mark and the number
    // of the invoice that billed it.
    QString date;
    bool done = false;
    QString invoiced;
};

// The invoice as the window shows it, totals recomputed.
struct InvoiceDocument {
    QString date;
    QString reference;
    QString customer;
    QString job;
    QString discountPercent;
    QString salesDiscount;
    QString taxName;
    QString taxRate;
    QString salesTax;
    QString taxableSale;
    QString paid;
    QString balance;
    QString address; // lines separated by carriage returns
    QList<InvoiceLine> lines;
};

// The Sales-journal columns an invoice writes beyond the shared ones.
namespace SalesCol {
constexpr int FolioDate = 11;
constexpr int Street = 12;
constexpr int City = 13;
} // namespace SalesCol

// The item rows, one per line, in line order.  A line's amount is its
// credit as shown; a negative line (shown in parentheses or with a minus
// sign) is posted as a debit of its size, so that the entry balances.
std::vector<JournalRow> invoiceItemRows(const InvoiceDocument& invoice);

// The summary rows: discount, tax, paid, balance, each only when its amount
// is not zero.  Accounts come from the invoice-accounts record (fields 3, 6,
// 1 and 2); titleOf gives an account's chart title (the last chart row with
// that number), empty when the chart has none.  An amount below zero (an
// overpaid invoice's balance shown in parentheses, a negative discount, tax
// or payment) goes to the opposite side of its usual one, so that the entry
// still balances.
std::vector<JournalRow> invoiceSummaryRows(const InvoiceDocument& invoice,
                                           const QString& invoiceAccts,
                                           const std::function<QString(const QString&)>& titleOf);

// Whether the rows' debits and credits agree to the cent.  Amounts in
// parentheses read as negative.  difference, when given, receives debits
// less credits.
bool entryBalances(const std::vector<JournalRow>& rows, double* difference = nullptr);

// Puts an entry's rows into a journal.  Every row that replaced() accepts
// is taken out first (removed(row) is called before each goes); the new
// rows then stand where the last removed row stood, or at the end of the
// journal when none was removed.  placed(row) is called for each new row
// once it is in.  Returns the index one past the last new row and whether
// the rows were appended at the end.
struct EntryPlacement {
    int end = 0;
    bool appended = true;
};
EntryPlacement placeEntry(BooksKey key, JournalModel& journal,
                          const std::function<bool(const JournalRow&)>& replaced,
                          std::vector<JournalRow> rows,
                          const std::function<void(const JournalRow&)>& removed = {},
                          const std::function<void(const JournalRow&)>& placed = {});

// --- Postings over the ledger ------------------------------------------------

class LedgerTransaction;

// Why a posting was refused, as the two lines of its message.
struct PostingRefusal {
    QString text;
    QString detail;
};

// The refusal of a date typed into a form that names no day, the field
// named by its caption ("Date"): the message and how to type a date;
// nullopt when it reads.
std::optional<PostingRefusal> unreadableDateRefusal(const QString& field, const QString& typed);

// Reads the document's date, and each item's own date where one is given
// (a folio's items; an empty one is left as it is), into the one text every row keeps (shownDate);
// the refusal of the first that names no day, the document left as it was.
std::optional<PostingRefusal> readDocumentDates(InvoiceDocument& document);

// The refusal of an entry whose debits and credits differ ("This entry does
// not balance."); nullopt when they agree.
std::optional<PostingRefusal> unbalancedRefusal(const std::vector<JournalRow>& rows);

// placeEntry through the books' change, keeping the price list with the
// rows: a removed row whose item reached the price list (inPriceList) gives
// its quantity back, and a placed row that counted() accepts adds its own.
EntryPlacement placeEntry(LedgerTransaction& books, JournalKind kind,
                          const std::function<bool(const JournalRow&)>& replaced,
                          std::vector<JournalRow> rows,
                          const std::function<bool(const JournalRow&)>& inPriceList,
                          const std::function<bool(const JournalRow&)>& counted);

// What a document's posting or deletion did, for the window to show.
struct DocumentPosted {
    // Refused; nothing was changed.
    std::optional<PostingRefusal> refusal;
    EntryPlacement placement;
    // Rows a deletion took out.
    int removed = 0;
    // Whether the books changed (the ledger is then marked changed).
    bool changed = false;
};

// The posted rows a document's posting takes the place of: those of the
// entry loaded for editing, by the date and number it was loaded with
// (replacing), and, once the user agreed, those of another entry already
// under the document's own date and number (replacesOther).
struct DocumentReplacing {
    bool replacing = false;
    QString oldDate;
    QString oldRef;
    bool replacesOther = false;
};

// An invoice over the ledger: its item and summary rows (titles from the
// chart) in the Sales journal in place of the rows replaced, the items'
// quantities in the price list; refused, with nothing changed, when its
// date names no day or the rows do not balance.  The rows carry the date
// as every row shows one (readDocumentDates), whatever form it was typed in.
DocumentPosted postInvoice(LedgerData& data, const InvoiceDocument& invoice,
                           const DocumentReplacing& replacing);
// A folio over the ledger: its rows (folioRows) in the Folios journal in
// place of every row of the replaced numbers (dates play no part), the
// quantities of its done items in the price list; refused, with nothing
// changed, when its date or an item's date names no day (dates are
// written as readDocumentDates reads them) or the rows do not balance.
DocumentPosted postFolio(LedgerData& data, const InvoiceDocument& folio,
                         const DocumentReplacing& replacing);
// Deleting the posted invoice of that date and number, or the posted folio
// of that number, with the quantities its items put in the price list; a
// deletion that finds no row changes nothing (removed 0).
DocumentPosted deleteInvoice(LedgerData& data, const QString& date, const QString& reference);
DocumentPosted deleteFolio(LedgerData& data, const QString& reference);

// The chart's title of an account: that of the last chart row with the
// number (case ignored); empty when the chart has none.
QString chartTitleOf(const QList<ChartRow>& chart, const QString& account);

// The number proposed for a new invoice or folio: the highest number any
// reference of the journal begins with, plus one, cut to a whole number, so
// that a sorted journal or a late entry never proposes a number in use; "1"
// when no reference begins with a number above 0.
QString nextDocumentNumber(const JournalModel& journal);

// The rows of a folio in the Folios journal: one per item not yet
// invoiced, dated with its own date and cleared when done; then the
// discount, tax and balance rows dated with the folio's date.  The summary
// amounts are worked out from exactly the items posted (done ones
// included) with the folio's discount percent and tax rate, whatever the
// document kind the window shows, so the entry balances.  The balance row
// is always written, as a credit when the balance is below zero.
std::vector<JournalRow> folioRows(const InvoiceDocument& folio, const QString& invoiceAccts,
                                  const std::function<QString(const QString&)>& titleOf);

// Removes every row with that number, whatever its date; returns the index
// where the last removed row stood, or -1.
int removePostedFolio(BooksKey key, JournalModel& journal, const QString& reference,
                      const std::function<void(const JournalRow&)>& removed = {});

// The customer's mailing address from the latest row of the journal whose
// description is the customer (case ignored) and whose column `required` is
// not empty: the street and city columns joined by a carriage return.
// Empty when no row has one.
QString lastMailingAddress(const JournalModel& journal, const QString& customer, int street,
                           int city, int required);

// A posted invoice read back from the Sales journal: every row of that
// date and number (case ignored), in journal order.  The discount, tax,
// paid and balance rows give the header back (their accounts are fields 3,
// 6, 1 and 2 of the invoice-accounts record); every other row becomes an
// item line, so that a Replace writes back each row it takes out.  An
// amount posted on the other side of its usual one reads back negative.
// The totals are left to the form.
InvoiceDocument postedInvoice(const JournalModel& sales, const QString& date,
                              const QString& reference, const QString& invoiceAccts);

// A posted folio read back: its items already billed, from the item rows of
// the Sales journal whose job number is the folio's and which carry a folio
// date (only lines billed from a folio do), done and marked with their
// invoice's number; then every Folios row of that number, the discount,
// tax and balance rows giving the header back and every other row an item
// with its own date and done mark.  The folio's date is the one its balance
// row carries, else the date given.  A folio without a number bills
// nothing from the Sales journal.
InvoiceDocument postedFolio(const JournalModel& sales, const JournalModel& folios,
                            const QString& date, const QString& reference,
                            const QString& invoiceAccts);

// The posted invoice, or folio, of that date and number as its window shows
// it again: read back as postedInvoice and postedFolio read it, each line
// taxable as it was posted (PostedTaxable), not as the chart marks its
// account since.  Items a folio's invoice billed keep the chart's mark.
InvoiceDocument reopenedInvoice(LedgerData& data, const QString& date, const QString& reference);
InvoiceDocument reopenedFolio(LedgerData& data, const QString& date, const QString& reference);

// Whether a row of the journal has that date and number (case ignored).
bool hasPostedEntry(const JournalModel& journal, const QString& date, const QString& reference);

// Removes every row with that date and number, calling removed(row) before
// each goes; returns the index where the last removed row stood, or -1
// when none matched.
int removePostedEntry(BooksKey key, JournalModel& journal, const QString& date,
                      const QString& reference,
                      const std::function<void(const JournalRow&)>& removed = {});

} // namespace vostan
