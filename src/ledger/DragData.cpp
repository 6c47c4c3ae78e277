/*
 * Packs text into drag data, reads it back, and keeps one pending drop item for source and target
 * to share. Functions here reach that item through storedDropItem(), so switching the store
 * affects them all at once.
 */
#include "ledger/DragData.h"

#include <QMimeData>

namespace vostan {

namespace {
QString ownDropItem;
QString* dropItemStore = &ownDropItem;

QString& storedDropItem()
{
    return *dropItemStore;
}
} // namespace

void useDropItemStore(QString* store)
{
    // Keeps only the pointer: the string must outlive its use here, and text in the former store
    // is not carried over.
    dropItemStore = store ? store : &ownDropItem;
}

QMimeData* makeDragData(const QString& text)
{
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kDragMimeType), text.toUtf8());
    return data;
}

bool isOwnDrag(const QMimeData* data)
{
    return data && data->hasFormat(QString::fromLatin1(kDragMimeType));
}

std::optional<QString> dragText(const QMimeData* data)
{
    // Stops a null pointer too, before data is dereferenced.
    if (!isOwnDrag(data))
        return std::nullopt;
    return QString::fromUtf8(data->data(QString::fromLatin1(kDragMimeType)));
}

QString dropItem()
{
    return storedDropItem();
}

void setDropItem(const QString& text)
{
    storedDropItem() = text;
}

QString takeDropItem()
{
    return std::exchange(storedDropItem(), QString());
}

QString droppedText(const QString& dragItemText)
{
    QString item = takeDropItem();
    return item.isEmpty() ? dragItemText : item;
}

} // namespace vostan
