// The bank entry window driven through its controls: typing into its fields,
// pressing its buttons, answering its dialogs, dropping on it.
#include "accounts/Chart.h"
#include "app/App.h"
#include "app/Menu.h"
#include "app/WindowList.h"
#include "core/Dates.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "dialogs/Calendar.h"
#include "entry/EntryWindow.h"
#include "ledger/DragData.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PayrollList.h"
#include "support/BooksDoor.h"
#include "support/DialogResponder.h"
#include "support/QtPrinters.h"
#include "support/StateRoutes.h"
#include "support/TypedAmountCases.h"
#include "support/TypedDateCases.h"
#include "support/WindowFixture.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace vostan;
using test::DialogResponder;

namespace {

// Builds a check as the journal stores it, dated 1/5/25. The deposit cell stays empty, and so do
// the address cells unless street and city are given, which yields a payee without a mailing
// address.
JournalRow bankRow(const QString& payee, const QString& ref, const QString& account,
                   const QString& title, const QString& check, const QString& street = {},
                   const QString& city = {})
{
    // All thirteen cells exist from the start, because assigning through the index operator needs
    // an element already there; the address uses the last two.
    QStringList cells(13);
    cells[Col::Date] = "1/5/25";
    cells[Col::Description] = payee;
    cells[Col::Ref] = ref;
    cells[Col::Acct] = account;
    cells[Col::Debit] = check;
    cells[Col::Jnl] = "Bank";
    cells[Col::Title] = title;
    cells[Col::Seconds] = secondsText(QDate(2025, 1, 5));
    cells[11] = street;
    cells[12] = city;
    return JournalRow(cells);
}

QStringList listEntries(const QComboBox* box)
{
    QStringList entries;
    for (int i = 0; i < box->count(); ++i)
        entries << box->itemText(i);
    return entries;
}

// Runs the real entry window against the base fixture's ledger window. The journal starts with
// three checks, 12.50, 800.00 and 5.00, so the cash balance starts at minus 817.50 and the
// balances expected below build on that sum. Numbers 1001 to 1003 are taken, which makes 1004 the
// first one offered.
class BankEntryWindowTest : public test::WindowFixture {
protected:
    // Balance checks compare the whole label text, so the currency prefix is pinned here.
    void appStarted(App& app) override { app.preferences().currencySynbol = "$ "; }

    void SetUp() override
    {
        WindowFixture::SetUp();
        m_ledger = m_window;
        m_ledger->data().Chart.AccountChart.rows(test::booksKey()) = {
            {"101", "Cash", false, {}},
            {"601", "Supplies", false, {}},
            {"602", "Postage", false, {}},
            {"610", "Rent", false, {}}};
        // The accounts were written straight into the ledger's data, so the chart reloads before a
        // test looks at its rows.
        Chart::instance().accounts().reload();
        JournalModel& cash = bank();
        cash.appendRow(test::booksKey(), bankRow("Acme", "1001", "601", "Supplies", "12.50",
                                                 "12 Main St", "Springfield"));
        cash.appendRow(test::booksKey(), bankRow("Baker", "1002", "610", "Rent", "800.00"));
        // "acme corp" shares its first four letters with "Acme" in another case, so payee
        // completion has two candidates to choose from.
        cash.appendRow(test::booksKey(), bankRow("acme corp", "1003", "602", "Postage", "5.00"));
    }

    JournalModel& bank() { return m_ledger->data().journal(JournalKind::Cash); }

    // A new entry, the window in front.
    EntryWindow& newEntry()
    {
        // cashForm() puts the window into the new-entry state, and the instance is fetched
        // afterwards. Without an active window Qt gives no widget the keyboard focus, and the
        // checks on focus would fail.
        m_ledger->cashForm();
        EntryWindow& form = EntryWindow::instance();
        QApplication::setActiveWindow(&form);
        return form;
    }

    // Moving the focus first makes the field left behind run its leaving steps, such as formatting
    // an amount. The old text is not cleared here, so a caller that wants to replace it clears the
    // field beforehand.
    static void type(QWidget* field, const QString& text)
    {
        field->setFocus();
        QTest::keyClicks(field, text);
    }
    static void type(QComboBox* box, const QString& text) { type(box->lineEdit(), text); }

    // Types a complete check for a payee the journal does not know.
    void typeCheck(EntryWindow& form)
    {
        // The order matters: a payee the journal lacks empties account and title, and typing an
        // account empties the title, so the fields are filled from payee to title. Account 615 is
        // not in the chart; its title lets the posting add it.
        form.DateField()->setText("2/3/25");
        type(form.DescriptionField(), "Zenith Hardware");
        type(form.CheckAmt(), "42.5");
        type(form.AccountField(), "615");
        type(form.TitleField(), "Repairs");
    }

    LedgerWindow* m_ledger = nullptr;
};

} // namespace

