// What a bookkeeper does in one sitting, through the program's own windows:
// a new ledger gets its accounts, a month of bank entries and a general
// entry, is saved, reopened, reported on, corrected, protected and
// reverted.  The point is the seams between the windows and the files.
#include "BookkeepingFixture.h"

#include "accounts/PassWAsk.h"
#include "accounts/PassWSet.h"
#include "ledger/Canvas.h"
#include "support/QtPrinters.h"

using namespace vostan;
using test::DialogResponder;
using test::processDeletes;

namespace {

// Every test here starts from the books of keepTheBooks, and the balances and report figures they
// expect are worked out from those four postings. A change to an amount, date or account there has
// to be carried into expectedBank, expectedGeneral and the report tables.
class BookkeepingWorkflowTest : public test::BookkeepingFixture {
protected:
    // The month of January 2025 of a small shop, entered the way the
    // bookkeeper enters it; the ledger is left unsaved.
    void keepTheBooks()
    {
        // The accounts have to exist before anything is posted: the posting helpers type account
        // numbers without titles, and the expected rows carry the titles from this chart.
        // addAccount also stops the test unless the chart window is open.
        choose(QStringLiteral("LedgerChart"));
        addAccount(QStringLiteral("101"), QStringLiteral("Cash"));
        addAccount(QStringLiteral("150"), QStringLiteral("Equipment"));
        addAccount(QStringLiteral("301"), QStringLiteral("Capital"));
        addAccount(QStringLiteral("401"), QStringLiteral("Sales"));
        addAccount(QStringLiteral("601"), QStringLiteral("Rent"));
        addAccount(QStringLiteral("620"), QStringLiteral("Supplies"));
        Chart::instance().close();
        processDeletes();

        // Amounts are typed as they stand on the paper, grouping included.
        postDeposit(QStringLiteral("1/3/25"), QStringLiteral("Cash sales"), QStringLiteral("401"),
                    QStringLiteral("2,500.00"));
        // This amount is typed without cents and the deposit before it with a comma; expectedBank
        // wants them stored as 1200.00 and 2500.00, so the entry form's rewriting of amounts is
        // tested along the way.
        postCheck(QStringLiteral("1/5/25"), QStringLiteral("1001"),
                  QStringLiteral("Acme Properties"), QStringLiteral("601"),
                  QStringLiteral("1,200"));
        postCheck(QStringLiteral("1/9/25"), QStringLiteral("1002"), QStringLiteral("Office Depot"),
                  QStringLiteral("620"), QStringLiteral("345.67"));
        EntryWindow::instance().close();
        processDeletes();

        // The owner brings in equipment.
        postGeneral(QStringLiteral("1/2/25"), QStringLiteral("G1"),
                    {{QStringLiteral("Owner's equipment"),
                      QStringLiteral("150"),
                      QStringLiteral("3000"),
                      {}},
                     {QStringLiteral("Owner's equipment"),
                      QStringLiteral("301"),
                      {},
                      QStringLiteral("3000")}});
    }

    // Builds a row in the column order that shownRows reads. A check amount lands in the debit
    // cell and a deposit in the credit cell, which is why the tests look up checks under
    // Col::Debit and deposits under Col::Credit.
    static QStringList bankRow(const QString& date, const QString& description, const QString& ref,
                               const QString& account, const QString& check, const QString& deposit,
                               const QString& title)
    {
        return {date, description, ref, account, check, deposit, QStringLiteral("Bank"), title};
    }

    // The bank journal and general journal of keepTheBooks, as shown.
    static QList<QStringList> expectedBank()
    {
        // The deposit's reference is "Dep" although postDeposit types none; it goes with the kind
        // chosen in the form's popup.
        return {bankRow("1/3/25", "Cash sales", "Dep", "401", "", "2500.00", "Sales"),
                bankRow("1/5/25", "Acme Properties", "1001", "601", "1200.00", "", "Rent"),
                bankRow("1/9/25", "Office Depot", "1002", "620", "345.67", "", "Supplies")};
    }
    static QList<QStringList> expectedGeneral()
    {
        // One general entry becomes two journal rows that share date and reference, one per line
        // of the entry, with the debit line first as it was typed.
        return {{"1/2/25", "Owner's equipment", "G1", "150", "3000.00", "", "General", "Equipment"},
                {"1/2/25", "Owner's equipment", "G1", "301", "", "3000.00", "General", "Capital"}};
    }

    QString booksPath() const { return folder.path(QStringLiteral("Books.ldg")); }

    // keepTheBooks, saved as Books.ldg and opened again from the file.
    void savedAndReopenedBooks()
    {
        // Saving leaves no unsaved changes, so the open that follows needs no answer beyond the
        // chosen file. After the reopening the tests work on rows read from disk and not on what
        // was left in memory.
        keepTheBooks();
        saveAs(booksPath());
        openThroughMenu(booksPath());
    }
};

} // namespace

