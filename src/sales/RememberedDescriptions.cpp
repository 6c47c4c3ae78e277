/*
 * Builds the TAB-joined pairs of description and account, and removes one from a string list that
 * the caller owns.
 */
#include "sales/RememberedDescriptions.h"

#include "core/Numbers.h"
#include "core/Text.h"

namespace vostan {

QString aDescription(QStringView description, QStringView account)
{
    QStringView kept = description;
    // The account's first digit decides: with account 4100 "Lamp-brass" is kept as "Lamp", with
    // 2100 in full. A text without a hyphen is never cut.
    if (plainValue(account.left(1)) > 3) {
        const qsizetype hyphen = description.indexOf(u'-');
        if (hyphen >= 0)
            kept = description.left(hyphen);
    }
    return kept.toString() + u'\t' + account.toString();
}

bool forgetDescription(QStringList& descriptionArray, QStringView description, QStringView account)
{
    qsizetype at = -1;
    for (qsizetype i = 0; at < 0 && i < descriptionArray.size(); ++i) {
        const QString& pair = descriptionArray.at(i);
        if (field(pair, 1, kTab) == description && field(pair, 2, kTab) == account)
            at = i;
    }
    // Runs only when the exact pass left `at` at -1. The first match in list order wins, and that
    // one element alone is removed.
    for (qsizetype i = 0; at < 0 && i < descriptionArray.size(); ++i) {
        if (sameText(field(descriptionArray.at(i), 1, kTab), description))
            at = i;
    }
    if (at < 0)
        return false;
    descriptionArray.removeAt(at);
    return true;
}

} // namespace vostan
