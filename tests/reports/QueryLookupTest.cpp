// The look-ups of the query dialog: the match-text check of each field, the
// journal words of the "Journal" choice, the rows offered while typing and
// the Query button's rule.
#include "reports/QueryLookup.h"
#include "core/Dates.h"
#include "core/Journal.h"
#include "support/BooksDoor.h"

#include <gtest/gtest.h>

using namespace vostan;

namespace {

void add(LedgerData& data, JournalKind kind, const QString& description, const QString& word,
         const QString& job = QString())
{
    QStringList cells(13);
    cells[Col::Date] = QStringLiteral("1/5/25");
    cells[Col::Description] = description;
    cells[Col::Ref] = QStringLiteral("1");
    cells[Col::Acct] = QStringLiteral("601");
    cells[Col::Jnl] = word;
    cells[Col::Seconds] = secondsText(QDate(2025, 1, 5));
    cells[Col::JobNumber] = job;
    data.journal(kind).appendRow(test::booksKey(), JournalRow(cells));
}

class QueryLookupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        add(data, JournalKind::Cash, "Office Supplies", "Bank", "M-7");
        add(data, JournalKind::Sales, "Widget-2-10.00", "Sales", "J-9");
        add(data, JournalKind::General, "Rent-May", "General");
        add(data, JournalKind::General, "Accrual", "Adjusting");
        add(data, JournalKind::General, "Again", "general");
        add(data, JournalKind::General, "Till", "Cash");
        add(data, JournalKind::Purchases, "Paper-10-1.00", "Purchases", "Job4-a");
        data.PayJnl.rows(test::booksKey()).append(QStringList{"1/31/25", "Evans"});
        data.Chart.AccountChart.rows(test::booksKey()) = {{"101", "Cash in Bank", false, {}},
                                                          {"101-1", "Petty Cash", false, {}},
                                                          {"1st", "1st National", false, {}},
                                                          {"601", "Rent", false, {}}};
    }
    MatchCheck check(QueryChoice choice, const QString& text, const QString& shown = "Cash")
    {
        return checkMatchText({&data, shown}, choice, text);
    }
    LedgerData data;
};

} // namespace

