// The Invoice Accounts window offscreen: opening on the stored record, OK's
// matching of the six accounts with the chart of accounts and its questions,
// Cancel, the VAT wording, the forms OK brings up, and the checks run when an
// account field is left.
#include "sales/InvAccts.h"

#include "accounts/Chart.h"
#include "app/App.h"
#include "core/Text.h"
#include "dialogs/InvMessage.h"
#include "entry/Invoice.h"
#include "entry/Receipts.h"
#include "ledger/LedgerWindow.h"
#include "support/BooksDoor.h"
#include "support/DialogResponder.h"
#include "support/StateRoutes.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace vostan;
using test::DialogResponder;

namespace {

// Holds the six default accounts under exactly the words of the window's labels, so OK finds
// nothing to ask about. The tests derive their charts from this one with without() and retitled(),
// which makes the changed row the one cause of a question.
const QList<ChartRow> kStandardChart{
    {"101", "Cash in Bank", false, ""},        {"102", "Cash on Hand", false, ""},
    {"110", "Accounts Receivable", false, ""}, {"220", "Sales Tax Payable", false, ""},
    {"410", "Sales Discounts", false, ""},     {"411", "Sales Refunds", false, ""},
    {"609", "Short (Over)", false, ""},
};

// Nine fields parted by tabs: the six accounts in the order of accountField(1) to accountField(6),
// the rate (empty here, hence the two tabs in a row), the VAT option and the folio date option.
// The accounts are not in numerical order: 609 comes before 411.
const QString kDefaultRecord = "102\t110\t410\t609\t411\t220\t\tVAToff\tnoFolioDates";

// Takes the rows by value and returns the changed copy, so kStandardChart can be passed again and
// again. An account that is not in the rows leaves them as they were.
QList<ChartRow> without(QList<ChartRow> rows, const QString& account)
{
    rows.removeIf([&](const ChartRow& row) { return row.account == account; });
    return rows;
}

// Like without(), works on its own copy. The number stays and the title alone changes, which is
// the difference the window's questions are about.
QList<ChartRow> retitled(QList<ChartRow> rows, const QString& account, const QString& title)
{
    for (ChartRow& row : rows)
        if (row.account == account)
            row.title = title;
    return rows;
}

// Asks W::current(), which may be null, so it can be called for a form that the test never brought
// up. The changed flag is cleared before close() so that closing has no unsaved entry to ask
// about.
template <class W> void closeForm()
{
    if (W* form = W::current()) {
        form->setContentsChanged(false);
        form->close();
    }
}

// Gives each test its own App and ledger window, so that no record, chart or open window of one
// test reaches the next. Tests plant a record or chart first and then call InvAccts::instance(),
// because the window reads both when it opens.
class InvAcctsWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_app = std::make_unique<App>();
        m_window = &LedgerWindow::instance();
    }

    // Closes the setup window and its question dialog, then the entry forms, then the ledger and
    // the chart. App goes last because the windows were made while it existed and their deletion
    // should still find it.
    void TearDown() override
    {
        if (InvAccts::isOpen())
            InvAccts::instance().close();
        if (InvMessage::isOpen())
            InvMessage::instance().close();
        closeForm<Invoice>();
        closeForm<Receipts>();
        if (LedgerWindow* window = LedgerWindow::current()) {
            window->setContentsChanged(false);
            window->close();
        }
        if (Chart* chart = Chart::current())
            chart->close();
        // Runs the deletions that closing may have left pending. Without an event loop they would
        // otherwise wait until after App is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_app.reset();
    }

    // Replaces the whole chart, so a test that calls it in a loop starts each case without
    // accounts added by the one before.
    void setChart(const QList<ChartRow>& rows)
    {
        Chart::instance().accounts().resetRows(test::booksKey(), rows);
    }
    QList<ChartRow> chart() const { return Chart::instance().accounts().rows(); }
    // Returns a reference into the ledger window, so the same call plants a record before the
    // window opens and reads what OK stored.
    QString& record() { return m_window->InvoiceAccts(); }

    std::unique_ptr<App> m_app;
    LedgerWindow* m_window = nullptr;
};

} // namespace

