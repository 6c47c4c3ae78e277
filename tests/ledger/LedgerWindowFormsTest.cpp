// The main window's entry-form openers: the numbers they propose and the
// checks the item forms pass before they open.
#include "ledger/LedgerWindow.h"

#include "accounts/Chart.h"
#include "app/App.h"
#include "core/Dates.h"
#include "core/Text.h"
#include "entry/EntryReferences.h"
#include "entry/EntryWindow.h"
#include "entry/Folio.h"
#include "entry/GenEntry.h"
#include "entry/Invoice.h"
#include "entry/PurchAccts.h"
#include "entry/Purchase.h"
#include "entry/Receipts.h"
#include "ledger/FormOpening.h"
#include "ledger/JnlBox.h"
#include "ledger/PayrollList.h"
#include "sales/InvAccts.h"
#include "support/BooksDoor.h"
#include "support/DialogResponder.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace vostan;
using test::DialogResponder;

namespace {

// These tests open the main window's entry forms and check the number, date and changed mark each
// form starts with. A test puts rows straight into a journal with fill, calls an opener such as
// cashForm, and reads the form back through its static current() or instance(). Dialogs raised on
// the way are answered by a DialogResponder, which has to exist before the opener is called. The
// item forms also need a ledger with a file, which saved() supplies, and an accounts record in
// InvoiceAccts or PurchaseAccts. The fixture closes the forms after each test, because current()
// would otherwise carry them into the next one.
JournalRow row(const QString& ref, const QString& journalWord = QStringLiteral("Bank"))
{
    return JournalRow({"1/5/25", "Acme", ref, "601", "12.50", "", journalWord, "Supplies"});
}

void fill(JournalModel& journal, const QStringList& refs)
{
    // Clearing first makes fill a replacement, so one journal can serve several cases in turn. The
    // refs become rows from top to bottom, all with the journal word "Bank"; a test that needs
    // another word has to append its rows itself.
    journal.clear(test::booksKey());
    for (const QString& ref : refs)
        journal.appendRow(test::booksKey(), row(ref));
}

QString today()
{
    return shortDate(QDate::currentDate());
}

// Answers an accounts window by typing a record and pressing OK.
DialogResponder::Answer confirmAccounts(const QString& record)
{
    // The record is captured by value because the answer runs later, when the accounts window
    // opens, and the caller's string may be gone by then.
    return DialogResponder::act(
        [record](QDialog& dialog) {
            // One answer serves both accounts windows. The pointer cast gives null when the dialog
            // is not InvAccts and the code moves on; the reference cast further down throws
            // std::bad_cast if it is not PurchAccts either, so an unexpected dialog cannot pass
            // unnoticed.
            if (auto* invoiceAccounts = dynamic_cast<InvAccts*>(&dialog)) {
                // Fields count from 1: with "101\t120\t410\t690\t420\t220\t6", account 1 gets 101
                // and account 2 gets 120, while field 7, the 6, goes to the rate. Fields 8 and 9
                // of an invoice record are not typed in.
                for (int n = 1; n <= kInvoiceAccountCount; ++n)
                    invoiceAccounts->accountField(n)->setText(field(record, n, kTab));
                invoiceAccounts->Rate()->setText(field(record, 7, kTab));
                invoiceAccounts->OKButton()->click();
                return 1;
            }
            auto& window = dynamic_cast<PurchAccts&>(dialog);
            for (int n = 1; n <= PurchAccts::kAccounts; ++n)
                window.accountField(n)->setText(field(record, n, kTab));
            window.Rate()->setText(field(record, 7, kTab));
            window.OKButton()->click();
            return 1;
        },
        "confirm accounts");
}

template <class W> void closeForm()
{
    // current() is null when no such form is open, and then nothing happens. The changed mark is
    // cleared before close() so that the form has no reason to ask about unsaved entries and hold
    // up the teardown.
    if (W* form = W::current()) {
        form->setContentsChanged(false);
        form->close();
    }
}

// The bank entry window asks nothing when it closes.
template <> void closeForm<EntryWindow>()
{
    if (EntryWindow* form = EntryWindow::current())
        form->close();
}

class LedgerWindowFormsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The App has to exist before the first call to LedgerWindow::instance(), which builds the
        // main window.
        m_app = std::make_unique<App>();
        m_window = &LedgerWindow::instance();
        // The stub writes nothing and reports success, so a save started by an opener goes through
        // without touching the disk.
        LedgerWindow::setLedgerWriter([](LedgerWindow&, const QString&) { return true; });
    }

    void TearDown() override
    {
        // The forms go before the main window, since a form with unsaved changes can refuse to
        // close and thereby stop the main window from closing.
        closeForm<EntryWindow>();
        closeForm<GenEntry>();
        closeForm<Invoice>();
        closeForm<Receipts>();
        closeForm<Purchase>();
        closeForm<Folio>();
        // The window is looked up again instead of using m_window, because a test may already have
        // closed it.
        if (LedgerWindow* window = LedgerWindow::current()) {
            window->setContentsChanged(false);
            window->close();
        }
        if (Chart* chart = Chart::current())
            chart->close();
        LedgerWindow::setLedgerWriter({});
        // Closed windows are only queued for deletion. Sending these events now destroys them
        // while the App still exists; after the reset below they would outlive it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_app.reset();
    }

    // A ledger that has its file.
    void saved() { m_window->Document() = m_folder.path("Books.ldg"); }

    std::unique_ptr<App> m_app;
    LedgerWindow* m_window = nullptr;
    test::TempFolder m_folder;
};

} // namespace

