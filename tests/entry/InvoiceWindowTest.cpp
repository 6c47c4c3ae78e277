// The Invoice window driven offscreen: its opening defaults, lines through
// the item dialog, totals, posting into the Sales journal, the duplicate
// question, deleting a posted invoice, the Tx mark and the close question.
#include "accounts/Chart.h"
#include "app/App.h"
#include "app/Menu.h"
#include "app/WindowList.h"
#include "core/Dates.h"
#include "core/Numbers.h"
#include "entry/InvEntry.h"
#include "entry/Invoice.h"
#include "file/LedgerFixture.h"
#include "file/LedgerSave.h"
#include "ledger/LedgerWindow.h"
#include "sales/PriceList.h"
#include "sales/PriceListRows.h"
#include "support/BooksDoor.h"
#include "support/DialogResponder.h"
#include "support/PdfPrinting.h"
#include "support/TestSupport.h"
#include "support/TypedAmountCases.h"
#include "support/TypedDateCases.h"
#include "support/WindowFixture.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

#include <memory>
#include <sys/stat.h>

using namespace vostan;
using test::DialogResponder;

namespace {

DialogResponder::Answer itemLine(const QString& description, const QString& qty,
                                 const QString& price, const QString& account, const QString& title)
{
    return DialogResponder::act(
        [=](QDialog& dialog) {
            auto& entry = dynamic_cast<InvEntry&>(dialog);
            entry.setDescriptionText(description);
            entry.Qty()->setText(qty);
            entry.Amount()->setText(price);
            entry.setAccountText(account);
            entry.TitleField()->setText(title);
            entry.AddButton()->click();
            return dialog.result();
        },
        "add an item line");
}

class InvoiceWindowTest : public test::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        data().Chart.AccountChart.rows(test::booksKey()) = {
            {"101", "Cash", false, {}},        {"110", "Receivables", false, {}},
            {"220", "Tax Payable", false, {}}, {"401", "Sales", true, {}},
            {"402", "Services", false, {}},    {"403", "Discounts", false, {}}};
        data().InvoiceAccts = "101\t110\t403\t\t\t220\t6.5";
        data().SalesTaxRates = {"Sales Tax-8", "State-County-6"};
    }

    JournalModel& sales() { return journal(JournalKind::Sales); }

    void postedRow(const QString& date, const QString& ref, const QString& description)
    {
        addRow(JournalKind::Sales, {date, description, ref, {}, {}, {}, "Sales"});
    }

    // A customer's row that carries its street and town.
    void addressRow(const QString& customer, const QString& street, const QString& town)
    {
        QStringList cells(listColumnCount(JournalKind::Sales));
        cells[Col::Description] = customer;
        cells[12] = street;
        cells[13] = town;
        addRow(JournalKind::Sales, cells);
    }

    // A new invoice with one taxable line of 2 x 50.00 and one service line.
    Invoice& filledInvoice()
    {
        Invoice& invoice = Invoice::instance();
        invoice.DateField()->setText("3/14/26");
        invoice.Reference()->setText("1045");
        DialogResponder responder{itemLine("Widget", "2", "50", "401", "Sales"),
                                  itemLine("Setup", "1", "200", "402", "Services")};
        invoice.BevelButton1()->click();
        invoice.BevelButton1()->click();
        EXPECT_EQ(responder.pendingAnswers(), 0u);
        return invoice;
    }

    QStringList column(int col)
    {
        QStringList cells;
        for (const JournalRow& row : sales().rows())
            cells << row.cell(col);
        return cells;
    }
};

} // namespace

TEST_F(InvoiceWindowTest, OpensWithTheNextNumberAndTheDefaultRate)
{
    postedRow("1/1/2026", "7", "a");
    postedRow("1/2/2026", "12", "b");
    postedRow("1/3/2026", "9", "c");
    Invoice& invoice = Invoice::instance();
    // The highest number counts, not the bottom row.
    EXPECT_EQ(invoice.Reference()->text(), "13");
    EXPECT_EQ(invoice.StaticText16()->text(), "Sales Tax");
    EXPECT_EQ(invoice.Tax()->text(), "8");
    EXPECT_FALSE(invoice.PostButton()->isEnabled());
    EXPECT_FALSE(invoice.PrintButton()->isEnabled());
    EXPECT_FALSE(invoice.BevelButton2()->isEnabled());
    EXPECT_FALSE(invoice.BevelButton3()->isEnabled());
    EXPECT_FALSE(invoice.AddressField()->isEnabled());
    EXPECT_TRUE(invoice.DeleteButton()->isHidden());
    EXPECT_EQ(invoice.TimerButton()->text(), "Time Start");
    EXPECT_TRUE(invoice.Entry()->isColumnHidden(Invoice::FolioDate));
    EXPECT_FALSE(invoice.editFlag);

    // A single rate leaves the labels as laid out.
    invoice.setContentsChanged(false);
    invoice.close();
    settle();
    m_window->data().SalesTaxRates = {"Sales Tax-6.5"};
    Invoice& again = Invoice::instance();
    EXPECT_EQ(again.StaticText16()->text(), "Sales Tax:");
    EXPECT_EQ(again.Tax()->text(), "");
}

