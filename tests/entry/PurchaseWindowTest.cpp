// The Purchase window driven offscreen: its opening, lines through the
// purchase item dialog, totals, posting into the Purchases journal,
// reopening, replacing and deleting a posted purchase, the close question,
// the address, drops and the printed order.
#include "accounts/Chart.h"
#include "app/App.h"
#include "app/Menu.h"
#include "core/Dates.h"
#include "core/Numbers.h"
#include "entry/InvEntry.h"
#include "entry/ItemLineRules.h"
#include "entry/PurchEntry.h"
#include "entry/Purchase.h"
#include "ledger/LedgerWindow.h"
#include "sales/QtyEntry.h"
#include "support/BooksDoor.h"
#include "support/DialogResponder.h"
#include "support/PdfPrinting.h"
#include "support/TestSupport.h"
#include "support/TypedAmountCases.h"
#include "support/TypedDateCases.h"
#include "support/WindowFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>
#include <sys/stat.h>

using namespace vostan;
using test::DialogResponder;

namespace {

// Fills the purchase item dialog and presses Add.
DialogResponder::Answer itemLine(const QString& description, const QString& qty,
                                 const QString& price, const QString& account, const QString& title,
                                 const QString& job = {})
{
    // The captures are copies because the lambda runs later, when the dialog opens, by which time
    // the strings passed in may be gone. A capture by reference would read dead temporaries.
    return DialogResponder::act(
        [=](QDialog& dialog) {
            // The cast to a reference throws std::bad_cast when some other dialog has come up, so
            // a wrong window shows as a failure instead of being typed into.
            auto& entry = dynamic_cast<PurchEntry&>(dialog);
            entry.setDescriptionText(description);
            entry.Qty()->setText(qty);
            entry.Amount()->setText(price);
            // The account goes in before the title because setting a known account fills in the
            // title from the chart. In the other order the completion could overwrite the title
            // given here.
            entry.setAccountText(account);
            entry.TitleField()->setText(title);
            entry.JobRef()->setText(job);
            entry.AddButton()->click();
            return dialog.result();
        },
        "add a purchase line");
}

// Gives each test a small chart, the reserved accounts and two tax rates, plus helpers to seed the
// journal, read it back by column and open a purchase with two known lines. The figures the tests
// expect rest on these values, so a change here moves totals throughout.
class PurchaseWindowTest : public test::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        LedgerData& data = this->data();
        // The third value is the taxable mark, set on 501 alone. That is why a Paper line on 501
        // counts toward the taxable sale while a Freight line on 620 does not.
        data.Chart.AccountChart.rows(test::booksKey()) = {{"101", "Cash", false, {}},
                                                          {"102", "Cash on Hand", false, {}},
                                                          {"201", "Accounts Payable", false, {}},
                                                          {"220", "Tax Payable", false, {}},
                                                          {"501", "Purchases", true, {}},
                                                          {"510", "Purchase Discounts", false, {}},
                                                          {"511", "Purchase Returns", false, {}},
                                                          {"620", "Freight", false, {}}};
        // Tab-separated, and the position of a field decides its use. On posting, the paid part is
        // credited to the first account, 102, and the rest owed to the second, 201.
        data.PurchaseAccts = "102\t201\t510\t609\t511\t220\t";
        // The sixth field is the tax payable account, and the last one switches the tax row of the
        // window. Tests that need tax replace the whole string with one ending in VATon; the empty
        // fields must stay so the positions hold.
        data.InvoiceAccts = "101\t110\t410\t\t\t220\t6\tVAToff";
        // Two rates are needed for the window to take a label and rate from the list: with a
        // single rate it leaves the tax labels as laid out. The text before the dash becomes the
        // label, the text after it the rate.
        data.SalesTaxRates = {"VAT Tax-5", "Zero-0"};
    }

    JournalModel& purchases() { return journal(JournalKind::Purchases); }

    // The arguments come as date, number, description, while the journal row holds date,
    // description, number. The credit and the title stay empty, so a test that needs a title has
    // to set that cell itself.
    void postedRow(const QString& date, const QString& ref, const QString& description,
                   const QString& account = "501", const QString& debit = "1.00")
    {
        addRow(JournalKind::Purchases, {date, description, ref, account, debit, {}, "Purchases"});
    }

    // Lists one column from the top row to the bottom, so comparing it with a QStringList checks
    // the order and number of the posted rows as well as their text.
    QStringList column(int col)
    {
        QStringList cells;
        for (const JournalRow& row : purchases().rows())
            cells << row.cell(col);
        return cells;
    }

    // Returns null when the chart has no such number, which lets a test prove that an account was
    // not added. Callers that read a field of the row check for null first.
    const ChartRow* chartAccount(const QString& number)
    {
        for (const ChartRow& row : Chart::instance().accounts().rows())
            if (row.account == number)
                return &row;
        return nullptr;
    }

    // A purchase with a taxable line of 2 x 50.00 and a freight line.
    Purchase& filledPurchase()
    {
        // The number is set outright, so it is 42 whatever the journal would have suggested. Tests
        // seed a row with 3/14/26 and 42 to make this purchase a duplicate.
        Purchase& purchase = Purchase::instance();
        purchase.DateField()->setText("3/14/26");
        purchase.Reference()->setText("42");
        // The answers must be queued before the clicks that open the dialogs, and they are used in
        // order: Paper for the first click, Freight for the second. The lines come to 2 x 50.00
        // and 1 x 50.00, 150.00 in all.
        DialogResponder responder{itemLine("Paper", "2", "50", "501", "Purchases", "J7"),
                                  itemLine("Freight in", "1", "50", "620", "Freight")};
        purchase.BevelButton1()->click();
        purchase.BevelButton1()->click();
        // An answer left over would mean a dialog never opened, and the tests built on these two
        // lines would then fail far from the cause.
        EXPECT_EQ(responder.pendingAnswers(), 0u);
        return purchase;
    }
};

} // namespace

// Mended: a logo path naming a FIFO hung the program at Entry > Purchase.
TEST_F(PurchaseWindowTest, ALogoThatIsNoRegularFileLeavesTheWellEmptyAndPrintsWithout)
{
    test::TempFolder pictures;
    test::PdfPrinting printing;
    // A FIFO, and a drawing whose picture names the FIFO.
    for (const QString& path : test::picturesThatBlock(pictures)) {
        SCOPED_TRACE(path.toStdString());
        // The path is set before filledPurchase() opens the window, so that both the picture well
        // and the printed order have to cope with it.
        m_window->LogoFile() = path;
        Purchase& purchase = filledPurchase();
        EXPECT_TRUE(purchase.ImageWell1()->pixmap().isNull());
        purchase.Customer()->setText("Acme Supply");
        // The PDFs of earlier passes stay in the list, so each pass compares with the count taken
        // just before printing. The ASSERT that follows keeps lastPdf() from being read when this
        // pass printed nothing.
        const qsizetype printed = printing.pdfFiles().size();
        purchase.PrintButton()->click();
        ASSERT_EQ(printing.pdfFiles().size(), printed + 1);
        EXPECT_TRUE(test::pdfText(printing.lastPdf()).contains("Purchase Order"));
        // The two added lines mark the window as changed, and close() would then ask whether to
        // discard them. No answer is queued for that question, so the mark is cleared first.
        purchase.setContentsChanged(false);
        purchase.close();
        settle();
    }
}

