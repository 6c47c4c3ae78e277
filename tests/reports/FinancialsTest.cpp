/*
 * Drives the shared statement window through its own buttons, menu commands and table, with a fake
 * host in place of the main window. Each test fills the single Financials window as a report
 * would, acts on it, and then checks the table, the clipboard, the exported file, the printed PDF
 * or the calls the host recorded. The window is one reused instance, so what a report leaves in
 * it, such as a column offset, carries over until the window is deleted. Closing only schedules
 * that deletion, so tests that close the window send the deferred events before looking for it
 * again.
 */
#include "reports/Financials.h"
#include "app/Menu.h"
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
#include <QHeaderView>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace vostan {
namespace {

// A missing item is reported with EXPECT, since a fatal assertion cannot be used in a function
// that returns a value. The null pointer is still returned, and a caller that uses it then
// crashes.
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

class FinancialsTest : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so the window goes while the fake host is still
    // installed. After a test that closed the window the pointer is null and nothing happens.
    void TearDown() override { delete Financials::current(); }

    // Fills the window the way a statement does, and shows it.
    Financials& fill(const QString& kind, const QString& headings, const ReportRows& rows)
    {
        // Creates the window or returns the one already open, so calling fill twice in a test
        // replaces the contents of the same window.
        Financials& window = Financials::instance();
        window.setWindowTitle(kind);
        window.TheReport = kind;
        window.EntityField()->setText("Acme Books");
        window.ReportName()->setText(kind + ":  March 2025");
        // A reused window still holds the previous report's rows, and AddRow would append to them.
        window.Statement()->DeleteAllRows();
        window.Statement()->setHeading(headings);
        for (const QStringList& row : rows)
            window.Statement()->AddRow(row);
        window.show();
        return window;
    }

    // Three rows that between them hold plain amounts, a negative in parentheses, empty cells and
    // amounts with a currency symbol, which copy and export treat differently.
    Financials& trialBalance()
    {
        return fill("Trial Balance", "Account\tTitle\tDebits\tCredits\tBalance",
                    {{"101", "Cash Account", "1,000.00", "", "1,000.00"},
                     {"401", "Sales", "", "1,000.00", "(1,000.00)"},
                     {"", "Total Debits & Credits", "$ 1,000.00", "$ 1,000.00", "$ 0.00"}});
    }

    // A member and not a local: it is installed before the test body can create a window and
    // removed after TearDown has deleted it.
    FakeReportHost host;
};

TEST_F(FinancialsTest, NewWindowIsHiddenWithItsLayout)
{
    Financials& window = Financials::instance();
    EXPECT_EQ(&window, &Financials::instance());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Report");
    EXPECT_TRUE(window.TheReport.isEmpty());
    EXPECT_FALSE(window.sortForReport);
    // The three figure columns have a single space as heading until a report sets its own.
    EXPECT_EQ(window.Statement()->model().headings(),
              (QStringList{"Account", "Title", " ", " ", " "}));
    EXPECT_EQ(window.ExportButton()->text(), "Export...");
    EXPECT_EQ(window.PrintButton()->text(), "Print...");
    EXPECT_EQ(window.Statement()->textSize(), 13);
    for (int column = 2; column <= 4; ++column) {
        EXPECT_TRUE(window.Statement()->isDecimalAligned(column));
        EXPECT_EQ(window.Statement()->columnAlignmentOffset(column), -25);
    }
}

TEST_F(FinancialsTest, ResizingStretchesTheStatementAndKeepsTheButtonsAtTheCorner)
{
    Financials& window = trialBalance();
    window.show();
    const QWidget* content = window.Statement()->parentWidget();
    // The later figures assume this starting size, so the test stops here if the window opens with
    // another one.
    ASSERT_EQ(content->size(), QSize(720, 400));
    EXPECT_EQ(window.Statement()->geometry(), QRect(0, 70, 720, 305));
    EXPECT_EQ(window.ExportButton()->geometry(), QRect(568, 378, 60, 18));

    window.resize(window.width() + 100, window.height() + 60);
    ASSERT_EQ(content->size(), QSize(820, 460));
    // Growing the window by 100 x 60 makes the table 100 wider and 60 taller, from 720 x 305 to
    // 820 x 365, with its top fixed at 70. The buttons keep their size and move by the same
    // amounts, while the two text fields stay as they are.
    EXPECT_EQ(window.Statement()->geometry(), QRect(0, 70, 820, 365));
    EXPECT_EQ(window.EntityField()->geometry(), QRect(95, 13, 350, 20));
    EXPECT_EQ(window.ReportName()->geometry(), QRect(95, 40, 430, 20));
    EXPECT_EQ(window.ExportButton()->geometry(), QRect(668, 438, 60, 18));
    EXPECT_EQ(window.PrintButton()->geometry(), QRect(740, 438, 60, 18));
}

