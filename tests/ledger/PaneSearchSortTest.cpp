// The search field's quick search, the journal text-size arrows and the
// Sort commands of the main window.
#include "PaneFixture.h"

#include "app/Menu.h"
#include "app/WindowList.h"
#include "core/Text.h"
#include "ledger/Canvas.h"
#include "ledger/PaneLogic.h"
#include "ledger/UpDownArrows.h"
#include "reports/QuickSearch.h"
#include "reports/ReportTable.h"
#include "reports/ReportWindow.h"
#include "support/BooksDoor.h"
#include "support/DialogResponder.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace vostan;
using test::DialogResponder;
using test::PaneFixture;

namespace {

// Drives the main window through its search field, size arrows and menu commands, then checks the
// journals, the lists and the report window that result. Rows go in through the fixture's add, and
// column reads them back in their current order. The two plain TEST cases call descriptionSearch
// and nextTextSize directly, without a window.
class PaneSearchSortTest : public PaneFixture {
protected:
    // ReportWindow::current() is static and so not tied to one test. The report is closed while
    // the main window still exists, before the base class takes its turn.
    void TearDown() override
    {
        if (ReportWindow* report = ReportWindow::current())
            report->close();
        PaneFixture::TearDown();
    }

    // The cash rows go in out of date order, with references 104, 102, 101. Acme and Baker share a
    // date, so a date sort has a tie to settle, and "rent" matches one row in each of the two
    // journals.
    void addRows()
    {
        add(JournalKind::Cash, {"2/5/25", "Rent", "104", "620", "900.00", "", "Bank", "Rent"});
        add(JournalKind::Cash, {"1/5/25", "Acme", "102", "601", "40.00", "", "Bank", ""});
        add(JournalKind::General,
            {"1/9/25", "Rent accrual", "J4", "620", "10.00", "", "Adjusting", ""});
        add(JournalKind::Cash, {"1/5/25", "Baker", "101", "601", "10.00", "", "Bank", ""});
    }

    QStringList column(JournalKind kind, int col)
    {
        QStringList cells;
        for (int row = 0; row < journal(kind).rowCount(); ++row)
            cells << journal(kind).cell(row, col);
        return cells;
    }

    // Triggers the shared menu's own action, so a test covers the route from the command to the
    // window and not just the sort method.
    void runMenu(const char* item)
    {
        // The action is triggered without naming a window, so the window under test is brought to
        // the front first.
        WindowList::instance().toFront(m_window);
        Menu::instance().item(QString::fromLatin1(item))->trigger();
    }
};

} // namespace

// ---------------------------------------------------------------------------
// Search field

TEST_F(PaneSearchSortTest, ReturnAndEnterRunTheQuickSearchOverEveryJournal)
{
    addRows();
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        // Without this, the second key could pass on the report that the first key opened.
        if (ReportWindow* report = ReportWindow::current())
            report->close();
        window().SearchField()->setFocus();
        QTest::keyClicks(window().SearchField(), QStringLiteral("rent"));
        QTest::keyClick(window().SearchField(), key);
        ReportWindow* report = ReportWindow::current();
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(report->windowTitle(), "Query");
        EXPECT_EQ(report->QueryDef()->text(), "Description:  rent");
        const ReportRows& rows = report->ReportList()->model().rows();
        // Lower-case "rent" finds both "Rent" and "Rent accrual", so case is ignored and part of a
        // description is enough.
        ASSERT_EQ(rows.size(), 2);
        EXPECT_EQ(rows[0].at(1), "Rent accrual"); // date order, across journals
        EXPECT_EQ(rows[1].at(1), "Rent");
        // The second pass relies on this too: text left behind would turn its search into
        // "rentrent".
        EXPECT_TRUE(window().SearchField()->text().isEmpty());
    }
}

TEST_F(PaneSearchSortTest, OtherKeysOnlyEditAndLeavingTheFieldEmptiesIt)
{
    addRows();
    QTest::keyClicks(window().SearchField(), QStringLiteral("Acme"));
    EXPECT_EQ(window().SearchField()->text(), "Acme");
    EXPECT_EQ(ReportWindow::current(), nullptr);
    // The handler is called directly, so the result does not depend on real focus changes in an
    // offscreen window.
    window().SearchField_LostFocus();
    EXPECT_TRUE(window().SearchField()->text().isEmpty());
}

TEST_F(PaneSearchSortTest, QuickSearchOnANewLedgerSaysSo)
{
    // The responder has to be in place before the key is handled, because it presses OK in the
    // message that the key brings up.
    DialogResponder responder{DialogResponder::pressButton(QStringLiteral("OK"))};
    window().SearchField_KeyDown(Qt::Key_Return);
    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_TRUE(responder.last().labels.contains(
        "This file is new and no transactions have been added to it."));
    EXPECT_EQ(ReportWindow::current(), nullptr);
}

TEST(QuickSearch, EmptyTextFindsEveryRowInDateOrder)
{
    LedgerData data;
    // The journal row takes nine cells, the last being secondsText of the same date as the first.
    // The report row checked below has only eight.
    data.journal(JournalKind::Folios)
        .appendRow(test::booksKey(), JournalRow({"1/2/25", "Fee", "F1", "410", "", "5.00", "Folios",
                                                 "", secondsText(QDate(2025, 1, 2))}));
    data.journal(JournalKind::Cash)
        .appendRow(test::booksKey(), JournalRow({"1/3/25", "Acme", "1", "601", "1.00", "", "Bank",
                                                 "", secondsText(QDate(2025, 1, 3))}));
    const ReportRows rows = descriptionSearch(data, QString());
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].at(1), "Fee");
    EXPECT_EQ(rows[1].size(), 8);
    EXPECT_TRUE(descriptionSearch(data, QStringLiteral("zzz")).isEmpty());
}

