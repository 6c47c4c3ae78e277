/*
 * Checks that dates survive the trips between typed text, shown text, stored ISO text and seconds
 * since 1904, mostly by writing a day out and reading it back. Expected texts rest on the default
 * locale, so a case for another locale sets up a test::PinnedLocale and keeps it in scope during
 * its calls. One table, test::typedDatesByLocale(), feeds both the typed-text test and the
 * DateTexts test, whose answers must agree with parseDate. Null dates and refused texts are
 * checked beside the good ones.
 */
#include "core/Dates.h"
#include "support/TypedDateCases.h"

#include <QDateTime>
#include <gtest/gtest.h>

#include <vector>

using namespace vostan;

// The test main pins the locale to English (United States), whose short
// form is "M/d/yy", and the time zone to America/New_York.

TEST(DatesTest, ShortDateIsTheLocaleShortForm)
{
    EXPECT_EQ(shortDate(QDate(2025, 1, 5)), QStringLiteral("1/5/25"));
    EXPECT_EQ(shortDate(QDate(1999, 12, 31)), QStringLiteral("12/31/99"));
    EXPECT_EQ(shortDate(QDate()), QString());
}

TEST(DatesTest, ParseDateReadsTheFormsUsersAndFilesWrite)
{
    const std::vector<std::pair<const char16_t*, QDate>> cases = {
        {u"1/5/25", QDate(2025, 1, 5)},
        {u"01/05/25", QDate(2025, 1, 5)},
        {u"1/5/2025", QDate(2025, 1, 5)},
        {u" 1/5/25 ", QDate(2025, 1, 5)},
        {u"12/31/99", QDate(1999, 12, 31)},
        {u"12/31/1899", QDate(1899, 12, 31)},
        {u"2/29/24", QDate(2024, 2, 29)},
        // Two-digit years: 00-49 in this century, 50-99 in the last.
        {u"1/1/00", QDate(2000, 1, 1)},
        {u"12/31/49", QDate(2049, 12, 31)},
        {u"1/1/50", QDate(1950, 1, 1)},
        {u"2025-01-05", QDate(2025, 1, 5)},
        {u"Jan 5, 2025", QDate(2025, 1, 5)},
        {u"January 5, 2025", QDate(2025, 1, 5)},
        {u"Sunday, January 5, 2025", QDate(2025, 1, 5)},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(QString::fromUtf16(text).toStdString());
        const std::optional<QDate> parsed = parseDate(QString::fromUtf16(text));
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, expected);
    }
}

TEST(DatesTest, ParseDateRefusesWhatIsNotADate)
{
    // Days the calendar lacks are refused as well as bad forms: 2/29/25 fails because 2025 is no
    // leap year, while 2/29/24 reads above. Nothing is filled in or cut off, so 1/5 gets no year
    // and 1/5/25x is not read up to the x.
    for (const char16_t* text :
         {u"", u"   ", u"abc", u"13/45/25", u"2/30/25", u"2/29/25", u"0/5/25", u"1/5", u"1/5/125",
          u"1/5/25x", u"2025-13-01", u"1/5/25/7", u"Foo 5, 2025"}) {
        SCOPED_TRACE(QString::fromUtf16(text).toStdString());
        EXPECT_FALSE(parseDate(QString::fromUtf16(text)).has_value());
    }
}

