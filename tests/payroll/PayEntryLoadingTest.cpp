#include "payroll/PayEntryLoading.h"

#include <gtest/gtest.h>

namespace vostan {
namespace {

QStringList employee(const char* name, const char* payRate, const char* status = "S")
{
    QStringList row(17);
    row[0] = QString::fromUtf8(name);
    row[4] = QStringLiteral("123-45-6789");
    row[6] = QString::fromUtf8(status);
    row[8] = QString::fromUtf8(payRate);
    return row;
}

TEST(PayEntryLoading, DroppedEmployeeBringsRatesAndWithholdingInputs)
{
    QStringList record = employee("Ann Lee", "15", "M");
    record[11] = QStringLiteral("21");
    record[13] = QStringLiteral("YES");
    record[14] = QStringLiteral("2000");
    record[15] = QStringLiteral("500");
    record[16] = QStringLiteral("300");
    const auto e = droppedEmployee(QStringLiteral("fromDescriptions\tann lee\t701"), {record},
                                   QStringLiteral("1.5\t2.5"));
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->Employee, "Ann Lee");
    EXPECT_EQ(e->hrRate, "15.00");
    EXPECT_EQ(e->otRate, "22.50");
    EXPECT_EQ(e->cmRate, "2.5");
    EXPECT_EQ(e->empStatus, "M");
    EXPECT_EQ(e->TwoJobs, "YES");
    EXPECT_EQ(e->dependents.toDouble(), 2000);
    EXPECT_EQ(e->optDeductions.toDouble(), 300);
    EXPECT_EQ(e->familystatus, "21");
}

TEST(PayEntryLoading, RatesTable)
{
    struct Case {
        const char* payRate;
        const char* prefs;
        const char* hr;
        const char* ot;
        const char* cm;
    } cases[] = {
        {"12.346", "1.5\t3", "12.35", "18.52", "3.0"},
        {"10", "1.5\t3.125", "10.00", "15.00", "3.125"},
        {"10", "1.5\t3.12345", "10.00", "15.00", "3.123"},
        {"10", "", "10.00", "0.00", "0.0"},
        {"", "1.5\t2", "0.00", "0.00", "2.0"},
    };
    for (const Case& c : cases) {
        const auto e = droppedEmployee(QStringLiteral("fromDescriptions\tAnn"),
                                       {employee("Ann", c.payRate)}, QString::fromUtf8(c.prefs));
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->hrRate, c.hr) << c.payRate << " " << c.prefs;
        EXPECT_EQ(e->otRate, c.ot) << c.payRate << " " << c.prefs;
        EXPECT_EQ(e->cmRate, c.cm) << c.payRate << " " << c.prefs;
    }
}

TEST(PayEntryLoading, OtherDropsAndUnknownNamesChooseNoEmployee)
{
    EXPECT_FALSE(droppedEmployee(QStringLiteral("fromPayJnl\t1/1/2025\tAnn\t5"),
                                 {employee("Ann", "10")}, QString()));
    EXPECT_FALSE(droppedEmployee(QStringLiteral("fromDescriptions\tBob\t701"),
                                 {employee("Ann", "10")}, QString()));
    const auto first = droppedEmployee(QStringLiteral("fromDescriptions\tANN"),
                                       {employee("ann", "10"), employee("Ann", "20")}, QString());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->hrRate, "10.00");
}

TEST(PayEntryLoading, PostedPaycheckWorksItsRatesBackFromEarnings)
{
    QStringList row(26);
    row[0] = QStringLiteral("3/1/2025");
    row[1] = QStringLiteral("Ann");
    row[2] = QStringLiteral("1001");
    row[13] = QStringLiteral("27.5");
    row[14] = QStringLiteral("412.50");
    row[15] = QStringLiteral("2");
    row[16] = QString();
    row[17] = QStringLiteral("8000");
    row[18] = QStringLiteral("250");
    row[20] = QStringLiteral("0");
    row[22] = QStringLiteral("Tips");
    row[25] = QStringLiteral("18");
    const PostedPayEntry p = postedPayEntry(row, {employee("ann", "15", "H")});
    EXPECT_EQ(p.hrRate, QStringLiteral("15.00"));
    EXPECT_EQ(p.otRate, std::nullopt);
    EXPECT_EQ(p.cmRate, QStringLiteral("3.125"));
    EXPECT_EQ(p.Other1, std::nullopt);
    EXPECT_EQ(p.Other2, QStringLiteral("Tips"));
    EXPECT_EQ(p.empStatus, "H");
    EXPECT_EQ(p.SSN, "123-45-6789");
    EXPECT_EQ(p.familystatus, "18");
    EXPECT_EQ(p.Ref, "1001");
}

} // namespace
} // namespace vostan
