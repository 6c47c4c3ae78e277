// The ledger's unsaved-changes mark belongs to its data: every change of the
// journals, the chart and the other records raises it, a save lowers it, and
// reading the ledger, or changing nothing, leaves it as it was.
#include "books/ChartModel.h"
#include "books/ChartRows.h"
#include "books/LedgerTransaction.h"
#include "entry/BankPosting.h"
#include "entry/GeneralPosting.h"
#include "entry/InvoicePosting.h"
#include "entry/PurchasePosting.h"
#include "entry/ReceiptsPosting.h"
#include "exchange/JournalImport.h"
#include "exchange/LedgerImport.h"
#include "file/LedgerSave.h"
#include "file/LedgerSecurity.h"
#include "ledger/JournalDrops.h"
#include "payroll/PayrollPosting.h"
#include "support/BooksDoor.h"
#include "support/BooksFixture.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace vostan;
using test::addRow;

namespace {

// One row of a test table. The loops below hand act a ledger newly built by ledger(), so a case
// may count on its row indexes and need not undo its work; name goes into the trace, so a failure
// tells which case it came from.
struct MarkCase {
    const char* name;
    std::function<void(LedgerData&)> act;
};

// A change made in one transaction and kept.
void kept(LedgerData& data, const std::function<void(LedgerTransaction&)>& change)
{
    // Without the commit the changes are dropped when the transaction goes out of scope. The
    // "transaction not kept" case further down relies on just that.
    LedgerTransaction books(data);
    change(books);
    books.commit();
}

JournalRow bankRow(const QString& date, const QString& description)
{
    // The list starts with one empty string per column, so that the assignments by Col index below
    // hit existing elements. A shorter list would be indexed past its end.
    QStringList cells(listColumnCount(JournalKind::Cash));
    cells[Col::Date] = date;
    cells[Col::Description] = description;
    cells[Col::Ref] = QStringLiteral("1002");
    cells[Col::Acct] = QStringLiteral("601");
    cells[Col::Debit] = QStringLiteral("5.00");
    cells[Col::Jnl] = QStringLiteral("Bank");
    return JournalRow(cells, false);
}

// An entry already in the books before the change a case makes: posted,
// and the ledger saved since, so unchanged.
void before(LedgerData& data, const std::function<void(LedgerData&)>& posting)
{
    // The posting's own result is thrown away here; that it went through is seen from the raised
    // mark on the next line.
    posting(data);
    // A failed ASSERT returns from this helper alone, not from the case that called it, so the
    // case still runs on and may report further failures.
    ASSERT_TRUE(data.contentsChanged()) << "the entry the case acts on was posted";
    // Lowering the mark here leaves it to the replacement or deletion that follows to raise it.
    // Otherwise the first posting would make the case pass by itself.
    data.setContentsChanged(false);
}

// The entry that replaces the Acme check of ledger(). It uses account 601, which the chart already
// holds, so the replacement brings no new account; the bank entry case uses 620 instead, which the
// chart lacks.
BankForm check(const QString& amount)
{
    BankForm form;
    form.date = "2/3/25";
    form.reference = "1002";
    form.description = "Gas Co";
    form.account = "601";
    form.checkAmount = amount;
    form.title = "Rent";
    return form;
}

// Two lines of 5.00, one in each amount column, on the accounts 101 and 601 that ledger() sets up.
// Only the reference varies, so T2 can replace T1. The cases look the entry up by the date,
// reference and journal written here, so these have to change together.
PostRequest generalEntry(const QString& reference)
{
    PostRequest request;
    request.form = {
        "2/4/25",
        reference,
        "General",
        "",
        {{"Transfer", "101", "5.00", "", "Cash"}, {"Transfer", "601", "", "5.00", "Rent"}}};
    return request;
}

// One line of 2 at 10.00, which gives the 20.00 in both the line's credit and the balance. The
// same document serves as invoice 1045 and as folio F2. Its account 401 is not in the chart of
// ledger().
InvoiceDocument invoice(const QString& reference)
{
    InvoiceDocument doc;
    doc.date = "2/5/25";
    doc.reference = reference;
    doc.customer = "Jones";
    doc.balance = "20.00";
    InvoiceLine cup;
    cup.qty = "2";
    cup.description = "Cup";
    cup.price = "10.00";
    cup.credit = "20.00";
    cup.account = "401";
    cup.title = "Sales";
    cup.date = "2/5/25";
    doc.lines = {cup};
    return doc;
}

// A purchase of the ledger's purchase accounts (set as a load sets them).
PurchaseDocument purchase(LedgerData& data)
{
    // Seven fields parted by tabs, the fourth, fifth and last of them empty. They are written here
    // because ledger() sets none; as the document is an argument of postPurchase, they are in
    // place before the posting starts.
    data.PurchaseAccts = "101\t201\t510\t\t\t220\t";
    PurchaseDocument doc;
    doc.date = "2/6/25";
    doc.reference = "42";
    // The single line's 5.00 agrees with the balance below. The delete case finds this purchase
    // again by 2/6/25 and 42.
    doc.lines = {{"1", "Paper", "5.00", "5.00", "601", "Rent", false, ""}};
    doc.balance = "5.00";
    return doc;
}

// One receipt of 9.00 and a deposit of the same 9.00. The delete case names the sheet by its date
// and reference, 2/7/25 and 7.
CashSheet cashSheet()
{
    CashSheet sheet;
    sheet.date = "2/7/25";
    sheet.reference = "7";
    sheet.receipts = {{"Tea", "401", "9.00", "Sales", false}};
    sheet.deposit = "9.00";
    return sheet;
}

// Only the net amount varies, so 470.00 can replace 460.00 under the same key. The keys in the
// cases give date, number and name, while the row holds them as date, name and number, in columns
// 0, 1 and 2.
QStringList payRow(const QString& net)
{
    QStringList row(LedgerData::kPayrollColumns);
    row[0] = "2/28/25";
    row[1] = "Ann Lee";
    row[2] = "1101";
    row[4] = "500.00";
    row[11] = net;
    row[12] = "2/28/25";
    return row;
}

// Gives each test its own temporary folder and the two halves of a mark check: a ledger that
// starts unchanged, and a real save to lower the mark again.
class LedgerChangeMarkTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no save is tried in a folder that
    // could not be made.
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // A small ledger: two bank rows, a folio, two accounts, an employee and
    // a pay entry, a check waiting to be printed; saved, so unchanged.
    static std::unique_ptr<LedgerData> ledger()
    {
        // The cases address this data by position: cash row 0 is the Acme check and row 1 the
        // deposit, chart row 0 is account 101 and row 1 is 601. Adding rows in front or changing
        // the order breaks them.
        auto data = std::make_unique<LedgerData>();
        data->Chart.AccountChart.rows(test::booksKey()) = {{"101", "Cash", false, {}},
                                                           {"601", "Rent", false, {}}};
        // The accounts were written straight into the chart's storage, so the ledger is told that
        // its chart was replaced before anything else is added.
        data->chartReplaced();
        addRow(*data, JournalKind::Cash, {"1/5/25", "Acme", "1001", "601", "12.50", "", "Bank"});
        addRow(*data, JournalKind::Cash, {"1/6/25", "Deposit", "Dep", "101", "", "9.00", "Bank"});
        addRow(*data, JournalKind::Folios,
               {"1/7/25", "Repair-1-5.00", "F1", "410", "", "5.00", "Folios"}, true);
        data->Personnel.Data = {QStringList(PersonnelStore::kEmployeeColumns)};
        // The same name as in payRow, so the pay entries of the cases belong to an employee the
        // ledger has.
        data->Personnel.Data[0][0] = QStringLiteral("Ann Lee");
        data->PayJnl.rows(test::booksKey()) = {QStringList(LedgerData::kPayrollColumns)};
        data->checkList = {QString(), QStringLiteral("1/5/25;1001;Acme")};
        // This has to come last, after all the filling in above, so that whatever the setup did to
        // the mark does not reach the cases.
        data->setContentsChanged(false);
        return data;
    }

