// The Folio window driven offscreen: items through the folio item dialog,
// the document kinds choosing what the totals cover, done marks, posting
// into the Folios journal and deleting a posted folio.
#include "accounts/Chart.h"
#include "app/App.h"
#include "core/Dates.h"
#include "core/Numbers.h"
#include "entry/Folio.h"
#include "entry/FolioEntry.h"
#include "entry/Invoice.h"
#include "ledger/LedgerWindow.h"
#include "support/BooksDoor.h"
#include "support/DialogResponder.h"
#include "support/PdfPrinting.h"
#include "support/TestSupport.h"
#include "support/TypedAmountCases.h"
#include "support/TypedDateCases.h"
#include "support/WindowFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace vostan;
using test::DialogResponder;

namespace {

DialogResponder::Answer folioItem(const QString& date, const QString& description,
                                  const QString& qty, const QString& price, const QString& account,
                                  const QString& title)
{
    return DialogResponder::act(
        [=](QDialog& dialog) {
            auto& entry = dynamic_cast<FolioEntry&>(dialog);
            entry.DateField()->setText(date);
            entry.setDescriptionText(description);
            entry.Qty()->setText(qty);
            entry.Amount()->setText(price);
            entry.setAccountText(account);
            entry.TitleField()->setText(title);
            entry.AddButton()->click();
            return dialog.result();
        },
        "add a folio item");
}

class FolioWindowTest : public test::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        LedgerData& data = this->data();
        data.Chart.AccountChart.rows(test::booksKey()) = {{"101", "Cash", false, {}},
                                                          {"110", "Receivables", false, {}},
                                                          {"240", "Tax Payable", false, {}},
                                                          {"401", "Sales", true, {}},
                                                          {"402", "Labor", false, {}}};
        data.InvoiceAccts = "101\t110\t430\t\t\t240\t6.5";
        data.SalesTaxRates = {"Sales Tax-8", "Other-5"};
    }

    JournalModel& folios() { return journal(JournalKind::Folios); }

    // Items: Paint 100.00 (done), Trim 50.00, Billed 25.00 (done, invoiced).
    Folio& threeItems()
    {
        Folio& folio = Folio::instance();
        folio.Reference()->setText("F7");
        folio.Customer()->setText("Jones");
        DialogResponder responder{folioItem("1/5/2026", "Paint", "1", "100", "401", "Sales"),
                                  folioItem("1/9/2026", "Trim", "2", "25", "402", "Labor"),
                                  folioItem("1/7/2026", "Billed", "1", "25", "402", "Labor")};
        folio.BevelButton1()->click();
        folio.BevelButton1()->click();
        folio.BevelButton1()->click();
        EXPECT_EQ(responder.pendingAnswers(), 0u);
        QTableWidget* list = folio.Entry();
        list->item(0, Folio::Acct)->setCheckState(Qt::Checked);
        list->setItem(2, Folio::Invcd, new QTableWidgetItem("1045"));
        list->item(2, Folio::Acct)->setCheckState(Qt::Checked);
        return folio;
    }

    QStringList column(int col)
    {
        QStringList cells;
        for (const JournalRow& row : folios().rows())
            cells << row.cell(col);
        return cells;
    }
};

} // namespace

