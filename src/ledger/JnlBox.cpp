/*
 * Shows one journal as a table and turns clicks, drags, sorts and searches on it into changes of
 * the journal model, the ledger data or the host. Painting runs through the cell delegate, which
 * asks the list for the row's fill, text colour and alignment before the style draws. Sorting is
 * steered by the host's sortFromMenu flag, which runSort reads once and clears before it returns.
 * Selecting a row, by hand or from code, reports back through Event_Change. Column widths are kept
 * as shares or pixels and turned into real widths again whenever the list or its text size
 * changes.
 */
#include "ledger/JnlBox.h"

#include "books/JournalModel.h"
#include "books/LedgerData.h"
#include "core/Dates.h"
#include "core/Text.h"
#include "ledger/ClassColours.h"
#include "ledger/DragData.h"
#include "ledger/JournalDescriptions.h"
#include "ledger/JournalDrops.h"
#include "ledger/JournalFind.h"
#include "ledger/JournalHost.h"
#include "ledger/JournalLine.h"
#include "ledger/JournalLoad.h"
#include "ledger/TextSizes.h"
#include "sales/RememberedDescriptions.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QFontInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>

namespace vostan {

namespace {

// Paints a journal cell: the list's own background first, then the style's
// item drawing (selection highlight, check box, text) on top.
class JournalCellDelegate : public QStyledItemDelegate {
public:
    // The list is both the delegate's parent and the object behind m_box, so the reference stays
    // valid for as long as the delegate is in use.
    explicit JournalCellDelegate(JnlBox& box) : QStyledItemDelegate(&box), m_box(box) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        // The fill runs between save and restore so that no painter setting it changes reaches the
        // style's drawing. It comes first because the style paints the selection and the text over
        // it.
        painter->save();
        m_box.Event_CellBackgroundPaint(*painter, index.row(), index.column(), option.rect);
        painter->restore();
        if (index.column() == Col::Jnl && m_box.showsCheckBoxes())
            paintMarkCell(painter, option, index);
        else
            QStyledItemDelegate::paint(painter, option, index);
    }

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override
    {
        // The mark of lists without check boxes is kept but not shown, so it
        // cannot be clicked either.
        if (index.column() == Col::Jnl && !m_box.showsCheckBoxes())
            return false;
        // The mark column needs its own hit test: its check box is drawn by paintMarkCell in a
        // place the standard delegate does not know.
        if (index.column() == Col::Jnl)
            return markEvent(event, model, option, index);
        // The state is compared before and after because the base class can also handle an event
        // without turning the box, such as a mouse press. cellAction is sent just for a real
        // change.
        const QVariant before = index.data(Qt::CheckStateRole);
        const bool handled = QStyledItemDelegate::editorEvent(event, model, option, index);
        if (handled && index.data(Qt::CheckStateRole) != before)
            Q_EMIT m_box.cellAction(index.row(), index.column());
        return handled;
    }

protected:
    // Both drawing paths come through here, the base class's paint and paintMarkCell, so alignment
    // and colours set here hold for each cell. The base call has to come first, as it fills the
    // option from the model and would overwrite the changes below it.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = m_box.cellAlignment(index.row(), index.column());
        if (index.column() == Col::Jnl && !m_box.showsCheckBoxes())
            option->features &= ~QStyleOptionViewItem::HasCheckIndicator;
        m_box.Event_CellTextPaint(*option, index.row(), index.column());
    }

private:
    // The style draws the cell's selection and focus; the check box and the
    // word are drawn here in their compact places, the word cut off at the
    // cell's edge rather than shortened to an ellipsis.
    void paintMarkCell(QPainter* painter, const QStyleOptionViewItem& option,
                       const QModelIndex& index) const
    {
        // Works on a copy, since the option handed in is const and the text and check indicator
        // are taken out of it further down.
        QStyleOptionViewItem cell(option);
        initStyleOption(&cell, index);
        const QString word = cell.text;
        const bool checkable = cell.features.testFlag(QStyleOptionViewItem::HasCheckIndicator);
        const Qt::CheckState state = cell.checkState;
        const JnlBox::MarkCellParts parts = JnlBox::markCellParts(cell.rect);
        QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();

        // The word and the check indicator are remembered above and then removed, so that the
        // style draws the item without them. Left in, they would appear twice, once in the style's
        // places and once in the compact ones.
        cell.text.clear();
        cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);

