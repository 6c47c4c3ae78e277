// The reports outside the statements, run from the main window offscreen on
// a ledger holding rows whose stored dates do not read: each report that
// cannot place such a row names it over the report, and the quick search,
// which places rows by their text, lists it.
#include "payroll/LaborDialog.h"
#include "payroll/LaborSummary.h"
#include "payroll/PayQuery.h"
#include "payroll/PayReport.h"
#include "payroll/PayrollFixture.h"
#include "payroll/QtrReport.h"
#include "payroll/QuarterlyDialog.h"
#include "reports/AccrualQuery.h"
#include "reports/QueryDialog.h"
#include "reports/ReportTable.h"
#include "reports/ReportWindow.h"
#include "reports/StatementFixture.h"
#include "sales/PriceSummary.h"
#include "support/DialogResponder.h"
#include "support/PdfPrinting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

namespace vostan {
namespace {

using test::DialogResponder;
using K = JournalKind;

class UnreadDatesInReports : public test::PayrollWindowTest {
protected:
    void SetUp() override
    {
        PayrollWindowTest::SetUp();
        m_app->preferences().currencySynbol = QStringLiteral("$ ");
        LedgerData& ledger = window().data();
        test::post(ledger, K::Sales,
                   {"3/2/25", "Widget-2-100.00", "1042", "401", "", "200.00", "Sales", "Sales"});
        test::post(ledger, K::Sales,
                   {"3/2/25", "Smith", "1042", "120", "200.00", "", "Sales", "Receivables"});
        // A day-first date kept from an older file: it does not read here.
        test::post(ledger, K::Sales,
                   {"18/12/2026", "Widget-1-50.00", "1043", "401", "", "50.00", "Sales", "Sales"});
        test::post(ledger, K::Sales,
                   {"18/12/2026", "Smith", "1043", "120", "50.00", "", "Sales", "Receivables"});
        addEmployee(QStringLiteral("Adams"));
        addPay("3/5/2025", "Adams", "101", "1000.00", "76.50");
        addPay("soon", "Adams", "102", "500.00", "38.25");
        showPayroll();
        window().selectedYear() = 2025;
        if (QueryDialog::isOpen())
            QueryDialog::instance().close();
    }
};

struct ReportCase {
    const char* report;
    // Runs the report, answering its dialogs through the responder.
    std::function<void(LedgerWindow&, DialogResponder&)> run;
    QString headline;
    QString detail;
};

const QString kTwoRows =
    QStringLiteral("2 rows are not in this report: their dates do not read as dates.");
const QString kOneRow =
    QStringLiteral("1 row is not in this report: its date does not read as a date.");
const QString kSales1043 = QStringLiteral("Sales 1043 \"18/12/2026\" (2 rows).");

TEST_F(UnreadDatesInReports, EveryReportNamesTheRowsItCannotPlace)
{
    const std::vector<ReportCase> cases{
        {"query over a date range",
         [](LedgerWindow& window, DialogResponder& responder) {
             QueryDialog& dialog = QueryDialog::instance();
             dialog.RangeButton()->setChecked(true);
             dialog.FromDate()->setText("1/1/25");
             dialog.ToDate()->setText("12/31/25");
             responder.queue(DialogResponder::acknowledge());
             window.extractReport("Account", "120");
             dialog.close();
         },
         kOneRow, QStringLiteral("Sales 1043 \"18/12/2026\".")},
        // "All" lists such rows, as the trial balance counts them; a month
        // cannot place them.
        {"account detail of a month",
         [](LedgerWindow& window, DialogResponder& responder) {
             responder.queue(DialogResponder::acknowledge());
             window.extractReport("Date", "Mar");
         },
         kTwoRows, kSales1043},
        {"price summary",
         [](LedgerWindow&, DialogResponder& responder) {
             responder.queue(DialogResponder::acknowledge());
             PriceSummary::instance().volumeStats("All", false, false);
         },
         kTwoRows, kSales1043},
        {"payroll journal report",
         [](LedgerWindow& window, DialogResponder& responder) {
             responder.queue(DialogResponder::act([](QDialog& d) {
                 auto& dialog = static_cast<PayQuery&>(d);
                 dialog.RadioButton3()->setChecked(true);
                 dialog.PopupMenu1()->setCurrentText(QStringLiteral("Mar"));
                 dialog.QueryButton()->click();
                 return 0;
             }));
             responder.queue(DialogResponder::acknowledge());
             window.runMenuHandler(QStringLiteral("PayrollJournal"));
         },
         kOneRow, QStringLiteral("Payroll 102 \"soon\".")},
        {"payroll quarterly report",
         [](LedgerWindow& window, DialogResponder& responder) {
             responder.queue(DialogResponder::act([](QDialog& d) {
                 auto& dialog = static_cast<QuarterlyDialog&>(d);
                 dialog.PopupMenu1()->setCurrentIndex(0);
                 dialog.QueryButton()->click();
                 return 0;
             }));
             responder.queue(DialogResponder::acknowledge());
             window.runMenuHandler(QStringLiteral("PayrollQuarterly"));
         },
         kOneRow, QStringLiteral("Payroll 102 \"soon\".")},
        // Mended: the monthly statements and the hours on jobs over a range
        // left such rows out without a word.
        {"monthly customer statements",
         [](LedgerWindow& window, DialogResponder& responder) {
             window.data().InvoiceAccts = QStringLiteral("401\t120");
             responder.queue(DialogResponder::act([](QDialog& d) {
                 auto& dialog = static_cast<AccrualQuery&>(d);
                 dialog.RadioButton1()->click();
                 dialog.printStatements()->click();
                 dialog.selectMonth()->setCurrentIndex(2); // March
                 dialog.Report()->click();
                 return 0;
             }));
             responder.queue(DialogResponder::acknowledge());
             test::PdfPrinting printing;
             window.runMenuHandler(QStringLiteral("ReportAccountsReceivable"));
             EXPECT_EQ(printing.pdfFiles().size(), 1) << "Smith's statement";
         },
         kOneRow, QStringLiteral("Sales 1043 \"18/12/2026\".")},
        {"hours on jobs over a range",
         [](LedgerWindow& window, DialogResponder& responder) {
             responder.queue(DialogResponder::act([](QDialog& d) {
                 auto& dialog = static_cast<LaborDialog&>(d);
                 dialog.EditField1()->setText(QStringLiteral("401"));
                 dialog.RangeButton()->setChecked(true);
                 dialog.FromDate()->setText(QStringLiteral("1/1/25"));
                 dialog.ToDate()->setText(QStringLiteral("12/31/26"));
                 dialog.QueryButton()->click();
                 return 0;
             }));
             responder.queue(DialogResponder::acknowledge());
             window.runMenuHandler(QStringLiteral("PayrollJobHours"));
             if (LaborSummary* report = LaborSummary::current())
                 report->close();
         },
         kOneRow, QStringLiteral("Sales 1043 \"18/12/2026\".")},
    };
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.report);
        DialogResponder responder;
        c.run(window(), responder);
        EXPECT_EQ(responder.pendingAnswers(), 0u);
        ASSERT_FALSE(responder.requests().empty());
        const DialogResponder::Request told = responder.last();
        EXPECT_EQ(told.kind, DialogResponder::Kind::Message);
        EXPECT_EQ(told.text, c.headline);
        EXPECT_EQ(told.detail, c.detail);
    }

    // The quick search places rows by their date text: the row is listed,
    // so nothing is left out and nothing is said.
    DialogResponder responder;
    extractSearch(window().data(), window().reportArray(), &window(), "Description", "Widget-1");
    EXPECT_TRUE(responder.requests().empty());
    ASSERT_NE(ReportWindow::current(), nullptr);
    const ReportTable& list = *ReportWindow::current()->ReportList();
    ASSERT_EQ(list.RowCount(), 1);
    EXPECT_EQ(list.Cell(0, 0), "18/12/2026");
}

} // namespace
} // namespace vostan
