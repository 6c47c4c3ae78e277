// The record logic of a general entry: rows, balance, checks, posting,
// replacing and deleting by the entry's key, remembered descriptions and the
// header's proposals.
#include "core/Dates.h"
#include "entry/GeneralPosting.h"
#include "support/BooksDoor.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace vostan;

namespace {

// A journal row from the texts given, with the title and seconds cells left blank. The word goes
// into the Jnl column and, with date and reference, forms the key by which the tests find an
// entry.
JournalRow posted(const QString& date, const QString& description, const QString& ref,
                  const QString& account, const QString& debit, const QString& credit,
                  const QString& word, const QString& job = {})
{
    QStringList cells(13);
    cells[Col::Date] = date;
    cells[Col::Description] = description;
    cells[Col::Ref] = ref;
    cells[Col::Acct] = account;
    cells[Col::Debit] = debit;
    cells[Col::Credit] = credit;
    cells[Col::Jnl] = word;
    cells[Col::JobNumber] = job;
    return JournalRow(cells);
}

// A form with job J7 and, unless lines are given, a balanced pair: Rent 100.00 in debit, Cash
// 100.00 in credit. Both lines are described as Rent, so a posted entry shows up as two "Rent"
// rows in the lists of descriptions.
GeneralForm entry(const QString& date, const QString& ref, const QString& word,
                  QList<GeneralLine> lines = {{"Rent", "620", "100.00", "", "Rent Expense"},
                                              {"Rent", "101", "", "100.00", "Cash"}})
{
    return {date, ref, word, "J7", lines};
}

// Descriptions of a journal's rows, top to bottom.
QStringList descriptions(const JournalModel& journal)
{
    QStringList list;
    for (const JournalRow& row : journal.rows())
        list << row.cell(Col::Description);
    return list;
}

// Three empty journals without a window. The test framework builds a new fixture for each test, so
// no rows carry over.
class GenPostingTest : public ::testing::Test {
protected:
    JournalModel general{JournalKind::General};
    JournalModel sales{JournalKind::Sales};
    JournalModel purchases{JournalKind::Purchases};
};

} // namespace

TEST(GenPostingRows, EachLineBecomesOneRowWithTheJobOnlyOnIncomeAndExpenseAccounts)
{
    struct Case {
        QString account;
        bool carriesJob;
    };
    // The first character decides, not the length: 4010, 601 and 9000 carry the job, while 1010,
    // 2100 and 3000 do not. X40 has its 4 in second place and carries none, and neither does a
    // blank account.
    const std::vector<Case> cases{{"4010", true},  {"9000", true},  {"601", true},  {"1010", false},
                                  {"2100", false}, {"3000", false}, {"X40", false}, {"", false}};
    const GeneralForm form = entry("3/1/22", "12", "general");
    for (const Case& c : cases) {
        const JournalRow row =
            postedRow(form, {"Widget", c.account, "", "25.00", "Title"}, JournalKind::General);
        SCOPED_TRACE(c.account.toStdString());
        EXPECT_EQ(row.cell(Col::JobNumber), c.carriesJob ? "J7" : "");
        EXPECT_EQ(row.cell(Col::Date), "3/1/22");
        EXPECT_EQ(row.cell(Col::Description), "Widget");
        EXPECT_EQ(row.cell(Col::Ref), "12");
        EXPECT_EQ(row.cell(Col::Acct), c.account);
        EXPECT_EQ(row.cell(Col::Debit), ""); // a blank amount stays blank
        EXPECT_EQ(row.cell(Col::Credit), "25.00");
        EXPECT_EQ(row.cell(Col::Jnl), "general"); // the word as typed
        EXPECT_EQ(row.cell(Col::Title), "Title");
        // The seconds cell is derived from the form's date text, here read as 1 March 2022.
        EXPECT_EQ(row.cell(Col::Seconds), secondsText(QDate(2022, 3, 1)));
        EXPECT_FALSE(row.mark());
    }
    // A row for the Sales journal is one cell longer than the thirteen of the General rows above.
    // The journal kind passed in sets the length, not the word on the form, which is "general"
    // here.
    EXPECT_EQ(postedRow(form, {}, JournalKind::Sales).cellCount(), 14);
}