    // A save into a file of its own, under the ledger's password.
    void save(LedgerData& data)
    {
        // The passphrase comes from the ledger's password at the time of the save, so the
        // "password set" case is saved under the password it has just stored.
        SaveOptions options;
        options.passwordRecord = [](const QString& password) { return passwordRecord(password); };
        options.passphrase = ledgerPassphrase(data.password);
        // The counter is raised before use, so the files are Books1.ldg, Books2.ldg and so on. No
        // save writes over the file of an earlier case.
        saveLedger(data, folder.filePath(QStringLiteral("Books%1.ldg").arg(++m_saves)), options);
    }

    // Removed with its files when the fixture object goes, which GoogleTest makes anew for each
    // test.
    QTemporaryDir folder;

private:
    int m_saves = 0;
};

} // namespace

// Runs each case on its own ledger: the mark is down, the case acts, the mark must be up, the
// ledger is saved, the mark must be down. A new way of changing the ledger's data belongs in this
// table.
TEST_F(LedgerChangeMarkTest, EveryChangeOfTheLedgersDataMarksItAndTheSaveClearsTheMark)
{
    // The return type has to be spelled out as a reference. With a deduced type the lambda would
    // return the journal by value, and a case would not edit the ledger's own.
    const auto cash = [](LedgerData& d) -> JournalModel& { return d.journal(JournalKind::Cash); };
    const std::vector<MarkCase> cases = {
        // Journal rows: through a transaction, the one way every posting
        // changes them, or edited in a list.
        {"journal row appended",
         [](LedgerData& d) {
             kept(d, [](LedgerTransaction& t) {
                 t.appendRow(JournalKind::Cash, bankRow("2/1/25", "A"));
             });
         }},
        {"journal row inserted",
         [](LedgerData& d) {
             kept(d, [](LedgerTransaction& t) {
                 t.insertRow(JournalKind::Cash, 0, bankRow("2/1/25", "A"));
             });
         }},
        {"journal row removed",
         [](LedgerData& d) {
             // Row 1 is the deposit, the last of the two bank rows.
             kept(d, [](LedgerTransaction& t) { t.removeRow(JournalKind::Cash, 1); });
         }},
        {"journal cell rewritten",
         [](LedgerData& d) {
             kept(d, [](LedgerTransaction& t) {
                 // Row 0 holds 12.50, so 13.00 is a real change. A case that wrote the old value
                 // again would belong to the other test.
                 t.setCell(JournalKind::Cash, 0, Col::Debit, "13.00");
             });
         }},
        {"cleared mark set",
         [](LedgerData& d) {
             kept(d, [](LedgerTransaction& t) { t.setMark(JournalKind::Cash, 0, true); });
         }},
        {"account added in a posting",
         [](LedgerData& d) {
             kept(d, [](LedgerTransaction& t) { t.appendAccount({"615", "Repairs", false, {}}); });
         }},
        {"cleared mark turned in the list",
         [&](LedgerData& d) {
             // The cleared mark is the check box of the Jnl column, so it is set through the check
             // state role, the way a Qt view does it when the box is clicked.
             cash(d).setData(cash(d).index(0, Col::Jnl), Qt::Checked, Qt::CheckStateRole);
         }},
        {"cell edited in the list",
         [&](LedgerData& d) { cash(d).setData(cash(d).index(0, Col::Description), "Acme Ltd"); }},
        {"journal sorted",
         [&](LedgerData& d) {
             // The list names the old rows in their new order, so {1, 0} swaps the two bank rows.
             // No cell changes, and yet the mark must go up; for the chart, sorting is expected to
             // leave it alone.
             cash(d).reorderRows(test::booksKey(), {1, 0});
         }},
        {"journal row moved by dragging",
         [](LedgerData& d) { ASSERT_TRUE(moveJournalRow(d, JournalKind::Cash, 0, 1)); }},
        // The chart.
        // The chart: through a transaction, as the chart window and every
        // other window change it.
        {"account added",
         [](LedgerData& d) {
             kept(d, [](LedgerTransaction& t) { t.appendAccount({"615", "Repairs", false, {}}); });
         }},
        {"account retitled",
         [](LedgerData& d) {
             kept(d, [](LedgerTransaction& t) {
                 // The number 601 stays and only the title changes, from Rent to Office Rent.
                 t.setAccount(1, {"601", "Office Rent", false, {}});
             });
         }},
        {"account made taxable",
         [](LedgerData& d) { kept(d, [](LedgerTransaction& t) { t.setTaxable(1, true); }); }},
        {"budget set",
         [](LedgerData& d) { kept(d, [](LedgerTransaction& t) { t.setBudget(1, "1,200.00"); }); }},
        {"account removed",
         [](LedgerData& d) { kept(d, [](LedgerTransaction& t) { t.removeAccount(1); }); }},
        // A posting: one transaction over journals, chart and records.
        {"bank entry posted",
         [](LedgerData& d) {
             BankForm form;
             form.date = "2/3/25";
             form.reference = "1002";
             form.description = "Gas Co";
             form.account = "620";
             form.checkAmount = "30.00";
             form.title = "Utilities";
             // A posting can refuse its form without throwing, and a refusal leaves the mark down.
             // Checking the refusal first shows why a case failed. Some postings return it as
             // text, empty when accepted; others return a value tested as true or false.
             ASSERT_TRUE(enterBankEntry(d, form).refusal.isEmpty());
         }},
        {"check replaced",
         [](LedgerData& d) {
             // The entry to replace is given by its position together with the row as it now
             // stands in the journal, as a form would have loaded it.
             const LoadedBankRow acme{0, d.journal(JournalKind::Cash).row(0)};
             ASSERT_TRUE(replaceBankEntry(d, acme, check("13.00")).refusal.isEmpty());
         }},
        {"check deleted",
         [](LedgerData& d) {
             const LoadedBankRow acme{0, d.journal(JournalKind::Cash).row(0)};
             ASSERT_TRUE(deleteBankEntry(d, acme).refusal.isEmpty());
         }},
        {"general entry posted",
         [](LedgerData& d) {
             ASSERT_TRUE(postGeneralEntry(d, generalEntry("T1"), false).refusal.isEmpty());
         }},
        {"general entry replaced",
         [](LedgerData& d) {
             before(d, [](LedgerData& e) { postGeneralEntry(e, generalEntry("T1"), false); });
             PostRequest request = generalEntry("T2");
             // Names the entry posted by before(), not the new one: loaded carries T1, while the
             // request's form carries T2.
             request.loaded = EntryKey{"2/4/25", "T1", "General"};
             ASSERT_TRUE(postGeneralEntry(d, request, false).refusal.isEmpty());
         }},
        {"general entry deleted",
         [](LedgerData& d) {
             before(d, [](LedgerData& e) { postGeneralEntry(e, generalEntry("T1"), false); });
             ASSERT_TRUE(deleteGeneralEntry(d, {"2/4/25", "T1", "General"}).refusal.isEmpty());
         }},
        {"invoice posted",
         [](LedgerData& d) { ASSERT_FALSE(postInvoice(d, invoice("1045"), {}).refusal); }},
        {"invoice deleted",
         [](LedgerData& d) {
             before(d, [](LedgerData& e) { postInvoice(e, invoice("1045"), {}); });
             // The count shows that the deletion found its entry. A key that no longer matched the
             // helper's date or reference would fail here and not only at the mark.
             ASSERT_GT(deleteInvoice(d, "2/5/25", "1045").removed, 0);
         }},
        {"folio posted",
         [](LedgerData& d) { ASSERT_FALSE(postFolio(d, invoice("F2"), {}).refusal); }},
        {"folio deleted", [](LedgerData& d) { ASSERT_GT(deleteFolio(d, "F1").removed, 0); }},
        {"purchase posted",
         [](LedgerData& d) { ASSERT_FALSE(postPurchase(d, purchase(d), false, {}, {}).refusal); }},
        {"purchase deleted",
         [](LedgerData& d) {
             before(d, [](LedgerData& e) { postPurchase(e, purchase(e), false, {}, {}); });
             ASSERT_GT(deletePurchase(d, "2/6/25", "42").removed, 0);
         }},
        {"cash sheet posted",
         [](LedgerData& d) {
             ASSERT_TRUE(postCashSheet(d, cashSheet(), {}, false).refusal.isEmpty());
         }},
        {"cash sheet deleted",
         [](LedgerData& d) {
             before(d, [](LedgerData& e) { postCashSheet(e, cashSheet(), {}, false); });
             ASSERT_TRUE(deleteCashSheet(d, {"2/7/25", "7"}).refusal.isEmpty());
         }},
        {"pay entry entered",
         [](LedgerData& d) {
             ASSERT_TRUE(enterPayEntry(d, payRow("460.00"), "101", "Cash").refusal.isEmpty());
         }},
        {"pay entry replaced",
         [](LedgerData& d) {
             before(d, [](LedgerData& e) { enterPayEntry(e, payRow("460.00"), "101", "Cash"); });
             ASSERT_TRUE(
                 replacePayEntry(d, {"2/28/25", "1101", "Ann Lee"}, payRow("470.00"), "101", "Cash")
                     .refusal.isEmpty());
         }},
        {"pay entry deleted",
         [](LedgerData& d) {
             before(d, [](LedgerData& e) { enterPayEntry(e, payRow("460.00"), "101", "Cash"); });
             ASSERT_TRUE(deletePayEntry(d, {"2/28/25", "1101", "Ann Lee"}).refusal.isEmpty());
         }},
        {"employee renamed in the payroll journal",
         [](LedgerData& d) {
             before(d, [](LedgerData& e) { enterPayEntry(e, payRow("460.00"), "101", "Cash"); });
             // The old name has to match column 1 of payRow. The result must not be empty, which
             // shows that rows of the payroll journal were in fact renamed.
             ASSERT_FALSE(renameEmployeeRows(d, "Ann Lee", "Ann Low").isEmpty());
         }},
        {"bill paid by dropping it on the bank journal",
         [](LedgerData& d) {
             kept(d, [](LedgerTransaction& t) {
                 // The bill is one line of fields parted by tabs: date, name, an empty field,
                 // amount, account and title. The current time is only handed in; nothing checked
                 // here depends on it.
                 postBillCheck(t, u"2/9/25\tGas\t\t30.00\t601\tRent", QDateTime::currentDateTime());
             });
         }},
        {"payroll journal row through a transaction",
         [](LedgerData& d) {
             kept(d, [](LedgerTransaction& t) {
                 // A row of empty cells is enough, as the adding of a row raises the mark whatever
                 // the row says.
                 t.appendPayRow(QStringList(LedgerData::kPayrollColumns));
             });
         }},
        {"price list through a transaction",
         [](LedgerData& d) {
             kept(d,
                  [](LedgerTransaction& t) { t.prices().aProduct("Cup-1-3.00", "401", "Sales"); });
         }},
        // The records of the other tables.
        {"ledger information",
         [](LedgerData& d) { storeRecord(d, &LedgerData::entityData, QString("Shop")); }},
        {"logo",
         [](LedgerData& d) { storeRecord(d, &LedgerData::LogoFile, QString("/tmp/logo.png")); }},
        {"invoice accounts",
         [](LedgerData& d) { storeRecord(d, &LedgerData::InvoiceAccts, QString("120\t401")); }},
        {"purchase accounts",
         [](LedgerData& d) { storeRecord(d, &LedgerData::PurchaseAccts, QString("210")); }},
        {"window settings",
         [](LedgerData& d) { storeRecord(d, &LedgerData::windowSettings, QString("720;469")); }},
        {"descriptions",
         [](LedgerData& d) {
             // The list starts with an empty element and its first record is at index 1, the same
             // shape as checkList in ledger().
             storeRecord(d, &LedgerData::descriptionArray, QStringList{{}, "Acme\t601"});
         }},
        {"jobs",
         [](LedgerData& d) {
             storeRecord(d, &LedgerData::JobList, QStringList{{}, "7\tBaker"});
         }},
        {"payroll accruals",
         [](LedgerData& d) { storeRecord(d, &LedgerData::PayAccruals, QString("230")); }},
        {"payroll expenses",
         [](LedgerData& d) { storeRecord(d, &LedgerData::PayExpAccts, QString("640")); }},
        {"unpaid bills",
         [](LedgerData& d) {
             storeRecord(d, &LedgerData::unpaidbills, QStringList{{}, "2/9/25\tGas"});
         }},
        {"queries",
         [](LedgerData& d) {
             storeRecord(d, &LedgerData::queryArray, QStringList{{}, "q\tAll"});
         }},
        {"check layout",
         [](LedgerData& d) { storeRecord(d, &LedgerData::checkLayout, QString("10;20")); }},
        {"paycheck layout",
         [](LedgerData& d) { storeRecord(d, &LedgerData::paycheckLayout, QString("5;6")); }},
        {"checks to print",
         [](LedgerData& d) { storeRecord(d, &LedgerData::checkList, QStringList{{}}); }},
        {"paychecks to print",
         [](LedgerData& d) {
             storeRecord(d, &LedgerData::paycheckList, QStringList{{}, "1/9/25;7;Ann"});
         }},
        {"sales tax rates",
         [](LedgerData& d) {
             storeRecord(d, &LedgerData::SalesTaxRates, QStringList{"City-6.5"});
         }},
        {"employee",
         [](LedgerData& d) {
             // The function given here changes the stored personnel in place, so one field can be
             // edited without building the whole store again.
             editStoredRecord(d, &LedgerData::Personnel,
                              [](PersonnelStore& e) { e.Data[0][0] = "Ann Low"; });
         }},
        {"payroll preferences",
         [](LedgerData& d) {
             editStoredRecord(d, &LedgerData::Personnel,
                              [](PersonnelStore& e) { e.PayPrefs = "prefs"; });
         }},
        {"withholding tables",
         [](LedgerData& d) {
             editStoredRecord(d, &LedgerData::Personnel,
                              [](PersonnelStore& e) { e.Taxes[3] = "0.10"; });
         }},
        {"imported prices",
         [](LedgerData& d) {
             kept(d, [](LedgerTransaction& t) {
                 t.prices().insertRows({{"Cup", "401", "3.00", "", "", "", ""}});
             });
         }},
        {"password set",
         [](LedgerData& d) { storeRecord(d, &LedgerData::password, QString("Open Sesame")); }},
        // Imports mark the ledger whatever they bring.
        {"import of journal lines, none",
         [](LedgerData& d) { appendJournalImport(d, LineImport{}); }},
        {"import of another ledger, empty",
         [](LedgerData& d) { appendLedgerImport(LedgerData(), d); }},
    };
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new ledger for each case keeps the row positions valid and stops one case's change
        // from raising the mark for the next.
        const std::unique_ptr<LedgerData> data = ledger();
        // Were the mark already up here, the check after the change would pass without the case
        // having done anything.
        ASSERT_FALSE(data->contentsChanged());
        c.act(*data);
        EXPECT_TRUE(data->contentsChanged()) << "set after the change";
        save(*data);
        EXPECT_FALSE(data->contentsChanged()) << "clear after a save";
    }
}