TEST(LedgerWindowFormsNumbers, NextCheckNumberFollowsTheHighestNumberedRow)
{
    struct Case {
        QStringList refs; // top to bottom
        QString expected;
    };
    // Only leading digits count: "105A" gives 105 and proposes 106, "1e308" gives 1 and proposes
    // 2, "0x7FFF" gives 0. Nine digits are the longest number accepted, so 999999999 proposes
    // 1000000000 while a row holding 1000000000 is passed over. Leading zeros do not add to that
    // length. When no row gives a usable number the result is empty, not "1".
    const std::vector<Case> cases{
        {{}, ""},
        {{"Dep", "ATM", "POS", "Bnk", ""}, ""},
        // The highest number decides, not the bottom row's: "304" would be
        // proposed although 310 was used.
        {{"310", "303", "Dep"}, "311"},
        {{"105A"}, "106"},
        {{"12.9"}, "13"},
        {{"-3"}, ""},
        {{"400", "-3", "X12"}, "401"},
        // Mended: a reference that is a number only in form ("1e308", read
        // by the plain conversion) made the next check 9000000000000000.
        // Only digits count, and a number too long for its field not at all.
        {{"310", "1e308"}, "311"},
        {{"1e308"}, "2"},
        {{"310", "1.5e12", "0x7FFF"}, "311"},
        {{"999999999"}, "1000000000"},
        {{"310", "1000000000", "99999999999999999999"}, "311"},
        {{"000000000001041"}, "1042"},
    };
    JournalModel cash(JournalKind::Cash);
    for (const auto& c : cases) {
        fill(cash, c.refs);
        EXPECT_EQ(nextCheckNumber(cash), c.expected) << c.refs.join(',').toStdString();
    }
}

TEST(LedgerWindowFormsNumbers, FormsNumberFromTheirJournals)
{
    JournalModel sales(JournalKind::Sales);
    // Unlike the check number, a form number starts at "1" when the journal is empty or holds
    // nothing usable, as with "INV7" and "-4" below.
    EXPECT_EQ(nextReferenceNumber(sales), "1");
    // The highest number decides, not the bottom row's: "1039" was used.
    fill(sales, {"1040", "1038"});
    EXPECT_EQ(nextReferenceNumber(sales), "1041");
    fill(sales, {"INV7"});
    EXPECT_EQ(nextReferenceNumber(sales), "1");
    fill(sales, {"-4"});
    EXPECT_EQ(nextReferenceNumber(sales), "1");
    fill(sales, {"12.8", "Void"});
    EXPECT_EQ(nextReferenceNumber(sales), "13");

    JournalModel retail(JournalKind::Retail);
    EXPECT_EQ(nextCashSheetNumber(retail), "1");
    retail.appendRow(test::booksKey(), row("17", "Cash"));
    retail.appendRow(test::booksKey(), row("30", "Sales"));
    retail.appendRow(test::booksKey(), row("18", "CASH"));
    retail.appendRow(test::booksKey(), row("40", "General"));
    // Only rows with the journal word "Cash", in upper or lower case, are sheets. Of 17, 30, 18
    // and 40 that leaves 17 and 18, so the next is 19 although the journal holds a 40.
    EXPECT_EQ(nextCashSheetNumber(retail), "19");
    retail.appendRow(test::booksKey(), row("12", "Cash")); // a late sheet of an old number
    EXPECT_EQ(nextCashSheetNumber(retail), "19");
}

