/*
 * Turns the text typed into an item line into list cells, and decides beforehand whether the line
 * may be written. Typed figures are first checked by itemLineProblem and put into a fixed form by
 * the tidy functions. The cell builders then read that tidied text back with plainValue, so they
 * expect tidied fields and report no errors themselves. Nothing here keeps state: the form, the
 * account settings and the fields all come in as arguments.
 */
#include "entry/ItemLineRules.h"

#include "core/Numbers.h"
#include "core/Text.h"

namespace vostan {

namespace {

// The part after the semicolon formats negative results, so a line worth -7 shows as (7.00).
constexpr QStringView kLineAmountMask = u"#####0.00;(#####0.00)";

} // namespace

ItemForm itemFormNamed(const QString& theWindow)
{
    if (sameText(theWindow, u"Invoice"))
        return ItemForm::Invoice;
    if (sameText(theWindow, u"Receipts"))
        return ItemForm::Receipts;
    if (sameText(theWindow, u"Purchase"))
        return ItemForm::Purchase;
    return ItemForm::None;
}

// The empty optional means unreadable and is distinct from 0.0, so callers must test for presence
// and not for a nonzero value.
std::optional<double> typedQuantity(const QString& typed)
{
    // Blanks are a quantity left out, as an empty field is.
    if (typed.trimmed().isEmpty())
        return 0.0;
    // Read as every typed figure is, so that what the books cannot hold
    // ("1e308", thirteen digits) is no quantity either.
    return readTypedAmount(typed, kQuantityDecimals);
}

// Two different refusals: a figure too large for the books gets the message about its size,
// anything else is called not a number.
QString unreadableQuantityMessage(const QString& typed)
{
    const QString quoted = QStringLiteral("The quantity \"%1\"").arg(typed);
    if (typedAmountBeyond(typed, kQuantityDecimals))
        return amountBeyondMessage(quoted);
    return QStringLiteral("%1 is not a number.").arg(quoted);
}

// Only a truly empty field stays empty. Blanks pass the first test, read as 0 and come out as
// "0.0".
QString tidyQuantity(const QString& typed)
{
    if (typed.isEmpty())
        return typed;
    // Text that is no number stays as typed, for Add to refuse.
    const std::optional<double> value = typedQuantity(typed);
    return value ? formatMask(*value, u"#####0.0##") : typed;
}

QString tidyPrice(const QString& typed)
{
    if (typed.isEmpty())
        return typed;
    return tidyPriceForLine(typed);
}

// Differs from tidyPrice only for an empty field, which becomes 0.00 here so that a written line
// has a price to calculate with.
QString tidyPriceForLine(const QString& typed)
{
    if (typed.trimmed().isEmpty())
        return QStringLiteral("0.00");
    // Text that is no amount stays as typed, for Add to refuse.
    const std::optional<double> value = readTypedAmount(typed, kPriceDecimals);
    return value ? formatMask(*value, u"#####0.00#") : typed;
}

// Checks quantity, then price, then their product, and returns the first problem found. The
// product needs both values, so it must come last. With unitPrice false the amount is already the
// line's total and is not multiplied.
QString itemLineProblem(const ItemLineFields& typed, const QString& amountCaption, bool unitPrice)
{
    const std::optional<double> quantity =
        typed.quantity.isEmpty() ? std::optional<double>(0.0) : typedQuantity(typed.quantity);
    if (!quantity)
        return unreadableQuantityMessage(typed.quantity);
    const std::optional<double> price = typed.amount.trimmed().isEmpty()
                                            ? std::optional<double>(0.0)
                                            : readTypedAmount(typed.amount, kPriceDecimals);
    if (!price)
        return unreadableAmountMessage(amountCaption, typed.amount, kPriceDecimals);
    // Each figure may be held while the line's amount, the one posted,
    // cannot.
    if (unitPrice && !withinTypedAmounts(*quantity * *price))
        return amountBeyondMessage(
            QStringLiteral("The quantity times the %1, %2,")
                .arg(amountCaption, formatMask(*quantity * *price, u"###,###,###,##0.00")));
    return {};
}

bool inventoryLineComplete(const ItemLineFields& fields, ItemForm form)
{
    if (fields.description.isEmpty() || fields.amount.isEmpty() || fields.account.isEmpty())
        return false;
    // Receipts may leave the quantity out; receiptsDescription then writes the description alone.
    if ((form == ItemForm::Invoice || form == ItemForm::Purchase) && fields.quantity.isEmpty())
        return false;
    return !fields.title.isEmpty();
}

bool folioItemComplete(const ItemLineFields& fields)
{
    if (fields.date.isEmpty() || fields.description.isEmpty() || fields.account.isEmpty())
        return false;
    // A quantity without a price passes, as do both left empty; only a price without a quantity
    // holds the line back.
    if (!fields.amount.isEmpty() && fields.quantity.isEmpty())
        return false;
    return !fields.title.isEmpty();
}

std::optional<AccountRefusal> accountRefusal(ItemForm form, const QString& account,
                                             const QString& settings)
{
    QChar first;
    QChar second;
    QString detail;
    switch (form) {
    case ItemForm::Invoice:
    case ItemForm::Receipts:
        first = u'4';
        second = u'2';
        detail = QStringLiteral("Enter income accounts for these items.");
        break;
    case ItemForm::Purchase:
        first = u'5';
        second = u'6';
        detail = QStringLiteral("Enter purchase accounts for these items.");
        break;
    case ItemForm::None:
        return std::nullopt;
    }
    // Empty settings (accounts not yet set) hold no account: an empty field
    // never stands for a typed account.
    const auto setting = [&](int n) { return field(settings, n, kTab); };
    const auto isSetting = [&](int n) {
        const QString value = setting(n);
        return !value.isEmpty() && sameText(value, account);
    };
    // Must come before the class and reserved tests: an account in field 2 or 6 is accepted
    // whatever its first digit, even if a reserved field names it too.
    if (isSetting(2) || isSetting(6))
        return std::nullopt;
    // Only the first character decides the class. On an invoice 4010 passes unless a reserved
    // field holds it, while 5010 is refused unless it is field 2 or 6.
    const bool classAllowed = account.startsWith(first) || account.startsWith(second);
    const bool reserved = isSetting(1) || isSetting(3) || isSetting(4) || isSetting(5);
    if (classAllowed && !reserved)
        return std::nullopt;
    return AccountRefusal{
        QStringLiteral("You're entering an account that is reserved or not used for this form."),
        detail};
}

QString extendedAmount(const QString& quantity, const QString& price)
{
    return formatMask(plainValue(quantity) * plainValue(price), kLineAmountMask);
}

// The position in the list is the column number, so the order here must match the columns of the
// form's list.
QList<QString> inventoryLineCells(const ItemLineFields& tidied)
{
    return {tidied.quantity, tidied.description,
            tidied.amount,   extendedAmount(tidied.quantity, tidied.amount),
            tidied.account,  tidied.title};
}

QString receiptsDescription(const ItemLineFields& tidied, const QString& invoiceAccounts)
{
    const QString receivables = field(invoiceAccounts, 2, kTab);
    if (!receivables.isEmpty() && sameText(tidied.account, receivables))
        return tidied.description;
    // Zero, negative and NaN quantities all return here, which keeps the division below from
    // meeting a zero divisor.
    if (tidied.quantity.isEmpty() || !(plainValue(tidied.quantity) > 0))
        return tidied.description;
    // Quantity and amount stay in double precision: a large amount keeps
    // its cents in the unit price.  Both were tidied into the program's own
    // form, so they are read as written.
    const double quantity = plainValue(tidied.quantity);
    const double amount = plainValue(tidied.amount);
    if (!(quantity > 0))
        return tidied.description;
    // Quantity 4 and amount 10.00 add "-4.0-2.50" to the description. splitReceiptsDescription
    // takes such text apart again when the line is opened for change.
    return tidied.description + u'-' + formatMask(quantity, u"####0.0#") + u'-' +
           formatMask(amount / quantity, u"####0.00");
}

// The list has no quantity column, so the quantity survives only inside the description. The
// amount is the line's total and is not multiplied.
QList<QString> receiptsLineCells(const ItemLineFields& tidied, const QString& invoiceAccounts)
{
    return {receiptsDescription(tidied, invoiceAccounts), tidied.account,
            formatMask(plainValue(tidied.amount), kLineAmountMask), tidied.title};
}

QList<QString> folioItemCells(const ItemLineFields& tidied)
{
    const double credit = plainValue(tidied.quantity) * plainValue(tidied.amount);
    return {tidied.date,
            tidied.quantity,
            tidied.description,
            tidied.amount,
            formatMask(credit, kLineAmountMask),
            tidied.account,
            tidied.title};
}

DescriptionAndQuantity splitReceiptsDescription(const QString& cell)
{
    const ItemDescription item = ItemDescription::parse(cell);
    // The price only decides whether the text is split and is not returned. Without one above 0
    // the whole cell is kept, so no part of an ordinary description is lost.
    if (!item.price.isEmpty() && plainValue(item.price) > 0)
        return {item.item, item.quantity};
    return {cell, QString()};
}

QString clockHours(qint64 elapsedSeconds)
{
    // Dividing as floating point keeps the part hours: 5400 seconds give 1.50, where whole-number
    // division would give 1.
    return formatMask(static_cast<double>(elapsedSeconds) / 3600.0, u"###0.00");
}

std::optional<PriceListDrop> priceListDrop(const QString& dragText)
{
    // The tag is compared exactly, including case. The fields after it fill the struct in its
    // declared order, so reordering its members would silently swap values.
    if (field(dragText, 1, kTab) != u"fromPriceList")
        return std::nullopt;
    return PriceListDrop{field(dragText, 2, kTab), field(dragText, 3, kTab),
                         field(dragText, 4, kTab), field(dragText, 5, kTab),
                         field(dragText, 6, kTab)};
}

} // namespace vostan
