/*
 * Turns one payroll journal row back into the texts the entry form shows. Dates, hours, amounts
 * and descriptions come from the row by column number, the matching employee record adds the
 * social security number, status and exemptions, and rateOf divides earnings by hours, or
 * commission by sales, to recover the rates.
 */
#include "payroll/PayEntryLoading.h"

#include "core/Numbers.h"
#include "payroll/Employees.h"

namespace vostan {

namespace {

// A rate worked back from an amount and what it was paid on, when the
// amount is above 0.
std::optional<QString> rateOf(const QString& amount, const QString& base, double scale,
                              QStringView mask)
{
    const double value = readAmount(amount);
    if (value <= 0)
        return std::nullopt;
    // Earnings without hours or sales have no rate to recover, and this test keeps the division
    // from running on zero.
    const double on = readAmount(base);
    if (on == 0)
        return std::nullopt;
    return formatMask(value / on * scale, mask);
}

std::optional<QString> description(const QString& cell)
{
    if (cell == u"0")
        return std::nullopt;
    return cell;
}

} // namespace

PostedPayEntry postedPayEntry(const QStringList& payRow, const QList<QStringList>& employees)
{
    // A column past the end of the row reads as an empty text, so a short row leaves fields empty.
    const auto cell = [&payRow](int column) { return payRow.value(column); };
    PostedPayEntry p;
    if (const int employee = findEmployee(employees, cell(1)); employee >= 0) {
        const QStringList& record = employees.at(employee);
        p.SSN = record.value(EmpCell::SSN);
        p.empStatus = record.value(EmpCell::Status);
        p.empExemptions = record.value(EmpCell::Exemptions);
    }
    p.PayDate = cell(0);
    p.Employee = cell(1);
    p.Ref = cell(2);
    p.PayEnd = cell(12);
    p.Regular = cell(13);
    p.hrEarnings = cell(14);
    p.hrRate = rateOf(p.hrEarnings, p.Regular, 1, u"##0.00");
    p.Overtime = cell(15);
    p.otEarnings = cell(16);
    p.otRate = rateOf(p.otEarnings, p.Overtime, 1, u"##0.00");
    p.Sales = cell(17);
    p.Commission = cell(18);
    // With 50.00 commission on 2000.00 sales this gives 50 / 2000 x 100, a rate of 2.500 percent.
    p.cmRate = rateOf(p.Commission, p.Sales, 100, u"##0.000");
    p.Bonus = cell(19);
    p.Other1 = description(cell(20));
    p.OtherPay1 = cell(21);
    p.Other2 = description(cell(22));
    p.OtherPay2 = cell(23);
    p.ExemptPay = cell(24);
    p.familystatus = cell(25);
    p.GrossPay = cell(4);
    p.Federal = cell(5);
    p.FICA = cell(6);
    p.State = cell(7);
    p.Benefits = cell(8);
    p.Advances = cell(9);
    p.EIC = cell(10);
    return p;
}

} // namespace vostan
