// Entries of every kind posted through the program's own postings, and the
// reports over them: the trial balance, the year end's closing trial
// balance, the account detail, the quick search and the ledger query count
// the same figures, and the trial balance reads the same after a save and
// an open.
#include "books/ChartModel.h"
#include "books/LedgerData.h"
#include "core/Numbers.h"
#include "entry/BankPosting.h"
#include "entry/GeneralPosting.h"
#include "entry/InvoicePosting.h"
#include "entry/PurchasePosting.h"
#include "entry/ReceiptsPosting.h"
#include "file/LedgerLoad.h"
#include "file/LedgerSave.h"
#include "ledger/YearEnd.h"
#include "payroll/PayrollPosting.h"
#include "reports/QueryReport.h"
#include "reports/QuickSearch.h"
#include "reports/ReportRows.h"
#include "reports/StatementRows.h"
#include "reports/TrialBalance.h"
#include "support/BooksDoor.h"
#include "support/QtPrinters.h"
#include "support/TestSupport.h"

#include <QMap>
#include <functional>
#include <gtest/gtest.h>

namespace vostan {
namespace {

const QString kDollar = QStringLiteral("$ ");

// A ledger as a new one is set up: its chart and the accounts its forms
// post to (cash on hand 105, receivables 120, sales discount 403, sales
// tax 220; payables 201).
void setUp(LedgerData& data)
{
    data.Chart.AccountChart.rows(test::booksKey()) = {
        {"105", "Cash on Hand", false, {}}, {"120", "Receivables", false, {}},
        {"201", "Payables", false, {}},     {"216", "Net Pay", false, {}},
        {"220", "Tax Payable", false, {}},  {"301", "Owner Capital", false, {}},
        {"310", "Drawings", false, {}},     {"401", "Sales", false, {}},
        {"402", "Returns", false, {}},      {"403", "Discounts", false, {}},
        {"601", "Utilities", false, {}},    {"630", "Purchases", false, {}},
        {"650", "Wages", false, {}},
    };
    data.chartReplaced();
    data.InvoiceAccts = "105\t120\t403\t\t\t220\t6.5";
    data.PurchaseAccts = "105\t201\t630\t\t\t220\t";
}

QString titleOf(const LedgerData& data, const QString& account)
{
    for (const ChartRow& row : data.Chart.AccountChart)
        if (row.account == account)
            return row.title;
    return {};
}

BankForm bankForm(const QString& reference, const QString& payee, const QString& account,
                  const QString& title, const QString& check, const QString& deposit)
{
    BankForm form;
    form.date = "3/2/25";
    form.reference = reference;
    form.description = payee;
    form.account = account;
    form.title = title;
    form.checkAmount = check;
    form.depositAmount = deposit;
    return form;
}

// A cash sheet with a refund among its receipts, the line as the sheet
// shows a negative amount.
CashSheet refundSheet()
{
    CashSheet sheet;
    sheet.date = "3/3/25";
    sheet.reference = "7";
    sheet.receipts = {{"Refund", "402", "(30.00)", "Returns", false},
                      {"Sale", "401", "100.00", "Sales", false}};
    return sheet;
}

InvoiceDocument discountedInvoice()
{
    InvoiceDocument doc;
    doc.date = "3/4/25";
    doc.reference = "1045";
    doc.customer = "Jones";
    doc.discountPercent = "10";
    doc.salesDiscount = "10.00";
    doc.balance = "1,340.00";
    InvoiceLine widget;
    widget.qty = "2";
    widget.description = "Widget";
    widget.price = "50.00";
    widget.credit = "100.00";
    widget.account = "401";
    widget.title = "Sales";
    widget.date = "3/4/25";
    InvoiceLine machine = widget;
    machine.qty = "1";
    machine.description = "Machine";
    machine.price = "1,250.00";
    machine.credit = "1,250.00";
    doc.lines = {widget, machine};
    return doc;
}

InvoiceDocument folio()
{
    InvoiceDocument doc = discountedInvoice();
    doc.reference = "F1";
    doc.discountPercent.clear();
    doc.salesDiscount.clear();
    doc.balance = "100.00";
    doc.lines = {doc.lines.first()};
    return doc;
}

PurchaseDocument purchase()
{
    PurchaseDocument doc;
    doc.date = "3/5/25";
    doc.reference = "42";
    doc.supplier = "Paper Co";
    doc.lines = {{"1", "Paper", "60.00", "60.00", "630", "Purchases", false, ""}};
    doc.netSale = "60.00";
    doc.totalSale = "60.00";
    doc.balance = "60.00";
    return doc;
}

QStringList payRow()
{
    QStringList row(LedgerData::kPayrollColumns);
    row[0] = "3/31/25";
    row[1] = "Ann Lee";
    row[2] = "1101";
    row[4] = "500.00";
    row[11] = "460.00";
    row[12] = "3/31/25";
    return row;
}

TrialBalanceReport trialBalance(const LedgerData& data)
{
    const std::optional<StatementPeriod> all =
        statementPeriod(StatementKind::TrialBalance, QStringLiteral("All"), 2025);
    return trialBalanceReport(collectStatementRows(data), *all, false, kDollar);
}

// Each account's debits and credits as a report shows them.
using AccountSums = QMap<QString, QStringList>;

AccountSums trialBalanceSums(const TrialBalanceReport& report)
{
    AccountSums sums;
    for (const QStringList& row : report.rows)
        sums[row.at(0).isEmpty() ? QStringLiteral("Total") : row.at(0)] = {row.at(2), row.at(3)};
    return sums;
}

AccountSums closingSums(const ClosingTrialBalance& balance)
{
    AccountSums sums;
    sums["101"] = {formatTotal(balance.cashDebit, kDollar),
                   formatTotal(balance.cashCredit, kDollar)};
    for (const ClosingAccount& account : balance.accounts)
        sums[account.account] = {formatTotal(account.debit, kDollar),
                                 formatTotal(account.credit, kDollar)};
    sums["Total"] = {formatTotal(balance.totalDebits, kDollar),
                     formatTotal(balance.totalCredits, kDollar)};
    return sums;
}

AccountSums detailSums(const AccountDetail& detail)
{
    AccountSums sums;
    for (const QStringList& row : detail.rows) {
        if (row.at(1).startsWith(QStringLiteral("Totals for ")))
            sums[row.at(0)] = {row.at(4), row.at(5)};
        else if (row.at(1) == QStringLiteral("Total Debits & Credits:"))
            sums["Total"] = {row.at(4), row.at(5)};
    }
    return sums;
}

AccountDetail allDetail(const LedgerData& data)
{
    DetailInputs in;
    in.text = QStringLiteral("All");
    in.selectedYear = 2025;
    in.today = QDate(2025, 6, 1);
    in.currency = kDollar;
    return accountDetail(data, in);
}

QString queryBalance(const LedgerData& data, const QString& description)
{
    QuerySelection selection;
    selection.text = description;
    const QueryListing listing = queryListing(data, selection);
    return formatTotal(listing.debitTotal - listing.creditTotal, kDollar);
}

// The trial balance of the ledger as a save and an open give it back.
TrialBalanceReport reopenedTrialBalance(LedgerData& data)
{
    test::TempFolder folder;
    saveLedger(data, folder.path("Books.ldg"));
    LedgerData reopened;
    loadLedger(data.ledger, reopened);
    return trialBalance(reopened);
}

// A refund on a cash sheet is a negative receipt, "(30.00)" on its line:
// the trial balance counted it as nothing until the ledger was saved and
// opened again, and was out of balance by the refund until then.
TEST(BooksAgreement, CashSheetRefundCountsBeforeAndAfterASave)
{
    LedgerData data;
    setUp(data);
    ASSERT_TRUE(postCashSheet(data, refundSheet(), {}, false).refusal.isEmpty());

    const ReportRows expected{
        {"101", "Cash Account", "$ 0.00", "$ 0.00", "$ 0.00"},
        {"105", "Cash on Hand", "$ 70.00", "$ 0.00", "$ 70.00"},
        {"401", "Sales", "$ 0.00", "$ 100.00", "$ (100.00)"},
        {"402", "Returns", "$ 0.00", "$ (30.00)", "$ 30.00"},
        {"", "Total Debits & Credits", "$ 70.00", "$ 70.00", "$ 0.00"},
    };
    EXPECT_EQ(trialBalance(data).rows, expected) << "as posted";
    EXPECT_EQ(reopenedTrialBalance(data).rows, expected) << "after a save and an open";
}

// The quick search's balance of the refund left its row out ("$ 0.00")
// where the ledger query of the same rows gives 30.00.
TEST(BooksAgreement, QuickSearchBalanceOfARefundIsTheQuerysBalance)
{
    LedgerData data;
    setUp(data);
    ASSERT_TRUE(postCashSheet(data, refundSheet(), {}, false).refusal.isEmpty());

    const ReportRows found = descriptionSearch(data, QStringLiteral("Refund"));
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(cashTotalText(found, kDollar), "$ 30.00");
    EXPECT_EQ(queryBalance(data, QStringLiteral("Refund")), "$ 30.00");
}

// Lines of a balanced entry whose sum is zero but for the last bits of its
// additions showed "$ (0.00)" in the account detail's net.
TEST(BooksAgreement, BalancedEntryShowsAZeroNetWithoutASign)
{
    LedgerData data;
    setUp(data);
    PostRequest entry;
    entry.form = {"3/6/25",
                  "G1",
                  "General",
                  "",
                  {{"Split", "601", "0.30", "", "Utilities"},
                   {"Split", "301", "", "0.10", "Owner Capital"},
                   {"Split", "310", "", "0.20", "Drawings"}}};
    ASSERT_TRUE(postGeneralEntry(data, entry, false).refusal.isEmpty());

    const AccountDetail detail = allDetail(data);
    ASSERT_FALSE(detail.rows.isEmpty());
    EXPECT_EQ(detail.rows.last().at(1), "Total Debits & Credits:");
    EXPECT_EQ(detail.rows.last().at(7), "$ 0.00");
    EXPECT_EQ(formatTotal(detail.debitTotal - detail.creditTotal, kDollar), "$ 0.00");
    EXPECT_EQ(queryBalance(data, QStringLiteral("Split")), "$ 0.00");
}

// Entries of every kind, one after the other: after each, every report
// counts what the trial balance counts.  Guards two mended faults: the
// statements read a deposit typed "1,000.00" as 1, and the year end's
// closing trial balance left a cash sheet's deposit off the bank line.
TEST(BooksAgreement, EveryReportCountsWhatTheTrialBalanceCounts)
{
    struct Posting {
        const char* name;
        // The refusal, empty when the entry was posted.
        std::function<QString(LedgerData&)> post;
    };
    const std::vector<Posting> postings{
        {"check",
         [](LedgerData& d) {
             return enterBankEntry(d, bankForm("1001", "Gas Co", "601", "Utilities", "45.00", ""))
                 .refusal;
         }},
        {"deposit",
         [](LedgerData& d) {
             return enterBankEntry(d,
                                   bankForm("D1", "Owner", "301", "Owner Capital", "", "1,000.00"))
                 .refusal;
         }},
        {"cash sheet with a refund and a deposit",
         [](LedgerData& d) {
             CashSheet sheet = refundSheet();
             sheet.deposit = "70.00";
             return postCashSheet(d, sheet, {}, false).refusal;
         }},
        {"invoice with a discount",
         [](LedgerData& d) {
             return postInvoice(d, discountedInvoice(), {}).refusal.value_or(PostingRefusal{}).text;
         }},
        {"folio",
         [](LedgerData& d) {
             return postFolio(d, folio(), {}).refusal.value_or(PostingRefusal{}).text;
         }},
        {"purchase",
         [](LedgerData& d) {
             return postPurchase(d, purchase(), false, {}, {})
                 .refusal.value_or(PostingRefusal{})
                 .text;
         }},
        {"paycheck",
         [](LedgerData& d) {
             return enterPayEntry(d, payRow(), "216", titleOf(d, "216")).refusal;
         }},
    };

    LedgerData data;
    setUp(data);
    for (const Posting& posting : postings) {
        SCOPED_TRACE(posting.name);
        ASSERT_EQ(posting.post(data), QString());
        const TrialBalanceReport report = trialBalance(data);
        const AccountSums sums = trialBalanceSums(report);
        ASSERT_EQ(report.rows.last().at(1), "Total Debits & Credits");
        EXPECT_EQ(report.rows.last().at(2), report.rows.last().at(3)) << "the books balance";
        EXPECT_EQ(closingSums(closingTrialBalance(data, rowsByAccount(data), QDate(2025, 12, 31))),
                  sums)
            << "the year end's closing trial balance";
        EXPECT_EQ(detailSums(allDetail(data)), sums) << "the account detail";
        EXPECT_EQ(reopenedTrialBalance(data).rows, report.rows) << "after a save and an open";
    }

    // The figures of the whole month, as an independent reckoning gives them.
    const AccountSums expected{
        {"101", {"$ 1,070.00", "$ 505.00"}}, {"105", {"$ 70.00", "$ 70.00"}},
        {"120", {"$ 1,340.00", "$ 0.00"}},   {"201", {"$ 0.00", "$ 60.00"}},
        {"216", {"$ 460.00", "$ 0.00"}},     {"301", {"$ 0.00", "$ 1,000.00"}},
        {"401", {"$ 0.00", "$ 1,450.00"}},   {"402", {"$ 0.00", "$ (30.00)"}},
        {"403", {"$ 10.00", "$ 0.00"}},      {"601", {"$ 45.00", "$ 0.00"}},
        {"630", {"$ 60.00", "$ 0.00"}},      {"Total", {"$ 3,055.00", "$ 3,055.00"}},
    };
    EXPECT_EQ(trialBalanceSums(trialBalance(data)), expected);

    // The quick search and the ledger query of the refund agree.
    EXPECT_EQ(cashTotalText(descriptionSearch(data, QStringLiteral("Refund")), kDollar),
              queryBalance(data, QStringLiteral("Refund")));
}

} // namespace
} // namespace vostan
