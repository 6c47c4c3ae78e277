// Choosing the journal on screen from the sidebar, and moving the split
// between the sidebar and the journal panes.
#include "PaneFixture.h"

#include "app/Pictures.h"
#include "core/Text.h"
#include "ledger/Canvas.h"
#include "ledger/PaneLogic.h"

#include <QCheckBox>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QWidget>

using namespace vostan;
using test::PaneFixture;

namespace {

// Adds shorthands for the sidebar, whose rows the tests address by index: 0 is the JOURNALS
// heading, 1 to 7 are the journals, 8 is DESCRIPTIONS and 9 is QUERIES. These indexes hold only
// while folder 8 is collapsed, since each row listed under it pushes QUERIES down by one.
class SidebarSwitchingTest : public PaneFixture {
protected:
    SidebarList& sidebar() { return *window().Sidebar(); }
    // The three controls expected on screen with the bank journal and hidden with the other six.
    QList<QWidget*> balanceLine()
    {
        return {window().StaticText1(), window().CashBalance(), window().BankButton()};
    }
    // Appends plain checks numbered from 100 to the bank journal, enough of them to make the list
    // scroll or to give it a row to select.
    void addBankRows(int count)
    {
        for (int i = 0; i < count; ++i)
            add(JournalKind::Cash, {"1/5/25", "Acme", QString::number(100 + i), "601", "12.50", "",
                                    "Bank", "Supplies"});
    }
};

} // namespace

TEST_F(SidebarSwitchingTest, OpensWithFixedRowsAndTheBankJournalShown)
{
    const QStringList texts{"JOURNALS", "Bank", "Invoices", "General",      "Purchases",
                            "Payroll",  "Cash", "Folios",   "DESCRIPTIONS", "QUERIES"};
    ASSERT_EQ(sidebar().rowCount(), texts.size());
    for (int row = 0; row < texts.size(); ++row)
        EXPECT_EQ(sidebar().cell(row, 0), texts.at(row));
    // Row 0 is a heading and rows 8 and 9 are folders, so only 1 to 7 carry the journal picture.
    for (int row = 1; row <= 7; ++row)
        EXPECT_EQ(sidebar().rows().topRow(row).picture, "brownfolder") << row;
    EXPECT_TRUE(sidebar().isFolder(8));
    EXPECT_TRUE(sidebar().isFolder(9));
    EXPECT_FALSE(sidebar().isExpanded(8));
    EXPECT_FALSE(sidebar().isExpanded(9));

    // No row has been picked yet, so this is the state the window opens in.
    EXPECT_EQ(sidebar().selectedRow(), 1);
    EXPECT_TRUE(shown(window().Cash()));
    EXPECT_EQ(window().JournalText()->text(), "Check Register");
    EXPECT_EQ(window().currentJournal(), "Cash");
    for (QWidget* control : balanceLine())
        EXPECT_TRUE(shown(control));
}

TEST_F(SidebarSwitchingTest, EachJournalRowShowsItsListAloneWithCaptionAndName)
{
    struct Case {
        int row;
        const char* list;
        const char* caption;
        bool balanceLine;
    };
    // The bank row comes last because it is already selected at opening. Placed here, it also
    // proves that the balance line returns after six journals have hidden it.
    const std::vector<Case> cases{
        {2, "Sales", "Invoices/Receivables", false},
        {3, "General", "General Entries", false},
        {4, "Purchases", "Purchases/Payables", false},
        {5, "PayJnl", "Payroll", false},
        {6, "Retail", "Cash Sales & Collections", false},
        {7, "Folios", "Folios", false},
        {1, "Cash", "Check Register", true},
    };
    const QList<QWidget*> lists = window().paneLists();
    for (const Case& c : cases) {
        sidebar().selectRow(c.row);
        // Checks the hidden lists as well as the shown one, so a list left visible from the
        // previous case fails here.
        for (QWidget* list : lists)
            EXPECT_EQ(shown(list), list->objectName() == QLatin1String(c.list)) << c.list;
        EXPECT_EQ(window().JournalText()->text(), c.caption);
        EXPECT_EQ(window().currentJournal(), c.list);
        for (QWidget* control : balanceLine())
            EXPECT_EQ(shown(control), c.balanceLine) << c.list;
        EXPECT_FALSE(window().BevelButton3()->isEnabled());
    }
}