TEST_F(FinancialsTest, TextSizeFollowsTheWindowSettings)
{
    // The text size is the fourth tab-separated field, and its fraction is cut off and not
    // rounded: 12.7 gives 12. With no settings the window uses 13.
    host.ledger.windowSettings = "a\tb\tc\t12.7";
    Financials& window = Financials::instance();
    EXPECT_EQ(window.Statement()->textSize(), 12);
    EXPECT_EQ(window.Statement()->defaultRowHeight(), 18);
}

TEST_F(FinancialsTest, CellsBeginningWithAParenthesisAreRed)
{
    Financials& window = fill("Income Statement", "Account\tTitle\t \t \t ",
                              {{"", "(Loss)", "(1,234.56)", "(12.50%)", "$ (1,234.56)"},
                               {"401", "Sales", "1,234.56", "", "12.50%"}});
    const ReportTableModel& model = window.Statement()->model();
    // An invalid colour means that the model asks for none, so the cell is drawn in the table's
    // normal text colour.
    auto colour = [&](int row, int column) {
        return model.data(model.index(row, column), Qt::ForegroundRole).value<QColor>();
    };
    // The rule looks at the first character and not at the value, so a title in parentheses turns
    // red as well.
    EXPECT_EQ(colour(0, 1), QColor(255, 0, 0));
    EXPECT_EQ(colour(0, 2), QColor(255, 0, 0));
    EXPECT_EQ(colour(0, 3), QColor(255, 0, 0));
    EXPECT_FALSE(colour(0, 4).isValid()) << "a total after the currency symbol";
    EXPECT_FALSE(colour(1, 2).isValid());
    EXPECT_FALSE(colour(1, 3).isValid());
}

TEST_F(FinancialsTest, OnlyAReportSortsAndOnlyByColumnOne)
{
    Financials& window = fill("Receivables", " \tCustomer\tInvoices\tPayments\tBalance",
                              {{"", "Carter", "", "", "10.00"},
                               {"", "baker co", "", "", "20.00"},
                               {"", "Adams", "", "", "30.00"}});
    ReportTable* list = window.Statement();
    QHeaderView* header = list->horizontalHeader();
    // A click on the heading with sortForReport off must leave the rows alone, as must the direct
    // call to Sort() that follows.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    list->SortColumn = 1;
    list->Sort();
    EXPECT_EQ(list->Cell(0, 1), "Carter") << "no sort outside a report's";

    // Sorting needs two things: this flag and SortColumn set to 1. With the flag on, column 0 is
    // still refused.
    window.sortForReport = true;
    list->SortColumn = 0;
    list->Sort();
    EXPECT_EQ(list->Cell(0, 1), "Carter") << "column 0 is never sorted";

    list->setColumnSortDirection(1, Qt::AscendingOrder);
    list->SortColumn = 1;
    list->Sort();
    // Both settings are put back after the sort, since they belong to the window and would still
    // apply to later calls of Sort().
    window.sortForReport = false;
    list->SortColumn = -1;
    EXPECT_EQ(list->Cell(0, 1), "Adams");
    // The comparison ignores case: by character code the small b would put this row after Carter.
    EXPECT_EQ(list->Cell(1, 1), "baker co");
    EXPECT_EQ(list->Cell(2, 1), "Carter");
    EXPECT_EQ(list->Cell(2, 4), "10.00") << "rows move whole";
}

TEST_F(FinancialsTest, ColumnOffsetSetByOneReportStaysForTheNext)
{
    Financials& window = fill("Income Statement", "Account\tTitle\t \t \t ", {});
    // Replaces the -25 of a new window. Filling the table with another report does not bring the
    // old value back, so a report that depends on a particular offset has to set it itself.
    window.Statement()->setColumnAlignmentOffset(4, -35);
    trialBalance();
    EXPECT_EQ(&window, Financials::current());
    EXPECT_EQ(window.Statement()->columnAlignmentOffset(4), -35);
    EXPECT_EQ(window.Statement()->RowCount(), 3);
}