// The chart calls account 102 Petty Cash, yet the label must still read Cash on Hand: with no
// record, titles are not taken from the chart. OK relies on this, as it compares the label with
// the chart's title to decide whether to ask.
TEST_F(InvAcctsWindow, OpensOnTheLayoutWithoutARecord)
{
    setChart(retitled(kStandardChart, "102", "Petty Cash"));
    InvAccts& window = InvAccts::instance();
    EXPECT_EQ(window.windowTitle(), "Invoice Accounts");
    EXPECT_FALSE(window.isVisible());
    const QStringList fields{"102", "110", "410", "609", "411", "220"};
    const QStringList labels{"Cash on Hand", "Accounts Receivable", "Sales Discounts",
                             "Short (Over)", "Sales Refunds",       "Sales Tax Payable"};
    // Fields and labels are numbered from 1 and the lists from 0, so accountField(3) is compared
    // with fields[2], which is 410.
    for (int n = 1; n <= kInvoiceAccountCount; ++n) {
        EXPECT_EQ(window.accountField(n)->text(), fields[n - 1]);
        // Without a record the labels keep their words, whatever the chart says.
        EXPECT_EQ(window.accountLabel(n)->text(), labels[n - 1]);
        EXPECT_FALSE(window.accountField(n)->accessibleName().isEmpty());
    }
    EXPECT_EQ(window.Rate()->text(), "");
    // isHidden() is used and not isVisible(), because the window itself has not been shown and
    // isVisible() would be false for every child, hidden on purpose or not.
    EXPECT_TRUE(window.Rate()->isHidden());
    EXPECT_TRUE(window.StaticText15()->isHidden());
    EXPECT_FALSE(window.VAToption()->isChecked());
    EXPECT_FALSE(window.folioDates()->isChecked());
    EXPECT_EQ(window.StaticText1()->text(),
              "These accounts are used by invoices and cash receipts forms.  Modify them to "
              "match those on your account chart.");
    // Equal minimum and maximum sizes mean that the window cannot be resized.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    // Tab order follows the control order: OK and Cancel come between the
    // third and the fourth account.
    QStringList tabOrder;
    QWidget* w = window.PettyCash();
    // The focus chain is a ring, so the walk ends when it is back at PettyCash. The test stands at
    // the bottom of the loop because the start is the same widget as the end and must be listed
    // once.
    do {
        // Labels and other widgets that take no Tab focus are in the chain too and have to be
        // passed over. A hidden widget is not skipped by the chain, so one that accepted Tab would
        // turn up in the list.
        if (w->focusPolicy() & Qt::TabFocus)
            tabOrder << w->objectName();
        w = w->nextInFocusChain();
    } while (w != window.PettyCash());
    EXPECT_EQ(tabOrder, (QStringList{"PettyCash", "Receivables", "SalesDiscounts", "OKButton",
                                     "CancelButton", "ShortOver", "Refunds", "SalesTax",
                                     "VAToption", "folioDates", "SalesTaxRatesBtn"}));
}