// The opposite of the test above: each case runs once with the mark down and once with it up, and
// must leave it as it found it.
TEST_F(LedgerChangeMarkTest, ReadingTheLedgerOrChangingNothingLeavesTheMarkAsItWas)
{
    const std::vector<MarkCase> cases = {
        {"journals and records read",
         [](LedgerData& d) {
             // Through a const reference only the const members can be called, so these reads
             // cannot go through a function meant for changing the ledger.
             const LedgerData& read = d;
             EXPECT_EQ(read.journal(JournalKind::Cash).rowCount(), 2);
             EXPECT_EQ(read.journal(JournalKind::Cash).cell(0, Col::Description), "Acme");
             EXPECT_EQ(read.Personnel.Data.size(), 1);
         }},
        {"chart read, parked and taken back",
         [](LedgerData& d) {
             EXPECT_EQ(d.chart().find(u"601"), 1);
             // After parking, the next call of chart() has to give the same two accounts back, and
             // neither step may count as a change.
             d.parkChart();
             EXPECT_EQ(d.chart().rowCount(), 2);
         }},
        {"record stored unchanged",
         [](LedgerData& d) { storeRecord(d, &LedgerData::checkList, QStringList(d.checkList)); }},
        {"report year selected (the file keeps none)",
         [](LedgerData& d) {
             selectReportYear(d, 2031);
             // Shows that the year was in fact selected, so the unchanged mark does not come from
             // a call that did nothing.
             EXPECT_EQ(d.selectedYear, 2031);
         }},
        {"posting refused",
         [](LedgerData& d) { EXPECT_FALSE(enterBankEntry(d, BankForm{}).refusal.isEmpty()); }},
        {"transaction not kept",
         [](LedgerData& d) {
             // No commit follows. The row and the account are dropped when books goes out of scope
             // at the end of the case, and the mark must not keep a trace of them.
             LedgerTransaction books(d);
             books.appendRow(JournalKind::Cash, bankRow("2/1/25", "A"));
             books.appendAccount({"615", "Repairs", false, {}});
         }},
        {"transaction kept with nothing in it",
         [](LedgerData& d) {
             LedgerTransaction books(d);
             books.commit();
         }},
        {"folio mark clicked in its list (the main window undoes it)",
         [](LedgerData& d) {
             JournalModel& folios = d.journal(JournalKind::Folios);
             EXPECT_TRUE(
                 folios.setData(folios.index(0, Col::Jnl), Qt::Unchecked, Qt::CheckStateRole));
             // The click did reach the row, whose mark is now off, so the case shows a changed row
             // that leaves the ledger's mark alone.
             EXPECT_FALSE(folios.row(0).mark());
         }},
        {"payroll month entry made for the General Entry window",
         [](LedgerData& d) { EXPECT_TRUE(payrollMonthEntry(d, 1, 2025).refusal.isEmpty()); }},
        {"posted entries reopened in their forms",
         [](LedgerData& d) {
             // The forms themselves are not looked at; only the reading is tested. The dates and
             // references are those of rows in ledger(): F1 among the folios, 1001 and Dep in the
             // bank journal.
             reopenedInvoice(d, "1/7/25", "F1");
             reopenedFolio(d, "1/7/25", "F1");
             reopenedPurchase(d, "1/5/25", "1001");
             reopenedCashSheet(d, "1/6/25", "Dep");
         }},
        // Kept unmarked on purpose: the same accounts in another order.
        {"chart sorted by number",
         [](LedgerData& d) { sortChart(d.chart(), Qt::DescendingOrder); }},
        // A load and the save's own bookkeeping are no changes.
        // The journals' storage, which a load, a copy of the books and the
        // transactions write, and the save's own bookkeeping.
        {"journal loaded anew",
         [](LedgerData& d) {
             JournalModel& cash = d.journal(JournalKind::Cash);
             // The rows are copied before the call, so the journal is not refilled from the very
             // storage it is replacing.
             cash.resetRows(test::booksKey(), std::vector<JournalRow>(cash.rows()));
             cash.appendRow(test::booksKey(), bankRow("2/1/25", "A"));
             cash.setWrittenWhole(test::booksKey());
         }},
    };
    // With the mark down, a case that wrongly raises it is caught; with the mark up, one that
    // wrongly lowers it. Either run alone would miss the other fault.
    for (const bool markBefore : {false, true}) {
        for (const MarkCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (markBefore ? ", ledger changed before" : ""));
            const std::unique_ptr<LedgerData> data = ledger();
            // Set after ledger() is done, since that function ends by lowering the mark.
            data->setContentsChanged(markBefore);
            c.act(*data);
            EXPECT_EQ(data->contentsChanged(), markBefore);
        }
    }
}

