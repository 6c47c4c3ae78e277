// The purchase order's pages drawn on a recording surface: where the header,
// the rows and the totals stand, when a page breaks, and the page totals.
#include "entry/PurchaseOrder.h"

#include <gtest/gtest.h>
#include <vector>

using namespace vostan;

namespace {

// Records every call; a character is 6 points wide at 12 points and the
// line height is fractional, so the layout's whole-point steps show.
class RecordingSurface final : public PageSurface {
public:
    struct Text {
        int page;
        double x;
        double y;
        int size;
        QString text;
    };
    struct Line {
        int page;
        double x1;
        double y1;
        double x2;
        double y2;
    };

    void setFont(const QString& name) override { font = name; }
    void setTextSize(int points) override { m_size = points; }
    double lineHeight() const override { return 14.4 * m_size / 12; }
    double textWidth(const QString& text) const override { return text.size() * 6.0 * m_size / 12; }
    void drawText(double x, double y, const QString& text) override
    {
        texts.push_back({page, x, y, m_size, text});
    }
    void drawLine(double x1, double y1, double x2, double y2) override
    {
        lines.push_back({page, x1, y1, x2, y2});
    }
    void drawPicture(double x, double y, const QImage&) override
    {
        pictures.push_back({page, x, y, 0, QString()});
    }
    void newPage() override { ++page; }

    // The first text that begins with the words, or a default one.
    Text find(const QString& start, int onPage = -1) const
    {
        for (const Text& t : texts)
            if (t.text.startsWith(start) && (onPage < 0 || t.page == onPage))
                return t;
        ADD_FAILURE() << "no text " << start.toStdString();
        return {};
    }
    bool has(const QString& start) const
    {
        for (const Text& t : texts)
            if (t.text.startsWith(start))
                return true;
        return false;
    }

    QString font;
    int page = 0;
    std::vector<Text> texts;
    std::vector<Line> lines;
    std::vector<Text> pictures;

private:
    int m_size = 12;
};

PurchaseDocument order(int rows)
{
    PurchaseDocument purchase;
    purchase.date = "3/14/2026";
    purchase.reference = "42";
    purchase.supplier = "Acme Supply";
    const QStringList amounts = {"100.00", "50.00", "25.00", "12.50"};
    for (int i = 0; i < rows; ++i)
        purchase.lines.append({"1.0", QStringLiteral("Item %1").arg(i + 1), "9.99",
                               amounts.at(i % 4), "501", "Supplies", false, QString()});
    purchase.totalSale = "175.00";
    purchase.netSale = "175.00";
    purchase.taxableSale = "0.00";
    purchase.balance = "175.00";
    return purchase;
}

const QString kEntity = "Vostan Hardware\t1 Main St\tSpringfield, IL\t555-0100\tshop@example.com\t"
                        "www.example.com";

} // namespace

TEST(PurchaseOrderPage, HeaderAndRowsStandAtTheirPlaces)
{
    RecordingSurface surface;
    PageGeometry page{-18, -18, 720};
    QImage logo(10, 10, QImage::Format_RGB32);
    PurchaseDocument purchase = order(1);
    purchase.address = "12 Main St\rSpringfield";
    EXPECT_EQ(drawPurchaseOrder(surface, page, purchase, kEntity, logo), 1);
    EXPECT_EQ(surface.font, "Times");
    ASSERT_EQ(surface.pictures.size(), 1u);
    EXPECT_EQ(surface.pictures[0].x, 18);
    EXPECT_EQ(surface.pictures[0].y, 18);

    // y starts at T + 36 = 18 and every step keeps whole points.
    const RecordingSurface::Text name = surface.find("Vostan Hardware");
    EXPECT_EQ(name.x, 164);
    EXPECT_EQ(name.y, 32);
    EXPECT_EQ(surface.find("shop@example.com").y, 88);
    EXPECT_FALSE(surface.has("www.example.com"));
    const RecordingSurface::Text title = surface.find("Purchase Order");
    EXPECT_EQ(title.size, 24);
    EXPECT_EQ(title.x, 54);
    EXPECT_EQ(title.y, 144);
    EXPECT_FALSE(surface.has("Page:"));
    EXPECT_EQ(surface.find("Acme Supply").y, 186);
    const RecordingSurface::Text date = surface.find("Date:  3/14/2026");
    EXPECT_EQ(date.y, 186);
    EXPECT_EQ(date.x + 16 * 6, 540);
    EXPECT_EQ(surface.find("12 Main St").y, 200);
    EXPECT_EQ(surface.find("PO Number:  42").y, 200);
    EXPECT_EQ(surface.find("Qty").y, 259);
    EXPECT_EQ(surface.find("Qty").x, 72 - 9);
    EXPECT_EQ(surface.find("Description").x, 95);
    // Rules above and below the headings.
    EXPECT_EQ(surface.lines[0].y1, 242);
    EXPECT_EQ(surface.lines[0].x1, 49);
    EXPECT_EQ(surface.lines[1].y1, 262);

    const RecordingSurface::Text item = surface.find("Item 1");
    EXPECT_EQ(item.y, 279);
    const RecordingSurface::Text amount = surface.find("100.00");
    EXPECT_EQ(amount.x + 36, 537);
    // One page: no page total.
    EXPECT_FALSE(surface.has("Total this page:"));
    EXPECT_EQ(surface.find("Total Purchase:  ").y, 279 + 3 + 3 + 14);
}

