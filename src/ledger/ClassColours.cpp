/*
 * Turns the row-colour preference and an account's first character into a cell fill or a picture
 * name. The fill is read from the preference list on each call, so nothing here needs refreshing
 * when the preference changes.
 */
#include "ledger/ClassColours.h"

#include "core/Numbers.h"
#include "core/Text.h"

#include <algorithm>
#include <cmath>

namespace vostan {

QColor getColor(QStringView text)
{
    const QList<QStringView> fields = text.split(u',');
    int rgb[3] = {0, 0, 0};
    for (int i = 0; i < 3 && i < fields.size(); ++i) {
        // Clamping works on the double, before the cast, so a huge number cannot overflow the int:
        // 300 becomes 255 and 12.9 becomes 12.
        const double value = std::trunc(plainValue(fields.at(i)));
        rgb[i] = static_cast<int>(std::clamp(value, 0.0, 255.0));
    }
    return QColor(rgb[0], rgb[1], rgb[2]);
}

std::optional<QColor> journalCellFill(const QStringList& transactionColors, qint64 row,
                                      qint64 rowCount, QStringView account)
{
    const QString setting = transactionColors.value(0);
    if (sameText(setting, u"colorsOff"))
        return row % 2 == 0 ? QColor(242, 234, 211) : QColor(255, 255, 255);
    if (!sameText(setting, u"colorsOn"))
        return std::nullopt;
    // Tested before the account is looked at, so an empty account is fine below the last row.
    if (row >= rowCount)
        return QColor(255, 255, 255);
    if (account.isEmpty() || account.front() < u'1' || account.front() > u'9')
        return std::nullopt;
    // The digit is the index: "4100" reads entry 4. A list too short gives an empty string, not an
    // out-of-range read.
    return getColor(transactionColors.value(account.front().unicode() - u'0'));
}

QString personPictureName(QStringView account)
{
    if (account.isEmpty())
        return {};
    switch (account.front().unicode()) {
    case u'1':
        return QStringLiteral("PersonTan");
    case u'2':
        return QStringLiteral("PersonViolet");
    case u'3':
        return QStringLiteral("PersonCanary");
    case u'4':
        return QStringLiteral("PersonGreen");
    case u'5':
        return QStringLiteral("PersonOrange");
    case u'6':
        return QStringLiteral("PersonAqua");
    case u'7':
        return QStringLiteral("PersonRose");
    case u'8':
    case u'9':
        return QStringLiteral("PersonGrey");
    default:
        return {};
    }
}

} // namespace vostan
