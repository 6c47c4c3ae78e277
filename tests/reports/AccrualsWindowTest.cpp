// The receivables and payables reports driven from the main window
// offscreen: the refusal of a ledger without reserved accounts, the options
// dialogs, and the summary, listing and monthly statements they lead to.
#include "IncomeFixtures.h"
#include "app/App.h"
#include "dialogs/FindMessage.h"
#include "ledger/LedgerWindow.h"
#include "platform/WindowPlacement.h"
#include "reports/AccrualQuery.h"
#include "reports/Financials.h"
#include "reports/ReportTable.h"
#include "reports/ReportWindow.h"
#include "support/DialogResponder.h"
#include "support/PdfPrinting.h"
#include "support/StateRoutes.h"
#include "support/WindowFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace vostan {
namespace {

using test::DialogResponder;
using test::PdfPrinting;
using K = JournalKind;

// Copies the item texts in their order, so a test can still compare them after the dialog that
// owned the box has gone.
QStringList popupRows(const QComboBox& box)
{
    QStringList rows;
    for (int i = 0; i < box.count(); ++i)
        rows.append(box.itemText(i));
    return rows;
}

// The user picks a row of the name pop-up by the keyboard.
void pickName(QComboBox& box, int row)
{
    // On row 0 the loop below would send no key at all, so nothing would change. Going down and
    // back up makes the box really change and return to its first row; with a single row there is
    // nowhere to go.
    if (row == 0 && box.count() > 1) {
        QTest::keyClick(&box, Qt::Key_Down);
        QTest::keyClick(&box, Qt::Key_Up);
    }
    // Moves down only, and ends only once the row is reached: the box must hold that row, or the
    // loop would not finish.
    while (box.currentIndex() < row)
        QTest::keyClick(&box, Qt::Key_Down);
}

// Answers the receivables or payables dialog: the detail choice with the
// name row (row < 0: the summary choice), then the button.
DialogResponder::Answer choose(int nameRow, const QString& button = QStringLiteral("Report"),
                               QStringList* names = nullptr, bool billing = false)
{
    // The lambda runs later, when the dialog opens, so it captures by value. The names pointer is
    // copied as a pointer, and the list it points to must live until the dialog has been answered.
    return DialogResponder::act(
        [=](QDialog& d) {
            // An unchecked cast, so this answer fits just the two accrual dialogs. With billing
            // set, the further cast to AccrualQuery narrows it to the receivables one.
            auto& dialog = static_cast<AccrualDialogBase&>(d);
            if (nameRow < 0) {
                dialog.RadioButton1()->click();
            } else {
                dialog.RadioButton2()->click();
                // The detail choice alone is not enough: Report has to wait until a name is
                // picked.
                EXPECT_FALSE(dialog.Report()->isEnabled());
                pickName(*dialog.PopupMenu2(), nameRow);
                if (billing)
                    static_cast<AccrualQuery&>(dialog).asBilling()->click();
            }
            // Read before the button is pressed, while the dialog and its pop-up are sure to
            // exist.
            if (names)
                *names = popupRows(*dialog.PopupMenu2());
            (button == u"Report" ? dialog.Report() : dialog.Cancel())->click();
            return 0;
        },
        "accrual choice " + QString::number(nameRow));
}

// The summary choice with monthly statements for a month (0 = Jan) and a
// year step.
DialogResponder::Answer chooseStatements(int month, int yearStep)
{
    // The year is reached by stepping from the one the dialog opens with. The fixture selects
    // 2023, so a yearStep of 1 with month 1 means February 2024.
    return DialogResponder::act(
        [=](QDialog& d) {
            auto& dialog = static_cast<AccrualQuery&>(d);
            dialog.RadioButton1()->click();
            // The order matters: the summary choice enables this box, and ticking the box enables
            // the month. A click on a disabled button does nothing.
            dialog.printStatements()->click();
            EXPECT_TRUE(dialog.selectMonth()->isEnabled());
            dialog.selectMonth()->setCurrentIndex(month);
            for (int i = 0; i < yearStep; ++i)
                dialog.UpDownArrows1_Up();
            dialog.Report()->click();
            return 0;
        },
        "statements");
}

// Drives the reports through the main window's menu handlers. A test posts rows into the window's
// own ledger, queues answers in a DialogResponder, runs the handler and then looks at whichever
// report window came of it. The responder has to exist before the handler is run, since the dialog
// is answered during that call.
class AccrualsWindow : public test::WindowFixture {
protected:
    // The "$ " in the expected balances and totals comes from this preference.
    void appStarted(App& app) override { app.preferences().currencySynbol = QStringLiteral("$ "); }