TEST(PurchaseOrderPage, RowsBreakOntoNewPagesWithPageTotals)
{
    RecordingSurface surface;
    // The break limit is 400 - 7 x 14.4 = 299.2: two rows fit a page.
    PageGeometry page{0, 0, 400};
    EXPECT_EQ(drawPurchaseOrder(surface, page, order(5), kEntity, QImage()), 3);
    EXPECT_EQ(surface.page, 2);

    const RecordingSurface::Text first = surface.find("Total this page:", 0);
    EXPECT_EQ(first.text, "Total this page:  150.00");
    EXPECT_EQ(first.y, 335);
    const RecordingSurface::Text continued = surface.find("Continued next page...", 0);
    EXPECT_EQ(continued.y, 363);
    EXPECT_EQ(continued.x, 270 - 11 * 6);
    EXPECT_EQ(surface.find("Total this page:", 1).text, "Total this page:  37.50");
    // The last page totals its own row after the closing rule.
    EXPECT_EQ(surface.find("Total this page:", 2).text, "Total this page:  100.00");
    EXPECT_EQ(surface.find("Item 5").page, 2);
    EXPECT_EQ(surface.find("Item 5").y, 297);

    // Every page repeats the header; pages 2 and on carry their number.
    EXPECT_EQ(surface.find("Page:  2").page, 1);
    EXPECT_EQ(surface.find("Page:  2").y, surface.find("Purchase Order", 1).y);
    EXPECT_EQ(surface.find("Page:  3").page, 2);
    EXPECT_EQ(surface.find("Vostan Hardware", 2).y, 50);
    // The totals follow the last row on the last page.
    EXPECT_EQ(surface.find("Balance Due:  ").page, 2);
}

TEST(PurchaseOrderPage, AHeaderReachingTheLimitBreaksBeforeTheFirstRow)
{
    RecordingSurface surface;
    PageGeometry page{0, 0, 250};
    drawPurchaseOrder(surface, page, order(1), kEntity, QImage());
    EXPECT_EQ(surface.find("Total this page:", 0).text, "Total this page:  0.00");
    EXPECT_EQ(surface.find("Item 1").page, 1);
}

TEST(PurchaseOrderPage, TheTotalsBlockShowsWhatThePurchaseHas)
{
    // No discount, a tax: the taxable amount stands on the total line.
    PurchaseDocument purchase = order(1);
    purchase.salesTax = "6.00";
    purchase.taxRate = "6";
    purchase.taxableSale = "100.00";
    purchase.netSale = "100.00";
    purchase.totalSale = "100.00";
    purchase.balance = "106.00";
    RecordingSurface taxed;
    drawPurchaseOrder(taxed, PageGeometry{}, purchase, kEntity, QImage());
    const double totalLine = taxed.find("Total Purchase:  ").y;
    EXPECT_EQ(taxed.find("Taxable Amount:  ").y, totalLine);
    EXPECT_EQ(taxed.find("100.00", 0).x, 537 - 36);
    EXPECT_EQ(taxed.find("Purchases Tax @ 6%:  ").y, totalLine + 17);
    EXPECT_EQ(taxed.find("Amount Due:  ").y, totalLine + 17 + 3 + 17);
    EXPECT_TRUE(taxed.has("106.00"));
    EXPECT_FALSE(taxed.has("Discount @"));
    EXPECT_FALSE(taxed.has("Amount Paid:"));
    // No payment: Balance Due stands one free line below Amount Due.
    const double balanceLine = taxed.find("Balance Due:  ").y;
    EXPECT_EQ(balanceLine, totalLine + 17 + 3 + 17 + 17 + 17);
    EXPECT_EQ(taxed.lines.back().y1, balanceLine + 6);

    // A discount moves the taxable amount to the net line.
    purchase.salesDiscount = "10.00";
    purchase.discountPercent = "10.0";
    purchase.netSale = "90.00";
    purchase.paid = "20.00";
    RecordingSurface discounted;
    drawPurchaseOrder(discounted, PageGeometry{}, purchase, kEntity, QImage());
    EXPECT_EQ(discounted.find("Taxable Amount:  ").y, discounted.find("Net Purchase:  ").y);
    EXPECT_TRUE(discounted.has("Discount @ 10.0%:  "));
    EXPECT_EQ(discounted.find("Amount Due:  ").text, "Amount Due:  ");
    EXPECT_TRUE(discounted.has("96.00"));
    EXPECT_EQ(discounted.find("Balance Due:  ").y, discounted.find("Amount Paid:  ").y + 3 + 17);
}
