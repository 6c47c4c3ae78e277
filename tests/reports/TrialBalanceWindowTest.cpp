// The statements driven from the main window offscreen: the Report menu's
// trial balance, balance sheet and bank reconcilement fill the statement
// window; the empty ledger and a cancelled period leave it alone; the
// balance under the journals follows its check box and the cleared marks.
#include "app/App.h"
#include "books/JournalModel.h"
#include "dialogs/FindMessage.h"
#include "dialogs/Progress.h"
#include "ledger/LedgerWindow.h"
#include "ledger/UpDownArrows.h"
#include "reports/Financials.h"
#include "reports/ReportDialog.h"
#include "reports/ReportTable.h"
#include "reports/StatementFixture.h"
#include "support/AccessibleTree.h"
#include "support/BooksDoor.h"
#include "support/DialogResponder.h"
#include "support/StateRoutes.h"
#include "support/WindowFixture.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace vostan {
namespace {

using test::DialogResponder;

// Answers the period dialog: picks the month (0 = Jan), optionally "All" or
// the year-to-date tick, and presses a button.
DialogResponder::Answer choosePeriod(int month, bool all = false, bool yearToDate = false,
                                     const QString& button = QStringLiteral("Report"))
{
    // The answer runs later, while the dialog is open, so the lambda takes its arguments by copy.
    // The cast is unchecked: this answer must be queued for the period dialog and no other.
    return DialogResponder::act(
        [=](QDialog& d) {
            auto& dialog = static_cast<ReportDialog&>(d);
            dialog.PopupMenu1()->setCurrentIndex(month);
            if (yearToDate)
                dialog.YTDbox()->click();
            // All is chosen last because it takes the month controls out of use, and click() on a
            // disabled button does nothing.
            if (all)
                dialog.RadioButton1()->click();
            (button == u"Report" ? dialog.Report() : dialog.Cancel())->click();
            return 0;
        },
        "period " + QString::number(month));
}

ReportRows statementRows()
{
    // The rows are returned by value, so a test can keep them and compare after the window has
    // been filled again. Without a statement window the list is empty, so such a test should first
    // check that it has rows.
    return Financials::current() ? Financials::current()->Statement()->model().rows()
                                 : ReportRows();
}

class StatementWindow : public test::WindowFixture {
protected:
    void appStarted(App& app) override { app.preferences().currencySynbol = QStringLiteral("$ "); }

    void SetUp() override
    {
        // The base SetUp has to come first, as m_window is used straight after it. The entity text
        // holds fields parted by tabs, and the statement window shows the first, "Corner Books".
        WindowFixture::SetUp();
        m_window->entityData() = QStringLiteral("Corner Books\t1 Main St\tSpringfield");
    }
    void TearDown() override
    {
        // The statement window is found through a static function, so one left open would be seen
        // by the next test, and some tests expect none. Deleting null does nothing, so a test that
        // opened no window needs no check.
        delete Financials::current();
        WindowFixture::TearDown();
    }

