/*
 * Checks the payroll tax arithmetic, from a single bracket lookup up to a whole computeWithholding
 * run. The tax tables are a list of 22 strings: the first holds the pay period word, the allowance
 * and the standard deductions, and a bracket block takes three in a row for floors, bases and
 * percents. Pay is scaled up to a year, taxed in the block chosen by W-4 method and filing status,
 * and scaled back to one period before the extra withholding is added. FICA is worked out apart
 * from that, from the journal's year-to-date gross and the wage base.
 */
#include "payroll/Withholding.h"

#include <gtest/gtest.h>

namespace vostan {
namespace {

// Joins the cells with tabs, the form in which a table line is stored. Callers pass eight cells,
// one for each bracket, so the same position in the floor, base and percent lines describes the
// same bracket.
QString row8(std::initializer_list<const char*> cells)
{
    QStringList out;
    for (const char* cell : cells)
        out << QString::fromUtf8(cell);
    return out.join(u'\t');
}

// The worked block of the bracket scan: floors 0..700, bases 0..112,
// percents 10..24.
QStringList workedBlockTables(int floorElement)
{
    // Each base is the tax due at its floor, so the tax has no jump between brackets: 22 at 200
    // plus 100 x 14% makes the 36 at 300. Strings outside the block stay empty.
    QStringList taxes(22);
    taxes[floorElement] = row8({"0", "100", "200", "300", "400", "500", "600", "700"});
    taxes[floorElement + 1] = row8({"0", "10", "22", "36", "52", "70", "90", "112"});
    taxes[floorElement + 2] = row8({"10", "12", "14", "16", "18", "20", "22", "24"});
    return taxes;
}

// A block with one bracket from 0 at the given percent: its tax is the wage
// times the percent, so each block tells itself apart by its rate.
void flatBlock(QStringList& taxes, int floorElement, const char* percent)
{
    // The other floors sit at 1e12, far above the wages used here, so the scan cannot leave the
    // first bracket.
    taxes[floorElement] = row8({"0", "1e12", "1e12", "1e12", "1e12", "1e12", "1e12", "1e12"});
    taxes[floorElement + 1] = row8({"0", "0", "0", "0", "0", "0", "0", "0"});
    taxes[floorElement + 2] = row8({percent, "0", "0", "0", "0", "0", "0", "0"});
}

// Weekly tables, allowance 4300, standard deductions 8600 and 12900; the
// standard blocks tax at 10 (S), 20 (M), 30 (H) percent, the two-jobs
// blocks at 40, 50, 60.
QStringList flatTables()
{
    QStringList taxes(22);
    // The blocks start at elements 2, 5, 8 and 12, 15, 18. Elements 1, 11 and 21 belong to no
    // block and stay empty.
    taxes[0] = QStringLiteral("Weekly\t4300\t8600\t12900");
    flatBlock(taxes, 2, "10");
    flatBlock(taxes, 5, "20");
    flatBlock(taxes, 8, "30");
    flatBlock(taxes, 12, "40");
    flatBlock(taxes, 15, "50");
    flatBlock(taxes, 18, "60");
    return taxes;
}

TEST(BracketScan, TaxesTheWorkedExamples)
{
    const QStringList taxes = workedBlockTables(2);
    struct Case {
        double wage;
        // Tax is base + (wage - floor) x percent: 250 gives 22 + 50 x 14% = 29, and 800 gives 112
        // + 100 x 24% = 136. A wage just past a floor, 100.01, is already taxed at the next
        // percent. Zero and negative wages reach no bracket.
        double tax;
    } cases[] = {{250, 29}, {200, 22}, {800, 136}, {0, 0}, {-40, 0}, {100.01, 10.0012}};
    for (const Case& c : cases)
        EXPECT_NEAR(bracketTax(c.wage, taxes, 2, LowBrackets::Plain, 0.0), c.tax, 1e-9) << c.wage;
}

TEST(BracketScan, LeavesTheTaxUnchangedWhenNoBracketApplies)
{
    // The last argument is the tax so far, and it comes back as it was when no bracket matches. A
    // wage of 0 is not above the first floor of 0, so the comparison is strict.
    EXPECT_EQ(bracketTax(0, workedBlockTables(2), 2, LowBrackets::Plain, 7.5), 7.5);
}

TEST(BracketScan, ALowFloorInTheTopBracketWins)
{
    QStringList taxes = workedBlockTables(2);
    // The floors are out of order on purpose. 250 also lies between 200 and 300, which would give
    // 29, but the top bracket looks only at its own floor of 50 and its result of 160 stands.
    taxes[2] = row8({"0", "100", "200", "300", "400", "500", "700", "50"});
    EXPECT_DOUBLE_EQ(bracketTax(250, taxes, 2, LowBrackets::Plain, 0.0), (250 - 50) * 0.24 + 112);
}

TEST(BracketScan, ReadsOnlyTheBlockItIsGiven)
{
    const QStringList taxes = workedBlockTables(18);
    EXPECT_DOUBLE_EQ(bracketTax(250, taxes, 18, LowBrackets::Plain, 0.0), 29);
    // The block at element 8 holds empty strings in these tables, so a scan that strayed into the
    // filled block at 18 would show up as a tax other than 0.
    EXPECT_DOUBLE_EQ(bracketTax(250, taxes, 8, LowBrackets::Other, 0.0), 0);
}

TEST(BracketScan, TheOtherConversionReadsGroupedCellsOfTheLowBracketsOnly)
{
    QStringList taxes = workedBlockTables(5);
    // Only the second floor carries a thousands separator, so the two conversions place the same
    // wage in different brackets: 69.88 under Plain and 50 under Other.
    taxes[5] = row8({"0", "1,000", "2000", "3000", "4000", "5000", "6000", "7000"});
    // Plain: "1,000" is 1, so 500 falls in bracket 2 from a floor of 1.
    EXPECT_DOUBLE_EQ(bracketTax(500, taxes, 5, LowBrackets::Plain, 0.0), (500 - 1) * 0.12 + 10);
    // Other: "1,000" is 1000, so 500 falls in bracket 1.
    EXPECT_DOUBLE_EQ(bracketTax(500, taxes, 5, LowBrackets::Other, 0.0), 500 * 0.10);
}

TEST(Withholding, PayPeriodWordsIgnoreLetterCase)
{
    EXPECT_EQ(payPeriodsPerYear(QStringLiteral("weekly")), 52);
    EXPECT_EQ(payPeriodsPerYear(QStringLiteral("BIWEEKLY")), 26);
    EXPECT_EQ(payPeriodsPerYear(QStringLiteral("Semimonthly")), 24);
    EXPECT_EQ(payPeriodsPerYear(QStringLiteral("monthly")), 12);
    EXPECT_EQ(payPeriodsPerYear(QStringLiteral("Daily")), 260);
    // An unknown or empty word gives no value instead of a default count, so callers can tell that
    // there is nothing to scale by.
    EXPECT_EQ(payPeriodsPerYear(QStringLiteral("Fortnightly")), std::nullopt);
    EXPECT_EQ(payPeriodsPerYear(QString()), std::nullopt);
}

TEST(Withholding, GuardRunsForNewEntriesAndForPostedOnesOnlyInReplaceMode)
{
    // The first argument says whether the entry is already posted. For a new entry the mode word
    // does not block the run, while a posted one is recomputed only under the replace word, in any
    // letter case.
    EXPECT_TRUE(withholdingRuns(false, QStringLiteral("Enter")));
    EXPECT_TRUE(withholdingRuns(true, QStringLiteral("Replace")));
    EXPECT_TRUE(withholdingRuns(true, QStringLiteral("replace")));
    EXPECT_FALSE(withholdingRuns(true, QStringLiteral("Enter")));
}

TEST(Withholding, AllowanceMethodWorkedExample)
{
    QStringList taxes(22);
    taxes[0] = QStringLiteral("Weekly\t4300\t8600\t12900");
    taxes[2] = row8({"0", "5000", "14000", "60000", "70000", "80000", "90000", "100000"});
    taxes[3] = row8({"0", "200", "1000", "9000", "9000", "9000", "9000", "9000"});
    taxes[4] = row8({"4", "8", "12", "22", "24", "32", "35", "37"});
    W4Data w4;
    w4.empExemptions = QStringLiteral("2");
    w4.empStatus = QStringLiteral("S");
    w4.additionalWH = Currency::fromDouble(10.00);
    // 1000 x 52 - 2 x 4300 = 43400 falls in the bracket from 14000: 1000 + 29400 x 12% = 4528 a
    // year. Divided by 52 that is 87.08, and the extra 10.00 goes on after the division, as an
    // amount per period.
    EXPECT_EQ(federalWithholding(1000.00, taxes, w4), QStringLiteral("97.08"));
}

TEST(Withholding, AllowanceMethodEmptiesTheFieldOnAnExactZero)
{
    QStringList taxes = flatTables();
    W4Data w4;
    w4.empExemptions = QStringLiteral("20"); // 86000 of allowances: no bracket applies
    w4.empStatus = QStringLiteral("S");
    EXPECT_EQ(federalWithholding(1000.00, taxes, w4), QString());
    // The empty text depends on the final sum, not on the bracket tax alone: with an extra amount
    // the field is filled although the tax is still zero.
    w4.additionalWH = Currency::fromDouble(25.00);
    EXPECT_EQ(federalWithholding(1000.00, taxes, w4), QStringLiteral("25.00"));
}

TEST(Withholding, PerPeriodStepWorkedExample)
{
    QStringList taxes(22);
    taxes[0] = QStringLiteral("Weekly\t4300\t8600\t12900");
    W4Data w4;
    // The tax handed in is a yearly figure and so are the dependents, while the extra is per
    // period: 5200 / 52 - 2000 / 52 + 10 = 71.54.
    w4.dependents = Currency::fromDouble(2000.00);
    w4.additionalWH = Currency::fromDouble(10.00);
    EXPECT_EQ(perPeriodFederalText(5200.00, taxes, w4), QStringLiteral("71.54"));
}

TEST(Withholding, PerPeriodStepFloorsAtZeroBeforeTheExtraAndNeverEmptiesTheField)
{
    QStringList taxes(22);
    taxes[0] = QStringLiteral("weekly");
    W4Data w4;
    // Dependents come to 1000.00 a period against a tax of 100.00, so the difference is raised to
    // zero.
    w4.dependents = Currency::fromDouble(52000.00);
    EXPECT_EQ(perPeriodFederalText(5200.00, taxes, w4), QStringLiteral("0.00"));
    // The extra is added after the floor at zero. Added before it, 100 - 1000 + 25 would still be
    // negative and the extra would be lost.
    w4.additionalWH = Currency::fromDouble(25.00);
    EXPECT_EQ(perPeriodFederalText(5200.00, taxes, w4), QStringLiteral("25.00"));
    // A word outside the table: no division, and no dependents taken off.
    taxes[0] = QStringLiteral("Fortnightly");
    EXPECT_EQ(perPeriodFederalText(5200.00, taxes, w4), QStringLiteral("5225.00"));
}

TEST(Withholding, DependentsPerPeriodKeepFourDecimals)
{
    // One unit is a ten-thousandth, so 2000 / 52 is held as 38.4615. Cutting it to cents at this
    // point would carry a rounding error into the withholding.
    EXPECT_EQ(Currency::fromDouble(2000.00).dividedBy(52).units, 384615);
}

TEST(Withholding, MethodDecisionTable)
{
    const QStringList taxes = flatTables();
    // Whether the exemptions text is empty picks the method, the two-jobs word picks the set of
    // blocks and the status picks the block within it. An unknown status leaves the field empty
    // under the allowance method, but gives "0.00" under the newer one.
    struct Case {
        const char* exemptions;
        const char* twoJobs;
        const char* status;
        const char* federal;
    } cases[] = {
        // Older W-4: allowance method on the standard tables.
        {"1", "YES", "S", "91.73"}, // (52000 - 4300) x 10% / 52
        {"1", "", "m", "183.46"},   // x 20%
        {"1", "NO", "H", "275.19"}, // head of household taxed from the "H" table
        {"1", "NO", "X", ""},
        {"0", "NO", "S", "100.00"}, // "0" is not empty: no allowance at all
        // Newer W-4, one job: standard deduction, standard tables.
        {"", "NO", "S", "83.46"},  // (52000 - 8600) x 10% / 52
        {"", "no", "M", "150.38"}, // (52000 - 12900) x 20% / 52
        {"", "NO", "H", "250.38"}, // (52000 - 8600) x 30% / 52
        {"", "NO", "", "0.00"},
        // Newer W-4, two jobs: no standard deduction, two-jobs tables.
        {"", "YES", "S", "400.00"},
        {"", "Yes", "M", "500.00"},
        {"", "YES", "h", "600.00"},
        {"", "YES", "Q", "0.00"},
        // An older record without the two-jobs flag is the one-job case.
        {"", "", "S", "83.46"},
    };
    for (const Case& c : cases) {
        W4Data w4;
        w4.empExemptions = QString::fromUtf8(c.exemptions);
        w4.TwoJobs = QString::fromUtf8(c.twoJobs);
        w4.empStatus = QString::fromUtf8(c.status);
        EXPECT_EQ(federalWithholding(1000.00, taxes, w4), QString::fromUtf8(c.federal))
            << c.exemptions << "/" << c.twoJobs << "/" << c.status;
    }
}

TEST(Withholding, NewerW4AddsOtherIncomeAndTakesOffDeductionsBeforeTheStandardDeduction)
{
    const QStringList taxes = flatTables();
    W4Data w4;
    w4.TwoJobs = QStringLiteral("NO");
    w4.empStatus = QStringLiteral("S");
    // Both amounts are yearly, so they join the pay after it has been multiplied by 52. Treated as
    // per-period amounts they would count 52 times.
    w4.otherincome = Currency::fromDouble(5200);
    w4.optDeductions = Currency::fromDouble(2600);
    // (52000 + 5200 - 2600 - 8600) x 10% / 52 = 88.46
    EXPECT_EQ(federalWithholding(1000.00, taxes, w4), QStringLiteral("88.46"));
}

TEST(Withholding, PayIsNotAnnualisedWithoutAPayPeriodWord)
{
    QStringList taxes = flatTables();
    // The leading tab keeps the pay period cell in place but empty, so the allowance and
    // deductions stay in their own positions. Without a period count both scalings are left out
    // together: 1000 x 40% = 400.00, where multiplying alone would give 20800.00 and dividing
    // alone 7.69.
    taxes[0] = QStringLiteral("\t4300\t8600\t12900");
    W4Data w4;
    w4.TwoJobs = QStringLiteral("YES");
    w4.empStatus = QStringLiteral("S");
    EXPECT_EQ(federalWithholding(1000.00, taxes, w4), QStringLiteral("400.00"));
}

TEST(Withholding, FicaWorkedExampleAndFamilyCode)
{
    const QString prefs =
        QStringLiteral("1.5\t0\t6.20\t80400\t1.45\t0.8\t7000\t1.6\t7000\t12-345\t6.20");
    // Only 1400 of the 2000 still fits under the base of 80400. That part is taxed at 6.20% for
    // 86.80, while the 1.45% applies to the full gross for 29.00, which makes 115.80.
    const double wages = ficaWages(2000.00, 79000.00, 80400);
    EXPECT_DOUBLE_EQ(wages, 1400);
    EXPECT_EQ(ficaText(2000.00, wages, prefs, QString()), QStringLiteral("115.80"));
    EXPECT_EQ(ficaText(2000.00, wages, prefs, QStringLiteral("21")), QStringLiteral("115.80"));
    // This family code empties the field instead of writing a zero, and it drops both parts of the
    // tax.
    EXPECT_EQ(ficaText(2000.00, wages, prefs, QStringLiteral("18")), QString());
}

TEST(Withholding, FicaWagesStopAtTheWageBase)
{
    EXPECT_DOUBLE_EQ(ficaWages(2000, 0, 80400), 2000);
    // Earnings already past the base give zero, not a negative amount that would turn into a
    // refund. A base of 0 leaves no taxable wages either.
    EXPECT_DOUBLE_EQ(ficaWages(2000, 90000, 80400), 0);
    EXPECT_DOUBLE_EQ(ficaWages(2000, 0, 0), 0);
}

TEST(Withholding, FicaRateFallsBackToTheEmployerRateOnlyWhenTheEmployeeFieldIsEmpty)
{
    // The employee rate is the eleventh field, which is absent here, so the third field's 6.20 is
    // used: 62.00 + 14.50. A written "0" is a real rate and leaves only the 14.50.
    const QString tenFields = QStringLiteral("1.5\t0\t6.20\t80400\t1.45\t0.8\t7000\t1.6\t7000\t1");
    EXPECT_EQ(ficaText(1000, 1000, tenFields, QString()), QStringLiteral("76.50"));
    EXPECT_EQ(ficaText(1000, 1000, tenFields + QStringLiteral("\t0"), QString()),
              QStringLiteral("14.50"));
    EXPECT_EQ(ficaText(0, 0, tenFields, QString()), QStringLiteral("0.00"));
}

QStringList payRow(const char* date, const char* employee, const char* ref, const char* gross)
{
    // Builds a journal row of 26 cells with just the date, employee, reference and gross filled
    // in. The gross is cell 4, so cell 3 is skipped.
    QStringList row(26);
    row[0] = QString::fromUtf8(date);
    row[1] = QString::fromUtf8(employee);
    row[2] = QString::fromUtf8(ref);
    row[4] = QString::fromUtf8(gross);
    return row;
}

TEST(Withholding, YearToDateCountsThePayDatesYearUpToThePayDate)
{
    const QList<QStringList> jnl = {
        payRow("12/31/2024", "Ann Lee", "90", "5000.00"), // last year
        payRow("1/15/2025", "ann lee", "101", "1000.00"), // letter case ignored
        payRow("3/1/2025", "Ann Lee", "102", "1000.00"),  // same pay date: counts
        payRow("3/1/2025", "Bob Ray", "103", "9000.00"),  // another employee
        payRow("4/1/2025", "Ann Lee", "104", "1000.00"),  // after the pay date
        payRow("2/1/2025", "Ann Lee ", "105", "1000.00"), // a trailing space differs
        payRow("not a date", "Ann Lee", "106", "1000.00"),
        payRow("2/15/2025", "Ann Lee", "107", ""), // an empty gross adds nothing
    };
    // Only entries 101 and 102 add up. No entry is loaded for replacement, so nothing is left out
    // on that account.
    EXPECT_DOUBLE_EQ(
        yearToDateGross(jnl, QStringLiteral("Ann Lee"), QDate(2025, 3, 1), std::nullopt), 2000.00);
}

TEST(Withholding, YearToDateLeavesOutTheEntryBeingReplaced)
{
    // Mended: replacing a posted paycheck no longer counts its own old gross
    // against the wage base.
    const QList<QStringList> jnl = {
        payRow("1/15/2025", "Ann Lee", "101", "1000.00"),
        payRow("3/1/2025", "Ann Lee", "102", "1000.00"),
    };
    // The posted entry is identified by its date and reference together. Entry 101 has another
    // reference and keeps counting.
    const LoadedPayEntry loaded{QStringLiteral("3/1/2025"), QStringLiteral("102")};
    EXPECT_DOUBLE_EQ(yearToDateGross(jnl, QStringLiteral("Ann Lee"), QDate(2025, 3, 1), loaded),
                     1000.00);
}

TEST(Withholding, WholeRunUsesThePayDatesYearNotTodays)
{
    // Mended: a December paycheck entered in January still counts the
    // wages of its own year against the wage base.
    WithholdingTables tables;
    tables.Taxes = flatTables();
    tables.PayPrefs = QStringLiteral("1.5\t0\t6.20\t10000\t1.45\t0.8\t7000\t1.6\t7000\t1\t6.20");
    // Only 500.00 of the 10000 base is left in 2024. Counting by the year of the date passed as
    // today, 2025, would find no earlier wages and give 76.50 in FICA.
    const QList<QStringList> jnl = {payRow("6/1/2024", "Ann Lee", "50", "9500.00")};
    WithholdingInput input;
    input.grossPay = QStringLiteral("1000.00");
    input.employee = QStringLiteral("Ann Lee");
    input.payDate = QStringLiteral("12/20/2024");
    input.w4.TwoJobs = QStringLiteral("YES");
    input.w4.empStatus = QStringLiteral("S");
    const WithholdingResult result = computeWithholding(tables, input, jnl, QDate(2025, 1, 5));
    EXPECT_EQ(result.Federal, QStringLiteral("400.00"));
    // FICA on the 500.00 left of the base, Medicare on the whole 1000.00.
    EXPECT_EQ(result.FICA, QStringLiteral("45.50"));
}

} // namespace
} // namespace vostan