TEST_F(InvAcctsWindow, OpensOnTheStoredRecord)
{
    // Account 120 is added so that one label has to come from the chart: a record that names 120
    // shows Trade Receivables and not the layout's Accounts Receivable.
    setChart(kStandardChart + QList<ChartRow>{{"120", "Trade Receivables", false, ""}});
    struct Case {
        QString record;
        QStringList fields;
        QStringList labels;
        QString rate;
        bool vat;
        bool folioDates;
    };
    // In the first case the empty third field shows its default 410, while 699, which the chart
    // lacks, is kept with the layout's label. The option words count in any letter case but must
    // be whole: vaton ticks the VAT box and VAT in the third case does not.
    const std::vector<Case> cases{
        {"102\t120\t\t699\t411\t220\t6.25\tvaton\tUSEFOLIODATES",
         {"102", "120", "410", "699", "411", "220"},
         {"Cash on Hand", "Trade Receivables", "Sales Discounts", "Short (Over)", "Sales Refunds",
          "Sales Tax Payable"},
         "6.25",
         true,
         true},
        // A record of seven fields: both boxes clear.
        {"102\t110\t410\t609\t411\t220\t5",
         {"102", "110", "410", "609", "411", "220"},
         {"Cash on Hand", "Accounts Receivable", "Sales Discounts", "Short (Over)", "Sales Refunds",
          "Sales Tax Payable"},
         "5",
         false,
         false},
        {"102\t110\t410\t609\t411\t220\t\tVAT\tnoFolioDates",
         {"102", "110", "410", "609", "411", "220"},
         {"Cash on Hand", "Accounts Receivable", "Sales Discounts", "Short (Over)", "Sales Refunds",
          "Sales Tax Payable"},
         "",
         false,
         false},
    };
    for (const Case& c : cases) {
        // The record is planted before instance(), since the window fills its fields on opening.
        // The close() at the end of the loop makes the next case open anew on its own record.
        record() = c.record;
        InvAccts& window = InvAccts::instance();
        for (int n = 1; n <= kInvoiceAccountCount; ++n) {
            EXPECT_EQ(window.accountField(n)->text(), c.fields[n - 1]) << c.record.toStdString();
            EXPECT_EQ(window.accountLabel(n)->text(), c.labels[n - 1]) << c.record.toStdString();
        }
        EXPECT_EQ(window.Rate()->text(), c.rate);
        EXPECT_EQ(window.VAToption()->isChecked(), c.vat) << c.record.toStdString();
        EXPECT_EQ(window.folioDates()->isChecked(), c.folioDates) << c.record.toStdString();
        window.close();
    }
}

// No answer is queued, as none should be needed: all six numbers are in the chart under the
// labels' own words. The chart must come out equal to the one put in, so accounts already there
// are not added twice.
TEST_F(InvAcctsWindow, FirstSetupWithAMatchingChartAsksNothing)
{
    setChart(kStandardChart);
    DialogResponder responder;
    InvAccts::instance().OKButton()->click();
    EXPECT_TRUE(responder.requests().empty());
    EXPECT_EQ(record(), kDefaultRecord);
    EXPECT_TRUE(m_window->ContentsChanged());
    EXPECT_EQ(chart(), kStandardChart);
    EXPECT_FALSE(InvAccts::isOpen());
}

TEST_F(InvAcctsWindow, AccountsTheChartLacksJoinItUnderTheirLabels)
{
    setChart(without(kStandardChart, "609"));
    DialogResponder responder;
    InvAccts::instance().OKButton()->click();
    EXPECT_TRUE(responder.requests().empty());
    EXPECT_EQ(record(), kDefaultRecord);
    // The account is added at the end of the chart, with the number from the field and the title
    // from the label. As 609 is also the last row of kStandardChart, the result equals that chart
    // again.
    const QList<ChartRow> expected =
        without(kStandardChart, "609") + QList<ChartRow>{{"609", "Short (Over)", false, ""}};
    EXPECT_EQ(chart(), expected);
    EXPECT_TRUE(m_window->ContentsChanged());
}