TEST(DatesTest, ShortDatesReadBackAsTheSameDateWithinTheYearWindow)
{
    // Steps of 97 days touch 377 dates over the hundred years. The loop must stop before 2050,
    // because 1/1/50 would read back as 1950.
    for (QDate date(1950, 1, 1); date.year() < 2050; date = date.addDays(97)) {
        SCOPED_TRACE(date.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(parseDate(shortDate(date)), date);
    }
}

TEST(DatesTest, TypedDatesReadAsOneDayOrNotAtAllInEachLocale)
{
    for (const test::LocaleDates& locale : test::typedDatesByLocale()) {
        // The pin comes first because QLocale() without arguments, used for the expected text
        // below, is the default locale at the moment of the call.
        const test::PinnedLocale pinned(locale.locale);
        for (const test::TypedDate& c : locale.cases) {
            SCOPED_TRACE((locale.locale.name() + " \"" + c.typed + "\"").toStdString());
            const std::optional<QString> shown = typedDateText(c.typed);
            if (!c.day.isValid()) {
                EXPECT_FALSE(shown.has_value()) << shown.value_or(QString()).toStdString();
                continue;
            }
            ASSERT_TRUE(shown.has_value());
            EXPECT_EQ(*shown, QLocale().toString(c.day, QLocale::ShortFormat));
            // What a row shows is saved as the same day.
            EXPECT_EQ(parseDate(*shown), c.day);
        }
    }
}

TEST(DatesTest, DateTextsReadEveryTextAsParseDateDoesInEachLocale)
{
    for (const test::LocaleDates& locale : test::typedDatesByLocale()) {
        const test::PinnedLocale pinned(locale.locale);
        QStringList texts;
        for (const test::TypedDate& c : locale.cases)
            texts << c.typed;
        // Texts that differ only past their sixteenth byte, and the locale's
        // long forms, which are read by the month names.
        texts << shortDate(QDate(2025, 1, 15)) << shortDate(QDate(2026, 1, 15))
              << QLocale().toString(QDate(2025, 1, 15), QLocale::LongFormat)
              << QLocale().toString(QDate(2026, 1, 15), QLocale::LongFormat)
              << QLocale().toString(QDate(2026, 1, 16), QLocale::LongFormat);
        // Made anew for each locale, because DateTexts answers from what it has read before and
        // the same text can name another day: 1/5/25 is 5 January month first, but 1 May day
        // first.
        DateTexts dates;
        // Each text in turn and again at once, then all of them once more:
        // the second time from what was read the first.
        for (int pass = 0; pass < 2; ++pass) {
            for (const QString& text : std::as_const(texts)) {
                SCOPED_TRACE((locale.locale.name() + " \"" + text + "\"").toStdString());
                const std::optional<QDate> expected = parseDate(text);
                for (int again = 0; again < 2; ++again) {
                    // The UTF-8 bytes are a temporary, gone after this statement, so DateTexts
                    // must not keep a view into them for the later lookups.
                    EXPECT_EQ(dates.day(text.toUtf8()), expected);
                    EXPECT_EQ(dates.day(QStringView(text)), expected);
                }
            }
        }
    }
}

TEST(DatesTest, ShownDateIsIsoWhereTheShortFormWouldNameAnotherDay)
{
    // "1/1/51" would read back as 1951: a row shows 2051 in full instead.
    EXPECT_EQ(shownDate(QDate(2051, 1, 1)), "2051-01-01");
    // 12/31/49 would read back as 2049, so a date before the two-digit window is written in ISO
    // form too.
    EXPECT_EQ(shownDate(QDate(1949, 12, 31)), "1949-12-31");
    EXPECT_EQ(shownDate(QDate(2049, 12, 31)), "12/31/49");
    EXPECT_EQ(typedDateText(u"1/1/2051"), "2051-01-01");
    const test::PinnedLocale british(QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_EQ(shownDate(QDate(2051, 1, 1)), "01/01/2051") << "a four-digit year reads back";
}

TEST(DatesTest, RefusalNamesTheFieldAndTheText)
{
    EXPECT_EQ(unreadableDateMessage("Date", "12/18/2026"),
              "The Date \"12/18/2026\" is not a date.");
    EXPECT_EQ(unreadableDateMessage("Date", ""), "Enter a date in the Date field.");
    // The quoted text is cut to 20 characters: the first 19 of its 29, then an ellipsis.
    EXPECT_EQ(unreadableDateMessage("Date", "a very long text that goes on"),
              QString::fromUtf8("The Date \"a very long text th\u2026\" is not a date."));
}

// Expected counts are days since 1904-01-01 times 86400, less 3600 when the
// date's midnight falls in summer time: New York kept standard time (UTC-5)
// all through 1904, and a summer-time midnight (UTC-4) comes an hour sooner.
TEST(DatesTest, TotalSecondsCountRealTimeSinceLocalMidnightOf1904)
{
    struct Case {
        QDate date;
        QTime time;
        qint64 expected;
    };
    // The years 1900 to 1903 hold 1460 days, so 31 December 1899 lies 1461 days before the start.
    // Noon on 9 March 2025 comes 11 hours after midnight because the clock skips from 2:00 to
    // 3:00. Midnight on 2 November is still summer time and loses 3600; the next midnight does
    // not.
    const std::vector<Case> cases = {
        {QDate(1904, 1, 1), QTime(0, 0), 0},
        {QDate(1904, 1, 1), QTime(0, 0, 59), 59},
        {QDate(1904, 1, 2), QTime(0, 0), 86400},
        {QDate(1899, 12, 31), QTime(0, 0), -1461LL * 86400},
        {QDate(1970, 1, 1), QTime(0, 0), 24107LL * 86400},
        {QDate(2025, 1, 15), QTime(0, 0), 44210LL * 86400},
        // Summer time begins at 2:00 on 9 March 2025 and ends on 2 November.
        {QDate(2025, 3, 9), QTime(0, 0), 44263LL * 86400},
        {QDate(2025, 3, 9), QTime(12, 0), 44263LL * 86400 + 11 * 3600},
        {QDate(2025, 3, 10), QTime(0, 0), 44264LL * 86400 - 3600},
        {QDate(2025, 7, 1), QTime(0, 0), 44377LL * 86400 - 3600},
        {QDate(2025, 11, 2), QTime(0, 0), 44501LL * 86400 - 3600},
        {QDate(2025, 11, 3), QTime(0, 0), 44502LL * 86400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QDateTime(c.date, c.time).toString(Qt::ISODate).toStdString());
        EXPECT_EQ(totalSeconds(c.date, c.time), c.expected);
    }
    EXPECT_EQ(totalSeconds(QDate(2025, 7, 1)), 44377LL * 86400 - 3600) << "midnight by default";
    // A null date gives the same 0 as midnight of 1904-01-01; secondsText tells the two apart by
    // giving the null date an empty text.
    EXPECT_EQ(totalSeconds(QDate()), 0);
}

TEST(DatesTest, SecondsTextHasOneWidthAndSortsInDateOrder)
{
    const std::vector<QDate> dates = {QDate(1066, 10, 14), QDate(1899, 12, 31), QDate(1903, 12, 31),
                                      QDate(1904, 1, 1),   QDate(1904, 1, 2),   QDate(1999, 12, 31),
                                      QDate(2025, 7, 1),   QDate(2100, 1, 1)};
    QString previous;
    for (const QDate& date : dates) {
        const QString text = secondsText(date);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(text.size(), 12);
        if (!previous.isEmpty()) {
            EXPECT_LT(previous, text);
        }
        previous = text;
    }
    EXPECT_EQ(secondsText(0), QStringLiteral("000000000000"));
    EXPECT_EQ(secondsText(86400), QStringLiteral("000000086400"));
    // A negative count is written as a minus sign and the eleven digits of 100000000000 plus the
    // count: -126230400 becomes -99873769600. That sum grows with the date, and the minus sign
    // sorts before the digits, so text order is date order across 1904.
    EXPECT_EQ(secondsText(-1), QStringLiteral("-99999999999"));
    EXPECT_EQ(secondsText(-1461LL * 86400), QStringLiteral("-99873769600"));
    EXPECT_EQ(secondsText(QDate()), QString());
}

TEST(DatesTest, SecondsTextReadsBack)
{
    // The last two values are the ends of what twelve characters hold. The negative one,
    // -99999999999, is written as -00000000001.
    for (qint64 seconds : {0LL, 59LL, -1LL, -1461LL * 86400, 44377LL * 86400 - 3600,
                           99'999'999'999LL, -99'999'999'999LL, 999'999'999'999LL}) {
        SCOPED_TRACE(seconds);
        EXPECT_EQ(secondsFromText(secondsText(seconds)), seconds);
    }
    EXPECT_EQ(secondsFromText(u"3834169200"), 3834169200LL) << "unpadded digits";
    // "-5" is refused because a negative text needs its full eleven digits, which stand for a sum
    // and not for the number itself.
    for (const char16_t* text : {u"", u"-", u"abc", u"12.5", u" 86400", u"-5", u"+86400"}) {
        SCOPED_TRACE(QString::fromUtf16(text).toStdString());
        EXPECT_FALSE(secondsFromText(QString::fromUtf16(text)).has_value());
    }
}

TEST(DatesTest, MakeDateRollsOverMonthsAndDays)
{
    struct Case {
        int year, month, day;
        QDate expected;
    };
    // Months carry into the year first, then days count from the first of that month, with 0 as
    // the day before it. For 2025, 14, 0, month 14 is February 2026, and the day before its first
    // is 31 January.
    const std::vector<Case> cases = {
        {2025, 1, 5, QDate(2025, 1, 5)},     {2025, 13, 1, QDate(2026, 1, 1)},
        {2025, 25, 1, QDate(2027, 1, 1)},    {2025, 0, 1, QDate(2024, 12, 1)},
        {2025, -1, 15, QDate(2024, 11, 15)}, {2025, -12, 1, QDate(2023, 12, 1)},
        {2025, 3, 0, QDate(2025, 2, 28)},    {2024, 3, 0, QDate(2024, 2, 29)},
        {2025, 2, 29, QDate(2025, 3, 1)},    {2025, 1, 32, QDate(2025, 2, 1)},
        {2025, 12, 32, QDate(2026, 1, 1)},   {2025, 1, -30, QDate(2024, 12, 1)},
        {2025, 14, 0, QDate(2026, 1, 31)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        EXPECT_EQ(makeDate(c.year, c.month, c.day), c.expected);
    }
}

TEST(DatesTest, DayOfWeekCountsFromSunday)
{
    EXPECT_EQ(dayOfWeek(QDate(2025, 1, 5)), 1);  // Sunday
    EXPECT_EQ(dayOfWeek(QDate(2025, 1, 6)), 2);  // Monday
    EXPECT_EQ(dayOfWeek(QDate(2025, 1, 11)), 7); // Saturday
    EXPECT_EQ(dayOfWeek(QDate(1904, 1, 1)), 6);  // Friday
    // Qt counts Monday 1 to Sunday 7 and gives 0 for a null date. Shifting that with % 7 + 1 would
    // turn the null date into a Sunday, so 0 has to be kept apart.
    EXPECT_EQ(dayOfWeek(QDate()), 0);
}

TEST(DatesTest, IsoDateIsTheStoredForm)
{
    EXPECT_EQ(isoDate(QDate(2025, 1, 5)), QStringLiteral("2025-01-05"));
    EXPECT_EQ(isoDate(QDate(1904, 1, 1)), QStringLiteral("1904-01-01"));
    EXPECT_EQ(isoDate(QDate()), QString());
    EXPECT_EQ(fromIsoDate(u"2025-01-05"), QDate(2025, 1, 5));
    EXPECT_EQ(fromIsoDate(isoDate(QDate(1899, 12, 31))), QDate(1899, 12, 31));
    // Stricter than parseDate: the whole text must be the ISO date, so short forms, two-digit
    // years and a time after the date are refused.
    for (const char16_t* text :
         {u"", u"2025-02-30", u"1/5/25", u"2025-01-05x", u"25-01-05", u"2025-01-05 00:00:00"}) {
        SCOPED_TRACE(QString::fromUtf16(text).toStdString());
        EXPECT_FALSE(fromIsoDate(QString::fromUtf16(text)).has_value());
    }
}
