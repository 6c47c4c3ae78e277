#include "core/Dates.h"

#include <algorithm>
#include <unordered_map>

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

namespace vostan {

namespace {

// Two-digit years 00-49 are 2000-2049, 50-99 are 1950-1999.
int expandYear(int year, qsizetype digits)
{
    if (digits != 2)
        return year;
    return year < 50 ? 2000 + year : 1900 + year;
}

std::optional<QDate> validDate(int year, int month, int day)
{
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

// The order of month, day and year in the locale's short format ("M/d/yy"
// gives "mdy", "dd.MM.yy" gives "dmy") and its separator.
struct NumericOrder {
    QString order;
    QChar separator = u'/';
};

NumericOrder orderOf(const QLocale& locale)
{
    NumericOrder result;
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    for (const QChar c : format) {
        const QChar lower = c.toLower();
        if ((lower == u'm' || lower == u'd' || lower == u'y') && !result.order.contains(lower))
            result.order.append(lower);
        else if (!c.isLetter() && !c.isSpace() && result.order.size() == 1)
            result.separator = c;
    }
    if (result.order.size() != 3)
        result.order = QStringLiteral("mdy");
    return result;
}

// Dates are parsed for every journal row when a ledger loads, so the
// locale's order is worked out once per locale, not once per date.
const NumericOrder& shortOrder()
{
    thread_local QLocale cachedLocale = QLocale::c();
    thread_local NumericOrder cached = orderOf(cachedLocale);
    const QLocale locale;
    if (locale != cachedLocale) {
        cachedLocale = locale;
        cached = orderOf(locale);
    }
    return cached;
}

// Three runs of one to four digits separated by one of the given characters
// ("1/5/2025"); nothing else may come before, between or after them.
struct NumericParts {
    int value[3] = {0, 0, 0};
    qsizetype digits[3] = {0, 0, 0};
};

std::optional<NumericParts> splitNumeric(QStringView text, QChar separator, QChar otherSeparator)
{
    NumericParts parts;
    int part = 0;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            if (++parts.digits[part] > 4)
                return std::nullopt;
            parts.value[part] = parts.value[part] * 10 + (c.unicode() - u'0');
        } else if ((c == separator || c == otherSeparator) && parts.digits[part] > 0 && part < 2) {
            ++part;
        } else {
            return std::nullopt;
        }
    }
    if (part != 2 || parts.digits[2] == 0)
        return std::nullopt;
    return parts;
}

// Numeric dates in the locale's order, with the locale's separator or "/",
// and a two- or four-digit year.
std::optional<QDate> parseNumeric(QStringView text)
{
    const NumericOrder& order = shortOrder();
    const std::optional<NumericParts> parts = splitNumeric(text, order.separator, u'/');
    if (!parts)
        return std::nullopt;

    int year = 0, month = 0, day = 0;
    for (int i = 0; i < 3; ++i) {
        const QChar which = order.order.at(i);
        if (which == u'y') {
            if (parts->digits[i] != 2 && parts->digits[i] != 4)
                return std::nullopt;
            year = expandYear(parts->value[i], parts->digits[i]);
        } else {
            if (parts->digits[i] > 2)
                return std::nullopt;
            (which == u'm' ? month : day) = parts->value[i];
        }
    }
    return validDate(year, month, day);
}

// Month-name forms: the locale's long form and the same without the weekday
// or with short month names ("Jan 5, 2025", "January 5, 2025"), worked out
// once per locale: an import or a load may ask for many dates in a row.
struct NamedForms {
    QLocale locale = QLocale::c();
    QStringList formats;
    // What each text read as: the toolkit's parser takes tens of
    // microseconds a text, and reports, sorts and loads ask for the same
    // few thousand dates again and again.
    QHash<QString, QDate> read;
};

QStringList namedFormats(const QLocale& locale)
{
    static const QRegularExpression weekday(QStringLiteral("d{4}[,.]?\\s*"));
    const QString longFormat = locale.dateFormat(QLocale::LongFormat);
    QString noWeekday = longFormat;
    noWeekday.remove(weekday);
    QStringList formats{longFormat, noWeekday};
    for (const QString& format : QStringList(formats)) {
        QString shortMonths = format;
        shortMonths.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
        formats.append(shortMonths);
    }
    // Only four-digit years here: the locale would put a two-digit one in
    // the 1900s, which is not our window.
    QStringList kept;
    for (const QString& format : std::as_const(formats))
        if (format.contains(QStringLiteral("yyyy")))
            kept.append(format);
    return kept;
}

NamedForms& namedForms()
{
    thread_local NamedForms cached{QLocale::c(), namedFormats(QLocale::c()), {}};
    const QLocale locale;
    if (locale != cached.locale)
        cached = {locale, namedFormats(locale), {}};
    return cached;
}

std::optional<QDate> parseNamed(QStringView text)
{
    NamedForms& forms = namedForms();
    const QString whole = text.toString();
    auto found = forms.read.constFind(whole);
    if (found == forms.read.cend()) {
        QDate day;
        for (const QString& format : std::as_const(forms.formats)) {
            day = forms.locale.toDate(whole, format);
            if (day.isValid())
                break;
        }
        // Texts typed or read from files are not all dates: the memory
        // kept stays bounded whatever comes.
        if (forms.read.size() > 100000)
            forms.read.clear();
        found = forms.read.insert(whole, day);
    }
    return found->isValid() ? std::optional<QDate>(*found) : std::nullopt;
}

} // namespace