// Ticking the VAT box changes the tax label to VAT Tax Payable, which no longer matches the
// chart's Sales Tax Payable for 220, so OK has to ask. Agreeing stores the record; refusing, by
// button or by closing the question, ends the whole setup with a notice.
TEST_F(InvAcctsWindow, VatWordingIsCheckedAgainstTheChart)
{
    setChart(kStandardChart);
    struct Case {
        DialogResponder::Answer answer;
        QString stored;
        QString taxLabel;
        bool changed;
    };
    const std::vector<Case> cases{
        {DialogResponder::pressButton("OK"), "102\t110\t410\t609\t411\t220\t\tVATon\tnoFolioDates",
         "Sales Tax Payable", true},
        {DialogResponder::pressButton("Cancel"), "", "VAT Tax Payable", false},
        // The question closed without a button cancels as well.
        {DialogResponder::reject(), "", "VAT Tax Payable", false},
    };
    for (const Case& c : cases) {
        // The first case stores a record with VATon. Left in place, it would open the next window
        // with the box already ticked, and the click below would clear it.
        record().clear();
        // Cleared for each case, so that the flag read after OK tells what this case did and not
        // an earlier one.
        m_window->setContentsChanged(false);
        InvAccts& window = InvAccts::instance();
        window.VAToption()->click();
        EXPECT_EQ(window.SalesTaxLbl()->text(), "VAT Tax Payable");
        DialogResponder responder{c.answer};
        // A refused question is followed by the notice that setup was cancelled, a second dialog
        // that needs its own answer. It has to be queued before the click, because both dialogs
        // run inside it.
        if (!c.changed)
            responder.queue(DialogResponder::pressButton("OK"));
        window.OKButton()->click();
        ASSERT_GE(responder.requests().size(), 1u);
        const DialogResponder::Request question = responder.requests().front();
        EXPECT_EQ(question.objectName, "InvMessage");
        EXPECT_TRUE(question.labels.contains("This account is already in the chart."));
        EXPECT_TRUE(question.labels.contains("Use Sales Tax Payable for VAT Tax Payable?"));
        EXPECT_EQ(record(), c.stored);
        EXPECT_EQ(m_window->ContentsChanged(), c.changed);
        if (c.changed) {
            EXPECT_EQ(responder.requests().size(), 1u);
        } else {
            ASSERT_EQ(responder.requests().size(), 2u);
            const DialogResponder::Request notice = responder.last();
            EXPECT_TRUE(notice.labels.contains("Invoice accounts setup was cancelled."));
            EXPECT_EQ(notice.buttons, QStringList{"OK"});
        }
        EXPECT_FALSE(InvAccts::isOpen());
    }
}

// Mended fault: the VAT box ticked by the keyboard or a screen reader left
// the tax account's label at "Sales Tax Payable".
TEST_F(InvAcctsWindow, VatWordingFollowsTheBoxWhicheverWayItIsTicked)
{
    setChart(kStandardChart);
    record().clear();
    // Each route ticks and then clears the box in a window opened anew, so a label left right by
    // one route cannot hide a failure of the next.
    for (const test::Route route : test::kEveryRoute) {
        InvAccts& window = InvAccts::instance();
        const std::string how = test::routeName(route);
        test::setState(*window.VAToption(), true, route);
        EXPECT_EQ(window.SalesTaxLbl()->text(), "VAT Tax Payable") << how;
        test::setState(*window.VAToption(), false, route);
        EXPECT_EQ(window.SalesTaxLbl()->text(), "Sales Tax Payable") << how;
        window.close();
    }
}

TEST_F(InvAcctsWindow, CancelledSetupLeavesTheChartAsItWas)
{
    // Mended fault: the accounts the first three checks found missing used
    // to stay in the chart after a setup cancelled at the fourth.
    const QList<ChartRow> before = retitled(
        without(without(without(kStandardChart, "102"), "110"), "410"), "609", "Over and Short");
    // The accounts are checked in field order. 102, 110 and 410 are absent and would be added
    // without a question; 609 is there as Over and Short and asks. The refusal therefore comes
    // when three additions are already due, and none of them may show in the chart.
    setChart(before);
    m_window->setContentsChanged(false);
    record() = "";
    // The first answer refuses the question about 609, the second closes the notice of the
    // cancelled setup.
    DialogResponder responder{DialogResponder::pressButton("Cancel"),
                              DialogResponder::pressButton("OK")};
    InvAccts::instance().OKButton()->click();
    ASSERT_EQ(responder.requests().size(), 2u);
    EXPECT_TRUE(responder.requests()[0].labels.contains("Use Over and Short for Short (Over)?"));
    EXPECT_EQ(chart(), before);
    EXPECT_EQ(record(), "");
    EXPECT_FALSE(m_window->ContentsChanged());
}

