#include "ledger/ClassColours.h"

#include "core/Numbers.h"
#include "core/Text.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vostan {

namespace {

int component(QStringView text)
{
    const double value = std::trunc(plainValue(text));
    return static_cast<int>(std::clamp(value, 0.0, 255.0));
}

} // namespace

QColor colorFromText(QStringView text)
{
    const QChar comma = u',';
    return QColor(component(field(text, 1, comma)), component(field(text, 2, comma)),
                  component(field(text, 3, comma)));
}

QString colorText(const QColor& color)
{
    return QStringLiteral("%1,%2,%3").arg(color.red()).arg(color.green()).arg(color.blue());
}

QString classPictureName(QStringView account)
{
    static const std::array<const char*, 9> kPictures{"PersonTan",   "PersonViolet", "PersonCanary",
                                                      "PersonGreen", "PersonOrange", "PersonAqua",
                                                      "PersonRose",  "PersonGrey",   "PersonGrey"};
    if (account.isEmpty())
        return {};
    const QChar first = account.front();
    if (first < u'1' || first > u'9')
        return {};
    return QString::fromLatin1(kPictures[static_cast<size_t>(first.unicode() - u'1')]);
}

QColor startingClassColor(int accountClass)
{
    static const std::array<QColor, 9> kColors{
        QColor(204, 204, 153), QColor(204, 204, 255), QColor(255, 255, 204),
        QColor(153, 255, 153), QColor(255, 204, 153), QColor(153, 255, 255),
        QColor(255, 204, 204), QColor(204, 204, 204), QColor(225, 225, 225)};
    if (accountClass < 1 || accountClass > 9)
        return {};
    return kColors[static_cast<size_t>(accountClass - 1)];
}

} // namespace vostan
