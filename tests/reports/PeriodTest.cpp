// The statement period: the dialog's choice turned into a month, a caption
// text and an inclusive last day; the report year; and the report period
// dialog itself, driven offscreen.
#include "reports/StatementPeriod.h"

#include "books/LedgerData.h"
#include "books/OpenBooks.h"
#include "ledger/UpDownArrows.h"
#include "reports/ReportDialog.h"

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

TEST(Period, ChoicesBecomeMonthCaptionAndLastDay)
{
    // One choice and what it must become. A null lastDay means that the period has no last day, as
    // with "All".
    struct Case {
        StatementKind kind;
        const char* word;
        int year;
        int month;
        const char* text;
        QDate lastDay;
    };
    const auto TB = StatementKind::TrialBalance;
    const auto BS = StatementKind::BalanceSheet;
    // The words vary in case because the lookup ignores it. February appears in 2016 and 2015 to
    // show both lengths, and year -3 shows that years below zero pass through unchanged.
    const Case cases[] = {
        {TB, "Jan", 2024, 1, "January", QDate(2024, 1, 31)},
        {TB, "feb", 2016, 2, "February", QDate(2016, 2, 29)},
        {TB, "Feb", 2015, 2, "February", QDate(2015, 2, 28)},
        {TB, "APR", 2024, 4, "April", QDate(2024, 4, 30)},
        {TB, "Sep", 2024, 9, "September", QDate(2024, 9, 30)},
        {TB, "Dec", 2024, 12, "December", QDate(2024, 12, 31)},
        {TB, "All", 2024, 13, "", QDate()},
        // The balance sheet names February by the 28th, leap years too.
        {BS, "Feb", 2016, 2, "February 28", QDate(2016, 2, 29)},
        {BS, "Jun", 2024, 6, "June 30", QDate(2024, 6, 30)},
        {BS, "Dec", 2024, 12, "December 31", QDate(2024, 12, 31)},
        {TB, "Dec", -3, 12, "December", QDate(-3, 12, 31)},
    };
    for (const Case& c : cases) {
        const std::optional<StatementPeriod> period =
            statementPeriod(c.kind, QString::fromLatin1(c.word), c.year);
        // Stops here when a word is not recognised, because the lines below dereference the
        // optional.
        ASSERT_TRUE(period) << c.word;
        EXPECT_EQ(period->month, c.month) << c.word;
        EXPECT_EQ(period->monthText, c.text) << c.word;
        EXPECT_EQ(period->year, c.year) << c.word;
        // value_or turns a missing last day into a null QDate, so "All" can be compared in the
        // same way as the months.
        EXPECT_EQ(period->lastDay.value_or(QDate()), c.lastDay) << c.word << c.year;
    }
    // The balance sheet has no "All"; words outside the list name nothing.
    EXPECT_FALSE(statementPeriod(BS, u"All", 2024));
    EXPECT_FALSE(statementPeriod(TB, u"", 2024));
    // "Jun" is accepted and "June" is not: the whole word has to match an entry of the list, not
    // just its beginning.
    EXPECT_FALSE(statementPeriod(TB, u"June", 2024));
}

// Tries the sources in order: the chosen year, then the year of the bank date, then today's. A
// later source counts when the earlier ones give nothing.
TEST(Period, ReportYearFallsBackToTheBankDateThenToday)
{
    // Passed in rather than read from the clock, so the expected 2026 holds on whatever day the
    // test runs.
    const QDate today(2026, 12, 17);
    EXPECT_EQ(statementYear(2023, "5/1/19", today), 2023);
    // Zero alone means that no year was chosen. A negative year is a choice and is kept.
    EXPECT_EQ(statementYear(-1, "5/1/19", today), -1);
    // The two-digit year 19 is read as 2019, not 1919.
    EXPECT_EQ(statementYear(0, "5/1/19", today), 2019);
    EXPECT_EQ(statementYear(0, "not a date", today), 2026);
    EXPECT_EQ(statementYear(0, "", today), 2026);
}

