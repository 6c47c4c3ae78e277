#pragma once
// The employee record as plain logic: the seventeen cells of a row of the
// employee list, the record the Employee Entry window writes, the checks
// Enter and Delete make, the employee menu of the payroll entry window and
// what putting an employee on the payroll entry form shows.
#include "core/PayrollRows.h"
#include <QList>
#include <QString>
#include <QStringList>

namespace vostan {

// The cells of an employee row, in the column order of table Employees.
namespace EmpCell {
constexpr int Name = 0;
constexpr int Address = 1;
constexpr int City = 2;
constexpr int Phone = 3;
constexpr int SSN = 4;
constexpr int Exemptions = 5;
constexpr int Status = 6;
constexpr int HireDate = 7;
constexpr int PayRate = 8;
constexpr int ERcontact = 9;
constexpr int ERphone = 10;
constexpr int Family = 11;
constexpr int AddWH = 12;
constexpr int TwoJobs = 13;
constexpr int Dependents = 14;
constexpr int OtherIncome = 15;
constexpr int OtherDeductions = 16;
constexpr int Count = 17;
} // namespace EmpCell

// What the Employee Entry window shows, as Enter reads it.
struct EmployeeForm {
    QString name;
    QString address;
    QString city;
    QString phone;
    QString ssn;
    QString exemptions;
    QString status; // "S", "M", "H" or empty while none is chosen
    QString hire;
    QString rate;
    QString emergency;
    QString hotline;
    QString family; // empty, "18" or "21"
    QString addlWH;
    bool twoJobs = false;
    QString dependents;
    QString otherIncome;
    QString deductions;
    bool operator==(const EmployeeForm&) const = default;
};

// The seventeen cells Enter writes; texts as they stand.
QStringList employeeRecord(const EmployeeForm& form);
// The form a stored row fills (cells past the row's end read as empty).
EmployeeForm employeeForm(const QStringList& row);

// The second line of "This entry is not complete." for the first missing
// item, or empty when the entry is complete.  Blanks count as present.
QString missingEmployeeItem(const EmployeeForm& form);
// The message refusing the first typed rate or withholding amount that
// does not read as an amount (readTypedAmount), or a Rate of Pay below
// zero; empty when each reads or is empty.
QString employeeAmountsProblem(const EmployeeForm& form);

// The first row whose name equals name, ignoring case; -1 when none.
int findEmployee(const QList<QStringList>& rows, const QString& name);

// The employee menu of the payroll entry window: "New..." and the names in
// row order.
QStringList employeeMenu(const QList<QStringList>& rows);

// Whether a payroll journal row carries the name (column 1, ignoring case).
bool hasPayrollRows(const PayrollRows& payJnl, const QString& name);

// The references (column 2) of the payroll journal rows of an employee:
// the paychecks whose bank rows carry the employee's name.
QStringList paycheckReferences(const PayrollRows& payJnl, const QString& name);

// The refusal of a name another employee already has (ignoring case), or
// empty.  `except` is the row being replaced (-1 for a new employee).
QString duplicateNameMessage(const QList<QStringList>& rows, const QString& name, int except);

// What putting an employee on the payroll entry form shows and keeps.
struct PayEmployee {
    QString name;
    QString ssn;
    QString hrRate; // "#0.00"
    QString otRate; // "#0.00"
    QString cmRate; // "#0.0##"
    QString empExemptions;
    QString empStatus;
    QString familystatus;
    double additionalWH = 0;
    QString TwoJobs;
    double dependents = 0;
    double otherincome = 0;
    double optDeductions = 0;
    bool operator==(const PayEmployee&) const = default;
};
PayEmployee payEmployee(const QStringList& row, const QString& payPrefs);

// The messages of the employee window.
namespace EmpMessage {
inline const QString Incomplete = QStringLiteral("This entry is not complete.");
inline const QString CannotDelete = QStringLiteral("This employee cannot be deleted.");
inline const QString HasEarnings = QStringLiteral("This employee has eanings on this payroll.");
inline const QString DeleteQuestion = QStringLiteral("Delete this employee?");
inline const QString DeleteDetail =
    QStringLiteral("The employee's record will be removed from the employee list.");
inline const QString NotFound = QStringLiteral("This employee is not in the employee list.");
inline const QString NotFoundDetail =
    QStringLiteral("It may have been deleted or renamed since this window was opened.");
inline const QString NameInUse = QStringLiteral("Another employee has this name.");
inline const QString Discard = QStringLiteral("Discard this entry?");
inline const QString DiscardDetail =
    QStringLiteral("This information will be lost if you discard it.");
inline const QString NoPrefs =
    QStringLiteral("Payroll preferences need to be entered before adding employees.");
inline const QString NoPrefsDetail = QStringLiteral("Please set the rates and tax settings now.");
} // namespace EmpMessage

} // namespace vostan
