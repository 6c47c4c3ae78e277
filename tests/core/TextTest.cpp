/*
 * Holds the text helpers to exact results for literal inputs: comparison without regard to letter
 * case, the class an account number belongs to, fields cut at a delimiter, and three small records
 * packed into one string. The record tests parse a string into its parts and, for chosen inputs,
 * write it back with toString, so reading and writing must agree. The tests share no state and may
 * run in any order. The loops over tables label a failure with the input text, so a broken row can
 * be found without counting.
 */
#include "core/Text.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vostan;

TEST(TextTest, SameTextIgnoresLetterCaseOnly)
{
    EXPECT_TRUE(sameText(u"Bank", u"bank"));
    EXPECT_TRUE(sameText(u"TRIAL BALANCE", u"Trial Balance"));
    // The fold has to reach past ASCII: É and é differ in letter case just as B and b do.
    EXPECT_TRUE(sameText(u"CAFÉ", u"café"));
    EXPECT_TRUE(sameText(u"", u""));
    EXPECT_FALSE(sameText(u"Bank", u"Banks"));
    // Blanks are not trimmed, so a trailing one makes the texts differ.
    EXPECT_FALSE(sameText(u"Bank", u"Bank "));
    EXPECT_FALSE(sameText(u"", u"x"));
}

TEST(TextTest, StoredCellsCompareAsTheirText)
{
    // Cells as the journals store them (UTF-8) against typed texts: ASCII
    // is read in place, anything else as its text, with one outcome.
    const struct {
        const char* cell;
        const char16_t* text;
        bool same;
    } cases[] = {
        {"Bank", u"bank", true},
        {"Bank ", u"Bank", false},
        {"RENT DEPOSIT", u"rent deposit", true},
        {"CAF\xc3\x89", u"caf\u00e9", true},
        {"cafe", u"caf\u00e9", false},
        {"", u"", true},
        {"", u"x", false},
        {"12-A", u"12-a", true},
    };
    // The row with \xc3\x89 holds five bytes against four UTF-16 units, because É takes two bytes
    // in UTF-8. Comparing lengths before decoding would wrongly reject it.
    for (const auto& c : cases) {
        const QByteArrayView cell(c.cell);
        EXPECT_EQ(sameTextUtf8(cell, c.text), c.same) << c.cell;
        // Ties the byte version to sameText on the decoded cell, so a change to one that the other
        // does not follow fails here even if the table is edited to suit it.
        EXPECT_EQ(sameTextUtf8(cell, c.text), sameText(QString::fromUtf8(cell), c.text)) << c.cell;
    }
}

// Digits 1 to 9 each select a class and the rest of the number is ignored, so 601-1 is classed by
// its 6. A leading zero, blank, letter or hyphen gives None, as does an empty account; nothing is
// skipped to find a digit.
TEST(TextTest, AccountClassComesFromTheFirstCharacter)
{
    const std::vector<std::pair<const char16_t*, AccountClass>> cases = {
        {u"101", AccountClass::Assets},
        {u"210", AccountClass::Liabilities},
        {u"3", AccountClass::Capital},
        {u"401", AccountClass::Income},
        {u"501", AccountClass::CostOfSales},
        {u"601-1", AccountClass::OperatingExpenses},
        {u"701", AccountClass::PayrollExpenses},
        {u"801", AccountClass::OtherIncome},
        {u"999", AccountClass::OtherExpenses},
        {u"0101", AccountClass::None},
        {u"", AccountClass::None},
        {u" 101", AccountClass::None},
        {u"A100", AccountClass::None},
        {u"-101", AccountClass::None},
    };
    for (const auto& [account, expected] : cases) {
        SCOPED_TRACE(QString::fromUtf16(account).toStdString());
        EXPECT_EQ(accountClass(QString::fromUtf16(account)), expected);
    }
}

