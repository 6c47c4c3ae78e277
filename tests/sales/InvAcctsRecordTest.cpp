// The `InvoiceAccounts` record: what the window shows for a stored record,
// the nine fields OK writes, and the record's way through saving and
// opening the ledger, together with the accounts OK added to the chart.
#include "sales/InvAccts.h"

#include "accounts/Chart.h"
#include "app/App.h"
#include "file/LedgerLoad.h"
#include "file/LedgerSave.h"
#include "ledger/LedgerWindow.h"
#include "sales/InvoiceAccounts.h"
#include "support/BooksDoor.h"
#include "support/DialogResponder.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace vostan;

// Each stored text goes through invoiceAccountsForm() into a form and through
// invoiceAccountsRecord() back into text, so `written` shows which fields were kept and which were
// filled from the defaults.
TEST(InvAcctsRecord, StoredRecordsOpenAndWriteBackAsNineFields)
{
    const QList<ChartRow> chart{{"120", "Trade Receivables", false, ""},
                                {"", "Numberless", false, ""}};
    struct Case {
        QString stored;
        QString written; // by OK when nothing is changed
    };
    // The third case holds three fields: the empty second one becomes 110, and the absent ones
    // become 609, 411 and 220 with an empty rate and both options off. The fifth shows that the
    // option words are matched without regard to letter case, since vATON is written back as
    // VATon.
    const std::vector<Case> cases{
        {"", "102\t110\t410\t609\t411\t220\t\tVAToff\tnoFolioDates"},
        {"101\t120\t415\t690\t420\t221\t6.5\tVATon\tuseFolioDates",
         "101\t120\t415\t690\t420\t221\t6.5\tVATon\tuseFolioDates"},
        {"101\t\t415", "101\t110\t415\t609\t411\t220\t\tVAToff\tnoFolioDates"},
        {"101\t120\t415\t690\t420\t221\t7",
         "101\t120\t415\t690\t420\t221\t7\tVAToff\tnoFolioDates"},
        {"101\t120\t415\t690\t420\t221\t\tvATON\tUsefoliodates",
         "101\t120\t415\t690\t420\t221\t\tVATon\tuseFolioDates"},
    };
    for (const Case& c : cases) {
        const InvoiceAccountsForm form = invoiceAccountsForm(c.stored, chart);
        EXPECT_EQ(invoiceAccountsRecord(form), c.written) << c.stored.toStdString();
    }
    // Titles come from the chart, else from the layout; an empty field never
    // looks for the numberless account.
    const InvoiceAccountsForm form = invoiceAccountsForm("101\t120\t\t", chart);
    // The chart has no 101, so the layout's words stand.
    EXPECT_EQ(form.titles[0], "Cash on Hand");
    EXPECT_EQ(form.titles[1], "Trade Receivables");
    EXPECT_EQ(form.titles[2], "Sales Discounts");
    // accountTitle() itself does match an empty number with the numberless row, so
    // invoiceAccountsForm() has to keep empty fields away from it; otherwise titles[2] above would
    // read Numberless.
    EXPECT_EQ(accountTitle(chart, "", "fallback"), "Numberless");
    EXPECT_EQ(accountTitle(chart, "999", "fallback"), "fallback");
}

TEST(InvAcctsRecord, RecordAndAddedAccountsComeBackAfterSaveAndOpen)
{
    App app;
    LedgerWindow& window = LedgerWindow::instance();
    // With 102 as its one row the chart lacks the other five accounts, and OK has to add them.
    Chart::instance().accounts().resetRows(test::booksKey(), {{"102", "Cash on Hand", false, ""}});
    InvAccts& accounts = InvAccts::instance();
    accounts.SalesTax()->setText("221");
    {
        test::DialogResponder responder;
        accounts.OKButton()->click();
    }
    const QString stored = window.InvoiceAccts();
    ASSERT_EQ(stored, "102\t110\t410\t609\t411\t221\t\tVAToff\tnoFolioDates");
    ASSERT_TRUE(window.ContentsChanged());

    test::TempFolder folder;
    saveLedger(window.data(), folder.path("Books.ldg"));
    LedgerData reopened;
    reopened.ledger.open(folder.path("Books.ldg"), Database::Mode::ReadWrite);
    loadLedger(reopened.ledger, reopened);
    EXPECT_EQ(reopened.InvoiceAccts, stored);
    QStringList chart;
    for (const ChartRow& row : reopened.Chart.AccountChart)
        chart << row.account + u' ' + row.title;
    // The added rows follow the order of the window's fields, not of their numbers: 609 stands
    // before 411, and the typed 221 joins under the tax label.
    EXPECT_EQ(chart,
              (QStringList{"102 Cash on Hand", "110 Accounts Receivable", "410 Sales Discounts",
                           "609 Short (Over)", "411 Sales Refunds", "221 Sales Tax Payable"}));

    window.setContentsChanged(false);
    window.close();
    if (Chart* open = Chart::current())
        open->close();
    // Deletions still pending for the closed windows are run here, while `app` exists, because no
    // event loop runs to do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
