#pragma once
// What the payroll entry window is given when an employee is dropped on the
// payroll journal, or when a posted paycheck is opened again: the texts and
// amounts of its fields, worked out from the employee record, the payroll
// preferences and the paycheck's journal row.  The window assigns them.
#include "payroll/FixedPoint.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace vostan {

// An employee chosen by a drop: the record's texts and W-4 amounts, and the
// rates the form shows (hourly rate, overtime rate = rate x the overtime
// factor, commission rate in percent).
struct DroppedEmployee {
    QString Employee, SSN, empExemptions, empStatus, familystatus, TwoJobs;
    Currency additionalWH, dependents, otherincome, optDeductions;
    QString hrRate, otRate, cmRate;
};

// The employee a sidebar drop names ("fromDescriptions", TAB, the name, ...):
// the first record of that name (letter case ignored); nothing for another
// kind of drop or a name without a record.
std::optional<DroppedEmployee> droppedEmployee(const QString& dropText,
                                               const QList<QStringList>& employees,
                                               const QString& payPrefs);

// A posted paycheck as the form shows it: the journal row's texts, the
// employee record's exemptions, status and social security number, and the
// rates worked back from earnings and hours (nullopt: the form keeps the
// rate it shows, as when the earnings are 0).  A description cell reading
// "0" leaves the form's description as it is (nullopt).
struct PostedPayEntry {
    QString empExemptions, empStatus, SSN;
    QString PayDate, Ref, PayEnd, Employee;
    QString Regular, hrEarnings, Overtime, otEarnings, Sales, Commission, Bonus;
    std::optional<QString> hrRate, otRate, cmRate, Other1, Other2;
    QString OtherPay1, OtherPay2, ExemptPay, familystatus, GrossPay;
    QString Federal, FICA, State, Benefits, Advances, EIC;
};

PostedPayEntry postedPayEntry(const QStringList& payRow, const QList<QStringList>& employees);

} // namespace vostan