    // Hands out the window's own ledger by reference: rows posted through it are the ones that the
    // menu handlers and the balance label read.
    LedgerData& ledger() { return m_window->data(); }
};

TEST_F(StatementWindow, TrialBalanceFromTheReportMenuFillsTheStatementWindow)
{
    test::addStatementFixture(ledger());
    window().selectedYear() = 2025;
    m_app->preferences().progressFlag = true;
    // The responder has to exist before the handler is run, because the period dialog is answered
    // while runMenuHandler is still at work.
    DialogResponder responder{choosePeriod(0)};
    // Old contents the handler has to clear away. Afterwards the array holds one empty string,
    // which is not the same as an empty list.
    window().reportArray() = QStringList{"left over", "rows"};
    ASSERT_TRUE(window().runMenuHandler("ReportTrialBalance"));

    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_EQ(responder.last().windowTitle, "Trial Balance");
    Financials* financials = Financials::current();
    ASSERT_NE(financials, nullptr);
    EXPECT_TRUE(financials->isVisible());
    EXPECT_EQ(financials->windowTitle(), "Trial Balance");
    EXPECT_EQ(financials->TheReport, "Trial Balance");
    EXPECT_EQ(financials->EntityField()->text(), "Corner Books");
    EXPECT_EQ(financials->ReportName()->text(), "Trial Balance:  January 2025");
    EXPECT_EQ(financials->Statement()->model().headings(),
              (QStringList{"Account", "Title", "Debits", "Credits", "Balance"}));
    const ReportRows rows = statementRows();
    ASSERT_EQ(rows.size(), 10);
    EXPECT_EQ(rows.first(),
              (QStringList{"101", "Cash Account", "$ 1,250.00", "$ 475.50", "$ 774.50"}));
    EXPECT_EQ(rows.last(),
              (QStringList{"", "Total Debits & Credits", "$ 3,475.50", "$ 3,475.50", "$ 0.00"}));
    // The work list, the dialog and the progress window are gone.
    EXPECT_EQ(window().reportArray(), QStringList{QString()});
    EXPECT_FALSE(ReportDialog::isOpen());
    EXPECT_FALSE(Progress::isOpen());
}

// Mended: a Sales entry whose date did not read ("12/18/2026" posted as
// typed in the C locale, or kept so from an older file) vanished from the
// trial balance for All without a word.  All counts it; a month cannot
// place it and says which rows it left out.
TEST_F(StatementWindow, RowsWhoseDatesDoNotReadAreCountedInAllAndNamedByAMonth)
{
    test::addStatementFixture(ledger());
    test::post(ledger(), JournalKind::Sales,
               {"18/12/2026", "Widget-2-100.00", "1043", "401", "", "200.00", "Sales", "Sales"});
    test::post(ledger(), JournalKind::Sales,
               {"18/12/2026", "Smith", "1043", "120", "200.00", "", "Sales", "Receivables"});
    window().selectedYear() = 2025;

    // One answer is enough: with All the unreadable rows are in the report, so no message follows
    // the dialog. The pair adds 200.00 to each side of 4,025.50.
    DialogResponder all{choosePeriod(0, true)};
    ASSERT_TRUE(window().runMenuHandler("ReportTrialBalance"));
    EXPECT_EQ(all.requests().size(), 1u) << "the period dialog only";
    EXPECT_EQ(statementRows().last(),
              (QStringList{"", "Total Debits & Credits", "$ 4,225.50", "$ 4,225.50", "$ 0.00"}));

    // A month needs a second answer, for the message that names the two rows left out. Its totals
    // stay at January's 3,475.50.
    DialogResponder month{choosePeriod(0), DialogResponder::acknowledge()};
    ASSERT_TRUE(window().runMenuHandler("ReportTrialBalance"));
    ASSERT_EQ(month.requests().size(), 2u);
    EXPECT_EQ(month.last().text,
              "2 rows are not in this report: their dates do not read as dates.");
    EXPECT_EQ(month.last().detail, "Sales 1043 \"18/12/2026\" (2 rows).");
    EXPECT_EQ(statementRows().last(),
              (QStringList{"", "Total Debits & Credits", "$ 3,475.50", "$ 3,475.50", "$ 0.00"}));
}

// Mended fault: "All" chosen by the keyboard or a screen reader left the
// month list enabled and the trial balance covered January only; choosing
// "Month:" again enables the month controls whichever way it is chosen.
TEST_F(StatementWindow, PeriodChoicesActWhicheverWayTheyAreChosen)
{
    test::addStatementFixture(ledger());
    window().selectedYear() = 2025;
    for (const test::Route route : test::kEveryRoute) {
        // Both flags start at the value the test rejects, so it cannot pass if the answer is not
        // run.
        bool monthEnabledWithAll = true;
        bool monthEnabledAgain = false;
        DialogResponder responder{DialogResponder::act([&](QDialog& d) {
            auto& dialog = static_cast<ReportDialog&>(d);
            test::choose(*dialog.RadioButton1(), route);
            monthEnabledWithAll = dialog.PopupMenu1()->isEnabled();
            test::choose(*dialog.RadioButton2(), route);
            monthEnabledAgain = dialog.PopupMenu1()->isEnabled() && dialog.YTDbox()->isEnabled();
            test::choose(*dialog.RadioButton1(), route);
            dialog.Report()->click();
            return 0;
        })};
        ASSERT_TRUE(window().runMenuHandler("ReportTrialBalance"));
        const std::string how = test::routeName(route);
        EXPECT_FALSE(monthEnabledWithAll) << how;
        EXPECT_TRUE(monthEnabledAgain) << how;
        ASSERT_NE(Financials::current(), nullptr) << how;
        // The whole year's trial balance runs from the first date to the last.
        EXPECT_TRUE(Financials::current()->ReportName()->text().startsWith("Trial Balance from "))
            << how << ": " << Financials::current()->ReportName()->text().toStdString();
    }
}

TEST_F(StatementWindow, BalanceSheetAsksForAMonthOnlyAndFillsTheSheet)
{
    test::addStatementFixture(ledger());
    window().selectedYear() = 2025;
    // Both start as true, so the checks below fail unless the answer has run and found the two
    // controls disabled.
    bool allEnabled = true, ytdEnabled = true;
    DialogResponder responder{DialogResponder::act([&](QDialog& d) {
        auto& dialog = static_cast<ReportDialog&>(d);
        allEnabled = dialog.RadioButton1()->isEnabled();
        ytdEnabled = dialog.YTDbox()->isEnabled();
        dialog.PopupMenu1()->setCurrentIndex(1);
        dialog.Report()->click();
        return 0;
    })};
    window().runMenuHandler(QStringLiteral("ReportBalanceSheet"));
    EXPECT_FALSE(allEnabled);
    EXPECT_FALSE(ytdEnabled);
    EXPECT_EQ(responder.last().windowTitle, "Balance Sheet");
    Financials* financials = Financials::current();
    ASSERT_NE(financials, nullptr);
    EXPECT_TRUE(financials->isVisible());
    EXPECT_EQ(financials->TheReport, "Balance Sheet");
    EXPECT_EQ(financials->ReportName()->text(), "Balance Sheet:  February 28, 2025");
    EXPECT_EQ(financials->Statement()->model().headings(),
              (QStringList{"Account", "Title", " ", " ", " "}));
    EXPECT_EQ(financials->Statement()->columnAlignmentOffset(4), -35);
    const ReportRows rows = statementRows();
    ASSERT_EQ(rows.size(), 14);
    // The sheet puts in one line what the trial balance shows in two: the bank's 774.50 and the
    // 50.00 of interest posted to 101.
    EXPECT_EQ(rows[0], (QStringList{"101", "Cash Account", "", "$ 824.50", ""}));
    // The assets are 824.50 + 1,200.00 + 500.00 = 2,524.50, with account 105 at zero. The other
    // side comes to the same: payables 300.00, owner capital 1,500.00, and income less expenses,
    // 1,500.00 - 775.50 = 724.50.
    EXPECT_EQ(rows[4][3], "$ 2,524.50");
    EXPECT_EQ(rows[13][3], "$ 2,524.50");
}

TEST_F(StatementWindow, EmptyLedgerShowsOnlyTheMessage)
{
    DialogResponder responder{DialogResponder::pressButton("OK"),
                              DialogResponder::pressButton("OK"),
                              DialogResponder::pressButton("OK")};
    // These two have to run while the ledger is still empty. Once the General row below is posted,
    // the trial balance would ask for a period, and the queued OK would meet the wrong dialog.
    window().runMenuHandler(QStringLiteral("ReportTrialBalance"));
    window().runMenuHandler(QStringLiteral("ReportBalanceSheet"));
    // The reconcilement looks at the bank journal alone.
    test::post(ledger(), JournalKind::General,
               {"1/2/25", "x", "1", "601", "5.00", "", "General", "Rent"});
    window().runMenuHandler(QStringLiteral("ReportBankReconcilement"));
    ASSERT_EQ(responder.requests().size(), 3u);
    for (const DialogResponder::Request& request : responder.requests()) {
        EXPECT_EQ(request.className, "vostan::FindMessage");
        EXPECT_TRUE(
            request.labels.contains("This file is new and no transactions have been added to it."));
    }
    EXPECT_EQ(Financials::current(), nullptr);
    EXPECT_FALSE(ReportDialog::isOpen());
}

TEST_F(StatementWindow, FolioRowsPassTheEmptyTestButNeverReachTheStatement)
{
    test::post(ledger(), JournalKind::Folios,
               {"1/5/25", "Room 12", "F1", "401", "", "99.00", "Folios", "Sales"});
    window().selectedYear() = 2025;
    DialogResponder responder{choosePeriod(0)};
    window().runMenuHandler(QStringLiteral("ReportTrialBalance"));
    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_EQ(responder.last().objectName, "ReportDialog");
    // The statement is written all the same, without the folio's 99.00 and without a line for its
    // account 401.
    const ReportRows expected{
        {"101", "Cash Account", "$ 0.00", "$ 0.00", "$ 0.00"},
        {"", "Total Debits & Credits", "$ 0.00", "$ 0.00", "$ 0.00"},
    };
    EXPECT_EQ(statementRows(), expected);
}

TEST_F(StatementWindow, CancelLeavesTheOpenStatementAsItWas)
{
    test::addStatementFixture(ledger());
    // Nothing is queued at first, because the reconcilement asks for no period. Each cancelled
    // report then gets its answer just before it is run.
    DialogResponder responder;
    window().runMenuHandler(QStringLiteral("ReportBankReconcilement"));
    const ReportRows before = statementRows();
    // Guards the comparison below, which two empty lists would pass as well.
    ASSERT_FALSE(before.isEmpty());
    responder.queue(choosePeriod(0, false, false, "Cancel"));
    window().runMenuHandler(QStringLiteral("ReportTrialBalance"));
    responder.queue(choosePeriod(0, false, false, "Cancel"));
    window().runMenuHandler(QStringLiteral("ReportBalanceSheet"));
    EXPECT_EQ(statementRows(), before);
    EXPECT_EQ(Financials::current()->windowTitle(), "Bank Reconcilement");
    EXPECT_FALSE(ReportDialog::isOpen());
    EXPECT_EQ(window().reportArray(), QStringList{QString()});
}

TEST_F(StatementWindow, PeriodDialogClosedOtherwiseCountsAsCancel)
{
    test::addStatementFixture(ledger());
    // Closing the window presses neither Report nor Cancel. The handler has to take the missing
    // choice as a refusal and create no statement window.
    DialogResponder responder{DialogResponder::act([](QDialog& d) {
        d.close();
        return 0;
    })};
    window().runMenuHandler(QStringLiteral("ReportTrialBalance"));
    EXPECT_EQ(Financials::current(), nullptr);
    EXPECT_FALSE(ReportDialog::isOpen());
}

TEST_F(StatementWindow, ReconcilementReplacesATrialBalanceInTheSameWindow)
{
    test::addStatementFixture(ledger());
    window().selectedYear() = 2025;
    DialogResponder responder{choosePeriod(0, true)};
    window().runMenuHandler(QStringLiteral("ReportTrialBalance"));
    Financials* financials = Financials::current();
    ASSERT_NE(financials, nullptr);
    EXPECT_EQ(financials->ReportName()->text(), "Trial Balance from 12/31/24 to 2/5/25");
    window().runMenuHandler(QStringLiteral("ReportBankReconcilement"));
    // The same pointer shows that the second report fills the window already open. The title,
    // headings, caption and rows all have to change with it, or parts of the trial balance would
    // remain.
    EXPECT_EQ(Financials::current(), financials);
    EXPECT_EQ(financials->windowTitle(), "Bank Reconcilement");
    EXPECT_EQ(financials->TheReport, "Bank Reconcilement");
    EXPECT_EQ(financials->ReportName()->text(), "Bank Reconcilement:  1/28/25");
    EXPECT_EQ(financials->Statement()->model().headings(),
              (QStringList{"Date", "Description", "Ref", " ", " "}));
    const ReportRows rows = statementRows();
    ASSERT_EQ(rows.size(), 12);
    // Row 1 is the balance of the cleared items, 1,000.00 - 400.00. The last row adds the
    // outstanding deposit of 250.00 and takes off the outstanding check of 75.50, which gives
    // 774.50. The interest of February is a general entry and has no part in it.
    EXPECT_EQ(rows[1][4], "$ 600.00");
    EXPECT_EQ(rows[11][4], "$ 774.50");
}

TEST_F(StatementWindow, ReportYearZeroFallsBackToTheLastBankDate)
{
    test::addStatementFixture(ledger());
    // Zero means that no report year is set. The report and the dialog then both take the year of
    // the last bank date, 1/28/25.
    window().selectedYear() = 0;
    // Mended fault: the period dialog showed "0" on a ledger with no report
    // year yet; it shows the year the report takes.
    DialogResponder responder{choosePeriod(0, false, true)};
    window().runMenuHandler(QStringLiteral("ReportTrialBalance"));
    ASSERT_FALSE(responder.requests().empty());
    EXPECT_TRUE(responder.requests().front().labels.contains("2025"))
        << responder.requests().front().labels.join(u'|').toStdString();
    ASSERT_NE(Financials::current(), nullptr);
    EXPECT_EQ(Financials::current()->ReportName()->text(),
              "Trial Balance for the year to date: Jan 31, 2025");
    // The year found for this report is not written back, so the next report works it out again.
    EXPECT_EQ(window().selectedYear(), 0);
}

TEST_F(StatementWindow, BalanceLabelFollowsTheCheckBoxAndTheClearedMarks)
{
    LedgerWindow& w = window();
    // Mended fault: an empty bank journal shows a zero balance, not an old
    // figure.
    w.CashBalance()->setText("$ 99.00");
    w.BankButton()->click();
    EXPECT_EQ(w.StaticText1()->text(), "Bank Balance:");
    EXPECT_EQ(w.CashBalance()->text(), "$ 0.00");

    test::addStatementFixture(ledger());
    w.refreshBalance();
    // Cleared items alone: 1,000.00 - 400.00. The deposit of 250.00 and the check of 75.50 are not
    // marked yet.
    EXPECT_EQ(w.CashBalance()->text(), "$ 600.00");
    // Clearing the 1/28 check lowers the bank balance at once.
    ledger().journal(JournalKind::Cash).setMark(test::booksKey(), 3, true);
    // The label follows the mark without a call to refreshBalance. Index 3 is the fourth bank row,
    // check 1002, so 600.00 - 75.50 = 524.50.
    EXPECT_EQ(w.CashBalance()->text(), "$ 524.50");

    w.BankButton()->click();
    EXPECT_EQ(w.StaticText1()->text(), "Cash Balance:");
    // The cash balance counts bank rows whether cleared or not: 1,250.00 - 475.50. Taking the mark
    // away below therefore leaves it as it is.
    EXPECT_EQ(w.CashBalance()->text(), "$ 774.50");
    ledger().journal(JournalKind::Cash).setMark(test::booksKey(), 3, false);
    EXPECT_EQ(w.CashBalance()->text(), "$ 774.50");
}

// Mended fault: the box ticked by the keyboard or a screen reader showed as
// ticked while the strip still read "Cash Balance".
TEST_F(StatementWindow, BalanceLabelFollowsTheCheckBoxWhicheverWayItChanges)
{
    LedgerWindow& w = window();
    test::addStatementFixture(ledger());
    // The mark makes the bank figure 524.50 against 774.50 for cash, so a route that changes the
    // caption without the amount is caught.
    ledger().journal(JournalKind::Cash).setMark(test::booksKey(), 3, true);
    for (const test::Route route : test::kEveryRoute) {
        const std::string how = test::routeName(route);
        // Each round ends with the box unticked, so the next route starts with a real change of
        // state.
        test::setState(*w.BankButton(), true, route);
        EXPECT_EQ(w.StaticText1()->text(), "Bank Balance:") << how;
        EXPECT_EQ(w.CashBalance()->text(), "$ 524.50") << how;
        test::setState(*w.BankButton(), false, route);
        EXPECT_EQ(w.StaticText1()->text(), "Cash Balance:") << how;
        EXPECT_EQ(w.CashBalance()->text(), "$ 774.50") << how;
    }
}

} // namespace
} // namespace vostan