TEST_F(BankEntryWindowTest, TypedCheckPostsOneRowAndReadiesTheFormForTheNext)
{
    EntryWindow& form = newEntry();
    EXPECT_EQ(form.RefField()->text(), "1004");
    EXPECT_EQ(form.EnterButton()->text(), "Enter");
    typeCheck(form);
    form.JobRef()->setText("J-7");
    form.CheckBox1()->setChecked(true);
    // Set after the box is ticked, because ticking fills this field itself: with the payee's
    // earlier address, or with nothing.
    form.AddressField()->setPlainText("1 Elm St\nDover");
    ASSERT_TRUE(form.EnterButton()->isEnabled()) << form.errMsg().toStdString();

    QTest::mouseClick(form.EnterButton(), Qt::LeftButton);

    ASSERT_EQ(bank().rowCount(), 4);
    // The whole row is compared, so a value in the wrong cell shows. "42.5" is stored as "42.50",
    // the tenth cell stays empty, and the two address lines go to separate cells.
    const QStringList expected{"2/3/25",
                               "Zenith Hardware",
                               "1004",
                               "615",
                               "42.50",
                               "",
                               "Bank",
                               "Repairs",
                               secondsText(QDate(2025, 2, 3)),
                               "",
                               "J-7",
                               "1 Elm St",
                               "Dover"};
    EXPECT_EQ(bank().row(3).cells(), expected);
    EXPECT_FALSE(bank().row(3).mark());
    // 817.50 in earlier checks plus 42.50 makes 860.00; the parentheses mark a negative balance.
    EXPECT_EQ(m_ledger->CashBalance()->text(), "$ (860.00)");
    EXPECT_EQ(m_ledger->StaticText1()->text(), "Cash Balance:");
    EXPECT_TRUE(m_ledger->ContentsChanged());
    // The chart learns the new account once.
    const QList<ChartRow>& chart = Chart::instance().accounts().rows();
    ASSERT_EQ(chart.size(), 5);
    EXPECT_EQ(chart.back(), (ChartRow{"615", "Repairs", false, {}}));

    // Ready for the next: the date stays and the reference is the next
    // number.
    EXPECT_EQ(form.DescriptionField()->currentText(), "");
    EXPECT_EQ(form.AccountField()->currentText(), "");
    EXPECT_EQ(form.CheckAmt()->text(), "");
    EXPECT_EQ(form.TitleField()->text(), "");
    EXPECT_EQ(form.JobRef()->text(), "");
    EXPECT_EQ(form.AddressField()->toPlainText(), "");
    EXPECT_FALSE(form.CheckBox1()->isChecked());
    EXPECT_FALSE(form.AddressField()->isEnabled());
    EXPECT_EQ(form.DateField()->text(), "2/3/25");
    // Mended: the field kept 1004, the number just posted.
    EXPECT_EQ(form.RefField()->text(), "1005");
    EXPECT_FALSE(form.EnterButton()->isEnabled());
    EXPECT_FALSE(form.CancelButton()->isEnabled());
    EXPECT_TRUE(form.isVisible());

    // The same account again adds no chart row; the bank button shows the
    // bank balance instead.
    m_ledger->BankButton()->setChecked(true);
    form.PopupMenu1()->setCurrentIndex(1); // "Dep"
    // The payee is known by now, so its account 615 and title are filled in from the first entry,
    // and the date was kept. An amount is all that is left to type.
    type(form.DescriptionField(), "Zenith Hardware");
    type(form.DepAmt(), "10");
    QTest::mouseClick(form.EnterButton(), Qt::LeftButton);
    ASSERT_EQ(bank().rowCount(), 5);
    EXPECT_EQ(bank().cell(4, Col::Ref), "Dep");
    EXPECT_EQ(bank().cell(4, Col::Credit), "10.00");
    EXPECT_EQ(Chart::instance().accounts().rows().size(), 5);
    EXPECT_EQ(m_ledger->StaticText1()->text(), "Bank Balance:");
    // The pop-up went back to "Chk" and proposed the next check.
    EXPECT_EQ(form.PopupMenu1()->currentText(), "Chk");
    // 1005 was not used up: the deposit went in under the word "Dep", which is no number.
    EXPECT_EQ(form.RefField()->text(), "1005");

    // Checks typed one after another with the pop-up left on "Chk" each
    // take the next number.
    for (const char* expected : {"1005", "1006"}) {
        SCOPED_TRACE(expected);
        // Baker's account and title come from the journal, so payee and amount complete the check.
        type(form.DescriptionField(), "Baker");
        type(form.CheckAmt(), "20");
        QTest::mouseClick(form.EnterButton(), Qt::LeftButton);
        EXPECT_EQ(bank().row(bank().rowCount() - 1).cell(Col::Ref), expected);
    }
    EXPECT_EQ(form.RefField()->text(), "1007");
    if (!qEnvironmentVariableIsEmpty("VOSTAN_SHOTS"))
        form.grab().save(qEnvironmentVariable("VOSTAN_SHOTS") + "/bank-entry-next-check.png");
}

// Mended: a check posted under the reference "1e308" made the next check
// offered 9000000000000000, wider than the field.  Only a reference written
// in digits counts, and the next number is one the field shows whole.
TEST_F(BankEntryWindowTest, NextCheckCountsOnlyReferencesWrittenInDigits)
{
    EntryWindow& form = newEntry();
    typeCheck(form);
    // "1e308" would read as a number in scientific notation, yet it is not written in digits
    // alone. It may be posted as a reference but must not count towards the next number.
    form.RefField()->setText("1e308");
    form.JobRef()->setFocus();
    QTest::keyClick(form.JobRef(), Qt::Key_Return);
    ASSERT_EQ(bank().rowCount(), 4);
    EXPECT_EQ(bank().cell(3, Col::Ref), "1e308");
    EXPECT_EQ(form.RefField()->text(), "1004");

    // The first reference gives the expected 999999999 + 1 = 1000000000. The second has digits
    // alone but twenty of them, beyond a signed 64-bit integer, and must be passed over.
    bank().appendRow(test::booksKey(), bankRow("Vault", "999999999", "601", "Supplies", "1.00"));
    bank().appendRow(test::booksKey(),
                     bankRow("Vault", "12345678901234567890", "601", "Supplies", "1.00"));
    // These rows were appended without going through the form, so it is closed and opened again to
    // work out the number anew.
    form.close();
    EntryWindow& again = newEntry();
    again.show();
    EXPECT_EQ(again.RefField()->text(), "1000000000");
    const QLineEdit* ref = again.RefField();
    // The text has to fit between the field's margins with 4 pixels left over, so that no digit is
    // cut off.
    EXPECT_LE(ref->fontMetrics().horizontalAdvance(ref->text()),
              ref->contentsRect().width() - ref->textMargins().left() - ref->textMargins().right() -
                  4);
}

TEST_F(BankEntryWindowTest, IncompleteFormIsRefusedWithTheReason)
{
    EntryWindow& form = newEntry();
    typeCheck(form);
    // An account of the chart: one it lacks, without a title, is named
    // on Return instead.
    form.AccountField()->setEditText("610");
    // Cleared after the account is set, because choosing 610 fills in its title "Rent".
    form.TitleField()->clear();
    EXPECT_FALSE(form.EnterButton()->isEnabled());
    EXPECT_FALSE(form.CancelButton()->isEnabled());
    EXPECT_EQ(form.errMsg(), "Enter an Account Title for this Entry.");
    type(form.TitleField(), "R");
    EXPECT_TRUE(form.EnterButton()->isEnabled());
    EXPECT_EQ(form.errMsg(), "");

    // The reason of an incomplete form is told when Enter is used anyway.
    form.TitleField()->clear();
    // The answer is lined up before the action, since the dialog opens and closes within that
    // call.
    DialogResponder responder{DialogResponder::pressButton("OKButton")};
    // Called directly because the button is disabled and would ignore a click.
    form.EnterButton_Action();
    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_TRUE(responder.last().labels.contains("Enter an Account Title for this Entry."));
    EXPECT_EQ(bank().rowCount(), 3);
    EXPECT_EQ(form.DescriptionField()->currentText(), "Zenith Hardware");
}