TEST_F(PurchaseWindowTest, OpensWithTheNextNumberAndTheTaxRowOnlyUnderVat)
{
    postedRow("1/1/26", "41", "a");
    // The bottom row carries 7.9 and the row above it 41. Taking the last row would suggest a
    // number near 8; taking the highest gives 41 + 1 = 42.
    postedRow("1/2/26", "7.9", "b");
    Purchase& purchase = Purchase::instance();
    // The highest number counts, not the bottom row.
    EXPECT_EQ(purchase.Reference()->text(), "42");
    EXPECT_EQ(purchase.windowTitle(), "Purchase");
    EXPECT_EQ(purchase.Entry()->columnCount(), Purchase::ColumnCount);
    EXPECT_EQ(purchase.Entry()->horizontalHeaderItem(Purchase::Debit)->text(), "Debit");
    EXPECT_FALSE(purchase.PostButton()->isEnabled());
    EXPECT_FALSE(purchase.PrintButton()->isEnabled());
    EXPECT_FALSE(purchase.BevelButton2()->isEnabled());
    EXPECT_TRUE(purchase.DeleteButton()->isHidden());
    EXPECT_TRUE(purchase.SalesTaxBtn()->isHidden());
    EXPECT_TRUE(purchase.StaticText16()->isHidden());
    EXPECT_FALSE(purchase.AddressField()->isEnabled());
    EXPECT_FALSE(purchase.editFlag);
    // The window is closed and settled before the accounts change, so that the next instance()
    // builds a new window under VATon instead of handing back this one.
    purchase.close();
    settle();

    m_window->InvoiceAccts() = "101\t110\t410\t\t\t220\t6\tVATon";
    // With no posted purchase to count from, the suggested number starts at 1.
    purchases().clear(test::booksKey());
    Purchase& vat = Purchase::instance();
    EXPECT_EQ(vat.Reference()->text(), "1");
    EXPECT_FALSE(vat.SalesTaxBtn()->isHidden());
    EXPECT_FALSE(vat.StaticText16()->isHidden());
    EXPECT_EQ(vat.StaticText16()->text(), "VAT Tax");
    // The first rate of the list is shown at opening: "VAT Tax-5" splits into the label "VAT Tax"
    // and the rate 5.
    EXPECT_EQ(vat.Tax()->text(), "5");
    vat.close();
    settle();

    // One rate leaves the labels as laid out.
    m_window->data().SalesTaxRates = {"VAT Tax-5"};
    // VATon still stands from the step above, so the empty rate here comes from the list having
    // one entry and not from the tax being switched off.
    Purchase& single = Purchase::instance();
    EXPECT_EQ(single.StaticText16()->text(), "Purchases Tax:");
    EXPECT_EQ(single.Tax()->text(), "");
}

TEST_F(PurchaseWindowTest, LinesFromTheDialogDriveTotalsAndButtons)
{
    Purchase& purchase = filledPurchase();
    QTableWidget* list = purchase.Entry();
    ASSERT_EQ(list->rowCount(), 2);
    EXPECT_EQ(list->item(0, Purchase::Qty)->text(), "2.0");
    EXPECT_EQ(list->item(0, Purchase::Price)->text(), "50.00");
    EXPECT_EQ(list->item(0, Purchase::Debit)->text(), "100.00");
    EXPECT_EQ(list->item(0, Purchase::JobRef)->text(), "J7");
    EXPECT_EQ(list->item(0, Purchase::Tx)->checkState(), Qt::Checked);
    EXPECT_EQ(purchase.ItemCount()->text(), "2 item(s)");
    // 2 x 50.00 plus 1 x 50.00 makes 150.00. The taxable sale below takes in the Paper line alone,
    // because account 620 carries no taxable mark.
    EXPECT_EQ(purchase.TotalSale()->text(), "150.00");
    EXPECT_EQ(purchase.TaxableSale()->text(), "100.00");
    EXPECT_TRUE(purchase.ContentsChanged());
    EXPECT_TRUE(list->selectedItems().isEmpty());
    // No supplier yet: Post and Print stay off.
    EXPECT_FALSE(purchase.PostButton()->isEnabled());
    // A change made in code is enough to switch the buttons: QLineEdit emits textChanged for
    // setText(), so no typed keys are needed. Clearing the name must switch Post off again.
    purchase.Customer()->setText("Acme Supply");
    EXPECT_TRUE(purchase.PostButton()->isEnabled());
    EXPECT_TRUE(purchase.PrintButton()->isEnabled());
    purchase.Customer()->clear();
    EXPECT_FALSE(purchase.PostButton()->isEnabled());

    purchase.Discount()->setText("10");
    // setText() does not raise the loss of focus that ends typing in a field, so the test calls
    // the handler itself. It tidies 10 to 10.0 and works out the rest: 15.00 off 150.00 leaves
    // 135.00, and the taxable 100.00 drops to 90.00.
    purchase.Discount_LostFocus();
    EXPECT_EQ(purchase.Discount()->text(), "10.0");
    EXPECT_EQ(purchase.SalesDiscount()->text(), "15.00");
    EXPECT_EQ(purchase.NetSale()->text(), "135.00");
    EXPECT_EQ(purchase.TaxableSale()->text(), "90.00");
    purchase.Paid()->setText("200");
    // Paid may exceed the net sale: 135.00 less 200.00 is -65.00, which the balance shows in
    // parentheses.
    purchase.Paid_LostFocus();
    EXPECT_EQ(purchase.Paid()->text(), "200.00");
    EXPECT_EQ(purchase.Balance()->text(), "(65.00)");

    // The next dialog starts with the job of the last line written.
    PurchEntry* dialog = nullptr;
    {
        DialogResponder responder{DialogResponder::act(
            [&dialog](QDialog& d) {
                dialog = dynamic_cast<PurchEntry*>(&d);
                // The last line written was the freight line, which has no job, so the field is
                // empty. The J7 of the first line must not carry over past it.
                EXPECT_EQ(dialog->JobRef()->text(), "");
                EXPECT_EQ(dialog->AddButton()->text(), "Add");
                EXPECT_FALSE(dialog->AddButton()->isEnabled());
                // The dialog is cancelled, so this look at it adds no third line.
                dialog->CancelButton()->click();
                return 0;
            },
            "look at the new dialog")};
        purchase.BevelButton1()->click();
    }
    EXPECT_EQ(purchase.lastJobRef, "");
}

