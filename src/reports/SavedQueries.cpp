/*
 * Adds a query text with its field to a list unless the text is already there or the field is
 * "Range".
 */
#include "reports/SavedQueries.h"

#include "core/Text.h"

namespace vostan {

bool recordQuery(QStringList& queryArray, const QString& text, const QString& field)
{
    if (sameText(field, u"Range"))
        return false;
    // Entry 0 is an empty placeholder, so the search starts at 1.
    for (qsizetype i = 1; i < queryArray.size(); ++i) {
        if (sameText(vostan::field(queryArray.at(i), 1, kTab), text))
            return false;
    }
    if (queryArray.isEmpty())
        queryArray.append(QString());
    queryArray.append(text + kTab + field);
    return true;
}

} // namespace vostan
