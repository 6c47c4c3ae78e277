// The month-to-month report window: the three Report menu commands fill
// it, it paints, sorts, sizes, prints, exports and copies its list, and a
// double-click opens only a posted entry that a row names.
#include "reports/MonthlyWindow.h"
#include "FakeReportHost.h"
#include "StatementFixture.h"
#include "app/App.h"
#include "ledger/LedgerWindow.h"
#include "ledger/UpDownArrows.h"
#include "platform/CutTextTips.h"
#include "platform/WindowPlacement.h"
#include "reports/MonthToMonth.h"
#include "reports/ReportTable.h"
#include "support/DialogResponder.h"
#include "support/PdfPrinting.h"
#include "support/QtPrinters.h"
#include "support/TestSupport.h"
#include "support/WindowFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace vostan {
namespace {

using test::DialogResponder;
using test::post;
using K = JournalKind;

// Reads column 0 of the model's rows in their current order, so the result shows both which rows
// the report made and how a sort left them. value(0) yields an empty string for a row without
// cells, and a blank separator row comes out as "" and keeps its place in the list.
QStringList labels(const ReportTable& list)
{
    QStringList out;
    for (const QStringList& row : list.model().rows())
        out << row.value(0);
    return out;
}

// Runs the report through the real main window. The ledger holds three entries of 2023 and one of
// 2022, so a report that ignores the chosen year shows up in the totals of account 610.
class MonthlyWindowMenu : public test::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // selectedYear() hands out a reference, so this assignment sets the year the menu commands
        // report on. A test that wants another year assigns it again before filling the window.
        m_window->selectedYear() = 2023;
        post(ledger(), K::Cash, {"3/4/23", "Rent", "1001", "610", "100.00", "", "Bank", "Rent"});
        post(ledger(), K::Cash, {"3/9/23", "Sales", "D1", "401", "", "250.00", "Bank", "Sales"});
        post(ledger(), K::General, {"3/9/23", "Owner", "G1", "301", "", "50", "General", "Cap"});
        // Uses account 610, like the 2023 rent. Were the year not respected, the 610 row would
        // read 105.00 for March and for the year, where the tests expect 100.00.
        post(ledger(), K::General, {"3/9/22", "Old", "G0", "610", "5", "", "General", "Rent"});
    }
    // The report window is shared through current(), so one left open would carry its rows and
    // text size into the next test. It goes before the main window does. A test that opened none
    // deletes a null pointer, which C++ allows.
    void TearDown() override
    {
        delete MonthlyWindow::current();
        WindowFixture::TearDown();
    }
    LedgerData& ledger() { return m_window->data(); }
};

TEST_F(MonthlyWindowMenu, EachKindFillsTheSameWindow)
{
    ASSERT_TRUE(m_window->runMenuHandler("MonthlyAllAccounts"));
    MonthlyWindow* window = MonthlyWindow::current();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Monthly");
    EXPECT_EQ(window->TheReport, "Monthly");
    EXPECT_EQ(window->StaticText2()->text(), "Month To Month Account Totals - 2023");
    EXPECT_EQ(window->QueryDef()->text(), "All Accounts");
    // The empty strings are the separator rows, and they count as rows. That is why account 610
    // sits at index 12 in the checks that follow.
    EXPECT_EQ(labels(*window->Monthly()),
              (QStringList{"Cash Account", "Total Assets", "", "301", "Current Income",
                           "Total Capital", "", "Total Liab & Cap", "", "401", "Total Income", "",
                           "610", "Operating Expenses", "", "Operating Income"}));
    // Column 0 holds the account, so a month's number is also its column: 3 is March. Column 13 is
    // the year's total. Both read 100.00 because March has the one posting to 610 in 2023.
    EXPECT_EQ(window->Monthly()->model().rows()[12][3], "100.00");
    EXPECT_EQ(window->Monthly()->model().rows()[12][13], "100.00");

    ASSERT_TRUE(m_window->runMenuHandler("MonthlyBalanceSheetAccounts"));
    // The same pointer proves that the second command refills the open window instead of making
    // another. The checks below go on using the pointer for that reason.
    EXPECT_EQ(MonthlyWindow::current(), window);
    EXPECT_EQ(window->QueryDef()->text(), "Balance Sheet Accounts");
    // The full list ended in "Operating Income", so this last label shows that the earlier rows
    // were replaced and not added to.
    EXPECT_EQ(labels(*window->Monthly()).last(), "Total Liab & Cap");

    ASSERT_TRUE(m_window->runMenuHandler("MonthlyIncomeStatementAccounts"));
    EXPECT_EQ(window->QueryDef()->text(), "Income Statement Accounts");
    EXPECT_EQ(labels(*window->Monthly()).first(), "401");
}

