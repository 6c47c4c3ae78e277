// The paycheck of a queued pay entry: finding the entry, the year-to-date
// sums, the texts of the face and both stubs, and where the labels go.
#include "payroll/PaycheckTexts.h"

#include <gtest/gtest.h>

using namespace vostan;

namespace {

// A payroll journal row: date, name, ref, then the amounts by column.
QStringList payRow(const QString& date, const QString& name, const QString& ref,
                   std::initializer_list<std::pair<int, QString>> cells = {})
{
    QStringList row(26);
    row[0] = date;
    row[1] = name;
    row[2] = ref;
    for (const auto& [column, text] : cells)
        row[column] = text;
    return row;
}

QStringList linesOf(const QString& text)
{
    return text.split(QLatin1Char('\r'));
}

constexpr int kGross = 0, kFederal = 1, kNet = 7, kExempt = 8, kRegular = 9;

} // namespace

TEST(PaycheckScan, FindsTheEntryByDateReferenceAndNameAndSumsTheYearToDate)
{
    const QList<QStringList> journal{
        payRow("1/20/26", "Ann Lee", "12", {{4, "700.00"}}), // later date: not counted
        payRow("12/31/25", "Ann Lee", "3", {{4, "900.00"}}), // year before
        payRow("1/15/26", "Bob Roe", "7", {{4, "50.00"}}),   // another employee
        payRow("1/15/26", "ann lee", "7", {{4, "400.00"}, {5, "25.00"}}),
        payRow("1/15/26", "Ann Lee", "8", {{4, "100.00"}, {5, "30.00"}}), // same day counts
        payRow("1/2/26", "Ann Lee", "2", {{4, "10"}, {24, "5"}, {14, ""}}),
    };
    const PaycheckScan scan = scanPayroll(journal, {"1/15/26", "7", "Ann Lee"});
    // Ref 7 of Bob Roe is another paycheck: the queued name picks the row.
    EXPECT_EQ(scan.entry, 3);
    EXPECT_DOUBLE_EQ(scan.sums[kGross], 510.0);
    EXPECT_DOUBLE_EQ(scan.sums[kFederal], 55.0);
    EXPECT_DOUBLE_EQ(scan.sums[kExempt], 5.0);
    EXPECT_DOUBLE_EQ(scan.sums[kRegular], 0.0);

    // Of two rows with the queued reference, date and name the upper one.
    const QList<QStringList> twice{payRow("1/5/26", "Ann Lee", "9", {{11, "1"}}),
                                   payRow("1/5/26", "Ann Lee", "9", {{11, "2"}})};
    const PaycheckScan first = scanPayroll(twice, {"1/5/26", "9", "Ann Lee"});
    EXPECT_EQ(first.entry, 0);
    EXPECT_DOUBLE_EQ(first.sums[kNet], 3.0);
}

TEST(PaycheckScan, MissesAnEntryChangedAfterItWasQueued)
{
    const QList<QStringList> journal{payRow("1/15/26", "Ann Lee", "7"),
                                     payRow("1/16/26", "Ann Lee", "12")};
    // A deleted or renumbered entry, another date, another employee: no
    // match, where the reference alone used to pick a different paycheck.
    EXPECT_EQ(scanPayroll(journal, {"1/15/26", "8", "Ann Lee"}).entry, -1);
    EXPECT_EQ(scanPayroll(journal, {"1/14/26", "7", "Ann Lee"}).entry, -1);
    EXPECT_EQ(scanPayroll(journal, {"1/15/26", "7", "Bob Roe"}).entry, -1);
    // A queued reference with a fraction is cut to a whole number first.
    EXPECT_EQ(scanPayroll(journal, {"1/16/26", "12.5", "Ann Lee"}).entry, 1);
    EXPECT_EQ(
        scanPayroll({payRow("1/16/26", "Ann Lee", "12.5")}, {"1/16/26", "12.5", "Ann Lee"}).entry,
        -1);
}

