// The postings of the entry forms over a ledger built in code: what each
// writes, where, and what each refuses without changing a row.  The bank
// entry's have their own file; the windows' tests keep the questions.
#include "books/ChartModel.h"
#include "core/Dates.h"
#include "entry/BankPosting.h"
#include "entry/GeneralPosting.h"
#include "entry/InvoicePosting.h"
#include "entry/PurchasePosting.h"
#include "entry/ReceiptsPosting.h"
#include "payroll/PayrollPosting.h"
#include "support/BooksDoor.h"
#include "support/BooksFixture.h"
#include "support/QtPrinters.h"
#include "support/TypedDateCases.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace vostan;
using test::addRow;
using test::books;
using test::snapshot;

namespace {

// Builds a small ledger in memory, runs the posting and deletion functions on it and compares the
// journal rows they leave. Every test starts from the rows that fill() writes, and the
// table-driven tests rebuild them for each case, so no case sees the rows of another. The rows
// share numbers on purpose: what a posting may touch depends on day, journal word or name as well
// as on the reference. Many checks use row positions, so the order in which fill() adds rows is
// part of what the tests expect.
class LedgerPostingTest : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture object for each test, so data is empty here and one fill is
    // enough. Tests that loop over cases have to reset it themselves.
    void SetUp() override { fill(data); }

