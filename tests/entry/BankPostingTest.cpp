// The bank entry's logic without its window: the row of a check or deposit,
// the completeness check, the loaded row of Replace and Delete, the chart
// upkeep, the check queue, and the completion indexes.
#include "entry/BankPosting.h"
#include "books/JournalModel.h"
#include "core/Dates.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "ledger/Balances.h"
#include "ledger/FormOpening.h"
#include "support/BooksDoor.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <random>

using namespace vostan;

namespace {

// Gives a form that passes the completeness check, so a test can spoil one field and know what
// caused the result. The deposit, job, address and journal word keep the defaults of BankForm, and
// passing an empty amount leaves the form with neither check nor deposit.
BankForm check(const QString& payee = "Acme", const QString& amount = "12.50")
{
    BankForm form;
    form.date = "1/5/25";
    form.reference = "1001";
    form.description = payee;
    form.account = "601";
    form.checkAmount = amount;
    form.title = "Supplies";
    return form;
}

// Builds a journal row by hand rather than through newBankRow, so tests of the journal do not
// depend on the posting code. The amount is a 12.50 debit, the Seconds cell stays empty, and the
// row carries no cleared mark.
JournalRow bankRow(const QString& payee, const QString& ref, const QString& account = "601",
                   const QString& title = "Supplies", const QString& street = {},
                   const QString& city = {})
{
    // Thirteen cells are needed because street and city sit at 11 and 12, the last two columns.
    QStringList cells(13);
    cells[Col::Date] = "1/5/25";
    cells[Col::Description] = payee;
    cells[Col::Ref] = ref;
    cells[Col::Acct] = account;
    cells[Col::Debit] = "12.50";
    cells[Col::Jnl] = "Bank";
    cells[Col::Title] = title;
    cells[11] = street;
    cells[12] = city;
    return JournalRow(cells);
}

// Tests rely on both order and titles here: the retitling test reads account 601 as chart[1], and
// the title clash cases need Postage to belong to 602.
const QList<ChartRow> kChart{
    {"101", "Cash", false, {}},
    {"601", "Supplies", false, {}},
    {"602", "Postage", false, {}},
};

} // namespace

TEST(BankPosting, NewRowCarriesTheFormInItsColumns)
{
    BankForm form = check();
    form.job = "J-7";
    // A carriage return separates the address lines, and the row gets each line in a cell of its
    // own, without the separator.
    form.address = "12 Main St\r"
                   "Springfield, IL";
    const JournalRow row = newBankRow(form);

    // The whole list is compared, so a shifted column or an extra cell fails too. The date cell
    // keeps the typed text, while the seconds cell is derived from it with the month first: 1/5/25
    // is January 5, 2025.
    const QStringList expected{"1/5/25",
                               "Acme",
                               "1001",
                               "601",
                               "12.50",
                               "",
                               "Bank",
                               "Supplies",
                               secondsText(QDate(2025, 1, 5)),
                               "",
                               "J-7",
                               "12 Main St",
                               "Springfield, IL"};
    EXPECT_EQ(row.cells(), expected);
    EXPECT_FALSE(row.mark());
}

TEST(BankPosting, AddressLinesGoToStreetAndCity)
{
    struct Case {
        QString address;
        QString street;
        QString city;
    };
    // Either a carriage return or a line feed ends an address line. A missing second line must
    // give an empty city, not repeat the street.
    const std::vector<Case> cases{
        {"12 Main St\rSpringfield", "12 Main St", "Springfield"},
        {"12 Main St\nSpringfield", "12 Main St", "Springfield"},
        {"12 Main St", "12 Main St", ""},
        {"12 Main St\rSpringfield\rUSA", "12 Main St", "Springfield"}, // a third line is not posted
        {"", "", ""},
    };
    for (const Case& c : cases) {
        BankForm form = check();
        form.address = c.address;
        const JournalRow row = newBankRow(form);
        EXPECT_EQ(row.cell(11), c.street) << c.address;
        EXPECT_EQ(row.cell(12), c.city) << c.address;
    }
}

