#include "entry/InvoiceTotals.h"

#include "core/Numbers.h"

namespace vostan {

namespace {
constexpr char16_t kTotalsMask[] = u"######0.00;(######0.00)";
}

TotalsTexts computeTotals(const TotalsInput& input)
{
    double total = 0;
    double taxable = 0;
    for (const TotalsItem& item : input.items) {
        const double amount = readAmount(item.credit);
        total += amount;
        if (item.taxable)
            taxable += amount;
    }
    TotalsTexts out;
    out.itemCount = QString::number(input.items.size()) + QStringLiteral(" item(s)");
    out.totalSale = formatMask(total, kTotalsMask);
    const bool nothing = input.folio && out.totalSale == u"0.00";
    const double percent = plainValue(input.discountPercent);
    if (!input.discountPercent.isEmpty() && !nothing)
        out.salesDiscount = formatMask(percent / 100.0 * total, kTotalsMask);
    const double net = total - readAmount(out.salesDiscount);
    out.netSale = formatMask(net, kTotalsMask);
    taxable -= percent / 100.0 * taxable;
    out.taxableSale = formatMask(taxable, kTotalsMask);
    if (!input.taxRate.isEmpty() && !nothing)
        out.salesTax = formatMask(plainValue(input.taxRate) / 100.0 * taxable, kTotalsMask);
    out.balance = formatMask(
        net + readAmount(out.salesTax) - (input.folio ? 0.0 : readAmount(input.paid)), kTotalsMask);
    return out;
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