TEST_F(MonthlyWindowMenu, NoChosenYearReportsTheCurrentYear)
{
    // Zero stands for no year chosen. The fixture's 2023 has to be overwritten, or the caption
    // would show that year.
    m_window->selectedYear() = 0;
    moToMo(m_window->data(), "All");
    EXPECT_EQ(
        MonthlyWindow::current()->StaticText2()->text(),
        QStringLiteral("Month To Month Account Totals - %1").arg(QDate::currentDate().year()));
}

TEST_F(MonthlyWindowMenu, PaintsStripesTotalsAndNegativeAmounts)
{
    moToMo(m_window->data(), "All");
    ReportTableModel& model = MonthlyWindow::current()->Monthly()->model();
    // A negative cent goes straight into February of the Cash Account row. The fixture's cash is
    // positive, 250.00 less 100.00 in March, so the postings alone would give this row no negative
    // amount to paint.
    model.setCell(0, 2, "-0.01");
    // Asks the model as a view does, through the background role. Column 1 stands for the whole
    // row here, since stripes and total colours go by row.
    const auto background = [&model](int row) {
        return model.data(model.index(row, 1), Qt::BackgroundRole).value<QColor>();
    };
    const auto foreground = [&model](int row, int column) {
        return model.data(model.index(row, column), Qt::ForegroundRole).value<QColor>();
    };
    // Even rows 0, 2 and 4 carry the tint and odd row 3 is white. Row 1 is odd too, but its total
    // colour takes precedence over the stripe.
    EXPECT_EQ(background(0), QColor(242, 231, 211));
    EXPECT_EQ(background(1), QColor(205, 245, 205)); // Total Assets
    EXPECT_EQ(background(2), QColor(242, 231, 211));
    EXPECT_EQ(background(3), QColor(255, 255, 255));
    EXPECT_EQ(background(4), QColor(242, 231, 211)); // Current Income is no total
    EXPECT_EQ(foreground(0, 2), QColor(255, 0, 0));
    // The neighbouring March cell holds a positive amount and stays black, so the red goes by the
    // cell's own sign and not by the row.
    EXPECT_EQ(foreground(0, 3), QColor(0, 0, 0));
}