// Mended: a check, a deposit or a date that does not read kept Enter
// disabled, Return did nothing, and nothing said why.  Enter stays on for
// it, and Return tells which field does not read in the readers' words;
// nothing is posted and the field is ready to be typed over.
TEST_F(BankEntryWindowTest, FieldThatDoesNotReadIsNamedWhenEnterOrReturnIsPressed)
{
    // One text that cannot be read, the field it goes into and the locale it is read under; cases
    // that name no locale run under US English.
    struct Case {
        QString field;
        QString typed;
        QLocale locale = QLocale(QLocale::English, QLocale::UnitedStates);
    };
    // The same text can be good in one locale and not in another: 12/15/2026 is the fifteenth of
    // December in US order, but day first it asks for a fifteenth month.
    std::vector<Case> cases{
        {"Check", "12x.5"},
        {"Check", "12,5.0"},
        {"Deposit", "12x.5"},
        {"Date", "45 Foo 2026"},
        {"Date", "31 Feb 2026"},
        {"Date", "12/15/2026", QLocale(QLocale::English, QLocale::UnitedKingdom)},
        // Mended: an account that did not read met the same silence.
        {"Account", "12x.5"},
        {"Account", "31 Feb 2026"}};
    for (const QString& junk : test::unreadableAmounts())
        cases.push_back({"Check", junk});
    for (const Case& c : cases) {
        SCOPED_TRACE((c.field + " \"" + c.typed + "\" " + c.locale.name()).toStdString());
        const test::PinnedLocale pinned(c.locale);
        EntryWindow& form = newEntry();
        typeCheck(form);
        QLineEdit* field = c.field == "Date"      ? form.DateField()
                           : c.field == "Check"   ? form.CheckAmt()
                           : c.field == "Account" ? form.AccountField()->lineEdit()
                                                  : form.DepAmt();
        // Typed as a whole: some of the texts are in other scripts.
        field->setFocus();
        field->setText(c.typed);
        EXPECT_TRUE(form.EnterButton()->isEnabled());
        const int rows = bank().rowCount();
        DialogResponder responder{DialogResponder::pressButton("OKButton")};
        // Focus leaves the field first, so the later focus check proves that the refusal brought
        // it back. One dialog in total also means that leaving the field and pressing Return do
        // not both complain.
        form.JobRef()->setFocus();
        QTest::keyClick(form.JobRef(), Qt::Key_Return);
        ASSERT_EQ(responder.requests().size(), 1u);
        const QString expected = c.field == "Date"      ? unreadableDateMessage(c.field, c.typed)
                                 : c.field == "Account" ? unreadableAccountMessage(c.field, c.typed)
                                                        : unreadableAmountMessage(c.field, c.typed);
        EXPECT_TRUE(responder.last().labels.contains(expected))
            << test::describe(responder.last()).toStdString();
        EXPECT_EQ(bank().rowCount(), rows);
        EXPECT_EQ(field->text(), c.typed);
        EXPECT_TRUE(field->hasFocus());
        EXPECT_TRUE(form.EnterButton()->isEnabled());
        // Empties the form for the next case, as type() does not clear what it finds.
        form.CancelButton_Action();
    }
    // With VOSTAN_SHOTS naming a folder, the refusal as the user sees it.
    if (const QString shots = qEnvironmentVariable("VOSTAN_SHOTS"); !shots.isEmpty()) {
        EntryWindow& form = newEntry();
        typeCheck(form);
        form.CheckAmt()->setText("12x.5");
        form.grab().save(shots + "/bank-entry-unreadable-check.png");
        // The picture is taken inside the responder, while the dialog is still open; rejecting it
        // then lets the click return.
        DialogResponder responder{DialogResponder::act(
            [&shots](QDialog& dialog) {
                dialog.grab().save(shots + "/bank-entry-unreadable-check-message.png");
                dialog.reject();
                return 0;
            },
            "looks at the message")};
        form.EnterButton()->click();
        form.CancelButton_Action();
    }
    // An account the chart lacks, typed without the title that would add
    // it, is named as well.
    {
        EntryWindow& form = newEntry();
        typeCheck(form);
        form.TitleField()->clear();
        // 699 has no row in the chart, so no title is filled in for it. With a title it would be
        // posted as a new account, as 615 is.
        form.AccountField()->setEditText("699");
        EXPECT_TRUE(form.EnterButton()->isEnabled());
        DialogResponder responder{DialogResponder::pressButton("OKButton")};
        form.JobRef()->setFocus();
        QTest::keyClick(form.JobRef(), Qt::Key_Return);
        ASSERT_EQ(responder.requests().size(), 1u);
        EXPECT_TRUE(responder.last().labels.contains(unknownAccountMessage("Account", "699")))
            << test::describe(responder.last()).toStdString();
        EXPECT_EQ(bank().rowCount(), 3);
        EXPECT_EQ(Chart::instance().accounts().rows().size(), 4);
        form.CancelButton_Action();
    }
    // An incomplete form that reads keeps Enter off, as before.
    EntryWindow& form = newEntry();
    form.DateField()->setText("2/3/25");
    type(form.CheckAmt(), "42.5");
    EXPECT_FALSE(form.EnterButton()->isEnabled());
    // The focus has not left, so the amount is still as typed and the field now holds "42.5x". A
    // text that cannot be read outweighs the missing payee and turns Enter on.
    type(form.CheckAmt(), "x");
    EXPECT_TRUE(form.EnterButton()->isEnabled()) << "a field that does not read is told";
}

TEST_F(BankEntryWindowTest, AmountsEmptyEachOtherAndFormatWhenLeft)
{
    EntryWindow& form = newEntry();
    type(form.DepAmt(), "40");
    // An entry is a check or a deposit, so typing into one amount empties the other. Merely
    // entering the deposit field, as the next step does, leaves the check standing.
    type(form.CheckAmt(), "12.5");
    EXPECT_EQ(form.DepAmt()->text(), "");
    form.DepAmt()->setFocus();
    EXPECT_EQ(form.CheckAmt()->text(), "12.50");
    form.CheckAmt()->setFocus();
    EXPECT_EQ(form.DepAmt()->text(), "") << "an empty amount stays empty";
    type(form.DepAmt(), "7");
    EXPECT_EQ(form.CheckAmt()->text(), "");
    form.TitleField()->setFocus();
    EXPECT_EQ(form.DepAmt()->text(), "7.00");
}

