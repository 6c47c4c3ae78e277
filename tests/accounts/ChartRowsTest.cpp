// The chart's rules without any window: look-up, text order, the checks of a
// new account, retitling and the in-use search over the journals, and the
// parked copy of the main window.
#include "ChartFixtures.h"

#include "books/ChartModel.h"
#include "support/BooksDoor.h"

#include <gtest/gtest.h>

namespace vostan {
namespace {

using test::post;
using test::titles;

// Builds untaxed rows without a budget, in the order given. Nothing is sorted or checked here, so
// a case can hold duplicate numbers or start out of order.
QList<ChartRow> chart(std::initializer_list<std::pair<const char*, const char*>> accounts)
{
    QList<ChartRow> rows;
    for (const auto& [number, title] : accounts)
        rows.append({QString::fromUtf8(number), QString::fromUtf8(title), false, QString()});
    return rows;
}

// Reduces rows to their numbers, so that one comparison covers both which accounts are there and
// their order.
QStringList numbers(const QList<ChartRow>& rows)
{
    QStringList result;
    for (const ChartRow& row : rows)
        result << row.account;
    return result;
}

// The look-up compares whole numbers and takes the lowest matching row. Both rows of 610 stand at
// 2 and 3, so "610" gives 2, while "101" gives -1 although "101-1" and "101-A" begin with it.
TEST(ChartLookUp, FindsTheFirstRowWithTheNumberIgnoringCaseAndNothingElse)
{
    const QList<ChartRow> rows =
        chart({{"101-1", "Petty cash"}, {"101-A", "Savings"}, {"610", "Rent"}, {"610", "Again"}});
    struct Case {
        const char* wanted;
        int expected;
    };
    const Case cases[] = {
        {"101-a", 1}, // letter case is ignored
        {"101", -1},  // a sub-account is another account
        {"610", 2},   // the first of two rows with one number
        {" 610", -1}, // no trimming
        {"", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(findAccount(rows, QString::fromUtf8(c.wanted)), c.expected) << c.wanted;
    // An empty chart answers -1 as well, so callers need no check for emptiness before looking up.
    EXPECT_EQ(findAccount({}, u"101"), -1);
}

// Numbers are compared character by character. "101" comes before "1010" because it is its
// beginning, "1010" before "102" because the third character decides (1 against 2), and "20" comes
// last. By value, 20 would be first and 1010 last.
TEST(ChartOrder, SortsTheNumberColumnAsPlainText)
{
    QList<ChartRow> rows = chart({{"102", "B"}, {"1010", "C"}, {"101", "A"}, {"20", "D"}});
    sortChartRows(rows);
    EXPECT_EQ(numbers(rows), (QStringList{"101", "1010", "102", "20"}));
    // Descending is the exact reverse, starting from rows that are already sorted the other way.
    sortChartRows(rows, Qt::DescendingOrder);
    EXPECT_EQ(numbers(rows), (QStringList{"20", "102", "1010", "101"}));
}

// A view's selection rests on persistent indexes, so the sort has to move those along with the
// rows. If it only reordered the data, the selection would stay at its old position and point to
// another account.
TEST(ChartOrder, ModelSortKeepsTheSelectedAccountSelected)
{
    ChartModel model;
    model.resetRows(test::booksKey(),
                    chart({{"102", "Savings"}, {"101", "Bank"}, {"1010", "Payroll bank"}}));
    // Taken while 102 is still at row 0. After the sort the same index must report row 2 and still
    // read "Savings".
    const QPersistentModelIndex savings = model.index(0, ChartModel::TitleColumn);
    sortChart(model);
    EXPECT_EQ(numbers(model.rows()), (QStringList{"101", "1010", "102"}));
    EXPECT_EQ(savings.row(), 2);
    EXPECT_EQ(savings.data().toString(), QStringLiteral("Savings"));
    // Only the number column sorts.
    model.sort(ChartModel::TitleColumn, Qt::DescendingOrder);
    // By title in descending order the rows would stand as 102, 1010, 101, so the unchanged order
    // shows that the request was ignored.
    EXPECT_EQ(numbers(model.rows()), (QStringList{"101", "1010", "102"}));
}

// The colour belongs to the whole row and is asked for in each column, while the mark itself is a
// check state in one column.
TEST(ChartModelCells, TaxableRowsAreLightBlueAndTheMarkIsTheCheckOfColumnTwo)
{
    ChartModel model;
    model.appendRow(test::booksKey(), {"410", "Sales", true, "1500"});
    model.appendRow(test::booksKey(), {"610", "Rent", false, ""});
    for (int column = 0; column < ChartModel::kColumnCount; ++column) {
        EXPECT_EQ(model.index(0, column).data(Qt::BackgroundRole).value<QColor>(),
                  QColor(218, 230, 242));
        // An untaxed row gives an invalid value, not white, which leaves the background to the
        // view.
        EXPECT_FALSE(model.index(1, column).data(Qt::BackgroundRole).isValid());
    }
    EXPECT_EQ(model.index(0, ChartModel::TaxColumn).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(model.index(1, ChartModel::TaxColumn).data(Qt::CheckStateRole).toInt(),
              Qt::Unchecked);
    // The budget is kept and shown as the text it was entered as.
    EXPECT_EQ(model.index(0, ChartModel::BudgetColumn).data().toString(), QStringLiteral("1500"));
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Acct"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Title"));
}

// The checks run as number taken, title taken, number empty, title empty, and the first that
// applies wins. With "610" and "RENT" both are taken, and the number is reported. With both fields
// empty, the missing number is reported.
TEST(NewAccountChecks, RefusesInTheirOrderWithTheirMessages)
{
    // The chart has 101-A but no plain 101, so the case that adds "101" passes: a sub-account does
    // not reserve its parent number.
    const QList<ChartRow> rows = chart({{"101-A", "Cash in Bank"}, {"610", "Rent"}});
    struct Case {
        const char* number;
        const char* title;
        AddRefusal expected;
        const char* message;
    };
    const Case cases[] = {
        {"101-a", "Other", AddRefusal::NumberExists, "This account number already exists."},
        {"610", "RENT", AddRefusal::NumberExists, "This account number already exists."},
        {"620", "rent", AddRefusal::TitleExists, "This account title already exists."},
        {"", "", AddRefusal::NoNumber, "Enter a Number for this Account"},
        {"", "Utilities", AddRefusal::NoNumber, "Enter a Number for this Account"},
        {"620", "", AddRefusal::NoTitle, "Enter a Title for this Entry"},
        {"101", "Petty Cash", AddRefusal::None, ""},
        {" 610", "Rent 2", AddRefusal::None, ""}, // a leading blank makes another number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.number) + " / " + c.title);
        const AddRefusal refusal =
            checkNewAccount(rows, QString::fromUtf8(c.number), QString::fromUtf8(c.title));
        EXPECT_EQ(refusal, c.expected);
        // An accepted account has an empty message, so the same comparison serves refusals and
        // acceptance alike.
        EXPECT_EQ(refusalMessage(refusal), QString::fromUtf8(c.message));
    }
    // The title check runs over every row before the empty fields are looked
    // at: a row without a title refuses an empty title.
    EXPECT_EQ(checkNewAccount(chart({{"610", ""}}), "", ""), AddRefusal::TitleExists);
}

// The budget is carried over from the stored row and the mark is taken from the call in both
// cases. Whether the title differs, ignoring case, decides only where the number and title come
// from.
TEST(ReplacingAnAccount, TakesTheTypedTextOnlyWhenTheTitleChanges)
{
    const ChartRow stored{"101-A", "Cash in Bank", false, "1500"};
    // "Operating Account" is a new title, so the typed number comes with it and 101-A becomes
    // 101-a.
    const ChartRow retitled = replacedAccount(stored, "101-a", "Operating Account", true);
    EXPECT_EQ(retitled, (ChartRow{"101-a", "Operating Account", true, "1500"}));

    // "CASH IN BANK" equals the stored title apart from case, so the stored spelling of both
    // number and title stays and only the mark changes.
    const ChartRow sameTitle = replacedAccount(stored, "101-a", "CASH IN BANK", true);
    EXPECT_EQ(sameTitle, (ChartRow{"101-A", "Cash in Bank", true, "1500"}));
}

// The framework builds a new fixture for each test, so every search starts from a ledger with no
// rows from another test.
class JournalSearch : public ::testing::Test {
protected:
    LedgerData data;
};

// A known account ignores the typed title and answers with its own. An unknown one is added to the
// chart under the typed title, and the chart is sorted again.
TEST(ItemLineAccount, AMissingAccountJoinsUnderTheLinesTitleAndAKnownOneGivesItsOwn)
{
    LedgerData data;
    // The rows are written straight into the ledger's list, beneath the model, so chartReplaced()
    // has to follow before the model is read.
    data.Chart.AccountChart.rows(test::booksKey()) = chart({{"101", "Cash"}, {"610", "Rent"}});
    data.chartReplaced();
    const ChartModel& model = data.chart();
    struct Case {
        const char* account;
        const char* typedTitle;
        const char* title; // what the line shows
        QStringList numbers;
    };
    // The cases share one ledger and build on each other, so their order matters. "RENT" is the
    // title of 610 but not a number, so it joins as a new account titled "Office". The last case
    // finds that account as "rent" and gets "Office" back, not "Other".
    const Case cases[] = {
        {"610", "Office", "Rent", {"101", "610"}},
        {"RENT", "Office", "Office", {"101", "610", "RENT"}},
        {"1010", "Bank", "Bank", {"101", "1010", "610", "RENT"}},
        {"rent", "Other", "Office", {"101", "1010", "610", "RENT"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.account);
        EXPECT_EQ(lineAccountTitle(data, c.account, c.typedTitle), c.title);
        EXPECT_EQ(numbers(model.rows()), c.numbers) << "sorted in text order";
    }
    // An account that joins this way starts without the tax mark.
    EXPECT_FALSE(model.row(model.find(u"1010")).taxable);
}

// A row is retitled when its account matches the whole number and its journal is one of the five.
// The return value counts the rewritten rows.
TEST_F(JournalSearch, RetitlingRewritesTheFiveAccountJournalsOnly)
{
    // Each journal gets one row of 101. The extra Cash row belongs to a sub-account and must keep
    // its title, and the extra General row shows that the search goes on after the first match.
    for (JournalKind kind : kJournalKinds)
        post(data, kind, "101");
    post(data, JournalKind::Cash, "101-1");
    post(data, JournalKind::General, "101");
    data.PayJnl.rows(test::booksKey()).append(QStringList{"1/5/25", "Smith", "101", "Old title"});

    // One row each in Cash, Sales, Purchases and Retail and two in General make 6. The rows in
    // Folios and PayJnl are not counted.
    EXPECT_EQ(retitleJournals(data, "101", "Operating Account"), 6);

    EXPECT_EQ(titles(data, JournalKind::Cash), (QStringList{"Operating Account", "Old title"}));
    for (JournalKind kind : {JournalKind::Sales, JournalKind::Purchases, JournalKind::Retail})
        EXPECT_EQ(titles(data, kind), QStringList{"Operating Account"})
            << journalName(kind).toStdString();
    EXPECT_EQ(titles(data, JournalKind::General),
              (QStringList{"Operating Account", "Operating Account"}));
    EXPECT_EQ(titles(data, JournalKind::Folios), QStringList{"Old title"});
    EXPECT_EQ(data.PayJnl.first().at(3), QStringLiteral("Old title"));
    // The other cells of a rewritten row stay as they were.
    EXPECT_EQ(data.journal(JournalKind::Sales).cell(0, Col::Acct), QStringLiteral("101"));
    EXPECT_EQ(data.journal(JournalKind::Sales).cell(0, Col::Debit), QStringLiteral("12.50"));
}

// The search follows the same matching as retitling: whole number, case ignored, same five
// journals.
TEST_F(JournalSearch, AnAccountIsInUseOnlyThroughTheFiveAccountJournals)
{
    struct Case {
        JournalKind kind;
        const char* posted;
        const char* deleted;
        bool inUse;
    };
    const Case cases[] = {
        {JournalKind::Cash, "101", "101", true},          {JournalKind::Retail, "401", "401", true},
        {JournalKind::Purchases, "101-a", "101-A", true}, // case is ignored
        {JournalKind::General, "101-1", "101", false},    // a sub-account is another
        {JournalKind::Folios, "410", "410", false},       // folios do not hold it back
    };
    for (const Case& c : cases) {
        // Each case has its own ledger, as a row left by an earlier case could make a later
        // account look used.
        LedgerData fresh;
        post(fresh, c.kind, QString::fromUtf8(c.posted));
        EXPECT_EQ(accountInUse(fresh, QString::fromUtf8(c.deleted)), c.inUse)
            << journalName(c.kind).toStdString() << " " << c.posted;
    }
    // Neither a PayJnl row nor the PayExpAccts text counts as use, even when both name the
    // account.
    data.PayJnl.rows(test::booksKey()).append(QStringList{"1/5/25", "Smith", "701"});
    data.PayExpAccts = QStringLiteral("701");
    EXPECT_FALSE(accountInUse(data, "701"));
}

// The mark is written as "Tx" and read back by exact case, so "tx" reads as untaxed. A written
// line keeps its tabs when fields are empty, but reading accepts a shorter line and takes the
// absent fields as empty.
TEST(ParkedChart, ALineIsFourFieldsJoinedByTab)
{
    EXPECT_EQ(chartLine({"610", "Rent", false, ""}), QStringLiteral("610\tRent\t\t"));
    EXPECT_EQ(chartLine({"410", "Sales", true, "1500"}), QStringLiteral("410\tSales\tTx\t1500"));
    EXPECT_EQ(chartRowFromLine(u"410\tSales\tTx\t1500"), (ChartRow{"410", "Sales", true, "1500"}));
    EXPECT_EQ(chartRowFromLine(u"410\tSales\ttx"), (ChartRow{"410", "Sales", false, ""}));
    EXPECT_EQ(chartRowFromLine(u"410"), (ChartRow{"410", "", false, ""}));
}

// Entry 0 of the copy is an empty placeholder and the accounts start at entry 1. The count covers
// accounts alone, so three rows give a count of 3 and a list of four entries.
TEST(ParkedChart, ParkingSortsByNumberAndUnparkingRestoresEveryCell)
{
    QStringList copy{QString()};
    int count = 0;
    const QList<ChartRow> rows{{"102", "Savings", false, ""},
                               {"101", "Bank", false, "1500"},
                               {"1010", "Payroll bank", true, "0.5"}};
    parkChart(rows, copy, count);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(copy, (QStringList{"", "101\tBank\t\t1500", "1010\tPayroll bank\tTx\t0.5",
                                 "102\tSavings\t\t"}));

    // Unparking hands back the rows in their sorted order, not in the order they had before
    // parking, and empties the copy down to its placeholder.
    const QList<ChartRow> back = unparkChart(copy, count);
    EXPECT_EQ(back, (QList<ChartRow>{{"101", "Bank", false, "1500"},
                                     {"1010", "Payroll bank", true, "0.5"},
                                     {"102", "Savings", false, ""}}));
    EXPECT_EQ(copy, QStringList{QString()});
}

// Reading starts at entry 1 and ends at the count, at the end of the list or at an empty line,
// whichever comes first. A count that is too high is therefore harmless.
TEST(ParkedChart, UnparkingStopsAtTheEndOfTheArrayOrAnEmptyLine)
{
    struct Case {
        const char* name;
        QStringList copy;
        int count;
        QStringList numbers;
        QStringList left;
    };
    // What is left equals the copy with the old placeholder and the taken lines dropped from the
    // front and one empty entry added at the end. With a count of 1, {"", 101, 102} becomes {102,
    // ""}.
    const Case cases[] = {
        {"initial state", {""}, 0, {}, {""}},
        {"held after opening", {""}, 1, {}, {""}},
        {"count beyond the lines", {"", "101\tBank\t\t"}, 5, {"101"}, {""}},
        {"empty line",
         {"", "101\tBank\t\t", "", "102\tSavings\t\t"},
         3,
         {"101"},
         {"", "102\tSavings\t\t", ""}},
        {"count below the lines", {"", "101\tA\t\t", "102\tB\t\t"}, 1, {"101"}, {"102\tB\t\t", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList copy = c.copy;
        EXPECT_EQ(numbers(unparkChart(copy, c.count)), c.numbers);
        EXPECT_EQ(copy, c.left);
    }
}

// The count starts at 7 to show that parking overwrites it even when there is nothing to park. The
// placeholder remains, so an empty chart looks the same before and after the round trip.
TEST(ParkedChart, AnEmptyChartParksAsThePlaceholderWithCountZero)
{
    QStringList copy{QString()};
    int count = 7;
    parkChart({}, copy, count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(copy, QStringList{QString()});
    EXPECT_TRUE(unparkChart(copy, count).isEmpty());
    EXPECT_EQ(copy, QStringList{QString()});
}

} // namespace
} // namespace vostan
