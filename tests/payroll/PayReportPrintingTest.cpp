/*
 * Lays out payroll reports with payReportPages and checks which texts land where on the pages.
 * Each test fills a PayReportPrint with rows of cells, passes it with made-up page metrics, and
 * looks up the resulting items by their text. Because the text width is a plain formula, the right
 * edge of a figure can be worked out by hand as its x plus five units for each character. In these
 * inputs the last row holds the totals.
 */
#include "payroll/PayReportPrinting.h"

#include <gtest/gtest.h>

namespace vostan {
namespace {

// Only the printable height varies between tests; a smaller one forces page breaks. The page
// origin of -18 is why the expected left margin below is 18.
PageMetrics metrics(int printableHeight = 700)
{
    PageMetrics m;
    m.pageLeft = -18;
    m.pageTop = -18;
    m.printableHeight = printableHeight;
    m.lineHeight = 11.5;
    // Five units per character whatever the letter, so "12.40" is 25 wide and "800.00" is 30.
    m.textWidth = [](const QString& s) { return 5.0 * s.size(); };
    return m;
}

// Returns the nth text item, counted from 0, that equals the text exactly, or null. The pointer
// refers into the page's own items, so the document must outlive it.
const PrintItem* find(const PrintPage& page, const QString& text, int nth = 0)
{
    // The counter goes down only when kind and text both match, because the conditions before it
    // cut the test short.
    for (const PrintItem& item : page.items)
        if (item.kind == PrintItem::Kind::Text && item.text == text && nth-- == 0)
            return &item;
    return nullptr;
}

// Builds a detail row of 13 cells: FICA is cell 5, Medicare cell 6, the credit cell 10, net pay
// cell 11 and the unprinted value cell 12.
QStringList line(const char* date, const char* name, const char* ref, const char* fica,
                 const char* medicare, const char* eic)
{
    return {date,    name, ref, "1000.00", "98.00",  fica, medicare,
            "20.00", "",   "",  eic,       "800.00", "25"};
}

TEST(PayReportPrinting, DetailLayoutAddsFicaAndMedicareAndBracketsTheCredit)
{
    PayReportPrint input;
    input.entity = QStringLiteral("Corner Books");
    input.caption = QStringLiteral("Payroll Journal Report - March");
    input.theReport = QStringLiteral("Payroll-Mar");
    input.rows = {line("3/5/2024", "Ann", "101", "10.00", "2.40", "4.00"),
                  line("3/6/2024", "Bob", "102", "", "", ""),
                  {"", "", "", "2000.00", "196.00", "10.00", "2.40", "40.00", "0.00", "0.00",
                   "4.00", "1600.00", "50.00"}};
    const PrintDocument document = payReportPages(input, metrics());
    ASSERT_EQ(document.pages.size(), 1u);
    EXPECT_EQ(document.fontSize, 10);
    const PrintPage& page = document.pages[0];
    const PrintItem* entity = find(page, "Corner Books");
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(entity->x, 18);
    // 18 plus 11.5 is 29.5, cut to 29.
    EXPECT_EQ(entity->y, std::trunc(18 + 11.5));
    // FICA and Medicare added under "FICA", ending at 328.
    const PrintItem* fica = find(page, "12.40");
    ASSERT_NE(fica, nullptr);
    // Five characters are 25 wide, so the figure must start at 303 to end at 328.
    EXPECT_EQ(fica->x + 5 * 5, 328);
    EXPECT_NE(find(page, "0.00"), nullptr); // the second line's empty cells
    EXPECT_NE(find(page, "(4.00)"), nullptr);
    const PrintItem* employee = find(page, "Ann");
    ASSERT_NE(employee, nullptr);
    EXPECT_EQ(employee->x, 18 + 40);
    // Net values end at 558 while their heading ends at 548.
    EXPECT_EQ(find(page, "800.00")->x + 30, 558);
    EXPECT_EQ(find(page, "Net")->x + 15, 548);
    // Column 12 is never printed.
    EXPECT_EQ(find(page, "25"), nullptr);
    // The totals line stands under a rule of its own.
    const PrintItem* total = find(page, "1600.00");
    ASSERT_NE(total, nullptr);
    // Counts the rules strictly between the first detail line and the totals line, so the header's
    // own rules are left out.
    int rulesAbove = 0;
    for (const PrintItem& item : page.items)
        if (item.kind == PrintItem::Kind::Rule && item.y < total->y && item.y > fica->y)
            ++rulesAbove;
    EXPECT_EQ(rulesAbove, 1);
}

TEST(PayReportPrinting, SummaryLayoutShowsFicaAndMedicareApart)
{
    PayReportPrint input;
    // This report name selects the summary layout, which has no date column; the employee's name
    // therefore starts at the left margin.
    input.theReport = QStringLiteral("summary");
    input.rows = {{"", "Ann", "", "1500.00", "0.00", "93.00", "21.75", "0.00", "0.00", "0.00",
                   "0.00", "0.00", "0.00"},
                  {"", "", "", "1500.00", "0.00", "93.00", "21.75", "0.00", "0.00", "0.00", "0.00",
                   "0.00", "0.00"}};
    const PrintDocument document = payReportPages(input, metrics());
    const PrintPage& page = document.pages[0];
    EXPECT_EQ(find(page, "Ann")->x, 18);
    EXPECT_EQ(find(page, "93.00")->x + 25, 283);
    EXPECT_EQ(find(page, "21.75")->x + 25, 328);
    // A zero credit is still printed, in brackets.
    EXPECT_NE(find(page, "(0.00)"), nullptr);
    EXPECT_EQ(find(page, "Date"), nullptr);
}

TEST(PayReportPrinting, LongReportsRepeatTheHeaderOnEachPageAndKeepTheTotalsLast)
{
    PayReportPrint input;
    input.entity = QStringLiteral("Corner Books");
    // 80 lines of 11.5 units need 920 units, more than two pages of 400 can hold even without
    // headers.
    for (int i = 0; i < 80; ++i)
        input.rows << line("3/5/2024", "Ann", "101", "1", "1", "");
    // This row stops after four cells, so the layout must also cope with short rows.
    input.rows << QStringList{"", "", "", "TOTAL"};
    const PrintDocument document = payReportPages(input, metrics(400));
    ASSERT_GE(document.pages.size(), 3u);
    for (const PrintPage& page : document.pages) {
        EXPECT_NE(find(page, "Corner Books"), nullptr);
        for (const PrintItem& item : page.items) {
            if (item.text == "Ann") {
                // 400 less one line is 388.5, cut to 388; a detail line must start above that to
                // fit on the page.
                EXPECT_LT(item.y, std::trunc(400 - 11.5));
            }
        }
    }
    EXPECT_NE(find(document.pages.back(), "TOTAL"), nullptr);
}

} // namespace
} // namespace vostan