        painter->save();
        if (checkable) {
            QStyleOptionViewItem check(cell);
            check.rect = parts.check;
            // The copied state may already hold one of these flags. They are cleared first so that
            // exactly one of On, Off and NoChange is set when the style draws the box.
            check.state &= ~(QStyle::State_HasFocus | QStyle::State_On | QStyle::State_Off |
                             QStyle::State_NoChange);
            check.state |= state == Qt::Checked            ? QStyle::State_On
                           : state == Qt::PartiallyChecked ? QStyle::State_NoChange
                                                           : QStyle::State_Off;
            check.palette = m_box.checkPalette(index.row(), cell.palette);
            style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter,
                                 cell.widget);
        }
        // Picks the colour as the style would for ordinary text. Event_CellTextPaint may have
        // replaced both the Text and the HighlightedText colour, so the mark column follows the
        // same rule as its neighbours.
        const QPalette::ColorGroup group =
            cell.state.testFlag(QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
        const QPalette::ColorRole role = cell.state.testFlag(QStyle::State_Selected)
                                             ? QPalette::HighlightedText
                                             : QPalette::Text;
        painter->setFont(cell.font);
        painter->setPen(cell.palette.color(group, role));
        // The clip is what cuts a long word off at the cell's edge; drawText alone would run on
        // into the next column. The restore below removes it again.
        painter->setClipRect(cell.rect);
        const QRect text = checkable ? parts.text : cell.rect.adjusted(2, 0, -1, 0);
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, word);
        painter->restore();
    }

    // A click on the compact check box, or Space on the row, turns the mark.
    bool markEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index)
    {
        // A mark the model does not let the user check, or a disabled row, leaves the event
        // unhandled.
        const Qt::ItemFlags flags = model->flags(index);
        if (!flags.testFlag(Qt::ItemIsUserCheckable) || !flags.testFlag(Qt::ItemIsEnabled))
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease: {
            // The mouse position and option.rect are both in viewport coordinates, so the box's
            // place can be worked out from the rectangle just as it is for painting.
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton ||
                !JnlBox::markCellParts(option.rect).check.contains(mouse->position().toPoint()))
                return false;
            // The press and the double-click are taken so that the release
            // alone turns the mark.
            if (event->type() != QEvent::MouseButtonRelease)
                return true;
            break;
        }
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key != Qt::Key_Space && key != Qt::Key_Select)
                return false;
            break;
        }
        default:
            return false;
        }
        // Any state other than Checked turns to Checked, a partially checked mark included.
        const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        // When the model refuses the change no signal is sent, so a receiver of cellAction can
        // rely on the new mark being in the model.
        if (!model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole))
            return false;
        Q_EMIT m_box.cellAction(index.row(), index.column());
        return true;
    }

    JnlBox& m_box;
};

// What differs between the lists by journal kind. settingsFor fills it by position, so the order
// of the fields matters.
struct ListSettings {
    const char* tooltip;
    bool resizableColumns;
    bool reorderableRows;
};

ListSettings settingsFor(JournalKind kind)
{
    switch (kind) {
    case JournalKind::Cash:
        return {"Check Register", true, true};
    case JournalKind::Sales:
        return {"Sales Journal", false, false};
    case JournalKind::General:
        return {"General Journal", false, false};
    case JournalKind::Purchases:
        return {"Purchases Journal", false, false};
    case JournalKind::Retail:
        return {"Cash Sales & Collections Journal", false, true};
    case JournalKind::Folios:
        // Folios leaves the switch and takes the return at the end, which also gives the function
        // a value for an enum number outside the named kinds.
        break;
    }
    return {"Folios Journal", false, false};
}