TEST_F(InvoiceWindowTest, LinesFromTheDialogDriveTotalsAndButtons)
{
    Invoice& invoice = filledInvoice();
    QTableWidget* list = invoice.Entry();
    ASSERT_EQ(list->rowCount(), 2);
    EXPECT_EQ(list->item(0, Invoice::Credit)->text(), "100.00");
    EXPECT_EQ(list->item(0, Invoice::Tx)->checkState(), Qt::Checked);
    EXPECT_TRUE(!list->item(1, Invoice::Tx) ||
                list->item(1, Invoice::Tx)->checkState() != Qt::Checked);
    EXPECT_EQ(invoice.ItemCount()->text(), "2 item(s)");
    EXPECT_EQ(invoice.TotalSale()->text(), "300.00");
    EXPECT_EQ(invoice.TaxableSale()->text(), "100.00");
    EXPECT_EQ(invoice.SalesTax()->text(), "8.00");
    EXPECT_EQ(invoice.Balance()->text(), "308.00");
    // No customer yet: Post and Print stay off.
    EXPECT_FALSE(invoice.PostButton()->isEnabled());
    invoice.Customer()->setText("Smith Hardware");
    EXPECT_TRUE(invoice.PostButton()->isEnabled());
    EXPECT_TRUE(invoice.PrintButton()->isEnabled());
    EXPECT_TRUE(invoice.ContentsChanged());

    // Discount typed as an amount: the percent is derived and governs.
    invoice.SalesDiscount()->setText("10");
    invoice.SalesDiscount_LostFocus();
    EXPECT_EQ(invoice.Discount()->text(), "3.33");
    EXPECT_EQ(invoice.SalesDiscount()->text(), "9.99");
    EXPECT_EQ(invoice.NetSale()->text(), "290.01");
    invoice.Paid()->setText("50");
    invoice.Paid_LostFocus();
    EXPECT_EQ(invoice.Paid()->text(), "50.00");

    // Choosing the second rate: a name with a hyphen reads its second word
    // as the rate, which is no number.
    invoice.SalesTaxBtn_Action(1);
    EXPECT_EQ(invoice.StaticText16()->text(), "State");
    EXPECT_EQ(invoice.SalesTax()->text(), "0.00");
}

// Mended: the menu arrow of "Sales Tax Rates" covered its last letter.
TEST_F(InvoiceWindowTest, TheRatesButtonShowsItsCaptionClearOfItsArrow)
{
    Invoice& invoice = Invoice::instance();
    invoice.show();
    QToolButton* rates = invoice.SalesTaxBtn();
    QStyleOptionToolButton option;
    option.initFrom(rates);
    const int arrow = rates->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, rates);
    const int caption = rates->fontMetrics().horizontalAdvance(rates->text());
    // The caption is centred; the arrow takes the last arrow's width but
    // its margin at the right.
    EXPECT_LE((rates->width() + caption) / 2, rates->width() - arrow + 2);
}

// Mended: an "&" in a rate's name became an access key of the Sales Tax
// Rates menu ("NH M&R-8.5" showed as "NH MR-8.5", its R underlined).
TEST_F(InvoiceWindowTest, RateNamedWithAnAmpersandShowsAsWritten)
{
    m_window->data().SalesTaxRates = {"NH M&R-8.5", "Sales Tax-8"};
    Invoice& invoice = Invoice::instance();
    invoice.SalesTaxBtn_Open();
    const QList<QAction*> rates = invoice.SalesTaxBtn()->menu()->actions();
    ASSERT_EQ(rates.size(), 2);
    EXPECT_EQ(rates.at(0)->text(), "NH M&&R-8.5");
    EXPECT_TRUE(QKeySequence::mnemonic(rates.at(0)->text()).isEmpty());
    rates.at(0)->trigger();
    EXPECT_EQ(invoice.StaticText16()->text(), "NH M&R");
    EXPECT_EQ(invoice.Tax()->text(), "8.5");
}

TEST_F(InvoiceWindowTest, EditingAndRemovingLines)
{
    Invoice& invoice = filledInvoice();
    QTableWidget* list = invoice.Entry();
    list->selectRow(1);
    EXPECT_TRUE(invoice.BevelButton3()->isEnabled());
    invoice.BevelButton3_Action();
    InvEntry* dialog = InvEntry::current();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Qty()->text(), "1.0");
    EXPECT_EQ(dialog->AddButton()->text(), "Change");
    dialog->Qty()->setText("3");
    dialog->AddButton()->click();
    ASSERT_EQ(list->rowCount(), 2);
    EXPECT_EQ(list->item(1, Invoice::Credit)->text(), "600.00");
    EXPECT_EQ(invoice.TotalSale()->text(), "700.00");

    // Removal: Cancel keeps the line, Delete takes it out.
    list->selectRow(0);
    {
        DialogResponder responder{DialogResponder::pressButton("Cancel")};
        invoice.BevelButton2()->click();
    }
    EXPECT_EQ(list->rowCount(), 2);
    list->selectRow(0);
    {
        DialogResponder responder{DialogResponder::pressButton("Delete")};
        invoice.BevelButton2()->click();
        EXPECT_TRUE(responder.last().labels.contains("Delete the selected item?"));
    }
    ASSERT_EQ(list->rowCount(), 1);
    EXPECT_EQ(list->item(0, Invoice::Description)->text(), "Setup");
    EXPECT_EQ(invoice.TotalSale()->text(), "600.00");
}

