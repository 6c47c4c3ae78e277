#pragma once
// The descriptions a journal has been posted with, for the sidebar's
// "DESCRIPTIONS" folder.
#include "core/Journal.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <vector>

namespace vostan {

struct DescriptionEntry {
    QString description;
    QString account;
    bool operator==(const DescriptionEntry&) const = default;
};

// One entry per description (compared ignoring case), holding the text and
// account of the last row in list order that has it, sorted by description
// in the journal sorts' string order.  Which rows count follows the list's
// name: "Cash" and "General" every row; "Sales", "Purchases" and "Folios"
// rows on accounts below class 4; "Retail" rows on accounts of class 4 and
// up, their descriptions cut before the first "-".  Empty descriptions are
// never listed.
QList<DescriptionEntry> journalDescriptions(const std::vector<JournalRow>& rows,
                                            QStringView listName);

} // namespace vostan
