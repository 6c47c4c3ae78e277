#include "core/Text.h"

#include "core/Numbers.h"

namespace vostan {

bool sameText(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

namespace {

bool isAscii(QByteArrayView utf8)
{
    for (const char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

bool isAscii(QStringView text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

char16_t lowerAscii(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
}

// Compares n characters of ASCII bytes and ASCII text, ignoring case.
bool sameAscii(const char* bytes, const QChar* text, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i)
        if (lowerAscii(static_cast<unsigned char>(bytes[i])) != lowerAscii(text[i].unicode()))
            return false;
    return true;
}

} // namespace

bool sameTextUtf8(QByteArrayView utf8, QStringView text)
{
    if (!isAscii(utf8) || !isAscii(text))
        return sameText(QString::fromUtf8(utf8), text);
    return utf8.size() == text.size() && sameAscii(utf8.data(), text.data(), text.size());
}


AccountClass accountClass(QStringView accountNumber)
{
    // Only the very first character counts; an account written with a
    // leading blank is not a chart account and gets no class.
    if (accountNumber.isEmpty())
        return AccountClass::None;
    const QChar first = accountNumber.front();
    if (first < u'1' || first > u'9')
        return AccountClass::None;
    return static_cast<AccountClass>(first.unicode() - u'0');
}

QString field(QStringView record, int n, QChar delimiter)
{
    if (n < 1)
        return QString();
    qsizetype start = 0;
    for (int i = 1; i < n; ++i) {
        const qsizetype next = record.indexOf(delimiter, start);
        if (next < 0)
            return QString();
        start = next + 1;
    }
    const qsizetype end = record.indexOf(delimiter, start);
    return (end < 0 ? record.sliced(start) : record.sliced(start, end - start)).toString();
}

int fieldCount(QStringView record, QChar delimiter)
{
    return static_cast<int>(record.count(delimiter)) + 1;
}

QString setField(QStringView record, int n, QChar delimiter, const QString& value)
{
    if (n < 1)
        return record.toString();
    QStringList fields = record.toString().split(delimiter);
    while (fields.size() < n)
        fields.append(QString());
    fields[n - 1] = value;
    return fields.join(delimiter);
}

// The three records below are split by position: every delimiter counts and
// nothing is escaped, so a delimiter inside a field splits it there, exactly
// as every reader of these texts in the ledger does.

ItemDescription ItemDescription::parse(QStringView text)
{
    // Postings join the item, the quantity and the unit price with hyphens,
    // so an item holding a hyphen of its own ("T-shirt") gives more than
    // three parts.  The quantity and the price are then the last two parts,
    // as long as the last one is a price; otherwise the text was written by
    // hand and its first three parts count.
    const qsizetype last = text.lastIndexOf(u'-');
    if (last > 0) {
        const qsizetype before = text.left(last).lastIndexOf(u'-');
        const QStringView price = text.mid(last + 1);
        // An empty quantity means the hyphen signs the price ("Widget-2--1").
        if (before > 0 && before + 1 < last && text.left(before).contains(u'-') &&
            plainValue(price) > 0)
            return {text.left(before).toString(),
                    text.mid(before + 1, last - before - 1).toString(), price.toString()};
    }
    return {field(text, 1, u'-'), field(text, 2, u'-'), field(text, 3, u'-')};
}

QString ItemDescription::toString() const
{
    return item + u'-' + quantity + u'-' + price;
}

NamedTaxRate NamedTaxRate::parse(QStringView text)
{
    return {field(text, 1, u'-'), field(text, 2, u'-')};
}

QString NamedTaxRate::toString() const
{
    return name + u'-' + rate;
}

PrintQueueItem PrintQueueItem::parse(QStringView text)
{
    // A description may hold ";" itself: it is everything after the second.
    const qsizetype first = text.indexOf(u';');
    const qsizetype second = first < 0 ? -1 : text.indexOf(u';', first + 1);
    return {field(text, 1, u';'), field(text, 2, u';'),
            second < 0 ? QString() : text.mid(second + 1).toString()};
}

QString PrintQueueItem::toString() const
{
    return date + u';' + reference + u';' + description;
}

} // namespace vostan