// ---------------------------------------------------------------------------
// Text size

TEST_F(PaneSearchSortTest, ArrowsStepTheTextSizeOfEveryListAndMarkTheLedgerChanged)
{
    // A known start of 11 makes the expected result of one step 12, whatever size the window
    // opened with.
    window().setListboxTextSizes(11);
    QTest::mouseClick(window().UpDownArrows1()->upButton(), Qt::LeftButton);
    for (QWidget* list : window().paneLists())
        EXPECT_EQ(window().paneTextSize(list), 12) << list->objectName().toStdString();
    EXPECT_EQ(window().Cash()->defaultRowHeight(), 18);
    EXPECT_EQ(window().Sidebar()->defaultRowHeight(), 18);
    // The new size must also reach the tab-separated window settings, where it is field 4.
    EXPECT_EQ(field(window().windowSettings(), 4, kTab), "12");
    EXPECT_TRUE(window().ContentsChanged());
    EXPECT_TRUE(shown(window().Canvas6()));

    // The step starts from the list shown: here the payroll journal's.
    window().selectJournal(QStringLiteral("PayJnl"));
    // Only the payroll list is set to 20. Folios ending at 19 shows that the step began from the
    // list shown and was then applied to the others; a step from the earlier 12 would give 11.
    window().PayJnl()->setTextSize(20);
    QTest::mouseClick(window().UpDownArrows1()->downButton(), Qt::LeftButton);
    EXPECT_EQ(window().Folios()->textSize(), 19);
}

TEST(TextSizeSteps, DefaultStartsAtTenAndTheStepsStayReadable)
{
    // Mended: the arrows never reach a size of 0 or below (which would give
    // the lists the default size, or none), nor grow without end.
    struct Case {
        int current;
        int step;
        int next;
    };
    // A current size of 0 gives 10 in either direction. At the two limits a step changes nothing,
    // and a size already under the smallest is raised to it: 1 with a step of -1 gives
    // kSmallestTextSize, not 0.
    for (const Case& c : std::vector<Case>{{0, 1, 10},
                                           {0, -1, 10},
                                           {11, 1, 12},
                                           {11, -1, 10},
                                           {kSmallestTextSize, -1, kSmallestTextSize},
                                           {kLargestTextSize, 1, kLargestTextSize},
                                           {1, -1, kSmallestTextSize}})
        EXPECT_EQ(nextTextSize(c.current, c.step), c.next) << c.current << " " << c.step;
}

// ---------------------------------------------------------------------------
// Sort commands

TEST_F(PaneSearchSortTest, SortCommandsReorderTheJournalShownAndMarkTheLedgerChanged)
{
    addRows();
    struct Case {
        const char* item;
        // The column compared, which need not be the one sorted by. The date cases compare
        // references, since two of the dates are equal.
        int column;
        QStringList order;
    };
    // The cases run in turn on the same rows. By date, the tie on 1/5/25 goes to reference 101
    // before 102. The description sort puts Acme (102) ahead of Baker (101), so the last date sort
    // has work to do again.
    const std::vector<Case> cases{
        {"SortbyDate", Col::Ref, {"101", "102", "104"}},
        {"SortbyDescription", Col::Description, {"Acme", "Baker", "Rent"}},
        {"SortbyAccount", Col::Acct, {"601", "601", "620"}},
        {"SortbyDate", Col::Ref, {"101", "102", "104"}},
    };
    for (const Case& c : cases) {
        // The case before left the flag set. The account case starts with 601, 601, 620 already in
        // order and must still set it.
        window().setContentsChanged(false);
        runMenu(c.item);
        EXPECT_EQ(column(JournalKind::Cash, c.column), c.order) << c.item;
        EXPECT_TRUE(window().ContentsChanged()) << c.item;
        EXPECT_FALSE(window().sortFromMenu()) << c.item;
        // A list holding just one empty text means that no report rows were collected; a menu sort
        // reorders the journal instead.
        EXPECT_EQ(window().reportArray(), QStringList{QString()}) << c.item;
    }
    // The general journal, not shown, kept its order.
    EXPECT_EQ(column(JournalKind::General, Col::Ref), QStringList{"J4"});
}

TEST_F(PaneSearchSortTest, SortWithThePayrollJournalShownLeavesNoFlagBehind)
{
    addRows();
    window().selectJournal(QStringLiteral("PayJnl"));
    // This is the order of entry, 104, 102, 101. A date sort of the journal would give 101, 102,
    // 104, so an unwanted sort would show.
    const QStringList before = column(JournalKind::Cash, Col::Ref);
    for (const char* item : {"SortbyDate", "SortbyDescription", "SortbyJournal", "SortbyAccount"}) {
        runMenu(item);
        EXPECT_FALSE(window().sortFromMenu()) << item;
    }
    EXPECT_FALSE(window().ContentsChanged());
    EXPECT_EQ(window().reportArray(), QStringList{QString()});

    // Mended: a report's sort afterwards finds the flag clear, so it
    // collects the rows and leaves the list's order alone.
    window().selectJournal(QStringLiteral("Cash"));
    // Called directly, not through the menu, as a report would call it.
    window().sortByTheDate();
    EXPECT_EQ(column(JournalKind::Cash, Col::Ref), before);
    EXPECT_EQ(window().reportArray().size(), 4); // the empty text and three rows
    EXPECT_FALSE(window().ContentsChanged());
}