TEST_F(BookkeepingWorkflowTest, NewBooksAreEnteredSavedAndComeBackFromTheFile)
{
    keepTheBooks();
    LedgerWindow* w = &main();
    EXPECT_EQ(shownRows(JournalKind::Cash), expectedBank());
    EXPECT_EQ(shownRows(JournalKind::General), expectedGeneral());
    // The bank entries give 2,500.00 - 1,200.00 - 345.67 = 954.33. The general entry moves 3,000
    // between accounts 150 and 301 and so leaves this balance alone.
    EXPECT_EQ(w->CashBalance()->text(), QStringLiteral("$ 954.33"));
    EXPECT_EQ(w->title(), QStringLiteral("untitled"));
    EXPECT_TRUE(w->ContentsChanged());
    // isVisibleTo asks whether the widget would show if the window did, so the result does not
    // depend on the window itself being on screen. Canvas6 and Canvas9 take turns: the first for
    // unsaved changes, the second once the ledger is saved.
    EXPECT_TRUE(w->Canvas6()->isVisibleTo(w)) << "the save button shows unsaved changes";
    EXPECT_FALSE(w->Canvas9()->isVisibleTo(w));

    saveAs(booksPath());
    EXPECT_EQ(responder.last().kind, DialogResponder::Kind::SaveFile);
    // The responder records the name offered by the chooser in its folder field; for a ledger that
    // was never saved it is built from the title "untitled".
    EXPECT_EQ(responder.last().folder, QStringLiteral("untitled.ldg"));
    EXPECT_TRUE(QFile::exists(booksPath()));
    EXPECT_EQ(w->title(), QStringLiteral("Books"));
    EXPECT_EQ(w->Document(), booksPath());
    EXPECT_FALSE(w->ContentsChanged());
    EXPECT_FALSE(w->Canvas6()->isVisibleTo(w));
    EXPECT_TRUE(w->Canvas9()->isVisibleTo(w));
    // choose refreshes the menus itself, but here the state of an item is read without choosing
    // it, so the refresh has to be done by hand.
    Menu::instance().refresh();
    EXPECT_FALSE(LedgerWindow::FileSave()->isEnabled()) << "nothing left to save";

    // Start again with an empty ledger, then open the file.
    choose(QStringLiteral("FileNew"));
    EXPECT_EQ(main().title(), QStringLiteral("untitled"));
    // With the bank journal shown to be empty first, the rows found after the open can only have
    // come from the file.
    EXPECT_EQ(journal(JournalKind::Cash).rowCount(), 0);
    openThroughMenu(booksPath());
    // The window is asked for again, so that the checks do not depend on the earlier window object
    // outliving New and Open.
    w = &main();
    EXPECT_EQ(w->title(), QStringLiteral("Books"));
    EXPECT_EQ(w->Document(), booksPath());
    EXPECT_FALSE(w->ContentsChanged());
    EXPECT_EQ(shownRows(JournalKind::Cash), expectedBank());
    EXPECT_EQ(shownRows(JournalKind::General), expectedGeneral());
    // The other journals must come back empty, which would show rows loaded into the wrong
    // journal.
    for (JournalKind kind :
         {JournalKind::Sales, JournalKind::Purchases, JournalKind::Retail, JournalKind::Folios})
        EXPECT_EQ(journal(kind).rowCount(), 0) << journalName(kind).toStdString();
    EXPECT_EQ(w->Cash()->model()->rowCount(), 3) << "the bank pane shows the rows";
    EXPECT_EQ(w->General()->model()->rowCount(), 2);
    EXPECT_EQ(w->CashBalance()->text(), QStringLiteral("$ 954.33"));
    EXPECT_EQ(w->StaticText1()->text(), QStringLiteral("Cash Balance:"));
    // Number and title are joined so that one comparison covers the count, the order and both
    // fields of the chart.
    QStringList chart;
    for (const ChartRow& row : Chart::instance().accounts().rows())
        chart << row.account + QLatin1Char(' ') + row.title;
    EXPECT_EQ(chart, (QStringList{"101 Cash", "150 Equipment", "301 Capital", "401 Sales",
                                  "601 Rent", "620 Supplies"}));
}

