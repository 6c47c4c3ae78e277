// Over generated ledgers of balanced entries (seeded, so a failure repeats):
// the trial balance's debits equal its credits for any period, and the
// balance sheet's total assets equal its liabilities and capital at any
// month end.
#include "reports/BalanceSheet.h"
#include "reports/TrialBalance.h"

#include "core/Numbers.h"
#include "reports/StatementFixture.h"

#include <gtest/gtest.h>
#include <random>

namespace vostan {
namespace {

using test::post;
using test::Posting;
using K = JournalKind;

struct Account {
    const char* number;
    const char* title;
};
// The cash account itself, sub-accounts, every class, and accounts that
// sort before the cash account or after the capital accounts.
const Account kAccounts[] = {
    {"101", "Cash Account"}, {"101-1", "Petty Cash"}, {"105", "Cash on Hand"},
    {"120", "Receivables"},  {"150", "Equipment"},    {"201", "Payables"},
    {"210-2", "Loan"},       {"301", "Capital"},      {"302", "Drawings"},
    {"401", "Sales"},        {"410", "Interest"},     {"501", "Cost of Sales"},
    {"601", "Rent"},         {"720", "Travel"},       {"910", "Other"},
    {"Z9", "Suspense"},      {"", "No Account"},      {"099", "Clearing"},
};

// A single random stream drives the whole ledger, so a draw added or removed anywhere shifts what
// comes after it for the same seed. Read year after fill(), which replaces the 2024 it starts
// with.
class LedgerGenerator {
public:
    explicit LedgerGenerator(unsigned seed) : m_random(seed) {}

    int year = 2024;

    void fill(LedgerData& ledger)
    {
        year = pick(2020, 2025);
        const int entries = pick(1, 40);
        for (int i = 0; i < entries; ++i) {
            // The lines of an entry share one date. With separate dates a month end could fall
            // between them, and neither report would balance.
            const QString date = entryDate();
            const QString ref = QString::number(i + 1);
            // Both ends are included, so 4 and 5 share the default branch and general entries come
            // up twice as often as each other kind.
            switch (pick(0, 5)) {
            case 0: // a check or a deposit: the bank side is the bank itself
                post(ledger, K::Cash, line(date, ref, "Bank", pick(0, 1) == 0, pick(0, 1) == 0));
                break;
            case 1: // a cash sheet, with or without its bank deposit
                balanced(ledger, K::Retail, date, ref, "Cash");
                if (pick(0, 1) == 0) {
                    // The deposit's amount is drawn afresh, not taken from the sheet's lines. With
                    // debit false it lands in the credit column.
                    Posting deposit = line(date, ref, "Cash", false, pick(0, 1) == 0);
                    deposit.description = "Deposit";
                    post(ledger, K::Cash, deposit);
                }
                break;
            case 2:
                balanced(ledger, K::Sales, date, ref, "Sales");
                break;
            case 3:
                balanced(ledger, K::Purchases, date, ref, "Purchases");
                break;
            default:
                balanced(ledger, K::General, date, ref, "General");
                break;
            }
        }
    }

    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

private:
    QString entryDate()
    {
        // Now and then a date that does not read, or one of the year before.
        if (pick(0, 30) == 0)
            return QStringLiteral("13/45/24");
        // One entry in seven falls in the year before, so the month-end sheets also have earlier
        // balances to carry.
        const int entryYear = pick(0, 6) == 0 ? year - 1 : year;
        // Days stop at 28 so that each month and day drawn is a real date, February's included. 3
        // July 2024 comes out as "7/3/24".
        return QStringLiteral("%1/%2/%3")
            .arg(pick(1, 12))
            .arg(pick(1, 28))
            .arg(entryYear % 100, 2, 10, QChar(u'0'));
    }

    // Drawn in whole cents, from "0.00" to "2500.00", so the text holds the exact figure.
    QString amount() { return QString::number(pick(0, 250000) / 100.0, 'f', 2); }

    // The value goes in one column and the other stays empty, which is how balanced() tells the
    // sides apart. A zero is still the text "0.00", so its side is known too.
    Posting line(const QString& date, const QString& ref, const char* word, bool debit,
                 bool cleared = false)
    {
        const Account& account = kAccounts[pick(0, std::size(kAccounts) - 1)];
        const QString value = amount();
        return {date,
                "Item",
                ref,
                account.number,
                debit ? value : QString(),
                debit ? QString() : value,
                word,
                account.title,
                cleared};
    }

