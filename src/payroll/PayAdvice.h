#pragma once
// The pay advice: the employee's pay stub for the entry on the payroll entry
// form, each figure of the entry beside its year-to-date figure, computed as
// pages of text and rules.  The form hands over the texts of its captions
// and fields; the year-to-date figures come from the employee's other pay
// entries of the year in the payroll journal.
#include "core/PayrollRows.h"
#include "payroll/Withholding.h"
#include "reports/ReportPages.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace vostan {

// The texts of the payroll entry form that the advice prints, with the
// captions and field positions of the form as laid out.
struct PayAdviceForm {
    // Date line and employee line: captions, field texts and the fields'
    // left positions on the form.
    QString CalBtn = QStringLiteral("Date");
    QString PayDate;
    int payDateLeft = 47;
    QString StaticText4 = QStringLiteral("Ref:");
    QString Ref;
    int refLeft = 162;
    QString BevelButton1 = QStringLiteral("For the pay period ended:");
    QString PayEnd;
    int payEndLeft = 401;
    QString Employee;
    int employeeLeft = 90;
    QString StaticText27 = QStringLiteral("SSN:");
    QString SSN;
    int ssnLeft = 332;

    // Hours and earnings.
    QString StaticText7 = QStringLiteral("Regular:");
    QString StaticText8 = QStringLiteral("Overtime:");
    QString StaticText9 = QStringLiteral("Total Hrs:");
    QString StaticText10 = QStringLiteral("Rate:");
    QString StaticText11 = QStringLiteral("Rate:");
    QString StaticText12 = QStringLiteral("Regular Earnings:");
    QString StaticText13 = QStringLiteral("Overtime Earnings:");
    QString StaticText14 = QStringLiteral("Total Earnings:");
    QString Regular, Overtime, hrTotal, hrRate, otRate, hrEarnings, otEarnings;

    // Other earnings, deductions and net pay.
    QString StaticText15 = QStringLiteral("Sales:");
    QString StaticText16 = QStringLiteral("Rate:");
    QString StaticText17 = QStringLiteral("Commission Earned:");
    QString StaticText18 = QStringLiteral("Bonus:");
    QString StaticText19 = QStringLiteral("Total Pay:");
    QString StaticText20 = QStringLiteral("Taxable Pay:");
    QString ExemptPayLbl = QStringLiteral("Employee Elected Pre-Tax Deductions:");
    QString DeductsLbl = QStringLiteral("Total Deductions:");
    QString EICLbl = QStringLiteral("Advanced Earned Income Credit");
    QString FedLbl = QStringLiteral("Federal Withholding");
    QString FICALbl = QStringLiteral("FICA and Medicare Taxes");
    QString StateLbl = QStringLiteral("State Withholding");
    QString BenefitsLbl = QStringLiteral("Benefits");
    QString AdvLbl = QStringLiteral("Advances");
    QString Sales, cmRate, Commission, Bonus, Other1, OtherPay1, Other2, OtherPay2, TotalPay,
        ExemptPay, GrossPay, Federal, FICA, State, Benefits, Advances, Deductions, EIC, NetPay;
};

// The fifteen year-to-date sums, one per amount column of the payroll
// journal.
struct PayAdviceTotals {
    double ytdRegular = 0, ytdOvertime = 0, ytdCommission = 0, ytdBonus = 0, ytdOtherPay1 = 0,
           ytdOtherPay2 = 0, ytdExemptPay = 0, ytdGross = 0, ytdFederal = 0, ytdFICA = 0,
           ytdState = 0, ytdBenefits = 0, ytdAdvances = 0, ytdEIC = 0, ytdNet = 0;
};

// The total hours of the form: regular plus overtime hours, two decimals.
QString totalHoursText(const QString& regular, const QString& overtime);

// The employee's other pay entries of the pay date's year, up to and on the
// pay date: other paychecks of the same day count, and the posted entry the
// form was loaded from (its date and reference) does not, since the form's
// own figures are added when the advice prints.
PayAdviceTotals payAdviceYearToDate(const PayrollRows& payJnl, const QString& employee,
                                    const QDate& payDate,
                                    const std::optional<LoadedPayEntry>& loaded);

// "XXX-XX-" and the last four characters of the number.
QString maskedSsn(const QString& ssn);

// The advice's pages: the heading (business name, employer number, title),
// the date and employee lines, hours and earnings, other earnings,
// deductions and net pay, continuing on a further page if the page ends.
PrintDocument payAdvicePages(const PayAdviceForm& form, const QString& entityData,
                             const QString& payPrefs, PayAdviceTotals totals,
                             const PageMetrics& metrics);

} // namespace vostan