// Mended fault: the window opened with "41,30\u2026", "27,67\u2026" and
// "573,4\u2026" in most cells, in all three kinds: the month columns kept
// their shares of a window too narrow for a year of such totals.  Run at
// scale 1.0 and, on a desktop of 1920 by 1080 points, at 1.5.
TEST_F(MonthlyWindowMenu, EveryFigureOfABusyYearShowsWholeAtOpeningSize)
{
    // Large postings in twelve months push the sums to seven digits. Account 401 gets 573412.55 a
    // month, 6880950.60 in twelve, and the fixture's 250.00 brings the year to 6881200.60. Shorter
    // amounts would fit narrow columns and prove nothing.
    for (int month = 1; month <= 12; ++month) {
        const QString date = QStringLiteral("%1/15/23").arg(month);
        post(ledger(), K::Cash, {date, "Rent", "1001", "610", "41304.77", "", "Bank", "Rent"});
        post(ledger(), K::Cash, {date, "Sales", "D1", "401", "", "573412.55", "Bank", "Sales"});
        post(ledger(), K::General, {date, "Loan", "G1", "301", "", "27675.10", "General", "Cap"});
    }
    for (const char* kind : {"All", "BalanceSheet", "IncomeStatement"}) {
        SCOPED_TRACE(kind);
        // A window left from the previous kind could already have grown. Deleting it makes moToMo
        // open a new one, so the widths measured are those of the opening size.
        delete MonthlyWindow::current();
        moToMo(m_window->data(), QString::fromLatin1(kind));
        MonthlyWindow* window = MonthlyWindow::current();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QCoreApplication::processEvents(); // the list fits its columns once filled
        const ReportTable& list = *window->Monthly();
        const QAbstractItemModel& model = list.model();
        int figures = 0;
        for (int row = 0; row < model.rowCount(); ++row) {
            // Starts at column 1 because column 0 holds the account labels, which are not figures.
            for (int column = 1; column < model.columnCount(); ++column) {
                const QModelIndex index = model.index(row, column);
                // Separator rows and months without postings have nothing to cut, and they must
                // not raise the count checked after the loop.
                if (index.data().toString().trimmed().isEmpty())
                    continue;
                ++figures;
                // cutText is expected to return an empty text for a cell that shows whole. The
                // streamed message names the amount and its column, as a failure would otherwise
                // not tell which cell it was.
                EXPECT_TRUE(platform::cutText(list, index).isEmpty())
                    << '"' << index.data().toString().toStdString() << "\" cut in "
                    << model.headerData(column, Qt::Horizontal).toString().toStdString();
            }
        }
        // Keeps the loop from passing on an empty list: at least 25 figures must have been looked
        // at, more than two rows of twelve months.
        EXPECT_GT(figures, 24);
        // The window grew to show every column, as far as the screen allows.
        const int room = window->screen()->availableGeometry().width() -
                         (window->frameGeometry().width() - window->width());
        // room is the widest the window can be once its frame's side borders are taken off the
        // screen. A window that reached it may still need to scroll sideways. A narrower one had
        // space left, so its columns must fit the viewport.
        if (window->width() < room) {
            EXPECT_LE(list.horizontalHeader()->length(), list.viewport()->width());
        }
    }
}

// Mended: the window stood at the screen's top left corner on every
// desktop: its list, widening it for its figures as it was shown, moved it
// there before it was placed, and the placing then took that for a place
// the program had chosen.  It opens over the main window.
TEST_F(MonthlyWindowMenu, OpensOverTheMainWindowHoweverWideItsFigures)
{
    for (int month = 1; month <= 12; ++month) {
        const QString date = QStringLiteral("%1/15/23").arg(month);
        post(ledger(), K::Cash, {date, "Sales", "D1", "401", "", "573412.55", "Bank", "Sales"});
    }
    platform::installWindowPlacement();
    platform::setMainWindow(m_window);
    // The guard clears the main window on any way out, a failed ASSERT included, so the placement
    // code keeps no pointer to a window the fixture is about to destroy.
    const auto unplaced = qScopeGuard([] { platform::setMainWindow(nullptr); });
    m_window->show();
    const QRect screen = m_window->screen()->availableGeometry();
    // Half the screen's size, centred, leaves space on all sides, so a report window placed over
    // it can share its centre.
    m_window->resize(screen.width() / 2, screen.height() / 2);
    // The frame is measured after the resize because move() places the frame, title bar included.
    // On a 1920 by 1080 area starting at 0,0, a frame of 976 by 578 gets its top left corner at
    // 472,251.
    QRect middle(QPoint(), m_window->frameGeometry().size());
    middle.moveCenter(screen.center());
    m_window->move(middle.topLeft());
    ASSERT_TRUE(m_window->runMenuHandler("MonthlyAllAccounts"));
    MonthlyWindow* window = MonthlyWindow::current();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // Lets the list finish widening the window before its place is read, since that widening is
    // what could shift it.
    QCoreApplication::processEvents();
    const QRect frame = window->frameGeometry();
    EXPECT_TRUE(screen.contains(frame));
    const QPoint offCentre = frame.center() - m_window->frameGeometry().center();
    // A very wide list may fill the screen or be pushed against one side, and then the horizontal
    // centres cannot agree. The vertical check below has no such exception.
    const bool heldByTheScreen = frame.left() == screen.left() || frame.right() == screen.right();
    EXPECT_TRUE(std::abs(offCentre.x()) <= 2 || heldByTheScreen);
    EXPECT_LE(std::abs(offCentre.y()), 2)
        << "at (" << frame.x() << "," << frame.y() << ") " << frame.width() << " wide";
}