TEST_F(BankEntryWindowTest, TitleOfAnotherAccountIsEmptiedOnLeavingIt)
{
    EntryWindow& form = newEntry();
    typeCheck(form);
    form.AccountField()->setEditText("610");
    form.TitleField()->clear();
    // "Postage" belongs to 602 while the entry is on 610; typed in lower case, it shows that
    // titles are compared without regard to case.
    type(form.TitleField(), "postage");
    EXPECT_FALSE(form.EnterButton()->isEnabled());
    DialogResponder responder{DialogResponder::pressButton("OKButton")};
    // Leaving the field is what raises the message, so the responder is set up before the focus
    // moves.
    form.JobRef()->setFocus();
    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_TRUE(
        responder.last().labels.contains("Another account already uses this Account Title."));
    EXPECT_EQ(form.TitleField()->text(), "");
    EXPECT_EQ(form.errMsg(), "Enter an Account Title for this Entry.");

    // The backspace rule: after the first character it clears the account too.
    type(form.TitleField(), "R");
    // With one letter and the cursor behind it, Backspace removes the last character of the title,
    // and the account goes with it.
    form.TitleField()->setCursorPosition(1);
    QTest::keyClick(form.TitleField(), Qt::Key_Backspace);
    EXPECT_EQ(form.TitleField()->text(), "");
    EXPECT_EQ(form.AccountField()->currentText(), "");
}

TEST_F(BankEntryWindowTest, ReplaceRewritesTheLoadedRowNotTheSelection)
{
    QStringList cells = bank().row(1).cells();
    // The form shows no field for taxable sales, so a value here tells whether Replace keeps what
    // the user cannot see in the window.
    cells[Col::TaxableSales] = "3.00";
    bank().resetRows(test::booksKey(), {bank().row(0), JournalRow(cells), bank().row(2)});
    m_ledger->editTransaction("Bank", 1, "1/5/25", "1002");
    EntryWindow& form = EntryWindow::instance();
    QApplication::setActiveWindow(&form);
    EXPECT_EQ(form.EnterButton()->text(), "Replace");
    EXPECT_TRUE(form.DeleteButton()->isEnabled());
    EXPECT_EQ(form.DescriptionField()->currentText(), "Baker");
    EXPECT_EQ(form.CheckAmt()->text(), "800.00");

    // Mended: the user selects another row meanwhile; Replace still writes
    // the loaded one.
    m_ledger->Cash()->selectRow(0);
    form.CheckAmt()->clear();
    type(form.CheckAmt(), "850");
    // clear() is used and not Backspace, which would empty the account together with the title.
    form.TitleField()->clear();
    type(form.TitleField(), "Office rent");
    QTest::mouseClick(form.EnterButton(), Qt::LeftButton);

    EXPECT_EQ(bank().cell(0, Col::Debit), "12.50");
    EXPECT_EQ(bank().cell(1, Col::Debit), "850.00");
    EXPECT_EQ(bank().cell(1, Col::TaxableSales), "3.00");
    EXPECT_EQ(bank().cell(1, Col::Title), "Office rent");
    // The account is still 610, so the new title renames its chart row, the fourth, instead of
    // adding one.
    EXPECT_EQ(Chart::instance().accounts().rows().at(3).title, "Office rent");
    EXPECT_EQ(form.EnterButton()->text(), "Enter");
    EXPECT_FALSE(m_ledger->Cash()->selectionModel()->hasSelection());
    EXPECT_EQ(m_ledger->CashBalance()->text(), "$ (867.50)");
}

TEST_F(BankEntryWindowTest, ReplaceAndDeleteRefuseWhenTheLoadedRowIsGone)
{
    m_ledger->editTransaction("Bank", 1, "1/5/25", "1002");
    EntryWindow& form = EntryWindow::instance();
    bank().removeRowAt(test::booksKey(), 1);
    // A copy made after the removal, so that removal is not held against the refused Replace.
    const std::vector<JournalRow> before = bank().rows();

    DialogResponder responder{DialogResponder::acknowledge()};
    form.EnterButton_Action();
    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_EQ(responder.last().kind, DialogResponder::Kind::Message);
    EXPECT_EQ(bank().rows(), before);
    // A refused posting must not flag the ledger as changed, since nothing was written.
    EXPECT_FALSE(m_ledger->ContentsChanged());

    m_ledger->editTransaction("Bank", 0, "1/5/25", "1001");
    bank().setCell(test::booksKey(), 0, Col::Debit,
                   "13.00"); // changed elsewhere: not the loaded row any more
    // Two answers in order: the question whether to delete, then the message that refuses it.
    responder.queue({DialogResponder::pressButton("Delete"), DialogResponder::acknowledge()});
    form.DeleteButton_Action();
    EXPECT_EQ(bank().rowCount(), 2);
    EXPECT_FALSE(m_ledger->ContentsChanged());
}

TEST_F(BankEntryWindowTest, DeleteRemovesTheLoadedRowAndItsQueuedCheck)
{
    m_ledger->checkList() = {QString(), "1/5/25;1002;Baker", "1/5/25;1001;Acme"};
    // The bank balance is chosen here so that the label checked at the end shows the deletion
    // switching back to the cash balance.
    m_ledger->BankButton()->setChecked(true);
    m_ledger->editTransaction("Bank", 1, "1/5/25", "1002");
    EntryWindow& form = EntryWindow::instance();
    m_ledger->Cash()->selectRow(2); // mended: the selection plays no part

    DialogResponder responder{DialogResponder::pressButton("Cancel")};
    form.DeleteButton_Action();
    EXPECT_EQ(bank().rowCount(), 3) << "Cancel keeps the row";
    EXPECT_EQ(EntryWindow::current(), &form);
    // The closed window is destroyed through a deferred delete, which waits for the event loop;
    // the test runs it by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(EntryWindow::current(), nullptr) << "and closes the window";

    m_ledger->editTransaction("Bank", 1, "1/5/25", "1002");
    responder.queue(DialogResponder::pressButton("Delete"));
    // The instance is fetched again, because form refers to the window destroyed above.
    EntryWindow::instance().DeleteButton_Action();
    ASSERT_EQ(bank().rowCount(), 2);
    EXPECT_EQ(bank().cell(0, Col::Description), "Acme");
    EXPECT_EQ(bank().cell(1, Col::Description), "acme corp");
    EXPECT_EQ(m_ledger->checkList(), (QStringList{QString(), "1/5/25;1001;Acme"}));
    EXPECT_EQ(m_ledger->CashBalance()->text(), "$ (17.50)");
    EXPECT_EQ(m_ledger->StaticText1()->text(), "Cash Balance:");
    EXPECT_TRUE(m_ledger->ContentsChanged());
}