TEST_F(FolioWindowTest, DocumentKindsChooseTheItemsTotalled)
{
    Folio& folio = threeItems();
    QComboBox* kinds = folio.Filter();
    ASSERT_EQ(kinds->count(), 13);
    EXPECT_EQ(kinds->itemText(12), "Invoice");

    // Mended: the invoiced item was counted here as well as on its invoice.
    kinds->setCurrentIndex(0);
    EXPECT_EQ(folio.ItemCount()->text(), "2 item(s)");
    EXPECT_EQ(folio.TotalSale()->text(), "150.00");
    EXPECT_EQ(folio.DateField()->text(), "1/9/26");
    EXPECT_EQ(folio.Paid()->text(), "0.00");

    kinds->setCurrentIndex(3); // Estimate: not done, not invoiced
    EXPECT_EQ(folio.ItemCount()->text(), "1 item(s)");
    EXPECT_EQ(folio.TotalSale()->text(), "50.00");
    EXPECT_EQ(folio.DateField()->text(), "1/9/26");
    // The date of the last counted item in list order, not the latest.
    folio.Entry()->item(1, Folio::Acct)->setCheckState(Qt::Checked);
    kinds->setCurrentIndex(8);
    EXPECT_EQ(folio.DateField()->text(), "1/9/26");
    folio.moveItemRow(1, 0);
    folio.totalInvoice();
    EXPECT_EQ(folio.DateField()->text(), "1/5/26");
    folio.moveItemRow(0, 1);
    folio.Entry()->item(1, Folio::Acct)->setCheckState(Qt::Unchecked);

    kinds->setCurrentIndex(10); // Work Order: done, not invoiced
    EXPECT_EQ(folio.ItemCount()->text(), "1 item(s)");
    EXPECT_EQ(folio.TotalSale()->text(), "100.00");
    EXPECT_EQ(folio.SalesTax()->text(), "8.00");
    EXPECT_TRUE(folio.PrintButton()->isEnabled());

    // Nothing counted: Print off, date unchanged.
    folio.Entry()->item(0, Folio::Acct)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(folio.ItemCount()->text(), "0 item(s)");
    EXPECT_EQ(folio.SalesTax()->text(), "");
    EXPECT_FALSE(folio.PrintButton()->isEnabled());
    // Clearing a done mark dates the folio today.
    EXPECT_EQ(folio.DateField()->text(), shortDate(QDate::currentDate()));
}

// A screen reader's "Toggle" on an item's done mark turns it and the work
// order's total follows, as for a click; an invoiced item's mark stays.
TEST_F(FolioWindowTest, AScreenReadersToggleTurnsADoneMarkAndRetotals)
{
    Folio& folio = threeItems();
    folio.Filter()->setCurrentIndex(10); // Work Order: done, not invoiced
    ASSERT_EQ(folio.TotalSale()->text(), "100.00");
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(folio.Entry());
    ASSERT_TRUE(table && table->tableInterface());
    const auto toggle = [&](int row) {
        QAccessibleInterface* mark = table->tableInterface()->cellAt(row, Folio::Acct);
        ASSERT_TRUE(mark && mark->actionInterface());
        mark->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    };
    toggle(1);
    EXPECT_EQ(folio.Entry()->item(1, Folio::Acct)->checkState(), Qt::Checked);
    EXPECT_EQ(folio.TotalSale()->text(), "150.00");
    toggle(0);
    EXPECT_EQ(folio.TotalSale()->text(), "50.00");
    toggle(2);
    EXPECT_EQ(folio.Entry()->item(2, Folio::Acct)->checkState(), Qt::Checked)
        << "an invoiced item stays done";
}

TEST_F(FolioWindowTest, InvoicedItemsStayDoneAndCannotBeChanged)
{
    Folio& folio = threeItems();
    QTableWidget* list = folio.Entry();
    list->item(2, Folio::Acct)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(list->item(2, Folio::Acct)->checkState(), Qt::Checked);

    list->selectRow(2);
    {
        DialogResponder responder{DialogResponder::pressButton("OK")};
        folio.BevelButton3()->click();
        EXPECT_TRUE(responder.last().labels.contains("This folio item has been invoiced."));
    }
    EXPECT_EQ(FolioEntry::current(), nullptr);

    list->selectRow(1);
    folio.BevelButton3()->click();
    FolioEntry* dialog = FolioEntry::current();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->DateField()->text(), "1/9/26");
    EXPECT_EQ(dialog->AddButton()->text(), "Change");
}

