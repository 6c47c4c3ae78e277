#pragma once
// The quarterly payroll tax report as data: a blank first line, one line per
// employee paid in the quarter (name, social security number, hours,
// wages), and 25 summary lines with the figures of the employer's quarterly
// return: wages, withholding, FICA and Medicare wages and taxes, the earned
// income credit, the monthly federal and state liabilities, and the SUTA
// and FUTA wages and taxes.  Lines hold four cells under "Name", "SSN",
// "Hours" and "Wages".
#include "core/PayrollRows.h"
#include "reports/ReportPages.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace vostan {

// The payroll preferences with the employee FICA rate added: a record of
// ten fields gets a copy of field 3 as field 11; any other is unchanged.
QString upgradedPayPrefs(const QString& payPrefs);

struct QuarterlyReport {
    QString ReportName; // "Payroll Quarterly Report for Quarter " and the quarter
    QString TheReport;  // "Quarterly-Qtr" and the quarter
    QList<QStringList> lines;
    int employeeLines = 0; // lines 1 .. employeeLines are employee lines
};

// The report of quarter 1 to 4 of year from the payroll journal (26 cells a
// row, in list order), the employee list (17 cells a row) and the payroll
// preferences (already upgraded).  A pay entry without an employee name is
// reported under an employee line of its own with an empty name, so that
// its pay counts in every wage figure of the report.
QuarterlyReport quarterlyReport(int quarter, int year, const PayrollRows& payJnl,
                                const QList<QStringList>& employees, const QString& payPrefs);

// The captions of the summary lines that the printout follows with an empty
// line.
bool isSpacedSummaryCaption(const QString& caption);

// The printout: the heading on every page, the lines continuing on further
// pages when they do not fit.
struct QuarterlyPrint {
    QString entity;
    QString caption;
    QList<QStringList> lines;
};
PrintDocument quarterlyPages(const QuarterlyPrint& input, const PageMetrics& metrics);

// Edit > Copy of the quarterly report: cells 0 to 4 of each line joined by
// TAB, lines by CR.  Amounts become plain numbers; names, captions and the
// social security numbers of the employee lines are copied as they stand.
QString quarterlyCopyText(const QList<QStringList>& lines, int employeeLines);

} // namespace vostan
