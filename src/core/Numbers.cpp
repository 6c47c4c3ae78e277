#include "core/Numbers.h"

#include "core/Text.h"

#include <QHash>
#include <QLocale>
#include <QStringList>

#include <optional>
#include <utility>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

namespace vostan {

namespace {

// The decimal digits of a non-negative value rounded to a number of decimals.
// intDigits has no leading zeros (empty when the whole part is 0); fraction
// holds exactly `decimals` digits.
struct RoundedDigits {
    QString intDigits;
    QString fraction;
};

// Amounts reach us as doubles that are often a hair off their decimal value
// (2.675 is stored as 2.67499999...; a sum of cents can land one unit in the
// last place either side of the true total).  Reading the value at 15
// significant digits first gives back the decimal the user meant, and that
// decimal is then rounded half away from zero, as a person would.
RoundedDigits roundDecimal(double magnitude, int decimals)
{
    // "d.dddddddddddddde±x": 15 significant digits and the decimal exponent.
    char buffer[32];
    const std::to_chars_result written =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 14);
    const std::string_view sci(buffer, written.ptr - buffer);
    const std::size_t ePos = sci.find('e');
    QString digits =
        QString::fromLatin1(sci.substr(0, 1)) + QString::fromLatin1(sci.substr(2, ePos - 2));
    int exponent = 0;
    std::from_chars(sci.data() + ePos + (sci[ePos + 1] == '+' ? 2 : 1), sci.data() + sci.size(),
                    exponent);

    int intLen = exponent + 1;
    if (magnitude == 0.0)
        intLen = 1;
    if (intLen < 0) {
        digits.prepend(QString(-intLen, u'0'));
        intLen = 0;
    }
    const qsizetype cut = intLen + decimals;
    if (digits.size() < cut + 1)
        digits.append(QString(cut + 1 - digits.size(), u'0'));

    const bool roundUp = digits.at(cut) >= u'5';
    digits.truncate(cut);
    if (roundUp) {
        qsizetype i = digits.size() - 1;
        for (; i >= 0; --i) {
            if (digits.at(i) == u'9') {
                digits[i] = u'0';
            } else {
                digits[i] = QChar(digits.at(i).unicode() + 1);
                break;
            }
        }
        if (i < 0) {
            digits.prepend(u'1');
            ++intLen;
        }
    }

    RoundedDigits result;
    result.intDigits = digits.left(intLen);
    result.fraction = digits.mid(intLen);
    qsizetype firstNonZero = 0;
    while (firstNonZero < result.intDigits.size() && result.intDigits.at(firstNonZero) == u'0')
        ++firstNonZero;
    result.intDigits.remove(0, firstNonZero);
    return result;
}

// One section of a mask, split into what comes before, between and after
// its digit placeholders.
struct Token {
    enum Kind { IntDigit, DecimalPoint, FracDigit, Literal } kind;
    QString text; // the literal, or "0" / "#" for a placeholder
};

struct Section {
    QList<Token> tokens;
    bool grouping = false;
    int percentCount = 0;
    int intPlaceholders = 0;
    int intRequired = 0; // placeholders from the first "0" to the point
    int fracPlaceholders = 0;
    int fracRequired = 0; // placeholders up to the last "0" after the point
};

QStringList splitSections(QStringView mask)
{
    QStringList sections;
    QString current;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        if (c == u'\\' && i + 1 < mask.size()) {
            current.append(c);
            current.append(mask.at(++i));
        } else if (c == u';') {
            sections.append(current);
            current.clear();
        } else {
            current.append(c);
        }
    }
    sections.append(current);
    return sections;
}