    void SetUp() override
    {
        // Has to come first, since the lines below use m_window.
        WindowFixture::SetUp();
        // Tab-separated; the reports head their windows with the first field, "Corner Books".
        m_window->entityData() = QStringLiteral("Corner Books\t1 Main St\tSpringfield");
        // A year before the posted rows, so the statement tests must step the dialog's year to
        // reach them.
        m_window->selectedYear() = 2023;
        ledger().InvoiceAccts = QStringLiteral("401\t120");
        ledger().PurchaseAccts = QStringLiteral("501\t210");
    }
    void TearDown() override
    {
        // The report windows are found through a static current(), so one left behind would upset
        // the next test that expects none. They go before the base class takes down the main
        // window; deleting a null pointer does nothing, so a test need not have opened either.
        delete Financials::current();
        delete ReportWindow::current();
        WindowFixture::TearDown();
    }

    // A reference to the window's own ledger, not a copy, so rows posted here are the ones the
    // menu handlers report on.
    LedgerData& ledger() { return m_window->data(); }
    void row(K journal, const QString& date, const QString& account, const QString& debit,
             const QString& credit, const QString& ref, const QString& description)
    {
        test::post(ledger(), journal, date, account, "Title", debit, credit, ref, description);
    }
    // Chosen so that who owes depends on the month. At the end of January Baker Co owes 100 and
    // Dunn 80. At the end of February Baker Co owes 140 and All 25, Dunn is even and Acme is 30 in
    // credit. The name "All" is deliberate, and Supply Co, with 500 ordered and 200 paid, serves
    // the payables.
    void postCustomers()
    {
        row(K::Sales, "1/5/24", "120", "100.00", "", "101", "Baker Co");
        row(K::Sales, "2/5/24", "120", "40.00", "", "102", "Baker Co");
        row(K::Cash, "2/9/24", "120", "", "30.00", "D1", "Acme");
        row(K::Sales, "1/7/24", "120", "80.00", "", "103", "Dunn");
        row(K::Cash, "2/1/24", "120", "", "80.00", "D2", "Dunn");
        row(K::Sales, "2/7/24", "120", "25.00", "", "104", "All");
        row(K::Purchases, "1/9/24", "210", "", "500.00", "P1", "Supply Co");
        row(K::Cash, "2/9/24", "210", "200.00", "", "1001", "Supply Co");
    }
};

} // namespace

// The refusal is a FindMessage window, not a dialog, so the responder must receive no request. The
// two reports word it differently: only the receivables text names its kind of transaction.
TEST_F(AccrualsWindow, ALedgerWithoutReservedAccountsIsRefused)
{
    ledger().InvoiceAccts.clear();
    // A marker to show that a refused report leaves the array alone; a run that gets as far as the
    // options dialog resets it to one empty string.
    window().reportArray() = QStringList{"kept"};
    DialogResponder responder; // a dialog would find no answer and fail
    ASSERT_TRUE(window().runMenuHandler("ReportAccountsReceivable"));
    ASSERT_TRUE(FindMessage::isOpen());
    EXPECT_EQ(FindMessage::instance().StaticText1()->text(),
              "This file is new and no receivables transactions have been added to it.");
    EXPECT_EQ(window().reportArray(), QStringList{"kept"});

    ledger().PurchaseAccts.clear();
    ASSERT_TRUE(window().runMenuHandler("ReportAccountsPayable"));
    EXPECT_EQ(FindMessage::instance().StaticText1()->text(),
              "This file is new and no transactions have been added to it.");
    EXPECT_TRUE(responder.requests().empty());
    EXPECT_EQ(Financials::current(), nullptr);
}