TEST_F(LedgerWindowFormsTest, BankFormLeavesReplaceModeAndProposesTheNextCheck)
{
    fill(m_window->data().journal(JournalKind::Cash), {"310", "303", "Dep"});
    // The form is made before the opener runs, so the test sees what cashForm does to a form
    // already open. This window fills in today's date by itself when created, which the general
    // entry does not.
    EntryWindow& form = EntryWindow::instance();
    EXPECT_EQ(form.DateField()->text(), today());
    form.DateField()->setText("1/5/25");
    form.EnterButton()->setText("Replace");
    form.DeleteButton()->setEnabled(true);

    m_window->cashForm();
    EXPECT_EQ(form.RefField()->text(), "311");
    EXPECT_EQ(form.EnterButton()->text(), "Enter");
    EXPECT_FALSE(form.DeleteButton()->isEnabled());
    EXPECT_EQ(form.DateField()->text(), "1/5/25"); // an open form keeps its date
    EXPECT_TRUE(form.isVisible());

    fill(m_window->data().journal(JournalKind::Cash), {"Dep"});
    m_window->cashForm();
    // With no numbered row left the field is emptied; the 311 proposed before must not stay
    // behind.
    EXPECT_EQ(form.RefField()->text(), "");
}

TEST_F(LedgerWindowFormsTest, GeneralFormGetsTodayAndForgetsItsChangedMark)
{
    GenEntry& form = GenEntry::instance();
    EXPECT_EQ(form.DateField()->text(), ""); // a new entry has no date
    form.DateField()->setText("1/1/24");
    form.Reference()->setText("J12");
    // The mark is set on purpose so that the opener has something to clear. It replaces the date
    // 1/1/24 but leaves J12, so only part of an open general entry is renewed.
    form.setContentsChanged(true);
    m_window->generalForm();
    EXPECT_EQ(form.DateField()->text(), today());
    EXPECT_EQ(form.Reference()->text(), "J12");
    EXPECT_FALSE(form.ContentsChanged());
    EXPECT_TRUE(form.isVisible());
}

TEST_F(LedgerWindowFormsTest, NeverSavedLedgerAsksForAFileBeforeAnInvoice)
{
    DialogResponder responder{DialogResponder::cancelFileChooser()};
    // The accounts are filled in beforehand, so the file chooser is the only dialog that can
    // appear. Cancelling it must leave no invoice window at all, not merely a hidden one.
    m_window->InvoiceAccts() = "101\t120\t410\t690\t420\t220\t6\t\t";
    m_window->invoiceForm();
    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_EQ(responder.last().kind, DialogResponder::Kind::SaveFile);
    EXPECT_TRUE(responder.last().folder.endsWith("untitled.ldg"));
    EXPECT_EQ(Invoice::current(), nullptr);

    // Saved this time: the invoice opens numbered after the last Sales row.
    fill(m_window->data().journal(JournalKind::Sales), {"1040"});
    responder.queue(DialogResponder::chooseFile(m_folder.path("Books.ldg")));
    m_window->invoiceForm();
    ASSERT_NE(Invoice::current(), nullptr);
    EXPECT_EQ(Invoice::current()->Reference()->text(), "1041");
    EXPECT_EQ(Invoice::current()->DateField()->text(), today());
    EXPECT_FALSE(Invoice::current()->ContentsChanged());
}

