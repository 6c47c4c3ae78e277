// The General Entry Item dialog typed into offscreen: amounts, the quantity
// prompt, the account and title look-ups over the chart, the description
// look-up over the General journal, and Add keeping the chart up to date.
#include "accounts/Chart.h"
#include "app/App.h"
#include "core/Numbers.h"
#include "entry/GenEntry.h"
#include "entry/GenItem.h"
#include "ledger/LedgerWindow.h"
#include "sales/QtyEntry.h"
#include "support/BooksDoor.h"
#include "support/DialogResponder.h"
#include "support/StateRoutes.h"
#include "support/WindowFixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace vostan;
using test::DialogResponder;

namespace {

// Sends the focus-out event straight to the widget, so whatever a field does on being left runs
// without real focus having to move. sendEvent returns after the handlers have run, so a test can
// read the reformatted text on its next line.
void leave(QWidget* field)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(field, &out);
}

// Copies the entries in list order, so one comparison checks their texts, their order and their
// number.
QStringList rows(const QComboBox* combo)
{
    QStringList list;
    for (int i = 0; i < combo->count(); ++i)
        list << combo->itemText(i);
    return list;
}

// Builds an answer for the queue. It runs later, when the prompt is up, so the lambda holds its
// own copy of typed.
DialogResponder::Answer quantity(const QString& typed)
{
    return DialogResponder::act(
        [typed](QDialog& dialog) {
            // The cast to a reference throws std::bad_cast for a different dialog, so the text
            // can't land in the wrong window.
            auto& prompt = dynamic_cast<QtyEntry&>(dialog);
            prompt.EditField1()->setText(typed);
            prompt.PushButton1()->click();
            return int(QDialog::Accepted);
        },
        "type a quantity");
}

// Fixture of six chart accounts and four General journal lines. Their order and near-duplicates
// carry the expectations: 101 begins 101-1, Supplies stands at 601 and 701, and Rent and rent
// differ in case alone. Keep those pairs when adding rows, or the tests for first and last matches
// lose their meaning.
class GenItemDialogTest : public test::WindowFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the lines below reach the books through m_window.
        WindowFixture::SetUp();
        QList<ChartRow>& chart = m_window->data().Chart.AccountChart.rows(test::booksKey());
        for (const auto& [number, title] :
             std::vector<std::pair<QString, QString>>{{"101", "Cash"},
                                                      {"101-1", "Petty Cash"},
                                                      {"110", "Receivables"},
                                                      {"401", "Sales"},
                                                      {"601", "Supplies"},
                                                      {"701", "Supplies"}})
            chart.append(ChartRow{number, title, false, QString()});
        for (const auto& [description, account, title] :
             std::vector<std::tuple<QString, QString, QString>>{{"Rent", "620", "Rent Expense"},
                                                                {"Rent Deposit", "140", "Deposits"},
                                                                {"Repairs", "630", "Repairs"},
                                                                {"rent", "625", "Office Rent"}}) {
            // Thirteen blank cells, of which three are filled. The description look-up is tested
            // on these three, so dates, references and amounts stay empty.
            QStringList cells(13);
            cells[Col::Description] = description;
            cells[Col::Acct] = account;
            cells[Col::Title] = title;
            m_window->data()
                .journal(JournalKind::General)
                .appendRow(test::booksKey(), JournalRow(cells));
        }
    }

    // Opens a fresh line dialog, runs body in it, then leaves it with Cancel
    // unless body ended it.  Further answers (the quantity prompt, messages)
    // follow the dialog's in the queue.
    void inLineDialog(const std::function<void(GenItem&)>& body,
                      std::initializer_list<DialogResponder::Answer> more = {})
    {
        // The answer is in place before the click below opens the dialog, because the body has to
        // run while that click is still being handled. The lambda may therefore capture by
        // reference: body and the responder outlive it.
        DialogResponder responder{DialogResponder::act(
            [&](QDialog& dialog) {
                auto& item = dynamic_cast<GenItem&>(dialog);
                body(item);
                // A line that Add accepted has closed the dialog already. One that Add refused
                // leaves it visible, and Cancel ends it here so that the click which opened it can
                // return.
                if (item.isVisible())
                    item.CancelButton()->click();
                return dialog.result();
            },
            "work in the line dialog")};
        responder.queue(more);
        m_window->generalForm();
        GenEntry::instance().BevelButton1()->click();
        // An answer still queued means that an expected prompt or message did not appear, so this
        // also checks that each one given in more was asked for.
        EXPECT_EQ(responder.pendingAnswers(), 0u);
        // The responder ends with this function, so its requests are copied out for the test to
        // read afterwards.
        m_requests = responder.requests();
    }

    // Requests met during the latest inLineDialog call; the next call overwrites them, so read
    // them before opening another line.
    std::vector<DialogResponder::Request> m_requests;
};

} // namespace

