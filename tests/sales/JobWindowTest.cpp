// The Job List window and its Job Entry dialog offscreen: the jobs beside
// the posted folios, Delete, reordering, the write-back at closing, the
// suggested number, the remembered names, Detail and the drag text.
#include "sales/JobWindow.h"
#include "reports/ReportTable.h"
#include "reports/ReportWindow.h"

#include "StripesCheck.h"
#include "accounts/Chart.h"
#include "app/App.h"
#include "entry/EntryWindow.h"
#include "exchange/ImportPrefs.h"
#include "file/LedgerLoad.h"
#include "file/LedgerSave.h"
#include "ledger/LedgerWindow.h"
#include "support/BooksDoor.h"
#include "support/DialogResponder.h"
#include "support/StateRoutes.h"
#include "support/TestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace vostan;
using test::DialogResponder;

namespace {

// Starts each test with two jobs in the ledger and two posted folios, which the window lists in
// that order as rows 0 to 3. Most tests rely on these row numbers.
class JobListWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_app = std::make_unique<App>();
        m_main = &LedgerWindow::instance();
        // The second field, the receivables account, is 120. Of the folio rows added below, the
        // two on 120 give the listed jobs Acme and Baker; the Widget row on 401 gives none.
        m_main->InvoiceAccts() = QStringLiteral("400\t120\t220");
        // The list begins with an empty entry and the jobs follow from index 1. The window has to
        // write that entry back too, so the expected lists in the tests begin with it.
        m_main->JobList() = QStringList{QString(), "101\tSmith remodel", "102\tJones"};
        addFolio("5001", "Acme", "120");
        addFolio("5001", "Widget-1-10.00", "401");
        addFolio("5002", "Baker", "120");
        // Cleared after the setup, so that a flag found set later comes from what the test did.
        m_main->setContentsChanged(false);
    }
    void TearDown() override
    {
        // The job detail handler belongs to the class and outlives the window. A test may have set
        // one that refers to its own local variables, so it must be taken away before the next
        // test.
        JobWindow::setJobDetail({});
        if (JobWindow* window = JobWindow::current())
            window->close();
        if (LedgerWindow* window = LedgerWindow::current()) {
            window->setContentsChanged(false);
            window->close();
        }
        // Carries out pending deletions while App still exists, which is why m_app is reset after
        // it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_app.reset();
    }
    // Posts one row to the Folios journal. Cells are placed by their Col index in a row of 13, and
    // those not named here stay empty.
    void addFolio(const QString& ref, const QString& description, const QString& account)
    {
        QStringList cells(13);
        cells[Col::Date] = QStringLiteral("1/5/21");
        cells[Col::Description] = description;
        cells[Col::Ref] = ref;
        cells[Col::Acct] = account;
        cells[Col::Jnl] = QStringLiteral("Folios");
        m_main->data().journal(JournalKind::Folios).appendRow(test::booksKey(), JournalRow(cells));
    }
    static std::vector<JobRow> shown(const JobWindow& window) { return window.rows(); }
    // Rows are counted from 0 over the whole list, folios included: with the fixture's data, 1 is
    // job 102 and 2 is folio 5001.
    static void select(JobWindow& window, int row)
    {
        window.JobList()->setCurrentItem(window.JobList()->topLevelItem(row));
    }

    std::unique_ptr<App> m_app;
    LedgerWindow* m_main = nullptr;
};

} // namespace

TEST_F(JobListWindow, ListsTheJobsThenThePostedFolios)
{
    JobWindow::Show();
    JobWindow& window = JobWindow::instance();
    EXPECT_EQ(window.windowTitle(), "Job List");
    const std::vector<JobRow> expected{{"101", "Smith remodel", false},
                                       {"102", "Jones", false},
                                       {"5001", "Acme", true},
                                       {"5002", "Baker", true}};
    EXPECT_EQ(shown(window), expected);
    // The third column carries the mark that tells a folio's row from a job of the list; the green
    // text shows the same to the user.
    EXPECT_EQ(window.JobList()->topLevelItem(2)->text(2), "aFolio");
    EXPECT_EQ(window.JobList()->topLevelItem(2)->foreground(0).color(), QColor(0, 128, 0));
    EXPECT_FALSE(window.DeleteBtn()->isEnabled());

    // A folio's job comes from the posted journal and not from the job list, so Delete stays off
    // for it.
    select(window, 2);
    EXPECT_FALSE(window.DeleteBtn()->isEnabled());
    select(window, 1);
    EXPECT_TRUE(window.DeleteBtn()->isEnabled());
    window.JobList()->clearSelection();
    EXPECT_FALSE(window.DeleteBtn()->isEnabled());
}