// Judges by the palette instead of a system setting: a window of lightness 40 under text of
// lightness 220 counts as dark. It is asked again at each paint, so a changed palette takes effect
// without a restart.
bool darkAppearance()
{
    const QPalette palette = QGuiApplication::palette();
    return palette.color(QPalette::Window).lightness() <
           palette.color(QPalette::WindowText).lightness();
}

} // namespace

JnlBox::JnlBox(JournalModel& journal, JournalHost& host, QWidget* parent)
    : QTableView(parent), m_journal(journal), m_host(host)
{
    // The name is set before anything else because Event_Open compares it to decide on check
    // boxes, and getDescriptions passes it on later.
    setObjectName(journal.name());
    const ListSettings settings = settingsFor(journal.kind());
    setToolTip(QString::fromUtf8(settings.tooltip));
    setAccessibleName(toolTip());
    m_reorderable = settings.reorderableRows;

    // Setting the model gives the view its selection model, so this has to stand before the
    // connection to selectionChanged below.
    setModel(&m_journal);
    setItemDelegate(new JournalCellDelegate(*this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // Wider than the pane only when its text is larger than the layout's.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setShowGrid(false);
    setWordWrap(false);
    setSortingEnabled(false);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragDrop);

    // No widths are known yet, so this call hides every column for the moment; setColumnWidths
    // near the end of the constructor shows them again.
    setTextSize(11);
    verticalHeader()->hide();
    // The style's minimum section size could otherwise hold the rows above the 17 pixels asked for
    // next.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(17);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setVisible(true);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setSectionResizeMode(settings.resizableColumns ? QHeaderView::Interactive
                                                                       : QHeaderView::Fixed);
    horizontalHeader()->setStretchLastSection(false);

    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { Event_SortColumn(column); });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int size) {
                // Width changes made by applyColumnWidths itself are ignored; only the user's are
                // stored. The viewport check also keeps the division below from dividing by zero.
                if (m_applyingWidths || column >= m_widths.size() || viewport()->width() <= 0)
                    return;
                ColumnWidth& w = m_widths[column];
                // A column keeps its unit when dragged. With a base of 500, a share column dragged
                // to 60 pixels is stored as 12 percent, and a pixel column as 60.
                w.value = w.percent ? 100.0 * size / widthBase() : size;
            });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { Event_Change(); });

    setColumnWidths(defaultColumnWidths());
    Event_Open();
}

JournalKind JnlBox::kind() const
{
    return m_journal.kind();
}

// Sets the alignment table, the check boxes and the accepting of drops. The check boxes go by the
// object name, so the constructor must have set it before.
void JnlBox::Event_Open()
{
    m_columnAlignment.fill(Qt::AlignLeft | Qt::AlignVCenter);
    for (int column : {0, 1, 2, 3, 4, 5, 6, 7, 10})
        m_columnAlignment[static_cast<size_t>(column)] = Qt::AlignCenter;
    m_checkBoxes = sameText(objectName(), u"Cash") || sameText(objectName(), u"Folios");
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
}

// Runs on each change of the selection, whether by mouse, keys or selectOnly. A date that cannot
// be parsed leaves the report year as it was, but the row can still be edited.
void JnlBox::Event_Change()
{
    const int row = selectedRow();
    if (row >= 0) {
        // The selection follows the rows the list was told of, which a
        // posting being told to the list may not have reached yet: the row
        // is read as the list shows it.
        const QString shown = model()->index(row, Col::Date).data().toString();
        if (const std::optional<QDate> date = parseDate(shown))
            selectReportYear(m_host.ledgerData(), date->year());
    }
    m_host.setEditEnabled(row != -1);
}

void JnlBox::populateJnl(Statement& result)
{
    // The count is taken from the host, raised while loading and handed back, so that journals
    // loaded one after another share one running count.
    qint64 count = m_host.lineNumber();
    loadJournal(m_journal, result, count,
                {[this] { return m_host.openProgressVisible(); },
                 [this](qint64 value) { m_host.setOpenProgressValue(value); }});
    m_host.setLineNumber(count);
}

void JnlBox::addEntry(const QString& line)
{
    addJournalLine(m_host.ledgerData(), kind(), line);
}

