#include "core/Numbers.h"

#include "support/StoredAmountCases.h"
#include "support/TypedDateCases.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <vector>

using namespace vostan;

namespace {

struct MaskCase {
    const char16_t* mask;
    double value;
    const char16_t* expected;
};

// Every mask the ledger uses, with the values that tell a correct mask
// engine from a nearly correct one: signs, zero, halves that binary
// fractions store a hair low, carries through grouping, and more digits than
// the mask has places for.
const std::vector<MaskCase> kMaskCases = {
    // Final amounts: grouped, negative in parentheses without a minus sign.
    {u"###,###,###,##0.00;(###,###,###,##0.00)", 1234.5, u"1,234.50"},
    {u"###,###,###,##0.00;(###,###,###,##0.00)", -1234.5, u"(1,234.50)"},
    {u"###,###,###,##0.00;(###,###,###,##0.00)", 0.0, u"0.00"},
    {u"###,###,###,##0.00;(###,###,###,##0.00)", 0.5, u"0.50"},
    {u"###,###,###,##0.00;(###,###,###,##0.00)", 999.0, u"999.00"},
    {u"###,###,###,##0.00;(###,###,###,##0.00)", 2.675, u"2.68"},
    {u"###,###,###,##0.00;(###,###,###,##0.00)", 1.005, u"1.01"},
    {u"###,###,###,##0.00;(###,###,###,##0.00)", 0.005, u"0.01"},
    {u"###,###,###,##0.00;(###,###,###,##0.00)", -0.005, u"(0.01)"},
    {u"###,###,###,##0.00;(###,###,###,##0.00)", 0.1 + 0.2, u"0.30"},
    {u"###,###,###,##0.00;(###,###,###,##0.00)", 999.995, u"1,000.00"},
    {u"###,###,###,##0.00;(###,###,###,##0.00)", -999999.999, u"(1,000,000.00)"},
    {u"###,###,###,##0.00;(###,###,###,##0.00)", 1234567890.126, u"1,234,567,890.13"},
    {u"###,###,###,##0.00;(###,###,###,##0.00)", 123456789012345.0, u"123,456,789,012,345.00"},
    // A negative that rounds to zero keeps the negative section.
    {u"###,###,###,##0.00;(###,###,###,##0.00)", -0.004, u"(0.00)"},
    {u"###,###,###,##0.00;(###,###,###,##0.00)", 0.30 - 0.10 - 0.20, u"(0.00)"},
    {u"###,###,###,##0.00;-###,###,###,##0.00", -1234.5, u"-1,234.50"},
    {u"###,###,###,##0.00", -1234.5, u"-1,234.50"},
    {u"###,###,##0.00;(###,###,##0.00)", -1234567.5, u"(1,234,567.50)"},
    // Amounts of the journal lists: no grouping, the section's own "-".
    {u"###########0.00;-###########0.00", 1234.5, u"1234.50"},
    {u"###########0.00;-###########0.00", -1234.5, u"-1234.50"},
    {u"###########0.00;-###########0.00", 0.0, u"0.00"},
    {u"###########0.00;-###########0.00", 0.004, u"0.00"},
    {u"###########0.00;-###########0.00", 12345678901234.5, u"12345678901234.50"},
    // Used alone, the negative section's "-" is a literal: a negative value
    // gets the prefixed minus as well.
    {u"-###########0.00", 5.0, u"-5.00"},
    {u"-###########0.00", -5.0, u"--5.00"},
    // Optional decimals.
    {u"####0.0#", 12.5, u"12.5"},
    {u"####0.0#", 12.0, u"12.0"},
    {u"####0.0#", 12.345, u"12.35"},
    {u"####0.0#", 0.999, u"1.0"},
    {u"####0.0#", 0.0, u"0.0"},
    {u"####0.0#", -3.456, u"-3.46"},
    {u"#####0.0##", 1.5, u"1.5"},
    {u"#####0.0##", 1.2345, u"1.235"},
    {u"#####0.0##", 1.2344, u"1.234"},
    {u"#####0.0##", 3.0, u"3.0"},
    {u"#####0.0##", 0.0005, u"0.001"},
    {u"#####0.00#", 1.2, u"1.20"},
    {u"#####0.00#", 1.2345, u"1.235"},
    // No required digit before the point: the whole part may vanish.
    {u"###,###,###.00", 1234.5, u"1,234.50"},
    {u"###,###,###.00", 1234567.891, u"1,234,567.89"},
    {u"###,###,###.00", 0.5, u".50"},
    {u"###,###,###.00", 0.0, u".00"},
    {u"###,###,###.00", -0.5, u"-.50"},
    {u"######.00", 0.0, u".00"},
    {u"######.00", 1234567.0, u"1234567.00"},
    {u".00", 0.0, u".00"},
    {u".00", 12.5, u"12.50"},
    {u"######0.00;(######0.00)", 25.0, u"25.00"},
    {u"######0.00;(######0.00)", -25.0, u"(25.00)"},
    {u"######0.00;(######0.00)", 0.0, u"0.00"},
    {u"######0.00;(######0.00)", 123456789.5, u"123456789.50"},
    // Percent: escaped it is a plain sign, unescaped it scales by 100.
    {u"##0.00\\%;(##0.00\\%)", 12.5, u"12.50%"},
    {u"##0.00\\%;(##0.00\\%)", -12.5, u"(12.50%)"},
    {u"##0.00\\%;(##0.00\\%)", 1234.5, u"1234.50%"},
    {u"\\%", 12.5, u"%"},
    {u"00.00%", 0.125, u"12.50%"},
    {u"00.00%", 0.05, u"05.00%"},
    // Required digits pad with zeros.
    {u"000000.00", 12.5, u"000012.50"},
    {u"0", 0.0, u"0"},
    {u"0", 0.4, u"0"},
    {u"0", 0.5, u"1"},
    {u"0", 2.5, u"3"},
    {u"0", -2.5, u"-3"},
    {u"0", 1234567.0, u"1234567"},
    {u"####0", 2.5, u"3"},
    {u"0.00", 2.675, u"2.68"},
    {u"0.00", -0.004, u"-0.00"},
    {u"0.00", 1e15, u"1000000000000000.00"},
    // Only optional digits: zero shows nothing at all.
    {u"#", 0.0, u""},
    {u"#", 0.4, u""},
    {u"#", 7.0, u"7"},
    {u"#", 12345.0, u"12345"},
    {u"#", -7.0, u"-7"},
    // A zero section serves an exact zero only.
    {u"0.00;(0.00);\\z\\e\\r\\o", 0.0, u"zero"},
    {u"0.00;(0.00);\\z\\e\\r\\o", -0.0, u"zero"},
    {u"0.00;(0.00);\\z\\e\\r\\o", 0.004, u"0.00"},
    {u"0.00;(0.00);\\z\\e\\r\\o", -0.004, u"(0.00)"},
    // An empty negative section falls back to the first one with a minus.
    {u"0.00;", -1.5, u"-1.50"},
    {u"", 12.5, u"12.5"},
};

} // namespace

