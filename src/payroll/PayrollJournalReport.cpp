/*
 * Turns payroll journal rows into report lines of 13 text cells, closed by a totals line.
 * payrollJournalReport picks the listing by its kind; the employee, pay date and quarter listings
 * filter the rows and hand each match to payReportLine, which builds the line and adds it to the
 * running PayReportTotals. The employee summary adds up the cells itself, because it prints one
 * line per name instead of one per row. Each listing ends in closed(), which must come after the
 * last row because it turns the totals into text as they stand.
 */
#include "payroll/PayrollJournalReport.h"

#include "books/AmountCells.h"
#include "core/Dates.h"
#include "core/Numbers.h"
#include "core/Text.h"

#include <QHash>
#include <QSet>

namespace vostan {
namespace {

constexpr auto kAmountMask = u"###########0.00";

QString amountText(double value)
{
    return formatMask(value, kAmountMask);
}

// A row's cell, the row its cells or the cells where the journal keeps
// them (PayrollRows::Cells).
template <typename Row> QString cell(const Row& row, int column)
{
    return QString(row.value(column));
}

template <typename Row> double amount(const Row& row, int column)
{
    return cellAmount(QStringView(row.value(column)));
}

// The pay date of a journal row; rows whose date does not read belong to
// no period and are never listed.  A report passes one reader for all its
// rows, so that each distinct pay date is read once.
template <typename Row> std::optional<QDate> payDateOf(const Row& row, DateTexts& dates)
{
    return dates.day(QStringView(row.value(0)));
}

template <typename Row> bool inYear(const Row& row, int year, DateTexts& dates)
{
    // A date that does not read gives false for any year, so such a row drops out of the employee
    // listing and the summary alike.
    const std::optional<QDate> date = payDateOf(row, dates);
    return date && date->year() == year;
}

const QString kReportPrefix = QStringLiteral("Payroll Journal Report - ");

PayrollReport closed(PayrollReport report, const PayReportTotals& totals)
{
    report.lines << payReportTotalsLine(totals);
    return report;
}

} // namespace

double medicareRate(const QString& payPrefs)
{
    return plainValue(field(payPrefs, 5, kTab));
}

// Rounds by writing the amount with two decimals and reading that text back, so the number added
// to the totals is exactly the one printed. At a rate of 1.45, a gross of 1000.50 gives 14.50725,
// which becomes 14.51.
double lineMedicare(double gross, double ratePercent)
{
    return plainValue(amountText(ratePercent / 100.0 * gross));
}

QStringList payReportLine(const QStringList& payRow, double ratePercent, FicaSplitRule rule,
                          PayReportTotals& totals)
{
    // All 13 cells start empty, and a cell not assigned below stays so. Cell 3 of the pay row is
    // not shown, which moves gross and federal one place left; from cell 7 on the numbers match
    // again, because the single FICA cell 6 fills two report cells.
    QStringList line(13);
    line[0] = cell(payRow, 0);
    line[1] = cell(payRow, 1);
    line[2] = cell(payRow, 2);
    line[3] = cell(payRow, 4);
    line[4] = cell(payRow, 5);
    // The line's amounts are the pay row's cells, read as the books read
    // them.

    const QString family = cell(payRow, 25);
    // The two rules differ for codes other than empty, "18" and "21": a row with code "05" is
    // split in the journal listings but shows "0.00" twice in the quarter listing. An empty code
    // is split under both.
    const bool split = rule == FicaSplitRule::Journal ? !sameText(family, u"18")
                                                      : family.isEmpty() || sameText(family, u"21");
    double medicare = 0;
    if (split) {
        // Medicare is worked out from the gross, and the rest of the withheld FICA goes to cell 5.
        // With gross 1000.00, rate 1.45 and FICA 76.50, cell 6 shows 14.50 and cell 5 shows 62.00.
        medicare = lineMedicare(cellAmount(line[3]), ratePercent);
        line[5] = amountText(amount(payRow, 6) - medicare);
        line[6] = amountText(medicare);
    } else if (rule == FicaSplitRule::Quarter) {
        line[5] = QStringLiteral("0.00");
        line[6] = QStringLiteral("0.00");
    }
    for (int column = 7; column <= 11; ++column)
        line[column] = cell(payRow, column);
    // The non-taxable amount lies apart from the others, in cell 24 of the pay row, so the loop
    // above cannot reach it.
    line[12] = cell(payRow, 24);

    totals.Gross += cellAmount(line[3]);
    totals.Federal += cellAmount(line[4]);
    // Cell 5 holds FICA without Medicare, so Medicare is added on the next line to bring the total
    // back to the full amount: 62.00 + 14.50 = 76.50. The totals line relies on this when it
    // subtracts Medicare again.
    totals.FICA += cellAmount(line[5]);
    totals.FICA += medicare;
    totals.Medicare += medicare;
    totals.State += cellAmount(line[7]);
    totals.Benefits += cellAmount(line[8]);
    totals.Advances += cellAmount(line[9]);
    totals.EIC += cellAmount(line[10]);
    totals.Net += cellAmount(line[11]);
    totals.NonTax += cellAmount(line[12]);
    return line;
}

QStringList payReportTotalsLine(const PayReportTotals& totals)
{
    return {QString(),
            QString(),
            QString(),
            amountText(totals.Gross),
            amountText(totals.Federal),
            amountText(totals.FICA - totals.Medicare),
            amountText(totals.Medicare),
            amountText(totals.State),
            amountText(totals.Benefits),
            amountText(totals.Advances),
            amountText(totals.EIC),
            amountText(totals.Net),
            amountText(totals.NonTax)};
}

PayrollReport employeePayrollJournal(const PayrollRows& payJnl, const QString& employee, int year,
                                     const QString& payPrefs)
{
    PayrollReport report;
    report.ReportName = kReportPrefix + employee;
    report.TheReport = employee;
    report.title = QStringLiteral("Payroll Journal");
    const double rate = medicareRate(payPrefs);
    PayReportTotals totals;
    DateTexts dates;
    // Name and date are tested on the cells in place, the name first, so dates are read only for
    // this employee's rows; the full row is fetched only once it is to be listed.
    for (qsizetype i = 0; i < payJnl.size(); ++i) {
        const PayrollRows::Cells row = payJnl.cellsOf(i);
        if (sameText(row.value(1), employee) && inYear(row, year, dates))
            report.lines << payReportLine(payJnl.at(i), rate, FicaSplitRule::Journal, totals);
    }
    return closed(std::move(report), totals);
}

// Works in two passes: the first groups the year's row numbers by case-folded name, the second
// walks the employee list and sums each group. Lines therefore follow the employee list, not the
// journal. Both passes must fold names the same way, or an employee would not find its rows.
PayrollReport employeeSummary(const PayrollRows& payJnl, const QStringList& employees, int year,
                              const QString& payPrefs)
{
    PayrollReport report;
    report.ReportName = kReportPrefix + QStringLiteral("Summary");
    report.TheReport = QStringLiteral("Summary");
    report.title = QStringLiteral("Payroll Journal");
    const double rate = medicareRate(payPrefs);
    PayReportTotals totals;
    // Pay entries belong to an employee by name alone: a name that stands
    // twice in the employee list gets one line, so no pay entry is counted
    // twice in the totals.
    QSet<QString> listed;
    // Each row's date is read once, and the year's rows are grouped by name
    // (letter case ignored), so every employee finds its rows at once.
    QHash<QString, QList<qsizetype>> yearRows;
    DateTexts dates;
    for (qsizetype i = 0; i < payJnl.size(); ++i) {
        const PayrollRows::Cells row = payJnl.cellsOf(i);
        if (inYear(row, year, dates))
            yearRows[row.value(1).toString().toCaseFolded()] << i;
    }
    for (const QString& employee : employees) {
        const QString key = employee.toCaseFolded();
        if (listed.contains(key))
            continue;
        listed.insert(key);

        PayReportTotals sums;
        double fica = 0;
        // A name without rows in the year gets an empty list here, so the employee still has a
        // line, with every amount at zero.
        for (const qsizetype yearRow : yearRows.value(key)) {
            const PayrollRows::Cells row = payJnl.cellsOf(yearRow);
            sums.Gross += amount(row, 4);
            sums.Federal += amount(row, 5);
            fica += amount(row, 6);
            sums.State += amount(row, 7);
            sums.Benefits += amount(row, 8);
            sums.Advances += amount(row, 9);
            sums.EIC += amount(row, 10);
            sums.Net += amount(row, 11);
            sums.NonTax += amount(row, 24);
            // Medicare is rounded for each entry before it is summed. Two entries of 100.30 at
            // 1.45 give 1.45 each, 2.90 together, while rounding once on 200.60 would give 2.91
            // and no longer match the employee's own journal.
            if (!sameText(row.value(25), u"18"))
                sums.Medicare += lineMedicare(amount(row, 4), rate);
        }
        // The sum keeps the full FICA, and only the printed cell has Medicare taken off. Storing
        // the reduced amount would make the totals line subtract Medicare twice.
        sums.FICA = fica;
        report.lines << QStringList{QString(),
                                    employee,
                                    QString(),
                                    amountText(sums.Gross),
                                    amountText(sums.Federal),
                                    amountText(fica - sums.Medicare),
                                    amountText(sums.Medicare),
                                    amountText(sums.State),
                                    amountText(sums.Benefits),
                                    amountText(sums.Advances),
                                    amountText(sums.EIC),
                                    amountText(sums.Net),
                                    amountText(sums.NonTax)};
        totals.Gross += sums.Gross;
        totals.Federal += sums.Federal;
        totals.FICA += sums.FICA;
        totals.Medicare += sums.Medicare;
        totals.State += sums.State;
        totals.Benefits += sums.Benefits;
        totals.Advances += sums.Advances;
        totals.EIC += sums.EIC;
        totals.Net += sums.Net;
        totals.NonTax += sums.NonTax;
    }
    return closed(std::move(report), totals);
}

PayrollReport payDateJournal(const PayrollRows& payJnl, const QString& reference, int year,
                             const QString& payPrefs)
{
    static const char16_t* const kMonths[] = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                              u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
    static const char16_t* const kMonthTitles[] = {
        u"January", u"February", u"March",     u"April",   u"May",      u"June",
        u"July",    u"August",   u"September", u"October", u"November", u"December"};
    // Month also selects the mode: 1 to 12 for a calendar month, 13 for the whole year, and 0 when
    // the reference is neither and is taken as a pay date.
    int month = 0;
    QString periodTitle;
    for (int m = 0; m < 12; ++m) {
        if (sameText(reference, kMonths[m])) {
            month = m + 1;
            periodTitle = QString::fromUtf16(kMonthTitles[m]);
        }
    }
    if (sameText(reference, u"All")) {
        month = 13;
        periodTitle = QStringLiteral("Year to Date");
    }

    PayrollReport report;
    // The name uses the long title and TheReport the reference as given: "Mar" yields "Payroll
    // Journal Report - March" and "Payroll-Mar". A pay date has no long title, so it stands for
    // itself.
    report.ReportName = kReportPrefix + (month == 0 ? reference : periodTitle);
    report.TheReport = QStringLiteral("Payroll-") + reference;
    // A reference that does not read as a date leaves payDate empty; no row then matches, and the
    // report is the totals line alone.
    const std::optional<QDate> payDate = month == 0 ? parseDate(reference) : std::nullopt;
    const double rate = medicareRate(payPrefs);
    PayReportTotals totals;
    DateTexts dates;
    for (qsizetype i = 0; i < payJnl.size(); ++i) {
        const std::optional<QDate> date = payDateOf(payJnl.cellsOf(i), dates);
        if (!date)
            continue;
        bool listed = false;
        if (month == 13)
            listed = date->year() == year;
        else if (month == 0)
            listed = payDate && *date == *payDate;
        else
            listed = date->month() == month && date->year() == year;
        if (listed)
            report.lines << payReportLine(payJnl.at(i), rate, FicaSplitRule::Journal, totals);
    }
    return closed(std::move(report), totals);
}

PayrollReport quarterJournal(const PayrollRows& payJnl, const QString& quarter, int year,
                             const QString& payPrefs)
{
    // Stays 0 for a reference that is not one of the four quarters. The report name is then left
    // unset and each row is skipped, leaving just the totals line.
    int quarterNumber = 0;
    for (int q = 1; q <= 4; ++q) {
        if (sameText(quarter, QStringLiteral("Qtr %1").arg(q)))
            quarterNumber = q;
    }
    PayrollReport report;
    if (quarterNumber > 0)
        report.ReportName = kReportPrefix + QStringLiteral("Quarter %1").arg(quarterNumber);
    report.TheReport = QStringLiteral("Payroll-") + quarter;
    const double rate = medicareRate(payPrefs);
    PayReportTotals totals;
    DateTexts dates;
    for (qsizetype i = 0; i < payJnl.size(); ++i) {
        const std::optional<QDate> date = payDateOf(payJnl.cellsOf(i), dates);
        if (!date || date->year() != year || quarterNumber == 0)
            continue;
        // Integer division puts three months in each quarter: March gives 2 / 3 + 1 = 1, May gives
        // 4 / 3 + 1 = 2, and December gives 11 / 3 + 1 = 4.
        if ((date->month() - 1) / 3 + 1 == quarterNumber)
            report.lines << payReportLine(payJnl.at(i), rate, FicaSplitRule::Quarter, totals);
    }
    return closed(std::move(report), totals);
}

int quarterReportYear(int selectedYear, const std::optional<QString>& selectedRowDate,
                      const QDate& today)
{
    if (selectedYear > 0)
        return selectedYear;
    // A selected date that does not read falls through to today's year instead of ending the
    // search.
    if (selectedRowDate) {
        if (const std::optional<QDate> date = parseDate(*selectedRowDate))
            return date->year();
    }
    return today.year();
}

PayrollReport payrollJournalReport(const PayJournalChoice& choice, const PayrollRows& payJnl,
                                   const QStringList& employees, const QString& payPrefs)
{
    if (sameText(choice.ReportField, u"Description")) {
        // Tested before the reference is taken as an employee's name, so an employee called
        // "Summary" cannot be listed alone through this choice.
        if (sameText(choice.ReportRef, u"Summary")) {
            PayrollReport report = employeeSummary(payJnl, employees, choice.reportYear, payPrefs);
            // The heading and the report's name carry the word as typed.
            report.ReportName = kReportPrefix + choice.ReportRef;
            report.TheReport = choice.ReportRef;
            return report;
        }
        return employeePayrollJournal(payJnl, choice.ReportRef, choice.reportYear, payPrefs);
    }
    if (sameText(choice.ReportField, u"Date"))
        return payDateJournal(payJnl, choice.ReportRef, choice.reportYear, payPrefs);
    // The quarter listing takes quarterYear, whereas the other kinds take reportYear; the two can
    // differ within one choice.
    if (sameText(choice.ReportField, u"Quarter"))
        return quarterJournal(payJnl, choice.ReportRef, choice.quarterYear, payPrefs);
    return closed(PayrollReport{}, PayReportTotals{});
}

} // namespace vostan
