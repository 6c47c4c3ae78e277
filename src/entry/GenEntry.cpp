#include "entry/GenEntry.h"

namespace vostan {

GenEntry::GenEntry() : EntryForm(QStringLiteral("General Entry"))
{
    setObjectName(QStringLiteral("GenEntry"));
    m_reference = addField(QStringLiteral("Reference"), QStringLiteral("Reference:"));
}

void GenEntry::Event_Open()
{
    setAcceptDrops(true);
}

} // namespace vostan