QString shortDate(const QDate& date)
{
    if (!date.isValid())
        return QString();
    return QLocale().toString(date, QLocale::ShortFormat);
}

std::optional<QDate> parseDate(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    if (const std::optional<QDate> iso = fromIsoDate(trimmed))
        return iso;
    if (const std::optional<QDate> numeric = parseNumeric(trimmed))
        return numeric;
    return parseNamed(trimmed);
}

std::optional<QDate> DateTexts::day(QByteArrayView utf8)
{
    if (!m_anyUtf8 || utf8 != m_lastUtf8) {
        bool isNew = false;
        const auto id = static_cast<size_t>(m_utf8Ids.id(utf8, &isNew));
        if (isNew)
            m_utf8Days.push_back(parseDate(QString::fromUtf8(utf8)).value_or(QDate()));
        m_lastUtf8 = QByteArrayView(m_utf8Ids.text(static_cast<int>(id)));
        m_lastUtf8Day = m_utf8Days[id];
        m_anyUtf8 = true;
    }
    return m_lastUtf8Day.isValid() ? std::optional<QDate>(m_lastUtf8Day) : std::nullopt;
}

std::optional<QDate> DateTexts::day(QStringView text)
{
    if (!m_anyUtf16 || text != QStringView(m_lastUtf16)) {
        // The UTF-16 characters' bytes are the key, in a table of their own.
        const QByteArrayView bytes(reinterpret_cast<const char*>(text.data()),
                                   text.size() * qsizetype(sizeof(char16_t)));
        bool isNew = false;
        const auto id = static_cast<size_t>(m_utf16Ids.id(bytes, &isNew));
        if (isNew)
            m_utf16Days.push_back(parseDate(text).value_or(QDate()));
        m_lastUtf16.resize(text.size());
        std::copy(text.begin(), text.end(), m_lastUtf16.begin());
        m_lastUtf16Day = m_utf16Days[id];
        m_anyUtf16 = true;
    }
    return m_lastUtf16Day.isValid() ? std::optional<QDate>(m_lastUtf16Day) : std::nullopt;
}

qint64 totalSeconds(const QDate& date, const QTime& time)
{
    if (!date.isValid())
        return 0;
    // Both ends are local clock times, so the count is the real time elapsed
    // between them: a day that ends summer time has 25 hours in it.  New York
    // kept standard time all through 1904, so the start is 05:00 UTC there.
    static const QDateTime start(QDate(1904, 1, 1), QTime(0, 0));
    const bool midnight = !time.isValid() || time == QTime(0, 0);
    if (!midnight)
        return start.secsTo(QDateTime(date, time));
    // A journal holds few distinct dates and every row asks for its own, so
    // midnights are remembered: working out the local offset can mean
    // reading the zone file each time.
    thread_local std::unordered_map<qint64, qint64> midnights;
    const qint64 day = date.toJulianDay();
    if (const auto found = midnights.find(day); found != midnights.end())
        return found->second;
    if (midnights.size() > 100000)
        midnights.clear();
    const qint64 seconds = start.secsTo(QDateTime(date, QTime(0, 0)));
    midnights.emplace(day, seconds);
    return seconds;
}

