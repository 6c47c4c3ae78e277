#include "payroll/Withholding.h"

#include "books/AmountCells.h"
#include "core/Dates.h"
#include "core/Numbers.h"
#include "core/Text.h"

#include <array>

namespace vostan {
namespace {

constexpr auto kWithholdingMask = u"#########0.00";

QString element(const QStringList& taxes, int index)
{
    return index >= 0 && index < taxes.size() ? taxes.at(index) : QString();
}

// Field n (from 1) of element index of the tables.
QString tableField(const QStringList& taxes, int index, int n)
{
    return field(element(taxes, index), n, kTab);
}

double readCell(const QString& text, bool other)
{
    return other ? localeValue(text) : plainValue(text);
}

// Which status letter a status text is, letter case ignored.
bool isStatus(const QString& status, QStringView letter)
{
    return sameText(status, letter);
}

// The table block of each filing status, and how its two lowest brackets
// are read.
struct StatusBlock {
    const char16_t* status;
    int floorElement;
    LowBrackets low;
};
using StatusBlocks = std::array<StatusBlock, 3>;
constexpr StatusBlocks kStandardTables{
    {{u"S", 2, LowBrackets::Plain}, {u"M", 5, LowBrackets::Other}, {u"H", 8, LowBrackets::Other}}};
constexpr StatusBlocks kTwoJobsTables{{{u"S", 12, LowBrackets::Plain},
                                       {u"M", 15, LowBrackets::Other},
                                       {u"H", 18, LowBrackets::Plain}}};

// The annual tax from the block of the status; 0 for a status with none.
double statusTax(double annualWage, const QStringList& taxes, const QString& status,
                 const StatusBlocks& blocks)
{
    for (const StatusBlock& block : blocks) {
        if (isStatus(status, block.status))
            return bracketTax(annualWage, taxes, block.floorElement, block.low, 0.0);
    }
    return 0.0;
}

std::optional<int> tablesPayPeriods(const QStringList& taxes)
{
    return payPeriodsPerYear(tableField(taxes, 0, 1));
}

} // namespace

bool withholdingRuns(bool posted, const QString& enterCaption)
{
    return !posted || sameText(enterCaption, u"Replace");
}

std::optional<int> payPeriodsPerYear(const QString& word)
{
    static const std::pair<const char16_t*, int> kPeriods[] = {
        {u"Weekly", 52}, {u"Biweekly", 26}, {u"Semimonthly", 24}, {u"Monthly", 12}, {u"Daily", 260},
    };
    for (const auto& [name, count] : kPeriods) {
        if (sameText(word, name))
            return count;
    }
    return std::nullopt;
}

double bracketTax(double annualWage, const QStringList& taxes, int floorElement, LowBrackets low,
                  double annualTax)
{
    for (int bracket = 8; bracket >= 1; --bracket) {
        const bool other = low == LowBrackets::Other && bracket <= 2;
        const double floor = readCell(tableField(taxes, floorElement, bracket), other);
        const double base = readCell(tableField(taxes, floorElement + 1, bracket), other);
        const double percent =
            readCell(tableField(taxes, floorElement + 2, bracket), other) / 100.0;
        if (annualWage > floor)
            return (annualWage - floor) * percent + base;
    }
    return annualTax;
}

double allowanceAnnualTax(double annualWage, const QStringList& taxes, const W4Data& w4)
{
    const double allowance = plainValue(tableField(taxes, 0, 2));
    const double exemptions = plainValue(w4.empExemptions);
    // The allowance method has no table of its own for a head of household;
    // such an employee is taxed from the standard "H" table rather than not
    // at all.
    return statusTax(annualWage - allowance * exemptions, taxes, w4.empStatus, kStandardTables);
}

double standardDeductionAnnualTax(double annualWage, const QStringList& taxes,
                                  const QString& status)
{
    const int deductionField = isStatus(status, u"M") ? 4 : 3;
    const double adjusted = annualWage - plainValue(tableField(taxes, 0, deductionField));
    return statusTax(adjusted, taxes, status, kStandardTables);
}

double twoJobsAnnualTax(double annualWage, const QStringList& taxes, const QString& status)
{
    return statusTax(annualWage, taxes, status, kTwoJobsTables);
}

QString allowanceFederalText(double annualTax, const QStringList& taxes, const W4Data& w4)
{
    const std::optional<int> periods = tablesPayPeriods(taxes);
    double withholding = periods ? annualTax / *periods : annualTax;
    withholding += w4.additionalWH.toDouble();
    if (withholding == 0.0)
        return QString();
    return formatMask(withholding, kWithholdingMask);
}

QString perPeriodFederalText(double annualTax, const QStringList& taxes, const W4Data& w4)
{
    const std::optional<int> periods = tablesPayPeriods(taxes);
    double withholding = annualTax;
    if (periods) {
        withholding = annualTax / *periods;
        // The dependents amount is divided in fixed point, so its share per
        // pay period keeps four decimals (2,000.00 weekly is 38.4615).
        withholding -= w4.dependents.dividedBy(*periods).toDouble();
    }
    if (withholding < 0.0)
        withholding = 0.0;
    withholding += w4.additionalWH.toDouble();
    return formatMask(withholding, kWithholdingMask);
}

QString federalWithholding(double taxablePay, const QStringList& taxes, const W4Data& w4)
{
    const std::optional<int> periods = tablesPayPeriods(taxes);
    double annualWage = periods ? taxablePay * *periods : taxablePay;

    if (!w4.empExemptions.isEmpty()) {
        const double annualTax = allowanceAnnualTax(annualWage, taxes, w4);
        return allowanceFederalText(annualTax, taxes, w4);
    }

    annualWage += w4.otherincome.toDouble() - w4.optDeductions.toDouble();
    // An employee record from before the two-jobs question has no flag; it
    // is the one-job case, so an empty flag counts as "NO".
    const bool oneJob = w4.TwoJobs.isEmpty() || sameText(w4.TwoJobs, u"NO");
    const double annualTax = oneJob ? standardDeductionAnnualTax(annualWage, taxes, w4.empStatus)
                                    : twoJobsAnnualTax(annualWage, taxes, w4.empStatus);
    return perPeriodFederalText(annualTax, taxes, w4);
}

QList<QStringList> yearToDateRows(const PayrollRows& payJnl, const QString& employee,
                                  const QDate& payDate,
                                  const std::optional<LoadedPayEntry>& leftOut)
{
    std::optional<QDate> leftOutDate;
    if (leftOut)
        leftOutDate = parseDate(leftOut->date);

    QList<QStringList> rows;
    DateTexts dates;
    for (qsizetype i = 0; i < payJnl.size(); ++i) {
        const PayrollRows::Cells row = payJnl.cellsOf(i);
        if (!sameText(row.value(1), employee))
            continue;
        const std::optional<QDate> date = dates.day(row.value(0));
        if (!date || date->year() != payDate.year() || *date > payDate)
            continue;
        // An entry known by its reference alone (no loaded date) is left out
        // whatever its date.
        if (leftOut && row.value(2) == leftOut->reference &&
            (leftOut->date.isEmpty() || (leftOutDate && *date == *leftOutDate)))
            continue;
        rows << payJnl.at(i);
    }
    return rows;
}

double yearToDateGross(const PayrollRows& payJnl, const QString& employee, const QDate& payDate,
                       const std::optional<LoadedPayEntry>& replacing)
{
    double gross = 0.0;
    for (const QStringList& row : yearToDateRows(payJnl, employee, payDate, replacing))
        gross += cellAmount(row.value(4));
    return gross;
}

double ficaWages(double taxablePay, double yearToDate, double wageBase)
{
    double excess = taxablePay + yearToDate - wageBase;
    if (excess < 0.0)
        excess = 0.0;
    double wages = taxablePay - excess;
    if (wages < 0.0)
        wages = 0.0;
    return wages;
}

QString ficaText(double taxablePay, double wages, const QString& payPrefs,
                 const QString& familystatus)
{
    if (sameText(familystatus, u"18"))
        return QString();
    const QString employeeRate = field(payPrefs, 11, kTab);
    const double rate =
        plainValue(employeeRate.isEmpty() ? field(payPrefs, 3, kTab) : employeeRate);
    const double fica = rate / 100.0 * wages;
    const double medicare = plainValue(field(payPrefs, 5, kTab)) / 100.0 * taxablePay;
    return formatMask(fica + medicare, kWithholdingMask);
}

WithholdingResult computeWithholding(const WithholdingTables& tables, const WithholdingInput& input,
                                     const PayrollRows& payJnl, const QDate& today)
{
    const double taxablePay = plainValue(input.grossPay);
    // The wage base belongs to the year the pay is dated in, and only pay
    // dated up to this one has used it up.
    const QDate payDate = parseDate(input.payDate).value_or(today);
    const double yearToDate = yearToDateGross(payJnl, input.employee, payDate, input.replacing);
    const double wages =
        ficaWages(taxablePay, yearToDate, plainValue(field(tables.PayPrefs, 4, kTab)));

    WithholdingResult result;
    result.Federal = federalWithholding(taxablePay, tables.Taxes, input.w4);
    result.FICA = ficaText(taxablePay, wages, tables.PayPrefs, input.w4.familystatus);
    return result;
}

} // namespace vostan
