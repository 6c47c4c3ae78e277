/*
 * Pins down how an amount becomes the words on a check and which amounts count as printable. A
 * table of amounts runs through spellItOut and each result is compared whole, while the
 * single-word lookups and printableAmount are called directly. Refusal has two forms: spellItOut
 * and the lookups return empty text, and printableAmount returns false. The tests share no state,
 * so they can run in any order.
 */
#include "payables/CheckWords.h"

#include <gtest/gtest.h>

using namespace vostan;

namespace {

struct WordsCase {
    const char* amount;
    const char* words;
};

class SpellItOut : public ::testing::TestWithParam<WordsCase> {};

TEST_P(SpellItOut, WritesTheAmountInWords)
{
    // toStdString turns a null and an empty QString alike into "", so the cases expecting ""
    // accept either.
    const WordsCase& c = GetParam();
    EXPECT_EQ(spellItOut(QString::fromUtf8(c.amount)).toStdString(), std::string(c.words))
        << "amount " << c.amount;
}

// Cents are rounded, not cut: 12.345 gives 35/100, and 4.995 carries into the dollars as five.
// 0.29 guards against binary fractions, since 0.29 * 100 falls just under 29 and truncating it
// would print 28. Text after the number voids the whole amount, so "12 dollars" is not read as
// twelve.
INSTANTIATE_TEST_SUITE_P(
    Amounts, SpellItOut,
    ::testing::Values(
        // ones, teens, tens and their cents
        WordsCase{"5.00", "Five and 00/100"}, WordsCase{"12.34", "Twelve and 34/100"},
        WordsCase{"10.00", "Ten and 00/100"}, WordsCase{"19.01", "Nineteen and 01/100"},
        WordsCase{"21.05", "Twenty one and 05/100"}, WordsCase{"20.00", "Twenty and 00/100"},
        WordsCase{"99.99", "Ninety nine and 99/100"},
        // zero places leave no doubled blanks
        WordsCase{"100.00", "One hundred and 00/100"},
        WordsCase{"105.00", "One hundred five and 00/100"},
        WordsCase{"110.00", "One hundred ten and 00/100"},
        WordsCase{"115.00", "One hundred fifteen and 00/100"},
        WordsCase{"120.00", "One hundred twenty and 00/100"},
        // thousands
        WordsCase{"1000.00", "One thousand and 00/100"},
        WordsCase{"1005.00", "One thousand five and 00/100"},
        WordsCase{"1010.00", "One thousand ten and 00/100"},
        WordsCase{"1100.00", "One thousand one hundred and 00/100"},
        WordsCase{"1234.56", "One thousand two hundred thirty four and 56/100"},
        WordsCase{"9999.99", "Nine thousand nine hundred ninety nine and 99/100"},
        WordsCase{"12345.67", "Twelve thousand three hundred forty five and 67/100"},
        WordsCase{"1,500.00", "One thousand five hundred and 00/100"},
        WordsCase{"100000.00", "One hundred thousand and 00/100"},
        WordsCase{"999,999.00",
                  "Nine hundred ninety nine thousand nine hundred ninety nine and 00/100"},
        // millions and billions, up to the largest amount written out
        WordsCase{"1000000.00", "One million and 00/100"},
        WordsCase{"2,000,013.40", "Two million thirteen and 40/100"},
        WordsCase{"7654321.09",
                  "Seven million six hundred fifty four thousand three hundred twenty one "
                  "and 09/100"},
        WordsCase{"1000000000.00", "One billion and 00/100"},
        WordsCase{"999999999999.99",
                  "Nine hundred ninety nine billion nine hundred ninety nine million nine "
                  "hundred ninety nine thousand nine hundred ninety nine and 99/100"},
        // cents: zero dollars, missing digits, rounding to whole cents
        WordsCase{"0.50", "Zero and 50/100"}, WordsCase{".50", "Zero and 50/100"},
        WordsCase{"0.00", "Zero and 00/100"}, WordsCase{"12.5", "Twelve and 50/100"},
        WordsCase{"12", "Twelve and 00/100"}, WordsCase{"12.345", "Twelve and 35/100"},
        WordsCase{"0.29", "Zero and 29/100"}, WordsCase{"4.995", "Five and 00/100"},
        // signs and symbols
        WordsCase{"-5.00", "Five and 00/100"}, WordsCase{"$12.00", "Twelve and 00/100"},
        // nothing that could put wrong words on a check
        WordsCase{"", ""}, WordsCase{"ATM", ""}, WordsCase{"12 dollars", ""},
        WordsCase{"1000000000000.00", ""}));

TEST(CheckWordTables, LookUpWholeTextsOnly)
{
    // The lookups return lower case; the capital at the start of a finished amount is not theirs.
    // Zero has no word here, though spellItOut writes "Zero" when there are no dollars.
    EXPECT_EQ(onesWord(u"7"), QStringLiteral("seven"));
    EXPECT_EQ(onesWord(u"0"), QString());
    EXPECT_EQ(onesWord(u"77"), QString());
    EXPECT_EQ(teensWord(u"13"), QStringLiteral("thirteen"));
    EXPECT_EQ(teensWord(u"10"), QStringLiteral("ten"));
    // teensWord takes both digits, so 23 must not match on its final 3.
    EXPECT_EQ(teensWord(u"23"), QString());
    // tensWord takes the tens digit alone: "4" stands for forty.
    EXPECT_EQ(tensWord(u"4"), QStringLiteral("forty"));
    EXPECT_EQ(tensWord(u"0"), QString());
    EXPECT_EQ(tensWord(u"x"), QString());
}

} // namespace

TEST(CheckWords, OnlyAmountsAboveZeroArePrintable)
{
    for (const char* amount : {"0.01", "1,234.56", "$ 12.00", "999,999,999.99"})
        EXPECT_TRUE(printableAmount(QString::fromUtf8(amount))) << amount;
    // Having words is not enough to be printable: spellItOut drops the sign of -5.00 and spells
    // out 0.00, yet both are refused here. 0.004 is above zero as typed but comes to 0.00 in whole
    // cents.
    for (const char* amount : {"", "0.00", "0.004", "-5.00", "(12.50)", "abc"})
        EXPECT_FALSE(printableAmount(QString::fromUtf8(amount))) << amount;
}
