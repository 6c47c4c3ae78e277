#pragma once
// The saved queries of a ledger: `SavedQuery` texts (match text and field
// code joined by TAB) held from index 1 of the query array, element 0 an
// empty placeholder.
#include <QString>
#include <QStringList>

namespace vostan {

// Records a query unless one with the same text (ignoring case) is saved;
// date-range queries are never saved.  Whether it was added.
bool recordQuery(QStringList& queryArray, const QString& text, const QString& field);

} // namespace vostan