Section parseSection(QStringView text)
{
    Section section;
    bool afterPoint = false;
    int firstZero = -1;
    auto addLiteral = [&section](QChar c) {
        if (!section.tokens.isEmpty() && section.tokens.last().kind == Token::Literal)
            section.tokens.last().text.append(c);
        else
            section.tokens.append({Token::Literal, QString(c)});
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\\') {
            if (i + 1 < text.size())
                addLiteral(text.at(++i));
        } else if (c == u'0' || c == u'#') {
            if (afterPoint) {
                ++section.fracPlaceholders;
                if (c == u'0')
                    section.fracRequired = section.fracPlaceholders;
                section.tokens.append({Token::FracDigit, QString(c)});
            } else {
                if (c == u'0' && firstZero < 0)
                    firstZero = section.intPlaceholders;
                ++section.intPlaceholders;
                section.tokens.append({Token::IntDigit, QString(c)});
            }
        } else if (c == u'.' && !afterPoint) {
            afterPoint = true;
            section.tokens.append({Token::DecimalPoint, QString()});
        } else if (c == u',' && !afterPoint) {
            section.grouping = true;
        } else {
            if (c == u'%')
                ++section.percentCount;
            addLiteral(c);
        }
    }
    if (firstZero >= 0)
        section.intRequired = section.intPlaceholders - firstZero;
    return section;
}

QString renderSection(const Section& section, double magnitude)
{
    for (int i = 0; i < section.percentCount; ++i)
        magnitude *= 100.0;

    const RoundedDigits rounded = roundDecimal(magnitude, section.fracPlaceholders);
    QString intText = rounded.intDigits;
    if (intText.size() < section.intRequired)
        intText.prepend(QString(section.intRequired - intText.size(), u'0'));
    QString fraction = rounded.fraction;
    while (fraction.size() > section.fracRequired && fraction.endsWith(u'0'))
        fraction.chop(1);

    QString out;
    // Integer digits are dealt to the placeholders from the right; the first
    // placeholder takes every digit the mask has no room for.
    qsizetype nextDigit = 0;
    int placeholdersLeft = section.intPlaceholders;
    auto emitDigits = [&](qsizetype count) {
        for (qsizetype k = 0; k < count; ++k) {
            out.append(intText.at(nextDigit++));
            const qsizetype remaining = intText.size() - nextDigit;
            if (section.grouping && remaining > 0 && remaining % 3 == 0)
                out.append(u',');
        }
    };
    qsizetype fracIndex = 0;
    for (const Token& token : section.tokens) {
        switch (token.kind) {
        case Token::Literal:
            out.append(token.text);
            break;
        case Token::IntDigit: {
            const qsizetype unplaced = intText.size() - nextDigit;
            if (placeholdersLeft == section.intPlaceholders)
                emitDigits(qMax<qsizetype>(0, unplaced - (placeholdersLeft - 1)));
            else if (unplaced >= placeholdersLeft)
                emitDigits(1);
            --placeholdersLeft;
            break;
        }
        case Token::DecimalPoint:
            if (section.intPlaceholders == 0) // ".00": the whole part still shows
                emitDigits(intText.size());
            if (!fraction.isEmpty())
                out.append(u'.');
            break;
        case Token::FracDigit:
            if (fracIndex < fraction.size())
                out.append(fraction.at(fracIndex++));
            break;
        }
    }
    return out;
}

// A parsed mask: its positive, negative and zero sections (the last two
// absent when the mask has none, or an empty one).
struct ParsedMask {
    Section positive;
    std::optional<Section> negative;
    std::optional<Section> zero;
};

ParsedMask parseMask(QStringView mask)
{
    const QStringList sections = splitSections(mask);
    ParsedMask parsed{parseSection(sections.at(0)), std::nullopt, std::nullopt};
    if (sections.size() > 1 && !sections.at(1).isEmpty())
        parsed.negative = parseSection(sections.at(1));
    if (sections.size() > 2 && !sections.at(2).isEmpty())
        parsed.zero = parseSection(sections.at(2));
    return parsed;
}

