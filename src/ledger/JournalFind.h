#pragma once
// Find and Find Again in a journal list.
#include "core/Journal.h"

#include <QString>
#include <QStringView>
#include <vector>

namespace vostan {

// Whether a row matches: the field word "Description" compares column 1
// (in the journal on screen named "Sales", "Purchases", "Retail" or "Folios",
// only its part before the first "-"), "Reference" column 2 and "JobMemo"
// column 10, each as a whole text ignoring letter case.  Any other field
// word, or a description search in a journal of another name, matches
// nothing.
bool findMatches(const JournalRow& row, QStringView text, QStringView field,
                 QStringView visibleJournal);

// The first matching row from `start` on, or -1.
int findRow(const std::vector<JournalRow>& rows, QStringView text, QStringView field,
            QStringView visibleJournal, int start);

// The headlines of a miss after Find and after Find Again.
QString notFoundMessage(const QString& text);
QString noMoreFoundMessage(const QString& text);

} // namespace vostan