TEST_F(PurchaseWindowTest, TheItemDialogNormalisesAndCompletesAsTyped)
{
    Purchase& purchase = Purchase::instance();
    // Here the dialog is opened directly and no responder is queued, so the test can type into it
    // step by step and look at it between the steps.
    PurchEntry& dialog = PurchEntry::instance(&purchase);
    dialog.setDescriptionText("Paper");
    dialog.setAccountText("501");
    EXPECT_EQ(dialog.TitleField()->text(), "Purchases");
    // Price and quantity go together: with both empty the line may be added, with a price alone it
    // may not, and with both it may again. The next steps walk through these three states.
    EXPECT_TRUE(dialog.AddButton()->isEnabled());
    dialog.Amount()->setText("3.14159");
    EXPECT_FALSE(dialog.AddButton()->isEnabled());
    // The figures are chosen so that rounding shows. Tidied, 1.24 x 3.142 is 3.896 and gives 3.90;
    // the raw 1.239 x 3.14159 is 3.892 and would give 3.89.
    dialog.Qty()->setText("1.239");
    EXPECT_TRUE(dialog.AddButton()->isEnabled());

    // A typed title becomes its account; part of a number lists titles.
    dialog.setAccountText("freight");
    // The match ignores case: "freight" finds the title "Freight", and the account field then
    // holds 620 in place of the typed word.
    EXPECT_EQ(dialog.Account()->currentText(), "620");
    EXPECT_EQ(dialog.TitleField()->text(), "Freight");
    dialog.setAccountText("51");
    // Two accounts, 510 and 511, begin with 51, so no single title can be filled in. The list
    // keeps the typed text first and puts the matching titles after it.
    EXPECT_EQ(dialog.TitleField()->text(), "");
    QStringList listed;
    for (int i = 0; i < dialog.Account()->count(); ++i)
        listed << dialog.Account()->itemText(i);
    EXPECT_EQ(listed, QStringList({"51", "Purchase Discounts", "Purchase Returns"}));

    dialog.setAccountText("501");
    dialog.AddButton()->click();
    settle();
    QTableWidget* list = purchase.Entry();
    ASSERT_EQ(list->rowCount(), 1);
    // The amount comes from the tidied texts: 1.24 x 3.142.
    EXPECT_EQ(list->item(0, Purchase::Qty)->text(), "1.24");
    EXPECT_EQ(list->item(0, Purchase::Price)->text(), "3.142");
    EXPECT_EQ(list->item(0, Purchase::Debit)->text(), "3.90");
}

// Mended: the account went into the chart before the form refused it, so
// a refused line still changed the chart.
TEST_F(PurchaseWindowTest, ARefusedAccountAddsNothingToTheChart)
{
    Purchase& purchase = Purchase::instance();
    // Counted before the dialog opens, so that the final count can prove that one account joined
    // the chart and not two.
    const int accounts = Chart::instance().accounts().rowCount();
    DialogResponder responder{DialogResponder::act(
                                  [](QDialog& d) {
                                      auto& entry = dynamic_cast<PurchEntry&>(d);
                                      entry.setDescriptionText("Widgets");
                                      entry.Qty()->setText("1");
                                      entry.Amount()->setText("5");
                                      // 430 is not in the chart and the form does not accept it.
                                      // The refusal empties account and title but leaves the
                                      // dialog open, so the same answer can go on to 530.
                                      entry.setAccountText("430");
                                      entry.TitleField()->setText("Odd income");
                                      entry.AddButton()->click();
                                      EXPECT_EQ(entry.Account()->currentText(), "");
                                      EXPECT_EQ(entry.TitleField()->text(), "");
                                      // A new cost account joins the chart, sorted in.
                                      entry.setAccountText("530");
                                      entry.TitleField()->setText("Packaging");
                                      entry.AddButton()->click();
                                      return d.result();
                                  },
                                  "refused, then a new account"),
                              DialogResponder::acknowledge()};
    // The message about 430 comes up while the first answer is still at work in the item dialog.
    // The second queued answer closes it; without that answer the refusal would wait for a user.
    purchase.BevelButton1()->click();
    ASSERT_GE(responder.requests().size(), 1u);
    bool told = false;
    // The requests are searched by text instead of by position, so the check does not depend on
    // where the message falls among the dialogs that came up.
    for (const auto& request : responder.requests())
        told = told || request.text ==
                           "You're entering an account that is reserved or not used for this form.";
    EXPECT_TRUE(told);
    EXPECT_EQ(chartAccount("430"), nullptr);
    ASSERT_NE(chartAccount("530"), nullptr);
    EXPECT_EQ(chartAccount("530")->title, "Packaging");
    EXPECT_EQ(Chart::instance().accounts().rowCount(), accounts + 1);
    ASSERT_EQ(purchase.Entry()->rowCount(), 1);
    EXPECT_EQ(purchase.Entry()->item(0, Purchase::Acct)->text(), "530");
}

TEST_F(PurchaseWindowTest, ChangingRemovingAndTaxMarksOfLines)
{
    Purchase& purchase = filledPurchase();
    QTableWidget* list = purchase.Entry();
    list->selectRow(1);
    EXPECT_TRUE(purchase.BevelButton3()->isEnabled());
    // The call returns with the dialog still open, so the test fetches it through current() and
    // drives it directly instead of queuing an answer.
    purchase.BevelButton3_Action();
    PurchEntry* dialog = PurchEntry::current();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Qty()->text(), "1.0");
    EXPECT_EQ(dialog->Description()->currentText(), "Freight in");
    EXPECT_EQ(dialog->TitleField()->text(), "Freight");
    // The same dialog serves for adding and changing. The button text shows which it will do, and
    // the row count checked after the click proves that the line was rewritten in place and not
    // added again.
    EXPECT_EQ(dialog->AddButton()->text(), "Change");
    EXPECT_EQ(dialog->AddButton()->toolTip(), "Update item in purchase");
    dialog->Qty()->setText("3");
    dialog->AddButton()->click();
    settle();
    ASSERT_EQ(list->rowCount(), 2);
    EXPECT_EQ(list->item(1, Purchase::Debit)->text(), "150.00");
    // The changed freight line is now 3 x 50.00 = 150.00, and with the 100.00 of Paper the total
    // is 250.00.
    EXPECT_EQ(purchase.TotalSale()->text(), "250.00");

    // Unticking Tx untaxes the line only: the account's mark in the chart
    // stays (it changed behind the line's box, untaxing every later line
    // of the account).
    list->item(0, Purchase::Tx)->setCheckState(Qt::Unchecked);
    ASSERT_NE(chartAccount("501"), nullptr);
    EXPECT_TRUE(chartAccount("501")->taxable);
    // Paper was the one taxable line, so unticking it leaves nothing to tax although the total
    // sale is unchanged.
    EXPECT_EQ(purchase.TaxableSale()->text(), "0.00");

    list->selectRow(0);
    {
        DialogResponder responder{DialogResponder::pressButton("Cancel")};
        purchase.BevelButton2()->click();
    }
    EXPECT_EQ(list->rowCount(), 2);
    // The row is selected again so that the second attempt does not depend on the selection
    // outlasting the cancelled question.
    list->selectRow(0);
    {
        DialogResponder responder{DialogResponder::pressButton("Delete")};
        purchase.BevelButton2()->click();
        EXPECT_TRUE(responder.last().labels.contains("Delete the selected item?"));
        EXPECT_TRUE(responder.last().labels.contains(
            "Deleting this item will remove it from this purchase."));
    }
    ASSERT_EQ(list->rowCount(), 1);
    EXPECT_EQ(purchase.TotalSale()->text(), "150.00");

    // The drag text of a row.
    EXPECT_EQ(purchase.Entry_DragRow(0), "fromPurchase\t3/14/26\t3.0\tFreight in");
    EXPECT_EQ(m_app->aDropItem, "fromPurchase\t3/14/26\t3.0\tFreight in");
}

