/*
 * Checks printing from the request for a printer to the text in the finished PDF. printPages runs
 * a whole job through Printing::instance(), and pdfText reads the result back as text. While a
 * PdfPrinting exists in a test, it answers the print and page setup requests and lists the PDF
 * files made. The later tests create none, so the real dialogs run and a DialogResponder holds the
 * answers, which must be set up before the request.
 */
#include "platform/Printing.h"
#include "support/DialogResponder.h"
#include "support/PdfPrinting.h"
#include "support/QtPrinters.h"
#include "support/TestSupport.h"

#include <QPainter>
#include <QPrinter>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using vostan::platform::Printing;
using vostan::test::DialogResponder;
using vostan::test::PdfPrinting;
using vostan::test::pdfText;

namespace {

// Prints one page per text the way the program's print paths do: ask the
// printing seam for the printer, then paint.
bool printPages(const QStringList& pages)
{
    // The printer is declared before the painter, so it outlives it on each return. False means a
    // cancelled request or a painter that would not start or end.
    QPrinter printer;
    if (!Printing::instance().begin(printer, nullptr))
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    painter.setFont(QFont("DejaVu Sans", 12));
    for (qsizetype i = 0; i < pages.size(); ++i) {
        // A printer starts on its first page, so two texts need only one newPage() call.
        if (i > 0)
            printer.newPage();
        painter.drawText(QPointF(72, 72), pages[i]);
    }
    return painter.end();
}

TEST(PrintingTest, PdfPrintingSendsEachJobToItsOwnPdfWhoseTextReadsBack)
{
    PdfPrinting printing;
    ASSERT_TRUE(printPages({"Trial Balance", "Total 1,234.50"}));
    ASSERT_TRUE(printPages({"Check No. 1001"}));

    ASSERT_EQ(printing.pdfFiles().size(), 2);
    EXPECT_NE(printing.pdfFiles()[0], printing.pdfFiles()[1]);
    // Form feeds separate the pages; skipping empty parts drops the piece after a trailing one.
    const QStringList pages = pdfText(printing.pdfFiles()[0]).split('\f', Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains("Trial Balance")) << pages[0];
    EXPECT_TRUE(pages[1].contains("Total 1,234.50")) << pages[1];
    EXPECT_FALSE(pages[0].contains("Total")) << "second page's text on the first";
    EXPECT_TRUE(pdfText(printing.lastPdf()).contains("Check No. 1001"));
}

TEST(PrintingTest, PdfPrintingCanAnswerCancelled)
{
    PdfPrinting printing;
    printing.setCancelled(true);
    EXPECT_FALSE(printPages({"never printed"}));
    EXPECT_TRUE(printing.pdfFiles().isEmpty());
    // A cancelled request is counted too, though it leaves no file.
    EXPECT_EQ(printing.printDialogs(), 1);

    printing.setPageSetupCancelled(true);
    QPrinter printer;
    EXPECT_FALSE(Printing::instance().pageSetup(printer, nullptr));
    printing.setPageSetupCancelled(false);
    EXPECT_TRUE(Printing::instance().pageSetup(printer, nullptr));
    EXPECT_EQ(printing.pageSetups(), 2);
}

TEST(PrintingTest, PdfTextOfAMissingFileFailsTheTest)
{
    QString text;
    // Passes only if the call raises exactly one non-fatal failure whose message contains
    // "pdftotext".
    EXPECT_NONFATAL_FAILURE(text = pdfText("/nonexistent/print.pdf"), "pdftotext");
    EXPECT_TRUE(text.isEmpty());
}

// The real seam's dialogs run through the dialog seam, so a test answers them.
TEST(PrintingTest, RealPrintAndPageSetupDialogsRunThroughTheDialogSeam)
{
    DialogResponder responder{DialogResponder::reject(), DialogResponder::reject()};
    QPrinter printer;
    EXPECT_FALSE(Printing::instance().begin(printer, nullptr));
    EXPECT_FALSE(Printing::instance().pageSetup(printer, nullptr));
    ASSERT_EQ(responder.requests().size(), 2u);
    EXPECT_EQ(responder.requests()[0].objectName, "PrintDialog");
    EXPECT_EQ(responder.requests()[1].objectName, "PageSetupDialog");
}

TEST(PrintingTest, AcceptedRealPrintDialogPrintsToTheChosenFile)
{
    vostan::test::TempFolder folder;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.path("report.pdf"));
    DialogResponder responder{DialogResponder::accept()};
    ASSERT_TRUE(Printing::instance().begin(printer, nullptr));
    QPainter painter(&printer);
    painter.drawText(QPointF(72, 72), "Balance Sheet");
    // Ending the painter finishes the PDF, which must happen before it is read.
    painter.end();
    EXPECT_TRUE(pdfText(printer.outputFileName()).contains("Balance Sheet"));
}

} // namespace
