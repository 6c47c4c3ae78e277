/*
 * Lays out an employee's pay stub as pages of positioned texts and rules, without drawing anything
 * itself. One function sums the employee's journal rows for the year, and the page builder takes
 * those sums as its own copy. As it prints a row it adds the row's current amount to the matching
 * sum, so the total lines read sums that are right only after the rows above them have run. The
 * pen holds the baseline that all rows share and opens pages as that baseline passes the foot.
 */
#include "payroll/PayAdvice.h"

#include "books/AmountCells.h"
#include "core/Dates.h"
#include "core/Numbers.h"
#include "core/Text.h"

#include <cmath>

namespace vostan {
namespace {

constexpr auto kAmountMask = u"##########0.00";
// Measured from the page's edge, not from the left margin like the other columns. With pageLeft 0
// the margin is 72 and the current column ends at 72 + 380 = 452, which is 74 short of this edge.
constexpr double kYearToDateEdge = 526;
constexpr double kRuleEnd = 536;

QString amountText(double value)
{
    return formatMask(value, kAmountMask);
}

// The pen on the advice's pages: texts at a baseline, rules, and the line
// advances that go on to a new page when the page's foot is reached.
class AdvicePen {
public:
    // The first page is opened here, so text and rule can use pages.back() straight away. The pen
    // keeps references only, so the metrics and the document must outlive it.
    AdvicePen(const PageMetrics& metrics, PrintDocument& document)
        : m_metrics(metrics), m_document(document), left(metrics.pageLeft + 72),
          m_top(metrics.pageTop + 36), m_bottom(metrics.printableHeight - 36)
    {
        newPage();
    }

    // Cutting to a whole number at each step keeps fractions from adding up: from 50 with a line
    // height of 14.4 the baseline goes to 64, then to 78. A baseline exactly on the bottom limit
    // still prints; only one beyond it starts a page.
    void next()
    {
        y = std::trunc(y + m_metrics.lineHeight);
        if (y > m_bottom)
            newPage();
    }
    void text(const QString& s, double x)
    {
        m_document.pages.back().items.push_back(
            PrintItem{PrintItem::Kind::Text, x, y, 0, 0, 0, s, {}});
    }
    // Right-aligns by measured width: a text 30 wide with its end at 452 starts at 422.
    void ending(const QString& s, double end) { text(s, end - m_metrics.textWidth(s)); }
    // Leaves the baseline 3 lower and does not test for the page's foot, so callers follow it with
    // next before writing text.
    void rule()
    {
        y += 3;
        m_document.pages.back().items.push_back(
            PrintItem{PrintItem::Kind::Rule, left, y, kRuleEnd, 0, 0, {}, {}});
    }

    const PageMetrics& m_metrics;
    PrintDocument& m_document;
    const double left;
    double y = 0;

private:
    // Puts the baseline one line height below the top margin, ready for text without a further
    // next.
    void newPage()
    {
        m_document.pages.emplace_back();
        y = std::trunc(m_top + m_metrics.lineHeight);
    }

