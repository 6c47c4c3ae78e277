// The dynamic budget report driven from the main window offscreen: the
// Report menu's command fills and shows the budget window, which prints and
// exports what it shows; an empty ledger and a bank journal without an
// income-statement row leave it alone.
#include "StatementFixture.h"
#include "app/App.h"
#include "ledger/LedgerWindow.h"
#include "reports/Budget.h"
#include "reports/BudgetPages.h"
#include "reports/BudgetReport.h"
#include "reports/ReportTable.h"
#include "support/DialogResponder.h"
#include "support/PdfPrinting.h"
#include "support/QtPrinters.h"
#include "support/TestSupport.h"
#include "support/WindowFixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace vostan {
namespace {

using test::DialogResponder;
using test::post;
using K = JournalKind;

// Runs the report command on a real main window. The currency symbol and the entity name set here
// are what the expected cells and the name field are checked against.
class BudgetWindow : public test::WindowFixture {
protected:
    void appStarted(App& app) override { app.preferences().currencySynbol = QStringLiteral("$ "); }

    void SetUp() override
    {
        WindowFixture::SetUp();
        // The fields are separated by tabs; the budget window is expected to show the first one,
        // the name, without the address.
        m_window->entityData() = QStringLiteral("Corner Books\t1 Main St");
    }
    void TearDown() override
    {
        // The budget window outlives the command that opened it, so it is deleted here; otherwise
        // the next test would find it through current(). Where no window was made the pointer is
        // null, and deleting null does nothing.
        delete Budget::current();
        WindowFixture::TearDown();
    }

    LedgerData& ledger() { return m_window->data(); }