// Mended: a click on one line's Tx box cleared its account's taxable mark
// in the chart, where the user did not see it change, and every line of
// the account billed afterwards (an invoice made from a folio) went untaxed.
TEST_F(InvoiceWindowTest, TxClickUntaxesTheLineAndLeavesTheChartsMark)
{
    Invoice& invoice = filledInvoice();
    invoice.Entry()->item(0, Invoice::Tx)->setCheckState(Qt::Unchecked);
    const QList<ChartRow>& chart = Chart::instance().accounts().rows();
    const auto account = std::find_if(chart.begin(), chart.end(),
                                      [](const ChartRow& r) { return r.account == "401"; });
    ASSERT_NE(account, chart.end());
    EXPECT_TRUE(account->taxable);
    EXPECT_EQ(invoice.TaxableSale()->text(), "0.00");
    EXPECT_EQ(invoice.SalesTax()->text(), "0.00");
}

// Mended fault: a screen reader's "Toggle" on an item's Tx box only
// selected the cell, and the taxable sales stayed.  Toggle turns the box
// and the totals follow, as they do for a click or the space bar.
TEST_F(InvoiceWindowTest, AScreenReadersToggleOnTxRetotalsTheInvoice)
{
    Invoice& invoice = filledInvoice();
    QTableWidget* list = invoice.Entry();
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(list);
    ASSERT_TRUE(table && table->tableInterface());
    QAccessibleInterface* tx = table->tableInterface()->cellAt(0, Invoice::Tx);
    ASSERT_TRUE(tx && tx->actionInterface());
    EXPECT_TRUE(tx->state().checkable);
    EXPECT_TRUE(tx->state().checked);
    EXPECT_TRUE(
        tx->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));

    tx->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(list->item(0, Invoice::Tx)->checkState(), Qt::Unchecked);
    EXPECT_FALSE(tx->state().checked);
    EXPECT_EQ(invoice.TaxableSale()->text(), "0.00");
    EXPECT_EQ(invoice.SalesTax()->text(), "0.00");

    tx->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(list->item(0, Invoice::Tx)->checkState(), Qt::Checked);
    EXPECT_EQ(invoice.TaxableSale()->text(), "100.00");
    EXPECT_EQ(invoice.SalesTax()->text(), "8.00");

    // The service line's box, ticked by the reader, makes it taxable too.
    QAccessibleInterface* second = table->tableInterface()->cellAt(1, Invoice::Tx);
    ASSERT_TRUE(second && second->actionInterface());
    second->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(invoice.TaxableSale()->text(), "300.00");
}

TEST_F(InvoiceWindowTest, PostWritesTheSalesRowsAndCloses)
{
    Invoice& invoice = filledInvoice();
    invoice.Customer()->setText("Smith Hardware");
    invoice.JobRef()->setText("77");
    invoice.Paid()->setText("8");
    invoice.Paid_LostFocus();
    invoice.CheckBox1()->click();
    EXPECT_TRUE(invoice.AddressField()->isEnabled());
    invoice.AddressField()->setPlainText("12 Main St\nSpringfield");
    invoice.PostButton()->click();
    settle();
    EXPECT_EQ(Invoice::current(), nullptr);
    EXPECT_EQ(column(Col::Description),
              QStringList({"Widget-2.0-50.00", "Setup-1.0-200.00", "Sales Tax-8", "Smith Hardware",
                           "Smith Hardware"}));
    EXPECT_EQ(column(Col::Acct), QStringList({"401", "402", "220", "101", "110"}));
    EXPECT_EQ(column(Col::Debit), QStringList({"", "", "", "8.00", "300.00"}));
    EXPECT_EQ(column(Col::Credit), QStringList({"100.00", "200.00", "8.00", "", ""}));
    EXPECT_EQ(column(Col::JobNumber), QStringList({"77", "77", "", "", ""}));
    EXPECT_EQ(sales().cell(4, 12), "12 Main St");
    EXPECT_EQ(sales().cell(4, 13), "Springfield");
    EXPECT_EQ(sales().cell(2, Col::Title), "Tax Payable");
    EXPECT_TRUE(m_window->ContentsChanged());
}

TEST_F(InvoiceWindowTest, PostOverAnExistingEntryAsksFirst)
{
    postedRow("3/14/26", "1045", "old");
    Invoice& invoice = filledInvoice();
    invoice.Customer()->setText("Smith Hardware");
    {
        // Cancel the replacement, then keep the unposted invoice open.
        DialogResponder responder{DialogResponder::pressButton("Cancel"),
                                  DialogResponder::pressButton("Cancel")};
        invoice.PostButton()->click();
        EXPECT_TRUE(responder.requests().at(0).labels.contains("This entry already exists."));
        EXPECT_TRUE(
            responder.requests().at(1).labels.contains("Do you wish to discard this entry?"));
    }
    EXPECT_EQ(column(Col::Description), QStringList({"old"}));
    ASSERT_EQ(Invoice::current(), &invoice);
    {
        DialogResponder responder{DialogResponder::pressButton("OK")};
        invoice.PostButton()->click();
    }
    settle();
    EXPECT_EQ(Invoice::current(), nullptr);
    EXPECT_FALSE(column(Col::Description).contains("old"));
    EXPECT_EQ(column(Col::Description).first(), "Widget-2.0-50.00");
}