TEST(PaycheckTexts, FaceHeadingAndEarnings)
{
    const QStringList entry = payRow("1/15/26", "Ann Lee", "7",
                                     {{4, "445.00"},
                                      {11, "349.70"},
                                      {12, "1/10/26"},
                                      {13, "40"},
                                      {14, "400.00"},
                                      {15, "2"},
                                      {16, "30.00"},
                                      {17, "1000"},
                                      {18, "10.00"},
                                      {19, "5.00"},
                                      {22, "Tips"},
                                      {23, "5.00"},
                                      {24, "5.00"}});
    YearToDate sums{};
    sums[kRegular] = 800.0;
    sums[kExempt] = 10.0;
    sums[10] = 60.0; // Overtime
    PaycheckSources sources;
    sources.employees = {{"Bob Roe", "", "", "", "111-22-3333"},
                         {"ANN LEE", "", "", "", "123456789"}};
    sources.payPrefs = QStringLiteral("1.5\t2.5\t\t\t\t\t\t\t\t12-3456789");
    const PaycheckTexts texts = paycheckTexts(entry, sums, sources);

    EXPECT_EQ(texts[PcDate], "1/15/26");
    EXPECT_EQ(texts[PcPayee], "Ann Lee");
    EXPECT_EQ(texts[PcAmount], "349.70");
    EXPECT_EQ(texts[PcSpelledOut], "Three hundred forty nine and 70/100");
    EXPECT_EQ(linesOf(texts[PcEmployer]),
              (QStringList{"Employer ID#: 12-3456789", "Employee Payroll Advice"}));
    EXPECT_EQ(linesOf(texts[PcDates]), (QStringList{"1/15/26", "Pay period ended:  1/10/26"}));
    EXPECT_EQ(texts[PcEmployee], "Employee Name:  Ann Lee");
    // The last four characters of the stored number, dashes or not.
    EXPECT_EQ(texts[PcEmpSSN], "SSN#:  ###-##-6789");

    EXPECT_EQ(linesOf(texts[PcEarnings]),
              (QStringList{"Earnings", "Regular", "Overtime", "Sales", "Bonus", "Other Pay", "Tips",
                           "Total Pay", "Elected Pre-Tax Deductions", "Taxable Pay"}));
    EXPECT_EQ(linesOf(texts[PcHrs]), (QStringList{"Hrs", "40", "2", "1000"}));
    EXPECT_EQ(linesOf(texts[PcRates]), (QStringList{"Rates", "10.00", "15.00", "2.5%"}));
    EXPECT_EQ(linesOf(texts[PcCurrentE]),
              (QStringList{"Current", "400.00", "30.00", "10.00", "5.00", "", "5.00", "450.00",
                           "5.00", "445.00"}));
    EXPECT_EQ(linesOf(texts[PcYTDE]), (QStringList{"Year To Date", "800.00", "60.00", ".00", ".00",
                                                   ".00", ".00", "860.00", "10.00", "850.00"}));
}

TEST(PaycheckTexts, SalariedEntryLeavesTheRatesBlank)
{
    // Zero regular hours used to divide by zero on the rates line.
    const QStringList entry = payRow("1/15/26", "Ann Lee", "7", {{14, "2000.00"}});
    PaycheckSources sources;
    sources.payPrefs = QStringLiteral("1.5\t0");
    const QStringList rates = linesOf(paycheckTexts(entry, {}, sources)[PcRates]);
    EXPECT_EQ(rates, (QStringList{"Rates", "", "", "0.0%"}));
}