void JnlBox::sortByDate()
{
    runSort(JournalSort::Date);
}

void JnlBox::sortByDescription()
{
    runSort(JournalSort::Description);
}

void JnlBox::sortByAccount()
{
    runSort(JournalSort::Account);
}

void JnlBox::sortByJournal()
{
    runSort(JournalSort::Journal);
}

// Works in one of two ways. A date or account sort without sortFromMenu leaves the list's order
// alone and only appends report rows; anything else reorders the journal itself. The flag is
// cleared on both ways out, so a caller has to set it again before each list sort.
void JnlBox::runSort(JournalSort sort)
{
    const bool reportSort = sort == JournalSort::Date || sort == JournalSort::Account;
    // The final array is fed only by account sorts during a year-end close, in report mode as well
    // as in list mode.
    const bool feedsFinal = sort == JournalSort::Account && m_host.closeYear();
    const auto& rows = m_journal.rows();
    // The flag is checked at each step, so the sort can report its progress without knowing
    // whether a bar is shown.
    const auto barStep = [this](qint64 value) {
        if (m_host.progressFlag())
            m_host.setProgressValue(value);
    };

    if (reportSort && !m_host.sortFromMenu()) {
        appendReportRows(rows, sort, m_host.reportArray(),
                         feedsFinal ? &m_host.finalArray() : nullptr, barStep);
        m_host.setSortFromMenu(false);
        return;
    }

    // The count is signed on purpose: for an empty journal 2 * (n - 1) is -2, which std::max lifts
    // to 0. An unsigned count would wrap to a huge maximum.
    const qint64 n = static_cast<qint64>(rows.size());
    if (reportSort)
        m_host.reportArray() = QStringList{QString()};
    if (m_host.progressFlag()) {
        // Indexed by the enum's value, so the texts must stay in the order of JournalSort.
        static const char* const activity[] = {
            "Sorting transactions by date...", "Sorting transactions by description...",
            "Sorting transactions by account...", "Sorting transactions by journal..."};
        // Five rows give a maximum of 10 for the date and account sorts and 8 for the other two.
        const qint64 maximum = reportSort ? 2 * n : 2 * (n - 1);
        m_host.showProgress(QString::fromLatin1(activity[static_cast<int>(sort)]),
                            QStringLiteral("Sorting a total of %1 items.").arg(n),
                            std::max<qint64>(maximum, 0));
    }
    if (feedsFinal) {
        // The year-end close collects the account texts of every sort it runs.
        QStringList texts;
        // Runs before sortJournal, while the rows still stand in their old order. The texts go to
        // a local list because the report array is not wanted in list mode; only the final array
        // is kept.
        appendReportRows(rows, sort, texts, &m_host.finalArray());
    }
    sortJournal(m_journal, sort, barStep);
    if (m_host.progressFlag())
        m_host.setProgressValue(reportSort ? 2 * n - 1 : std::max<qint64>(2 * (n - 1), 0));

    // Read before the flag is cleared below. A date or account sort that gets this far is in list
    // mode, as report mode has returned already.
    const bool listMode = m_host.sortFromMenu();
    if (reportSort || listMode) {
        if (m_host.progressFlag())
            m_host.closeProgress();
        if (reportSort)
            m_host.reportArray() = QStringList{QString()};
        m_host.markChanged();
    }
    m_host.setSortFromMenu(false);
}

// A click on a header is a list sort, so the flag is raised before each sort; without it a date or
// account click would append report rows and leave the list unsorted. Columns not named here do
// nothing, and the flag stays untouched for them.
bool JnlBox::Event_SortColumn(int column)
{
    switch (column) {
    case Col::Date:
        m_host.setSortFromMenu(true);
        sortByDate();
        break;
    case Col::Description:
        m_host.setSortFromMenu(true);
        sortByDescription();
        break;
    case Col::Acct:
        m_host.setSortFromMenu(true);
        sortByAccount();
        break;
    case Col::Jnl:
        m_host.setSortFromMenu(true);
        sortByJournal();
        break;
    default:
        break;
    }
    return true;
}