TEST_F(BankEntryWindowTest, ClearedRowCannotBeDeleted)
{
    bank().setMark(test::booksKey(), 0, true);
    m_ledger->editTransaction("Bank", 0, "1/5/25", "1001");
    EntryWindow& form = EntryWindow::instance();
    EXPECT_FALSE(form.DeleteButton()->isEnabled());
    EXPECT_TRUE(form.EnterButton()->isEnabled());
    EXPECT_TRUE(form.CancelButton()->isEnabled());
    EXPECT_TRUE(form.CheckBox1()->isChecked());
    // The two address cells come back as two lines, and having them ticks the box.
    EXPECT_EQ(form.AddressField()->toPlainText(), "12 Main St\nSpringfield");

    // Entry > Bank turns the window back to a new entry.
    m_ledger->cashForm();
    EXPECT_EQ(form.EnterButton()->text(), "Enter");
    EXPECT_FALSE(form.DeleteButton()->isEnabled());
    EXPECT_EQ(form.RefField()->text(), "1004");
}

TEST_F(BankEntryWindowTest, CancelEmptiesANewEntryAndClosesAReplace)
{
    EntryWindow& form = newEntry();
    typeCheck(form);
    form.JobRef()->setText("J-7");
    // Moved off "Chk" so that the later checks show Cancel putting the word and the number back.
    form.PopupMenu1()->setCurrentIndex(1);
    QTest::mouseClick(form.CancelButton(), Qt::LeftButton);
    EXPECT_EQ(form.DescriptionField()->currentText(), "");
    EXPECT_EQ(form.AccountField()->currentText(), "");
    EXPECT_EQ(form.CheckAmt()->text(), "");
    EXPECT_EQ(form.TitleField()->text(), "");
    // Cancel clears less than posting does: the job reference survives here, while a posted entry
    // empties it.
    EXPECT_EQ(form.JobRef()->text(), "J-7");
    EXPECT_EQ(form.DateField()->text(), "2/3/25");
    EXPECT_EQ(form.PopupMenu1()->currentText(), "Chk");
    EXPECT_EQ(form.RefField()->text(), "1004");
    EXPECT_FALSE(form.EnterButton()->isEnabled());
    EXPECT_FALSE(form.CancelButton()->isEnabled());
    EXPECT_TRUE(form.isVisible());

    m_ledger->editTransaction("Bank", 0, "1/5/25", "1001");
    m_ledger->Cash()->selectRow(0);
    QTest::mouseClick(form.CancelButton(), Qt::LeftButton);
    // With a loaded row, Cancel closes the window and drops the selection in the ledger, leaving
    // the row as it was.
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(m_ledger->Cash()->selectionModel()->hasSelection());
    EXPECT_EQ(bank().cell(0, Col::Debit), "12.50");
}

// Mended fault: typing "Dep" into the reference word chose it at the "D"
// and sent the focus to the payee, so "ep" landed in the payee's name.
TEST_F(BankEntryWindowTest, ReferenceWordTypedFromTheKeyboardKeepsTheFocus)
{
    EntryWindow& form = newEntry();
    form.PopupMenu1()->setFocus();
    for (const QChar letter : QStringLiteral("Dep")) {
        // The focus is looked up before each key and the key goes wherever it is, as with a real
        // keyboard. Sending the letters to the pop-up directly would hide a focus that moves at
        // the first one.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, letter.toLatin1());
    }
    EXPECT_EQ(form.PopupMenu1()->currentText(), "Dep");
    EXPECT_EQ(form.RefField()->text(), "Dep");
    EXPECT_EQ(form.DescriptionField()->currentText(), "");
    EXPECT_EQ(QApplication::focusWidget(), form.PopupMenu1());
    // Chosen otherwise (from the list, or by the form), the word still sends
    // the user on to the payee.
    form.PopupMenu1()->setCurrentIndex(2);
    EXPECT_EQ(form.RefField()->text(), "Bnk");
    EXPECT_TRUE(form.DescriptionField()->lineEdit()->hasFocus());
}

// Mended fault: a row loaded for replacing showed "Replace" while a screen
// reader still said "Enter".
TEST_F(BankEntryWindowTest, TheEnterButtonIsHeardByTheCaptionItShows)
{
    // Gives the name a screen reader would speak. A widget without an accessible interface yields
    // an empty text, so the comparison fails instead of the test crashing.
    const auto heard = [](QWidget* button) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(button);
        return iface ? iface->text(QAccessible::Name) : QString();
    };
    EntryWindow& form = newEntry();
    EXPECT_EQ(heard(form.EnterButton()), "Enter");
    m_ledger->editTransaction("Bank", 1, "1/5/25", "1002");
    ASSERT_EQ(form.EnterButton()->text(), "Replace");
    EXPECT_EQ(heard(form.EnterButton()), "Replace");
}

// Mended fault: Escape did nothing in an empty window, whose Cancel waits
// for a complete entry.  A window that holds something typed stays.
TEST_F(BankEntryWindowTest, EscapeClosesAnEmptyEntryAndKeepsOneBeingTyped)
{
    EntryWindow& form = newEntry();
    // Cancel is off for an incomplete form, so Escape cannot work by pressing it and has to be
    // handled apart.
    ASSERT_FALSE(form.CancelButton()->isEnabled());
    type(form.DescriptionField(), "Zenith");
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible()) << "a payee typed is kept";
    EXPECT_EQ(form.DescriptionField()->currentText(), "Zenith");

    form.DescriptionField()->setEditText(QString());
    ASSERT_FALSE(form.CancelButton()->isEnabled());
    // QPointer turns null when the window is destroyed, so the last check holds for a window that
    // is hidden as well as for one that is gone. After Escape, form itself must not be used.
    QPointer<EntryWindow> alive(&form);
    QTest::keyClick(&form, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!alive || !alive->isVisible());
}