TEST_F(SidebarSwitchingTest, HeadingOrNoSelectionSnapsBackToTheShownJournalScrolledToItsEnd)
{
    addBankRows(200);
    sidebar().selectRow(3);
    sidebar().selectRow(1);
    window().Cash()->setScrollPosition(0);

    // Row 0 is the heading and -1 clears the selection. Neither names a journal, so both must lead
    // back to row 1.
    for (int pick : {0, -1}) {
        // The pick before this one left the list at its end. Without going back to 0, the second
        // pass would succeed even if nothing scrolled.
        window().Cash()->setScrollPosition(0);
        sidebar().selectRow(pick);
        EXPECT_EQ(sidebar().selectedRow(), 1) << pick;
        EXPECT_TRUE(shown(window().Cash()));
        EXPECT_EQ(window().currentJournal(), "Cash");
        EXPECT_GT(window().Cash()->scrollPosition(), 150) << pick;
    }
}

TEST_F(SidebarSwitchingTest, ClickOnTheEmptyPartOfTheSidebarBringsTheShownJournalBack)
{
    addBankRows(200);
    sidebar().selectRow(1);
    window().Cash()->setScrollPosition(0);

    // Below the last of the ten rows the sidebar holds no row.
    const QPoint empty(40, sidebar().viewport()->height() - 5);
    // If the point held a row, the click would be an ordinary pick and the test would prove
    // nothing about empty space.
    ASSERT_FALSE(sidebar().indexAt(empty).isValid());
    QTest::mouseClick(sidebar().viewport(), Qt::LeftButton, {}, empty);
    EXPECT_EQ(sidebar().selectedRow(), 1);
    EXPECT_EQ(window().currentJournal(), "Cash");
    EXPECT_GT(window().Cash()->scrollPosition(), 150);
}

TEST_F(SidebarSwitchingTest, GroupRowsLeaveTheJournalAndOnlyQueryRowsEnableRemove)
{
    window().queryArray() << "Rent\tDescription";
    // Leaves the opening journal, so that "Sales" below can't be mistaken for a fall back to the
    // bank journal.
    sidebar().selectRow(2);
    sidebar().setExpanded(9, true); // QUERIES, with one saved query below it
    // Ten fixed rows and one saved query make 11, which puts the query at index 10.
    ASSERT_EQ(sidebar().rowCount(), 11);

    for (int row : {8, 9}) {
        sidebar().selectRow(row);
        EXPECT_EQ(window().currentJournal(), "Sales") << row;
        EXPECT_TRUE(shown(window().Sales())) << row;
        EXPECT_EQ(window().JournalText()->text(), "Invoices/Receivables");
        EXPECT_FALSE(window().BevelButton3()->isEnabled()) << row;
    }
    sidebar().selectRow(10);
    EXPECT_TRUE(window().BevelButton3()->isEnabled());
    EXPECT_EQ(window().currentJournal(), "Sales");
    // A switch disables it again.
    sidebar().selectRow(1);
    EXPECT_FALSE(window().BevelButton3()->isEnabled());
}

TEST_F(SidebarSwitchingTest, EditButtonFollowsTheSelectionOfTheListSwitchedTo)
{
    addBankRows(3);
    add(JournalKind::Sales, {"1/6/25", "Baker", "2001", "120", "50.00", "", "Sales", "A/R"});
    window().Cash()->selectOnly(1);
    EXPECT_TRUE(window().EditBtn()->isEnabled());
    sidebar().selectRow(2); // invoices: nothing selected there
    EXPECT_FALSE(window().EditBtn()->isEnabled());
    // The bank list kept its selected row while it was hidden, so the button comes back on without
    // a new selection.
    sidebar().selectRow(1);
    EXPECT_TRUE(window().EditBtn()->isEnabled());
    sidebar().selectRow(8); // a group row does not touch it
    EXPECT_TRUE(window().EditBtn()->isEnabled());
}

