#include "payroll/PayEntryLoading.h"

#include "core/Numbers.h"
#include "core/Text.h"

namespace vostan {
namespace {

const QStringList* employeeNamed(const QList<QStringList>& employees, const QString& name)
{
    for (const QStringList& employee : employees) {
        if (sameText(employee.value(0), name))
            return &employee;
    }
    return nullptr;
}

// A rate worked back from an amount and what it was paid on, when the
// amount is above 0.
std::optional<QString> rateOf(const QString& amount, const QString& base, double scale,
                              QStringView mask)
{
    const double value = plainValue(amount);
    if (value <= 0)
        return std::nullopt;
    return formatMask(value / plainValue(base) * scale, mask);
}

} // namespace

std::optional<DroppedEmployee> droppedEmployee(const QString& dropText,
                                               const QList<QStringList>& employees,
                                               const QString& payPrefs)
{
    if (!sameText(field(dropText, 1, kTab), u"fromDescriptions"))
        return std::nullopt;
    const QStringList* record = employeeNamed(employees, field(dropText, 2, kTab));
    if (!record)
        return std::nullopt;
    const auto cell = [record](int column) { return record->value(column); };
    DroppedEmployee e;
    e.Employee = cell(0);
    e.SSN = cell(4);
    e.empExemptions = cell(5);
    e.empStatus = cell(6);
    e.familystatus = cell(11);
    e.additionalWH = Currency::fromDouble(plainValue(cell(12)));
    e.TwoJobs = cell(13);
    e.dependents = Currency::fromDouble(plainValue(cell(14)));
    e.otherincome = Currency::fromDouble(plainValue(cell(15)));
    e.optDeductions = Currency::fromDouble(plainValue(cell(16)));
    const double payRate = plainValue(cell(8));
    e.hrRate = formatMask(payRate, u"#0.00");
    // The overtime rate comes from the unrounded pay rate.
    e.otRate = formatMask(plainValue(field(payPrefs, 1, kTab)) * payRate, u"#0.00");
    e.cmRate = formatMask(plainValue(field(payPrefs, 2, kTab)), u"#0.0##");
    return e;
}

PostedPayEntry postedPayEntry(const QStringList& payRow, const QList<QStringList>& employees)
{
    const auto cell = [&payRow](int column) { return payRow.value(column); };
    PostedPayEntry p;
    if (const QStringList* record = employeeNamed(employees, cell(1))) {
        p.empExemptions = record->value(5);
        p.empStatus = record->value(6);
        p.SSN = record->value(4);
    }
    p.PayDate = cell(0);
    p.Ref = cell(2);
    p.PayEnd = cell(12);
    p.Employee = cell(1);
    p.Regular = cell(13);
    p.hrEarnings = cell(14);
    p.hrRate = rateOf(p.hrEarnings, p.Regular, 1, u"##0.00");
    p.Overtime = cell(15);
    p.otEarnings = cell(16);
    p.otRate = rateOf(p.otEarnings, p.Overtime, 1, u"##0.00");
    p.Sales = cell(17);
    p.Commission = cell(18);
    p.cmRate = rateOf(p.Commission, p.Sales, 100, u"##0.000");
    p.Bonus = cell(19);
    if (cell(20) != u"0")
        p.Other1 = cell(20);
    p.OtherPay1 = cell(21);
    if (cell(22) != u"0")
        p.Other2 = cell(22);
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