TEST_F(BookkeepingWorkflowTest, ReportsOnTheReopenedBooksAgreeWithTheEntries)
{
    savedAndReopenedBooks();
    ASSERT_EQ(main().Document(), booksPath());
    EXPECT_EQ(main().selectedYear(), 2025) << "the report year follows the books";

    // Trial balance of the year: the bank account's line from the bank
    // journal, every other account from its postings, debits equal credits.
    responder.queue(wholeYear());
    choose(QStringLiteral("ReportTrialBalance"));
    ASSERT_NE(Financials::current(), nullptr);
    // The period shown runs from the first posting to the last across both journals, not over the
    // calendar year: 1/2/25 is the general entry and 1/9/25 the check to Office Depot.
    EXPECT_EQ(Financials::current()->ReportName()->text(),
              QStringLiteral("Trial Balance from 1/2/25 to 1/9/25"));
    // The bank line turns the journal's columns round: the deposit of 2,500.00 is its debit and
    // the checks, 1,200.00 + 345.67 = 1,545.67, its credit. Debits add up to 2,500.00 + 3,000.00 +
    // 1,200.00 + 345.67 = 7,045.67, and credits to 1,545.67 + 3,000.00 + 2,500.00, the same sum.
    const ReportRows trialBalance{
        {"101", "Cash Account", "$ 2,500.00", "$ 1,545.67", "$ 954.33"},
        {"150", "Equipment", "$ 3,000.00", "$ 0.00", "$ 3,000.00"},
        {"301", "Capital", "$ 0.00", "$ 3,000.00", "$ (3,000.00)"},
        {"401", "Sales", "$ 0.00", "$ 2,500.00", "$ (2,500.00)"},
        {"601", "Rent", "$ 1,200.00", "$ 0.00", "$ 1,200.00"},
        {"620", "Supplies", "$ 345.67", "$ 0.00", "$ 345.67"},
        {"", "Total Debits & Credits", "$ 7,045.67", "$ 7,045.67", "$ 0.00"},
    };
    EXPECT_EQ(statementRows(), trialBalance);

    // Balance sheet at the end of January: assets equal capital plus the
    // month's income.
    responder.queue(month(0));
    choose(QStringLiteral("ReportBalanceSheet"));
    EXPECT_EQ(Financials::current()->ReportName()->text(),
              QStringLiteral("Balance Sheet:  January 31, 2025"));
    // Cash and equipment make 954.33 + 3,000.00 = 3,954.33, matched by capital of 3,000.00 plus
    // the month's income of 954.33. The cells are compared exactly, so the single space before
    // "Current Income (Loss)" counts, and a blank line is a row of five empty cells.
    const ReportRows balanceSheet{
        {"101", "Cash Account", "", "$ 954.33", ""},
        {"150", "Equipment", "", "$ 3,000.00", ""},
        {"", "Total Assets", "", "$ 3,954.33", ""},
        QStringList(5),
        {"301", "Capital", "$ 3,000.00", "", ""},
        {" ", "Current Income (Loss)", "$ 954.33", "", ""},
        {"", "Total Capital", "", "$ 3,954.33", ""},
        QStringList(5),
        {"", "Total Liabilities & Capital", "", "$ 3,954.33", ""},
    };
    EXPECT_EQ(statementRows(), balanceSheet);

    // Income statement of the year: net income = income - expenses.
    responder.queue(wholeYear());
    choose(QStringLiteral("ReportIncomeStatement"));
    EXPECT_EQ(Financials::current()->ReportName()->text(),
              QStringLiteral("Income Statement: Year to Date Totals 2025"));
    // The percentages are shares of net revenue, rounded to two places: 1,200.00 / 2,500.00 is
    // 48.00%, 345.67 / 2,500.00 is 13.8268%, shown as 13.83%, and the net income of 954.33 gives
    // 38.17%.
    const ReportRows incomeStatement{
        QStringList(5),
        {"401", "Sales", "", "$ 2,500.00", "100.00%"},
        {"", "Net Revenue", "", "$ 2,500.00", "100.00%"},
        QStringList(5),
        {"601", "Rent", "$ 1,200.00", "", "48.00%"},
        {"620", "Supplies", "$ 345.67", "", "13.83%"},
        {"", "Total Expenses", "", "$ 1,545.67", "61.83%"},
        QStringList(5),
        {"", "Net Income", "", "$ 954.33", "38.17%"},
    };
    EXPECT_EQ(statementRows(), incomeStatement);

    // The rent check has cleared the bank: ticked in the bank pane.
    JnlBox& bank = pane(JournalKind::Cash);
    // The click has to hit the check box drawn in the row, which is why pane sets the column
    // widths beforehand. The row is found by check number, so the step does not depend on its
    // position.
    clickClearedBox(bank, rowOf(bank, QStringLiteral("1001")));
    EXPECT_TRUE(journal(JournalKind::Cash).row(rowOf(bank, QStringLiteral("1001"))).mark());
    EXPECT_TRUE(main().ContentsChanged());
    EXPECT_EQ(main().CashBalance()->text(), QStringLiteral("$ 954.33"));
    // The button switches the same two labels from the book balance to the bank's. Just the rent
    // check is ticked at this point, so the deposit does not count yet and the balance is 0 -
    // 1,200.00, written in parentheses as a negative.
    main().BankButton()->click();
    EXPECT_EQ(main().StaticText1()->text(), QStringLiteral("Bank Balance:"));
    EXPECT_EQ(main().CashBalance()->text(), QStringLiteral("$ (1,200.00)"));

    // The report leads from the bank's balance to that of the books: -1,200.00 + 2,500.00
    // outstanding deposit = 1,300.00, less the outstanding check of 345.67 = 954.33. The ticked
    // rent check is already part of the first figure and must not be listed again.
    const ReportRows reconcilement{
        QStringList(5),
        {"", "Balance per Bank:", "", "", "$ (1,200.00)"},
        QStringList(5),
        {"", "Outstanding Deposits", "", "", ""},
        {"1/3/25", "Cash sales", "Dep", "", "$ 2,500.00"},
        {"", "Balance after outstanding deposits:", "", "", "$ 1,300.00"},
        QStringList(5),
        {"", "Outstanding Checks", "", "", ""},
        {"1/9/25", "Office Depot", "1002", "$ 345.67", ""},
        {"", "Total outstanding checks:", "", "", "$ 345.67"},
        QStringList(5),
        {"", "Balance per Books", "", "", "$ 954.33"},
    };
    // No answer is queued, since this report is expected to open without the period dialog of the
    // others.
    choose(QStringLiteral("ReportBankReconcilement"));
    EXPECT_EQ(Financials::current()->ReportName()->text(),
              QStringLiteral("Bank Reconcilement:  1/9/25"));
    EXPECT_EQ(statementRows(), reconcilement);

    // The tick is kept by the file: saved, reopened, the same reconcilement.
    choose(QStringLiteral("FileSave"));
    EXPECT_FALSE(main().ContentsChanged());
    openThroughMenu(booksPath());
    // Row 1 is check 1001 and row 2 is check 1002, so this shows that the tick came back on its
    // own row and did not spread to the next.
    EXPECT_TRUE(journal(JournalKind::Cash).row(1).mark());
    EXPECT_FALSE(journal(JournalKind::Cash).row(2).mark());
    choose(QStringLiteral("ReportBankReconcilement"));
    EXPECT_EQ(statementRows(), reconcilement);

    // The cleared check reopens for a correction, not for deleting; the
    // corrected amount keeps its tick and reaches the reconcilement.
    JnlBox& reopened = pane(JournalKind::Cash);
    doubleClickRow(reopened, 1);
    EntryWindow& form = EntryWindow::instance();
    // The caption tells that the form holds the posted row. The test stops here otherwise, because
    // typing an amount would then not be a correction of check 1001.
    ASSERT_EQ(form.EnterButton()->text(), QStringLiteral("Replace"));
    EXPECT_FALSE(form.DeleteButton()->isEnabled());
    type(form.CheckAmt(), QStringLiteral("1,210.00"));
    QTest::mouseClick(form.EnterButton(), Qt::LeftButton);
    EXPECT_TRUE(journal(JournalKind::Cash).row(1).mark());
    EXPECT_EQ(journal(JournalKind::Cash).cell(1, Col::Debit), QStringLiteral("1210.00"));
    choose(QStringLiteral("ReportBankReconcilement"));
    // A check that is 10.00 larger moves three figures: the bank's balance to -1,210.00, the
    // balance after deposits to 2,500.00 - 1,210.00 = 1,290.00, and the books to 1,290.00 - 345.67
    // = 944.33. The outstanding items stay the same because the changed check is ticked.
    ReportRows corrected = reconcilement;
    corrected[1][4] = QStringLiteral("$ (1,210.00)");
    corrected[5][4] = QStringLiteral("$ 1,290.00");
    corrected[11][4] = QStringLiteral("$ 944.33");
    EXPECT_EQ(statementRows(), corrected);
}

