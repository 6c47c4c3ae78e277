#include "ledger/PayrollList.h"

#include "ledger/DragData.h"
#include "ledger/TextSizes.h"

#include <QDropEvent>

#include <QApplication>
#include <QFontInfo>
#include <QHeaderView>
#include <QStringList>
#include <cmath>

namespace vostan {

PayrollList::PayrollList(QWidget* parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setGridStyle(Qt::DotLine);
    setDropIndicatorShown(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
}

void PayrollList::dragEnterEvent(QDragEnterEvent* event)
{
    if (isOwnDrag(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void PayrollList::dragMoveEvent(QDragMoveEvent* event)
{
    if (isOwnDrag(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void PayrollList::dropEvent(QDropEvent* event)
{
    const std::optional<QString> text = dragText(event->mimeData());
    if (!text) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    Q_EMIT dropped(*text);
}

void PayrollList::setColumnWidths(const QString& widths)
{
    m_columnWidths = widths;
    applyColumnWidths();
}

void PayrollList::setTextSize(int size)
{
    m_textSize = size;
    setFont(fontOfSize(font(), size));
}

int PayrollList::defaultRowHeight() const
{
    return verticalHeader()->defaultSectionSize();
}

void PayrollList::setDefaultRowHeight(int height)
{
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setDefaultSectionSize(std::max(0, height));
}

void PayrollList::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    applyColumnWidths();
}

void PayrollList::applyColumnWidths()
{
    if (!model())
        return;
    const QStringList entries = m_columnWidths.split(u',', Qt::SkipEmptyParts);
    const double listWidth = viewport()->width();
    for (int column = 0; column < model()->columnCount(); ++column) {
        if (column >= entries.size()) {
            setColumnHidden(column, true);
            continue;
        }
        QString entry = entries.at(column).trimmed();
        int width = 0;
        if (entry.endsWith(u'%')) {
            entry.chop(1);
            width = static_cast<int>(std::floor(listWidth * entry.toDouble() / 100.0));
        } else {
            width = static_cast<int>(entry.toDouble());
        }
        setColumnHidden(column, width <= 0);
        if (width > 0)
            setColumnWidth(column, width);
    }
}

} // namespace vostan