TEST_F(InvoiceWindowTest, ReplaceFindsTheLoadedEntryAndDeleteRemovesIt)
{
    postedRow("3/1/2026", "1045", "before");
    postedRow("3/14/26", "1045", "old item");
    postedRow("3/2/2026", "1", "after");
    Invoice& invoice = filledInvoice();
    invoice.Customer()->setText("Smith Hardware");
    invoice.editFlag = true;
    invoice.postDate = "3/14/26";
    invoice.postRef = "1045";
    invoice.DateField()->setText("3/15/2026");
    invoice.PostButton()->setText("Replace");
    invoice.postInvoice();
    // The new rows stand where the old entry stood.
    EXPECT_EQ(column(Col::Description).mid(0, 3),
              QStringList({"before", "Widget-2.0-50.00", "Setup-1.0-200.00"}));
    EXPECT_EQ(column(Col::Description).last(), "after");
    EXPECT_FALSE(invoice.PostButton()->isEnabled());
    EXPECT_FALSE(invoice.ContentsChanged());

    // Delete takes every row with the shown date and number, case ignored.
    invoice.Reference()->setText("1045");
    sales().setCell(test::booksKey(), 1, Col::Ref, "1045");
    invoice.setContentsChanged(false);
    {
        DialogResponder responder{DialogResponder::pressButton("OK")};
        invoice.DeleteButton_Action();
        EXPECT_TRUE(responder.last().labels.contains("Delete this invoice?"));
    }
    settle();
    EXPECT_EQ(Invoice::current(), nullptr);
    EXPECT_EQ(column(Col::Description), QStringList({"before", "after"}));
}

TEST_F(InvoiceWindowTest, CloseAsksOnlyForChangedWork)
{
    Invoice& invoice = Invoice::instance();
    invoice.setContentsChanged(false);
    invoice.close();
    settle();
    EXPECT_EQ(Invoice::current(), nullptr);

    Invoice& edited = Invoice::instance();
    edited.editFlag = true;
    edited.Customer()->setText("x");
    {
        DialogResponder responder{DialogResponder::pressButton("Cancel")};
        edited.close();
        EXPECT_TRUE(responder.last().labels.contains("Discard the changes made to this entry?"));
    }
    EXPECT_EQ(Invoice::current(), &edited);
    EXPECT_TRUE(m_app->opening().stopClosing);
    {
        DialogResponder responder{DialogResponder::pressButton("OK")};
        edited.close();
    }
    settle();
    EXPECT_EQ(Invoice::current(), nullptr);
}

TEST_F(InvoiceWindowTest, RowsTakeTheColourPreferenceAndMenusFollowPrint)
{
    m_app->preferences().transactionColors =
        QStringList{"colorsOn", "10,20,30", "", "", "200,100,0"};
    Invoice& invoice = filledInvoice();
    // Account 401 is of class 4; 402 too.
    EXPECT_EQ(invoice.Entry()->item(0, Invoice::Description)->background().color(),
              QColor(200, 100, 0));
    m_app->preferences().transactionColors = QStringList{"colorsOff"};
    invoice.totalInvoice();
    EXPECT_EQ(invoice.Entry()->item(0, Invoice::Qty)->background().color(), QColor(242, 234, 211));
    EXPECT_EQ(invoice.Entry()->item(1, Invoice::Qty)->background().color(), QColor(Qt::white));

    QAction* print = Menu::instance().item("FilePrint");
    ASSERT_NE(print, nullptr);
    invoice.EnableMenuItems();
    EXPECT_FALSE(print->isEnabled());
    invoice.Customer()->setText("Smith Hardware");
    invoice.EnableMenuItems();
    EXPECT_TRUE(print->isEnabled());
}

TEST_F(InvoiceWindowTest, DropsAndTheMailingAddress)
{
    Invoice& invoice = Invoice::instance();
    m_app->aDropItem = "fromJobList\t77";
    invoice.enterDropItem();
    EXPECT_EQ(invoice.JobRef()->text(), "77");
    EXPECT_TRUE(m_app->aDropItem.isEmpty());

    m_app->aDropItem = "fromPriceList\tWidget\t5.00\t3.00\t401\t601";
    invoice.enterDropItem();
    InvEntry* dialog = InvEntry::current();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Amount()->text(), "5.00");
    EXPECT_EQ(dialog->Account()->currentText(), "401");
    dialog->CancelButton()->click();

    addressRow("Smith Hardware", "12 Main St", "Springfield");
    invoice.Customer()->setText("smith hardware");
    invoice.CheckBox1()->click();
    EXPECT_TRUE(invoice.AddressField()->isEnabled());
    EXPECT_EQ(invoice.AddressField()->toPlainText(), "12 Main St\nSpringfield");
    // Text pasted in a colour of its own turns ordinary on leaving.
    QTextCharFormat red;
    red.setForeground(Qt::red);
    invoice.AddressField()->textCursor().insertText("Suite 5", red);
    invoice.AddressField_LostFocus();
    QTextCursor last(invoice.AddressField()->document());
    last.movePosition(QTextCursor::End);
    EXPECT_EQ(last.charFormat().foreground().color(),
              invoice.AddressField()->palette().color(QPalette::Text));
    invoice.CheckBox1()->click();
    EXPECT_EQ(invoice.AddressField()->toPlainText(), "");
    EXPECT_FALSE(invoice.AddressField()->isEnabled());
}

TEST_F(InvoiceWindowTest, ItemTextSizeFollowsTheJournalsAndTheArrows)
{
    m_window->windowSettings() = "1\t2\t3\t12";
    Invoice& invoice = Invoice::instance();
    EXPECT_EQ(invoice.textSize(), 12);
    EXPECT_EQ(invoice.Entry()->verticalHeader()->defaultSectionSize(), 18);
    invoice.UpDownArrows1_Down();
    EXPECT_EQ(invoice.textSize(), 10);
    EXPECT_EQ(invoice.Entry()->verticalHeader()->defaultSectionSize(), 15);
    // Mended: the arrows went on to sizes too small or too large to read.
    for (int i = 0; i < 8; ++i)
        invoice.UpDownArrows1_Down();
    EXPECT_EQ(invoice.textSize(), SalesForm::kMinTextSize);
    for (int i = 0; i < 40; ++i)
        invoice.UpDownArrows1_Up();
    EXPECT_EQ(invoice.textSize(), SalesForm::kMaxTextSize);
}