namespace vostan {
namespace {

QAccessibleInterface* accessibleOf(QObject* object)
{
    // Qt keeps ownership of the interface, so callers must not delete it. The result is null for
    // an object that has no accessible interface.
    return QAccessible::queryAccessibleInterface(object);
}

} // namespace

// What a screen reader finds: the period dialog's year arrows by name, each
// acting when pressed through its accessible action; the statement window's
// captions reading their text, not only "Business name" and "Report caption".
TEST_F(StatementWindow, ScreenReaderReadsThePeriodArrowsAndTheCaptions)
{
    test::addStatementFixture(ledger());
    window().selectedYear() = 2025;
    QStringList faults;
    QStringList years;
    DialogResponder responder{DialogResponder::act(
        [&](QDialog& d) {
            auto& dialog = static_cast<ReportDialog&>(d);
            faults << test::accessibilityFaults(&dialog);
            QAccessibleInterface* next = accessibleOf(dialog.UpDownArrows1()->upButton());
            QAccessibleInterface* previous = accessibleOf(dialog.UpDownArrows1()->downButton());
            EXPECT_EQ(next->text(QAccessible::Name), "Next year");
            EXPECT_EQ(previous->text(QAccessible::Name), "Previous year");
            // The year is read before the presses and after each one, which shows every press
            // moving it by one. The dialog ends on the year it began with, and the caption
            // "January 2025" below relies on that.
            years << dialog.ReportYear()->text();
            next->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            years << dialog.ReportYear()->text();
            previous->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            years << dialog.ReportYear()->text();
            dialog.PopupMenu1()->setCurrentIndex(0);
            dialog.Report()->click();
            return 0;
        },
        "read the period dialog")};
    ASSERT_TRUE(window().runMenuHandler("ReportTrialBalance"));
    EXPECT_EQ(years, (QStringList{"2025", "2026", "2025"}));

    Financials* financials = Financials::current();
    ASSERT_NE(financials, nullptr);
    QAccessibleInterface* entity = accessibleOf(financials->EntityField());
    QAccessibleInterface* caption = accessibleOf(financials->ReportName());
    EXPECT_EQ(entity->text(QAccessible::Name), "Business name");
    EXPECT_EQ(entity->text(QAccessible::Value), "Corner Books");
    // The name stays a fixed label while the value and the description carry the text, so a new
    // caption has to reach both.
    EXPECT_EQ(entity->text(QAccessible::Description), "Corner Books");
    EXPECT_EQ(caption->text(QAccessible::Name), "Report caption");
    EXPECT_EQ(caption->text(QAccessible::Value), "Trial Balance:  January 2025");
    faults << test::accessibilityFaults(financials);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

} // namespace vostan