TEST_F(BankEntryWindowTest, ReferenceWordsAndTheMailingAddress)
{
    EntryWindow& form = newEntry();
    form.PopupMenu1()->setCurrentIndex(4);
    EXPECT_EQ(form.RefField()->text(), "ATM");
    EXPECT_TRUE(form.DescriptionField()->lineEdit()->hasFocus());
    form.PopupMenu1()->setCurrentIndex(0);
    EXPECT_EQ(form.RefField()->text(), "1004");

    // Differs in case from the journal's "Acme", and the earlier address is still found.
    type(form.DescriptionField(), "ACME");
    form.CheckBox1()->setChecked(true);
    EXPECT_EQ(form.AddressField()->toPlainText(), "12 Main St\nSpringfield");
    EXPECT_TRUE(form.AddressField()->isEnabled());
    form.CheckBox1()->setChecked(false);
    EXPECT_EQ(form.AddressField()->toPlainText(), "");
    EXPECT_FALSE(form.AddressField()->isEnabled());
    form.DescriptionField()->setEditText("Baker");
    form.CheckBox1()->setChecked(true);
    EXPECT_EQ(form.AddressField()->toPlainText(), "") << "no earlier address";
    EXPECT_TRUE(form.AddressField()->isEnabled());
}

// The mail box and the reference pop-up act whichever way they change: a
// click, the keyboard, a screen reader or code.
TEST_F(BankEntryWindowTest, MailBoxAndReferenceWordsActWhicheverWayTheyChange)
{
    EntryWindow& form = newEntry();
    type(form.DescriptionField(), "ACME");
    // Each pass ends with the box unticked and the pop-up on its first word, so the next route
    // starts from the same state and has a real change to make.
    for (const test::Route route : test::kEveryRoute) {
        const std::string how = test::routeName(route);
        test::setState(*form.CheckBox1(), true, route);
        EXPECT_EQ(form.AddressField()->toPlainText(), "12 Main St\nSpringfield") << how;
        EXPECT_TRUE(form.AddressField()->isEnabled()) << how;
        test::setState(*form.CheckBox1(), false, route);
        EXPECT_EQ(form.AddressField()->toPlainText(), "") << how;
        EXPECT_FALSE(form.AddressField()->isEnabled()) << how;
        test::pick(*form.PopupMenu1(), 4, route);
        EXPECT_EQ(form.RefField()->text(), "ATM") << how;
        test::pick(*form.PopupMenu1(), 0, route);
        EXPECT_EQ(form.RefField()->text(), "1004") << how;
    }
}

TEST_F(BankEntryWindowTest, PayeeCompletesFromTheBankJournal)
{
    EntryWindow& form = newEntry();
    type(form.DescriptionField(), "a");
    // The typed "a" takes on the spelling of a payee in the journal, hence the capital.
    EXPECT_TRUE(form.DescriptionField()->currentText().startsWith("A"));
    EXPECT_EQ(form.nameChars().left(1), "A");
    // Both names that begin with the letter are offered in journal order, whatever their case;
    // Baker is left out.
    EXPECT_EQ(listEntries(form.DescriptionField()), (QStringList{"Acme", "acme corp"}));

    form.DescriptionField()->setEditText("");
    type(form.DescriptionField(), "baker");
    EXPECT_EQ(form.DescriptionField()->currentText(), "Baker");
    EXPECT_EQ(form.AccountField()->currentText(), "610");
    EXPECT_EQ(form.TitleField()->text(), "Rent");

    // A payee the journal lacks empties what the user filled.
    type(form.DescriptionField(), "x");
    EXPECT_EQ(form.AccountField()->currentText(), "");
    EXPECT_EQ(form.TitleField()->text(), "");
    form.DescriptionField()->setEditText("");
    // An emptied payee empties the list too; the earlier names do not linger.
    EXPECT_EQ(form.DescriptionField()->count(), 0);
}

// Mended fault: a payee set without key presses (a screen reader, a paste)
// left the account and title empty; only typing filled them.
TEST_F(BankEntryWindowTest, KnownPayeeFillsAccountAndTitleWhicheverWayItIsEntered)
{
    EntryWindow& form = newEntry();
    for (const test::Route route : test::kEveryRoute) {
        const std::string how = test::routeName(route);
        test::enterText(*form.DescriptionField()->lineEdit(), "Baker", route);
        EXPECT_EQ(form.AccountField()->currentText(), "610") << how;
        EXPECT_EQ(form.TitleField()->text(), "Rent") << how;
        // The unknown payee empties account and title again, so the next route cannot pass on what
        // this one filled in.
        test::enterText(*form.DescriptionField()->lineEdit(), "Zenith", route);
        EXPECT_EQ(form.AccountField()->currentText(), "") << how;
        EXPECT_EQ(form.TitleField()->text(), "") << how;
    }
}

// The window filling itself sets the payee it was given: the payee's last
// account does not replace the account that came with it.
TEST_F(BankEntryWindowTest, FillingThePayeeKeepsTheAccountThatCameWithIt)
{
    EntryWindow& form = newEntry();
    // The drop item is tab-separated: source, payee, account. Acme's last entry used 601, so
    // finding 602 afterwards proves that the payee did not bring in its own account.
    m_app->aDropItem = "fromDescriptionary\tAcme\t602";
    QMimeData* data = makeDragData("fromDescriptionary");
    form.Event_DropObject(data);
    delete data;
    EXPECT_EQ(form.DescriptionField()->currentText(), "Acme");
    EXPECT_EQ(form.AccountField()->currentText(), "602");
}

TEST_F(BankEntryWindowTest, AccountCompletesNumbersAndTitles)
{
    EntryWindow& form = newEntry();
    form.TitleField()->setText("Something");
    type(form.AccountField(), "6");
    // The list starts with the typed text and goes on with the titles of the accounts that begin
    // with 6; Cash, on 101, is missing.
    EXPECT_EQ(listEntries(form.AccountField()), (QStringList{"6", "Supplies", "Postage", "Rent"}));
    EXPECT_EQ(form.TitleField()->text(), "");
    EXPECT_EQ(form.acctChars(), "6");
    // The text is now 602, a whole account number, so its title is filled in.
    type(form.AccountField(), "02");
    EXPECT_EQ(form.TitleField()->text(), "Postage");

    // A complete title, even in another case, is exchanged for its account number.
    form.AccountField()->setEditText("rent");
    EXPECT_EQ(form.AccountField()->currentText(), "610");
    EXPECT_EQ(form.TitleField()->text(), "Rent");
    form.AccountField()->setEditText("Ren");
    EXPECT_EQ(form.AccountField()->currentText(), "Ren") << "a partial title changes nothing";
}

