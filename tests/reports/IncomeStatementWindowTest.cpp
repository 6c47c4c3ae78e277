// The income statement driven from the main window offscreen: the Report
// menu's command asks for the period, fills and shows the statement window;
// an empty ledger and a cancelled period leave it alone.
#include "IncomeFixtures.h"
#include "app/App.h"
#include "dialogs/FindMessage.h"
#include "dialogs/Progress.h"
#include "ledger/LedgerWindow.h"
#include "reports/Financials.h"
#include "reports/IncomeStatement.h"
#include "reports/ReportDialog.h"
#include "reports/ReportTable.h"
#include "support/BooksDoor.h"
#include "support/DialogResponder.h"
#include "support/StateRoutes.h"
#include "support/WindowFixture.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace vostan {
namespace {

using test::DialogResponder;
using test::post;

// Answers the period dialog: the month (0 = Jan), the year-to-date tick,
// "All", and the button; the year as the dialog shows it is recorded.
DialogResponder::Answer choosePeriod(int month, bool yearToDate, bool all,
                                     const QString& button = QStringLiteral("Report"),
                                     QString* shownYear = nullptr)
{
    // The lambda captures by value because it runs later, when a menu handler opens the dialog and
    // this function has returned. Only the pointer shownYear is copied, so the string it points to
    // must outlive the responder.
    return DialogResponder::act(
        [=](QDialog& d) {
            // The cast is unchecked, so this answer fits only a run whose dialog is a
            // ReportDialog.
            auto& dialog = static_cast<ReportDialog&>(d);
            if (shownYear)
                *shownYear = dialog.ReportYear()->text();
            dialog.PopupMenu1()->setCurrentIndex(month);
            // The tick comes before "All" because choosing "All" disables the tick box, and
            // click() does nothing on a disabled button. The order lets a case leave the tick on
            // and then choose "All". Any button text other than "Report" presses Cancel.
            if (yearToDate)
                dialog.YTDbox()->click();
            if (all)
                dialog.RadioButton1()->click();
            (button == u"Report" ? dialog.Report() : dialog.Cancel())->click();
            return 0;
        },
        "period " + QString::number(month));
}

// Returns a copy, so rows taken before a second run can be compared with those after it. With no
// statement window the result is empty, so a caller that takes first() or last() needs an open
// window.
ReportRows statementRows()
{
    return Financials::current() ? Financials::current()->Statement()->model().rows()
                                 : ReportRows();
}

class IncomeStatementWindow : public test::WindowFixture {
protected:
    // Expected amounts carry this prefix, as in "$ 1,500.00"; the percentages do not.
    void appStarted(App& app) override { app.preferences().currencySynbol = QStringLiteral("$ "); }

    void SetUp() override
    {
        WindowFixture::SetUp();
        // The entity fields are parted by tabs, and the statement's entity field shows just the
        // first, "Corner Books".
        m_window->entityData() = QStringLiteral("Corner Books\t1 Main St\tSpringfield");
        m_window->selectedYear() = 2024;
    }
    void TearDown() override
    {
        // Deleting null does nothing, so tests that open no statement pass through here too. A
        // window left over would break the empty ledger test, which expects current() to be null.
        delete Financials::current();
        WindowFixture::TearDown();
    }

    LedgerData& ledger() { return m_window->data(); }

    // January nets 1,000.00, February 500.00 - 300.00 = 200.00 and March -300.00, so the year
    // comes to 900.00. The rents of 2/29 and 3/1 stand on either side of a month's end, which
    // shows whether a period stops on the right day.
    void postSales()
    {
        post(ledger(), JournalKind::Sales, "1/20/24", "401", "Sales", "", "1000.00");
        post(ledger(), JournalKind::Sales, "2/10/24", "401", "Sales", "", "500.00");
        post(ledger(), JournalKind::Cash, "2/29/24", "601", "Rent", "300.00", "");
        post(ledger(), JournalKind::Cash, "3/1/24", "601", "Rent", "300.00", "");
    }
};

} // namespace