TEST_F(SidebarSwitchingTest, DotCountsTheQueueOfTheJournalShown)
{
    // Three checks against two paychecks: the number beside the dot then tells which queue was
    // counted.
    window().checkList() << "1/5/25;101;Acme"
                         << "1/6/25;102;Baker"
                         << "1/7/25;103;Carter";
    window().paycheckList() << "1/31/25;201;Dana"
                            << "1/31/25;202;Evans";
    // Names the dot by comparing the pixels of its backdrop with both pictures, and gives an empty
    // string when neither matches. The local image named shown hides the fixture's shown() inside
    // this lambda.
    const auto dot = [this] {
        const QImage shown = window().TheDot()->backdrop().toImage();
        for (const char* name : {"reddot", "copperdot"}) {
            if (shown == Pictures::byName(QString::fromLatin1(name)).toImage())
                return QString::fromLatin1(name);
        }
        return QString();
    };

    sidebar().selectRow(2);
    EXPECT_TRUE(shown(window().TheDot()));
    EXPECT_EQ(dot(), "reddot");
    EXPECT_EQ(window().ChecksToPrint()->text(), "3");

    sidebar().selectRow(5);
    EXPECT_EQ(dot(), "copperdot");
    EXPECT_EQ(window().ChecksToPrint()->text(), "2");

    // With the checks window showing, the payroll journal leaves the dot as
    // it stands.
    sidebar().selectRow(1);
    // A bare widget serves as the checks window: its object name and its being visible are all
    // that mark it as one.
    QWidget checkPrint;
    checkPrint.setObjectName(QStringLiteral("CheckPrint"));
    checkPrint.show();
    // The bank row picked before this put the dot back to red with 3. An update for payroll would
    // turn it to copper with 2, so the unchanged values show that it was skipped.
    sidebar().selectRow(5);
    EXPECT_EQ(dot(), "reddot");
    EXPECT_EQ(window().ChecksToPrint()->text(), "3");
    checkPrint.hide();

    // An empty queue hides the dot.
    window().checkList() = QStringList{QString()};
    // The queue holds one empty string rather than no strings, and that too must count as nothing
    // to print.
    sidebar().selectRow(3);
    EXPECT_FALSE(shown(window().TheDot()));
}

TEST_F(SidebarSwitchingTest, SwitchingRebuildsAnExpandedDescriptionsFolder)
{
    // One row in each of two journals, with different descriptions, so the folder's single child
    // tells which journal it was built from.
    add(JournalKind::Cash, {"1/5/25", "Acme Supply", "101", "201", "40.00", "", "Bank", "A/P"});
    add(JournalKind::General, {"1/5/25", "Depreciation", "J1", "620", "10.00", "", "General", ""});
    sidebar().setExpanded(8, true);
    ASSERT_EQ(sidebar().rowCount(), 11);
    EXPECT_EQ(sidebar().cell(9, 0), "Acme Supply");
    EXPECT_EQ(sidebar().cell(9, 1), "201");

    // The folder stays open but its child is replaced: the count remains 11, with QUERIES still
    // pushed down to row 10.
    sidebar().selectRow(3);
    EXPECT_TRUE(sidebar().isExpanded(8));
    ASSERT_EQ(sidebar().rowCount(), 11);
    EXPECT_EQ(sidebar().cell(9, 0), "Depreciation");
    EXPECT_EQ(sidebar().cell(10, 0), "QUERIES");

    // Collapsed, it stays so.
    sidebar().setExpanded(8, false);
    sidebar().selectRow(1);
    EXPECT_FALSE(sidebar().isExpanded(8));
    EXPECT_EQ(sidebar().rowCount(), 10);
}

TEST_F(SidebarSwitchingTest, CollapsingQueriesHidesAndDisablesItsButtons)
{
    window().queryArray() << "Rent\tDescription";
    sidebar().setExpanded(9, true);
    EXPECT_TRUE(shown(window().BevelButton1()));
    EXPECT_TRUE(window().BevelButton1()->isEnabled());
    sidebar().setExpanded(8, true);
    sidebar().setExpanded(8, false); // collapsing DESCRIPTIONS changes no button
    EXPECT_TRUE(shown(window().BevelButton1()));
    sidebar().setExpanded(9, false);
    for (QToolButton* button : {window().BevelButton1(), window().BevelButton3()}) {
        EXPECT_FALSE(shown(button));
        EXPECT_FALSE(button->isEnabled());
    }
}

TEST_F(SidebarSwitchingTest, SidebarTakesOneColourPerAppearance)
{
    const QColor base = sidebar().palette().color(QPalette::Base);
    // Works out the appearance from the window's own colour, with 128 as the middle of the 0 to
    // 255 range, so the test holds under either one.
    const bool dark = window().palette().color(QPalette::Window).lightness() < 128;
    EXPECT_EQ(base, dark ? QColor(68, 68, 68) : QColor(214, 221, 229));
}