TEST_F(FolioWindowTest, ChecksForBlanksWithoutMarkingChanged)
{
    Folio& folio = Folio::instance();
    EXPECT_FALSE(folio.PostButton()->isEnabled());
    // An empty folio totals 0.00 from the start, so Print is off as it
    // stays when a totals field is left (it was on until then).
    EXPECT_FALSE(folio.PrintButton()->isEnabled());
    EXPECT_EQ(folio.TotalSale()->text(), "0.00");
    folio.setContentsChanged(false);
    folio.Customer()->setText("Jones");
    EXPECT_FALSE(folio.ContentsChanged());
    EXPECT_FALSE(folio.PostButton()->isEnabled());
}

TEST_F(FolioWindowTest, PostWritesOpenItemsAndReplacesByNumber)
{
    addRow(JournalKind::Folios, {"12/1/2025", "old", "f7"});
    Folio& folio = threeItems();
    EXPECT_TRUE(folio.PostButton()->isEnabled());
    {
        DialogResponder responder{DialogResponder::pressButton("OK")};
        folio.PostButton()->click();
        EXPECT_TRUE(responder.last().labels.contains("This folio already exists."));
    }
    settle();
    EXPECT_EQ(Folio::current(), nullptr);
    // Invoiced items are not posted.  Mended: the summary rows carried the
    // totals of the open items alone while the done one was posted too; they
    // are now those of every item posted, so the entry balances.
    EXPECT_EQ(column(Col::Description),
              QStringList({"Paint-1.0-100.00", "Trim-2.0-25.00", "Sales Tax-8", "Jones"}));
    EXPECT_EQ(column(Col::Date), QStringList({"1/5/26", "1/9/26", "1/9/26", "1/9/26"}));
    EXPECT_TRUE(folios().row(0).mark());
    EXPECT_FALSE(folios().row(1).mark());
    EXPECT_EQ(folios().cell(2, Col::Credit), "8.00");
    EXPECT_EQ(folios().cell(3, Col::Debit), "158.00");
    EXPECT_EQ(folios().cell(3, Col::Acct), "110");
}

TEST_F(FolioWindowTest, DeleteRemovesEveryRowOfTheNumber)
{
    for (const char* date : {"1/1/2026", "2/1/2026"})
        addRow(JournalKind::Folios, {date, {}, "F9"});
    Folio& folio = Folio::instance();
    folio.Reference()->setText("F9");
    {
        DialogResponder responder{DialogResponder::pressButton("OK")};
        folio.DeleteButton_Action();
        EXPECT_TRUE(responder.last().labels.contains("Delete this folio?"));
    }
    settle();
    EXPECT_EQ(Folio::current(), nullptr);
    EXPECT_EQ(folios().rowCount(), 0);
    EXPECT_TRUE(m_window->ContentsChanged());
}

TEST_F(FolioWindowTest, InvoicingBillsTheDoneItemsAndPostsBoth)
{
    Folio& folio = threeItems();
    folio.Filter()->setCurrentIndex(12);
    EXPECT_EQ(folio.PrintButton()->text(), "Invoice");
    EXPECT_EQ(folio.StaticText12()->text(), "Balance Due:");
    EXPECT_EQ(folio.printdocname, "Invoice");
    folio.PrintButton()->click();

    Invoice* invoice = Invoice::current();
    ASSERT_NE(invoice, nullptr);
    // Only the done item not yet invoiced is billed, with its date kept.
    ASSERT_EQ(invoice->Entry()->rowCount(), 1);
    EXPECT_EQ(invoice->Entry()->item(0, Invoice::Description)->text(), "Paint");
    EXPECT_EQ(invoice->Entry()->item(0, Invoice::FolioDate)->text(), "1/5/26");
    EXPECT_EQ(invoice->JobRef()->text(), "F7");
    EXPECT_EQ(invoice->PostButton()->text(), "Replace");
    EXPECT_TRUE(invoice->editFlag);
    EXPECT_FALSE(invoice->AcctsButton()->isEnabled());
    EXPECT_FALSE(invoice->DeleteButton()->isHidden());

    const JournalModel& sales = m_window->data().journal(JournalKind::Sales);
    ASSERT_GE(sales.rowCount(), 2);
    EXPECT_EQ(sales.cell(0, Col::Description), "Paint-1.0-100.00");
    EXPECT_EQ(sales.cell(0, 11), "1/5/26");
    EXPECT_EQ(folio.Entry()->item(0, Folio::Invcd)->text(), invoice->Reference()->text());
    // The folio is posted: its open item and its summary rows.
    EXPECT_TRUE(column(Col::Description).contains("Trim-2.0-25.00"));
    EXPECT_FALSE(column(Col::Description).contains("Paint-1.0-100.00"));
    invoice->setContentsChanged(false);
}