TEST_F(InvAcctsWindow, EmptyAccountFieldIsStoredWithoutANumberlessAccount)
{
    // Mended fault: an empty field used to add a chart row without a number.
    setChart(kStandardChart);
    InvAccts& window = InvAccts::instance();
    window.Refunds()->clear();
    DialogResponder responder;
    window.OKButton()->click();
    // The fifth field is stored empty, as the two tabs between 609 and 220 show, so the positions
    // of the fields after it do not move.
    EXPECT_EQ(record(), "102\t110\t410\t609\t\t220\t\tVAToff\tnoFolioDates");
    EXPECT_EQ(chart(), kStandardChart);
    // Opened again, the empty field shows its default.
    EXPECT_EQ(InvAccts::instance().Refunds()->text(), "411");
}

// Both edits would leave a mark if OK's work were done: 699 and useFolioDates would be in the
// record, and 699 would have joined the chart.
TEST_F(InvAcctsWindow, CancelKeepsRecordChartAndChangedFlag)
{
    setChart(without(kStandardChart, "609"));
    record() = kDefaultRecord;
    m_window->setContentsChanged(false);
    InvAccts& window = InvAccts::instance();
    // 699 is not in the chart, so it can raise no question; an empty request list here says
    // nothing about known accounts.
    window.ShortOver()->setText("699");
    window.folioDates()->click();
    DialogResponder responder;
    window.CancelButton()->click();
    EXPECT_TRUE(responder.requests().empty());
    EXPECT_EQ(record(), kDefaultRecord);
    EXPECT_EQ(chart(), without(kStandardChart, "609"));
    EXPECT_FALSE(m_window->ContentsChanged());
    EXPECT_FALSE(InvAccts::isOpen());
}

TEST_F(InvAcctsWindow, OkBringsUpTheFormOfTheJournalInView)
{
    setChart(kStandardChart);
    struct Case {
        QString journal;
        QString rate;
        bool invoice;
        bool receipts;
        QString taxLabel;
    };
    // The journal in view decides the form: Sales brings up the invoice, Retail the receipts,
    // General neither. The second case depends on the first: its record has no rate, and the
    // invoice still open must go on showing 6.5.
    const std::vector<Case> cases{
        {"Sales", "6.5", true, false, "6.5"},
        // Mended fault: an empty rate used to wipe the invoice's rate.
        {"Sales", "", true, false, "6.5"},
        {"Retail", "7", false, true, ""},
        {"General", "7", false, false, ""},
    };
    for (const Case& c : cases) {
        m_window->selectJournal(c.journal);
        // The rate is the seventh field, so it goes between the sixth tab and the two option
        // words.
        record() = "102\t110\t410\t609\t411\t220\t" + c.rate + "\tVAToff\tnoFolioDates";
        // The invoice is closed just for the cases that expect none. Closing it each time would
        // take away the form whose 6.5 the second case has to find.
        if (!c.invoice)
            closeForm<Invoice>();
        DialogResponder responder;
        InvAccts::instance().OKButton()->click();
        const std::string what = (c.journal + " " + c.rate).toStdString();
        // The pointer is tested before isVisible() is called on it. Being visible is required as
        // well, so a form that exists but is closed does not count as brought up.
        EXPECT_EQ(Invoice::current() != nullptr && Invoice::current()->isVisible(), c.invoice)
            << what;
        EXPECT_EQ(Receipts::current() != nullptr && Receipts::current()->isVisible(), c.receipts)
            << what;
        if (c.invoice) {
            EXPECT_EQ(Invoice::current()->TaxLabel()->text(), c.taxLabel) << what;
        }
        closeForm<Receipts>();
    }
}

