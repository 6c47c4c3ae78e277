/*
 * Builds a fixed-size month window and turns a click or key press on a day into short-date text.
 * The constructor makes the widgets, then Event_Open makes the rows, the cells and the current
 * month, in that order, since loadCalendar writes into cells that must exist. The arrows read the
 * month and year back from the two labels, step by one month and load again. A pick goes through
 * CalendarBox_CellClick, which stores the text in m_dateClicked and closes the window; closing
 * empties the grid but leaves that text for showCalendar to return.
 */
#include "dialogs/Calendar.h"

#include "core/Dates.h"
#include "dialogs/CalendarGrid.h"
#include "dialogs/DialogFonts.h"
#include "platform/ReadableIndicators.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

namespace vostan {
namespace {

// These must stay within the bounds of MonthCells, because loadCalendar indexes its array with
// them.
constexpr int kRows = 6;
constexpr int kColumns = 7;

// The two buttons are 11 pixels high and stand at 0 and 12, which fills the 23 pixels of their
// holder with a gap of one. Strong focus lets them take the keyboard by a click as well as by Tab.
QToolButton* arrowButton(QWidget* parent, const QString& name, Qt::ArrowType arrow,
                         const QString& accessibleName, int top)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setArrowType(arrow);
    button->setGeometry(0, top, 13, 11);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setAccessibleName(accessibleName);
    return button;
}

} // namespace

Calendar::Calendar(const QString& handedIn, QWidget* parent)
    : DialogBase(parent), m_dateClicked(handedIn)
{
    setObjectName(QStringLiteral("Calendar"));
    setWindowTitle(QStringLiteral("Calendar"));
    // With CustomizeWindowHint the title bar gets only the parts named here, so there is no
    // maximise button on a window of fixed size.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setFixedSize(250, 235);
    setModalKind(Qt::WindowModal);
    setAccessibleName(QStringLiteral("Calendar"));

    m_arrows = new QWidget(this);
    m_arrows->setObjectName(QStringLiteral("UpDownArrows1"));
    m_arrows->setGeometry(20, 14, 13, 23);
    m_up =
        arrowButton(m_arrows, QStringLiteral("Up"), Qt::UpArrow, QStringLiteral("Next month"), 0);
    m_down = arrowButton(m_arrows, QStringLiteral("Down"), Qt::DownArrow,
                         QStringLiteral("Previous month"), 12);

    m_month = new QLabel(this);
    m_month->setObjectName(QStringLiteral("TheMonth"));
    m_month->setGeometry(45, 15, 123, 22);
    m_month->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    m_year = new QLabel(this);
    m_year->setObjectName(QStringLiteral("TheYear"));
    m_year->setGeometry(180, 15, 50, 22);
    m_year->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    m_grid = new QTableWidget(0, kColumns, this);
    m_grid->setObjectName(QStringLiteral("CalendarBox"));
    m_grid->setGeometry(20, 49, 210, 140);
    m_grid->setAccessibleName(QStringLiteral("Days of the month"));
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setShowGrid(true);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The shown day is the current cell, selected, from the start: the
    // arrow keys move on from it and Return takes it, and a screen reader
    // hears which day it is on.  A click picks the day and closes the window.
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    // The small day number on the selected day reads as text should.
    QPalette days = m_grid->palette();
    // The disabled colours stay as the palette has them.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        days.setColor(group, QPalette::Highlight,
                      platform::readableOn(days.color(group, QPalette::Highlight),
                                           days.color(group, QPalette::HighlightedText)));
    m_grid->setPalette(days);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setMinimumSectionSize(1);
    // Six rows of 20 and the heading of 18 take 138 of the grid's 140 pixels, so no week is lost
    // although the scroll bars are off.
    m_grid->verticalHeader()->setDefaultSectionSize(20);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_grid->horizontalHeader()->setSectionsClickable(false);
    m_grid->horizontalHeader()->setFixedHeight(18);
    static const char* const kHeadings[kColumns] = {"S", "M", "T", "W", "T", "F", "S"};
    static const char* const kDayNames[kColumns] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                    "Thursday", "Friday", "Saturday"};
    for (int column = 0; column < kColumns; ++column) {
        auto* heading = new QTableWidgetItem(QString::fromLatin1(kHeadings[column]));
        // The single letters repeat, S and T twice each, so the full day name is what tells the
        // columns apart for a screen reader.
        heading->setData(Qt::AccessibleTextRole, QString::fromLatin1(kDayNames[column]));
        m_grid->setHorizontalHeaderItem(column, heading);
    }
    // The filter sees a key press before the table does, which is how Return and Space can pick a
    // day.
    m_grid->installEventFilter(this);

    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("BevelButton1"));
    m_cancel->setGeometry(95, 201, 60, 18);
    m_cancel->setFont(smallSystemFont());
    // In a dialog an auto-default button may answer Return, the key that here takes the current
    // day.
    m_cancel->setAutoDefault(false);
    setCancelButton(m_cancel);

    connect(m_up, &QToolButton::clicked, this, &Calendar::UpDownArrows1_Up);
    connect(m_down, &QToolButton::clicked, this, &Calendar::UpDownArrows1_Down);
    connect(m_grid, &QTableWidget::cellClicked, this, &Calendar::CalendarBox_CellClick);
    connect(m_cancel, &QPushButton::clicked, this, &Calendar::BevelButton1_Action);

    // Both calls use m_grid, so they come after the widgets are made.
    CalendarBox_Open();
    Event_Open();
}

