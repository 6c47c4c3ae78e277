// The month grid's arithmetic: month lengths, where day 1 stands, and the
// months before and after.
#include "dialogs/CalendarGrid.h"

#include <QDate>
#include <gtest/gtest.h>

namespace vostan {
namespace {

// Century years are leap years only when 400 divides them, so February has 29 days in 2000 but 28
// in 1900 and 2100. Month 13 has no days and gives 0.
TEST(CalendarGridTest, MonthLengthsFollowTheGregorianLeapYears)
{
    struct Case {
        int year, month, days;
    };
    const Case cases[] = {
        {2024, 2, 29}, {2023, 2, 28},  {1900, 2, 28}, {2000, 2, 29}, {2100, 2, 28},
        {2022, 4, 30}, {2022, 12, 31}, {2022, 1, 31}, {2022, 9, 30}, {2022, 13, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(daysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
}

// Six blank cells and 31 days need 37 cells, two more than five rows hold. Day 31 falls at index 6
// + 30 = 36, which is row 5, column 1.
TEST(CalendarGridTest, ThirtyOneDaysFromASaturdayReachTheSixthRow)
{
    // March 2025 begins on a Saturday.
    const MonthCells cells = monthCells({2025, 3});
    for (int column = 0; column < 6; ++column)
        EXPECT_EQ(cells[0][column], QString()) << column;
    EXPECT_EQ(cells[0][6], QStringLiteral("1"));
    EXPECT_EQ(cells[1][0], QStringLiteral("2"));
    EXPECT_EQ(cells[5][0], QStringLiteral("30"));
    EXPECT_EQ(cells[5][1], QStringLiteral("31"));
    for (int column = 2; column < 7; ++column)
        EXPECT_EQ(cells[5][column], QString()) << column;
}

// The opposite extreme: 28 days fill four rows of seven, and the last two rows must still exist as
// empty texts.
TEST(CalendarGridTest, CommonFebruaryFromASundayFillsExactlyFourRows)
{
    // February 2015 begins on a Sunday and has 28 days.
    const MonthCells cells = monthCells({2015, 2});
    EXPECT_EQ(cells[0][0], QStringLiteral("1"));
    EXPECT_EQ(cells[3][6], QStringLiteral("28"));
    for (int row = 4; row < 6; ++row)
        for (int column = 0; column < 7; ++column)
            EXPECT_EQ(cells[row][column], QString()) << row << "," << column;
}

// Checks the whole grid against QDate as an independent calendar, in years that include common and
// leap centuries.
TEST(CalendarGridTest, EveryMonthListsItsDaysInOrderFromTheWeekdayOfTheFirst)
{
    for (int year : {1899, 1900, 1904, 2000, 2023, 2024, 2100}) {
        for (int month = 1; month <= 12; ++month) {
            SCOPED_TRACE(QStringLiteral("%1-%2").arg(year).arg(month).toStdString());
            const MonthCells cells = monthCells({year, month});
            // Qt counts Monday 1 … Sunday 7; the grid's column 0 is Sunday.
            const int firstColumn = QDate(year, month, 1).dayOfWeek() % 7;
            int expectedDay = 1;
            // The index runs over all 42 cells in reading order. In February 2024 the first is a
            // Thursday, so firstColumn is 4 and the days occupy indexes 4 to 32; the cells on
            // either side must be empty.
            for (int index = 0; index < 42; ++index) {
                const QString& cell = cells[index / 7][index % 7];
                const bool inMonth = index >= firstColumn &&
                                     index < firstColumn + QDate(year, month, 1).daysInMonth();
                if (inMonth)
                    EXPECT_EQ(cell, QString::number(expectedDay++)) << index;
                else
                    EXPECT_EQ(cell, QString()) << index;
            }
        }
    }
}

TEST(CalendarGridTest, MonthNamesAndNumbersAreInverses)
{
    EXPECT_EQ(monthName(1), QStringLiteral("January"));
    EXPECT_EQ(monthName(12), QStringLiteral("December"));
    for (int month = 1; month <= 12; ++month)
        EXPECT_EQ(monthNumber(monthName(month)), month);
    for (int outside : {0, 13, -1})
        EXPECT_EQ(monthName(outside), QString()) << outside;
    // Zero means no such month. A shortened or misspelt name is refused, not matched to the
    // nearest one.
    for (const char* other : {"", "Januar", "Smarch", "january "})
        EXPECT_EQ(monthNumber(QString::fromLatin1(other)), 0) << other;
}

TEST(CalendarGridTest, MonthsRollOverTheYear)
{
    // The parentheses around YearMonth{2023, 1} keep the macro from splitting its argument at the
    // comma.
    EXPECT_EQ(nextMonth({2022, 12}), (YearMonth{2023, 1}));
    EXPECT_EQ(nextMonth({2022, 4}), (YearMonth{2022, 5}));
    // Stepping back from January must lower the year as well as set month 12.
    EXPECT_EQ(previousMonth({2022, 1}), (YearMonth{2021, 12}));
    EXPECT_EQ(previousMonth({2022, 5}), (YearMonth{2022, 4}));
}

} // namespace
} // namespace vostan
