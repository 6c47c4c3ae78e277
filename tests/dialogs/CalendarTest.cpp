// The date picker window: it opens on the current month, moves between
// months, and gives back a picked day or the handed-in text.
#include "DialogTestHelpers.h"

#include "core/Dates.h"
#include "dialogs/Calendar.h"
#include "dialogs/CalendarGrid.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

namespace vostan {
namespace {

using test::DialogResponder;

// The cell of the shown grid holding day, or nullptr.
QTableWidgetItem* dayCell(Calendar& calendar, const QString& day)
{
    QTableWidget* grid = calendar.CalendarBox();
    for (int row = 0; row < grid->rowCount(); ++row)
        for (int column = 0; column < grid->columnCount(); ++column)
            if (grid->item(row, column) && grid->item(row, column)->text() == day)
                return grid->item(row, column);
    return nullptr;
}

void clickCell(Calendar& calendar, QTableWidgetItem* cell)
{
    QTableWidget* grid = calendar.CalendarBox();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(cell).center());
}

// The grid's texts, row by row.
MonthCells shownCells(Calendar& calendar)
{
    MonthCells cells;
    QTableWidget* grid = calendar.CalendarBox();
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 7; ++column)
            cells[row][column] = grid->item(row, column)->text();
    return cells;
}

TEST(CalendarTest, OpensOnTheCurrentMonthWhateverTheFieldHolds)
{
    const QDate today = QDate::currentDate();
    for (const char* handedIn : {"", "2/14/1999", "not a date"}) {
        Calendar calendar(QString::fromLatin1(handedIn));
        EXPECT_EQ(calendar.TheMonth()->text(), monthName(today.month())) << handedIn;
        EXPECT_EQ(calendar.TheYear()->text(), QString::number(today.year())) << handedIn;
        EXPECT_EQ(calendar.CalendarBox()->rowCount(), 6);
        EXPECT_EQ(calendar.CalendarBox()->columnCount(), 7);
        EXPECT_EQ(shownCells(calendar), monthCells({today.year(), today.month()}));
    }
}

TEST(CalendarTest, ArrowsMoveAcrossTheYearAndLeaveNoDayBehind)
{
    Calendar calendar;
    calendar.show();

    // December 2022 uses six rows' worth of cells; January 2023 fewer.
    calendar.loadCalendar(QDate(2022, 12, 1));
    QTest::mouseClick(calendar.UpArrow(), Qt::LeftButton);
    EXPECT_EQ(calendar.TheMonth()->text(), QStringLiteral("January"));
    EXPECT_EQ(calendar.TheYear()->text(), QStringLiteral("2023"));
    EXPECT_EQ(shownCells(calendar), monthCells({2023, 1}));

    // July 2023 reaches the sixth row; going back must clear it.
    calendar.loadCalendar(QDate(2023, 7, 1));
    ASSERT_FALSE(shownCells(calendar)[5][0].isEmpty());
    QTest::mouseClick(calendar.DownArrow(), Qt::LeftButton);
    EXPECT_EQ(shownCells(calendar), monthCells({2023, 6}));

    // Loading a month directly over another leaves none of its days either.
    calendar.loadCalendar(QDate(2025, 3, 20)); // 1 on Saturday, 31 in the sixth row
    calendar.loadCalendar(QDate(2026, 2, 1));  // 1 on Sunday, four rows
    EXPECT_EQ(shownCells(calendar), monthCells({2026, 2}));

    calendar.loadCalendar(QDate(2022, 1, 15));
    QTest::mouseClick(calendar.DownArrow(), Qt::LeftButton);
    EXPECT_EQ(calendar.TheMonth()->text(), QStringLiteral("December"));
    EXPECT_EQ(calendar.TheYear()->text(), QStringLiteral("2021"));
    EXPECT_EQ(shownCells(calendar), monthCells({2021, 12}));
}

TEST(CalendarTest, PickedDayComesFromTheShownMonthAndYear)
{
    // The responder fails the test if the click leaves the window up.
    DialogResponder responder{DialogResponder::act([](QDialog& dialog) {
        auto& calendar = static_cast<Calendar&>(dialog);
        calendar.loadCalendar(QDate(2022, 4, 1));
        clickCell(calendar, dayCell(calendar, QStringLiteral("30")));
        return dialog.result();
    })};
    const QString picked = showCalendar(QStringLiteral("1/31/2021"));
    EXPECT_EQ(picked, shortDate(QDate(2022, 4, 30)));
    EXPECT_EQ(responder.last().objectName, QStringLiteral("Calendar"));
}

