// Posting from the Payroll Entry window offscreen: Enter appends the pay
// entry and its paycheck and readies the form, Replace rewrites the loaded
// entry's own rows, and Post Month fills the General Entry window.
#include "PayFormsFixture.h"

#include "core/Numbers.h"
#include "entry/GenEntry.h"
#include "payroll/MonthQuery.h"
#include "payroll/PayrollPosting.h"
#include "support/BooksDoor.h"
#include "support/PdfPrinting.h"
#include "support/TypedAmountCases.h"
#include "support/TypedDateCases.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace vostan;
using test::DialogResponder;
using test::dialogTexts;

namespace {

// Drives the Payroll Entry form as a user would and checks what reaches the payroll journal, the
// bank journal and the General Entry window. Most tests start from newEntry, which fills the form,
// or from addPayRow, which writes a journal row directly and so leaves no paycheck behind. A
// DialogResponder has to exist before the action that opens a dialog, because the action does not
// return until the dialog is answered. Refusals are checked on both sides: the message shown, and
// the journals left as they were.
const QString kAccruals = "210\t211\t212\t704\t109\t216\t702\t213\t214\t217";

// The base class sets up first, since the window and the chart are filled on top of it. The chart
// is reset to the single account 216, which gives the paycheck its title, Wages Payable.
class PayrollPostingWindow : public test::PayFormsFixture {
protected:
    void SetUp() override
    {
        PayFormsFixture::SetUp();
        window().PayExpAccts() = "701";
        window().PayAccruals() = kAccruals;
        Chart::instance().accounts().resetRows(test::booksKey(),
                                               {{"216", "Wages Payable", false, ""}});
    }
    // A new pay entry of 40 hours at 12.50, ready on the deductions page.
    PayEntry& newEntry(const QString& ref)
    {
        // The employee must be on record before the list action can load the rate of pay from it.
        addEmployee(employee("Dana"));
        window().payrollForm();
        PayEntry& w = *PayEntry::current();
        w.EmployeeList_Action("Dana");
        w.Ref()->setText(ref);
        w.PayDate()->setText("1/31/25");
        w.PayEnd()->setText("1/30/25");
        w.edit("Regular")->setText("40");
        // Setting a field's text does not move the focus, so the handler is called by hand; it
        // reformats the figure and works out the totals, here 40 hours at 12.50 for a gross of
        // 500.00.
        w.fieldLostFocus(w.edit("Regular"));
        w.edit("Federal")->setText("40");
        w.fieldLostFocus(w.edit("Federal"));
        // Enter is expected to be enabled from this page; after a posting the form goes back to
        // page 0 and Enter is disabled again.
        w.TabPanel1()->setCurrentIndex(1);
        return w;
    }
    void addPayRow(const QString& date, const QString& name, const QString& ref,
                   const QString& gross, const QString& net)
    {
        // The appended row is copied, changed and put back whole, so cells not named here keep
        // what addPayroll gave them.
        addPayroll(name, ref);
        PayrollRows& rows = window().data().PayJnl.rows(test::booksKey());
        QStringList row = rows.last();
        row[0] = date;
        row[4] = gross;
        row[11] = net;
        rows.replace(rows.size() - 1, row);
    }
};

} // namespace

