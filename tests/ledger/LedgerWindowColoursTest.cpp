/*
 * Checks, by tables of inputs and expected results, how a colour is read from text, which picture
 * an account number gets and which colours the classes start with, bad input included.
 */
#include "ledger/ClassColours.h"
#include "ledger/StartingColours.h"

#include <gtest/gtest.h>

using namespace vostan;

TEST(LedgerWindowColoursTest, ColourTextGivesRedGreenBlue)
{
    struct Case {
        const char* text;
        QColor expected;
    };
    // Missing or unreadable parts count as 0, fractions are cut off (12.7 gives 12), a fourth part
    // is ignored, and values are held within 0 to 255, so 300,-5,255 gives 255, 0, 255.
    const std::vector<Case> cases{
        {"204,204,153", QColor(204, 204, 153)},
        {"", QColor(0, 0, 0)},
        {"120", QColor(120, 0, 0)},
        {"12.7,40,9", QColor(12, 40, 9)},
        {"1,2,3,4", QColor(1, 2, 3)},
        {"red,green,blue", QColor(0, 0, 0)},
        {"300,-5,255", QColor(255, 0, 255)},
    };
    for (const auto& c : cases) {
        const QColor colour = getColor(QString::fromLatin1(c.text));
        EXPECT_EQ(colour, c.expected) << c.text;
        EXPECT_EQ(colour.alpha(), 255) << c.text;
    }
}

TEST(LedgerWindowColoursTest, AccountClassGivesItsPersonPicture)
{
    struct Case {
        const char* account;
        const char* picture;
    };
    // Only the first character decides, so a leading zero, letter or blank gives no picture.
    const std::vector<Case> cases{
        {"101", "PersonTan"},
        {"2100", "PersonViolet"},
        {"301", "PersonCanary"},
        {"401", "PersonGreen"},
        {"510", "PersonOrange"},
        {"601", "PersonAqua"},
        {"701", "PersonRose"},
        {"801", "PersonGrey"},
        {"901", "PersonGrey"},
        {"101-2", "PersonTan"},
        {"", ""},
        {"010", ""},
        {"A10", ""},
        {" 101", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(personPictureName(QString::fromLatin1(c.account)), c.picture) << c.account;
}

TEST(LedgerWindowColoursTest, StartingColoursOfTheNineClasses)
{
    EXPECT_EQ(startingClassColor(1), QColor(204, 204, 153));
    EXPECT_EQ(startingClassColor(4), QColor(153, 255, 153));
    EXPECT_EQ(startingClassColor(9), QColor(225, 225, 225));
    // Classes run from 1 to 9; a number just outside gives an invalid colour, not black.
    EXPECT_FALSE(startingClassColor(0).isValid());
    EXPECT_FALSE(startingClassColor(10).isValid());
}