TEST_F(BankEntryWindowTest, DropsFillTheFieldsFromTheDropItem)
{
    EntryWindow& form = newEntry();
    // Hands over one drop and frees its data, which the handler leaves to the caller.
    const auto drop = [&](QMimeData* data) {
        form.Event_DropObject(data);
        delete data;
    };

    // The item and the drag data spell the source in different case, and the drop is still taken.
    m_app->aDropItem = "fromAccountChart\t602\tPostage";
    drop(makeDragData("fromAccountchart"));
    EXPECT_EQ(form.AccountField()->currentText(), "602");
    EXPECT_EQ(form.TitleField()->text(), "Postage");
    // A drop that is taken uses up the item, so it cannot be applied twice.
    EXPECT_EQ(m_app->aDropItem, "");

    m_app->aDropItem = "fromDescriptionary\tbaker\t610";
    drop(makeDragData("fromDescriptionary"));
    EXPECT_EQ(form.AccountField()->currentText(), "610");
    EXPECT_EQ(form.DescriptionField()->currentText(), "Baker");

    m_app->aDropItem = "FROMJOBLIST\tJ-12\tBarn";
    drop(makeDragData("fromJobList"));
    EXPECT_EQ(form.JobRef()->text(), "J-12");

    // Another application's drop is refused and leaves the drop item.
    m_app->aDropItem = "fromJobList\tJ-99\tShed";
    auto* foreign = new QMimeData;
    // Plain text that looks like a drop item is not enough; it lacks what makeDragData() would
    // have provided.
    foreign->setText("fromJobList\tJ-99");
    drop(foreign);
    EXPECT_EQ(form.JobRef()->text(), "J-12");
    EXPECT_EQ(m_app->aDropItem, "fromJobList\tJ-99\tShed");

    // A source the form has no field for still counts as taken: the item is used up and the fields
    // stay as they are.
    m_app->aDropItem = "fromPriceList\tWidget";
    drop(makeDragData("x"));
    EXPECT_EQ(m_app->aDropItem, "");
    EXPECT_EQ(form.JobRef()->text(), "J-12");
}

