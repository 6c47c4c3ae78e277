/*
 * Checks how a search text is matched with a journal row and how a search walks down a list. A
 * match depends on the field word, the cell it selects and the name of the visible journal
 * together. A search returns a row index, or -1 when nothing is left to find.
 */
#include "ledger/JournalFind.h"

#include <gtest/gtest.h>

using namespace vostan;

namespace {

// Cells are placed by position, so the ones before the job memo in column 10 have to be filled as
// well.
JournalRow row(const QString& description, const QString& ref = {}, const QString& job = {})
{
    QStringList cells{"3/5/21", description, ref, "601", "1.00", "", "Bank", "Rent", "", "", job};
    return JournalRow(cells);
}

} // namespace

TEST(JournalFindTest, MatchRulesByFieldWordAndVisibleJournal)
{
    struct Case {
        const char* description;
        const char* text;
        const char* field;
        const char* journal;
        bool match;
    };
    // In Sales, Retail, Folios and Purchases a description is compared by its part before the
    // hyphen: "Acme-1042" is found by "Acme" and not by its full text. Cash, General and PayJnl
    // compare the whole text. An unknown journal or field word gives no match, and "-lead" is cut
    // to nothing, so an empty search finds it.
    const Case cases[] = {
        {"Acme-1042", "Acme", "Description", "Sales", true},
        {"Acme-1042", "Acme-1042", "Description", "Sales", false},
        {"Acme-1042", "Acme", "Description", "retail", true},
        {"Acme-1042", "Acme", "Description", "Folios", true},
        {"Acme-1042", "Acme", "Description", "Purchases", true},
        {"Acme-1042", "Acme-1042", "Description", "Cash", true},
        {"Acme-1042", "Acme", "Description", "Cash", false},
        {"Acme-1042", "Acme-1042", "Description", "General", true},
        {"Acme-1042", "Acme-1042", "Description", "PayJnl", true},
        {"Acme-1042", "Acme-1042", "Description", "Elsewhere", false},
        {"ACME", "acme", "description", "Cash", true},
        {"Acme Supply", "Acme", "Description", "Cash", false},
        {"Acme ", "Acme", "Description", "Cash", false},
        {"-lead", "", "Description", "Sales", true},
        {"", "", "Description", "Cash", true},
        {"Acme", "Acme", "Payee", "Cash", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(findMatches(row(QString::fromLatin1(c.description)), QString::fromLatin1(c.text),
                              QString::fromLatin1(c.field), QString::fromLatin1(c.journal)),
                  c.match)
            << c.description << " / " << c.text << " / " << c.field << " / " << c.journal;
}

TEST(JournalFindTest, ReferenceAndJobMemoCompareTheirWholeCells)
{
    const JournalRow r = row("Acme", "INV-7", "job 12");
    EXPECT_TRUE(findMatches(r, u"inv-7", u"Reference", u"Cash"));
    // The cut at the hyphen is for descriptions only: even in Sales, "INV" does not find "INV-7".
    EXPECT_FALSE(findMatches(r, u"INV", u"Reference", u"Sales"));
    EXPECT_TRUE(findMatches(r, u"JOB 12", u"JobMemo", u"Cash"));
    EXPECT_FALSE(findMatches(r, u"job", u"JobMemo", u"Cash"));
}

TEST(JournalFindTest, FindRowStartsWhereItIsTold)
{
    const std::vector<JournalRow> rows{row("a"), row("x"), row("a"), row("b")};
    EXPECT_EQ(findRow(rows, u"a", u"Description", u"Cash", 0), 0);
    // The start row is itself searched, so going on after a hit at 0 means passing 1.
    EXPECT_EQ(findRow(rows, u"a", u"Description", u"Cash", 1), 2);
    EXPECT_EQ(findRow(rows, u"a", u"Description", u"Cash", 3), -1);
    // Four is one past the last row, the start that follows a hit in the last row; it has to give
    // -1 and not read beyond the list.
    EXPECT_EQ(findRow(rows, u"a", u"Description", u"Cash", 4), -1);
    EXPECT_EQ(findRow({}, u"a", u"Description", u"Cash", 0), -1);
    EXPECT_EQ(notFoundMessage("Acme"), "Acme was not found.");
    EXPECT_EQ(noMoreFoundMessage("Acme"), "No more transactions that match Acme were found.");
}
