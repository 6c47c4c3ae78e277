#pragma once
// Amounts: the one format-mask engine and the two numeric readers.
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <array>
#include <initializer_list>
#include <optional>

namespace vostan {

// Formats value with a mask such as "###,###,###,##0.00;(###,###,###,##0.00)".
// "#" is an optional digit, "0" a required digit, "." the decimal point; a
// "," anywhere before the point groups the whole part by threes; ";"
// separates the positive, negative and zero sections.  "\" makes the next
// character plain ("\%" is a percent sign), an unescaped "%" is shown and
// scales the value by 100, and any other character is shown as it is.
// The section is chosen by the value before rounding: a negative value uses
// the negative section without a minus sign (-0.001 under "0.00;(0.00)" is
// "(0.00)"), or, with no negative section, the first one behind a "-"; the
// zero section serves only an exact 0.  Rounds half away from zero at the
// mask's last decimal place; digits to the left of the point are never cut.
// With no digit to show and no "0" before the point the whole part is empty
// (0.5 under "###.00" is ".50"); the point is shown only before decimals.
// The point and the separator are always "." and ",", whatever the locale.
// An empty mask gives plainText(value).
QString formatMask(double value, QStringView mask);

// prefix followed by the text formatMask gives under a grouped two-decimal
// mask with parentheses for a negative value ("#,##0.00;(#,##0.00)", however
// many "#" it has): "$ 1,234.50", "$ (0.25)".  The same digits and rounding,
// written without the mask engine's intermediate texts, for statements that
// show a hundred thousand amounts.
QString formatGroupedCents(double value, QStringView prefix = {});

// A total as every report and window shows it: currency followed by the
// value rounded to the cent in "###,###,###,##0.00;(###,###,###,##0.00)".
// The cent is taken before the section is chosen, so that a total that is
// zero but for the last bits of its additions shows "$ 0.00", never
// "$ (0.00)".
QString formatTotal(double value, QStringView currency = {});

// The text formatMask gives under a two-decimal mask without grouping and
// with a minus sign for a negative value ("###0.00;-###0.00", however many
// "#" it has): "1234.50", "-0.25".  As ASCII bytes on the stack, for the two
// amounts of every row an open reads.
struct PlainCents {
    std::array<char, 320> bytes; // a sign, 309 whole digits, the point, two decimals
    int size = 0;
    QByteArrayView view() const { return QByteArrayView(bytes.data(), size); }
    QString text() const;
};
PlainCents plainCents(double value);

// The plain numeric conversion: the number the text begins with (optional
// leading blanks and sign, digits, one ".", an exponent), 0 when the text
// does not begin with a number.  "1,234.50" reads as 1.
double plainValue(QStringView text);
// The same reading of a cell's UTF-8 bytes, without making a text of them.
double plainValue(QByteArrayView utf8);

// The locale-aware numeric conversion: reads grouped amounts, a leading
// currency symbol, and parentheses as a negative sign ("(1,234.50)" is
// -1234.5).  ok, when given, tells whether the whole text was a number; the
// result is 0 when it was not.  Text the locale does not read is tried once
// more in the form formatMask writes ("1,234.50"), whatever the locale.
double localeValue(QStringView text, bool* ok = nullptr);

// The reading of an amount a user types into a form, the one all entry
// forms share: ASCII digits with an optional sign ("-", "+") or
// parentheses, and a leading currency symbol; grouping marks only where the
// locale (or the form formatMask writes, "1,234.50") puts them, every three
// digits; rounded to cents (half away from zero), and at most 12 digits
// before the decimal mark after rounding (kLargestTypedAmount).  No value
// for anything else ("1,234.5.6", "abc", "1e-3", "1e308", other scripts'
// digits), nor for an empty text: whether an empty field is zero or empty
// is the form's to say.  A unit price or a quantity keeps a third decimal
// (decimals = 3).
std::optional<double> readTypedAmount(QStringView text, int decimals = 2);

// The largest typed amount, price or quantity, and the largest amount
// worked out of typed figures (a quantity times its price): what an amount
// in words and the forms' masks hold.
inline constexpr int kLargestTypedWholeDigits = 12;
inline constexpr double kLargestTypedAmount = 999999999999.99;
// Whether text is written as an amount whose value passes the largest.
bool typedAmountBeyond(QStringView text, int decimals = 2);
// Whether an amount worked out of typed figures stays within
// kLargestTypedAmount once rounded to cents.
bool withinTypedAmounts(double value);
// The message refusing what passes the largest amount: what (a sentence's
// subject, "The Credit") followed by the bound.
QString amountBeyondMessage(const QString& what);

// The message that refuses a typed amount, naming the field ("Check"); a
// long text is shown by its beginning.  One written as an amount but beyond
// the largest says so.
QString unreadableAmountMessage(const QString& field, const QString& typed, int decimals = 2);
// The line that goes with it where there is room: how to type an amount
// (a unit price keeps three decimals).
QString unreadableAmountAdvice(int decimals = 2);

// A form's typed amount and the caption of its field.
struct TypedAmountField {
    QString field;
    QString typed;
};
// The message refusing the first of the fields whose text does not read as
// an amount (readTypedAmount); empty when each reads or is empty.
QString typedAmountsProblem(std::initializer_list<TypedAmountField> fields);

// The one reading of a stored amount cell (the journals, the payroll
// journal, the records) and of a figure a form shows: the figure the text
// shows.  Plain numbers as the program writes them ("1234.50", "-12");
// then the form the masks write, whatever the locale: grouping by "," in
// threes and "." as the point ("1,234.50", "12.345" is 12.345), a leading
// "$" or the locale's currency symbol, parentheses or a minus as negative
// ("$ (1,234.50)" is -1234.5); then the locale's own form ("1.234,50" in
// German); anything else by its leading number ("12abc" is 12, "abc" 0).
// An empty cell and a negative zero ("-0.00") read as 0, never as -0.
double readAmount(QStringView text);
// The same reading of a cell's UTF-8 bytes, without making a text of them
// when they are a plain number.
double readAmount(QByteArrayView utf8);

// The plain number-to-text conversion without a mask: whole numbers below
// 10^15 as all their digits ("3786825600"), anything else with up to 15
// significant digits; no grouping, no trailing zeros ("12.5", "-3", "0.1").
QString plainText(double value);

// The number a reference (a check, invoice, folio, sheet or job number) is
// written in: the ASCII digits it begins with, after blanks ("1041A" and
// "1041.7" are 1041, "0099" is 99).  0 when it does not begin with a digit
// ("Dep", "-3", "A7") or when its number has more than
// kLongestReferenceDigits digits, so that the next number always fits its
// field.  Only digits count: "1e308" is 1, never a number of 309 digits.
inline constexpr int kLongestReferenceDigits = 9;
qint64 referenceNumber(QStringView reference);
// The reference after a highest referenceNumber: highest + 1, as digits.
QString referenceAfter(qint64 highest);

// Rounds to whole cents, half away from zero; used when totals are shown or
// posted, never on each addition.
double roundCents(double value);

} // namespace vostan