TEST(PaycheckTexts, DeductionsNetPayAndTheSecondStub)
{
    const QStringList entry =
        payRow("1/15/26", "Ann Lee", "7",
               {{4, "400"}, {5, "25.00"}, {6, "15.30"}, {8, "10.00"}, {11, "349.70"}});
    YearToDate sums{};
    sums[kGross] = 800.0;
    sums[kFederal] = 55.0; // 25.00 and 30.00 of two counted rows
    sums[2] = 30.6;
    sums[4] = 20.0;
    sums[kNet] = 694.4;
    PaycheckSources sources;
    sources.benefitsTitle = QStringLiteral("Employee Benefits");
    const PaycheckTexts texts = paycheckTexts(entry, sums, sources);

    EXPECT_EQ(linesOf(texts[PcDeductions]),
              (QStringList{"Deductions", "Federal W/H", "FICA/Medicare", "State W/H",
                           "Employee Benefits", "Advances"}));
    EXPECT_EQ(linesOf(texts[PcCurrentD]),
              (QStringList{"Current", "25.00", "15.30", "", "10.00", ""}));
    EXPECT_EQ(linesOf(texts[PcYTDD]),
              (QStringList{"Year To Date", "55.00", "30.60", ".00", "20.00", ".00"}));
    EXPECT_EQ(linesOf(texts[PcNetPay]),
              (QStringList{
                  "Taxable Pay:", "Deductions:", "Pay Before EIC:", "Advanced EIC:", "Net Pay:"}));
    // The current Gross prints as the cell holds it; computed lines carry
    // two decimals.
    EXPECT_EQ(linesOf(texts[PcCurrentNet]), (QStringList{"400", "50.30", "349.70", "", "349.70"}));
    EXPECT_EQ(linesOf(texts[PcYTDNet]),
              (QStringList{"800.00", "105.60", "694.40", ".00", "694.40"}));

    for (int index = 0; index < kPaycheckStubLabels; ++index)
        EXPECT_EQ(texts[static_cast<size_t>(kPaycheckFaceLabels + kPaycheckStubLabels + index)],
                  texts[static_cast<size_t>(kPaycheckFaceLabels + index)])
            << paycheckLabelName(kPaycheckFaceLabels + index).toStdString();
    EXPECT_EQ(paycheckLabelName(kPaycheckFaceLabels + kPaycheckStubLabels), "Employer1");
}

TEST(PaycheckPlaces, DesignPlacesUnlessTheLayoutsHoldOthers)
{
    const PaycheckPlaces design = paycheckPlaces(QString(), QString());
    EXPECT_EQ(design[PcDate].at, QPoint(100, 70));
    EXPECT_EQ(design[PcSpelledOut].at, QPoint(100, 157));
    EXPECT_EQ(design[PcEmployer].at, QPoint(20, 280));
    EXPECT_EQ(design[PcYTDNet + kPaycheckStubLabels].at, QPoint(520, 676));
    EXPECT_EQ(design[PcCurrentE].lines, 10);
    EXPECT_EQ(design[PcCurrentE].width, 65);
    EXPECT_EQ(design[PcEmpSSN].lines, kWholeRight);
    EXPECT_EQ(design[PcEarnings].lines, kWholeLeft);

    QStringList stubs;
    for (int index = 0; index < 2 * kPaycheckStubLabels; ++index)
        stubs << QStringLiteral("%1,%2").arg(index).arg(-index);
    const PaycheckPlaces moved =
        paycheckPlaces(QStringLiteral("/pics/check.pict;50,60;;7.9x,-8.7;"), stubs.join(u';'));
    EXPECT_EQ(moved[PcDate].at, QPoint(50, 60));
    EXPECT_EQ(moved[PcPayee].at, QPoint(100, 113)); // empty field: design place
    EXPECT_EQ(moved[PcAmount].at, QPoint(7, -8));   // leading numbers, cut toward zero
    EXPECT_EQ(moved[PcEmployer].at, QPoint(0, 0));
    EXPECT_EQ(moved[PcEmployer + kPaycheckStubLabels].at, QPoint(15, -15));
    // Mended: the print ignored the net-pay rule the template follows; a
    // caption left of 360 brings its block to 360, 446, 521, 9 higher.
    EXPECT_EQ(moved[PcNetPay].at, QPoint(360, -21));
    EXPECT_EQ(moved[PcYTDNet].at, QPoint(521, -23));
    EXPECT_EQ(moved[PcCurrentNet + kPaycheckStubLabels].at, QPoint(446, -37));
}

TEST(PaycheckPlaces, LinesStepDownByWholeUnitsCutTowardZero)
{
    const std::vector<qint64> tops = paycheckLineTops(100, 14.6, 10);
    EXPECT_EQ(tops, (std::vector<qint64>{100, 114, 128, 142, 156, 170, 184, 198, 212, 226}));
    EXPECT_EQ(paycheckLineTops(-20, 14.6, 4), (std::vector<qint64>{-20, -5, 9, 23}));
}
