/*
 * Checks the quarterly payroll calculation, its clipboard text and its page layout on plain
 * values, without a window. Each calculation test builds journal rows, passes them to
 * quarterlyReport with a quarter, a year and a preferences record, and reads the finished lines
 * back. Those lines are one blank line, then the employee lines, then 25 summary lines, so
 * employees are found by index and summary figures by caption. Amounts are compared as text, which
 * makes rounding and number format part of what is checked.
 */
#include "payroll/QuarterlyReport.h"

#include <gtest/gtest.h>

namespace vostan {
namespace {

// Employee FICA 6.20, employer 6.20, Medicare 1.45, FUTA 0.8 up to 7000,
// SUTA 1.6 up to 7000, FICA base 80400.
const QString kPrefs =
    QStringLiteral("1.5\t0\t6.20\t80400\t1.45\t0.8\t7000\t1.6\t7000\t12-3456789\t6.20");

// Every member after the employee defaults to empty, so a test lists only the leading values it
// needs. The braces fill members by position: a new member belongs at the end, or the existing
// rows shift.
struct Pay {
    const char* date;
    const char* employee;
    const char* gross = "";
    const char* federal = "";
    const char* state = "";
    const char* eic = "";
    const char* regHours = "";
    const char* otHours = "";
    const char* family = "";
};

// Turns the short form into full journal rows of 26 cells. Cells not set here stay empty, and the
// size may not shrink, since the family code sits in the last one, index 25.
QList<QStringList> journal(std::initializer_list<Pay> pays)
{
    QList<QStringList> rows;
    for (const Pay& p : pays) {
        QStringList row(26);
        row[0] = QString::fromUtf8(p.date);
        row[1] = QString::fromUtf8(p.employee);
        row[4] = QString::fromUtf8(p.gross);
        row[5] = QString::fromUtf8(p.federal);
        row[7] = QString::fromUtf8(p.state);
        row[10] = QString::fromUtf8(p.eic);
        row[13] = QString::fromUtf8(p.regHours);
        row[15] = QString::fromUtf8(p.otHours);
        row[25] = QString::fromUtf8(p.family);
        rows << row;
    }
    return rows;
}

// Only the name and the social security number are filled; they are what the employee lines of the
// report show.
QStringList employee(const char* name, const char* ssn)
{
    QStringList row(17);
    row[0] = QString::fromUtf8(name);
    row[4] = QString::fromUtf8(ssn);
    return row;
}

// The summary line of that caption.
QStringList line(const QuarterlyReport& report, const char* caption)
{
    // The first match wins. Several lines have an empty caption, so only captions with text lead
    // to one particular line.
    for (const QStringList& l : report.lines) {
        if (l.value(0) == QString::fromUtf8(caption))
            return l;
    }
    // Records a failure without ending the test, and names the caption that was missing.
    ADD_FAILURE() << "no line " << caption;
    return {};
}

QString wages(const QuarterlyReport& report, const char* caption)
{
    // Column 3 holds the amount; on the "Wages and Tax" lines that is the tax, with the wages in
    // column 1 and the rate in column 2. value() gives an empty string if the line was not found.
    return line(report, caption).value(3);
}

TEST(QuarterlyReport, PreferencesOfTenFieldsGainTheEmployeeFicaRate)
{
    const QString ten = QStringLiteral("1.5\t0\t6.20\t80400\t1.45\t0.8\t7000\t1.6\t7000\t12");
    // The employee rate is copied from the third field, 6.20. A record that ends in a tab already
    // has eleven fields, the last one empty, and that empty rate is left alone.
    EXPECT_EQ(upgradedPayPrefs(ten), ten + QStringLiteral("\t6.20"));
    EXPECT_EQ(upgradedPayPrefs(ten + QStringLiteral("\t")), ten + QStringLiteral("\t"));
}

TEST(QuarterlyReport, SelectsTheQuarterOfTheYearAndSumsMonthlyLiabilities)
{
    // The rows of 4/1 and 6/30 test both edges of the quarter. The two rows of 999.00 have the
    // right quarter in the wrong year and the first day after the quarter; either one would spoil
    // the sums.
    const QList<QStringList> jnl = journal({
        {"4/1/2023", "Ann", "", "150.00", "", "25.00"},
        {"5/15/2023", "Ann", "", "40.00", "12.00"},
        {"6/30/2023", "Ann", "", "10.00", ""},
        {"5/15/2022", "Ann", "", "999.00"},
        {"7/1/2023", "Ann", "", "999.00"},
    });
    const QuarterlyReport report = quarterlyReport(2, 2023, jnl, {}, kPrefs);
    EXPECT_EQ(report.ReportName, "Payroll Quarterly Report for Quarter 2");
    EXPECT_EQ(report.TheReport, "Quarterly-Qtr2");
    EXPECT_EQ(wages(report, "Federal Income Tax Withheld"), "200.00");
    // A month's liability is its withholding less its credit: 150.00 - 25.00 = 125.00. No gross
    // pay is given, so no FICA or Medicare joins in.
    EXPECT_EQ(wages(report, "First Month's Federal Liability"), "125.00");
    EXPECT_EQ(wages(report, "Second Month's Federal Liability"), "40.00");
    EXPECT_EQ(wages(report, "Third Month's Federal Liability"), "10.00");
    EXPECT_EQ(wages(report, "Second Month's State/Local Liability"), "12.00");
    EXPECT_EQ(wages(report, "State Income Tax Withheld"), "12.00");
    // The credit lowers the liability and is therefore shown in parentheses; the total is 200.00 -
    // 25.00 = 175.00.
    EXPECT_EQ(wages(report, "Advanced Earned Income Credit"), "(25.00)");
    EXPECT_EQ(wages(report, "Total Federal Tax Liability"), "175.00");
}

TEST(QuarterlyReport, EmployeeLinesSumHoursAndWagesRoundedOnEachAddition)
{
    // The three spellings of Ann Lee must fall into one line, under the spelling met first. Cy has
    // no employee record.
    const QList<QStringList> jnl = journal({
        {"1/5/2024", "Ann Lee", "100.00", "", "", "", "7.333"},
        {"1/12/2024", "Bob", "500.00", "", "", "", "40", "5"},
        {"2/5/2024", "ANN LEE", "100.00", "", "", "", "7.333"},
        {"2/12/2024", "Bob", "400.00", "", "", "", "38.50", ""},
        {"3/5/2024", "ann lee", "100.00", "", "", "", "7.333"},
        {"3/5/2024", "Cy", "250.00"},
    });
    const QuarterlyReport report = quarterlyReport(
        1, 2024, jnl, {employee("Bob", "222-33-4444"), employee("ANN lee", "111-22-3333")}, kPrefs);
    ASSERT_EQ(report.employeeLines, 3);
    EXPECT_EQ(report.lines[0], QStringList(4));
    // Hours are rounded after each addition: 7.33, then 14.663 to 14.66, then 21.993 to 21.99.
    // Rounding only the final sum of 21.999 would give 22.00.
    EXPECT_EQ(report.lines[1], (QStringList{"Ann Lee", "111-22-3333", "21.99", "300.00"}));
    // Regular and overtime hours are added together: 40 + 5 + 38.50 = 83.50.
    EXPECT_EQ(report.lines[2], (QStringList{"Bob", "222-33-4444", "83.50", "900.00"}));
    EXPECT_EQ(report.lines[3], (QStringList{"Cy", "", "0.00", "250.00"}));
    EXPECT_EQ(report.lines.size(), 1 + 3 + 25);
}

TEST(QuarterlyReport, PayWithoutAnEmployeeNameCountsInEveryWageFigure)
{
    // Mended: pay rows with an empty employee cell used to go into the blank
    // first line and so into the total wages but into no FICA, Medicare,
    // FUTA or SUTA wages.
    const QList<QStringList> jnl = journal({{"1/5/2024", "", "1000.00"}});
    const QuarterlyReport report = quarterlyReport(1, 2024, jnl, {}, kPrefs);
    // The blank first line must stay blank; the pay without a name gets a line of its own after
    // it, and that line counts as an employee line.
    EXPECT_EQ(report.lines[0], QStringList(4));
    ASSERT_EQ(report.employeeLines, 1);
    EXPECT_EQ(report.lines[1], (QStringList{"", "", "0.00", "1000.00"}));
    EXPECT_EQ(wages(report, "Total Wages"), "1000.00");
    EXPECT_EQ(line(report, "FICA Wages and Tax")[1], "1000.00");
    EXPECT_EQ(line(report, "Medicare Wages and Tax")[1], "1000.00");
    EXPECT_EQ(line(report, "FUTA Wages and Tax")[1], "1000.00");
}

TEST(QuarterlyReport, WageBasesLimitTheQuartersTaxableWages)
{
    // The last value of Bo's and Cy's rows is the family code, which takes their wages out of some
    // of the taxes. Ann's February pay counts only towards how much of each base is used up.
    const QList<QStringList> jnl = journal({
        {"2/1/2024", "Ann", "75000.00"}, // before the quarter
        {"4/1/2024", "Ann", "10000.00"}, // in it
        {"5/1/2024", "Bo", "9000.00", "", "", "", "", "", "21"},
        {"6/1/2024", "Cy", "3000.00", "", "", "", "", "", "18"},
        {"12/1/2024", "Ann", "5000.00"}, // after it: nothing
    });
    const QuarterlyReport report = quarterlyReport(2, 2024, jnl, {}, kPrefs);
    // FICA: 85000 - 80400 = 4600 over the base, so 10000 - 4600 for Ann; Bo
    // in full; Cy ("18") not at all.
    EXPECT_EQ(line(report, "FICA Wages and Tax")[1], "14400.00");
    // Medicare has no wage base, so Ann counts in full: 10000 + 9000 = 19000. Cy is left out here
    // as well.
    EXPECT_EQ(line(report, "Medicare Wages and Tax")[1], "19000.00");
    // FUTA and SUTA: Ann is past 7000 before the quarter; "21" and "18" are
    // out.
    EXPECT_EQ(line(report, "FUTA Wages and Tax")[1], "0.00");
    EXPECT_EQ(line(report, "SUTA Wages and Tax")[1], "0.00");
    // The total ignores bases and family codes: 10000 + 9000 + 3000.
    EXPECT_EQ(wages(report, "Total Wages"), "22000.00");
}

TEST(QuarterlyReport, SummaryLinesInOrderWithRatesAndTaxes)
{
    const QList<QStringList> jnl = journal({
        {"1/15/2024", "Ann", "1000.00", "100.00", "20.00", "10.00"},
        {"2/15/2024", "Ann", "1000.00", "100.00", "20.00"},
        {"3/15/2024", "Ann", "1000.00", "100.00", "20.00"},
    });
    const QuarterlyReport report = quarterlyReport(1, 2024, jnl, {}, kPrefs);
    QStringList captions;
    // Skips the blank first line and the employee lines. The 25 captions include seven empty ones
    // that space the report, so their places are checked too.
    for (int i = 1 + report.employeeLines; i < report.lines.size(); ++i)
        captions << report.lines[i][0];
    EXPECT_EQ(captions, (QStringList{"",
                                     "Total Wages",
                                     "Federal Income Tax Withheld",
                                     "FICA Wages and Tax",
                                     "Medicare Wages and Tax",
                                     "Total FICA and Medicare Taxes",
                                     "Total Taxes",
                                     "Advanced Earned Income Credit",
                                     "",
                                     "Total Federal Tax Liability",
                                     "",
                                     "First Month's Federal Liability",
                                     "Second Month's Federal Liability",
                                     "Third Month's Federal Liability",
                                     "",
                                     "Total Federal Liability for the Quarter",
                                     "",
                                     "First Month's State/Local Liability",
                                     "Second Month's State/Local Liability",
                                     "Third Month's State/Local Liability",
                                     "",
                                     "State Income Tax Withheld",
                                     "",
                                     "SUTA Wages and Tax",
                                     "FUTA Wages and Tax"}));
    // The rate joins the employee's and the employer's share, 6.20 % + 6.20 % = 0.124, and 3000 x
    // 0.124 = 372.00.
    EXPECT_EQ(line(report, "FICA Wages and Tax"),
              (QStringList{"FICA Wages and Tax", "3000.00", "0.124", "372.00"}));
    // The single Medicare rate counts twice, 2 x 1.45 % = 0.029.
    EXPECT_EQ(line(report, "Medicare Wages and Tax"),
              (QStringList{"Medicare Wages and Tax", "3000.00", "0.029", "87.00"}));
    EXPECT_EQ(wages(report, "Total FICA and Medicare Taxes"), "459.00");
    // The total adds the 300.00 withheld to the 459.00; taking off the credit of 10.00 leaves the
    // liability of 749.00. State withholding enters neither.
    EXPECT_EQ(wages(report, "Total Taxes"), "759.00");
    EXPECT_EQ(wages(report, "Total Federal Tax Liability"), "749.00");
    // Each month: its withholding less its credit, plus 1000 x (0.124 + 0.029).
    EXPECT_EQ(wages(report, "First Month's Federal Liability"), "243.00");
    EXPECT_EQ(wages(report, "Second Month's Federal Liability"), "253.00");
    // The three months, 243.00 + 253.00 + 253.00, must agree with the liability reached from the
    // quarter's totals.
    EXPECT_EQ(wages(report, "Total Federal Liability for the Quarter"), "749.00");
    EXPECT_EQ(line(report, "SUTA Wages and Tax"),
              (QStringList{"SUTA Wages and Tax", "3000.00", "0.016", "48.00"}));
    EXPECT_EQ(line(report, "FUTA Wages and Tax"),
              (QStringList{"FUTA Wages and Tax", "3000.00", "0.008", "24.00"}));
}

TEST(QuarterlyReport, FicaShareFollowsTheMonthsUntilTheBaseIsReached)
{
    QString prefs = kPrefs;
    // A base of 1500 is passed in the middle of February, so each month shows a different case:
    // below the base, across it and beyond it.
    prefs.replace(QStringLiteral("80400"), QStringLiteral("1500"));
    const QList<QStringList> jnl = journal({
        {"1/15/2024", "Ann", "1000.00"},
        {"2/15/2024", "Ann", "1000.00"},
        {"3/15/2024", "Ann", "1000.00"},
    });
    const QuarterlyReport report = quarterlyReport(1, 2024, jnl, {}, prefs);
    // Medicare on 1000 every month (29.00); FICA on 1000, 500 and 0.
    EXPECT_EQ(wages(report, "First Month's Federal Liability"), "153.00");
    EXPECT_EQ(wages(report, "Second Month's Federal Liability"), "91.00");
    EXPECT_EQ(wages(report, "Third Month's Federal Liability"), "29.00");
}

TEST(QuarterlyReport, UnemploymentRatesKeepAllTheirDigits)
{
    // Mended: a SUTA rate of 3.125 % was kept as 0.0313 and taxed 7000.00
    // of wages at 219.10 instead of 218.75.
    QString prefs = kPrefs;
    // The tabs in the pattern make sure that a whole field is replaced and not digits within
    // another one.
    prefs.replace(QStringLiteral("\t1.6\t"), QStringLiteral("\t3.125\t"));
    const QList<QStringList> jnl = journal({{"1/15/2024", "Ann", "7000.00"}});
    const QuarterlyReport report = quarterlyReport(1, 2024, jnl, {}, prefs);
    // The rate is shown with three decimals but the tax uses the full 0.03125. Working from the
    // 0.031 shown would give 217.00.
    EXPECT_EQ(line(report, "SUTA Wages and Tax"),
              (QStringList{"SUTA Wages and Tax", "7000.00", "0.031", "218.75"}));
}

TEST(QuarterlyReport, EmptyQuarterStillWritesEverySummaryLine)
{
    // With no rows and an empty preferences record the rates count as zero, and the report still
    // has its blank line and 25 summary lines.
    const QuarterlyReport report = quarterlyReport(3, 2024, {}, {}, QString());
    EXPECT_EQ(report.employeeLines, 0);
    EXPECT_EQ(report.lines.size(), 26);
    EXPECT_EQ(wages(report, "Total Wages"), "0.00");
    // A zero credit is written plainly, without parentheses.
    EXPECT_EQ(wages(report, "Advanced Earned Income Credit"), "0.00");
    EXPECT_EQ(line(report, "FICA Wages and Tax")[2], "0.000");
}

TEST(QuarterlyReport, CopyLeavesSocialSecurityNumbersAsTheyStand)
{
    // Mended: the copy turned a social security number such as 123-45-6789
    // into the number 123.
    const QList<QStringList> lines = {
        QStringList(4),
        {"Ann Lee", "123-45-6789", "520.00", "7800.00"},
        {"Advanced Earned Income Credit", "", "", "(12.34)"},
        {"FICA Wages and Tax", "3000.00", "0.124", "372.00"},
    };
    // Lines are separated by a carriage return with none after the last, so four lines split into
    // four. An empty cell after the first becomes a space, and each line closes with a tab and a
    // space.
    const QStringList copied = quarterlyCopyText(lines, 1).split(u'\r');
    ASSERT_EQ(copied.size(), 4);
    EXPECT_EQ(copied[0], "\t \t \t \t ");
    EXPECT_EQ(copied[1], "Ann Lee\t123-45-6789\t520\t7800\t ");
    // Outside the social security column, numbers lose their trailing zeros, and an amount in
    // parentheses becomes a negative number.
    EXPECT_EQ(copied[2], "Advanced Earned Income Credit\t \t \t-12.34\t ");
    EXPECT_EQ(copied[3], "FICA Wages and Tax\t3000\t0.124\t372\t ");
}

// Sets every character 6 points wide, so that positions can be worked out by hand and don't depend
// on an installed font.
PageMetrics metrics(int printableHeight)
{
    PageMetrics m;
    m.pageLeft = 0;
    m.pageTop = 0;
    m.printableHeight = printableHeight;
    m.lineHeight = 14;
    m.textWidth = [](const QString& s) { return 6.0 * s.size(); };
    return m;
}

TEST(QuarterlyReport, PrintoutContinuesOnFurtherPagesUnderTheHeading)
{
    // Mended: a long report ran past the bottom of its one page.
    QuarterlyPrint input;
    input.entity = QStringLiteral("Corner Books");
    input.caption = QStringLiteral("Payroll Quarterly Report for Quarter 1");
    // Sixty-one lines of 14 points need 854 points, more than the 720 of one page, even before the
    // heading is counted.
    input.lines << QStringList(4);
    for (int i = 0; i < 60; ++i)
        input.lines << QStringList{QStringLiteral("Employee %1").arg(i), "", "40.00", "100.00"};
    const PrintDocument document = quarterlyPages(input, metrics(720));
    ASSERT_GE(document.pages.size(), 2u);
    for (const PrintPage& page : document.pages) {
        EXPECT_EQ(page.items.front().text, "Corner Books");
        for (const PrintItem& item : page.items)
            EXPECT_LE(item.y, 720 - 36 + 14);
    }
    // The employee line: name at the left edge, the wages ending 80 points
    // after the hours, which end 80 points after the SSN column's end.
    const PrintPage& first = document.pages.front();
    // The items of a line follow each other in column order, so the cells are reached by counting
    // on from the name.
    const auto found = std::find_if(first.items.begin(), first.items.end(),
                                    [](const PrintItem& i) { return i.text == "Employee 0"; });
    ASSERT_NE(found, first.items.end());
    EXPECT_EQ(found->x, 36);
    // Thirty points is the width of the five characters of "40.00", the third item. Its right edge
    // must be at 36 + 320 + 80 = 436.
    EXPECT_EQ((found + 2)->x + 6 * 5, 36 + 320 + 80);
}

} // namespace
} // namespace vostan