// Typing in one amount field empties the other at once, before either is left. The two-decimal
// form waits for the focus-out: 1234.5 becomes 1234.50 then, while an emptied field stays empty
// and does not turn into 0.00.
TEST_F(GenItemDialogTest, AmountsAreExclusiveAndTakeTheirFormWhenLeft)
{
    inLineDialog([](GenItem& item) {
        QTest::keyClicks(item.Credit(), "20");
        QTest::keyClicks(item.Debit(), "1234.5");
        EXPECT_EQ(item.Credit()->text(), "");
        leave(item.Debit());
        EXPECT_EQ(item.Debit()->text(), "1234.50");
        item.Debit()->clear();
        leave(item.Debit());
        EXPECT_EQ(item.Debit()->text(), "");
        QTest::keyClicks(item.Credit(), "7");
        EXPECT_EQ(item.Debit()->text(), "");
        leave(item.Credit());
        EXPECT_EQ(item.Credit()->text(), "7.00");
    });
}

// Setting account 401 fills the title from the chart, so after the first two entries the amount
// alone is missing and Add is still off. The first digit typed into the debit turns it on, without
// the field being left.
TEST_F(GenItemDialogTest, AddWaitsForDescriptionAccountTitleAndAnAmount)
{
    inLineDialog([](GenItem& item) {
        EXPECT_FALSE(item.AddButton()->isEnabled());
        item.Description()->setEditText("Fee");
        item.Account()->setEditText("401");
        EXPECT_EQ(item.TitleField()->text(), "Sales");
        EXPECT_FALSE(item.AddButton()->isEnabled());
        QTest::keyClicks(item.Debit(), "5");
        EXPECT_TRUE(item.AddButton()->isEnabled());
    });
}

// Mended: the quantity was written as a whole number, and a quantity of
// zero divided by zero.
TEST_F(GenItemDialogTest, OptionLeavingTheCreditAsksForAQuantity)
{
    // The queue holds one quantity for Alt+Tab, one for Alt+End, and an acknowledgement for the
    // message the second brings. For 2.5 the unit price is 10 / 2.5 = 4.00, and both numbers are
    // appended to the description while the credit keeps its full 10.00. The zero is refused, so
    // the description keeps the earlier quantity.
    inLineDialog(
        [](GenItem& item) {
            item.Description()->setEditText("Cloth");
            QTest::keyClicks(item.Credit(), "10");
            QTest::keyClick(item.Credit(), Qt::Key_Tab, Qt::AltModifier);
            leave(item.Credit());
            EXPECT_EQ(item.Description()->currentText(), "Cloth-2.5-4.00");
            EXPECT_EQ(item.Credit()->text(), "10.00");

            QTest::keyClick(item.Credit(), Qt::Key_End, Qt::AltModifier);
            leave(item.Credit());
            EXPECT_EQ(item.Description()->currentText(), "Cloth-2.5-4.00");
        },
        {quantity("2.5"), quantity("0"), DialogResponder::acknowledge()});
    ASSERT_FALSE(m_requests.empty());
    EXPECT_EQ(m_requests.back().text, "The quantity must be more than zero.");
}