// Case doesn't matter but the text must otherwise match, so a trailing space already sends the
// entry to the General journal. So does "Purchases", which has a journal of its own.
TEST(GenPostingRows, OnlyTheWordSalesPostsToTheSalesJournal)
{
    for (const char* word : {"Sales", "sales", "SALES"})
        EXPECT_EQ(targetJournal(word), JournalKind::Sales) << word;
    for (const char* word : {"Sales ", "Purchases", "Bank", "General", ""})
        EXPECT_EQ(targetJournal(word), JournalKind::General) << word;
}

TEST(GenPostingBalance, BalanceTextFollowsDebitsLessCredits)
{
    struct Case {
        QList<GeneralLine> lines;
        QString balance;
    };
    // A surplus of credits goes into brackets, and a negative debit counts as one. The sums are
    // binary fractions: 0.30 - 0.10 - 0.20 ends just below zero and shows as (0.00), while 0.10 +
    // 0.20 - 0.30 ends just above and shows as 0.00. An amount that doesn't read, "lots", counts
    // as nothing.
    const std::vector<Case> cases{
        {{}, "0.00"},
        {{{"a", "1", "100.00", "", "t"}, {"b", "2", "", "100.00", "t"}}, "0.00"},
        {{{"a", "1", "250.00", "", "t"}}, "250.00"},
        {{{"a", "1", "", "250.00", "t"}}, "(250.00)"},
        {{{"a", "1", "-12.5", "", "t"}}, "(12.50)"},
        // A sum a hair below zero still reads as balanced.
        {{{"a", "1", "0.30", "", "t"}, {"b", "1", "", "0.10", "t"}, {"c", "1", "", "0.20", "t"}},
         "(0.00)"},
        {{{"a", "1", "0.10", "", "t"}, {"b", "1", "0.20", "", "t"}, {"c", "1", "", "0.30", "t"}},
         "0.00"},
        {{{"a", "1", "lots", "", "t"}, {"b", "1", "", "5", "t"}}, "(5.00)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(balanceText(c.lines), c.balance) << c.balance.toStdString();
}

TEST(GenPostingBalance, PostAndPrintNeedTheHeaderAndABalanceOfZero)
{
    struct Case {
        QString date, ref, word, balance;
        bool post, print;
    };
    // Both spellings of zero have to pass, because balanceText can give (0.00) for a balanced
    // entry. Each of the three header fields is left blank once to show that it is required.
    const std::vector<Case> cases{
        {"3/1/22", "12", "General", "0.00", true, true},
        {"3/1/22", "12", "General", "(0.00)", true, true},
        {"3/1/22", "12", "", "0.00", false, false},
        {"3/1/22", "", "General", "0.00", false, false},
        {"", "12", "General", "0.00", false, false},
        {"3/1/22", "12", "General", "40.00", false, false},
        {"3/1/22", "12", "General", "(40.00)", false, false},
        // A date that is no date leaves Post on: pressed, it refuses with a
        // message (DateThatIsNoDateIsRefused) rather than staying off unexplained.
        {"someday", "12", "General", "0.00", true, true},
        {" ", "12", "General", "0.00", true, true},
    };
    for (const Case& c : cases) {
        // The form has no lines here, and the balance is handed over as text. The buttons
        // therefore depend on the header and that text, not on a sum made again from the lines.
        GeneralForm form{c.date, c.ref, c.word, "", {}};
        const EntryButtons buttons = entryButtons(form, c.balance);
        SCOPED_TRACE((c.date + "|" + c.ref + "|" + c.word + "|" + c.balance).toStdString());
        EXPECT_EQ(buttons.post, c.post);
        EXPECT_EQ(buttons.print, c.print);
    }
}

TEST_F(GenPostingTest, NewEntryIsAppendedAtTheEndWithoutAQuestion)
{
    general.appendRow(test::booksKey(),
                      posted("3/1/22", "Old", "12", "601", "5.00", "", "Adjusting"));
    // No loaded key marks a new entry. planPosting only reads the journals and says whether to
    // refuse or to ask; postEntry makes the change. Its last argument is false where no question
    // was due and true where the user would have agreed to replace.
    const PostRequest request{entry("3/1/22", "12", "General"), std::nullopt};
    const PostPlan plan = planPosting(general, sales, request);
    EXPECT_TRUE(plan.refusal.isEmpty());
    EXPECT_FALSE(plan.askDuplicate); // same date and reference, another word
    const PostResult result = postEntry(test::booksKey(), general, sales, request, false);
    EXPECT_EQ(descriptions(general), QStringList({"Old", "Rent", "Rent"}));
    // The write index is the row just past the last one written: one old row plus two new ones
    // gives 3.
    EXPECT_EQ(result.writeIndex, 3);
    EXPECT_FALSE(result.replaced);
}

// The two old rows stand at 1 and 3 with another entry between them, and their words differ from
// the form's in case alone. With both gone, the place of the last is row 2, after Between, so the
// new rows take 2 and 3 and the write index is 4.
TEST_F(GenPostingTest, SameKeyAsksAndOkReplacesWhereTheLastOldRowStood)
{
    general.appendRow(test::booksKey(), posted("3/1/22", "Top", "1", "601", "5.00", "", "General"));
    general.appendRow(test::booksKey(),
                      posted("3/1/22", "Old A", "12", "601", "9.00", "", "general"));
    general.appendRow(test::booksKey(),
                      posted("3/2/22", "Between", "13", "601", "9.00", "", "General"));
    general.appendRow(test::booksKey(),
                      posted("3/1/22", "Old B", "12", "101", "", "9.00", "GENERAL"));
    general.appendRow(test::booksKey(),
                      posted("3/5/22", "Bottom", "14", "601", "9.00", "", "General"));
    const PostRequest request{entry("3/1/22", "12", "General"), std::nullopt};
    EXPECT_TRUE(planPosting(general, sales, request).askDuplicate);

    const PostResult result = postEntry(test::booksKey(), general, sales, request, true);
    EXPECT_EQ(descriptions(general), QStringList({"Top", "Between", "Rent", "Rent", "Bottom"}));
    EXPECT_TRUE(result.replaced);
    EXPECT_EQ(result.writeIndex, 4);
}

// The same day written with leading zeros is another key: dates are compared as text. Reading them
// as dates here would make the question appear for entries that replacing and deleting treat as
// separate.
TEST_F(GenPostingTest, DatesAreKeysAsWritten)
{
    general.appendRow(test::booksKey(),
                      posted("03/01/22", "Old", "12", "601", "5.00", "", "General"));
    const PostRequest request{entry("3/1/22", "12", "General"), std::nullopt};
    EXPECT_FALSE(planPosting(general, sales, request).askDuplicate);
}

// Mended: the Sales journal's removal used to ignore the journal word and
// took rows of other entries with the same date and reference.
TEST_F(GenPostingTest, SalesReplacementTakesOnlyRowsOfTheWholeKey)
{
    // This row shares date and reference with the new entry but has the word Folios, so it must
    // survive. The two old sales at rows 1 and 2 go, whatever their case, and the new rows take
    // their place ahead of Later.
    sales.appendRow(test::booksKey(),
                    posted("3/1/22", "Invoice line", "12", "410", "", "50.00", "Folios"));
    sales.appendRow(test::booksKey(),
                    posted("3/1/22", "Old sale", "12", "410", "", "50.00", "Sales"));
    sales.appendRow(test::booksKey(),
                    posted("3/1/22", "Old sale", "12", "120", "50.00", "", "sales"));
    sales.appendRow(test::booksKey(), posted("3/9/22", "Later", "13", "120", "50.00", "", "Sales"));
    const PostRequest request{entry("3/1/22", "12", "Sales"), std::nullopt};
    EXPECT_TRUE(planPosting(general, sales, request).askDuplicate);
    const PostResult result = postEntry(test::booksKey(), general, sales, request, true);
    EXPECT_EQ(result.target, JournalKind::Sales);
    EXPECT_EQ(descriptions(sales), QStringList({"Invoice line", "Rent", "Rent", "Later"}));
    EXPECT_EQ(general.rowCount(), 0);
}

// Mended: Replace used to find its rows by the header as edited; it acts on
// the key the entry was loaded with.
TEST_F(GenPostingTest, ReplaceRemovesTheLoadedEntryEvenWhenTheHeaderChanged)
{
    general.appendRow(test::booksKey(),
                      posted("3/1/22", "First", "11", "601", "5.00", "", "General"));
    general.appendRow(test::booksKey(),
                      posted("3/1/22", "Old", "12", "601", "5.00", "", "General"));
    general.appendRow(test::booksKey(),
                      posted("3/1/22", "Old", "12", "101", "", "5.00", "General"));
    general.appendRow(test::booksKey(),
                      posted("3/3/22", "Last", "13", "601", "5.00", "", "General"));
    // The second part of the request is the key the entry was loaded with, and it finds the rows
    // to remove. The form differs from it in date, reference and word. No row has the new key, so
    // there is nothing to ask about.
    PostRequest request{entry("3/2/22", "12B", "Adjusting"), EntryKey{"3/1/22", "12", "General"}};
    const PostPlan plan = planPosting(general, sales, request);
    EXPECT_TRUE(plan.refusal.isEmpty());
    EXPECT_FALSE(plan.askDuplicate);
    const PostResult result = postEntry(test::booksKey(), general, sales, request, false);
    EXPECT_EQ(descriptions(general), QStringList({"First", "Rent", "Rent", "Last"}));
    // The replacement stands in row 1, where the old entry was, and carries the edited reference.
    EXPECT_EQ(general.cell(1, Col::Ref), "12B");
    EXPECT_TRUE(result.replaced);
}

// Mended: a loaded entry that is gone was "replaced" by inserting the new
// rows at the top of the journal.
TEST_F(GenPostingTest, ReplaceRefusesWhenTheLoadedRowsAreGone)
{
    // Date and reference agree with the loaded key but the word does not, so this is another entry
    // and can't stand in for the missing one.
    general.appendRow(test::booksKey(),
                      posted("3/1/22", "Other", "12", "601", "5.00", "", "Adjusting"));
    const PostRequest request{entry("3/1/22", "12", "General"),
                              EntryKey{"3/1/22", "12", "General"}};
    const PostPlan plan = planPosting(general, sales, request);
    EXPECT_EQ(plan.refusal, entryGoneMessage());
    // Planning alone has changed nothing, so a caller that stops at the refusal leaves the journal
    // as it was.
    EXPECT_EQ(descriptions(general), QStringList({"Other"}));
}

// Mended: a replacement whose key was changed to another entry's used to
// merge the two entries under one key.
TEST_F(GenPostingTest, ReplaceOntoAnotherEntrysKeyAsksAndReplacesBoth)
{
    general.appendRow(test::booksKey(),
                      posted("3/1/22", "Loaded", "12", "601", "5.00", "", "General"));
    general.appendRow(test::booksKey(),
                      posted("3/4/22", "Middle", "13", "601", "5.00", "", "General"));
    general.appendRow(test::booksKey(),
                      posted("3/5/22", "Other", "14", "601", "5.00", "", "General"));
    general.appendRow(test::booksKey(),
                      posted("3/6/22", "Last", "15", "601", "5.00", "", "General"));
    // Two entries are affected: the loaded one at row 0 and the one at row 2 whose key the form
    // now bears. Agreeing removes both, and the new rows go where the lower of them stood, between
    // Middle and Last.
    const PostRequest request{entry("3/5/22", "14", "General"),
                              EntryKey{"3/1/22", "12", "General"}};
    EXPECT_TRUE(planPosting(general, sales, request).askDuplicate);
    postEntry(test::booksKey(), general, sales, request, true);
    EXPECT_EQ(descriptions(general), QStringList({"Middle", "Rent", "Rent", "Last"}));
    // Exactly the two new rows remain under the key. A third would mean that the other entry had
    // been merged into this one.
    EXPECT_EQ(entryRows(general, {"3/5/22", "14", "General"}).size(), 2);
}

// The word alone changes from General to Sales, and with it the journal. The loaded rows have to
// leave the General journal, or the entry would stand in both. In the Sales journal it replaces
// nothing, so it is added at the end.
TEST_F(GenPostingTest, ReplaceMovedToSalesRetiresTheGeneralRows)
{
    general.appendRow(test::booksKey(),
                      posted("3/1/22", "Loaded", "12", "601", "5.00", "", "General"));
    sales.appendRow(test::booksKey(), posted("3/1/22", "Sale", "77", "410", "", "5.00", "Sales"));
    const PostRequest request{entry("3/1/22", "12", "Sales"), EntryKey{"3/1/22", "12", "General"}};
    EXPECT_FALSE(planPosting(general, sales, request).askDuplicate);
    postEntry(test::booksKey(), general, sales, request, false);
    EXPECT_EQ(general.rowCount(), 0);
    EXPECT_EQ(descriptions(sales), QStringList({"Sale", "Rent", "Rent"}));
}

TEST_F(GenPostingTest, EntryWithoutLinesRemovesAndAddsNothingElse)
{
    general.appendRow(test::booksKey(),
                      posted("3/1/22", "Loaded", "12", "601", "5.00", "", "General"));
    // The empty list overrides the default pair of lines. Posting then amounts to removing the
    // loaded entry, and the journal ends up empty.
    const PostRequest request{entry("3/1/22", "12", "General", {}),
                              EntryKey{"3/1/22", "12", "General"}};
    postEntry(test::booksKey(), general, sales, request, false);
    EXPECT_EQ(general.rowCount(), 0);
}

TEST_F(GenPostingTest, DateThatIsNoDateIsRefused)
{
    // entryButtons leaves Post on for such a date, so this refusal is the point at which the entry
    // is stopped.
    const PostRequest request{entry("the first", "12", "General"), std::nullopt};
    EXPECT_EQ(planPosting(general, sales, request).refusal, badDateMessage());
}

TEST(GenPostingDescriptions, LinesRewriteOrAddRememberedDescriptions)
{
    // Each item is a description, a tab and an account, with a blank item first. "rent" matches
    // "Rent" and brings both its own spelling and the new account. Zoo comes twice in one entry
    // and ends as one item with the later account, 661.
    QStringList remembered{"", "Office\t640", "Rent\t610"};
    rememberDescriptions(remembered, {{"rent", "620", "1", "", "t"},
                                      {"Bank fee", "650", "1", "", "t"},
                                      {"Zoo", "660", "1", "", "t"},
                                      {"Zoo", "661", "", "1", "t"}});
    // The order ignores case: by character code the small "rent" would follow "Zoo". The blank
    // item keeps its place at the top.
    EXPECT_EQ(remembered,
              QStringList({"", "Bank fee\t650", "Office\t640", "rent\t620", "Zoo\t661"}));
}

// An entry that only rewrites remembered descriptions still sorts the list,
// so the pairs of imported bank lines, appended at the end, take their place.
TEST(GenPostingDescriptions, AnEntrySortsThePairsOfImportedLinesToo)
{
    // Acme stands behind Zinc, out of order. The entry adds no new description, only another
    // account for Office, yet the whole list is put in order.
    QStringList remembered{"", "Office\t640", "Zinc\t650", "Acme\t110"};
    rememberDescriptions(remembered, {{"office", "641", "1", "", "t"}});
    EXPECT_EQ(remembered, QStringList({"", "Acme\t110", "office\t641", "Zinc\t650"}));
}

TEST_F(GenPostingTest, DeleteTakesEveryRowOfTheKeyAndNothingElse)
{
    general.appendRow(test::booksKey(), posted("3/1/22", "A1", "12", "601", "5.00", "", "General"));
    general.appendRow(test::booksKey(),
                      posted("3/1/22", "Adj", "12", "601", "5.00", "", "Adjusting"));
    general.appendRow(test::booksKey(), posted("3/1/22", "A2", "12", "101", "", "3.00", "general"));
    general.appendRow(test::booksKey(), posted("3/1/22", "A3", "12", "101", "", "2.00", "General"));
    general.appendRow(test::booksKey(),
                      posted("03/01/22", "Other date", "12", "101", "", "2.00", "General"));
    // The three rows of the key are not adjacent and are written in two cases, so removing one
    // must not make the search miss the next. The result is the number of rows taken: A1, A2 and
    // A3.
    EXPECT_EQ(deleteEntry(test::booksKey(), general, {"3/1/22", "12", "GENERAL"}), 3);
    EXPECT_EQ(descriptions(general), QStringList({"Adj", "Other date"}));
}

// The last row of the key has a blank job, and that blank wins over J1 from the first row. J9
// belongs to the Adjusting entry between them and plays no part. The title is blank because the
// rows were made without one.
TEST_F(GenPostingTest, LoadedEntryTakesTheJobOfItsLastRow)
{
    general.appendRow(test::booksKey(),
                      posted("3/1/22", "A", "12", "401", "", "5.00", "General", "J1"));
    general.appendRow(test::booksKey(),
                      posted("3/1/22", "Other", "12", "401", "", "5.00", "Adjusting", "J9"));
    general.appendRow(test::booksKey(),
                      posted("3/1/22", "B", "12", "101", "5.00", "", "General", ""));
    const LoadedEntry loaded = loadEntry(general, {"3/1/22", "12", "General"});
    ASSERT_EQ(loaded.lines.size(), 2);
    EXPECT_EQ(loaded.lines[0], (GeneralLine{"A", "401", "", "5.00", ""}));
    EXPECT_EQ(loaded.job, "");
}

TEST_F(GenPostingTest, PopUpOffersTheWordsInUseOnce)
{
    // Words already on the fixed list are left out whatever their case, as "general" shows, and so
    // is the blank. "payroll" repeats "Payroll", so the first spelling is kept. The two that
    // remain come back in alphabetical order, not in row order.
    for (const char* word : {"Payroll", "general", "Closing", "", "payroll", "Adjusting"})
        general.appendRow(test::booksKey(), posted("3/1/22", "x", "1", "601", "1", "", word));
    EXPECT_EQ(journalWordsInUse(general, {"-", "General", "Adjusting", "Trial Balance"}),
              QStringList({"Closing", "Payroll"}));
}

// The reference proposed is one more than that of the last row with the word, not of the highest:
// Year End has 9 and then 5, and gives 6.
TEST_F(GenPostingTest, NextReferenceFollowsTheLastRowOfTheWord)
{
    general.appendRow(test::booksKey(), posted("3/1/22", "x", "7", "601", "1", "", "General"));
    general.appendRow(test::booksKey(), posted("3/1/22", "x", "A3", "601", "1", "", "Adjusting"));
    general.appendRow(test::booksKey(), posted("3/1/22", "x", "12", "601", "1", "", "General"));
    general.appendRow(test::booksKey(), posted("3/1/22", "x", "12.8", "601", "1", "", "Closing"));
    general.appendRow(test::booksKey(), posted("3/1/22", "x", "-4", "601", "1", "", "Payroll"));
    general.appendRow(test::booksKey(), posted("3/1/22", "x", "9", "601", "1", "", "Year End"));
    general.appendRow(test::booksKey(), posted("3/1/22", "x", "5", "601", "1", "", "Year End"));
    // Sales and Purchases are looked up in their own journals, so this 90 in the General journal
    // is passed over and Sales gives 41 + 1 = 42. The Folios row with 50 lies below it in the
    // Sales journal but has another word.
    general.appendRow(test::booksKey(), posted("3/1/22", "x", "90", "601", "1", "", "Sales"));
    sales.appendRow(test::booksKey(), posted("3/1/22", "x", "41", "410", "", "1", "Sales"));
    sales.appendRow(test::booksKey(), posted("3/1/22", "x", "50", "410", "", "1", "Folios"));
    purchases.appendRow(test::booksKey(),
                        posted("3/1/22", "x", "203", "501", "1", "", "Purchases"));
    struct Case {
        QString word;
        QString expected;
    };
    // Decimals are cut off before adding: 12.8 gives 13, where rounding would give 14. A reference
    // that is no number (A3), a negative one (-4) and a word without rows (Trial Balance) all
    // start at 1.
    const std::vector<Case> cases{{"General", "13"}, {"Adjusting", "1"},  {"Trial Balance", "1"},
                                  {"Closing", "13"}, {"Payroll", "1"},    {"Year End", "6"},
                                  {"Sales", "42"},   {"Purchases", "204"}};
    for (const Case& c : cases)
        EXPECT_EQ(nextGeneralReference(c.word, general, sales, purchases), c.expected)
            << c.word.toStdString();
}