TEST(JournalEndScroll, TopRowBringsTheLastRowsIntoView)
{
    struct Case {
        qint64 rows;
        double height;
        double rowHeight;
        int top;
    };
    // The tops fit rows - (height / rowHeight - 1) + 1, cut toward zero. For 100 rows, 405 / 18 is
    // 22.5, which gives the 21.5 below. For no rows the sum is -21.82 and the result -21, where
    // rounding down would give -22.
    for (const Case& c : std::vector<Case>{{100, 405, 18, 79}, // 100 - 21.5 + 1 = 79.5
                                           {10, 405, 18, -10}, // the list stays at its top
                                           {0, 405, 17, -21},
                                           {1000, 405, 17, 978}})
        EXPECT_EQ(journalEndScrollPosition(c.rows, c.height, c.rowHeight), c.top) << c.rows;
}

TEST_F(SidebarSwitchingTest, PayrollJournalIsScrolledToItsLastRow)
{
    for (int i = 0; i < 50; ++i)
        addPayroll(QStringLiteral("Dana"), QString::number(i), QStringLiteral("701"));
    window().PayJnl()->resize(556, 405);
    sidebar().selectRow(5);
    // 49 is the index of the last of the 50 rows, but a scroll bar stops at its maximum, so the
    // smaller of the two is expected.
    EXPECT_EQ(window().PayJnl()->verticalScrollBar()->value(),
              std::min(49, window().PayJnl()->verticalScrollBar()->maximum()));
    // Were the maximum 0, the check above would pass with no scrolling at all.
    EXPECT_GT(window().PayJnl()->verticalScrollBar()->value(), 0);
}

// ---------------------------------------------------------------------------
// Moving the split

TEST_F(SidebarSwitchingTest, OnlyTheRightEdgeOfTheSidebarStartsAResize)
{
    // The claimed strip begins at 180. The plain position 20 comes after a claimed one, so it also
    // shows that the cursor turns back into an arrow.
    for (const auto& [x, claims] :
         std::vector<std::pair<int, bool>>{{179, false}, {180, true}, {183, true}, {20, false}}) {
        EXPECT_EQ(window().Sidebar_MouseDown(x), claims) << x;
        window().Sidebar_MouseMove(x);
        EXPECT_EQ(sidebar().cursor().shape(), claims ? Qt::SplitHCursor : Qt::ArrowCursor) << x;
    }
}

TEST_F(SidebarSwitchingTest, DraggingTheSplitMovesThePaneAndMarksTheLedgerChanged)
{
    window().selectJournal(QStringLiteral("PayJnl"));
    window().Sidebar_MouseDrag(300);
    EXPECT_EQ(sidebar().width(), 300);
    // Hidden panes move too. Their right edge stays at 740: 300 + 440 here, and 129 + 611 after
    // the last drag.
    for (QWidget* list : window().paneLists())
        EXPECT_EQ(list->geometry(), QRect(300, 50, 440, 405)) << list->objectName().toStdString();
    EXPECT_EQ(window().JournalText()->x(), 300);
    EXPECT_EQ(window().BevelButton2()->x(), 304);
    EXPECT_EQ(window().EditBtn()->x(), 330);
    // The settings are tab-separated, and the drag writes the sidebar's width to field 6 and the
    // panes' width to field 7.
    EXPECT_EQ(field(window().windowSettings(), 6, kTab), "300");
    EXPECT_EQ(field(window().windowSettings(), 7, kTab), "440");
    EXPECT_TRUE(window().ContentsChanged());
    EXPECT_TRUE(shown(window().Canvas6()));

    // 128 or less leaves the split where it was; 129 is the narrowest.
    window().Sidebar_MouseDrag(128);
    EXPECT_EQ(sidebar().width(), 300);
    window().Sidebar_MouseDrag(129);
    EXPECT_EQ(sidebar().width(), 129);
    window().selectJournal(QStringLiteral("Sales"));
    EXPECT_EQ(window().Sales()->geometry(), QRect(129, 50, 611, 405));
}

TEST_F(SidebarSwitchingTest, MouseDragOnTheHandleReachesTheSplit)
{
    // The press has to land in the strip that claims a resize, and 182 does; a press further left
    // would not start the drag.
    QTest::mousePress(sidebar().viewport(), Qt::LeftButton, {}, QPoint(182, 100));
    QTest::mouseMove(sidebar().viewport(), QPoint(250, 100));
    QTest::mouseRelease(sidebar().viewport(), Qt::LeftButton, {}, QPoint(250, 100));
    // Mouse positions count from the viewport, which may sit inside the sidebar's frame, so its
    // offset is added to get the sidebar's width.
    EXPECT_EQ(sidebar().width(), 250 + sidebar().viewport()->x());
}
