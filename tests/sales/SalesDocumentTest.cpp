// The printed page of invoices and folio documents, drawn on a recording
// surface: the closing block by discount, tax and payment, the folio's
// closing by document kind, page breaks with their page totals and the
// packing slip.
#include "sales/SalesDocument.h"
#include "sales/CashSheetReport.h"
#include "sales/SalesDocumentPrinter.h"
#include "support/PdfPrinting.h"

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRectF>
#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>

using namespace vostan;

namespace {

// Records what is drawn: every text with its page, its left end and
// baseline; a fixed line height of 14 and 6 points per character.
class RecordingSurface final : public PageSurface {
public:
    struct Text {
        int page;
        double x;
        double y;
        QString text;
        int size;
    };
    void setFontSize(int points) override { m_size = points; }
    double lineHeight() const override { return 14.0; }
    double textWidth(const QString& text) const override { return 6.0 * text.size(); }
    void drawText(double x, double y, const QString& text) override
    {
        texts.push_back({pages, x, y, text, m_size});
    }
    void drawLine(int x1, int y1, int x2, int y2) override
    {
        lines.push_back({pages, x1, y1, x2, y2});
    }
    void drawLogo(const QRect& place) override { logos.push_back(place); }
    void newPage() override { ++pages; }

    const Text* find(const QString& text) const
    {
        for (const Text& t : texts)
            if (t.text == text)
                return &t;
        return nullptr;
    }
    QStringList all() const
    {
        QStringList out;
        for (const Text& t : texts)
            out << t.text;
        return out;
    }
    // The texts right-aligned to x, in drawing order.
    QStringList rightTo(double x) const
    {
        QStringList out;
        for (const Text& t : texts)
            if (std::abs(t.x + textWidth(t.text) - x) < 0.01)
                out << t.text;
        return out;
    }

    int pages = 1;
    std::vector<Text> texts;
    std::vector<std::array<int, 5>> lines;
    std::vector<QRect> logos;

private:
    int m_size = 12;
};

ShownTotals totals(const QString& discount, const QString& tax, const QString& paid)
{
    return {"300.00", "10.0", discount, "270.00", "90.00", "Sales Tax", "8", tax, paid, "227.20"};
}

SalesDocument invoiceOf(int lines, const QString& amount = "10.00")
{
    SalesDocument doc;
    doc.title = "Invoice";
    doc.business = {"Acme", "1 Road", "Town ST", "555", "a@b"};
    doc.customer = "Smith";
    doc.date = "3/14/2026";
    doc.address = "12 Main St\rSpringfield";
    doc.numberCaption = "Invoice Number:  ";
    doc.number = "1045";
    for (int i = 0; i < lines; ++i)
        doc.lines.append({"", QString("Item %1").arg(i), "1.0", amount, amount});
    doc.closing = invoiceClosing(totals("", "", ""));
    return doc;
}

} // namespace

// The closing block of an invoice, by its discount, tax and payment: the
// captions in order, with the taxable amount where it stands.
TEST(SalesDocument, InvoiceClosingFollowsDiscountTaxAndPayment)
{
    struct Case {
        const char* what;
        ShownTotals shown;
        QStringList captions;
        QStringList taxable; // caption the taxable amount stands beside
    };
    const Case cases[] = {
        {"nothing but the total",
         totals("", "", ""),
         {"Total Invoice:  ", "", "Balance Due:  "},
         {"", "", ""}},
        {"tax without discount",
         totals("", "7.20", ""),
         {"Total Invoice:  ", "Sales Tax @ 8%:  ", "Amount Due:  ", "", "Balance Due:  "},
         {"Taxable Amount:  90.00", "", "", "", ""}},
        {"discount, tax and payment",
         totals("30.00", "7.20", "50.00"),
         {"Total Invoice:  ", "Discount @ 10.0%:  ", "Net Invoice:  ", "Sales Tax @ 8%:  ",
          "Amount Due:  ", "Amount Paid:  ", "Balance Due:  "},
         {"", "", "Taxable Amount:  90.00", "", "", "", ""}},
        {"a negative discount prints no discount lines",
         totals("(15.00)", "", ""),
         {"Total Invoice:  ", "", "Balance Due:  "},
         {"", "", ""}},
    };
    for (const Case& c : cases) {
        const QList<ClosingLine> lines = invoiceClosing(c.shown);
        QStringList captions;
        QStringList taxable;
        for (const ClosingLine& line : lines) {
            captions << line.caption;
            taxable << line.taxable;
        }
        EXPECT_EQ(captions, c.captions) << c.what;
        EXPECT_EQ(taxable, c.taxable) << c.what;
        EXPECT_EQ(lines.last().after, ClosingLine::DoubleRule) << c.what;
    }
    // Mended: Amount Due came from the shown texts read the plain way, so a
    // net sale in parentheses counted as 0; it keeps its sign now.
    ShownTotals negative = totals("", "4.00", "");
    negative.netSale = "(50.00)";
    const QList<ClosingLine> lines = invoiceClosing(negative);
    EXPECT_EQ(lines.at(2).caption, "Amount Due:  ");
    EXPECT_EQ(lines.at(2).amount, "-46.00");
}