TEST_F(MonthlyWindowMenu, HeadingClicksSortOnlyByTheAccountColumn)
{
    moToMo(m_window->data(), "All");
    MonthlyWindow& window = *MonthlyWindow::current();
    const QStringList before = labels(*window.Monthly());
    QHeaderView* header = window.Monthly()->horizontalHeader();
    // Emitting the signal stands in for a click on the March heading, with no need to work out
    // where that heading lies on screen.
    emit header->sectionClicked(3);
    EXPECT_EQ(labels(*window.Monthly()), before);
    emit header->sectionClicked(0);
    QStringList sorted = before;
    // QString compares by character code, so the five blank labels come first, then 301, 401 and
    // 610, then the names from "Cash Account" on. Labels alone are compared, so the order among
    // the blank rows is left open.
    std::stable_sort(sorted.begin(), sorted.end());
    EXPECT_EQ(labels(*window.Monthly()), sorted);
}

// Mended: the arrows had no bound, down to sizes no list can show.
TEST_F(MonthlyWindowMenu, TextSizeArrowsStayInRange)
{
    moToMo(m_window->data(), "All");
    MonthlyWindow& window = *MonthlyWindow::current();
    ReportTable& list = *window.Monthly();
    // Starts from a known size, so that a single press has one right answer: 11 goes to 13, and
    // the row height follows to 19.
    list.setTextSize(11);
    window.UpDownArrows1()->upButton()->click();
    EXPECT_EQ(list.textSize(), 13);
    EXPECT_EQ(list.defaultRowHeight(), 19);
    // Going from 13 down to 6 takes at most seven presses of a point or more. The remaining
    // presses push against the lower bound, which has to hold.
    for (int i = 0; i < 40; ++i)
        window.UpDownArrows1()->downButton()->click();
    EXPECT_EQ(list.textSize(), 6);
    for (int i = 0; i < 40; ++i)
        window.UpDownArrows1()->upButton()->click();
    EXPECT_EQ(list.textSize(), 48);
}