TEST(NumbersTest, FormatMaskGivesTheTextOfEveryMask)
{
    for (const MaskCase& c : kMaskCases) {
        const QString mask = QString::fromUtf16(c.mask);
        SCOPED_TRACE(QStringLiteral("mask \"%1\", value %2")
                         .arg(mask)
                         .arg(c.value, 0, 'g', 17)
                         .toStdString());
        EXPECT_EQ(formatMask(c.value, mask).toStdString(),
                  QString::fromUtf16(c.expected).toStdString());
    }
}

TEST(NumbersTest, FinalAmountsReadBackAsTheirRoundedValue)
{
    const QString mask = QStringLiteral("###,###,###,##0.00;(###,###,###,##0.00)");
    for (double value : {0.0, 0.01, -0.01, 2.675, -2.675, 1234.5, -1234.5, 1234567.891,
                         -987654321.004, 100000000000.0}) {
        SCOPED_TRACE(value);
        bool ok = false;
        EXPECT_DOUBLE_EQ(localeValue(formatMask(value, mask), &ok), roundCents(value));
        EXPECT_TRUE(ok);
    }
}

TEST(NumbersTest, PlainValueReadsOnlyTheLeadingNumber)
{
    const std::vector<std::pair<const char16_t*, double>> cases = {
        {u"1,234.50", 1.0},
        {u"(12.50)", 0.0},
        {u"$5", 0.0},
        {u"", 0.0},
        {u"12abc", 12.0},
        {u" -3.5", -3.5},
        {u"+4", 4.0},
        {u"  42  ", 42.0},
        {u"\t7", 7.0},
        {u".5", 0.5},
        {u"-.25", -0.25},
        {u"0012", 12.0},
        {u"1.2.3", 1.2},
        {u"5-2", 5.0},
        {u"1e3", 1000.0},
        {u"1.5E-2", 0.015},
        {u"12e", 12.0},
        {u"12e+", 12.0},
        {u"-", 0.0},
        {u"- 5", 0.0},
        {u"abc", 0.0},
        {u".", 0.0},
        {u"1e999", 0.0},
        {u"&h1F", 0.0},
        {u"1234567.89", 1234567.89},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(QString::fromUtf16(text).toStdString());
        EXPECT_DOUBLE_EQ(plainValue(QString::fromUtf16(text)), expected);
    }
}