// Drives the focus handlers by hand in a window that is not shown: GotFocus remembers the text,
// LostFocus looks up the number and asks if the chart's title differs from the label. OK takes the
// chart's title into the label; Cancel puts the remembered text back and leaves the label.
TEST_F(InvAcctsWindow, LeavingAFieldComparesItWithTheChart)
{
    struct Case {
        const char* what;
        QList<ChartRow> chart;
        int field;
        QString typed; // what the field holds when it is left; empty: unchanged
        bool vat;
        DialogResponder::Answer answer; // kind Dialog with no action: no question expected
        QString detail;
        QString fieldAfter;
        QString labelAfter;
    };
    const DialogResponder::Answer none;
    // In the fourth case 110 is remembered and 120 typed; Cancel brings 110 back. With OK in the
    // fifth, 120 stays and the label becomes Notes Receivable. The numberless account shows that
    // this check does look up an empty number, unlike the reading of a stored record, which skips
    // it.
    const std::vector<Case> cases{
        {"the label's words in other letters", retitled(kStandardChart, "102", "CASH ON HAND"), 1,
         "", false, none, "", "102", "Cash on Hand"},
        {"a number the chart lacks", kStandardChart, 2, "115", false, none, "", "115",
         "Accounts Receivable"},
        {"unchanged field, other title, OK", retitled(kStandardChart, "102", "Petty Cash"), 1, "",
         false, DialogResponder::pressButton("OK"),
         "Do you wish to use Petty Cash for Cash on Hand?", "102", "Petty Cash"},
        {"typed number, other title, Cancel",
         kStandardChart + QList<ChartRow>{{"120", "Notes Receivable", false, ""}}, 2, "120", false,
         DialogResponder::pressButton("Cancel"),
         "Do you wish to use Notes Receivable for Accounts Receivable?", "110",
         "Accounts Receivable"},
        {"typed number, other title, OK",
         kStandardChart + QList<ChartRow>{{"120", "Notes Receivable", false, ""}}, 2, "120", false,
         DialogResponder::pressButton("OK"),
         "Do you wish to use Notes Receivable for Accounts Receivable?", "120", "Notes Receivable"},
        {"an empty field and no numberless account", kStandardChart, 3, "", false, none, "", "",
         "Sales Discounts"},
        {"an empty field and a numberless account",
         kStandardChart + QList<ChartRow>{{"", "Suspense", false, ""}}, 3, "", false,
         DialogResponder::pressButton("OK"), "Do you wish to use Suspense for Sales Discounts?", "",
         "Suspense"},
        {"VAT wording", kStandardChart, 6, "", true, DialogResponder::pressButton("OK"),
         "Do you wish to use Sales Tax Payable for VAT Tax Payable?", "220", "Sales Tax Payable"},
    };
    for (const Case& c : cases) {
        setChart(c.chart);
        InvAccts& window = InvAccts::instance();
        // Ticked before the focus arrives, so that the tax label already has its VAT wording when
        // the field is left and compared.
        if (c.vat)
            window.VAToption()->click();
        QLineEdit* field = window.accountField(c.field);
        DialogResponder responder;
        // `none` has no action, so nothing is queued and the same test below expects no question
        // at all.
        if (c.answer.act)
            responder.queue(c.answer);
        // Gaining the focus remembers the text; then the user types.
        switch (c.field) {
        case 1:
            window.PettyCash_GotFocus();
            break;
        case 2:
            window.Receivables_GotFocus();
            break;
        case 3:
            window.SalesDiscounts_GotFocus();
            break;
        case 6:
            window.SalesTax_GotFocus();
            break;
        }
        // An empty `typed` means that the text is left alone, except for field 3, whose two cases
        // are about an emptied field and need setText("") to be carried out.
        if (!c.typed.isEmpty() || c.field == 3)
            field->setText(c.typed);
        switch (c.field) {
        case 1:
            window.PettyCash_LostFocus();
            break;
        case 2:
            window.Receivables_LostFocus();
            break;
        case 3:
            window.SalesDiscounts_LostFocus();
            break;
        case 6:
            window.SalesTax_LostFocus();
            break;
        }
        EXPECT_EQ(responder.requests().size(), c.answer.act ? 1u : 0u) << c.what;
        if (c.answer.act && !responder.requests().empty()) {
            const DialogResponder::Request question = responder.last();
            EXPECT_TRUE(question.labels.contains("This account is already in the chart."))
                << c.what;
            EXPECT_TRUE(question.labels.contains(c.detail)) << c.what;
        }
        EXPECT_EQ(field->text(), c.fieldAfter) << c.what;
        EXPECT_EQ(window.accountLabel(c.field)->text(), c.labelAfter) << c.what;
        // The check never touches the chart.
        EXPECT_EQ(chart(), c.chart) << c.what;
        window.close();
    }
}

