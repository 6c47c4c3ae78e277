/*
 * Checks three lookups: a colour read from comma-separated numbers, the fill of a journal cell,
 * and the name of the person picture for an account. Each test walks a table of cases, and the
 * text streamed after a check names the case that failed.
 */
#include "ledger/ClassColours.h"

#include <gtest/gtest.h>

using namespace vostan;

// A part that is missing or no number counts as 0, parts after the third are ignored, and the
// result is held within 0 to 255. So "300,-5,7x" gives 255, 0, 7, and "12.9" gives 12.
TEST(ClassColoursTest, ColourTextReadsLeadingWholeNumbers)
{
    const std::pair<const char*, QColor> cases[] = {
        {"12.9,34,200", QColor(12, 34, 200)},
        {"200,100", QColor(200, 100, 0)},
        {"", QColor(0, 0, 0)},
        {"red,green,blue", QColor(0, 0, 0)},
        {"1,2,3,4", QColor(1, 2, 3)},
        {"300,-5,7x", QColor(255, 0, 7)},
    };
    for (const auto& [text, colour] : cases)
        EXPECT_EQ(getColor(QString::fromLatin1(text)), colour) << text;
}

TEST(ClassColoursTest, CellFillFollowsThePreference)
{
    // Entry 0 is the switch; entries 1 to 9 go by the account's first digit, so 4010 takes entry
    // 4. Each entry is a different colour, so a wrong index shows.
    const QStringList on{"colorsOn", "1,1,1", "2,2,2", "3,3,3", "40,41,42",
                         "5,5,5",    "6,6,6", "7,7,7", "8,8,8", "90,91,92"};
    QStringList off = on;
    off[0] = "colorsOff";
    const QColor shade(242, 234, 211);
    const QColor white(255, 255, 255);
    struct Case {
        const QStringList* colours;
        qint64 row;
        const char* account;
        std::optional<QColor> fill;
    };
    // The row count passed below is 5, so row 5 is the first one past the end. With colours off,
    // even rows are shaded and odd rows white, even below the last row.
    const Case cases[] = {
        {&off, 0, "4010", shade},
        {&off, 1, "4010", white},
        {&off, 6, "", shade},
        {&off, 7, "", white}, // below the last row
        {&on, 0, "4010", QColor(40, 41, 42)},
        {&on, 1, "9100", QColor(90, 91, 92)},
        {&on, 5, "", white},
        {&on, 2, "A10", std::nullopt},
        {&on, 2, "", std::nullopt},
        {&on, 2, "0100", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(journalCellFill(*c.colours, c.row, 5, QString::fromLatin1(c.account)), c.fill)
            << c.row << " " << c.account;
    EXPECT_EQ(journalCellFill({"sometimes"}, 0, 5, u"101"), std::nullopt);
    EXPECT_EQ(journalCellFill({QString()}, 0, 5, u"101"), std::nullopt);
}

// Only the first digit counts, so "2" works as well as "1200".
TEST(ClassColoursTest, PersonPictureOfEachClass)
{
    const std::pair<const char*, const char*> cases[] = {
        {"1200", "PersonTan"},
        {"2", "PersonViolet"},
        {"301", "PersonCanary"},
        {"4000", "PersonGreen"},
        {"5", "PersonOrange"},
        {"6100", "PersonAqua"},
        {"7", "PersonRose"},
        {"8100", "PersonGrey"},
        {"9100", "PersonGrey"},
        {"0100", ""},
        {"", ""},
        {"A1", ""},
    };
    for (const auto& [account, picture] : cases)
        EXPECT_EQ(personPictureName(QString::fromLatin1(account)), QString::fromLatin1(picture))
            << account;
}
