// The Price List window offscreen: loading from the ledger's table, the
// searches, the drag text, export and import through the file choosers, and
// the summaries it starts.
#include "sales/PriceList.h"

#include "app/App.h"
#include "dialogs/FinishedMsg.h"
#include "file/LedgerFixture.h"
#include "file/LedgerSchema.h"
#include "ledger/DragData.h"
#include "ledger/LedgerWindow.h"
#include "ledger/UpDownArrows.h"
#include "reports/ReportDialog.h"
#include "reports/ReportTable.h"
#include "reports/ReportWindow.h"
#include "sales/PriceListCommands.h"
#include "sales/PriceListUpdate.h"
#include "sales/PriceSummary.h"
#include "support/BooksDoor.h"
#include "support/DialogResponder.h"
#include "support/StateRoutes.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSemaphore>
#include <QTableWidget>
#include <QTest>
#include <QThread>
#include <QToolButton>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace vostan;
using test::DialogResponder;

namespace {

// Gives each test its own application, a ledger window on a new file and an empty PriceList table.
// The windows are reached through static instance() and current() calls, so one left open would be
// met by the next test; TearDown therefore closes whatever a test may have opened.
class PriceListWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt allows no widget before the application object, so this comes before the ledger
        // window.
        m_app = std::make_unique<App>();
        m_window = &LedgerWindow::instance();
        m_window->ledger().open(m_folder.path("books.ldg"));
        m_window->ledger().exec(createStatement(u"PriceList"));
    }
    void TearDown() override
    {
        // current() may give null, which the loop skips, and instance() is called just for dialogs
        // known to be open.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 PriceList::current(), ReportWindow::current(), PriceSummary::current(),
                 ReportDialog::isOpen() ? &ReportDialog::instance() : nullptr,
                 FinishedMsg::isOpen() ? &FinishedMsg::instance() : nullptr})
            if (w)
                w->close();
        // Closed after the windows that depend on it, with the changed mark cleared so that no
        // unsaved change is pending.
        if (LedgerWindow* window = LedgerWindow::current()) {
            window->setContentsChanged(false);
            window->close();
        }
        // No event loop runs here, so windows waiting for deleteLater are destroyed by this call,
        // while the application they need still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_app.reset();
    }
    // Counts straight into the table in the file, past the waiting changes, as if the item had
    // been saved earlier.
    void addItem(const QString& description, const QString& account, const QString& word)
    {
        aProduct(m_window->ledger(), description, account, word);
    }
    // Adds a row to a journal in memory under that journal's own name. Nothing is counted into the
    // price list, so tests of the summaries set the list's rows themselves.
    void post(JournalKind kind, const QString& date, const QString& description,
              const QString& reference, const QString& account, const QString& debit = {},
              const QString& credit = {})
    {
        JournalModel& journal = m_window->data().journal(kind);
        journal.appendRow(test::booksKey(), JournalRow({date, description, reference, account,
                                                        debit, credit, journal.name()}));
    }
    // The product, sold and purchased cells of the summary, a row to a text; a cell without an
    // item reads as empty.
    static QStringList summary()
    {
        QStringList rows;
        const QTableWidget* list = PriceSummary::instance().ListBox1();
        for (int row = 0; row < list->rowCount(); ++row) {
            QStringList cells;
            // The account column is the summary's own business.
            for (int column = 0; column < 3; ++column)
                cells.append(list->item(row, column) ? list->item(row, column)->text() : QString());
            rows.append(cells.join('|'));
        }
        return rows;
    }
    // Joins the cells of each row over the full number of columns, so padding and surplus columns
    // show up in a comparison.
    static QStringList shown(const ReportTable& list)
    {
        QStringList rows;
        for (int row = 0; row < list.RowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < list.model().columnCount(); ++column)
                cells.append(list.Cell(row, column));
            rows.append(cells.join('|'));
        }
        return rows;
    }
    // Answers the period dialog with "All" or a month.
    static DialogResponder::Answer period(const QString& month)
    {
        // The answer runs later, when the dialog opens, so the month is captured by value; the
        // reference passed in may be gone by then. The period must be set before Report is
        // clicked, because that click starts the report.
        return DialogResponder::act(
            [month](QDialog& dialog) {
                auto& report = static_cast<ReportDialog&>(dialog);
                if (month == "All")
                    report.RadioButton1()->click();
                else
                    report.PopupMenu1()->setCurrentText(month);
                report.Report()->click();
                return 1;
            },
            "period " + month);
    }

    // Declared first so that the folder is removed last, after the application is gone.
    test::TempFolder m_folder;
    std::unique_ptr<App> m_app;
    LedgerWindow* m_window = nullptr;
};

} // namespace