TEST_F(BookkeepingWorkflowTest, PostedEntriesAreCorrectedFromThePanes)
{
    savedAndReopenedBooks();
    // The ledger has to start without changes, or the later check that the correction marks it as
    // changed would prove nothing.
    ASSERT_FALSE(main().ContentsChanged());

    // The supplies check was written for 354.67, not 345.67.
    JnlBox& bank = pane(JournalKind::Cash);
    const int supplies = rowOf(bank, QStringLiteral("1002"));
    // The row number is fixed here because the expected list is changed at the same index, 2,
    // further down.
    ASSERT_EQ(supplies, 2);
    doubleClickRow(bank, supplies);
    EntryWindow* form = EntryWindow::current();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->EnterButton()->text(), QStringLiteral("Replace"));
    EXPECT_EQ(form->RefField()->text(), QStringLiteral("1002"));
    EXPECT_EQ(form->DescriptionField()->currentText(), QStringLiteral("Office Depot"));
    EXPECT_EQ(form->CheckAmt()->text(), QStringLiteral("345.67"));
    EXPECT_EQ(form->TitleField()->text(), QStringLiteral("Supplies"));
    type(form->CheckAmt(), QStringLiteral("354.67"));
    QTest::mouseClick(form->EnterButton(), Qt::LeftButton);

    QList<QStringList> bankRows = expectedBank();
    bankRows[2][Col::Debit] = QStringLiteral("354.67");
    EXPECT_EQ(shownRows(JournalKind::Cash), bankRows) << "one row changed, none added";
    // The check grew by 354.67 - 345.67 = 9.00, so the balance falls from 954.33 to 945.33.
    EXPECT_EQ(main().CashBalance()->text(), QStringLiteral("$ 945.33"));
    EXPECT_TRUE(main().ContentsChanged());
    EXPECT_TRUE(main().Canvas6()->isVisibleTo(&main()));
    // After the replacement the form is back to taking new entries, so the next amount typed would
    // not overwrite the same check.
    EXPECT_EQ(form->EnterButton()->text(), QStringLiteral("Enter"));
    form->close();
    processDeletes();

    // The equipment was worth 3,500: the entry is reopened from the general
    // pane, both lines changed in the line dialog, and replaced in place.
    JnlBox& general = pane(JournalKind::General);
    doubleClickRow(general, 0);
    GenEntry* entry = GenEntry::current();
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(entry->PostButton()->text(), QStringLiteral("Replace"));
    changeLine(*entry, 0, QStringLiteral("3,500"), {});
    // The debit is now 3,500 against a credit still at 3,000, which leaves 500.00 open and keeps
    // the Replace button disabled until the other line follows.
    EXPECT_EQ(entry->Balance()->text(), QStringLiteral("500.00"));
    EXPECT_FALSE(entry->PostButton()->isEnabled()) << "an unbalanced entry is not replaced";
    // Index 0 is right for the second line as well: a changed line goes to the end of the list, so
    // after the first change the credit line stands at the top. Changing it too puts the lines
    // back in their first order, 150 before 301, as the rows expected below have it.
    changeLine(*entry, 0, {}, QStringLiteral("3500"));
    EXPECT_EQ(entry->Balance()->text(), QStringLiteral("0.00"));
    QTest::mouseClick(entry->PostButton(), Qt::LeftButton);
    processDeletes();
    EXPECT_EQ(GenEntry::current(), nullptr);
    EXPECT_EQ(
        shownRows(JournalKind::General),
        (QList<QStringList>{
            {"1/2/25", "Owner's equipment", "G1", "150", "3500.00", "", "General", "Equipment"},
            {"1/2/25", "Owner's equipment", "G1", "301", "", "3500.00", "General", "Capital"}}));

    // Then it is withdrawn altogether: reopened again and deleted in the
    // General Entry window.
    doubleClickRow(general, 1);
    entry = GenEntry::current();
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isVisible());
    EXPECT_EQ(entry->PostButton()->text(), QStringLiteral("Replace"));
    EXPECT_EQ(entry->Reference()->text(), QStringLiteral("G1"));
    // The double-click was on the second row of the entry this time, and both lines still have to
    // come up: either row opens the whole entry.
    EXPECT_EQ(entry->Entry()->rowCount(), 2);
    EXPECT_EQ(entry->Balance()->text(), QStringLiteral("0.00"));
    EXPECT_FALSE(entry->DeleteButton()->isHidden());
    // The answer is queued before the click because the question is put while the click is being
    // handled.
    responder.queue(DialogResponder::pressButton(QStringLiteral("OK")));
    QTest::mouseClick(entry->DeleteButton(), Qt::LeftButton);
    processDeletes();
    EXPECT_TRUE(responder.last().labels.contains(QStringLiteral("Delete this entry?")));
    EXPECT_EQ(GenEntry::current(), nullptr);
    EXPECT_EQ(journal(JournalKind::General).rowCount(), 0);
    EXPECT_EQ(shownRows(JournalKind::Cash), bankRows) << "the bank journal is untouched";

    // Both corrections reach the file and the reports.
    choose(QStringLiteral("FileSave"));
    openThroughMenu(booksPath());
    EXPECT_EQ(shownRows(JournalKind::Cash), bankRows);
    EXPECT_EQ(journal(JournalKind::General).rowCount(), 0);
    responder.queue(wholeYear());
    choose(QStringLiteral("ReportTrialBalance"));
    // Without the general entry, accounts 150 and 301 have no postings and get no line, though
    // nothing took them out of the chart. The checks come to 1,200.00 + 354.67 = 1,554.67, and
    // both totals to 4,054.67.
    const ReportRows trialBalance{
        {"101", "Cash Account", "$ 2,500.00", "$ 1,554.67", "$ 945.33"},
        {"401", "Sales", "$ 0.00", "$ 2,500.00", "$ (2,500.00)"},
        {"601", "Rent", "$ 1,200.00", "$ 0.00", "$ 1,200.00"},
        {"620", "Supplies", "$ 354.67", "$ 0.00", "$ 354.67"},
        {"", "Total Debits & Credits", "$ 4,054.67", "$ 4,054.67", "$ 0.00"},
    };
    EXPECT_EQ(statementRows(), trialBalance);
}