void Calendar::CalendarBox_Open()
{
    m_grid->setFont(controlFont(9));
}

void Calendar::Event_Open()
{
    // The rows come first because createCells runs over rowCount, and the cells before
    // loadCalendar, which uses the items without a null check.
    m_grid->setRowCount(kRows);
    createCells();
    loadCalendar(QDate::currentDate());
    // The keys go to the grid first, to the day it shows.
    m_grid->setFocus();
}

// The table owns each item once setItem has taken it. Cells that will stay empty are enabled too,
// so the arrow keys can move onto them.
void Calendar::createCells()
{
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        for (int column = 0; column < kColumns; ++column) {
            auto* cell = new QTableWidgetItem;
            cell->setTextAlignment(Qt::AlignCenter);
            cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            m_grid->setItem(row, column, cell);
        }
    }
}

// Shows the month around date and makes its day current. The labels written here are what the
// arrows and the day pick later read as the shown month, so their texts must remain readable by
// toInt and monthNumber.
void Calendar::loadCalendar(const QDate& date)
{
    m_month->setText(getMonth(date.month()));
    m_year->setText(QString::number(date.year()));
    // Every cell is written, the empty ones too, so that no day of a month
    // shown before is left standing in the grid.
    const MonthCells cells = monthCells({date.year(), date.month()});
    // The test against rowCount matters once the window has closed: the grid then has no rows, and
    // item would give null.
    for (int row = 0; row < kRows && row < m_grid->rowCount(); ++row) {
        for (int column = 0; column < kColumns; ++column)
            m_grid->item(row, column)->setText(cells[row][column]);
    }
    // The day given is the one shown: it becomes the current cell.
    const QString day = QString::number(date.day());
    // A day number stands in just one cell, so at most one cell matches. If monthCells could not
    // place the month, all cells are empty and none does.
    for (int row = 0; row < kRows && row < m_grid->rowCount(); ++row) {
        for (int column = 0; column < kColumns; ++column) {
            if (cells[row][column] == day)
                m_grid->setCurrentCell(row, column, QItemSelectionModel::ClearAndSelect);
        }
    }
}

QString Calendar::getMonth(int month)
{
    return monthName(month);
}

int Calendar::monthNumber(const QString& name)
{
    // The qualifier is needed: without it the name would mean this member, which would call itself
    // without end.
    return vostan::monthNumber(name);
}

void Calendar::showMonth(int year, int month)
{
    // Moving by month selects day 1, whatever day was current before, so a day such as the 31st
    // need not exist in the new month.
    loadCalendar(makeDate(year, month, 1));
}

void Calendar::UpDownArrows1_Up()
{
    // The labels are the only record of the month: with December and 2024 shown, this gives month
    // 1 of 2025.
    const YearMonth next = nextMonth({m_year->text().toInt(), monthNumber(m_month->text())});
    showMonth(next.year, next.month);
}

void Calendar::UpDownArrows1_Down()
{
    const YearMonth previous =
        previousMonth({m_year->text().toInt(), monthNumber(m_month->text())});
    showMonth(previous.year, previous.month);
}

// Takes clicks and, through eventFilter, keys. With March 2024 shown, a cell reading 15 gives
// makeDate(2024, 3, 15). An empty cell leaves m_dateClicked as it was, but the window closes all
// the same.
void Calendar::CalendarBox_CellClick(int row, int column)
{
    const QTableWidgetItem* cell = m_grid->item(row, column);
    // The text is copied out, since close can remove the rows and with them the item.
    const QString day = cell ? cell->text() : QString();
    if (!day.isEmpty()) {
        const QDate picked =
            makeDate(m_year->text().toInt(), monthNumber(m_month->text()), day.toInt());
        m_dateClicked = shortDate(picked);
    }
    close();
}

void Calendar::BevelButton1_Action()
{
    close();
}

bool Calendar::eventFilter(QObject* watched, QEvent* event)
{
    // From the keyboard, Return or Space on the current cell picks it as a
    // click does.
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
            key->key() == Qt::Key_Space) {
            // Without a current cell the key is passed on like any other.
            const QModelIndex current = m_grid->currentIndex();
            if (current.isValid()) {
                CalendarBox_CellClick(current.row(), current.column());
                // Returning true ends the key press here, so neither the table nor the dialog acts
                // on it again.
                return true;
            }
        }
    }
    return DialogBase::eventFilter(watched, event);
}

void Calendar::closeEvent(QCloseEvent* event)
{
    // The base class decides first: if it refuses the close, the window stays open and must keep
    // its cells. Setting the row count to 0 deletes the items.
    DialogBase::closeEvent(event);
    if (event->isAccepted())
        m_grid->setRowCount(0);
}

QString showCalendar(const QString& dateText, QWidget* parent)
{
    // The picker sits over the form whose date button asked for it.
    Calendar picker(dateText, parent ? parent : QApplication::activeWindow());
    picker.showModal();
    // DateClicked returns by value, so the text outlives the picker, which is destroyed on return.
    return picker.DateClicked();
}

} // namespace vostan