TEST_F(AccrualsWindow, CancelOrADashNameReportsNothing)
{
    postCustomers();
    // Three ways to no report: Cancel on the summary choice, Report with the "-" row chosen, and
    // Cancel with a real name picked.
    for (const auto& answer : {choose(-1, "Cancel"), choose(0), choose(2, "Cancel")}) {
        window().reportArray() = QStringList{"left by another report"};
        DialogResponder responder{answer};
        ASSERT_TRUE(window().runMenuHandler("ReportAccountsReceivable"));
        EXPECT_EQ(responder.last().objectName, "AccrualQuery");
        EXPECT_EQ(responder.last().windowTitle, "Accounts Receivable");
        EXPECT_EQ(Financials::current(), nullptr);
        EXPECT_EQ(ReportWindow::current(), nullptr);
        EXPECT_FALSE(AccrualQuery::isOpen());
        // Even with nothing reported, what an earlier report left is replaced by a single empty
        // string.
        EXPECT_EQ(window().reportArray(), QStringList{QString()});
    }
}

TEST_F(AccrualsWindow, SummaryFillsAndShowsTheStatementWindow)
{
    postCustomers();
    DialogResponder responder{choose(-1)};
    ASSERT_TRUE(window().runMenuHandler("ReportAccountsReceivable"));
    Financials* financials = Financials::current();
    // Fatal, because the pointer is used from here on.
    ASSERT_NE(financials, nullptr);
    EXPECT_TRUE(financials->isVisible());
    EXPECT_EQ(financials->windowTitle(), "Accounts Receivable");
    EXPECT_EQ(financials->TheReport, "Receivables");
    EXPECT_EQ(financials->EntityField()->text(), "Corner Books");
    // The date is that of the latest row in the ledger, 2/9/24.
    EXPECT_EQ(financials->ReportName()->text(), "Account Receivable Summary:  2/9/24");
    EXPECT_EQ(financials->Statement()->model().headings(),
              (QStringList{" ", "Customer", "Invoices", "Payments", "Balance"}));
    // Dunn is listed though the balance is zero, and Acme's overpayment shows in parentheses. The
    // total is 245 - 110 = 135, the only customer balance with the symbol.
    const ReportRows expected{
        {"", "Acme", "0.00", "30.00", "(30.00)"},        {"", "All", "25.00", "0.00", "25.00"},
        {"", "Baker Co", "140.00", "0.00", "140.00"},    {"", "Dunn", "80.00", "80.00", "0.00"},
        {"", "Totals:", "245.00", "110.00", "$ 135.00"},
    };
    EXPECT_EQ(financials->Statement()->model().rows(), expected)
        << test::describeLines(financials->Statement()->model().rows());
    EXPECT_EQ(window().reportArray(), QStringList{QString()});
}

TEST_F(AccrualsWindow, DetailListsTheChosenCustomerInTheReportWindow)
{
    postCustomers();
    // Filled by the answer while the dialog is open and checked afterwards, which confirms that
    // row 3 really is Baker Co.
    QStringList names;
    // Rows: "-", Acme, All, Baker Co (by last word: Co), Dunn.
    DialogResponder responder{choose(3, "Report", &names, true)};
    ASSERT_TRUE(window().runMenuHandler("ReportAccountsReceivable"));
    EXPECT_EQ(names, (QStringList{"-", "Acme", "All", "Baker Co", "Dunn"}));
    ReportWindow* report = ReportWindow::current();
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->isVisible());
    EXPECT_EQ(report->windowTitle(), "Accounts Receivable");
    EXPECT_EQ(report->TheReport, "Receivables");
    EXPECT_EQ(report->QueryDef()->text(), "Baker Co");
    EXPECT_EQ(report->StaticText2()->text(), "Corner Books");
    // Follows from the billing box, which this answer ticks through its last argument.
    EXPECT_TRUE(report->mailAsStatement);
    EXPECT_EQ(report->CashBalance()->text(), "$ 140.00");
    // Only the first seven headings are compared, so the test does not depend on what may follow
    // them.
    EXPECT_EQ(report->ReportList()->model().headings().mid(0, 7),
              (QStringList{"Date", "Journal", "Ref", " ", "Invoices", "Payments", "Balance"}));
    // Two invoices and the totals line. The running balance reaches 100 + 40 = 140 on the second
    // row, the figure CashBalance shows with its symbol.
    ASSERT_EQ(report->ReportList()->RowCount(), 3);
    EXPECT_EQ(report->ReportList()->Cell(0, 4), "100.00");
    EXPECT_EQ(report->ReportList()->Cell(1, 6), "140.00");
    EXPECT_EQ(report->ReportList()->Cell(2, 1), "Totals:");
    EXPECT_EQ(window().reportArray(), QStringList{QString()});
}