TEST_F(BookkeepingWorkflowTest, ProtectedBooksOpenOnlyWithTheirPassword)
{
    keepTheBooks();
    saveAs(booksPath());
    // An SQLite database begins with these 15 characters and a zero byte. The length of 16 is
    // given so that the zero byte is compared too. Finding the header now gives meaning to its
    // absence after the password is set.
    const QByteArray plainHeader("SQLite format 3", 16);
    ASSERT_TRUE(fileBytes(booksPath()).startsWith(plainHeader));

    // Ledger > Security: the Set Password window, both entries typed.
    responder.queue(DialogResponder::act(
        [](QDialog& dialog) {
            auto* window = qobject_cast<PassWSet*>(&dialog);
            EXPECT_NE(window, nullptr) << "the Set Password window";
            // With another dialog in place the answer returns without typing anything, so the test
            // reports a failed expectation and does not use a null pointer.
            if (!window)
                return 0;
            QTest::keyClicks(window->NewPass(), QStringLiteral("Ledger 2025"));
            QTest::keyClicks(window->VerifyPass(), QStringLiteral("Ledger 2025"));
            QTest::mouseClick(window->PushButton1(), Qt::LeftButton);
            return 0;
        },
        QStringLiteral("sets the password")));
    choose(QStringLiteral("LedgerSecurity"));
    // An answer still waiting would mean that the password window never came up, and the next
    // dialog would be given it by mistake.
    EXPECT_EQ(responder.pendingAnswers(), 0u);
    // Setting a password alters no row, yet it has to count as a change, since File Save is
    // disabled while there is nothing to save.
    EXPECT_TRUE(main().ContentsChanged());

    // One more check after the password is set, then the save.
    postCheck(QStringLiteral("1/12/25"), QStringLiteral("1003"), QStringLiteral("City Water"),
              QStringLiteral("620"), QStringLiteral("40"));
    EntryWindow::instance().close();
    choose(QStringLiteral("FileSave"));
    EXPECT_FALSE(main().ContentsChanged());
    // These bytes serve twice: they are searched for the header, a payee and the password in plain
    // text, and later compared with the file after the refused open.
    const QByteArray stored = fileBytes(booksPath());
    EXPECT_FALSE(stored.startsWith(plainHeader)) << "the file is encrypted";
    EXPECT_FALSE(stored.contains("City Water"));
    EXPECT_FALSE(stored.contains("Ledger 2025"));

    // Closed (a new ledger in its place), then opened with a wrong password:
    // refused with a message, nothing opened.
    choose(QStringLiteral("FileNew"));
    const auto enterPassword = [](const QString& password) {
        // The inner function keeps its own copy of the password, because it runs when the prompt
        // appears, after the reference passed to enterPassword may have ended.
        return DialogResponder::act(
            [password](QDialog& dialog) {
                auto* prompt = qobject_cast<PassWAsk*>(&dialog);
                EXPECT_NE(prompt, nullptr) << "the password prompt";
                if (!prompt)
                    return 0;
                QTest::keyClicks(prompt->TextField1(), password);
                QTest::mouseClick(prompt->PushButton1(), Qt::LeftButton);
                return 0;
            },
            QStringLiteral("types ") + password);
    };
    // The password differs from the right one just in the case of its first letter, so letter case
    // has to matter. The answers are used in order: file chooser, password prompt, then the
    // message.
    openThroughMenu(booksPath(),
                    {enterPassword(QStringLiteral("ledger 2025")), DialogResponder::acknowledge()});
    // The message is the last request and the prompt the one before it. The count is checked first
    // so that size - 2 cannot fall below zero.
    ASSERT_GE(responder.requests().size(), 2u);
    const DialogResponder::Request prompt =
        responder.requests().at(responder.requests().size() - 2);
    EXPECT_EQ(prompt.windowTitle, QStringLiteral("Enter Password"));
    EXPECT_EQ(responder.last().text, QStringLiteral("Please enter the correct password."));
    EXPECT_EQ(main().title(), QStringLiteral("untitled"));
    EXPECT_TRUE(main().Document().isEmpty());
    // The refused open has to leave the new ledger as it was, with no rows in the journals and no
    // accounts in the chart.
    for (JournalKind kind : kJournalKinds)
        EXPECT_EQ(journal(kind).rowCount(), 0) << journalName(kind).toStdString();
    EXPECT_TRUE(Chart::instance().accounts().rows().isEmpty());
    EXPECT_EQ(fileBytes(booksPath()), stored) << "a refused open leaves the file alone";

    // The right one opens the books, the check typed after the password
    // included.
    openThroughMenu(booksPath(), {enterPassword(QStringLiteral("Ledger 2025"))});
    EXPECT_EQ(main().title(), QStringLiteral("Books"));
    QList<QStringList> bank = expectedBank();
    bank.append(bankRow("1/12/25", "City Water", "1003", "620", "40.00", "", "Supplies"));
    EXPECT_EQ(shownRows(JournalKind::Cash), bank);
    EXPECT_EQ(shownRows(JournalKind::General), expectedGeneral());
    // The added check lowers the balance to 954.33 - 40.00 = 914.33.
    EXPECT_EQ(main().CashBalance()->text(), QStringLiteral("$ 914.33"));
    EXPECT_EQ(Chart::instance().accounts().rowCount(), 6);
}