// Loading a ledger formats two amounts per journal row with the same few
// masks, so each mask is parsed once per thread.
const ParsedMask& cachedMask(QStringView mask)
{
    thread_local QHash<QString, ParsedMask> cache;
    const QString key = mask.toString();
    auto found = cache.constFind(key);
    if (found == cache.constEnd()) {
        if (cache.size() >= 256)
            cache.clear();
        found = cache.insert(key, parseMask(mask));
    }
    return *found;
}

} // namespace

QString formatMask(double value, QStringView mask)
{
    if (!std::isfinite(value))
        value = 0.0;
    if (mask.isEmpty())
        return plainText(value);

    const ParsedMask& parsed = cachedMask(mask);
    // The section is chosen by the value as it is, before rounding: a sum
    // that is a hair below zero shows as "(0.00)", not "0.00".
    if (value < 0.0) {
        if (parsed.negative)
            return renderSection(*parsed.negative, -value);
        return u'-' + renderSection(parsed.positive, -value);
    }
    if (value == 0.0 && parsed.zero)
        return renderSection(*parsed.zero, 0.0);
    return renderSection(parsed.positive, std::fabs(value));
}

namespace {

// An amount's digits rounded half away from zero at the second decimal, as
// formatMask's two-decimal masks show them: digits[whole, wholeEnd) the
// whole part without leading zeros (at least "0"), digits[wholeEnd, end)
// the two decimals.
struct CentsDigits {
    std::array<char, 400> digits;
    int whole = 0;
    int wholeEnd = 0;
    int end = 0;
    bool negative = false;
};

CentsDigits centsDigits(double value)
{
    CentsDigits result;
    std::array<char, 400>& digits = result.digits;
    if (!std::isfinite(value))
        value = 0.0;
    // As formatMask: the section is chosen by the value before rounding.
    const bool negative = value < 0.0;
    const double magnitude = std::fabs(value);

    // The value read at 15 significant digits, as roundDecimal reads it.
    char sci[32];
    const std::to_chars_result written =
        std::to_chars(sci, sci + sizeof sci, magnitude, std::chars_format::scientific, 14);
    const char* ePos = std::find(sci, written.ptr, 'e');
    int exponent = 0;
    std::from_chars(ePos + (ePos[1] == '+' ? 2 : 1), written.ptr, exponent);

    // Leading zeros for a value below 1, the 15 digits, zeros up to the
    // digit after the second decimal; the largest double has 309 whole digits.
    constexpr int kDecimals = 2;
    int intLen = magnitude == 0.0 ? 1 : exponent + 1;
    int size = 0;
    if (intLen < 0) {
        size = -intLen;
        std::fill_n(digits.begin(), size, '0');
        intLen = 0;
    }
    digits[size++] = sci[0];
    for (const char* c = sci + 2; c < ePos; ++c)
        digits[size++] = *c;
    const int cut = intLen + kDecimals;
    while (size < cut + 1)
        digits[size++] = '0';

    // Half away from zero at the second decimal.
    int first = 1; // digits[0] is kept free for a carry out of the top digit
    std::copy_backward(digits.begin(), digits.begin() + size, digits.begin() + size + 1);
    const bool roundUp = digits[first + cut] >= '5';
    int end = first + cut;
    if (roundUp) {
        int i = end - 1;
        for (; i >= first; --i) {
            if (digits[i] == '9') {
                digits[i] = '0';
            } else {
                ++digits[i];
                break;
            }
        }
        if (i < first) {
            digits[--first] = '1';
            ++intLen;
        }
    }
    // The whole part without leading zeros, and at least the one required 0.
    int whole = first;
    const int wholeEnd = first + intLen;
    while (whole < wholeEnd && digits[whole] == '0')
        ++whole;
    if (whole == wholeEnd)
        --whole;
    if (whole < first) { // no whole digit at all: the required 0
        whole = first - 1;
        digits[whole] = '0';
    }

    result.negative = negative;
    result.whole = whole;
    result.wholeEnd = wholeEnd;
    result.end = end;
    return result;
}

} // namespace