// A new ledger taking the place of the open one keeps the mark its window
// watches, and the journals and chart that stay with the window raise it.
TEST_F(LedgerChangeMarkTest, ANewLedgerKeepsTheWatchedMarkCleared)
{
    const std::unique_ptr<LedgerData> ledgerData = ledger();
    LedgerData& data = *ledgerData;
    JournalModel& cash = data.journal(JournalKind::Cash);
    int shown = 0;
    // The watcher holds a reference to shown, which is declared after the ledger and so is
    // destroyed before it. It must be taken off before the test ends, as the last line does.
    data.changeMark().watch([&shown] { ++shown; });
    // The calls are counted by turns of the mark, not by changes: the first edit takes shown from
    // 0 to 1, and the second finds the mark up and leaves it at 1.
    cash.setData(cash.index(0, Col::Debit), "1.00");
    EXPECT_EQ(shown, 1) << "told when the mark goes up";
    cash.setData(cash.index(0, Col::Debit), "2.00");
    EXPECT_EQ(shown, 1) << "and not again while it stays up";

    // The mark is up from the edits above, so the new ledger turns it down once and shown becomes
    // 2. The watcher set before the call has to survive it.
    makeNewLedger(data);
    EXPECT_FALSE(data.contentsChanged());
    EXPECT_EQ(shown, 2) << "told when it goes down";
    // The first change after the new ledger goes through the journals and brings shown to 3, so
    // both the mark and its watcher still work.
    kept(data,
         [](LedgerTransaction& t) { t.appendRow(JournalKind::Cash, bankRow("3/1/25", "A")); });
    EXPECT_TRUE(data.contentsChanged());
    EXPECT_EQ(shown, 3);
    // Lowered again so that the account added next has to raise the mark by itself, which tests
    // the chart apart from the journals.
    data.setContentsChanged(false);
    kept(data, [](LedgerTransaction& t) { t.appendAccount({"401", "Sales", true, {}}); });
    EXPECT_TRUE(data.contentsChanged());
    // An empty function ends the watching while shown still exists.
    data.changeMark().watch({});
}

