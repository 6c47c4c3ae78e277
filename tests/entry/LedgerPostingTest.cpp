// The postings of the entry forms over a ledger built in code: what each
// writes, where, and what each refuses without changing a row.  The bank
// entry's have their own file; the windows' tests keep the questions.
#include "accounts/ChartModel.h"
#include "core/Dates.h"
#include "entry/BankPosting.h"
#include "entry/GeneralPosting.h"
#include "entry/InvoicePosting.h"
#include "entry/PurchasePosting.h"
#include "entry/ReceiptsPosting.h"
#include "payroll/PayrollPosting.h"
#include "support/BooksFixture.h"
#include "support/QtPrinters.h"
#include "support/TypedDateCases.h"

#include <functional>
#include <gtest/gtest.h>

using namespace vostan;
using test::addRow;
using test::books;
using test::snapshot;

namespace {

class LedgerPostingTest : public ::testing::Test {
protected:
    void SetUp() override { fill(data); }

    static void fill(LedgerData& data)
    {
        data.Chart.AccountChart = {
            {"101", "Cash", false, {}},     {"110", "Receivables", false, {}},
            {"201", "Payables", false, {}}, {"220", "Tax Payable", false, {}},
            {"401", "Sales", true, {}},     {"501", "Purchases", false, {}},
            {"620", "Freight", false, {}},  {"710", "Short", false, {}}};
        data.InvoiceAccts = "101\t110\t403\t710\t\t220\t6.5";
        data.PurchaseAccts = "101\t201\t510\t\t\t220\t";
        // Cash sheet 7 of March 2nd, its deposit cleared; another sheet 7
        // of another day; a check numbered 7.
        addRow(data, JournalKind::Retail,
               {"3/1/26", "Tea", "7", "401", "", "9.00", "Cash", "Sales"});
        addRow(data, JournalKind::Retail,
               {"3/1/26", "Total Cash Collections", "7", "101", "9.00", "", "Cash", "Cash"});
        addRow(data, JournalKind::Retail,
               {"3/2/26", "Gum-1-40.00", "7", "401", "", "40.00", "Cash", "Sales"});
        addRow(data, JournalKind::Retail,
               {"3/2/26", "Total Cash Collections", "7", "101", "40.00", "", "Cash", "Cash"});
        addRow(data, JournalKind::Retail,
               {"3/3/26", "Pop", "8", "401", "", "3.00", "Cash", "Sales"});
        addRow(data, JournalKind::Cash,
               {"3/2/26", "Deposit", "7", "101", "", "40.00", "Cash", "Cash"}, true);
        addRow(data, JournalKind::Cash,
               {"3/2/26", "Acme", "7", "620", "5.00", "", "Bank", "Freight"});
        // Invoice 1045 of March 14th and another 1045 of another day.
        addRow(data, JournalKind::Sales,
               {"3/14/26", "Shirt-2-50.00", "1045", "401", "", "100.00", "Sales", "Sales"});
        addRow(data, JournalKind::Sales,
               {"3/14/26", "Jones", "1045", "110", "100.00", "", "Sales", "Receivables"});
        addRow(data, JournalKind::Sales,
               {"3/15/26", "Cap-1-9.00", "1045", "401", "", "9.00", "Sales", "Sales"});
        addRow(data, JournalKind::Sales,
               {"3/15/26", "Smith", "1045", "110", "9.00", "", "Sales", "Receivables"});
        // General entry T1.
        addRow(data, JournalKind::General,
               {"3/1/26", "Transfer", "T1", "101", "25.00", "", "General", "Cash"});
        addRow(data, JournalKind::General,
               {"3/1/26", "Transfer", "T1", "110", "", "25.00", "General", "Receivables"});
        // A paycheck 1101 to Dana and a vendor check of the same number.
        QStringList pay(26);
        pay[0] = "1/31/26";
        pay[1] = "Dana";
        pay[2] = "1101";
        pay[4] = "500.00";
        pay[11] = "460.00";
        data.PayJnl.append(pay);
        addRow(data, JournalKind::Cash,
               {"1/31/26", "Dana", "1101", "216", "460.00", "", "Payroll", "Net Pay"});
        addRow(data, JournalKind::Cash, {"1/31/26", "Vendor", "1101", "620", "9.00", "", "Bank"});
    }

