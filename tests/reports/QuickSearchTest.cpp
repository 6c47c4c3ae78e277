// The quick search's selection and order and the job detail's walk: which
// journal rows each lists and how the job detail groups and totals them.
#include "reports/QuickSearch.h"
#include "core/Dates.h"
#include "core/Journal.h"
#include "ledger/JournalSorts.h"
#include "support/BooksDoor.h"

#include <gtest/gtest.h>

using namespace vostan;

namespace {

// Fills a LedgerData with hand-written journal rows and compares the lists built from it, cell by
// cell or by one column. Rows go in through add(), which also derives the date's sort cell, so
// both reports see them as dated or undated. descriptionSearch takes the ledger itself, while the
// job detail works on the rows that accountWorkRows gathers from it. The last test replaces fixed
// expectations with a second, slower way of reaching the same list over 400 generated rows.
struct Line {
    QString date;
    QString description;
    QString ref;
    QString account;
    QString debit;
    QString credit;
    QString word;
    QString title;
    QString job = {};
};

// Places each text by its Col index and leaves the remaining cells empty. A date that does not
// parse leaves Seconds empty as well, which is how the tests make an undated row.
void add(LedgerData& data, JournalKind kind, const Line& line)
{
    // Creates thirteen empty cells first, because assigning by index needs the element to exist.
    QStringList cells(13);
    cells[Col::Date] = line.date;
    cells[Col::Description] = line.description;
    cells[Col::Ref] = line.ref;
    cells[Col::Acct] = line.account;
    cells[Col::Debit] = line.debit;
    cells[Col::Credit] = line.credit;
    cells[Col::Jnl] = line.word;
    cells[Col::Title] = line.title;
    if (const std::optional<QDate> date = parseDate(line.date))
        cells[Col::Seconds] = secondsText(*date);
    cells[Col::JobNumber] = line.job;
    data.journal(kind).appendRow(test::booksKey(), JournalRow(cells));
}

// value() returns an empty string where a row is too short, so a missing cell shows up as a failed
// comparison instead of a crash.
QStringList column(const ReportRows& rows, int c)
{
    QStringList cells;
    for (const QStringList& row : rows)
        cells << row.value(c);
    return cells;
}

} // namespace

TEST(QuickSearchTest, FindsTheTextAnywhereInTheWholeDescriptionIgnoringCase)
{
    LedgerData data;
    using K = JournalKind;
    add(data, K::Cash, {"1/3/25", "Rent", "9", "601", "500.00", "", "Bank", "Rent Expense"});
    add(data, K::General, {"1/3/25", "RENT DEPOSIT", "10", "150", "", "75.00", "General", ""});
    // Matches "rent" inside "Parent", which shows that the text need not start a word.
    add(data, K::Sales, {"1/2/25", "Parent Co.", "I1", "120", "12.00", "", "Sales", ""});
    add(data, K::Folios, {"1/1/25", "Widget-2-4.50", "F1", "410", "", "9.00", "Folios", ""});
    add(data, K::Purchases, {"", "Rent undated", "P1", "601", "1.00", "", "Purchases", ""});
    // Has "rent" in the job field alone, so the search must pass it over.
    add(data, K::Retail, {"1/4/25", "Till", "C1", "401", "", "3.00", "Cash", "", "rent"});

    const ReportRows rows = descriptionSearch(data, "rent");
    // Date order; within a date the Refs compare as text, so 10 before 9.
    EXPECT_EQ(column(rows, 1), QStringList({"Parent Co.", "RENT DEPOSIT", "Rent"}));
    ASSERT_EQ(rows.size(), 3);
    // A result row has eight cells, date to title; the job number is not among them.
    EXPECT_EQ(rows[1],
              QStringList({"1/3/25", "RENT DEPOSIT", "10", "150", "", "75.00", "General", ""}));
    // The part after the item's hyphen is searched too.
    EXPECT_EQ(column(descriptionSearch(data, "4.50"), 1), QStringList{"Widget-2-4.50"});
    // A text only in the job column, the account or the Ref is not found.
    EXPECT_TRUE(descriptionSearch(data, "601").isEmpty());
    EXPECT_TRUE(descriptionSearch(data, "C1").isEmpty());
    // An empty text lists every dated row and no row of empty cells.
    EXPECT_EQ(descriptionSearch(data, "").size(), 5);
}

