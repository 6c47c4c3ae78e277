/*
 * Checks the payroll journal report at two levels. payReportLine turns one 26-column journal row
 * into a report line and adds its amounts to a running PayReportTotals, from which
 * payReportTotalsLine makes the closing line. Above that, the employee, pay date, quarter and
 * summary listings choose rows by name or date and end with that totals line, and
 * payrollJournalReport picks one of them from the dialog's choice. Journals are built in memory,
 * and expected figures rest on a Medicare rate of 1.45 percent.
 */
#include "payroll/PayrollJournalReport.h"

#include <gtest/gtest.h>

namespace vostan {
namespace {

// Tab-separated preferences. The fifth field, 1.45, is the Medicare percentage behind the expected
// cells: 1000.00 of gross gives 14.50. The line tests pass the same rate directly.
const QString kPrefs =
    QStringLiteral("1.5\t0\t6.20\t80400\t1.45\t0.8\t7000\t1.6\t7000\t12-3\t6.20");

// A payroll journal row: date, employee, reference, gross, FICA withheld,
// family code; the other amounts as given.
QStringList pay(const char* date, const char* employee, const char* ref, const char* gross,
                const char* fica, const char* family = "")
{
    // Index 25 is the last of the 26 columns, so the family code just fits. Columns not set here
    // stay empty and count as zero in the totals.
    QStringList row(26);
    row[0] = QString::fromUtf8(date);
    row[1] = QString::fromUtf8(employee);
    row[2] = QString::fromUtf8(ref);
    row[4] = QString::fromUtf8(gross);
    row[6] = QString::fromUtf8(fica);
    row[25] = QString::fromUtf8(family);
    return row;
}

// Gives the reference cell of each line in order. The totals line has a blank reference, so an
// expected list ends with "" and thereby also proves that the totals come last.
QStringList refs(const PayrollReport& report)
{
    QStringList out;
    for (const QStringList& line : report.lines)
        out << line.value(2);
    return out;
}

// Medicare is the gross times the rate, rounded to cents, and the FICA cell is what remains of the
// amount withheld: 333.33 gives 4.83, and 25.50 less 4.83 leaves 20.67. With nothing withheld the
// remainder goes below zero. Under the Journal rule only code "18" suppresses the split here,
// leaving blank cells; under the Quarter rule "21" is split, while "18" and the unknown "x" show
// 0.00.
TEST(PayReportLine, SplitsTheFicaWithheldIntoFicaAndRoundedMedicare)
{
    struct Case {
        const char* gross;
        const char* fica;
        const char* family;
        FicaSplitRule rule;
        const char* ficaCell;
        const char* medicareCell;
        // The FICA total collects the whole amount withheld, Medicare included, so it is 76.50
        // where the cell shows 62.00. The split is taken out again only when the totals line is
        // made.
        double ficaTotal;
        double medicareTotal;
    } cases[] = {
        {"1000.00", "76.50", "", FicaSplitRule::Journal, "62.00", "14.50", 76.50, 14.50},
        {"333.33", "25.50", "", FicaSplitRule::Journal, "20.67", "4.83", 25.50, 4.83},
        {"500.00", "", "", FicaSplitRule::Journal, "-7.25", "7.25", 0, 7.25},
        {"", "", "", FicaSplitRule::Journal, "0.00", "0.00", 0, 0},
        {"1000.00", "76.50", "21", FicaSplitRule::Journal, "62.00", "14.50", 76.50, 14.50},
        {"1000.00", "", "18", FicaSplitRule::Journal, "", "", 0, 0},
        {"1000.00", "", "18", FicaSplitRule::Quarter, "0.00", "0.00", 0, 0},
        {"1000.00", "76.50", "21", FicaSplitRule::Quarter, "62.00", "14.50", 76.50, 14.50},
        {"1000.00", "76.50", "x", FicaSplitRule::Quarter, "0.00", "0.00", 0, 0},
        {"1000.00", "76.50", "x", FicaSplitRule::Journal, "62.00", "14.50", 76.50, 14.50},
    };
    for (const Case& c : cases) {
        // payReportLine adds to the totals it is given, so each case needs a fresh set; otherwise
        // the sums of earlier cases would carry over.
        PayReportTotals totals;
        const QStringList line = payReportLine(
            pay("1/5/2025", "Ann", "101", c.gross, c.fica, c.family), 1.45, c.rule, totals);
        EXPECT_EQ(line[5], QString::fromUtf8(c.ficaCell)) << c.gross << "/" << c.family;
        EXPECT_EQ(line[6], QString::fromUtf8(c.medicareCell)) << c.gross << "/" << c.family;
        EXPECT_NEAR(totals.FICA, c.ficaTotal, 1e-9) << c.gross;
        EXPECT_NEAR(totals.Medicare, c.medicareTotal, 1e-9) << c.gross;
    }
}

// Only the FICA and Medicare cells are computed. The others keep their text, so "1000" gains no
// decimals, "0012" keeps its zeros and an empty cell stays empty. Journal column 3 has no place in
// the report and column 6 becomes two cells, so column 5 lands in cell 4, columns 7 to 11 keep
// their index, and column 24 becomes the last cell, 12.
TEST(PayReportLine, CopiesTheJournalCellsUnchanged)
{
    QStringList row = pay("1/5/2025", "Ann Lee", "0012", "1000", "76.50");
    row[5] = QStringLiteral("98.1");
    row[7] = QStringLiteral("20");
    row[8] = QStringLiteral("15.00");
    row[9] = QStringLiteral("");
    row[10] = QStringLiteral("4.00");
    row[11] = QStringLiteral("794.40");
    row[24] = QStringLiteral("50");
    PayReportTotals totals;
    EXPECT_EQ(payReportLine(row, 1.45, FicaSplitRule::Journal, totals),
              (QStringList{"1/5/2025", "Ann Lee", "0012", "1000", "98.1", "62.00", "14.50", "20",
                           "15.00", "", "4.00", "794.40", "50"}));
    EXPECT_EQ(totals.NonTax, 50);
}

// Withheld amounts add up to 102.00 and Medicare to 14.50 + 4.83 = 19.33, so the FICA cell shows
// 82.67. Totals are written with two decimals and no thousands separator.
TEST(PayReportLine, TotalsLineShowsFicaLessMedicare)
{
    PayReportTotals totals;
    payReportLine(pay("1/5/2025", "Ann", "1", "1000.00", "76.50"), 1.45, FicaSplitRule::Journal,
                  totals);
    payReportLine(pay("1/5/2025", "Ann", "2", "333.33", "25.50"), 1.45, FicaSplitRule::Journal,
                  totals);
    const QStringList line = payReportTotalsLine(totals);
    EXPECT_EQ(line.mid(0, 7), (QStringList{"", "", "", "1333.33", "0.00", "82.67", "19.33"}));
    totals.Gross = 12345.6;
    EXPECT_EQ(payReportTotalsLine(totals)[3], QStringLiteral("12345.60"));
}

// Names match whatever their case, but a trailing space makes another name, so 94 is left out. The
// year runs from 1/1 through 12/31: 91 is in, while 90 and 95 fall just outside.
TEST(PayrollJournalReport, EmployeeJournalListsTheYearsEntriesInJournalOrder)
{
    const QList<QStringList> jnl = {
        pay("12/31/2023", "Ann Lee", "90", "100", ""), pay("1/1/2024", "Ann Lee", "91", "100", ""),
        pay("3/1/2024", "Bob", "92", "100", ""),       pay("2/1/2024", "ANN LEE", "93", "100", ""),
        pay("2/5/2024", "Ann Lee ", "94", "100", ""),  pay("1/1/2025", "Ann Lee", "95", "100", ""),
    };
    const PayrollReport report =
        employeePayrollJournal(jnl, QStringLiteral("Ann Lee"), 2024, kPrefs);
    EXPECT_EQ(refs(report), (QStringList{"91", "93", ""}));
    EXPECT_EQ(report.ReportName, QStringLiteral("Payroll Journal Report - Ann Lee"));
    EXPECT_EQ(report.TheReport, QStringLiteral("Ann Lee"));
    EXPECT_EQ(report.title, QStringLiteral("Payroll Journal"));
}

// Ann's two entries withhold 114.75 in all, of which 14.50 + 7.25 = 21.75 is Medicare, leaving
// 93.00. Entry 6 belongs to 2023 and does not count. The five lines are the four employees in the
// order given, then the totals.
TEST(PayrollJournalReport, EmployeeSummaryWorkedCases)
{
    const QList<QStringList> jnl = {
        pay("1/10/2024", "Ann", "1", "1000.00", "76.50"),
        pay("2/10/2024", "ann", "2", "500.00", "38.25"),
        pay("3/10/2024", "Cy", "3", "1000.00", "76.50"),
        pay("3/11/2024", "Cy", "4", "500.00", "", "18"),
        pay("3/12/2024", "Di", "5", "500.00", ""),
        pay("3/12/2023", "Ann", "6", "999.00", "9"),
    };
    const PayrollReport report = employeeSummary(jnl, {"Ann", "Bo", "Cy", "Di"}, 2024, kPrefs);
    ASSERT_EQ(report.lines.size(), 5);
    EXPECT_EQ(report.lines[0], (QStringList{"", "Ann", "", "1500.00", "0.00", "93.00", "21.75",
                                            "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}));
    // An employee without pay in the year still has a line.
    EXPECT_EQ(report.lines[1][1], QStringLiteral("Bo"));
    EXPECT_EQ(report.lines[1][3], QStringLiteral("0.00"));
    // The "18" entry counts in the gross, not in the Medicare wages.
    EXPECT_EQ(report.lines[2].mid(3, 4), (QStringList{"1500.00", "0.00", "62.00", "14.50"}));
    // An empty FICA cell shows the Medicare part below zero.
    EXPECT_EQ(report.lines[3].mid(5, 2), (QStringList{"-7.25", "7.25"}));
    // The totals agree with the employee lines: FICA is 93.00 + 0.00 + 62.00 - 7.25 = 147.75 and
    // Medicare 21.75 + 14.50 + 7.25 = 43.50.
    const QStringList totalsLine = report.lines.last();
    EXPECT_EQ(totalsLine.mid(3, 4), (QStringList{"3500.00", "0.00", "147.75", "43.50"}));
    EXPECT_EQ(report.ReportName, QStringLiteral("Payroll Journal Report - Summary"));
    EXPECT_EQ(report.TheReport, QStringLiteral("Summary"));
}

TEST(PayrollJournalReport, SummaryCountsARepeatedEmployeeNameOnce)
{
    // Mended: two employee records with one name no longer count the same
    // pay entries twice in the totals.
    const QList<QStringList> jnl = {pay("1/10/2024", "Baker", "1", "1000.00", "76.50")};
    // Names that differ only in case are one employee. The first spelling is kept, and the lines
    // follow the list's order rather than the alphabet.
    const PayrollReport report = employeeSummary(jnl, {"Baker", "Adams", "BAKER"}, 2024, kPrefs);
    ASSERT_EQ(report.lines.size(), 3);
    EXPECT_EQ(report.lines[0][1], QStringLiteral("Baker"));
    EXPECT_EQ(report.lines[1][1], QStringLiteral("Adams"));
    EXPECT_EQ(report.lines.last()[3], QStringLiteral("1000.00"));
}

TEST(PayrollJournalReport, SummaryMedicareIsTheSumOfTheRoundedLines)
{
    // Mended: Medicare is rounded on each pay entry in every listing, so an
    // employee's summary agrees with that employee's journal to the cent.
    const QList<QStringList> jnl = {
        pay("1/10/2024", "Ann", "1", "333.33", "25.50"),
        pay("1/17/2024", "Ann", "2", "333.33", "25.50"),
        pay("1/24/2024", "Ann", "3", "333.33", "25.50"),
    };
    const PayrollReport journal = employeePayrollJournal(jnl, QStringLiteral("Ann"), 2024, kPrefs);
    const PayrollReport summary = employeeSummary(jnl, {"Ann"}, 2024, kPrefs);
    // Three entries of 4.83 make 14.49. Rounding once on the summed gross of 999.99 would give
    // 14.50, a cent more than the entries show.
    EXPECT_EQ(journal.lines.last()[6], QStringLiteral("14.49"));
    EXPECT_EQ(summary.lines[0][6], QStringLiteral("14.49"));
    EXPECT_EQ(summary.lines[0][5], journal.lines.last()[5]);
}

// A reference may be a short month name in any case, "all", or a full date. Months and "all" stay
// within the given year, so entry 3 of February 2023 is missing there, yet its full date finds it
// although the year passed is 2024. An entry with an unreadable date is in none of the lists, and
// an empty reference matches nothing.
TEST(PayrollJournalReport, MonthTable)
{
    const QList<QStringList> jnl = {
        pay("2/2/2024", "Ann", "1", "100", ""),  pay("1/31/2024", "Ann", "2", "100", ""),
        pay("2/20/2023", "Ann", "3", "100", ""), pay("12/31/2024", "Ann", "4", "100", ""),
        pay("bad", "Ann", "5", "100", ""),
    };
    struct Case {
        const char* reference;
        QStringList refs;
        const char* heading;
    } cases[] = {
        {"Feb", {"1", ""}, "Payroll Journal Report - February"},
        {"feb", {"1", ""}, "Payroll Journal Report - February"},
        {"JAN", {"2", ""}, "Payroll Journal Report - January"},
        {"Dec", {"4", ""}, "Payroll Journal Report - December"},
        {"Mar", {""}, "Payroll Journal Report - March"},
        {"all", {"1", "2", "4", ""}, "Payroll Journal Report - Year to Date"},
        {"2/20/2023", {"3", ""}, "Payroll Journal Report - 2/20/2023"},
        {"", {""}, "Payroll Journal Report - "},
    };
    for (const Case& c : cases) {
        const QString reference = QString::fromUtf8(c.reference);
        const PayrollReport report = payDateJournal(jnl, reference, 2024, kPrefs);
        EXPECT_EQ(refs(report), c.refs) << c.reference;
        EXPECT_EQ(report.ReportName, QString::fromUtf8(c.heading)) << c.reference;
        EXPECT_EQ(report.TheReport, QStringLiteral("Payroll-") + reference);
        // A pay date listing sets no window title, unlike the employee journal, which sets
        // "Payroll Journal".
        EXPECT_FALSE(report.title.has_value());
    }
}

// The dates sit on the quarter edges: 3/31 and 4/1 fall on different sides, and 1/1, 10/1 and
// 12/31 belong to the quarters they open or close. Journal order is kept, so 3/31 is listed before
// 1/1.
TEST(PayrollJournalReport, QuarterTable)
{
    const QList<QStringList> jnl = {
        pay("3/31/2023", "Ann", "1", "100", ""),  pay("4/1/2023", "Ann", "2", "100", ""),
        pay("1/15/2022", "Ann", "3", "100", ""),  pay("10/1/2023", "Ann", "4", "100", ""),
        pay("12/31/2023", "Ann", "5", "100", ""), pay("1/1/2023", "Ann", "6", "100", ""),
    };
    struct Case {
        const char* quarter;
        QStringList refs;
        // Unset is not the same as empty: an unknown quarter such as "Qtr 5" must leave the
        // heading without a value, though it still gives a totals line.
        std::optional<QString> heading;
    } cases[] = {
        {"Qtr 1", {"1", "6", ""}, QStringLiteral("Payroll Journal Report - Quarter 1")},
        {"qtr 2", {"2", ""}, QStringLiteral("Payroll Journal Report - Quarter 2")},
        {"Qtr 3", {""}, QStringLiteral("Payroll Journal Report - Quarter 3")},
        {"Qtr 4", {"4", "5", ""}, QStringLiteral("Payroll Journal Report - Quarter 4")},
        {"Qtr 5", {""}, std::nullopt},
    };
    for (const Case& c : cases) {
        const PayrollReport report =
            quarterJournal(jnl, QString::fromUtf8(c.quarter), 2023, kPrefs);
        EXPECT_EQ(refs(report), c.refs) << c.quarter;
        EXPECT_EQ(report.ReportName, c.heading) << c.quarter;
        EXPECT_EQ(report.TheReport, QStringLiteral("Payroll-") + QString::fromUtf8(c.quarter));
    }
}

// Zero means that no year is selected. Then the year of the date text is used, and today's year
// when that text is absent or is no date. Today is passed in so that the result does not hang on
// the clock.
TEST(PayrollJournalReport, QuarterYearFallsBackToTheSelectedRowThenToday)
{
    const QDate today(2026, 6, 1);
    EXPECT_EQ(quarterReportYear(2023, QStringLiteral("1/1/2022"), today), 2023);
    EXPECT_EQ(quarterReportYear(0, QStringLiteral("1/1/2022"), today), 2022);
    EXPECT_EQ(quarterReportYear(0, std::nullopt, today), 2026);
    EXPECT_EQ(quarterReportYear(0, QStringLiteral("junk"), today), 2026);
}

// ReportField chooses the listing and ReportRef what it covers. The word "summary" is recognized
// in lower case, and the heading repeats it as entered.
TEST(PayrollJournalReport, RunDispatchesByTheDialogsChoice)
{
    const QList<QStringList> jnl = {pay("1/10/2024", "Ann", "1", "1000.00", "76.50")};
    PayJournalChoice choice{QStringLiteral("Description"), QStringLiteral("summary"), 2024, 2024};
    PayrollReport report = payrollJournalReport(choice, jnl, {"Ann"}, kPrefs);
    EXPECT_EQ(report.ReportName, QStringLiteral("Payroll Journal Report - summary"));
    EXPECT_EQ(report.lines.size(), 2);

    choice.ReportField = QStringLiteral("Quarter");
    choice.ReportRef = QStringLiteral("Qtr 1");
    EXPECT_EQ(refs(payrollJournalReport(choice, jnl, {}, kPrefs)), (QStringList{"1", ""}));

    // An unknown field is no error: the result is a lone totals line without a heading.
    choice.ReportField = QStringLiteral("Nothing");
    report = payrollJournalReport(choice, jnl, {}, kPrefs);
    EXPECT_EQ(report.lines.size(), 1);
    EXPECT_FALSE(report.ReportName.has_value());
}

} // namespace
} // namespace vostan