// Mended: clearing one item's Tx box cleared the taxable mark of its
// account in the chart, and the invoice made from the folio took every
// line's mark from the chart: the folio showed one tax and the invoice
// posted another.  Each item is billed as the folio shows it, and the
// chart keeps its marks.
TEST_F(FolioWindowTest, InvoiceBillsEachItemWithTheTaxTheFolioShowed)
{
    Folio& folio = Folio::instance();
    folio.Reference()->setText("F8");
    folio.Customer()->setText("Guest");
    DialogResponder responder{folioItem("1/5/2026", "Room", "2", "90", "401", "Sales"),
                              folioItem("1/5/2026", "Parking", "2", "10", "401", "Sales"),
                              folioItem("1/6/2026", "Dinner", "1", "30", "402", "Labor")};
    for (int i = 0; i < 3; ++i)
        folio.BevelButton1()->click();
    ASSERT_EQ(responder.pendingAnswers(), 0u);
    QTableWidget* list = folio.Entry();
    ASSERT_EQ(list->rowCount(), 3);
    list->item(1, Folio::Tx)->setCheckState(Qt::Unchecked);
    for (int row = 0; row < 3; ++row)
        list->item(row, Folio::Acct)->setCheckState(Qt::Checked);
    folio.Filter()->setCurrentIndex(12);
    const QString taxable = folio.TaxableSale()->text();
    const QString tax = folio.SalesTax()->text();
    const QString balance = folio.Balance()->text();
    EXPECT_EQ(taxable, "180.00");
    const ChartModel& chart = Chart::instance().accounts();
    EXPECT_TRUE(chart.row(chart.find(u"401")).taxable);

    folio.PrintButton()->click();
    Invoice* invoice = Invoice::current();
    ASSERT_NE(invoice, nullptr);
    QTableWidget* lines = invoice->Entry();
    ASSERT_EQ(lines->rowCount(), 3);
    const auto ticked = [lines](int row) {
        const QTableWidgetItem* mark = lines->item(row, Invoice::Tx);
        return mark && mark->checkState() == Qt::Checked;
    };
    EXPECT_TRUE(ticked(0));
    EXPECT_FALSE(ticked(1));
    EXPECT_FALSE(ticked(2));
    EXPECT_EQ(invoice->TaxableSale()->text(), taxable);
    EXPECT_EQ(invoice->SalesTax()->text(), tax);
    EXPECT_EQ(invoice->Balance()->text(), balance);
    EXPECT_TRUE(chart.row(chart.find(u"401")).taxable);
    // The posted invoice carries the same taxable sales.
    const JournalModel& sales = m_window->data().journal(JournalKind::Sales);
    double postedTaxable = 0;
    for (const JournalRow& row : sales.rows())
        postedTaxable += readAmount(row.cell(Col::TaxableSales));
    EXPECT_DOUBLE_EQ(postedTaxable, 180.0);
    invoice->setContentsChanged(false);
}

