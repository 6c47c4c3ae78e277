#pragma once
// The period a trial balance or a balance sheet covers, worked out once from
// the report period dialog's choice and the main window's report year.
#include <QDate>
#include <QString>
#include <QStringView>
#include <optional>

namespace vostan {

enum class StatementKind { TrialBalance, BalanceSheet };

struct StatementPeriod {
    // 1 to 12; 13 when the trial balance covers all dates ("All").
    int month = 0;
    // The caption's month: the month's name for the trial balance
    // ("March"), its last day for the balance sheet ("March 31"); empty for
    // "All".
    QString monthText;
    int year = 0;
    // The last day of the month in the report year (inclusive); none for
    // "All".
    std::optional<QDate> lastDay;

    bool allDates() const { return month == 13; }
};

// The month of a period word, compared ignoring case: "Jan" 1 ... "Dec" 12,
// and "All" 13 where all dates are allowed; nullopt for any other word.
std::optional<int> periodMonth(QStringView timePeriod, bool allowAll);

// The year a statement reports on: the main window's report year unless it
// is 0, else the year of the bank journal's last date text when that reads
// as a date, else the current year.
int statementYear(int selectedYear, const QString& lastBankDate, const QDate& today);

// The last day of a month: December 31, or the day before the first of the
// next month.  nullopt when the year has no such date (year 0).
std::optional<QDate> monthLastDay(int month, int year);

// The whole period; nullopt when the period word names no month.
std::optional<StatementPeriod> statementPeriod(StatementKind kind, QStringView timePeriod,
                                               int year);

// The caption of a balance sheet: "Balance Sheet:  March 31, 2024".
QString balanceSheetCaption(const StatementPeriod& period);

// The system's abbreviated date: the long date without the weekday and with
// the month's short name ("Mar 31, 2024" in English (United States)).
QString abbreviatedDate(const QDate& date);

} // namespace vostan