TEST_F(PurchaseWindowTest, PostWritesThePurchasesRowsAndCloses)
{
    Purchase& purchase = filledPurchase();
    purchase.Customer()->setText("Acme Supply");
    purchase.Paid()->setText("40");
    purchase.Paid_LostFocus();
    // The address field takes text only while this box is ticked, so the tick comes first.
    purchase.CheckBox1()->click();
    purchase.AddressField()->setPlainText("12 Main St\nSpringfield");
    purchase.PostButton()->click();
    settle();
    EXPECT_EQ(Purchase::current(), nullptr);
    // Each item row joins description, quantity and price with dashes, and the two closing rows
    // carry the supplier's name. Reopening a purchase depends on this form.
    EXPECT_EQ(column(Col::Description), QStringList({"Paper-2.0-50.00", "Freight in-1.0-50.00",
                                                     "Acme Supply", "Acme Supply"}));
    EXPECT_EQ(column(Col::Acct), QStringList({"501", "620", "102", "201"}));
    EXPECT_EQ(column(Col::Debit), QStringList({"100.00", "50.00", "", ""}));
    // Debits and credits must balance: 100.00 + 50.00 on the left, and on the right 40.00 paid
    // from 102 plus the remaining 110.00 owed on 201. With VAToff and no discount there are no
    // further rows.
    EXPECT_EQ(column(Col::Credit), QStringList({"", "", "40.00", "110.00"}));
    EXPECT_EQ(column(Col::Title),
              QStringList({"Purchases", "Freight", "Cash on Hand", "Accounts Payable"}));
    EXPECT_EQ(column(Col::JobNumber), QStringList({"J7", "", "", ""}));
    // The address sits on the last row of the purchase, the payable one, with each line in a cell
    // of its own.
    EXPECT_EQ(purchases().cell(3, 11), "12 Main St");
    EXPECT_EQ(purchases().cell(3, 12), "Springfield");
    EXPECT_TRUE(m_window->ContentsChanged());

    // The next purchase finds the supplier's address.
    Purchase& next = Purchase::instance();
    EXPECT_EQ(next.Reference()->text(), "43");
    // The name is typed in lower case on purpose: the supplier posted as "Acme Supply" must still
    // be found. Ticking the box fetches the address, and unticking it clears and locks the field.
    next.Customer()->setText("acme supply");
    next.CheckBox1()->click();
    EXPECT_EQ(next.AddressField()->toPlainText(), "12 Main St\nSpringfield");
    next.CheckBox1()->click();
    EXPECT_EQ(next.AddressField()->toPlainText(), "");
    EXPECT_FALSE(next.AddressField()->isEnabled());
}

TEST_F(PurchaseWindowTest, PostRefusesWithoutAccountsAndAsksBeforeReplacing)
{
    // This row has the same date and number as filledPurchase(), so posting meets an entry that
    // already exists.
    postedRow("3/14/26", "42", "old");
    Purchase& purchase = filledPurchase();
    purchase.Customer()->setText("Acme Supply");
    // The accounts are emptied after the window has opened, which shows that Post looks at them at
    // the moment it is pressed.
    m_window->PurchaseAccts().clear();
    {
        // Two dialogs follow one click: first the message, then the PurchAccts dialog where the
        // accounts can be set. Cancelling that one must end the post with the journal untouched.
        DialogResponder responder{DialogResponder::pressButton("OK"),
                                  DialogResponder::pressButton("Cancel")};
        purchase.PostButton()->click();
        ASSERT_GE(responder.requests().size(), 2u);
        EXPECT_TRUE(responder.requests().at(0).labels.contains(
            "Purchase accounts need to be reserved before purchases can be posted."));
        EXPECT_EQ(responder.requests().at(1).objectName, "PurchAccts");
    }
    EXPECT_EQ(column(Col::Description), QStringList({"old"}));
    m_window->PurchaseAccts() = "102\t201\t510\t609\t511\t220\t";
    {
        DialogResponder responder{DialogResponder::pressButton("Cancel")};
        purchase.PostButton()->click();
        EXPECT_TRUE(responder.last().labels.contains("This entry already exists."));
    }
    EXPECT_EQ(column(Col::Description), QStringList({"old"}));
    // A cancelled replacement keeps the same window open, so the entry can still be renumbered or
    // posted again. The next step relies on this and presses Post in it once more.
    ASSERT_EQ(Purchase::current(), &purchase);
    {
        DialogResponder responder{DialogResponder::pressButton("OK")};
        purchase.PostButton()->click();
    }
    settle();
    EXPECT_EQ(Purchase::current(), nullptr);
    // OK removes the old row of that date and number before the new rows stand, so the journal
    // begins with Paper and "old" is gone.
    EXPECT_EQ(column(Col::Description).first(), "Paper-2.0-50.00");
    EXPECT_FALSE(column(Col::Description).contains("old"));
}

// Mended: a purchase tax went to an empty account when the invoice accounts
// named no sales tax payable account.
TEST_F(PurchaseWindowTest, ATaxWithoutItsAccountIsNotPosted)
{
    // The sixth field is empty here while VATon keeps the tax active, so there is a tax but no
    // account to credit it to.
    m_window->InvoiceAccts() = "101\t110\t410\t\t\t\t6\tVATon";
    Purchase& purchase = filledPurchase();
    purchase.Customer()->setText("Acme Supply");
    // 5 percent of the taxable 100.00. This check makes sure there is a tax to refuse; with none,
    // the refusal below would prove nothing.
    EXPECT_EQ(purchase.SalesTax()->text(), "5.00");
    {
        DialogResponder responder{DialogResponder::pressButton("OK")};
        purchase.PostButton()->click();
        EXPECT_TRUE(responder.last().labels.contains("The sales tax payable account is not set."));
    }
    EXPECT_EQ(purchases().rowCount(), 0);
    EXPECT_EQ(Purchase::current(), &purchase);
}