TEST_F(InvAcctsWindow, OkRunsTheFocusedFieldsCheckFirstExceptForCashOnHand)
{
    // Two accounts differ from their labels, one in the cash field and one in Refunds, so the
    // order of the questions shows which check ran first.
    setChart(retitled(retitled(kStandardChart, "102", "Petty Cash"), "411", "Returns"));
    {
        // Cash on hand focused: no question there; OK's own check asks.
        InvAccts& window = InvAccts::instance();
        window.PettyCash()->setFocus();
        window.PettyCash_GotFocus();
        DialogResponder responder{DialogResponder::pressButton("OK"),
                                  DialogResponder::pressButton("OK")};
        // The questions come in field order, cash first and Refunds second, both in OK's short
        // wording. A check of the focused field would have begun with "Do you wish to use".
        window.OKButton()->click();
        ASSERT_EQ(responder.requests().size(), 2u);
        EXPECT_TRUE(
            responder.requests()[0].labels.contains("This account is already in the chart."));
        EXPECT_TRUE(responder.requests()[0].labels.contains("Use Petty Cash for Cash on Hand?"));
        EXPECT_TRUE(responder.requests()[1].labels.contains("Use Returns for Sales Refunds?"));
        // The record holds numbers and no titles, so agreeing to other titles gives the same
        // record as a chart that matches.
        EXPECT_EQ(record(), kDefaultRecord);
    }
    {
        // Refunds focused: its field question comes before OK's checks, and
        // once answered OK has nothing to ask about it.
        record().clear();
        // Opens on an emptied record on purpose. With the record just stored, the labels would
        // come from the chart as Petty Cash and Returns, and there would be no difference left to
        // ask about.
        InvAccts& window = InvAccts::instance();
        window.Refunds()->setFocus();
        window.Refunds_GotFocus();
        DialogResponder responder{DialogResponder::pressButton("OK"),
                                  DialogResponder::pressButton("OK")};
        window.OKButton()->click();
        // There are two questions and not three: agreeing to the first made the label Returns, so
        // OK's own pass finds the chart and the label alike for 411 and asks about cash alone.
        ASSERT_EQ(responder.requests().size(), 2u);
        EXPECT_TRUE(
            responder.requests()[0].labels.contains("This account is already in the chart."));
        EXPECT_TRUE(responder.requests()[0].labels.contains(
            "Do you wish to use Returns for Sales Refunds?"));
        EXPECT_TRUE(responder.requests()[1].labels.contains("Use Petty Cash for Cash on Hand?"));
        EXPECT_EQ(record(), kDefaultRecord);
    }
}

TEST_F(InvAcctsWindow, AStaleAnswerIsNeverTakenForANewQuestion)
{
    // Mended fault: an "OK" left in a hidden question dialog used to be read
    // as the answer to a question closed without a button.
    setChart(retitled(kStandardChart, "110", "Trade Receivables"));
    InvMessage& earlier = InvMessage::instance();
    // Leaves "OK" in the dialog's ButtonPressed(), the state that the next question must not take
    // for its own answer.
    earlier.OKButton()->click();
    ASSERT_EQ(earlier.ButtonPressed(), "OK");

    InvAccts& window = InvAccts::instance();
    window.Receivables_GotFocus();
    DialogResponder responder{DialogResponder::reject()};
    window.Receivables_LostFocus();
    ASSERT_EQ(responder.requests().size(), 1u);
    // The label is what proves the refusal. The field was not edited, so it would read 110 after
    // either answer, whereas an accepted question would have changed the label to Trade
    // Receivables.
    EXPECT_EQ(window.ReceivablesLabel()->text(), "Accounts Receivable");
    EXPECT_EQ(window.Receivables()->text(), "110");
}

