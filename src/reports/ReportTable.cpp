#include "reports/ReportTable.h"

#include "core/Text.h"

#include "ledger/TextSizes.h"
#include "platform/WindowPlacement.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSet>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace vostan {

// ---------------------------------------------------------------------------
// Model

ReportTableModel::ReportTableModel(int columns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(columns), m_alignments(columns, Qt::Alignment())
{
    for (int i = 0; i < columns; ++i)
        m_headings << QString();
}

int ReportTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ReportTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant ReportTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const QString text = cellOf(m_rows[index.row()], index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::AccessibleTextRole:
        return text;
    case Qt::CheckStateRole:
        if (const std::optional<bool> checked = cellCheck(index.row(), index.column()))
            return *checked ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(alignment(index.column()) | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        if (background) {
            const QColor color = background(index.row(), index.column(), text);
            if (color.isValid())
                return color;
        }
        return {};
    case Qt::ForegroundRole:
        if (foreground) {
            const QColor color = foreground(index.row(), index.column(), text);
            if (color.isValid())
                return color;
        }
        return {};
    default:
        return {};
    }
}

QVariant ReportTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_headings.value(section);
    if (role == Qt::AccessibleTextRole) {
        const QString shown = m_headings.value(section);
        if (!shown.trimmed().isEmpty())
            return spokenHeading(shown);
        const QString given = m_spokenHeadings.value(section);
        return given.isEmpty() ? QStringLiteral("Column %1").arg(section + 1) : given;
    }
    return {};
}

QString ReportTableModel::cell(int row, int column) const
{
    return row >= 0 && row < m_rows.size() ? cellOf(m_rows[row], column) : QString();
}

void ReportTableModel::setCell(int row, int column, const QString& text)
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_columns)
        return;
    QStringList& cells = m_rows[row];
    while (cells.size() <= column)
        cells << QString();
    cells[column] = text;
    emit dataChanged(index(row, column), index(row, column));
}

void ReportTableModel::appendRow(const QStringList& cells)
{
    const int row = static_cast<int>(m_rows.size());
    beginInsertRows({}, row, row);
    m_rows << cells;
    m_checks.append(QHash<int, bool>());
    endInsertRows();
}

void ReportTableModel::appendRows(const ReportRows& rows)
{
    if (rows.isEmpty())
        return;
    const int first = static_cast<int>(m_rows.size());
    beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
    m_rows << rows;
    m_checks.resize(m_rows.size());
    endInsertRows();
}

void ReportTableModel::insertRowAt(int index, const QStringList& cells)
{
    index = std::clamp(index, 0, static_cast<int>(m_rows.size()));
    beginInsertRows({}, index, index);
    m_rows.insert(index, cells);
    m_checks.insert(index, QHash<int, bool>());
    endInsertRows();
}

void ReportTableModel::clearRows()
{
    beginResetModel();
    m_rows.clear();
    m_checks.clear();
    endResetModel();
}

void ReportTableModel::setCellCheck(int row, int column, bool checked)
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_columns)
        return;
    m_checks[row][column] = checked;
    emit dataChanged(index(row, column), index(row, column));
}

std::optional<bool> ReportTableModel::cellCheck(int row, int column) const
{
    if (row < 0 || row >= m_checks.size())
        return std::nullopt;
    const auto found = m_checks[row].constFind(column);
    return found == m_checks[row].cend() ? std::nullopt : std::optional<bool>(*found);
}

void ReportTableModel::setHeadings(const QStringList& headings, const QStringList& spoken)
{
    m_spokenHeadings = spoken;
    for (int i = 0; i < m_columns; ++i)
        m_headings[i] = headings.value(i);
    emit headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
}

