/*
 * Drives the report window through clicks, key presses, menu handlers and direct calls, and checks
 * what reaches its labels, the clipboard, exported files, printed PDFs and the host. Most tests
 * load the window through fill, act on it, then read the results back from the window or from the
 * FakeReportHost, whose ledger and journals they set up beforehand. The window is one shared
 * instance, so title, rows, TheReport and the statement flags carry over within a test until
 * TearDown deletes it. Answers for dialogs and the PDF capture have to be in place before the
 * action that opens a dialog or prints.
 */
#include "reports/ReportWindow.h"
#include "app/Menu.h"
#include "app/WindowList.h"
#include "core/Dates.h"
#include "ledger/UpDownArrows.h"
#include "reports/FakeReportHost.h"
#include "reports/ReportCanvas.h"
#include "reports/ReportTable.h"
#include "support/DialogResponder.h"
#include "support/PdfPrinting.h"
#include "support/QtPrinters.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

namespace vostan {
namespace {

// A missing item is recorded as a failure but the null pointer is still returned, so a caller that
// uses the result at once, as the tests below do, crashes after the message. The name is printed
// to show which item was missing.
QAction* menuItem(const QString& name)
{
    QAction* item = Menu::instance().item(name);
    EXPECT_NE(item, nullptr) << name.toStdString();
    return item;
}

using test::DialogResponder;
using test::FakeReportHost;
using test::PdfPrinting;
using test::pdfText;
using test::TempFolder;

// Each test gets its own host and starts without a window, because the one before it deleted the
// shared instance on the way out.
class ReportWindowTest : public ::testing::Test {
protected:
    // current() is null when a test has already closed its window, and deleting null does nothing.
    // GoogleTest runs TearDown before it destroys the fixture, so the host still exists while the
    // window is being deleted.
    void TearDown() override { delete ReportWindow::current(); }

    // Fills the window the way a filling report does, and shows it.
    ReportWindow& fill(const QString& title, const ReportRows& rows, const QString& criterion = {})
    {
        // A second fill in the same test gets the same window back, so references taken earlier
        // stay valid. TheReport and mailAsStatement are not touched here; tests that need them set
        // them themselves.
        ReportWindow& window = ReportWindow::instance();
        window.setWindowTitle(title);
        window.StaticText2()->setText("Acme Books");
        window.QueryDef()->setText(criterion);
        // The list may still hold the rows of an earlier fill, and AddRow would append to them.
        window.ReportList()->DeleteAllRows();
        for (const QStringList& row : rows)
            window.ReportList()->AddRow(row);
        // Shown last, with title, criterion and rows already in place. Showing also matters to
        // statement runs, which a newly shown customer detail ends.
        window.show();
        return window;
    }

    // Clicks the middle of the Description cell. visualRect answers in viewport coordinates, so
    // the event has to go to the viewport and not to the list itself, and the row must be scrolled
    // into view for the click to land on it.
    void doubleClickRow(ReportWindow& window, int row)
    {
        ReportTable* list = window.ReportList();
        const QRect rect = list->visualRect(list->model().index(row, 1));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }

