// The Purchases Accounts window offscreen: opening on the stored record and
// the invoice accounts, OK's check of the five accounts against the chart
// and its questions, Cancel, the purchase window OK brings up, and the
// question asked when an account field is left.
#include "entry/PurchAccts.h"

#include "accounts/Chart.h"
#include "app/App.h"
#include "core/Text.h"
#include "dialogs/InvMessage.h"
#include "entry/Purchase.h"
#include "ledger/LedgerWindow.h"
#include "support/BooksDoor.h"
#include "support/DialogResponder.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace vostan;
using test::DialogResponder;

namespace {

// These are the six numbers the window's own layout starts with, so an untouched OK finds them all
// and adds nothing. The tests rely on 103, 105, 512, 515, 530 and 599 being absent.
const QList<ChartRow> kChart{
    {"102", "Cash on Hand", false, ""},      {"201", "Accounts Payable", false, ""},
    {"220", "Sales Tax Payable", false, ""}, {"510", "Purchases Discounts", false, ""},
    {"511", "Purchases Returns", false, ""}, {"609", "Short (Over)", false, ""},
};

// Gives each test its own App, ledger window and chart. The windows are shared instances that
// outlive a test body, so whatever a test leaves open has to be closed in TearDown or the next
// test would meet it.
class PurchAcctsWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The App is made before the ledger window and the chart are reached, and TearDown
        // releases it after they are closed.
        m_app = std::make_unique<App>();
        m_window = &LedgerWindow::instance();
        Chart::instance().accounts().resetRows(test::booksKey(), kChart);
        // The tax account 240 and the rate 7.5 differ from the layout's 220 and empty rate, so a
        // test can see which source the window used.
        m_window->InvoiceAccts() = "101\t110\t410\t\t\t240\t7.5\tVAToff";
    }

    void TearDown() override
    {
        // isOpen() is asked first because instance() would bring up a new window just to close it.
        if (PurchAccts::isOpen())
            PurchAccts::instance().close();
        if (InvMessage::isOpen())
            InvMessage::instance().close();
        if (Purchase* purchase = Purchase::current()) {
            // The changed mark is cleared before closing, so that close() finds no unsaved work to
            // deal with.
            purchase->setContentsChanged(false);
            purchase->close();
        }
        if (LedgerWindow* window = LedgerWindow::current()) {
            window->setContentsChanged(false);
            window->close();
        }
        if (Chart* chart = Chart::current())
            chart->close();
        // No event loop runs here, so deletions put off with deleteLater would stay queued.
        // Sending them by hand destroys the closed windows while the App still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_app.reset();
    }

    QList<ChartRow> chart() const { return Chart::instance().accounts().rows(); }

    std::unique_ptr<App> m_app;
    // Borrowed from LedgerWindow::instance(); the fixture does not own it, and it must not be used
    // once TearDown has closed the window.
    LedgerWindow* m_window = nullptr;
};

} // namespace