TEST(TextTest, FieldsCountFromOneAndEverySeparatorCounts)
{
    const QString record = QStringLiteral("1/5/25\tRent\t\t601");
    EXPECT_EQ(field(record, 1, kTab), QStringLiteral("1/5/25"));
    EXPECT_EQ(field(record, 2, kTab), QStringLiteral("Rent"));
    // Two tabs in a row enclose an empty field; they are not merged, or 601 would move from field
    // 4 to field 3.
    EXPECT_EQ(field(record, 3, kTab), QString());
    EXPECT_EQ(field(record, 4, kTab), QStringLiteral("601"));
    // Numbers outside the record give an empty text, which looks the same as a field that is
    // present but empty. Only fieldCount tells the two apart.
    EXPECT_EQ(field(record, 5, kTab), QString());
    EXPECT_EQ(field(record, 0, kTab), QString());
    EXPECT_EQ(field(record, -1, kTab), QString());
    EXPECT_EQ(fieldCount(record, kTab), 4);

    EXPECT_EQ(field(u"1/5/25;1001;Acme", 3, u';'), QStringLiteral("Acme"));
    // Plain field numbers count the hyphen inside a name too, so here field 2 is part of the name
    // and not a quantity.
    EXPECT_EQ(field(u"Re-key-1-10.00", 2, u'-'), QStringLiteral("key"));
    EXPECT_EQ(field(u"a\tb", 1, u';'), QStringLiteral("a\tb")) << "other delimiters are text";

    // The count is the number of separators plus one, so an empty text still has one field and
    // a;b;c; has four.
    EXPECT_EQ(fieldCount(u"", kTab), 1);
    EXPECT_EQ(fieldCount(u"abc", kTab), 1);
    EXPECT_EQ(fieldCount(u"\t", kTab), 2);
    EXPECT_EQ(fieldCount(u"a;b;c;", u';'), 4);
    EXPECT_EQ(field(u"", 1, kTab), QString());
}

TEST(TextTest, SetFieldReplacesOneFieldAndPadsMissingOnes)
{
    EXPECT_EQ(setField(u"a\tb\tc", 2, kTab, QStringLiteral("x")), QStringLiteral("a\tx\tc"));
    // Setting an empty value keeps the separator before it, so the record still has three fields.
    EXPECT_EQ(setField(u"a\tb\tc", 3, kTab, QString()), QStringLiteral("a\tb\t"));
    // One field is present and the third is wanted, so two tabs are added and field 2 is left
    // empty between them.
    EXPECT_EQ(setField(u"a", 3, kTab, QStringLiteral("c")), QStringLiteral("a\t\tc"));
    EXPECT_EQ(setField(u"", 1, kTab, QStringLiteral("x")), QStringLiteral("x"));
    EXPECT_EQ(setField(u"", 2, u';', QStringLiteral("x")), QStringLiteral(";x"));
    EXPECT_EQ(setField(u"Widget-2-5.00", 3, u'-', QStringLiteral("6.00")),
              QStringLiteral("Widget-2-6.00"));
    // Fields start at 1; number 0 names none and the record comes back unchanged.
    EXPECT_EQ(setField(u"a\tb", 0, kTab, QStringLiteral("x")), QStringLiteral("a\tb"));

    const QString record = setField(u"a\tb\tc\td", 3, kTab, QStringLiteral("new"));
    EXPECT_EQ(field(record, 3, kTab), QStringLiteral("new"));
    EXPECT_EQ(field(record, 4, kTab), QStringLiteral("d"));
    EXPECT_EQ(fieldCount(record, kTab), 4);
}