TEST_F(IncomeStatementWindow, ReportMenuFillsAndShowsTheStatementWindow)
{
    postSales();
    m_app->preferences().progressFlag = true;
    // Leftover lines from another report must not survive: the run below ends with a list holding
    // one empty string, which is not the same as an empty list.
    window().reportArray() = QStringList{"left by another report", "x"};
    QString shownYear;
    // The responder has to exist before the handler runs, since the handler asks for the period
    // before it returns.
    DialogResponder responder{choosePeriod(1, true, false, "Report", &shownYear)};
    ASSERT_TRUE(window().runMenuHandler("ReportIncomeStatement"));

    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_EQ(responder.last().objectName, "ReportDialog");
    EXPECT_EQ(responder.last().windowTitle, "Income Statement");
    EXPECT_EQ(shownYear, "2024");
    Financials* financials = Financials::current();
    ASSERT_NE(financials, nullptr);
    EXPECT_TRUE(financials->isVisible());
    EXPECT_EQ(financials->windowTitle(), "Income Statement");
    EXPECT_EQ(financials->TheReport, "Income Statement");
    EXPECT_EQ(financials->EntityField()->text(), "Corner Books");
    EXPECT_EQ(financials->ReportName()->text(),
              "Income Statement for the year to date: Feb 29, 2024");
    EXPECT_EQ(financials->Statement()->model().headings(),
              (QStringList{"Account", "Title", " ", " ", " "}));
    EXPECT_EQ(financials->Statement()->columnAlignmentOffset(4), -35);
    EXPECT_EQ(financials->Statement()->columnAlignmentOffset(3), -25);
    // Up to Feb 29 the sales are 1,000.00 + 500.00 and the rent is 300.00, as the one of 3/1 falls
    // outside. Percentages are taken of net revenue: 300 / 1,500 = 20% and 1,200 / 1,500 = 80%. An
    // expense account's amount stands in column 2, a revenue account's and the totals in column 3.
    const ReportRows expected{
        QStringList(5),
        {"401", "Sales", "", "$ 1,500.00", "100.00%"},
        {"", "Net Revenue", "", "$ 1,500.00", "100.00%"},
        QStringList(5),
        {"601", "Rent", "$ 300.00", "", "20.00%"},
        {"", "Total Expenses", "", "$ 300.00", "20.00%"},
        QStringList(5),
        {"", "Net Income", "", "$ 1,200.00", "80.00%"},
    };
    EXPECT_EQ(statementRows(), expected) << test::describeLines(statementRows());
    EXPECT_FALSE(ReportDialog::isOpen());
    EXPECT_FALSE(Progress::isOpen());
    EXPECT_EQ(window().reportArray(), QStringList{QString()});
    EXPECT_EQ(window().selectedYear(), 2024);
}

// Mended fault: the statement's amount columns, headed by one blank each,
// were heard as " ": a screen reader read the figures with no column name.
// Each column is heard by a name, the blank headings shown as they are.
TEST_F(IncomeStatementWindow, EveryColumnOfTheStatementIsHeardByName)
{
    postSales();
    DialogResponder responder{choosePeriod(1, true, false)};
    ASSERT_TRUE(window().runMenuHandler("ReportIncomeStatement"));
    Financials* financials = Financials::current();
    ASSERT_NE(financials, nullptr);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(financials->Statement());
    ASSERT_TRUE(table && table->tableInterface());
    QAccessibleTableInterface* cells = table->tableInterface();
    QStringList heard;
    QStringList described;
    for (int column = 0; column < cells->columnCount(); ++column) {
        QAccessibleInterface* cell = cells->cellAt(1, column);
        ASSERT_TRUE(cell && cell->tableCellInterface());
        // A column's name can be reached through a cell's header or through the table's column
        // description, so both ways are collected and must agree.
        const QList<QAccessibleInterface*> headers =
            cell->tableCellInterface()->columnHeaderCells();
        ASSERT_EQ(headers.size(), 1);
        heard << headers.first()->text(QAccessible::Name);
        described << cells->columnDescription(column);
    }
    const QStringList names{"Account", "Title", "Amount", "Total", "Percent of net revenue"};
    EXPECT_EQ(heard, names);
    EXPECT_EQ(described, names);
    // The spoken names must not leak into the model, whose headings keep their single blanks.
    EXPECT_EQ(financials->Statement()->model().headings(),
              (QStringList{"Account", "Title", " ", " ", " "}));
}

TEST_F(IncomeStatementWindow, PeriodChoicesReachTheCaptionAndTheRows)
{
    postSales();
    struct Case {
        int month;
        bool ytd;
        bool all;
        QString caption;
        QString netIncome;
    };
    // February alone gives 500.00 - 300.00 = 200.00. Through March, and for the whole year, it is
    // 1,500.00 - 600.00 = 900.00.
    const std::vector<Case> cases{
        {1, false, false, "Income Statement:  February 2024", "$ 200.00"},
        {2, true, false, "Income Statement for the year to date: Mar 31, 2024", "$ 900.00"},
        // The tick left on before "All" does not count.
        {0, true, true, "Income Statement: Year to Date Totals 2024", "$ 900.00"},
    };
    for (const Case& c : cases) {
        DialogResponder responder{choosePeriod(c.month, c.ytd, c.all)};
        window().runMenuHandler(QStringLiteral("ReportIncomeStatement"));
        // A second statement replaces the first one's lines.
        EXPECT_EQ(Financials::current()->ReportName()->text(), c.caption);
        EXPECT_EQ(statementRows().last()[3], c.netIncome) << c.caption.toStdString();
        EXPECT_EQ(statementRows().first(), QStringList(5));
    }
}