TEST_F(FolioWindowTest, DroppedPurchaseLineOpensTheItemDialog)
{
    Folio& folio = Folio::instance();
    m_app->aDropItem = "fromPurchase\t2/3/2026\t4.0\tFilters";
    folio.enterDropItem();
    EXPECT_TRUE(m_app->aDropItem.isEmpty());
    FolioEntry* dialog = FolioEntry::current();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->DateField()->text(), "2/3/2026");
    EXPECT_EQ(dialog->Qty()->text(), "4.0");
    dialog->CancelButton()->click();

    // Anything else is consumed and opens nothing.
    m_app->aDropItem = "fromJobList\t77";
    folio.enterDropItem();
    EXPECT_EQ(FolioEntry::current(), nullptr);
    EXPECT_TRUE(m_app->aDropItem.isEmpty());
}

// The invoice of billed folio items takes the number after the highest
// posted one, so it never meets an invoice already posted under its number,
// even when a lower number stands at the bottom of the journal.
TEST_F(FolioWindowTest, InvoicingTakesTheNumberAfterTheHighestPosted)
{
    Folio& folio = threeItems();
    folio.Filter()->setCurrentIndex(12);
    JournalModel& sales = journal(JournalKind::Sales);
    addRow(JournalKind::Sales, {folio.DateField()->text(), "kept", "2"});
    addRow(JournalKind::Sales, {"1/1/2000", "kept", "1"});
    {
        DialogResponder responder; // no duplicate question is expected
        folio.PrintButton()->click();
    }
    ASSERT_NE(Invoice::current(), nullptr);
    EXPECT_EQ(Invoice::current()->Reference()->text(), "3");
    EXPECT_EQ(folio.Entry()->item(0, Folio::Invcd)->text(), "3");
    EXPECT_EQ(sales.cell(0, Col::Description), "kept");
    EXPECT_GT(sales.rowCount(), 2);
    Invoice::current()->setContentsChanged(false);
}

// The folio's list fills the middle of its window like the invoice's, with
// its nine columns in their shares and the document kinds over the totals.
TEST_F(FolioWindowTest, ItemsAreVisibleInTheLaidOutList)
{
    Folio& folio = threeItems();
    folio.resize(700, 460);
    folio.show();
    QCoreApplication::processEvents();
    QTableWidget* list = folio.Entry();
    EXPECT_GE(list->viewport()->height(), 8 * list->verticalHeader()->defaultSectionSize());
    for (int row = 0; row < list->rowCount(); ++row)
        EXPECT_TRUE(list->viewport()->rect().contains(
            list->visualRect(list->model()->index(row, Folio::Description))));
    // Each column its share, but the Acct column wide enough for its done
    // box and the account, which the description makes room for.
    const int width = list->viewport()->width();
    const int shares[] = {10, 9, 30, 10, 15, 7, 15, 4};
    int total = 0;
    for (int column = 0; column < 8; ++column) {
        total += list->columnWidth(column);
        if (column != Folio::Description && column != Folio::Acct) {
            EXPECT_NEAR(list->columnWidth(column), width * shares[column] / 100, 1) << column;
        }
    }
    EXPECT_GE(list->columnWidth(Folio::Acct), width * 7 / 100);
    EXPECT_GE(list->columnWidth(Folio::Acct), list->fontMetrics().horizontalAdvance("000-0") + 16);
    EXPECT_NEAR(total, width, 8);
    EXPECT_TRUE(list->isColumnHidden(Folio::Invcd));
    EXPECT_TRUE(folio.Paid()->isHidden());
    EXPECT_TRUE(folio.JobRef()->isHidden());
    const auto at = [&](QWidget* w) { return w->mapTo(&folio, QPoint(0, 0)); };
    EXPECT_GT(at(folio.Filter()).y(), at(list).y() + list->height());
    EXPECT_EQ(list->item(0, Folio::Credit)->textAlignment(),
              int(Qt::AlignRight | Qt::AlignVCenter));
    if (!qEnvironmentVariableIsEmpty("VOSTAN_SHOTS"))
        folio.grab().save(qEnvironmentVariable("VOSTAN_SHOTS") + "/folio.png");
}