void JnlBox::findEntry(const QString& text, const QString& field)
{
    find(text, field, 0, false);
}

void JnlBox::findEntryAgain(const QString& text, const QString& field)
{
    // The selected row is read before find clears the selection. With row 4 selected the search
    // starts at 5; with none selected, -1 + 1 starts it at the first row.
    find(text, field, selectedRow() + 1, true);
}

void JnlBox::find(const QString& text, const QString& field, int start, bool again)
{
    // The old selection goes first, so that a search without a hit leaves no row selected that
    // could be taken for one.
    deselectAll();
    const int hit =
        findRow(m_journal.rows(), text, field, m_host.ledgerData().currentJournal, start);
    if (hit < 0) {
        m_host.showFindMessage(again ? noMoreFoundMessage(text) : notFoundMessage(text));
        return;
    }
    selectOnly(hit);
    // Scrolls to one row above the hit, so that the hit is not pressed against the header. A hit
    // in row 0 asks for -1, which setScrollPosition raises to 0.
    setScrollPosition(hit - 1);
}

void JnlBox::getDescriptions()
{
    for (const DescriptionEntry& entry : journalDescriptions(m_journal.rows(), objectName()))
        m_host.addSidebarDescription(entry.description, entry.account, getPicture(entry.account));
}

QString JnlBox::getPicture(const QString& account)
{
    return personPictureName(account);
}

QColor JnlBox::getColor(const QString& colorText)
{
    // The namespace has to be written out: a plain getColor would find this member first and call
    // itself without end.
    return vostan::getColor(colorText);
}

std::optional<QColor> JnlBox::rowFill(qint64 row) const
{
    // Rows past the last one are allowed, since paintEvent fills the empty part of the list with
    // them. They are coloured with an empty account instead of reading a cell that does not exist.
    const qint64 rowCount = m_journal.rowCount();
    const QString account =
        row < rowCount ? m_journal.cell(static_cast<int>(row), Col::Acct) : QString();
    return journalCellFill(m_host.transactionColors(), row, rowCount, account);
}

bool JnlBox::Event_CellBackgroundPaint(QPainter& g, qint64 row, qint64 column, const QRect& cell)
{
    // The whole row has one colour, so the column plays no part. Without a fill nothing is drawn
    // and the list's own background shows.
    Q_UNUSED(column);
    if (const std::optional<QColor> fill = rowFill(row))
        g.fillRect(cell, *fill);
    return false;
}

JnlBox::MarkCellParts JnlBox::markCellParts(const QRect& cell)
{
    // A box well inside the row's height, 1 pixel in from the cell's left,
    // and the word 2 pixels after it.
    const int side = std::clamp(cell.height() - 7, 7, 12);
    // In a row 17 high the side is 17 - 7 = 10, and the box starts 3 pixels below the cell's top.
    // The limits keep it at 7 in very low rows and at 12 in tall ones.
    const QRect check(cell.left() + 1, cell.top() + (cell.height() - side) / 2, side, side);
    // QRect::right() is the last pixel inside the box, so adding 3 leaves two free pixels. With a
    // side of 10 the word starts 13 pixels from the cell's left.
    const int textLeft = check.right() + 3;
    // In a cell narrower than the box the width would turn negative; it is held at 0.
    const QRect text(textLeft, cell.top(), std::max(0, cell.right() - textLeft + 1), cell.height());
    return {check, text};
}

QPalette JnlBox::checkPalette(qint64 row, const QPalette& palette) const
{
    // Only the dark appearance needs other colours, and there only a selected or filled row. All
    // other rows keep the palette they came with.
    if (!darkAppearance() || !(row == selectedRow() || rowFill(row)))
        return palette;
    // The dark appearance's box is dark with a light tick, which vanishes on
    // the light row colours.
    QPalette light(QColor(240, 240, 240));
    light.setColor(QPalette::Base, Qt::white);
    light.setColor(QPalette::Text, Qt::black);
    light.setColor(QPalette::WindowText, Qt::black);
    return light;
}