TEST_F(PayrollPostingWindow, EnterAppendsTheEntryAndItsPaycheck)
{
    PayEntry& w = newEntry("1041");
    ASSERT_TRUE(w.EnterButton()->isEnabled());
    QTest::mouseClick(w.EnterButton(), Qt::LeftButton);
    ASSERT_EQ(window().data().PayJnl.size(), 1);
    const QStringList& row = window().data().PayJnl.first();
    EXPECT_EQ(row.mid(0, 5), (QStringList{"1/31/25", "Dana", "1041", "701", "500.00"}));
    EXPECT_EQ(row[5], "40.00");
    // The withholding calculation put 6.2 % and 1.45 % of 500.00 in FICA.
    EXPECT_EQ(row[6], "38.25");
    // Net pay is 500.00 less 40.00 of federal tax and 38.25 of FICA. The paycheck's debit in the
    // bank journal has to be this same 421.75.
    EXPECT_EQ(row[11], "421.75");
    EXPECT_EQ(row[13], "40.0");
    EXPECT_EQ(window().PayJnl()->model()->rowCount(), 1);
    ASSERT_EQ(bank().rowCount(), 1);
    EXPECT_EQ(bank().cell(0, Col::Description), "Dana");
    EXPECT_EQ(bank().cell(0, Col::Debit), "421.75");
    EXPECT_EQ(bank().cell(0, Col::Jnl), "Bank");
    EXPECT_EQ(bank().cell(0, Col::Title), "Wages Payable");
    EXPECT_FALSE(bank().row(0).mark());
    EXPECT_TRUE(window().ContentsChanged());
    // Ready for the next employee of the run.
    EXPECT_EQ(w.Ref()->text(), "1042");
    EXPECT_EQ(w.Employee()->text(), "");
    EXPECT_EQ(w.edit("Regular")->text(), "");
    // The two dates stay because the next employee of the run is paid for the same period, while
    // the name and the hours are cleared so that they cannot be posted twice.
    EXPECT_EQ(w.PayDate()->text(), "1/31/25");
    EXPECT_EQ(w.PayEnd()->text(), "1/30/25");
    EXPECT_EQ(w.TabPanel1()->currentIndex(), 0);
    EXPECT_FALSE(w.EnterButton()->isEnabled());
}

TEST_F(PayrollPostingWindow, EnterRefusesAnIncompleteOrDuplicateEntry)
{
    addPayRow("1/15/25", "Ann", "A12", "100", "90");
    // The reference differs from Ann's A12 in letter case alone and still counts as a duplicate,
    // though the employee and the date are different.
    PayEntry& w = newEntry("a12");
    {
        DialogResponder responder{DialogResponder::pressButton("OK")};
        w.EnterButton_Action();
        EXPECT_EQ(dialogTexts(responder),
                  (QStringList{"This entry is not complete.",
                               "This transaction is already in the payroll journal."}));
    }
    // A free reference comes first; with the duplicate still in place, that refusal could hide the
    // one for the date.
    w.Ref()->setText("1050");
    w.PayDate()->setText("someday");
    {
        DialogResponder responder{DialogResponder::pressButton("OK")};
        w.EnterButton_Action();
        EXPECT_EQ(dialogTexts(responder).value(1), PayPostMessage::badDate());
    }
    // The one row is Ann's from the start of the test, and the form keeps Dana so that the entry
    // can be corrected.
    EXPECT_EQ(window().data().PayJnl.size(), 1);
    EXPECT_EQ(bank().rowCount(), 0);
    EXPECT_EQ(w.Employee()->text(), "Dana");
}