// Alt counts in the credit field alone, and the credit asks for nothing without it. No quantity is
// queued here, and the unchanged description shows that none was attached.
TEST_F(GenItemDialogTest, LeavingTheCreditWithoutOptionOrTheDebitAsksNothing)
{
    inLineDialog([](GenItem& item) {
        item.Description()->setEditText("Cloth");
        QTest::keyClicks(item.Debit(), "10");
        QTest::keyClick(item.Debit(), Qt::Key_Tab, Qt::AltModifier);
        leave(item.Debit());
        QTest::keyClicks(item.Credit(), "10");
        QTest::keyClick(item.Credit(), Qt::Key_Tab);
        leave(item.Credit());
        EXPECT_EQ(item.Description()->currentText(), "Cloth");
    });
}

TEST_F(GenItemDialogTest, TypedAccountNumberShowsItsTitleAndTheTitlesBeneathIt)
{
    inLineDialog([](GenItem& item) {
        QLineEdit* account = item.Account()->lineEdit();
        // After the last digit the list starts with the typed text, followed by the titles of
        // accounts whose numbers begin with it. Refilling the list must leave the edit text alone,
        // or the next key would land in the wrong place.
        QTest::keyClicks(account, "110");
        EXPECT_EQ(item.TitleField()->text(), "Receivables");
        EXPECT_EQ(rows(item.Account()), QStringList({"110", "Receivables"}));
        EXPECT_EQ(item.Account()->currentText(), "110");

        account->clear();
        QTest::keyClicks(account, "101");
        EXPECT_EQ(item.TitleField()->text(), ""); // 101-1 follows 101
        EXPECT_EQ(rows(item.Account()), QStringList({"101", "Cash", "Petty Cash"}));

        // A marker title tells "left alone" from "blanked". No account begins with 5, so the
        // look-up has no say over the title, and clearing the account field must not touch it
        // either.
        item.setTitleText("kept");
        account->clear();
        QTest::keyClicks(account, "5");
        EXPECT_EQ(item.TitleField()->text(), "kept");
        EXPECT_EQ(rows(item.Account()), QStringList({"5"}));

        account->clear();
        // Text that is no number is compared with the titles, ignoring case. The whole word "cash"
        // finds Cash, and the field then shows its number, 101, in place of the word.
        QTest::keyClicks(account, "cash");
        EXPECT_EQ(item.Account()->currentText(), "101");
        EXPECT_EQ(item.TitleField()->text(), "Cash");
    });
}

TEST_F(GenItemDialogTest, ChosenTitleBringsTheLastAccountWithIt)
{
    inLineDialog([](GenItem& item) {
        QTest::keyClicks(item.Account()->lineEdit(), "6");
        // The assertion guards the selection of index 1 below. If it fails it leaves just this
        // lambda, so inLineDialog still cancels the dialog.
        ASSERT_EQ(rows(item.Account()), QStringList({"6", "Supplies"}));
        // Picking a title looks for the last account that bears it. Although 6 was typed, the
        // result is 701 and not 601, because 701 stands lower in the chart.
        item.Account()->setCurrentIndex(1);
        EXPECT_EQ(item.Account()->currentText(), "701");
        EXPECT_EQ(item.TitleField()->text(), "Supplies");
    });
}

// Completion takes the first title in chart order that begins with the typed letters: "s" gives
// Sales, "su" gives Supplies at 601. The cursor stays behind the typed part so that the next key
// replaces the proposed rest. Once "x" leaves no match, the proposed account goes too, while the
// capital S taken from the chart remains.
TEST_F(GenItemDialogTest, TitleCompletesFromTheChartAsItIsTyped)
{
    inLineDialog([](GenItem& item) {
        QLineEdit* title = item.TitleField();
        QTest::keyClicks(title, "s");
        EXPECT_EQ(title->text(), "Sales");
        EXPECT_EQ(title->cursorPosition(), 1);
        EXPECT_EQ(item.Account()->currentText(), "401");
        QTest::keyClicks(title, "u");
        EXPECT_EQ(title->text(), "Supplies");
        EXPECT_EQ(item.Account()->currentText(), "601");
        QTest::keyClicks(title, "x");
        EXPECT_EQ(title->text(), "Sux");
        EXPECT_EQ(item.Account()->currentText(), "");
    });
}