bool JnlBox::Event_CellTextPaint(QStyleOptionViewItem& option, qint64 row, qint64 column)
{
    Q_UNUSED(column);
    // Black text belongs on the light row colours; a row left unpainted shows
    // the list's own dark background and keeps the palette's text.
    if (darkAppearance() && (row == selectedRow() || rowFill(row))) {
        // The selected row gets white even when it also has a fill, because the highlight is
        // painted over the fill.
        const QColor text = row == selectedRow() ? Qt::white : Qt::black;
        // Both roles are set because selected cells are drawn with HighlightedText and the others
        // with Text.
        option.palette.setColor(QPalette::Text, text);
        option.palette.setColor(QPalette::HighlightedText, text);
    }
    return false;
}

// Existing rows have fixed alignments for columns 0 to 7 and 10, with columns 4 and 5 set to the
// right. The table filled by Event_Open answers for the remaining columns and for row numbers
// outside the journal; a column beyond the table is aligned left.
Qt::Alignment JnlBox::cellAlignment(qint64 row, int column) const
{
    if (row >= 0 && row < m_journal.rowCount()) {
        switch (column) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 6:
        case 7:
        case 10:
            return Qt::AlignLeft | Qt::AlignVCenter;
        case 4:
        case 5:
            return Qt::AlignRight | Qt::AlignVCenter;
        default:
            break;
        }
    }
    if (column >= 0 && column < static_cast<int>(m_columnAlignment.size()))
        return m_columnAlignment[static_cast<size_t>(column)];
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// What a drop does depends on the list's journal and on which entry form is open. A bill is taken
// by the bank list alone; a description goes to the open form of the same journal and is dropped
// silently when there is none.
void JnlBox::Event_DropObject(const QMimeData* data)
{
    const std::optional<QString> own = dragText(data);
    if (!own || own->isEmpty())
        return;
    const QString text = droppedText(*own);
    const bool description = isDescriptionText(text);
    // The dropped text is split at tabs. Fields 2 and 3 are read up front, but used only after the
    // text has proved to be a description.
    const QString f2 = field(text, 2, kTab);
    const QString f3 = field(text, 3, kTab);

    switch (kind()) {
    case JournalKind::Cash:
        if (isBillText(text))
            payBill(text, QDateTime::currentDateTime());
        if (description && m_host.cashForm())
            m_host.setBankEntryDescription(f2, f3);
        break;
    case JournalKind::Sales:
        m_host.raiseWindow();
        if (m_host.invoiceForm() && description)
            m_host.setInvoiceCustomer(f2);
        break;
    case JournalKind::General:
        if (description && m_host.generalForm())
            m_host.showGeneralItem(f2, f3);
        break;
    case JournalKind::Purchases:
        m_host.raiseWindow();
        if (m_host.purchaseForm() && description)
            m_host.setPurchaseSupplier(f2);
        break;
    case JournalKind::Retail:
        if (description && m_host.receiptsForm())
            m_host.showReceiptsItem(f2, f3);
        break;
    case JournalKind::Folios:
        m_host.raiseWindow();
        if (m_host.folioForm() && description)
            m_host.setFolioCustomer(f2);
        break;
    }
}

int JnlBox::payBill(const QString& text, const QDateTime& now)
{
    // The bill is found by its own data; one that is no longer pending is
    // not paid again.  It leaves the pending bills with the check that pays
    // it, one change of the books: the balance, the bills and their count
    // follow when it is kept.
    LedgerTransaction books(m_host.ledgerData());
    if (!m_host.removeUnpaidBill(books, billData(text)))
        return -1;
    // The removal and the check belong to the same transaction, and the early return above leaves
    // before anything is posted or committed. Keep both calls between the creation of books and
    // the commit.
    const int posted = postBillCheck(books, text, now);
    books.commit();
    // Scrolling waits for the commit, so that the list moves only for a check that has been kept.
    setScrollPosition(posted);
    return posted;
}