QString formatGroupedCents(double value, QStringView prefix)
{
    const CentsDigits cents = centsDigits(value);
    const auto& digits = cents.digits;
    const bool negative = cents.negative;
    const int whole = cents.whole, wholeEnd = cents.wholeEnd, end = cents.end;
    constexpr int kDecimals = 2;
    const int wholeDigits = wholeEnd - whole;
    QString out(prefix.size() + (negative ? 2 : 0) + wholeDigits + (wholeDigits - 1) / 3 + 1 +
                    kDecimals,
                Qt::Uninitialized);
    QChar* o = out.data();
    for (const QChar c : prefix)
        *o++ = c;
    if (negative)
        *o++ = u'(';
    for (int i = whole; i < wholeEnd; ++i) {
        *o++ = QLatin1Char(digits[i]);
        const int remaining = wholeEnd - i - 1;
        if (remaining > 0 && remaining % 3 == 0)
            *o++ = u',';
    }
    *o++ = u'.';
    for (int i = wholeEnd; i < end; ++i)
        *o++ = QLatin1Char(digits[i]);
    if (negative)
        *o++ = u')';
    return out;
}

QString formatTotal(double value, QStringView currency)
{
    double cents = roundCents(value);
    if (cents == 0.0)
        cents = 0.0; // a negative zero shows no sign either
    return formatGroupedCents(cents, currency);
}

PlainCents plainCents(double value)
{
    const CentsDigits cents = centsDigits(value);
    PlainCents out;
    char* o = out.bytes.data();
    if (cents.negative)
        *o++ = '-';
    o = std::copy(cents.digits.begin() + cents.whole, cents.digits.begin() + cents.wholeEnd, o);
    *o++ = '.';
    o = std::copy(cents.digits.begin() + cents.wholeEnd, cents.digits.begin() + cents.end, o);
    out.size = static_cast<int>(o - out.bytes.data());
    return out;
}

QString PlainCents::text() const
{
    return QString::fromLatin1(view());
}