namespace {

// A type of its own, so that EXPECT_THROW accepts the planned stop and not some other runtime
// error thrown by a writer.
struct StepFailed : std::runtime_error {
    StepFailed() : std::runtime_error("a step of the change failed") {}
};

// Stops a writer part way: the books' step check, run after each change its
// transaction makes, throws at the failing change.
void failAtChange(LedgerData& data, int failing)
{
    // The count is on the heap because a std::function copies its lambda when it is itself copied;
    // all copies then go on with the same count.
    auto told = std::make_shared<int>(0);
    data.setStepCheck(test::booksKey(), [told, failing] {
        // Counts from one and compares for equality, so a single call throws: with failing at 2
        // the first change passes, the second throws, and later calls pass again.
        if (++*told == failing)
            throw StepFailed();
    });
}

// Flattens the books to one list of strings, so two states can be compared at once and a
// difference is printed as text. The headings keep the parts distinct. Data that a writer changes
// but that is missing here would escape the comparison.
QStringList everything(const LedgerData& data)
{
    QStringList all = test::books(data);
    all << QStringLiteral("Payroll");
    for (const QStringList& row : data.PayJnl)
        all << row.join(u'|');
    all << QStringLiteral("Descriptions") << data.descriptionArray;
    return all;
}

// A bankRow with another account and title; the reference 1002 and the 5.00 stay. The account
// decides whether the import meets one the chart lacks, as 615, or one it has, as 601.
JournalRow cashRow(const QString& account, const QString& title, const QString& description)
{
    JournalRow row = bankRow("2/2/25", description);
    row.setCell(Col::Acct, account);
    row.setCell(Col::Title, title);
    return row;
}

} // namespace