    CashSheet sheet(const QString& date = "3/2/26", const QString& reference = "7")
    {
        CashSheet s;
        s.date = date;
        s.reference = reference;
        s.receipts = {{"Gum-1-45.00", "401", "45.00", "Sales", true}};
        s.deposit = "45.00";
        return s;
    }

    InvoiceDocument invoice(const QString& date = "3/14/26")
    {
        InvoiceDocument doc;
        doc.date = date;
        doc.reference = "1045";
        doc.customer = "Jones";
        doc.balance = "120.00";
        InvoiceLine shirt;
        shirt.qty = "2";
        shirt.description = "Shirt";
        shirt.price = "60.00";
        shirt.credit = "120.00";
        shirt.account = "401";
        shirt.title = "Sales";
        doc.lines = {shirt};
        return doc;
    }

    LedgerData data;
};

} // namespace

TEST_F(LedgerPostingTest, ARefusedPostingChangesNothing)
{
    struct Case {
        const char* name;
        std::function<QString(LedgerData&)> post; // gives the refusal
        QString refusal;
    };
    const auto gone = [](LedgerData& d) { d.journal(JournalKind::Retail).clear(); };
    const Case cases[] = {
        {"cash sheet whose loaded sheet is gone",
         [&](LedgerData& d) {
             d.journal(JournalKind::Retail).clear();
             d.journal(JournalKind::Cash).clear();
             return postCashSheet(d, sheet(), CashSheetKey{"3/2/26", "7"}, false).refusal;
         },
         entryGoneMessage()},
        {"cash sheet dated with no date",
         [&](LedgerData& d) { return postCashSheet(d, sheet("3/32/26"), {}, false).refusal; },
         badDateMessage()},
        {"cash sheet deleted once gone",
         [&](LedgerData& d) {
             gone(d);
             d.journal(JournalKind::Cash).clear();
             return deleteCashSheet(d, {"3/2/26", "7"}).refusal;
         },
         entryGoneMessage()},
        {"invoice that does not balance",
         [&](LedgerData& d) {
             InvoiceDocument doc = invoice();
             doc.balance = "100.00";
             const DocumentPosted posted = postInvoice(d, doc, {true, "3/14/26", "1045", false});
             return posted.refusal ? posted.refusal->text : QString();
         },
         "This entry does not balance."},
        {"purchase whose loaded purchase is gone",
         [&](LedgerData& d) {
             PurchaseDocument doc;
             doc.date = "3/14/26";
             doc.reference = "42";
             doc.lines = {{"1", "Paper", "5.00", "5.00", "501", "Purchases", false, ""}};
             doc.balance = "5.00";
             const DocumentPosted posted = postPurchase(d, doc, true, "3/14/26", "42");
             return posted.refusal ? posted.refusal->text : QString();
         },
         "The purchase being replaced is no longer in the journal."},
        {"general entry whose loaded entry is gone",
         [&](LedgerData& d) {
             PostRequest request;
             request.form = {"3/1/26", "T2", "General", "", {}};
             request.loaded = EntryKey{"3/1/26", "T9", "General"};
             return postGeneralEntry(d, request, false).refusal;
         },
         entryGoneMessage()},
        {"general entry deleted once gone",
         [&](LedgerData& d) {
             return deleteGeneralEntry(d, {"3/1/26", "T9", "General"}).refusal;
         },
         entryGoneMessage()},
        {"pay entry under a reference in use",
         [&](LedgerData& d) {
             QStringList row = d.PayJnl.first();
             row[0] = "2/28/26";
             row[12] = "2/28/26";
             return enterPayEntry(d, row, "216", "Net Pay").detail;
         },
         PayPostMessage::Duplicate},
        {"pay entry replaced once gone",
         [&](LedgerData& d) {
             return replacePayEntry(d, {"1/31/26", "1101", "Ann"}, d.PayJnl.first(), "216",
                                    "Net Pay")
                 .refusal;
         },
         PayPostMessage::EntryGone},
        {"paycheck deleted after it was cleared",
         [&](LedgerData& d) {
             d.journal(JournalKind::Cash).setMark(2, true);
             return deletePayEntry(d, {"1/31/26", "1101", "Dana"}).refusal;
         },
         "This paycheck has been cleared."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data = LedgerData();
        fill(data);
        // What happens elsewhere first is part of the case: the books are
        // taken after the refusal and compared with a second attempt's.
        const QString refusal = c.post(data);
        EXPECT_EQ(refusal, c.refusal);
        const QStringList after = books(data);
        const QList<QStringList> payroll = data.PayJnl;
        EXPECT_EQ(c.post(data), c.refusal);
        EXPECT_EQ(books(data), after);
        EXPECT_EQ(data.PayJnl, payroll);
        EXPECT_TRUE(data.pendingPrices.isEmpty());
    }
}

TEST_F(LedgerPostingTest, AReplacedCashSheetStandsInPlaceAndKeepsItsClearedDeposit)
{
    const CashSheetPosted posted = postCashSheet(data, sheet(), CashSheetKey{"3/2/26", "7"}, false);
    ASSERT_TRUE(posted.refusal.isEmpty());
    EXPECT_TRUE(posted.inPlace);
    const QStringList retail = snapshot(data.journal(JournalKind::Retail));
    ASSERT_EQ(retail.size(), 5);
    EXPECT_TRUE(retail.at(0).startsWith("3/1/26|Tea|7")) << "the other day's sheet 7 stays";
    EXPECT_TRUE(retail.at(2).startsWith("3/2/26|Gum-1-45.00|7|401||45.00"))
        << retail.at(2).toStdString();
    EXPECT_TRUE(retail.at(3).startsWith("3/2/26|Total Cash Collections|7|101|45.00"));
    EXPECT_TRUE(retail.at(4).startsWith("3/3/26|Pop|8"));
    const JournalModel& bank = data.journal(JournalKind::Cash);
    // The check numbered 7 stays; the deposit is the new one, still cleared.
    ASSERT_EQ(bank.rowCount(), 4);
    EXPECT_EQ(bank.cell(0, Col::Description), "Acme");
    EXPECT_EQ(bank.cell(3, Col::Description), "Deposit");
    EXPECT_EQ(bank.cell(3, Col::Credit), "45.00");
    EXPECT_TRUE(bank.row(3).mark());
    // The price list gives the old gum back and counts the new.
    EXPECT_EQ(data.pendingPrices.size(), 2u);
}

TEST_F(LedgerPostingTest, DeletionsTakeTheLoadedEntryOnly)
{
    EXPECT_TRUE(deleteCashSheet(data, {"3/2/26", "7"}).changed);
    QStringList retail = snapshot(data.journal(JournalKind::Retail));
    ASSERT_EQ(retail.size(), 3);
    EXPECT_TRUE(retail.at(0).startsWith("3/1/26|Tea|7"));
    EXPECT_EQ(data.journal(JournalKind::Cash).cell(0, Col::Description), "Acme");

    const DocumentPosted invoiceGone = deleteInvoice(data, "3/14/26", "1045");
    EXPECT_EQ(invoiceGone.removed, 2);
    ASSERT_EQ(data.journal(JournalKind::Sales).rowCount(), 2);
    EXPECT_EQ(data.journal(JournalKind::Sales).cell(0, Col::Date), "3/15/26");
    EXPECT_EQ(deleteInvoice(data, "3/14/26", "1045").removed, 0) << "gone: nothing more";

    const PayPosted paycheck = deletePayEntry(data, {"1/31/26", "1101", "Dana"});
    EXPECT_TRUE(paycheck.refusal.isEmpty());
    EXPECT_TRUE(data.PayJnl.isEmpty());
    const JournalModel& bank = data.journal(JournalKind::Cash);
    EXPECT_EQ(bank.cell(bank.rowCount() - 1, Col::Description), "Vendor");
}

TEST_F(LedgerPostingTest, AReplacedInvoiceTakesTheLoadedOnesPlace)
{
    const DocumentPosted posted = postInvoice(data, invoice(), {true, "3/14/26", "1045", false});
    ASSERT_FALSE(posted.refusal);
    EXPECT_FALSE(posted.placement.appended);
    const QStringList sales = snapshot(data.journal(JournalKind::Sales));
    ASSERT_EQ(sales.size(), 4);
    EXPECT_TRUE(sales.at(0).startsWith("3/14/26|Shirt-2-60.00|1045|401||120.00"))
        << sales.at(0).toStdString();
    EXPECT_TRUE(sales.at(1).startsWith("3/14/26|Jones|1045|110|120.00"));
    EXPECT_TRUE(sales.at(2).startsWith("3/15/26|Cap")) << "the other 1045 stays";
}

// Mended: an invoice dated "12/18/2026" in the C locale, where that names no
// day, was posted as typed, and the trial balance left it out.  Every
// posting either reads its date as one day, written as every row shows a
// date, or refuses it and writes nothing.
TEST_F(LedgerPostingTest, EveryPostingReadsItsTypedDateAsOneDayOrRefusesIt)
{
    struct Posting {
        const char* name;
        JournalKind journal; // where its dated rows go
        std::function<bool(LedgerData&, const QString&)> refused;
    };
    const Posting postings[] = {
        {"invoice", JournalKind::Sales,
         [&](LedgerData& d, const QString& date) {
             InvoiceDocument doc = invoice(date);
             doc.reference = "2001";
             return postInvoice(d, doc, {}).refusal.has_value();
         }},
        {"folio", JournalKind::Folios,
         [&](LedgerData& d, const QString& date) {
             InvoiceDocument doc = invoice(date);
             doc.reference = "F9";
             doc.lines.first().date = date;
             return postFolio(d, doc, {}).refusal.has_value();
         }},
        {"purchase", JournalKind::Purchases,
         [&](LedgerData& d, const QString& date) {
             PurchaseDocument doc;
             doc.date = date;
             doc.reference = "43";
             doc.lines = {{"1", "Paper", "5.00", "5.00", "501", "Purchases", false, ""}};
             doc.balance = "5.00";
             return postPurchase(d, doc, false, {}, {}).refusal.has_value();
         }},
        {"cash sheet", JournalKind::Retail,
         [&](LedgerData& d, const QString& date) {
             return !postCashSheet(d, sheet(date, "9"), {}, false).refusal.isEmpty();
         }},
        {"general entry", JournalKind::General,
         [&](LedgerData& d, const QString& date) {
             PostRequest request;
             request.form = {date,
                             "T5",
                             "General",
                             "",
                             {{"Transfer", "101", "5.00", "", "Cash"},
                              {"Transfer", "110", "", "5.00", "Receivables"}}};
             return !postGeneralEntry(d, request, false).refusal.isEmpty();
         }},
        {"check", JournalKind::Cash,
         [&](LedgerData& d, const QString& date) {
             BankForm form;
             form.date = date;
             form.reference = "2002";
             form.description = "Acme";
             form.account = "620";
             form.checkAmount = "5.00";
             form.title = "Freight";
             return !enterBankEntry(d, form).refusal.isEmpty();
         }},
        {"pay entry", JournalKind::Cash,
         [&](LedgerData& d, const QString& date) {
             QStringList row(26);
             row[0] = date;
             row[1] = "Dana";
             row[2] = "1102";
             row[4] = "500.00";
             row[11] = "460.00";
             row[12] = date;
             return !enterPayEntry(d, row, "216", "Net Pay").refusal.isEmpty();
         }},
    };
    for (const test::LocaleDates& locale : test::typedDatesByLocale()) {
        const test::PinnedLocale pinned(locale.locale);
        for (const test::TypedDate& c : locale.cases) {
            for (const Posting& p : postings) {
                SCOPED_TRACE((locale.locale.name() + " \"" + c.typed + "\" ").toStdString() +
                             p.name);
                data = LedgerData();
                fill(data);
                const QStringList before = books(data);
                const QList<QStringList> payroll = data.PayJnl;
                const JournalModel& journal = data.journal(p.journal);
                const int rows = journal.rowCount();
                const bool refused = p.refused(data, c.typed);
                if (!c.day.isValid()) {
                    EXPECT_TRUE(refused);
                    EXPECT_EQ(books(data), before);
                    EXPECT_EQ(data.PayJnl, payroll);
                    continue;
                }
                ASSERT_FALSE(refused);
                ASSERT_GT(journal.rowCount(), rows);
                for (int row = rows; row < journal.rowCount(); ++row) {
                    EXPECT_EQ(journal.cell(row, Col::Date), shownDate(c.day)) << row;
                    EXPECT_EQ(journal.row(row).seconds(), totalSeconds(c.day)) << row;
                }
                if (data.PayJnl.size() > payroll.size()) {
                    // The pay journal shows the paycheck's dates as a
                    // reopened ledger shows them.
                    EXPECT_EQ(data.PayJnl.last().at(0), shownDate(c.day));
                    EXPECT_EQ(data.PayJnl.last().at(12), shownDate(c.day));
                }
            }
        }
    }
}
