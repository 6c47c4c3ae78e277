#pragma once
// The record logic of a purchase: the rows a purchase becomes in the
// Purchases journal (one per item line, then the discount, tax, paid and
// balance-due rows), why a post is refused, the purchase a posted entry
// reads back as, and the rules of the purchase item dialog.  The Purchase
// window reads its controls into a PurchaseDocument and calls these;
// nothing here knows a widget.
#include "books/JournalModel.h"
#include "core/Journal.h"
#include "entry/InvoicePosting.h"
#include "entry/InvoiceTotals.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace vostan {

// One line of the purchase's item list, as its cells show it.
struct PurchaseLine {
    QString qty;
    QString description;
    QString price;
    QString debit; // the line amount, "(8.00)" for a negative one
    QString account;
    QString title;
    bool taxable = false;
    QString jobRef;
};

// The purchase as the window shows it, totals recomputed.
struct PurchaseDocument {
    QString date;
    QString reference;
    QString supplier;
    QString address; // lines separated by carriage returns
    QString discountPercent;
    QString salesDiscount;
    QString taxName;
    QString taxRate;
    QString salesTax;
    QString taxableSale;
    QString totalSale;
    QString netSale;
    QString paid;
    QString balance;
    QList<PurchaseLine> lines;
};

// Reads an amount the way the purchase totals and posting do: a figure in
// parentheses is negative ("(60.50)" is -60.5), grouped figures read as the
// locale writes them, anything else by its leading number.
double purchaseAmount(const QString& text);

// The totals block of the purchase window from its lines and the discount
// percent, tax rate and amount paid.  An amount in parentheses counts as
// negative wherever it is read back, so the balance due always equals the
// rows a post writes.
TotalsTexts purchaseTotals(const PurchaseDocument& purchase);
// What those totals are worked out of.
TotalsInput purchaseTotalsInput(const PurchaseDocument& purchase);

// Why a post must not go ahead, as the two lines of the message; nullopt
// when it may.  A discount, tax, paid or balance-due amount needs its
// account (the tax the sales tax payable account, field 6 of the invoice
// accounts), so that no row goes to an empty account; a replacement that
// would write no row would only delete the posted purchase.
struct PostRefusal {
    QString text;
    QString detail;
};
std::optional<PostRefusal> purchasePostRefusal(const PurchaseDocument& purchase,
                                               const QString& purchaseAccts,
                                               const QString& invoiceAccts, bool replacing);

// The rows of a purchase, in the order they are written: the item rows,
// then discount, tax, paid and balance due, each only when its amount is
// not zero.  Accounts come from the purchase accounts (fields 3, 1 and 2)
// and, for the tax, field 6 of the invoice accounts; titleOf gives an
// account's chart title (the last chart row with that number).  A negative
// amount (a returned item, an overpayment) is written on the other side,
// so that every entry balances.
std::vector<JournalRow> purchaseRows(const PurchaseDocument& purchase, const QString& purchaseAccts,
                                     const QString& invoiceAccts,
                                     const std::function<QString(const QString&)>& titleOf);

// --- Postings over the ledger ------------------------------------------------

// A purchase over the ledger: refused when its date names no day (the rows
// carry it as every row shows a date, shownDate), when the purchase being
// replaced (the rows of oldDate and oldRef) is no longer in the journal, for the reasons
// of purchasePostRefusal, and when its rows do not balance; otherwise its
// rows (titles from the chart) in the Purchases journal in place of the
// replaced ones, the items' quantities in the price list.
DocumentPosted postPurchase(LedgerData& data, const PurchaseDocument& purchase, bool replacing,
                            const QString& oldDate, const QString& oldRef);
// Deleting the posted purchase of that date and number, with the
// quantities its items put in the price list; removed 0 when none is left.
DocumentPosted deletePurchase(LedgerData& data, const QString& date, const QString& reference);

// A posted purchase read back from the rows with that date and reference
// (case ignored), in journal order: every row that is not the discount,
// tax, paid or balance-due row is an item line, so every line a purchase
// can hold comes back.  The totals are left for the window to recompute.
PurchaseDocument postedPurchase(const JournalModel& purchases, const QString& date,
                                const QString& reference, const QString& purchaseAccts);

// The posted purchase of that date and number as its window shows it again:
// read back as postedPurchase reads it, each line taxable as it was posted
// (PostedTaxable), not as the chart marks its account since.
PurchaseDocument reopenedPurchase(LedgerData& data, const QString& date, const QString& reference);

// The purchase item dialog's Add button: description, account and title
// filled, and a quantity whenever a price is given.  Blanks count as filled.
bool purchaseLineComplete(const QString& description, const QString& quantity, const QString& price,
                          const QString& account, const QString& title);

// The quantity field of the purchase item dialog once left: "#####0.0#";
// empty stays empty.
QString purchaseQuantityText(const QString& typed);

} // namespace vostan
