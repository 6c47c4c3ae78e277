/*
 * Lays out the employee roster with rosterPages, then looks up single items on the finished pages
 * to check their text and coordinates. The helpers supply a fixed page geometry and sample rows,
 * so the expected positions are plain arithmetic and do not depend on installed fonts. The tests
 * go from a normal page through empty input to a page break.
 */
#include "payroll/Roster.h"

#include <gtest/gtest.h>

namespace vostan {
namespace {

PageMetrics metrics(int printableHeight = 720)
{
    PageMetrics m;
    m.pageLeft = -18;
    m.pageTop = -18;
    m.printableHeight = printableHeight;
    m.lineHeight = 13.8;
    m.textWidth = [](const QString& text) { return text.size() * 6.0; };
    return m;
}

// Cells are filled by index and the rest stay empty. Row order is not paper order: cell 7 prints
// at column 210, left of cell 4 at 270.
QStringList employee(const char* name, const char* phone = "555-1234")
{
    QStringList row(17);
    row[0] = QString::fromLatin1(name);
    row[3] = QString::fromLatin1(phone);
    row[4] = QStringLiteral("123-45-6789");
    row[5] = QStringLiteral("2");
    row[6] = QStringLiteral("M");
    row[7] = QStringLiteral("1/15/2020");
    row[8] = QStringLiteral("18.50");
    return row;
}

// Gives the first text item that matches exactly, or null, which also serves to show that a row is
// not on a page. The pointer leads into page.items, so it is good only while the document lives
// and that list is unchanged.
const PrintItem* textAt(const PrintPage& page, const QString& text)
{
    for (const PrintItem& item : page.items) {
        if (item.kind == PrintItem::Kind::Text && item.text == text)
            return &item;
    }
    return nullptr;
}

TEST(Roster, HeaderAndOneLinePerEmployeeInTheirColumns)
{
    const PrintDocument doc = rosterPages({employee("Ann Lee"), employee("Bob Roe", "")},
                                          QStringLiteral("Acme Ltd\t1 Main St"), metrics());
    EXPECT_EQ(doc.fontName, QStringLiteral("Times"));
    EXPECT_EQ(doc.fontSize, 12);
    ASSERT_EQ(doc.pages.size(), 1u);
    const PrintPage& page = doc.pages[0];
    // L = T = 18; y1 = 31, y2 = 44, y3 = 57, rule at 60.
    const PrintItem* business = textAt(page, QStringLiteral("Acme Ltd"));
    ASSERT_NE(business, nullptr);
    EXPECT_EQ(business->x, 18);
    EXPECT_EQ(business->y, 31);
    EXPECT_EQ(textAt(page, QStringLiteral("Employees Report"))->y, 44);
    EXPECT_EQ(textAt(page, QStringLiteral("Exempts"))->x, 18 + 410);
    EXPECT_EQ(textAt(page, QStringLiteral("Rate"))->y, 57);
    const auto rule = std::find_if(page.items.begin(), page.items.end(), [](const PrintItem& i) {
        return i.kind == PrintItem::Kind::Rule;
    });
    ASSERT_NE(rule, page.items.end());
    EXPECT_EQ(rule->y, 60);
    EXPECT_EQ(rule->x, 18);
    EXPECT_EQ(rule->x2, 576);
    // The first line stands two line heights below the rule.
    const PrintItem* ann = textAt(page, QStringLiteral("Ann Lee"));
    EXPECT_EQ(ann->y, 86);
    EXPECT_EQ(textAt(page, QStringLiteral("Bob Roe"))->y, 99);
    // Cells print as the list holds them, SSN unmasked, at their columns.
    EXPECT_EQ(textAt(page, QStringLiteral("123-45-6789"))->x, 18 + 270);
    EXPECT_EQ(textAt(page, QStringLiteral("1/15/2020"))->x, 18 + 210);
    EXPECT_EQ(textAt(page, QStringLiteral("18.50"))->x, 18 + 470);
}

TEST(Roster, EmptyListAndBusinessRecordStillPrintTheHeader)
{
    const PrintDocument doc = rosterPages({}, QString(), metrics());
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(textAt(doc.pages[0], QStringLiteral("Employees Report"))->y, 44);
    EXPECT_EQ(textAt(doc.pages[0], QStringLiteral("Name"))->y, 57);
    // A record without a tab is all business name, and the name is the first item placed on the
    // page.
    EXPECT_EQ(rosterPages({}, QStringLiteral("Solo"), metrics()).pages[0].items[0].text,
              QStringLiteral("Solo"));
}

TEST(Roster, ARowReachingTheBottomStartsAPageWithTheFullHeader)
{
    // B = 126 - 13.8 = 112; lines at 86, 99, then 112 >= 112 breaks.
    const PrintDocument doc =
        rosterPages({employee("A"), employee("B"), employee("C"), employee("D")},
                    QStringLiteral("Acme"), metrics(126));
    // The bottom is tested before a row is placed, so C moves to the second page and is absent
    // from the first.
    ASSERT_EQ(doc.pages.size(), 2u);
    EXPECT_EQ(textAt(doc.pages[0], QStringLiteral("B"))->y, 99);
    EXPECT_EQ(textAt(doc.pages[0], QStringLiteral("C")), nullptr);
    const PrintPage& second = doc.pages[1];
    EXPECT_NE(textAt(second, QStringLiteral("Acme")), nullptr);
    EXPECT_NE(textAt(second, QStringLiteral("Hire Date")), nullptr);
    // One line below the rule on a following page, then one apart.
    EXPECT_EQ(textAt(second, QStringLiteral("C"))->y, 73);
    EXPECT_EQ(textAt(second, QStringLiteral("D"))->y, 86);
}

} // namespace
} // namespace vostan