    // Lines whose debits equal their credits, in cents.
    void balanced(LedgerData& ledger, K kind, const QString& date, const QString& ref,
                  const char* word)
    {
        const int lines = pick(2, 5);
        qint64 debits = 0, credits = 0;
        std::vector<Posting> rows;
        for (int i = 0; i < lines - 1; ++i) {
            Posting p = line(date, ref, word, pick(0, 1) == 0);
            // Rounded, not cut: 19.99 * 100 comes to slightly under 1999 in binary, and cutting it
            // would lose a cent and unbalance the entry.
            const qint64 cents =
                std::llround(plainValue(p.debit.isEmpty() ? p.credit : p.debit) * 100);
            (p.debit.isEmpty() ? credits : debits) += cents;
            rows.push_back(p);
        }
        // The last line takes the lighter side. With debits of 300.00 and credits of 500.00 it is
        // a debit, and its random amount is overwritten with 200.00; when the sides are equal it
        // is a credit of "0.00".
        Posting last = line(date, ref, word, debits < credits);
        const QString rest = QString::number(std::llabs(debits - credits) / 100.0, 'f', 2);
        (debits < credits ? last.debit : last.credit) = rest;
        rows.push_back(last);
        for (const Posting& p : rows)
            post(ledger, kind, p);
    }

    std::mt19937 m_random;
};

// A missing label fails the test here and gives back five empty cells, so the caller can still
// index the row, and two missing totals can't pass as equal.
QStringList lineLabelled(const ReportRows& rows, const QString& label)
{
    for (const QStringList& row : rows)
        if (row.value(1) == label)
            return row;
    ADD_FAILURE() << "no line " << label.toStdString();
    return QStringList(5);
}

TEST(BalanceSheetProperty, GeneratedBalancedLedgersBalanceOnBothStatements)
{
    const QString dollar = QStringLiteral("$ ");
    for (unsigned seed = 1; seed <= 300; ++seed) {
        LedgerData ledger;
        LedgerGenerator generator(seed);
        generator.fill(ledger);
        const StatementWorkList list = collectStatementRows(ledger);
        const int year = generator.year;
        // Drawn after fill(), so choosing the month leaves the seed's ledger as it was.
        const int month = generator.pick(1, 12);
        const QString word = QStringList{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"}[month - 1];

        // The whole year, the month alone, and the year to date at that month.
        for (const auto& [period, ytd] :
             {std::pair{*statementPeriod(StatementKind::TrialBalance, u"All", year), false},
              std::pair{*statementPeriod(StatementKind::TrialBalance, word, year), false},
              std::pair{*statementPeriod(StatementKind::TrialBalance, word, year), true}}) {
            const TrialBalanceReport report = trialBalanceReport(list, period, ytd, dollar);
            const QStringList totals = report.rows.last();
            EXPECT_EQ(totals[1], "Total Debits & Credits");
            EXPECT_EQ(totals[2].toStdString(), totals[3].toStdString())
                << "seed " << seed << " month " << period.month;
            // The net is compared as text, so a leftover fraction shown as "$ (0.00)" fails as
            // well.
            EXPECT_EQ(totals[4].toStdString(), "$ 0.00")
                << "seed " << seed << " month " << period.month;
        }

        for (const QString& end : {QStringLiteral("Dec"), word}) {
            const BalanceSheetReport sheet = balanceSheetReport(
                list, *statementPeriod(StatementKind::BalanceSheet, end, year), dollar);
            EXPECT_EQ(lineLabelled(sheet.rows, "Total Assets")[3].toStdString(),
                      lineLabelled(sheet.rows, "Total Liabilities & Capital")[3].toStdString())
                << "seed " << seed << " at " << end.toStdString();
            // One cash line, first.
            EXPECT_EQ(sheet.rows.first()[0], "101");
            // The generator also posts to 101 directly, and those rows must not make a second
            // line. The match is exact, so 101-1 keeps its own.
            EXPECT_EQ(std::count_if(sheet.rows.begin(), sheet.rows.end(),
                                    [](const QStringList& row) { return row[0] == u"101"; }),
                      1);
        }
        // Stops at the first failing seed, so one bad rule doesn't print failures for hundreds of
        // ledgers.
        if (::testing::Test::HasFailure())
            break;
    }
}

} // namespace
} // namespace vostan