TEST_F(BankEntryWindowTest, WindowInFrontAnswersTheMenu)
{
    EntryWindow& form = EntryWindow::instance();
    EXPECT_FALSE(form.isVisible()) << "made hidden until an opener shows it";
    EXPECT_EQ(form.DateField()->text(), shortDate(QDate::currentDate()));
    m_ledger->editTransaction("Bank", 1, "1/5/25", "1002");
    QApplication::setActiveWindow(&form);
    WindowList::instance().toFront(&form);
    Menu& menu = Menu::instance();
    // Refreshes before looking, because the state of an item is worked out there and would be
    // stale after a change such as setContentsChanged().
    const auto enabled = [&menu](const char* item) {
        menu.refresh();
        return menu.item(QString::fromLatin1(item))->isEnabled();
    };
    EXPECT_FALSE(enabled("FileSave"));
    EXPECT_TRUE(enabled("FileSaveAs"));
    EXPECT_TRUE(enabled("EntryCash"));
    EXPECT_TRUE(enabled("EntryGeneral"));
    EXPECT_FALSE(enabled("LedgerInfo"));
    m_ledger->setContentsChanged(true);
    EXPECT_TRUE(enabled("FileSave"));

    // Entry > Bank while replacing: a new entry that keeps the fields.
    menu.dispatch(QStringLiteral("EntryCash"));
    // With Enter back, the next posting would add a row; the fields still show Baker, now under a
    // new number.
    EXPECT_EQ(form.EnterButton()->text(), "Enter");
    EXPECT_FALSE(form.DeleteButton()->isEnabled());
    EXPECT_EQ(form.RefField()->text(), "1004");
    EXPECT_EQ(form.DescriptionField()->currentText(), "Baker");

    menu.dispatch(QStringLiteral("FileClose"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(EntryWindow::current(), nullptr);
    EXPECT_EQ(bank().rowCount(), 3);
}

TEST_F(BankEntryWindowTest, ReturnPostsButTypesALineBreakInTheAddress)
{
    EntryWindow& form = newEntry();
    typeCheck(form);
    form.CheckBox1()->setChecked(true);
    type(form.AddressField(), "1 Elm St");
    // In the address, Return is text, so the row count is still 3 afterwards.
    QTest::keyClick(form.AddressField(), Qt::Key_Return);
    QTest::keyClicks(form.AddressField(), "Dover");
    EXPECT_EQ(bank().rowCount(), 3);
    EXPECT_EQ(form.AddressField()->toPlainText(), "1 Elm St\nDover");

    form.JobRef()->setFocus();
    QTest::keyClick(form.JobRef(), Qt::Key_Return);
    ASSERT_EQ(bank().rowCount(), 4);
    EXPECT_EQ(bank().cell(3, 11), "1 Elm St");
    EXPECT_EQ(bank().cell(3, 12), "Dover");

    // Escape presses Cancel only while it is enabled.
    type(form.DescriptionField(), "Zenith Hardware");
    // The payee was just posted with 615, so an amount completes the entry and Cancel comes on.
    type(form.DepAmt(), "5");
    ASSERT_TRUE(form.CancelButton()->isEnabled());
    QTest::keyClick(form.DepAmt(), Qt::Key_Escape);
    EXPECT_EQ(form.DescriptionField()->currentText(), "");
    EXPECT_TRUE(form.isVisible());
}

TEST_F(BankEntryWindowTest, PayeeFieldCompletesInline)
{
    EntryWindow& form = newEntry();
    type(form.DescriptionField(), "bak");
    EXPECT_EQ(form.DescriptionField()->currentText(), "Baker");
    // The completed part is selected, so the next typed letter replaces it.
    EXPECT_EQ(form.DescriptionField()->lineEdit()->selectedText(), "er");
    EXPECT_EQ(form.AccountField()->currentText(), "610");
}

TEST_F(BankEntryWindowTest, DateButtonWritesThePickedDayAndRunsTheCheck)
{
    EntryWindow& form = newEntry();
    typeCheck(form);
    // The other fields stay filled, so Enter depends on what the picker writes.
    form.DateField()->setText("");
    EXPECT_FALSE(form.EnterButton()->isEnabled());

    // Picking the first day of the current month (the picker opens there).
    DialogResponder responder{DialogResponder::act(
        [](QDialog& dialog) {
            // A cast to a reference throws if some other dialog opened, which fails the test.
            auto& picker = dynamic_cast<Calendar&>(dialog);
            for (int row = 0; row < picker.CalendarBox()->rowCount(); ++row) {
                for (int column = 0; column < 7; ++column) {
                    const QTableWidgetItem* cell = picker.CalendarBox()->item(row, column);
                    // The first cell reading "1" in row order is taken; cells may be missing,
                    // hence the check for null.
                    if (cell && cell->text() == "1") {
                        picker.CalendarBox_CellClick(row, column);
                        return 1;
                    }
                }
            }
            return 0;
        },
        "pick day 1")};
    QTest::mouseClick(form.CalBtn(), Qt::LeftButton);
    const QDate today = QDate::currentDate();
    EXPECT_EQ(form.DateField()->text(), shortDate(QDate(today.year(), today.month(), 1)));
    EXPECT_TRUE(form.EnterButton()->isEnabled());

    // This time the picker is left through BevelButton1 without a day, and the date written before
    // stays.
    responder.queue(DialogResponder::pressButton("BevelButton1"));
    QTest::mouseClick(form.CalBtn(), Qt::LeftButton);
    EXPECT_EQ(form.DateField()->text(), shortDate(QDate(today.year(), today.month(), 1)));
}

TEST_F(BankEntryWindowTest, EveryControlHasANameAndTabFollowsThePayee)
{
    EntryWindow& form = newEntry();
    const QList<QWidget*> controls{
        form.CalBtn(),           form.DateField(),    form.RefField(),     form.PopupMenu1(),
        form.DescriptionField(), form.CheckBox1(),    form.AddressField(), form.CheckAmt(),
        form.DepAmt(),           form.AccountField(), form.TitleField(),   form.JobRef(),
        form.JobBtn(),           form.CancelButton(), form.DeleteButton(), form.EnterButton()};
    for (QWidget* control : controls) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(iface, nullptr) << control->objectName().toStdString();
        EXPECT_FALSE(iface->text(QAccessible::Name).isEmpty())
            << control->objectName().toStdString();
    }

    // After the payee: check, deposit, account, memo, title, then date and
    // reference; the job and calendar buttons follow the fields they fill.
    QStringList order;
    QWidget* widget = form.DescriptionField();
    for (int i = 0; i < 9; ++i) {
        widget = widget->nextInFocusChain();
        // The focus chain holds widgets that Tab does not stop at. Skipped are those that take no
        // focus, those that pass it to a proxy, hidden ones, and the inner parts of the two
        // editable boxes, so the walk lists what the user reaches.
        while (widget->focusPolicy() == Qt::NoFocus || widget->focusProxy() ||
               !widget->isVisibleTo(&form) || widget->parentWidget() == form.DescriptionField() ||
               widget->parentWidget() == form.AccountField())
            widget = widget->nextInFocusChain();
        order << widget->objectName();
    }
    EXPECT_EQ(order, (QStringList{"CheckAmt", "DepAmt", "AccountField", "JobRef", "JobBtn",
                                  "TitleField", "CalBtn", "DateField", "RefField"}));
}

TEST_F(BankEntryWindowTest, RowClearedWhileLoadedIsStillReplacedButNotDeleted)
{
    m_ledger->editTransaction("Bank", 1, "1/5/25", "1002");
    EntryWindow& form = EntryWindow::instance();
    QApplication::setActiveWindow(&form);
    bank().setMark(test::booksKey(), 1, true); // reconciled in the main window meanwhile

    // A responder with no answers still records requests, so an unexpected message would show in
    // the check below.
    DialogResponder responder; // no message expected
    form.CheckAmt()->clear();
    type(form.CheckAmt(), "850");
    form.EnterButton_Action();
    EXPECT_TRUE(responder.requests().empty()) << "the row is the loaded one";
    EXPECT_EQ(bank().cell(1, Col::Debit), "850.00");
    EXPECT_TRUE(bank().row(1).mark()) << "and keeps its cleared mark";

    // A row reconciled since it was loaded is not deleted.
    m_ledger->setContentsChanged(false);
    m_ledger->editTransaction("Bank", 0, "1/5/25", "1001");
    bank().setMark(test::booksKey(), 0, true);
    responder.queue({DialogResponder::pressButton("Delete"), DialogResponder::acknowledge()});
    EntryWindow::instance().DeleteButton_Action();
    EXPECT_EQ(bank().rowCount(), 3);
    EXPECT_FALSE(m_ledger->ContentsChanged());
}

// A check dated in each locale: the date reads as one day and the row shows
// it as every row does, or Enter stays disabled, pressing it tells why, and
// nothing is written.
TEST_F(BankEntryWindowTest, TheTypedDateReadsAsOneDayOrTheEntryIsRefused)
{
    for (const test::LocaleDates& locale : test::typedDatesByLocale()) {
        const test::PinnedLocale pinned(locale.locale);
        for (const test::TypedDate& c : locale.cases) {
            SCOPED_TRACE((locale.locale.name() + " \"" + c.typed + "\"").toStdString());
            EntryWindow& form = newEntry();
            typeCheck(form);
            form.DateField()->setText(c.typed);
            // Counted afresh for each case, because the dates that read have posted rows by then.
            const int rows = bank().rowCount();
            if (c.day.isValid()) {
                ASSERT_TRUE(form.EnterButton()->isEnabled()) << form.errMsg().toStdString();
                DialogResponder responder;
                form.EnterButton()->click();
                EXPECT_TRUE(responder.requests().empty());
                ASSERT_EQ(bank().rowCount(), rows + 1);
                EXPECT_EQ(bank().cell(rows, Col::Date), shownDate(c.day));
                EXPECT_EQ(bank().row(rows).seconds(), totalSeconds(c.day));
                // A posted entry has already emptied the form, so these cases skip the Cancel at
                // the end.
                continue;
            }
            // An empty date keeps Enter off; one that names no day is told
            // when Enter is pressed.
            EXPECT_EQ(form.EnterButton()->isEnabled(), !c.typed.isEmpty());
            DialogResponder responder{DialogResponder::pressButton("OKButton")};
            // Called directly, since an empty date leaves the button disabled.
            form.EnterButton_Action();
            EXPECT_EQ(responder.requests().size(), 1u);
            // For an empty date just the number of messages is checked, as the wording about an
            // unreadable date does not apply.
            if (!c.typed.isEmpty()) {
                EXPECT_TRUE(
                    responder.last().labels.contains(unreadableDateMessage("Date", c.typed)));
            }
            EXPECT_EQ(bank().rowCount(), rows);
            // The refused entry is still in the form and has to go before the next case is typed.
            form.CancelButton_Action();
        }
    }
}
