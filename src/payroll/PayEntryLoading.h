#pragma once
// A posted paycheck as the payroll entry form shows it when it is opened
// again from the payroll journal: the row's texts, the employee record's
// exemptions, status and social security number, and the rates worked back
// from what was paid.  The window assigns them; nothing here knows a widget.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace vostan {

// A rate is worked back only from earnings above 0 (nullopt: the form keeps
// the rate it shows): hourly and overtime rates as earnings / hours
// ("##0.00"), the commission rate in percent as commission / sales x 100
// ("##0.000").  A description cell reading "0" leaves the form's
// description as it is (nullopt).
struct PostedPayEntry {
    QString empExemptions, empStatus, SSN;
    QString PayDate, Ref, PayEnd, Employee;
    QString Regular, hrEarnings, Overtime, otEarnings, Sales, Commission, Bonus;
    std::optional<QString> hrRate, otRate, cmRate, Other1, Other2;
    QString OtherPay1, OtherPay2, ExemptPay, familystatus, GrossPay;
    QString Federal, FICA, State, Benefits, Advances, EIC;
};

// The entry of one payroll journal row (26 cells); the employee is the
// first record, from the top, whose name equals the row's (case ignored).
PostedPayEntry postedPayEntry(const QStringList& payRow, const QList<QStringList>& employees);

} // namespace vostan
