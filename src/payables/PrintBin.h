#pragma once
// The list of queued checks shown by the check drawer and the Checks to
// Print window: date, reference and description, one row selectable, not
// editable, fixed column widths.
#include <QHeaderView>
#include <QRect>
#include <QString>
#include <QTableWidget>
#include <array>

namespace vostan {

inline QTableWidget* makePrintBin(QWidget* parent, const QString& accessibleName, const QRect& rect,
                                  const std::array<int, 3>& widths)
{
    auto* bin = new QTableWidget(0, 3, parent);
    bin->setObjectName(QStringLiteral("PrintBin"));
    bin->setAccessibleName(accessibleName);
    bin->setGeometry(rect);
    bin->setHorizontalHeaderLabels(
        {QStringLiteral("Date"), QStringLiteral("Ref"), QStringLiteral("Description")});
    for (int column = 0; column < 3; ++column)
        bin->setColumnWidth(column, widths[static_cast<size_t>(column)]);
    bin->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    bin->verticalHeader()->hide();
    bin->setSelectionBehavior(QAbstractItemView::SelectRows);
    bin->setSelectionMode(QAbstractItemView::SingleSelection);
    bin->setEditTriggers(QAbstractItemView::NoEditTriggers);
    bin->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return bin;
}

} // namespace vostan
