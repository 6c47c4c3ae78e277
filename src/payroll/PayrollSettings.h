#pragma once
// The payroll set-up records as plain logic: the payroll preferences, the
// federal withholding tables with their import from a tax-table file, and
// the payroll accounts with their defaults.
#include "books/LedgerData.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace vostan {

// --- Payroll preferences --------------------------------------------------

// The eleven fields in record order: overtime factor, commission rate,
// employer FICA rate, FICA wage base, Medicare rate, FUTA rate, FUTA wage
// base, SUTA rate, SUTA wage base, employer identification number, employee
// FICA rate.
constexpr int kPayPrefsFields = 11;
using PayPrefsForm = std::array<QString, kPayPrefsFields>;

// The window opened on a record: fields 1 to 10 as stored, the employee
// FICA rate from field 11, or from field 3 when field 11 is empty.
PayPrefsForm payPrefsForm(const QString& record);
QString payPrefsRecord(const PayPrefsForm& form);
// The message OK refuses with: a rate or wage base that does not read as
// a typed amount (rates with three decimals), else the last failing check;
// empty when none fails.
QString payPrefsProblem(const PayPrefsForm& form, const QString& payExpAccts,
                        const QString& payAccruals, const QString& taxElement6);
// A rate field left: empty stays empty, a rate its value in "#0.0##"
// (three decimals, so that a rate such as 2.725 % keeps all of them), and
// text that is no rate stays as typed.
QString rateFieldText(const QString& text);
// Field n of a preferences record as a number; wage bases typed with
// thousands separators ("80,400") read as 80400.
double payPrefsNumber(const QString& record, int n);
// The employee FICA rate: field 11, or field 3 when field 11 is empty.
double employeeFicaRate(const QString& record);

// --- Federal withholding tables ------------------------------------------

// The pay periods of the Tax Tables window's pop-up, in its order.
inline const QStringList kPayPeriods{"Weekly", "Biweekly", "Semimonthly", "Monthly", "Daily"};

// What the Tax Tables window shows: the period's index in kPayPeriods, the
// allowance, both standard deductions joined by a TAB, and 21 rows of eight
// cells (row r shows element r + 1).
struct TaxTablesForm {
    int period = 0;
    QString allowance;
    QString stdDeduction;
    QList<QStringList> rows;
    bool operator==(const TaxTablesForm&) const = default;
};
constexpr int kTaxTableRows = 21;
constexpr int kBrackets = 8;
TaxTablesForm taxTablesForm(const QStringList& taxes);
// Elements 0 to 20 as OK stores them.
QStringList taxTablesRecord(const TaxTablesForm& form);

// A tax-table file, read whole before anything changes: the six rate and
// wage-base texts of line 1 (the employee FICA rate is field 6, or field 1
// when field 6 is empty) and the Tax Tables window's allowance, deductions
// and 21 rows.
struct TaxTableImport {
    std::array<QString, 6> rates; // FICArate, FICAbase, MedRate, FUTArate, FUTAbase, eFICArate
    QString allowance;
    QString stdDeduction;
    QList<QStringList> rows;
};
struct TaxTableParse {
    std::optional<TaxTableImport> tables;
    QString error; // why the file was refused
};
// The file must hold 23 lines (blank lines after them are allowed): numbers
// in line 1 (five or six) and line 2 (three), eight numbers in each bracket
// line, and floors that do not fall from one bracket to the next.
TaxTableParse parseTaxTableFile(const QStringList& lines);
inline const QString kTaxFileRefused = QStringLiteral("This file is not a tax table.");

// --- Payroll accounts ----------------------------------------------------

// One account of the Payroll Accounts window, in the order OK checks them
// (row 1, then the ten fields of row 2).
struct PayAcctSlot {
    const char* field;
    const char* label;
    const char* number;
    const char* caption;
};
constexpr int kPayAccounts = 11;
extern const std::array<PayAcctSlot, kPayAccounts> kPayAcctSlots;

struct PayAcctsForm {
    std::array<QString, kPayAccounts> accounts;
    std::array<QString, kPayAccounts> titles;
    QString eicAcct;
    bool operator==(const PayAcctsForm&) const = default;
};
// The window as it opens on the stored rows over its layout defaults.
PayAcctsForm payAcctsForm(const QString& payExpAccts, const QString& payAccruals,
                          const QList<ChartRow>& chart);
// Row 1 and row 2 of the record.
std::pair<QString, QString> payAcctsRecord(const std::array<QString, kPayAccounts>& accounts);

namespace PayAcctMessage {
inline const QString Cancelled = QStringLiteral("Payroll accounts setup was cancelled.");
inline QString enterNumber(const QString& name)
{
    return QStringLiteral("Enter an account number for ") + name + u'.';
}
inline const QString InChart = QStringLiteral("This account is already in the chart.");
inline QString useChartTitle(const QString& chartTitle, const QString& title)
{
    return QStringLiteral("Use ") + chartTitle + QStringLiteral(" for ") + title + u'?';
}
inline const QString InAccountChart =
    QStringLiteral("This account is already in the account chart.");
inline QString wishToUse(const QString& chartTitle, const QString& title)
{
    return QStringLiteral("Do you wish to use ") + chartTitle + QStringLiteral(" for ") + title +
           u'?';
}
} // namespace PayAcctMessage

} // namespace vostan