namespace {

// Bytes of a journal cell seen as characters: every byte of a multi-byte
// character is at least 0x80, so none reads as a digit, sign or point.
class ByteText {
public:
    explicit ByteText(QByteArrayView bytes) : m_bytes(bytes) {}
    qsizetype size() const { return m_bytes.size(); }
    QChar at(qsizetype i) const { return QChar(static_cast<uchar>(m_bytes[i])); }
    QString sliced(qsizetype from, qsizetype n) const
    {
        return QString::fromLatin1(m_bytes.sliced(from, n));
    }

private:
    QByteArrayView m_bytes;
};

// The plain reading, over a QStringView or a cell's bytes: journal cells are
// read straight from their packed UTF-8 by the reports.
template <typename Text> double plainValueOf(const Text& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text.at(i) == u' ' || text.at(i) == u'\t'))
        ++i;
    const qsizetype start = i;
    if (i < n && (text.at(i) == u'+' || text.at(i) == u'-'))
        ++i;
    qsizetype mantissaDigits = 0;
    while (i < n && text.at(i) >= u'0' && text.at(i) <= u'9') {
        ++i;
        ++mantissaDigits;
    }
    if (i < n && text.at(i) == u'.') {
        ++i;
        while (i < n && text.at(i) >= u'0' && text.at(i) <= u'9') {
            ++i;
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0)
        return 0.0;
    const qsizetype mantissaEnd = i;
    // An exponent counts only when at least one digit follows it: "12e" is 12.
    if (i < n && (text.at(i) == u'e' || text.at(i) == u'E')) {
        qsizetype j = i + 1;
        if (j < n && (text.at(j) == u'+' || text.at(j) == u'-'))
            ++j;
        const qsizetype expStart = j;
        while (j < n && text.at(j) >= u'0' && text.at(j) <= u'9')
            ++j;
        if (j > expStart)
            i = j;
    }
    // Amounts as the journals hold them ("1234.50", "-12") are read without
    // the locale: up to 15 digits make an exact whole number, and dividing it
    // by the exact power of ten rounds once, to the same double the decimal
    // reading gives.  Reports read every amount of a million-row ledger.
    if (i == mantissaEnd && mantissaDigits <= 15) {
        qint64 whole = 0;
        int decimals = 0;
        bool afterPoint = false;
        for (qsizetype k = start; k < i; ++k) {
            const QChar c = text.at(k);
            if (c == u'.') {
                afterPoint = true;
            } else if (c >= u'0' && c <= u'9') {
                whole = whole * 10 + (c.unicode() - u'0');
                if (afterPoint)
                    ++decimals;
            }
        }
        static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        const double value = static_cast<double>(whole) / kPowers[decimals];
        return text.at(start) == u'-' ? -value : value;
    }
    bool ok = false;
    const double value = QLocale::c().toDouble(text.sliced(start, i - start), &ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

} // namespace

double plainValue(QStringView text)
{
    return plainValueOf(text);
}

double plainValue(QByteArrayView utf8)
{
    return plainValueOf(ByteText(utf8));
}

namespace {

bool startsWithSign(QStringView text)
{
    return text.startsWith(u'-') || text.startsWith(u'+');
}

// Reads a bare number (no sign, no currency) in the locale, falling back to
// the form our own masks write ("1,234.50"), which is what the ledger holds
// whatever the locale.
std::optional<double> bareNumber(QStringView text)
{
    if (text.isEmpty() || startsWithSign(text))
        return std::nullopt;
    for (const QLocale& locale : {QLocale(), QLocale::c()}) {
        bool ok = false;
        const double value = locale.toDouble(text, &ok);
        if (ok && std::isfinite(value))
            return value;
    }
    return std::nullopt;
}

// An amount's text without its frame: the currency symbol and the sign or
// parentheses, in either order ("$ (1.00)", "($1.00)", "-$1.00", "$-1.00").
// A "+" sign is taken only when plus is true.
struct FramedAmount {
    QStringView body;
    bool negative = false;
};

FramedAmount unframedAmount(QStringView text, bool plus)
{
    const QString symbol = QLocale().currencySymbol();
    FramedAmount framed{text.trimmed()};
    QStringView& rest = framed.body;
    auto takeCurrency = [&rest, &symbol]() {
        if (!symbol.isEmpty() && rest.startsWith(symbol)) {
            rest = rest.sliced(symbol.size()).trimmed();
            return true;
        }
        return false;
    };
    const bool hadCurrency = takeCurrency();
    if (rest.size() >= 2 && rest.startsWith(u'(') && rest.endsWith(u')')) {
        framed.negative = true;
        rest = rest.sliced(1, rest.size() - 2).trimmed();
    } else if (rest.startsWith(u'-') || (plus && rest.startsWith(u'+'))) {
        framed.negative = rest.startsWith(u'-');
        rest = rest.sliced(1).trimmed();
    }
    if (!hadCurrency)
        takeCurrency();
    return framed;
}

} // namespace

double localeValue(QStringView text, bool* ok)
{
    if (ok)
        *ok = false;
    const FramedAmount framed = unframedAmount(text, false);
    const QStringView rest = framed.body;
    const bool negative = framed.negative;

    const std::optional<double> value = bareNumber(rest);
    if (!value)
        return 0.0;
    if (ok)
        *ok = true;
    return negative ? -*value : *value;
}

namespace {

// The digits of an amount's body with the given marks: whole part and
// decimals, or no value when the body does not read.
std::optional<std::pair<QString, QString>> amountDigits(QStringView body, QStringView group,
                                                        QStringView point)
{
    auto allDigits = [](QStringView part) {
        for (QChar c : part)
            if (c < u'0' || c > u'9')
                return false;
        return true;
    };
    QStringView whole = body;
    QStringView decimals;
    const qsizetype at = body.indexOf(point);
    if (at >= 0) {
        whole = body.first(at);
        decimals = body.sliced(at + point.size());
        if (!allDigits(decimals))
            return std::nullopt;
    }
    QString digits;
    if (!group.isEmpty() && whole.contains(group)) {
        const QList<QStringView> parts = whole.split(group);
        for (qsizetype i = 0; i < parts.size(); ++i) {
            const QStringView part = parts.at(i);
            const bool sized = i == 0 ? part.size() >= 1 && part.size() <= 3 : part.size() == 3;
            if (!sized || !allDigits(part))
                return std::nullopt;
            digits += part;
        }
    } else {
        if (!allDigits(whole))
            return std::nullopt;
        digits = whole.toString();
    }
    if (digits.isEmpty() && decimals.isEmpty())
        return std::nullopt;
    return std::make_pair(digits, decimals.toString());
}

} // namespace

namespace {

// A typed amount read without its bound on magnitude: the value, or no
// value when the text is not written as an amount; beyond tells whether
// the value passes the largest amount the books hold.
struct TypedReading {
    std::optional<double> value;
    bool beyond = false;
};

TypedReading readTypedDigits(QStringView text, int decimals)
{
    const QLocale locale;
    const FramedAmount framed = unframedAmount(text, true);
    const QStringView rest = framed.body;
    const bool negative = framed.negative;

    std::optional<std::pair<QString, QString>> digits =
        amountDigits(rest, locale.groupSeparator(), locale.decimalPoint());
    if (!digits)
        digits = amountDigits(rest, u",", u".");
    if (!digits)
        return {};
    const int places = std::clamp(decimals, 0, 3);
    // Rounded half away from zero on the typed digits themselves, so no
    // binary fraction moves a half the wrong way.
    QString kept = digits->first + digits->second.left(places).leftJustified(places, u'0');
    if (digits->second.size() > places && digits->second.at(places) >= u'5') {
        qsizetype i = kept.size() - 1;
        for (; i >= 0 && kept.at(i) == u'9'; --i)
            kept[i] = u'0';
        if (i >= 0)
            kept[i] = QChar(kept.at(i).unicode() + 1);
        else
            kept.prepend(u'1');
    }
    QString whole = kept.first(kept.size() - places);
    while (whole.startsWith(u'0'))
        whole.remove(0, 1);
    // Twelve digits before the mark: what an amount in words and the
    // forms' masks hold, and few enough that the third decimal of a price
    // survives a double.
    if (whole.size() > kLargestTypedWholeDigits)
        return {std::nullopt, true};
    const double value = QLocale::c().toDouble((whole.isEmpty() ? QStringLiteral("0") : whole) +
                                               u'.' + kept.last(places) + u'0');
    return {negative && value != 0.0 ? -value : value, false};
}

} // namespace

std::optional<double> readTypedAmount(QStringView text, int decimals)
{
    return readTypedDigits(text, decimals).value;
}

bool typedAmountBeyond(QStringView text, int decimals)
{
    return readTypedDigits(text, decimals).beyond;
}

bool withinTypedAmounts(double value)
{
    return std::isfinite(value) && std::fabs(roundCents(value)) <= kLargestTypedAmount;
}

QString amountBeyondMessage(const QString& what)
{
    return QStringLiteral("%1 is more than 999,999,999,999.99, the largest amount the books hold.")
        .arg(what);
}

QString unreadableAmountMessage(const QString& field, const QString& typed, int decimals)
{
    // "The Amount "abc"", never "The Amount amount "abc"".
    const QString named =
        field.endsWith(u"amount", Qt::CaseInsensitive) ? field : field + QStringLiteral(" amount");
    const QString quoted = QStringLiteral("The %1 \"%2\"").arg(named, shownTyped(typed));
    if (typedAmountBeyond(typed, decimals))
        return amountBeyondMessage(quoted);
    return QStringLiteral("%1 is not an amount.").arg(quoted);
}

QString unreadableAmountAdvice(int decimals)
{
    return decimals == 3 ? QStringLiteral("Type an amount such as 1,234.125 or (12.50).")
                         : QStringLiteral("Type an amount such as 1,234.50 or (12.50).");
}

QString typedAmountsProblem(std::initializer_list<TypedAmountField> fields)
{
    for (const TypedAmountField& amount : fields) {
        if (!amount.typed.isEmpty() && !readTypedAmount(amount.typed))
            return unreadableAmountMessage(amount.field, amount.typed);
    }
    return {};
}

namespace {

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// A cell as the program writes it: optional leading blanks, an optional
// minus, up to 15 digits with at most one point, nothing after them.  Read
// in one pass, without the locale: the digits make an exact whole number
// and dividing it by the exact power of ten rounds once, to the double the
// decimal reading gives.  No value for anything else.
template <typename Text> std::optional<double> plainCell(const Text& text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && text.at(i) == u' ')
        ++i;
    const bool negative = i < n && text.at(i) == u'-';
    if (negative)
        ++i;
    qint64 whole = 0;
    int digits = 0;
    int decimals = 0;
    bool point = false;
    for (; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c >= u'0' && c <= u'9') {
            if (++digits > 15)
                return std::nullopt;
            whole = whole * 10 + (c - u'0');
            decimals += point ? 1 : 0;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0)
        return n == 0 ? std::optional<double>(0.0) : std::nullopt;
    // Zero is never negative: "-0.00" must not show as "(0.00)".
    if (whole == 0)
        return 0.0;
    const double value = static_cast<double>(whole) / kPowersOfTen[decimals];
    return negative ? -value : value;
}

// The body of an amount in the form the masks write: digits grouped by ","
// in threes (or not grouped), then "." and decimals.  The number without
// its grouping, or nothing when the body is in another form.
std::optional<QString> maskFormBody(QStringView body)
{
    const std::optional<std::pair<QString, QString>> digits = amountDigits(body, u",", u".");
    if (!digits)
        return std::nullopt;
    QString number = digits->first;
    if (body.contains(u'.')) {
        number += u'.';
        number += digits->second;
    }
    return number;
}

// An amount's text without its frame: "$" or the locale's currency symbol,
// and parentheses or a minus, in either order ("$ (1.00)", "($1.00)",
// "-$1.00", "$-1.00").
FramedAmount storedFrame(QStringView text)
{
    FramedAmount framed{text.trimmed()};
    QStringView& rest = framed.body;
    const auto takeCurrency = [&rest]() {
        if (rest.startsWith(u'$')) {
            rest = rest.sliced(1).trimmed();
            return true;
        }
        // A digit, a sign or a bracket begins no currency symbol: the
        // locale is asked only for what else a text begins with.
        const QChar first = rest.isEmpty() ? QChar() : rest.front();
        if (first.isNull() || first.isDigit() || first == u'(' || first == u'-' || first == u'.')
            return false;
        const QString symbol = QLocale().currencySymbol();
        if (!symbol.isEmpty() && rest.startsWith(symbol)) {
            rest = rest.sliced(symbol.size()).trimmed();
            return true;
        }
        return false;
    };
    const bool hadCurrency = takeCurrency();
    if (rest.size() >= 2 && rest.startsWith(u'(') && rest.endsWith(u')')) {
        framed.negative = true;
        rest = rest.sliced(1, rest.size() - 2).trimmed();
    } else if (rest.startsWith(u'-')) {
        framed.negative = true;
        rest = rest.sliced(1).trimmed();
    }
    if (!hadCurrency)
        takeCurrency();
    return framed;
}

// Whatever is not a plain number: the masks' form, the locale's, or the
// leading number.
double formattedAmount(QStringView text)
{
    double value = 0;
    const FramedAmount framed = storedFrame(text);
    if (const std::optional<QString> number = maskFormBody(framed.body)) {
        bool ok = false;
        const double read = QLocale::c().toDouble(*number, &ok);
        value = ok && std::isfinite(read) ? (framed.negative ? -read : read) : 0.0;
    } else {
        bool ok = false;
        value = localeValue(text, &ok);
        if (!ok)
            value = plainValue(text);
    }
    return value == 0.0 ? 0.0 : value;
}

} // namespace