// The folio's closing block takes the captions of its document kind.
TEST(SalesDocument, FolioClosingTakesTheKindsCaptions)
{
    QList<ClosingLine> lines =
        folioClosing(totals("", "", ""), "Subtotal:", "Net:", "Total:", "$ ");
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.at(0).caption, "Total:");
    EXPECT_EQ(lines.at(0).after, ClosingLine::Advance);
    EXPECT_EQ(lines.at(1).after, ClosingLine::DoubleRule);

    lines = folioClosing(totals("", "7.20", ""), "Subtotal:", "Net:", "Total:", "$ ");
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines.at(0).caption, "Subtotal:");
    EXPECT_EQ(lines.at(0).taxable, "Taxable Amount:  $ 90.00");
    EXPECT_EQ(lines.at(1).caption, "Sales Tax @ 8%:  ");
    EXPECT_EQ(lines.at(2).caption, "Total:");
    EXPECT_EQ(lines.at(2).amount, "277.20");
    EXPECT_EQ(lines.at(2).after, ClosingLine::Stay);

    lines = folioClosing(totals("30.00", "", ""),
                         "Order Subtotal:", "Order Net:", "Total Order:", "$ ");
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines.at(1).caption, "Discount @ 10.0%:  ");
    EXPECT_EQ(lines.at(2).caption, "Order Net:");
    EXPECT_EQ(lines.at(2).taxable, "");
}

// The header places: margins from the paper's edges on the left, fixed
// places on the right; the first page has no page number.
TEST(SalesDocument, HeaderStandsAtItsPlaces)
{
    RecordingSurface surface;
    drawSalesDocument(surface, invoiceOf(1), {-10, -20, 720});
    // L = -10 + 36 = 26, T = -20 + 36 = 16; lines of 14.
    ASSERT_EQ(surface.logos.size(), 1u);
    const QRect logo = surface.logos.front();
    EXPECT_EQ(logo.topLeft(), QPoint(26, 16));
    const auto* name = surface.find("Acme");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->x, 26 + 146);
    EXPECT_EQ(name->y, 30);
    const auto* title = surface.find("Invoice");
    ASSERT_NE(title, nullptr);
    // The logo's place lies left of the letterhead and above the title.
    EXPECT_LT(logo.right(), name->x);
    EXPECT_LT(logo.bottom(), title->y - title->size);
    EXPECT_GT(logo.width(), 100);
    EXPECT_GT(logo.height(), 50);
    EXPECT_EQ(title->size, 24);
    EXPECT_EQ(title->y, 86 + 56); // four lines below the fifth business line
    EXPECT_EQ(title->x, 26 + 36);
    const auto* date = surface.find("Date:  3/14/2026");
    ASSERT_NE(date, nullptr);
    EXPECT_DOUBLE_EQ(date->x + surface.textWidth(date->text), 540);
    const auto* street = surface.find("12 Main St");
    const auto* city = surface.find("Springfield");
    ASSERT_TRUE(street && city);
    EXPECT_EQ(city->y - street->y, 14);
    EXPECT_EQ(surface.find("Page:  1"), nullptr);
    EXPECT_TRUE(surface.find("Description"));
    EXPECT_EQ(surface.rightTo(537).first(), "10.00");
}