TEST(NumbersTest, LocaleValueReadsFormattedAmounts)
{
    const std::vector<std::pair<const char16_t*, double>> numbers = {
        {u"1,234.50", 1234.5},
        {u"(1,234.50)", -1234.5},
        {u"$ 1,234.50", 1234.5},
        {u"$ (1,234.50)", -1234.5},
        {u"($1.00)", -1.0},
        {u"-$5", -5.0},
        {u"$-5", -5.0},
        {u" -12.5 ", -12.5},
        {u"-1,234.50", -1234.5},
        {u"0.00", 0.0},
        {u"(0.00)", 0.0},
        {u"1234", 1234.0},
        {u"1,234,567.891", 1234567.891},
    };
    for (const auto& [text, expected] : numbers) {
        SCOPED_TRACE(QString::fromUtf16(text).toStdString());
        bool ok = false;
        EXPECT_DOUBLE_EQ(localeValue(QString::fromUtf16(text), &ok), expected);
        EXPECT_TRUE(ok);
    }
}

TEST(NumbersTest, LocaleValueRefusesWhatIsNotWhollyANumber)
{
    for (const char16_t* text : {u"", u"   ", u"abc", u"12abc", u"--5", u"(-5)", u"()", u"$",
                                 u"(12.50", u"1.2.3", u"nan", u"inf"}) {
        SCOPED_TRACE(QString::fromUtf16(text).toStdString());
        bool ok = true;
        EXPECT_EQ(localeValue(QString::fromUtf16(text), &ok), 0.0);
        EXPECT_FALSE(ok);
    }
}