void ReportTableModel::setAlignment(int column, Qt::Alignment alignment)
{
    if (column < 0 || column >= m_columns)
        return;
    m_alignments[column] = alignment;
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

Qt::Alignment ReportTableModel::alignment(int column) const
{
    const Qt::Alignment alignment = m_alignments.value(column);
    return alignment ? alignment : Qt::AlignLeft;
}

void ReportTableModel::sortByColumn(int column, Qt::SortOrder order)
{
    emit layoutAboutToBeChanged();
    QList<int> order_(m_rows.size());
    std::iota(order_.begin(), order_.end(), 0);
    std::stable_sort(order_.begin(), order_.end(), [this, column, order](int a, int b) {
        const int compared =
            cellOf(m_rows[a], column).compare(cellOf(m_rows[b], column), Qt::CaseInsensitive);
        return order == Qt::AscendingOrder ? compared < 0 : compared > 0;
    });
    ReportRows rows;
    QList<QHash<int, bool>> checks;
    rows.reserve(m_rows.size());
    checks.reserve(m_rows.size());
    for (int from : order_) {
        rows.append(m_rows[from]);
        checks.append(m_checks.value(from));
    }
    m_rows = std::move(rows);
    m_checks = std::move(checks);
    emit layoutChanged();
}

// ---------------------------------------------------------------------------
// Decimal-point alignment

namespace {

class DecimalDelegate : public QStyledItemDelegate {
public:
    explicit DecimalDelegate(ReportTable* table) : QStyledItemDelegate(table), m_table(table) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        if (!m_table->isDecimalAligned(index.column())) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear();
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

        // The decimal point stands at the right edge plus the offset; a text
        // without one ends there.
        const QFontMetricsF metrics(opt.font);
        const double point = opt.rect.right() + m_table->columnAlignmentOffset(index.column());
        const qsizetype dot = text.lastIndexOf(u'.');
        const double before = metrics.horizontalAdvance(dot < 0 ? text : text.left(dot));
        const double x = point - before;
        const QPalette::ColorRole role =
            (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
        QColor color = opt.palette.color(role);
        if (!(opt.state & QStyle::State_Selected)) {
            const QVariant foreground = index.data(Qt::ForegroundRole);
            if (foreground.canConvert<QColor>() && foreground.value<QColor>().isValid())
                color = foreground.value<QColor>();
        }
        painter->save();
        painter->setClipRect(opt.rect);
        painter->setPen(color);
        painter->setFont(opt.font);
        painter->drawText(
            QRectF(x, opt.rect.top(), metrics.horizontalAdvance(text) + 2, opt.rect.height()),
            Qt::AlignLeft | Qt::AlignVCenter, text);
        painter->restore();
    }

private:
    ReportTable* m_table;
};

} // namespace

// ---------------------------------------------------------------------------
// View

ReportTable::ReportTable(int columns, QWidget* parent)
    : QTableView(parent), m_model(new ReportTableModel(columns, this)), m_widths(columns),
      m_offsets(columns, 0), m_decimal(columns, false), m_directions(columns, Qt::AscendingOrder)
{
    setModel(m_model);
    setItemDelegate(new DecimalDelegate(this));
    // New rows or texts: the columns are fitted to their figures again.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { refitLater(); });
    connect(m_model, &QAbstractItemModel::layoutChanged, this, [this] { refitLater(); });
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this] { refitLater(); });
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this] { refitLater(); });
    connect(m_model, &QAbstractItemModel::headerDataChanged, this, [this] { refitLater(); });
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    setSortingEnabled(false);
    // Columns of figures never cut their figures: where the window cannot
    // grow enough, the list scrolls sideways.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    // Heading clicks never reorder a report.
    horizontalHeader()->setSortIndicatorShown(false);
}

void ReportTable::DeleteAllRows()
{
    m_model->clearRows();
    m_lastIndex = -1;
}

void ReportTable::AddRow(const QStringList& cells)
{
    m_model->appendRow(cells);
    m_lastIndex = m_model->rowCount() - 1;
}

void ReportTable::AddRows(const ReportRows& rows)
{
    m_model->appendRows(rows);
    m_lastIndex = m_model->rowCount() - 1;
}

void ReportTable::InsertRow(int index, const QStringList& cells)
{
    index = std::clamp(index, 0, m_model->rowCount());
    m_model->insertRowAt(index, cells);
    m_lastIndex = index;
}

void ReportTable::setHeading(const QString& headings, const QStringList& spoken)
{
    m_model->setHeadings(headings.split(u'\t'), spoken);
}

void ReportTable::setColumnWidths(const QString& widths)
{
    const QStringList parts = widths.split(u',');
    for (int column = 0; column < m_widths.size() && column < parts.size(); ++column)
        m_widths[column] = parts[column].trimmed();
    applyWidths();
}

