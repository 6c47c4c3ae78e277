/*
 * Turns the text of an amount into the words line of a check, and tells whether an amount may be
 * printed. spellItOut reads the text by its value, counts whole cents, cuts the dollars into
 * groups of three digits and lets spellHundreds append each group's words to one list, joined at
 * the end. The single-word functions look digits up in the same tables but take no part in that
 * path.
 */
#include "payables/CheckWords.h"

#include "core/Numbers.h"

#include <QStringList>
#include <cmath>

namespace vostan {

namespace {

const char* const kOnes[] = {"",     "one", "two",   "three", "four",
                             "five", "six", "seven", "eight", "nine"};
const char* const kTeens[] = {"ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                              "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
const char* const kTens[] = {"",      "ten",   "twenty",  "thirty", "forty",
                             "fifty", "sixty", "seventy", "eighty", "ninety"};

int singleDigit(QStringView text)
{
    // isDigit also accepts the decimal digits of other scripts, which lie above '9'; letting them
    // through would give an index outside the tables.
    if (text.size() != 1 || !text.at(0).isDigit() || text.at(0) > QLatin1Char('9'))
        return -1;
    return text.at(0).unicode() - '0';
}

// Words of 1 to 999, appended to words; nothing for 0.
void spellHundreds(int value, QStringList& words)
{
    const int hundreds = value / 100;
    const int rest = value % 100;
    if (hundreds > 0) {
        words << QString::fromLatin1(kOnes[hundreds]) << QStringLiteral("hundred");
    }
    // Ten to nineteen are one word, so 213 gives "two hundred thirteen" and returns before tens
    // and ones are looked at.
    if (rest >= 10 && rest <= 19) {
        words << QString::fromLatin1(kTeens[rest - 10]);
        return;
    }
    if (rest / 10 > 0)
        words << QString::fromLatin1(kTens[rest / 10]);
    if (rest % 10 > 0)
        words << QString::fromLatin1(kOnes[rest % 10]);
}

} // namespace

QString onesWord(QStringView digit)
{
    const int value = singleDigit(digit);
    return value > 0 ? QString::fromLatin1(kOnes[value]) : QString();
}

QString teensWord(QStringView number)
{
    if (number.size() != 2 || number.at(0) != QLatin1Char('1'))
        return {};
    const int value = singleDigit(number.sliced(1));
    return value >= 0 ? QString::fromLatin1(kTeens[value]) : QString();
}

QString tensWord(QStringView digit)
{
    const int value = singleDigit(digit);
    return value > 0 ? QString::fromLatin1(kTens[value]) : QString();
}

QString spellItOut(QStringView amount)
{
    bool ok = false;
    const double value = localeValue(amount.trimmed(), &ok);
    if (!ok || !std::isfinite(value) || std::fabs(value) > kLargestSpelledAmount)
        return {};
    // Whole cents, counted as an integer so that no digit is lost to
    // floating point ("0.29" is 29 cents, not 28).
    const qint64 cents = std::llround(std::fabs(roundCents(value)) * 100.0);
    qint64 dollars = cents / 100;

    QStringList words;
    if (dollars == 0) {
        words << QStringLiteral("zero");
    } else {
        static const char* const kScales[] = {"billion", "million", "thousand", ""};
        static const qint64 kSizes[] = {1000000000LL, 1000000LL, 1000LL, 1LL};
        for (int k = 0; k < 4; ++k) {
            // The limit checked above keeps the first group at 999 or less, so the word tables are
            // not overrun. For 1234 dollars the first two groups are 0 and skipped, the third
            // gives "one thousand" and leaves 234 for the last.
            const int group = static_cast<int>(dollars / kSizes[k]);
            dollars %= kSizes[k];
            if (group == 0)
                continue;
            spellHundreds(group, words);
            if (kScales[k][0] != '\0')
                words << QString::fromLatin1(kScales[k]);
        }
    }
    QString text = words.join(QLatin1Char(' '));
    text[0] = text.at(0).toUpper();
    // The cents are padded to two digits: 5 cents reads 05/100.
    return text + QStringLiteral(" and %1/100").arg(cents % 100, 2, 10, QLatin1Char('0'));
}

bool printableAmount(QStringView amount)
{
    bool ok = false;
    const double value = localeValue(amount.trimmed(), &ok);
    // Zero is tested after rounding, so 0.004 is refused.
    return ok && std::isfinite(value) && roundCents(value) > 0 && value <= kLargestSpelledAmount;
}

QString unprintableAmountMessage()
{
    return QStringLiteral("A check can be printed only for an amount above zero.");
}

} // namespace vostan
