#include "ledger/JournalDrops.h"

#include "core/Dates.h"
#include "core/Numbers.h"
#include "core/Text.h"

#include <cmath>

namespace vostan {

bool isBillText(QStringView text)
{
    return sameText(field(text, 8, kTab), u"from unpaids");
}

bool isDescriptionText(QStringView text)
{
    return sameText(field(text, 1, kTab), u"fromDescriptions");
}

QString billData(QStringView text)
{
    QStringList fields;
    for (int n = 1; n <= 7; ++n)
        fields << field(text, n, kTab);
    return fields.join(kTab);
}

qint64 nextCheckNumber(const std::vector<JournalRow>& bankRows)
{
    double highest = 0;
    for (const JournalRow& row : bankRows)
        highest = std::max(highest, plainValue(row.cell(Col::Ref)));
    // A ledger without a numbered check starts at 1.
    return static_cast<qint64>(std::trunc(std::max(highest, 0.0) + 1));
}

JournalRow billCheckRow(QStringView billText, const QDateTime& now, qint64 checkNumber)
{
    const QString mailing = field(billText, 7, kTab);
    const QStringList cells{
        shortDate(now.date()),
        field(billText, 2, kTab),
        QString::number(checkNumber),
        field(billText, 5, kTab),
        field(billText, 4, kTab),
        QString(),
        QStringLiteral("Bank"),
        field(billText, 6, kTab),
        secondsText(totalSeconds(now.date(), now.time())),
        QString(),
        field(billText, 3, kTab),
        field(mailing, 1, u'\r'),
        field(mailing, 2, u'\r'),
    };
    return JournalRow(cells, false);
}

} // namespace vostan
