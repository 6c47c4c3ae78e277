/*
 * Builds a three-button question and turns each click into a word handed to answer(). The words
 * are the same ones passed first to addButton(), so code that reads the answer depends on these
 * exact spellings.
 */
#include "dialogs/SaveChanges.h"

#include <QPushButton>

namespace vostan {

SaveChanges::SaveChanges(QWidget* parent)
    : ConfirmFrame({.headlineTop = 16,
                    .headlineHeight = 32,
                    .detailTop = 57,
                    .detailHeight = 20,
                    .headline = QStringLiteral("Save changes before closing?"),
                    .detail = QStringLiteral("Your changes will be lost if you don't save them.")},
                   parent)
{
    setObjectName(QStringLiteral("SaveChanges"));
    setModalKind(Qt::WindowModal);
    m_dontSave =
        addButton(QStringLiteral("DontSave"), QStringLiteral("Don't Save"), QRect(104, 91, 94, 20));
    m_cancel = addButton(QStringLiteral("Cancel"), QStringLiteral("Cancel"), kCancelButtonPlace);
    m_save = addButton(QStringLiteral("Save"), QStringLiteral("Save"), kDefaultButtonPlace);
    // Save is the default and Cancel the cancel button, so neither of these two roles falls to the
    // choice that discards the changes.
    setDefaultButton(m_save);
    setCancelButton(m_cancel);
    connect(m_dontSave, &QPushButton::clicked, this, &SaveChanges::DontSave_Action);
    connect(m_cancel, &QPushButton::clicked, this, &SaveChanges::Cancel_Action);
    connect(m_save, &QPushButton::clicked, this, &SaveChanges::Save_Action);
}

void SaveChanges::DontSave_Action()
{
    // This only reports the choice; discarding or saving is left to whoever reads the answer.
    answer(QStringLiteral("DontSave"));
}

void SaveChanges::Cancel_Action()
{
    answer(QStringLiteral("Cancel"));
}

void SaveChanges::Save_Action()
{
    answer(QStringLiteral("Save"));
}

} // namespace vostan