TEST_F(LedgerWindowFormsTest, ItemFormsAskForTheirAccountsFirst)
{
    saved();
    struct Case {
        const char* what;
        bool (LedgerWindow::*opener)();
        const char* accountsWindow;
        // The form and the stored record are functions because both are read after the opener has
        // run; a pointer taken when the table is built would still be null.
        std::function<QWidget*()> form;
        std::function<QString&()> stored;
        QString expected;
    };
    const QString invoiceRecord = "101\t120\t410\t690\t420\t220\t6\tVAToff\tnoFolioDates";
    // Accounts payable and the purchase accounts differ from the invoice
    // accounts the earlier cases put into the chart.
    const QString purchaseRecord = "101\t210\t510\t690\t520\t220\t6";
    const auto invoiceAccts = [this]() -> QString& { return m_window->InvoiceAccts(); };
    const std::vector<Case> cases{
        {"invoice", &LedgerWindow::invoiceForm, "InvAccts", [] { return Invoice::current(); },
         invoiceAccts, invoiceRecord},
        {"folio", &LedgerWindow::folioForm, "InvAccts", [] { return Folio::current(); },
         invoiceAccts, invoiceRecord},
        {"purchase", &LedgerWindow::purchaseForm, "PurchAccts", [] { return Purchase::current(); },
         [this]() -> QString& { return m_window->PurchaseAccts(); }, purchaseRecord},
    };
    for (const auto& c : cases) {
        // Both records are emptied and the changed mark removed for each case. Otherwise accounts
        // confirmed in an earlier case would suppress the question, and the mark tested below
        // could be left over from before.
        m_window->InvoiceAccts().clear();
        m_window->PurchaseAccts().clear();
        m_window->setContentsChanged(false);
        DialogResponder responder{confirmAccounts(c.expected)};
        // Refused: the opener says so to the lists that prefill its form.
        EXPECT_FALSE((m_window->*c.opener)()) << c.what;
        ASSERT_EQ(responder.requests().size(), 1u) << c.what;
        EXPECT_EQ(responder.last().objectName, c.accountsWindow) << c.what;
        // The accounts are kept and the ledger marked changed, yet the form
        // does not open from the opener.
        EXPECT_EQ(c.form(), nullptr) << c.what;
        EXPECT_TRUE(m_window->ContentsChanged()) << c.what;
        EXPECT_EQ(c.stored(), c.expected) << c.what;
    }
}

TEST_F(LedgerWindowFormsTest, CashSheetOpensRightAfterItsAccountsAreConfirmed)
{
    saved();
    {
        // Cancelling leaves InvoiceAccts empty, so the second call below has to ask again. This
        // time receiptsForm goes on to open the sheet in the same call.
        DialogResponder responder{DialogResponder::pressButton("Cancel")};
        m_window->receiptsForm();
        EXPECT_EQ(Receipts::current(), nullptr);
        EXPECT_TRUE(m_window->InvoiceAccts().isEmpty());
    }
    DialogResponder responder{confirmAccounts("101\t120\t410\t690\t420\t220\t6\t\t")};
    m_window->receiptsForm();
    ASSERT_NE(Receipts::current(), nullptr);
    Receipts& sheet = *Receipts::current();
    EXPECT_EQ(sheet.DateField()->text(), today());
    EXPECT_FALSE(sheet.ContentsChanged());

    // A sheet already open keeps its date.
    sheet.DateField()->setText("3/2/25");
    m_window->receiptsForm();
    EXPECT_EQ(sheet.DateField()->text(), "3/2/25");
    EXPECT_FALSE(sheet.ContentsChanged());
}

TEST_F(LedgerWindowFormsTest, AccountsConfirmedWhileTheirJournalIsShownBringTheFormUp)
{
    saved();
    // The journal shown makes the difference: with the bank journal in view, as in the case table
    // above, confirming the accounts opens no form, but with Sales in view it brings up the
    // invoice. The typed rate 6.5 then appears in its tax label.
    m_window->selectJournal("Sales");
    DialogResponder responder{confirmAccounts("101\t120\t410\t690\t420\t220\t6.5\t\t")};
    m_window->invoiceForm();
    ASSERT_NE(Invoice::current(), nullptr);
    EXPECT_TRUE(Invoice::current()->isVisible());
    EXPECT_EQ(Invoice::current()->TaxLabel()->text(), "6.5");
}

TEST_F(LedgerWindowFormsTest, OpenItemFormKeepsItsNumberAndGetsTodaysDate)
{
    saved();
    m_window->PurchaseAccts() = "101\t210\t510\t690\t520\t220\t6";
    fill(m_window->data().journal(JournalKind::Purchases), {"77"});
    m_window->purchaseForm();
    Purchase& form = *Purchase::current();
    EXPECT_EQ(form.Reference()->text(), "78");
    // The opener proposed 78 after the row 77. A second call keeps the typed 90 but replaces the
    // date and clears the changed mark, whereas a cash sheet or bank form already open keeps its
    // date.
    form.Reference()->setText("90");
    form.DateField()->setText("1/1/24");
    form.setContentsChanged(true);
    m_window->purchaseForm();
    EXPECT_EQ(form.Reference()->text(), "90");
    EXPECT_EQ(form.DateField()->text(), today());
    EXPECT_FALSE(form.ContentsChanged());
}