TEST(TextTest, ItemDescriptionReadsQuantityAndPriceFromItsEnd)
{
    struct Case {
        const char16_t* text;
        const char16_t *item, *quantity, *price;
    };
    // A doubled hyphen is a separator followed by a minus sign when a number fits there:
    // Re-key--3-10.00 has quantity -3. Text after the price is dropped, as with -blue, and a
    // middle part that is no number can still be the quantity, as x is in Widget-x-10.00.
    const std::vector<Case> cases = {
        {u"Widget-2-10.00", u"Widget", u"2", u"10.00"},
        {u"Consulting", u"Consulting", u"", u""},
        {u"Widget-2", u"Widget", u"2", u""},
        {u"Widget-3-10.00-blue", u"Widget", u"3", u"10.00"},
        // Hyphens inside the name leave the quantity and price where they
        // are (they once shifted both one place to the right).
        {u"Re-key-1-10.00", u"Re-key", u"1", u"10.00"},
        {u"T-shirt-2-9.50", u"T-shirt", u"2", u"9.50"},
        {u"T-shirt--", u"T-shirt", u"", u""},
        {u"Re-key--3-10.00", u"Re-key", u"-3", u"10.00"},
        {u"Widget-2--10.00", u"Widget", u"2", u"-10.00"},
        {u"T-shirt-blue-2-10.00", u"T-shirt-blue", u"2", u"10.00"},
        {u"Widget-x-10.00", u"Widget", u"x", u"10.00"},
        {u"-2-10.00", u"", u"2", u"10.00"},
        {u"", u"", u"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        const ItemDescription d = ItemDescription::parse(QString::fromUtf16(c.text));
        EXPECT_EQ(d.item, QString::fromUtf16(c.item));
        EXPECT_EQ(d.quantity, QString::fromUtf16(c.quantity));
        EXPECT_EQ(d.price, QString::fromUtf16(c.price));
    }

    const ItemDescription widget{QStringLiteral("Widget"), QStringLiteral("2"),
                                 QStringLiteral("10.00")};
    EXPECT_EQ(widget.toString(), QStringLiteral("Widget-2-10.00"));
    const ItemDescription back = ItemDescription::parse(widget.toString());
    EXPECT_EQ(back.item, widget.item);
    EXPECT_EQ(back.quantity, widget.quantity);
    EXPECT_EQ(back.price, widget.price);
    // Both separators are written even when the parts are empty.
    EXPECT_EQ(ItemDescription{}.toString(), QStringLiteral("--"));
    // These names contain hyphens and one of the numbers is missing. The last is written as
    // A-B-C--4.00 and must read back with no quantity and price 4.00, whereas Widget-2--10.00
    // above gives price -10.00 because a quantity stands before the doubled hyphen.
    for (const ItemDescription& item :
         {ItemDescription{"T-shirt", "2", "9.50"}, ItemDescription{"Re-key", "-1", ""},
          ItemDescription{"A-B-C", "", "4.00"}}) {
        const ItemDescription again = ItemDescription::parse(item.toString());
        EXPECT_EQ(again.item, item.item);
        EXPECT_EQ(again.quantity, item.quantity);
        EXPECT_EQ(again.price, item.price);
    }
}

TEST(TextTest, NamedTaxRateIsNameHyphenRate)
{
    struct Case {
        const char16_t* text;
        const char16_t *name, *rate;
    };
    // The name ends at the first hyphen and the rate at the next, so VAT-7-old loses its tail.
    // Without a hyphen the whole text is the name.
    const std::vector<Case> cases = {
        {u"Sales Tax-8.25", u"Sales Tax", u"8.25"},
        {u"Sales Tax-", u"Sales Tax", u""},
        {u"Exempt", u"Exempt", u""},
        {u"VAT-7-old", u"VAT", u"7"},
        {u"-5", u"", u"5"},
        {u"", u"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        const NamedTaxRate r = NamedTaxRate::parse(QString::fromUtf16(c.text));
        EXPECT_EQ(r.name, QString::fromUtf16(c.name));
        EXPECT_EQ(r.rate, QString::fromUtf16(c.rate));
    }
    // Each of these holds exactly one hyphen, so parsing loses nothing. The blanks around City and
    // 1.5 must survive as well, which rules out trimming either part.
    for (const char16_t* text : {u"Sales Tax-8.25", u"Sales Tax-", u"-5", u" City -  1.5 "}) {
        SCOPED_TRACE(QString::fromUtf16(text).toStdString());
        EXPECT_EQ(NamedTaxRate::parse(QString::fromUtf16(text)).toString(),
                  QString::fromUtf16(text));
    }
}

TEST(TextTest, PrintQueueItemIsDateReferenceDescription)
{
    const PrintQueueItem check = PrintQueueItem::parse(u"1/5/25;1001;Acme Supply");
    EXPECT_EQ(check.date, QStringLiteral("1/5/25"));
    EXPECT_EQ(check.reference, QStringLiteral("1001"));
    EXPECT_EQ(check.description, QStringLiteral("Acme Supply"));
    EXPECT_EQ(check.toString(), QStringLiteral("1/5/25;1001;Acme Supply"));

    // An item holding only a date is written back with both separators.
    const PrintQueueItem dateOnly = PrintQueueItem::parse(u"1/5/25");
    EXPECT_EQ(dateOnly.reference, QString());
    EXPECT_EQ(dateOnly.description, QString());
    EXPECT_EQ(dateOnly.toString(), QStringLiteral("1/5/25;;"));

    // A semicolon in the description stays in it, so the item reads back
    // whole (it used to be cut at the semicolon and lose the rest).
    const PrintQueueItem split = PrintQueueItem::parse(u"1/5/25;1002;Acme; Inc");
    EXPECT_EQ(split.description, QStringLiteral("Acme; Inc"));
    EXPECT_EQ(split.toString(), QStringLiteral("1/5/25;1002;Acme; Inc"));

    // An empty item still gets both separators.
    EXPECT_EQ(PrintQueueItem::parse(u"").toString(), QStringLiteral(";;"));
}