TEST(BankPosting, ReplacedRowKeepsTaxableSalesAndClearedMark)
{
    QStringList cells = bankRow("Acme", "1001").cells();
    cells[Col::TaxableSales] = "40.00";
    // The row starts with the cleared mark set and with taxable sales of 40.00. The form sets
    // neither, so both can only survive if the rewrite changes the existing row instead of
    // building a new one.
    JournalRow row(cells, true);
    // The empty check amount turns the entry from a check into a deposit. The old debit of 12.50
    // then has to be emptied, or the row would carry an amount on both sides.
    BankForm form = check("Acme Corp", "");
    form.depositAmount = "99.00";
    form.date = "2/1/25";
    rewriteBankRow(row, form);

    EXPECT_EQ(row.cell(Col::Description), "Acme Corp");
    EXPECT_EQ(row.cell(Col::Debit), "");
    EXPECT_EQ(row.cell(Col::Credit), "99.00");
    // The seconds must follow the new date, since they are derived from it and would otherwise
    // disagree with the date cell.
    EXPECT_EQ(row.cell(Col::Seconds), secondsText(QDate(2025, 2, 1)));
    EXPECT_EQ(row.cell(Col::TaxableSales), "40.00");
    EXPECT_TRUE(row.mark());
}

TEST(BankPosting, CompletenessCheckReportsTheFirstUnmetRequirement)
{
    struct Case {
        const char* what;
        std::function<void(BankForm&)> change;
        QString message;
    };
    // Each case starts from a complete form, and an empty message means it passes. Amounts are
    // tested for being present, not for their value, so 0.00 is enough. A title clashes only when
    // the whole text equals another account's title, ignoring case: POSTAGE is refused for 601,
    // but Postage due is not.
    const std::vector<Case> cases{
        {"complete", [](BankForm&) {}, ""},
        {"no date, no reference", [](BankForm& f) { f.date = f.reference = ""; },
         "Enter a Date for this Entry."},
        {"no reference", [](BankForm& f) { f.reference = ""; },
         "Enter a Reference for this Entry."},
        {"no payee", [](BankForm& f) { f.description = ""; },
         "Enter a Description for this Entry."},
        {"no account", [](BankForm& f) { f.account = ""; },
         "Enter a Account Number for this Entry."},
        {"no amount", [](BankForm& f) { f.checkAmount = ""; },
         "Enter a Check or Deposit Amount for this Entry."},
        {"zero amount counts", [](BankForm& f) { f.checkAmount = "0.00"; }, ""},
        {"deposit only", [](BankForm& f) { std::swap(f.checkAmount, f.depositAmount); }, ""},
        {"no journal word", [](BankForm& f) { f.journalWord = ""; },
         "Enter a Journal Type for this Entry."},
        {"no title", [](BankForm& f) { f.title = ""; }, "Enter an Account Title for this Entry."},
        {"blank title is filled", [](BankForm& f) { f.title = " "; }, ""},
        {"title of another account", [](BankForm& f) { f.title = "POSTAGE"; },
         "Another account already uses this Account Title."},
        {"own title in other case", [](BankForm& f) { f.title = "supplies"; }, ""},
        {"longer than another title", [](BankForm& f) { f.title = "Postage due"; }, ""},
        {"title with the account itself",
         [](BankForm& f) {
             // Postage is the chart's title for 602. Changing the account along with it makes this
             // the account's own title, which is no clash; with 601 left in place it would be one.
             f.title = "Postage";
             f.account = "602";
         },
         ""},
    };
    for (const Case& c : cases) {
        BankForm form = check();
        c.change(form);
        EXPECT_EQ(bankFormProblem(form, kChart), c.message) << c.what;
    }
}