TEST_F(InvoiceWindowTest, ADroppedPictureFileBecomesTheLedgersLogo)
{
    QTemporaryDir dir;
    const QString picture = dir.filePath("logo.png");
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture));
    const QString notPicture = dir.filePath("notes.txt");
    {
        QFile text(notPicture);
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("hello");
    }
    Invoice& invoice = Invoice::instance();
    m_window->setContentsChanged(false);

    QMimeData wrong;
    wrong.setUrls({QUrl::fromLocalFile(notPicture)});
    EXPECT_FALSE(invoice.ImageWell1_DropObject(&wrong));
    EXPECT_TRUE(m_window->LogoFile().isEmpty());
    EXPECT_FALSE(m_window->ContentsChanged());

    QMimeData drop;
    drop.setUrls({QUrl::fromLocalFile(picture)});
    EXPECT_TRUE(invoice.ImageWell1_DropObject(&drop));
    EXPECT_EQ(m_window->LogoFile(), picture);
    EXPECT_TRUE(m_window->ContentsChanged());
    EXPECT_FALSE(invoice.ImageWell1()->pixmap().isNull());
}

// Mended: a logo path naming a FIFO hung the program at Entry > Invoice.
TEST_F(InvoiceWindowTest, ALogoThatIsNoRegularFileLeavesTheWellEmptyAndIsNotTaken)
{
    test::TempFolder pictures;
    // A FIFO, and a drawing whose picture names the FIFO.
    const QStringList blocking = test::picturesThatBlock(pictures);
    const QString fifo = blocking.front();
    // No question may wait for an answer.
    DialogResponder responder;
    for (const QString& path : blocking) {
        SCOPED_TRACE(path.toStdString());
        m_window->LogoFile() = path;
        Invoice& shown = Invoice::instance();
        EXPECT_TRUE(shown.ImageWell1()->pixmap().isNull());
        shown.setContentsChanged(false);
        shown.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(responder.requests().empty());
    Invoice& invoice = Invoice::instance();
    m_window->LogoFile().clear();
    m_window->setContentsChanged(false);
    QMimeData drop;
    drop.setUrls({QUrl::fromLocalFile(fifo)});
    EXPECT_FALSE(invoice.ImageWell1_DropObject(&drop));
    EXPECT_TRUE(m_window->LogoFile().isEmpty());
    EXPECT_FALSE(m_window->ContentsChanged());
}

TEST_F(InvoiceWindowTest, TimerBillsTheElapsedHours)
{
    Invoice& invoice = Invoice::instance();
    invoice.TimerButton()->click();
    EXPECT_EQ(invoice.TimerButton()->text(), "Time Stop");
    EXPECT_TRUE(invoice.TimeField()->text().startsWith("Began: "));
    EXPECT_FALSE(invoice.ProgressWheel1()->isHidden());
    // Started ninety minutes ago.
    invoice.timerseconds -= 90 * 60;
    invoice.TimerButton()->click();
    EXPECT_EQ(invoice.TimerButton()->text(), "Time Start");
    EXPECT_EQ(invoice.TimeField()->text(), "");
    EXPECT_TRUE(invoice.ProgressWheel1()->isHidden());
    InvEntry* dialog = InvEntry::current();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Qty()->text(), "1.50");
    EXPECT_EQ(dialog->theWindow, "Invoice");
    dialog->CancelButton()->click();
    EXPECT_EQ(invoice.Entry()->rowCount(), 0);
}

// Mended: the item list was a strip of about 20 pixels under stacked,
// full-width controls, so an added item was never seen.  The list now fills
// the middle of the window, with the totals block on its right underneath
// and the buttons in the bottom row.
TEST_F(InvoiceWindowTest, AnAddedItemIsVisibleInTheLaidOutList)
{
    Invoice& invoice = filledInvoice();
    invoice.resize(700, 460);
    invoice.show();
    QCoreApplication::processEvents();
    QTableWidget* list = invoice.Entry();
    const int rowHeight = list->verticalHeader()->defaultSectionSize();
    EXPECT_GE(list->viewport()->height(), 8 * rowHeight);
    for (int row = 0; row < list->rowCount(); ++row) {
        const QRect cell = list->visualRect(list->model()->index(row, Invoice::Description));
        EXPECT_TRUE(list->viewport()->rect().contains(cell)) << row;
    }
    // Columns take their shares of the list's width; FolioDate none.
    const int width = list->viewport()->width();
    const int shares[] = {7, 35, 15, 15, 7, 16, 5};
    for (int column = 0; column < 7; ++column)
        EXPECT_NEAR(list->columnWidth(column), width * shares[column] / 100, 1) << column;
    EXPECT_TRUE(list->isColumnHidden(Invoice::FolioDate));

    // The regions: header above the list, totals under it on the right,
    // the item buttons under it on the left, Post at the bottom right.
    const auto at = [&](QWidget* w) { return w->mapTo(&invoice, QPoint(0, 0)); };
    const QRect listRect(at(list), list->size());
    EXPECT_LT(at(invoice.Customer()).y(), listRect.top());
    EXPECT_GT(at(invoice.TotalSale()).y(), listRect.bottom());
    EXPECT_GT(at(invoice.TotalSale()).x(), invoice.width() / 2);
    EXPECT_LT(at(invoice.BevelButton1()).x(), invoice.width() / 4);
    EXPECT_GT(at(invoice.Balance()).y(), at(invoice.TotalSale()).y());
    EXPECT_GT(at(invoice.PostButton()).y(), at(invoice.Balance()).y());
    EXPECT_GT(at(invoice.PostButton()).x(), invoice.width() * 3 / 4);

    // Growing the window gives the list the room.
    invoice.resize(900, 700);
    QCoreApplication::processEvents();
    EXPECT_GT(list->height(), listRect.height() + 200);
    if (!qEnvironmentVariableIsEmpty("VOSTAN_SHOTS")) {
        invoice.resize(700, 460);
        QCoreApplication::processEvents();
        invoice.grab().save(qEnvironmentVariable("VOSTAN_SHOTS") + "/invoice.png");
    }
}

