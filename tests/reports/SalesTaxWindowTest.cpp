// The sales tax report driven from the main window offscreen: the period
// dialog, the statement window it fills, and its refusals; and the period
// dialog's own rules.
#include "StatementFixture.h"
#include "app/App.h"
#include "ledger/LedgerWindow.h"
#include "ledger/UpDownArrows.h"
#include "reports/Financials.h"
#include "reports/ReportTable.h"
#include "reports/SalesTaxDialog.h"
#include "support/BooksDoor.h"
#include "support/DialogResponder.h"
#include "support/QtPrinters.h"
#include "support/StateRoutes.h"
#include "support/TypedDateCases.h"
#include "support/WindowFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace vostan {
namespace {

using test::DialogResponder;
using test::post;
using K = JournalKind;

// Answers the period dialog: a choice made on the dialog, then Report.
DialogResponder::Answer answerPeriod(std::function<void(SalesTaxDialog&)> choose,
                                     QString* shownYear = nullptr)
{
    // The lambda runs later, when the dialog opens, so it copies the choice and the pointer. The
    // string behind shownYear must still exist at that time. The cast relies on the period dialog
    // being the one that this answer meets.
    return DialogResponder::act(
        [=](QDialog& d) {
            auto& dialog = static_cast<SalesTaxDialog&>(d);
            // The year is read before the choice is made, so it is the one the dialog offered by
            // itself.
            if (shownYear)
                *shownYear = dialog.ReportYear()->text();
            choose(dialog);
            dialog.Report()->click();
            return 0;
        },
        "sales tax period");
}

// Gives each test a window on a 2022 ledger with 8.00 of tax collected and 3.00 of tax paid, both
// in March and on account 220. The rows carry no taxable amount, which is why the sales amounts
// expected below are "$ 0.00".
class SalesTaxWindow : public test::WindowFixture {
protected:
    // Fixes the currency symbol, since the expected texts below spell out "$ " before each amount.
    void appStarted(App& app) override { app.preferences().currencySynbol = QStringLiteral("$ "); }

