// Payroll posting as plain logic: the checks of a pay entry, its paycheck,
// the next reference, and Post Month's month, totals, employer wages and
// lines.
#include "payroll/PayrollPosting.h"

#include <gtest/gtest.h>

using namespace vostan;

namespace {

QStringList payRow(const QString& date, const QString& name, const QString& ref,
                   const QString& gross, const QString& family = QString())
{
    QStringList row(kPayrollCells);
    row[0] = date;
    row[1] = name;
    row[2] = ref;
    row[4] = gross;
    row[12] = date;
    row[25] = family;
    return row;
}

const QString kPrefs = "1.5\t2\t6.2\t80400\t1.45\t0.8\t7000\t2.7\t9000\t\t6.2";

} // namespace

TEST(PayEntryPosting, ChecksTheEntry)
{
    const QList<QStringList> journal{payRow("1/15/25", "Ann", "A12", "500")};
    struct Case {
        QStringList row;
        int except;
        QString message;
    };
    QStringList noEmployee = payRow("1/31/25", "", "a12", "1");
    QStringList noPayEnd = payRow("1/31/25", "Dana", "1041", "1");
    noPayEnd[12].clear();
    QStringList badPayEnd = payRow("1/31/25", "Dana", "1041", "1");
    badPayEnd[12] = "1/32/25";
    const std::vector<Case> cases{
        {payRow("1/31/25", "Dana", "a12", "1"), -1, PayPostMessage::Duplicate},
        {noEmployee, -1, PayPostMessage::NoEmployee},
        {payRow("1/31/25", "Dana", "", "1"), -1, PayPostMessage::NoReference},
        {noPayEnd, -1, PayPostMessage::NoPayEnd},
        // Mended fault: a pay date that is no date left a half-written entry.
        {payRow("31 Jan", "Dana", "1041", "1"), -1, PayPostMessage::badDate()},
        // Mended: a pay period end that named no day was posted as typed.
        {badPayEnd, -1, PayPostMessage::badPayEnd()},
        {payRow("1/31/25", " ", "1041", "1"), -1, ""},
        // A replaced entry keeping its reference is no duplicate of itself.
        {payRow("1/31/25", "Ann", "A12", "1"), 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(payEntryProblem(journal, c.row, c.except), c.message) << c.message.toStdString();
}

// Mended fault: Replace wrote a reference another entry carried without a
// word.
TEST(PayEntryPosting, ReplaceChecksAChangedReferenceAndTheDate)
{
    const QList<QStringList> journal{payRow("1/15/25", "Ann", "A12", "500"),
                                     payRow("1/15/25", "Bo", "B7", "500")};
    QStringList kept = payRow("1/31/25", "Ann", "a12", "1");
    kept[12].clear(); // a loaded entry is not checked for its fields
    EXPECT_EQ(payReplaceProblem(journal, kept, 0), "");
    EXPECT_EQ(payReplaceProblem(journal, payRow("1/31/25", "Ann", "b7", "1"), 0),
              PayPostMessage::Duplicate);
    EXPECT_EQ(payReplaceProblem(journal, payRow("x", "Ann", "A12", "1"), 0),
              PayPostMessage::badDate());
    QStringList badPayEnd = payRow("1/31/25", "Ann", "A12", "1");
    badPayEnd[12] = "someday";
    EXPECT_EQ(payReplaceProblem(journal, badPayEnd, 0), PayPostMessage::badPayEnd());
}

TEST(PayEntryPosting, BuildsThePaycheckAndTheNextReference)
{
    QStringList row = payRow("1/31/25", "Dana", "1041", "500.00");
    row[11] = "398.75";
    const QStringList cells = paycheckCells(row, "216", "Wages Payable");
    EXPECT_EQ(cells.mid(0, 8), (QStringList{"1/31/25", "Dana", "1041", "216", "398.75", "", "Bank",
                                            "Wages Payable"}));
    EXPECT_FALSE(cells[8].isEmpty());
    EXPECT_EQ(nextReference("1041"), "1042");
    EXPECT_EQ(nextReference("0099"), "100");
    EXPECT_EQ(nextReference("A7"), "1");
    // Mended: "1e308" proposed "1e+308", a number only in form.
    EXPECT_EQ(nextReference("1e308"), "2");
    EXPECT_EQ(nextReference("12345678901234567890"), "1");
}

TEST(PostMonth, SettlesTheMonthAndItsEnd)
{
    EXPECT_EQ(monthNumber("feb"), 2);
    EXPECT_EQ(monthNumber("Sept"), 0);
    EXPECT_EQ(monthEnd(2, 2024), QDate(2024, 2, 29));
    EXPECT_EQ(monthEnd(2, 2023), QDate(2023, 2, 28));
    EXPECT_EQ(monthEnd(2, 2000), QDate(2000, 2, 29));
    EXPECT_EQ(monthEnd(2, 2100), QDate(2100, 2, 28));
    EXPECT_EQ(monthEnd(4, 2025).day(), 30);
    EXPECT_EQ(monthEnd(12, 2025).day(), 31);
    const QDate today(2026, 5, 1);
    EXPECT_EQ(postingYear(2024, "3/14/25", today), 2024);
    EXPECT_EQ(postingYear(0, "3/14/25", today), 2025);
    EXPECT_EQ(postingYear(0, "nonsense", today), 2026);
    EXPECT_EQ(postingYear(0, QString(), today), 2026);
}

TEST(PostMonth, TotalsTheMonthsRows)
{
    QStringList june = payRow("6/30/25", "Ann", "1", "500");
    june[5] = "40";
    june[11] = "398.75";
    june[24] = "37.50";
    const QList<QStringList> journal{june, payRow("6/15/24", "Ann", "2", "900"),
                                     payRow("6/15/25", "Bo", "3", "100", "18")};
    const MonthTotals t = monthTotals(journal, 6, 2025);
    EXPECT_DOUBLE_EQ(t.Gross, 600);
    EXPECT_DOUBLE_EQ(t.Federal, 40);
    EXPECT_DOUBLE_EQ(t.Net, 398.75);
    EXPECT_DOUBLE_EQ(t.ExemptPay, 37.5);
    const MonthTotals none = monthTotals(journal, 7, 2025);
    EXPECT_DOUBLE_EQ(none.Gross, 0);
}

TEST(PostMonth, TaxesWagesWithinTheWageBases)
{
    QList<QStringList> journal{payRow("1/31/25", "Ann", "1", "70000"),
                               payRow("6/30/25", "ann", "2", "15000"),
                               payRow("7/31/25", "Ann", "3", "5000")};
    const EmployerWages june = employerWages(journal, kPrefs, 6, 2025);
    EXPECT_DOUBLE_EQ(june.FICA, 10400);
    EXPECT_DOUBLE_EQ(june.FUTA, 0);
    EXPECT_DOUBLE_EQ(june.Medicare, 15000);
    EXPECT_DOUBLE_EQ(employerWages(journal, kPrefs, 7, 2025).FICA, 0);
    // Medicare has no wage base.
    EXPECT_DOUBLE_EQ(employerWages(journal, kPrefs, 7, 2025).Medicare, 5000);

    const QList<QStringList> futa{payRow("1/31/25", "Bo", "1", "5000"),
                                  payRow("2/28/25", "Bo", "2", "3000")};
    EXPECT_DOUBLE_EQ(employerWages(futa, kPrefs, 2, 2025).FUTA, 2000);
    EXPECT_DOUBLE_EQ(employerWages(futa, kPrefs, 2, 2025).SUTA, 3000);
}

// Mended faults: the employer's wages were gathered through the employee
// list, so rows of a deleted employee counted nowhere and an empty name
// ended the walk; and every family member was exempt from social security.
TEST(PostMonth, GroupsTheJournalsEmployeesAndFollowsTheirFamilyCode)
{
    const QList<QStringList> journal{
        payRow("3/15/25", "Gone", "1", "1000"),     // no employee record
        payRow("3/15/25", "", "2", "200"),          // no name at all
        payRow("3/15/25", "Kid", "3", "300", "18"), // under 18: exempt
        payRow("3/15/25", "Teen", "4", "400", "21") // 18 to 21: social security applies
    };
    const EmployerWages w = employerWages(journal, kPrefs, 3, 2025);
    EXPECT_DOUBLE_EQ(w.FICA, 1600);
    EXPECT_DOUBLE_EQ(w.Medicare, 1600);
    EXPECT_DOUBLE_EQ(w.FUTA, 1200);
}

TEST(PostMonth, WritesTheLinesInTheirOrder)
{
    MonthTotals t;
    t.Gross = 1000;
    t.Federal = 100;
    t.FICA = 76.5;
    t.Net = 823.5;
    EmployerWages w;
    w.FICA = 1000;
    w.Medicare = 1000;
    const QList<ChartRow> chart{{"701", "Wages", false, ""}, {"211", "FICA Payable", false, ""}};
    const QString accruals = "210\t211\t212\t704\t109\t216\t702\t213\t214\t217";
    const QList<GeneralLine> lines = monthEntryLines(t, w, kPrefs, "701", accruals, chart);
    QStringList descriptions;
    for (const GeneralLine& line : lines)
        descriptions << line.description;
    EXPECT_EQ(descriptions,
              (QStringList{"Gross Payroll", "Federal Taxes Withheld", "FICA Taxes Withheld",
                           "State Taxes Withheld", "Net Payroll", "Payroll Taxes",
                           "Employer's FICA Taxes", "Employer's FUTA Tax", "Employer's SUTA Tax"}));
    EXPECT_EQ(lines[0], (GeneralLine{"Gross Payroll", "701", "1000.00", "", "Wages"}));
    EXPECT_EQ(lines[3].credit, "0.00");
    EXPECT_EQ(lines[5], (GeneralLine{"Payroll Taxes", "702", "76.50", "", ""}));
    EXPECT_EQ(lines[6], (GeneralLine{"Employer's FICA Taxes", "211", "", "76.50", "FICA Payable"}));
    EXPECT_TRUE(linesBalance(lines));

    t.EIC = 12;
    t.Net += 12;
    t.Benefits = 5;
    t.Advances = 20;
    t.Net -= 25;
    t.ExemptPay = 150;
    const QList<GeneralLine> all = monthEntryLines(t, w, kPrefs, "701", accruals, chart);
    ASSERT_EQ(all.size(), 14);
    EXPECT_EQ(all[1], (GeneralLine{"Advanced EIC Payments", "210", "12.00", "", ""}));
    EXPECT_EQ(all[12].debit, "150.00");
    EXPECT_EQ(all[13].credit, "150.00");
    EXPECT_TRUE(linesBalance(all));
}

// Mended fault: a negative total of a line written only when above zero was
// left out, and the entry did not balance.
TEST(PostMonth, ANegativeTotalStandsOnTheOtherSide)
{
    MonthTotals t;
    t.Gross = 500;
    t.Benefits = -20; // a refund of benefits
    t.Net = 520;
    const QList<GeneralLine> lines =
        monthEntryLines(t, EmployerWages(), kPrefs, "701", "210\t211\t212\t704\t109\t216", {});
    const auto benefits = std::find_if(lines.begin(), lines.end(), [](const GeneralLine& line) {
        return line.description == u"Employee Benefits";
    });
    ASSERT_NE(benefits, lines.end());
    EXPECT_EQ(benefits->debit, "20.00");
    EXPECT_EQ(benefits->credit, "");
    EXPECT_TRUE(linesBalance(lines));
    QList<GeneralLine> off = lines;
    off[0].debit = "499.99";
    EXPECT_FALSE(linesBalance(off));
}
