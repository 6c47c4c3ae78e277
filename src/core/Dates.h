#pragma once
// Dates: short-date text in the system locale, parsing, and the seconds
// since 1 January 1904 that order journal rows.
#include "core/TextIds.h"

#include <QDate>
#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

namespace vostan {

// The date in the system locale's short format (QLocale()).  Empty for an
// invalid date.
QString shortDate(const QDate& date);

// Parses a date as the user or a file may write it: numbers in the order of
// the locale's short form ("1/5/25", "01/05/2025"), the locale's long form
// with or without the weekday and with full or short month names ("Jan 5,
// 2025"), and ISO "YYYY-MM-DD".  A two-digit year 00-49 is 2000-2049 and
// 50-99 is 1950-1999.  nullopt when it does not parse or names no real day.
std::optional<QDate> parseDate(QStringView text);

// The days of many rows' date texts, as parseDate reads them, each distinct
// text read once: a ledger of a million rows repeats a few thousand dates,
// and reading one in a form with month names takes the toolkit's parser
// microseconds.  Texts are looked up by the characters the rows hold, UTF-8
// (journal rows) or UTF-16 (payroll rows, report texts).  One reader serves
// one report or sort: it does not follow a change of the locale.
class DateTexts {
public:
    std::optional<QDate> day(QByteArrayView utf8);
    std::optional<QDate> day(QStringView text);

private:
    TextIds m_utf8Ids;
    std::vector<QDate> m_utf8Days; // invalid: the text names no day
    TextIds m_utf16Ids;
    std::vector<QDate> m_utf16Days;
    // Rows in date order ask for one text many times over: the last text
    // asked for is compared before the table is looked in.
    // The table's own bytes of that text, which stay where they are while
    // the table grows: no count of users is kept for it per row.
    QByteArrayView m_lastUtf8;
    QDate m_lastUtf8Day;
    QString m_lastUtf16;
    QDate m_lastUtf16Day;
    bool m_anyUtf8 = false;
    bool m_anyUtf16 = false;
};

// Whole seconds from 1 January 1904, 00:00 local time, to the date's local
// midnight (plus time, when given): the real time elapsed, so a date in
// summer time counts an hour less than its day count times 86400.  0 for an
// invalid date.
qint64 totalSeconds(const QDate& date, const QTime& time = QTime(0, 0));

// The fixed-width text of totalSeconds (zero padded, so that text order is
// date order), as written in the hidden sort column of journal rows: twelve
// digits, or for dates before 1904 "-" and eleven digits that count up from
// the earliest date.  Read it back with secondsFromText, never as a plain
// number.  Empty for an invalid date.
QString secondsText(qint64 seconds);
QString secondsText(const QDate& date);

// Reads secondsText back (plain unpadded digits too); nullopt for anything
// else.
std::optional<qint64> secondsFromText(QStringView text);

// Builds a date from year, month and day; months and days out of range roll
// over into the neighbouring months and years (month 13 is January of the
// next year, day 0 the last day of the previous month).
QDate makeDate(int year, int month, int day);

// Day of the week, 1 = Sunday ... 7 = Saturday.
int dayOfWeek(const QDate& date);

// The text a journal row, a list or a form shows for a date: the locale's
// short form, or ISO "YYYY-MM-DD" for a day the short form would not read
// back as (a two-digit year outside 1950-2049), so that whatever is shown
// is saved as the same day.  Empty for an invalid date.
QString shownDate(const QDate& date);

// A date as the user typed it into a form, in the one text every row keeps
// (shownDate); nullopt when the text names no day (parseDate), an empty
// text included.
std::optional<QString> typedDateText(QStringView typed);

// The message that refuses a typed date, naming the field ("Date"); a long
// text is shown by its beginning.
QString unreadableDateMessage(const QString& field, const QString& typed);
// The line that goes with it: how to type a date here, today's date in the
// locale's short form and in ISO.
QString unreadableDateAdvice();

// Stored form in date columns: ISO "YYYY-MM-DD".
QString isoDate(const QDate& date);
std::optional<QDate> fromIsoDate(QStringView text);

} // namespace vostan
