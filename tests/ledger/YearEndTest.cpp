#include "ledger/YearEnd.h"

#include "books/LedgerData.h"
#include "core/Dates.h"
#include "core/Numbers.h"
#include "file/LedgerFixture.h"
#include "support/BooksDoor.h"
#include "support/StoredAmountCases.h"

#include <QLocale>
#include <QRandomGenerator>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>

using namespace vostan;

namespace {

const QDate kNewYear(2025, 1, 1);
const QDate kYearEnd(2024, 12, 31);

QString d(int year, int month, int day)
{
    return shortDate(QDate(year, month, day));
}

// A journal row: date, description, reference, account, debit, credit,
// journal word, title; the seconds worked out from the date.
JournalRow jrow(const QString& date, const QString& description, const QString& ref,
                const QString& account, const QString& debit, const QString& credit,
                const QString& word, const QString& title = QStringLiteral("Title"),
                bool cleared = false, int columns = 13)
{
    // The rows a loaded ledger holds, padded to the journal's columns.
    QStringList cells =
        test::journalRow({date, description, ref, account, debit, credit, word, title}).cells();
    cells.resize(columns);
    return JournalRow(cells, cleared);
}

std::vector<const JournalRow*> pointers(const std::vector<JournalRow>& rows)
{
    std::vector<const JournalRow*> out;
    for (const JournalRow& row : rows)
        out.push_back(&row);
    return out;
}

YearEndChoice choice301()
{
    return YearEndChoice{kNewYear, QStringLiteral("301"), QStringLiteral("Owner's Capital")};
}

// The chart the close needs: the closing account of choice301.
void addCapitalAccount(LedgerData& data)
{
    data.Chart.AccountChart.rows(test::booksKey()).append({"301", "Owner's Capital", false, "0"});
}

void add(LedgerData& data, JournalKind kind, const JournalRow& row)
{
    data.journal(kind).appendRow(test::booksKey(), row);
}

// Balances by account (lower case) of a closing trial balance, to the cent.
std::map<QString, double> byAccount(const ClosingTrialBalance& balance)
{
    std::map<QString, double> out;
    for (const ClosingAccount& account : balance.accounts)
        out[account.account.toLower()] += account.balance();
    for (auto& [account, value] : out)
        value = roundCents(value);
    return out;
}

ClosingTrialBalance balanceOfBooks(const YearBooks& books, const QDate& yearEnd)
{
    LedgerData data;
    putBooks(data, books);
    return closingTrialBalance(data, rowsByAccount(data), yearEnd);
}

} // namespace

TEST(YearEndTest, YearEndDateIsTheDayBeforeTheNewYearAndRowsOnItAreClosed)
{
    EXPECT_EQ(yearEndDate(QDate(2025, 1, 1)), QDate(2024, 12, 31));
    EXPECT_EQ(yearEndDate(QDate(2024, 3, 1)), QDate(2024, 2, 29));
    EXPECT_TRUE(inClosedYear(d(2024, 12, 31), kYearEnd));
    EXPECT_FALSE(inClosedYear(d(2025, 1, 1), kYearEnd));
    // No date, or one that does not read, proves no row closed.
    EXPECT_FALSE(inClosedYear(QString(), kYearEnd));
    EXPECT_FALSE(inClosedYear(QStringLiteral("someday"), kYearEnd));
}