    // Appends to most journals and does not clear them first, so calling it twice on one ledger
    // would double the rows. Assign a fresh LedgerData before filling again.
    static void fill(LedgerData& data)
    {
        data.Chart.AccountChart.rows(test::booksKey()) = {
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
        // The last argument marks the row as cleared. This is row 0 of the Cash journal, and its
        // 40.00 matches the total of the sheet of March 2nd.
        addRow(data, JournalKind::Cash,
               {"3/2/26", "Deposit", "7", "101", "", "40.00", "Cash", "Cash"}, true);
        // Shares both day and number with the deposit above, so code that looked for the deposit
        // by those two alone would take this check too.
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
        // Cells not set below stay empty strings. The 460.00 in cell 11 is the amount of the
        // paycheck row added to the Cash journal further down, and the two rows are deleted
        // together.
        pay[0] = "1/31/26";
        pay[1] = "Dana";
        pay[2] = "1101";
        pay[4] = "500.00";
        pay[11] = "460.00";
        data.PayJnl.rows(test::booksKey()).append(pay);
        // The paycheck is row 2 of the Cash journal and the vendor's check is row 3. Tests below
        // use both indexes directly, so a Cash row added before these would make them act on the
        // wrong row.
        addRow(data, JournalKind::Cash,
               {"1/31/26", "Dana", "1101", "216", "460.00", "", "Payroll", "Net Pay"});
        addRow(data, JournalKind::Cash, {"1/31/26", "Vendor", "1101", "620", "9.00", "", "Bank"});
    }

    // With its defaults the sheet carries the key of the stored sheet of March 2nd but 45.00 where
    // that has 40.00, so old and new rows can be told apart. The receipt and the deposit agree; a
    // test that changes one amount has to change the other.
    CashSheet sheet(const QString& date = "3/2/26", const QString& reference = "7")
    {
        CashSheet s;
        s.date = date;
        s.reference = reference;
        s.receipts = {{"Gum-1-45.00", "401", "45.00", "Sales", true}};
        s.deposit = "45.00";
        return s;
    }

    // The one line is 2 at 60.00, which gives the credit of 120.00 and equals the balance. The
    // stored invoice 1045 of the same day is for 100.00, so a replacement shows in the amounts.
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
    // One refusal to provoke. The function may first alter the ledger, as when it clears a
    // journal, and then returns the text of the refusal, or an empty string if nothing was
    // refused.
    struct Case {
        const char* name;
        // Called twice on the same ledger, so whatever it does before the posting must give the
        // same result when repeated. Clearing an empty journal and setting a mark already set both
        // do.
        std::function<QString(LedgerData&)> post; // gives the refusal
        QString refusal;
    };
    // Empties the Retail journal only. A case that wants the whole cash sheet gone also clears the
    // Cash journal, where the deposit stands.
    const auto gone = [](LedgerData& d) { d.journal(JournalKind::Retail).clear(test::booksKey()); };
    const Case cases[] = {
        {"cash sheet whose loaded sheet is gone",
         [&](LedgerData& d) {
             d.journal(JournalKind::Retail).clear(test::booksKey());
             d.journal(JournalKind::Cash).clear(test::booksKey());
             // The key says which stored sheet is being replaced. With both journals empty it
             // matches nothing, and the sheet must then be refused rather than posted as a new
             // one.
             return postCashSheet(d, sheet(), CashSheetKey{"3/2/26", "7"}, false).refusal;
         },
         entryGoneMessage()},
        {"cash sheet dated with no date",
         [&](LedgerData& d) { return postCashSheet(d, sheet("3/32/26"), {}, false).refusal; },
         badDateMessage()},
        {"cash sheet deleted once gone",
         [&](LedgerData& d) {
             gone(d);
             d.journal(JournalKind::Cash).clear(test::booksKey());
             return deleteCashSheet(d, {"3/2/26", "7"}).refusal;
         },
         entryGoneMessage()},
        {"invoice that does not balance",
         [&](LedgerData& d) {
             InvoiceDocument doc = invoice();
             // The line still credits 120.00, so a balance of 100.00 leaves 20.00 unaccounted for.
             doc.balance = "100.00";
             const DocumentPosted posted = postInvoice(d, doc, {true, "3/14/26", "1045", false});
             // The document postings give an optional refusal, unlike the cash sheet's plain
             // string. Mapping none to an empty string lets one table compare both kinds.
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
             // The fixture has no purchases at all until addNeighbours() is called, so purchase 42
             // named here as loaded cannot be found.
             const DocumentPosted posted = postPurchase(d, doc, true, "3/14/26", "42");
             return posted.refusal ? posted.refusal->text : QString();
         },
         "The purchase being replaced is no longer in the journal."},
        {"general entry whose loaded entry is gone",
         [&](LedgerData& d) {
             PostRequest request;
             request.form = {"3/1/26", "T2", "General", "", {}};
             // No entry T9 exists. The form above has no lines either, yet the message expected is
             // the one about the missing loaded entry.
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
             // A copy of Dana's row that keeps reference 1101 and changes only the dates. Another
             // day does not make the reference free.
             QStringList row = d.PayJnl.first();
             row[0] = "2/28/26";
             row[12] = "2/28/26";
             // This case reads the detail, where the duplicate message is found, and not the
             // refusal that the other pay cases read.
             return enterPayEntry(d, row, "216", "Net Pay").detail;
         },
         PayPostMessage::Duplicate},
        {"pay entry replaced once gone",
         [&](LedgerData& d) {
             // The day and the reference match the stored row and only the name differs, Ann for
             // Dana. That alone must keep the entry from being found.
             return replacePayEntry(d, {"1/31/26", "1101", "Ann"}, d.PayJnl.first(), "216",
                                    "Net Pay")
                 .refusal;
         },
         PayPostMessage::EntryGone},
        {"paycheck deleted after it was cleared",
         [&](LedgerData& d) {
             // Row 2 of the Cash journal is Dana's paycheck. Once it is marked, the pay entry
             // behind it may no longer be deleted.
             d.journal(JournalKind::Cash).setMark(test::booksKey(), 2, true);
             return deletePayEntry(d, {"1/31/26", "1101", "Dana"}).refusal;
         },
         "This paycheck has been cleared."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset must come before fill(), which appends. It also empties the pending prices
        // that are checked at the end of the loop.
        data = LedgerData();
        fill(data);
        // What happens elsewhere first is part of the case: the books are
        // taken after the refusal and compared with a second attempt's.
        const QString refusal = c.post(data);
        EXPECT_EQ(refusal, c.refusal);
        const QStringList after = books(data);
        // A copy taken by value. A reference would compare the pay journal with itself after the
        // second attempt.
        const PayrollRows payroll = data.PayJnl;
        EXPECT_EQ(c.post(data), c.refusal);
        EXPECT_EQ(books(data), after);
        EXPECT_EQ(data.PayJnl, payroll);
        // Postings that succeed queue price changes here, as the cash sheet test below shows. Two
        // refused attempts must leave none behind.
        EXPECT_TRUE(data.pendingPrices.isEmpty());
    }
}

// The loaded sheet holds Retail rows 2 and 3 and Cash row 0. Its Retail rows are replaced where
// they stand, while its deposit is taken out and written again at the end of the Cash journal.
TEST_F(LedgerPostingTest, AReplacedCashSheetStandsInPlaceAndKeepsItsClearedDeposit)
{
    const CashSheetPosted posted = postCashSheet(data, sheet(), CashSheetKey{"3/2/26", "7"}, false);
    ASSERT_TRUE(posted.refusal.isEmpty());
    EXPECT_TRUE(posted.inPlace);
    const QStringList retail = snapshot(data.journal(JournalKind::Retail));
    // Two rows give way to two rows, so the count stays at five. It is asserted because the lines
    // below index up to row 4.
    ASSERT_EQ(retail.size(), 5);
    EXPECT_TRUE(retail.at(0).startsWith("3/1/26|Tea|7")) << "the other day's sheet 7 stays";
    EXPECT_TRUE(retail.at(2).startsWith("3/2/26|Gum-1-45.00|7|401||45.00"))
        << retail.at(2).toStdString();
    EXPECT_TRUE(retail.at(3).startsWith("3/2/26|Total Cash Collections|7|101|45.00"));
    EXPECT_TRUE(retail.at(4).startsWith("3/3/26|Pop|8"));
    const JournalModel& bank = data.journal(JournalKind::Cash);
    // The check numbered 7 stays; the deposit is the new one, still cleared.
    ASSERT_EQ(bank.rowCount(), 4);
    // Acme was row 1 and moves up to row 0 when the old deposit leaves. The new deposit therefore
    // lands in row 3, after Dana and the vendor.
    EXPECT_EQ(bank.cell(0, Col::Description), "Acme");
    EXPECT_EQ(bank.cell(3, Col::Description), "Deposit");
    EXPECT_EQ(bank.cell(3, Col::Credit), "45.00");
    // The mark is carried over from the old deposit even though the amount went from 40.00 to
    // 45.00.
    EXPECT_TRUE(bank.row(3).mark());
    // The price list gives the old gum back and counts the new.
    EXPECT_EQ(data.pendingPrices.size(), 2u);
}

// The deletions run one after another on the same ledger, so the later counts rest on the earlier
// steps. Each one leaves a neighbour with the same number standing.
TEST_F(LedgerPostingTest, DeletionsTakeTheLoadedEntryOnly)
{
    EXPECT_TRUE(deleteCashSheet(data, {"3/2/26", "7"}).changed);
    QStringList retail = snapshot(data.journal(JournalKind::Retail));
    // Five rows less the receipt and the total of the sheet of March 2nd.
    ASSERT_EQ(retail.size(), 3);
    EXPECT_TRUE(retail.at(0).startsWith("3/1/26|Tea|7"));
    // The deposit was row 0, and with it gone the check of the same day and number comes first.
    EXPECT_EQ(data.journal(JournalKind::Cash).cell(0, Col::Description), "Acme");

    const DocumentPosted invoiceGone = deleteInvoice(data, "3/14/26", "1045");
    // The sale and the customer's receivable row go together.
    EXPECT_EQ(invoiceGone.removed, 2);
    ASSERT_EQ(data.journal(JournalKind::Sales).rowCount(), 2);
    EXPECT_EQ(data.journal(JournalKind::Sales).cell(0, Col::Date), "3/15/26");
    EXPECT_EQ(deleteInvoice(data, "3/14/26", "1045").removed, 0) << "gone: nothing more";

    // One call removes both the row in the pay journal and the paycheck in the Cash journal. The
    // name in the key separates the paycheck from the vendor's check 1101 of the same day.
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
    // False means the rows went in where the old ones stood and not at the end of the journal.
    EXPECT_FALSE(posted.placement.appended);
    const QStringList sales = snapshot(data.journal(JournalKind::Sales));
    ASSERT_EQ(sales.size(), 4);
    EXPECT_TRUE(sales.at(0).startsWith("3/14/26|Shirt-2-60.00|1045|401||120.00"))
        << sales.at(0).toStdString();
    // The customer's row is written from the document's balance, as a debit to receivables account
    // 110.
    EXPECT_TRUE(sales.at(1).startsWith("3/14/26|Jones|1045|110|120.00"));
    EXPECT_TRUE(sales.at(2).startsWith("3/15/26|Cap")) << "the other 1045 stays";
}

// Mended: an invoice dated "12/18/2026" in the C locale, where that names no
// day, was posted as typed, and the trial balance left it out.  Every
// posting either reads its date as one day, written as every row shows a
// date, or refuses it and writes nothing.
TEST_F(LedgerPostingTest, EveryPostingReadsItsTypedDateAsOneDayOrRefusesIt)
{
    // One way of posting a new entry under a typed date. Everything except the date is acceptable,
    // so a refusal can only come from the date.
    struct Posting {
        const char* name;
        JournalKind journal; // where its dated rows go
        // Gives true when the posting was refused. The postings report this differently, some by
        // an optional and some by a string, and each lambda turns its own form into a bool.
        std::function<bool(LedgerData&, const QString&)> refused;
    };
    const Posting postings[] = {
        {"invoice", JournalKind::Sales,
         [&](LedgerData& d, const QString& date) {
             InvoiceDocument doc = invoice(date);
             // Each posting in this table takes a reference the fixture does not use in that
             // journal. Otherwise a clash with a stored entry could refuse a good date.
             doc.reference = "2001";
             return postInvoice(d, doc, {}).refusal.has_value();
         }},
        {"folio", JournalKind::Folios,
         [&](LedgerData& d, const QString& date) {
             InvoiceDocument doc = invoice(date);
             doc.reference = "F9";
             // A folio line has a date of its own besides the document's, so both get the typed
             // text.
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
             // The pay row holds two dates, in cells 0 and 12. Both are typed alike here and both
             // are checked after the posting.
             row[12] = date;
             return !enterPayEntry(d, row, "216", "Net Pay").refusal.isEmpty();
         }},
    };
    for (const test::LocaleDates& locale : test::typedDatesByLocale()) {
        // Must stay alive for the whole loop over this locale's cases, because the same typed text
        // can name a day in one locale and none in another.
        const test::PinnedLocale pinned(locale.locale);
        for (const test::TypedDate& c : locale.cases) {
            for (const Posting& p : postings) {
                SCOPED_TRACE((locale.locale.name() + " \"" + c.typed + "\" ").toStdString() +
                             p.name);
                data = LedgerData();
                fill(data);
                const QStringList before = books(data);
                const PayrollRows payroll = data.PayJnl;
                // A reference into the rebuilt ledger, so the row count read after the posting
                // includes the new rows. The count before it is kept separately as a number.
                const JournalModel& journal = data.journal(p.journal);
                const int rows = journal.rowCount();
                const bool refused = p.refused(data, c.typed);
                // An invalid day means that the typed text names no day in this locale. The
                // posting must then refuse and leave journals and pay rows as they were.
                if (!c.day.isValid()) {
                    EXPECT_TRUE(refused);
                    EXPECT_EQ(books(data), before);
                    EXPECT_EQ(data.PayJnl, payroll);
                    continue;
                }
                ASSERT_FALSE(refused);
                // Without this the loop below could run over no rows and pass without checking a
                // date.
                ASSERT_GT(journal.rowCount(), rows);
                // A new entry is appended, so its rows are those from the old count onwards. The
                // fixture's rows before them have other dates and are not looked at.
                for (int row = rows; row < journal.rowCount(); ++row) {
                    EXPECT_EQ(journal.cell(row, Col::Date), shownDate(c.day)) << row;
                    // The row keeps its day as a number as well as a text, and both must stand for
                    // the same day.
                    EXPECT_EQ(journal.row(row).seconds(), totalSeconds(c.day)) << row;
                }
                // Only the pay entry adds a row to the pay journal; the other postings skip this
                // check.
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

namespace {

// The rows of a journal by date, description and reference, a row a text.
QStringList rowKeys(const JournalModel& journal)
{
    // Amounts are left out: these keys tell which rows remain and in what order, not what they are
    // worth.
    QStringList keys;
    for (const JournalRow& row : journal.rows())
        keys << row.cell(Col::Date) + u'|' + row.cell(Col::Description) + u'|' + row.cell(Col::Ref);
    return keys;
}

// Rows beside the fixture's that make "the loaded one only" tell: an entry
// of the same number on another day or under another word, another number.
void addNeighbours(LedgerData& data)
{
    // T1 appears again on another day here and under the word Adjust below on the same day.
    // Together with the fixture's T1 they show that day, number and word all count.
    addRow(data, JournalKind::General,
           {"3/5/26", "Transfer", "T1", "101", "7.00", "", "General", "Cash"});
    addRow(data, JournalKind::General,
           {"3/5/26", "Transfer", "T1", "110", "", "7.00", "General", "Receivables"});
    addRow(data, JournalKind::General,
           {"3/1/26", "Fix", "T1", "101", "1.00", "", "Adjust", "Cash"});
    addRow(data, JournalKind::General,
           {"3/1/26", "Fix", "T1", "110", "", "1.00", "Adjust", "Receivables"});
    // Folio F1 has rows on two days, and both belong to it. F2 shares a day with it and must be
    // left alone.
    addRow(data, JournalKind::Folios,
           {"3/1/26", "Wash-1-5.00", "F1", "401", "", "5.00", "Folios", "Sales"});
    addRow(data, JournalKind::Folios,
           {"3/4/26", "Jones", "F1", "110", "5.00", "", "Folios", "Receivables"});
    addRow(data, JournalKind::Folios,
           {"3/4/26", "Iron-1-3.00", "F2", "401", "", "3.00", "Folios", "Sales"});
    addRow(data, JournalKind::Purchases,
           {"3/10/26", "Paper-1-5.00", "42", "501", "5.00", "", "Purchases", "Purchases"});
    addRow(data, JournalKind::Purchases,
           {"3/10/26", "Stationers", "42", "201", "", "5.00", "Purchases", "Payables"});
    // The same number 42 on the next day, followed by number 43 on the same day, so a purchase is
    // told apart only by day and number together.
    addRow(data, JournalKind::Purchases,
           {"3/11/26", "Ink-1-2.00", "42", "501", "2.00", "", "Purchases", "Purchases"});
    addRow(data, JournalKind::Purchases,
           {"3/10/26", "Tape-1-1.00", "43", "501", "1.00", "", "Purchases", "Purchases"});
}

} // namespace

// Each deletion takes the entry that was loaded, found by what it was loaded
// with, and no other row of its number; once it is gone, a second deletion
// finds nothing and changes nothing.
TEST_F(LedgerPostingTest, EveryDeletionTakesTheLoadedEntryOnlyAndThenFindsItGone)
{
    struct Case {
        const char* name;
        // Deletes the loaded entry; whether it took any row.
        std::function<bool(LedgerData&)> remove;
        // What each journal the entry had rows in holds afterwards.
        std::vector<std::pair<JournalKind, QStringList>> left;
    };
    const Case cases[] = {
        {"check",
         [vendor = std::make_shared<std::optional<LoadedBankRow>>()](LedgerData& d) {
             // Loaded once: the vendor's check, beside the paycheck of its
             // number and day.
             if (!*vendor)
                 *vendor = LoadedBankRow{3, d.journal(JournalKind::Cash).row(3)};
             // The row copied on the first call is used again on the second. By then the journal
             // has just three rows, so reading row 3 afresh would not give the entry that was
             // loaded.
             return deleteBankEntry(d, **vendor).refusal.isEmpty();
         },
         {{JournalKind::Cash, {"3/2/26|Deposit|7", "3/2/26|Acme|7", "1/31/26|Dana|1101"}}}},
        {"general entry",
         [](LedgerData& d) {
             return deleteGeneralEntry(d, {"3/1/26", "T1", "General"}).refusal.isEmpty();
         },
         {{JournalKind::General,
           {"3/5/26|Transfer|T1", "3/5/26|Transfer|T1", "3/1/26|Fix|T1", "3/1/26|Fix|T1"}}}},
        {"invoice",
         [](LedgerData& d) { return deleteInvoice(d, "3/14/26", "1045").removed > 0; },
         {{JournalKind::Sales, {"3/15/26|Cap-1-9.00|1045", "3/15/26|Smith|1045"}}}},
        {"folio, every row of its number whatever the day",
         [](LedgerData& d) { return deleteFolio(d, "F1").removed > 0; },
         {{JournalKind::Folios, {"3/4/26|Iron-1-3.00|F2"}}}},
        {"purchase",
         [](LedgerData& d) { return deletePurchase(d, "3/10/26", "42").removed > 0; },
         {{JournalKind::Purchases, {"3/11/26|Ink-1-2.00|42", "3/10/26|Tape-1-1.00|43"}}}},
        {"cash sheet with its deposit",
         [](LedgerData& d) {
             return deleteCashSheet(d, {"3/2/26", "7"}).refusal.isEmpty();
         },
         {{JournalKind::Retail,
           {"3/1/26|Tea|7", "3/1/26|Total Cash Collections|7", "3/3/26|Pop|8"}},
          {JournalKind::Cash, {"3/2/26|Acme|7", "1/31/26|Dana|1101", "1/31/26|Vendor|1101"}}}},
        {"pay entry with its paycheck",
         [](LedgerData& d) {
             return deletePayEntry(d, {"1/31/26", "1101", "Dana"}).refusal.isEmpty();
         },
         {{JournalKind::Cash, {"3/2/26|Deposit|7", "3/2/26|Acme|7", "1/31/26|Vendor|1101"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data = LedgerData();
        fill(data);
        addNeighbours(data);
        // Asserted, because the second deletion below proves nothing unless the first one took the
        // entry.
        ASSERT_TRUE(c.remove(data)) << "the loaded entry is there";
        for (const auto& [kind, rows] : c.left)
            EXPECT_EQ(rowKeys(data.journal(kind)), rows) << journalName(kind).toStdString();
        // Taken between the two deletions, so the comparison shows what the second one did and not
        // the first.
        const QStringList after = books(data);
        const PayrollRows payroll = data.PayJnl;
        EXPECT_FALSE(c.remove(data)) << "gone: a second deletion finds nothing";
        EXPECT_EQ(books(data), after);
        EXPECT_EQ(data.PayJnl, payroll);
    }
}

// A replacement writes its rows where the loaded entry's stood, under the
// header it now has, and leaves every other row where it was.
TEST_F(LedgerPostingTest, EveryReplacementStandsWhereTheLoadedEntryStood)
{
    // The two predicates find the entry's rows before and after the replacement. Day, number or
    // amount may change in between, so one predicate would not always fit both.
    struct Case {
        const char* name;
        JournalKind kind;
        std::function<bool(const JournalRow&)> loaded; // the loaded entry's rows
        std::function<bool(LedgerData&)> replace;      // whether it posted
        std::function<bool(const JournalRow&)> posted; // the replacement's rows
    };
    // Makes a predicate for rows of one day and number. The returned lambda keeps only the two
    // pointers, so the arguments must outlive it; the string literals passed below do.
    const auto dated = [](const char* date, const char* reference) {
        return [date, reference](const JournalRow& row) {
            return row.cell(Col::Date) == QLatin1String(date) &&
                   row.cell(Col::Ref) == QLatin1String(reference);
        };
    };
    const Case cases[] = {
        {"general entry under a new number", JournalKind::General,
         [](const JournalRow& row) {
             return row.cell(Col::Ref) == u"T1" && row.cell(Col::Date) == u"3/1/26" &&
                    row.cell(Col::Jnl) == u"General";
         },
         [](LedgerData& d) {
             PostRequest request;
             request.form = {"3/1/26",
                             "T3",
                             "General",
                             "",
                             {{"Transfer", "101", "30.00", "", "Cash"},
                              {"Transfer", "110", "", "30.00", "Receivables"}}};
             request.loaded = EntryKey{"3/1/26", "T1", "General"};
             return postGeneralEntry(d, request, false).refusal.isEmpty();
         },
         dated("3/1/26", "T3")},
        {"purchase on a new day", JournalKind::Purchases, dated("3/10/26", "42"),
         [](LedgerData& d) {
             PurchaseDocument doc;
             // Later than the purchase of March 11th that follows it in the journal. The new rows
             // must still go in where the old ones stood and not be moved by date.
             doc.date = "3/12/26";
             doc.reference = "42";
             doc.lines = {{"2", "Paper", "5.00", "10.00", "501", "Purchases", false, ""}};
             doc.balance = "10.00";
             return !postPurchase(d, doc, true, "3/10/26", "42").refusal;
         },
         dated("3/12/26", "42")},
        {"folio", JournalKind::Folios,
         [](const JournalRow& row) { return row.cell(Col::Ref) == u"F1"; },
         [&](LedgerData& d) {
             InvoiceDocument doc = invoice("3/6/26");
             // The number stays F1, so the same test finds the rows before and after. Both old
             // rows are replaced, including the one dated March 1st, although the loaded date is
             // March 4th.
             doc.reference = "F1";
             doc.lines.first().date = "3/6/26";
             return !postFolio(d, doc, {true, "3/4/26", "F1", false}).refusal;
         },
         [](const JournalRow& row) { return row.cell(Col::Ref) == u"F1"; }},
        {"paycheck of a pay entry", JournalKind::Cash,
         [](const JournalRow& row) { return row.cell(Col::Description) == u"Dana"; },
         [](LedgerData& d) {
             QStringList row = d.PayJnl.first();
             // Only the amount of the paycheck changes, from 460.00 to 470.00, and the new debit
             // is what identifies the replaced row.
             row[11] = "470.00";
             return replacePayEntry(d, {"1/31/26", "1101", "Dana"}, row, "216", "Net Pay")
                 .refusal.isEmpty();
         },
         [](const JournalRow& row) {
             return row.cell(Col::Description) == u"Dana" && row.cell(Col::Debit) == u"470.00";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data = LedgerData();
        fill(data);
        addNeighbours(data);
        const JournalModel& journal = data.journal(c.kind);
        // Becomes the index of the first loaded row, and -1 means none was found. For the paycheck
        // it ends as 2, with the deposit, Acme and the vendor's check collected as the others.
        int at = -1;
        QStringList others;
        for (int row = 0; row < journal.rowCount(); ++row) {
            if (!c.loaded(journal.row(row)))
                others << snapshot(journal).at(row);
            else if (at < 0)
                at = row;
        }
        ASSERT_GE(at, 0);
        ASSERT_TRUE(c.replace(data));
        QList<int> placed;
        QStringList kept;
        // Sorts the rows again after the replacement. The reference to the journal taken above now
        // shows the changed rows.
        for (int row = 0; row < journal.rowCount(); ++row) {
            if (c.posted(journal.row(row)))
                placed << row;
            else
                kept << snapshot(journal).at(row);
        }
        ASSERT_FALSE(placed.isEmpty());
        EXPECT_EQ(placed.first(), at) << "where the loaded entry began";
        // Rows 0 and 1 give 1 - 0 + 1 = 2, which equals their count. Rows 0 and 2 would give 3 for
        // two rows and reveal a gap.
        EXPECT_EQ(placed.last() - placed.first() + 1, placed.size()) << "in one run";
        EXPECT_EQ(kept, others) << "every other row as it was, in its order";
    }
}