TEST(CalendarTest, LeavingWithoutADayGivesBackTheHandedInText)
{
    struct Way {
        const char* name;
        std::function<void(Calendar&)> leave;
    };
    const Way ways[] = {
        {"empty cell",
         [](Calendar& c) {
             c.loadCalendar(QDate(2025, 3, 1)); // begins on a Saturday
             clickCell(c, c.CalendarBox()->item(0, 0));
         }},
        {"Cancel", [](Calendar& c) { QTest::mouseClick(c.BevelButton1(), Qt::LeftButton); }},
        {"Escape", [](Calendar& c) { QTest::keyClick(&c, Qt::Key_Escape); }},
        {"close button", [](Calendar& c) { c.close(); }},
    };
    for (const auto& way : ways) {
        for (const char* handedIn : {"3/5/24", ""}) {
            SCOPED_TRACE(std::string(way.name) + " '" + handedIn + "'");
            DialogResponder responder{DialogResponder::act([&](QDialog& dialog) {
                auto& calendar = static_cast<Calendar&>(dialog);
                way.leave(calendar);
                EXPECT_FALSE(calendar.isVisible());
                EXPECT_EQ(calendar.CalendarBox()->rowCount(), 0) << "closing empties the grid";
                return dialog.result();
            })};
            EXPECT_EQ(showCalendar(QString::fromLatin1(handedIn)), QString::fromLatin1(handedIn));
        }
    }
}

TEST(CalendarTest, ReturnOnTheCurrentCellPicksItFromTheKeyboard)
{
    DialogResponder responder{DialogResponder::act([](QDialog& dialog) {
        auto& calendar = static_cast<Calendar&>(dialog);
        calendar.loadCalendar(QDate(2024, 2, 1));
        QTableWidgetItem* leapDay = dayCell(calendar, QStringLiteral("29"));
        EXPECT_NE(leapDay, nullptr);
        if (leapDay) {
            calendar.CalendarBox()->setCurrentItem(leapDay);
            QTest::keyClick(calendar.CalendarBox(), Qt::Key_Return);
        }
        return dialog.result();
    })};
    EXPECT_EQ(showCalendar(QString()), shortDate(QDate(2024, 2, 29)));
}

// Mended fault: no day was current until an arrow key was pressed, a screen
// reader heard no day selected or focused, and Return closed the calendar
// without a date.  The shown day (today, or the first of a month the
// arrows moved to) is the current cell from the start, selected and
// focused, and Return takes it.
TEST(CalendarTest, TheShownDayIsCurrentFromTheStartAndReturnTakesIt)
{
    const QDate today = QDate::currentDate();
    struct Case {
        const char* name;
        std::function<void(Calendar&)> before;
        QDate taken;
    };
    const Case cases[] = {
        {"as opened", [](Calendar&) {}, today},
        {"next month", [](Calendar& c) { c.UpArrow()->click(); },
         QDate(today.year(), today.month(), 1).addMonths(1)},
        {"previous month", [](Calendar& c) { c.DownArrow()->click(); },
         QDate(today.year(), today.month(), 1).addMonths(-1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogResponder responder{DialogResponder::act([&](QDialog& dialog) {
            auto& calendar = static_cast<Calendar&>(dialog);
            c.before(calendar);
            QTableWidget* grid = calendar.CalendarBox();
            EXPECT_EQ(calendar.focusWidget(), grid) << "the keys go to the days";
            const QModelIndex current = grid->currentIndex();
            EXPECT_EQ(current.data().toString(), QString::number(c.taken.day()));
            QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
            QAccessibleInterface* day =
                table && table->tableInterface()
                    ? table->tableInterface()->cellAt(current.row(), current.column())
                    : nullptr;
            EXPECT_NE(day, nullptr);
            if (day) {
                EXPECT_EQ(day->text(QAccessible::Name), QString::number(c.taken.day()));
                EXPECT_TRUE(day->state().selected);
                EXPECT_TRUE(day->state().focused);
                EXPECT_EQ(table->focusChild(), day);
            }
            QTest::keyClick(grid, Qt::Key_Return);
            return dialog.result();
        })};
        EXPECT_EQ(showCalendar(QStringLiteral("handed in")), shortDate(c.taken));
    }
}

// From the shown day the arrow keys move on, and Return takes the day
// moved to.
TEST(CalendarTest, ArrowKeysMoveFromTheShownDay)
{
    DialogResponder responder{DialogResponder::act([](QDialog& dialog) {
        auto& calendar = static_cast<Calendar&>(dialog);
        calendar.loadCalendar(QDate(2026, 3, 10));
        QTest::keyClick(calendar.CalendarBox(), Qt::Key_Right);
        QTest::keyClick(calendar.CalendarBox(), Qt::Key_Down);
        QTest::keyClick(calendar.CalendarBox(), Qt::Key_Return);
        return dialog.result();
    })};
    EXPECT_EQ(showCalendar(QString()), shortDate(QDate(2026, 3, 18)));
}

TEST(CalendarTest, GridUsesNinePixelControlFontWithCentredDays)
{
    Calendar calendar;
    calendar.show();
    EXPECT_EQ(calendar.CalendarBox()->font().pixelSize(), 9);
    EXPECT_EQ(calendar.CalendarBox()->horizontalHeaderItem(0)->text(), QStringLiteral("S"));
    EXPECT_EQ(calendar.CalendarBox()->horizontalHeaderItem(6)->text(), QStringLiteral("S"));
    EXPECT_EQ(calendar.CalendarBox()->item(2, 3)->textAlignment(), int(Qt::AlignCenter));
}

} // namespace
} // namespace vostan