TEST_F(PurchaseWindowTest, AReopenedPurchaseIsReplacedWhereItStood)
{
    postedRow("3/1/26", "40", "before");
    {
        Purchase& purchase = filledPurchase();
        purchase.Customer()->setText("Acme Supply");
        purchase.Discount()->setText("10");
        purchase.Discount_LostFocus();
        purchase.PostButton()->click();
        settle();
    }
    // A line on the accounts payable account, which the form accepts.
    QStringList cells(listColumnCount(JournalKind::Purchases));
    cells[Col::Date] = "3/14/26";
    cells[Col::Ref] = "42";
    cells[Col::Description] = "Deposit-1.0-30.00";
    cells[Col::Acct] = "201";
    cells[Col::Debit] = "30.00";
    cells[Col::Jnl] = "Purchases";
    // Row 0 is "before" and row 1 is Paper, so index 2 puts the deposit inside the posted
    // purchase, between Paper and Freight. Its account, 201, is also that of the closing payable
    // row, and the two must be told apart on reopening.
    purchases().insertRow(test::booksKey(), 2, JournalRow(cells));
    postedRow("3/2/26", "41", "after");
    const int rows = purchases().rowCount();

    Purchase::showPosted("3/14/26", "42");
    Purchase* reopened = Purchase::current();
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(reopened->editFlag);
    EXPECT_EQ(reopened->PostButton()->text(), "Replace");
    EXPECT_TRUE(reopened->PostButton()->isEnabled());
    EXPECT_FALSE(reopened->DeleteButton()->isHidden());
    // Filling the window from the journal sets many fields but must not count as a change, or
    // closing an untouched purchase would ask to discard it.
    EXPECT_FALSE(reopened->ContentsChanged());
    EXPECT_EQ(reopened->Customer()->text(), "Acme Supply");
    // The percentage itself comes back. Worked out anew from the 15.00 posted and the 180.00 that
    // the deposit now makes of the total, it would be 8.33.
    EXPECT_EQ(reopened->Discount()->text(), "10.0");
    ASSERT_EQ(reopened->Entry()->rowCount(), 3);
    EXPECT_EQ(reopened->Entry()->item(1, Purchase::Acct)->text(), "201");
    // The taxable account ticks its line again.
    EXPECT_EQ(reopened->Entry()->item(0, Purchase::Tx)->checkState(), Qt::Checked);
    // Paper 100.00, deposit 30.00 and freight 50.00. The closing rows are not taken for lines,
    // which would change both this sum and the row count.
    EXPECT_EQ(reopened->TotalSale()->text(), "180.00");

    // Reopening again only brings the open window forward.
    Purchase::showPosted("3/1/26", "40");
    EXPECT_EQ(Purchase::current(), reopened);
    EXPECT_EQ(reopened->Reference()->text(), "42");

    // The date is changed before Replace, so the old rows have to be found by the date and number
    // that were loaded, not by what the fields now say.
    reopened->DateField()->setText("3/15/26");
    reopened->PostButton()->click();
    settle();
    EXPECT_EQ(Purchase::current(), nullptr);
    // The same number of rows is expected because the lines are unchanged. Rows left over from the
    // old entry, or a second copy of it, would raise the count.
    EXPECT_EQ(purchases().rowCount(), rows);
    EXPECT_EQ(column(Col::Description).first(), "before");
    EXPECT_EQ(column(Col::Description).at(1), "Paper-2.0-50.00");
    EXPECT_EQ(column(Col::Description).at(2), "Deposit-1.0-30.00");
    EXPECT_EQ(column(Col::Date).at(1), "3/15/26");
    EXPECT_EQ(column(Col::Description).last(), "after");
}

// Mended: a Replace that wrote no row deleted the posted purchase.
TEST_F(PurchaseWindowTest, AReplacementWithNothingToPostIsRefused)
{
    postedRow("3/14/26", "42", "Paper-1.0-5.00");
    Purchase::showPosted("3/14/26", "42");
    Purchase& purchase = *Purchase::current();
    // Deleting the one line empties the form but not the journal, where the posted row stays until
    // a Replace goes through.
    purchase.Entry()->selectRow(0);
    {
        DialogResponder responder{DialogResponder::pressButton("Delete")};
        purchase.BevelButton2()->click();
    }
    {
        DialogResponder responder{DialogResponder::pressButton("OK")};
        purchase.PostButton()->click();
        EXPECT_TRUE(responder.last().labels.contains("This purchase has nothing to post."));
    }
    EXPECT_EQ(column(Col::Description), QStringList({"Paper-1.0-5.00"}));
    EXPECT_EQ(Purchase::current(), &purchase);
}

// Mended: Delete took the date and number fields as they stood, so editing
// them deleted another purchase, and a miss still reported success.
TEST_F(PurchaseWindowTest, DeleteRemovesTheLoadedPurchaseAndReportsAMiss)
{
    postedRow("3/14/26", "PO-7", "Paper-1.0-5.00");
    postedRow("3/1/26", "1", "other");
    // The number differs in case and the row does not stand next to the first, yet both belong to
    // one purchase. The row after it has the same number on another day and must be left alone.
    postedRow("3/14/26", "po-7", "Ink-1.0-2.00");
    postedRow("3/15/26", "PO-7", "next day");
    Purchase::showPosted("3/14/26", "PO-7");
    Purchase& purchase = *Purchase::current();
    ASSERT_EQ(purchase.Entry()->rowCount(), 2);
    // The field now names the purchase of the next day. Deleting by the fields would remove "next
    // day"; deleting by what was loaded removes Paper and Ink.
    purchase.DateField()->setText("3/15/26");
    {
        DialogResponder responder{DialogResponder::pressButton("Cancel")};
        purchase.DeleteButton()->click();
        EXPECT_TRUE(responder.last().labels.contains("Delete this purchase?"));
    }
    EXPECT_EQ(purchases().rowCount(), 4);
    // Cleared so that the later check shows the mark being set by the deletion itself and not by
    // anything done earlier.
    m_window->setContentsChanged(false);
    {
        DialogResponder responder{DialogResponder::pressButton("OK")};
        purchase.DeleteButton()->click();
    }
    settle();
    EXPECT_EQ(Purchase::current(), nullptr);
    EXPECT_EQ(column(Col::Description), QStringList({"other", "next day"}));
    EXPECT_TRUE(m_window->ContentsChanged());

    // The entry gone meanwhile: nothing is deleted, and the user is told.
    postedRow("4/1/26", "9", "Paper-1.0-5.00");
    Purchase::showPosted("4/1/26", "9");
    // Two rows are left from the first part, so the new one is at index 2. It is taken out behind
    // the open window's back.
    purchases().removeRowAt(test::booksKey(), 2);
    m_window->setContentsChanged(false);
    {
        // The first OK confirms the deletion and the second closes the message that the entry was
        // not found. The window must then stay open and the ledger must not be marked as changed.
        DialogResponder responder{DialogResponder::pressButton("OK"),
                                  DialogResponder::pressButton("OK")};
        Purchase::current()->DeleteButton()->click();
        EXPECT_TRUE(responder.last().labels.contains("This purchase is no longer in the journal."));
    }
    EXPECT_NE(Purchase::current(), nullptr);
    EXPECT_FALSE(m_window->ContentsChanged());
}

