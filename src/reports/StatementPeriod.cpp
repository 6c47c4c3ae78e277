/*
 * Turns the period dialog's word and a year into a StatementPeriod, and writes dates for captions.
 * statementPeriod() leads: periodMonth() finds the month's number, which then picks the caption
 * text from a table and goes to monthLastDay() for the closing date. The functions keep no state
 * between calls, and an input that names no month or date comes back as nullopt.
 */
#include "reports/StatementPeriod.h"

#include "core/Dates.h"
#include "core/Text.h"

#include <QLocale>
#include <QRegularExpression>
#include <array>

namespace vostan {
namespace {

// The three tables share one index, the month's number less one, and must stay in calendar order.
constexpr std::array<const char*, 12> kAbbreviations{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<const char*, 12> kMonthNames{"January",   "February", "March",    "April",
                                                  "May",       "June",     "July",     "August",
                                                  "September", "October",  "November", "December"};
// The balance sheet names the month by its last day, and February always
// by the 28th, leap years too (the period itself still ends on the 29th).
constexpr std::array<const char*, 12> kMonthEnds{
    "January 31", "February 28", "March 31",     "April 30",   "May 31",      "June 30",
    "July 31",    "August 31",   "September 30", "October 31", "November 30", "December 31"};

} // namespace

std::optional<int> periodMonth(QStringView timePeriod, bool allowAll)
{
    for (size_t i = 0; i < kAbbreviations.size(); ++i)
        if (sameText(timePeriod, QString::fromLatin1(kAbbreviations[i])))
            return static_cast<int>(i) + 1;
    if (allowAll && sameText(timePeriod, u"All"))
        return 13;
    return std::nullopt;
}

int statementYear(int selectedYear, const QString& lastBankDate, const QDate& today)
{
    // 0 stands for no chosen year, so it falls through to the bank's date and then to today.
    if (selectedYear != 0)
        return selectedYear;
    if (const std::optional<QDate> date = parseDate(lastBankDate))
        return date->year();
    return today.year();
}

std::optional<QDate> monthLastDay(int month, int year)
{
    // For February 2024 this is March 1 less a day, the 29th. December is set apart because month
    // 13 would make an invalid date.
    const QDate day = month == 12 ? QDate(year, 12, 31) : QDate(year, month + 1, 1).addDays(-1);
    if (!day.isValid())
        return std::nullopt;
    return day;
}

std::optional<StatementPeriod> statementPeriod(StatementKind kind, QStringView timePeriod, int year)
{
    const std::optional<int> month = periodMonth(timePeriod, kind == StatementKind::TrialBalance);
    if (!month)
        return std::nullopt;
    StatementPeriod period;
    period.month = *month;
    period.year = year;
    // Must return before the tables are read: month 13 would give index 12, one past their end.
    if (period.allDates())
        return period;
    const size_t index = static_cast<size_t>(period.month - 1);
    period.monthText = QString::fromLatin1(kind == StatementKind::TrialBalance ? kMonthNames[index]
                                                                               : kMonthEnds[index]);
    // Can be empty here too, for a year without dates, so test allDates() rather than lastDay to
    // recognise "All".
    period.lastDay = monthLastDay(period.month, year);
    return period;
}

QString balanceSheetCaption(const StatementPeriod& period)
{
    // A plain %2 writes the year without digit grouping, 2024 and not 2,024.
    return QStringLiteral("Balance Sheet:  %1, %2").arg(period.monthText).arg(period.year);
}

QString abbreviatedDate(const QDate& date)
{
    const QLocale locale;
    QString format = locale.dateFormat(QLocale::LongFormat);
    // Drop the weekday with what joins it to the rest, and shorten the
    // month's name.
    static const QRegularExpression weekday(QStringLiteral("d{4}[,.]?\\s*"));
    // "dddd, MMMM d, yyyy" becomes "MMMM d, yyyy" here and "MMM d, yyyy" below. Where the weekday
    // stands last, the space before it remains, and trimmed() takes it off.
    format.remove(weekday);
    format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    return locale.toString(date, format.trimmed());
}

} // namespace vostan