TEST_F(FinancialsTest, CopyNormalisesFiguresOnly)
{
    Financials& window = trialBalance();
    // One row is made current, yet the command copies all three rows.
    window.Statement()->setListIndex(2);
    ASSERT_TRUE(window.runMenuHandler("EditCopy"));
    // Amounts lose commas and the currency symbol, and parentheses become a minus sign: (1,000.00)
    // turns into -1000.00. Empty cells and the zero total become a single space, while titles stay
    // as they are. Rows are separated by a carriage return, with none after the last.
    EXPECT_EQ(QApplication::clipboard()->text(), "101\tCash Account\t1000.00\t \t1000.00\r"
                                                 "401\tSales\t \t1000.00\t-1000.00\r"
                                                 " \tTotal Debits & Credits\t1000.00\t1000.00\t ");
}

TEST_F(FinancialsTest, ExportWritesTheCellsAsShownAndRenamesTheWindow)
{
    test::TempFolder folder;
    const QString path = folder.path("Trial Balance.txt");
    Financials& window = trialBalance();
    DialogResponder responder{DialogResponder::chooseFile(path)};
    QTest::mouseClick(window.ExportButton(), Qt::LeftButton);
    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_EQ(responder.last().folder, "Trial Balance");
    EXPECT_TRUE(responder.last().windowTitle.isEmpty()) << "no prompt of its own";
    // Exporting also closes the query dialog through the host; the count reaches 2 after the
    // cancelled export below.
    EXPECT_EQ(host.queryDialogCloses, 1);
    EXPECT_EQ(window.windowTitle(), "Trial Balance.txt");
    EXPECT_EQ(window.Document, path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Unlike the copy, the file keeps commas, parentheses and currency symbols, leaves empty cells
    // empty and ends every row with a newline.
    EXPECT_EQ(file.readAll(),
              QByteArray("101\tCash Account\t1,000.00\t\t1,000.00\n"
                         "401\tSales\t\t1,000.00\t(1,000.00)\n"
                         "\tTotal Debits & Credits\t$ 1,000.00\t$ 1,000.00\t$ 0.00\n"));
    file.close();

    // A second export proposes the report kind again; a cancel changes
    // nothing but still closes the query dialog.
    responder.queue(DialogResponder::cancelFileChooser());
    ASSERT_TRUE(window.runMenuHandler("FileExport"));
    // The proposal comes from TheReport, so it is the report kind again, although the window now
    // bears the file's name.
    EXPECT_EQ(responder.last().folder, "Trial Balance");
    EXPECT_EQ(window.windowTitle(), "Trial Balance.txt");
    EXPECT_EQ(window.Document, path);
    EXPECT_EQ(host.queryDialogCloses, 2);
}

TEST_F(FinancialsTest, ExportOfAnEmptyStatementMakesAnEmptyFile)
{
    test::TempFolder folder;
    const QString path = folder.path("empty.txt");
    Financials& window = fill("Balance Sheet", "Account\tTitle\t \t \t ", {});
    DialogResponder responder{DialogResponder::chooseFile(path)};
    window.ExportButton_Action();
    // The file is created even with no rows to write, and no message is expected.
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(QFile(path).size(), 0);
}

TEST_F(FinancialsTest, ExportThatCannotWriteSaysSo)
{
    test::TempFolder folder;
    Financials& window = trialBalance();
    // The folder "missing" does not exist, so the file cannot be opened for writing. The answers
    // are used in order: the first goes to the file chooser, the second to the error message.
    DialogResponder responder{DialogResponder::chooseFile(folder.path("missing/tb.txt")),
                              DialogResponder::acknowledge()};
    window.ExportButton_Action();
    ASSERT_EQ(responder.requests().size(), 2u);
    EXPECT_EQ(responder.last().kind, DialogResponder::Kind::Message);
    EXPECT_TRUE(responder.last().text.contains("could not be written"));
}

TEST_F(FinancialsTest, PrintedStatementReadsBack)
{
    PdfPrinting printing;
    Financials& window = trialBalance();
    QTest::mouseClick(window.PrintButton(), Qt::LeftButton);
    ASSERT_EQ(printing.pdfFiles().size(), 1);
    const QString text = pdfText(printing.lastPdf());
    // The name field has two spaces after the colon, but the text read back from the PDF is
    // expected to have one.
    for (const char* expected : {"Acme Books", "Trial Balance: March 2025", "Debits", "Credits",
                                 "Cash Account", "(1,000.00)", "Total Debits & Credits"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();

    // The command still counts as handled when the print dialog is cancelled, and the number of
    // files stays at the one printed before.
    printing.setCancelled(true);
    ASSERT_TRUE(window.runMenuHandler("FilePrint"));
    EXPECT_EQ(printing.pdfFiles().size(), 1) << "a cancelled dialog prints nothing";
}

TEST_F(FinancialsTest, ClosingEnablesSaveOnlyWithUnsavedChanges)
{
    for (bool changed : {false, true}) {
        host.changed = changed;
        // Both items start disabled, so an item found enabled afterwards was enabled by the close.
        menuItem("FileSave")->setEnabled(false);
        menuItem("FileSaveAs")->setEnabled(false);
        Financials& window = trialBalance();
        ASSERT_TRUE(window.runMenuHandler("FileClose"));
        // The closed window is deleted through a deferred event, which is sent explicitly here;
        // until then current() would still return it.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Financials::current(), nullptr);
        // Save follows the host's unsaved changes, while Save As is enabled in both rounds.
        EXPECT_EQ(menuItem("FileSave")->isEnabled(), changed);
        EXPECT_TRUE(menuItem("FileSaveAs")->isEnabled());
    }
    // Closing leaves the query dialog alone, in contrast to exporting, which closes it even when
    // cancelled.
    EXPECT_EQ(host.queryDialogCloses, 0);
}

TEST_F(FinancialsTest, FrontWindowEnablesItsMenuItems)
{
    Financials& window = Financials::instance();
    const QStringList items{"FileClose", "FileExport", "FilePageSetup", "FilePrint", "EditCopy"};
    for (const QString& item : items)
        menuItem(item)->setEnabled(false);
    window.EnableMenuItems();
    for (const QString& item : items)
        EXPECT_TRUE(menuItem(item)->isEnabled()) << item.toStdString();
    ASSERT_TRUE(window.runMenuHandler("FilePageSetup"));
    EXPECT_EQ(host.pageSetups, 1);
    // Saving is not a command of this window, and false tells the caller that it was not handled.
    EXPECT_FALSE(window.runMenuHandler("FileSave"));
}

// The logo's top-left 128 x 128 region fills the canvas; a file that is no
// picture leaves the canvas without a logo.
TEST_F(FinancialsTest, CanvasShowsTheTopLeftOfTheLogo)
{
    test::TempFolder folder;
    QImage logo(256, 256, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    // Only the top-left quarter is red. If the whole picture were scaled down to the canvas, the
    // lower right would show blue.
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            logo.setPixelColor(x, y, Qt::red);
    host.ledger.LogoFile = folder.path("logo.png");
    ASSERT_TRUE(logo.save(host.ledger.LogoFile));
    Financials& window = trialBalance();
    const QImage shown = window.Canvas1()->grab().toImage();
    ASSERT_EQ(shown.size(), QSize(46, 46));
    EXPECT_EQ(shown.pixelColor(2, 2), QColor(Qt::red));
    // This pixel near the far corner shows that the region is scaled to the full 46 x 46 canvas.
    EXPECT_EQ(shown.pixelColor(43, 43), QColor(Qt::red));

    QFile notAPicture(folder.path("logo.txt"));
    ASSERT_TRUE(notAPicture.open(QIODevice::WriteOnly));
    notAPicture.write("not a picture");
    notAPicture.close();
    // The open window picks up the new path at its next painting; it does not have to be created
    // again.
    host.ledger.LogoFile = notAPicture.fileName();
    EXPECT_NE(window.Canvas1()->grab().toImage().pixelColor(23, 23), QColor(Qt::red));
}

// The year-end close sorts rows in the window without ever showing it.
TEST_F(FinancialsTest, UnseenWorkTableSortsAndCloses)
{
    // The window is taken directly and not through fill(), which would show it.
    Financials& window = Financials::instance();
    for (const char* account : {"401", "101", "201"})
        window.Statement()->AddRow({"", account});
    window.Statement()->setColumnSortDirection(1, Qt::AscendingOrder);
    window.Statement()->SortColumn = 1;
    window.sortForReport = true;
    window.Statement()->Sort();
    EXPECT_EQ(window.Statement()->Cell(0, 1), "101");
    // Three rows were added, so the last index is 2, and sorting leaves it unchanged.
    EXPECT_EQ(window.Statement()->LastIndex(), 2);
    // An inserted row is the row added last: the trial balance writes its
    // cash account row through it.
    window.Statement()->InsertRow(0, {""});
    // The index follows the insertion at position 0 even though three rows now stand below it.
    // Code that writes through LastIndex therefore reaches the new row, and an empty table gives
    // -1.
    EXPECT_EQ(window.Statement()->LastIndex(), 0);
    window.Statement()->DeleteAllRows();
    EXPECT_EQ(window.Statement()->LastIndex(), -1);
    EXPECT_FALSE(window.isVisible());
    // Closing has to delete the window even though it was never shown, or its rows would still be
    // there for the next report.
    window.close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Financials::current(), nullptr);
}

} // namespace
} // namespace vostan