TEST_F(PurchAcctsWindow, OpensOnTheLayoutOrTheStoredRecord)
{
    {
        // The stored record is read when the window is made. This first one is therefore closed at
        // the end of the block, so that the next instance() call starts afresh and sees the record
        // set below.
        PurchAccts& window = PurchAccts::instance();
        EXPECT_EQ(window.windowTitle(), "Purchases Accounts");
        EXPECT_FALSE(window.isVisible());
        // accountField() counts from 1 and the list from 0, hence n - 1. The order is that of the
        // stored record: petty cash, payable, discounts, short or over, refunds, tax.
        const QStringList fields{"102", "201", "510", "609", "511", "220"};
        for (int n = 1; n <= PurchAccts::kAccounts; ++n)
            EXPECT_EQ(window.accountField(n)->text(), fields[n - 1]);
        EXPECT_EQ(window.ReceivablesLabel()->text(), "Accounts Payable");
        EXPECT_EQ(window.Rate()->text(), "");
        // The window itself is not shown, so isVisible() would be false for every field.
        // isHidden() picks out the ones hidden on purpose.
        EXPECT_TRUE(window.SalesTax()->isHidden());
        EXPECT_TRUE(window.Rate()->isHidden());
        EXPECT_EQ(window.StaticText1()->text(),
                  "These accounts are used by purchase order forms.  Modify them to match "
                  "those on your account chart.");
        window.close();
    }
    // A stored record: its accounts with their chart titles; the tax account
    // and rate from the invoice accounts; an empty field keeps the layout.
    Chart::instance().accounts().appendRow(test::booksKey(), {"105", "Petty Cash", false, ""});
    // The empty second field leaves 201 standing, and 999 and 3 give way to the invoice accounts'
    // 240 and 7.5.
    m_window->PurchaseAccts() = "105\t\t530\t609\t511\t999\t3";
    PurchAccts& window = PurchAccts::instance();
    EXPECT_EQ(window.PettyCash()->text(), "105");
    EXPECT_EQ(window.PettyCashLabel()->text(), "Petty Cash");
    EXPECT_EQ(window.Receivables()->text(), "201");
    EXPECT_EQ(window.SalesDiscounts()->text(), "530");
    // 530 is not in the chart, so its label keeps the layout's title.
    EXPECT_EQ(window.DiscountsLabel()->text(), "Purchases Discounts");
    EXPECT_EQ(window.SalesTax()->text(), "240");
    EXPECT_EQ(window.Rate()->text(), "7.5");
    // Account numbers are compared as text: 0609 does not find 609, and the second argument comes
    // back as the title.
    EXPECT_EQ(window.getAccountTitle("609", "x"), "Short (Over)");
    EXPECT_EQ(window.getAccountTitle("0609", "x"), "x");
}

TEST_F(PurchAcctsWindow, OkStoresTheRecordAndAddsMissingAccounts)
{
    m_window->PurchaseAccts() = "102\t201\t510\t609\t511\t220\t";
    PurchAccts& window = PurchAccts::instance();
    window.Refunds()->setText("512");
    window.RefundsLabel()->setText("Vendor Returns");
    // Cleared here so that the mark found after OK can have come from OK alone.
    m_window->setContentsChanged(false);
    // Given no answers, the responder serves as a check that OK asked nothing: 512 is new to the
    // chart and needs no question.
    DialogResponder responder;
    window.OKButton()->click();
    EXPECT_TRUE(responder.requests().empty());
    // The stored 220 and empty rate are replaced by 240 and 7.5 from the invoice accounts.
    EXPECT_EQ(m_window->PurchaseAccts(), "102\t201\t510\t609\t512\t240\t7.5");
    EXPECT_TRUE(m_window->ContentsChanged());
    ASSERT_EQ(chart().size(), kChart.size() + 1);
    EXPECT_EQ(chart().last().account, "512");
    EXPECT_EQ(chart().last().title, "Vendor Returns");
    EXPECT_FALSE(PurchAccts::isOpen());
}

// Mended: an empty account joined the chart as an account without a number.
TEST_F(PurchAcctsWindow, AnEmptyAccountNeverJoinsTheChart)
{
    PurchAccts& window = PurchAccts::instance();
    window.ShortOver()->clear();
    window.OKButton()->click();
    // The whole list is compared, so a blank row would show as well as a changed title.
    EXPECT_EQ(chart(), kChart);
    // Opened without a record, the window keeps the layout's tax account
    // and no rate.
    EXPECT_EQ(m_window->PurchaseAccts(), "102\t201\t510\t\t511\t220\t");
}