TEST(Period, CaptionsOfTheBalanceSheetAndAbbreviatedDates)
{
    // The optional can be dereferenced unchecked because "Mar" is one of the words the table above
    // proves.
    const StatementPeriod period = *statementPeriod(StatementKind::BalanceSheet, u"Mar", 2024);
    EXPECT_EQ(balanceSheetCaption(period), "Balance Sheet:  March 31, 2024");
    EXPECT_EQ(abbreviatedDate(QDate(2024, 3, 31)), "Mar 31, 2024");
}

// The dialog is a shared instance, and closing it is what gives the next test a new one.
class PeriodDialog : public ::testing::Test {
protected:
    void TearDown() override
    {
        // instance() creates a dialog when none is open, so isOpen() is asked first. Otherwise the
        // cleanup would make a dialog just to close it.
        if (ReportDialog::isOpen())
            ReportDialog::instance().close();
    }

    // Prepared as the trial balance prepares it.
    ReportDialog& prepared()
    {
        ReportDialog& dialog = ReportDialog::instance();
        dialog.setWindowTitle("Trial Balance");
        // The dialog keeps hold of the first argument and its arrows write to it. The second is
        // the year shown when the first is 0.
        dialog.bindYear(year, year);
        // The button is already checked in a new dialog, yet the click matters: it sets TimePeriod
        // to "Jan" and enables Report, which a new dialog leaves empty and disabled.
        dialog.RadioButton2()->click();
        return dialog;
    }

    // A member and not a local, because the bound dialog may write to it until TearDown closes the
    // dialog. A test that needs another year sets it before calling prepared().
    int year = 2024;
};

TEST_F(PeriodDialog, FreshDialogWaitsForAChoice)
{
    ReportDialog& dialog = ReportDialog::instance();
    EXPECT_TRUE(dialog.ButtonPressed.isEmpty());
    EXPECT_TRUE(dialog.TimePeriod.isEmpty());
    EXPECT_FALSE(dialog.Report()->isEnabled());
    EXPECT_TRUE(dialog.RadioButton2()->isChecked());
    EXPECT_FALSE(dialog.RadioButton1()->isChecked());
    // Twelve entries, so "All" is not among them; that choice belongs to RadioButton1.
    EXPECT_EQ(dialog.PopupMenu1()->count(), 12);
    EXPECT_EQ(dialog.PopupMenu1()->currentText(), "Jan");
    EXPECT_EQ(dialog.size(), QSize(310, 159));
}

TEST_F(PeriodDialog, ConfirmedAtOnceGivesJanuaryOfTheYear)
{
    ReportDialog& dialog = prepared();
    EXPECT_EQ(dialog.ReportYear()->text(), "2024");
    dialog.show();
    // Return goes to the dialog itself and has the effect of its Report button, as ButtonPressed
    // shows.
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_EQ(dialog.ButtonPressed, "Report");
    EXPECT_EQ(dialog.TimePeriod, "Jan");
    EXPECT_FALSE(dialog.YTDbox()->isChecked());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(year, 2024);
}

TEST_F(PeriodDialog, ANewLedgerShowsTheYearTheReportTakesAndStepsFromIt)
{
    // A new ledger has no report year yet (0): the label used to show "0"
    // and the first arrow press made the report year 1.
    year = 0;
    ReportDialog& dialog = ReportDialog::instance();
    dialog.bindYear(year, 2026);
    EXPECT_EQ(dialog.ReportYear()->text(), "2026");
    // The step starts from the 2026 on show, not from the 0 in the variable, and writing 2027
    // gives the ledger its first real year.
    dialog.UpDownArrows1_Up();
    EXPECT_EQ(dialog.ReportYear()->text(), "2027");
    EXPECT_EQ(year, 2027);
}

// Mended fault: the arrows wrote the open books' report year behind the
// books' back, a change no one was told of.
TEST_F(PeriodDialog, ArrowsOnTheOpenBooksReportYearChangeItThroughTheBooks)
{
    LedgerData books;
    books.selectedYear = 2024;
    setOpenBooks(&books);
    std::vector<LedgerChanges> told;
    // Held in a named variable so that the listener stays registered while the arrow is pressed.
    const LedgerListeners::Listening listening =
        books.listen([&](const LedgerChanges& changes) { told.push_back(changes); });
    ReportDialog& dialog = ReportDialog::instance();
    dialog.bindYear(books.selectedYear, 2026);
    dialog.UpDownArrows1_Up();
    // Taken back before the assertions, since a failed ASSERT leaves the test at once and books is
    // a local.
    setOpenBooks(nullptr);
    EXPECT_EQ(dialog.ReportYear()->text(), "2025");
    EXPECT_EQ(books.selectedYear, 2025);
    // One press brings one notice, so listeners are not told twice about the same step.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].records);
    // The file keeps no report year: nothing is left to save.
    EXPECT_FALSE(books.contentsChanged());
}