    const double m_top;
    const double m_bottom;
};

} // namespace

QString totalHoursText(const QString& regular, const QString& overtime)
{
    return formatMask(readAmount(regular) + readAmount(overtime), u"#########0.00");
}

PayAdviceTotals payAdviceYearToDate(const PayrollRows& payJnl, const QString& employee,
                                    const QDate& payDate,
                                    const std::optional<LoadedPayEntry>& loaded)
{
    PayAdviceTotals t;
    for (const QStringList& row : yearToDateRows(payJnl, employee, payDate, loaded)) {
        // value() gives an empty string for a column the row is too short to have, where indexing
        // would go out of bounds.
        const auto v = [&row](int column) { return cellAmount(row.value(column)); };
        t.ytdRegular += v(14);
        t.ytdOvertime += v(16);
        t.ytdCommission += v(18);
        t.ytdBonus += v(19);
        t.ytdOtherPay1 += v(21);
        t.ytdOtherPay2 += v(23);
        t.ytdExemptPay += v(24);
        t.ytdGross += v(4);
        t.ytdFederal += v(5);
        t.ytdFICA += v(6);
        t.ytdState += v(7);
        t.ytdBenefits += v(8);
        t.ytdAdvances += v(9);
        t.ytdEIC += v(10);
        t.ytdNet += v(11);
    }
    return t;
}

// A number of fewer than four characters appears whole after the mask, and an empty one leaves
// just "XXX-XX-".
QString maskedSsn(const QString& ssn)
{
    return QStringLiteral("XXX-XX-") + ssn.right(4);
}

PrintDocument payAdvicePages(const PayAdviceForm& f, const QString& entityData,
                             const QString& payPrefs, PayAdviceTotals t, const PageMetrics& metrics)
{
    PrintDocument document;
    document.fontName = QStringLiteral("Times");
    document.fontSize = 12;
    AdvicePen pen(metrics, document);
    const double L = pen.left;
    const double current = L + 380;

    // Heading, date line and employee line.
    pen.text(field(entityData, 1, kTab), L);
    pen.next();
    pen.text(QStringLiteral("Employer ID:  ") + field(payPrefs, 10, kTab), L);
    pen.next();
    pen.y += 3;
    pen.text(QStringLiteral("Employee's Payroll Advice"), L);
    pen.rule();
    pen.next();
    pen.next();
    // On this line and the employee line each caption ends where the form's field begins, and the
    // value starts 3 further on. For a left position of 47 and a margin of 72, "Date" ends at 119
    // and the date starts at 122.
    pen.ending(f.CalBtn, L + f.payDateLeft);
    pen.text(f.PayDate, L + f.payDateLeft + 3);
    pen.ending(f.StaticText4, L + f.refLeft);
    pen.text(f.Ref, L + f.refLeft + 3);
    pen.ending(f.BevelButton1, L + f.payEndLeft);
    pen.text(f.PayEnd, L + f.payEndLeft + 3);
    pen.next();
    pen.next();
    pen.ending(QStringLiteral("Employee:  "), L + f.employeeLeft);
    pen.text(f.Employee, L + f.employeeLeft + 3);
    pen.ending(f.StaticText27, L + f.ssnLeft);
    pen.text(maskedSsn(f.SSN), L + f.ssnLeft + 3);

    // Hours worked and wages earned.
    pen.next();
    pen.next();
    pen.text(QStringLiteral("Hours Worked and Wages Earned"), L);
    pen.ending(QStringLiteral("Current"), current);
    pen.ending(QStringLiteral("Year to Date"), kYearToDateEdge);
    // Advances to a new line itself. The ytd reference points into t, so adding the current
    // earnings also prepares the total rows below: 1000 so far and 200 now print as 1200 and leave
    // 1200 in t.
    const auto hoursRow = [&](const QString& caption, const QString& hours,
                              const QString& rateCaption, const QString& rate,
                              const QString& earningsCaption, const QString& earnings,
                              double& ytd) {
        pen.next();
        pen.text(caption, L + 10);
        pen.ending(hours, L + 95);
        pen.text(rateCaption, L + 125);
        pen.ending(rate, L + 180);
        pen.text(earningsCaption, L + 210);
        pen.ending(earnings, current);
        ytd += readAmount(earnings);
        pen.ending(amountText(ytd), kYearToDateEdge);
    };
    hoursRow(f.StaticText7, f.Regular, f.StaticText10, f.hrRate, f.StaticText12, f.hrEarnings,
             t.ytdRegular);
    hoursRow(f.StaticText8, f.Overtime, f.StaticText11, f.otRate, f.StaticText13, f.otEarnings,
             t.ytdOvertime);
    pen.next();
    pen.text(f.StaticText9, L + 10);
    pen.ending(f.hrTotal, L + 95);
    pen.text(f.StaticText14, L + 210);
    // Worked out afresh from the two earnings texts, while the year-to-date total on the next line
    // relies on both hoursRow calls having updated t.
    pen.ending(amountText(readAmount(f.hrEarnings) + readAmount(f.otEarnings)), current);
    pen.ending(amountText(t.ytdRegular + t.ytdOvertime), kYearToDateEdge);

    // Other earnings.
    const auto amountRow = [&](const QString& caption, double captionX, const QString& amount,
                               double& ytd) {
        pen.text(caption, captionX);
        pen.ending(amount, current);
        ytd += readAmount(amount);
        pen.ending(amountText(ytd), kYearToDateEdge);
    };
    pen.next();
    pen.next();
    pen.text(QStringLiteral("Sales Commissions, Bonuses and Other Earnings"), L);
    pen.next();
    pen.text(f.StaticText15, L + 10);
    pen.ending(f.Sales, L + 105);
    pen.text(f.StaticText16, L + 125);
    pen.ending(f.cmRate, L + 180);
    amountRow(f.StaticText17, L + 210, f.Commission, t.ytdCommission);
    pen.next();
    amountRow(f.StaticText18, L + 210, f.Bonus, t.ytdBonus);
    // The caption decides whether the row prints, not the amount; without one the baseline stays
    // put and no gap is left.
    if (!f.Other1.isEmpty()) {
        pen.next();
        amountRow(f.Other1, L + 210, f.OtherPay1, t.ytdOtherPay1);
    }
    if (!f.Other2.isEmpty()) {
        pen.next();
        amountRow(f.Other2, L + 210, f.OtherPay2, t.ytdOtherPay2);
    }
    // Total pay and the pre-tax line appear together, and any text in ExemptPay brings them out,
    // even a zero amount.
    if (!f.ExemptPay.isEmpty()) {
        pen.rule();
        pen.next();
        pen.text(f.StaticText19, L);
        pen.ending(f.TotalPay, current);
        pen.ending(amountText(t.ytdRegular + t.ytdOvertime + t.ytdCommission + t.ytdBonus +
                              t.ytdOtherPay1 + t.ytdOtherPay2),
                   kYearToDateEdge);
        pen.next();
        amountRow(f.ExemptPayLbl, L, f.ExemptPay, t.ytdExemptPay);
    }
    pen.rule();
    pen.next();
    amountRow(f.StaticText20, L, f.GrossPay, t.ytdGross);

    // Deductions and net pay.
    pen.next();
    pen.next();
    pen.text(QStringLiteral("Deductions"), L);
    amountRow(f.FedLbl, L + 160, f.Federal, t.ytdFederal);
    pen.next();
    amountRow(f.FICALbl, L + 160, f.FICA, t.ytdFICA);
    pen.next();
    amountRow(f.StateLbl, L + 160, f.State, t.ytdState);
    pen.next();
    amountRow(f.BenefitsLbl, L + 160, f.Benefits, t.ytdBenefits);
    pen.next();
    amountRow(f.AdvLbl, L + 160, f.Advances, t.ytdAdvances);
    // Must follow the five deduction rows, which have by now added their current amounts. EIC is
    // left out, since it has its own row after the subtotal.
    const double ytdDeductions =
        t.ytdFederal + t.ytdFICA + t.ytdState + t.ytdBenefits + t.ytdAdvances;
    pen.rule();
    pen.next();
    pen.text(f.DeductsLbl, L + 160);
    pen.ending(f.Deductions, current);
    pen.ending(amountText(ytdDeductions), kYearToDateEdge);
    pen.next();
    pen.next();
    pen.text(QStringLiteral("Net Pay before EIC"), L + 160);
    // Pay of 1000 with deductions of 250 gives 750. The year-to-date figure beside it subtracts in
    // the same way from sums that already hold this entry.
    pen.ending(amountText(readAmount(f.GrossPay) - readAmount(f.Deductions)), current);
    pen.ending(amountText(t.ytdGross - ytdDeductions), kYearToDateEdge);
    pen.next();
    amountRow(f.EICLbl, L + 160, f.EIC, t.ytdEIC);
    pen.rule();
    pen.next();
    // The year-to-date net comes from its own journal column plus this entry's net, not from the
    // figures printed above.
    amountRow(QStringLiteral("Net Pay:"), L, f.NetPay, t.ytdNet);
    return document;
}

} // namespace vostan
