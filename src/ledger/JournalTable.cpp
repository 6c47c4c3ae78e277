/*
 * Shows a model as a read-only table selected by whole rows, with columns laid out from a width
 * text. The text is kept as given, and both setting it and resizing the view recompute the
 * columns, so percentage shares follow the viewport.
 */
#include "ledger/JournalTable.h"

#include <QApplication>
#include <QFontInfo>
#include <QHeaderView>
#include <QStringList>
#include <cmath>

namespace vostan {

int defaultTextSize()
{
    // A font set in points reports -1 as its own pixel size; QFontInfo gives the resolved one.
    return QFontInfo(QApplication::font()).pixelSize();
}

QFont fontOfSize(const QFont& base, int size)
{
    QFont font = base;
    font.setPixelSize(size > 0 ? size : defaultTextSize());
    return font;
}

JournalTable::JournalTable(QWidget* parent) : QTableView(parent)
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
}

void JournalTable::setColumnWidths(const QString& widths)
{
    m_columnWidths = widths;
    applyColumnWidths();
}

void JournalTable::setTextSize(int size)
{
    m_textSize = size;
    setFont(fontOfSize(font(), size));
}

int JournalTable::defaultRowHeight() const
{
    return verticalHeader()->defaultSectionSize();
}

void JournalTable::setDefaultRowHeight(int height)
{
    // Lifts the header's own minimum, which could otherwise hold back small rows.
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setDefaultSectionSize(std::max(0, height));
}

void JournalTable::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    applyColumnWidths();
}

void JournalTable::applyColumnWidths()
{
    // Without a model the kept text waits for a later call.
    if (!model())
        return;
    // Empty parts hold no column's place: "70,,12%" gives column 1 the 12%.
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
            // Rounds down: 12% of 740 is 88.8, so 88 pixels.
            width = static_cast<int>(std::floor(listWidth * entry.toDouble() / 100.0));
        } else {
            width = static_cast<int>(entry.toDouble());
        }
        // Unreadable text converts to 0 and hides the column, as zero and negative widths do.
        setColumnHidden(column, width <= 0);
        if (width > 0)
            setColumnWidth(column, width);
    }
}

} // namespace vostan