TEST_F(BookkeepingWorkflowTest, RevertGoesBackToTheSavedBooks)
{
    savedAndReopenedBooks();
    const QByteArray saved = fileBytes(booksPath());

    // An afternoon's work, not saved: a new account, a check, a deposit
    // corrected, a general entry.
    choose(QStringLiteral("LedgerChart"));
    addAccount(QStringLiteral("630"), QStringLiteral("Utilities"));
    // The check is posted to the account added just before, so the revert has to take back the
    // chart and the journal together.
    postCheck(QStringLiteral("1/20/25"), QStringLiteral("1003"), QStringLiteral("City Power"),
              QStringLiteral("630"), QStringLiteral("88.10"));
    JnlBox& bank = pane(JournalKind::Cash);
    doubleClickRow(bank, 0);
    ASSERT_EQ(EntryWindow::instance().EnterButton()->text(), QStringLiteral("Replace"));
    type(EntryWindow::instance().DepAmt(), QStringLiteral("2600"));
    QTest::mouseClick(EntryWindow::instance().EnterButton(), Qt::LeftButton);
    postGeneral(
        QStringLiteral("1/31/25"), QStringLiteral("G2"),
        {{QStringLiteral("Depreciation"), QStringLiteral("601"), QStringLiteral("50"), {}},
         {QStringLiteral("Depreciation"), QStringLiteral("150"), {}, QStringLiteral("50")}});
    // One new check makes four bank rows, as the corrected deposit adds none, and the two lines of
    // G2 make four general rows. This confirms that there is work to lose before the revert is
    // tried.
    ASSERT_EQ(journal(JournalKind::Cash).rowCount(), 4);
    ASSERT_EQ(journal(JournalKind::General).rowCount(), 4);
    ASSERT_TRUE(main().ContentsChanged());

    // File > Revert, confirmed.
    responder.queue(DialogResponder::pressButton(QStringLiteral("OK")));
    choose(QStringLiteral("FileRevert"));
    EXPECT_TRUE(
        responder.last().labels.contains(QStringLiteral("Revert to last saved transactions?")));
    LedgerWindow& w = main();
    EXPECT_EQ(w.title(), QStringLiteral("Books"));
    EXPECT_EQ(w.Document(), booksPath());
    EXPECT_FALSE(w.ContentsChanged());
    EXPECT_TRUE(w.Canvas9()->isVisibleTo(&w));
    EXPECT_EQ(shownRows(JournalKind::Cash), expectedBank());
    EXPECT_EQ(shownRows(JournalKind::General), expectedGeneral());
    EXPECT_EQ(w.CashBalance()->text(), QStringLiteral("$ 954.33"));
    // find returns -1 for an account that is not in the chart; the count of six after it shows
    // that the saved accounts are all still there.
    EXPECT_EQ(Chart::instance().accounts().find(u"630"), -1) << "the new account is gone";
    EXPECT_EQ(Chart::instance().accounts().rowCount(), 6);
    EXPECT_EQ(fileBytes(booksPath()), saved) << "reverting writes nothing";

    // A check entered after the revert goes into the reverted books.
    postCheck(QStringLiteral("1/21/25"), QStringLiteral("1003"), QStringLiteral("Acme Properties"),
              QStringLiteral("601"), QStringLiteral("10"));
    // The entry window was in use before the revert, so this shows that it posts into the reloaded
    // journal: three saved rows plus one, and 954.33 - 10.00 = 944.33. Number 1003 is free again
    // because its first use was reverted.
    EXPECT_EQ(journal(JournalKind::Cash).rowCount(), 4);
    EXPECT_EQ(main().CashBalance()->text(), QStringLiteral("$ 944.33"));
    EXPECT_TRUE(main().ContentsChanged());
}

