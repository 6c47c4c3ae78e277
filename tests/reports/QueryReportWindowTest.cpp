// The query report run from the main window offscreen: the empty ledger's
// message, the report window's set-up, rows, check marks and balance, the
// saved query, "Nothing to report." and the account detail report.
#include "accounts/Chart.h"
#include "app/App.h"
#include "core/Dates.h"
#include "dialogs/Progress.h"
#include "dialogs/ReportError.h"
#include "ledger/LedgerWindow.h"
#include "reports/QueryDialog.h"
#include "reports/QueryReport.h"
#include "reports/ReportTable.h"
#include "reports/ReportWindow.h"
#include "reports/StatementFixture.h"
#include "support/BooksDoor.h"
#include "support/DialogResponder.h"
#include "support/WindowFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace vostan {
namespace {

using test::DialogResponder;
using test::post;
using K = JournalKind;

// Posts journal rows to the main window's ledger, runs a query through extractReport or the query
// dialog's button, then reads the outcome in two places: the report window reached through the
// static ReportWindow::current(), and the main window's own queryArray, reportArray and
// contents-changed flag. Because the report window is reached statically, it has to be deleted
// between tests. Tests that expect a message set up a DialogResponder before they run the query.
// The closing test needs no ledger and reads a date range from a bare widget.
class QueryReportWindow : public test::WindowFixture {
protected:
    // The balances and totals expected below carry this prefix, as in "$ (150.00)", so changing it
    // means changing those texts too.
    void appStarted(App& app) override { app.preferences().currencySynbol = QStringLiteral("$ "); }

    void SetUp() override
    {
        WindowFixture::SetUp();
        // Name and address are parted by a tab; the report's StaticText2 is expected to show just
        // the part before it, "Corner Books".
        m_window->entityData() = QStringLiteral("Corner Books\t1 Main St");
        // Cleared last, so that a true flag later in a test comes from what the test did and not
        // from this set-up.
        m_window->setContentsChanged(false);
    }
    void TearDown() override
    {
        // A report left standing would break the tests that expect current() to be null. Deleting
        // a null pointer does nothing, so tests that open no report can end here too.
        delete ReportWindow::current();
        WindowFixture::TearDown();
    }
    LedgerData& ledger() { return m_window->data(); }
    // Dereferences current() unchecked, so call it only once a query has opened the report window.
    static ReportTable& list() { return *ReportWindow::current()->ReportList(); }
};

TEST_F(QueryReportWindow, EmptyLedgerOnlyShowsTheMessage)
{
    // Has to exist before the query runs, so that it is there to press OK. The single request
    // checked below also shows that no second dialog followed.
    DialogResponder responder{DialogResponder::pressButton("OK")};
    window().extractReport("Description", "Rent");
    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_TRUE(responder.last().labels.contains(
        "This file is new and no transactions have been added to it."));
    EXPECT_EQ(ReportWindow::current(), nullptr);
    // A list with no saved queries still holds one empty string; saved ones are appended after it,
    // which is why later tests expect a leading "".
    EXPECT_EQ(window().queryArray(), QStringList{QString()});
}

TEST_F(QueryReportWindow, DescriptionQueryFillsAndShowsTheReportAndSavesTheQuery)
{
    // Turns progress display on, which gives the check near the end of this run, that no progress
    // window stays visible, something to test.
    m_app->preferences().progressFlag = true;
    // The trailing true is the row's check mark. This debit of 100.00 and the next row's credit of
    // 250.00 give 100.00 - 250.00 = -150.00, expected as "$ (150.00)".
    post(ledger(), K::Cash, {"1/5/25", "Rent", "1001", "601", "100.00", "", "Bank", "Rent", true});
    post(ledger(), K::General,
         {"1/9/25", "rent-jan", "G1", "601", "", "250.00", "General", "Rent"});
    // Has "Rent" as its title but not in its description, so it must stay out. Were it listed, the
    // balance would be (141.00).
    post(ledger(), K::General, {"1/9/25", "Other", "G2", "601", "9.00", "", "General", "Rent"});
    // Stale content that the query must clear: afterwards reportArray is expected to hold one
    // empty string.
    window().reportArray() = QStringList{"left over"};

    // The code is given in lower case on purpose: it still selects the description query, and both
    // the caption and the saved entry keep the spelling passed in.
    window().extractReport("description", "Rent");

    ReportWindow* report = ReportWindow::current();
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->isVisible());
    EXPECT_EQ(report->windowTitle(), "Query");
    EXPECT_EQ(report->QueryDef()->text(), "description:  Rent");
    EXPECT_EQ(report->TheReport, "Rent");
    EXPECT_EQ(report->CashBalance()->text(), "$ (150.00)");
    EXPECT_EQ(report->StaticText2()->text(), "Corner Books");
    EXPECT_EQ(list().model().headings().mid(0, 9),
              QStringList({"Date", "Description", "Ref", "Acct", "Debit", "Credit", "Jnl", "Title",
                           "Job Memo"}));
    // Ten widths adding up to 100%. The tenth column gets 0% and so takes no room, and the heading
    // check above stops after nine.
    EXPECT_EQ(list().columnWidths(), "11%,24%,7%,7%,13%,13%,7%,10%,8%,0%");
    ASSERT_EQ(list().RowCount(), 2);
    EXPECT_EQ(list().Cell(0, 2), "1001");
    EXPECT_EQ(list().Cell(1, 1), "rent-jan");
    // The check mark sits in the Jnl column. A row posted without one has no check value at all,
    // which differs from an unticked false.
    EXPECT_EQ(list().model().cellCheck(0, 6), std::optional<bool>(true));
    EXPECT_FALSE(list().model().cellCheck(1, 6).has_value());
    EXPECT_EQ(list().model().index(0, 6).data(Qt::CheckStateRole), Qt::Checked);