// Mended order of the invoicing: an invoice that is not posted (the user
// keeps an entry of the same date and number) bills nothing, and the folio
// is neither marked nor posted again.
TEST_F(FolioWindowTest, InvoicingThatIsNotPostedChangesNothing)
{
    Folio& folio = threeItems();
    folio.Filter()->setCurrentIndex(12);
    JournalModel& sales = journal(JournalKind::Sales);
    addRow(JournalKind::Sales, {folio.DateField()->text(), "kept", "1"});
    // Opening the invoice proposes number 2; make it collide.
    addRow(JournalKind::Sales, {folio.DateField()->text(), "kept", "2"});
    sales.setCell(test::booksKey(), 1, Col::Ref, "1");
    Invoice& open = Invoice::instance();
    open.Reference()->setText("1");
    open.hide();
    {
        DialogResponder responder{DialogResponder::pressButton("Cancel")};
        folio.PrintButton()->click();
        EXPECT_TRUE(responder.last().labels.contains("This entry already exists."));
    }
    settle();
    EXPECT_EQ(sales.rowCount(), 2);
    EXPECT_EQ(folios().rowCount(), 0);
    EXPECT_EQ(folio.Entry()->item(0, Folio::Invcd)->text(), "");
    EXPECT_EQ(Invoice::current(), nullptr);

    // An open invoice the user keeps stops the invoicing before it starts.
    Invoice& kept = Invoice::instance();
    kept.Customer()->setText("Someone");
    kept.show();
    {
        DialogResponder responder{DialogResponder::pressButton("Cancel")};
        folio.PrintButton()->click();
    }
    EXPECT_EQ(Invoice::current(), &kept);
    EXPECT_EQ(kept.Entry()->rowCount(), 0);
    EXPECT_EQ(sales.rowCount(), 2);
    EXPECT_EQ(folio.Entry()->item(0, Folio::Invcd)->text(), "");
    kept.setContentsChanged(false);
}

// Print prints the folio as its document kind: its title, the items the
// kind counts and its captions; a packing slip has no prices.
TEST_F(FolioWindowTest, PrintsTheChosenDocumentKind)
{
    test::PdfPrinting printing;
    Folio& folio = threeItems();
    folio.Filter()->setCurrentIndex(3); // Estimate: the open item
    folio.PrintButton()->click();
    ASSERT_EQ(printing.pdfFiles().size(), 1);
    QString page = test::pdfText(printing.lastPdf());
    for (const char* text :
         {"Estimate", "Jones", "Folio Number: F7", "Trim", "50.00", "Total Estimate:"})
        EXPECT_TRUE(page.contains(QString::fromLatin1(text))) << text << '\n' << page.toStdString();
    EXPECT_FALSE(page.contains("Paint"));
    EXPECT_FALSE(page.contains("Billed"));

    folio.Filter()->setCurrentIndex(9); // Packing Slip: the done item
    folio.PrintButton()->click();
    ASSERT_EQ(printing.pdfFiles().size(), 2);
    page = test::pdfText(printing.lastPdf());
    EXPECT_TRUE(page.contains("Packing Slip"));
    EXPECT_TRUE(page.contains("Paint"));
    EXPECT_FALSE(page.contains("100.00"));
    EXPECT_FALSE(page.contains("Price"));
    EXPECT_FALSE(page.contains("Order Subtotal"));
}