// Unlike the tests that call the handlers themselves, this one lets real focus changes run them.
// That needs a shown and active window, hence the skip where the platform grants none.
TEST_F(InvAcctsWindow, FocusMovingBetweenFieldsRunsTheChecks)
{
    setChart(retitled(kStandardChart, "110", "Trade Receivables"));
    InvAccts& window = InvAccts::instance();
    window.show();
    QApplication::setActiveWindow(&window);
    if (!QTest::qWaitForWindowActive(&window))
        GTEST_SKIP() << "the platform gives no focus to windows";
    window.Receivables()->setFocus();
    window.Receivables()->setText("120");
    // One answer serves both moves. The first move must not use it up, as 120 raises no question.
    DialogResponder responder{DialogResponder::pressButton("Cancel")};
    window.SalesDiscounts()->setFocus();
    EXPECT_EQ(responder.requests().size(), 0u); // 120 is not in the chart
    // Gaining the focus again remembers the text of this moment, which is 120 and no longer the
    // 110 the window opened with.
    window.Receivables()->setFocus();
    window.Receivables()->setText("110");
    window.SalesDiscounts()->setFocus();
    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_TRUE(responder.last().labels.contains(
        "Do you wish to use Trade Receivables for Accounts Receivable?"));
    // Cancel puts back the text the field had when it gained the focus.
    EXPECT_EQ(window.Receivables()->text(), "120");
}

TEST_F(InvAcctsWindow, SalesTaxRatesButtonShowsTheRates)
{
    // Planted before the button is clicked; the last check compares the same list to show that
    // looking at the rates and closing the dialog changes nothing.
    m_window->SalesTaxRates() = QStringList{"State-6.25", "City-1"};
    InvAccts& window = InvAccts::instance();
    DialogResponder responder{DialogResponder::pressButton("Close")};
    window.SalesTaxRatesBtn()->click();
    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_EQ(responder.last().objectName, "SalesTaxes");
    EXPECT_EQ(responder.last().windowTitle, "Sales Tax Rates");
    EXPECT_TRUE(InvAccts::isOpen());
    EXPECT_EQ(m_window->SalesTaxRates(), QStringList({"State-6.25", "City-1"}));
}

TEST_F(InvAcctsWindow, ClickingOkOrCancelWithTheMouseLeavesCashOnHandUnasked)
{
    // A mouse press on a button must not move the focus out of the cash on
    // hand field before the button has said that OK or Cancel is running:
    // the field would then ask a question that it never asks on either.
    setChart(retitled(kStandardChart, "102", "Petty Cash"));
    // Looks up the window on each call, because the click before it has closed the last one.
    // Returns false when the window does not become active, so that the caller can decide between
    // skipping and failing.
    const auto clickWithCashOnHandFocused = [](const QString& button) {
        InvAccts& window = InvAccts::instance();
        window.show();
        QApplication::setActiveWindow(&window);
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        window.PettyCash()->setFocus();
        EXPECT_TRUE(window.PettyCash()->hasFocus());
        // A simulated press and release is needed here. Calling click() on the button would not
        // move the focus and so would not reach the case at hand.
        QTest::mouseClick(window.findChild<QPushButton*>(button), Qt::LeftButton);
        return true;
    };
    {
        DialogResponder responder;
        if (!clickWithCashOnHandFocused(QStringLiteral("CancelButton")))
            GTEST_SKIP() << "the platform gives no focus to windows";
        EXPECT_EQ(responder.requests().size(), 0u);
        EXPECT_TRUE(record().isEmpty());
        EXPECT_FALSE(InvAccts::isOpen());
    }
    {
        // Only OK's own check of the chart asks.
        DialogResponder responder{DialogResponder::pressButton("OK")};
        // Asserted and not skipped: the first block has already shown that the platform gives
        // focus to windows.
        ASSERT_TRUE(clickWithCashOnHandFocused(QStringLiteral("OKButton")));
        ASSERT_EQ(responder.requests().size(), 1u);
        EXPECT_TRUE(responder.requests()[0].labels.contains("Use Petty Cash for Cash on Hand?"));
        EXPECT_EQ(record(), kDefaultRecord);
        EXPECT_FALSE(InvAccts::isOpen());
    }
}