    // A saved query is the search text, a tab, then the code. Saving it also marks the contents as
    // changed.
    EXPECT_EQ(window().queryArray(), QStringList({"", "Rent\tdescription"}));
    EXPECT_TRUE(window().ContentsChanged());
    EXPECT_EQ(window().reportArray(), QStringList{QString()});
    // Passes both when no progress window exists and when one exists but is hidden.
    EXPECT_FALSE(Progress::isOpen() && Progress::instance().isVisible());

    // The same text under another code is not saved again.
    window().setContentsChanged(false);
    // Only this row has "Rent" as its journal word, so the Journal query lists one row. "rent"
    // also counts as the already saved "Rent", so letter case matters neither in matching nor in
    // spotting a duplicate.
    post(ledger(), K::General, {"1/10/25", "x", "G3", "601", "1.00", "", "Rent", "Rent"});
    window().extractReport("Journal", "rent");
    EXPECT_EQ(list().RowCount(), 1);
    EXPECT_EQ(window().queryArray().size(), 2);
    EXPECT_FALSE(window().ContentsChanged());
}

TEST_F(QueryReportWindow, NothingListedKeepsTheOldBalanceAndSavesNothing)
{
    post(ledger(), K::General, {"1/9/25", "Rent", "G1", "601", "5.00", "", "General", "Rent"});
    window().extractReport("Description", "Rent");
    ASSERT_TRUE(ReportWindow::current()->isVisible());
    // "Whatever" stands for an unknown code, which must end the same way as a known code that
    // finds nothing.
    for (const QString code : {"Description", "Range", "Whatever"}) {
        window().extractReport(code, "Nobody");
        EXPECT_TRUE(ReportError::isOpen()) << code.toStdString();
        EXPECT_EQ(list().RowCount(), 0);
        EXPECT_EQ(ReportWindow::current()->QueryDef()->text(), code + ":  Nobody");
        // Rows and caption follow the failed query, but the balance is still the 5.00 of the first
        // one.
        EXPECT_EQ(ReportWindow::current()->CashBalance()->text(), "$ 5.00");
        EXPECT_EQ(window().reportArray(), QStringList{QString()});
        // Closed before the next code is tried, so that a message still up from this pass cannot
        // satisfy the isOpen() check there.
        ReportError::instance().close();
    }
    EXPECT_EQ(window().queryArray(), QStringList({"", "Rent\tDescription"}));
}

TEST_F(QueryReportWindow, AccountQueryIsSavedUnderTheAccountTitle)
{
    // The chart gets 640 but not 650, to cover both ways of naming a saved account query: by title
    // when the chart has the account, by number when it does not. The reload has to follow the
    // change to the rows.
    ledger().Chart.AccountChart.rows(test::booksKey()) = {{"640", "Office Supplies", false, ""}};
    Chart::instance().accounts().reload();
    post(ledger(), K::Purchases, {"1/9/25", "Paper", "P1", "640", "5.00", "", "Purchases", ""});
    post(ledger(), K::General, {"1/9/25", "Pens", "G1", "650", "5.00", "", "General", ""});
    window().extractReport("Account", "640");
    EXPECT_EQ(ReportWindow::current()->QueryDef()->text(), "Account:  640");
    window().extractReport("Account", "650");
    EXPECT_EQ(window().queryArray(), QStringList({"", "Office Supplies\tAccount", "650\tAccount"}));
}

TEST_F(QueryReportWindow, AccountDetailReportRetitlesTheWindow)
{
    test::addStatementFixture(ledger());
    // Supplies the year for "Jan": the caption becomes "January 2025", while the saved query keeps
    // the bare "Jan".
    window().selectedYear() = 2025;
    window().extractReport("Date", "Jan");
    ReportWindow* report = ReportWindow::current();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->windowTitle(), "Account Detail");
    EXPECT_EQ(report->QueryDef()->text(), "Month:  January 2025");
    // The grand total is the last row, and its column 7 must agree with the balance box.
    const int last = list().RowCount() - 1;
    EXPECT_EQ(list().Cell(last, 1), "Total Debits & Credits:");
    EXPECT_EQ(report->CashBalance()->text(), list().Cell(last, 7));
    EXPECT_EQ(list().Cell(1, 1), "Cash Account");
    EXPECT_EQ(window().queryArray(), QStringList({"", "Jan\tDate"}));
    EXPECT_EQ(window().reportArray(), QStringList{QString()});
}