TEST(QuickSearchTest, ProgressCountsFiveJournalsAndTheWalkClimbsFromTheLastIndex)
{
    LedgerData data;
    add(data, JournalKind::Cash, {"1/3/25", "A", "1", "601", "1.00", "", "Bank", ""});
    add(data, JournalKind::Folios, {"1/3/25", "B", "2", "410", "", "1.00", "Folios", ""});
    add(data, JournalKind::Folios, {"1/4/25", "C", "3", "410", "", "1.00", "Folios", ""});
    // Only the Cash row is counted, since Folios is not one of the five journals. The Folios rows
    // are searched all the same, so the progress values below run past this count, up to 6.
    EXPECT_EQ(quickSearchItemCount(data), 1);
    QList<qint64> values;
    descriptionSearch(data, "A", [&](qint64 v) { values << v; });
    // Sort steps 0, 1, 2, then the walk over 4 elements from index 3.
    EXPECT_EQ(values, QList<qint64>({0, 1, 2, 3, 4, 5, 6}));
}

namespace {

class JobDetailTest : public ::testing::Test {
protected:
    // Gathers the work rows afresh on each call, so a test may add rows between two runs. Job 120
    // is not meant here: the default "120" is the receivables account.
    JobDetailReport run(const QString& job, const QString& receivables = "120")
    {
        return jobDetailLines(accountWorkRows(data), job, receivables, "$ ");
    }
    LedgerData data;
};

} // namespace

// Three of the six rows belong. The job number is matched whole and without regard to case, so
// "a-12" finds "A-12" but not "A-120"; the Retail row and the undated row are left out although
// their job matches.
TEST_F(JobDetailTest, GroupsTheJobsRowsByAccountWithTotals)
{
    using K = JournalKind;
    add(data, K::Purchases,
        {"1/5/25", "Lumber", "P1", "501", "150.00", "", "Purchases", "Materials", "A-12"});
    add(data, K::Cash, {"1/2/25", "Deposit", "D1", "401", "", "400.00", "Bank", "Income", "a-12"});
    add(data, K::General,
        {"1/9/25", "Refund", "G1", "401", "25.00", "", "General", "Income", "A-12"});
    add(data, K::Purchases,
        {"1/6/25", "Nails", "P2", "501", "", "", "Purchases", "Materials", "A-120"});
    add(data, K::Retail, {"1/7/25", "Till", "C1", "401", "", "9.00", "Cash", "Income", "A-12"});
    add(data, K::Cash, {"", "Undated", "D2", "401", "", "1.00", "Bank", "Income", "A-12"});

    const JobDetailReport report = run("a-12");
    // Counts entries only: the nine rows below also include blank, heading and totals rows.
    EXPECT_EQ(report.listed, 3);
    // Accounts ascend, and entries within one go by date. The totals row's balance is credits less
    // debits: 400.00 - 25.00 = 375.00 for 401, and 0.00 - 150.00 = (150.00) for 501.
    const ReportRows expected = {
        {"", "", "", "", "", "", "", "", "", ""},
        {"401", "Income", "", "", "", "", "", "", "", ""},
        {"1/2/25", "Deposit", "D1", "401", "", "400.00", "Bank", "", "", ""},
        {"1/9/25", "Refund", "G1", "401", "25.00", "", "General", "", "", ""},
        {"401", "Totals for Income", "", "", "$ 25.00", "$ 400.00", "", "$ 375.00", "", ""},
        {"", "", "", "", "", "", "", "", "", ""},
        {"501", "Materials", "", "", "", "", "", "", "", ""},
        {"1/5/25", "Lumber", "P1", "501", "150.00", "", "Purchases", "", "", ""},
        {"501", "Totals for Materials", "", "", "$ 150.00", "$ 0.00", "", "$ (150.00)", "", ""},
    };
    EXPECT_EQ(report.rows, expected);
}

TEST_F(JobDetailTest, FolioRowsOfTheJobByRefUnlessOnTheReceivablesAccount)
{
    using K = JournalKind;
    // A folio row can belong to the job through its Ref alone, as here with no job number. The
    // next row has the same Ref but sits on receivables account 120 and is dropped; the third is
    // on 120 too, yet stays because its job field names J7.
    add(data, K::Folios, {"1/5/25", "Room", "J7", "410", "", "80.00", "Folios", "Rooms"});
    add(data, K::Folios, {"1/5/25", "Room", "J7", "120", "80.00", "", "Folios", "A/R"});
    add(data, K::Folios, {"1/6/25", "Bar", "F2", "120", "5.00", "", "Folios", "A/R", "J7"});
    const JobDetailReport report = run("j7");
    EXPECT_EQ(report.listed, 2);
    EXPECT_EQ(column(report.rows, 1), QStringList({"", "A/R", "Bar", "Totals for A/R", "", "Rooms",
                                                   "Room", "Totals for Rooms"}));
    // Without reserved sales accounts no folio row is left out.
    EXPECT_EQ(run("J7", "").listed, 3);
}