// Mended fault: "All" chosen by the keyboard or a screen reader showed as
// chosen while the month list stayed enabled and the statement covered
// January only.
TEST_F(IncomeStatementWindow, AllChosenAnyWayDisablesTheMonthAndCoversTheYear)
{
    postSales();
    for (const test::Route route : test::kEveryRoute) {
        // Both flags start at the opposite of what is expected, so the checks fail if the answer
        // never runs.
        bool monthEnabled = true;
        bool reportEnabled = false;
        DialogResponder responder{DialogResponder::act([&](QDialog& d) {
            auto& dialog = static_cast<ReportDialog&>(d);
            test::choose(*dialog.RadioButton1(), route);
            // True if either control is still enabled, so the one check below covers both the
            // month list and the tick.
            monthEnabled = dialog.PopupMenu1()->isEnabled() || dialog.YTDbox()->isEnabled();
            reportEnabled = dialog.Report()->isEnabled();
            dialog.Report()->click();
            return 0;
        })};
        window().runMenuHandler(QStringLiteral("ReportIncomeStatement"));
        const std::string how = test::routeName(route);
        EXPECT_FALSE(monthEnabled) << how;
        EXPECT_TRUE(reportEnabled) << how;
        ASSERT_NE(Financials::current(), nullptr) << how;
        EXPECT_EQ(Financials::current()->ReportName()->text(),
                  "Income Statement: Year to Date Totals 2024")
            << how;
        EXPECT_EQ(statementRows().last()[3], "$ 900.00") << how;
    }
}

TEST_F(IncomeStatementWindow, ReportYearZeroTakesTheLastBankDatesYear)
{
    post(ledger(), JournalKind::Sales, "5/1/23", "401", "Sales", "", "70.00");
    post(ledger(), JournalKind::Cash, "6/1/23", "601", "Rent", "20.00", "");
    // Year 0 means none is selected. The caption must then take 2023 from the ledger, and the net
    // income is 70.00 - 20.00 = 50.00. The window's own year stays 0, so the year found is not
    // written back.
    window().selectedYear() = 0;
    DialogResponder responder{choosePeriod(0, false, true)};
    window().runMenuHandler(QStringLiteral("ReportIncomeStatement"));
    EXPECT_EQ(Financials::current()->ReportName()->text(),
              "Income Statement: Year to Date Totals 2023");
    EXPECT_EQ(statementRows().last()[3], "$ 50.00");
    EXPECT_EQ(window().selectedYear(), 0);
}

TEST_F(IncomeStatementWindow, EmptyLedgerShowsOnlyTheMessage)
{
    // The payroll journal does not count.
    ledger().PayJnl.rows(test::booksKey()).append(QStringList(LedgerData::kPayrollColumns));
    DialogResponder responder{DialogResponder::pressButton("OK")};
    window().runMenuHandler(QStringLiteral("ReportIncomeStatement"));
    // One request, and that one the message, shows that the period was not asked for.
    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_EQ(responder.last().objectName, "FindMessage");
    EXPECT_TRUE(responder.last().labels.contains(
        "This file is new and no transactions have been added to it."));
    EXPECT_EQ(Financials::current(), nullptr);
    EXPECT_FALSE(ReportDialog::isOpen());
}

TEST_F(IncomeStatementWindow, OnlyFoliosAskForThePeriodAndReportNothing)
{
    // A folio row is enough to make the ledger count as not empty, so the period is asked for, yet
    // its 1,000.00 reaches no line.
    post(ledger(), JournalKind::Folios, "1/20/24", "401", "Sales", "", "1000.00");
    DialogResponder responder{choosePeriod(0, false, true)};
    window().runMenuHandler(QStringLiteral("ReportIncomeStatement"));
    ASSERT_EQ(responder.requests().size(), 1u);
    // With no revenue account, a row without number or title stands in its place and the total is
    // called "Total Revenue". There is no expense section, and the percentages stay blank as the
    // revenue is zero.
    const ReportRows expected{QStringList(5),
                              {"", "", "", "$ 0.00", ""},
                              {"", "Total Revenue", "", "$ 0.00", ""},
                              QStringList(5),
                              {"", "Net Income", "", "$ 0.00", ""}};
    EXPECT_EQ(statementRows(), expected) << test::describeLines(statementRows());
}

TEST_F(IncomeStatementWindow, CancelLeavesTheOpenStatementAsItWas)
{
    postSales();
    {
        // The inner block ends this responder before the one that cancels is made.
        DialogResponder responder{choosePeriod(0, false, true)};
        window().runMenuHandler(QStringLiteral("ReportIncomeStatement"));
    }
    const ReportRows before = statementRows();
    const QString caption = Financials::current()->ReportName()->text();
    // A refill for the whole year would now show 905.00 instead of 900.00, so equal rows prove
    // that the cancelled run did not rebuild the statement.
    post(ledger(), JournalKind::Sales, "4/1/24", "402", "Services", "", "5.00");
    // A finished run clears this list, so finding "kept" afterwards shows that cancelling stops
    // before that step.
    window().reportArray() = QStringList{"kept"};
    DialogResponder responder{choosePeriod(0, false, true, "Cancel")};
    window().runMenuHandler(QStringLiteral("ReportIncomeStatement"));
    EXPECT_EQ(statementRows(), before);
    EXPECT_EQ(Financials::current()->ReportName()->text(), caption);
    EXPECT_EQ(window().reportArray(), QStringList{"kept"});
    EXPECT_FALSE(ReportDialog::isOpen());
}

} // namespace vostan