TEST_F(PriceListWindow, PricesCommandLoadsTheTableAndShowsTheWindow)
{
    addItem("Widget-3-10.00", "401", "Sales");
    addItem("Widget-2-6.00", "130", "Purchases");
    // A row that the load must replace, not add to.
    PriceList::instance().setRows({{"Imported"}});
    m_window->runMenuHandler("LedgerPrices");
    PriceList* window = PriceList::current();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Price List");
    EXPECT_EQ(shown(*window->Prices()),
              QStringList({"Widget||6.00||2.0||130", "Widget|10.00||3.0||401|"}));
    EXPECT_EQ(window->Prices()->model().headings(),
              QStringList({"Product", "Price", "Cost", "Sold", "Pur", "Inc", "Inv"}));
    // The second choice, the summary by product, is the one a new window starts with.
    EXPECT_TRUE(window->RadioButton2()->isChecked());
}

TEST_F(PriceListWindow, ALedgerWithoutTheTableKeepsTheListAsItWas)
{
    m_window->ledger().exec("drop table PriceList");
    PriceList::instance().setRows({{"Kept"}});
    // A missing table is no failure to the caller: the result is true and the rows stay. It is
    // false while an update is running, as the next test shows.
    EXPECT_TRUE(m_window->loadPriceList());
    // The single field is filled up to the seven columns, hence the six separators.
    EXPECT_EQ(shown(*PriceList::instance().Prices()), QStringList({"Kept||||||"}));
    // Loading never shows the window; only the Prices command does.
    EXPECT_FALSE(PriceList::instance().isVisible());
}

TEST_F(PriceListWindow, WhileThePricesAreUpdatingThePricesCommandOnlyAsksToWait)
{
    addItem("Widget-3-10.00", "401", "Sales");
    PriceList::instance().setRows({{"Kept"}});
    // The thread waits on this semaphore, so it counts as running for as long as the test needs,
    // without depending on timing.
    QSemaphore release;
    std::unique_ptr<QThread> busy(QThread::create([&release] { release.acquire(); }));
    busy->start();
    {
        // Two answers, because the direct load and the menu command each show the message once.
        DialogResponder responder{DialogResponder::acknowledge(), DialogResponder::acknowledge()};
        EXPECT_FALSE(loadPriceList(m_window->data(), busy.get(), m_window));
        LedgerPrices_Action(m_window->data(), busy.get(), m_window);
        ASSERT_EQ(responder.requests().size(), 2u);
        for (const DialogResponder::Request& request : responder.requests()) {
            EXPECT_EQ(request.kind, DialogResponder::Kind::Message);
            EXPECT_EQ(request.text, "Please wait a few more seconds.  Vostan is busy updating the "
                                    "inventory prices and quantities.");
        }
    }
    EXPECT_EQ(shown(*PriceList::instance().Prices()), QStringList({"Kept||||||"}));
    EXPECT_FALSE(PriceList::instance().isVisible());
    // Must come before the wait, which would otherwise never return. The thread also has to end
    // before its pointer is destroyed, since Qt aborts the program when a running QThread is
    // deleted.
    release.release();
    busy->wait();
    // Once the update has finished the same books load.
    LedgerPrices_Action(m_window->data(), busy.get(), m_window);
    EXPECT_TRUE(PriceList::instance().isVisible());
    EXPECT_EQ(shown(*PriceList::instance().Prices()), QStringList({"Widget|10.00||3.0||401|"}));
}

