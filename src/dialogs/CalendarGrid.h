#pragma once
// The arithmetic of the date picker's month grid: six rows of seven days,
// Sunday first, each cell a day number or empty.
#include <QString>
#include <QStringView>

#include <array>

namespace vostan {

// "January" … "December" for 1 … 12; the empty text for any other number.
QString monthName(int month);

// The inverse of monthName: 1 … 12 for "January" … "December", 0 for any
// other text.
int monthNumber(QStringView name);

// Days of a month in the Gregorian calendar: February has 29 in years
// divisible by 4, except years divisible by 100 and not by 400.
int daysInMonth(int year, int month);

struct YearMonth {
    int year;
    int month;
    bool operator==(const YearMonth&) const = default;
};

// The month after and before; December is followed by January of the next
// year.
YearMonth nextMonth(YearMonth shown);
YearMonth previousMonth(YearMonth shown);

// Rows 0 to 5, columns 0 (Sunday) to 6 (Saturday).  Day 1 stands in row 0
// in the column of its weekday; the days follow left to right, row by row.
// Cells no day of the month falls on are empty.
using MonthCells = std::array<std::array<QString, 7>, 6>;
MonthCells monthCells(YearMonth shown);

} // namespace vostan
