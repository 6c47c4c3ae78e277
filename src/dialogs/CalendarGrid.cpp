/*
 * Computes what the date picker shows, without touching any widget: month names and numbers, month
 * lengths, steps from month to month, and the grid of day texts. monthCells joins the pieces,
 * taking the length from daysInMonth and the first column from the weekday of day 1. Months out of
 * range give an empty or zero result rather than an error.
 */
#include "dialogs/CalendarGrid.h"

#include "core/Dates.h"

namespace vostan {
namespace {

constexpr std::array<const char*, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

} // namespace

QString monthName(int month)
{
    if (month < 1 || month > 12)
        return {};
    return QString::fromLatin1(kMonthNames[month - 1]);
}

int monthNumber(QStringView name)
{
    for (int month = 1; month <= 12; ++month) {
        // The match is exact, capitals included, so "january" gives 0.
        if (name == QLatin1String(kMonthNames[month - 1]))
            return month;
    }
    return 0;
}

int daysInMonth(int year, int month)
{
    static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Checked before the table is indexed; monthCells takes the 0 as a sign to return an empty
    // grid.
    if (month < 1 || month > 12)
        return 0;
    if (month == 2 && isLeapYear(year))
        return 29;
    return kDays[month - 1];
}

YearMonth nextMonth(YearMonth shown)
{
    if (shown.month >= 12)
        return {shown.year + 1, 1};
    return {shown.year, shown.month + 1};
}

YearMonth previousMonth(YearMonth shown)
{
    // A month of 0, as monthNumber gives for an unknown name, is treated like January here.
    if (shown.month <= 1)
        return {shown.year - 1, 12};
    return {shown.year, shown.month - 1};
}

MonthCells monthCells(YearMonth shown)
{
    MonthCells cells;
    const int days = daysInMonth(shown.year, shown.month);
    if (days == 0)
        return cells;
    // dayOfWeek counts 1 = Sunday, the grid's column 0.
    int column = dayOfWeek(makeDate(shown.year, shown.month, 1)) - 1;
    if (column < 0 || column > 6)
        return cells; // a year the calendar cannot place
    // Six rows suffice: 31 days from a Saturday start at column 6 and use 6 + 31 = 37 places,
    // ending in row 5, column 1.
    int row = 0;
    for (int day = 1; day <= days; ++day) {
        cells[row][column] = QString::number(day);
        if (++column > 6) {
            column = 0;
            ++row;
        }
    }
    return cells;
}

} // namespace vostan