// Mended fault: hours or an amount typed as something that is no figure
// were entered as their leading number or as 0.00, with no message.
TEST_F(PayrollPostingWindow, EnterRefusesFiguresThatDoNotRead)
{
    PayEntry& w = newEntry("1041");
    const struct {
        const char* field;
        const char* caption;
    } fields[] = {{"Regular", "Regular hours"},
                  {"Bonus", "Bonus"},
                  {"OtherPay1", "Other Pay"},
                  {"ExemptPay", "Exempt Pay"},
                  {"Federal", "Federal Withholding"},
                  {"State", "State Withholding"},
                  {"EIC", "Advanced Earned Income Credit"}};
    for (const auto& f : fields) {
        // Each field gets its good value back before the next one is tried, so one figure at a
        // time is wrong and the caption in the message can be told for certain.
        const QString before = w.edit(f.field)->text();
        for (const QString& junk : test::unreadableAmounts()) {
            SCOPED_TRACE(std::string(f.field) + " " + junk.toStdString());
            w.edit(f.field)->setText(junk);
            w.fieldLostFocus(w.edit(f.field));
            // Leaving the field must not turn the text into 0.00 or cut it to its leading digits,
            // or Enter would have nothing left to refuse.
            EXPECT_EQ(w.edit(f.field)->text(), junk) << "kept as typed";
            // A new responder for each attempt, so the texts compared are those of this attempt
            // alone.
            DialogResponder responder{DialogResponder::pressButton("OK")};
            w.EnterButton_Action();
            EXPECT_EQ(dialogTexts(responder),
                      (QStringList{"This entry is not complete.",
                                   unreadableAmountMessage(f.caption, junk)}));
        }
        w.edit(f.field)->setText(before);
        w.fieldLostFocus(w.edit(f.field));
    }
    EXPECT_EQ(window().data().PayJnl.size(), 0) << "nothing is entered";
    EXPECT_EQ(bank().rowCount(), 0);
    for (const test::ReadableAmount& amount : test::readableAmounts()) {
        w.edit("Bonus")->setText(amount.typed);
        w.fieldLostFocus(w.edit("Bonus"));
        // A figure that reads is rewritten in its standard form as soon as the field loses the
        // focus.
        EXPECT_EQ(w.edit("Bonus")->text(), amount.shown);
    }
    // Mended: a figure still being typed when Enter is pressed was entered
    // as typed, outside the totals.
    w.edit("Bonus")->setFocus();
    w.edit("Bonus")->setText("1,234.50");
    // No focus handler is called for this text, so Enter itself has to take the figure in: 500.00
    // of regular pay and 1,234.50 of bonus make 1734.50.
    w.EnterButton_Action();
    ASSERT_EQ(window().data().PayJnl.size(), 1);
    EXPECT_EQ(window().data().PayJnl.first().value(4), "1734.50");
}

