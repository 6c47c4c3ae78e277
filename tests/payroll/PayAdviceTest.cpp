/*
 * Checks the payroll advice from its figures to the printed page. The first tests cover the text
 * helpers and payAdviceYearToDate, which sums an employee's stored pay rows into a
 * PayAdviceTotals. The page tests give such totals and a filled form to payAdvicePages and search
 * the returned document by text and position, using made-up metrics in place of a printer. The
 * last test goes through the window's data and the print dialog and reads the text of the PDF.
 */
#include "payroll/PayAdvice.h"
#include "payroll/PayAdvicePrint.h"
#include "payroll/PayrollFixture.h"
#include "support/PdfPrinting.h"
#include "support/StoredAmountCases.h"

#include <gtest/gtest.h>

namespace vostan {
namespace {

// The amounts agree with each other. Gross is 400 + 30 + 5 + 10 + 1 + 30 less the exempt 2, which
// is 474; net is 474 - 40 - 36.26 - 8 - 3 - 1 + 4 = 389.74. A test expecting n counted rows can
// therefore expect n times each figure.
QStringList payRow(const char* date, const char* employee, const char* ref)
{
    QStringList row(26);
    row[0] = QString::fromUtf8(date);
    row[1] = QString::fromUtf8(employee);
    row[2] = QString::fromUtf8(ref);
    // Regular 400, Overtime 30, Commission 5, Bonus 10, OtherPay1 1,
    // OtherPay2 30, ExemptPay 2, Gross 474, Federal 40, FICA 36.26, State
    // 8, Benefits 3, Advances 1, EIC 4, Net 389.74.
    const std::pair<int, const char*> cells[] = {
        {14, "400.00"}, {16, "30"}, {18, "5"},  {19, "10"}, {21, "1"},
        {23, "30"},     {24, "2"},  {4, "474"}, {5, "40"},  {6, "36.26"},
        {7, "8"},       {8, "3"},   {9, "1"},   {10, "4"},  {11, "389.74"},
    };
    for (const auto& [column, text] : cells)
        row[column] = QString::fromUtf8(text);
    return row;
}

PageMetrics metrics(int printableHeight = 720)
{
    PageMetrics m;
    m.pageLeft = -18;
    m.pageTop = -18;
    m.printableHeight = printableHeight;
    m.lineHeight = 13.8;
    // A fixed 5 units per character lets yearToDate work out where a text ends without a real
    // font.
    m.textWidth = [](const QString& s) { return 5.0 * s.size(); };
    return m;
}

// Counts matches from zero across the pages in order; nth goes down only when the text matches,
// because && stops before it otherwise. The pointer refers into the document, which must outlive
// it, and is null when there are too few matches.
const PrintItem* itemOf(const PrintDocument& document, const QString& text, int nth = 0)
{
    for (const PrintPage& page : document.pages)
        for (const PrintItem& item : page.items)
            if (item.text == text && nth-- == 0)
                return &item;
    return nullptr;
}

// The Year to Date figure printed on the line of that caption.
QString yearToDate(const PrintDocument& document, const QString& caption)
{
    // Year to date figures are right-aligned at 526, so the search compares right edges: "750.00"
    // is 6 characters or 30 units wide and must start at 496. The two placeholder texts tell a
    // missing caption from a missing figure when a check fails.
    const PrintItem* captionItem = itemOf(document, caption);
    if (!captionItem)
        return QStringLiteral("<no line>");
    for (const PrintPage& page : document.pages)
        for (const PrintItem& item : page.items)
            if (item.y == captionItem->y && item.x + 5.0 * item.text.size() == 526)
                return item.text;
    return QStringLiteral("<no figure>");
}

TEST(PayAdvice, MasksTheSocialSecurityNumber)
{
    // The last four characters stay readable, with or without hyphens in the number; a shorter
    // number is kept whole after the mask.
    EXPECT_EQ(maskedSsn(QStringLiteral("123-45-6789")), "XXX-XX-6789");
    EXPECT_EQ(maskedSsn(QStringLiteral("123456789")), "XXX-XX-6789");
    EXPECT_EQ(maskedSsn(QStringLiteral("12")), "XXX-XX-12");
    EXPECT_EQ(maskedSsn(QString()), "XXX-XX-");
}

TEST(PayAdvice, TotalHoursAddOvertime)
{
    EXPECT_EQ(totalHoursText(QStringLiteral("40"), QStringLiteral("2.5")), "42.50");
    // Empty overtime counts as zero.
    EXPECT_EQ(totalHoursText(QStringLiteral("40"), QString()), "40.00");
}

TEST(PayAdvice, YearToDateTakesTheEmployeesEarlierPayOfTheYear)
{
    // Only refs 1 and 2 count, as the name ignores case: twice 474 is 948 and twice 389.74 is
    // 779.48. Ref 3 is after the pay date, 4 is in the year before, "Ann " with a trailing space
    // is a different name, and 6 belongs to Bob.
    const QList<QStringList> jnl = {
        payRow("1/15/2024", "Ann", "1"), payRow("3/1/2024", "ann", "2"),
        payRow("4/1/2024", "Ann", "3"),  payRow("12/1/2023", "Ann", "4"),
        payRow("2/1/2024", "Ann ", "5"), payRow("2/1/2024", "Bob", "6"),
    };
    const PayAdviceTotals t =
        payAdviceYearToDate(jnl, QStringLiteral("Ann"), QDate(2024, 3, 1), std::nullopt);
    // 15 January and another paycheck of the pay date itself.
    EXPECT_DOUBLE_EQ(t.ytdGross, 948);
    EXPECT_DOUBLE_EQ(t.ytdRegular, 800);
    EXPECT_DOUBLE_EQ(t.ytdNet, 779.48);
    EXPECT_DOUBLE_EQ(t.ytdExemptPay, 4);
}

TEST(PayAdvice, YearToDateLeavesOutOnlyThePaycheckOnTheForm)
{
    // Mended: a second paycheck of the same pay date was left out of the
    // year to date; now only the posted entry on the form itself is.
    const QList<QStringList> jnl = {payRow("3/1/2024", "Ann", "2"), payRow("3/1/2024", "Ann", "7")};
    // The entry on the form is recognised by date and ref together. Ref 7 is dropped and ref 2 of
    // the same day stays, leaving a single 474.
    const PayAdviceTotals t = payAdviceYearToDate(jnl, QStringLiteral("Ann"), QDate(2024, 3, 1),
                                                  LoadedPayEntry{"3/1/2024", "7"});
    EXPECT_DOUBLE_EQ(t.ytdGross, 474);
}

TEST(PayAdvice, YearToDateReadsEveryStoredCellAsTheFigureItShows)
{
    for (const test::StoredAmount& c : test::storedAmounts()) {
        SCOPED_TRACE(c.cell.toStdString());
        // The row is dated before the pay date so that it counts, and being the only one, its
        // total equals the value read from the cell.
        QStringList row = payRow("1/15/2024", "Ann", "1");
        row[4] = c.cell;
        row[11] = c.cell;
        const PayAdviceTotals t =
            payAdviceYearToDate({row}, QStringLiteral("Ann"), QDate(2024, 3, 1), std::nullopt);
        EXPECT_DOUBLE_EQ(t.ytdGross, c.value);
        EXPECT_DOUBLE_EQ(t.ytdNet, c.value);
    }
}

// Deductions are 150 + 76.50 + 23.50 = 250, and 1000 less 250 gives the net 750. OtherPay1 has an
// amount but no description, and ExemptPay is left unset; the page tests rely on both.
PayAdviceForm firstPayForm()
{
    PayAdviceForm form;
    form.PayDate = QStringLiteral("3/1/2024");
    form.Ref = QStringLiteral("1001");
    form.PayEnd = QStringLiteral("2/28/2024");
    form.Employee = QStringLiteral("Ann");
    form.SSN = QStringLiteral("123-45-6789");
    form.Regular = QStringLiteral("40");
    form.hrTotal = QStringLiteral("40.00");
    form.hrRate = QStringLiteral("10.00");
    form.hrEarnings = QStringLiteral("400.00");
    form.Bonus = QStringLiteral("100");
    form.Other1 = QString();
    form.OtherPay1 = QStringLiteral("50");
    form.Other2 = QStringLiteral("Tips");
    form.OtherPay2 = QStringLiteral("20");
    form.GrossPay = QStringLiteral("1000.00");
    form.Federal = QStringLiteral("150.00");
    form.FICA = QStringLiteral("76.50");
    form.State = QStringLiteral("23.50");
    form.Deductions = QStringLiteral("250.00");
    form.EIC = QString();
    form.NetPay = QStringLiteral("750.00");
    return form;
}

TEST(PayAdvice, FirstPayOfTheYearPrintsEachFigureAsItsYearToDate)
{
    // With zero earlier totals the year to date must equal the form's own figures. Tabs separate
    // the fields of both data strings; the employer ID is the tenth field of the second one.
    const PrintDocument document =
        payAdvicePages(firstPayForm(), QStringLiteral("Corner Books\t1 Main St"),
                       QStringLiteral("1.5\t0\t6.2\t1\t1.45\t0\t0\t0\t0\t12-3456789\t6.2"),
                       PayAdviceTotals{}, metrics());
    ASSERT_EQ(document.pages.size(), 1u);
    EXPECT_EQ(document.fontName, "Times");
    EXPECT_EQ(document.fontSize, 12);
    const PrintItem* first = itemOf(document, QStringLiteral("Corner Books"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->x, -18 + 72);
    // Positions are cut to whole units: -18 + 36 + 13.8 = 31.8 becomes 31.
    EXPECT_EQ(first->y, std::trunc(-18 + 36 + 13.8));
    EXPECT_NE(itemOf(document, QStringLiteral("Employer ID:  12-3456789")), nullptr);
    EXPECT_NE(itemOf(document, QStringLiteral("XXX-XX-6789")), nullptr);
    EXPECT_EQ(itemOf(document, QStringLiteral("123-45-6789")), nullptr);
    EXPECT_EQ(yearToDate(document, QStringLiteral("Regular Earnings:")), "400.00");
    EXPECT_EQ(yearToDate(document, QStringLiteral("Bonus:")), "100.00");
    EXPECT_EQ(yearToDate(document, QStringLiteral("Tips")), "20.00");
    EXPECT_EQ(yearToDate(document, QStringLiteral("Net Pay before EIC")), "750.00");
    EXPECT_EQ(yearToDate(document, QStringLiteral("Net Pay:")), "750.00");
    // Other pay 1 has no description: no line.  No pre-tax deductions: no
    // "Total Pay:" line.
    EXPECT_EQ(itemOf(document, QStringLiteral("50")), nullptr);
    EXPECT_EQ(itemOf(document, QStringLiteral("Total Pay:")), nullptr);
    EXPECT_NE(itemOf(document, QStringLiteral("Taxable Pay:")), nullptr);
}

TEST(PayAdvice, YearToDateAddsTheFormToTheEarlierPay)
{
    PayAdviceForm form = firstPayForm();
    // With ExemptPay filled in, even as 0, the "Total Pay:" line is printed, so its figure can be
    // checked below.
    form.ExemptPay = QStringLiteral("0");
    PayAdviceTotals earlier;
    earlier.ytdRegular = 800;
    earlier.ytdOtherPay2 = 30;
    earlier.ytdGross = 2000;
    earlier.ytdFederal = 300;
    const PrintDocument document = payAdvicePages(form, QString(), QString(), earlier, metrics());
    // Regular is 800 + 400 = 1200. Total pay adds the bonus of 100 and Tips of 30 + 20 to that,
    // 1350, without the 50 that has no description. Taxable pay is 2000 + 1000 = 3000.
    EXPECT_EQ(yearToDate(document, QStringLiteral("Regular Earnings:")), "1200.00");
    EXPECT_EQ(yearToDate(document, QStringLiteral("Total Earnings:")), "1200.00");
    EXPECT_EQ(yearToDate(document, QStringLiteral("Tips")), "50.00");
    EXPECT_EQ(yearToDate(document, QStringLiteral("Total Pay:")), "1350.00");
    EXPECT_EQ(yearToDate(document, QStringLiteral("Taxable Pay:")), "3000.00");
    EXPECT_EQ(yearToDate(document, QStringLiteral("Federal Withholding")), "450.00");
}

TEST(PayAdvice, ContinuesOnAFurtherPageWhenThePageEnds)
{
    // Mended: an advice longer than its page ran past the page's foot.
    const PrintDocument document =
        payAdvicePages(firstPayForm(), QString(), QString(), PayAdviceTotals{}, metrics(300));
    // The short page of 300 units forces a break; no item may lie below 300 - 36 + 3 = 267, and
    // finding "Net Pay:" shows that later lines moved on and were not dropped.
    ASSERT_GE(document.pages.size(), 2u);
    for (const PrintPage& page : document.pages)
        for (const PrintItem& item : page.items)
            EXPECT_LE(item.y, 300 - 36 + 3);
    EXPECT_NE(itemOf(document, QStringLiteral("Net Pay:")), nullptr);
}

class PayAdvicePrinting : public test::PayrollWindowTest {};

TEST_F(PayAdvicePrinting, PrintsTheAdviceThroughThePrintDialog)
{
    test::PdfPrinting printing;
    // Column 14 holds regular pay, as in payRow. The stored 500.00 and the form's 400.00 make the
    // 900.00 looked for in the PDF.
    setPayCell(addPay("1/15/2024", "Ann", "900", "500.00"), 14, QStringLiteral("500.00"));
    showPayroll();
    ASSERT_TRUE(printPayAdvice(firstPayForm(), window().data(), std::nullopt));
    EXPECT_EQ(printing.printDialogs(), 1);
    const QString text = test::pdfText(printing.lastPdf());
    EXPECT_TRUE(text.contains("Employee's Payroll Advice"));
    EXPECT_TRUE(text.contains("XXX-XX-6789"));
    EXPECT_TRUE(text.contains("900.00")) << text.toStdString();

    // A cancelled dialog makes printPayAdvice return false, as it does for the roster.
    printing.setCancelled(true);
    EXPECT_FALSE(printPayAdvice(firstPayForm(), window().data(), std::nullopt));
}

} // namespace
} // namespace vostan