    void SetUp() override
    {
        // The base set-up has to come first: the lines after it already use m_window.
        WindowFixture::SetUp();
        m_window->entityData() = QStringLiteral("Corner Books");
        m_window->selectedYear() = 2022;
        // The report takes its tax account from the sixth field, 220, which must match the account
        // of the rows posted below.
        m_window->InvoiceAccts() = QStringLiteral("120\t401\t410\t101\t130\t220");
        post(ledger(), K::Sales, {"3/1/22", "Acme", "I1", "220", "", "8.00", "Sales", "Tax"});
        post(ledger(), K::Purchases, {"3/2/22", "Paper", "P1", "220", "3", "", "Purchases", "Tax"});
    }
    void TearDown() override
    {
        // The statement window is reached through a static function and would otherwise outlast
        // the test. Deleting it is harmless when no report was made, because deleting a null
        // pointer does nothing.
        delete Financials::current();
        WindowFixture::TearDown();
    }
    // Returns a reference, so what a test posts goes into the ledger that the window reports on.
    LedgerData& ledger() { return m_window->data(); }
};

// The month choice, March.
void chooseMarch(SalesTaxDialog& dialog)
{
    // The month choice comes first and starts on the list's current month. The index counts from
    // zero, so 2 is March.
    dialog.RadioButton2()->click();
    dialog.PopupMenu2()->setCurrentIndex(2);
}

TEST_F(SalesTaxWindow, ReportMenuFillsTheStatementWindow)
{
    QString shownYear;
    // The answer has to be in place before the menu handler runs, because the dialog opens and is
    // answered inside that call.
    DialogResponder responder{answerPeriod(chooseMarch, &shownYear)};
    ASSERT_TRUE(m_window->runMenuHandler("ReportSalesTax"));
    EXPECT_EQ(shownYear, "2022");
    EXPECT_EQ(responder.last().windowTitle, "Sales Tax Report");
    EXPECT_FALSE(SalesTaxDialog::isOpen());
    Financials* window = Financials::current();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Sales Tax Report");
    EXPECT_EQ(window->TheReport, "Sales Tax Report");
    EXPECT_EQ(window->EntityField()->text(), "Corner Books");
    EXPECT_EQ(window->ReportName()->text(), "Sales Tax Report:  March 2022");
    EXPECT_EQ(window->Statement()->model().headings(),
              (QStringList{"Date", "Transaction", "Reference", "Sale", "Tax"}));
    const ReportRows rows = window->Statement()->model().rows();
    ASSERT_GE(rows.size(), 7);
    // Row 4 is the net row of the summary: 8.00 collected less 3.00 paid leaves 5.00.
    EXPECT_EQ(rows[4], (QStringList{"", "Net Transactions and Tax:", "", "$ 0.00", "$ 5.00"}));
    // The summary ends with blank rows 5 and 6. Detail was not asked for, so row 7 is already a
    // subtotal, with no title or headings before it.
    EXPECT_EQ(rows[7], (QStringList{"", "Sales for Acme", "", "$ 0.00", "$ 8.00"}));
}

TEST_F(SalesTaxWindow, CancelMakesNoReport)
{
    DialogResponder responder{DialogResponder::pressButton("Cancel")};
    m_window->runMenuHandler(QStringLiteral("ReportSalesTax"));
    // Cancelling must leave neither a statement window nor an open dialog behind.
    EXPECT_EQ(Financials::current(), nullptr);
    EXPECT_FALSE(SalesTaxDialog::isOpen());
}

// Mended fault: with no report year yet (a new ledger) the dialog showed
// "0" and its report by quarter or month found nothing to report.
TEST_F(SalesTaxWindow, ANewLedgerOffersTheYearOfItsLastBankEntry)
{
    // Year 0 stands for a ledger without a report year. The bank entry posted next, dated 3/5/22,
    // is what makes the dialog offer 2022.
    m_window->selectedYear() = 0;
    post(ledger(), K::Cash, {"3/5/22", "Phone", "77", "610", "50.00", "", "Bank", "Telephone"});
    QString shownYear;
    DialogResponder responder{answerPeriod(chooseMarch, &shownYear)};
    m_window->runMenuHandler(QStringLiteral("ReportSalesTax"));
    EXPECT_EQ(shownYear, "2022");
    ASSERT_NE(Financials::current(), nullptr);
    EXPECT_EQ(Financials::current()->ReportName()->text(), "Sales Tax Report:  March 2022");
    // The offered year serves the dialog and the report but is not stored in the window, which
    // keeps its 0.
    EXPECT_EQ(m_window->selectedYear(), 0) << "the report year is only read";
}

// The period choices act whichever way they change: a click, the keyboard,
// a screen reader's toggle or code.
TEST_F(SalesTaxWindow, DialogEnablesReportOnlyForAChosenPeriod)
{
    // Each pass goes through the whole dialog by one way of input. The route's name is added to
    // the messages, as a failure would not otherwise tell which pass it came from.
    for (const test::Route route : test::kEveryRoute) {
        const std::string how = test::routeName(route);
        // The dialog is bound to this variable and changes it when the arrow is clicked, so it has
        // to outlive the dialog. Both are gone by the end of the pass.
        int year = 2021;
        SalesTaxDialog& dialog = SalesTaxDialog::instance();
        dialog.bindYear(year, year);
        EXPECT_FALSE(dialog.Report()->isEnabled()) << how;
        EXPECT_TRUE(dialog.TimePeriod.isEmpty()) << how;

        // The month choice takes the list's current entry at once, "Jan", before a month is
        // picked. The quarter choice does the same with "Qtr 1" and also disables the month list.
        test::choose(*dialog.RadioButton2(), route);
        EXPECT_EQ(dialog.TimePeriod, "Jan") << how;
        test::pick(*dialog.PopupMenu2(), 2, route);
        EXPECT_EQ(dialog.TimePeriod, "Mar") << how;
        test::choose(*dialog.RadioButton3(), route);
        EXPECT_EQ(dialog.TimePeriod, "Qtr 1") << how;
        EXPECT_FALSE(dialog.PopupMenu2()->isEnabled()) << how;

        // A date range is not complete when it is chosen: Report stays disabled until both dates
        // hold text, and the start date alone is not enough.
        test::choose(*dialog.RadioButton4(), route);
        EXPECT_EQ(dialog.TimePeriod, "Dates") << how;
        EXPECT_FALSE(dialog.Report()->isEnabled()) << how;
        test::enterText(*dialog.StartDate(), "1/1/22", route);
        EXPECT_FALSE(dialog.Report()->isEnabled()) << how;
        test::enterText(*dialog.EndDate(), "1/31/22", route);
        EXPECT_TRUE(dialog.Report()->isEnabled()) << how;
        // Leaving the range clears and disables the start date. Report stays enabled, because this
        // choice needs nothing more.
        test::choose(*dialog.RadioButton1(), route);
        EXPECT_TRUE(dialog.StartDate()->text().isEmpty()) << how;
        EXPECT_FALSE(dialog.StartDate()->isEnabled()) << how;
        EXPECT_TRUE(dialog.Report()->isEnabled()) << how;

        // The arrow moves the shown year and the bound variable together, from 2021 to 2022.
        dialog.UpDownArrows1()->upButton()->click();
        EXPECT_EQ(dialog.ReportYear()->text(), "2022") << how;
        EXPECT_EQ(year, 2022) << how;
        dialog.close();
        // Carries out the pending deletion now. The next pass then gets a new dialog from
        // instance(), which must start with no period chosen and Report disabled.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(SalesTaxWindow, BadDatesAreRefusedWithAMessage)
{
    SalesTaxDialog& dialog = SalesTaxDialog::instance();
    dialog.RadioButton4()->click();
    dialog.StartDate()->setText("abc");
    dialog.EndDate()->setText("1/31/22");
    // Queued before the click, because the message opens while the click is being handled and
    // needs an answer for the click to return.
    DialogResponder responder{DialogResponder::acknowledge()};
    dialog.Report()->click();
    ASSERT_EQ(responder.requests().size(), 1u);
    // Mended: the message named no field and gave a month-first example in
    // every locale; it names the date that does not read, in the date
    // reader's words.
    EXPECT_EQ(responder.last().text, unreadableDateMessage("Start Date", "abc"));
    EXPECT_EQ(responder.last().detail, unreadableDateAdvice());
    // A refusal clears both dates, the readable one too, which disables Report again.
    // ButtonPressed stays empty, so the refused click does not count as a report request.
    EXPECT_TRUE(dialog.StartDate()->text().isEmpty());
    EXPECT_TRUE(dialog.EndDate()->text().isEmpty());
    EXPECT_FALSE(dialog.Report()->isEnabled());
    EXPECT_TRUE(dialog.ButtonPressed.isEmpty());

    // The same dialog accepts a corrected range after the refusal, here one that starts in the
    // year before.
    dialog.StartDate()->setText("12/1/21");
    dialog.EndDate()->setText("1/31/22");
    dialog.Report()->click();
    EXPECT_EQ(dialog.ButtonPressed, "Report");
    dialog.close();
}

TEST_F(SalesTaxWindow, DateRangeAcrossYearsReportsItsRows)
{
    // This row lies outside the window's report year of 2022. A date range goes by its own ends,
    // so the row counts: 2.00 + 8.00 = 10.00 in the total below.
    post(ledger(), K::Sales, {"12/15/21", "Acme", "I0", "220", "", "2.00", "Sales", "Tax"});
    DialogResponder responder{answerPeriod([](SalesTaxDialog& d) {
        d.RadioButton4()->click();
        d.StartDate()->setText("12/1/21");
        d.EndDate()->setText("3/31/22");
        d.IncludeDetail()->setChecked(true);
    })};
    m_window->runMenuHandler(QStringLiteral("ReportSalesTax"));
    const ReportRows rows = Financials::current()->Statement()->model().rows();
    EXPECT_EQ(Financials::current()->ReportName()->text(),
              "Sales Tax Report:  Transactions between 12/1/21 and 3/31/22");
    EXPECT_EQ(rows[1], (QStringList{"", "Total Sales:", "", "$ 0.00", "$ 10.00"}));
}

// A range typed in each locale: its dates read as one day each and the
// report covers that day, or the dialog refuses them and stays open.
TEST_F(SalesTaxWindow, TheRangesTypedDatesReadAsOneDayOrAreRefused)
{
    for (const test::LocaleDates& locale : test::typedDatesByLocale()) {
        const test::PinnedLocale pinned(locale.locale);
        // The sales and purchases are emptied for each locale. The rows are then posted with dates
        // written in the pinned locale, and those of the previous locale do not add to the totals.
        ledger().journal(K::Sales).clear(test::booksKey());
        ledger().journal(K::Purchases).clear(test::booksKey());
        // Two neighbouring days with different taxes tell which days a range covered: 2.00 means
        // the 17th, 8.00 the 18th, and 10.00 both.
        post(ledger(), K::Sales,
             {shownDate(QDate(2026, 12, 17)), "Acme", "I1", "220", "", "2.00", "Sales", "Tax"});
        post(ledger(), K::Sales,
             {shownDate(QDate(2026, 12, 18)), "Acme", "I2", "220", "", "8.00", "Sales", "Tax"});
        for (const test::TypedDate& c : locale.cases) {
            SCOPED_TRACE((locale.locale.name() + " \"" + c.typed + "\"").toStdString());
            // Removes the report of the previous case, so that a null current() below means that
            // this case made none.
            delete Financials::current();
            DialogResponder responder{DialogResponder::act(
                [&c](QDialog& d) {
                    auto& dialog = static_cast<SalesTaxDialog&>(d);
                    dialog.RadioButton4()->click();
                    dialog.StartDate()->setText(c.typed);
                    dialog.EndDate()->setText(c.typed);
                    dialog.Report()->click();
                    // Still visible after the click, the dialog has refused the dates or had
                    // Report disabled. It must be cancelled here, or the menu handler would go on
                    // waiting for it.
                    if (dialog.isVisible()) {
                        EXPECT_TRUE(dialog.StartDate()->text().isEmpty());
                        dialog.Cancel()->click();
                    }
                    return 0;
                },
                "a range of one day")};
            // Empty dates leave Report disabled: nothing to refuse.
            if (!c.day.isValid() && !c.typed.isEmpty())
                responder.queue(DialogResponder::acknowledge());
            m_window->runMenuHandler(QStringLiteral("ReportSalesTax"));
            // No answer may be left over. A bad date that brought up no message would leave its
            // queued acknowledgement unused and show up here.
            EXPECT_EQ(responder.pendingAnswers(), 0u);
            if (c.typed.isEmpty()) {
                // The one request is the period dialog itself, so empty dates bring up no message.
                EXPECT_EQ(responder.requests().size(), 1u);
                EXPECT_EQ(Financials::current(), nullptr);
                continue;
            }
            if (!c.day.isValid()) {
                // Just the first 19 characters of the typed text are looked for, so the check
                // still passes if the message shortens a long entry.
                EXPECT_TRUE(responder.last().text.contains(c.typed.left(19)))
                    << responder.last().text.toStdString();
                EXPECT_EQ(Financials::current(), nullptr);
                continue;
            }
            ASSERT_NE(Financials::current(), nullptr);
            const ReportRows rows = Financials::current()->Statement()->model().rows();
            ASSERT_GE(rows.size(), 2);
            // Exactly 8.00 shows that the typed text was read as 18 December 2026 at both ends and
            // that the row of the 17th stayed out.
            EXPECT_EQ(rows[1], (QStringList{"", "Total Sales:", "", "$ 0.00", "$ 8.00"}));
        }
    }
}

} // namespace
} // namespace vostan
