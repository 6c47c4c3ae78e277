#include "core/Text.h"

#include <QHash>

#include "core/Numbers.h"

#include <utility>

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

bool readsAsAccount(QStringView text)
{
    const auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    const auto latin = [&digit](QChar c) {
        return digit(c) || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    };
    qsizetype at = 0;
    while (at < text.size() && digit(text.at(at)))
        ++at;
    if (at == 0)
        return false;
    if (at == text.size())
        return true;
    if (text.at(at) != u'-' || at + 1 == text.size())
        return false;
    for (++at; at < text.size(); ++at) {
        if (!latin(text.at(at)))
            return false;
    }
    return true;
}

QString shownTyped(const QString& typed)
{
    // The forms' message boxes have room for a short text only.
    constexpr qsizetype kShown = 20;
    return typed.size() > kShown ? typed.left(kShown - 1) + QChar(0x2026) : typed;
}

QString unreadableAccountMessage(const QString& field, const QString& typed)
{
    return QStringLiteral("The %1 \"%2\" is not an account number.").arg(field, shownTyped(typed));
}

QString unreadableAccountAdvice()
{
    return QStringLiteral("Type an account number such as 601 or 601-1.");
}

QString unknownAccountMessage(const QString& field, const QString& typed)
{
    return QStringLiteral("The %1 \"%2\" is not in the chart of accounts.")
        .arg(field, shownTyped(typed));
}

QString unknownAccountAdvice()
{
    return QStringLiteral("Type its title to add it to the chart.");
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

namespace {

// Whether a quantity or price read from an item description is a figure
// (an empty one counts: an item may have neither).
bool itemFigure(const QString& text)
{
    if (text.isEmpty())
        return true;
    bool number = false;
    localeValue(text, &number);
    return number;
}

} // namespace

ItemDescription ItemDescription::parse(QStringView text)
{
    const QList<QStringView> parts = text.split(u'-');
    if (parts.size() > 3) {
        // An item whose own name holds hyphens: its quantity and price are
        // the last two figures.  An empty part just before a figure may be
        // that figure's minus sign; the first reading whose quantity and
        // price are both figures holds.
        for (const auto& [minusPrice, minusQuantity] :
             {std::pair{true, true}, {true, false}, {false, true}, {false, false}}) {
            qsizetype end = parts.size();
            const auto figure = [&](bool minus, qsizetype keep) {
                QString value = parts.at(end - 1).toString();
                --end;
                if (minus && !value.isEmpty() && end - 1 >= keep && parts.at(end - 1).isEmpty()) {
                    value.prepend(u'-');
                    --end;
                }
                return value;
            };
            const QString price = figure(minusPrice, 2);
            const QString quantity = figure(minusQuantity, 1);
            if (end < 1 || !itemFigure(price) || !itemFigure(quantity))
                continue;
            const QStringView last = parts.at(end - 1);
            return {text.first(last.data() + last.size() - text.data()).toString(), quantity,
                    price};
        }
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

QString spokenHeading(const QString& heading)
{
    static const QHash<QString, QString> spoken = {
        {QStringLiteral("Ref"), QStringLiteral("Reference")},
        {QStringLiteral("Acct"), QStringLiteral("Account")},
        {QStringLiteral("Jnl"), QStringLiteral("Journal")},
        {QStringLiteral("Seconds"), QStringLiteral("Sort key")},
        {QStringLiteral("TaxableSales"), QStringLiteral("Taxable sales")},
        {QStringLiteral("Jobref"), QStringLiteral("Job reference")},
        {QStringLiteral("JobRef"), QStringLiteral("Job reference")},
        {QStringLiteral("FolioDate"), QStringLiteral("Folio date")},
        {QStringLiteral("Qty"), QStringLiteral("Quantity")},
        {QStringLiteral("Tx"), QStringLiteral("Taxable")},
        {QStringLiteral("Invcd"), QStringLiteral("Invoiced")},
        {QStringLiteral("NonTax"), QStringLiteral("Non-taxable")},
        {QStringLiteral("PayEnd"), QStringLiteral("Pay period end")},
        {QStringLiteral("RegHours"), QStringLiteral("Regular hours")},
        {QStringLiteral("OTHours"), QStringLiteral("Overtime hours")},
        {QStringLiteral("Other1"), QStringLiteral("Other pay 1")},
        {QStringLiteral("OtherPay1"), QStringLiteral("Other pay 1 amount")},
        {QStringLiteral("Other2"), QStringLiteral("Other pay 2")},
        {QStringLiteral("OtherPay2"), QStringLiteral("Other pay 2 amount")},
        {QStringLiteral("ExemptPay"), QStringLiteral("Exempt pay")},
        {QStringLiteral("FamX"), QStringLiteral("Family exemptions")},
        {QStringLiteral("EIC"), QStringLiteral("Earned income credit")},
    };
    return spoken.value(heading, heading);
}

} // namespace vostan