// Mended: Delete removed whatever the fields showed, not the invoice that
// was loaded; it said nothing when that invoice was gone and marked the
// ledger changed all the same.
TEST_F(InvoiceWindowTest, DeleteRemovesTheLoadedInvoiceAndReportsOneThatIsGone)
{
    postedRow("3/14/26", "1045", "loaded");
    postedRow("3/20/2026", "2000", "other");
    Invoice& invoice = filledInvoice();
    invoice.editFlag = true;
    invoice.postDate = "3/14/26";
    invoice.postRef = "1045";
    // The fields now name the other invoice.
    invoice.DateField()->setText("3/20/2026");
    invoice.Reference()->setText("2000");
    invoice.setContentsChanged(false);
    m_window->setContentsChanged(false);
    {
        DialogResponder responder{DialogResponder::pressButton("OK")};
        invoice.DeleteButton_Action();
    }
    settle();
    EXPECT_EQ(column(Col::Description), QStringList({"other"}));
    EXPECT_EQ(Invoice::current(), nullptr);
    EXPECT_TRUE(m_window->ContentsChanged());

    // The loaded invoice removed meanwhile: Delete says so, removes
    // nothing and leaves the ledger as it was.
    Invoice& again = filledInvoice();
    again.postDate = "3/14/26";
    again.postRef = "1045";
    m_window->setContentsChanged(false);
    {
        DialogResponder responder{DialogResponder::pressButton("OK"),
                                  DialogResponder::pressButton("OK")};
        again.DeleteButton_Action();
        EXPECT_TRUE(responder.last().labels.contains("This invoice is no longer in the journal."));
    }
    EXPECT_EQ(column(Col::Description), QStringList({"other"}));
    EXPECT_FALSE(m_window->ContentsChanged());
    EXPECT_EQ(Invoice::current(), &again);
}

// Mended: with its last line removed the invoice could still be posted.
TEST_F(InvoiceWindowTest, PostIsOffWithoutLines)
{
    Invoice& invoice = filledInvoice();
    invoice.Customer()->setText("Smith Hardware");
    ASSERT_TRUE(invoice.PostButton()->isEnabled());
    for (int i = 0; i < 2; ++i) {
        invoice.Entry()->selectRow(0);
        DialogResponder responder{DialogResponder::pressButton("Delete")};
        invoice.BevelButton2()->click();
    }
    EXPECT_EQ(invoice.Entry()->rowCount(), 0);
    EXPECT_FALSE(invoice.PostButton()->isEnabled());
    EXPECT_FALSE(invoice.PrintButton()->isEnabled());
    EXPECT_TRUE(invoice.ContentsChanged());
}

// A replaced invoice whose number was changed to one already posted asks
// before it takes that entry's place too; Cancel changes nothing.
TEST_F(InvoiceWindowTest, ReplaceUnderAnotherPostedNumberAsksFirst)
{
    postedRow("3/14/26", "1045", "loaded");
    postedRow("3/14/26", "1046", "taken");
    Invoice& invoice = filledInvoice();
    invoice.Customer()->setText("Smith Hardware");
    invoice.editFlag = true;
    invoice.postDate = "3/14/26";
    invoice.postRef = "1045";
    invoice.PostButton()->setText("Replace");
    invoice.Reference()->setText("1046");
    {
        DialogResponder responder{DialogResponder::pressButton("Cancel")};
        EXPECT_FALSE(invoice.postInvoice());
        EXPECT_TRUE(responder.last().labels.contains("This entry already exists."));
    }
    EXPECT_EQ(column(Col::Description), QStringList({"loaded", "taken"}));
    {
        DialogResponder responder{DialogResponder::pressButton("OK")};
        EXPECT_TRUE(invoice.postInvoice());
    }
    EXPECT_FALSE(column(Col::Description).contains("loaded"));
    EXPECT_FALSE(column(Col::Description).contains("taken"));
    for (const QString& ref : column(Col::Ref))
        EXPECT_EQ(ref, "1046");
    EXPECT_EQ(invoice.postRef, "1046");
}

// Item rows are moved within the list as a drag of the row does.
TEST_F(InvoiceWindowTest, ItemRowsMoveWithinTheList)
{
    Invoice& invoice = filledInvoice();
    invoice.setContentsChanged(false);
    invoice.moveItemRow(1, 0);
    QTableWidget* list = invoice.Entry();
    EXPECT_EQ(list->item(0, Invoice::Description)->text(), "Setup");
    EXPECT_EQ(list->item(1, Invoice::Description)->text(), "Widget");
    EXPECT_EQ(list->item(1, Invoice::Tx)->checkState(), Qt::Checked);
    EXPECT_EQ(invoice.TotalSale()->text(), "300.00");
    EXPECT_TRUE(invoice.ContentsChanged());
    invoice.moveItemRow(0, 5); // no such place: nothing moves
    EXPECT_EQ(list->item(0, Invoice::Description)->text(), "Setup");
}