// Page totals are the sums of the amounts printed on each page, a
// negative amount in parentheses included; every row prints once.
TEST(SalesDocument, LongItemListsBreakWithPageTotals)
{
    SalesDocument doc = invoiceOf(40);
    doc.lines[1].amount = "(4.00)";
    RecordingSurface surface;
    drawSalesDocument(surface, doc, {0, 0, 720});
    ASSERT_GT(surface.pages, 1);
    int printed = 0;
    for (const QString& text : surface.all())
        printed += text.startsWith("Item ") ? 1 : 0;
    EXPECT_EQ(printed, 40);
    const QStringList pageTotals = surface.all().filter("Total this page:  ");
    ASSERT_EQ(pageTotals.size(), surface.pages);
    // Mended: the page total read "(4.00)" as 0.
    double sum = 0;
    for (const QString& total : pageTotals)
        sum += total.mid(QString("Total this page:  ").size()).toDouble();
    EXPECT_DOUBLE_EQ(sum, 39 * 10.0 - 4.0);
    EXPECT_TRUE(surface.find("Continued next page..."));
    EXPECT_TRUE(surface.find("Page:  2"));
    // "Total" is centred on 500 on the first page, on 504 after.
    std::vector<double> centres;
    for (const auto& t : surface.texts)
        if (t.text == "Total")
            centres.push_back(t.x + surface.textWidth(t.text) / 2);
    ASSERT_GE(centres.size(), 2u);
    EXPECT_DOUBLE_EQ(centres.at(0), 500);
    EXPECT_DOUBLE_EQ(centres.at(1), 504);
}

// A packing slip prints dates, descriptions and quantities only; rows the
// document kind leaves out are not printed.
TEST(SalesDocument, PackingSlipHasNoPricesOrTotals)
{
    SalesDocument doc = invoiceOf(3);
    doc.title = "Packing Slip";
    doc.prices = false;
    doc.dateColumn = true;
    doc.lines[1].printed = false;
    doc.lines[0].date = "1/5/2026";
    RecordingSurface surface;
    drawSalesDocument(surface, doc, {0, 0, 720});
    EXPECT_FALSE(surface.find("Price"));
    EXPECT_FALSE(surface.find("Total"));
    EXPECT_FALSE(surface.find("10.00"));
    EXPECT_FALSE(surface.find("Item 1"));
    EXPECT_TRUE(surface.find("Item 2"));
    EXPECT_TRUE(surface.all().filter("Total Invoice").isEmpty());
    const auto* date = surface.find("1/5/2026");
    ASSERT_NE(date, nullptr);
    // L is 36 from the paper's edge; with dates the description moves over.
    EXPECT_EQ(date->x, 36 + 36);
    EXPECT_EQ(surface.find("Item 0")->x, 36 + 84 + 5);
}

namespace {

CashSheetReport cashSheet(int receipts)
{
    CashSheetReport r;
    r.business = "Acme Supply";
    r.date = "3/14/2026";
    r.reference = "12";
    r.beginningCash = "100.00";
    for (int i = 0; i < receipts; ++i)
        r.receipts.append({QString("Sale %1").arg(i), "401", "10.00", "Sales"});
    r.totalReceipts = "20.00";
    r.availableCash = "120.00";
    r.paidOuts = {{"Stamps", "620", "5.00"}};
    r.totalPaidOuts = "5.00";
    r.deposit = "100.00";
    r.endingCash = "14.00";
    r.shortOver = "(1.00)";
    return r;
}

} // namespace

// The cash sheet report: its lines at their places, amounts as the window
// shows them, the receipts section's rules to 530 and the paid-outs' to 458.
TEST(CashSheetReport, DrawsTheSheetAsShown)
{
    RecordingSurface surface;
    drawCashSheetReport(surface, cashSheet(2), {0, 0, 720});
    EXPECT_EQ(surface.pages, 1);
    const auto* name = surface.find("Acme Supply");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->x, 36);
    EXPECT_EQ(name->y, 50);
    const auto* date = surface.find("Date:  3/14/2026");
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->y, 50);
    EXPECT_DOUBLE_EQ(date->x + surface.textWidth(date->text), 540);
    EXPECT_EQ(surface.find("Reference:  12")->y, 64);
    EXPECT_EQ(surface.find("Beginning Cash:")->y, 64 + 14 * 3);
    // Receipts under their headings, one line each.
    const auto* first = surface.find("Sale 0");
    const auto* second = surface.find("Sale 1");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(second->y - first->y, 14);
    EXPECT_EQ(surface.find("Total Receipts:")->x, 36 + 272);
    EXPECT_EQ(surface.rightTo(455), QStringList({"5.00"}));
    EXPECT_EQ(surface.rightTo(527), QStringList({"100.00", "10.00", "10.00", "20.00", "120.00",
                                                 "5.00", "100.00", "14.00", "(1.00)"}));
    // Two rules close the page under the short or over.
    const auto& last = surface.lines.back();
    const auto& before = surface.lines.at(surface.lines.size() - 2);
    EXPECT_EQ(last[2] - before[2], 3);
    EXPECT_EQ(last[1], 443);
    EXPECT_EQ(last[3], 530);
}