// "12%,70,0" gives the first column a share of 12 percent, the second 70 pixels and hides the
// third. Empty entries are skipped and not counted, so "12%,,70" gives 70 to the second column; a
// column is hidden with "0". Text that is no number reads as 0 as well.
void JnlBox::setColumnWidths(const QString& widths)
{
    m_widths.clear();
    for (const QString& entry : widths.split(u',', Qt::SkipEmptyParts)) {
        QString width = entry.trimmed();
        const bool percent = width.endsWith(u'%');
        if (percent)
            width.chop(1);
        m_widths.append({width.toDouble(), percent});
    }
    applyColumnWidths();
}

QString JnlBox::columnWidths() const
{
    QStringList out;
    // Widths are rounded to whole numbers here, so a share of 12.4 is written as "12%".
    for (const ColumnWidth& w : m_widths)
        out << QString::number(qRound(w.value)) + (w.percent ? QStringLiteral("%") : QString());
    return out.join(u',');
}

void JnlBox::setTextSize(int size)
{
    m_textSize = size;
    QFont listFont = font();
    // QFont takes only pixel sizes above zero, so 0 is replaced by the default size here, while
    // m_textSize keeps the 0 it was given.
    listFont.setPixelSize(size > 0 ? size : defaultTextSize());
    setFont(listFont);
    // widthBase depends on the font, so the columns have to be worked out again.
    applyColumnWidths();
}

double JnlBox::widthBase() const
{
    // The column widths are shares of the list's width at the program's own
    // text size; a larger text widens every column with it (the list then
    // scrolls sideways), so that its figures and references stay whole.
    const double scale =
        std::max(1.0, double(QFontInfo(font()).pixelSize()) / std::max(1, defaultTextSize()));
    // With a default of 11 and a text of 22 pixels, a viewport 500 wide gives a base of 1000.
    // Smaller text never narrows the columns, as the scale does not fall below 1.
    return viewport()->width() * scale;
}

int JnlBox::defaultRowHeight() const
{
    return verticalHeader()->defaultSectionSize();
}

void JnlBox::setDefaultRowHeight(int height)
{
    // A height of 0 would leave nothing to see and stop paintEvent from filling the space below
    // the rows.
    verticalHeader()->setDefaultSectionSize(std::max(1, height));
}

void JnlBox::applyColumnWidths()
{
    // While this is set, the sectionResized handler stores nothing. Otherwise the widened date and
    // the narrowed description would replace the widths the user chose, and the shift would add up
    // with each call.
    m_applyingWidths = true;
    const double total = widthBase();
    // The date shows whole whatever the locale writes: what its column lacks
    // comes from the description beside it.
    int dateShortfall = 0;
    // The date has to be handled before the description, as its shortfall is only known
    // afterwards; this relies on its lower column number.
    for (int column = 0; column < m_journal.columnCount(); ++column) {
        const ColumnWidth w = column < m_widths.size() ? m_widths.at(column) : ColumnWidth{};
        int pixels = static_cast<int>(w.percent ? total * w.value / 100.0 : w.value);
        if (column == Col::Date && w.value > 0) {
            dateShortfall = std::max(0, dateColumnWidth(font()) - pixels);
            pixels += dateShortfall;
        } else if (column == Col::Description && dateShortfall > 0) {
            // A date of 50 pixels that needs 64 takes 14 from the description, so 200 becomes 186.
            // The description gives up at most half: 20 becomes 10, not 6, and the columns
            // together then grow wider.
            pixels = std::max(pixels / 2, pixels - dateShortfall);
        }
        setColumnHidden(column, w.value <= 0);
        if (w.value > 0)
            setColumnWidth(column, std::max(1, pixels));
    }
    m_applyingWidths = false;
}

void JnlBox::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    // Shares are taken of the viewport's width, so each resize needs new pixel widths.
    applyColumnWidths();
}

int JnlBox::selectedRow() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

// Also makes the row the current one, so that the arrow keys go on from there. A row outside the
// journal clears the selection instead.
void JnlBox::selectOnly(int row)
{
    if (row < 0 || row >= m_journal.rowCount()) {
        deselectAll();
        return;
    }
    selectionModel()->setCurrentIndex(m_journal.index(row, 0), QItemSelectionModel::ClearAndSelect |
                                                                   QItemSelectionModel::Rows);
}

