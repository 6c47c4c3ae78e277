// A posted paycheck read back for the payroll entry form: the rates worked
// back from what was paid, the descriptions and the employee's record.
#include "payroll/PayEntryLoading.h"

#include <gtest/gtest.h>
#include <optional>

namespace vostan {
namespace {

QStringList employee(const char* name, const char* status = "S")
{
    QStringList row(17);
    row[0] = QString::fromUtf8(name);
    row[4] = QStringLiteral("123-45-6789");
    row[5] = QStringLiteral("2");
    row[6] = QString::fromUtf8(status);
    return row;
}

std::optional<QString> text(const char* value)
{
    if (!value)
        return std::nullopt;
    return QString::fromUtf8(value);
}

// Hours and earnings, sales and commission of a posted row, and the three
// rates the form shows for them (nullptr: the form keeps the rate it has).
TEST(PayEntryLoading, RatesAreWorkedBackFromWhatWasPaid)
{
    struct Case {
        const char* name;
        const char* hours;
        const char* earnings;
        const char* otHours;
        const char* otEarnings;
        const char* sales;
        const char* commission;
        const char* hrRate;
        const char* otRate;
        const char* cmRate;
    };
    const Case cases[] = {
        {"hours and overtime", "27.5", "412.50", "4", "90.00", "", "", "15.00", "22.50", nullptr},
        // Mended: a reopened paycheck left the commission rate blank, so
        // its pay advice had none and Sales no longer recomputed it.
        {"commission", "", "", "", "", "1000.00", "50.00", nullptr, nullptr, "5.000"},
        {"commission to the thousandth", "", "", "", "", "8000", "250", nullptr, nullptr, "3.125"},
        {"commission rounded", "", "", "", "", "3000", "100", nullptr, nullptr, "3.333"},
        {"grouped amounts", "40", "1,000.00", "", "", "12,000.00", "600.00", "25.00", nullptr,
         "5.000"},
        {"nothing paid keeps every rate", "8", "0.00", "2", "", "500", "0", nullptr, nullptr,
         nullptr},
        {"earnings without hours keep the rate", "", "100.00", "0", "30.00", "0", "10.00", nullptr,
         nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList row(26);
        row[13] = QString::fromUtf8(c.hours);
        row[14] = QString::fromUtf8(c.earnings);
        row[15] = QString::fromUtf8(c.otHours);
        row[16] = QString::fromUtf8(c.otEarnings);
        row[17] = QString::fromUtf8(c.sales);
        row[18] = QString::fromUtf8(c.commission);
        const PostedPayEntry p = postedPayEntry(row, {});
        EXPECT_EQ(p.hrRate, text(c.hrRate));
        EXPECT_EQ(p.otRate, text(c.otRate));
        EXPECT_EQ(p.cmRate, text(c.cmRate));
    }
}

TEST(PayEntryLoading, DescriptionsStoredAsZeroLeaveTheFormsFieldsAlone)
{
    QStringList row(26);
    row[20] = QStringLiteral("0");
    row[21] = QStringLiteral("0.00");
    row[22] = QStringLiteral("Tips");
    row[23] = QStringLiteral("35.00");
    const PostedPayEntry p = postedPayEntry(row, {});
    EXPECT_EQ(p.Other1, std::nullopt);
    EXPECT_EQ(p.OtherPay1, "0.00");
    EXPECT_EQ(p.Other2, QStringLiteral("Tips"));
    EXPECT_EQ(p.OtherPay2, "35.00");
    // An empty description is a description: it empties the field.
    row[20] = QString();
    EXPECT_EQ(postedPayEntry(row, {}).Other1, QString());
}

TEST(PayEntryLoading, TheRowsTextsAndTheFirstRecordOfTheEmployee)
{
    QStringList row(26);
    row[0] = QStringLiteral("3/1/2025");
    row[1] = QStringLiteral("Ann");
    row[2] = QStringLiteral("1001");
    row[4] = QStringLiteral("812.50");
    row[5] = QStringLiteral("61.00");
    row[10] = QStringLiteral("4.00");
    row[12] = QStringLiteral("2/28/2025");
    row[25] = QStringLiteral("18");
    QStringList second = employee("ANN", "M");
    second[4] = QStringLiteral("999-99-9999");
    const PostedPayEntry p = postedPayEntry(row, {employee("ann", "H"), second});
    EXPECT_EQ(p.SSN, "123-45-6789");
    EXPECT_EQ(p.empStatus, "H");
    EXPECT_EQ(p.empExemptions, "2");
    EXPECT_EQ(p.PayDate, "3/1/2025");
    EXPECT_EQ(p.Employee, "Ann");
    EXPECT_EQ(p.Ref, "1001");
    EXPECT_EQ(p.PayEnd, "2/28/2025");
    EXPECT_EQ(p.GrossPay, "812.50");
    EXPECT_EQ(p.Federal, "61.00");
    EXPECT_EQ(p.EIC, "4.00");
    EXPECT_EQ(p.familystatus, "18");
    // No record of the name: the employee's texts stay empty.
    EXPECT_EQ(postedPayEntry(row, {}).SSN, QString());
}

} // namespace
} // namespace vostan