    // January to March is the base period, with 1000 of sales and 300 of rent; April is the report
    // month, with 1200 and 120. The report has eight rows, with Rent at index 4.
    void postBudgetLedger()
    {
        post(ledger(), K::Cash, {"1/15/22", "Sales", "D1", "401", "", "1000", "Bank", "Sales"});
        post(ledger(), K::Cash, {"2/10/22", "Rent", "101", "601", "300", "", "Bank", "Rent"});
        post(ledger(), K::Cash, {"4/10/22", "Sales", "D2", "401", "", "1200", "Bank", "Sales"});
        post(ledger(), K::Cash, {"4/12/22", "Rent", "102", "601", "120", "", "Bank", "Rent"});
    }
};

TEST_F(BudgetWindow, ReportMenuFillsAndShowsTheBudgetWindow)
{
    postBudgetLedger();
    m_app->preferences().progressFlag = true;
    // Leftovers that the command must clear: afterwards the array holds a single empty string.
    m_window->reportArray() = QStringList{"left by another report", "x"};
    ASSERT_TRUE(m_window->runMenuHandler("ReportDynamicBudget"));
    Budget* budget = Budget::current();
    ASSERT_NE(budget, nullptr);
    EXPECT_TRUE(budget->isVisible());
    EXPECT_EQ(budget->windowTitle(), "Dynamic Budget");
    EXPECT_EQ(budget->theReport, "Budget Report");
    EXPECT_EQ(budget->EntityField()->text(), "Corner Books");
    EXPECT_EQ(budget->ReportName()->text(), "Dynamic Budget Report:  April 2022");
    EXPECT_EQ(budget->Statement()->model().headings(),
              (QStringList{"Account", "Title", "Budget", "Volume (+/-)", "Adjusted",
                           "Efficiency (+/-)", "Actual"}));
    // The account column is hidden but stays in the model, so the row checked below still begins
    // with 601 and the export can write it.
    EXPECT_TRUE(budget->Statement()->isColumnHidden(0));
    EXPECT_EQ(budget->Statement()->columnAlignmentOffset(6), -25);
    const ReportRows& rows = budget->Statement()->model().rows();
    ASSERT_EQ(rows.size(), 8);
    EXPECT_EQ(rows[4], (QStringList{"601", "Rent", "$ 100.00", "$ 260.00", "$ 360.00", "$ (240.00)",
                                    "$ 120.00"}));
    EXPECT_EQ(m_window->reportArray(), QStringList{QString()});

    // A second run replaces the report in the same window, also after an
    // export renamed it.
    budget->setWindowTitle("old.txt");
    // A sale in May moves the report month on, and the April rows become part of the base period.
    post(ledger(), K::Cash, {"5/2/22", "Sales", "D3", "401", "", "10", "Bank", "Sales"});
    m_window->runMenuHandler(QStringLiteral("ReportDynamicBudget"));
    // The same window object is filled again, so pointers to it stay valid across runs. Its title
    // goes back from the exported file's name to the report's.
    EXPECT_EQ(Budget::current(), budget);
    EXPECT_EQ(budget->windowTitle(), "Dynamic Budget");
    EXPECT_EQ(budget->ReportName()->text(), "Dynamic Budget Report:  May 2022");
    EXPECT_EQ(budget->Statement()->model().rows()[0], QStringList(7));
}

// An empty ledger ends in a message before a budget window is even created, which is why current()
// is still null.
TEST_F(BudgetWindow, EmptyLedgerShowsOnlyTheMessage)
{
    // The answer has to be arranged before the command runs, because the message opens during it
    // and waits for a button.
    DialogResponder responder{DialogResponder::pressButton("OK")};
    m_window->runMenuHandler(QStringLiteral("ReportDynamicBudget"));
    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_EQ(responder.last().objectName, "FindMessage");
    EXPECT_TRUE(responder.last().labels.contains(
        "This file is new and no transactions have been added to it."));
    EXPECT_EQ(Budget::current(), nullptr);
}

// Unlike the empty ledger, this one gets as far as creating the window, but the window stays
// hidden and without rows. The 401 row does not help, as it is in the sales journal and the month
// is taken from the bank.
TEST_F(BudgetWindow, BankWithoutIncomeStatementRowsHasNothingToReport)
{
    post(ledger(), K::Cash, {"1/15/22", "Owner", "D1", "301", "", "100", "Bank", "Capital"});
    post(ledger(), K::Sales, {"1/15/22", "Acme", "I1", "401", "", "100", "Sales", "Sales"});
    m_window->runMenuHandler(QStringLiteral("ReportDynamicBudget"));
    ASSERT_NE(Budget::current(), nullptr);
    EXPECT_FALSE(Budget::current()->isVisible());
    EXPECT_TRUE(Budget::current()->Statement()->model().rows().isEmpty());
}

TEST_F(BudgetWindow, ExportWritesSevenFieldsPerRowAndRenamesTheWindow)
{
    postBudgetLedger();
    m_window->runMenuHandler(QStringLiteral("ReportDynamicBudget"));
    Budget& budget = *Budget::current();
    test::TempFolder folder;
    const QString path = folder.path("budget.txt");
    DialogResponder responder{DialogResponder::chooseFile(path)};
    QTest::mouseClick(budget.ExportButton(), Qt::LeftButton);
    // The name proposed to the chooser comes from theReport and not from the window title, which
    // is "Dynamic Budget" at this point. Renaming the window therefore does not change the next
    // proposal.
    EXPECT_EQ(responder.last().folder, "Budget Report");
    EXPECT_EQ(budget.windowTitle(), "budget.txt");
    EXPECT_EQ(budget.Document, path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // The newline after the eighth row leaves an empty ninth piece when the text is split.
    ASSERT_EQ(lines.size(), 9); // eight rows, each ended
    // Six tabs separate seven empty fields, so a spacer row keeps its full width.
    EXPECT_EQ(lines[0], QByteArray("\t\t\t\t\t\t"));
    // The hidden account number is exported, and amounts keep their currency symbol, commas and
    // parentheses.
    EXPECT_EQ(lines[4],
              QByteArray("601\tRent\t$ 100.00\t$ 260.00\t$ 360.00\t$ (240.00)\t$ 120.00"));
    EXPECT_TRUE(lines[2].startsWith("\tNet Revenue\t"));

    // A cancelled chooser leaves both the title and the path of the earlier export in place. The
    // command still returns true, since the window did handle it.
    responder.queue(DialogResponder::cancelFileChooser());
    ASSERT_TRUE(budget.runMenuHandler("FileExport"));
    EXPECT_EQ(budget.windowTitle(), "budget.txt");
    EXPECT_EQ(budget.Document, path);
}

TEST_F(BudgetWindow, PrintedReportReadsBack)
{
    postBudgetLedger();
    m_window->runMenuHandler(QStringLiteral("ReportDynamicBudget"));
    test::PdfPrinting printing;
    QTest::mouseClick(Budget::current()->PrintButton(), Qt::LeftButton);
    ASSERT_EQ(printing.pdfFiles().size(), 1);
    const QString text = test::pdfText(printing.lastPdf());
    // The heading has two spaces after its colon, so its halves are looked for separately and the
    // check does not depend on how the extracted text spaces them.
    for (const char* expected : {"Corner Books", "Dynamic Budget Report:", "April 2022",
                                 "Efficiency (+/-)", "Rent", "$ (240.00)", "Net Income"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("601")) << "the account number is not printed";
}

// Fixed measures in place of a printer's, so that positions can be worked out by hand. The
// negative page origin of -18 gives the top margin of 18 used below.
PageMetrics metrics(int printableHeight = 1000)
{
    PageMetrics m;
    m.pageLeft = -18;
    m.pageTop = -18;
    m.printableHeight = printableHeight;
    m.lineHeight = 12.5;
    // Five points a character makes right-aligned positions predictable: a text of six characters
    // is 30 wide.
    m.textWidth = [](const QString& text) { return 5.0 * text.size(); };
    return m;
}

// Collects the heights in drawing order, so comparing the whole vector checks the number and order
// of the rules as well as their places.
std::vector<double> rules(const PrintPage& page)
{
    std::vector<double> ys;
    for (const PrintItem& item : page.items)
        if (item.kind == PrintItem::Kind::Rule)
            ys.push_back(item.y);
    return ys;
}

// Returns the height of the first item with exactly this text. The -1 for a missing text matches
// none of the expected heights, so its absence fails the comparison.
double textY(const PrintPage& page, const QString& text)
{
    for (const PrintItem& item : page.items)
        if (item.kind == PrintItem::Kind::Text && item.text == text)
            return item.y;
    return -1;
}

TEST(BudgetPages, RulesCloseRunsOfAccountRowsAndTheReport)
{
    // T = 18, TH = 12.5: name at 30, caption at 42, rule at 45, headings at 57.
    const BudgetPrint input{"Acme",
                            "Dynamic Budget Report:  April 2022",
                            {QStringList(7),
                             {"401", "Sales", "$ 1.00", "", "", "", ""},
                             {"402", "Fees", "$ 2.00", "", "", "", ""},
                             QStringList(7),
                             {"", "Net Income", "$ 3.00", "", "", "", ""}}};
    // Half points are dropped at each step: 18 + 12.5 gives 30, 30 + 12.5 gives 42, the rule is 3
    // lower at 45, and 45 + 12.5 gives 57.
    const PrintDocument doc = budgetPages(input, metrics());
    ASSERT_EQ(doc.pages.size(), 1u);
    const PrintPage& page = doc.pages[0];
    EXPECT_EQ(textY(page, "Acme"), 30);
    EXPECT_EQ(textY(page, "Account"), 57);
    EXPECT_EQ(textY(page, "Sales"), 77); // blank row at 67, then 10 points a row
    EXPECT_EQ(textY(page, "Fees"), 87);
    // The rule under Fees is at 87 + 3 = 90, the spacer row takes the line at 100, and this row
    // follows at 110. The closing rules are 3 and 6 below it.
    EXPECT_EQ(textY(page, "Net Income"), 110);
    // The heading rule, one rule under the account rows, two closing rules.
    EXPECT_EQ(rules(page), (std::vector<double>{45, 90, 113, 116}));
    for (const PrintItem& item : page.items) {
        if (item.text == "$ 2.00") {
            // Amounts are right-aligned: the Budget column ends at 220 and the text is 6 x 5 = 30
            // wide, so it starts at 190.
            EXPECT_EQ(item.x, 220 - 5 * 6);
        }
    }
}

TEST(BudgetPages, LongReportsContinueOnFurtherPages)
{
    ReportRows rows;
    // Each title is different, so textY can tell which row opens a page.
    for (int i = 0; i < 40; ++i)
        rows.append({"401", QStringLiteral("Line %1").arg(i), "$ 1.00", "", "", "", ""});
    const PrintDocument doc = budgetPages({"Acme", "Caption", rows}, metrics(200));
    ASSERT_GE(doc.pages.size(), 3u);
    // Every page repeats the header; later pages start two lines below it.
    for (const PrintPage& page : doc.pages) {
        EXPECT_EQ(textY(page, "Acme"), 30);
        EXPECT_EQ(textY(page, "Account"), 57);
    }
    EXPECT_EQ(textY(doc.pages[1], "Line 12"), 82);
    const PrintDocument monthly = monthlyBudgetPages({"Acme", "Caption", rows}, metrics(200));
    ASSERT_GE(monthly.pages.size(), 4u);
    // The monthly layout fits fewer rows: ten on its first page against twelve above.
    EXPECT_EQ(textY(monthly.pages[1], "Line 10"), 82);
}

} // namespace
} // namespace vostan

namespace vostan {
namespace {

TEST(MonthToMonthPages, EmphasisesTotalRowsAndSpacesMarginRows)
{
    // W = 700: "Dec" ends at 652, "YE" heading at 700 - 10.
    QStringList sales(14);
    sales[0] = "Sales";
    sales[3] = "-5.00";
    QStringList margin(14);
    margin[0] = "Gross Margin";
    QStringList after(14);
    after[0] = "Rent";
    const MonthToMonthPrint input{"Caption", "All Accounts", {sales, margin, after}, 700};
    const PrintDocument doc = monthToMonthPages(input, metrics());
    ASSERT_EQ(doc.pages.size(), 1u);
    const PrintPage& page = doc.pages[0];
    // Heading lines at 30, 42, 54; the heading rule at 57.
    EXPECT_EQ(textY(page, "Account"), 54);
    EXPECT_EQ(textY(page, "Sales"), 69);
    // Mended: "Sales" (a part of "Cost of Sales") is no total and gets no
    // rule; "Gross Margin" gets one and a spare line after it.
    EXPECT_EQ(rules(page), (std::vector<double>{57, 72}));
    // The rule lies 3 below Sales at 72, so it separates this row from the ones above it, and 72 +
    // 12.5 gives 84. The spare line at 96 then pushes Rent down to 108.
    EXPECT_EQ(textY(page, "Gross Margin"), 84);
    EXPECT_EQ(textY(page, "Rent"), 108);
    std::vector<QColor> bands;
    for (const PrintItem& item : page.items) {
        if (item.kind == PrintItem::Kind::Band)
            bands.push_back(item.color);
        if (item.text == "-5.00") {
            EXPECT_EQ(item.color, QColor(255, 0, 0));
            // Columns are 48 wide and end at 700 - 48 x (13 - column). Index 3 thus ends at 220,
            // and five characters of 5 points put the start at 195.
            EXPECT_EQ(item.x, 700 - 48 * 10 - 25);
        }
    }
    // One band for each row in drawing order; the Gross Margin row has a colour different from
    // that of the rows around it.
    EXPECT_EQ(bands, (std::vector<QColor>{QColor(242, 234, 211), QColor(205, 245, 205),
                                          QColor(242, 234, 211)}));
}

} // namespace
} // namespace vostan