// Guards against a write-back on every closing: the list must be the same, with its empty first
// entry, and the ledger must not count as changed.
TEST_F(JobListWindow, ClosingWithoutAChangeWritesNothing)
{
    JobWindow::Show();
    JobWindow::instance().close();
    EXPECT_EQ(m_main->JobList(), (QStringList{QString(), "101\tSmith remodel", "102\tJones"}));
    EXPECT_FALSE(m_main->ContentsChanged());
}

// Mended fault: the jobs reached the ledger only when the window closed, so a
// save made while it was open stored them as they were before.
TEST_F(JobListWindow, DeletingAJobReachesTheLedgerAtOnce)
{
    JobWindow::Show();
    JobWindow& window = JobWindow::instance();
    // Row 1 is job 102, so 101 is what remains. The list is compared before and after close(), to
    // show that closing neither undoes nor repeats the change.
    select(window, 1);
    window.DeleteBtn()->click();
    EXPECT_TRUE(m_main->ContentsChanged());
    EXPECT_EQ(m_main->JobList(), (QStringList{QString(), "101\tSmith remodel"}));
    window.close();
    EXPECT_EQ(m_main->JobList(), (QStringList{QString(), "101\tSmith remodel"}));
}

// Mended fault: a save while the window was open lost the jobs added,
// deleted and moved in it, and closing afterwards marked the ledger unsaved
// again.
TEST_F(JobListWindow, ASaveWhileTheWindowIsOpenStoresTheJobsAsShown)
{
    JobWindow::Show();
    JobWindow& window = JobWindow::instance();
    // The action runs inside the click on Add, while the dialog is open. It returns
    // dialog.result(), so the window sees the outcome that the dialog's own button set.
    DialogResponder responder{DialogResponder::act([](QDialog& dialog) {
        auto& entry = static_cast<JobEntry&>(dialog);
        QTest::keyClicks(entry.Name(), "Carter");
        entry.AddButton()->click();
        return dialog.result();
    })};
    window.AddButton()->click(); // 5003 Carter, last
    select(window, 0);
    window.DeleteBtn()->click();     // 101 goes
    // After 101 is gone the rows are 102, 5001, 5002 and 5003, so Carter is at index 3.
    window.JobList()->moveRow(3, 0); // 5003 Carter on top
    const QStringList shown{QString(), "5003\tCarter", "102\tJones"};

    test::TempFolder folder;
    // Saves the ledger's data directly while the window is still open, so the file can hold the
    // new order only if each change has reached the ledger already.
    saveLedger(m_main->data(), folder.path("Books.ldg"));
    // Stands for the state after a save. The last check then shows that closing the window does
    // not mark the ledger as changed again.
    m_main->setContentsChanged(false);
    LedgerData reopened;
    reopened.ledger.open(folder.path("Books.ldg"), Database::Mode::ReadWrite);
    loadLedger(reopened.ledger, reopened);
    EXPECT_EQ(reopened.JobList, shown);

    window.close();
    EXPECT_EQ(m_main->JobList(), shown);
    EXPECT_FALSE(m_main->ContentsChanged());
}

// Mended: the hidden column that marks a folio's job had no name for a
// screen reader, which read its cells under an empty heading.
TEST_F(JobListWindow, EveryColumnHasANameForAScreenReader)
{
    JobWindow::Show();
    // Asks the accessibility interface, as a screen reader does, since the heading of a hidden
    // column cannot be judged from what is seen.
    QAccessibleInterface* list =
        QAccessible::queryAccessibleInterface(JobWindow::instance().JobList());
    ASSERT_TRUE(list && list->tableInterface());
    QAccessibleTableInterface* table = list->tableInterface();
    ASSERT_EQ(table->columnCount(), 3);
    for (int column = 0; column < table->columnCount(); ++column) {
        SCOPED_TRACE(column);
        EXPECT_FALSE(table->columnDescription(column).isEmpty());
    }
    EXPECT_EQ(table->columnDescription(2), "Folio");
}

