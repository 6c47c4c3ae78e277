#pragma once
// Drops of this program's own windows on an entry form: the form takes the
// drag, and its item dialog opens once the drop is over.
#include "ledger/DragData.h"

#include <QDropEvent>
#include <QMetaObject>

namespace vostan {

// Accepts the drag or drop when it is taken, ignores it otherwise.
inline void answerDrop(QDropEvent* event, bool taken)
{
    if (taken)
        event->acceptProposedAction();
    else
        event->ignore();
}

// Takes a drag of this program's windows: the form's enterDropItem() runs
// once the drop is over, not inside it, as it opens a dialog.  Returns
// whether the drop was taken.
template <class Form> bool queueOwnDrop(Form* form, const QMimeData* item)
{
    if (!isOwnDrag(item))
        return false;
    QMetaObject::invokeMethod(form, &Form::enterDropItem, Qt::QueuedConnection);
    return true;
}

} // namespace vostan
