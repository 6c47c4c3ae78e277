/*
 * Turns a purchase document into Purchases journal rows and reads posted rows back into a
 * document. Posting checks the date, the entry being replaced, the accounts and the balance before
 * it opens a ledger transaction, so a refused purchase leaves the books as they were. Reading back
 * sorts rows by their taxable-sales cell, their account and the wording of their description, so
 * purchaseRows and postedPurchase must be changed together. An entry has no identifier of its own:
 * its rows are found by date and reference.
 */
#include "entry/PurchasePosting.h"

#include "books/AmountCells.h"
#include "books/ChartModel.h"
#include "books/LedgerTransaction.h"
#include "core/Dates.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "entry/ItemLineRules.h"
#include "entry/LineAmounts.h"
#include "entry/PostedTaxable.h"

#include <cmath>

namespace vostan {

namespace {

// Has no form for negative values: callers make the amount positive first and let the choice of
// debit or credit carry the sign.
constexpr char16_t kPostedMask[] = u"########0.00";
// Written in front of the percent and cut off again by its length: "Purchases Discount-5" gives
// back "5". With other wording, discount rows already posted would read back as item lines.
const QString kDiscountWord = QStringLiteral("Purchases Discount-");

// The cells that the rows of one purchase have in common, sized to the journal's full column count
// so that callers can assign by column. A date that names no day stays as typed and leaves the
// seconds cell empty; postPurchase turns such a date away earlier.
QStringList purchaseCells(const PurchaseDocument& purchase)
{
    QStringList cells(listColumnCount(JournalKind::Purchases));
    cells[Col::Date] = typedDateText(purchase.date).value_or(purchase.date);
    cells[Col::Ref] = purchase.reference;
    cells[Col::Jnl] = QStringLiteral("Purchases");
    if (const std::optional<QDate> day = parseDate(purchase.date))
        cells[Col::Seconds] = secondsText(*day);
    return cells;
}

// Columns of the balance-due row that hold the first and second line of the supplier's address.
// purchaseRows writes them and postedPurchase joins them again.
constexpr int kStreet = 11;
constexpr int kCity = 12;

// Whether a description is an item line's: its third "-" field, the unit
// price, is a number (the item dialog always writes one).
bool itemShaped(const QString& description)
{
    // Tells an item charged to the payables account from the balance-due row, which has the same
    // account but the supplier's name as its description.
    const QString price = ItemDescription::parse(description).price;
    if (price.isEmpty())
        return false;
    bool number = false;
    localeValue(price, &number);
    return number;
}

// A posted amount read back: a credit where a debit belongs is negative.
QString signedCell(const JournalRow& row, int usual)
{
    const int other = usual == Col::Debit ? Col::Credit : Col::Debit;
    // The usual side wins when it is filled. With Debit as the usual side, a row holding only a
    // credit of 8.00 comes back as "(8.00)", the form in which the item list shows a return; a row
    // with both sides empty gives an empty text.
    if (!row.cell(usual).isEmpty() || row.cell(other).isEmpty())
        return row.cell(usual);
    return formatMask(-cellAmount(row, other), u"#####0.00;(#####0.00)");
}

} // namespace

double purchaseAmount(const QString& text)
{
    return readAmount(text);
}

TotalsTexts purchaseTotals(const PurchaseDocument& purchase)
{
    return computeTotals(purchaseTotalsInput(purchase));
}

TotalsInput purchaseTotalsInput(const PurchaseDocument& purchase)
{
    // The document's own discount, tax and balance texts are not read, so stale ones cannot
    // influence a new calculation.
    TotalsInput input;
    for (const PurchaseLine& line : purchase.lines)
        input.items.append({line.debit, line.taxable});
    input.discountPercent = purchase.discountPercent;
    input.taxRate = purchase.taxRate;
    input.paid = purchase.paid;
    return input;
}

std::optional<PostRefusal> purchasePostRefusal(const PurchaseDocument& purchase,
                                               const QString& purchaseAccts,
                                               const QString& invoiceAccts, bool replacing)
{
    // Pairs each summary amount with the account its row would go to. The field numbers must agree
    // with those in purchaseRows, or an account would be checked that the row does not use. The
    // amounts are references into the document, so the table must not outlive this call.
    const struct {
        const QString& amount;
        QString account;
        const char* role;
        const char* settings;
    } summaries[] = {
        {purchase.salesDiscount, field(purchaseAccts, 3, kTab), "purchases discounts", "purchase"},
        {purchase.salesTax, field(invoiceAccts, 6, kTab), "sales tax payable", "invoice"},
        {purchase.paid, field(purchaseAccts, 1, kTab), "cash on hand", "purchase"},
        {purchase.balance, field(purchaseAccts, 2, kTab), "accounts payable", "purchase"},
    };
    for (const auto& summary : summaries) {
        // Rounded as purchaseRows rounds: 0.004 becomes zero, writes no row and therefore needs no
        // account.
        if (roundCents(purchaseAmount(summary.amount)) != 0 && summary.account.isEmpty())
            return PostRefusal{
                QStringLiteral("The %1 account is not set.").arg(QLatin1String(summary.role)),
                QStringLiteral("Please set the %1 accounts now.")
                    .arg(QLatin1String(summary.settings))};
    }
    // The rows are built here just to see whether there are any, so no title lookup is passed.
    // There are none when the purchase has no lines and all four summary amounts round to zero.
    if (replacing && purchaseRows(purchase, purchaseAccts, invoiceAccts, {}).empty())
        return PostRefusal{QStringLiteral("This purchase has nothing to post."),
                           QStringLiteral("Use Delete to remove the posted purchase.")};
    return std::nullopt;
}

std::vector<JournalRow> purchaseRows(const PurchaseDocument& purchase, const QString& purchaseAccts,
                                     const QString& invoiceAccts,
                                     const std::function<QString(const QString&)>& titleOf)
{
    std::vector<JournalRow> rows;
    for (const PurchaseLine& line : purchase.lines) {
        QStringList cells = purchaseCells(purchase);
        // Quantity and price have no cells of their own; they travel inside the description, from
        // which postedPurchase parses them back.
        cells[Col::Description] =
            ItemDescription{line.description, line.qty, line.price}.toString();
        cells[Col::Acct] = line.account;
        // A negative line (a return) is a credit: its amount in
        // parentheses would read as nothing in the reports.
        if (line.debit.startsWith(u'('))
            cells[Col::Credit] = formatMask(-purchaseAmount(line.debit), kPostedMask);
        else
            cells[Col::Debit] = line.debit;
        cells[Col::Title] = line.title;
        cells[Col::JobNumber] = line.jobRef;
        rows.emplace_back(cells);
    }

    // A summary row on its usual side for a positive amount and on the
    // other for a negative one; none for zero.
    auto summary = [&](const QString& amountText, const QString& description,
                       const QString& account, int usual) -> std::optional<QStringList> {
        const double amount = roundCents(purchaseAmount(amountText));
        if (amount == 0)
            return std::nullopt;
        QStringList cells = purchaseCells(purchase);
        cells[Col::Description] = description;
        cells[Col::Acct] = account;
        const int other = usual == Col::Debit ? Col::Credit : Col::Debit;
        // A balance of -20, an overpayment, has Credit as its usual side and so is written as
        // 20.00 under Debit.
        cells[amount > 0 ? usual : other] = formatMask(std::fabs(amount), kPostedMask);
        // titleOf may be an empty function, which leaves the titles blank.
        cells[Col::Title] = titleOf ? titleOf(account) : QString();
        return cells;
    };
    if (auto c = summary(purchase.salesDiscount, kDiscountWord + purchase.discountPercent,
                         field(purchaseAccts, 3, kTab), Col::Credit))
        rows.emplace_back(*c);
    // Name and rate share the description: "GST-5" is split at the dash into GST and 5 when read
    // back. The taxable-sales cell filled below is what marks this as the tax row for
    // postedPurchase.
    if (auto c = summary(purchase.salesTax, purchase.taxName + u'-' + purchase.taxRate,
                         field(invoiceAccts, 6, kTab), Col::Debit)) {
        (*c)[Col::TaxableSales] = purchase.taxableSale;
        rows.emplace_back(*c);
    }
    if (auto c =
            summary(purchase.paid, purchase.supplier, field(purchaseAccts, 1, kTab), Col::Credit))
        rows.emplace_back(*c);
    if (auto c = summary(purchase.balance, purchase.supplier, field(purchaseAccts, 2, kTab),
                         Col::Credit)) {
        (*c)[kStreet] = field(purchase.address, 1, u'\r');
        (*c)[kCity] = field(purchase.address, 2, u'\r');
        rows.emplace_back(*c);
    }
    return rows;
}

DocumentPosted postPurchase(LedgerData& data, const PurchaseDocument& typed, bool replacing,
                            const QString& oldDate, const QString& oldRef)
{
    DocumentPosted posted;
    // The assignment inside the condition is intended: it stores the refusal and tests it in one
    // step.
    if ((posted.refusal = unreadableDateRefusal(QStringLiteral("Date"), typed.date)))
        return posted;
    PurchaseDocument purchase = typed;
    // Rewritten before any row is built, so that the rows carry the standard form of the date,
    // whatever was typed. The dereference relies on the date check above.
    purchase.date = *typedDateText(typed.date);
    const JournalModel& purchases = data.journal(JournalKind::Purchases);
    // Without this check the replacement would find no rows to take out and would go in as an
    // extra entry.
    if (replacing && !hasPostedEntry(purchases, oldDate, oldRef)) {
        posted.refusal = PostingRefusal{
            QStringLiteral("The purchase being replaced is no longer in the journal."),
            QStringLiteral("Nothing was posted.")};
        return posted;
    }
    if (const std::optional<PostRefusal> refusal =
            purchasePostRefusal(purchase, data.PurchaseAccts, data.InvoiceAccts, replacing)) {
        posted.refusal = PostingRefusal{refusal->text, refusal->detail};
        return posted;
    }
    const QList<ChartRow> chart = data.chart().rows();
    std::vector<JournalRow> rows =
        purchaseRows(purchase, data.PurchaseAccts, data.InvoiceAccts,
                     [&chart](const QString& account) { return chartTitleOf(chart, account); });
    // Checked while the rows are still local; the transaction is opened further down, so returning
    // here needs no undoing.
    posted.refusal = unbalancedRefusal(rows);
    if (posted.refusal)
        return posted;
    LedgerTransaction books(data);
    // purchaseRows writes one row per line before any summary row, so the first rows up to this
    // count are the item rows.
    const auto items = static_cast<size_t>(purchase.lines.size());
    size_t placed = 0;
    // The last function tells item rows from summary rows by counting its calls: with two lines
    // the first two answers are true and the rest false. It depends on being asked once for each
    // new row, in the order of the rows. The first function picks the rows to be replaced, none
    // for a new purchase.
    posted.placement = placeEntry(
        books, JournalKind::Purchases,
        [&](const JournalRow& row) {
            return replacing && sameText(row.cell(Col::Date), oldDate) &&
                   sameText(row.cell(Col::Ref), oldRef);
        },
        std::move(rows), [](const JournalRow&) { return true; },
        [&](const JournalRow&) { return placed++ < items; });
    books.commit();
    posted.changed = books.changed();
    return posted;
}

DocumentPosted deletePurchase(LedgerData& data, const QString& date, const QString& reference)
{
    DocumentPosted posted;
    const JournalModel& purchases = data.journal(JournalKind::Purchases);
    LedgerTransaction books(data);
    const int before = purchases.rowCount();
    placeEntry(
        books, JournalKind::Purchases,
        [&](const JournalRow& row) {
            return sameText(row.cell(Col::Date), date) && sameText(row.cell(Col::Ref), reference);
        },
        {}, [](const JournalRow&) { return true; }, {});
    // The reference follows the journal, so its count is now the reduced one: 12 rows before and 8
    // after give 4 removed. Placing an empty list of rows is what makes placeEntry a deletion
    // here.
    posted.removed = before - purchases.rowCount();
    books.commit();
    posted.changed = books.changed();
    return posted;
}

PurchaseDocument postedPurchase(const JournalModel& purchases, const QString& date,
                                const QString& reference, const QString& purchaseAccts)
{
    // An account that is not set is empty. The tests below ask for that first, since an empty
    // account would otherwise match a row whose own account is empty.
    const QString cashAccount = field(purchaseAccts, 1, kTab);
    const QString payables = field(purchaseAccts, 2, kTab);
    const QString discounts = field(purchaseAccts, 3, kTab);
    PurchaseDocument purchase;
    purchase.date = date;
    purchase.reference = reference;
    for (const JournalRow& row : purchases.rows()) {
        if (!sameText(row.cell(Col::Date), date) || !sameText(row.cell(Col::Ref), reference))
            continue;
        const QString description = row.cell(Col::Description);
        const QString account = row.cell(Col::Acct);
        // The order of these tests matters. The tax row is known by its cell whatever its account;
        // a discount needs both account and wording, so an ordinary item charged to the discounts
        // account falls through to the item lines, as does an item-shaped row on the payables
        // account.
        if (!row.cell(Col::TaxableSales).isEmpty()) {
            purchase.taxName = field(description, 1, u'-');
            purchase.taxRate = field(description, 2, u'-');
            purchase.salesTax = signedCell(row, Col::Debit);
            purchase.taxableSale = row.cell(Col::TaxableSales);
        } else if (!discounts.isEmpty() && sameText(account, discounts) &&
                   description.startsWith(kDiscountWord, Qt::CaseInsensitive)) {
            purchase.discountPercent = description.mid(kDiscountWord.size());
            purchase.salesDiscount = signedCell(row, Col::Credit);
        } else if (!cashAccount.isEmpty() && sameText(account, cashAccount)) {
            purchase.paid = formatMask(purchaseAmount(signedCell(row, Col::Credit)), u"#####0.00");
            // The paid row and the balance-due row both carry the supplier, so a purchase paid in
            // full, which has no balance-due row, still gives the name back.
            purchase.supplier = description;
        } else if (!payables.isEmpty() && sameText(account, payables) && !itemShaped(description)) {
            purchase.balance = signedCell(row, Col::Credit);
            purchase.supplier = description;
            const QString street = row.cell(kStreet);
            if (!street.isEmpty())
                purchase.address = street + u'\r' + row.cell(kCity);
        } else {
            // The row does not say whether its line was taxable, so the mark is left false here
            // for reopenedPurchase to settle.
            const ItemDescription item = ItemDescription::parse(description);
            purchase.lines.append({item.quantity, item.item, item.price,
                                   signedCell(row, Col::Debit), account, row.cell(Col::Title),
                                   false, row.cell(Col::JobNumber)});
        }
    }
    return purchase;
}

PurchaseDocument reopenedPurchase(LedgerData& data, const QString& date, const QString& reference)
{
    PurchaseDocument purchase =
        postedPurchase(data.journal(JournalKind::Purchases), date, reference, data.PurchaseAccts);
    const QList<ChartRow>& chart = data.chart().rows();
    TotalsInput input;
    input.discountPercent = purchase.discountPercent;
    input.taxRate = purchase.taxRate;
    input.paid = purchase.paid;
    for (PurchaseLine& line : purchase.lines) {
        const int account = findAccount(chart, line.account);
        // A starting point taken from today's chart, where an account that is no longer listed
        // counts as not taxable. postedTaxableMarks then weighs it against the tax that was
        // posted.
        line.taxable = account >= 0 && chart.at(account).taxable;
        input.items.append({line.debit, line.taxable});
    }
    // A purchase bears tax of its own only while VAT is on.
    const bool taxed = sameText(field(data.InvoiceAccts, 8, u'\t'), u"VATon");
    const QVector<bool> marks = postedTaxableMarks(
        input, {!purchase.salesTax.isEmpty(), purchase.taxableSale, purchase.salesTax, taxed});
    // Marks and lines are matched by position, so the input must hold one item for each line, in
    // the same order.
    for (qsizetype i = 0; i < purchase.lines.size(); ++i)
        purchase.lines[i].taxable = marks.at(i);
    return purchase;
}

bool purchaseLineComplete(const QString& description, const QString& quantity, const QString& price,
                          const QString& account, const QString& title)
{
    if (description.isEmpty() || account.isEmpty() || title.isEmpty())
        return false;
    // Passes with both empty or with a quantity alone; a price without a quantity is what fails.
    return price.isEmpty() || !quantity.isEmpty();
}

QString purchaseQuantityText(const QString& typed)
{
    if (typed.isEmpty())
        return typed;
    // Text that is no number stays as typed, for Add to refuse.
    const std::optional<double> value = typedQuantity(typed);
    // "2" becomes "2.0", while "1.25" keeps its second decimal.
    return value ? formatMask(*value, u"#####0.0#") : typed;
}

} // namespace vostan