TEST_F(PriceListWindow, TypingAndKeysScrollToTheProductWithoutSelecting)
{
    PriceList& window = PriceList::instance();
    QList<QStringList> rows;
    // The rows are laid out so that positions are known: the apples fill 0 to 59, "ham hock" is 60
    // and the Zucchini rows begin at 61.
    for (int i = 0; i < 60; ++i)
        rows.append({QString("Apple %1").arg(i, 2, 10, QChar('0'))});
    rows.append({"ham hock"});
    for (int i = 0; i < 60; ++i)
        rows.append({QString("Zucchini %1").arg(i)});
    window.setRows(rows);
    // Low enough that the 121 rows do not fit; a list that fitted could not scroll and the top row
    // would stay 0.
    window.resize(512, 301);
    window.show();
    // Selected beforehand so that the later checks can show the searches leave the selection
    // alone.
    window.Prices()->setListIndex(3);
    QTest::keyClicks(window.EditField1(), "HAM");
    EXPECT_EQ(window.topRow(), 60);
    EXPECT_EQ(window.Prices()->ListIndex(), 3);
    window.EditField1()->clear();
    // Emptying the field searches for the empty text, which the first product matches.
    EXPECT_EQ(window.topRow(), 0);
    window.Prices_KeyDown("z");
    EXPECT_EQ(window.topRow(), 61);
    window.Prices_KeyDown("7"); // no product: the list goes to its end
    // The list cannot scroll past its last page, so the exact top row depends on how many rows
    // fit; being beyond the first Zucchini is enough.
    EXPECT_GT(window.topRow(), 61);
    EXPECT_EQ(window.Prices()->ListIndex(), 3);
}

TEST_F(PriceListWindow, DraggingAProductLeavesItsFieldsInTheDropItem)
{
    PriceList& window = PriceList::instance();
    window.setRows({{"Widget", "10.00", "", "3.0", "", "", ""}});
    // Five fields follow the marker: the name, the price, the cost and the two accounts. The
    // quantities are left out, which is why the 3.0 does not appear.
    EXPECT_EQ(window.Prices_DragRow(0), "fromPriceList\tWidget\t10.00\t\t\t");
    // The same text is left where the window that takes the drop can read it.
    EXPECT_EQ(dropItem(), "fromPriceList\tWidget\t10.00\t\t\t");
}

