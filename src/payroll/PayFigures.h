#pragma once
// The figures of the payroll entry form as plain logic: how a typed amount
// is read, the earnings, total pay, taxable pay, deductions and net pay, the
// account labels of the deductions page, and what closing the form asks.
#include "books/LedgerData.h"
#include "core/Numbers.h"

#include <QString>
#include <array>

namespace vostan {

// Every figure the user types into the payroll entry form is read by
// readTypedAmount (core/Numbers.h), the reader of every form's amounts;
// figures the form writes itself are read back with readAmount.

// The texts of the form's figures (the controls of the same names).
struct PayFigures {
    QString Regular, Overtime, hrRate, otRate, hrEarnings, otEarnings, hrTotal, TotalEarnings;
    QString Sales, cmRate, Commission, Bonus, OtherPay1, OtherPay2, TotalPay, ExemptPay;
    QString TaxablePay, GrossPay, Federal, FICA, State, Benefits, Advances, Deductions, EIC;
    QString NetPay;
    bool operator==(const PayFigures&) const = default;
};

// A field left: empty stays empty, an amount becomes its value in the mask,
// and text that is no amount stays as typed.
QString reformatField(const QString& text, QStringView mask);
// The message refusing the first typed hours or amount of the form that
// does not read; empty when every one reads or is empty.
QString payFiguresProblem(const PayFigures& f);
// The largest pay a pay entry posts: a figure beyond it is a slip of the
// keyboard (a thousand million hours), and no paycheck or journal column
// shows it.
inline constexpr double kLargestPay = 999999999.99;
// The message refusing a pay entry whose figures, each readable, cannot be
// a paycheck: hours, a rate or sales below zero, a total, gross or net pay
// beyond kLargestPay, or a net pay below zero; empty when none is.  Read
// from the figures as the form shows them, net pay worked out.
QString payLimitsProblem(const PayFigures& f);
inline constexpr char16_t kHoursMask[] = u"#####0.0#";
inline constexpr char16_t kAmountMask[] = u"###0.00";
inline constexpr char16_t kSalesMask[] = u"#####0.00";

// Leaving Regular (overtime false) or Overtime: reformats the hours and,
// while the rate shows, the earnings.  The caller then runs addEarnings and
// finally sets the total hours.
void hoursLeft(PayFigures& f, bool overtime);
QString totalHours(const PayFigures& f);
// Leaving Sales: reformats it and, while a rate shows, the commission.
void salesLeft(PayFigures& f);
// addEarnings without the withholding step: total earnings, total pay,
// taxable and gross pay.
void computeEarnings(PayFigures& f);
// netCalc: total deductions and net pay.
void computeNet(PayFigures& f);

// Whether closing an unposted form asks before its pay is lost.
bool hasPayToLose(const QString& totalPay);

// The account labels of the deductions page: PayAcct, FederalAcct,
// FICAacct, StateAcct, BenefitsAcct, AdvAcct, EICAcct, NetAcct, and the
// titles GrossPayLbl, FedLbl, FICALbl, StateLbl, BenefitsLbl, AdvLbl, NetLbl.
struct PayAccountLabels {
    std::array<QString, 8> accounts;
    std::array<QString, 7> titles;
    bool operator==(const PayAccountLabels&) const = default;
};
// The layout's captions of the seven title labels.
extern const std::array<const char*, 7> kPayTitleCaptions;
// The labels for the stored payroll accounts.  A record that is empty
// leaves its labels as they are; an account the chart lacks shows its
// number with the layout's caption, never the title of an account shown
// before.
PayAccountLabels payAccountLabels(const PayAccountLabels& current, const QString& payExpAccts,
                                  const QString& payAccruals, const QList<ChartRow>& chart);

} // namespace vostan