TEST_F(QueryLookupTest, MatchTextIsLookedUpInTheChosenField)
{
    using C = QueryChoice;
    struct Case {
        C choice;
        QString shown;
        QString text;
        QString queryText;
    };
    const Case cases[] = {
        // Descriptions of the journal shown, whole or before the hyphen;
        // the text comes back as typed.
        {C::Description, "Cash", "OFFICE supplies", "OFFICE supplies"},
        {C::Description, "Sales", "widget", "widget"},
        {C::Description, "Sales", "Widget-2-10.00", ""},
        {C::Description, "General", "Rent-May", "Rent-May"},
        {C::Description, "General", "Rent", ""},
        {C::Description, "General", "Office Supplies", ""}, // only in another journal
        {C::Description, "PayJnl", "evans", "evans"},
        {C::Description, "Nowhere", "Office Supplies", ""},
        // Accounts: titles give the number, numbers are compared whole.
        {C::Account, "", "cash in bank", "101"},
        {C::Account, "", "101", "101"},
        {C::Account, "", "10", ""},
        {C::Account, "", "1st National", ""}, // a title that reads as a number
        // Journal words: fixed words and the general journal's.
        {C::Journal, "", "bank", "bank"},
        {C::Journal, "", "Adjusting", "Adjusting"},
        {C::Journal, "", "Retail", ""},
        // Memos and job numbers of the bank and purchase journals only.
        {C::JobMemo, "", "m-7", "m-7"},
        {C::JobMemo, "", "Job4-a", "Job4-a"},
        {C::JobMemo, "", "J-9", ""},
        {C::AccountDetail, "", "Rent", ""},
        {C::None, "", "Rent", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(check(c.choice, c.text, c.shown).queryText, c.queryText)
            << c.text.toStdString() << " in " << c.shown.toStdString();
}

TEST_F(QueryLookupTest, AccountTitlesAndJournalWordsAreWrittenBack)
{
    EXPECT_EQ(check(QueryChoice::Account, "cash in bank").comboText, QString("101"));
    EXPECT_FALSE(check(QueryChoice::Account, "101").comboText.has_value());
    // A word is written back whether or not it was found.
    EXPECT_EQ(check(QueryChoice::Journal, "bank").comboText, QString("bank"));
    EXPECT_EQ(check(QueryChoice::Journal, "Nope").comboText, QString("Nope"));
    EXPECT_FALSE(check(QueryChoice::Description, "Office Supplies").comboText.has_value());
}

TEST(QueryButtonRule, FoundTextAndBothDatesWhileTheRangeIsOn)
{
    EXPECT_FALSE(matchVerdict("", false, "", ""));
    EXPECT_TRUE(matchVerdict("Rent", false, "", ""));
    EXPECT_FALSE(matchVerdict("Rent", true, "1/1/25", ""));
    // The dates are not read as dates here.
    EXPECT_TRUE(matchVerdict("Rent", true, "soon", "later"));
}

TEST(QueryButtonRule, RangeBoxVerdictFollowsItsTable)
{
    using C = QueryChoice;
    struct Case {
        C choice;
        const char* text;
        bool on;
        const char* from;
        const char* to;
        bool enabled;
    };
    const Case cases[] = {
        // Account Detail needs no match text.
        {C::AccountDetail, "", true, "1/1/25", "1/31/25", true},
        {C::AccountDetail, "", true, "", "1/31/25", false},
        {C::AccountDetail, "", false, "", "", true},
        // Every match-text field needs some text; blanks count as text.
        {C::Description, "Rent", true, "a", "b", true},
        {C::Account, "101", true, "1/1/25", "", false},
        {C::Journal, "Bank", false, "", "", true},
        {C::JobMemo, " ", false, "", "", true},
        {C::Description, "", true, "1/1/25", "1/31/25", false},
        {C::JobMemo, "", false, "", "", false},
        // No choice yet.
        {C::None, "Rent", true, "1/1/25", "1/31/25", false},
        {C::None, "", false, "", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rangeVerdict(c.choice, c.text, c.on, c.from, c.to), c.enabled)
            << static_cast<int>(c.choice) << " '" << c.text << "' " << c.on;
}

TEST(QueryJournalWords, JournalChoiceListFollowsItsTable)
{
    // The "Journal" choice's list: "Bank", "Sales", the general journal's
    // distinct words beginning with nameChars (first spelling met, empty ones
    // and the two leading words left out), then "Purchases", "Cash",
    // "Folios" without a duplicate test.
    struct Case {
        QStringList generalWords;
        QString nameChars;
        QStringList list;
    };
    const QStringList fixedTail{"Purchases", "Cash", "Folios"};
    const Case cases[] = {
        {{}, "", QStringList{"Bank", "Sales"} + fixedTail},
        {{"General", "Adjusting", "general", "Cash"},
         "",
         QStringList{"Bank", "Sales", "General", "Adjusting", "Cash"} + fixedTail},
        {{"General", "Adjusting", "ADJUSTING entries"},
         "ad",
         QStringList{"Bank", "Sales", "Adjusting", "ADJUSTING entries"} + fixedTail},
        {{"bank", "SALES", "Payroll", ""}, "", QStringList{"Bank", "Sales", "Payroll"} + fixedTail},
        {{"Payroll", "Trial Balance"},
         "t",
         QStringList{"Bank", "Sales", "Trial Balance"} + fixedTail},
        {{"Payroll"}, "payroll entries", QStringList{"Bank", "Sales"} + fixedTail},
    };
    for (const Case& c : cases) {
        LedgerData data;
        for (const QString& word : c.generalWords)
            add(data, JournalKind::General, "Entry", word);
        EXPECT_EQ(journalWordList(data, c.nameChars), c.list)
            << c.generalWords.join('|').toStdString() << " / " << c.nameChars.toStdString();
    }
}

TEST_F(QueryLookupTest, CompletionOffersTheValuesBeginningWithTheText)
{
    add(data, JournalKind::Sales, "Widget-1-9.00", "Sales");
    add(data, JournalKind::Sales, "WIDGET", "Sales");
    add(data, JournalKind::Cash, "Office Rent", "Bank", "Job4");
    add(data, JournalKind::Cash, "", "Bank");
    using C = QueryChoice;
    EXPECT_EQ(completionRows({&data, "Sales"}, C::Description, "wid"), QStringList{"Widget"});
    EXPECT_EQ(completionRows({&data, "Cash"}, C::Description, "Off"),
              QStringList({"Office Rent", "Office Supplies"}));
    EXPECT_EQ(completionRows({&data, "Folios"}, C::Description, "W"), QStringList());
    // Accounts are matched by number and offered by title.
    EXPECT_EQ(completionRows({&data, ""}, C::Account, "10"),
              QStringList({"Cash in Bank", "Petty Cash"}));
    // Job numbers of purchases are offered before their hyphen.
    EXPECT_EQ(completionRows({&data, ""}, C::JobMemo, "Job"), QStringList{"Job4"});
    // Journal words are all offered whatever has been typed.
    EXPECT_EQ(completionRows({&data, ""}, C::Journal, "zz")->size(), 8);
    EXPECT_FALSE(completionRows({&data, ""}, C::AccountDetail, "W").has_value());
    EXPECT_FALSE(completionRows({&data, ""}, C::None, "W").has_value());
}

TEST(QueryCapitalise, OnlyTheFirstCharacterIsRaised)
{
    EXPECT_EQ(capitaliseFirst("office rent"), "Office rent");
    EXPECT_EQ(capitaliseFirst(""), "");
    EXPECT_EQ(capitaliseFirst("4x"), "4x");
}