    // Must exist before the first call of ReportWindow::instance(), since tests put settings into
    // its ledger that a new window reads. As a fixture member it is built ahead of each test body.
    FakeReportHost host;
};

TEST_F(ReportWindowTest, NewWindowIsHiddenWithItsLayout)
{
    ReportWindow& window = ReportWindow::instance();
    // Compares addresses, so a second window with equal contents would fail.
    EXPECT_EQ(&window, &ReportWindow::instance()) << "one window";
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Query");
    EXPECT_EQ(window.reportKind(), ReportKind::Query);
    EXPECT_EQ(window.CashBalance()->text(), "0.00");
    EXPECT_EQ(window.StaticText1()->text(), "Balance:");
    EXPECT_EQ(window.ReportList()->model().headings(),
              (QStringList{"Date", "Description", "Ref", "Acct", "Debit", "Credit", "Jnl", "Title",
                           "Job Memo", "Clr"}));
    // Column 9 is Clr, the last of the ten headings: the model has it but the list does not show
    // it.
    EXPECT_TRUE(window.ReportList()->isColumnHidden(9));
    EXPECT_EQ(window.ReportList()->model().alignment(4), Qt::AlignRight);
    EXPECT_EQ(window.ReportList()->model().alignment(5), Qt::AlignRight);
    EXPECT_EQ(window.ReportList()->textSize(), 11);
}

// Mended: a logo the ledger names that is a FIFO, or a drawing naming one,
// blocked the report window's painting.
TEST_F(ReportWindowTest, ALogoThatIsNoRegularPictureIsNotDrawn)
{
    ReportWindow& window = fill("Query", {});
    // The reference picture must be taken with no logo at all, otherwise a logo from the ledger
    // would be part of what the later grabs are compared with.
    host.ledger.LogoFile.clear();
    const QImage bare = window.Canvas1()->grab().toImage();
    const TempFolder folder;
    for (const QString& path : test::picturesThatBlock(folder)) {
        SCOPED_TRACE(path.toStdString());
        host.ledger.LogoFile = path;
        // Two things are checked at once: grab() has to return, which it would not if painting
        // waited on the file, and the canvas must look exactly as it does without a logo.
        EXPECT_EQ(window.Canvas1()->grab().toImage(), bare);
    }
    // A logo that is a picture is drawn, so the comparison above can fail.
    const QString logo = folder.path(QStringLiteral("real.png"));
    QImage real(128, 128, QImage::Format_RGB32);
    real.fill(Qt::red);
    ASSERT_TRUE(real.save(logo));
    host.ledger.LogoFile = logo;
    EXPECT_NE(window.Canvas1()->grab().toImage(), bare);
}

TEST_F(ReportWindowTest, ResizingStretchesTheListAndKeepsTheRightHandControlsAtTheirEdges)
{
    ReportWindow& window = fill("Query", {});
    const QWidget* content = window.ReportList()->parentWidget();
    // Every position below is counted from this content size, so the test stops here if the
    // starting size differs.
    ASSERT_EQ(content->size(), QSize(720, 400));
    EXPECT_EQ(window.ReportList()->geometry(), QRect(0, 70, 720, 305));
    EXPECT_EQ(window.CashBalance()->geometry(), QRect(565, 27, 116, 20));
    EXPECT_EQ(window.PrintButton()->geometry(), QRect(640, 378, 60, 18));

    // Grows the content by 100 across and 60 down. The list takes up both, 720 x 305 becoming 820
    // x 365. The balance label moves right only, from x 565 to 665, and the print button moves
    // both ways, from 640, 378 to 740, 438.
    window.resize(window.width() + 100, window.height() + 60);
    ASSERT_EQ(content->size(), QSize(820, 460));
    EXPECT_EQ(window.ReportList()->geometry(), QRect(0, 70, 820, 365));
    // The logo canvas and the criterion label stay with the top left corner, so their positions do
    // not include the 100 and 60.
    EXPECT_EQ(window.Canvas1()->geometry(), QRect(13, 13, 46, 46));
    EXPECT_EQ(window.QueryDef()->geometry(), QRect(95, 40, 300, 20));
    EXPECT_EQ(window.StaticText1()->geometry(), QRect(561, 27, 100, 20));
    EXPECT_EQ(window.CashBalance()->geometry(), QRect(665, 27, 116, 20));
    EXPECT_EQ(window.UpDownArrows1()->geometry(), QRect(787, 26, 13, 23));
    EXPECT_EQ(window.ExportButton()->geometry(), QRect(668, 438, 60, 18));
    EXPECT_EQ(window.PrintButton()->geometry(), QRect(740, 438, 60, 18));
}

// A report that sets fewer widths than columns leaves the others as the
// report before left them: the hidden Clr column stays hidden.
TEST_F(ReportWindowTest, WidthsAReportDoesNotSetStayAsTheyWere)
{
    ReportWindow& window = fill("Query", {});
    ReportTable* list = window.ReportList();
    // Gives eight widths for ten columns. The result must list these eight followed by the 8% and
    // 0% that columns 8 and 9 already had.
    list->setColumnWidths("12%,25%,8%,8%,14%,14%,8%,11%");
    EXPECT_EQ(list->columnWidths(), "12%,25%,8%,8%,14%,14%,8%,11%,8%,0%");
    EXPECT_TRUE(list->isColumnHidden(9));
    EXPECT_FALSE(list->isColumnHidden(8));
    // The description lends the "Job Memo" heading what its 8 % lacks; the
    // other columns take their shares.
    EXPECT_EQ(list->columnWidth(4), list->viewport()->width() * 14 / 100);
}

// "Job Memo" in its 8 % of the Query window was cut at both ends, at every
// scale and text size.
TEST_F(ReportWindowTest, AHeadingWiderThanItsShareTakesRoomFromTheRoomiestColumn)
{
    ReportWindow& window = fill("Query", {});
    ReportTable* list = window.ReportList();
    const QHeaderView* header = list->horizontalHeader();
    // The margin on both sides of a heading, asked from the header's own style so that the
    // expected width follows whatever style the tests run under.
    const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (const int size : {9, 13, 24}) {
        SCOPED_TRACE(size);
        list->setTextSize(size);
        // Lets events posted by the change of size run before widths are measured, so that layout
        // work put off until then is counted.
        QCoreApplication::processEvents();
        const int shares = list->viewport()->width();
        int total = 0;
        for (int column = 0; column < header->count(); ++column) {
            if (list->isColumnHidden(column))
                continue;
            // Only visible columns are added up. A hidden one has no width and would fail the
            // check against its heading.
            total += list->columnWidth(column);
            const QString heading = list->model().headerData(column, Qt::Horizontal).toString();
            EXPECT_GE(list->columnWidth(column),
                      QFontMetrics(header->font()).horizontalAdvance(heading) + margins)
                << heading.toStdString();
        }
        // The room comes from the description; the list scrolls sideways
        // only when no column has room to spare.
        if (size <= 13) {
            // Checked up to size 13 only. At 24 the headings may need more than the viewport, and
            // then just the fit of each heading is required.
            EXPECT_LE(total, shares);
        }
    }
}

TEST_F(ReportWindowTest, TextSizeOpensFromTheSettingsAndTheArrowsChangeIt)
{
    // The text size is the fourth tab-separated field, here 13. It has to be set before instance()
    // creates the window.
    host.ledger.windowSettings = "a\tb\tc\t13";
    ReportWindow& window = ReportWindow::instance();
    EXPECT_EQ(window.ReportList()->textSize(), 13);
    EXPECT_EQ(window.ReportList()->defaultRowHeight(), 20);
    // Removes the shared instance so that the next instance() call builds a new window, which
    // reads the settings again. The old reference must not be used after this.
    delete &window;

    host.ledger.windowSettings.clear();
    ReportWindow& fresh = ReportWindow::instance();
    fresh.show();
    // With no settings the window opens at 11, and each arrow click moves the size by 2: down to
    // 9, then up through 11 to 13.
    QTest::mouseClick(fresh.UpDownArrows1()->downButton(), Qt::LeftButton);
    EXPECT_EQ(fresh.ReportList()->textSize(), 9);
    EXPECT_EQ(fresh.ReportList()->defaultRowHeight(), 13);
    QTest::mouseClick(fresh.UpDownArrows1()->upButton(), Qt::LeftButton);
    QTest::mouseClick(fresh.UpDownArrows1()->upButton(), Qt::LeftButton);
    EXPECT_EQ(fresh.ReportList()->textSize(), 13);
    // Size 13 reached by the arrows has rows 19 high, while 13 read from the settings gave 20
    // above. The two expectations differ on purpose and cannot share one constant.
    EXPECT_EQ(fresh.ReportList()->defaultRowHeight(), 19);
}

TEST_F(ReportWindowTest, RowsAreStripedTotalsGreenAndHeadingClicksKeepTheOrder)
{
    // The dates run backwards, so a sort on the Date column would swap the first two rows. Row 2
    // sits where a stripe would fall but is a totals line, and row 3 starts with "Total" yet is
    // not coloured as one.
    ReportWindow& window = fill(
        "Account Detail",
        {{"1/5/25", "Rent"}, {"1/2/25", "Supplies"}, {"", "TOTALS FOR 601"}, {"", "Total Checks"}});
    const ReportTableModel& model = window.ReportList()->model();
    // Asks for column 3, which these two-cell rows do not fill, so the colour has to cover the
    // whole row and not only the cells with text.
    auto colour = [&](int row) {
        return model.data(model.index(row, 3), Qt::BackgroundRole).value<QColor>();
    };
    EXPECT_EQ(colour(0), kStripeColor);
    EXPECT_EQ(colour(1), QColor(255, 255, 255));
    EXPECT_EQ(colour(2), kTotalColor);
    EXPECT_EQ(colour(3), QColor(255, 255, 255));

    QHeaderView* header = window.ReportList()->horizontalHeader();
    // Five pixels into the first section, which is the Date heading. The click goes to the
    // header's viewport, where section positions are measured.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
    EXPECT_EQ(window.ReportList()->Cell(0, 1), "Rent");
    EXPECT_EQ(window.ReportList()->Cell(1, 1), "Supplies");
}

TEST_F(ReportWindowTest, CashAndJobTotalsWriteTheBalanceLabel)
{
    ReportWindow& window = fill("Query", {{"1/5/25", "Rent", "1", "601", "100.00", ""},
                                          {"1/6/25", "Sale", "2", "401", "", "40.00"}});
    // The debit of 100.00 less the credit of 40.00 gives 60.00 for cash. The job total counts the
    // other way round, credit less debit, and shows its negative result in parentheses.
    window.cashTotal();
    EXPECT_EQ(window.CashBalance()->text(), "$ 60.00");
    window.jobTotal();
    EXPECT_EQ(window.CashBalance()->text(), "$ (60.00)");
}

TEST_F(ReportWindowTest, CopyPutsEveryRowOnTheClipboardWhateverTheSelection)
{
    ReportWindow& window = fill(
        "Query", {{"1/5/25", "Rent", "1042", "601-1", "1,500.00", "", "Bank", "Rent", "J7", "x"},
                  {"1/6/25", "Sale", "1043", "401", "", "(12.50)", "Sales", "Sales", "", ""}});
    // Selects the second row only; the clipboard must still receive both.
    window.ReportList()->setListIndex(1);
    ASSERT_TRUE(window.runMenuHandler("EditCopy"));
    // Cells are joined by tabs and rows by a carriage return, with none after the last row. Nine
    // of the ten cells go out, so the x in Clr is left behind. Amounts become plain numbers,
    // "1,500.00" turning into 1500 and "(12.50)" into -12.5, while "601-1" stays as text. An empty
    // cell is written as one space.
    EXPECT_EQ(QApplication::clipboard()->text(),
              "1/5/25\tRent\t1042\t601-1\t1500\t \tBank\tRent\tJ7\r"
              "1/6/25\tSale\t1043\t401\t \t-12.5\tSales\tSales\t ");
}

TEST_F(ReportWindowTest, ExportWritesEightCellsAndRenamesTheWindow)
{
    test::TempFolder folder;
    const QString path = folder.path("Receivables.txt");
    // The second row has a ninth cell, "memo", which must not reach the file. The first row's
    // dollar amount contains a comma and a currency sign to show that export keeps the text as it
    // stands.
    ReportWindow& window = fill("Accounts Receivable",
                                {{"1/5/25", "Sales", "1001", "", "250.00", "", "$ 1,250.00", "x"},
                                 {"", "Totals:", "", "", "$ 250.00", "", "", "", "memo"}},
                                "Baker Co");
    // The proposed file name comes from TheReport, not from the window title, which is different
    // here.
    window.TheReport = "Receivables";
    // Has to exist before the click, because the file chooser opens, and is answered, while the
    // click is being handled.
    DialogResponder responder{DialogResponder::chooseFile(path)};
    QTest::mouseClick(window.ExportButton(), Qt::LeftButton);
    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_EQ(responder.last().windowTitle, "Save query report as...");
    EXPECT_EQ(responder.last().folder, "Receivables.txt");
    EXPECT_EQ(window.windowTitle(), "Receivables.txt");
    EXPECT_EQ(window.Document, path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Unlike the clipboard copy, the file keeps amounts as displayed, writes nothing for an empty
    // cell and ends every row with a newline. Eight cells mean seven tabs, which is why the totals
    // line ends in three of them.
    EXPECT_EQ(file.readAll(), QByteArray("1/5/25\tSales\t1001\t\t250.00\t\t$ 1,250.00\tx\n"
                                         "\tTotals:\t\t\t$ 250.00\t\t\t\n"));
    file.close();
    // Kept so that the cancelled export below can be shown to have left the file's size unchanged.
    const qint64 written = QFile(path).size();

    // A second export proposes the report's name again; cancelling it
    // leaves the file, the title and Document alone.
    responder.queue(DialogResponder::cancelFileChooser());
    window.ExportButton_Action();
    EXPECT_EQ(responder.last().folder, "Receivables.txt");
    EXPECT_EQ(window.windowTitle(), "Receivables.txt");
    EXPECT_EQ(window.Document, path);
    EXPECT_EQ(QFile(path).size(), written);

    // File > Export proposes the open query dialog's text.
    host.queryText.clear();
    // With the query text empty, only the extension is left of the proposed name, although
    // TheReport still says "Receivables".
    responder.queue(DialogResponder::cancelFileChooser());
    ASSERT_TRUE(window.runMenuHandler("FileExport"));
    EXPECT_EQ(responder.last().folder, ".txt");

    // A match text with path separators suggests a plain file name.
    window.TheReport = "../A/P";
    responder.queue(DialogResponder::cancelFileChooser());
    window.ExportButton_Action();
    // Only the slashes are dropped: "../A/P" becomes "..AP", and the dots stay.
    EXPECT_EQ(responder.last().folder, "..AP.txt");
}

// Mended: a report of a protected ledger was exported in the clear,
// readable by every user, without a word.
TEST_F(ReportWindowTest, AProtectedLedgersReportAsksFirstAndIsWrittenForItsOwnerAlone)
{
    // A password on the ledger is what makes the export ask. The other export tests leave it unset
    // and see the file chooser alone.
    host.ledger.password = "s3cret";
    test::TempFolder folder;
    const QString path = folder.path("Receivables.txt");
    ReportWindow& window = fill("Accounts Receivable",
                                {{"1/5/25", "Sales", "1001", "", "250.00", "", "$ 1,250.00", "x"}});
    {
        // Answers are used in order: the chooser gets a path first, then the question about the
        // password gets Cancel. The block ends this responder before the next one is set up.
        DialogResponder responder{DialogResponder::chooseFile(path),
                                  DialogResponder::pressButton("Cancel")};
        window.exportQuery("Receivables");
        ASSERT_EQ(responder.requests().size(), 2u);
        EXPECT_TRUE(responder.requests()[1].labels.join(u' ').contains(
            "This ledger is protected by a password."));
    }
    // Cancel at the second dialog comes after a path was chosen, so this shows that no file is
    // created before the answer.
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(window.windowTitle(), "Accounts Receivable") << "nothing exported, nothing renamed";
    {
        DialogResponder responder{DialogResponder::chooseFile(path),
                                  DialogResponder::pressButton("OK")};
        window.exportQuery("Receivables");
    }
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    // The mask drops the file type bits and keeps the nine permission bits. 0600 is read and write
    // for the owner and nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_GT(info.st_size, 0);
}

TEST_F(ReportWindowTest, ExportOfAnEmptyListMakesAnEmptyFile)
{
    test::TempFolder folder;
    const QString path = folder.path("empty.txt");
    ReportWindow& window = fill("Query", {});
    DialogResponder responder{DialogResponder::chooseFile(path)};
    window.exportQuery("");
    // Needed beside the size check, because QFile also reports size 0 for a file that does not
    // exist.
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(QFile(path).size(), 0);
}

// The print routine by the report the window holds.
TEST_F(ReportWindowTest, PrintChoosesThePrintoutOfTheReport)
{
    struct Case {
        const char* title;
        const char* expected;
    };
    // Each expected text is looked for in the printout chosen by the title. The odd capitals in
    // the first title show that letter case does not matter, and the last two titles lead to the
    // same transaction printout.
    const std::vector<Case> cases{
        {"accounts PAYABLE", "Account Detail"},
        {"Inventory Volume Detail", "Qty Purch"},
        {"Accounts Receivable", "Invoices"},
        {"Job Detail", "Balance:"},
        {"Query", "Balance:"},
    };
    PdfPrinting printing;
    for (const Case& c : cases) {
        // The same window is refilled for each case, so a new title has to replace the kind of
        // report the previous case left behind.
        ReportWindow& window = fill(c.title, {{"1/5/25", "Sales", "1001", "", "250.00"}});
        // Held the same for all cases, so the choice of printout cannot come from this field.
        window.TheReport = "Receivables";
        QTest::mouseClick(window.PrintButton(), Qt::LeftButton);
        // Stops at the first case without output, since searching an empty PDF would only hide the
        // cause.
        ASSERT_FALSE(printing.lastPdf().isEmpty()) << c.title;
        EXPECT_TRUE(pdfText(printing.lastPdf()).contains(c.expected)) << c.title;
    }
}

// Mended: an export renames the window, but it still holds the customer
// detail: printing and the double-click keep treating it as one.
TEST_F(ReportWindowTest, ExportedDetailStillPrintsAndOpensAsADetail)
{
    // The journal line carries the customer in its second cell, while the detail row below has the
    // journal word there. Opening the row therefore needs the customer from the criterion, "Baker
    // Co", to find this line.
    host.addRow(JournalKind::Cash, {"1/6/25", "Baker Co", "D1", "401", "", "250.00", "Bank"});
    test::TempFolder folder;
    ReportWindow& window =
        fill("Accounts Receivable", {{"1/6/25", "Bank", "D1", "", "", "250.00", "(250.00)"}},
             "Baker Co");
    window.TheReport = "Receivables";
    DialogResponder responder{DialogResponder::chooseFile(folder.path("Receivables.txt"))};
    window.ExportButton_Action();
    ASSERT_EQ(window.windowTitle(), "Receivables.txt");
    // The title is now a file name, which no longer says what the report is, so the kind must have
    // been kept from before the export.
    EXPECT_EQ(window.reportKind(), ReportKind::Receivables);

    PdfPrinting printing;
    ASSERT_TRUE(window.runMenuHandler("FilePrint"));
    EXPECT_TRUE(pdfText(printing.lastPdf()).contains("Payments"));
    EXPECT_FALSE(pdfText(printing.lastPdf()).contains("Balance:"));

    doubleClickRow(window, 0);
    ASSERT_EQ(host.edits.size(), 1u);
    EXPECT_EQ(host.edits[0].journalWord, "Bank");
    // Position 0 is the first line of the cash journal, the one added above.
    EXPECT_EQ(host.edits[0].position, 0);

    // A later report that titles the window names a new report.
    window.setWindowTitle("Query");
    EXPECT_EQ(window.reportKind(), ReportKind::Query);
}

// Mended: a general entry the user worded "Bank" was looked for in the bank
// journal alone, so its report line opened nothing.
TEST_F(ReportWindowTest, AGeneralLineWordedLikeAFormOpensFromTheGeneralJournal)
{
    // The word "Bank" normally leads to the cash journal. Here that journal is empty, so the only
    // line that can match is this general one.
    host.addRow(JournalKind::General, {"1/6/25", "Transfer", "T1", "101", "25.00", "", "Bank"});
    ReportWindow& window =
        fill("Query", {{"1/6/25", "Transfer", "T1", "101", "25.00", "", "Bank"}}, "");
    doubleClickRow(window, 0);
    ASSERT_EQ(host.edits.size(), 1u);
    EXPECT_EQ(host.edits[0].journalWord, "Bank");
    EXPECT_EQ(host.edits[0].position, 0);
    // The word handed on is still "Bank", so the source is what tells the host which journal the
    // position belongs to.
    EXPECT_EQ(host.edits[0].source, JournalKind::General);
    EXPECT_EQ(host.selectedBankRow, -1);
}

TEST_F(ReportWindowTest, PrintedTransactionReportReadsBack)
{
    PdfPrinting printing;
    ReportWindow& window =
        fill("Query",
             {{"1/5/25", "Office Rent", "1001", "601", "500.00", "", "Bank", "Rent"},
              {"", "Total Debits & Credits:", "", "", "$ 500.00", ""}},
             "Description: Rent");
    // The balance label is printed with the report, so it is worked out first.
    window.cashTotal();
    window.PrintReport();
    ASSERT_EQ(printing.pdfFiles().size(), 1);
    const QString text = pdfText(printing.lastPdf());
    for (const char* expected : {"Acme Books", "Description: Rent", "Office Rent", "Debit",
                                 "Total Debits & Credits:", "Balance:", "$ 500.00"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();

    // The count stays at the 1 reached by the first print, which shows that the cancelled call
    // wrote no further PDF.
    printing.setCancelled(true);
    window.PrintReport();
    EXPECT_EQ(printing.pdfFiles().size(), 1) << "a cancelled dialog prints nothing";
}

// Mended fault: the query report printed "10 Jan 2026Acme Supply", the
// date of a locale that writes the month's name running into the
// description.  Read back from the page, no two texts touch, in the date
// form of every locale.
TEST_F(ReportWindowTest, PrintedTransactionColumnsStayApartInEveryDateForm)
{
    // A default-constructed QLocale is the default in force at that moment. It is set again at the
    // end, so that tests running later see the same date form.
    const QLocale kept;
    for (const char* locale : {"en_US", "en_GB", "C"}) {
        SCOPED_TRACE(locale);
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        // Formatted after the default locale is changed, because the point is the length and shape
        // of the date in that locale.
        const QString day = shortDate(QDate(2026, 12, 28));
        // Long names and amounts near their full width crowd each column against the next; short
        // texts could pass with columns set too close.
        const ReportRows rows{{day, "Acme Supply Company of Greater Springfield", "10471", "601",
                               "1,234.50", "", "Bank", "Office Supplies and Equipment"},
                              {day, "Baker", "24420", "401", "", "99,999.99", "Bank", "Sales"},
                              {"", "Total Debits & Credits:", "", "", "$ 1,234.50", "$ 99,999.99"}};
        PdfPrinting printing;
        ReportWindow& window = fill("Query", rows, "Description: A");
        window.cashTotal();
        window.PrintReport();
        ASSERT_EQ(printing.pdfFiles().size(), 1);
        // Collects the words the page should show, split at spaces: the cells, three labels, the
        // headings and the balance caption. Two texts run together, such as "2026Acme", make a
        // word that is not in this set.
        QSet<QString> printed;
        for (const QStringList& row : rows)
            for (const QString& cell : row)
                for (const QString& word : cell.split(u' ', Qt::SkipEmptyParts))
                    printed.insert(word);
        for (const QString& text :
             {window.StaticText2()->text(), window.QueryDef()->text(), window.CashBalance()->text(),
              QStringLiteral("Date Description Ref Acct Debit Credit Jnl Balance:")})
            for (const QString& word : text.split(u' ', Qt::SkipEmptyParts))
                printed.insert(word);
        const QList<test::PdfWord> words = test::pdfWords(printing.lastPdf());
        // An empty word list would give no faults and let the test pass without having looked at
        // anything.
        ASSERT_FALSE(words.isEmpty());
        const QStringList faults = test::overlappingWords(words, printed);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
        window.close();
    }
    QLocale::setDefault(kept);
}

TEST_F(ReportWindowTest, PrintedPayablesAndInventoryReadBackWithoutAMessage)
{
    PdfPrinting printing;
    // Mended: the inventory printout ends without a message box; with no
    // answers queued any message would fail the test.
    DialogResponder responder;
    ReportWindow& window = fill("Inventory Volume Detail",
                                {{"Baker Co", "Widget", "401", "12", "", "120.00", "60.00"},
                                 {"", "Totals for Baker Co", "", "12", "", "120.00", "60.00"}},
                                "Inventory Volume by Customer/Vendor");
    window.printInventory();
    QString text = pdfText(printing.lastPdf());
    EXPECT_TRUE(text.contains("Totals for Baker Co"));
    EXPECT_TRUE(text.contains("Qty Sold"));
    EXPECT_TRUE(responder.requests().empty());

    // Refills the same shared window, so the reference taken above is still good for printing the
    // payables.
    fill("Accounts Payable",
         {{"3/1/25", "Purchases", "P1", "", "200.00", "", "200.00"},
          {"", "Totals:", "", "", "200.00", "0.00", "200.00"}},
         "Supply House");
    window.printPayables();
    text = pdfText(printing.lastPdf());
    for (const char* expected :
         {"Account Detail", "Supply House", "Vendor", "Purchases", "Totals:"})
        EXPECT_TRUE(text.contains(expected)) << expected;
}

TEST_F(ReportWindowTest, MailStatementPrintsTheLetterheadAndAddress)
{
    // Tab-separated fields: name, street, town and telephone. The statement prints the last one
    // behind "Phone:".
    host.ledger.entityData = "Acme Books\t1 Main St\tSpringfield, IL\t555-1234";
    // The customer's address comes from a posted invoice and not from the report rows. Field 1
    // holds the name that matches the criterion, and fields 12 and 13 hold street and town, so the
    // list needs all 14 entries.
    QStringList invoice(14);
    invoice[0] = "3/5/25";
    invoice[1] = "Baker Co";
    invoice[12] = "9 Elm St";
    invoice[13] = "Shelbyville";
    host.addRow(JournalKind::Sales, invoice);
    PdfPrinting printing;
    ReportWindow& window =
        fill("Accounts Receivable", {{"3/5/25", "Invoice", "1001", "", "50.00", "", "50.00"}},
             "Baker Co");
    window.TheReport = "Receivables";
    // Set before printing, as it turns the customer detail into a statement with letterhead and
    // address.
    window.mailAsStatement = true;
    window.printReceivables();
    const QString text = pdfText(printing.lastPdf());
    for (const char* expected : {"Statement of Account", "Phone:555-1234", "9 Elm St",
                                 "Shelbyville", "Baker Co", "Invoices"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();
}

TEST_F(ReportWindowTest, StatementRunShowsOneDialogForItsStatements)
{
    PdfPrinting printing;
    // The window is not shown and fill is not used here, because showing a customer detail would
    // end the run.
    ReportWindow& window = ReportWindow::instance();
    window.TheReport = "Receivables";
    window.mailAsStatement = true;
    window.beginStatementRun();
    for (const char* customer : {"Baker Co", "Carter", "Dunn"}) {
        window.QueryDef()->setText(customer);
        window.printReceivables();
        // The flag must survive each statement. Once it drops, the next one would ask for the
        // printer again.
        ASSERT_TRUE(window.batchprint);
    }
    // Three statements make one dialog and two direct jobs: Baker Co asks, Carter and Dunn reuse
    // the answer. Each statement is still a PDF of its own, so the last one is at index 2.
    EXPECT_EQ(printing.printDialogs(), 1);
    EXPECT_EQ(printing.directJobs(), 2);
    ASSERT_EQ(printing.pdfFiles().size(), 3);
    EXPECT_TRUE(pdfText(printing.pdfFiles()[2]).contains("Dunn"));
    window.endStatementRun();

    // Mended: once the run has ended, a statement printed later asks again.
    window.printReceivables();
    EXPECT_EQ(printing.printDialogs(), 2);
}

TEST_F(ReportWindowTest, CancellingTheRunsDialogStopsTheRun)
{
    PdfPrinting printing;
    // Set before the first statement, the only one in a run that shows a dialog.
    printing.setCancelled(true);
    ReportWindow& window = ReportWindow::instance();
    window.beginStatementRun();
    window.printReceivables();
    // Both flags are cleared, so a loop over customers can test batchprint after each statement
    // and stop.
    EXPECT_FALSE(window.batchprint);
    EXPECT_FALSE(window.firstone);
    EXPECT_TRUE(printing.pdfFiles().isEmpty());
}

// Mended: a run that never ended (its flags left set) no longer keeps a
// customer detail shown later from asking for its print dialog.
TEST_F(ReportWindowTest, ShowingADetailAfterARunAsksForThePrintDialog)
{
    PdfPrinting printing;
    ReportWindow& window = ReportWindow::instance();
    // The run is left open on purpose: two statements are printed with one dialog and
    // endStatementRun is not called.
    window.beginStatementRun();
    window.printReceivables();
    window.printReceivables();
    ASSERT_EQ(printing.printDialogs(), 1);

    fill("Accounts Receivable", {{"1/5/25", "Sales", "1001", "", "250.00"}}, "Baker Co");
    EXPECT_FALSE(window.batchprint);
    window.PrintButton_Action();
    EXPECT_EQ(printing.printDialogs(), 2);
}

TEST_F(ReportWindowTest, ClosingEnablesSaveAndClosesTheQueryDialog)
{
    // Runs with an unchanged and a changed ledger. Save must end up enabled only for the changed
    // one, Save As for both.
    for (bool changed : {false, true}) {
        host.changed = changed;
        // Both items start disabled, so finding them enabled afterwards can only come from closing
        // the window.
        menuItem("FileSave")->setEnabled(false);
        menuItem("FileSaveAs")->setEnabled(false);
        host.queryDialogCloses = 0;
        ReportWindow& window = fill("Query", {});
        ASSERT_TRUE(window.runMenuHandler("FileClose"));
        // Closing defers the window's deletion, and no event loop is running here to carry it out.
        // Sending the deferred deletes now makes current() null; the window reference is dead from
        // this point on.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(ReportWindow::current(), nullptr);
        EXPECT_EQ(menuItem("FileSave")->isEnabled(), changed);
        EXPECT_TRUE(menuItem("FileSaveAs")->isEnabled());
        EXPECT_EQ(host.queryDialogCloses, 1);
    }
}

TEST_F(ReportWindowTest, FrontWindowEnablesItsMenuItems)
{
    ReportWindow& window = ReportWindow::instance();
    const QStringList items{"FileClose", "FileExport", "FilePageSetup", "FilePrint", "EditCopy"};
    // Disabled first, so that the check below proves EnableMenuItems did the work.
    for (const QString& item : items)
        menuItem(item)->setEnabled(false);
    window.EnableMenuItems();
    for (const QString& item : items)
        EXPECT_TRUE(menuItem(item)->isEnabled()) << item.toStdString();
    for (const QString& item : items)
        EXPECT_TRUE(window.hasMenuHandler(item)) << item.toStdString();
    // Saving belongs to the ledger and not to a report, so the window must not claim that command.
    EXPECT_FALSE(window.hasMenuHandler("FileSave"));
    ASSERT_TRUE(window.runMenuHandler("FilePageSetup"));
    EXPECT_EQ(host.pageSetups, 1);
}

// The menu bar's commands reach the report window while it is in front.
TEST_F(ReportWindowTest, MenuCommandsReachTheFrontReportWindow)
{
    ReportWindow& window = fill("Query", {{"1/5/25", "Rent", "1042", "601", "1,500.00"}});
    // The menu passes a command to the window in front, so the order has to be settled before
    // dispatch is called.
    WindowList::instance().toFront(&window);
    ASSERT_TRUE(Menu::instance().dispatch("EditCopy"));
    // Only the beginning is compared, because the row has five cells and the copy goes on with the
    // remaining columns.
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("1/5/25\tRent\t1042\t601\t1500"));
    PdfPrinting printing;
    ASSERT_TRUE(Menu::instance().dispatch("FilePrint"));
    EXPECT_EQ(printing.pdfFiles().size(), 1);
}

TEST_F(ReportWindowTest, HoldsAHundredThousandRowsInItsModel)
{
    ReportRows rows;
    rows.reserve(100000);
    for (int i = 0; i < 100000; ++i)
        rows.append(QStringList{"1/5/25", QString("Line %1").arg(i), QString::number(i), "601",
                                "1.00", "", "Bank", "Rent"});
    ReportWindow& window = fill("Query", {});
    // The rows go in with one AddRows call after the window is shown empty, not through fill,
    // which would add them one at a time.
    window.ReportList()->AddRows(rows);
    window.cashTotal();
    EXPECT_EQ(window.ReportList()->RowCount(), 100000);
    // 100,000 debits of 1.00 without credits. The exact total shows that every row was counted.
    EXPECT_EQ(window.CashBalance()->text(), "$ 100,000.00");
    window.ReportList()->scrollToBottom();
    // Row numbers start at 0, so the last of the 100,000 rows is 99999 and carries the same number
    // in its text.
    EXPECT_EQ(window.ReportList()->Cell(99999, 1), "Line 99999");
}

// ---------------------------------------------------------------------------
// Opening the posted entry behind a row

struct OpenCase {
    // Becomes part of the test's name, so it has to be unique and made of letters and digits only.
    const char* name;
    const char* title;
    // The cells of the report row in list order; trailing cells may be left out.
    QStringList row;
    // The customer or vendor of a detail report, whose rows do not name it themselves. Empty for
    // other reports.
    const char* criterion;
    // The call expected, or no word for none.
    const char* word;
    // Counted from 0 within the entry's own journal, not over all journals. Not looked at when no
    // call is expected.
    int position;
    int bankSelection; // -1: the bank list's selection is left alone
};

// Uses the window and host of the report tests and adds a set of posted lines, so each case
// supplies only the report row to be double-clicked.
class OpenEntryTest : public ReportWindowTest, public ::testing::WithParamInterface<OpenCase> {
protected:
    void SetUp() override
    {
        // The cash journal gets three lines, so this check is at position 0 and the two deposits
        // after it are at 1 and 2. Adding or reordering lines here shifts the positions the cases
        // expect.
        host.addRow(JournalKind::Cash,
                    {"1/5/25", "Acme Rent", "1001", "601", "500.00", "", "Bank", "Rent"});
        // This deposit and the next agree in everything but the credit, 250.00 against 300.00, so
        // only the amount can tell which one a row means.
        host.addRow(JournalKind::Cash,
                    {"1/6/25", "Baker Co", "D1", "401", "", "250.00", "Bank", "Sales"});
        host.addRow(JournalKind::Cash,
                    {"1/6/25", "Baker Co", "D1", "401", "", "300.00", "Bank", "Sales"});
        host.addRow(JournalKind::Sales,
                    {"1/7/25", "Baker Co", "1002", "120", "250.00", "", "Sales", "AR"});
        host.addRow(JournalKind::General,
                    {"1/8/25", "Accrual", "J1", "601", "50.00", "", "Adjusting", "Rent"});
        host.addRow(JournalKind::Purchases,
                    {"1/8/25", "Supply House", "P1", "501", "80.00", "", "Purchases", "Stock"});
        host.addRow(JournalKind::Retail,
                    {"1/9/25", "Deposit", "C1", "101", "300.00", "", "Cash", "Cash"});
        host.addRow(JournalKind::Folios,
                    {"1/10/25", "Carter", "F1", "401", "20.00", "", "Folios", "Sales"});
    }
};

// Mended: a total line, a heading and a row that matches no posted line open
// nothing (the position handed on always names an existing row), and folio
// rows are found in the folio journal.
TEST_P(OpenEntryTest, DoubleClickOpensThePostedEntryBehindTheRow)
{
    const OpenCase& c = GetParam();
    ReportWindow& window = fill(c.title, {c.row}, c.criterion);
    doubleClickRow(window, 0);
    if (!c.word) {
        // The streamed text is evaluated only when the check fails, and then there is at least one
        // edit, so reading the first one is allowed.
        EXPECT_TRUE(host.edits.empty()) << "opened " << host.edits[0].journalWord.toStdString();
    } else {
        ASSERT_EQ(host.edits.size(), 1u);
        // The word is handed on as the row spells it. The case with lower-case "bank" expects
        // "bank" back even though the journal says "Bank".
        EXPECT_EQ(host.edits[0].journalWord, c.word);
        EXPECT_EQ(host.edits[0].position, c.position);
        EXPECT_EQ(host.edits[0].date, c.row[0]);
        EXPECT_EQ(host.edits[0].reference, c.row[2]);
    }
    // Checked for cases that open nothing too: bank lines select their own row in the bank list,
    // all others must leave it at -1.
    EXPECT_EQ(host.selectedBankRow, c.bankSelection);
}

// Cases with a word expect the line SetUp posted: a "Bank" credit of 300.00 leads to cash position
// 2, and the customer payment of 250.00 to position 1. The null cases cover totals, headings,
// inventory rows and rows whose reference or journal word matches nothing posted. "Total Checks"
// is the subtle one, as it has a date, an amount and the word "Bank" like a real line. The last
// argument names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Rows, OpenEntryTest,
    ::testing::Values(
        OpenCase{"CheckByItsDebit",
                 "Query",
                 {"1/5/25", "Acme Rent", "1001", "601", "500.00", "", "Bank", "Rent"},
                 "",
                 "Bank",
                 0,
                 0},
        OpenCase{"DepositByItsCredit",
                 "Query",
                 {"1/6/25", "Baker Co", "D1", "401", "", "300.00", "Bank"},
                 "",
                 "Bank",
                 2,
                 2},
        OpenCase{"LetterCaseIgnored",
                 "Query",
                 {"1/6/25", "BAKER CO", "d1", "401", "", "250.00", "bank"},
                 "",
                 "bank",
                 1,
                 1},
        OpenCase{"Invoice",
                 "Query",
                 {"1/7/25", "Baker Co", "1002", "120", "250.00", "", "Sales"},
                 "",
                 "Sales",
                 0,
                 -1},
        OpenCase{"GeneralByItsJournalWord",
                 "Query",
                 {"1/8/25", "Accrual", "J1", "601", "50.00", "", "Adjusting"},
                 "",
                 "Adjusting",
                 0,
                 -1},
        OpenCase{"GeneralWithAnotherWordOpensNothing",
                 "Query",
                 {"1/8/25", "Accrual", "J1", "601", "50.00", "", "General"},
                 "",
                 nullptr,
                 0,
                 -1},
        OpenCase{"Purchase",
                 "Job Detail",
                 {"1/8/25", "Supply House", "P1", "501", "80.00", "", "Purchases"},
                 "",
                 "Purchases",
                 0,
                 -1},
        OpenCase{"CashSheet",
                 "Query",
                 {"1/9/25", "Deposit", "C1", "101", "300.00", "", "Cash"},
                 "",
                 "Cash",
                 0,
                 -1},
        OpenCase{"Folio",
                 "Query",
                 {"1/10/25", "Carter", "F1", "401", "20.00", "", "Folios"},
                 "",
                 "Folios",
                 0,
                 -1},
        OpenCase{"AccountTotalLine",
                 "Account Detail",
                 {"", "Totals for 601", "", "", "$ 500.00", "", "", ""},
                 "",
                 nullptr,
                 0,
                 -1},
        OpenCase{"TotalChecksLine",
                 "Account Detail",
                 {"1/31/25", "Total Checks", "SUM", "101", "", "500.00", "Bank", "Cash Account"},
                 "",
                 nullptr,
                 0,
                 -1},
        OpenCase{"AccountHeading", "Account Detail", {"601", "Rent Expense"}, "", nullptr, 0, -1},
        OpenCase{"CustomerPayment",
                 "Accounts Receivable",
                 {"1/6/25", "Bank", "D1", "", "", "250.00", "1,000.00"},
                 "Baker Co",
                 "Bank",
                 1,
                 1},
        OpenCase{"CustomerInvoice",
                 "ACCOUNTS RECEIVABLE",
                 {"1/7/25", "Sales", "1002", "", "250.00", "", "250.00"},
                 "Baker Co",
                 "Sales",
                 0,
                 -1},
        OpenCase{"CustomerTotals",
                 "Accounts Receivable",
                 {"", "TOTALS:", "", "", "$ 250.00", "", "$ 250.00"},
                 "Baker Co",
                 nullptr,
                 0,
                 -1},
        OpenCase{"VendorTotals",
                 "Accounts Payable",
                 {"", "Totals:", "", "", "80.00"},
                 "Supply House",
                 nullptr,
                 0,
                 -1},
        OpenCase{"InvoiceNoLongerInItsJournal",
                 "Query",
                 {"1/7/25", "Baker Co", "9999", "120", "250.00", "", "Sales"},
                 "",
                 nullptr,
                 0,
                 -1},
        OpenCase{"InventoryRow",
                 "Inventory Volume Detail",
                 {"Baker Co", "Widget", "401", "12", "", "120.00", "60.00"},
                 "",
                 nullptr,
                 0,
                 -1}),
    [](const ::testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

TEST_F(ReportWindowTest, ReturnOnARowOpensItsEntryLikeADoubleClick)
{
    host.addRow(JournalKind::Sales, {"1/7/25", "Baker Co", "1002", "120", "250.00", "", "Sales"});
    ReportWindow& window =
        fill("Query", {{"1/7/25", "Baker Co", "1002", "120", "250.00", "", "Sales"}});
    // Return acts on the selected row, so one must be selected; a double-click would have selected
    // it by itself.
    window.ReportList()->setListIndex(0);
    QTest::keyClick(window.ReportList(), Qt::Key_Return);
    ASSERT_EQ(host.edits.size(), 1u);
    EXPECT_EQ(host.edits[0].journalWord, "Sales");
}

TEST_F(ReportWindowTest, DoubleClickWithNothingSelectedOpensNothing)
{
    host.addRow(JournalKind::Cash, {"1/5/25", "Acme Rent", "1001", "601", "500.00", "", "Bank"});
    ReportWindow& window =
        fill("Query", {{"1/5/25", "Acme Rent", "1001", "601", "500.00", "", "Bank"}});
    // Clears the selection and calls the handler directly, since a real double-click on a row
    // would select that row first.
    window.ReportList()->setListIndex(-1);
    window.ReportList_DoubleClick();
    // A double-click on the empty area below the last row selects nothing.
    ReportTable* list = window.ReportList();
    // Five pixels above the bottom edge. The single row lies at the top of the list, so this point
    // is below it and hits no cell.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                       QPoint(20, list->viewport()->height() - 5));
    EXPECT_TRUE(host.edits.empty());
    EXPECT_EQ(host.selectedBankRow, -1);
}

} // namespace
} // namespace vostan