TEST_F(PurchaseWindowTest, CloseAsksOnlyForChangedWork)
{
    Purchase& purchase = Purchase::instance();
    purchase.Customer()->setText("typed but not counted");
    // The question depends on the changed mark, not on what the fields hold: with the mark
    // cleared, the typed name is dropped without asking.
    purchase.setContentsChanged(false);
    purchase.close();
    settle();
    EXPECT_EQ(Purchase::current(), nullptr);

    Purchase& changed = filledPurchase();
    {
        DialogResponder responder{DialogResponder::pressButton("Cancel")};
        changed.close();
        EXPECT_TRUE(responder.last().labels.contains("Do you wish to discard this entry?"));
    }
    EXPECT_EQ(Purchase::current(), &changed);
    // Cancelling also sets a flag outside the window, so that a wider closing under way can learn
    // that this window refused.
    EXPECT_TRUE(m_app->opening().stopClosing);
    {
        DialogResponder responder{DialogResponder::pressButton("OK")};
        changed.close();
    }
    settle();
    EXPECT_EQ(Purchase::current(), nullptr);
}

TEST_F(PurchaseWindowTest, DropsOpenTheRightDialog)
{
    Purchase& purchase = Purchase::instance();
    // The drag carries two prices and two accounts. A purchase takes 7.50 and 501, the second of
    // each pair, and leaves 12.00 and 401 alone.
    m_app->aDropItem = "fromPriceList\tWidget\t12.00\t7.50\t401\t501";
    purchase.enterDropItem();
    // The drop text is shared by the whole program, so it must be emptied once used; otherwise the
    // same item could be dropped again later.
    EXPECT_TRUE(m_app->aDropItem.isEmpty());
    InvEntry* dialog = InvEntry::current();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Description()->currentText(), "Widget");
    EXPECT_EQ(dialog->Amount()->text(), "7.50");
    EXPECT_EQ(dialog->Account()->currentText(), "501");
    // This dialog is not the purchase item dialog, and the name it keeps tells it which form its
    // line goes to. The line arriving in the purchase below, 4 x 7.50 = 30.00, confirms it.
    EXPECT_EQ(dialog->theWindow, "Purchase");
    EXPECT_FALSE(dialog->AddButton()->isEnabled());
    dialog->Qty()->setText("4");
    dialog->AddButton()->click();
    settle();
    ASSERT_EQ(purchase.Entry()->rowCount(), 1);
    EXPECT_EQ(purchase.Entry()->item(0, Purchase::Debit)->text(), "30.00");

    // Another drag opens nothing.
    m_app->aDropItem = "fromJobList\t77\tRoof";
    // A drag that the window has no use for is still cleared, though no dialog opens for it.
    purchase.enterDropItem();
    EXPECT_EQ(InvEntry::current(), nullptr);
    EXPECT_TRUE(m_app->aDropItem.isEmpty());

    // A job dropped on the item dialog fills its job.
    PurchEntry& entry = PurchEntry::instance(&purchase);
    // The tag is in capitals here to show that its case does not matter.
    m_app->aDropItem = "FROMJOBLIST\t77\tRoof";
    entry.enterDropItem();
    EXPECT_EQ(entry.JobRef()->text(), "77");
    // A price list item dropped on this dialog changes nothing in the job field, and the drop text
    // is emptied all the same.
    m_app->aDropItem = "fromPriceList\tWidget";
    entry.enterDropItem();
    EXPECT_EQ(entry.JobRef()->text(), "77");
    EXPECT_TRUE(m_app->aDropItem.isEmpty());
}

TEST_F(PurchaseWindowTest, PrintsThePurchaseOrder)
{
    m_window->entityData() = "Vostan Hardware\t1 Main St\tSpringfield, IL";
    Purchase& purchase = filledPurchase();
    purchase.Customer()->setText("Acme Supply");
    test::PdfPrinting printing;
    purchase.PrintButton()->click();
    ASSERT_FALSE(printing.lastPdf().isEmpty());
    // simplified() turns each run of spaces and line breaks into one space, so the phrases below
    // match however the text was laid out on the page.
    const QString text = test::pdfText(printing.lastPdf()).simplified();
    EXPECT_TRUE(text.contains("Purchase Order"));
    EXPECT_TRUE(text.contains("Vostan Hardware"));
    EXPECT_TRUE(text.contains("PO Number: 42"));
    EXPECT_TRUE(text.contains("Paper"));
    EXPECT_TRUE(text.contains("Total Purchase: 150.00"));
    // Nothing was paid and VAToff adds no tax, so the balance equals the total.
    EXPECT_TRUE(text.contains("Balance Due: 150.00"));

    // After a cancelled print dialog the count must still be 1, the file from the first print.
    printing.setCancelled(true);
    purchase.printOrder();
    EXPECT_EQ(printing.pdfFiles().size(), 1);
}

TEST_F(PurchaseWindowTest, DescriptionsCompleteFromThePurchasesJournal)
{
    postedRow("1/1/26", "1", "Paper towels-2-3.50", "620");
    // The same item in another case, on another account. It must appear once in the list, in the
    // spelling of the first posting, while the account comes from this later row.
    postedRow("1/2/26", "2", "paper towels-1-3.75", "501");
    postedRow("1/3/26", "3", "Paper clips-10-0.99", "501");
    postedRow("1/4/26", "4", "Printer ink-1-25.00", "620");
    // postedRow() leaves the title empty, so it is written into row 1, the last posting of the
    // towels.
    purchases().setCell(test::booksKey(), 1, Col::Title, "Purchases");
    Purchase& purchase = Purchase::instance();
    PurchEntry& entry = PurchEntry::instance(&purchase);
    // Completion follows key events, so a real key press is sent. The typed "p" comes back as "P",
    // and the list shows bare names, sorted, without quantity and price.
    QTest::keyClicks(entry.Description()->lineEdit(), "p");
    EXPECT_EQ(entry.Description()->currentText().left(1), "P");
    QStringList listed;
    for (int i = 0; i < entry.Description()->count(); ++i)
        listed << entry.Description()->itemText(i);
    EXPECT_EQ(listed, QStringList({"Paper clips", "Paper towels", "Printer ink"}));

    // A known item brings back the account and title of its last posting.
    entry.Description()->setEditText("Paper towels");
    // setEditText() sends no key event, so the release of a key is sent by itself to start the
    // lookup. A release types no character and leaves the text as set.
    QTest::keyRelease(entry.Description()->lineEdit(), Qt::Key_S);
    EXPECT_EQ(entry.Account()->currentText(), "501");
    EXPECT_EQ(entry.TitleField()->text(), "Purchases");
    entry.Description()->setEditText("Pencils");
    QTest::keyRelease(entry.Description()->lineEdit(), Qt::Key_S);
    // An unknown item empties the account, so that the one found for the item before it is not
    // kept by mistake.
    EXPECT_EQ(entry.Account()->currentText(), "");
}