TEST_F(PeriodDialog, SwitchingToAllAndBackKeepsTheMonthAndTheTick)
{
    ReportDialog& dialog = prepared();
    // Entries count from 0 at "Jan", so index 2 is "Mar".
    dialog.PopupMenu1()->setCurrentIndex(2);
    EXPECT_EQ(dialog.TimePeriod, "Mar");
    dialog.YTDbox()->click();
    dialog.RadioButton1()->click();
    EXPECT_EQ(dialog.TimePeriod, "All");
    EXPECT_FALSE(dialog.RadioButton2()->isChecked());
    // The element type is written out because the four pointers have different classes, from which
    // a braced list cannot deduce a common one.
    for (QWidget* dimmed : std::initializer_list<QWidget*>{
             dialog.PopupMenu1(), dialog.YTDbox(), dialog.ReportYear(), dialog.UpDownArrows1()})
        EXPECT_FALSE(dimmed->isEnabled()) << dimmed->objectName().toStdString();
    EXPECT_TRUE(dialog.YTDbox()->isChecked());
    EXPECT_TRUE(dialog.Report()->isEnabled());
    // Going back to a month reads it from the popup, which kept "Mar" while it was dimmed.
    dialog.RadioButton2()->click();
    EXPECT_EQ(dialog.TimePeriod, "Mar");
    EXPECT_EQ(dialog.PopupMenu1()->currentText(), "Mar");
    EXPECT_TRUE(dialog.PopupMenu1()->isEnabled());
    EXPECT_TRUE(dialog.YTDbox()->isChecked());
}

TEST_F(PeriodDialog, ArrowsStepTheReportYearWithoutBoundsAndCancelKeepsIt)
{
    // Set before prepared(), which binds the dialog to this value.
    year = 2;
    ReportDialog& dialog = prepared();
    dialog.show();
    QTest::mouseClick(dialog.UpDownArrows1()->upButton(), Qt::LeftButton);
    EXPECT_EQ(year, 3);
    EXPECT_EQ(dialog.ReportYear()->text(), "3");
    // Four presses lead from 3 through 2, 1 and 0 to -1. Zero reached by stepping is passed like
    // any other year.
    for (int i = 0; i < 4; ++i)
        QTest::mouseClick(dialog.UpDownArrows1()->downButton(), Qt::LeftButton);
    EXPECT_EQ(year, -1);
    EXPECT_EQ(dialog.ReportYear()->text(), "-1");
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.ButtonPressed, "Cancel");
    // The arrows write the year at once, so Cancel has nothing to undo and the last step stands.
    EXPECT_EQ(year, -1);
}

// Without bindYear the dialog has no year to step, and the press must neither crash nor put a
// number in the label.
TEST_F(PeriodDialog, ArrowsDoNothingWithoutAYear)
{
    ReportDialog& dialog = ReportDialog::instance();
    dialog.UpDownArrows1_Up();
    EXPECT_TRUE(dialog.ReportYear()->text().isEmpty());
}

TEST_F(PeriodDialog, ClosingStartsTheNextReportFromAFreshDialog)
{
    ReportDialog& first = prepared();
    first.PopupMenu1()->setCurrentIndex(5);
    EXPECT_EQ(first.TimePeriod, "Jun");
    first.close();
    // Carries out the deletion that close() left waiting. The reference first is dead after this
    // and must not be used again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ReportDialog& second = ReportDialog::instance();
    EXPECT_TRUE(second.TimePeriod.isEmpty());
    EXPECT_EQ(second.PopupMenu1()->currentText(), "Jan");
}

} // namespace
} // namespace vostan