// After "s" the field reads Sales with one typed letter. If Backspace took off just the proposed
// "ales", an S would be left with account 401 still beside it; both fields have to end up empty.
TEST_F(GenItemDialogTest, BackspaceAfterTheFirstLetterClearsTitleAndAccount)
{
    inLineDialog([](GenItem& item) {
        QTest::keyClicks(item.TitleField(), "s");
        ASSERT_EQ(item.Account()->currentText(), "401");
        QTest::keyClick(item.TitleField(), Qt::Key_Backspace);
        EXPECT_EQ(item.TitleField()->text(), "");
        EXPECT_EQ(item.Account()->currentText(), "");
    });
}

TEST_F(GenItemDialogTest, TitleOfANewAccountIsTypedFreely)
{
    inLineDialog([](GenItem& item) {
        // 999 is not in the chart, so the title belongs to a new account. With completion at work,
        // the first "s" would have become Sales and put 401 in place of 999.
        item.Account()->setEditText("999");
        QTest::keyClicks(item.TitleField(), "sundry");
        EXPECT_EQ(item.TitleField()->text(), "sundry");
        EXPECT_EQ(item.Account()->currentText(), "999");
    });
}

TEST_F(GenItemDialogTest, DescriptionFollowsThePostedLines)
{
    inLineDialog([](GenItem& item) {
        // The four posted lines give three choices: "rent" repeats "Rent" apart from case, and the
        // upper spelling is the one listed.
        item.Description()->setEditText("r");
        EXPECT_EQ(item.Description()->currentText(), "R");
        EXPECT_EQ(rows(item.Description()), QStringList({"Rent", "Rent Deposit", "Repairs"}));

        item.Description()->setEditText("Rent");
        QTest::keyRelease(item.Description()->lineEdit(), Qt::Key_T);
        EXPECT_EQ(item.Account()->currentText(), "625"); // the bottom-most row
        EXPECT_EQ(item.TitleField()->text(), "Office Rent");

        // "Rent x" was not posted, so the account and title brought in by "Rent" are withdrawn and
        // can't be added under another description.
        QTest::keyClicks(item.Description()->lineEdit(), " x");
        EXPECT_EQ(item.Account()->currentText(), "");
        EXPECT_EQ(item.TitleField()->text(), "");
    });
}

TEST_F(GenItemDialogTest, TypedDescriptionCompletesAndBringsItsAccount)
{
    inLineDialog([](GenItem& item) {
        QTest::keyClicks(item.Description()->lineEdit(), "repairs");
        EXPECT_EQ(item.Description()->currentText(), "Repairs");
        EXPECT_EQ(item.Account()->currentText(), "630");
        EXPECT_EQ(item.TitleField()->text(), "Repairs");
    });
}

// Mended fault: a description set without a key release (a screen reader,
// a paste, a pick from the list) left the account and title as they were.
TEST_F(GenItemDialogTest, DescriptionBringsItsAccountWhicheverWayItIsEntered)
{
    inLineDialog([](GenItem& item) {
        // All routes share one dialog. The unposted text at the end of each round empties the
        // account and title, so a route that fails to trigger the look-up can't pass on values
        // left by the one before it.
        for (const test::Route route : test::kEveryRoute) {
            const std::string how = test::routeName(route);
            test::enterText(*item.Description()->lineEdit(), "Repairs", route);
            EXPECT_EQ(item.Account()->currentText(), "630") << how;
            EXPECT_EQ(item.TitleField()->text(), "Repairs") << how;
            test::enterText(*item.Description()->lineEdit(), "Nothing posted", route);
            EXPECT_EQ(item.Account()->currentText(), "") << how;
            EXPECT_EQ(item.TitleField()->text(), "") << how;
        }
    });
}

