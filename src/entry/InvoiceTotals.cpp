#include "entry/InvoiceTotals.h"

#include "core/Numbers.h"
#include "core/Text.h"

#include <QRegularExpression>

#include <cmath>
#include <optional>

namespace vostan {

namespace {
constexpr char16_t kTotalsMask[] = u"######0.00;(######0.00)";

// The totals block's figures before they are written.
struct TotalsFigures {
    double total = 0;
    double discount = 0;
    double net = 0;
    double taxable = 0;
    double tax = 0;
    double balance = 0;
    bool discounted = false;
    bool taxed = false;
};

// A figure as its shown text reads back, so that the balance adds up what
// the form shows; one the books cannot hold stays as it is, to be refused.
double asShown(double value)
{
    return withinTypedAmounts(value) ? readAmount(formatMask(value, kTotalsMask)) : value;
}

TotalsFigures totalsFigures(const TotalsInput& input)
{
    TotalsFigures f;
    for (const TotalsItem& item : input.items) {
        const double amount = readAmount(item.credit);
        f.total += amount;
        if (item.taxable)
            f.taxable += amount;
    }
    // A folio totalling exactly 0.00 as shown carries neither line.
    const bool nothing = input.folio && formatMask(f.total, kTotalsMask) == u"0.00";
    const double percent = plainValue(input.discountPercent);
    f.discounted = !input.discountPercent.isEmpty() && !nothing;
    if (f.discounted)
        f.discount = asShown(percent / 100.0 * f.total);
    f.net = f.total - f.discount;
    f.taxable -= percent / 100.0 * f.taxable;
    f.taxed = !input.taxRate.isEmpty() && !nothing;
    if (f.taxed)
        f.tax = asShown(plainValue(input.taxRate) / 100.0 * f.taxable);
    f.balance = f.net + f.tax - (input.folio ? 0.0 : readAmount(input.paid));
    return f;
}

// A figure the books cannot hold is not shown: Post names what makes it.
QString shownTotal(double value)
{
    return withinTypedAmounts(value) ? formatMask(value, kTotalsMask) : QString();
}

// The number a rate is written with, as the plain reading takes it ("7,25%"
// is 7): no value for text that begins with no number, and an infinite one
// for a number no double holds ("1e400", which the plain reading makes 0).
std::optional<double> rateValue(const QString& rate)
{
    static const QRegularExpression number(
        QStringLiteral(R"(^\s*([-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?))"));
    const QRegularExpressionMatch match = number.match(rate);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = match.captured(1).toDouble(&ok);
    return ok ? value : HUGE_VAL;
}

QString quoted(const QString& field, const QString& typed)
{
    return QStringLiteral("The %1 \"%2\"").arg(field, shownTyped(typed));
}

} // namespace

TotalsTexts computeTotals(const TotalsInput& input)
{
    const TotalsFigures f = totalsFigures(input);
    TotalsTexts out;
    out.itemCount = QString::number(input.items.size()) + QStringLiteral(" item(s)");
    out.totalSale = shownTotal(f.total);
    if (f.discounted)
        out.salesDiscount = shownTotal(f.discount);
    out.netSale = shownTotal(f.net);
    out.taxableSale = shownTotal(f.taxable);
    if (f.taxed)
        out.salesTax = shownTotal(f.tax);
    out.balance = shownTotal(f.balance);
    return out;
}

QString totalsProblem(const TotalsInput& input, const TotalsCaptions& captions)
{
    if (!input.taxRate.isEmpty()) {
        const QString rate = quoted(captions.taxRate, input.taxRate);
        const std::optional<double> value = rateValue(input.taxRate);
        if (!value)
            return QStringLiteral("%1 is not a number.").arg(rate);
        if (!withinTypedAmounts(*value))
            return amountBeyondMessage(rate);
    }
    const TotalsFigures f = totalsFigures(input);
    if (!withinTypedAmounts(f.total))
        return amountBeyondMessage(QStringLiteral("The total of the items"));
    if (!withinTypedAmounts(f.discount) || !withinTypedAmounts(f.taxable))
        return amountBeyondMessage(quoted(captions.discount, input.discountPercent) +
                                   QStringLiteral(" makes a discount that"));
    if (!withinTypedAmounts(f.net))
        return amountBeyondMessage(QStringLiteral("The net of the items"));
    if (!withinTypedAmounts(f.tax))
        return amountBeyondMessage(quoted(captions.taxRate, input.taxRate) +
                                   QStringLiteral(" makes a tax that"));
    if (!withinTypedAmounts(f.balance))
        return amountBeyondMessage(QStringLiteral("The balance"));
    return {};
}

bool folioItemCounted(int kind, bool invoiced, bool done)
{
    // An invoiced item is owed on its invoice: counting it here too would
    // count it twice.
    if (invoiced)
        return false;
    if (kind == 0)
        return true;
    return kind >= 8 ? done : !done;
}

bool folioKindTexts(const QString& row, FolioKindTexts& texts)
{
    static const struct {
        const char* row;
        FolioKindTexts texts;
    } kinds[] = {
        {"All Folio Items",
         {"Statement", "Print", "Print entire folio", "Subtotal:", "Net:", "Total:"}},
        {"To Do (Unmarked)",
         {"To Do", "Print", "Print unmarked folio items", "Order Subtotal:", "Net Order",
          "Total Order:"}},
        {"Estimate",
         {"Estimate", "Print", "Print estimate",
          "Subtotal Estimate:", "Net Estimate:", "Total Estimate:"}},
        {"Proposal",
         {"Proposal", "Print", "Print proposal",
          "Subtotal Proposal:", "Net Proposal:", "Total Proposal:"}},
        {"Quotation",
         {"Quotation", "Print", "Print quotation",
          "Subtotal Quotation:", "Net Quotation:", "Total Quotation:"}},
        {"Acknowledgement",
         {"Acknowledgement", "Print", "Print acknowledgement",
          "Order Subtotal:", "Net Order:", "Total Order:"}},
        {"Complete (Marked)",
         {"Complete", "Print", "Print marked folio items", "Order Subtotal:", "Net Order",
          "Total Order:"}},
        {"Packing Slip",
         {"Packing Slip", "Print", "Print packing slip", "Order Subtotal:", "Net Order",
          "Total Order:"}},
        {"Work Order",
         {"Work Order", "Print", "Print work order",
          "Order Subtotal:", "Order Net:", "Total Order:"}},
        {"Invoice",
         {"Invoice", "Invoice", "Invoice selected folio items",
          "Total Sale:", "Net Sale:", "Balance Due:"}},
    };
    for (const auto& kind : kinds) {
        if (row == QLatin1String(kind.row)) {
            texts = kind.texts;
            return true;
        }
    }
    return false;
}

QString discountPercentText(const QString& typed)
{
    // Text that is no figure stays as typed, for Post to refuse.
    const std::optional<double> value = readTypedAmount(typed);
    return value ? formatMask(*value, u"#####0.0#") : typed;
}

QString typedAmountText(const QString& typed)
{
    const std::optional<double> value = readTypedAmount(typed);
    return value ? formatMask(*value, u"#####0.00") : typed;
}

QString percentFromAmount(const QString& amount, const QString& totalSale)
{
    // Both texts are already in the form's own masks: read once, as shown.
    const double total = readAmount(totalSale);
    if (total == 0)
        return QString();
    return formatMask(readAmount(amount) / total * 100.0, u"#0.0#");
}

} // namespace vostan
