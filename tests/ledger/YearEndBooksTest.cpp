// The year-end close read through the program's own reports: the new year's
// ledger, made from ledgers of every kind of entry the forms post, shows the
// balance sheet the closed ledger showed at the year end, and the same
// books after it.
#include "books/LedgerData.h"
#include "core/Dates.h"
#include "core/Numbers.h"
#include "file/LedgerFixture.h"
#include "ledger/YearEnd.h"
#include "reports/BalanceSheet.h"
#include "reports/TrialBalance.h"
#include "support/BooksDoor.h"

#include <QRandomGenerator>
#include <algorithm>
#include <gtest/gtest.h>

namespace vostan {
namespace {

using K = JournalKind;

const QDate kNewYear(2025, 1, 1);

JournalRow entryRow(const QDate& date, const QString& description, const QString& ref,
                    const QString& account, const QString& debit, const QString& credit,
                    const QString& word, const QString& title, bool cleared = false)
{
    return test::journalRow(
        {shortDate(date), description, ref, account, debit, credit, word, title}, cleared);
}

// A ledger of the entries the forms post, dated over two years: checks and
// deposits (some cleared), payments of invoices and bills through the bank,
// invoices with tax, bills, cash sheets with their deposits, general entries
// with negative amounts, accounts of every class and some with no rows.
// entries, when given, is how many entries; else a few dozen.
LedgerData generatedLedger(QRandomGenerator& random, int entries = 0)
{
    LedgerData data;
    data.Chart.AccountChart.rows(test::booksKey()) = {{"102", "Cash on Hand", false, "0"},
                                                      {"110", "Receivables", false, "0"},
                                                      {"120", "Inventory", false, "0"},
                                                      {"150", "Equipment", false, "0"},
                                                      {"160", "Deposits Held", false, "0"},
                                                      {"201", "Payables", false, "0"},
                                                      {"220", "Sales Tax", false, "0"},
                                                      {"250", "Loan", false, "0"},
                                                      {"301", "Owner's Capital", false, "0"},
                                                      {"302", "Drawing", false, "0"},
                                                      {"401", "Sales", true, "0"},
                                                      {"402", "Services", false, "0"},
                                                      {"501", "Purchases", false, "0"},
                                                      {"601", "Rent", false, "0"},
                                                      {"701", "Wages", false, "0"},
                                                      {"801", "Interest", false, "0"},
                                                      {"901", "Other Expense", false, "0"}};
    data.InvoiceAccts = "102\t110\t403\t\t\t220\t6.5";
    data.PurchaseAccts = "102\t201\t510\t\t\t220\t";
    const QStringList others{"120", "150", "201", "250", "302", "501", "601", "701", "801", "901"};
    const QStringList people{"Smith", "Jones", "Adams", "Zoë Ålund"};
    const auto amount = [&] { return QString::number(random.bounded(1, 500000) / 100.0, 'f', 2); };
    const auto title = [&data](const QString& account) {
        for (const ChartRow& row : data.Chart.AccountChart)
            if (row.account == account)
                return row.title;
        return QString();
    };
    const auto add = [&](K kind, const QDate& date, const QString& description, const QString& ref,
                         const QString& account, const QString& debit, const QString& credit,
                         const QString& word, bool cleared = false) {
        data.journal(kind).appendRow(test::booksKey(),
                                     entryRow(date, description, ref, account, debit, credit, word,
                                              title(account), cleared));
    };
    if (entries == 0)
        entries = random.bounded(5, 80);
    for (int e = 0; e < entries; ++e) {
        const QDate date = QDate(2024, 1, 1).addDays(random.bounded(0, 500));
        const QString ref = QString::number(1000 + e);
        const QString who = people[random.bounded(people.size())];
        const QString a = amount();
        const QString other = others[random.bounded(others.size())];
        const bool cleared = random.bounded(3) > 0;
        switch (random.bounded(8)) {
        case 0: // a check
            add(K::Cash, date, who, ref, other, a, "", "Bank", cleared);
            break;
        case 1: // a deposit
            add(K::Cash, date, who, ref, random.bounded(2) ? "402" : "250", "", a, "Bank", cleared);
            break;
        case 2: { // an invoice with its tax
            const double sale = plainValue(a);
            const QString tax = QString::number(roundCents(sale * 0.065), 'f', 2);
            const QString total = QString::number(roundCents(sale + plainValue(tax)), 'f', 2);
            add(K::Sales, date, who, ref, "110", total, "", "Sales");
            add(K::Sales, date, "Widget-1-" + a, ref, "401", "", a, "Sales");
            add(K::Sales, date, "Sales Tax", ref, "220", "", tax, "Sales");
            break;
        }
        case 3: // a payment of an invoice
            add(K::Cash, date, who, ref, "110", "", a, "Bank", cleared);
            break;
        case 4: // a bill, and now and then its payment
            add(K::Purchases, date, "Paper-1-" + a, ref, "501", a, "", "Purchases");
            add(K::Purchases, date, who, ref, "201", "", a, "Purchases");
            if (random.bounded(2))
                add(K::Cash, date.addDays(random.bounded(0, 40)), who, ref + "P", "201", a, "",
                    "Bank", cleared);
            break;
        case 5: { // a cash sheet: receipts, collections and their deposit
            add(K::Retail, date, "Till", ref, "401", "", a, "Cash");
            add(K::Retail, date, "Total Cash Collections", ref, "102", a, "", "Cash");
            add(K::Cash, date, "Deposit", ref, "102", "", a, "Cash", cleared);
            break;
        }
        case 6: // a general entry, now and then with a negative amount
            if (random.bounded(4) == 0) {
                add(K::General, date, who, ref, other, "-" + a, "", "General");
                add(K::General, date, who, ref, "150", "", "-" + a, "General");
            } else {
                add(K::General, date, who, ref, other, a, "", "General");
                add(K::General, date, who, ref, "301", "", a, "General");
            }
            break;
        default: // the owner's drawing
            add(K::Cash, date, "Owner", ref, "302", a, "", "Bank", cleared);
            break;
        }
    }
    return data;
}

// The rows of a report, keyed by their account, or their title when they
// have none (the totals), each with its figures.  An account's title is the
// one its first row carries, which the opening entry names after the
// receivables and payables: the figures are what must be kept.
std::map<QString, QStringList> byAccount(const ReportRows& rows)
{
    std::map<QString, QStringList> out;
    for (const QStringList& row : rows) {
        const QString key = row.value(0).isEmpty() ? row.value(1) : row.value(0);
        if (!key.isEmpty())
            out[key] = row.mid(2);
    }
    return out;
}

ReportRows balanceSheet(const LedgerData& data, int month, int year)
{
    const std::optional<StatementPeriod> period = statementPeriod(
        StatementKind::BalanceSheet, QLocale::c().monthName(month, QLocale::ShortFormat), year);
    return balanceSheetReport(collectStatementRows(data), *period, "$ ").rows;
}

ReportRows trialBalance(const LedgerData& data, int month, int year)
{
    const std::optional<StatementPeriod> period = statementPeriod(
        StatementKind::TrialBalance, QLocale::c().monthName(month, QLocale::ShortFormat), year);
    return trialBalanceReport(collectStatementRows(data), *period, false, "$ ").rows;
}

// The balance sheet rows that survive a close unchanged: the cash row, the
// asset and liability accounts and the section totals.  The capital accounts
// above the closing account, and the year's income, go into the closing
// account, so that only the capital total is compared.
std::map<QString, QStringList> carriedRows(const ReportRows& rows)
{
    // An account that ends the year at nothing opens the new year without
    // a row, so that the sheet no longer lists it.
    const auto nothing = [](const QStringList& figures) {
        return std::all_of(figures.begin(), figures.end(), [](const QString& figure) {
            return figure.isEmpty() || figure == "$ 0.00";
        });
    };
    std::map<QString, QStringList> out;
    for (const auto& [key, figures] : byAccount(rows)) {
        if (nothing(figures))
            continue;
        if (key.startsWith(u'1') || key.startsWith(u'2') || key.contains("Total Capital") ||
            key.startsWith("Total"))
            out[key] = figures;
    }
    return out;
}

TEST(YearEndBooks, TheNewYearShowsTheBalanceSheetTheClosedYearEndedWith)
{
    QRandomGenerator random(20261218);
    for (int n = 0; n < 60; ++n) {
        SCOPED_TRACE(testing::Message() << "ledger " << n);
        const LedgerData old = generatedLedger(random);
        const std::optional<YearEndBooks> closed = closeYearBooks(
            old, YearEndChoice{kNewYear, QStringLiteral("301"), QStringLiteral("Owner's Capital")});
        ASSERT_TRUE(closed.has_value());
        LedgerData next;
        copyLedgerWithBooks(old, closed->newYear, next);

        // On the year-end date the opening entry stands in for the closed
        // year: assets, liabilities, the cash row and the totals as they
        // closed.
        const auto before = carriedRows(balanceSheet(old, 12, 2024));
        const auto after = carriedRows(balanceSheet(next, 12, 2024));
        EXPECT_EQ(after, before);
        // The months after it: the same balance sheet, and the same income
        // and expenses month by month.
        for (int month : {1, 3, 5}) {
            SCOPED_TRACE(month);
            EXPECT_EQ(carriedRows(balanceSheet(next, month, 2025)),
                      carriedRows(balanceSheet(old, month, 2025)));
            EXPECT_EQ(byAccount(trialBalance(next, month, 2025)),
                      byAccount(trialBalance(old, month, 2025)));
        }

        // The prior year's ledger holds the closed year's books whole.
        LedgerData prior;
        copyLedgerWithBooks(old, closed->priorYear, prior);
        EXPECT_EQ(byAccount(balanceSheet(prior, 12, 2024)), byAccount(balanceSheet(old, 12, 2024)));
        EXPECT_EQ(byAccount(trialBalance(prior, 12, 2024)), byAccount(trialBalance(old, 12, 2024)));
    }
}

TEST(YearEndBooks, ALargeLedgerClosesAsItsRowsWalkedOneAfterTheOtherClose)
{
    // Enough rows that the close walks them in parts on several threads:
    // its opening entry is the one the closing trial balance and the open
    // items of the same rows in account order give, and every row goes to
    // one of the two years.
    QRandomGenerator random(55);
    const LedgerData old = generatedLedger(random, 60'000);
    size_t rowCount = 0;
    for (JournalKind kind : kClosedJournals)
        rowCount += old.journal(kind).rows().size();
    ASSERT_GT(rowCount, 100'000u);
    const YearEndChoice choice{kNewYear, QStringLiteral("301"), QStringLiteral("Owner's Capital")};
    const std::optional<YearEndBooks> closed = closeYearBooks(old, choice);
    ASSERT_TRUE(closed.has_value());

    const QDate yearEnd = yearEndDate(kNewYear);
    const std::vector<const JournalRow*> rows = rowsByAccount(old);
    const std::vector<JournalRow> expected = openingEntry(
        closingTrialBalance(old, rows, yearEnd), "110", "201",
        openItems(rows, "110", yearEnd, false), openItems(rows, "201", yearEnd, true), choice);
    const std::vector<JournalRow>& general = closed->newYear.journal(K::General);
    ASSERT_GE(general.size(), expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), general.end() - expected.size()));

    size_t closedRows = 0;
    size_t carried = 0;
    for (const JournalRow* row : rows) {
        const bool inClosed = inClosedYear(row->cell(Col::Date), yearEnd);
        closedRows += inClosed;
        carried += !inClosed || (journalHolding(old, row) == K::Cash && !row->mark());
    }
    size_t prior = 0;
    size_t next = 0;
    for (JournalKind kind : kClosedJournals) {
        prior += closed->priorYear.journal(kind).size();
        next += closed->newYear.journal(kind).size();
    }
    EXPECT_EQ(prior, closedRows);
    // The new year adds the bank's opening balance and the opening entry.
    EXPECT_EQ(next, carried + 1 + expected.size());
    LedgerData opened;
    copyLedgerWithBooks(old, closed->newYear, opened);
    EXPECT_EQ(carriedRows(balanceSheet(opened, 3, 2025)), carriedRows(balanceSheet(old, 3, 2025)));
}

} // namespace
} // namespace vostan