// Mended: a customer's detail, widened for its figures once filled, stood
// where it grew from: at the screen's top left, over the main window's menu
// bar.  It stands over the main window, as every window opens.
TEST_F(AccrualsWindow, ADetailWidenedForItsFiguresStandsOverTheMainWindow)
{
    // Nine large invoices bring the balance to 888,888,888.90, so that the figures need wide
    // columns and the window has to grow.
    for (int month = 1; month <= 9; ++month)
        row(K::Sales, QStringLiteral("%1/5/24").arg(month), "120", "98765432.10", "",
            QString::number(100 + month), "Baker Co");
    // Windows are placed as the program places them.
    platform::installWindowPlacement();
    platform::setMainWindow(&window());
    // The main window is registered globally, so the guard clears it however the test ends,
    // including the early return of a failed ASSERT.
    const auto unplaced = qScopeGuard([] { platform::setMainWindow(nullptr); });
    window().show();
    const QRect screen = window().screen()->availableGeometry();
    // Half the screen's size and centred, the main window leaves the report room on all sides, so
    // a report at the top left would clearly fail the checks.
    window().resize(screen.width() / 2, screen.height() / 2);
    // Uses the frame's size after the resize, because move() places the frame's corner and not
    // that of the client area.
    QRect middle(QPoint(), window().frameGeometry().size());
    middle.moveCenter(screen.center());
    window().move(middle.topLeft());
    DialogResponder responder{choose(1, "Report")};
    ASSERT_TRUE(window().runMenuHandler("ReportAccountsReceivable"));
    ReportWindow* report = ReportWindow::current();
    ASSERT_NE(report, nullptr);
    // Positions are read only after the window is exposed; before that the frame may not be
    // settled.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(report));
    QCoreApplication::processEvents(); // the list fits its columns once filled
    QCoreApplication::processEvents();
    const QRect frame = report->frameGeometry();
    EXPECT_TRUE(screen.contains(frame));
    // Compares the centres of the two frames. QRect centres are whole numbers, so odd sizes shift
    // them slightly, hence the tolerance of 2 pixels.
    const QPoint offCentre = frame.center() - window().frameGeometry().center();
    // A report too wide to be centred here is pushed against a side of the screen, which counts as
    // correct. No such allowance is made for the height.
    const bool heldByTheScreen = frame.left() == screen.left() || frame.right() == screen.right();
    EXPECT_TRUE(std::abs(offCentre.x()) <= 2 || heldByTheScreen)
        << "at (" << frame.x() << "," << frame.y() << ") " << frame.width() << " wide";
    EXPECT_LE(std::abs(offCentre.y()), 2)
        << "at (" << frame.x() << "," << frame.y() << ") " << frame.width() << " wide";
}

TEST_F(AccrualsWindow, ACustomerNamedAllGetsAListing)
{
    // Mended fault: the detail choice of a customer named "All" ran the
    // summary, since the summary was told apart by that name.
    postCustomers();
    QStringList names;
    // Row 2 of the pop-up is the customer "All". The check on names below makes sure of that, and
    // value() yields an empty string instead of failing if the list is short.
    DialogResponder responder{choose(2, "Report", &names)};
    ASSERT_TRUE(window().runMenuHandler("ReportAccountsReceivable"));
    ASSERT_EQ(names.value(2), "All");
    EXPECT_EQ(Financials::current(), nullptr);
    ReportWindow* report = ReportWindow::current();
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->isVisible());
    EXPECT_EQ(report->QueryDef()->text(), "All");
    // The one invoice and the totals line; the summary would have opened the Financials window
    // instead.
    ASSERT_EQ(report->ReportList()->RowCount(), 2);
    EXPECT_EQ(report->ReportList()->Cell(0, 2), "104");
    EXPECT_EQ(report->ReportList()->Cell(1, 6), "$ 25.00");
}