// A logo the ledger names that would make a reader wait (a FIFO, a drawing
// naming one) is neither shown nor printed, and the folio never waits on it.
TEST_F(FolioWindowTest, ALogoThatWouldBlockIsNeitherShownNorPrinted)
{
    test::TempFolder pictures;
    test::PdfPrinting printing;
    for (const QString& path : test::picturesThatBlock(pictures)) {
        SCOPED_TRACE(path.toStdString());
        m_window->data().LogoFile = path;
        Folio& folio = threeItems();
        EXPECT_TRUE(folio.ImageWell1()->pixmap().isNull());
        const qsizetype printed = printing.pdfFiles().size();
        folio.PrintButton()->click();
        ASSERT_EQ(printing.pdfFiles().size(), printed + 1);
        EXPECT_TRUE(test::pdfText(printing.lastPdf()).contains("Jones"));
        folio.setContentsChanged(false);
        folio.close();
        settle();
    }
}

// Mended: a price that did not read was written as 0.00 or as its leading
// number, and the folio then posted as another figure, with no message.
TEST_F(FolioWindowTest, ItemsAndPostRefuseFiguresThatDoNotRead)
{
    Folio& folio = threeItems();
    for (const QString& junk : test::unreadableAmounts()) {
        QString told;
        DialogResponder responder{DialogResponder::act(
                                      [&](QDialog& dialog) {
                                          auto& entry = dynamic_cast<FolioEntry&>(dialog);
                                          entry.DateField()->setText("1/12/2026");
                                          entry.setDescriptionText("Sanding");
                                          entry.Qty()->setText("1");
                                          entry.Amount()->setText(junk);
                                          entry.setAccountText("402");
                                          entry.TitleField()->setText("Labor");
                                          entry.AddButton()->click();
                                          EXPECT_EQ(entry.Amount()->text(), junk);
                                          entry.CancelButton()->click();
                                          return dialog.result();
                                      },
                                      "add an item that does not read"),
                                  DialogResponder::acknowledge()};
        folio.BevelButton1()->click();
        settle();
        EXPECT_EQ(responder.pendingAnswers(), 0u);
        ASSERT_GE(responder.requests().size(), 2u);
        EXPECT_EQ(responder.requests().at(1).text, unreadableAmountMessage("Price Each", junk));
        EXPECT_EQ(folio.Entry()->rowCount(), 3) << "no item is written";
    }
    folio.Discount()->setText("abc");
    DialogResponder responder{DialogResponder::pressButton("OK")};
    folio.PostButton()->click();
    settle();
    ASSERT_EQ(Folio::current(), &folio) << "a refused post keeps the folio open";
    EXPECT_TRUE(
        responder.last().labels.contains(unreadableAmountMessage("Sales Discount percent", "abc")));
    EXPECT_EQ(folios().rowCount(), 0);
    folio.Discount()->clear();
}

// Mended: a rate of "1e308" made an infinite tax on the folio, shown and
// posted; a discount percent that reads may still make a discount the
// books cannot hold.
TEST_F(FolioWindowTest, PostRefusesARateOrDiscountThatMakesFiguresTheBooksCannotHold)
{
    data().SalesTaxRates = {"Sales Tax-1e308", "Sales Tax-8"};
    Folio& folio = threeItems();
    folio.SalesTaxBtn_Open();
    const struct {
        int rate;
        QString discount;
        QString message;
    } refused[] = {
        {0, "", amountBeyondMessage("The Sales tax rate \"1e308\"")},
        {1, "999999999999",
         amountBeyondMessage(
             "The Sales Discount percent \"999999999999.0\" makes a discount that")},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.message.toStdString());
        folio.SalesTaxBtn_Action(r.rate);
        folio.Discount()->setText(r.discount);
        folio.Discount_LostFocus();
        DialogResponder responder{DialogResponder::pressButton("OK")};
        folio.PostButton()->click();
        settle();
        ASSERT_EQ(Folio::current(), &folio) << "a refused post keeps the folio open";
        ASSERT_EQ(responder.requests().size(), 1u);
        EXPECT_TRUE(responder.last().labels.contains(r.message));
        EXPECT_EQ(folios().rowCount(), 0) << "nothing is posted";
        for (QLabel* shown : {folio.SalesTax(), folio.Balance()})
            EXPECT_LE(shown->text().size(), 18) << shown->text().toStdString();
    }
}

