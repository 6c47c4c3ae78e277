/*
 * A window-modal progress frame whose count label takes the control font at construction.
 */
#include "dialogs/Progress.h"

namespace vostan {

Progress::Progress(QWidget* parent) : ProgressFrame(parent)
{
    setObjectName(QStringLiteral("Progress"));
    setModalKind(Qt::WindowModal);
    Event_Open();
}

} // namespace vostan
