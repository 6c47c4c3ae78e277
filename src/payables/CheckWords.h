#pragma once
// The amount of a check written out in words, as it goes on the check's
// words line: "One thousand two hundred thirty four and 56/100".
#include <QString>
#include <QStringView>

namespace vostan {

// The word of a single digit ("1" → "one"), of a number from ten to
// nineteen ("13" → "thirteen"), and of a tens digit ("4" → "forty"); any
// other text gives the empty word.
QString onesWord(QStringView digit);
QString teensWord(QStringView number);
QString tensWord(QStringView digit);

// The largest amount that gets words: a check of more than this carries
// the cents phrase only.
inline constexpr double kLargestSpelledAmount = 999999999999.99;

// The words line of an amount text as the bank journal holds it ("1234.56",
// "1,234.56", "$ 12.00").  The amount is read by its value, rounded to whole
// cents: the dollars in lower-case words with the first letter upper-cased,
// single blanks between words and no hyphens, then " and ", the two cent
// digits and "/100".  A zero dollar part reads "Zero"; a negative amount
// is written out by its size.  A text that is not an amount, or an amount
// beyond kLargestSpelledAmount, gives the empty text, so that no wrong
// words ever reach a check.
QString spellItOut(QStringView amount);

// Whether a check or paycheck may be printed for this amount text: an
// amount above zero that spellItOut writes out.  A zero, negative, empty
// or unreadable amount would print a check nobody can cash.
bool printableAmount(QStringView amount);

// The message that refuses to print a check of another amount.
QString unprintableAmountMessage();

} // namespace vostan