TEST_F(PurchaseWindowTest, TheQuantityPromptSplitsThePriceOverUnits)
{
    Purchase& purchase = Purchase::instance();
    PurchEntry& entry = PurchEntry::instance(&purchase);
    entry.setDescriptionText("Widgets");
    entry.Amount()->setText("60");
    const auto quantity = [](const QString& typed) {
        return DialogResponder::act(
            [typed](QDialog& dialog) {
                auto& prompt = dynamic_cast<QtyEntry&>(dialog);
                prompt.EditField1()->setText(typed);
                prompt.PushButton1()->click();
                return dialog.result();
            },
            "type a quantity");
    };
    // The quantity keeps its decimals, so that it and the unit price give
    // the price back; a quantity of 0 has no unit price and is refused.
    DialogResponder responder{quantity("12"), quantity("0"), DialogResponder::acknowledge()};
    // The quantity 12 splits the price of 60 into 5.00 each, and both figures are added to the
    // description. The second click answers 0, is told off by the message, and must leave this
    // text as it is.
    QTest::mouseClick(entry.StaticText3(), Qt::LeftButton);
    EXPECT_EQ(entry.Description()->currentText(), "Widgets-12.0-5.00");
    QTest::mouseClick(entry.StaticText4(), Qt::LeftButton);
    EXPECT_EQ(entry.Description()->currentText(), "Widgets-12.0-5.00");
    // The prompt writes to the description alone: the price stays as typed and the quantity field
    // stays empty.
    EXPECT_EQ(entry.Amount()->text(), "60");
    EXPECT_EQ(entry.Qty()->text(), "");
}

// Mended: a discount amount typed over a zero total divided by zero.
TEST_F(PurchaseWindowTest, ADiscountAmountOverNothingDividesByNothing)
{
    Purchase& purchase = Purchase::instance();
    purchase.SalesDiscount()->setText("10");
    // No line has been added, so the total is zero and 10 cannot be put as a percentage of it.
    // Both discount fields are emptied and the net sale stays at 0.00.
    purchase.SalesDiscount_LostFocus();
    EXPECT_EQ(purchase.Discount()->text(), "");
    EXPECT_EQ(purchase.SalesDiscount()->text(), "");
    EXPECT_EQ(purchase.NetSale()->text(), "0.00");

    Purchase& filled = filledPurchase();
    // A percentage is put in first, so that the amount typed afterwards has to replace it and not
    // just fill an empty field.
    filled.Discount()->setText("7");
    filled.Discount_LostFocus();
    EXPECT_EQ(filled.Discount()->text(), "7.0");
    filled.SalesDiscount()->setText("10");
    filled.SalesDiscount_LostFocus();
    // 10 of 150.00 is 6.67 percent, which then governs the amount.
    EXPECT_EQ(filled.Discount()->text(), "6.67");
    // 10 / 150.00 rounds to 6.67 percent, and 6.67 percent of 150.00 is 10.005, shown as 10.01.
    // The amount typed can therefore shift by a cent.
    EXPECT_EQ(filled.SalesDiscount()->text(), "10.01");
}

TEST_F(PurchaseWindowTest, RatesMenusArrowsAndTheLogo)
{
    m_window->InvoiceAccts() = "101\t110\t410\t\t\t220\t6\tVATon";
    m_window->data().SalesTaxRates = {"VAT Tax-17.5", "State-County-7.5"};
    Purchase& purchase = filledPurchase();
    purchase.SalesTaxBtn_Action(0);
    EXPECT_EQ(purchase.StaticText16()->text(), "VAT Tax");
    EXPECT_EQ(purchase.Tax()->text(), "17.5");
    // 17.5 percent of the taxable 100.00.
    EXPECT_EQ(purchase.SalesTax()->text(), "17.50");
    purchase.SalesTaxBtn_Action(1);
    EXPECT_EQ(purchase.StaticText16()->text(), "State");
    // The label ends at the first dash, and what follows it begins with "County", which gives no
    // rate. The 7.5 at the end is not used; it would have made the tax 7.50.
    EXPECT_EQ(purchase.SalesTax()->text(), "0.00");

    // File > Save follows the ledger's changes; Print and Page Setup follow
    // the Print button.
    m_window->setContentsChanged(false);
    purchase.EnableMenuItems();
    // The purchase has two unposted lines, yet Save stays off: with the ledger's mark cleared
    // there is nothing to save until the purchase is posted.
    EXPECT_FALSE(Menu::instance().item("FileSave")->isEnabled());
    EXPECT_FALSE(Menu::instance().item("FilePrint")->isEnabled());
    purchase.Customer()->setText("Acme Supply");
    // The menu does not follow the fields by itself here, so the items are worked out again after
    // the supplier has switched Print on.
    purchase.EnableMenuItems();
    EXPECT_TRUE(Menu::instance().item("FilePrint")->isEnabled());
    EXPECT_TRUE(Menu::instance().item("FilePageSetup")->isEnabled());

    m_window->windowSettings() = "1\t2\t3\t12";
    // The fourth field of the settings is the text size. Opening the list reads it, and one press
    // of the down arrow then goes from 12 to 10 and sets the row height to match.
    purchase.Entry_Open();
    EXPECT_EQ(purchase.textSize(), 12);
    purchase.UpDownArrows1_Down();
    EXPECT_EQ(purchase.textSize(), 10);
    EXPECT_EQ(purchase.Entry()->verticalHeader()->defaultSectionSize(), 15);

    QMimeData picture;
    picture.setImageData(QImage(4, 4, QImage::Format_RGB32));
    // The dropped picture holds image data and no file path. It is accepted for the well, but
    // there is no path to keep, so the stored logo path stays empty.
    EXPECT_TRUE(purchase.ImageWell1_DropObject(&picture));
    EXPECT_TRUE(m_window->LogoFile().isEmpty());
}

