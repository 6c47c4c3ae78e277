// The memory a trial balance takes while it runs over a large ledger, as
// the allocator counts it at every step the statement reports.
#include "reports/StatementFixture.h"
#include "reports/TrialBalance.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <vector>

namespace vostan {
namespace {

size_t bytesInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// A ledger of `entries` three-line entries over a year and a half, each
// line on one of a dozen accounts.  Rows of one day and account share their
// bytes, so that the books themselves take little room.
void fillEntries(LedgerData& ledger, int entries)
{
    std::vector<JournalRow> templates;
    const QDate firstDay(2024, 1, 1);
    constexpr int kDays = 540;
    constexpr int kAccounts = 12;
    for (int day = 0; day < kDays; ++day) {
        const QString date = firstDay.addDays(day).toString(QStringLiteral("M/d/yy"));
        for (int account = 0; account < kAccounts; ++account)
            templates.push_back(test::postingRow(
                {date, QStringLiteral("Entry"), QStringLiteral("R1"),
                 QString::number(101 + account), QStringLiteral("12.50"), QString(),
                 QStringLiteral("General"), QStringLiteral("Account")}));
    }
    std::vector<JournalRow> rows;
    rows.reserve(static_cast<size_t>(3 * entries));
    for (int e = 0; e < entries; ++e) {
        const size_t day = static_cast<size_t>(e) * kDays / static_cast<size_t>(entries);
        for (int line = 0; line < 3; ++line)
            rows.push_back(
                templates[day * kAccounts + static_cast<size_t>((e + line) % kAccounts)]);
    }
    ledger.journal(JournalKind::General).resetRows(test::booksKey(), std::move(rows));
}

// Mended fault: every trial balance and balance sheet made two lists of
// every row of the ledger, some 116 bytes a row (more than the ledger's
// file holds for the row), so that a statement of a million rows took
// 100 MB fresh from the system.  The statement now takes at most 40 bytes a
// row at any step, and 32 while it writes its lines.
TEST(StatementMemory, ATrialBalanceTakesAtMostFortyBytesARowWhileItRuns)
{
    LedgerData ledger;
    constexpr int kEntries = 60'000;
    fillEntries(ledger, kEntries);
    const size_t rows = 3 * kEntries;
    const StatementPeriod period = *statementPeriod(StatementKind::TrialBalance, u"Mar", 2025);

    const size_t before = bytesInUse();
    size_t collecting = 0;
    size_t writing = 0;
    {
        const StatementWorkList list = collectStatementRows(
            ledger, [&](qint64) { collecting = std::max(collecting, bytesInUse() - before); });
        const TrialBalanceReport report =
            trialBalanceReport(list, period, true, QStringLiteral("$ "),
                               [&](qint64) { writing = std::max(writing, bytesInUse() - before); });
        ASSERT_EQ(report.rows.size(), 14) << "twelve accounts, the bank line and the totals";
        EXPECT_EQ(report.rows.last().value(2), QStringLiteral("$ 375,000.00"))
            << "every line of the year to March counted";
    }
    constexpr size_t kSlack = 256 * 1024;
    EXPECT_LE(collecting, 40 * rows + kSlack) << collecting / rows << " bytes a row";
    EXPECT_LE(writing, 32 * rows + kSlack) << writing / rows << " bytes a row";
}

} // namespace
} // namespace vostan
