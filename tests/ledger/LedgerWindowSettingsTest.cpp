// The window-settings record: its exact format and how a stored record is
// read back.  The round trip through the main window is in
// LedgerWindowTest.cpp.
#include "ledger/WindowSettings.h"

#include <gtest/gtest.h>

using namespace vostan;

namespace {
const QString kWidths = QStringLiteral("12%,25%,8%,8%,14%,14%,8%,12%");
}

TEST(LedgerWindowSettingsTest, RecordIsSevenTabSeparatedFields)
{
    struct Case {
        WindowSettingsSource source;
        QString expected;
    };
    const std::vector<Case> cases{
        // The window as laid out, Folios shown at size 11.
        {{740, 480, kWidths, 11, 184, 556}, "740\t480\t" + kWidths + "\t11\t480\t184\t556"},
        // A new ledger's window.
        {{720, 469, kWidths, 11, 184, 536}, "720\t469\t" + kWidths + "\t11\t469\t184\t536"},
        // Field 5 falls back to "400" at 64 and below, not at 65.
        {{720, 64, kWidths, 11, 184, 536}, "720\t64\t" + kWidths + "\t11\t400\t184\t536"},
        {{720, 65, kWidths, 11, 184, 536}, "720\t65\t" + kWidths + "\t11\t65\t184\t536"},
        // No journal list visible.
        {{740, 480, kWidths, 0, 184, 556}, "740\t480\t" + kWidths + "\t0\t480\t184\t556"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(buildWindowSettings(c.source), c.expected);
}

TEST(LedgerWindowSettingsTest, ReadingTakesLeadingNumbersAndUnquotesWidths)
{
    const auto full = readWindowSettings(QString("1000\t480\t" + kWidths + "\t11\t480\t184\t816"));
    EXPECT_EQ(full.width, 1000);
    EXPECT_EQ(full.height, 480);
    EXPECT_EQ(full.columnWidths, kWidths);
    EXPECT_EQ(full.textSize, 11);
    EXPECT_EQ(full.sidebarWidth, 184);
    EXPECT_EQ(full.listWidth, 816);

    const auto quoted = readWindowSettings(QString("740\t480\t\"" + kWidths + "\"\t12"));
    EXPECT_EQ(quoted.columnWidths, kWidths);
    EXPECT_EQ(quoted.textSize, 12);
    EXPECT_FALSE(quoted.sidebarWidth.has_value());
    EXPECT_FALSE(quoted.listWidth.has_value());

    const auto odd = readWindowSettings(u"800.9px\twide\t\t13.7\t\t\t");
    EXPECT_EQ(odd.width, 800);
    EXPECT_EQ(odd.height, 0);
    EXPECT_EQ(odd.columnWidths, QString());
    EXPECT_EQ(odd.textSize, 13);
    EXPECT_FALSE(odd.sidebarWidth.has_value());

    const auto empty = readWindowSettings(u"");
    EXPECT_EQ(empty.width, 0);
    EXPECT_EQ(empty.textSize, 0);
}

TEST(LedgerWindowSettingsTest, EmptyFieldFiveIsCompletedWith400)
{
    EXPECT_EQ(completeWindowSettings("740\t480\t" + kWidths + "\t11"),
              "740\t480\t" + kWidths + "\t11\t400");
    EXPECT_EQ(completeWindowSettings("740\t480\t" + kWidths + "\t11\t480\t184\t556"),
              "740\t480\t" + kWidths + "\t11\t480\t184\t556");
    // A seven-field record with an empty fifth field gets the 400 in field 5,
    // its sidebar and list widths staying fields 6 and 7.
    EXPECT_EQ(completeWindowSettings("740\t480\t" + kWidths + "\t11\t\t184\t556"),
              "740\t480\t" + kWidths + "\t11\t400\t184\t556");
}

TEST(LedgerWindowSettingsTest, RowHeightsForTextSizes)
{
    struct Case {
        int size;
        int list;
        int form;
    };
    const std::vector<Case> cases{
        {9, 14, 13}, {10, 15, 15}, {11, 17, 16}, {12, 18, 18}, {13, 20, 19}, {0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(listRowHeight(c.size), c.list) << c.size;
        EXPECT_EQ(formListRowHeight(c.size), c.form) << c.size;
    }
}

TEST(LedgerWindowSettingsTest, TextSizeIsTheFourthField)
{
    EXPECT_EQ(windowSettingsTextSize(u"740\t480\tw\t13\t480\t184\t556"), 13);
    EXPECT_EQ(windowSettingsTextSize(u"740\t480\tw"), 0);
    EXPECT_EQ(windowSettingsTextSize(u"740\t480\tw\tbig"), 0);
    // Mended: a record made elsewhere gave the entry, report and import
    // windows any text size it held.
    EXPECT_EQ(windowSettingsTextSize(u"740\t480\tw\t1000"), 1000);
    EXPECT_EQ(windowSettingsTextSize(u"740\t480\tw\t99999999"), 1000);
}

TEST(LedgerWindowSettingsTest, SearchFieldSharesTheSpaceBeforeTheArrows)
{
    EXPECT_EQ(searchFieldPlace(660).width, 64);
    EXPECT_EQ(searchFieldPlace(660).left, 576);
    EXPECT_EQ(searchFieldPlace(920).width, 194);
    EXPECT_EQ(searchFieldPlace(920).left, 706);
    // Never narrower than the field's word needs.
    EXPECT_EQ(searchFieldPlace(640, 60).width, 60);
    EXPECT_EQ(searchFieldPlace(640, 60).left, 560);
    EXPECT_EQ(searchFieldPlace(920, 60).width, 194);
}