TEST_F(PurchAcctsWindow, AnAccountUnderAnotherTitleIsAskedAbout)
{
    PurchAccts& window = PurchAccts::instance();
    // 511 is in the chart as Purchases Returns, which clashes with the discounts label and must
    // raise the question. 515 is missing from the chart and is added without one, so a single
    // request is expected.
    window.SalesDiscounts()->setText("511");
    window.Refunds()->setText("515");
    {
        DialogResponder responder{DialogResponder::pressButton("OK")};
        window.OKButton()->click();
        ASSERT_EQ(responder.requests().size(), 1u);
        EXPECT_TRUE(responder.last().labels.contains("This account is already in the chart."));
        EXPECT_TRUE(
            responder.last().labels.contains("Use Purchases Returns for Purchases Discounts?"));
    }
    EXPECT_EQ(field(m_window->PurchaseAccts(), 3, kTab), "511");

    // Cancel at the third account stores nothing and adds nothing, and a
    // fresh question dialog asks each time.
    m_window->PurchaseAccts() = "old";
    PurchAccts& again = PurchAccts::instance();
    // 103 is new to the chart and comes before the refused discounts account. It must not be found
    // there after Cancel, so additions have to wait until all the accounts have passed.
    again.PettyCash()->setText("103");
    again.SalesDiscounts()->setText("511");
    {
        // Cancel answers the question about 511, and OK then dismisses the notice that the setup
        // was cancelled.
        DialogResponder responder{DialogResponder::pressButton("Cancel"),
                                  DialogResponder::pressButton("OK")};
        again.OKButton()->click();
        ASSERT_EQ(responder.requests().size(), 2u);
        EXPECT_TRUE(responder.last().labels.contains("Purchase accounts setup was cancelled."));
        EXPECT_EQ(responder.last().buttons, QStringList({"OK"}));
    }
    EXPECT_EQ(m_window->PurchaseAccts(), "old");
    EXPECT_EQ(chart().size(), kChart.size() + 1); // 515 from the first OK
    EXPECT_FALSE(PurchAccts::isOpen());
}

TEST_F(PurchAcctsWindow, LeavingAFieldAsksBeforeUsingAnotherAccount)
{
    PurchAccts& window = PurchAccts::instance();
    // Focus calls count from 0, unlike accountField(). This one comes while the field still reads
    // 102, the number that Cancel has to bring back.
    window.gotFocus(0);
    window.PettyCash()->setText("201");
    {
        DialogResponder responder{DialogResponder::pressButton("Cancel")};
        window.lostFocus(0);
        // Mended: the question read "already in the account chart" here and
        // "already in the chart" after OK.
        EXPECT_TRUE(responder.last().labels.contains("This account is already in the chart."));
        EXPECT_TRUE(responder.last().labels.contains(
            "Do you wish to use Accounts Payable for Cash on Hand?"));
    }
    EXPECT_EQ(window.PettyCash()->text(), "102");
    EXPECT_EQ(window.PettyCashLabel()->text(), "Cash on Hand");

    window.gotFocus(0);
    window.PettyCash()->setText("201");
    {
        DialogResponder responder{DialogResponder::pressButton("OK")};
        window.lostFocus(0);
    }
    EXPECT_EQ(window.PettyCash()->text(), "201");
    EXPECT_EQ(window.PettyCashLabel()->text(), "Accounts Payable");
    // Nothing more to ask, nor for a number the chart lacks.
    DialogResponder quiet;
    // After OK the label reads Accounts Payable, the chart's own title for 201, so leaving the
    // field again finds no clash.
    window.lostFocus(0);
    window.Refunds()->setText("599");
    window.lostFocus(4);
    EXPECT_TRUE(quiet.requests().empty());
}

TEST_F(PurchAcctsWindow, OkBringsUpThePurchaseWhileItsJournalIsShown)
{
    // The Purchases journal is selected before OK, which is the condition for the purchase window
    // to come up.
    m_window->selectJournal("Purchases");
    m_window->PurchaseAccts() = "102\t201\t510\t609\t511\t220\t";
    PurchAccts& window = PurchAccts::instance();
    window.OKButton()->click();
    ASSERT_NE(Purchase::current(), nullptr);
    // The record set above has an empty rate; 7.5 arrives from the invoice accounts.
    EXPECT_EQ(Purchase::current()->Tax()->text(), "7.5");

    // Cancel stores nothing.
    const QString stored = m_window->PurchaseAccts();
    PurchAccts& again = PurchAccts::instance();
    again.PettyCash()->setText("999");
    again.CancelButton()->click();
    EXPECT_EQ(m_window->PurchaseAccts(), stored);
    EXPECT_FALSE(PurchAccts::isOpen());
}