// Mended: a date that names no day, or an amount that does not read, was
// posted without its sort key or as another number.  The date is told
// before the amounts, in the readers' words, whatever else the form lacks.
TEST(BankPosting, FieldsThatDoNotReadAreFoundAndNeverPosted)
{
    using Field = BankUnreadable::Field;
    // A field without a value means the form has nothing unreadable, and the message is then not
    // looked at.
    struct Case {
        const char* what;
        std::function<void(BankForm&)> change;
        std::optional<Field> field;
        QString message;
    };
    // The order of the checks shows in the cases with two faults: the date is told before an
    // amount, and an amount before the account. Empty date and amount fields are left to the
    // completeness check.
    const std::vector<Case> cases{
        {"all read", [](BankForm&) {}, std::nullopt, {}},
        {"empty fields are no fault",
         [](BankForm& f) { f.date = f.checkAmount = ""; },
         std::nullopt,
         {}},
        {"date", [](BankForm& f) { f.date = "13/45/25"; }, Field::Date,
         unreadableDateMessage("Date", "13/45/25")},
        {"date before amount",
         [](BankForm& f) {
             f.date = "31 Feb 2026";
             f.checkAmount = "12x.5";
         },
         Field::Date, unreadableDateMessage("Date", "31 Feb 2026")},
        {"check, form incomplete",
         [](BankForm& f) {
             // The missing title would also fail the completeness check. The unreadable amount
             // must be found all the same, so this search cannot wait until the form is complete.
             f.checkAmount = "1,234.5.6";
             f.title = "";
         },
         Field::Check, unreadableAmountMessage("Check", "1,234.5.6")},
        {"deposit",
         [](BankForm& f) {
             // The check amount is emptied so that only the deposit can be at fault. The value
             // 1e308 fits in a double, yet it must not be taken as an amount.
             f.checkAmount = "";
             f.depositAmount = "1e308";
         },
         Field::Deposit, unreadableAmountMessage("Deposit", "1e308")},
        // Mended: an account that is no account number was posted, and
        // joined the chart, under its text; without a title Enter stayed
        // off and nothing said why.
        {"account", [](BankForm& f) { f.account = "12x.5"; }, Field::Account,
         unreadableAccountMessage("Account", "12x.5")},
        {"account that is a date", [](BankForm& f) { f.account = "31 Feb 2026"; }, Field::Account,
         unreadableAccountMessage("Account", "31 Feb 2026")},
        {"account that is a title", [](BankForm& f) { f.account = "Supplies"; }, Field::Account,
         unreadableAccountMessage("Account", "Supplies")},
        {"sub-account", [](BankForm& f) { f.account = "601-1"; }, std::nullopt, {}},
        {"new account with its title", [](BankForm& f) { f.account = "699"; }, std::nullopt, {}},
        {"account the chart lacks, no title",
         [](BankForm& f) {
             // An account number the chart lacks is accepted when a title comes with it, as the
             // case before shows. Without a title there is nothing to name the new account by, so
             // the account is reported.
             f.account = "699";
             f.title = "";
         },
         Field::Account, unknownAccountMessage("Account", "699")},
        {"amount before account",
         [](BankForm& f) {
             f.account = "12x.5";
             f.checkAmount = "abc";
         },
         Field::Check, unreadableAmountMessage("Check", "abc")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BankForm form = check();
        c.change(form);
        const std::optional<BankUnreadable> unread = bankFormUnreadable(form, kChart);
        // This has to be an ASSERT: it ends the test on a mismatch, so that past the next check
        // both optionals are known to hold a value and can be dereferenced.
        ASSERT_EQ(unread.has_value(), c.field.has_value());
        if (!unread)
            continue;
        EXPECT_EQ(unread->field, *c.field);
        EXPECT_EQ(unread->message, c.message);
        EXPECT_FALSE(unread->advice.isEmpty());
        // A fresh ledger for each case means that a row count of zero proves this very entry was
        // not posted. The posting call must refuse by itself, with the same message and advice as
        // the check, even if a caller skipped the check.
        LedgerData data;
        const BankPosted posted = enterBankEntry(data, form);
        EXPECT_EQ(posted.refusal, c.message);
        EXPECT_EQ(posted.detail, unread->advice);
        EXPECT_EQ(data.journal(JournalKind::Cash).rowCount(), 0);
    }
}

TEST(BankPosting, AmountsFormatAsPlainTwoDecimals)
{
    // Empty text stays empty instead of becoming 0.00, because a zero amount counts as entered.
    // Further decimals are rounded, not cut: 1234.567 gives 1234.57.
    const std::vector<std::pair<QString, QString>> cases{
        {"7", "7.00"},
        {"12.5", "12.50"},
        {"", ""},
        {"0", "0.00"},
        {"1234.567", "1234.57"},
        {"-3", "-3.00"},
        // Mended: text that is no amount stays as typed for the check to
        // refuse, where it showed (and posted) 0.00.
        {"abc", "abc"},
        {"1,234.5.6", "1,234.5.6"},
        // A grouped or bracketed amount keeps its value, as in the line dialog.
        {"1,234.50", "1234.50"},
        {"(12.50)", "-12.50"},
    };
    for (const auto& [typed, shown] : cases)
        EXPECT_EQ(formattedAmount(typed), shown) << typed;
}

TEST(BankPosting, NextCheckNumberIsTheHighestNumberedReferencePlusOne)
{
    struct Case {
        QStringList refs;
        QString expected;
    };
    // Only the number at the start of a reference counts, so 12A is read as 12 and gives 13. A
    // fraction is dropped before one is added: 1043.6 gives 1044, not 1045. With no numbered
    // reference at all the result is empty rather than 1.
    const std::vector<Case> cases{
        {{"1043", "Dep", "ATM"}, "1044"},
        {{"1050", "1043"}, "1051"}, // the bottom row does not decide
        {{"1043.6"}, "1044"},
        {{"12A"}, "13"},
        {{"Dep", "POS"}, ""},
        {{}, ""},
    };
    JournalModel cash(JournalKind::Cash);
    for (const Case& c : cases) {
        // One journal serves all the cases, so it must be emptied first, or a high number from an
        // earlier case would decide the later ones. The key accompanies the calls that change a
        // journal; reading needs none.
        cash.clear(test::booksKey());
        for (const QString& ref : c.refs)
            cash.appendRow(test::booksKey(), bankRow("Acme", ref));
        EXPECT_EQ(nextCheckNumber(cash), c.expected) << c.refs.join(',');
    }
}

TEST(BankPosting, LoadedRowIsFoundWhereverItStands)
{
    JournalModel cash(JournalKind::Cash);
    cash.appendRow(test::booksKey(), bankRow("Acme", "1001"));
    cash.appendRow(test::booksKey(), bankRow("Baker", "1002"));
    cash.appendRow(test::booksKey(), bankRow("Carter", "1003"));
    // The loaded row is kept as its position together with a copy of its contents. The position
    // may go stale when the journal changes, so the contents decide which row is meant.
    const LoadedBankRow loaded{1, cash.row(1)};
    EXPECT_EQ(findLoadedRow(cash, loaded), 1);

    // Sorted since: the same row further down.
    cash.resetRows(test::booksKey(), {cash.row(2), cash.row(0), cash.row(1)});
    // The new order is Carter, Acme, Baker, so the loaded Baker row now stands at 2 while the
    // remembered position 1 holds Acme. Trusting the position would replace or delete the wrong
    // entry.
    EXPECT_EQ(findLoadedRow(cash, loaded), 2);

    // Cleared since, or rewritten elsewhere: it is not the loaded row.
    cash.setMark(test::booksKey(), 2, true);
    EXPECT_EQ(findLoadedRow(cash, loaded), std::nullopt);
    // The mark is put back first, so that the next mismatch can come only from the changed amount.
    cash.setMark(test::booksKey(), 2, false);
    cash.setCell(test::booksKey(), 2, Col::Debit, "99.00");
    EXPECT_EQ(findLoadedRow(cash, loaded), std::nullopt);

    // A loaded row that was never filled in matches no row, so Replace and Delete have nothing to
    // act on.
    EXPECT_EQ(findLoadedRow(cash, LoadedBankRow{}), std::nullopt);
}

TEST(BankPosting, EntryAddsAMissingAccountOnce)
{
    QList<ChartRow> chart = kChart;
    // The function changes the chart it is given and tells through the appended flag whether it
    // had to add a row.
    ChartChange change = chartRowForEntry(chart, "615", "Repairs");
    EXPECT_TRUE(change.appended);
    EXPECT_EQ(chart.back(), (ChartRow{"615", "Repairs", false, {}}));
    // The account is looked up by its number alone. 615 is there by now, so the different title
    // neither adds a second row nor changes the first.
    change = chartRowForEntry(chart, "615", "Other");
    EXPECT_FALSE(change.appended);
    EXPECT_EQ(chart.size(), kChart.size() + 1);
    EXPECT_EQ(chart.back().title, "Repairs"); // a new entry never retitles
}

TEST(BankPosting, ReplaceRetitlesTheAccountAndItsBankRows)
{
    QList<ChartRow> chart = kChart;
    // Titles are compared without regard to case. SUPPLIES therefore counts as the same title, and
    // the chart keeps its own spelling.
    ChartChange change = chartRowForReplace(chart, "601", "SUPPLIES");
    EXPECT_FALSE(change.retitled) << "a change of letter case only";
    EXPECT_EQ(chart[1].title, "Supplies");

    change = chartRowForReplace(chart, "601", "Office supplies");
    EXPECT_TRUE(change.retitled);
    EXPECT_EQ(chart[1], (ChartRow{"601", "Office supplies", false, {}}));

    JournalModel cash(JournalKind::Cash);
    cash.appendRow(test::booksKey(), bankRow("Acme", "1", "601"));
    cash.appendRow(test::booksKey(), bankRow("Baker", "2", "602", "Postage"));
    cash.appendRow(test::booksKey(), bankRow("Carter", "3", "601"));
    // Retitling the chart does not touch the journal; this separate call does. It goes by account
    // number and returns how many rows it changed: rows 0 and 2 carry 601, while row 1 belongs to
    // 602 and keeps Postage.
    EXPECT_EQ(retitleRows(test::booksKey(), cash, "601", "Office supplies"), 2);
    EXPECT_EQ(cash.cell(0, Col::Title), "Office supplies");
    EXPECT_EQ(cash.cell(1, Col::Title), "Postage");
    EXPECT_EQ(cash.cell(2, Col::Title), "Office supplies");
}

TEST(BankPosting, DeletedCheckLeavesThePrintQueue)
{
    // A queued check is held as date, reference and payee joined by semicolons. The other two
    // checks each share two of those parts with the deleted one, so all three must match before an
    // entry goes. The empty first entry has to stay where it is.
    QStringList queue{QString(), "1/5/25;1001;Acme", "1/5/25;1002;Acme", "1/5/25;1001;Baker"};
    EXPECT_TRUE(removeQueuedCheck(queue, bankRow("Acme", "1001")));
    EXPECT_EQ(queue, (QStringList{QString(), "1/5/25;1002;Acme", "1/5/25;1001;Baker"}));
    // The entry is already gone, so the call reports false and leaves the queue alone.
    EXPECT_FALSE(removeQueuedCheck(queue, bankRow("Acme", "1001")));
}

TEST(BankPosting, BalancesOfTheBankJournal)
{
    JournalModel cash(JournalKind::Cash);
    EXPECT_EQ(balanceText(cashBalance(cash), "$ "), "$ 0.00");
    cash.appendRow(test::booksKey(), bankRow("Acme", "1")); // check 12.50
    QStringList deposit = bankRow("Deposit", "Dep").cells();
    deposit[Col::Debit] = "";
    deposit[Col::Credit] = "1000";
    // The second argument sets the cleared mark, which is what brings this row into the bank
    // balance; the check above has none.
    cash.appendRow(test::booksKey(), JournalRow(deposit, true));
    // Deposits add and checks subtract, over all rows: 1000 - 12.50 = 987.50. The bank balance
    // below counts the marked rows only, which leaves the deposit of 1,000.00.
    EXPECT_EQ(balanceText(cashBalance(cash), "$ "), "$ 987.50");
    EXPECT_EQ(balanceText(bankBalance(cash), "$ "), "$ 1,000.00");
    cash.removeRowAt(test::booksKey(), 1);
    // With the deposit removed only the check is left, and a negative balance is shown in brackets
    // instead of with a minus sign.
    EXPECT_EQ(balanceText(cashBalance(cash), "$ "), "$ (12.50)");
}

TEST(BankPayees, PrefixListsDistinctPayeesInOrder)
{
    JournalModel cash(JournalKind::Cash);
    cash.appendRow(test::booksKey(), bankRow("acme", "1"));
    cash.appendRow(test::booksKey(), bankRow("Baker", "2"));
    cash.appendRow(test::booksKey(), bankRow("ACME", "3"));
    // Text from the tab on is not part of the listed payee, so this row is offered as Able.
    cash.appendRow(test::booksKey(), bankRow("Able\tnote", "4"));
    cash.appendRow(test::booksKey(), bankRow("", "5"));
    PayeeIndex payees(cash);

    // The list is sorted by name, not by row, since Able stands below acme in the journal.
    // Spellings that differ only in case give one entry, here with the spelling of row 0.
    EXPECT_EQ(payees.payeesStartingWith("A"), (QStringList{"Able", "acme"}));
    EXPECT_EQ(payees.payeesStartingWith("b"), QStringList{"Baker"});
    // An empty prefix would match every payee, but it must list nothing.
    EXPECT_EQ(payees.payeesStartingWith(""), QStringList());
    EXPECT_EQ(payees.payeesStartingWith("Z"), QStringList());
    // The search ignores case and wants the newest entry, so row 2 with ACME wins over row 0 with
    // acme.
    EXPECT_EQ(payees.lastRowOf("Acme"), 2);
    EXPECT_EQ(payees.lastRowOf("Nobody"), -1);
}

TEST(BankPayees, IndexFollowsTheJournal)
{
    JournalModel cash(JournalKind::Cash);
    cash.appendRow(test::booksKey(),
                   bankRow("Acme", "1", "601", "Supplies", "12 Main St", "Springfield"));
    // The index is built once and gets no further call to refresh it. It must follow later changes
    // of the journal by itself, or the rows it returns would be wrong.
    PayeeIndex payees(cash);
    EXPECT_EQ(payees.lastAddressRowOf("acme"), 0);

    // Appended: the newer row without a street is passed over for the address.
    cash.appendRow(test::booksKey(), bankRow("Acme", "2"));
    cash.appendRow(test::booksKey(), bankRow("Carter", "3"));
    EXPECT_EQ(payees.lastRowOf("Acme"), 1);
    EXPECT_EQ(payees.lastAddressRowOf("Acme"), 0);
    EXPECT_EQ(payees.payeesStartingWith("c"), QStringList{"Carter"});

    // Rewritten and removed rows.
    cash.setCell(test::booksKey(), 2, Col::Description, "Dalton");
    EXPECT_EQ(payees.payeesStartingWith("c"), QStringList());
    cash.removeRowAt(test::booksKey(), 0);
    // The removed row was the only one with a street. Acme still has an entry, but no address to
    // offer any more.
    EXPECT_EQ(payees.lastAddressRowOf("Acme"), -1);
    // Dalton stood at row 2. Removing row 0 moves the later rows up by one, and the stored row
    // numbers must move with them.
    EXPECT_EQ(payees.lastRowOf("Dalton"), 1);
    cash.clear(test::booksKey());
    EXPECT_EQ(payees.lastRowOf("Acme"), -1);
}

TEST(BankAccounts, NumberCompletionListsTitlesAndSetsTheExactTitle)
{
    // The chart holds the awkward cases: 1011 extends 101, 6011 extends 601 and repeats its title
    // in capitals, and 602 has no title.
    const QList<ChartRow> chart{
        {"101", "Cash", false, {}},        {"1011", "Petty cash", false, {}},
        {"120", "Receivables", false, {}}, {"601", "Supplies", false, {}},
        {"6011", "SUPPLIES", false, {}},   {"602", "", false, {}}};
    struct Case {
        QString typed;
        QStringList entries;
        // Three outcomes must stay apart: no value when no account number begins with the typed
        // text, an empty title when there are matches but no title to set, and the title itself
        // when the number is exact and no longer one follows.
        std::optional<QString> title;
    };
    // The typed text comes first in the entries, then the titles of the accounts whose numbers
    // begin with it. Empty titles are left out, and titles differing only in case appear once, so
    // 601 lists Supplies a single time.
    const std::vector<Case> cases{
        {"1", {"1", "Cash", "Petty cash", "Receivables"}, QString()},
        {"120", {"120", "Receivables"}, QString("Receivables")},
        // A sub-account after the exact number leaves the title empty.
        {"101", {"101", "Cash", "Petty cash"}, QString()},
        {"601", {"601", "Supplies"}, QString()},
        {"9", {"9"}, std::nullopt},
        {"602", {"602"}, QString()},
    };
    for (const Case& c : cases) {
        const AccountCompletion completion = completeAccountNumber(chart, c.typed);
        EXPECT_EQ(completion.entries, c.entries) << c.typed;
        EXPECT_EQ(completion.title, c.title) << c.typed;
    }
    // Accounts 601 and 6011 both match when case is ignored, and the later one at index 4 is
    // returned. The whole title must match, so Suppl finds nothing.
    EXPECT_EQ(lastAccountTitled(chart, "supplies"), 4);
    EXPECT_EQ(lastAccountTitled(chart, "Suppl"), -1);
    // The digits at the start give the value, and text without any gives 0.
    EXPECT_EQ(accountNumberValue("601-A"), 601);
    EXPECT_EQ(accountNumberValue("Supplies"), 0);
}

TEST(BankPayees, IndexAgreesWithAScanAfterEveryKindOfChange)
{
    // The names are few, so that rows often share a payee, and they include case variants, an
    // empty payee and one with text after a tab.
    const QStringList names{"Acme", "ACME", "Baker", "Able", "", "Carter\tmemo", "carter"};
    JournalModel cash(JournalKind::Cash);
    // The fixed seed gives the same sequence on every run, so a failing step can be reproduced.
    std::mt19937 random(7);
    const auto pick = [&] { return names.at(static_cast<int>(random() % names.size())); };
    const auto street = [&] { return random() % 2 ? QString("1 Elm St") : QString(); };
    for (int i = 0; i < 20; ++i)
        cash.appendRow(test::booksKey(),
                       bankRow(pick(), QString::number(i), "601", "Supplies", street()));
    PayeeIndex payees(cash);

    // The plain answer to compare the index with: it reads the journal from the bottom up, so the
    // first match is the newest row. It compares the whole description, including anything after a
    // tab.
    const auto scan = [&](const QString& payee, bool withStreet) {
        for (int row = cash.rowCount() - 1; row >= 0; --row) {
            if (sameText(cash.cell(row, Col::Description), payee) &&
                (!withStreet || !cash.cell(row, 11).isEmpty()))
                return row;
        }
        return -1;
    };
    for (int step = 0; step < 300; ++step) {
        const int rows = cash.rowCount();
        switch (random() % 5) {
        case 0:
            cash.appendRow(test::booksKey(), bankRow(pick(), "A", "601", "Supplies", street()));
            break;
        case 1:
            // The position may equal the row count, which inserts at the end. Taking the remainder
            // by rows + 1 also works for an empty journal, whereas the cases below need a row
            // first, since a remainder by zero is undefined.
            cash.insertRow(test::booksKey(), static_cast<int>(random() % (rows + 1)),
                           bankRow(pick(), "I", "601", "Supplies", street()));
            break;
        case 2:
            if (rows > 0)
                cash.removeRowAt(test::booksKey(), static_cast<int>(random() % rows));
            break;
        case 3:
            if (rows > 0)
                cash.setCell(test::booksKey(), static_cast<int>(random() % rows), Col::Description,
                             pick());
            break;
        case 4:
            // The new street may be empty. The address row then has to fall back to an older entry
            // of that payee, or to -1.
            if (rows > 0)
                cash.setCell(test::booksKey(), static_cast<int>(random() % rows), 11, street());
            break;
        }
        // Every name is checked after every step, so the step in the failure message is the one
        // whose change the index got wrong.
        for (const QString& name : names) {
            ASSERT_EQ(payees.lastRowOf(name), scan(name, false)) << step << " " << name;
            ASSERT_EQ(payees.lastAddressRowOf(name), scan(name, true)) << step << " " << name;
        }
        // Repeats the prefix search by hand: cut at the tab, compare without case, and keep each
        // payee once. Carter with its memo and carter therefore count as one.
        QStringList listed;
        for (int row = 0; row < cash.rowCount(); ++row) {
            const QString payee = cash.cell(row, Col::Description).section(kTab, 0, 0);
            if (payee.startsWith("c", Qt::CaseInsensitive) &&
                std::none_of(listed.begin(), listed.end(),
                             [&](const QString& p) { return sameText(p, payee); }))
                listed << payee;
        }
        // Only the number of payees is compared, so this check does not depend on which spelling
        // the index lists.
        ASSERT_EQ(payees.payeesStartingWith("C").size(), listed.size()) << step;
    }
}