TEST_F(AccrualsWindow, MonthlyStatementsPrintOnePerCustomerWhoOwes)
{
    postCustomers();
    // Stands in for the printer: it counts the print dialogs and the direct jobs and keeps each
    // printed statement as a PDF file for reading back.
    PdfPrinting printing;
    DialogResponder responder{chooseStatements(1, 1)}; // Feb 2024
    ASSERT_TRUE(window().runMenuHandler("ReportAccountsReceivable"));
    // Both windows are built as part of the run but stay hidden, since the user asked for paper
    // and not for a report on the screen.
    ASSERT_NE(Financials::current(), nullptr);
    EXPECT_FALSE(Financials::current()->isVisible());
    ReportWindow* report = ReportWindow::current();
    ASSERT_NE(report, nullptr);
    EXPECT_FALSE(report->isVisible());
    // "All" and "Baker Co" owe; Acme and Dunn do not.
    EXPECT_EQ(printing.printDialogs(), 1);
    // Only the first statement goes through the print dialog and the rest are sent directly, so
    // two customers make one dialog and one direct job.
    EXPECT_EQ(printing.directJobs(), 1);
    ASSERT_EQ(printing.pdfFiles().size(), 2);
    // The files come in name order, so the second is Baker Co's, after All's.
    const QString last = test::pdfText(printing.pdfFiles()[1]);
    EXPECT_TRUE(last.contains("Statement of Account")) << last.toStdString();
    EXPECT_TRUE(last.contains("Baker Co")) << last.toStdString();
    EXPECT_TRUE(last.contains("Balance Forward:")) << last.toStdString();
    // January's invoice of 100 is brought forward, and February's 40 makes 140. The totals count
    // February alone.
    const ReportRows expected{
        {"2/1/24", "Balance Forward:", "", "", "", "", "100.00"},
        {"2/5/24", "Invoice", "102", "", "40.00", "", "140.00"},
        {"", "Totals:", "", "", "$ 40.00", "$ 0.00", ""},
    };
    // The report window still holds the last statement printed. Its rows are cut to seven cells to
    // match the expected ones.
    ReportRows shown;
    for (const QStringList& r : report->ReportList()->model().rows())
        shown.append(r.mid(0, 7));
    EXPECT_EQ(shown, expected) << test::describeLines(shown);
    EXPECT_FALSE(report->batchprint);
    EXPECT_EQ(window().reportArray(), QStringList{QString()});
}

TEST_F(AccrualsWindow, StatementsGoToWhoOwesAtTheMonthsEnd)
{
    // Mended fault: statements were chosen by the summary's balance over
    // every date, so a customer who owed at the end of January but paid in
    // February got none, and one who owed only for a February invoice got a
    // January statement showing nothing owed.
    postCustomers();
    PdfPrinting printing;
    // With the year step this is January 2024, when Baker Co owes 100 and Dunn 80. Dunn's payment
    // of 2/1/24 falls after the month's end, and All's first invoice is dated in February.
    DialogResponder responder{chooseStatements(0, 1)}; // Jan 2024
    ASSERT_TRUE(window().runMenuHandler("ReportAccountsReceivable"));
    ASSERT_EQ(printing.pdfFiles().size(), 2);
    const QString first = test::pdfText(printing.pdfFiles()[0]);
    const QString second = test::pdfText(printing.pdfFiles()[1]);
    EXPECT_TRUE(first.contains("Baker Co")) << first.toStdString();
    EXPECT_TRUE(second.contains("Dunn")) << second.toStdString();
    EXPECT_FALSE(first.contains("All") || second.contains(" All")) << first.toStdString();
}

TEST_F(AccrualsWindow, AStatementThePrinterCouldNotTakeIsReported)
{
    // Mended fault: a statement whose printer could not be opened was passed
    // over without a word.
    postCustomers();
    row(K::Sales, "1/8/24", "120", "60.00", "", "105", "Evans");
    PdfPrinting printing;
    // Direct jobs count from 1, and the first statement goes through the dialog, so job 1 is the
    // second customer, Dunn.
    printing.setFailingDirectJobs({1});
    // Two answers in the order they are needed: the options dialog, then the message that lists
    // what could not be printed.
    DialogResponder responder{chooseStatements(0, 1), DialogResponder::acknowledge()};
    ASSERT_TRUE(window().runMenuHandler("ReportAccountsReceivable"));
    // Baker Co through the dialog, Dunn refused, Evans printed.
    EXPECT_EQ(printing.printDialogs(), 1);
    // The refused job is counted too. Evans's job after it shows that one failure does not stop
    // the series.
    EXPECT_EQ(printing.directJobs(), 2);
    ASSERT_EQ(responder.requests().size(), 2u);
    EXPECT_EQ(responder.last().text, "These statements could not be printed:");
    EXPECT_EQ(responder.last().detail, "Dunn");
    // The series flags must be down again after a failed job, just as after a full run.
    EXPECT_FALSE(ReportWindow::current()->batchprint);
    EXPECT_FALSE(ReportWindow::current()->firstone);
}