TEST(YearEndTest, AccountsBelowTheClosingAccountAreComparedByClassThenNumber)
{
    struct Case {
        const char* account;
        const char* closing;
        bool carried;
    };
    const Case cases[] = {
        {"110", "301", true},
        {"201", "301", true},
        {"300", "301", true},
        {"301", "301", false},
        {"302", "301", false},
        {"401", "301", false},
        {"110-2", "301", true},
        {"", "301", true},
        {"110", "Capital", false},
        // Accounts of other lengths: a four-digit asset account is carried
        // under a three-digit capital account, a two-digit expense is not.
        {"1100", "301", true},
        {"2050", "301", true},
        {"90", "301", false},
        {"3000", "3100", true},
        {"3200", "3100", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(carriedBelow(c.account, c.closing), c.carried) << c.account << " " << c.closing;
}

TEST(YearEndTest, ClearedBankBalanceCountsClearedRowsUpToTheYearEnd)
{
    const std::vector<JournalRow> bank{
        jrow(d(2024, 12, 31), "deposit", "1", "401", "", "250.00", "Bank", "", true),
        jrow(d(2025, 1, 1), "next year", "2", "401", "", "1000", "Bank", "", true),
        jrow(d(2024, 6, 1), "uncleared", "3", "601", "70", "", "Bank", "", false),
        jrow(d(2024, 6, 2), "check", "4", "601", "100", "", "Bank", "", true),
        // A check and a deposit on one row: only the check counts.
        jrow(d(2024, 6, 3), "both", "5", "601", "5", "40", "Bank", "", true),
        jrow(d(2024, 6, 4), "empty", "6", "601", "", "", "Bank", "", true),
        // Cash receipts' deposits count like any other.
        jrow(d(2024, 6, 5), "receipt", "7", "110", "", "1,000.50", "Cash", "", true),
        jrow("not a date", "bad", "8", "601", "", "9", "Bank", "", true),
    };
    EXPECT_DOUBLE_EQ(clearedBankBalance(bank, kYearEnd), 250 - 100 - 5 + 1000.5);
    EXPECT_DOUBLE_EQ(clearedBankBalance({}, kYearEnd), 0);
    const std::vector<JournalRow> overdrawn{
        jrow(d(2024, 1, 1), "check", "1", "601", "80", "", "Bank", "", true)};
    EXPECT_DOUBLE_EQ(clearedBankBalance(overdrawn, kYearEnd), -80);
}

TEST(YearEndTest, OpenItemsGroupByDescriptionAndSettledOnesDrop)
{
    const std::vector<JournalRow> rows{
        jrow(d(2024, 2, 1), "Smith", "1", "110", "100", "", "Sales"),
        jrow(d(2024, 2, 2), "smith", "2", "110", "100", "", "Sales"),
        jrow(d(2024, 2, 3), "SMITH", "3", "110", "", "200", "Cash"),
        jrow(d(2024, 3, 1), "Jones", "4", "110", "100", "", "Sales"),
        jrow(d(2024, 3, 2), "Jones", "5", "110", "", "140", "General"),
        jrow(d(2024, 3, 3), "Adams", "6", "110", "75.5", "", "Sales"),
        jrow(d(2025, 1, 1), "Adams", "7", "110", "1000", "", "Sales"),
        jrow(d(2024, 3, 3), "Baker", "8", "400", "75.5", "", "Sales"),
        jrow(d(2024, 3, 3), "", "9", "110", "12", "", "Sales"),
    };
    const auto items = openItems(pointers(rows), "110", kYearEnd, false);
    const QList<OpenItem> expected{{"", "12.00"}, {"Adams", "75.50"}, {"Jones", "-40.00"}};
    EXPECT_EQ(items, expected);
    // The same rows on the payables side turn the signs.
    const auto payables = openItems(pointers(rows), "110", kYearEnd, true);
    const QList<OpenItem> turned{{"", "-12.00"}, {"Adams", "-75.50"}, {"Jones", "40.00"}};
    EXPECT_EQ(payables, turned);
    EXPECT_TRUE(openItems(pointers(rows), "", kYearEnd, false).isEmpty());
}

TEST(YearEndTest, ClosingTrialBalanceOfTheWorkedExample)
{
    std::vector<JournalRow> rows{
        jrow(d(2024, 5, 1), "check", "1", "601", "100", "", "Bank", "Rent"),
        jrow(d(2024, 5, 2), "deposit", "2", "401", "", "250", "Bank", "Sales"),
        jrow(d(2024, 5, 3), "entry", "3", "601", "40", "", "General", "Rent"),
        jrow(d(2024, 5, 3), "entry", "3", "201", "", "40", "General", "Payable"),
        jrow(d(2025, 1, 1), "later", "4", "601", "999", "", "General", "Rent"),
    };
    LedgerData data;
    for (const JournalRow& row : rows)
        add(data, row.cell(Col::Jnl) == "Bank" ? JournalKind::Cash : JournalKind::General, row);
    const auto balance = closingTrialBalance(data, rowsByAccount(data), kYearEnd);
    const QList<QStringList> expected{
        {"101", "Cash Account", "250", "100", "150"},
        {"201", "Payable", "0", "40", "-40"},
        {"401", "Sales", "0", "250", "-250"},
        {"601", "Rent", "140", "0", "140"},
        {"", "Total Debits & Credits", "$ 390.00", "$ 390.00", "$ 0.00"},
    };
    EXPECT_EQ(closingTrialBalanceRows(balance, "$ "), expected);

    // No closed-year row: the cash row and the zero totals only.
    const auto empty = closingTrialBalance(LedgerData(), {}, kYearEnd);
    EXPECT_EQ(closingTrialBalanceRows(empty, "$ ").size(), 2);
    EXPECT_EQ(closingTrialBalanceRows(empty, "$ ").last()[4], "$ 0.00");
}

TEST(YearEndTest, ClosingAmountsReadAsTheFiguresTheyShowAndAccountsIgnoreCase)
{
    // Each amount on a check of its own account: the balance of the account
    // is the figure the cell shows.
    struct Case {
        QString amount;
        double figure;
    };
    const auto balances = [](const std::vector<Case>& cases) {
        LedgerData data;
        for (size_t i = 0; i < cases.size(); ++i)
            add(data, JournalKind::General,
                jrow(d(2024, 5, 1), "entry", "1", QStringLiteral("6%1").arg(i, 2, 10, QChar(u'0')),
                     cases[i].amount, "", "General"));
        return closingTrialBalance(data, rowsByAccount(data), kYearEnd);
    };
    const std::vector<Case> english{{"1234.50", 1234.5},
                                    {"-12.25", -12.25},
                                    {"1,234.50", 1234.5},
                                    {"(12.50)", -12.5},
                                    {"$ 3.00", 3},
                                    {"12abc", 12},
                                    {" 7", 7},
                                    {"1.500", 1.5},
                                    {"", 0},
                                    {"-", 0},
                                    {".", 0},
                                    {"0.125", 0.125}};
    const ClosingTrialBalance inEnglish = balances(english);
    ASSERT_EQ(inEnglish.accounts.size(), english.size());
    for (size_t i = 0; i < english.size(); ++i)
        EXPECT_DOUBLE_EQ(inEnglish.accounts[i].debit, english[i].figure)
            << english[i].amount.toStdString();

    // The close reads the cells as every other reader of the books does,
    // whatever the locale: a cell the program wrote ("1.500") keeps its
    // decimals where the locale groups digits with a point, and a text in
    // the locale's own form reads as it shows there.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    std::vector<Case> german{{"1.500", 1.5},     {"-1.500", -1.5}, {"12.50", 12.5},
                             {"1234.5", 1234.5}, {"1234", 1234},   {"1,5", 1.5}};
    for (const test::StoredAmount& c : test::storedAmounts())
        german.push_back({c.cell, c.value});
    const ClosingTrialBalance inGerman = balances(german);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ASSERT_EQ(inGerman.accounts.size(), german.size());
    for (size_t i = 0; i < german.size(); ++i)
        EXPECT_DOUBLE_EQ(inGerman.accounts[i].debit, german[i].figure)
            << german[i].amount.toStdString();

    // Accounts and journal words compare ignoring case, letters beyond ASCII
    // included; a bank row in any case counts in the cash row, a general row
    // given the word "Bank" does not (it balances on its own).
    LedgerData data;
    add(data, JournalKind::Cash, jrow(d(2024, 5, 1), "a", "1", "Ärger", "10", "", "BANK", "First"));
    add(data, JournalKind::Cash, jrow(d(2024, 5, 2), "b", "2", "äRGER", "5", "", "bank", "Second"));
    add(data, JournalKind::General,
        jrow(d(2024, 5, 3), "c", "3", "abc", "", "15", "General", "Third"));
    add(data, JournalKind::General,
        jrow(d(2024, 5, 4), "d", "4", "ABC", "", "1", "Bank", "Fourth"));
    const ClosingTrialBalance grouped = closingTrialBalance(data, rowsByAccount(data), kYearEnd);
    ASSERT_EQ(grouped.accounts.size(), 2);
    EXPECT_EQ(grouped.accounts[0].account, "abc");
    EXPECT_EQ(grouped.accounts[0].title, "Third");
    EXPECT_DOUBLE_EQ(grouped.accounts[0].credit, 16);
    EXPECT_EQ(grouped.accounts[1].account, "Ärger");
    EXPECT_EQ(grouped.accounts[1].title, "First");
    EXPECT_DOUBLE_EQ(grouped.accounts[1].debit, 15);
    EXPECT_DOUBLE_EQ(grouped.cashDebit, 0);
    EXPECT_DOUBLE_EQ(grouped.cashCredit, 15);
}

TEST(YearEndTest, OpeningEntryOfTheWorkedExample)
{
    ClosingTrialBalance balance;
    const std::pair<const char*, double> accounts[] = {{"110", 500}, {"150", 1000},  {"201", -400},
                                                       {"220", -50}, {"301", -1500}, {"401", -3000},
                                                       {"601", 2000}};
    for (const auto& [account, amount] : accounts) {
        const QString title = QString(account) == "150"   ? "Equipment"
                              : QString(account) == "220" ? "Sales Tax Payable"
                                                          : "Other";
        balance.accounts.append(
            ClosingAccount{account, title, std::max(amount, 0.0), std::max(-amount, 0.0)});
    }
    const QList<OpenItem> receivables{{"Smith", "300.00"}, {"Jones", "200.00"}};
    const QList<OpenItem> payables{{"Acme Supply", "400.00"}};
    const auto entry = openingEntry(balance, "110", "201", receivables, payables, choice301());

    const QList<QStringList> expected{
        {"Smith", "110", "300.00", "", "Accounts Receivable"},
        {"Jones", "110", "200.00", "", "Accounts Receivable"},
        {"Equipment", "150", "1000.00", "", "Equipment"},
        {"Acme Supply", "201", "", "400.00", "Accounts Payable"},
        {"Sales Tax Payable", "220", "", "50.00", "Sales Tax Payable"},
        {"Beginning Capital", "301", "", "1050.00", "Owner's Capital"},
    };
    ASSERT_EQ(entry.size(), expected.size());
    for (size_t i = 0; i < entry.size(); ++i) {
        const JournalRow& row = entry[i];
        EXPECT_EQ((QStringList{row.cell(Col::Description), row.cell(Col::Acct),
                               row.cell(Col::Debit), row.cell(Col::Credit), row.cell(Col::Title)}),
                  expected[static_cast<qsizetype>(i)]);
        EXPECT_EQ(row.cell(Col::Date), d(2024, 12, 31));
        EXPECT_EQ(row.cell(Col::Ref), "TB");
        EXPECT_EQ(row.cell(Col::Jnl), "Trial Balance");
        EXPECT_EQ(row.cell(Col::Seconds), secondsText(kYearEnd));
        EXPECT_FALSE(row.mark());
    }
}

TEST(YearEndTest, OpeningEntryEdgeCases)
{
    ClosingTrialBalance balance;
    balance.accounts = {ClosingAccount{"110", "Receivable", 500, 0},
                        ClosingAccount{"120", "Zero", 10, 10},
                        ClosingAccount{"201", "Payable", 0, 30}};
    // A customer in credit and a vendor owed nothing but a refund.
    const auto entry = openingEntry(balance, "110", "201", {{"Smith", "-25.00"}},
                                    {{"Acme", "-5.00"}}, choice301());
    ASSERT_EQ(entry.size(), 4u);
    EXPECT_EQ(entry[0].cell(Col::Credit), "25.00");
    EXPECT_EQ(entry[0].cell(Col::Debit), "");
    // A zero balance is still carried, its amounts empty as every zero
    // amount of the books is.
    EXPECT_EQ(entry[1].cell(Col::Acct), "120");
    EXPECT_EQ(entry[1].cell(Col::Debit), "");
    EXPECT_EQ(entry[1].cell(Col::Credit), "");
    EXPECT_EQ(entry[2].cell(Col::Debit), "5.00");
    // S = -25 + 0 + 5 = -20: posted as a debit.
    EXPECT_EQ(entry[3].cell(Col::Debit), "20.00");
    EXPECT_EQ(entry[3].cell(Col::Credit), "");

    // No items on the receivables account: no row for it at all.
    const auto bare = openingEntry(balance, "110", "", {}, {}, choice301());
    ASSERT_EQ(bare.size(), 3u);
    EXPECT_EQ(bare[0].cell(Col::Acct), "120");
    EXPECT_EQ(bare[1].cell(Col::Credit), "30.00");
    EXPECT_EQ(bare[2].cell(Col::Debit), "30.00");

    // Nothing closed: "Beginning Capital" alone, of no amount.
    const auto alone = openingEntry({}, "110", "201", {}, {}, choice301());
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_EQ(alone[0].cell(Col::Description), "Beginning Capital");
    EXPECT_EQ(alone[0].cell(Col::Credit), "");
}

TEST(YearEndTest, NewYearJournalsCarryLaterRowsUnclearedBankRowsAndTheOpeningBalance)
{
    LedgerData data;
    data.InvoiceAccts = "x\t110\t";
    data.PurchaseAccts = "x\t201\t";
    add(data, JournalKind::Cash,
        jrow(d(2024, 6, 1), "Deposit", "1", "401", "", "500.00", "Bank", "Sales", true));
    add(data, JournalKind::Cash,
        jrow(d(2024, 12, 31), "Check 2", "2", "601", "120.00", "", "Bank", "Rent", false));
    add(data, JournalKind::Cash,
        jrow(d(2025, 1, 3), "Check 3", "3", "601", "50.00", "", "Bank", "Rent", true));
    add(data, JournalKind::Cash,
        jrow(d(2025, 1, 2), "Receipt", "4", "110", "", "10.00", "Cash", "Receivable", true));
    add(data, JournalKind::Cash,
        jrow(d(2024, 7, 2), "Old receipt", "5", "110", "", "10.00", "Cash", "Receivable", false));
    JournalRow sale =
        jrow(d(2025, 2, 1), "Smith", "9", "400", "", "80", "Sales", "Sales", false, 14);
    sale.setCell(11, "street");
    sale.setCell(13, "city");
    sale.setCell(Col::Seconds, "000000000001"); // stale: worked out again
    add(data, JournalKind::Sales, sale);
    add(data, JournalKind::Sales,
        jrow(d(2024, 2, 1), "Smith", "8", "110", "80", "", "Sales", "Receivable", false, 14));
    // A general entry whose word was typed as "bank" lands in the bank journal.
    add(data, JournalKind::General,
        jrow(d(2025, 3, 1), "moved", "G1", "150", "7", "", "bank", "Equipment"));
    // An undated row is never dropped: it stays with the new year.
    add(data, JournalKind::General, jrow("", "undated", "G2", "150", "3", "", "General"));
    add(data, JournalKind::Purchases,
        jrow(d(2025, 1, 5), "Acme", "P1", "501", "40", "", "Purchases", "Supplies"));
    data.PayJnl.rows(test::booksKey()) = {QStringList(26, "a"), QStringList(26, "b"),
                                          QStringList(26, "c")};
    data.PayJnl.rows(test::booksKey()).setCell(0, 0, d(2024, 12, 31));
    data.PayJnl.rows(test::booksKey()).setCell(1, 0, d(2025, 1, 1));
    data.PayJnl.rows(test::booksKey()).setCell(2, 0, d(2024, 1, 15));
    data.PayJnl.rows(test::booksKey()).setCell(2, 25, QString());

    addCapitalAccount(data);
    const std::optional<YearEndBooks> closed = closeYearBooks(data, choice301());
    ASSERT_TRUE(closed.has_value());
    const YearEndBooks& books = *closed;
    const YearBooks& next = books.newYear;

    // Bank journal, in date order after its opening row: the uncleared
    // rows of the closed year against the capital account (a cash receipt's
    // deposit too: it stays in the bank journal), then the new year's rows.
    const auto& bank = next.journal(JournalKind::Cash);
    ASSERT_EQ(bank.size(), 5u);
    const JournalRow& opening = bank[0];
    EXPECT_EQ(opening.cells().mid(0, 9),
              (QStringList{d(2024, 12, 31), "Beginning Balance", "TB", "301", "", "500.00", "Bank",
                           "Owner's Capital", ""}));
    EXPECT_TRUE(opening.mark());
    EXPECT_EQ(bank[1].cell(Col::Description), "Old receipt");
    EXPECT_EQ(bank[1].cell(Col::Jnl), "Cash");
    EXPECT_EQ(bank[1].cell(Col::Acct), "301");
    EXPECT_EQ(bank[2].cell(Col::Description), "Check 2");
    EXPECT_EQ(bank[2].cell(Col::Acct), "301");
    EXPECT_EQ(bank[2].cell(Col::Title), "Owner's Capital");
    EXPECT_EQ(bank[2].cell(Col::Debit), "120.00");
    EXPECT_FALSE(bank[2].mark());
    EXPECT_EQ(bank[3].cell(Col::Description), "Receipt");
    EXPECT_TRUE(bank[3].mark());
    EXPECT_EQ(bank[4].cell(Col::Description), "Check 3");
    EXPECT_EQ(bank[4].cell(Col::Acct), "601");
    EXPECT_TRUE(bank[4].mark());

    const auto& sales = next.journal(JournalKind::Sales);
    ASSERT_EQ(sales.size(), 1u);
    EXPECT_EQ(sales[0].cellCount(), 14);
    EXPECT_EQ(sales[0].cell(13), "city");
    EXPECT_EQ(sales[0].cell(11), "street");
    EXPECT_EQ(sales[0].cell(Col::Seconds), secondsText(QDate(2025, 2, 1)));

    // No row moves for its word: the retail journal stays empty and the
    // general entry typed with the word "bank" stays in the general journal.
    EXPECT_TRUE(next.journal(JournalKind::Retail).empty());

    // General journal: its own rows (an undated one too: rows are never
    // dropped for their date), then the opening entry: the open items on
    // the receivables account in order of description (a receipt that paid
    // no invoice is a credit), then Beginning Capital.
    const auto& general = next.journal(JournalKind::General);
    ASSERT_EQ(general.size(), 5u);
    EXPECT_EQ(general[0].cell(Col::Description), "moved");
    EXPECT_EQ(general[1].cell(Col::Description), "undated");
    EXPECT_EQ(general[2].cell(Col::Description), "Old receipt");
    EXPECT_EQ(general[2].cell(Col::Credit), "10.00");
    EXPECT_EQ(general[3].cell(Col::Description), "Smith");
    EXPECT_EQ(general[3].cell(Col::Debit), "80.00");
    EXPECT_EQ(general[4].cell(Col::Description), "Beginning Capital");
    EXPECT_EQ(general[4].cell(Col::Credit), "70.00");
    EXPECT_EQ(next.journal(JournalKind::Purchases).size(), 1u);

    ASSERT_EQ(next.payroll.size(), 1);
    EXPECT_EQ(next.payroll[0][1], "b");

    // The prior year: every dated row up to the year-end, by its word, the
    // uncleared check in both years, no opening rows.
    const YearBooks& prior = books.priorYear;
    const auto& priorBank = prior.journal(JournalKind::Cash);
    ASSERT_EQ(priorBank.size(), 3u);
    EXPECT_EQ(priorBank[0].cell(Col::Description), "Deposit");
    EXPECT_TRUE(priorBank[0].mark());
    EXPECT_EQ(priorBank[1].cell(Col::Description), "Check 2");
    EXPECT_EQ(priorBank[1].cell(Col::Acct), "601");
    EXPECT_EQ(priorBank[2].cell(Col::Description), "Old receipt");
    EXPECT_TRUE(prior.journal(JournalKind::Retail).empty());
    EXPECT_EQ(prior.journal(JournalKind::Sales).size(), 1u);
    EXPECT_TRUE(prior.journal(JournalKind::General).empty());
    EXPECT_TRUE(prior.journal(JournalKind::Purchases).empty());
    ASSERT_EQ(prior.payroll.size(), 2);
    EXPECT_EQ(prior.payroll[0][1], "a");
    EXPECT_EQ(prior.payroll[1][1], "c");
    EXPECT_EQ(prior.payroll[1].size(), 26);
}

TEST(YearEndTest, CloseTellsItsProgressFromTheStartToTwiceItsRows)
{
    LedgerData data;
    for (int i = 0; i < 10'000; ++i)
        add(data, i % 2 ? JournalKind::Cash : JournalKind::General,
            jrow(d(2024, 1 + i % 12, 1 + i % 28), "entry", QString::number(i), "601", "1.00", "",
                 i % 2 ? "Bank" : "General"));
    add(data, JournalKind::Sales, jrow("", "undated", "x", "401", "", "1.00", "Sales"));
    addCapitalAccount(data);
    std::vector<qint64> told;
    const std::optional<YearEndBooks> books =
        closeYearBooks(data, choice301(), [&told](qint64 done) { told.push_back(done); });
    ASSERT_TRUE(books);
    const qint64 rows = 10'001;
    EXPECT_EQ(told.front(), 0);
    EXPECT_EQ(told.back(), 2 * rows);
    EXPECT_GE(std::count_if(told.begin(), told.end(),
                            [rows](qint64 done) { return done > rows && done < 2 * rows; }),
              4)
        << "the bar moves along the walks";
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    // The same books as without anyone told.
    const std::optional<YearEndBooks> untold = closeYearBooks(data, choice301());
    ASSERT_TRUE(untold);
    for (JournalKind kind : kClosedJournals) {
        EXPECT_EQ(books->newYear.journal(kind), untold->newYear.journal(kind));
        EXPECT_EQ(books->priorYear.journal(kind), untold->priorYear.journal(kind));
    }
}

// Generated ledgers: the new year opens every carried account at its closing
// balance, and the prior year's books give the open ledger's trial balance.
TEST(YearEndTest, GeneratedLedgersCarryClosingBalancesAndKeepThePriorTrialBalance)
{
    QRandomGenerator random(20241231);
    const QStringList accounts{"110", "120", "150", "1500", "201", "220",
                               "300", "301", "401", "501",  "601", "90"};
    for (int ledger = 0; ledger < 40; ++ledger) {
        LedgerData data;
        data.InvoiceAccts = "x\t110";
        data.PurchaseAccts = "x\t201";
        const QStringList customers{"Smith", "Jones", "Adams"};
        auto amount = [&] { return QString::number(random.bounded(1, 100000) / 100.0, 'f', 2); };
        auto date = [&] {
            // Now and then a row without a date, which stays with the new year.
            return random.bounded(30) == 0
                       ? QString()
                       : shortDate(QDate(2024, 1, 1).addDays(random.bounded(0, 500)));
        };
        const int entries = random.bounded(0, 60);
        for (int e = 0; e < entries; ++e) {
            const QString when = date();
            const QString a = amount();
            QString other = accounts[random.bounded(accounts.size())];
            if (other == "101")
                other = "150";
            const QString who = customers[random.bounded(customers.size())];
            switch (random.bounded(4)) {
            case 0: // a check or deposit: one row in the bank journal
                add(data, JournalKind::Cash,
                    random.bounded(2)
                        ? jrow(when, who, "1", other, a, "", "Bank", "T", random.bounded(3) > 0)
                        : jrow(when, who, "1", other, "", a, "Bank", "T", random.bounded(3) > 0));
                break;
            case 1: // an invoice
                add(data, JournalKind::Sales,
                    jrow(when, who, "2", "110", a, "", "Sales", "T", false, 14));
                add(data, JournalKind::Sales,
                    jrow(when, who, "2", "401", "", a, "Sales", "T", false, 14));
                break;
            case 2: // a bill
                add(data, JournalKind::Purchases, jrow(when, who, "3", other, a, "", "Purchases"));
                add(data, JournalKind::Purchases, jrow(when, who, "3", "201", "", a, "Purchases"));
                break;
            default: // a general entry
                add(data, JournalKind::General, jrow(when, who, "4", other, a, "", "General"));
                add(data, JournalKind::General,
                    jrow(when, who, "4", accounts[random.bounded(accounts.size())], "", a,
                         "General"));
                break;
            }
        }
        addCapitalAccount(data);
        const YearEndChoice choice = choice301();
        const std::optional<YearEndBooks> closed = closeYearBooks(data, choice);
        ASSERT_TRUE(closed.has_value());
        const YearEndBooks& books = *closed;
        const ClosingTrialBalance old = closingTrialBalance(data, rowsByAccount(data), kYearEnd);

        // The prior year's trial balance is the open ledger's.
        const ClosingTrialBalance prior = balanceOfBooks(books.priorYear, kYearEnd);
        EXPECT_EQ(byAccount(prior), byAccount(old));
        EXPECT_NEAR(prior.cashDebit, old.cashDebit, 0.005);
        EXPECT_NEAR(prior.cashCredit, old.cashCredit, 0.005);

        // The new year's balances at its opening date: every account below
        // the closing account as it closed, the bank as it closed, and the
        // whole entry in balance.
        const ClosingTrialBalance opened = balanceOfBooks(books.newYear, kYearEnd);
        const auto openedBalances = byAccount(opened);
        for (const auto& [account, value] : byAccount(old)) {
            if (!carriedBelow(account, choice.closingAccount))
                continue;
            const auto found = openedBalances.find(account);
            const double carried = found == openedBalances.end() ? 0 : found->second;
            EXPECT_NEAR(carried, value, 0.005)
                << "ledger " << ledger << " account " << account.toStdString();
        }
        EXPECT_NEAR(opened.cashDebit - opened.cashCredit, old.cashDebit - old.cashCredit, 0.005);
        EXPECT_NEAR(opened.totalDebits, opened.totalCredits, 0.005);

        // Every row after the year-end comes once into the new year.
        size_t later = 0, carriedLater = 0;
        for (JournalKind kind : kClosedJournals) {
            for (const JournalRow& row : data.journal(kind).rows())
                later += inClosedYear(row.cell(Col::Date), kYearEnd) ? 0 : 1;
            for (const JournalRow& row : books.newYear.journal(kind))
                carriedLater += inClosedYear(row.cell(Col::Date), kYearEnd) ? 0 : 1;
        }
        EXPECT_EQ(carriedLater, later);
    }
}

TEST(YearEndTest, CloseDialogOffersDistinctCapitalTitlesInChartOrder)
{
    ChartStore chart;
    const std::pair<const char*, const char*> rows[] = {
        {"110", "Capital"}, {"301", "Capital"},   {"302", "Drawing"}, {"303", "drawing"},
        {"304", ""},        {"310", "Discounts"}, {"401", "Sales"}};
    for (const auto& [account, title] : rows)
        chart.AccountChart.rows(test::booksKey())
            .append(ChartRow{account, title, false, QString()});
    EXPECT_EQ(capitalAccountTitles(chart, ""), (QStringList{"Capital", "Drawing", "Discounts"}));
    EXPECT_EQ(capitalAccountTitles(chart, "110\t400\t310"), (QStringList{"Capital", "Drawing"}));
    // A title is looked up over the whole chart: the earlier account wins.
    ASSERT_NE(chartRowWithTitle(chart, "capital"), nullptr);
    EXPECT_EQ(chartRowWithTitle(chart, "capital")->account, "110");
    EXPECT_EQ(chartRowWithTitle(chart, "DRAWING")->account, "302");
    EXPECT_EQ(chartRowWithTitle(chart, "-"), nullptr);
}

// Fault mended: a close without a closing account of the chart carried every
// balance to a blank account; it is refused and gives no books.
TEST(YearEndTest, CloseIsRefusedWithoutAClosingAccountOfTheChart)
{
    LedgerData data;
    addCapitalAccount(data);
    add(data, JournalKind::Cash,
        jrow(d(2024, 6, 1), "Deposit", "1", "401", "", "500.00", "Bank", "Sales", true));
    for (const QString& account : {QString(), QStringLiteral("  "), QStringLiteral("399")}) {
        SCOPED_TRACE(account.toStdString());
        YearEndChoice choice = choice301();
        choice.closingAccount = account;
        EXPECT_FALSE(closeYearBooks(data, choice).has_value());
        EXPECT_EQ(closingAccountRow(data.Chart, account), nullptr);
    }
    // The number is looked up as typed, spaces around it ignored.
    ASSERT_NE(closingAccountRow(data.Chart, " 301 "), nullptr);
    EXPECT_EQ(closingAccountRow(data.Chart, " 301 ")->title, "Owner's Capital");
    const std::optional<YearEndBooks> closed = closeYearBooks(data, choice301());
    ASSERT_TRUE(closed.has_value());
    EXPECT_EQ(closed->newYear.journal(JournalKind::Cash).front().cell(Col::Acct), "301");
}
