// The line dialog's rules without the dialog: amounts, the quantity in an
// item description, and the look-ups over the chart and the General journal.
#include "core/Numbers.h"
#include "entry/LineAmounts.h"
#include "support/BooksDoor.h"

#include <gtest/gtest.h>
#include <memory>

using namespace vostan;

namespace {

// Six accounts in number order, built anew on each call. Tests below quote row positions, such as
// 3 for Sales and 5 for the second Supplies, so a row added in the middle shifts their expected
// values.
QList<ChartRow> chart()
{
    QList<ChartRow> rows;
    for (const auto& [number, title] :
         std::vector<std::pair<QString, QString>>{{"101", "Cash"},
                                                  {"101-1", "Petty Cash"},
                                                  {"110", "Receivables"},
                                                  {"401", "Sales"},
                                                  {"601", "Supplies"},
                                                  {"701", "Supplies"}})
        rows.append(ChartRow{number, title, false, QString()});
    return rows;
}

// A journal row with just the three cells that the description look-ups are tested on; the other
// ten stay blank.
JournalRow posted(const QString& description, const QString& account, const QString& title)
{
    QStringList cells(13);
    cells[Col::Description] = description;
    cells[Col::Acct] = account;
    cells[Col::Title] = title;
    return JournalRow(cells);
}

} // namespace

TEST(GenLineRules, AmountsAreKeptWithTwoDecimals)
{
    const std::vector<std::pair<QString, QString>> cases{
        {"100", "100.00"},
        {"1234.567", "1234.57"},
        {"-25", "-25.00"},
        // Text that is no amount stays as typed, for the Add button to refuse.
        {"abc", "abc"},
        {"0", "0.00"},
        {"", ""},
        {"1234.5", "1234.50"},
        // Grouped and bracketed amounts read as the locale reads them.
        {"1,234.50", "1234.50"},
        {"(12.50)", "-12.50"},
        {"12abc", "12abc"}};
    // Text with a readable start is not cut down to it: "12abc" stays whole and does not become
    // 12.00. A blank stays blank, while a typed 0 becomes 0.00.
    for (const auto& [typed, kept] : cases)
        EXPECT_EQ(lineAmountText(typed), kept) << typed.toStdString();
}

TEST(GenLineRules, LineWhoseAmountDoesNotReadIsRefusedNamingTheField)
{
    // An empty result means no objection. Two blank amounts pass here, since the missing amount is
    // the concern of lineComplete.
    EXPECT_EQ(lineAmountProblem("12.50", ""), "");
    EXPECT_EQ(lineAmountProblem("", ""), "");
    EXPECT_EQ(lineAmountProblem("abc", ""), unreadableAmountMessage("Debit", "abc"));
    // This text is a well-formed number, yet it is refused for its size, with the same message as
    // letters would get.
    EXPECT_EQ(lineAmountProblem("", "99999999999999.99"),
              unreadableAmountMessage("Credit", "99999999999999.99"));
}

// An amount on either side will do. Each refusal below leaves out one part of the first, complete
// line, so a failure points at the part that was not checked.
TEST(GenLineRules, LineIsCompleteWithDescriptionAccountTitleAndOneAmount)
{
    EXPECT_TRUE(lineComplete("Rent", "620", "Rent Expense", "10", ""));
    EXPECT_TRUE(lineComplete("Rent", "620", "Rent Expense", "", "10"));
    EXPECT_FALSE(lineComplete("Rent", "620", "Rent Expense", "", ""));
    EXPECT_FALSE(lineComplete("", "620", "Rent Expense", "10", ""));
    EXPECT_FALSE(lineComplete("Rent", "", "Rent Expense", "10", ""));
    EXPECT_FALSE(lineComplete("Rent", "620", "", "10", ""));
}

