#pragma once
// The withholding of one pay entry: federal income tax from the withholding
// tables by the percentage method (the older W-4 allowance method, or the
// newer W-4 with the standard or the two-jobs tables), and the employee's
// social security and Medicare tax up to the year's wage base.  Plain
// functions over the tables, the payroll preferences, the employee's W-4
// data and the payroll journal; the payroll entry window calls them and
// writes the two texts into its Federal and FICA fields.
#include "core/PayrollRows.h"
#include "payroll/FixedPoint.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace vostan {

// The federal withholding tables and the payroll preferences as the payroll
// store holds them: `Taxes` elements 0 to 20 (element 0 the pay period,
// allowance and standard deductions; 2-10 the standard tables, 12-20 the
// two-jobs tables, eight brackets of TAB-separated cells each), and the
// TAB-separated preferences record `PayPrefs`.  A missing element reads as
// empty.
struct WithholdingTables {
    QStringList Taxes;
    QString PayPrefs;
};

// The employee's withholding data as the payroll entry form holds it.
struct W4Data {
    QString empExemptions; // empty: newer W-4; otherwise the exemptions
    QString empStatus;     // "S", "M" or "H"
    QString TwoJobs;       // "YES" or "NO"; empty on older records
    QString familystatus;  // "", "18" or "21"
    Currency additionalWH; // extra withholding per pay period
    Currency dependents;   // annual amounts of the newer W-4
    Currency otherincome;
    Currency optDeductions;
};

// The entry the form holds while it replaces a posted paycheck: the pay date
// and reference it was loaded with (an empty date: the reference alone).
struct LoadedPayEntry {
    QString date;
    QString reference;
};

// What one run of the calculation is given besides the tables.
struct WithholdingInput {
    QString grossPay; // text of the taxable pay (`PayEntry.GrossPay`)
    QString employee; // text of `PayEntry.Employee`
    QString payDate;  // text of the pay date field
    W4Data w4;
    // Set while the form replaces a posted entry: its own journal row is not
    // part of the year-to-date gross.
    std::optional<LoadedPayEntry> replacing;
};

struct WithholdingResult {
    QString Federal; // text for `PayEntry.Federal`
    QString FICA;    // text for `PayEntry.FICA`
};

// The guard of the calculation: it runs for an entry that is not posted,
// and for a posted one only while the Enter button reads "Replace".
bool withholdingRuns(bool posted, const QString& enterCaption);

// Pay periods a year of a pay-period word ("Weekly" 52, "Biweekly" 26,
// "Semimonthly" 24, "Monthly" 12, "Daily" 260, letter case ignored); nullopt
// for any other word.
std::optional<int> payPeriodsPerYear(const QString& word);

// How the cells of brackets 2 and 1 of a table block are read: with the
// plain numeric conversion, or with the locale-aware one.
enum class LowBrackets { Plain, Other };

// The bracket scan: the tax of the first bracket from the top (8 down to 1)
// whose floor lies strictly below annualWage, from the block whose floor
// element is floorElement (2, 5, 8, 12, 15 or 18); annualTax unchanged when
// no bracket applies.
double bracketTax(double annualWage, const QStringList& taxes, int floorElement, LowBrackets low,
                  double annualTax);

// The annual federal tax of the methods.  The allowance method taxes the
// annual wage less allowance x exemptions; the standard-deduction method the
// annual wage less the status's standard deduction; the two-jobs method the
// annual wage unchanged.
double allowanceAnnualTax(double annualWage, const QStringList& taxes, const W4Data& w4);
double standardDeductionAnnualTax(double annualWage, const QStringList& taxes,
                                  const QString& status);
double twoJobsAnnualTax(double annualWage, const QStringList& taxes, const QString& status);

// The federal field text of the two closing steps: the allowance method's
// (an exact 0 empties the field) and the newer W-4's per-period step
// (never empty).
QString allowanceFederalText(double annualTax, const QStringList& taxes, const W4Data& w4);
QString perPeriodFederalText(double annualTax, const QStringList& taxes, const W4Data& w4);

// The federal withholding of one pay entry, whichever method applies.
QString federalWithholding(double taxablePay, const QStringList& taxes, const W4Data& w4);

// The employee's pay entries of the pay date's year (letter case of the
// name ignored) dated from 1 January up to the pay date itself, the entry
// leftOut (its date and reference) excepted.  Rows whose date does not read
// are passed over.
QList<QStringList> yearToDateRows(const PayrollRows& payJnl, const QString& employee,
                                  const QDate& payDate,
                                  const std::optional<LoadedPayEntry>& leftOut);

// The employee's gross of the pay date's year from the payroll journal
// rows: rows of that employee (letter case ignored) dated from 1 January up
// to the pay date itself, the replaced entry's own row left out.  Rows whose
// date does not read are passed over.
double yearToDateGross(const PayrollRows& payJnl, const QString& employee, const QDate& payDate,
                       const std::optional<LoadedPayEntry>& replacing);

// FICA wages of this pay: the taxable pay up to what is left of the wage
// base, never below zero.
double ficaWages(double taxablePay, double yearToDate, double wageBase);

// The FICA field text: empty for family code "18", otherwise the FICA rate
// (employee rate, or the employer rate when that field is empty) times the
// FICA wages plus the Medicare rate times the taxable pay.
QString ficaText(double taxablePay, double ficaWages, const QString& payPrefs,
                 const QString& familystatus);

// One whole run: the federal field, then the FICA field.  The pay date's
// year picks the journal rows; a pay date that does not read takes today's.
WithholdingResult computeWithholding(const WithholdingTables& tables, const WithholdingInput& input,
                                     const PayrollRows& payJnl,
                                     const QDate& today = QDate::currentDate());

} // namespace vostan