TEST_F(MonthlyWindowMenu, ExportsCopiesAndPrintsTheList)
{
    moToMo(m_window->data(), "IncomeStatement");
    MonthlyWindow& window = *MonthlyWindow::current();
    test::TempFolder folder;
    const QString path = folder.path("monthly.txt");
    // The answer is queued before the click because the file dialog opens inside it, and the click
    // does not return until the dialog is answered.
    DialogResponder responder{DialogResponder::chooseFile(path)};
    QTest::mouseClick(window.BevelButton2(), Qt::LeftButton);
    EXPECT_EQ(responder.last().folder, "Monthly");
    EXPECT_EQ(window.windowTitle(), "monthly.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    EXPECT_EQ(lines[0], "Account\tJan\tFeb\tMar\tApr\tMay\tJun\tJul\tAug\tSep\tOct\tNov\tDec\tAll");
    // An empty month still gets its tab: 250.00 follows the third tab as March and comes again
    // after the thirteenth as the year's total.
    EXPECT_EQ(lines[1], "401\t\t\t250.00\t\t\t\t\t\t\t\t\t\t250.00");

    ASSERT_TRUE(window.runMenuHandler("EditCopy"));
    const QString copied = QApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith("Account\tJanuary\t"));
    // The clipboard text differs from the exported file. Lines are parted by a carriage return, an
    // empty cell is a single space, 250.00 is written 250 and the headings spell the months out.
    EXPECT_TRUE(copied.contains("\r401\t \t \t250\t"));

    // Has to exist before the print button is clicked, as it is what receives the page setup and
    // the PDF checked below.
    test::PdfPrinting printing;
    QTest::mouseClick(window.BevelButton1(), Qt::LeftButton);
    EXPECT_EQ(printing.pageSetups(), 1);
    ASSERT_EQ(printing.pdfFiles().size(), 1);
    const QString text = test::pdfText(printing.lastPdf());
    for (const char* expected : {"Month To Month Account Totals - 2023",
                                 "Income Statement Accounts", "YE", "Operating Income", "250.00"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();
}

// Replaces the main window with a fake host that records the entries the report asks to open, so a
// test can see that nothing was opened as well as what was.
class MonthlyDrillDown : public ::testing::Test {
protected:
    void TearDown() override
    {
        delete MonthlyWindow::current();
        // Carries out deletions still waiting from deleteLater. No event loop turns between tests,
        // so they would otherwise stay queued.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    test::FakeReportHost host;
};

// Mended: a double-click on a total row, below the last row or on a row
// that names no posted entry still closed the window and opened an entry.
TEST_F(MonthlyDrillDown, OpensOnlyAPostedEntryThatARowNames)
{
    post(host.ledger, K::Cash, {"3/4/23", "Rent", "1001", "610", "100.00", "", "Bank", "Rent"});
    MonthlyWindow& window = MonthlyWindow::instance();
    ReportTable& list = *window.Monthly();
    // Makes a row of kMonthColumns empty cells, so that the assignments by index below hit cells
    // that exist.
    QStringList total(kMonthColumns);
    total[0] = "Net Income";
    QStringList account(kMonthColumns);
    account[0] = "Rent";
    account[1] = "100.00";
    // Laid out like a listed entry, with date, description, reference, amount and journal word.
    // The values repeat the entry posted at the top of the test; change one side and the row no
    // longer names it.
    QStringList posted(kMonthColumns);
    posted[0] = "3/4/23";
    posted[1] = "Rent";
    posted[2] = "1001";
    posted[4] = "100.00";
    posted[6] = "Bank";
    list.AddRows({total, account, posted});

    window.Monthly_DoubleClick(); // nothing selected
    for (int row : {0, 1}) {
        list.setListIndex(row);
        window.Monthly_DoubleClick();
    }
    // Covers the three calls above together: no selection, a total row and an account row. The
    // window must also still be there, since opening an entry closes it.
    EXPECT_TRUE(host.edits.empty());
    EXPECT_NE(MonthlyWindow::current(), nullptr);

    list.setListIndex(2);
    window.Monthly_DoubleClick();
    ASSERT_EQ(host.edits.size(), 1u);
    EXPECT_EQ(host.edits[0].journalWord, "Bank");
    // The entry is the first and sole one in the cash journal, hence position 0, and the bank row
    // selected in the host is 0 as well.
    EXPECT_EQ(host.edits[0].position, 0);
    EXPECT_EQ(host.edits[0].date, "3/4/23");
    EXPECT_EQ(host.edits[0].reference, "1001");
    EXPECT_EQ(host.selectedBankRow, 0);
    // Closing leaves the deletion in the event queue, so current() turns null once the queue has
    // been worked off.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(MonthlyWindow::current(), nullptr);
}

} // namespace
} // namespace vostan