// Each writer of the books outside the postings makes its changes in one
// transaction: stopped at one of its changes by an exception, it leaves
// the journals, the chart, the payroll journal and the mark as they were.
TEST_F(LedgerChangeMarkTest, AWriterStoppedPartWayLeavesTheBooksAndTheMarkAsTheyWere)
{
    // write is called twice on the same ledger, once stopped and once to the end, so it has to
    // build its input anew on each call. failingChange must not exceed the changes the writer
    // makes, or nothing is thrown and the test fails.
    struct Writer {
        const char* name;
        int failingChange; // the change of its transaction that throws
        std::function<void(LedgerData&)> write;
    };
    const std::vector<Writer> writers = {
        {"Paid Out's new account", 1,
         [](LedgerData& d) {
             addMissingAccount(d, {"615", "Repairs", false, {}});
         }},
        // The sales forms' accounts window, the payroll accounts and the QIF
        // allocation add their accounts through the same call.
        {"accounts added by the accounts window, payroll and the QIF import", 2,
         [](LedgerData& d) {
             // Stopped at the second account, when the first is already in the chart, so the first
             // has to be taken back as well.
             addAccounts(d, {{"615", "Repairs", false, {}}, {"620", "Utilities", false, {}}});
         }},
        {"journal lines imported", 3,
         [](LedgerData& d) {
             LineImport import;
             import.journal(JournalKind::Cash).push_back(cashRow("615", "Repairs", "Plumber"));
             import.journal(JournalKind::General).push_back(cashRow("601", "Rent", "Transfer"));
             // Moving the import away is fine, since it is a local that the second run of this
             // writer builds again.
             appendJournalImport(d, std::move(import));
         }},
        {"journal line dropped on a journal", 2,
         [](LedgerData& d) {
             addJournalLine(d, JournalKind::General,
                            "3/9/21\tInterest\t9\t620\t5\t\t\tGeneral\tFees");
         }},
        {"budgets written back by the monthly report", 2,
         [](LedgerData& d) {
             // Each pair is a chart row and its budget. The stop comes at the second, so the
             // 100.00 already set on row 0 has to go back.
             setBudgets(d, {{0, "100.00"}, {1, "1,200.00"}});
         }},
        {"an item line's new account", 1,
         [](LedgerData& d) { lineAccountTitle(d, "615", "Repairs"); }},
        {"an account retitled in the journals", 1,
         [](LedgerData& d) { retitleJournals(d, "601", "Office Rent"); }},
        {"a pay entry and its paycheck", 2,
         [](LedgerData& d) { enterPayEntry(d, payRow("460.00"), "101", "Cash"); }},
        {"another ledger imported", 2,
         [](LedgerData& d) {
             // The source ledger is filled through its storage with one bank row and one pay
             // entry, so the import has more than one change to make and can be stopped at its
             // second.
             LedgerData source;
             source.journal(JournalKind::Cash)
                 .appendRow(test::booksKey(), bankRow("2/1/25", "Imported"));
             test::payRows(source) = {payRow("300.00")};
             appendLedgerImport(source, d);
         }},
        {"a cleared mark turned in its list", 1,
         [](LedgerData& d) {
             JournalModel& bank = d.journal(JournalKind::Cash);
             // An edit in the list has to run the step check too, and the exception must come out
             // through setData to be seen by EXPECT_THROW.
             bank.setData(bank.index(0, Col::Jnl), Qt::Checked, Qt::CheckStateRole);
         }},
        {"a cell edited in its list", 1,
         [](LedgerData& d) {
             JournalModel& bank = d.journal(JournalKind::Cash);
             bank.setData(bank.index(0, Col::Description), "Acme Ltd");
         }},
    };
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.name);
        const std::unique_ptr<LedgerData> data = ledger();
        // Taken before the step check is set, as the state that the stopped writer has to leave
        // behind.
        const QStringList before = everything(*data);
        failAtChange(*data, w.failingChange);
        EXPECT_THROW(w.write(*data), StepFailed);
        // Taken off so that the second run below can go through to its end.
        data->setStepCheck(test::booksKey(), {});
        EXPECT_EQ(everything(*data), before);
        EXPECT_FALSE(data->contentsChanged());

        // Not stopped, the same writer changes the books: the failing change
        // was one of its own.
        w.write(*data);
        // Guards against a writer that changes nothing everything() can see, for which the
        // comparison after the stop would prove nothing.
        EXPECT_NE(everything(*data), before);
        EXPECT_TRUE(data->contentsChanged());
    }
}