TEST_F(PriceListWindow, ExportAndImportGoThroughTheFileChoosers)
{
    PriceList& window = PriceList::instance();
    window.setRows({{"Widget", "10.00", "", "3.0", "", "401", ""}, {"Pen", "1.00"}});
    const QString path = m_folder.path("Price List.txt");
    {
        DialogResponder responder{DialogResponder::chooseFile(path)};
        window._FileExport_Action();
        // The chooser was opened with this file name as its suggestion.
        EXPECT_EQ(responder.last().folder, "Price List.txt");
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The second row had two fields and is written with seven, so the file always has the list's
    // layout.
    EXPECT_EQ(file.readAll(), QByteArray("Widget\t10.00\t\t3.0\t\t401\t\nPen\t1.00\t\t\t\t\t\n"));
    file.close();
    {
        DialogResponder responder{DialogResponder::cancelFileChooser()};
        window._FileImport_Action();
        // A cancelled chooser must not mark the ledger as changed.
        EXPECT_FALSE(m_window->ContentsChanged());
    }
    {
        DialogResponder responder{DialogResponder::chooseFile(path)};
        window._FileImport_Action();
    }
    // The import adds to the list and does not merge: the two rows just exported stand a second
    // time after the originals.
    EXPECT_EQ(shown(*window.Prices()), QStringList({"Widget|10.00||3.0||401|", "Pen|1.00|||||",
                                                    "Widget|10.00||3.0||401|", "Pen|1.00|||||"}));
    EXPECT_TRUE(m_window->ContentsChanged());
    // A file that cannot be read is reported and adds nothing.
    m_window->setContentsChanged(false);
    // Two answers in the order they are needed: the chooser that names a missing file, then the
    // message that reports it.
    DialogResponder responder{DialogResponder::chooseFile(m_folder.path("missing.txt")),
                              DialogResponder::acknowledge()};
    window._FileImport_Action();
    EXPECT_EQ(responder.last().kind, DialogResponder::Kind::Message);
    EXPECT_EQ(window.Prices()->RowCount(), 4);
    EXPECT_FALSE(m_window->ContentsChanged());
}

// Mended: a protected ledger's price list was exported in the clear,
// readable by every user, without a word.
TEST_F(PriceListWindow, AProtectedLedgersExportAsksFirstAndIsItsOwnersAlone)
{
    // A password on the ledger is what makes the export ask before it writes.
    m_window->password() = "s3cret";
    PriceList& window = PriceList::instance();
    window.setRows({{"Widget", "10.00", "", "3.0", "", "401", ""}});
    const QString path = m_folder.path("Price List.txt");
    {
        // The question comes after the file is chosen, so the second request is the one whose
        // labels are checked.
        DialogResponder responder{DialogResponder::chooseFile(path),
                                  DialogResponder::pressButton("Cancel")};
        window._FileExport_Action();
        ASSERT_EQ(responder.requests().size(), 2u);
        EXPECT_TRUE(responder.requests()[1].labels.join(u' ').contains(
            "This ledger is protected by a password."));
    }
    // Cancel stops the export before the file is created, so not even an empty one is left.
    EXPECT_FALSE(QFile::exists(path));
    {
        DialogResponder responder{DialogResponder::chooseFile(path),
                                  DialogResponder::pressButton("OK")};
        window._FileExport_Action();
    }
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    // The mask drops the file type and keeps the permission bits: 0600 lets the owner read and
    // write and gives group and others nothing.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_GT(info.st_size, 0);
}

// Mended: the import read any file named: a FIFO held the program, a
// device such as /dev/zero was read without end.
TEST_F(PriceListWindow, ImportReadsOnlyARegularFile)
{
    PriceList& window = PriceList::instance();
    // Counted first, so the checks ask for no change and do not rely on the list starting empty.
    const int rows = window.Prices()->RowCount();
    const QString fifo = m_folder.path("pipe");
    // Opening a FIFO for reading normally waits until something opens it for writing. Nothing does
    // here, so an import that simply opened it would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The two paths cover different kinds of special file: a pipe that would block and a device
    // that never reaches its end. Each is refused with a message, and neither adds rows nor marks
    // the ledger changed.
    for (const QString& path : {fifo, QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(path.toStdString());
        DialogResponder responder{DialogResponder::chooseFile(path),
                                  DialogResponder::acknowledge()};
        window._FileImport_Action();
        EXPECT_EQ(responder.last().detail,
                  "It is not a file of data: only a regular file can be imported.");
        EXPECT_EQ(window.Prices()->RowCount(), rows);
        EXPECT_FALSE(m_window->ContentsChanged());
    }
}

TEST_F(PriceListWindow, SummaryOfAnEmptyListSaysSoAndAsksNoPeriod)
{
    PriceList& window = PriceList::instance();
    DialogResponder responder{DialogResponder::pressButton("OK")};
    window.BevelButton1()->click();
    // One request means that the notice was shown and the period dialog was not.
    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_TRUE(responder.last().labels.contains("The price list is empty."));
}

TEST_F(PriceListWindow, CustomerVendorChoiceNeedsTheAccountsOfJournalsInUse)
{
    PriceList& window = PriceList::instance();
    post(JournalKind::Purchases, "1/7/2026", "Widget-2-4.50", "P1", "501", "9.00");
    // The purchases journal is the only one with rows so far, so its accounts are enough and the
    // choice stands without the sales accounts.
    m_window->PurchaseAccts() = "130\t201";
    window.RadioButton3()->click();
    EXPECT_TRUE(window.RadioButton3()->isChecked());

    // With a sales row in the books the invoice accounts are needed as well, and these have not
    // been set.
    post(JournalKind::Sales, "1/5/2026", "Widget-3-10.00", "100", "401", {}, "30.00");
    DialogResponder responder{DialogResponder::pressButton("OK")};
    // Goes back first, because the third button is already chosen and clicking it again would not
    // be a new choice.
    window.RadioButton2()->click();
    window.RadioButton3()->click();
    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_TRUE(responder.last().labels.contains("Vostan cannot produce this summary yet."));
    // The refused choice falls back to the summary by product.
    EXPECT_TRUE(window.RadioButton2()->isChecked());
}

// Mended fault: "by customer/vendor" chosen by the keyboard or a screen
// reader skipped the accounts check that a click ran.
TEST_F(PriceListWindow, CustomerVendorChoiceIsCheckedWhicheverWayItIsChosen)
{
    PriceList& window = PriceList::instance();
    post(JournalKind::Sales, "1/5/2026", "Widget-3-10.00", "100", "401", {}, "30.00");
    // Each pass expects exactly one message. A refusal puts the choice back on the second button,
    // so the next route again starts from an unchosen third one.
    for (const test::Route route : test::kEveryRoute) {
        DialogResponder responder{DialogResponder::pressButton("OK")};
        test::choose(*window.RadioButton3(), route);
        const std::string how = test::routeName(route);
        ASSERT_EQ(responder.requests().size(), 1u) << how;
        EXPECT_TRUE(responder.last().labels.contains("Vostan cannot produce this summary yet."))
            << how;
        EXPECT_TRUE(window.RadioButton2()->isChecked()) << how;
    }
}

TEST_F(PriceListWindow, SummaryByProductFillsAFreshPriceSummaryWindow)
{
    // The sale is in January and the purchase in March, so the choice of period shows in the
    // figures: both for "All", and 0.0 purchased for "Jan".
    post(JournalKind::Sales, "1/5/2026", "Widget-3-10.00", "100", "401", {}, "30.00");
    post(JournalKind::Purchases, "3/7/2026", "Widget-2-4.50", "P1", "501", "9.00");
    PriceList& window = PriceList::instance();
    window.setRows({{"Widget"}});
    // Set to the year of the rows above; the period dialog displays it.
    m_window->selectedYear() = 2026;
    {
        DialogResponder responder{period("All")};
        window.BevelButton1()->click();
        EXPECT_TRUE(responder.requests()[0].labels.contains("2026"));
    }
    EXPECT_FALSE(ReportDialog::isOpen());
    ASSERT_TRUE(PriceSummary::current());
    EXPECT_TRUE(PriceSummary::instance().isVisible());
    EXPECT_EQ(summary(), QStringList({"Widget|3.0|2.0"}));
    // A second run replaces the first one's rows.
    {
        DialogResponder responder{period("Jan")};
        window.BevelButton1()->click();
    }
    EXPECT_EQ(summary(), QStringList({"Widget|3.0|0.0"}));
    // "by account" names the account from the chart.
    window.RadioButton1()->click();
    {
        DialogResponder responder{period("All")};
        window.BevelButton1()->click();
    }
    // The sale is on 401 and the purchase on 501, so by account the one product gives two rows.
    EXPECT_EQ(summary().size(), 2);
}

TEST_F(PriceListWindow, CancellingThePeriodRunsNoReport)
{
    PriceList& window = PriceList::instance();
    window.setRows({{"Widget"}});
    DialogResponder responder{DialogResponder::pressButton("Cancel")};
    window.BevelButton1()->click();
    EXPECT_FALSE(ReportDialog::isOpen());
    // The summary window is not made until a period has been given.
    EXPECT_FALSE(PriceSummary::current());
}

TEST_F(PriceListWindow, CustomerVendorSummaryFillsTheReportWindow)
{
    // Unlike the earlier tests, both sets of accounts are filled in, so the choice by customer or
    // vendor is accepted without a message. 110 is among them, the account of the customer's row
    // below.
    m_window->InvoiceAccts() = "102\t110\t410\t609\t411\t220\t5\tVAToff";
    m_window->PurchaseAccts() = "130\t201";
    m_window->entityData() = "Corner Shop\tMain St";
    post(JournalKind::Sales, "1/5/2026", "Widget-3-10.00", "100", "401", {}, "30.00");
    // The item row names just the product. The customer's name comes from this row, which has the
    // same reference, 100, and stands on account 110.
    post(JournalKind::Sales, "1/5/2026", "Zed Ltd", "100", "110", "30.00");
    PriceList& window = PriceList::instance();
    window.setRows({{"Widget"}});
    window.RadioButton3()->click();
    DialogResponder responder{period("All")};
    window.BevelButton1()->click();
    ReportWindow* report = ReportWindow::current();
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->isVisible());
    EXPECT_EQ(report->windowTitle(), "Inventory Volume Detail");
    EXPECT_EQ(report->TheReport, "Inventory Volume by Customer/Vendor");
    // Just the first field of the entity data is shown; the address after the tab is not.
    EXPECT_EQ(report->StaticText2()->text(), "Corner Shop");
    // Compares the first detail row and the totals under it; whatever the report adds after these
    // two is left open. The sale fills the sold count and the 30.00, and the purchase figures stay
    // at zero.
    EXPECT_EQ(shown(*report->ReportList()).mid(0, 2),
              QStringList({"Zed Ltd|Widget|401|3.0|0.0|30.00|0.00|||",
                           "|Totals for Zed Ltd||3.0|0.0|30.00|0.00|||"}));
    // After the run the window's product list is back to a single empty entry.
    EXPECT_EQ(window.productList, QStringList({""}));
    EXPECT_FALSE(PriceSummary::current());
}

TEST_F(PriceListWindow, TextSizeFollowsTheLedgerAndTheArrows)
{
    // The fourth field is the text size. It is set before the price list window is first asked
    // for, so that the window starts with it.
    m_window->data().windowSettings = "a\tb\tc\t11\te";
    PriceList& window = PriceList::instance();
    EXPECT_EQ(window.Prices()->textSize(), 11);
    EXPECT_EQ(window.Prices()->defaultRowHeight(), 16);
    window.UpDownArrows1()->downButton()->click();
    EXPECT_EQ(window.Prices()->textSize(), 9);
    // An arrow changes the size by 2, and the row height fits one and a half times the size with
    // the fraction dropped: 11 gives 16, 9 gives 13 and 13 gives 19.
    EXPECT_EQ(window.Prices()->defaultRowHeight(), 13);
    // Two clicks, 9 to 11 to 13, to end above the starting size.
    window.UpDownArrows1()->upButton()->click();
    window.UpDownArrows1()->upButton()->click();
    EXPECT_EQ(window.Prices()->textSize(), 13);
    EXPECT_EQ(window.Prices()->defaultRowHeight(), 19);
    // The window draws its bands and list without a ledger logo.
    EXPECT_FALSE(window.grab().isNull());
}

TEST_F(PriceListWindow, ImportedProductsStayWithTheLedgerAndNeverWidenTheList)
{
    // Mended faults: an import marked the ledger changed but stored nothing
    // (the next Prices command dropped the rows), and a line of nine fields
    // gave the list nine columns.
    addItem("Widget-3-10.00", "401", "Sales");
    const QString path = m_folder.path("prices.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One line of nine fields and one of a single field: the list has to cut the first to seven
    // and fill up the second.
    file.write("Pen\t1.00\t\t\t\t401\t\textra\tmore\nEraser\n");
    file.close();
    // Loads the list from the ledger first, so Widget is present when the import arrives.
    m_window->runMenuHandler("LedgerPrices");
    PriceList& window = *PriceList::current();
    {
        DialogResponder responder{DialogResponder::chooseFile(path)};
        window._FileImport_Action();
    }
    // The list follows the kept change as it follows any posting's prices:
    // the ledger's products with the imported ones, in the list's order.
    EXPECT_EQ(window.Prices()->model().columnCount(), 7);
    EXPECT_EQ(shown(*window.Prices()),
              QStringList({"Eraser||||||", "Pen|1.00||||401|", "Widget|10.00||3.0||401|"}));
    EXPECT_TRUE(m_window->ContentsChanged());

    // Loaded again, the imported products are there, in the list's order,
    // and the file takes them with the next save.
    m_window->runMenuHandler("LedgerPrices");
    EXPECT_EQ(shown(*window.Prices()),
              QStringList({"Eraser||||||", "Pen|1.00||||401|", "Widget|10.00||3.0||401|"}));
    // The file still holds just Widget; the imported rows are waiting changes that reading adds
    // for display.
    EXPECT_EQ(test::tableRows(m_window->ledger(), "PriceList").size(), 1);
    // Does by hand the part of a save that concerns the price list.
    applyPendingPrices(m_window->data().pendingPrices, m_window->ledger());
    // In the table the new products stand in the order of the imported file, Pen before Eraser;
    // the alphabetical order belongs to the list. Empty fields are stored as NULL.
    EXPECT_EQ(
        test::tableRows(m_window->ledger(), "PriceList"),
        QStringList({"Widget|10.00|NULL|3.0|NULL|401|NULL", "Pen|1.00|NULL|NULL|NULL|401|NULL",
                     "Eraser|NULL|NULL|NULL|NULL|NULL|NULL"}));
}