// The Print button prints the invoice as the window shows it; with the
// Option key a name of the invoice goes to the clipboard first.  A
// cancelled print dialog prints nothing.
TEST_F(InvoiceWindowTest, PrintsTheInvoiceAsShown)
{
    test::PdfPrinting printing;
    m_window->data().entityData = "Acme Supply\t1 Road\tTown ST\t555-1212\tsales@acme";
    addressRow("Smith Hardware", "12 Main St", "Springfield");
    Invoice& invoice = filledInvoice();
    invoice.Customer()->setText("Smith Hardware");
    invoice.JobRef()->setText("77");
    invoice.PrintButton_Action(true);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), " - Inv: 1045 - Job: 77");
    ASSERT_EQ(printing.pdfFiles().size(), 1);
    const QString page = test::pdfText(printing.lastPdf());
    for (const char* text :
         {"Acme Supply", "Invoice", "Smith Hardware", "Date: 3/14/26", "12 Main St", "Springfield",
          "Invoice Number: 1045", "Widget", "Setup", "Total Invoice:", "300.00",
          "Sales Tax @ 8%:", "Amount Due:", "308.00", "Balance Due:"})
        EXPECT_TRUE(page.contains(QString::fromLatin1(text))) << text << '\n' << page.toStdString();
    EXPECT_FALSE(page.contains("Page:"));
    if (!qEnvironmentVariableIsEmpty("VOSTAN_SHOTS"))
        QFile::copy(printing.lastPdf(), qEnvironmentVariable("VOSTAN_SHOTS") + "/invoice.pdf");

    printing.setCancelled(true);
    invoice.printInvoice();
    EXPECT_EQ(printing.pdfFiles().size(), 1);
}

TEST_F(InvoiceWindowTest, PostedItemsReachThePriceListFileWithTheSaveAndRevertDropsThem)
{
    // The price list agrees with the books the user keeps: a posting's
    // change waits with the ledger, shows in the Price List window, and
    // reaches the file only when the books do.
    test::TempFolder folder;
    const QString path = folder.path("Books.ldg");
    saveLedger(m_window->data(), path);
    const auto fileRows = [this] { return test::tableRows(m_window->ledger(), "PriceList"); };

    Invoice& first = filledInvoice();
    first.Customer()->setText("Smith Hardware");
    first.PostButton()->click();
    settle();
    ASSERT_EQ(sales().rowCount(), 4);
    EXPECT_EQ(m_window->data().pendingPrices.size(), 2u);
    EXPECT_TRUE(fileRows().isEmpty());
    ASSERT_TRUE(m_window->loadPriceList());
    QStringList shown;
    for (const QStringList& row : PriceList::instance().rows())
        shown << row.join('|');
    EXPECT_EQ(shown, QStringList({"Setup|200.00||1.0||402|", "Widget|50.00||2.0||401|"}));
    PriceList::instance().close();

    saveLedger(m_window->data(), path);
    EXPECT_EQ(fileRows(), QStringList({"Widget|50.00|NULL|2.0|NULL|401|NULL",
                                       "Setup|200.00|NULL|1.0|NULL|402|NULL"}));

    // Posted again under another number, then reverted: the file keeps the
    // saved counts and the reopened ledger has nothing waiting.
    Invoice& again = filledInvoice();
    again.Reference()->setText("1046");
    again.Customer()->setText("Smith Hardware");
    again.PostButton()->click();
    settle();
    m_window->setContentsChanged(true);
    m_window->data().Document = path;
    {
        DialogResponder responder{DialogResponder::pressButton("OK")};
        WindowList::instance().toFront(m_window);
        Menu::instance().dispatch(QStringLiteral("FileRevert"));
    }
    settle();
    m_window = &LedgerWindow::instance();
    EXPECT_EQ(m_window->data().journal(JournalKind::Sales).rowCount(), 4);
    EXPECT_TRUE(m_window->data().pendingPrices.isEmpty());
    EXPECT_EQ(fileRows(), QStringList({"Widget|50.00|NULL|2.0|NULL|401|NULL",
                                       "Setup|200.00|NULL|1.0|NULL|402|NULL"}));
}