// A folio's row can be moved like a job's and marks the ledger changed, but the list written back
// holds the jobs alone, in the order they have among themselves.
TEST_F(JobListWindow, MovingARowWritesTheJobsInTheNewOrderWithoutFolios)
{
    JobWindow::Show();
    JobWindow& window = JobWindow::instance();
    window.JobList()->moveRow(1, 0); // 102 above 101
    window.JobList()->moveRow(3, 0); // folio 5001 on top
    EXPECT_TRUE(m_main->ContentsChanged());
    window.close();
    EXPECT_EQ(m_main->JobList(), (QStringList{QString(), "102\tJones", "101\tSmith remodel"}));
}

TEST_F(JobListWindow, NewSuggestsTheNextNumberAndAddAppendsTheJob)
{
    // Each remembered entry is a name, a tab and an account; the dialog offers the part before the
    // tab.
    m_main->descriptionArray() = QStringList{"Beta\t601", "alpha rentals\t401", "Acme Supply\t110"};
    JobWindow::Show();
    JobWindow& window = JobWindow::instance();
    QString suggested;
    QStringList offered;
    DialogResponder responder{DialogResponder::act([&](QDialog& dialog) {
        // The cast is unchecked and relies on the Add button of this window opening a JobEntry and
        // nothing else.
        auto& entry = static_cast<JobEntry&>(dialog);
        suggested = entry.JobNum()->text();
        EXPECT_FALSE(entry.AddButton()->isEnabled());
        // Typing one letter offers the names that begin with it in either case, sorted without
        // regard to case: Acme Supply comes before alpha rentals, and Beta is left out although it
        // contains an a. Index 0 is the "-" entry, so index 2 below is alpha rentals.
        QTest::keyClicks(entry.Name(), "a");
        for (int i = 0; i < entry.EntryNames()->count(); ++i)
            offered << entry.EntryNames()->itemText(i);
        entry.EntryNames()->setCurrentIndex(2); // "alpha rentals", however chosen
        EXPECT_EQ(entry.Name()->text(), "alpha rentals");
        // Taking a name empties the list of offers down to a single entry.
        EXPECT_EQ(entry.EntryNames()->count(), 1);
        EXPECT_TRUE(entry.AddButton()->isEnabled());
        QTest::keyClick(entry.Name(), Qt::Key_Return);
        return dialog.result();
    })};
    window.AddButton()->click();
    // The folios count for the suggestion: 5003 follows folio 5002, where the job list alone ends
    // at 102.
    EXPECT_EQ(suggested, "5003");
    EXPECT_EQ(offered, (QStringList{"-", "Acme Supply", "alpha rentals"}));
    ASSERT_EQ(window.rows().size(), 5u);
    EXPECT_EQ(window.rows().back(), (JobRow{"5003", "alpha rentals", false}));
    EXPECT_TRUE(window.joblistChanged);
    EXPECT_TRUE(m_main->ContentsChanged());
    window.close();
    EXPECT_EQ(m_main->JobList().last(), "5003\talpha rentals");
}

// Mended fault: a remembered name chosen by the keyboard or a screen reader
// never reached the name field; only a mouse choice did.
TEST_F(JobListWindow, RememberedNameIsTakenWhicheverWayItIsChosen)
{
    m_main->descriptionArray() = QStringList{"Beta\t601", "alpha rentals\t401", "Acme Supply\t110"};
    // A new dialog for each route, since taking a name shortens the list and index 1 would be gone
    // for the next. Index 1 is Acme Supply, after the "-" entry.
    for (const test::Route route : test::kEveryRoute) {
        JobEntry entry;
        QTest::keyClicks(entry.Name(), "a");
        test::pick(*entry.EntryNames(), 1, route);
        const std::string how = test::routeName(route);
        EXPECT_EQ(entry.Name()->text(), "Acme Supply") << how;
        EXPECT_EQ(entry.EntryNames()->count(), 1) << how;
        EXPECT_EQ(entry.EntryNames()->currentIndex(), 0) << how;
    }
}