namespace {
constexpr int kSecondsWidth = 12;
constexpr qint64 kNegativeBase = 100'000'000'000LL; // 10^(width - 1)
constexpr qint64 kLargest = 999'999'999'999LL;      // 10^width - 1
} // namespace

// Non-negative counts are twelve digits with leading zeros.  A date before
// 1904 is "-" and eleven digits holding 10^11 plus the (negative) count: "-"
// sorts before any digit, and among those texts a larger complement is a
// later date, so text order stays date order.  Counts beyond the width are
// held at its ends (about 1266 BC and AD 33600).
QString secondsText(qint64 seconds)
{
    if (seconds >= 0)
        return QString::number(qMin(seconds, kLargest)).rightJustified(kSecondsWidth, u'0');
    const qint64 complement = qMax<qint64>(kNegativeBase + seconds, 0);
    return u'-' + QString::number(complement).rightJustified(kSecondsWidth - 1, u'0');
}

QString secondsText(const QDate& date)
{
    if (!date.isValid())
        return QString();
    return secondsText(totalSeconds(date));
}

std::optional<qint64> secondsFromText(QStringView text)
{
    if (text.isEmpty())
        return std::nullopt;
    const bool negative = text.startsWith(u'-');
    const QStringView digits = negative ? text.sliced(1) : text;
    if (digits.isEmpty() || digits.size() > 18)
        return std::nullopt;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    const qint64 value = digits.toLongLong();
    if (!negative)
        return value;
    if (text.size() != kSecondsWidth)
        return std::nullopt;
    return value - kNegativeBase;
}

QDate makeDate(int year, int month, int day)
{
    // Month 13 is January of the next year, month 0 December of the last.
    const int monthIndex = month - 1;
    int yearShift = monthIndex / 12;
    int monthInYear = monthIndex % 12;
    if (monthInYear < 0) {
        monthInYear += 12;
        --yearShift;
    }
    const QDate first(year + yearShift, monthInYear + 1, 1);
    if (!first.isValid())
        return QDate();
    return first.addDays(day - 1);
}

int dayOfWeek(const QDate& date)
{
    if (!date.isValid())
        return 0;
    return date.dayOfWeek() % 7 + 1; // Qt counts Monday 1 ... Sunday 7
}

QString shownDate(const QDate& date)
{
    const QString shown = shortDate(date);
    if (shown.isEmpty() || parseDate(shown) == date)
        return shown;
    return isoDate(date);
}

std::optional<QString> typedDateText(QStringView typed)
{
    if (const std::optional<QDate> date = parseDate(typed))
        return shownDate(*date);
    return std::nullopt;
}

QString unreadableDateMessage(const QString& field, const QString& typed)
{
    // The forms' message boxes have room for a short text only.
    constexpr qsizetype kShown = 20;
    const QString shown = typed.size() > kShown ? typed.left(kShown - 1) + QChar(0x2026) : typed;
    if (shown.trimmed().isEmpty())
        return QStringLiteral("Enter a date in the %1 field.").arg(field);
    return QStringLiteral("The %1 \"%2\" is not a date.").arg(field, shown);
}

QString unreadableDateAdvice()
{
    const QDate today = QDate::currentDate();
    return QStringLiteral("Type a date such as %1 or %2.").arg(shortDate(today), isoDate(today));
}

QString isoDate(const QDate& date)
{
    if (!date.isValid())
        return QString();
    return date.toString(Qt::ISODate);
}

std::optional<QDate> fromIsoDate(QStringView text)
{
    const std::optional<NumericParts> parts = splitNumeric(text, u'-', u'-');
    if (!parts || parts->digits[0] != 4 || parts->digits[1] > 2 || parts->digits[2] > 2)
        return std::nullopt;
    return validDate(parts->value[0], parts->value[1], parts->value[2]);
}

} // namespace vostan