void ReportTable::applyWidths()
{
    const int total = viewport()->width();
    const QStringList headings = m_model->headings();
    // A date column shows its dates whole whatever the locale writes: what
    // it lacks comes from the column after it.
    int dateShortfall = 0;
    QList<int> widths(m_widths.size(), -1); // -1: as the list has it
    for (int column = 0; column < m_widths.size(); ++column) {
        QString part = m_widths[column];
        if (part.isEmpty())
            continue;
        double width = 0;
        if (part.endsWith(u'%')) {
            part.chop(1);
            width = part.toDouble() * total / 100.0;
        } else {
            width = part.toDouble();
        }
        if (width > 0 && dateShortfall > 0) {
            width = std::max(width / 2, width - dateShortfall);
            dateShortfall = 0;
        }
        if (width > 0 && column < headings.size() && headings.at(column) == u"Date") {
            dateShortfall = std::max(0.0, dateColumnWidth(font()) - width);
            width += dateShortfall;
        }
        widths[column] =
            width > 0 ? std::max(static_cast<int>(std::floor(width)), figureWidths().value(column))
                      : 0;
    }
    fitHeadings(widths);
    for (int column = 0; column < widths.size(); ++column) {
        if (widths.at(column) < 0)
            continue;
        setColumnHidden(column, widths.at(column) == 0);
        if (widths.at(column) > 0)
            setColumnWidth(column, widths.at(column));
    }
}

void ReportTable::fitHeadings(QList<int>& widths)
{
    // A heading wider than its column's share ("Job Memo" in 8 %) was cut at
    // both ends.  The column takes its heading's width, within the margins
    // the style keeps either side, from the columns with room to spare
    // beside their own headings and figures, the roomiest first; where none
    // has room, the list scrolls sideways.
    const QHeaderView* header = horizontalHeader();
    const QFontMetrics metrics(header->font());
    const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const QStringList headings = m_model->headings();
    QList<int> needs(widths.size(), 0);
    int shortfall = 0;
    for (int column = 0; column < widths.size(); ++column) {
        if (widths.at(column) <= 0)
            continue;
        const QString heading = headings.value(column);
        needs[column] = std::max(
            figureWidths().value(column),
            heading.trimmed().isEmpty() ? 0 : metrics.horizontalAdvance(heading) + margins);
        if (widths.at(column) < needs.at(column)) {
            shortfall += needs.at(column) - widths.at(column);
            widths[column] = needs.at(column);
        }
    }
    while (shortfall > 0) {
        int roomiest = -1;
        int room = 0;
        for (int column = 0; column < widths.size(); ++column) {
            const int spare = widths.at(column) - needs.at(column);
            if (widths.at(column) > 0 && spare > room) {
                roomiest = column;
                room = spare;
            }
        }
        if (roomiest < 0)
            return;
        const int taken = std::min(room, shortfall);
        widths[roomiest] -= taken;
        shortfall -= taken;
    }
}

void ReportTable::setColumnAlignment(int column, Qt::Alignment alignment)
{
    if (column >= 0 && column < m_decimal.size())
        m_decimal[column] = false;
    m_model->setAlignment(column, alignment);
}

void ReportTable::setColumnAlignmentOffset(int column, int offset)
{
    if (column < 0 || column >= m_offsets.size())
        return;
    m_offsets[column] = offset;
    m_decimal[column] = true;
    viewport()->update();
}

int ReportTable::columnAlignmentOffset(int column) const
{
    return m_offsets.value(column);
}

bool ReportTable::isDecimalAligned(int column) const
{
    return m_decimal.value(column);
}

void ReportTable::setColumnSortDirection(int column, Qt::SortOrder order)
{
    if (column >= 0 && column < m_directions.size())
        m_directions[column] = order;
}

void ReportTable::Sort()
{
    if (SortColumn < 0 || SortColumn >= m_model->columnCount())
        return;
    if (sortAllowed && !sortAllowed(SortColumn))
        return;
    m_model->sortByColumn(SortColumn, m_directions[SortColumn]);
}

int ReportTable::ListIndex() const
{
    const QModelIndexList selected = selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void ReportTable::setListIndex(int row)
{
    if (row < 0 || row >= m_model->rowCount()) {
        clearSelection();
        return;
    }
    selectRow(row);
}

void ReportTable::setTextSize(int size)
{
    m_textSize = size;
    setFont(fontOfSize(font(), size));
}

void ReportTable::setDefaultRowHeight(int height)
{
    m_rowHeight = height;
    if (height > 0) {
        verticalHeader()->setMinimumSectionSize(1);
        verticalHeader()->setDefaultSectionSize(height);
    } else {
        verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).height() + 4);
    }
}

