// The sidebar's "DESCRIPTIONS" and "QUERIES" folders: listing, dragging a
// description, running, adding and removing saved queries.
#include "PaneFixture.h"

#include "core/Text.h"
#include "dialogs/DeleteRecord.h"
#include "dialogs/ReportError.h"
#include "reports/QueryDialog.h"
#include "reports/ReportWindow.h"
#include "reports/SavedQueries.h"
#include "support/BooksDoor.h"
#include "support/DialogResponder.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace vostan;
using test::DialogResponder;
using test::PaneFixture;

namespace {

// Exercises the two sidebar folders through flat row numbers, which shift as folders open.
// DESCRIPTIONS is row 8, and QUERIES is row 9 until descriptions are listed above it. Saved
// queries live in the window's queryArray as text, tab and field name, after an empty first entry,
// so with DESCRIPTIONS closed, row 10 shows entry 1.
class SidebarDescriptionsTest : public PaneFixture {
protected:
    SidebarList& sidebar() { return *window().Sidebar(); }
    // Looks the folder up by name because its row moves: 9 while DESCRIPTIONS is closed, 11 once
    // two descriptions are listed.
    int queriesRow() { return sidebar().findTopRow(QStringLiteral("QUERIES"), 9); }
    // Collects the rows under a folder as "first cell|second cell", stopping at the next folder or
    // the end of the list. A closed or empty folder gives an empty list.
    QStringList children(int folder)
    {
        QStringList texts;
        for (int row = folder + 1; row < sidebar().rowCount() && !sidebar().isFolder(row); ++row)
            texts << sidebar().cell(row, 0) + "|" + sidebar().cell(row, 1);
        return texts;
    }
    // Appends straight to the window's list without telling the sidebar, so the tests call this
    // before they expand the folder.
    void saveQueries()
    {
        window().queryArray() << "Rent\tDescription"
                              << "Office Supplies\tAccount"
                              << "Sales\tJournal";
    }
};

} // namespace

TEST_F(SidebarDescriptionsTest, DescriptionsOfTheJournalShownWithTheirPictures)
{
    add(JournalKind::Cash, {"1/5/25", "Acme Supply", "101", "201", "40.00", "", "Bank", ""});
    add(JournalKind::Cash, {"1/6/25", "Baker", "102", "601", "10.00", "", "Bank", ""});
    // A row without a description must add no entry, so three cash rows give two children.
    add(JournalKind::Cash, {"1/7/25", "", "103", "601", "10.00", "", "Bank", ""});
    sidebar().setExpanded(8, true);
    EXPECT_EQ(children(8), QStringList({"Acme Supply|201", "Baker|601"}));
    EXPECT_EQ(sidebar().rows().indexOfFlat(9).data(Qt::DecorationRole).isNull(), false);
    // Folder row 8, plus two descriptions at 9 and 10, puts QUERIES at 11.
    EXPECT_EQ(queriesRow(), 11);
}

TEST_F(SidebarDescriptionsTest, PayrollJournalListsItsEmployees)
{
    addPayroll(QStringLiteral("Evans"), QStringLiteral("201"), QStringLiteral("701"));
    addPayroll(QStringLiteral("Dana"), QStringLiteral("202"), QStringLiteral("702"));
    // Evans appears a second time with another account. The name is listed once, with the account
    // of its first row, 701 and not 601.
    addPayroll(QStringLiteral("Evans"), QStringLiteral("203"), QStringLiteral("601"));
    addPayroll(QString(), QStringLiteral("204"), QStringLiteral("701"));
    window().selectJournal(QStringLiteral("PayJnl"));
    sidebar().setExpanded(8, true);
    // Dana comes first although Evans was entered first, so names are sorted, and the row with an
    // empty name is left out.
    EXPECT_EQ(children(8), QStringList({"Dana|702", "Evans|701"}));
}

