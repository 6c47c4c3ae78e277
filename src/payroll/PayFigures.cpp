/*
 * Works out a paycheck from the texts of the entry form and judges whether its figures can be
 * posted. Hours and sales become earnings and commission, computeEarnings adds these to the other
 * pay to reach gross pay, and computeNet takes the deductions from gross. The later steps read
 * texts the earlier ones wrote, so that order matters. The two checks return a message or an empty
 * text, and payAccountLabels picks the account numbers and titles of the deductions page.
 */
#include "payroll/PayFigures.h"

#include "core/Numbers.h"
#include "core/Text.h"
#include "sales/InvoiceAccounts.h"

#include <cmath>

namespace vostan {

QString reformatField(const QString& text, QStringView mask)
{
    if (text.isEmpty())
        return text;
    // Text that is no amount stays as typed, for Enter to refuse.
    const std::optional<double> value = readTypedAmount(text);
    return value ? formatMask(*value, mask) : text;
}

QString payFiguresProblem(const PayFigures& f)
{
    // Rates, earnings and totals are left out because the form writes them itself. Both Other Pay
    // fields go by one caption.
    return typedAmountsProblem({{QStringLiteral("Regular hours"), f.Regular},
                                {QStringLiteral("Overtime hours"), f.Overtime},
                                {QStringLiteral("Sales"), f.Sales},
                                {QStringLiteral("Other Pay"), f.OtherPay1},
                                {QStringLiteral("Other Pay"), f.OtherPay2},
                                {QStringLiteral("Bonus"), f.Bonus},
                                {QStringLiteral("Exempt Pay"), f.ExemptPay},
                                {QStringLiteral("Federal Withholding"), f.Federal},
                                {QStringLiteral("FICA and Medicare Taxes"), f.FICA},
                                {QStringLiteral("State Withholding"), f.State},
                                {QStringLiteral("Benefits"), f.Benefits},
                                {QStringLiteral("Advances"), f.Advances},
                                {QStringLiteral("Advanced Earned Income Credit"), f.EIC}});
}

QString payLimitsProblem(const PayFigures& f)
{
    // A rate counts only with the hours or sales it multiplies: an
    // employee paid by bonus alone may carry any rate.
    const struct {
        const char* field;
        const QString& shown;
        bool counts;
    } notBelowZero[] = {
        {"Regular hours", f.Regular, true},
        {"Overtime hours", f.Overtime, true},
        {"Sales", f.Sales, true},
        {"Rate of Pay", f.hrRate, readAmount(f.Regular) != 0},
        {"Overtime Rate", f.otRate, readAmount(f.Overtime) != 0},
        {"Commission Rate", f.cmRate, readAmount(f.Sales) != 0},
    };
    for (const auto& figure : notBelowZero) {
        if (figure.counts && readAmount(figure.shown) < 0)
            return QStringLiteral("The %1 \"%2\" is below zero.")
                .arg(QString::fromLatin1(figure.field), figure.shown);
    }
    const QString largest = formatMask(kLargestPay, u"###,###,##0.00");
    const struct {
        const char* field;
        const QString& shown;
    } pay[] = {{"Total Pay", f.TotalPay}, {"Gross Pay", f.GrossPay}, {"Net Pay", f.NetPay}};
    for (const auto& figure : pay) {
        // The size is tested without its sign, so a hugely negative net pay is refused here as too
        // large before the below-zero test is reached; exactly 999999999.99 passes.
        if (std::fabs(readAmount(figure.shown)) > kLargestPay)
            return QStringLiteral("The %1 \"%2\" is larger than a paycheck can be (%3).")
                .arg(QString::fromLatin1(figure.field), figure.shown, largest);
    }
    if (readAmount(f.NetPay) < 0)
        return QStringLiteral("The Net Pay \"%1\" is below zero: the deductions are larger "
                              "than the pay.")
            .arg(f.NetPay);
    return {};
}

namespace {

QString amount(double value)
{
    return formatMask(value, u"#####0.00");
}

} // namespace

void hoursLeft(PayFigures& f, bool overtime)
{
    QString& hours = overtime ? f.Overtime : f.Regular;
    const QString& rate = overtime ? f.otRate : f.hrRate;
    QString& earnings = overtime ? f.otEarnings : f.hrEarnings;
    hours = reformatField(hours, kHoursMask);
    // The hours are already in their mask, so the earnings follow from the hours shown: 40 hours
    // at 12.50 give 500.00. Without a rate the earnings keep their earlier text.
    if (!rate.isEmpty())
        earnings = amount(readAmount(rate) * readAmount(hours));
}

QString totalHours(const PayFigures& f)
{
    return formatMask(readAmount(f.Regular) + readAmount(f.Overtime), kHoursMask);
}

void salesLeft(PayFigures& f)
{
    f.Sales = reformatField(f.Sales, kSalesMask);
    // The rate is a percentage: 2.5 on sales of 2000.00 gives 50.00.
    if (!f.cmRate.isEmpty())
        f.Commission = amount(readAmount(f.cmRate) / 100 * readAmount(f.Sales));
}

// Needs the earnings and commission already written by hoursLeft and salesLeft. For example,
// 575.00 earnings, 50.00 commission and 100.00 bonus make a total pay of 725.00, and 25.00 exempt
// pay leaves 700.00 as both taxable and gross pay.
void computeEarnings(PayFigures& f)
{
    const double earnings = readAmount(f.otEarnings) + readAmount(f.hrEarnings);
    f.TotalEarnings = amount(earnings);
    double pay = earnings + readAmount(f.Commission);
    pay += readAmount(f.OtherPay1);
    pay += readAmount(f.OtherPay2);
    pay += readAmount(f.Bonus);
    f.TotalPay = amount(pay);
    const double taxable = pay - readAmount(f.ExemptPay);
    f.TaxablePay = amount(taxable);
    f.GrossPay = amount(taxable);
}

void computeNet(PayFigures& f)
{
    double deductions = readAmount(f.Federal) + readAmount(f.FICA);
    deductions += readAmount(f.State);
    deductions += readAmount(f.Benefits);
    deductions += readAmount(f.Advances);
    f.Deductions = formatMask(deductions, u"##########0.00");
    // The credit is added after the deductions and stays out of their total: 700.00 gross less
    // 150.00 deductions plus 10.00 credit is 560.00. The result may be negative, which
    // payLimitsProblem refuses.
    const double net = readAmount(f.GrossPay) - deductions + readAmount(f.EIC);
    f.NetPay = formatMask(net, u"##########0.00");
}

bool hasPayToLose(const QString& totalPay)
{
    return readAmount(totalPay) > 0;
}

// The order must match the titles array of PayAccountLabels, since payAccountLabels uses one index
// for both.
const std::array<const char*, 7> kPayTitleCaptions{"Taxable Pay:",
                                                   "Federal Withholding",
                                                   "FICA and Medicare Taxes",
                                                   "State Withholding",
                                                   "Benefits",
                                                   "Advances",
                                                   "Net Pay:"};

PayAccountLabels payAccountLabels(const PayAccountLabels& current, const QString& payExpAccts,
                                  const QString& payAccruals, const QList<ChartRow>& chart)
{
    PayAccountLabels labels = current;
    // Account and title take separate indexes because there are eight accounts but seven titles:
    // the two run together up to 5, then the EIC account has no title and the net account 7 pairs
    // with title 6.
    const auto show = [&](int account, int title, const QString& number) {
        labels.accounts[static_cast<size_t>(account)] = number;
        labels.titles[static_cast<size_t>(title)] = accountTitle(
            chart, number, QString::fromLatin1(kPayTitleCaptions[static_cast<size_t>(title)]));
    };
    if (!payExpAccts.isEmpty())
        show(0, 0, field(payExpAccts, 1, kTab));
    if (!payAccruals.isEmpty()) {
        for (int n = 1; n <= 5; ++n)
            show(n, n, field(payAccruals, n, kTab));
        // Field 1 serves twice, for the federal account in the loop and for the EIC account here.
        labels.accounts[6] = field(payAccruals, 1, kTab);
        show(7, 6, field(payAccruals, 6, kTab));
    }
    return labels;
}

} // namespace vostan
