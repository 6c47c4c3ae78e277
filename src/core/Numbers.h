#pragma once
// Amounts: the one format-mask engine and the two numeric readers.
#include <QString>
#include <QStringView>

namespace vostan {

// Formats value with a mask such as "###,###,###,##0.00;(###,###,###,##0.00)".
// "#" is an optional digit, "0" a required digit, "." the decimal point, ","
// grouping, ";" separates the positive, negative and zero sections; any other
// character (including "\" escapes, "%" and "(" ")") is literal, "%" scaling
// the value by 100.  A negative value with no negative section gets a "-".
// Rounds half away from zero at the mask's last decimal place.
QString formatMask(double value, QStringView mask);

// The plain numeric conversion: the number the text begins with (optional
// leading blanks and sign, digits, one ".", an exponent), 0 when the text
// does not begin with a number.  "1,234.50" reads as 1.
double plainValue(QStringView text);

// The locale-aware numeric conversion: reads grouped amounts, a leading
// currency symbol, and parentheses as a negative sign ("(1,234.50)" is
// -1234.5).  ok, when given, tells whether the whole text was a number; the
// result is 0 when it was not.
double localeValue(QStringView text, bool* ok = nullptr);

// The plain number-to-text conversion without a mask: up to 15 significant
// digits, no grouping, no trailing zeros ("12.5", "-3", "0.1").
QString plainText(double value);

// Rounds to whole cents, half away from zero; used when totals are shown or
// posted, never on each addition.
double roundCents(double value);

} // namespace vostan