TEST_F(BookkeepingWorkflowTest, OpeningOtherBooksMidEntryAsksBeforeAnythingIsLost)
{
    keepTheBooks();
    saveAs(booksPath());
    // An empty ledger is saved under another name to be the file opened later; its title and its
    // lack of rows tell it apart from Books.
    const QString other = folder.path(QStringLiteral("Other.ldg"));
    choose(QStringLiteral("FileNew"));
    saveAs(other);
    openThroughMenu(booksPath());

    // A check entered, a general entry half typed, then File > Open.
    postCheck(QStringLiteral("1/12/25"), QStringLiteral("1003"), QStringLiteral("City Water"),
              QStringLiteral("620"), QStringLiteral("40"));
    choose(QStringLiteral("EntryGeneral"));
    GenEntry* entry = GenEntry::current();
    ASSERT_NE(entry, nullptr);
    type(entry->DateField(), QStringLiteral("1/31/25"));
    type(entry->Reference(), QStringLiteral("G2"));
    responder.queue(
        lineAnswer({QStringLiteral("Accrual"), QStringLiteral("601"), QStringLiteral("25"), {}}));
    QTest::mouseClick(entry->BevelButton1(), Qt::LeftButton);
    // The entry has one line and is not posted, so together with the unsaved check there are two
    // separate things to lose when another file is opened.
    ASSERT_EQ(entry->Entry()->rowCount(), 1);

    // The half-typed entry is kept when its question is cancelled: nothing
    // closes, nothing opens.
    openThroughMenu(other, {DialogResponder::pressButton(QStringLiteral("Cancel"))});
    // The question about the entry is the last one recorded, so cancelling it ended the open
    // before the books' own save question was reached.
    EXPECT_TRUE(
        responder.last().labels.contains(QStringLiteral("Do you wish to discard this entry?")));
    EXPECT_EQ(GenEntry::current(), entry);
    EXPECT_EQ(entry->Entry()->rowCount(), 1);
    EXPECT_EQ(main().title(), QStringLiteral("Books"));
    EXPECT_EQ(journal(JournalKind::Cash).rowCount(), 4);
    EXPECT_TRUE(main().ContentsChanged());
    // Neither flag may stay set after the cancelled open, so that the second attempt below starts
    // as the first one did.
    EXPECT_FALSE(app->opening().openFlag);
    EXPECT_FALSE(app->opening().stopClosing);

    // Discarded, then the books are saved at their own question, and the
    // other ledger opens.
    openThroughMenu(other, {DialogResponder::pressButton(QStringLiteral("OK")),
                            DialogResponder::pressButton(QStringLiteral("Save"))});
    // The save question is now the last one, which shows the order: first the half-typed entry,
    // then the ledger itself.
    EXPECT_TRUE(responder.last().labels.contains(
        QStringLiteral("Save changes to \"Books\" before closing?")));
    EXPECT_EQ(GenEntry::current(), nullptr);
    EXPECT_EQ(main().title(), QStringLiteral("Other"));
    EXPECT_EQ(journal(JournalKind::Cash).rowCount(), 0);

    openThroughMenu(booksPath());
    EXPECT_EQ(journal(JournalKind::Cash).rowCount(), 4) << "the check was saved";
    EXPECT_EQ(shownRows(JournalKind::General), expectedGeneral()) << "the discarded entry was not";
}

