// The printed general entry as data: positions of the header, the table and
// its rules, and the continuation of a long entry on further pages.
#include "entry/GeneralVoucher.h"

#include <gtest/gtest.h>

using namespace vostan;

namespace {

// Six points per character, a line 14 points high.
VoucherInput voucher(QList<GeneralLine> lines, double pageLeft = 0)
{
    // The sheet is set up so that each expected position can be worked out by hand. The width
    // callback ignores its second argument, so a text of 13 characters measures 78 whatever its
    // size, the 24 point journal word included.
    VoucherInput input;
    input.header = {"Acme Supply", "1 Main St", "Springfield, IL", "555-0100", "books@acme.test"};
    input.journalWord = "General";
    input.date = "3/1/22";
    input.reference = "12";
    input.lines = std::move(lines);
    input.pageLeft = pageLeft;
    input.pageTop = 0;
    input.printableHeight = 720;
    input.lineHeight = 14;
    input.width = [](const QString& text, int) { return 6.0 * text.size(); };
    return input;
}

// Gives the first text that matches in list order, so a repeated amount such as 100.00 yields the
// debit, which stands before the credit. The pointer leads into the layout and holds only while
// that layout lives unchanged; a text that is not there gives nullptr.
const VoucherText* find(const VoucherLayout& layout, const QString& text)
{
    for (const VoucherText& t : layout.texts)
        if (t.text == text)
            return &t;
    return nullptr;
}

QList<GeneralLine> twoLines()
{
    return {{"Rent for March", "620", "100.00", "", "Rent Expense"},
            {"Rent for March", "101", "", "100.00", "Cash"}};
}

} // namespace

TEST(GenVoucher, TwoLinesSitBetweenTheHeadingRuleAndTheClosingRule)
{
    const VoucherLayout layout = voucherLayout(voucher(twoLines()));
    EXPECT_EQ(layout.pages, 1);
    ASSERT_TRUE(find(layout, "Acme Supply"));
    EXPECT_EQ(find(layout, "Acme Supply")->x, 182);
    EXPECT_EQ(find(layout, "Acme Supply")->y, 50);
    EXPECT_EQ(find(layout, "books@acme.test")->y, 106);
    EXPECT_EQ(find(layout, "General")->y, 162);
    EXPECT_EQ(find(layout, "General")->size, 24);
    const VoucherText* date = find(layout, "Date:  3/1/22");
    ASSERT_TRUE(date);
    EXPECT_EQ(date->x + 6 * 13, 540); // right-aligned to 540
    EXPECT_EQ(date->y, 204);
    EXPECT_EQ(find(layout, "Reference:  12")->y, 218);
    EXPECT_EQ(find(layout, "Description")->y, 277);
    // Centred on 360: seven characters are 42 wide, so the text starts 21 further left, at 339.
    EXPECT_EQ(find(layout, "Account")->x, 360 - 6 * 7 / 2.0);

    ASSERT_EQ(layout.rules.size(), 3);
    EXPECT_EQ(layout.rules[0].y, 260);
    EXPECT_EQ(layout.rules[1].y, 280);
    // The rows stand at 297 and 311, and the closing rule takes the next step of 14.
    EXPECT_EQ(layout.rules[2].y, 325);
    for (const VoucherRule& rule : layout.rules) {
        EXPECT_EQ(rule.x1, 177);
        EXPECT_EQ(rule.x2, 540);
    }
    const VoucherText* debit = find(layout, "100.00");
    ASSERT_TRUE(debit);
    EXPECT_EQ(debit->x + 36, 465);
    EXPECT_EQ(debit->y, 297);
    EXPECT_EQ(layout.texts.last().text, "100.00"); // the credit, and no total after it
    EXPECT_EQ(layout.texts.last().x + 36, 537);
    EXPECT_EQ(layout.texts.last().y, 311);
    EXPECT_FALSE(find(layout, "Rent Expense")); // titles are not printed
}

TEST(GenVoucher, EntryWithoutLinesClosesOneLineBelowTheHeadings)
{
    const VoucherLayout layout = voucherLayout(voucher({}));
    ASSERT_EQ(layout.rules.size(), 3);
    EXPECT_EQ(layout.rules[1].y, 280);
    // Without rows the closing rule takes the place of the first row; two rows push it down by 28,
    // to 325.
    EXPECT_EQ(layout.rules[2].y, 297);
}

TEST(GenVoucher, BlankBusinessRecordKeepsEveryPosition)
{
    VoucherInput input = voucher(twoLines());
    input.header.clear();
    const VoucherLayout layout = voucherLayout(input);
    EXPECT_FALSE(find(layout, "Acme Supply"));
    EXPECT_EQ(find(layout, "Date:  3/1/22")->y, 204);
    EXPECT_EQ(layout.rules[2].y, 325);
}

TEST(GenVoucher, PaperEdgeMovesOnlyTheLeftHandItems)
{
    const VoucherLayout layout = voucherLayout(voucher(twoLines(), -18));
    // The shift of -18 takes 182 to 164 and the left rule end from 177 to 159, while right-aligned
    // and centred items and the right rule end stay put.
    EXPECT_EQ(find(layout, "Acme Supply")->x, 164);
    EXPECT_EQ(find(layout, "General")->x, 164);
    EXPECT_EQ(find(layout, "Rent for March")->x, 169);
    EXPECT_EQ(layout.rules[0].x1, 159);
    EXPECT_EQ(layout.rules[0].x2, 540);
    EXPECT_EQ(find(layout, "Date:  3/1/22")->x, 540 - 78);
    EXPECT_EQ(find(layout, "620")->x, 360 - 9);
    EXPECT_EQ(layout.logoX, 18);
}

// Mended: rows past the foot of the page were drawn off the paper.
TEST(GenVoucher, LongEntryContinuesOnFurtherPagesUnderTheHeadings)
{
    QList<GeneralLine> lines;
    for (int i = 1; i <= 40; ++i)
        lines.append({QString("Line %1").arg(i), "601", "1.00", "", "Supplies"});
    VoucherInput input = voucher(lines);
    input.printableHeight = 400; // rows stop before 386
    const VoucherLayout layout = voucherLayout(input);
    ASSERT_GT(layout.pages, 2);
    int headings = 0;
    for (const VoucherText& text : layout.texts) {
        EXPECT_LT(text.y, 386) << text.text.toStdString();
        if (text.text == "Description")
            ++headings;
    }
    EXPECT_EQ(headings, layout.pages);
    for (int i = 1; i <= 40; ++i) {
        const VoucherText* line = find(layout, QString("Line %1").arg(i));
        ASSERT_TRUE(line) << i;
    }
    // The first row is at 297, so the seventh is at 381, still above 386. The eighth would be at
    // 395 and moves on.
    EXPECT_EQ(find(layout, "Line 7")->page, 0);
    EXPECT_EQ(find(layout, "Line 8")->page, 1);
    // A further page carries no business header, so its rows start much higher than 297. Counting
    // 14 a row from 73, the 23rd is at 381.
    EXPECT_EQ(find(layout, "Line 8")->y, 73);
    // The closing rule is the last one in the list and is drawn once the rows have ended.
    EXPECT_EQ(layout.rules.last().page, layout.pages - 1);
}