TEST_F(QueryReportWindow, AccountDetailForAllListsEveryYearAndLeavesTheFoliosOut)
{
    // Mended faults: "All" listed only the report year's rows, and an open
    // folio's charge to receivables stood without its other side.
    test::addStatementFixture(ledger()); // rows of 2024 and 2025, a folio
    // A charge with no matching credit. If it were listed, total debits would be 4,025.50 + 390.00
    // = 4,415.50 and the balance could not be "$ 0.00".
    post(ledger(), K::Folios,
         {"1/6/25", "Room 12", "F2", "120", "390.00", "", "Folios", "Accounts Receivable"});
    // The selected year is 2025, yet "All" must reach back to the rows of 12/31/24.
    window().selectedYear() = 2025;
    QueryDialog& dialog = QueryDialog::instance();
    dialog.show();
    dialog.RadioButton3()->click();
    dialog.PopupMenu1()->setCurrentIndex(dialog.PopupMenu1()->findText("All"));
    // Clicking a disabled button does nothing, so without this check a failure would only surface
    // later as a missing report.
    ASSERT_TRUE(dialog.QueryButton()->isEnabled());
    dialog.QueryButton()->click();

    ReportWindow* report = ReportWindow::current();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->windowTitle(), "Account Detail");
    EXPECT_EQ(report->QueryDef()->text(), "All Dates:  " + shortDate(QDate(2024, 12, 31)) + " to " +
                                              shortDate(QDate(2025, 2, 5)));
    QStringList dates;
    QString receivables;
    for (int row = 0; row < list().RowCount(); ++row) {
        // Ref G0 picks out the two rows dated 2024; finding both shows that the earlier year was
        // listed.
        if (list().Cell(row, 2) == "G0")
            dates << list().Cell(row, 0);
        if (list().Cell(row, 0) == "120" && list().Cell(row, 1).startsWith("Totals for"))
            receivables = list().Cell(row, 4);
    }
    EXPECT_EQ(dates, QStringList({"12/31/24", "12/31/24"}));
    EXPECT_EQ(receivables, "$ 1,200.00");
    const int last = list().RowCount() - 1;
    EXPECT_EQ(list().Cell(last, 4), "$ 4,025.50");
    EXPECT_EQ(list().Cell(last, 5), "$ 4,025.50");
    EXPECT_EQ(report->CashBalance()->text(), "$ 0.00");
    // Saves a picture only when the variable names a folder; it checks nothing.
    if (qEnvironmentVariableIsSet("VOSTAN_SHOTS"))
        report->grab().save(qEnvironmentVariable("VOSTAN_SHOTS") + "/account-detail-all.png");
}

TEST_F(QueryReportWindow, ATickedRangeThatIsNoDateIsRefused)
{
    // Mended fault: a ticked date range whose dates did not read was dropped
    // without a word and the report ran over every date.
    post(ledger(), K::General, {"1/5/25", "Rent", "G1", "601", "100.00", "", "General", "Rent"});
    QueryDialog& dialog = QueryDialog::instance();
    dialog.RangeButton()->setChecked(true);
    dialog.FromDate()->setText("1/1/25");
    // The tick is on and the first date reads, so this text alone makes the range invalid. The
    // query must stop before a report window is made or anything is saved.
    dialog.ToDate()->setText("end of month");
    DialogResponder responder{DialogResponder::pressButton("OK")};
    window().extractReport("Description", "Rent");
    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_TRUE(responder.last().labels.contains(invalidRangeMessage()));
    EXPECT_EQ(ReportWindow::current(), nullptr);
    EXPECT_EQ(window().queryArray(), QStringList{QString()});
    EXPECT_FALSE(window().ContentsChanged());

    // Only the second date changes. The range now reads 1/1/25 to 1/31/25, and the row of 1/5/25
    // falls inside it.
    dialog.ToDate()->setText("1/31/25");
    window().extractReport("Description", "Rent");
    ASSERT_NE(ReportWindow::current(), nullptr);
    EXPECT_EQ(list().RowCount(), 1);
}

// The controls are found by object name in whatever widget is passed. The range is active only
// when the box is ticked and both dates read; missing controls, an unticked box and an unreadable
// date all give the same inactive result.
TEST(QueryDialogRange, ReadFromTheNamedControls)
{
    QWidget dialog;
    EXPECT_FALSE(dialogControlsRange(dialog).active);
    auto* box = new QCheckBox(&dialog);
    box->setObjectName("RangeButton");
    auto* from = new QLineEdit("1/1/25", &dialog);
    from->setObjectName("FromDate");
    auto* to = new QLineEdit("1/31/25", &dialog);
    to->setObjectName("ToDate");
    EXPECT_FALSE(dialogControlsRange(dialog).active);
    box->setChecked(true);
    const QueryRange range = dialogControlsRange(dialog);
    EXPECT_TRUE(range.active);
    EXPECT_EQ(range.start, QDate(2025, 1, 1));
    EXPECT_EQ(range.end, QDate(2025, 1, 31));
    to->setText("later");
    EXPECT_FALSE(dialogControlsRange(dialog).active);
}

} // namespace
} // namespace vostan
