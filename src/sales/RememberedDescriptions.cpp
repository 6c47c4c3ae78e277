#include "sales/RememberedDescriptions.h"

#include "core/Numbers.h"

namespace vostan {

QString aDescription(QStringView description, QStringView account)
{
    QStringView kept = description;
    if (plainValue(account.left(1)) > 3) {
        const qsizetype hyphen = description.indexOf(u'-');
        if (hyphen >= 0)
            kept = description.left(hyphen);
    }
    return kept.toString() + u'\t' + account.toString();
}

} // namespace vostan