// A sheet too long for the paper goes on to a further page: no row is
// drawn below the printable height.
TEST(CashSheetReport, RowsBelowThePaperGoOnAFurtherPage)
{
    RecordingSurface surface;
    drawCashSheetReport(surface, cashSheet(80), {0, 0, 720});
    EXPECT_GT(surface.pages, 1);
    for (const auto& text : surface.texts)
        EXPECT_LE(text.y, 720) << text.text.toStdString();
    EXPECT_TRUE(surface.find("Sale 79"));
}

// Mended fault: the logo was drawn at its own size, so one 240 pixels wide
// printed under the business's name and address.  A logo larger than its
// place is scaled down into it, its proportions kept; a smaller one keeps
// its size.
TEST(SalesDocument, ALogoStaysInItsPlaceScaledDownWithItsProportions)
{
    const QRectF place(26, 16, 138, 100);
    struct Case {
        const char* name;
        QSizeF natural;
        QRectF expected;
    };
    const Case cases[] = {
        {"smaller: its own size", {64, 32}, {26, 16, 64, 32}},
        {"too wide", {240, 60}, {26, 16, 138, 34.5}},
        {"too tall", {50, 200}, {26, 16, 25, 100}},
        {"too large both ways", {276, 400}, {26, 16, 69, 100}},
        {"no picture", {0, 0}, {26, 16, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRectF drawn = fitLogo(c.natural, place);
        EXPECT_EQ(drawn, c.expected);
        EXPECT_TRUE(c.natural.isEmpty() || place.contains(drawn));
    }
}

// The printed logo as pdfimages reports it: its width in points on the page.
static double printedLogoWidth(const QString& pdf)
{
    QProcess list;
    list.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    EXPECT_TRUE(list.waitForFinished(30000));
    const QStringList lines = QString::fromUtf8(list.readAllStandardOutput()).split(u'\n');
    // page num type width height color comp bpc enc interp object ID x-ppi ...
    for (const QString& line : lines.mid(2)) {
        const QStringList cells = line.simplified().split(u' ');
        if (cells.size() > 12 && cells.at(2) == QLatin1String("image"))
            return cells.at(3).toDouble() * 72.0 / cells.at(12).toDouble();
    }
    ADD_FAILURE() << "no picture printed in " << pdf.toStdString();
    return 0;
}

TEST(SalesDocument, AWideLogoPrintsLeftOfTheLetterhead)
{
    test::PdfPrinting printing;
    QTemporaryDir folder;
    const QString logoFile = folder.filePath(QStringLiteral("logo.png"));
    QImage logo(240, 80, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    ASSERT_TRUE(logo.save(logoFile));
    ASSERT_TRUE(printSalesDocument(invoiceOf(1), QString(), logoFile, nullptr));
    const double width = printedLogoWidth(printing.lastPdf());
    EXPECT_GT(width, 100);
    EXPECT_LE(width, 146 - 8 + 0.5) << "the logo reaches into the business's name and address";
}

// One printed page; a cancelled dialog prints nothing.
TEST(CashSheetReport, PrintsThroughThePrintDialog)
{
    test::PdfPrinting printing;
    ASSERT_TRUE(printCashSheetReport(cashSheet(2), QString(), nullptr));
    const QString page = test::pdfText(printing.lastPdf());
    for (const char* text :
         {"Acme Supply", "Cash Sales & Collections Report", "Reference: 12", "Sale 0",
          "Petty Cash Disbursements", "Stamps", "Short (Over):", "(1.00)"})
        EXPECT_TRUE(page.contains(QString::fromLatin1(text))) << text;
    printing.setCancelled(true);
    EXPECT_FALSE(printCashSheetReport(cashSheet(2), QString(), nullptr));
    EXPECT_EQ(printing.pdfFiles().size(), 1);
}