// Mended: a discount or paid amount that did not read was posted as 0.00
// or as its leading number, with no message.
TEST_F(InvoiceWindowTest, PostRefusesADiscountOrPaidAmountThatDoesNotRead)
{
    Invoice& invoice = filledInvoice();
    invoice.Customer()->setText("Smith Hardware");
    const struct {
        QLineEdit* field;
        void (SalesForm::*leave)();
        const char* caption;
    } fields[] = {{invoice.Discount(), &SalesForm::Discount_LostFocus, "Sales Discount percent"},
                  {invoice.SalesDiscount(), &SalesForm::SalesDiscount_LostFocus, "Sales Discount"},
                  {invoice.Paid(), &SalesForm::Paid_LostFocus, "Amount Paid"}};
    for (const auto& f : fields) {
        for (const QString& junk : test::unreadableAmounts()) {
            SCOPED_TRACE(std::string(f.caption) + " " + junk.toStdString());
            f.field->setText(junk);
            (invoice.*f.leave)();
            EXPECT_EQ(f.field->text(), junk) << "the typed text stays for the user to see";
            DialogResponder responder{DialogResponder::pressButton("OK")};
            invoice.PostButton()->click();
            settle();
            ASSERT_EQ(Invoice::current(), &invoice) << "a refused post keeps the form open";
            ASSERT_EQ(responder.requests().size(), 1u);
            EXPECT_TRUE(responder.last().labels.contains(unreadableAmountMessage(f.caption, junk)));
            EXPECT_EQ(sales().rowCount(), 0) << "nothing is posted";
        }
        f.field->clear();
        (invoice.*f.leave)();
    }
    for (const test::ReadableAmount& amount : test::readableAmounts()) {
        invoice.Paid()->setText(amount.typed);
        invoice.Paid_LostFocus();
        EXPECT_EQ(invoice.Paid()->text(), amount.shown);
    }
    // Mended: an amount still being typed when Post is pressed was read by
    // its leading number ("1,234.50" posted as 1.00).
    invoice.Paid()->setFocus();
    invoice.Paid()->setText("1,234.50");
    invoice.PostButton()->click();
    settle();
    EXPECT_EQ(Invoice::current(), nullptr);
    EXPECT_TRUE(column(Col::Debit).contains("1234.50"));
}

// Mended: a rate kept in the rates list as "1e308" made an infinite tax,
// shown on the form and posted.  A rate that is no number or makes a tax the
// books cannot hold is refused at Post, naming the rate, and nothing posts.
TEST_F(InvoiceWindowTest, PostRefusesARateThatMakesATaxTheBooksCannotHold)
{
    m_window->data().SalesTaxRates = {"Sales Tax-1e308", "Sales Tax-1e400", "Sales Tax-abc",
                                      "Sales Tax-7,25%"};
    Invoice& invoice = filledInvoice();
    invoice.Customer()->setText("Smith Hardware");
    invoice.SalesTaxBtn_Open();
    const struct {
        int rate;
        QString message;
    } refused[] = {
        {0, amountBeyondMessage("The Sales tax rate \"1e308\"")},
        {1, amountBeyondMessage("The Sales tax rate \"1e400\"")},
        {2, "The Sales tax rate \"abc\" is not a number."},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.message.toStdString());
        invoice.SalesTaxBtn_Action(r.rate);
        for (QLabel* shown : {invoice.SalesTax(), invoice.Balance()})
            EXPECT_FALSE(shown->text().contains(u"inf", Qt::CaseInsensitive) ||
                         shown->text().size() > 18)
                << shown->text().toStdString();
        DialogResponder responder{DialogResponder::pressButton("OK")};
        invoice.PostButton()->click();
        settle();
        ASSERT_EQ(Invoice::current(), &invoice) << "a refused post keeps the form open";
        ASSERT_EQ(responder.requests().size(), 1u);
        EXPECT_TRUE(responder.last().labels.contains(r.message));
        EXPECT_EQ(sales().rowCount(), 0) << "nothing is posted";
    }
    // A rate the list keeps as typed posts by the number it begins with.
    invoice.SalesTaxBtn_Action(3);
    invoice.PostButton()->click();
    settle();
    EXPECT_EQ(Invoice::current(), nullptr);
    EXPECT_TRUE(column(Col::Credit).contains("7.00"));
}

// Mended: in the C locale, where the other forms show "18 Dec 2026", an
// invoice dated "12/18/2026" was posted with that text, and the trial
// balance left it out without a word.  Each typed date is posted as the
// day it names, in the text every row shows, or refused with a message.
TEST_F(InvoiceWindowTest, PostReadsTheTypedDateAsOneDayOrRefusesIt)
{
    for (const test::LocaleDates& locale : test::typedDatesByLocale()) {
        const test::PinnedLocale pinned(locale.locale);
        for (const test::TypedDate& c : locale.cases) {
            SCOPED_TRACE((locale.locale.name() + " \"" + c.typed + "\"").toStdString());
            sales().clear(test::booksKey());
            Invoice& invoice = filledInvoice();
            invoice.Customer()->setText("Smith Hardware");
            invoice.DateField()->setText(c.typed);
            if (!invoice.PostButton()->isEnabled()) {
                // An empty date leaves Post off, as any empty header field.
                EXPECT_TRUE(c.typed.isEmpty());
            } else {
                DialogResponder responder;
                if (!c.day.isValid())
                    responder.queue(DialogResponder::pressButton("OK"));
                invoice.PostButton()->click();
                settle();
                if (c.day.isValid()) {
                    EXPECT_EQ(responder.requests().size(), 0u);
                    EXPECT_EQ(Invoice::current(), nullptr);
                    ASSERT_EQ(sales().rowCount(), 4);
                    EXPECT_EQ(column(Col::Date), QStringList(4, shownDate(c.day)));
                    EXPECT_EQ(sales().row(0).seconds(), totalSeconds(c.day));
                    continue;
                }
                ASSERT_EQ(responder.requests().size(), 1u);
                EXPECT_TRUE(
                    responder.last().labels.contains(unreadableDateMessage("Date", c.typed)))
                    << responder.last().labels.join(" | ").toStdString();
                ASSERT_EQ(Invoice::current(), &invoice) << "a refused post keeps the form open";
                EXPECT_EQ(invoice.DateField()->text(), c.typed) << "as typed, to be put right";
            }
            EXPECT_EQ(sales().rowCount(), 0) << "nothing is posted";
            invoice.setContentsChanged(false);
            invoice.close();
            settle();
        }
    }
}