double readAmount(QStringView text)
{
    if (const std::optional<double> plain = plainCell(text))
        return *plain;
    return formattedAmount(text);
}

double readAmount(QByteArrayView utf8)
{
    if (const std::optional<double> plain = plainCell(ByteText(utf8)))
        return *plain;
    return formattedAmount(QString::fromUtf8(utf8));
}

QString plainText(double value)
{
    if (value == 0.0)
        return QStringLiteral("0"); // also for -0.0
    if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < 1e15)
        return QString::number(value, 'f', 0);
    return QString::number(value, 'g', 15);
}

qint64 referenceNumber(QStringView reference)
{
    qsizetype at = 0;
    while (at < reference.size() && reference.at(at) == u' ')
        ++at;
    while (at < reference.size() && reference.at(at) == u'0')
        ++at;
    qint64 value = 0;
    int digits = 0;
    for (; at < reference.size(); ++at) {
        const QChar c = reference.at(at);
        if (c < u'0' || c > u'9')
            break;
        if (++digits > kLongestReferenceDigits)
            return 0;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

QString referenceAfter(qint64 highest)
{
    return QString::number(std::max<qint64>(highest, 0) + 1);
}

double roundCents(double value)
{
    if (!std::isfinite(value))
        return value;
    // roundDecimal's reading to two decimals, in characters on the stack:
    // summaries round every row's sum, a hundred thousand times a report.
    const double absolute = std::fabs(value);
    char sci[32];
    const std::to_chars_result written =
        std::to_chars(sci, sci + sizeof sci, absolute, std::chars_format::scientific, 14);
    const std::string_view text(sci, written.ptr - sci);
    const std::size_t ePos = text.find('e');
    int exponent = 0;
    std::from_chars(text.data() + ePos + (text[ePos + 1] == '+' ? 2 : 1), text.data() + text.size(),
                    exponent);
    // Below a thousandth nothing reaches the cents' half.
    if (absolute == 0.0 || exponent < -3)
        return 0.0;
    // The 15 significant digits, after the zeros that lead a value below 1,
    // and zeros up to the digit after the cents.
    char digits[340];
    std::size_t count = 0;
    int intLen = exponent + 1;
    for (; intLen < 0; ++intLen)
        digits[count++] = '0';
    digits[count++] = text[0];
    for (std::size_t i = 2; i < ePos; ++i)
        digits[count++] = text[i];
    const std::size_t cut = static_cast<std::size_t>(intLen) + 2;
    while (count < cut + 1)
        digits[count++] = '0';
    const bool roundUp = digits[cut] >= '5';
    // Room for a carry in front: "0" and the digits up to the cut.
    char rounded[344];
    rounded[0] = '0';
    std::memcpy(rounded + 1, digits, cut);
    if (roundUp) {
        std::size_t i = cut;
        while (rounded[i] == '9')
            rounded[i--] = '0';
        ++rounded[i];
    }
    // Whole part, point, two decimals.
    char number[348];
    const std::size_t whole = static_cast<std::size_t>(intLen) + 1;
    std::memcpy(number, rounded, whole);
    number[whole] = '.';
    std::memcpy(number + whole + 1, rounded + whole, 2);
    double magnitude = 0;
    std::from_chars(number, number + whole + 3, magnitude);
    if (magnitude == 0.0)
        return 0.0;
    return value < 0.0 ? -magnitude : magnitude;
}

} // namespace vostan