void JnlBox::deselectAll()
{
    selectionModel()->clearSelection();
}

int JnlBox::scrollPosition() const
{
    // The value is a row index only because the list scrolls per item; with scrolling per pixel it
    // would be a distance.
    return verticalScrollBar()->value();
}

void JnlBox::setScrollPosition(int row)
{
    // Rows added just now may still wait for their layout. Without this call the scroll bar would
    // keep its old range and cut the value off before a new last row, which payBill scrolls to.
    executeDelayedItemsLayout();
    verticalScrollBar()->setValue(std::max(row, 0));
}

void JnlBox::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    // The empty part of the list below the last row goes on with the rows'
    // background, row by row.
    const int rows = m_journal.rowCount();
    const int rowHeight = verticalHeader()->defaultSectionSize();
    // Starts just under the last row, or at the top when the journal is empty. With the list
    // scrolled down, the row's viewport position already takes that into account.
    int y = rows > 0 ? rowViewportPosition(rows - 1) + rowHeight : 0;
    // A row height of 0 would never move y on, and the loop below would not end.
    if (y >= viewport()->height() || rowHeight <= 0)
        return;
    QPainter painter(viewport());
    // Row numbers carry on from the last real row, so the fill is chosen for them as if the
    // journal went on.
    for (qint64 row = rows; y < viewport()->height(); ++row, y += rowHeight) {
        for (int column = 0; column < m_journal.columnCount(); ++column) {
            if (isColumnHidden(column))
                continue;
            const QRect cell(columnViewportPosition(column), y, columnWidth(column), rowHeight);
            Event_CellBackgroundPaint(painter, row, column, cell);
        }
    }
}

void JnlBox::moveRow(int from, int to)
{
    // The ledger does the move; when it refuses, neither the selection nor the signal follows.
    if (!moveJournalRow(m_host.ledgerData(), kind(), from, to))
        return;
    // The target is limited to the last row, so that the selection and rowMoved name a row that
    // exists.
    to = std::clamp(to, 0, m_journal.rowCount() - 1);
    selectOnly(to);
    Q_EMIT rowMoved(from, to);
}

// Replaces the view's own startDrag, which may remove the dragged row after a move; here the row
// stays and only its text travels. A row the host gives no text for cannot be dragged.
void JnlBox::startDrag(Qt::DropActions supportedActions)
{
    Q_UNUSED(supportedActions);
    const int row = selectedRow();
    if (row < 0)
        return;
    const QString text = m_host.rowDragText(kind(), row);
    if (text.isEmpty())
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(makeDragData(text));
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    // exec returns only when the drag is over, so the drop item is emptied after the target has
    // dealt with the drop.
    setDropItem(QString());
}

bool JnlBox::acceptsDrag(const QDropEvent* event) const
{
    return isOwnDrag(event->mimeData());
}

void JnlBox::dragEnterEvent(QDragEnterEvent* event)
{
    // Entering asks the same as moving on: is the drag one of ours?
    dragMoveEvent(event);
}

void JnlBox::dragMoveEvent(QDragMoveEvent* event)
{
    // Decides by the drag's data alone and passes over the table view's own checks, so a drop is
    // also possible on the empty space below the rows.
    if (acceptsDrag(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void JnlBox::dropEvent(QDropEvent* event)
{
    if (!acceptsDrag(event)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // Only a drag that began in this very list reorders it. One from elsewhere, or a row dropped
    // on its own list where the order is fixed, is treated as a dropped object.
    if (event->source() == this && m_reorderable) {
        // Only one row can be selected at a time, and startDrag took its text from that row, so
        // the selected row is the dragged one.
        const int from = selectedRow();
        int to = indexAt(event->position().toPoint()).row();
        // Below the last row indexAt finds no cell and gives -1; such a drop moves the row to the
        // end.
        if (to < 0)
            to = m_journal.rowCount() - 1;
        moveRow(from, to);
        return;
    }
    Event_DropObject(event->mimeData());
}

} // namespace vostan
