/*
 * Fills the shared confirmation frame with the delete question and passes the chosen button's word
 * to answer, the one way both slots report the choice. The constructor makes the buttons before
 * giving them their roles.
 */
#include "dialogs/DeleteRecord.h"

#include <QPushButton>

namespace vostan {

// C++ wants designated initialisers in the order the members are declared, so these entries cannot
// be rearranged freely.
DeleteRecord::DeleteRecord(QWidget* parent)
    : ConfirmFrame(
          {.headlineTop = 20,
           .headlineHeight = 32,
           .detailTop = 57,
           .detailHeight = 20,
           .headline = QStringLiteral("Delete this record?"),
           .detail = QStringLiteral("If you delete this record, it will be permanently lost.")},
          parent)
{
    setObjectName(QStringLiteral("DeleteRecord"));
    setModalKind(Qt::WindowModal);
    // Made before Delete, since Qt's tab order follows creation: Tab leads from Cancel to Delete.
    m_cancel = addButton(QStringLiteral("Cancel"), QStringLiteral("Cancel"), kCancelButtonPlace);
    m_delete = addButton(QStringLiteral("Delete"), QStringLiteral("Delete"), kDefaultButtonPlace);
    setDefaultButton(m_cancel);
    setCancelButton(m_cancel);
    connect(m_cancel, &QPushButton::clicked, this, &DeleteRecord::Cancel_Action);
    connect(m_delete, &QPushButton::clicked, this, &DeleteRecord::Delete_Action);
}

void DeleteRecord::Cancel_Action()
{
    answer(QStringLiteral("Cancel"));
}

void DeleteRecord::Delete_Action()
{
    answer(QStringLiteral("Delete"));
}

} // namespace vostan