TEST_F(AccrualsWindow, CancellingTheFirstStatementsDialogStopsTheSeries)
{
    postCustomers();
    PdfPrinting printing;
    printing.setCancelled(true);
    DialogResponder responder{chooseStatements(1, 1)};
    ASSERT_TRUE(window().runMenuHandler("ReportAccountsReceivable"));
    EXPECT_EQ(printing.printDialogs(), 1);
    EXPECT_TRUE(printing.pdfFiles().isEmpty());
    // In February All is the first who owes, so the report stays at that customer: the series
    // stopped before Baker Co was loaded.
    EXPECT_EQ(ReportWindow::current()->QueryDef()->text(), "All");
    EXPECT_FALSE(ReportWindow::current()->batchprint);
    EXPECT_FALSE(ReportWindow::current()->firstone);
}

TEST_F(AccrualsWindow, PayablesSummaryAndDetail)
{
    postCustomers();
    {
        // The inner block ends the first responder's life before the second one is created for the
        // detail run.
        QStringList names;
        DialogResponder responder{choose(-1, "Report", &names)};
        ASSERT_TRUE(window().runMenuHandler("ReportAccountsPayable"));
        EXPECT_EQ(responder.last().objectName, "PayablesQuery");
        EXPECT_EQ(responder.last().windowTitle, "Accounts Payable");
        Financials* financials = Financials::current();
        ASSERT_NE(financials, nullptr);
        EXPECT_TRUE(financials->isVisible());
        EXPECT_EQ(financials->TheReport, "Payables");
        EXPECT_EQ(financials->ReportName()->text(), "Account Payable Summary:  2/9/24");
        // 500 ordered less 200 paid leaves 300. For vendors the symbol goes on each balance, not
        // just on the total.
        EXPECT_EQ(financials->Statement()->model().rows(),
                  (ReportRows{{"", "Supply Co", "500.00", "200.00", "$ 300.00"},
                              {"", "Totals:", "500.00", "200.00", "$ 300.00"}}));
    }
    // Row 1 is the only vendor. The customers, who are on account 120, do not appear in this list.
    QStringList names;
    DialogResponder responder{choose(1, "Report", &names)};
    ASSERT_TRUE(window().runMenuHandler("ReportAccountsPayable"));
    EXPECT_EQ(names, (QStringList{"-", "Supply Co"}));
    ReportWindow* report = ReportWindow::current();
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->isVisible());
    EXPECT_EQ(report->windowTitle(), "Accounts Payable");
    EXPECT_EQ(report->TheReport, "Payables");
    EXPECT_EQ(report->ReportList()->model().headings().value(4), "Orders");
    EXPECT_EQ(report->CashBalance()->text(), "$ 300.00");
    // The billing box belongs to the receivables dialog, so a vendor's listing is not marked as a
    // statement to mail.
    EXPECT_FALSE(report->mailAsStatement);
}