TEST_F(SidebarDescriptionsTest, OnlyDescriptionRowsDragAndTheyCarryTheirText)
{
    add(JournalKind::Cash, {"1/5/25", "Acme Supply", "101", "201", "40.00", "", "Bank", ""});
    saveQueries();
    QString text;
    // Collapsed, nothing below the journals can be dragged.
    EXPECT_FALSE(window().Sidebar_DragRow(text, 9));
    sidebar().setExpanded(8, true);
    sidebar().setExpanded(queriesRow(), true);
    // Cleared first, so that the loop can show that a refused drag leaves the application's drop
    // item untouched.
    m_app->aDropItem.clear();
    // With one description at row 9, these are a row above the folders, the DESCRIPTIONS folder,
    // the QUERIES folder at 10 and the first saved query at 11.
    for (int row : {1, 8, queriesRow(), queriesRow() + 1}) {
        EXPECT_FALSE(window().Sidebar_DragRow(text, row)) << row;
        EXPECT_TRUE(m_app->aDropItem.isEmpty()) << row;
    }
    EXPECT_TRUE(window().Sidebar_DragRow(text, 9));
    // The dragged text is a marker, the description and its account, separated by tabs. The
    // application's drop item holds the same text.
    EXPECT_EQ(text, "fromDescriptions\tAcme Supply\t201");
    EXPECT_EQ(m_app->aDropItem, "fromDescriptions\tAcme Supply\t201");
}

TEST_F(SidebarDescriptionsTest, QueriesListInSavedOrderAndShowTheirButtons)
{
    sidebar().setExpanded(9, true); // nothing saved
    // Expanding the folder with nothing saved adds no rows, so QUERIES at row 9 stays the last of
    // ten.
    EXPECT_EQ(sidebar().rowCount(), 10);
    EXPECT_FALSE(shown(window().BevelButton1()));
    // Closed and opened again so that the folder is filled from the queries saved in between.
    sidebar().setExpanded(9, false);

    saveQueries();
    sidebar().setExpanded(9, true);
    EXPECT_EQ(children(9),
              QStringList({"Rent|Description", "Office Supplies|Account", "Sales|Journal"}));
    EXPECT_TRUE(shown(window().BevelButton1()));
    EXPECT_TRUE(shown(window().BevelButton3()));
    EXPECT_TRUE(window().BevelButton1()->isEnabled());
    // The second button needs a selected query, and expanding the folder selects none.
    EXPECT_FALSE(window().BevelButton3()->isEnabled());
}

TEST_F(SidebarDescriptionsTest, RecordedQueriesAppearInAnExpandedFolder)
{
    window().data().Chart.AccountChart.rows(test::booksKey()) = {
        {"640", "office supplies", false, ""}};
    // The chart's rows were replaced directly, so the accounts are reloaded before 640 can be
    // turned into its title.
    Chart::instance().accounts().reload();
    window().queryArray() << "Rent\tDescription";
    add(JournalKind::General, {"1/5/25", "Rent", "G1", "640", "10.00", "", "General", ""});
    // Opened before the queries run, so the new entry has to appear without expanding the folder
    // again.
    sidebar().setExpanded(9, true);
    // An account query is kept by its title; a saved text is not kept twice.
    window().extractReport(QStringLiteral("Account"), QStringLiteral("640"));
    window().extractReport(QStringLiteral("Description"), QStringLiteral("RENT"));
    // A range query runs but is not recorded.
    window().extractReport(QStringLiteral("Range"), QStringLiteral("1/1/25"));
    EXPECT_EQ(window().queryArray(),
              QStringList({"", "Rent\tDescription", "office supplies\tAccount"}));
    EXPECT_EQ(children(9), QStringList({"Rent|Description", "office supplies|Account"}));
    EXPECT_TRUE(window().ContentsChanged());
    // This fixture does not close reports itself. Deleting a null pointer does nothing, so the
    // line also holds when no report is open.
    delete ReportWindow::current();
    if (ReportError::isOpen())
        ReportError::instance().close();
}

TEST(SavedQueries, RecordingKeepsOneQueryPerText)
{
    QStringList queries{QString()};
    EXPECT_TRUE(recordQuery(queries, "Rent", "Description"));
    // The text alone decides, ignoring case: "rent" is refused even though its field differs from
    // the saved one.
    EXPECT_FALSE(recordQuery(queries, "rent", "Account"));
    EXPECT_FALSE(recordQuery(queries, "1/1/25-2/1/25", "Range"));
    EXPECT_TRUE(recordQuery(queries, "Sales", "Journal"));
    EXPECT_EQ(queries, QStringList({"", "Rent\tDescription", "Sales\tJournal"}));
}