TEST_F(JobDetailTest, NoRowOfTheJobLeavesTheLoneTotalsRow)
{
    add(data, JournalKind::Cash, {"1/2/25", "Deposit", "D1", "401", "", "4.00", "Bank", "", "12"});
    // "1" is only the start of the stored job "12" and must not match it.
    const JobDetailReport report = run("1");
    EXPECT_EQ(report.listed, 0);
    EXPECT_EQ(report.rows,
              ReportRows({{"", "Totals for ", "", "", "$ 0.00", "$ 0.00", "", "$ 0.00", "", ""}}));
    // An empty job number lists the rows with an empty job field.
    add(data, JournalKind::Cash, {"1/3/25", "Fee", "D2", "601", "1.00", "", "Bank", ""});
    // The Deposit row has job "12", so only the new Fee row, whose job field is empty, is listed.
    EXPECT_EQ(run("").listed, 1);
}

TEST(QuickSearchTest, ListsWhatTheSortedTextsOfEveryRowWouldList)
{
    // Descriptions and Refs that tie on their first characters, differ only
    // in letter case, or hold characters outside ASCII (one folds to an
    // ASCII letter), so the row order must agree with the texts' order.
    const QStringList descriptions = {
        "Rent",  "rent",        "RENT due", "Parent Co.",      "Café Rent", "Kelvin \u212A",
        "kiosk", "Ökonom rent", "",         "Rentals-2-10.00", "Currently", "Rent"};
    const QStringList refs = {"9",  "10",      "10A", "A7", "0099",    "1041",
                              "a7", "\u212A1", "k1",  "K1", "\u00c92", "e2"};
    LedgerData data;
    // A fixed seed makes the same build draw the same rows on every run, so a failure can be
    // repeated.
    unsigned seed = 11;
    // Unsigned arithmetic wraps by definition, so the multiplication may overflow. The result lies
    // in 0 to bound - 1, and bound must not be zero. From seed 11 the first state is 3548745448,
    // whose upper half is 54149, so next(2) gives 1.
    const auto next = [&seed](unsigned bound) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % bound;
    };
    for (int i = 0; i < 400; ++i) {
        // Just six dates are possible, so many of the 400 rows share one and the order within a
        // date is put to the test. The language leaves open which of the two draws comes first;
        // either is fine, since the expected list is built from the same rows.
        const QDate date(2025, 1 + static_cast<int>(next(2)), 1 + static_cast<int>(next(3)));
        // About one row in nine gets no date. Braces evaluate left to right, so the draws in this
        // list have a fixed order.
        Line line{next(9) == 0 ? QString() : shortDate(date),
                  descriptions[next(descriptions.size())],
                  refs[next(refs.size())],
                  QString::number(100 + next(5)),
                  QString::number(next(500)),
                  QString(),
                  QStringLiteral("Bank"),
                  QStringLiteral("Title")};
        add(data, kJournalKinds[next(6)], line);
    }
    for (const QString& text : {QString("rent"), QString("k"), QString("\u00e9"), QString()}) {
        QStringList texts;
        for (JournalKind kind : kJournalKinds)
            appendReportRows(data.journal(kind).rows(), JournalSort::Date, texts);
        // Sorted only after all journals are appended, so that rows of different journals mix by
        // date and Ref.
        sortReportTexts(texts);
        ReportRows expected;
        for (const QString& t : texts) {
            // Splitting on tabs relies on no cell holding one. The Ref is field 1, ahead of the
            // date and description in fields 2 and 3, so the cells are put back into the search
            // result's order below.
            const QStringList f = t.split(u'\t');
            if (f[3].contains(text, Qt::CaseInsensitive))
                expected.append({f[2], f[3], f[1], f[4], f[5], f[6], f[7], f[8]});
        }
        EXPECT_EQ(descriptionSearch(data, text), expected) << text.toStdString();
    }
}