TEST_F(AccrualsWindow, ReceivablesDialogSwitchesItsControlsByChoice)
{
    postCustomers();
    AccrualQuery& dialog = AccrualQuery::instance();
    // The dialog is used here without the menu handler, so the test hands over the ledger and the
    // report type itself, before Event_Open.
    dialog.ledger = &ledger();
    dialog.accrualType = QStringLiteral("Receivables");
    dialog.Event_Open(2024);
    EXPECT_FALSE(dialog.Report()->isEnabled());
    EXPECT_FALSE(dialog.PopupMenu2()->isEnabled());
    EXPECT_EQ(dialog.reportMonth, 1);

    dialog.RadioButton1()->click();
    EXPECT_TRUE(dialog.Report()->isEnabled());
    EXPECT_TRUE(dialog.printStatements()->isEnabled());
    EXPECT_FALSE(dialog.selectMonth()->isEnabled());
    dialog.printStatements()->click();
    EXPECT_TRUE(dialog.selectMonth()->isEnabled());
    EXPECT_TRUE(dialog.ReportYear()->isEnabled());
    dialog.selectMonth()->setCurrentIndex(11);
    // The pop-up counts months from 0 and reportMonth from 1, so index 11 is month 12.
    EXPECT_EQ(dialog.reportMonth, 12);
    // Two steps down from 2024 give 2022. This changes the dialog's year only; the window's
    // selected year stays 2023, as checked below.
    dialog.UpDownArrows1_Down();
    dialog.UpDownArrows1_Down();
    EXPECT_EQ(dialog.ReportYear()->text(), "2022");
    EXPECT_EQ(window().selectedYear(), 2023);

    // Clicked twice to check that choosing it again does not add the names to the pop-up a second
    // time.
    dialog.RadioButton2()->click();
    dialog.RadioButton2()->click();
    EXPECT_EQ(popupRows(*dialog.PopupMenu2()),
              (QStringList{"-", "Acme", "All", "Baker Co", "Dunn"}));
    EXPECT_FALSE(dialog.Report()->isEnabled());
    EXPECT_TRUE(dialog.asBilling()->isEnabled());
    EXPECT_FALSE(dialog.printStatements()->isEnabled());
    EXPECT_FALSE(dialog.selectMonth()->isEnabled());
    EXPECT_TRUE(dialog.printStatements()->isChecked()); // a disabled control keeps its value
    pickName(*dialog.PopupMenu2(), 1);
    EXPECT_TRUE(dialog.Report()->isEnabled());
    // Back on the summary, Report needs no name. The pop-up is disabled but keeps its five rows.
    dialog.RadioButton1()->click();
    EXPECT_TRUE(dialog.Report()->isEnabled());
    EXPECT_FALSE(dialog.PopupMenu2()->isEnabled());
    EXPECT_EQ(dialog.PopupMenu2()->count(), 5);
    dialog.close();
}

// The choices, the statements box, the name and the month act on their
// state whichever way it changes: a click, the keyboard, a screen reader's
// toggle or code.
TEST_F(AccrualsWindow, ReceivablesChoicesActWhicheverWayTheyChange)
{
    postCustomers();
    // Each route runs the same sequence on a newly opened dialog, and its name is added to the
    // failure messages to tell which route failed.
    for (const test::Route route : test::kEveryRoute) {
        const std::string how = test::routeName(route);
        AccrualQuery& dialog = AccrualQuery::instance();
        dialog.ledger = &ledger();
        dialog.accrualType = QStringLiteral("Receivables");
        dialog.Event_Open(2024);

        test::choose(*dialog.RadioButton1(), route);
        EXPECT_TRUE(dialog.Report()->isEnabled()) << how;
        EXPECT_FALSE(dialog.PopupMenu2()->isEnabled()) << how;
        test::setState(*dialog.printStatements(), true, route);
        EXPECT_TRUE(dialog.selectMonth()->isEnabled()) << how;
        // Index 2 is March, so reportMonth becomes 3.
        test::pick(*dialog.selectMonth(), 2, route);
        EXPECT_EQ(dialog.reportMonth, 3) << how;
        // Clearing the box must disable the month again, so both directions of the change are
        // tested on each route.
        test::setState(*dialog.printStatements(), false, route);
        EXPECT_FALSE(dialog.selectMonth()->isEnabled()) << how;

        test::choose(*dialog.RadioButton2(), route);
        EXPECT_TRUE(dialog.PopupMenu2()->isEnabled()) << how;
        EXPECT_TRUE(dialog.asBilling()->isEnabled()) << how;
        // Report was enabled under the summary choice, so this shows that switching to the detail
        // choice takes it away until a name is picked.
        EXPECT_FALSE(dialog.Report()->isEnabled()) << how;
        test::pick(*dialog.PopupMenu2(), 1, route);
        EXPECT_TRUE(dialog.Report()->isEnabled()) << how;
        dialog.close();
        // Carries out any deletion that was put off at closing. Without it, the next round's
        // instance() could hand back this dialog with its choices already made.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace vostan