TEST_F(BookkeepingWorkflowTest, ACorrectionFindsItsCheckAfterThePaneIsSorted)
{
    savedAndReopenedBooks();
    JnlBox& bank = pane(JournalKind::Cash);
    doubleClickRow(bank, rowOf(bank, QStringLiteral("1001")));
    EntryWindow& form = EntryWindow::instance();
    ASSERT_EQ(form.EnterButton()->text(), QStringLiteral("Replace"));
    // The new amount is typed but not entered, so the form holds a pending correction while the
    // journal changes its order beneath it.
    type(form.CheckAmt(), QStringLiteral("1250"));

    // Meanwhile the bank pane is sorted by payee, and another row selected.
    choose(QStringLiteral("SortbyDescription"));
    // Sorted by description, the rows run Acme Properties, Cash sales, Office Depot, so check 1001
    // has moved from row 1 to row 0. The checks below use these fixed rows, hence the stop if the
    // order differs.
    ASSERT_EQ(journal(JournalKind::Cash).cell(0, Col::Ref), QStringLiteral("1001"));
    // Selecting row 2 sets a trap: the old row number, 1, now belongs to the deposit and the
    // selection to Office Depot. The correction reaches the right check only if the form follows
    // the entry itself.
    bank.selectOnly(2);
    QTest::mouseClick(form.EnterButton(), Qt::LeftButton);
    EXPECT_EQ(journal(JournalKind::Cash).cell(0, Col::Debit), QStringLiteral("1250.00"));
    EXPECT_EQ(journal(JournalKind::Cash).cell(0, Col::Ref), QStringLiteral("1001"));
    EXPECT_EQ(journal(JournalKind::Cash).cell(1, Col::Credit), QStringLiteral("2500.00"));
    EXPECT_EQ(journal(JournalKind::Cash).cell(2, Col::Debit), QStringLiteral("345.67"));
    // 2,500.00 - 1,250.00 - 345.67 = 904.33.
    EXPECT_EQ(main().CashBalance()->text(), QStringLiteral("$ 904.33"));

    // Deleting a check from the entry window.
    doubleClickRow(bank, rowOf(bank, QStringLiteral("1002")));
    // Check 1002 is not ticked as cleared, so unlike the cleared check in the reports test it can
    // be deleted, after a question answered with "Delete".
    responder.queue(DialogResponder::pressButton(QStringLiteral("Delete")));
    QTest::mouseClick(form.DeleteButton(), Qt::LeftButton);
    EXPECT_EQ(rowOf(bank, QStringLiteral("1002")), -1);
    EXPECT_EQ(journal(JournalKind::Cash).rowCount(), 2);
    // Removing the check gives its amount back: 904.33 + 345.67 = 1,250.00.
    EXPECT_EQ(main().CashBalance()->text(), QStringLiteral("$ 1,250.00"));

    // The sorted order and both corrections are what the file keeps.
    choose(QStringLiteral("FileSave"));
    openThroughMenu(booksPath());
    // The check of 1/5 stands before the deposit of 1/3, so loading must keep the saved order and
    // not sort by date.
    EXPECT_EQ(shownRows(JournalKind::Cash),
              (QList<QStringList>{
                  bankRow("1/5/25", "Acme Properties", "1001", "601", "1250.00", "", "Rent"),
                  bankRow("1/3/25", "Cash sales", "Dep", "401", "", "2500.00", "Sales")}));
    EXPECT_EQ(main().CashBalance()->text(), QStringLiteral("$ 1,250.00"));
}

TEST_F(BookkeepingWorkflowTest, ChartChangesTravelWithTheBooksIntoACopy)
{
    savedAndReopenedBooks();
    const QByteArray original = fileBytes(booksPath());

    // In the chart window: Supplies becomes Office Supplies, Utilities is
    // added, and the window stays open.
    choose(QStringLiteral("LedgerChart"));
    Chart& chart = Chart::instance();
    type(chart.AcctNumber(), QStringLiteral("620"));
    // Typing a number already in the chart turns Add into Replace and brings up its title. The
    // test stops if that fails, since the new title is meant for the existing account 620.
    ASSERT_EQ(chart.AddButton()->text(), QStringLiteral("Replace"));
    EXPECT_EQ(chart.AcctTitle()->text(), QStringLiteral("Supplies"));
    type(chart.AcctTitle(), QStringLiteral("Office Supplies"));
    QTest::mouseClick(chart.AddButton(), Qt::LeftButton);
    addAccount(QStringLiteral("630"), QStringLiteral("Utilities"));
    EXPECT_EQ(journal(JournalKind::Cash).cell(2, Col::Title), QStringLiteral("Office Supplies"))
        << "the posted check takes the new title";
    EXPECT_TRUE(main().ContentsChanged());

    // Save As from the chart window in front: a copy, which becomes the
    // document; the original file is left as it was.
    const QString copy = folder.path(QStringLiteral("Books 2.ldg"));
    // The saveAs helper is not used because it would bring the main window to the front; this
    // command has to work with the chart window there.
    responder.queue(DialogResponder::chooseFile(copy));
    choose(QStringLiteral("FileSaveAs"), &chart);
    EXPECT_EQ(main().Document(), copy);
    EXPECT_EQ(main().title(), QStringLiteral("Books 2"));
    EXPECT_FALSE(main().ContentsChanged());
    EXPECT_EQ(fileBytes(booksPath()), original);

    openThroughMenu(copy);
    QStringList accounts;
    for (const ChartRow& row : Chart::instance().accounts().rows())
        accounts << row.account + QLatin1Char(' ') + row.title;
    EXPECT_EQ(accounts, (QStringList{"101 Cash", "150 Equipment", "301 Capital", "401 Sales",
                                     "601 Rent", "620 Office Supplies", "630 Utilities"}));
    EXPECT_EQ(journal(JournalKind::Cash).cell(2, Col::Title), QStringLiteral("Office Supplies"));
    responder.queue(month(0));
    choose(QStringLiteral("ReportIncomeStatement"));
    const ReportRows rows = statementRows();
    // Row 5 is the second expense line, after a blank row, Sales, Net Revenue, another blank and
    // Rent, so at least six rows are needed before it is read.
    ASSERT_GE(rows.size(), 6);
    EXPECT_EQ(rows[5], (QStringList{"620", "Office Supplies", "$ 345.67", "", "13.83%"}));

    // The original still holds the chart as it was saved.
    openThroughMenu(booksPath());
    // Both changes have to be missing from the original: account 630 in the chart, and the new
    // title in the chart's posted row for check 1002.
    EXPECT_EQ(Chart::instance().accounts().find(u"630"), -1);
    EXPECT_EQ(journal(JournalKind::Cash).cell(2, Col::Title), QStringLiteral("Supplies"));
}
