/*
 * Converts employees between the entry form, the stored row of cells and the figures the payroll
 * entry form shows, and checks them on the way. The form checks return the message to show, with
 * an empty string meaning that nothing is wrong. Names are the only key: the row and journal
 * searches compare them ignoring case and scan from the first row, and nothing here keeps state
 * between calls.
 */
#include "payroll/Employees.h"

#include "core/Numbers.h"
#include "core/Text.h"
#include "payroll/PayFigures.h"

namespace vostan {

QStringList employeeRecord(const EmployeeForm& form)
{
    // The order of this list is the storage layout and must match the EmpCell indexes one for one,
    // because employeeForm and payEmployee read the cells back by those numbers.
    return {form.name,       form.address,
            form.city,       form.phone,
            form.ssn,        form.exemptions,
            form.status,     form.hire,
            form.rate,       form.emergency,
            form.hotline,    form.family,
            form.addlWH,     form.twoJobs ? QStringLiteral("YES") : QStringLiteral("NO"),
            form.dependents, form.otherIncome,
            form.deductions};
}

EmployeeForm employeeForm(const QStringList& row)
{
    EmployeeForm form;
    form.name = row.value(EmpCell::Name);
    form.address = row.value(EmpCell::Address);
    form.city = row.value(EmpCell::City);
    form.phone = row.value(EmpCell::Phone);
    form.ssn = row.value(EmpCell::SSN);
    form.exemptions = row.value(EmpCell::Exemptions);
    const QString status = row.value(EmpCell::Status);
    // A stored "m" comes out as "M". Any other text leaves the status empty, so
    // missingEmployeeItem will ask for it before the row can count as complete.
    for (const char* letter : {"S", "M", "H"})
        if (sameText(status, QString::fromLatin1(letter)))
            form.status = QString::fromLatin1(letter);
    form.hire = row.value(EmpCell::HireDate);
    form.rate = row.value(EmpCell::PayRate);
    form.emergency = row.value(EmpCell::ERcontact);
    form.hotline = row.value(EmpCell::ERphone);
    const QString family = row.value(EmpCell::Family);
    // Other stored values are dropped and leave the family choice empty, which is a permitted
    // state.
    if (family == u"18" || family == u"21")
        form.family = family;
    form.addlWH = row.value(EmpCell::AddWH);
    form.twoJobs = sameText(row.value(EmpCell::TwoJobs), u"YES");
    form.dependents = row.value(EmpCell::Dependents);
    form.otherIncome = row.value(EmpCell::OtherIncome);
    form.deductions = row.value(EmpCell::OtherDeductions);
    return form;
}

QString missingEmployeeItem(const EmployeeForm& form)
{
    // The order of the table decides which message appears when several items are missing.
    // Exemptions, family and the withholding amounts are not listed, so an entry is complete
    // without them.
    const std::pair<const QString*, const char*> fields[] = {
        {&form.name, "Enter the employee's name."},
        {&form.address, "Enter the employee's address."},
        {&form.city, "Enter the employee's city, state and code."},
        {&form.phone, "Enter the employee's phone number."},
        {&form.ssn, "Enter the employee's social security number."},
        {&form.status, "Hilite employee's marital status."},
        {&form.hire, "Enter the employee's date of Hire."},
        {&form.rate, "Enter the employee's regular hourly wage."},
        {&form.emergency, "Enter the employee's emergency contact."},
        {&form.hotline, "Enter the emergency contact's phone number."},
    };
    for (const auto& [text, message] : fields)
        if (text->isEmpty())
            return QString::fromLatin1(message);
    return QString();
}

QString employeeAmountsProblem(const EmployeeForm& form)
{
    const QString unread = typedAmountsProblem({{QStringLiteral("Rate of Pay"), form.rate},
                                                {QStringLiteral("Extra Withholding"), form.addlWH},
                                                {QStringLiteral("Dependents"), form.dependents},
                                                {QStringLiteral("Other Income"), form.otherIncome},
                                                {QStringLiteral("Deductions"), form.deductions}});
    // This check has to come first: once it passes, a rate that is not empty is known to read as
    // an amount, so the dereference below has a value. Only the rate is tested for its sign.
    if (!unread.isEmpty())
        return unread;
    // A wage below zero would post negative paychecks.
    if (form.rate.isEmpty() || *readTypedAmount(form.rate) >= 0)
        return {};
    return QStringLiteral("The Rate of Pay \"%1\" is below zero.").arg(form.rate);
}

int findEmployee(const QList<QStringList>& rows, const QString& name)
{
    // The index returned is the one duplicateNameMessage takes as the row to leave out.
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (sameText(rows.at(i).value(EmpCell::Name), name))
            return static_cast<int>(i);
    return -1;
}

QStringList employeeMenu(const QList<QStringList>& rows)
{
    QStringList menu{QStringLiteral("New...")};
    for (const QStringList& row : rows)
        menu << row.value(EmpCell::Name);
    return menu;
}

bool hasPayrollRows(const PayrollRows& payJnl, const QString& name)
{
    for (qsizetype rowAt = 0; rowAt < payJnl.size(); ++rowAt) {
        const PayrollRows::Cells row = payJnl.cellsOf(rowAt);
        if (sameText(row.value(1), name))
            return true;
    }
    return false;
}

QStringList paycheckReferences(const PayrollRows& payJnl, const QString& name)
{
    QStringList references;
    for (qsizetype rowAt = 0; rowAt < payJnl.size(); ++rowAt) {
        const PayrollRows::Cells row = payJnl.cellsOf(rowAt);
        // Rows without a reference are skipped, and a reference that stands on several of the
        // employee's rows is listed once for each of them.
        if (sameText(row.value(1), name) && !row.value(2).isEmpty())
            references << row.value(2).toString();
    }
    return references;
}

QString duplicateNameMessage(const QList<QStringList>& rows, const QString& name, int except)
{
    // Skipping the replaced row lets an employee keep the same name or change only its case. With
    // -1 no row is skipped, since i starts at 0.
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (i != except && sameText(rows.at(i).value(EmpCell::Name), name))
            return EmpMessage::NameInUse;
    return QString();
}

PayEmployee payEmployee(const QStringList& row, const QString& payPrefs)
{
    PayEmployee employee;
    employee.name = row.value(EmpCell::Name);
    employee.ssn = row.value(EmpCell::SSN);
    employee.empExemptions = row.value(EmpCell::Exemptions);
    employee.empStatus = row.value(EmpCell::Status);
    // The unrounded rate feeds the overtime product, so only the shown texts are rounded. A rate
    // of 20 with a preference factor of 1.5 gives "20.00" and "30.00".
    const double rate = readAmount(row.value(EmpCell::PayRate));
    employee.hrRate = formatMask(rate, u"#0.00");
    employee.otRate = formatMask(plainValue(field(payPrefs, 1, kTab)) * rate, u"#0.00");
    // This rate comes from the preferences alone and does not depend on the employee's pay.
    employee.cmRate = formatMask(plainValue(field(payPrefs, 2, kTab)), u"#0.0##");
    employee.familystatus = row.value(EmpCell::Family);
    employee.additionalWH = readAmount(row.value(EmpCell::AddWH));
    employee.TwoJobs = row.value(EmpCell::TwoJobs);
    employee.dependents = readAmount(row.value(EmpCell::Dependents));
    employee.otherincome = readAmount(row.value(EmpCell::OtherIncome));
    employee.optDeductions = readAmount(row.value(EmpCell::OtherDeductions));
    return employee;
}

} // namespace vostan