TEST_F(SidebarDescriptionsTest, CtrlDeleteAsksBeforeRemovingASavedQuery)
{
    saveQueries();
    sidebar().setExpanded(9, true);
    // Rows 10 to 12 hold the queries, so row 11 is entry 2 of queryArray, "Office Supplies".
    sidebar().selectRow(11); // the second query
    {
        DialogResponder responder{DialogResponder::pressButton(QStringLiteral("Cancel"))};
        EXPECT_FALSE(window().Sidebar_KeyDown(Qt::Key_Delete, Qt::ControlModifier));
        ASSERT_EQ(responder.requests().size(), 1u);
        EXPECT_TRUE(responder.last().labels.contains("Delete this query?"));
    }
    // The empty first entry and three queries: Cancel removed nothing.
    EXPECT_EQ(window().queryArray().size(), 4);
    {
        DialogResponder responder{DialogResponder::pressButton(QStringLiteral("Delete"))};
        sidebar().selectRow(11);
        // This time a real key event goes to the sidebar, with Backspace in place of Delete, so
        // both keys and both routes are covered.
        QTest::keyClick(&sidebar(), Qt::Key_Backspace, Qt::ControlModifier);
        EXPECT_EQ(responder.requests().size(), 1u);
    }
    EXPECT_EQ(window().queryArray(), QStringList({"", "Rent\tDescription", "Sales\tJournal"}));
    EXPECT_EQ(children(9), QStringList({"Rent|Description", "Sales|Journal"}));
    EXPECT_TRUE(window().ContentsChanged());

    // Without Ctrl, or on a row that is no query, nothing is asked.
    DialogResponder none;
    sidebar().selectRow(10);
    window().Sidebar_KeyDown(Qt::Key_Delete, Qt::NoModifier);
    sidebar().selectRow(2);
    window().Sidebar_KeyDown(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(none.requests().empty());
}

TEST_F(SidebarDescriptionsTest, RemoveQueryButtonRemovesTheSelectedQueryWithoutAsking)
{
    window().queryArray() << "Rent\tDescription"
                          << "Sales\tJournal";
    sidebar().setExpanded(9, true);
    DialogResponder none;
    sidebar().selectRow(10);
    EXPECT_TRUE(window().BevelButton3()->isEnabled());
    QTest::mouseClick(window().BevelButton3(), Qt::LeftButton);
    EXPECT_EQ(window().queryArray(), QStringList({"", "Sales\tJournal"}));
    EXPECT_EQ(children(9), QStringList{"Sales|Journal"});
    // Row 10 now shows "Sales", yet the button is disabled: the next query does not become the
    // selected one.
    EXPECT_FALSE(window().BevelButton3()->isEnabled());
    EXPECT_TRUE(window().ContentsChanged());
    EXPECT_TRUE(none.requests().empty());
}

TEST_F(SidebarDescriptionsTest, AddQueryRunsTheQueryDialogWhichRecordsTheQuery)
{
    // One query is saved beforehand because BevelButton1 stays hidden while the folder has none.
    window().queryArray() << "Rent\tDescription";
    add(JournalKind::Cash, {"1/5/25", "Acme", "101", "201", "40.00", "", "Bank", ""});
    sidebar().setExpanded(9, true);
    DialogResponder responder{DialogResponder::act([](QDialog& dialog) {
        // The cast is unchecked, so the dialog that the button opens must be a QueryDialog.
        auto& query = static_cast<QueryDialog&>(dialog);
        query.QueryField = QStringLiteral("Description");
        query.QueryText = QStringLiteral("Acme");
        query.QueryButton_Action();
        return 1;
    })};
    QTest::mouseClick(window().BevelButton1(), Qt::LeftButton);
    EXPECT_EQ(responder.last().windowTitle, "Query");
    EXPECT_EQ(children(9), QStringList({"Rent|Description", "Acme|Description"}));
    delete ReportWindow::current();
}