TEST(GenLineRules, QuantityMakesAnItemDescription)
{
    struct Case {
        QString description, credit, quantity, expected;
    };
    // The last number is the credit divided by the quantity, to two decimals: 30 / 4 = 7.50, 10 /
    // 3 = 3.33, and a blank credit counts as 0. The quantity shows one decimal at least and two
    // when needed, so 4 becomes 4.0 and 0.25 stays. An earlier quantity in the description is
    // kept, and the new one goes behind it.
    const std::vector<Case> cases{
        // Mended: the quantity is written as the price list writes it
        // ("####0.0#"), so 2.5 no longer reads as 3.
        {"Widget", "30", "4", "Widget-4.0-7.50"},
        {"Widget", "10", "3", "Widget-3.0-3.33"},
        {"Widget", "", "2", "Widget-2.0-0.00"},
        {"Widget-4.0-7.50", "30", "2", "Widget-4.0-7.50-2.0-15.00"},
        {"Cloth", "10", "2.5", "Cloth-2.5-4.00"},
        {"Cloth", "10", "0.25", "Cloth-0.25-40.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(quantityDescription(c.description, c.credit, c.quantity).value_or("none"),
                  c.expected)
            << c.quantity.toStdString();
}

// Mended: a quantity of zero divided the amount by zero.
TEST(GenLineRules, QuantityOfZeroOrLessIsRefused)
{
    for (const char* quantity : {"0", "-2", "none"}) {
        // Declared inside the loop, so each quantity has to supply its own message and can't pass
        // on the previous one's.
        QString refusal;
        EXPECT_FALSE(quantityDescription("Widget", "30", quantity, &refusal)) << quantity;
        EXPECT_FALSE(refusal.isEmpty());
    }
}

TEST(GenLineRules, TypedNumberListsTitlesAndTheLastMatchDecidesTheTitle)
{
    // The title has three states. No value means that no account number begins with the typed
    // text, so the title is left alone; an empty one blanks it; a text replaces it.
    struct Case {
        QString typed;
        QStringList list;
        std::optional<QString> title;
    };
    // The title is given when the last number beginning with the typed text equals it. For "101"
    // the last is 101-1, so the title is blank; for "110" it is 110 itself. For "6" the one match,
    // 601, is longer than what was typed, so its title is listed but not yet taken.
    const std::vector<Case> cases{
        {"1", {"1", "Cash", "Petty Cash", "Receivables"}, QString()},
        {"110", {"110", "Receivables"}, QString("Receivables")},
        {"101", {"101", "Cash", "Petty Cash"}, QString()},
        {"5", {"5"}, std::nullopt},
        {"6", {"6", "Supplies"}, QString("")},
        {"601", {"601", "Supplies"}, QString("Supplies")},
    };
    for (const Case& c : cases) {
        const AccountCompletion choices = completeAccountNumber(chart(), c.typed);
        EXPECT_EQ(choices.entries, c.list) << c.typed.toStdString();
        EXPECT_EQ(choices.title, c.title) << c.typed.toStdString();
    }
}

// Both look-ups return a row position, or -1 for none, and ignore case. lastAccountTitled wants
// the whole title and takes the last row; titleCompletion wants its beginning and takes the first.
// Empty text must give -1, since every title begins with it and row 0 would otherwise be proposed.
TEST(GenLineRules, TitlesFindTheirAccounts)
{
    EXPECT_EQ(lastAccountTitled(chart(), "cash"), 0);
    EXPECT_EQ(lastAccountTitled(chart(), "Supplies"), 5); // the last row with the title
    EXPECT_EQ(lastAccountTitled(chart(), "Rent"), -1);
    EXPECT_EQ(titleCompletion(chart(), "s"), 3);  // Sales
    EXPECT_EQ(titleCompletion(chart(), "su"), 4); // Supplies, the first one
    EXPECT_EQ(titleCompletion(chart(), "sux"), -1);
    EXPECT_EQ(titleCompletion(chart(), ""), -1);
    EXPECT_EQ(titleCompletion({}, "s"), -1);
    EXPECT_TRUE(readsAsAccountNumber("101-1"));
    EXPECT_TRUE(readsAsAccountNumber("6"));
    EXPECT_FALSE(readsAsAccountNumber("cash"));
    EXPECT_FALSE(readsAsAccountNumber(""));
}

TEST(GenLineRules, DescriptionsComeFromTheGeneralJournal)
{
    JournalModel general(JournalKind::General);
    general.appendRow(test::booksKey(), posted("Rent", "620", "Rent Expense"));
    general.appendRow(test::booksKey(), posted("Rent Deposit", "140", "Deposits"));
    general.appendRow(test::booksKey(), posted("Repairs", "630", "Repairs"));
    general.appendRow(test::booksKey(), posted("rent", "625", "Office Rent"));
    // A line without a description must not become a choice, nor may empty text find its account
    // 999.
    general.appendRow(test::booksKey(), posted("", "999", "Nothing"));
    EXPECT_EQ(descriptionChoices(general, "R"), QStringList({"Rent", "Rent Deposit", "Repairs"}));
    EXPECT_EQ(descriptionChoices(general, "x"), QStringList());
    const std::optional<PostedAccount> rent = postedAccount(general, "Rent");
    ASSERT_TRUE(rent);
    EXPECT_EQ(rent->account, "625"); // the bottom-most row
    EXPECT_EQ(rent->title, "Office Rent");
    // The trailing space counts: the text is compared as it stands, apart from case.
    EXPECT_FALSE(postedAccount(general, "Rent "));
    EXPECT_FALSE(postedAccount(general, ""));
    EXPECT_EQ(capitalized("r"), "R");
    EXPECT_EQ(capitalized("rent deposit"), "Rent deposit");
}

TEST(GenLineRules, DescriptionLookUpsSeeTheJournalAsItIsNow)
{
    // The look-ups keep an index of the journal between keystrokes; every
    // change made elsewhere must count at the next one.
    JournalModel general(JournalKind::General);
    general.appendRow(test::booksKey(), posted("Rent", "620", "Rent Expense"));
    general.appendRow(test::booksKey(), posted("Repairs", "630", "Repairs"));
    // This first look-up comes before the changes, so that an index can already exist when they
    // are made. Without it the later checks could pass on an index built fresh.
    EXPECT_EQ(descriptionChoices(general, "Re"), QStringList({"Rent", "Repairs"}));
    EXPECT_EQ(postedAccount(general, "rent")->account, "620");

    general.appendRow(test::booksKey(), posted("Rent", "625", "Office Rent")); // posted
    EXPECT_EQ(postedAccount(general, "Rent")->account, "625");
    // Inserting at the top moves the others down by one: Refund 0, Rent/620 1, Repairs 2, Rent/625
    // 3. The row numbers used in the next steps follow from this.
    general.insertRow(test::booksKey(), 0,
                      posted("Refund", "410", "Sales")); // replaced entry put back
    EXPECT_EQ(descriptionChoices(general, "Re"), QStringList({"Refund", "Rent", "Repairs"}));
    EXPECT_EQ(postedAccount(general, "Rent")->account, "625");

    general.removeRowAt(test::booksKey(), 3); // the later Rent row
    EXPECT_EQ(postedAccount(general, "Rent")->account, "620");
    general.setCell(test::booksKey(), 2, Col::Description,
                    QStringLiteral("Paint")); // Repairs rewritten
    EXPECT_EQ(descriptionChoices(general, "Re"), QStringList({"Refund", "Rent"}));
    EXPECT_FALSE(postedAccount(general, "Repairs"));
    EXPECT_EQ(postedAccount(general, "paint")->account, "630");
    general.appendRow(test::booksKey(), posted("rent", "699", "Rent Due"));
    EXPECT_EQ(postedAccount(general, "Rent")->account, "699");
    // Old row 3 goes to the top, giving rent/699, Refund, Rent/620, Paint. No cell has changed,
    // but the bottom-most Rent is now the one on 620, so a change of order alone must count.
    general.reorderRows(test::booksKey(), {3, 0, 1, 2}); // sorted in the main window
    EXPECT_EQ(postedAccount(general, "Rent")->account, "620");

    std::vector<JournalRow> loaded{posted("Wages", "510", "Wages")}; // another ledger
    general.resetRows(test::booksKey(), std::move(loaded));
    EXPECT_EQ(descriptionChoices(general, "Re"), QStringList());
    EXPECT_EQ(descriptionChoices(general, "w"), QStringList({"Wages"}));

    // A journal made where the old one stood starts with its own rows.
    auto other = std::make_unique<JournalModel>(JournalKind::General);
    other->appendRow(test::booksKey(), posted("Rent", "620", "Rent Expense"));
    EXPECT_EQ(descriptionChoices(*other, "R"), QStringList({"Rent"}));
    // The old journal is destroyed before the next is made, so the new one may get the same
    // address. An index recognised by address alone would then still offer Rent.
    other.reset();
    auto again = std::make_unique<JournalModel>(JournalKind::General);
    again->appendRow(test::booksKey(), posted("Toll", "640", "Travel"));
    EXPECT_EQ(descriptionChoices(*again, "R"), QStringList());
    EXPECT_EQ(descriptionChoices(*again, "T"), QStringList({"Toll"}));
}