// Mended fault: eight readers of amount cells disagreed: the cash sheet
// read "1,234.50" as 1, others read "(12.50)" as 0, "$ (1,234.50)" failed
// in a locale without "$", and a locale grouping with a point read "12.345"
// as 12345.  One reader takes every cell as the figure it shows, whatever
// the locale.
TEST(NumbersTest, ReadAmountTakesEveryStoredCellAsTheFigureItShows)
{
    const QLocale before;
    for (const char* locale : {"en_US", "C", "de_DE", "fr_FR"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        for (const test::StoredAmount& c : test::storedAmounts()) {
            SCOPED_TRACE(std::string(locale) + " " + c.cell.toStdString());
            EXPECT_DOUBLE_EQ(readAmount(c.cell), c.value);
            EXPECT_DOUBLE_EQ(readAmount(QByteArrayView(c.cell.toUtf8())), c.value);
            // A zero is never negative, or it would show as "(0.00)".
            EXPECT_EQ(std::signbit(readAmount(c.cell)), c.value < 0);
        }
    }
    // What is in no amount form: the locale's own, else the leading number.
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    EXPECT_DOUBLE_EQ(readAmount(u"1.234,50"), 1234.5);
    QLocale::setDefault(before);
    const std::vector<std::pair<const char16_t*, double>> others = {
        {u"12abc", 12.0},
        {u"abc", 0.0},
        {u"   ", 0.0},
        {u" 7.25 ", 7.25},
        {u"+5", 5.0},
        {u"1e-05", 1e-05},
        {u"-$5", -5.0},
        {u"($1.00)", -1.0},
        {u"-12", -12.0},
        {u".5", 0.5},
        {u"1234567890123.45", 1234567890123.45},
    };
    for (const auto& [text, expected] : others) {
        SCOPED_TRACE(QString::fromUtf16(text).toStdString());
        EXPECT_DOUBLE_EQ(readAmount(QStringView(text)), expected);
        EXPECT_DOUBLE_EQ(readAmount(QByteArrayView(QString::fromUtf16(text).toUtf8())), expected);
    }
}

TEST(NumbersTest, PlainTextWritesWholeNumbersAndShortFractions)
{
    const std::vector<std::pair<double, const char16_t*>> cases = {
        {3786825600.0, u"3786825600"},
        {-3.0, u"-3"},
        {0.0, u"0"},
        {-0.0, u"0"},
        {12.5, u"12.5"},
        {0.1, u"0.1"},
        {0.1 + 0.2, u"0.3"},
        {1.0 / 3.0, u"0.333333333333333"},
        {-1234567.25, u"-1234567.25"},
        {999999999999999.0, u"999999999999999"},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(plainText(value).toStdString(), QString::fromUtf16(expected).toStdString());
    }
}

TEST(NumbersTest, RoundCentsRoundsTheDecimalHalfAwayFromZero)
{
    const std::vector<std::pair<double, double>> cases = {
        {2.675, 2.68},   {1.005, 1.01},    {-2.675, -2.68},  {0.125, 0.13},
        {-0.125, -0.13}, {2.674999, 2.67}, {0.1 + 0.2, 0.3}, {1234567.894, 1234567.89},
        {12.0, 12.0},    {-0.004, 0.0},    {0.0, 0.0},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(roundCents(value), expected);
    }
    EXPECT_FALSE(std::signbit(roundCents(-0.004))) << "a rounded-away negative is plain 0";
}

TEST(NumbersTest, RoundCentsAgreesWithTheMasksRoundingAtEveryMagnitude)
{
    // The masks round by the same decimal reading: "0.00" of a value's size
    // reads back as roundCents gives it, carries, halves and exponents alike.
    std::vector<double> values{0.005,   0.0049999,  0.001,     0.0009,           9.995,
                               99.995,  999.995,    0.995,     999999999999.995, 1e15 + 0.5,
                               1e20,    123456.785, 5e-324,    1.7e308,          0.015,
                               2.345e7, 19.999999,  1.0 / 3.0, 2.0 / 3.0};
    std::mt19937 random(67);
    for (int i = 0; i < 2000; ++i) {
        const double scale = std::pow(10.0, static_cast<int>(random() % 16) - 3);
        values.push_back(static_cast<double>(random() % 1000000) / 1000.0 * scale);
    }
    for (const double value : values) {
        for (const double signed_ : {value, -value}) {
            SCOPED_TRACE(QString::number(signed_, 'g', 17).toStdString());
            const double masked = QLocale::c().toDouble(formatMask(value, u"0.00"));
            EXPECT_EQ(roundCents(signed_), masked == 0 ? 0.0 : std::copysign(masked, signed_));
        }
    }
}

// Every amount a user types into an entry form is read by one rule; what it
// does not read is refused, never posted as another number.  (Mended: the
// bank entry posted "1,234.5.6" as 1.00, "abc" and "1e-3" as 0.00, "1e308"
// as a 309-digit check and "99999999999999.99" with a cent changed.)
TEST(TypedAmount, ReadsAmountsAndRefusesEverythingElse)
{
    const QString arabicIndic = QString::fromUtf8("\u0661\u0662\u0663");
    const std::vector<std::pair<QString, std::optional<double>>> cases{
        {"12", 12.0},
        {"12.5", 12.5},
        {"  7.25 ", 7.25},
        {".5", 0.5},
        {"5.", 5.0},
        {"-3", -3.0},
        {"+3", 3.0},
        {"(12.50)", -12.5},
        {"$1,234.50", 1234.5},
        {"1,234.50", 1234.5},
        {"1,234,567.89", 1234567.89},
        {"0001,234", std::nullopt}, // grouping only every three digits
        {"1234.567", 1234.57},      // rounded to cents
        {"2.675", 2.68},
        {"-0.001", 0.0},
        // Twelve digits before the mark, what an amount in words holds.
        {"999999999999.99", 999999999999.99},
        {"999999999999.994", 999999999999.99},
        {"999999999999.995", std::nullopt}, // rounded on the digits typed
        {"1.005", 1.01},
        {"999999999999.999", std::nullopt}, // rounds to 13 digits
        {"9999999999999.99", std::nullopt},
        {"99999999999999.99", std::nullopt},
        {"1,234.5.6", std::nullopt},
        {"12,34", std::nullopt},
        {"1,2345", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {"1e-3", std::nullopt},
        {"1e308", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {arabicIndic, std::nullopt},
        {"--3", std::nullopt},
        {"(3", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
    };
    for (const auto& [typed, expected] : cases) {
        const std::optional<double> value = readTypedAmount(typed);
        ASSERT_EQ(value.has_value(), expected.has_value()) << typed.toStdString();
        if (expected) {
            EXPECT_DOUBLE_EQ(*value, *expected) << typed.toStdString();
        }
    }
}

// A figure written as an amount but beyond what the books hold is refused
// for that reason, not as text that is no amount.
TEST(TypedAmount, MessageSaysWhenAnAmountIsBeyondTheLargest)
{
    EXPECT_FALSE(typedAmountBeyond(u"999,999,999,999.99"));
    EXPECT_TRUE(typedAmountBeyond(u"1,000,000,000,000.00"));
    EXPECT_TRUE(typedAmountBeyond(u"(99999999999999)"));
    EXPECT_FALSE(typedAmountBeyond(u"1e308"));
    EXPECT_FALSE(typedAmountBeyond(u"999999999999.999", 3));
    EXPECT_EQ(unreadableAmountMessage("Check", "1000000000000"),
              "The Check amount \"1000000000000\" is more than 999,999,999,999.99, the largest "
              "amount the books hold.");
    EXPECT_EQ(unreadableAmountMessage("Check", "1e308"),
              "The Check amount \"1e308\" is not an amount.");
    EXPECT_TRUE(withinTypedAmounts(-999999999999.99));
    EXPECT_FALSE(withinTypedAmounts(999999999999.995));
    EXPECT_FALSE(withinTypedAmounts(1e308 * 10));
}

// Next numbers count the digits a reference begins with, never a number
// the plain conversion makes of its form.
TEST(ReferenceNumber, CountsOnlyTheDigitsAReferenceBeginsWith)
{
    const std::vector<std::pair<QString, qint64>> cases{
        {"1041", 1041},
        {"1041A", 1041},
        {"1041.7", 1041},
        {"  12", 12},
        {"0099", 99},
        {"1e308", 1},
        {"0x7F", 0},
        {"-3", 0},
        {"+3", 0},
        {"Dep", 0},
        {"", 0},
        {"999999999", 999999999},
        {"1000000000", 0},
        {"00000000000001", 1},
        {"99999999999999999999", 0},
        {QString::fromUtf8("\u0661\u0662"), 0},
    };
    for (const auto& [reference, number] : cases) {
        SCOPED_TRACE(reference.toStdString());
        EXPECT_EQ(referenceNumber(reference), number);
    }
    EXPECT_EQ(referenceAfter(0), "1");
    EXPECT_EQ(referenceAfter(999999999), "1000000000");
}

// A unit price keeps its third decimal; the digits before the mark shrink
// by one so that the last decimal still survives a double.
TEST(TypedAmount, PricesKeepAThirdDecimal)
{
    const std::vector<std::pair<QString, std::optional<double>>> cases{
        {"3.14159", 3.142},
        {"4.125", 4.125},
        {"(0.0005)", -0.001},
        {"1,234.5", 1234.5},
        {"999999999999.999", 999999999999.999},
        {"999999999999.9995", std::nullopt},
        {"1234567890123", std::nullopt},
        {"1,234.5.6", std::nullopt},
        {"abc", std::nullopt},
    };
    for (const auto& [typed, expected] : cases) {
        const std::optional<double> value = readTypedAmount(typed, 3);
        ASSERT_EQ(value.has_value(), expected.has_value()) << typed.toStdString();
        if (expected) {
            EXPECT_DOUBLE_EQ(*value, *expected) << typed.toStdString();
        }
    }
    EXPECT_EQ(unreadableAmountAdvice(3), "Type an amount such as 1,234.125 or (12.50).");
}

TEST(TypedAmount, FormRefusesTheFirstFieldThatDoesNotRead)
{
    EXPECT_EQ(typedAmountsProblem({{"Deposit", ""}, {"Ending Cash on Hand", "(50.00)"}}), "");
    EXPECT_EQ(typedAmountsProblem({{"Deposit", "1,234.50"}, {"Ending Cash on Hand", "1e-3"}}),
              unreadableAmountMessage("Ending Cash on Hand", "1e-3"));
    EXPECT_EQ(typedAmountsProblem({{"Deposit", "abc"}, {"Ending Cash on Hand", "x"}}),
              unreadableAmountMessage("Deposit", "abc"));
}

TEST(TypedAmount, RefusalNamesTheField)
{
    EXPECT_EQ(unreadableAmountMessage("Check", "abc"),
              "The Check amount \"abc\" is not an amount.");
    // A field captioned as an amount is not called one twice.
    EXPECT_EQ(unreadableAmountMessage("Amount", "abc"), "The Amount \"abc\" is not an amount.");
    // A long text is shown by its beginning, so the message fits its box.
    EXPECT_EQ(unreadableAmountMessage("Check", QString(40, u'x')),
              "The Check amount \"" + QString(19, u'x') + QChar(0x2026) + "\" is not an amount.");
    EXPECT_EQ(unreadableAmountMessage("Check", QString(40, u'9')),
              "The Check amount \"" + QString(19, u'9') + QChar(0x2026) +
                  "\" is more than 999,999,999,999.99, the largest amount the books hold.");
    EXPECT_EQ(unreadableAmountAdvice(), "Type an amount such as 1,234.50 or (12.50).");
}

namespace {

// Amounts for the two-decimal writers: signs, -0, halves, carries,
// extremes, NaN and infinities, and seeded cents at every magnitude.
std::vector<double> centsWriterValues()
{
    const std::vector<double> chosen = {0.0,
                                        -0.0,
                                        0.001,
                                        -0.001,
                                        0.004999,
                                        0.005,
                                        -0.005,
                                        0.0049999999999999,
                                        0.015,
                                        0.045,
                                        0.125,
                                        0.5,
                                        0.994,
                                        0.995,
                                        -0.995,
                                        1.005,
                                        1.015,
                                        2.675,
                                        -2.675,
                                        9.995,
                                        99.995,
                                        999.995,
                                        -999.995,
                                        1000.0,
                                        9999.995,
                                        99999.999,
                                        999999.995,
                                        1234567.891,
                                        -987654321.004,
                                        12345678901.235,
                                        99999999999.995,
                                        999999999999.99,
                                        1e13 + 0.005,
                                        123456789012345.67,
                                        1e15,
                                        9.87654321e17,
                                        1e20,
                                        1e300,
                                        std::numeric_limits<double>::max(),
                                        std::numeric_limits<double>::denorm_min(),
                                        -std::numeric_limits<double>::min(),
                                        1e-300,
                                        std::numeric_limits<double>::quiet_NaN(),
                                        std::numeric_limits<double>::infinity(),
                                        -std::numeric_limits<double>::infinity()};
    std::vector<double> values = chosen;
    // Cents, half cents and sums a hair either side of them, at every
    // magnitude an amount takes.
    std::mt19937_64 random(67);
    for (double scale = 1; scale <= 1e14; scale *= 10) {
        std::uniform_int_distribution<long long> cents(0, static_cast<long long>(scale * 100));
        for (int k = 0; k < 200; ++k) {
            const double value = static_cast<double>(cents(random)) / 100;
            for (const double v : {value, value + 0.005, value - 0.005, std::nextafter(value, 0.0),
                                   std::nextafter(value, 1e300), value + 0.0049999999})
                values.insert(values.end(), {v, -v});
        }
        std::uniform_real_distribution<double> any(0, scale);
        for (int k = 0; k < 200; ++k)
            values.push_back(k % 2 ? any(random) : -any(random));
    }
    return values;
}

} // namespace

// Statements write their amounts through the fast grouped-cents writer: it
// must give formatMask's text for the grouped two-decimal masks, digit for
// digit, in every locale.
TEST(NumbersTest, GroupedCentsWriterGivesTheMaskEnginesText)
{
    const std::vector<double> values = centsWriterValues();
    const QLocale locales[] = {QLocale::c(), QLocale(QStringLiteral("en_US")),
                               QLocale(QStringLiteral("de_DE"))};
    for (const QLocale& locale : locales) {
        const test::PinnedLocale pinned(locale);
        for (const QStringView mask : {u"###,###,###,##0.00;(###,###,###,##0.00)",
                                       u"##,###,##0.00;(##,###,##0.00)", u"#,##0.00;(#,##0.00)"}) {
            for (const QStringView prefix : {u"", u"$ ", u"€"}) {
                for (const double value : values) {
                    SCOPED_TRACE(QStringLiteral("%1, mask \"%2\", prefix \"%3\", value %4")
                                     .arg(locale.name(), mask.toString(), prefix.toString())
                                     .arg(value, 0, 'g', 17)
                                     .toStdString());
                    ASSERT_EQ(formatGroupedCents(value, prefix).toStdString(),
                              (prefix.toString() + formatMask(value, mask)).toStdString());
                }
            }
        }
    }
}

// A shown total is taken to the cent before its section is chosen: a sum
// that is zero but for the last bits of its additions read "$ (0.00)".
TEST(NumbersTest, ShownTotalsAreRoundedToTheCentAndZeroHasNoSign)
{
    struct Case {
        double value;
        const char* shown;
    };
    const Case cases[] = {
        {0.30 - 0.10 - 0.20, "$ 0.00"},
        {-5.55e-17, "$ 0.00"},
        {-0.0, "$ 0.00"},
        {-0.004, "$ 0.00"},
        {0.004, "$ 0.00"},
        {-0.005, "$ (0.01)"},
        {0.005, "$ 0.01"},
        {-1234.567, "$ (1,234.57)"},
        {1234567.5, "$ 1,234,567.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(formatTotal(c.value, u"$ ").toStdString(), c.shown);
    }
    EXPECT_EQ(formatTotal(-0.001).toStdString(), "0.00");
}

// An open writes the amounts of every row through the plain-cents writer:
// it must give formatMask's text for the ungrouped two-decimal masks.
TEST(NumbersTest, PlainCentsWriterGivesTheMaskEnginesText)
{
    const std::vector<double> values = centsWriterValues();
    const QLocale locales[] = {QLocale::c(), QLocale(QStringLiteral("en_US")),
                               QLocale(QStringLiteral("de_DE"))};
    for (const QLocale& locale : locales) {
        const test::PinnedLocale pinned(locale);
        for (const QStringView mask :
             {u"###########0.00;-###########0.00", u"###0.00;-###0.00", u"0.00;-0.00"}) {
            for (const double value : values) {
                SCOPED_TRACE(QStringLiteral("%1, mask \"%2\", value %3")
                                 .arg(locale.name(), mask.toString())
                                 .arg(value, 0, 'g', 17)
                                 .toStdString());
                const PlainCents cents = plainCents(value);
                ASSERT_EQ(cents.text().toStdString(), formatMask(value, mask).toStdString());
                ASSERT_EQ(cents.view().toByteArray().toStdString(),
                          formatMask(value, mask).toStdString());
            }
        }
    }
}