int ReportTable::defaultRowHeight() const
{
    return verticalHeader()->defaultSectionSize();
}

void ReportTable::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    applyWidths();
}

namespace {

// A figure: digits with the signs and marks amounts and counts are written
// with ("$ (1,234.50)", "-3", "12.5%").
bool isFigure(const QString& text)
{
    // Every cell of a long report is looked at: the ASCII characters, all
    // but a few, are told apart without the character tables.
    bool digit = false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9') {
            digit = true;
            continue;
        }
        switch (u) {
        case u'$':
        case u' ':
        case u'.':
        case u',':
        case u'(':
        case u')':
        case u'-':
        case u'+':
        case u'%':
            continue;
        default:
            break;
        }
        if (u < 0x80 || !c.isDigit())
            return false;
        digit = true;
    }
    return digit;
}

} // namespace

const QList<int>& ReportTable::figureWidths()
{
    if (m_figuresMeasured)
        return m_figureWidths;
    m_figuresMeasured = true;
    const int columns = m_model->columnCount();
    m_figureWidths = QList<int>(columns, 0);
    const ReportRows& rows = m_model->rows();
    // Digits are as wide as one another, so only the longest figures of a
    // column are measured.
    QList<qsizetype> longest(columns, 0);
    for (const QStringList& row : rows) {
        for (int column = 0; column < columns && column < row.size(); ++column) {
            // Only a longer text can change the column's longest figure.
            const QString& text = row.at(column);
            if (text.size() > longest.at(column) && isFigure(text))
                longest[column] = text.size();
        }
    }
    const QFontMetrics metrics(font());
    const int margins =
        2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 2;
    // Figures that differ only in their digits are as wide as one another:
    // each shape (every digit written as 0) is measured once, so that a
    // statement of a hundred thousand amounts measures a few dozen texts.
    // A column's figures mostly share the shape of the one above: that is
    // compared in place before a shape is made and looked up.
    QSet<QString> measured;
    QString shape;
    QList<QString> lastShape(columns);
    const auto hasShape = [](const QString& text, const QString& known) {
        if (known.size() != text.size() + 1)
            return false;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if ((c.isDigit() ? QChar(u'0') : c) != known.at(i + 1))
                return false;
        }
        return true;
    };
    for (const QStringList& row : rows) {
        for (int column = 0; column < columns && column < row.size(); ++column) {
            const QString& text = row.at(column);
            if (longest.at(column) == 0 || text.size() < longest.at(column) - 1)
                continue;
            // A text of a figure's shape is itself a figure, already measured.
            if (hasShape(text, lastShape.at(column)) || !isFigure(text))
                continue;
            shape.resize(text.size() + 1);
            shape[0] = QChar(u'A' + column % 26);
            for (qsizetype i = 0; i < text.size(); ++i)
                shape[i + 1] = text.at(i).isDigit() ? QChar(u'0') : text.at(i);
            lastShape[column] = shape;
            if (measured.contains(shape))
                continue;
            measured.insert(shape);
            // Kerning may draw some digits closer ("11"): the shape itself,
            // with no such pair, is measured beside the figure.
            const int width = std::max(metrics.horizontalAdvance(text),
                                       metrics.horizontalAdvance(shape.sliced(1)));
            // A figure aligned on its decimal point may stand off the edge.
            const int offset = isDecimalAligned(column) ? std::max(0, -m_offsets.value(column)) : 0;
            m_figureWidths[column] = std::max(m_figureWidths.at(column), width + margins + offset);
        }
    }
    return m_figureWidths;
}

