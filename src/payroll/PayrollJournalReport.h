#pragma once
// The payroll journal report as data: the pay entries of one employee, one
// summary line per employee, the entries of a month, of the year or of one
// pay date, or of one calendar quarter, each closed by a totals line.  A
// line holds 13 cells under "Date", "Name", "Ref", "Gross", "Federal",
// "FICA", "Medicare", "State", "Benefits", "Advances", "EIC", "Net",
// "NonTax"; the FICA withheld is shown split into its social security and
// Medicare parts.
//
// Medicare is rounded to cents on each pay entry, in every listing: an
// employee's summary line carries the sum of the rounded Medicare amounts
// of its pay entries, so it agrees with that employee's payroll journal.
#include "core/PayrollRows.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace vostan {

// The ten running amounts of one report run.  FICA holds the FICA withheld
// in full (each line's FICA part and its Medicare amount).
struct PayReportTotals {
    double Gross = 0;
    double Federal = 0;
    double FICA = 0;
    double Medicare = 0;
    double State = 0;
    double Benefits = 0;
    double Advances = 0;
    double EIC = 0;
    double Net = 0;
    double NonTax = 0;
};

// Whether a pay entry's FICA is split: the journal listings split every
// entry but family code "18" and leave the cells of the others empty; the
// quarter listing splits empty and "21" codes and shows "0.00" otherwise.
enum class FicaSplitRule { Journal, Quarter };

// The Medicare rate in percent: field 5 of the payroll preferences.
double medicareRate(const QString& payPrefs);

// The Medicare part of a gross, rounded to cents.
double lineMedicare(double gross, double ratePercent);

// One pay entry (a payroll journal row of 26 cells) as a report line; its
// amounts are added to totals.
QStringList payReportLine(const QStringList& payRow, double ratePercent, FicaSplitRule rule,
                          PayReportTotals& totals);

// The closing line: cells 0 to 2 empty, cells 3 to 12 the totals, the FICA
// cell holding the FICA total less the Medicare total.
QStringList payReportTotalsLine(const PayReportTotals& totals);

// A finished report: the window's heading and its lines, the totals line
// last.  A heading left unset leaves the window's label or title as it was.
struct PayrollReport {
    std::optional<QString> ReportName;
    QString TheReport;
    std::optional<QString> title;
    QList<QStringList> lines;
};

// The pay entries of the employee named, in journal order, whose pay date
// lies in the year.
PayrollReport employeePayrollJournal(const PayrollRows& payJnl, const QString& employee, int year,
                                     const QString& payPrefs);

// One line per distinct employee name of the employee list (letter case
// ignored; a repeated name gets no second line), with the sums of the year.
PayrollReport employeeSummary(const PayrollRows& payJnl, const QStringList& employees, int year,
                              const QString& payPrefs);

// The pay entries of a month ("Jan" ... "Dec") or of the year ("All") of the
// year, or of one pay date (any other reference, read as a date).
PayrollReport payDateJournal(const PayrollRows& payJnl, const QString& reference, int year,
                             const QString& payPrefs);

// The pay entries of a quarter ("Qtr 1" ... "Qtr 4") of the year.
PayrollReport quarterJournal(const PayrollRows& payJnl, const QString& quarter, int year,
                             const QString& payPrefs);

// The year of the quarter reports: the main window's report year when it
// is above 0, else the year of the selected payroll row's date when it
// reads, else this year.
int quarterReportYear(int selectedYear, const std::optional<QString>& selectedRowDate,
                      const QDate& today);

// The dialog's choice: the kind of listing ("Description", "Date" or
// "Quarter"), its reference and the report year.
struct PayJournalChoice {
    QString ReportField;
    QString ReportRef;
    int reportYear = 0;
    // The year of a quarter listing (quarterReportYear).
    int quarterYear = 0;
};

// The whole run after "Select".  An unknown kind lists nothing and ends
// with the totals line alone.
PayrollReport payrollJournalReport(const PayJournalChoice& choice, const PayrollRows& payJnl,
                                   const QStringList& employees, const QString& payPrefs);

} // namespace vostan
