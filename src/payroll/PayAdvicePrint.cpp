#include "payroll/PayAdvicePrint.h"

#include "core/Dates.h"
#include "ledger/LedgerData.h"
#include "ledger/LedgerWindow.h"
#include "payroll/PayrollJournalAccess.h"
#include "reports/ReportPrinting.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

namespace vostan {

bool printPayAdvice(const PayAdviceForm& form, const LedgerWindow& window,
                    const std::optional<LoadedPayEntry>& loaded)
{
    const QList<QStringList> rows = payrollJournalRows(window);
    const QString entityData = window.data().entityData;
    const QString payPrefs = window.data().Personnel.PayPrefs;
    return printReportJob(
        PrintStart::Dialog, QStringLiteral("Times"),
        [&](const PageMetrics& metrics) {
            const QDate payDate = parseDate(form.PayDate).value_or(QDate());
            const PayAdviceTotals totals =
                payAdviceYearToDate(rows, form.Employee, payDate, loaded);
            return payAdvicePages(form, entityData, payPrefs, totals, metrics);
        },
        nullptr, 12);
}

namespace {

// The text of a control of the form: a field's, a label's or a button's;
// nullopt when the form has no control of that name.
std::optional<QString> controlText(const QWidget& form, const char* name)
{
    const QWidget* control = form.findChild<QWidget*>(QString::fromLatin1(name));
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    return std::nullopt;
}

int leftOf(const QWidget& form, const char* name, int fallback)
{
    const QWidget* control = form.findChild<QWidget*>(QString::fromLatin1(name));
    return control ? control->x() : fallback;
}

} // namespace

bool printPayAdviceOf(QWidget& form, const LedgerWindow& window,
                      const std::optional<LoadedPayEntry>& loaded)
{
    const QString hours = totalHoursText(controlText(form, "Regular").value_or(QString()),
                                         controlText(form, "Overtime").value_or(QString()));
    if (auto* total = form.findChild<QLabel*>(QStringLiteral("hrTotal")))
        total->setText(hours);

    PayAdviceForm f;
    const auto take = [&form](QString& target, const char* name) {
        if (const std::optional<QString> text = controlText(form, name))
            target = *text;
    };
    take(f.CalBtn, "CalBtn");
    take(f.PayDate, "PayDate");
    take(f.StaticText4, "StaticText4");
    take(f.Ref, "Ref");
    take(f.BevelButton1, "BevelButton1");
    take(f.PayEnd, "PayEnd");
    take(f.Employee, "Employee");
    take(f.StaticText27, "StaticText27");
    take(f.SSN, "SSN");
    f.payDateLeft = leftOf(form, "PayDate", f.payDateLeft);
    f.refLeft = leftOf(form, "Ref", f.refLeft);
    f.payEndLeft = leftOf(form, "PayEnd", f.payEndLeft);
    f.employeeLeft = leftOf(form, "Employee", f.employeeLeft);
    f.ssnLeft = leftOf(form, "SSN", f.ssnLeft);
    take(f.StaticText7, "StaticText7");
    take(f.StaticText8, "StaticText8");
    take(f.StaticText9, "StaticText9");
    take(f.StaticText10, "StaticText10");
    take(f.StaticText11, "StaticText11");
    take(f.StaticText12, "StaticText12");
    take(f.StaticText13, "StaticText13");
    take(f.StaticText14, "StaticText14");
    take(f.StaticText15, "StaticText15");
    take(f.StaticText16, "StaticText16");
    take(f.StaticText17, "StaticText17");
    take(f.StaticText18, "StaticText18");
    take(f.StaticText19, "StaticText19");
    take(f.StaticText20, "StaticText20");
    take(f.ExemptPayLbl, "ExemptPayLbl");
    take(f.DeductsLbl, "DeductsLbl");
    take(f.EICLbl, "EICLbl");
    take(f.FedLbl, "FedLbl");
    take(f.FICALbl, "FICALbl");
    take(f.StateLbl, "StateLbl");
    take(f.BenefitsLbl, "BenefitsLbl");
    take(f.AdvLbl, "AdvLbl");
    take(f.Regular, "Regular");
    take(f.Overtime, "Overtime");
    f.hrTotal = hours;
    take(f.hrRate, "hrRate");
    take(f.otRate, "otRate");
    take(f.hrEarnings, "hrEarnings");
    take(f.otEarnings, "otEarnings");
    take(f.Sales, "Sales");
    take(f.cmRate, "cmRate");
    take(f.Commission, "Commission");
    take(f.Bonus, "Bonus");
    take(f.Other1, "Other1");
    take(f.OtherPay1, "OtherPay1");
    take(f.Other2, "Other2");
    take(f.OtherPay2, "OtherPay2");
    take(f.TotalPay, "TotalPay");
    take(f.ExemptPay, "ExemptPay");
    take(f.GrossPay, "GrossPay");
    take(f.Federal, "Federal");
    take(f.FICA, "FICA");
    take(f.State, "State");
    take(f.Benefits, "Benefits");
    take(f.Advances, "Advances");
    take(f.Deductions, "Deductions");
    take(f.EIC, "EIC");
    take(f.NetPay, "NetPay");
    return printPayAdvice(f, window, loaded);
}

} // namespace vostan