// An item dated in each locale: the date reads as one day, which the item
// and its posted rows carry as every row shows a date, or the item dialog
// refuses it with a message and the folio gets no item.
TEST_F(FolioWindowTest, AnItemsTypedDateReadsAsOneDayOrIsRefused)
{
    for (const test::LocaleDates& locale : test::typedDatesByLocale()) {
        const test::PinnedLocale pinned(locale.locale);
        for (const test::TypedDate& c : locale.cases) {
            SCOPED_TRACE((locale.locale.name() + " \"" + c.typed + "\"").toStdString());
            folios().clear(test::booksKey());
            Folio& folio = Folio::instance();
            folio.Reference()->setText("F9");
            folio.Customer()->setText("Jones");
            bool refused = false;
            DialogResponder responder{DialogResponder::act(
                [&](QDialog& dialog) {
                    auto& entry = dynamic_cast<FolioEntry&>(dialog);
                    entry.DateField()->setText(c.typed);
                    entry.setDescriptionText("Paint");
                    entry.Qty()->setText("1");
                    entry.Amount()->setText("100");
                    entry.setAccountText("401");
                    entry.TitleField()->setText("Sales");
                    entry.AddButton()->click();
                    refused = dialog.isVisible();
                    if (refused)
                        entry.CancelButton()->click();
                    return dialog.result();
                },
                "add a dated item")};
            // An empty date leaves Add disabled: nothing to refuse.
            if (!c.day.isValid() && !c.typed.isEmpty())
                responder.queue(DialogResponder::acknowledge());
            folio.BevelButton1()->click();
            EXPECT_EQ(responder.pendingAnswers(), 0u);
            if (!c.day.isValid()) {
                EXPECT_TRUE(refused);
                if (!c.typed.isEmpty()) {
                    EXPECT_EQ(responder.last().text, unreadableDateMessage("Date", c.typed));
                }
                EXPECT_EQ(folio.Entry()->rowCount(), 0);
                folio.setContentsChanged(false);
                folio.close();
                settle();
                continue;
            }
            EXPECT_FALSE(refused);
            ASSERT_EQ(folio.Entry()->rowCount(), 1);
            folio.PostButton()->click();
            settle();
            EXPECT_EQ(Folio::current(), nullptr);
            ASSERT_FALSE(folios().rows().empty());
            for (const JournalRow& row : folios().rows()) {
                EXPECT_EQ(row.cell(Col::Date), shownDate(c.day));
                EXPECT_EQ(row.seconds(), totalSeconds(c.day));
            }
        }
    }
}

// Mended fault: the folio's Print, on once the folio holds items, was
// reached by neither Tab nor Shift+Tab.
TEST_F(FolioWindowTest, TabAndShiftTabReachPrintOnceItIsOn)
{
    for (const bool items : {false, true})
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
            Folio& folio = items ? threeItems() : Folio::instance();
            folio.show();
            QApplication::setActiveWindow(&folio);
            if (!items)
                folio.Filter()->setCurrentIndex(7);
            ASSERT_TRUE(folio.PrintButton()->isEnabled());
            SCOPED_TRACE(key == Qt::Key_Tab ? "Tab" : "Shift+Tab");
            SCOPED_TRACE(items ? "items" : "empty, to do");
            folio.Reference()->setFocus(Qt::TabFocusReason);
            bool reached = false;
            for (int press = 0; press < 60 && !reached; ++press) {
                QTest::keyClick(QApplication::focusWidget(), key,
                                key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
                reached = QApplication::focusWidget() == folio.PrintButton();
            }
            EXPECT_TRUE(reached);
            folio.setContentsChanged(false);
            folio.close();
            settle();
        }
}