// Mended: hours, sales or a rate below zero posted a negative paycheck, and
// a thousand million hours a gross of 27,350,000,000.00, without a word.
TEST_F(PayrollPostingWindow, EnterRefusesPayThatCannotBeAPaycheck)
{
    PayEntry& w = newEntry("1041");
    // The first three cases fail on the typed figure and the last two on a result. 1,000,000,000
    // hours at 12.50 come to 12,500,000,000.00, above the largest paycheck, and 600 of federal tax
    // alone takes more than the 500.00 earned. The messages are compared by their beginning, which
    // leaves the computed net pay open.
    const struct {
        const char* field;
        const char* typed;
        const char* refusal; // the message begins so
    } cases[] = {
        {"Regular", "-40", "The Regular hours \"-40"},
        {"Overtime", "-2", "The Overtime hours \"-2"},
        {"Sales", "-5000", "The Sales \"-5000"},
        {"Regular", "1000000000",
         "The Total Pay \"12500000000.00\" is larger than a paycheck can "
         "be (999,999,999.99)."},
        {"Federal", "600", "The Net Pay \"-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        const QString before = w.edit(c.field)->text();
        w.edit(c.field)->setText(c.typed);
        w.fieldLostFocus(w.edit(c.field));
        {
            DialogResponder responder{DialogResponder::pressButton("OK")};
            w.EnterButton_Action();
            const QStringList texts = dialogTexts(responder);
            // The texts are read by index below, so their number must be certain first.
            ASSERT_EQ(texts.size(), 2);
            EXPECT_EQ(texts[0], "This entry is not complete.");
            EXPECT_TRUE(texts[1].startsWith(c.refusal)) << texts[1].toStdString();
        }
        EXPECT_EQ(window().data().PayJnl.size(), 0) << "nothing is posted";
        EXPECT_EQ(bank().rowCount(), 0);
        w.edit(c.field)->setText(before);
        w.fieldLostFocus(w.edit(c.field));
    }
    // The employee's rate counts with the hours it multiplies.
    addEmployee(employee("Lee", "-18.50"));
    // Loading Lee brings in the rate of -18.50 while the hours typed next are sound, so the
    // refusal can only concern the rate.
    w.EmployeeList_Action("Lee");
    w.edit("Regular")->setText("40");
    w.fieldLostFocus(w.edit("Regular"));
    {
        DialogResponder responder{DialogResponder::pressButton("OK")};
        w.EnterButton_Action();
        EXPECT_EQ(dialogTexts(responder).value(1), "The Rate of Pay \"-18.50\" is below zero.");
    }
    EXPECT_EQ(window().data().PayJnl.size(), 0);
    // A sound entry posts as before.
    w.EmployeeList_Action("Dana");
    // The hours are entered again after the change of employee, so that the gross is worked out
    // from Dana's 12.50: 40 hours, 500.00.
    w.edit("Regular")->setText("40");
    w.fieldLostFocus(w.edit("Regular"));
    w.EnterButton_Action();
    ASSERT_EQ(window().data().PayJnl.size(), 1);
    EXPECT_EQ(window().data().PayJnl.first().value(4), "500.00");
}

// Mended fault: Replace rewrote the last rows that merely carried the
// loaded reference, another entry's too, and took a reference already in
// use without a word.
TEST_F(PayrollPostingWindow, ReplaceRewritesTheLoadedEntrysOwnRows)
{
    addEmployee(employee("Dana"));
    // Row 0 is the entry to be replaced. Its reference is shared by its own paycheck and by the
    // check to Acme, and 1102 is taken by Ann's row.
    addPayRow("1/31/25", "Dana", "1101", "500.00", "460.00");
    // The entry's 40 hours at 12.50 make its gross, as a posted one's do.
    window().data().PayJnl.rows(test::booksKey()).setCell(0, 13, "40.0");
    window().data().PayJnl.rows(test::booksKey()).setCell(0, 14, "500.00");
    addBank("Dana", "1101", "Bank");
    addBank("Acme", "1101", "Bank"); // a vendor check with the same number
    addPayRow("1/31/25", "Ann", "1102", "300.00", "280.00");
    window().selectJournal(QStringLiteral("PayJnl"));
    window().PayJnl()->selectRow(0);
    window().editPayrollEntry();
    PayEntry& w = *PayEntry::current();
    // Keeping 1101 would be no duplicate, as the entry is not compared with itself; 1102 belongs
    // to Ann and is refused, with row 0 left unchanged.
    w.Ref()->setText("1102");
    {
        DialogResponder responder{DialogResponder::pressButton("OK")};
        w.EnterButton_Action();
        EXPECT_EQ(dialogTexts(responder).value(1),
                  "This transaction is already in the payroll journal.");
    }
    EXPECT_EQ(window().data().PayJnl[0][2], "1101");
    w.Ref()->setText("1201");
    w.edit("State")->setText("10");
    w.fieldLostFocus(w.edit("State"));
    w.EnterButton_Action();
    EXPECT_EQ(window().data().PayJnl[0][2], "1201");
    EXPECT_EQ(window().data().PayJnl[0][7], "10.00");
    EXPECT_EQ(window().data().PayJnl[1][2], "1102");
    EXPECT_EQ(bank().cell(0, Col::Ref), "1201");
    // Compared with the journal's own net pay and not with a fixed figure, because the totals are
    // worked out anew when the state tax changes; what matters is that paycheck and entry agree.
    EXPECT_EQ(bank().cell(0, Col::Debit), window().data().PayJnl[0][11]);
    EXPECT_EQ(bank().cell(1, Col::Description), "Acme");
    // Sharing the old reference is not enough to be rewritten: the check to Acme keeps 1101.
    EXPECT_EQ(bank().cell(1, Col::Ref), "1101");
    // A successful Replace closes the form, whereas Enter keeps it open for the next employee.
    EXPECT_EQ(PayEntry::current(), nullptr);
}

TEST_F(PayrollPostingWindow, ReplaceReportsWhenTheEntryIsGone)
{
    addEmployee(employee("Dana"));
    addPayRow("1/31/25", "Dana", "1101", "500.00", "460.00");
    window().selectJournal(QStringLiteral("PayJnl"));
    window().PayJnl()->selectRow(0);
    window().editPayrollEntry();
    // The rows go while the form still holds the loaded entry, so Replace finds nothing to write
    // to. It must neither append the entry as new nor mark the books as changed, and the form
    // stays open with what was typed.
    window().data().PayJnl.rows(test::booksKey()).clear();
    PayEntry& w = *PayEntry::current();
    DialogResponder responder{DialogResponder::pressButton("OK")};
    w.EnterButton_Action();
    EXPECT_EQ(dialogTexts(responder).value(0),
              "This pay entry is no longer in the payroll journal.");
    EXPECT_FALSE(window().ContentsChanged());
    EXPECT_NE(PayEntry::current(), nullptr);
}

TEST_F(PayrollPostingWindow, PostMonthFillsABalancedGeneralEntry)
{
    // The chosen year decides which June is posted, so the result does not depend on the day the
    // test runs.
    window().selectedYear() = 2025;
    addPayRow("6/30/25", "Dana", "1", "1000", "923.50");
    // Cell 6 takes the FICA withheld. 76.50 and the net of 923.50 make up the gross of 1000,
    // without which the entry could not balance.
    window()
        .data()
        .PayJnl.rows(test::booksKey())
        .setCell(window().data().PayJnl.size() - 1, 6, "76.50");
    // This runs while the month dialog is open. The cast is unchecked and relies on that dialog
    // being the next one shown; the click on OK closes it and lets monthEntry go on.
    DialogResponder responder{DialogResponder::act(
        [](QDialog& dialog) {
            auto& month = static_cast<MonthQuery&>(dialog);
            month.PopupMenu1()->setCurrentText("June");
            month.OKButton()->click();
            return 0;
        },
        "June")};
    PayEntry::instance().monthEntry();
    EXPECT_EQ(MonthQuery::isOpen(), false);
    GenEntry* general = GenEntry::current();
    ASSERT_NE(general, nullptr);
    // The entry is dated on the last day of the month, and its reference is the month's number.
    EXPECT_EQ(general->DateField()->text(), "6/30/25");
    EXPECT_EQ(general->Reference()->text(), "6");
    EXPECT_EQ(general->Journal()->text(), "Payroll");
    ASSERT_EQ(general->lines().size(), 9);
    EXPECT_EQ(general->lines()[5].description, "Payroll Taxes");
    // 76.50 of FICA and Medicare, 6.00 of FUTA and 27.00 of SUTA.
    EXPECT_EQ(general->lines()[5].debit, "109.50");
    EXPECT_EQ(general->Balance()->text(), "0.00");
    EXPECT_TRUE(general->PostButton()->isEnabled());
}

TEST_F(PayrollPostingWindow, PostMonthRefusesAnEmptyJournalAndAnOpenEntry)
{
    {
        DialogResponder responder{DialogResponder::pressButton("OK")};
        PayEntry::instance().monthEntry();
        EXPECT_EQ(dialogTexts(responder).value(0), "No payroll has been added to this file.");
    }
    // With no payroll the refusal comes before a General Entry window is made.
    EXPECT_EQ(GenEntry::current(), nullptr);
    addPayRow("6/30/25", "Dana", "1", "1000", "1000");
    GenEntry& open = GenEntry::instance();
    // One line is enough for the window to count as in use. Post Month must leave it alone, so the
    // count is still one at the end.
    open.appendLine(GeneralLine{"Rent", "620", "100.00", "", ""});
    DialogResponder responder{DialogResponder::pressButton("Entry"),
                              DialogResponder::pressButton("OK")};
    PayEntry::instance().monthEntry();
    EXPECT_EQ(dialogTexts(responder).value(0), "The General Entry window holds another entry.");
    EXPECT_EQ(open.lines().size(), 1);
}

TEST_F(PayrollPostingWindow, PrintPrintsThePayAdviceOfTheForm)
{
    PayEntry& w = newEntry("1041");
    // Has to be in place before the print action, so that the output is caught as a PDF whose text
    // can be read.
    test::PdfPrinting printing;
    w.PrintButton_Action();
    ASSERT_FALSE(printing.lastPdf().isEmpty());
    const QString advice = test::pdfText(printing.lastPdf());
    EXPECT_TRUE(advice.contains("Dana"));
    EXPECT_TRUE(advice.contains("Regular Earnings:"));
    EXPECT_TRUE(advice.contains("500.00"));
    // Printing leaves the form and the journals as they were.
    EXPECT_EQ(w.Employee()->text(), "Dana");
    // The entry was never posted, and printing its advice must not post it.
    EXPECT_TRUE(window().data().PayJnl.isEmpty());
}

// The pay date and the period's end typed in each locale: each reads as one
// day, and the payroll journal and the paycheck show it as a reopened
// ledger shows its dates, or Enter is refused saying which date, and
// nothing is written.
TEST_F(PayrollPostingWindow, EnterReadsTheTypedDatesAsOneDayOrRefusesThem)
{
    PayEntry& w = newEntry("1041");
    for (const test::LocaleDates& locale : test::typedDatesByLocale()) {
        const test::PinnedLocale pinned(locale.locale);
        for (const test::TypedDate& c : locale.cases) {
            for (const bool payDate : {true, false}) {
                SCOPED_TRACE((locale.locale.name() + " \"" + c.typed + "\" " +
                              (payDate ? "pay date" : "period end"))
                                 .toStdString());
                // Each round starts from empty journals: exactly one row is expected after a good
                // date, and a row left over with reference 1041 would be refused as a duplicate.
                window().data().PayJnl.rows(test::booksKey()).clear();
                bank().clear(test::booksKey());
                // The other date is valid and written in the pinned locale's own form, so a
                // refusal can only come from the date under test.
                const QString other = shownDate(QDate(2026, 12, 18));
                // Filled in anew each round, because a posting clears the employee and the hours
                // and moves the reference on to 1042.
                w.Ref()->setText("1041");
                w.EmployeeList_Action("Dana");
                w.PayDate()->setText(payDate ? c.typed : other);
                w.PayEnd()->setText(payDate ? other : c.typed);
                w.edit("Regular")->setText("40");
                w.fieldLostFocus(w.edit("Regular"));
                w.TabPanel1()->setCurrentIndex(1);
                // An answer is queued only for a date that names no day. For a good date the
                // responder has none, and its empty list of requests shows that no dialog
                // appeared.
                DialogResponder responder;
                if (!c.day.isValid())
                    responder.queue(DialogResponder::pressButton("OK"));
                w.EnterButton_Action();
                EXPECT_EQ(responder.pendingAnswers(), 0u);
                if (!c.day.isValid()) {
                    ASSERT_FALSE(responder.requests().empty());
                    // An empty date is refused as well, but its message is not compared here.
                    if (!c.typed.isEmpty()) {
                        EXPECT_EQ(dialogTexts(responder).value(1),
                                  payDate ? PayPostMessage::badDate()
                                          : PayPostMessage::badPayEnd());
                    }
                    EXPECT_TRUE(window().data().PayJnl.isEmpty());
                    EXPECT_EQ(bank().rowCount(), 0);
                    continue;
                }
                EXPECT_TRUE(responder.requests().empty());
                ASSERT_EQ(window().data().PayJnl.size(), 1);
                // The cell holds the day as the locale shows it, which need not be the text that
                // was typed.
                EXPECT_EQ(window().data().PayJnl.first().value(0),
                          shownDate(payDate ? c.day : QDate(2026, 12, 18)));
                EXPECT_EQ(window().data().PayJnl.first().value(12),
                          shownDate(payDate ? QDate(2026, 12, 18) : c.day));
                ASSERT_EQ(bank().rowCount(), 1);
                EXPECT_EQ(bank().cell(0, Col::Date), window().data().PayJnl.first().value(0));
            }
        }
    }
    w.Posted = true;
}