// Mended: a price, quantity, discount or paid amount that did not read was
// written or posted as 0.00 or as its leading number, with no message.
TEST_F(PurchaseWindowTest, LinesAndPostRefuseFiguresThatDoNotRead)
{
    Purchase& purchase = filledPurchase();
    purchase.Customer()->setText("Acme Supply");
    // Tries to add one line, cancels the dialog after the refusal, and returns the text of the
    // message that came up. The fixed parts of the line are valid, so the figure passed in is the
    // reason for the refusal.
    const auto tryLine = [&](const QString& qty, const QString& price) {
        DialogResponder responder{DialogResponder::act(
                                      [&](QDialog& dialog) {
                                          auto& entry = dynamic_cast<PurchEntry&>(dialog);
                                          entry.setDescriptionText("Ink");
                                          entry.Qty()->setText(qty);
                                          entry.Amount()->setText(price);
                                          entry.setAccountText("501");
                                          entry.TitleField()->setText("Purchases");
                                          entry.AddButton()->click();
                                          // A price that does not read is kept as typed.
                                          EXPECT_EQ(entry.Amount()->text(),
                                                    tidyPriceForLine(price));
                                          // A refused Add leaves the dialog open, so it has to be
                                          // cancelled before the next attempt.
                                          entry.CancelButton()->click();
                                          return dialog.result();
                                      },
                                      "add a line that does not read"),
                                  DialogResponder::acknowledge()};
        purchase.BevelButton1()->click();
        settle();
        EXPECT_EQ(responder.pendingAnswers(), 0u);
        // The two lines are those from filledPurchase().
        EXPECT_EQ(purchase.Entry()->rowCount(), 2) << "no line is written";
        // Request 0 is the item dialog and request 1 the message. When no message came, an empty
        // text is returned, so the comparison fails instead of reading past the end.
        return responder.requests().size() > 1 ? responder.requests().at(1).text : QString();
    };
    for (const QString& junk : test::unreadableAmounts())
        EXPECT_EQ(tryLine("1", junk), unreadableAmountMessage("Price Each", junk))
            << junk.toStdString();
    EXPECT_EQ(tryLine("abc", "5"), "The quantity \"abc\" is not a number.");

    for (QLineEdit* field : {purchase.SalesDiscount(), purchase.Paid()}) {
        for (const QString& junk : test::unreadableAmounts()) {
            SCOPED_TRACE(field->accessibleName().toStdString() + " " + junk.toStdString());
            // The text is set without calling the lost focus handler, so Post meets it exactly as
            // typed and has to check it for itself.
            field->setText(junk);
            DialogResponder responder{DialogResponder::pressButton("OK")};
            purchase.PostButton()->click();
            settle();
            ASSERT_EQ(Purchase::current(), &purchase) << "a refused post keeps the form open";
            EXPECT_TRUE(responder.last().labels.contains(
                unreadableAmountMessage(field->accessibleName(), junk)));
            EXPECT_EQ(purchases().rowCount(), 0) << "nothing is posted";
        }
        // Emptied before the next field is tried; text left here would cause the refusals that are
        // meant to come from the other field.
        field->clear();
    }
    purchase.Paid()->setText("(50.00)");
    purchase.Paid_LostFocus();
    // Parentheses are read as a minus sign. The field shows the result with a minus, unlike the
    // balance, which uses parentheses.
    EXPECT_EQ(purchase.Paid()->text(), "-50.00");
}

// Mended: a rate of "1e308" made an infinite purchases tax that was posted.
TEST_F(PurchaseWindowTest, PostRefusesARateThatMakesATaxTheBooksCannotHold)
{
    m_window->InvoiceAccts() = "101\t110\t410\t\t\t220\t6\tVATon";
    m_window->data().SalesTaxRates = {"VAT Tax-1e308"};
    Purchase& purchase = filledPurchase();
    purchase.Customer()->setText("Acme Supply");
    purchase.SalesTaxBtn_Action(0);
    // A tax that cannot be held is shown as empty, so the form gives no figure to trust. Post must
    // still refuse, because an empty tax could otherwise pass for none.
    EXPECT_EQ(purchase.SalesTax()->text(), "");
    DialogResponder responder{DialogResponder::pressButton("OK")};
    purchase.PostButton()->click();
    settle();
    ASSERT_EQ(Purchase::current(), &purchase) << "a refused post keeps the form open";
    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_TRUE(
        responder.last().labels.contains(amountBeyondMessage("The Purchases tax rate \"1e308\"")));
    EXPECT_EQ(purchases().rowCount(), 0) << "nothing is posted";
}

// A purchase dated in each locale: the date reads as one day and every row
// posted shows it as every row does, or Post is refused with a message and
// nothing is written.
TEST_F(PurchaseWindowTest, PostReadsTheTypedDateAsOneDayOrRefusesIt)
{
    for (const test::LocaleDates& locale : test::typedDatesByLocale()) {
        // The locale is pinned before the window is opened and stays so for all cases of this
        // pass, since both the reading of the date and the text expected in the rows depend on it.
        const test::PinnedLocale pinned(locale.locale);
        for (const test::TypedDate& c : locale.cases) {
            SCOPED_TRACE((locale.locale.name() + " \"" + c.typed + "\"").toStdString());
            // Rows posted by the case before would otherwise spoil the row counts and raise the
            // question about an existing entry.
            purchases().clear(test::booksKey());
            Purchase& purchase = filledPurchase();
            purchase.Customer()->setText("Acme Supply");
            purchase.DateField()->setText(c.typed);
            if (!purchase.PostButton()->isEnabled()) {
                EXPECT_TRUE(c.typed.isEmpty()) << "only an empty date leaves Post off";
            } else {
                DialogResponder responder;
                // An answer is queued only when a refusal is expected. For a readable date none is
                // queued, and the checks below then insist that no dialog came up.
                if (!c.day.isValid())
                    responder.queue(DialogResponder::pressButton("OK"));
                purchase.PostButton()->click();
                settle();
                EXPECT_EQ(responder.pendingAnswers(), 0u);
                if (c.day.isValid()) {
                    EXPECT_TRUE(responder.requests().empty());
                    EXPECT_EQ(Purchase::current(), nullptr);
                    ASSERT_FALSE(purchases().rows().empty());
                    // The list repeats the expected text once for each posted row, so the closing
                    // rows are checked along with the item rows.
                    EXPECT_EQ(column(Col::Date),
                              QStringList(purchases().rowCount(), shownDate(c.day)));
                    // The seconds kept with the row must stand for the same day as the text shown,
                    // or the row could sort or filter under another date.
                    EXPECT_EQ(purchases().row(0).seconds(), totalSeconds(c.day));
                    // A successful post has already closed the window, so the clean-up below,
                    // which uses it, must be skipped.
                    continue;
                }
                ASSERT_EQ(responder.requests().size(), 1u);
                EXPECT_TRUE(
                    responder.last().labels.contains(unreadableDateMessage("Date", c.typed)))
                    << responder.last().labels.join(" | ").toStdString();
                EXPECT_EQ(Purchase::current(), &purchase) << "a refused post keeps the form";
            }
            EXPECT_EQ(purchases().rowCount(), 0);
            // Reached when Post stayed off or was refused. The form is still open and marked as
            // changed, so the mark is cleared to let it close without a question before the next
            // case.
            purchase.setContentsChanged(false);
            purchase.close();
            settle();
        }
    }
}