TEST_F(JobListWindow, AddWithAnEmptiedFieldStaysOpenAndCancelAddsNothing)
{
    JobWindow::Show();
    JobWindow& window = JobWindow::instance();
    bool stayedOpen = false;
    DialogResponder responder{DialogResponder::act([&](QDialog& dialog) {
        auto& entry = static_cast<JobEntry&>(dialog);
        QTest::keyClicks(entry.Name(), "Beta");
        entry.JobNum()->clear();
        // The button follows the name alone, so it is enabled with an empty number, and the click
        // itself has to refuse the job.
        EXPECT_TRUE(entry.AddButton()->isEnabled());
        entry.AddButton()->click();
        // Both conditions are needed: 0 is also the result of a dialog that was rejected, so being
        // visible is what shows that it is still open.
        stayedOpen = dialog.result() == 0 && dialog.isVisible();
        entry.CancelButton()->click();
        return dialog.result();
    })};
    window.AddButton()->click();
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(window.rows().size(), 4u);
    EXPECT_FALSE(window.joblistChanged);
    EXPECT_FALSE(m_main->ContentsChanged());
}

TEST_F(JobListWindow, DetailAsksForASelectionThenReportsTheRow)
{
    QStringList asked;
    JobWindow::setJobDetail(
        [&](const QString& number, const QString& name) { asked << number << name; });
    JobWindow::Show();
    JobWindow& window = JobWindow::instance();
    DialogResponder responder{DialogResponder::acknowledge()};
    // With nothing selected the window shows a message and does not call the handler. Below, row 2
    // shows that detail is given for a folio's row as well.
    window.DetailButton()->click();
    EXPECT_EQ(responder.last().text, "Select a job in the list for which you want to view detail.");
    EXPECT_TRUE(asked.isEmpty());
    select(window, 2);
    window.DetailButton()->click();
    EXPECT_EQ(asked, (QStringList{"5001", "Acme"}));
}

// Without a stand-in, Detail... runs the main window's job detail report.
TEST_F(JobListWindow, DetailRunsTheJobDetailReport)
{
    QStringList cells(listColumnCount(JournalKind::General));
    cells[Col::Date] = "1/5/2026";
    cells[Col::Description] = "Lumber";
    cells[Col::Ref] = "1";
    cells[Col::Acct] = "601";
    cells[Col::Debit] = "40.00";
    cells[Col::Jnl] = "General";
    // The job number ties this General row to folio 5001, the row selected below, so the report
    // has something to list.
    cells[Col::JobNumber] = "5001";
    m_main->data().journal(JournalKind::General).appendRow(test::booksKey(), JournalRow(cells));
    JobWindow::Show();
    JobWindow& window = JobWindow::instance();
    select(window, 2);
    window.DetailButton()->click();
    ReportWindow* report = ReportWindow::current();
    // Asserted because the lines below go through the pointer.
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->windowTitle(), QStringLiteral("Job Detail"));
    EXPECT_EQ(report->QueryDef()->text(), QStringLiteral("5001:  Acme"));
    EXPECT_GT(report->ReportList()->RowCount(), 0);
    report->close();
    m_main->data().journal(JournalKind::General).clear(test::booksKey());
}

TEST_F(JobListWindow, DraggingARowLeavesTheJobInTheDropItem)
{
    JobWindow::Show();
    // The returned text names just the source of the drag. The job itself travels in
    // App::aDropItem, as number and name parted by tabs, so the call has to come before the next
    // check.
    EXPECT_EQ(JobWindow::instance().JobList()->dragRowText(0), "fromJobList");
    EXPECT_EQ(m_app->aDropItem, "fromJobList\t101\tSmith remodel");
}

// Mended fault: the dragged row carried its text as plain text only, which
// the entry windows refuse as coming from another program.
TEST_F(JobListWindow, AJobRowDroppedOnTheBankEntryFillsItsJobField)
{
    JobWindow::Show();
    // The test takes ownership of the data here, since no drag is started that would.
    const std::unique_ptr<QMimeData> data(JobWindow::instance().JobList()->dragRowData(1));
    ASSERT_NE(data, nullptr);
    EntryWindow& entry = EntryWindow::instance();
    EXPECT_TRUE(entry.Event_DropObject(data.get()));
    EXPECT_EQ(entry.JobRef()->text(), "102");
    // The drop uses up the item; if it stayed, a later drop could take the same job again.
    EXPECT_TRUE(m_app->aDropItem.isEmpty());
    entry.close();
}