// A line started for a description and an account (a drop on the general
// entry) keeps that account, not the description's last posting.
TEST_F(GenItemDialogTest, LineStartedWithAnAccountKeepsIt)
{
    // Starts empty, so the check at the end also fails if no dialog opened. inLineDialog doesn't
    // serve here because it opens the dialog through the button, not through addLineFor.
    QString account;
    DialogResponder responder{DialogResponder::act(
        [&](QDialog& dialog) {
            auto& item = dynamic_cast<GenItem&>(dialog);
            account = item.Account()->currentText();
            item.CancelButton()->click();
            return dialog.result();
        },
        "read the started line")};
    m_window->generalForm();
    // The journal has Repairs on 630, so 620 can come from the second argument alone.
    GenEntry::instance().addLineFor("Repairs", "620");
    EXPECT_EQ(account, "620");
}

TEST_F(GenItemDialogTest, AddPutsANewAccountIntoTheChartAndKnownAccountsKeepTheChartsTitle)
{
    inLineDialog([](GenItem& item) {
        item.Description()->setEditText("Prepaid");
        item.Account()->setEditText("150");
        // The title is set after the account, because setting a known account brings in the
        // chart's title and would overwrite one set earlier.
        item.setTitleText("Prepaid Rent");
        item.Debit()->setText("100");
        item.AddButton()->click();
    });
    const QList<ChartRow>& chart = Chart::instance().accounts().rows();
    // Six accounts plus the new one. The assertion comes before the indexing below, and index 3
    // shows that 150 was put in by number, between 110 and 401, and not at the end.
    ASSERT_EQ(chart.size(), 7);
    EXPECT_EQ(chart[3].account, "150");
    EXPECT_EQ(chart[3].title, "Prepaid Rent");
    GenEntry& entry = GenEntry::instance();
    // The debit was set as "100" and its field was not left, so Add itself brings the amount to
    // two decimals.
    EXPECT_EQ(entry.line(0), (GeneralLine{"Prepaid", "150", "100.00", "", "Prepaid Rent"}));
    EXPECT_EQ(entry.Balance()->text(), "100.00");

    inLineDialog([](GenItem& item) {
        item.Description()->setEditText("Fee");
        item.Account()->setEditText("401");
        item.setTitleText("Revenue");
        item.Credit()->setText("40");
        item.AddButton()->click();
    });
    // "Revenue" gives way to the chart's title for 401, and the chart gains no row. "SALES", in
    // the next line, differs in case alone and is kept as typed. The balance runs across the three
    // lines: 100 - 40 = 60, then 60 - 60 = 0.
    EXPECT_EQ(entry.line(1).title, "Sales");
    EXPECT_EQ(Chart::instance().accounts().rows().size(), 7);
    EXPECT_EQ(entry.Balance()->text(), "60.00");

    inLineDialog([](GenItem& item) {
        item.Description()->setEditText("Fee");
        item.Account()->setEditText("401");
        item.setTitleText("SALES");
        item.Credit()->setText("60");
        item.AddButton()->click();
    });
    EXPECT_EQ(entry.line(2).title, "SALES");
    EXPECT_EQ(entry.Balance()->text(), "0.00");
}

// Mended: a debit that does not read was added as 0.00.
TEST_F(GenItemDialogTest, AddRefusesAnAmountThatDoesNotReadAndKeepsWhatWasTyped)
{
    inLineDialog(
        [](GenItem& item) {
            item.Description()->setEditText("Prepaid");
            item.Account()->setEditText("150");
            item.setTitleText("Prepaid Rent");
            QTest::keyClicks(item.Debit(), "1,234.5.6");
            leave(item.Debit());
            EXPECT_EQ(item.Debit()->text(), "1,234.5.6");
            // Add is on although the debit doesn't read, so the user gets a message naming the
            // field and the text. The dialog stays open with the entry in it, and the general
            // entry receives no line.
            item.AddButton()->click();
            EXPECT_TRUE(item.isVisible());
        },
        {DialogResponder::acknowledge()});
    ASSERT_FALSE(m_requests.empty());
    EXPECT_EQ(m_requests.back().text, unreadableAmountMessage("Debit", "1,234.5.6"));
    EXPECT_TRUE(GenEntry::instance().lines().isEmpty());
}
