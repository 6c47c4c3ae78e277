/*
 * Shows the payroll rows as a table that is shaded by row and sized by a widths text. The delegate
 * paints each cell over the colour from rowFill, and paintEvent carries the same colours on below
 * the last row. The widths are kept as text, and applyColumnWidths works them out again when the
 * text, the text size or the list's size changes. It does nothing without a model, so the widths
 * take effect at the first such call after one is set. Drag text comes from a callback; drops and
 * heading clicks leave as signals.
 */
#include "ledger/PayrollList.h"

#include "ledger/ClassColours.h"
#include "ledger/DragData.h"
#include "ledger/TextSizes.h"

#include <QDrag>
#include <QFontMetrics>
#include <QPainter>
#include <QStyledItemDelegate>

#include <QDropEvent>

#include <QApplication>
#include <QFontInfo>
#include <QHeaderView>
#include <QStringList>
#include <cmath>

namespace vostan {
namespace {

// Judges by the window background's lightness, which runs from 0 to 255, so it follows the palette
// in force at each paint.
bool darkPalette(const QWidget& widget)
{
    return widget.palette().color(QPalette::Window).lightness() < 128;
}

// Paints a cell over its row's fill: amounts right-aligned; in the dark
// appearance black text on the light fills and white on the selected row.
class PayrollDelegate : public QStyledItemDelegate {
public:
    explicit PayrollDelegate(PayrollList* list) : QStyledItemDelegate(list), m_list(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        // The fill has to go down first, since the base class then paints the text over it.
        if (const std::optional<QColor> fill = m_list->rowFill(index.row()))
            painter->fillRect(option.rect, *fill);
        QStyleOptionViewItem cell(option);
        if (darkPalette(*m_list)) {
            // The style takes HighlightedText for a selected cell and Text for the others, so both
            // get the colour. They are set on a copy, which leaves the view's palette as it was.
            const bool selected = option.state & QStyle::State_Selected;
            const QColor text = selected ? Qt::white : Qt::black;
            cell.palette.setColor(QPalette::Text, text);
            cell.palette.setColor(QPalette::HighlightedText, text);
        }
        QStyledItemDelegate::paint(painter, cell, index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base class reads the model's own alignment here, so ours is set after it.
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment =
            (PayrollList::isRightAligned(index.column()) ? Qt::AlignRight : Qt::AlignLeft) |
            Qt::AlignVCenter;
    }

private:
    PayrollList* m_list;
};

} // namespace

bool PayrollList::isRightAligned(int column)
{
    return (column >= 4 && column <= 19) || column == 21 || column == 23 || column == 24;
}

std::optional<QColor> PayrollList::rowFill(int row) const
{
    if (!transactionColors || !model())
        return std::nullopt;
    const int rows = model()->rowCount();
    // Rows past the end have no account and pass an empty text; this is what lets paintEvent ask
    // for the fill of rows the model doesn't have.
    const QString account = row < rows ? model()->index(row, 3).data().toString() : QString();
    return journalCellFill(transactionColors(), row, rows, account);
}

void PayrollList::paintEvent(QPaintEvent* event)
{
    // The base class must finish first: only one painter can be active on the viewport at a time.
    QTableView::paintEvent(event);
    if (!model())
        return;
    // The empty area below the last row goes on with the rows' fills.
    const int rows = model()->rowCount();
    const int height = verticalHeader()->defaultSectionSize();
    // With a height of 0, top would not move and the loop below would not end.
    if (height <= 0)
        return;
    // The fills start where the last row ends. If that is at 200, in a viewport 250 high with rows
    // of 20, they are painted at 200, 220 and 240. A last row that ends below the viewport leaves
    // nothing to fill.
    int top = rows > 0 ? rowViewportPosition(rows - 1) + rowHeight(rows - 1) : 0;
    QPainter painter(viewport());
    for (int row = rows; top < viewport()->height(); ++row, top += height) {
        if (const std::optional<QColor> fill = rowFill(row))
            painter.fillRect(QRect(0, top, viewport()->width(), height), *fill);
    }
}

void PayrollList::startDrag(Qt::DropActions)
{
    const QModelIndexList selected =
        selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
    if (selected.isEmpty() || !rowDragText)
        return;
    const QString text = rowDragText(selected.first().row());
    if (text.isEmpty())
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(makeDragData(text));
    // The drag runs inside exec, so the drop item is reset only once it has ended. Qt deletes the
    // drag object itself.
    drag->exec(Qt::CopyAction, Qt::CopyAction);
    setDropItem(QString());
}

PayrollList::PayrollList(QWidget* parent) : QTableView(parent)
{
    setItemDelegate(new PayrollDelegate(this));
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &PayrollList::headingClicked);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // startDrag takes the first selected row, which is enough because just one can be selected.
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setGridStyle(Qt::DotLine);
    setDropIndicatorShown(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(false);
    // With both bars always shown, the viewport's width doesn't depend on the number of rows, so
    // percentage widths stay put as rows come and go.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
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
    // Only a missing text refuses the drop; one that is present but empty is still handed on.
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
    // The font is set before the widths are worked out, because they are measured with it.
    setFont(fontOfSize(font(), size));
    applyColumnWidths();
}

int PayrollList::defaultRowHeight() const
{
    return verticalHeader()->defaultSectionSize();
}

void PayrollList::setDefaultRowHeight(int height)
{
    // A minimum of 0 allows rows lower than the style's smallest section. A negative height counts
    // as 0, at which paintEvent adds no fills.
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
    // Empty entries are dropped, not counted: "10%,,70" gives column 1 a width of 70. A column to
    // be hidden needs a "0" of its own.
    const QStringList entries = m_columnWidths.split(u',', Qt::SkipEmptyParts);
    const double listWidth = viewport()->width();
    const QFontMetrics cells(font());
    const QFontMetrics headings(horizontalHeader()->font());
    for (int column = 0; column < model()->columnCount(); ++column) {
        if (column >= entries.size()) {
            setColumnHidden(column, true);
            continue;
        }
        QString entry = entries.at(column).trimmed();
        int width = 0;
        if (entry.endsWith(u'%')) {
            entry.chop(1);
            // 12% of a list 805 wide is 96.6 and becomes 96; rounding down keeps shares that add
            // up to 100% within the list. An entry that is no number reads as 0 and hides its
            // column.
            width = static_cast<int>(std::floor(listWidth * entry.toDouble() / 100.0));
        } else {
            width = static_cast<int>(entry.toDouble());
        }
        // Set in both directions, so a column hidden by an earlier text comes back.
        setColumnHidden(column, width <= 0);
        if (width <= 0)
            continue;
        // A larger text size widens a column until its heading and a date or
        // an amount of the usual width fit; long names may still run out.
        const QString heading = model()->headerData(column, Qt::Horizontal).toString();
        // If the heading takes 40 and the sample 62, needed is 74: an entry of 50 is widened to
        // 74, while one of 96 stays.
        const int needed = std::max(headings.horizontalAdvance(heading),
                                    cells.horizontalAdvance(sampleText(column))) +
                           12;
        setColumnWidth(column, std::max(width, needed));
    }
}

QString PayrollList::sampleText(int column)
{
    // This test comes first because column 12 is also right-aligned and would otherwise be
    // measured as an amount.
    if (column == 0 || column == 12)
        return QStringLiteral("12/31/2024");
    if (isRightAligned(column))
        return QStringLiteral("99999.99");
    if (column == 2)
        return QStringLiteral("99999");
    return QString();
}

} // namespace vostan