TEST_F(JobListWindow, AFolioJobIsAddedOnceAndReachesTheLedgerAtOnce)
{
    // The window is never shown in this test: adding a job goes through its rows and on to the
    // ledger all the same.
    JobWindow& window = JobWindow::instance();
    window.addFolioJob("5002", "Baker"); // a folio row has it already
    EXPECT_FALSE(m_main->ContentsChanged());
    window.addFolioJob("7001", "Carter");
    window.addFolioJob("7001", "Carter");
    // Four rows from the fixture and one for 7001. The second call with the same number adds
    // nothing, just as 5002 added nothing because a folio has it.
    EXPECT_EQ(window.rows().size(), 5u);
    EXPECT_EQ(m_main->JobList().last(), "7001\tCarter");
    EXPECT_TRUE(m_main->ContentsChanged());
    window.close();
    EXPECT_EQ(m_main->JobList(),
              (QStringList{QString(), "101\tSmith remodel", "102\tJones", "7001\tCarter"}));
    m_main->setContentsChanged(false); // closing the ledger must not ask to save
}

TEST_F(JobListWindow, RowsAreStripedBeigeAndWhiteOnBelowTheLastRow)
{
    JobWindow::Show();
    QTreeWidget& list = *JobWindow::instance().JobList();
    // Four rows, then the empty area.
    test::expectStripes(list, list.visualItemRect(list.topLevelItem(0)).height(), 7);
}

TEST_F(JobListWindow, EscapeClosesTheWindow)
{
    JobWindow::Show();
    JobWindow& window = JobWindow::instance();
    QApplication::setActiveWindow(&window);
    // The key goes to the list, where the focus would be, so the test also covers its way from
    // there to the window.
    QTest::keyClick(window.JobList(), Qt::Key_Escape);
    // Closing may leave the deletion pending, and current() is expected to be null right after, so
    // it is run here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(JobWindow::current(), nullptr);
}

TEST_F(JobListWindow, TheMenuCommandOpensTheWindow)
{
    m_main->runMenuHandler(QStringLiteral("LedgerJobList"));
    ASSERT_NE(JobWindow::current(), nullptr);
    EXPECT_TRUE(JobWindow::current()->isVisible());
}

// Mended fault: jobs imported from another ledger while the window was open
// were lost at its next change, which wrote back the window's rows alone.
TEST_F(JobListWindow, JobsImportedWhileTheWindowIsOpenAreKept)
{
    test::TempFolder folder;
    {
        // Writes a second ledger with one job and lets its data go out of scope, so the import can
        // get the job from the file alone.
        LedgerData other;
        other.JobList = QStringList{QString(), "900\tImported"};
        saveLedger(other, folder.path("Other.ldg"));
    }
    JobWindow::Show();
    JobWindow& window = JobWindow::instance();
    // The import asks twice, first for the kind of source and then for the file, and the answers
    // are queued in that order.
    DialogResponder responder{DialogResponder::act([](QDialog& dialog) {
                                  auto& chooser = static_cast<ImportPrefs&>(dialog);
                                  chooser.RadioButton1()->click(); // another ledger
                                  chooser.ImportButton()->click();
                                  return 0;
                              }),
                              DialogResponder::chooseFile(folder.path("Other.ldg"))};
    ASSERT_TRUE(m_main->runMenuHandler(QStringLiteral("FileImport")));
    EXPECT_EQ(window.rows().back(), (JobRow{"900", "Imported", false}));

    // Row 0 is job 101. Deleting it makes the window write its rows back, and 900 survives that
    // only if the import has reached the window's own rows too.
    select(window, 0);
    window.DeleteBtn()->click();
    EXPECT_EQ(m_main->JobList(), (QStringList{QString(), "102\tJones", "900\tImported"}));
    // The fixture closes the job and ledger windows but not these two, which the import may have
    // left open.
    if (ImportPrefs::isOpen())
        ImportPrefs::instance().close();
    if (Chart* chart = Chart::current())
        chart->close();
}