int ReportTable::widthForFigures()
{
    // Each column takes the larger of its share and its figures' need; the
    // list is wide enough when the columns fit it, found by widening it
    // step by step (the shares grow with it).  Where most columns take their
    // share, each step gains little on the columns' total: the steps go on
    // until the columns fit, not a fixed few that leave the last figures
    // past the edge.
    const QList<int>& needs = figureWidths();
    // Shares that add to a hundred percent or more never fit (each step
    // widens the columns as much as the list): the search ends at a width
    // wider than any screen, which the window is then kept within.
    constexpr qint64 kWidest = 1 << 16;
    int width = viewport()->width();
    for (int step = 0; step < 1000; ++step) {
        qint64 total = 0;
        for (int column = 0; column < m_widths.size(); ++column) {
            QString part = m_widths.at(column);
            double share = 0;
            if (part.endsWith(u'%')) {
                part.chop(1);
                share = part.toDouble() * width / 100.0;
            } else if (!part.isEmpty()) {
                share = part.toDouble();
            } else if (!isColumnHidden(column)) {
                share = columnWidth(column);
            }
            if (share > 0 || (part.isEmpty() && !isColumnHidden(column)))
                total += std::max(static_cast<qint64>(std::floor(share)),
                                  static_cast<qint64>(needs.value(column)));
        }
        if (total <= width)
            break;
        if (total >= kWidest)
            return static_cast<int>(kWidest);
        width = static_cast<int>(total);
    }
    return width;
}

void ReportTable::refitLater()
{
    m_figuresMeasured = false;
    if (m_refitPending)
        return;
    m_refitPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_refitPending = false;
            applyWidths();
            if (isVisible())
                growWindowForFigures();
        },
        Qt::QueuedConnection);
}

void ReportTable::growWindowForFigures()
{
    const int shortfall = widthForFigures() - viewport()->width();
    QWidget* frame = window();
    if (shortfall <= 0 || frame == this)
        return;
    int wanted = frame->width() + shortfall;
    // The frame counts as the window manager will draw it: a window grown
    // before it was framed, or while its frame was not known, stood wider
    // than the screen by its borders.
    if (const QScreen* screen = frame->screen()) {
        const QMargins decoration = platform::expectedFrame(frame);
        wanted = std::min(wanted, screen->availableGeometry().width() - decoration.left() -
                                      decoration.right());
    }
    if (wanted <= frame->width())
        return;
    frame->resize(wanted, frame->height());
    // Grown after its placing (the figures measured again): over the window
    // it opens over again, as every window opens, and on the screen, the
    // Balance column within it.
    if (frame->isVisible())
        platform::placeGrownWindow(frame);
}

void ReportTable::showEvent(QShowEvent* event)
{
    QTableView::showEvent(event);
    // Shown with its window (before the window is placed on the screen),
    // the list asks for the room its figures need.
    applyWidths();
    growWindowForFigures();
}

void ReportTable::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        refitLater();
}

void ReportTable::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    if (!emptyRowColor)
        return;
    // The stripes go on below the last row.
    const int rows = m_model->rowCount();
    const int height = defaultRowHeight();
    if (height <= 0)
        return;
    int top = rows > 0 ? rowViewportPosition(rows - 1) + rowHeight(rows - 1) : 0;
    QPainter painter(viewport());
    for (int row = rows; top < viewport()->height(); ++row, top += height)
        painter.fillRect(QRect(0, top, viewport()->width(), height), emptyRowColor(row));
}

Qt::ItemFlags ReportTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && editable && editable(index.row(), index.column()))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool ReportTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !(flags(index) & Qt::ItemIsEditable))
        return false;
    editedFrom = cell(index.row(), index.column());
    setCell(index.row(), index.column(), value.toString());
    emit cellEdited(index.row(), index.column());
    return true;
}

void ReportTable::setCellsEditable(std::function<bool(int row, int column)> editable)
{
    m_model->editable = std::move(editable);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    connect(m_model, &ReportTableModel::cellEdited, this, &ReportTable::CellAction,
            Qt::UniqueConnection);
}

void ReportTable::setHeadingSort(bool enabled)
{
    horizontalHeader()->setSectionsClickable(enabled);
    if (!enabled)
        return;
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (sortAllowed && !sortAllowed(column))
            return;
        SortColumn = column;
        Sort();
        setColumnSortDirection(column, m_directions[column] == Qt::AscendingOrder
                                           ? Qt::DescendingOrder
                                           : Qt::AscendingOrder);
    });
}

void ReportTable::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    // A double-click that opened a cell's editor is that edit; selecting
    // the row as well closed the editor again.
    if (state() == QAbstractItemView::EditingState)
        return;
    // The row is selected for the report's handler; the cell clicked stays
    // the current one, so that F2 edits it.
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid())
        selectionModel()->select(index,
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    emit DoubleClick();
}

void ReportTable::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit DoubleClick();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace vostan
