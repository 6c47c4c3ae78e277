// File > Import... driven from the main window offscreen: the format
// chooser, the importers appending to the open ledger or refusing a file
// whole, and the QIF import window's allocation, posting and close question.
#include "accounts/Chart.h"
#include "app/App.h"
#include "books/ChartModel.h"
#include "books/JournalModel.h"
#include "core/Dates.h"
#include "dialogs/DeleteRecord.h"
#include "exchange/ImportPrefs.h"
#include "exchange/QifWindow.h"
#include "file/LedgerSchema.h"
#include "ledger/LedgerWindow.h"
#include "reports/ReportTable.h"
#include "support/BooksDoor.h"
#include "support/DialogResponder.h"
#include "support/HostileLedgers.h"
#include "support/QtPrinters.h"
#include "support/TestSupport.h"

#include "../file/LedgerFixture.h"
#include "accounts/PassWAsk.h"
#include "file/LedgerSave.h"
#include "file/LedgerSecurity.h"
#include "ledger/PayrollList.h"
#include "payables/Unpaids.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace vostan {
namespace {

using test::DialogResponder;
using K = JournalKind;

// Answers the format chooser: button counts from 0, so chooseFormat(2) clicks RadioButton3, the
// tab text choice, and then Import. The number is captured by value because the answer runs later,
// when the responder meets the dialog, long after this call has returned.
DialogResponder::Answer chooseFormat(int button)
{
    return DialogResponder::act(
        [button](QDialog& d) {
            // The cast is unchecked, so this answer has to be queued for the chooser and nothing
            // else. FileImport opens the chooser first, hence every responder in these tests
            // begins with it.
            auto& chooser = static_cast<ImportPrefs&>(d);
            // Holds at each opening, also the later ones of a test that imports many files in a
            // loop: the format picked last time must not carry over to the next chooser.
            EXPECT_TRUE(chooser.RadioButton1()->isChecked());
            QRadioButton* buttons[] = {chooser.RadioButton1(), chooser.RadioButton2(),
                                       chooser.RadioButton3(), chooser.RadioButton4(),
                                       chooser.RadioButton5()};
            buttons[button]->click();
            chooser.ImportButton()->click();
            return 0;
        },
        "format " + QString::number(button));
}

// Each test gets an App, the ledger window with an unsaved ledger, a chart of one account and a
// folder of its own. The tests go through the File > Import menu handler and then look at
// ledger(), the chart and the dialogs the responder recorded.
class ImportWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The App comes before the first use of LedgerWindow::instance(), and TearDown gives it up
        // only after the windows are gone. Keep that nesting when adding windows.
        m_app = std::make_unique<App>();
        m_window = &LedgerWindow::instance();
        // The chart starts with 601 alone. Tests lean on this: 405 makes the row count 2, a typed
        // 410 is the last row, and QIF rows can be allocated to 601 without adding an account.
        Chart::instance().accounts().resetRows(test::booksKey(), {{"601", "Rent", false, ""}});
    }
    // Goes through the windows a test may have left open, asking current() or isOpen() first,
    // since instance() would bring a closed chart or ledger window back just to close it.
    void TearDown() override
    {
        if (QifWindow* qif = QifWindow::current()) {
            // A changed QIF window asks before it closes, and the responders, being locals of the
            // test body, are gone by now. With the flag cleared there is nothing to ask.
            qif->ContentsChanged = false;
            delete qif;
        }
        if (ImportPrefs::isOpen())
            ImportPrefs::instance().close();
        if (LedgerWindow* window = LedgerWindow::current()) {
            // Cleared ahead of close(), so that rows a test imported and never saved do not count
            // as changes when the window goes.
            window->setContentsChanged(false);
            window->close();
        }
        if (Chart* chart = Chart::current())
            chart->close();
        // Delivers the deletions that closing has only posted. No event loop runs here to do it,
        // so without this call the windows would outlive the App reset on the next line.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_app.reset();
    }

    // Writes the bytes as they are: the file is not opened in text mode, so CRLF ends, byte order
    // marks and NULs reach the importer unchanged. A second call with the same name replaces the
    // file. It is flushed and closed when the local QFile goes, before the caller uses the path.
    QString writeFile(const QString& name, const QByteArray& text)
    {
        const QString path = m_folder.path(name);
        QFile file(path);
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and cannot stand
        // in a function that returns a path.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }
    LedgerData& ledger() { return m_window->data(); }

    // Reset by hand in TearDown. Left to the destructor it would go last, after m_folder, because
    // members are destroyed in reverse order of declaration.
    std::unique_ptr<App> m_app;
    // Not owned. TearDown asks LedgerWindow::current() instead of relying on this pointer.
    LedgerWindow* m_window = nullptr;
    // A new fixture object is made for each test, so file names can repeat between tests. Within
    // one test they share this folder.
    test::TempFolder m_folder;
};

TEST_F(ImportWindow, TabTextIsAppendedAndItsNewAccountsJoinTheChart)
{
    // Nine fields a line: date, description, reference, account, debit, credit, mark, journal
    // word, account title. The word Bank sends the first line to the cash journal and Folios the
    // second to the folios, and 405 is an account the chart does not have yet.
    const QString path =
        writeFile("lines.txt", "1/2/22\tOffice rent\t1001\t601\t500.00\t\tfalse\tBank\tRent\n"
                               "1/3/22\tRoom 4\tF1\t405\t\t9.00\tfalse\tFolios\tRooms\n");
    // Answers are used up in the order queued, one per dialog: the chooser, then the file dialog.
    // The same order is the index into requests().
    DialogResponder responder{chooseFormat(2), DialogResponder::chooseFile(path)};
    ASSERT_TRUE(m_window->runMenuHandler("FileImport"));
    EXPECT_EQ(ledger().journal(K::Cash).rowCount(), 1);
    EXPECT_EQ(ledger().journal(K::Folios).rowCount(), 1);
    EXPECT_TRUE(m_window->ContentsChanged());
    // A ledger without a file counts the items at its first save: no notice.
    EXPECT_EQ(responder.requests().size(), 2u);
    EXPECT_FALSE(ImportPrefs::isOpen());
    // Mended: the account the import added is in the chart after its window
    // closed.
    EXPECT_EQ(Chart::current(), nullptr);
    // The chart window is gone at this point, so instance() opens a new one. Account 405 therefore
    // has to come from what outlives the window, not from a model that happened to stay open.
    const ChartModel& chart = Chart::instance().accounts();
    EXPECT_EQ(chart.rowCount(), 2);
    // A negative result means the account is absent, hence the ASSERT before it is used as a row
    // index. The title expected below is the last field of the folio line.
    const int added = chart.find(u"405");
    ASSERT_GE(added, 0);
    EXPECT_EQ(chart.row(added).title, "Rooms");
}

TEST_F(ImportWindow, InvoiceAndPurchaseItemLinesCountInThePriceList)
{
    // Gives the ledger a file by hand: an open database with an empty PriceList table, and the
    // matching Document path. With these in place the import shows no notice, and the counts have
    // a table to go to at the save.
    ledger().ledger.open(m_folder.path("open.ldg"));
    ledger().ledger.exec(createStatement(u"PriceList"));
    ledger().Document = m_folder.path("open.ldg");
    // The description carries the item as name-quantity-price: Widget-2-5.00 is 2 at 5.00, the
    // credit of 10.00, and Widget-4-3.00 is 4 at 3.00, the debit of 12.00. The last line names the
    // table Cash, but its word Cash with a description other than Deposit makes it a retail line.
    const QString path = writeFile(
        "items.sql",
        "INSERT INTO Sales VALUES (0, '1/2/22', 'Widget-2-5.00', 'I1', '401', '', '10.00', "
        "'false', 'Sales', 'Sales', '10', '');\n"
        "INSERT INTO Purchases VALUES (0, '1/3/22', 'Widget-4-3.00', 'P1', '510', '12.00', '', "
        "'false', 'Purchases', 'Cost', '', '');\n"
        "INSERT INTO Cash VALUES (0, '1/4/22', 'Widget-1-5.00', 'C1', '401', '', '5.00', "
        "'false', 'Cash', 'Sales', '', '');\n");
    DialogResponder responder{chooseFormat(1), DialogResponder::chooseFile(path)};
    ASSERT_TRUE(m_window->runMenuHandler("FileImport"));
    EXPECT_EQ(responder.requests().size(), 2u); // no notice: the ledger has a file
    // Reads the table afresh at each call, so the same lambda serves before and after the save.
    // The query sets no order; the expected list has the sales row first, as its line stands first
    // in the file.
    const auto products = [this] {
        Statement query = ledger().ledger.prepare(
            QStringLiteral("SELECT Description, Price, Sold, Cost, Pchs FROM PriceList"));
        QStringList found;
        while (query.next())
            found << QStringList{query.text(0), query.text(1), query.text(2), query.text(3),
                                 query.text(4)}
                         .join(u'|');
        return found;
    };
    // The counts wait with the imported rows and reach the file with them.
    EXPECT_TRUE(products().isEmpty());
    // The save goes to the very file the ledger has open, which is where products() reads.
    saveLedger(ledger(), ledger().Document);
    // The sale fills Price and Sold (5.00, 2.0), the purchase Cost and Pchs (3.00, 4.0), each in a
    // row of its own. Sold stays at 2.0 and not 3.0: the single Widget of the retail line is not
    // counted.
    EXPECT_EQ(products(), (QStringList{"Widget|5.00|2.0||", "Widget|||3.00|4.0"}));
    EXPECT_EQ(ledger().journal(K::Retail).rowCount(), 1);
}

TEST_F(ImportWindow, AFileThatCannotBeReadWholeChangesNothing)
{
    // The good line comes first on purpose of the check: if lines were appended as they are read,
    // the cash journal would hold one row by the time the second line's date fails.
    const QString path = writeFile("bad.csv", "1/2/22,Rent,1,601,5,,false,Bank,Rent\n"
                                              "not a date,Rent,2,601,5,,false,Bank,Rent\n");
    DialogResponder responder{chooseFormat(3), DialogResponder::chooseFile(path),
                              DialogResponder::pressButton("OK")};
    // The handler's result says only that the menu item ran. It is true for a refused or cancelled
    // import as well, so the outcome has to be read from the journals, the changed flag and the
    // dialogs.
    ASSERT_TRUE(m_window->runMenuHandler("FileImport"));
    EXPECT_EQ(ledger().journal(K::Cash).rowCount(), 0);
    EXPECT_FALSE(m_window->ContentsChanged());
    const auto& requests = responder.requests();
    // Stops here if the message never came up, because the lines below index the third request.
    ASSERT_GE(requests.size(), 3u);
    EXPECT_EQ(requests[2].objectName, "FindMessage");
    EXPECT_TRUE(requests[2].labels.contains("Vostan cannot import this file."));
}

TEST_F(ImportWindow, CancelledChooserOrFileImportsNothing)
{
    {
        // The block ends this responder before the next one is made. A single request shows that
        // leaving the chooser skips the file dialog altogether.
        DialogResponder responder{DialogResponder::pressButton("AbortButton")};
        ASSERT_TRUE(m_window->runMenuHandler("FileImport"));
        EXPECT_EQ(responder.requests().size(), 1u);
    }
    // Here the chooser is accepted and the file dialog cancelled, so two dialogs are seen, still
    // with no message and no change to the ledger.
    DialogResponder responder{chooseFormat(0), DialogResponder::cancelFileChooser()};
    ASSERT_TRUE(m_window->runMenuHandler("FileImport"));
    EXPECT_EQ(responder.requests().size(), 2u);
    EXPECT_FALSE(m_window->ContentsChanged());
    EXPECT_FALSE(ImportPrefs::isOpen());
}

TEST_F(ImportWindow, AnotherFileThatIsNoLedgerIsRefused)
{
    // Format 0 reads another ledger, so a text file is refused whatever its name; the importer
    // does not switch to QIF because of the extension.
    const QString path = writeFile("notes.qif", "!Type:Bank\n");
    DialogResponder responder{chooseFormat(0), DialogResponder::chooseFile(path),
                              DialogResponder::pressButton("OK")};
    ASSERT_TRUE(m_window->runMenuHandler("FileImport"));
    EXPECT_TRUE(
        responder.requests()[2].labels.contains("The import file must be a Vostan 3 file."));
    EXPECT_FALSE(m_window->ContentsChanged());
}

// Adds the two steps the QIF tests share: staging a register in the import window, and editing one
// of its cells. Nothing staged is in the ledger until BevelButton1_Action posts it.
class QifImport : public ImportWindow {
protected:
    // For registers that open the window without a notice: the responder holds two answers and
    // ends on return, so a test needs its own for any later dialog. The window returned is not
    // owned by the caller; TearDown deletes it if the test has not closed or deleted it.
    QifWindow& importQif(const QByteArray& text)
    {
        const QString path = writeFile("bank.qif", text);
        DialogResponder responder{chooseFormat(4), DialogResponder::chooseFile(path)};
        m_window->runMenuHandler("FileImport");
        EXPECT_NE(QifWindow::current(), nullptr);
        return *QifWindow::current();
    }
    // Sets a cell through the model with the edit role, as an in-place editor does, so the window
    // reacts to it as to typing. The row is made the current one first. Columns are 0 date, 1
    // payee, 2 reference, 3 account, 4 debit, 5 credit, 6 journal word, 7 account title.
    static void edit(QifWindow& window, int row, int column, const QString& text)
    {
        window.Table()->setListIndex(row);
        ReportTableModel& model = window.Table()->model();
        model.setData(model.index(row, column), text, Qt::EditRole);
    }
};

TEST_F(QifImport, RowsAreAllocatedFromTheBankJournalAndTheChartThenPosted)
{
    // An earlier bank row for the same payee, in other letter case: ACME here, Acme in the
    // register. It is the row from which the account of the first staged item is found.
    ledger().journal(K::Cash).appendRow(
        test::booksKey(),
        JournalRow(QStringList{"1/1/22", "ACME", "1000", "601", "5.00", "", "Bank", "Rent"}));
    // Two items, each closed by "^". The negative amount -12.5 is money paid and becomes a debit
    // of 12.50; the positive 40 belongs on the other side.
    QifWindow& window =
        importQif("!Type:Bank\nD1/5/22\nT-12.5\nPAcme\n^\nD1/6/22\nT40\nPSalary\n^\n");
    EXPECT_EQ(window.windowTitle(), "QIF Import Data");
    EXPECT_EQ(window.StaticText1()->text(), "Items remaining to allocate: 2");
    // Posting stays barred while any row lacks its account; it opens below, once the second row
    // has one too.
    EXPECT_FALSE(window.BevelButton1()->isEnabled());

    // Only the reference is typed, yet the row comes out with 601 and Rent, taken over by way of
    // the matching payee. One row is then left to allocate.
    edit(window, 0, 2, "55");
    EXPECT_EQ(window.Table()->Cell(0, 3), "601");
    EXPECT_EQ(window.Table()->Cell(0, 7), "Rent");
    EXPECT_EQ(window.StaticText1()->text(), "Items remaining to allocate:  1");
    EXPECT_TRUE(window.ContentsChanged);

    // A typed account with a title joins the chart.
    edit(window, 1, 7, "Wages");
    // The title is already in the row when the account is typed, so 410 can enter the chart with
    // Wages as its title.
    edit(window, 1, 3, "410");
    EXPECT_TRUE(window.BevelButton1()->isEnabled());
    EXPECT_EQ(Chart::instance().accounts().rows().last().account, "410");

    // Mended: an edited date renews the row's sort key.
    edit(window, 1, 0, "1/9/22");
    // Posting asks once, and the answer has to be queued before the action, which does not return
    // until the dialog is closed.
    DialogResponder responder{DialogResponder::pressButton("OK")};
    window.BevelButton1_Action();
    const JournalModel& bank = ledger().journal(K::Cash);
    // The earlier ACME row at index 0, then the two posted items in their order in the window.
    ASSERT_EQ(bank.rowCount(), 3);
    EXPECT_EQ(bank.row(1).cell(Col::Ref), "55");
    // The amount loses its sign, which the debit column now expresses, and gains its second
    // decimal: -12.5 is stored as 12.50.
    EXPECT_EQ(bank.row(1).cell(Col::Debit), "12.50");
    // Posted items arrive marked, though the register had no line for it.
    EXPECT_TRUE(bank.row(1).mark());
    // The key follows the date typed in the window, January 9, not the January 6 that was read
    // from the register.
    EXPECT_EQ(bank.row(2).cell(Col::Seconds), secondsText(QDate(2022, 1, 9)));
    EXPECT_TRUE(m_window->ContentsChanged());
    // A posted window closes itself, but its deletion is only queued. Before this call current()
    // may still return it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(QifWindow::current(), nullptr);
}

// Mended: rows without a readable date or amount were posted as they stood.
TEST_F(QifImport, RowsWithoutADateOrAmountAreNotPosted)
{
    QifWindow& window = importQif("!Type:Bank\nDsomeday\nT-5\nPAcme\n^\n");
    // An account alone makes the row count as allocated and enables the button. The date is not
    // looked at until posting, which is where "someday" is caught.
    edit(window, 0, 3, "601");
    ASSERT_TRUE(window.BevelButton1()->isEnabled());
    // This refusal is a message with its wording in text, not the FindMessage dialog with labels
    // that the importers use, so it is answered by acknowledge().
    DialogResponder responder{DialogResponder::acknowledge()};
    window.BevelButton1_Action();
    EXPECT_EQ(responder.last().text, "This table is not ready to add to the check register.");
    EXPECT_EQ(ledger().journal(K::Cash).rowCount(), 0);
    // The window stays with its rows, so the date can be put right and the posting tried again.
    EXPECT_NE(QifWindow::current(), nullptr);
}

TEST_F(QifImport, ClosingAfterAnEditAsksBeforeDiscarding)
{
    QifWindow& window = importQif("!Type:Bank\nD1/5/22\nT-5\nPAcme\n^\n");
    // An edited payee is enough to set the changed flag; no account has to be given first.
    edit(window, 0, 1, "Acme Co");
    DialogResponder responder{DialogResponder::pressButton("Cancel")};
    // Cancel in the question makes close() return false, and the window stays usable: the second
    // close below works on the same object.
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(responder.last().labels.contains("Discard the changes to this QIF import?"));
    // The first answer is used up, so a new one has to be queued before the window is closed
    // again.
    responder.queue(DialogResponder::pressButton("Discard"));
    EXPECT_TRUE(window.close());
    EXPECT_EQ(ledger().journal(K::Cash).rowCount(), 0);
}

TEST_F(QifImport, RowsDragOutAsTheirTextAndMoveWithinTheTable)
{
    QifWindow& window =
        importQif("!Type:Bank\nD1/5/22\nT-12.5\nN9\nPAcme\n^\nD1/6/22\nT40\nPSalary\n^\n");
    // Account and title are set by hand, as neither row has been allocated. They fill the fourth
    // and eighth columns of the text checked below.
    window.Table()->setCell(0, 3, "601");
    window.Table()->setCell(0, 7, "Rent");
    // All eight columns joined by tabs: N9 gives the reference 9, T-12.5 the debit 12.50, and the
    // empty credit keeps its place between two tabs.
    EXPECT_EQ(window.dragText(0), "1/5/22\tAcme\t9\t601\t12.50\t\tBank\tRent");
    // Moves the first row to index 1, so the former second row, Salary, comes up to 0.
    window.moveRow(0, 1);
    EXPECT_EQ(window.Table()->Cell(0, 1), "Salary");
    EXPECT_EQ(window.Table()->Cell(1, 1), "Acme");
}

// Mended: the window destroyed while shown, a cell open for editing, asked
// the window's own part, already gone, for the colours of the edited row.
TEST_F(QifImport, DestroyedWhileACellIsEditedTheWindowGoesQuietly)
{
    QifWindow& window = importQif("!Type:Bank\nD1/5/22\nT-5\nPAcme\n^\n");
    const QModelIndex cell = window.Table()->model().index(0, 1);
    // Opens an editor that stays until the view goes, without the focus or key presses the next
    // test needs. It is still open when the window is deleted.
    window.Table()->openPersistentEditor(cell);
    ASSERT_TRUE(window.Table()->isPersistentEditorOpen(cell));
    // Deleted outright and not closed, so no close question gets a chance to run. The reference
    // window is dead from here on; only current() may be asked.
    delete &window;
    EXPECT_EQ(QifWindow::current(), nullptr);
}

// Mended: the window deleted while shown, an account being typed, handed
// the edit over as it left the screen to its own part, already gone, which
// allocated the row and put the typed account in the chart.
TEST_F(QifImport, DeletedWithAnAccountBeingTypedTheWindowGoesQuietly)
{
    QifWindow& window = importQif("!Type:Bank\nD1/5/22\nT-5\nPAcme\n^\n");
    // The title comes first, so that a typed account would have all it needs to join the chart.
    // Without a title the check on the chart below would prove less.
    edit(window, 0, 7, "Wages");
    // Counted after the title edit and before the typing, so that a difference at the end can come
    // only from what happens during the deletion.
    const int accounts = Chart::instance().accounts().rowCount();
    window.show();
    // Focus is given only inside an active window. Without this and the event round after it,
    // focusWidget() below would not be the cell's editor.
    QApplication::setActiveWindow(&window);
    QCoreApplication::processEvents();
    ReportTable* table = window.Table();
    table->setFocus();
    table->setCurrentIndex(table->model().index(0, 3));
    // F2 is the item view's edit key: it opens the editor on the current cell, the account of row
    // 0.
    QTest::keyClick(table, Qt::Key_F2);
    QCoreApplication::processEvents();
    QWidget* editor = QApplication::focusWidget();
    // Item views make their editors children of the viewport, which tells the cell's editor from
    // any other focused widget. The ASSERT keeps the typing below from going elsewhere.
    ASSERT_TRUE(editor && editor->parentWidget() == table->viewport());
    // Typed without Enter or Tab, so 410 stands in the editor and has not been handed to the
    // model. Losing the focus is what would commit it.
    QTest::keyClicks(editor, "410");

    // Has no answers queued and only records: a dialog raised by the deletion would show up in its
    // requests.
    DialogResponder responder;
    // Both flags are cleared after the edits above, so one found set at the end was set by the
    // deletion. With the window's own flag down there is also nothing to ask about.
    m_window->setContentsChanged(false);
    window.ContentsChanged = false;
    delete &window;
    EXPECT_EQ(QifWindow::current(), nullptr);
    EXPECT_EQ(Chart::instance().accounts().rowCount(), accounts);
    EXPECT_FALSE(m_window->ContentsChanged());
    EXPECT_TRUE(responder.requests().empty());
}

// Mended: a file without a bank register left an empty import window.
TEST_F(QifImport, AFileWithoutABankRegisterIsRefused)
{
    // A register of well-formed items under another type. Only the heading differs from a file
    // that would be accepted.
    const QString path = writeFile("card.qif", "!Type:CCard\nD1/5/22\nT-5\n^\n");
    DialogResponder responder{chooseFormat(4), DialogResponder::chooseFile(path),
                              DialogResponder::pressButton("OK")};
    ASSERT_TRUE(m_window->runMenuHandler("FileImport"));
    EXPECT_EQ(QifWindow::current(), nullptr);
    EXPECT_TRUE(responder.requests()[2].labels.contains("Vostan cannot import this file."));
}

// Mended: lines that were not UTF-8 were read as Windows-1252 without a
// word, a stray byte in a UTF-8 file as well.  A QIF register in UTF-16
// was refused for its NUL bytes.
TEST_F(QifImport, LinesReadAsWindows1252AreNamedOnceTheFileIsRead)
{
    const struct {
        const char* name;
        int format;
        QByteArray bytes;
        int rows; // of the bank journal, or of the QIF window
        QString notice;
    } cases[] = {
        {"a stray byte in a UTF-8 CSV", 3,
         "1/2/22,Caf\xC3\xA9 rent,1001,601,500.00,,false,Bank,Rent,,\n"
         "1/3/22,Caf\xE9 rent,1002,601,5.00,,false,Bank,Rent,,\n"
         "1/4/22,Th\xC3\xA9,1003,601,7.00,,false,Bank,Rent,,\n",
         3, "Line 2 is not UTF-8 text: it was read as Windows-1252."},
        {"a QIF register of an older program", 4,
         "!Type:Bank\nD1/5/22\nT-12.50\nPCaf\xE9\n^\nD1/6/22\nT5\nPR\xE9sum\xE9\n^\n", 2,
         "Lines 4 and 8 are not UTF-8 text: they were read as Windows-1252."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases use one name, and the second file replaces the first. The name says nothing
        // about the format, which the chooser alone decides.
        const QString path = writeFile("mixed.txt", c.bytes);
        DialogResponder responder{chooseFormat(c.format), DialogResponder::chooseFile(path),
                                  DialogResponder::pressButton("OK")};
        ASSERT_TRUE(m_window->runMenuHandler("FileImport"));
        // Chooser, file dialog, notice. The notice does not refuse the file: the rows are checked
        // for afterwards.
        ASSERT_EQ(responder.requests().size(), 3u);
        EXPECT_EQ(responder.last().objectName, "FindMessage");
        EXPECT_TRUE(responder.last().labels.contains("Part of the file is not UTF-8 text."))
            << describe(responder.last()).toStdString();
        EXPECT_TRUE(responder.last().labels.contains(c.notice))
            << describe(responder.last()).toStdString();
        // The QIF rows stay staged in their window, which is left open for the lines after the
        // loop to remove.
        if (c.format == 4) {
            ASSERT_NE(QifWindow::current(), nullptr);
            EXPECT_EQ(QifWindow::current()->Table()->RowCount(), c.rows);
            EXPECT_EQ(QifWindow::current()->Table()->model().index(1, 1).data().toString(),
                      QStringLiteral("R\u00e9sum\u00e9"));
        } else {
            // The journal is not emptied between cases. The count holds because only the CSV case
            // adds to it; a further text case would have to allow for its three rows.
            EXPECT_EQ(ledger().journal(K::Cash).rowCount(), c.rows);
        }
    }

    // UTF-16, as a spreadsheet or a Windows tool saves text: read as such,
    // with nothing to say.
    QByteArray wide("\xFF\xFE");
    // Puts each character's low byte first, as the mark FF FE announces: "!" (0021) becomes 21 00.
    // Taking the bytes by shift and mask gives the same file on any host.
    for (const QChar ch : QStringLiteral("!Type:Bank\r\nD1/7/22\r\nT-3\r\nPCaf\u00e9\r\n^\r\n"))
        wide.append(static_cast<char>(ch.unicode() & 0xFF))
            .append(static_cast<char>(ch.unicode() >> 8));
    // The register of the last case is still open. importQif returns whatever current() gives, so
    // the old window has to go before the new file is read.
    if (QifWindow* qif = QifWindow::current()) {
        qif->ContentsChanged = false;
        delete qif;
    }
    QifWindow& qif = importQif(wide);
    ASSERT_EQ(qif.Table()->RowCount(), 1);
    EXPECT_EQ(qif.Table()->model().index(0, 1).data().toString(), QStringLiteral("Caf\u00e9"));
}

// ---------------------------------------------------------------------------
// Every importer, each case with a tiny file of its own: refused with its
// message and the ledger unchanged, or the rows the ledger file holds after
// a save.

// The rows of every journal table of a saved ledger file, one text each:
// table, stored date, description, reference, account, debit, credit,
// journal word; then the payroll rows' date, employee and gross pay.
QStringList savedRows(const QString& path)
{
    QStringList rows;
    Database db;
    // Opened only for reading, so that looking at the saved file cannot change it.
    db.open(path, Database::Mode::ReadOnly);
    for (JournalKind kind : kJournalKinds) {
        // The table name is put into the text because SQL takes bound values but no bound table
        // names. Within a table the rows come in the order they were stored.
        Statement query = db.prepare(QStringLiteral("SELECT TransDate, Description, Ref, Acct, "
                                                    "Debit, Credit, Jnl FROM %1 ORDER BY rowid")
                                         .arg(journalName(kind)));
        // Amounts are read as numbers and written with at most six significant digits: 1200.00
        // gives 1200, 12.50 gives 12.5, and an empty side gives 0. Expected rows have to be
        // written in that form, and larger amounts would be rounded.
        while (query.next())
            rows << QStringList{journalName(kind),
                                query.text(0),
                                query.text(1),
                                query.text(2),
                                query.text(3),
                                QString::number(query.real(4)),
                                QString::number(query.real(5)),
                                query.text(6)}
                        .join(u'|');
    }
    Statement pay = db.prepare(QStringLiteral("SELECT TransDate, Employee, Gross FROM Payroll"));
    while (pay.next())
        rows << QStringList{"Payroll", pay.text(0), pay.text(1), QString::number(pay.real(2))}.join(
            u'|');
    return rows;
}

// A small other ledger: a bank row, a folio item and a pay entry; change is
// SQL run on the file afterwards.
QString otherLedger(const QString& path, const QString& change = {}, const QString& password = {})
{
    // Separate from the ledger of the main window: it is filled in memory, saved to path and
    // dropped, so the import meets nothing but the file.
    LedgerData data;
    test::addRow(data, K::Cash,
                 {"1/5/25", "Acme Rent", "1001", "601", "1200.00", "", "Bank", "Rent"});
    test::addRow(data, K::Folios,
                 {"2/5/25", "Room-1-90", "F1", "410", "", "90.00", "Folios", "Rooms"}, true);
    data.PayJnl.rows(test::booksKey()).append(test::payrollRow("1/15/25", "Pat Doe", "1000.00"));
    // The employee goes with the pay entry. A case that wants a ledger with no rows at all has to
    // delete from Employees as well as from Payroll.
    data.Personnel.Data = {test::employeeRow("Pat Doe")};
    data.password = password;
    SaveOptions options;
    options.passwordRecord = passwordRecord;
    // The file is saved under the passphrase made from password. Changing it later means opening
    // it with the same one.
    options.passphrase = ledgerPassphrase(password);
    saveLedger(data, path, options);
    // Applied to the finished file directly, past saveLedger, which is how a case gets a text in
    // an amount column or a missing table. The text may hold several statements, as the one with
    // four DELETEs does.
    if (!change.isEmpty()) {
        Database db;
        db.open(path, Database::Mode::ReadWrite,
                password.isEmpty() ? QByteArray() : ledgerPassphrase(password));
        db.exec(change);
    }
    return path;
}

// Queued after the file chooser's answer, as the password is asked for once the file is picked. A
// wrong password needs a further answer for the message that follows.
DialogResponder::Answer typePassword(const QString& password)
{
    return DialogResponder::act(
        [password](QDialog& dialog) {
            // A checked cast, since some other dialog may come up in the prompt's place. It then
            // yields null, the test records a failure, and nothing is clicked.
            auto* prompt = qobject_cast<PassWAsk*>(&dialog);
            EXPECT_NE(prompt, nullptr) << "the password prompt";
            if (prompt) {
                prompt->TextField1()->setText(password);
                prompt->PushButton1()->click();
            }
            return 0;
        },
        "types " + password);
}

// The values are the button indices chooseFormat takes, so they have to follow the order of the
// radio buttons in the chooser.
enum Format { kLedger = 0, kSql = 1, kText = 2, kCsv = 3, kQif = 4 };

// One row of the import table. An empty refusal means the import succeeds and saved is compared;
// otherwise refusal must equal a whole text of some dialog, and saved is not looked at. A refused
// case that gives answers has to include the one that closes the message, because the loop adds an
// OK only when there are none.
struct ImportCase {
    const char* name;
    Format format;
    // Writes the case's file and returns its path.
    std::function<QString(ImportWindow& test)> file;
    // The detail of the refusal; empty when the file is imported.
    QString refusal;
    // What the saved ledger file holds afterwards.
    QStringList saved = {};
    // Answers after the file chooser's (a password).
    std::vector<DialogResponder::Answer> answers = {};
    // A QIF register is staged whole and refused when it is posted.
    bool refusedAtPost = false;
};

// Public ways to the fixture's protected members, for the functions in the table, which are not
// members. Those functions cast the ImportWindow they are given to this class unchecked, so the
// table can be run only from an ImportCases test.
class ImportCases : public ImportWindow {
public:
    QString text(const QString& name, const QByteArray& bytes) { return writeFile(name, bytes); }
    QString path(const QString& name) { return m_folder.path(name); }
    LedgerWindow& window() { return *m_window; }
};

// Returns a function that writes the file when its case is run; building the table writes nothing.
// The bytes are copied in, but name is kept as a pointer and has to be a literal. Bytes given as a
// plain literal end at the first NUL, which is why the NUL case passes its length, 30: that keeps
// the NUL and stops just before the newline.
std::function<QString(ImportWindow&)> textFile(const char* name, QByteArray bytes)
{
    return
        [name, bytes](ImportWindow& t) { return static_cast<ImportCases&>(t).text(name, bytes); };
}

// As textFile, but the file is a ledger made by otherLedger and then altered by the SQL in change.
// Everything is captured by value, since the case runs after this call has returned.
std::function<QString(ImportWindow&)> ledgerFile(const char* name, const QString& change,
                                                 const QString& password = {})
{
    return [name, change, password](ImportWindow& t) {
        return otherLedger(static_cast<ImportCases&>(t).path(name), change, password);
    };
}

// The shared good line as savedRows returns it: 1/2/22 is stored as 2022-01-02, month first,
// 500.00 is read back as 500 and the empty credit as 0.
const QString kBankRow = "Cash|2022-01-02|Office rent|1001|601|500|0|Bank";

// text in UTF-16 after the byte order mark given (none: "").
QByteArray utf16(const QByteArray& mark, const QString& text, bool bigEndian)
{
    // The mark is taken as given and not checked against bigEndian: the two have to agree, FF FE
    // with false and FE FF with true.
    QByteArray bytes = mark;
    // Works on 16-bit units, so a character outside the basic plane would go out as its two
    // surrogates, as UTF-16 wants. The digit 1 (0031) becomes 31 00, or 00 31 when bigEndian is
    // set.
    for (const QChar c : text) {
        const char high = static_cast<char>(c.unicode() >> 8);
        const char low = static_cast<char>(c.unicode() & 0xFF);
        bytes.append(bigEndian ? high : low);
        bytes.append(bigEndian ? low : high);
    }
    return bytes;
}

// Builds the whole table. Rows are filled by position, so an earlier member that is not wanted
// still needs its {} when a later one, such as answers, is given. Each case starts from an empty
// ledger, but the chart keeps the accounts that accepted cases add.
std::vector<ImportCase> importCases()
{
    // One journal line in three notations, all giving kBankRow. It has eleven fields, the last two
    // empty, within the 8 to 12 allowed. Thirty commas put in front of the CSV form make the 41
    // fields that one refusal below reports.
    const QByteArray goodTab = "1/2/22\tOffice rent\t1001\t601\t500.00\t\tfalse\tBank\tRent\t\t\n";
    const QByteArray goodCsv = "1/2/22,Office rent,1001,601,500.00,,false,Bank,Rent,,\n";
    // The leading 0 is the row's id and is not counted as a field, so the debit is field 5 here as
    // in the other notations, and a statement of four values is reported as having 3 fields.
    const QByteArray goodSql = "INSERT INTO Cash VALUES (0, '1/2/22','Office rent','1001','601',"
                               "'500.00','','false','Bank','Rent','','');\n";
    // What otherLedger puts in a file when nothing is changed, as savedRows lists it: the journals
    // first, the payroll last.
    const QStringList otherSaved{"Cash|2025-01-05|Acme Rent|1001|601|1200|0|Bank",
                                 "Folios|2025-02-05|Room-1-90|F1|410|0|90|Folios",
                                 "Payroll|2025-01-15|Pat Doe|1000"};
    return {
        {"tab text", kText, textFile("good.txt", goodTab), {}, {kBankRow}},
        {"CSV", kCsv, textFile("good.csv", goodCsv), {}, {kBankRow}},
        {"SQL", kSql, textFile("good.sql", "BEGIN;\n" + goodSql + "COMMIT;\n"), {}, {kBankRow}},
        {"a CSV folio line goes to the folios",
         kCsv,
         textFile("folio.csv", "1/3/22,Room-1-9.00,F1,410,,9.00,true,Folios,Rooms,,\n"),
         {},
         {"Folios|2022-01-03|Room-1-9.00|F1|410|0|9|Folios"}},
        {"a tab amount that does not read", kText,
         textFile("bad.txt", goodTab + "1/3/22\tRent\t2\t601\t12,34.5x\t\tfalse\tBank\tRent\n"),
         "Line 2, field 5 (debit): \"12,34.5x\" is not an amount."},
        {"words for an amount", kText,
         textFile("words.txt", "1/3/22\tRent\t2\t601\tten dollars\t\tfalse\tBank\tRent\n"),
         "Line 1, field 5 (debit): \"ten dollars\" is not an amount."},
        {"an SQL amount that does not read", kSql,
         textFile("bad.sql", "INSERT INTO Cash VALUES (0, '1/2/22', 'Rent', '1', '601', 'abc', "
                             "'', 'false', 'Bank', 'Rent', '', '');\n"),
         "Line 1, field 5 (debit): \"abc\" is not an amount."},
        {"a CSV amount that does not read", kCsv,
         textFile("bad.csv", "1/3/22,Rent,2,601,\"12,34.5x\",,false,Bank,Rent\n"),
         "Line 1, field 5 (debit): \"12,34.5x\" is not an amount."},
        {"an unbalanced CSV quote", kCsv,
         textFile("quote.csv", goodCsv + "1/3/22,\"Open,2,601,5.00,,false,Bank,Rent\n"
                                         "1/4/22,Rent,3,601,10.00,,false,Bank,Rent\n"),
         "Line 2, field 2: the quotation mark that opens it is not closed on that line."},
        {"an unbalanced CSV quote after a blank", kCsv,
         textFile("blankquote.csv", goodCsv + "1/3/22, \"Open,2,601,5.00,,false,Bank,Rent\n"
                                              "1/4/22,Rent,3,601,10.00,,false,Bank,Rent\n"),
         "Line 2, field 2: the quotation mark that opens it is not closed on that line."},
        {"a quoted CSV value between blanks",
         kCsv,
         textFile("spaced.csv", "1/2/22, \"Office, rent\" ,1001,601,500.00,,false,Bank,Rent\n"),
         {},
         {"Cash|2022-01-02|Office, rent|1001|601|500|0|Bank"}},
        // Mended: an account padded with blanks joined the chart as a new one.
        {"a CSV account padded with blanks",
         kCsv,
         textFile("padded.csv", "1/2/22,Office rent,1001, 601 ,500.00,,false,Bank,Rent,,\n"),
         {},
         {kBankRow}},
        // Mended: a mark that is no truth value was stored as not cleared.
        {"a mark that is no truth value", kText,
         textFile("mark.txt", "1/2/22\tOffice rent\t1001\t601\t500.00\t\tcleared\tBank\tRent\n"),
         "Line 1, field 7 (mark): \"cleared\" is neither true nor false."},
        {"a tab line of one field", kText, textFile("one.txt", goodTab + "1/3/22\n"),
         "Line 2 has 1 field; a journal line has 8 to 12."},
        {"a QIF register as text", kText,
         textFile("register.qif", "!Type:Bank\nD1/5/22\nT-12.50\nPAcme\n^\n"),
         "Line 1 begins a QIF file, not a journal line: import the file as \"QIF\"."},
        {"a short tab line", kText, textFile("short.txt", "1/3/22\tRent\t5\n"),
         "Line 1 has 3 fields; a journal line has 8 to 12."},
        {"a short CSV line", kCsv, textFile("short.csv", goodCsv + "1/3/22,Rent\n"),
         "Line 2 has 2 fields; a journal line has 8 to 12."},
        {"a short SQL statement", kSql,
         textFile("short.sql", "INSERT INTO Cash VALUES (0, '1/3/22', 'Rent', '5');\n"),
         "Line 1 has 3 fields; a journal line has 8 to 12."},
        {"the payroll export as text", kText,
         textFile("Payroll.txt",
                  "3/31/24\tPat Doe\t2001\t101\t1000.00" + QByteArray(15, '\t') + "\n"),
         "Line 1 has 20 fields, as a line of a payroll export has: only journal lines can be "
         "imported."},
        // Mended: a register from an older program, written in its system's
        // 8-bit text, was refused whole as "not UTF-8".
        {"Windows-1252 accented text as CSV",
         kCsv,
         textFile("latin1.csv", goodCsv + "1/3/22,C\xE2"
                                          "ble \x80 \x96 \x81,2,"
                                          "601,5,,false,Bank,R\n"),
         {},
         {kBankRow,
          QStringLiteral("Cash|2022-01-03|C\u00e2ble \u20ac \u2013 \u0081|2|601|5|0|Bank")},
         {DialogResponder::pressButton("OK")}},
        {"Windows-1252 text with CRLF ends",
         kText,
         textFile("cp1252.txt", "1/4/22\t\xC9lectricit\xE9\t7\t601\t5\t\tfalse\tBank\r\n"
                                "1/5/22\tT\xE9l\xE9"
                                "com\t8\t601\t6\t\tfalse\tBank\r\n"),
         {},
         {QStringLiteral("Cash|2022-01-04|\u00c9lectricit\u00e9|7|601|5|0|Bank"),
          QStringLiteral("Cash|2022-01-05|T\u00e9l\u00e9com|8|601|6|0|Bank")},
         {DialogResponder::pressButton("OK")}},
        {"Windows-1252 text as SQL",
         kSql,
         textFile("cp1252.sql", "INSERT INTO Cash VALUES (0, '1/6/22','Caf\xE9','9','601',"
                                "'4','','false','Bank','','','');\n"),
         {},
         {QStringLiteral("Cash|2022-01-06|Caf\u00e9|9|601|4|0|Bank")},
         {DialogResponder::pressButton("OK")}},
        {"UTF-8 with a byte order mark as CSV",
         kCsv,
         textFile("bom.csv", "\xEF\xBB\xBF"
                             "1/7/22,T\xC3\xA9l\xC3\xA9"
                             "com \xE2\x82\xAC,3,601,5,,false,Bank,R\r\n"),
         {},
         {QStringLiteral("Cash|2022-01-07|T\u00e9l\u00e9com \u20ac|3|601|5|0|Bank")}},
        {"UTF-8 without a byte order mark as tab text",
         kText,
         textFile("utf8.txt", "1/8/22\t\xC3\x89lectricit\xC3\xA9\t4\t601\t5\t\tfalse\tBank\n"),
         {},
         {QStringLiteral("Cash|2022-01-08|\u00c9lectricit\u00e9|4|601|5|0|Bank")}},
        {"a NUL", kText,
         textFile("nul.txt", QByteArray("1/3/22\tA\0B\t2\t601\t5\t\tfalse\tBank\n", 30)),
         "Line 1 holds a NUL character."},
        {"an empty file", kText, textFile("empty.txt", ""), "The file holds no journal lines."},
        {"SQL without an INSERT", kSql, textFile("none.sql", "CREATE TABLE t (a);\n"),
         "The file holds no INSERT statements."},
        {"a binary file as SQL", kSql, textFile("binary.sql", "\x89PNG\r\n\x1a\n\xff\xfe"),
         "The file holds no INSERT statements."},
        {"a ledger as CSV", kCsv,
         [](ImportWindow& t) { return otherLedger(static_cast<ImportCases&>(t).path("a.ldg")); },
         "This file is a database, not text: import another ledger as \"Vostan\"."},
        {"a FIFO", kText,
         [](ImportWindow& t) {
             // Opening a FIFO for reading waits until something opens it for writing, which
             // nothing does here. The kind of file has to be found out before it is opened, or the
             // test would hang. The device cases are alike: /dev/zero never comes to an end.
             const QString path = static_cast<ImportCases&>(t).path("pipe");
             EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
             return path;
         },
         "It is not a file of data: only a regular file can be imported."},
        {"a device", kCsv, [](ImportWindow&) { return QStringLiteral("/dev/zero"); },
         "It is not a file of data: only a regular file can be imported."},
        {"a FIFO as a bank register", kQif,
         [](ImportWindow& t) {
             // The same through the QIF importer, which has to refuse before it stages anything:
             // no import window may be open afterwards.
             const QString path = static_cast<ImportCases&>(t).path("pipe.qif");
             EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
             return path;
         },
         "It is not a file of data: only a regular file can be imported."},
        {"a FIFO as another ledger", kLedger,
         [](ImportWindow& t) {
             // The same for the ledger importer, where the check has to come before the file is
             // opened as a database.
             const QString path = static_cast<ImportCases&>(t).path("pipe.ldg");
             EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
             return path;
         },
         "It is not a file of data: only a regular file can be imported."},
        {"a device as another ledger", kLedger,
         [](ImportWindow&) { return QStringLiteral("/dev/zero"); },
         "It is not a file of data: only a regular file can be imported."},
        {"a folder", kText,
         [](ImportWindow& t) {
             // The folder has the name of a text file, so only its kind can give it away.
             const QString path = static_cast<ImportCases&>(t).path("folder.txt");
             EXPECT_TRUE(QDir().mkpath(path));
             return path;
         },
         "It is not a file of data: only a regular file can be imported."},
        {"a folder as another ledger", kLedger,
         [](ImportWindow& t) {
             const QString path = static_cast<ImportCases&>(t).path("folder.ldg");
             EXPECT_TRUE(QDir().mkpath(path));
             return path;
         },
         "It is not a file of data: only a regular file can be imported."},
        // Mended: a file in UTF-16 was refused for the NUL bytes of its
        // characters.
        {"UTF-16 text with its byte order mark",
         kText,
         textFile("wide.txt", utf16("\xFF\xFE", QString::fromUtf8(goodTab), false)),
         {},
         {kBankRow}},
        {"UTF-16 CSV, big-endian, with its byte order mark",
         kCsv,
         textFile("wide.csv", utf16("\xFE\xFF", QString::fromUtf8(goodCsv), true)),
         {},
         {kBankRow}},
        {"UTF-16 SQL without a byte order mark",
         kSql,
         textFile("wide.sql", utf16("", QString::fromUtf8(goodSql), false)),
         {},
         {kBankRow}},
        {"UTF-16 text with a NUL character", kText,
         textFile("widenul.txt", utf16("\xFF\xFE",
                                       QString::fromUtf8(goodTab) + QStringLiteral("1/3/22\tA") +
                                           QChar(u'\0') + QStringLiteral("B\n"),
                                       false)),
         "Line 2 holds a NUL character."},
        {"a byte order mark, CRLF ends and a heading in tab text",
         kText,
         textFile("bom.txt", "\xEF\xBB\xBF"
                             "Date\tDescription\tRef\tAcct\r\n" +
                                 goodTab.chopped(1) + "\r\n"),
         {},
         {kBankRow}},
        {"a line cut inside a character", kText, textFile("cut.txt", goodTab + "1/3/22\tCaf\xC3"),
         "Line 2 has 2 fields; a journal line has 8 to 12."},
        {"an SQL file cut inside its statement", kSql,
         textFile("cut.sql", goodSql + "INSERT INTO Cash VALUES (0, '1/3/22','Rent','2','601',"),
         "Line 2 is not an INSERT statement that can be read."},
        {"a CSV file cut inside a quoted field", kCsv,
         textFile("cut.csv", goodCsv + "1/3/22,\"Smith, Jo"),
         "Line 2, field 2: the quotation mark that opens it is not closed on that line."},
        {"a huge line",
         kCsv,
         textFile("huge.csv", "1/3/22," + QByteArray(1 << 20, 'x') + ",1,601,5,,false,Bank,Rent\n"),
         {},
         {"Cash|2022-01-03|" + QString(1 << 20, u'x') + "|1|601|5|0|Bank"}},
        // Mended: a line whose text stood only past its twenty-fourth field
        // was taken for a blank line and left out without a word.
        {"a line whose text follows thirty empty fields", kCsv,
         textFile("commas.csv", goodCsv + QByteArray(30, ',') + goodCsv),
         "Line 2 has 41 fields; a journal line has 8 to 12."},
        {"a QIF register posted",
         kQif,
         textFile("bank.qif", "!Type:Bank\nD1/5/22\nT-12.50\nN1001\nPAcme\n^\n"),
         {},
         {"Cash|2022-01-05|Acme|1001|601|12.5|0|Bank"}},
        {"a Windows-1252 QIF register with CRLF ends posted",
         kQif,
         textFile("french.qif", "!Type:Bank\r\nD1/5/22\r\nT-12.50\r\nN1001\r\nPC\xE2"
                                "ble "
                                "Op\xE9rateur\r\n^\r\n"),
         {},
         {QStringLiteral("Cash|2022-01-05|C\u00e2ble Op\u00e9rateur|1001|601|12.5|0|Bank")},
         {DialogResponder::pressButton("OK")}},
        {"a UTF-8 QIF register with a byte order mark posted",
         kQif,
         textFile("bom.qif", "\xEF\xBB\xBF!Type:Bank\nD1/5/22\nT-12.50\nN1001\nPT\xC3\xA9l\xC3\xA9"
                             "com\n^\n"),
         {},
         {QStringLiteral("Cash|2022-01-05|T\u00e9l\u00e9com|1001|601|12.5|0|Bank")}},
        // Mended: the last item of a register without its closing "^" was
        // posted without its journal word (and so came back into General).
        {"a QIF register whose last item has no closing mark",
         kQif,
         textFile("open.qif", "!Type:Bank\nD1/4/22\nT-10\nN1000\nPAcme\n^\nD1/5/22\nT-12.50"
                              "\nN1001\nPAcme"),
         {},
         {"Cash|2022-01-04|Acme|1000|601|10|0|Bank", "Cash|2022-01-05|Acme|1001|601|12.5|0|Bank"}},
        {"a QIF register whose last item lacks its mark and its amount", kQif,
         textFile("short.qif", "!Type:Bank\nD1/5/22\nPAcme\n"),
         "Line 4: the item that ends here has no amount."},
        // Mended: "abc" was staged as a deposit of 0.00.
        {"a QIF amount that does not read", kQif,
         textFile("abc.qif", "!Type:Bank\nD1/5/22\nTabc\nPAcme\n^\n"),
         "Line 3: the amount \"abc\" does not read as an amount."},
        // Mended: items of nothing but "^" became empty rows.
        {"QIF items of nothing", kQif, textFile("empty.qif", "!Type:Bank\n^\n^\n"),
         "Line 2: the item that ends here has no date."},
        // Mended: a register without items opened an empty import window.
        {"a QIF register without items", kQif, textFile("header.qif", "!Type:Bank\n"),
         "The bank register holds no items."},
        {"a QIF item whose date line is empty", kQif,
         textFile("blankdate.qif", "!Type:Bank\nD\nT-5\nPAcme\n^\n"),
         "Line 5: the item that ends here has no date."},
        {"a QIF item without a date", kQif, textFile("nodate.qif", "!Type:Bank\nT-5\nPAcme\n^\n"),
         "Line 4: the item that ends here has no date."},
        {"a QIF date that does not read",
         kQif,
         textFile("glitch.qif", "!Type:Bank\nDsomeday\nT-5\nPAcme\n^\n"),
         "Row 1: the date \"glitch\" is not a date.",
         {},
         {},
         true},
        {"another ledger", kLedger, ledgerFile("other.ldg", {}), {}, otherSaved},
        // Mended: the protected ledger was refused as no Vostan 3 file.
        {"a protected ledger asks for its password",
         kLedger,
         ledgerFile("protected.ldg", {}, "s3cret"),
         {},
         otherSaved,
         {typePassword("s3cret")}},
        {"a protected ledger with a wrong password",
         kLedger,
         ledgerFile("guarded.ldg", {}, "s3cret"),
         "Please enter the correct password.",
         {},
         {typePassword("guess"), DialogResponder::acknowledge()}},
        // Mended: bad values of another ledger were kept or taken as 0.
        {"another ledger's date that does not read", kLedger,
         ledgerFile("baddate.ldg", "UPDATE Cash SET TransDate = 'not a date'"),
         "Cash, row 1: the date \"not a date\" does not read as a date."},
        {"another ledger's amount that does not read", kLedger,
         ledgerFile("badamount.ldg", "UPDATE Cash SET Debit = 'abc'"),
         "Cash, row 1: the Debit \"abc\" is not a number."},
        // Mended: a ledger without rows was "imported" without a word.
        {"an empty ledger", kLedger,
         ledgerFile("empty.ldg", "DELETE FROM Cash; DELETE FROM Folios; DELETE FROM Payroll; "
                                 "DELETE FROM Employees"),
         "The ledger holds no rows to import."},
        {"another ledger's amount beyond any the books hold", kLedger,
         ledgerFile("infinite.ldg", "UPDATE Cash SET Credit = 1e999"),
         "Cash, row 1: the Credit \"Inf\" is larger than any amount the books hold."},
        {"an empty file as another ledger", kLedger, textFile("empty.ldg", ""),
         "The file is empty: it holds no ledger."},
        {"another ledger without a journal", kLedger,
         ledgerFile("nopurchases.ldg", "DROP TABLE Purchases"),
         "The ledger has no Purchases table."},
        // Mended: a view standing for a journal was read as that journal, and
        // nothing of a file was checked before its rows were read.
        {"another ledger whose Cash is a view", kLedger,
         ledgerFile("view.ldg", "DROP TABLE Cash; CREATE VIEW Cash AS SELECT * FROM General"),
         "It holds a view \"Cash\", which no ledger holds.  The file was not changed."},
        {"a protected ledger with a trigger",
         kLedger,
         ledgerFile("trap.ldg",
                    "CREATE TRIGGER trap AFTER INSERT ON Cash BEGIN DELETE FROM General; END",
                    "s3cret"),
         "It holds a trigger \"trap\" on \"Cash\", which no ledger holds.  The file was not "
         "changed.",
         {},
         {typePassword("s3cret"), DialogResponder::pressButton("OK")}},
        {"another program's database", kLedger,
         [](ImportWindow& t) {
             // A sound database with none of a ledger's tables. It gets a message of its own,
             // apart from the one for a file that is no database at all.
             const QString path = static_cast<ImportCases&>(t).path("notes.db");
             Database db;
             db.open(path);
             db.exec(QStringLiteral("CREATE TABLE Notes (Body varchar)"));
             return path;
         },
         "This database is not a Vostan ledger."},
        {"a text file as another ledger", kLedger, textFile("lines.txt", goodTab),
         "The import file must be a Vostan 3 file."},
        // Mended: importing the open ledger's own file doubled every row.
        {"the open ledger's own file", kLedger,
         [](ImportWindow& t) {
             auto& cases = static_cast<ImportCases&>(t);
             const QString path = otherLedger(cases.path("own.ldg"));
             // Makes the open ledger believe this is its file. The loop clears Document before it
             // calls the case's function, not after, or this would be undone before the import.
             cases.window().data().Document = path;
             return path;
         },
         "Importing it would add a second copy of every row it holds."},
    };
}

// Mended: an Unpaid Bills window open during the import of another ledger
// listed none of its bills, and its next change wrote its own list through,
// dropping them from the books.
TEST_F(ImportWindow, AnOpenUnpaidBillsWindowShowsAndKeepsTheImportedBills)
{
    // The list starts with an empty entry that is no bill, so two entries are one bill and the
    // window below shows one.
    m_window->unpaidbills() = {QString(), "2/1/21\tPhone Co\t9.00\t602\tPhone\t\t"};
    Unpaids::Show();
    Unpaids& bills = Unpaids::instance();
    ASSERT_EQ(bills.bills().size(), 1u);
    const QString path = m_folder.path("bills.ldg");
    {
        // The block ends the other ledger before the import opens its file.
        LedgerData other;
        test::addRow(other, K::Cash,
                     {"1/5/25", "Acme Rent", "1001", "601", "1200.00", "", "Bank", "Rent"});
        other.unpaidbills = {QString(), "3/1/21\tAcme Supply\t1,234.50\t611\tSupplies\tJ-17\t"};
        saveLedger(other, path);
    }
    DialogResponder responder{chooseFormat(kLedger), DialogResponder::chooseFile(path)};
    ASSERT_TRUE(m_window->runMenuHandler("FileImport"));
    // The window is the one opened before the import; it has to take in the second bill without
    // being closed and shown again.
    ASSERT_EQ(bills.bills().size(), 2u);
    EXPECT_EQ(bills.bills()[1].payee, "Acme Supply");
    EXPECT_EQ(m_window->BillsToPay()->text(), "2");
    // A sort in the window, then its close, write its list through.
    bills.ListBox1_SortColumn(1);
    // Closing writes the window's list over the ledger's. Had the window kept its old list of one
    // bill, the imported one would be lost here.
    bills.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The empty first entry and the two bills.
    EXPECT_EQ(m_window->unpaidbills().size(), 3);
    EXPECT_TRUE(m_window->unpaidbills().join(u'|').contains("Acme Supply"));
}

// Allocates every row of the QIF window to the chart's 601 and posts them.
void postQif(QifWindow& window, DialogResponder& responder, bool refused)
{
    // Typing the account is what allocates a row, and the posting button needs every row
    // allocated. Account 601 is in the chart from SetUp, so no account is added on the way.
    for (int row = 0; row < window.Table()->RowCount(); ++row) {
        window.Table()->setListIndex(row);
        ReportTableModel& model = window.Table()->model();
        model.setData(model.index(row, 3), QStringLiteral("601"), Qt::EditRole);
    }
    // An accepted posting asks and wants OK; a refused one shows a message to acknowledge. Queued
    // before the action, which runs the dialog.
    responder.queue(refused ? DialogResponder::acknowledge() : DialogResponder::pressButton("OK"));
    window.BevelButton1_Action();
    // A refused posting leaves its window open, and it has to go before the next case looks at
    // current(). After an accepted one the window may still be current until its queued deletion
    // is delivered, and that is left to the caller.
    if (QifWindow* open = QifWindow::current(); open && refused) {
        open->ContentsChanged = false;
        delete open;
    }
}

// Runs each case through the menu and, for a staged register, through posting as well. A refusal
// must then have been said word for word and have changed nothing; an accepted import is saved and
// its rows are read back from the file.
TEST_F(ImportCases, EveryImportTakesExactlyWhatTheFileSaysOrNothing)
{
    for (const ImportCase& c : importCases()) {
        SCOPED_TRACE(c.name);
        // Comes before the case's function, as the case of the open ledger's own file sets
        // Document itself. It also undoes that setting for the case after it.
        ledger().Document.clear();
        const QString path = c.file(*this);
        // A copy taken for each case. Accepted imports before it may have added accounts, so a
        // refusal is held against the chart as it was just now and not against the one from SetUp.
        const QList<ChartRow> chart = Chart::instance().accounts().rows();
        const QStringList descriptions = ledger().descriptionArray;
        DialogResponder responder{chooseFormat(c.format), DialogResponder::chooseFile(path)};
        for (const DialogResponder::Answer& answer : c.answers)
            responder.queue(answer);
        // Adds the OK for the ordinary refusal message. A register refused at posting gets its
        // answer from postQif, and a case with answers of its own brings its closing one along.
        if (!c.refusal.isEmpty() && !c.refusedAtPost && c.answers.empty())
            responder.queue(DialogResponder::pressButton("OK"));
        ASSERT_TRUE(m_window->runMenuHandler("FileImport"));
        // A QIF register refused as it is read stages nothing.
        const bool staged = c.format == kQif && QifWindow::current();
        // A register opens its window if it is accepted or is to fail only when posted. For the
        // other formats no window may be open, and one left over from an earlier case would fail
        // here.
        EXPECT_EQ(staged, c.format == kQif && (c.refusal.isEmpty() || c.refusedAtPost));
        if (staged)
            postQif(*QifWindow::current(), responder, c.refusedAtPost);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Each queued answer has been used, so every dialog the case expects did come up. An
        // import that left out its Windows-1252 notice would show here.
        EXPECT_EQ(responder.pendingAnswers(), 0u);

        if (!c.refusal.isEmpty()) {
            // Refusals come in different dialogs, some with the wording in labels, some in text or
            // detail, so all three are gathered from each request. The check below wants one entry
            // equal to the refusal, not merely holding it.
            QStringList said;
            for (const DialogResponder::Request& request : responder.requests())
                said << request.labels << request.text << request.detail;
            EXPECT_TRUE(said.contains(c.refusal)) << said.join(u'/').toStdString();
            for (JournalKind kind : kJournalKinds)
                EXPECT_EQ(ledger().journal(kind).rowCount(), 0) << journalName(kind).toStdString();
            EXPECT_TRUE(ledger().PayJnl.isEmpty());
            EXPECT_TRUE(ledger().Personnel.Data.isEmpty());
            // An empty job list is one empty string, not a list without entries; the same goes for
            // the unpaid bills on the next line.
            EXPECT_EQ(ledger().JobList, QStringList{QString()});
            EXPECT_EQ(ledger().unpaidbills, QStringList{QString()});
            EXPECT_EQ(ledger().descriptionArray, descriptions);
            EXPECT_TRUE(ledger().pendingPrices.isEmpty());
            EXPECT_EQ(Chart::instance().accounts().rows(), chart);
            EXPECT_FALSE(m_window->ContentsChanged());
            // Passes over the clearing at the end of the loop, since the checks above have shown
            // that the ledger is still empty.
            continue;
        }
        EXPECT_TRUE(m_window->ContentsChanged());
        // Every journal list shows what the import added, the payroll too.
        EXPECT_EQ(m_window->PayJnl()->model()->rowCount(), ledger().PayJnl.size());
        // All accepted cases save to one name. The old file is removed first so that the rows read
        // back cannot be those of an earlier case; at the first case there is none and the removal
        // does nothing.
        const QString saved = m_folder.path("saved.ldg");
        QFile::remove(saved);
        // The ledger is saved as one that has no file yet, and the path is given to saveLedger
        // alone.
        ledger().Document.clear();
        saveLedger(ledger(), saved);
        EXPECT_EQ(savedRows(saved), c.saved);

        // Back to an empty ledger for the next case.
        for (JournalKind kind : kJournalKinds)
            ledger().journal(kind).clear(test::booksKey());
        // The job list, the unpaid bills and the price list are not cleared here, while the
        // refusals check that they are empty. A new case that imports any of these has to clear it
        // as well.
        ledger().PayJnl.rows(test::booksKey()).clear();
        ledger().Personnel.Data.clear();
        ledger().Document.clear();
        // Lets go of the database before the next accepted case removes and rewrites saved.ldg.
        ledger().ledger.close();
        m_window->setContentsChanged(false);
    }
}

// Mended: another ledger's trigger ran inside the open ledger's books, and a
// view standing for a journal was read as that journal.
TEST_F(ImportWindow, EveryHostileLedgerIsRefusedWholeAndLeftAsItWas)
{
    const auto bytes = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    for (const test::HostileLedger& hostile : test::hostileLedgers()) {
        SCOPED_TRACE(hostile.name);
        const QString path = otherLedger(m_folder.path(hostile.name));
        test::spoilLedger(path, hostile);
        // Read after spoilLedger has done its work, so it is the spoiled file that has to come
        // through the refused import byte for byte.
        const QByteArray before = bytes(path);
        DialogResponder responder{chooseFormat(kLedger), DialogResponder::chooseFile(path),
                                  DialogResponder::pressButton("OK")};
        ASSERT_TRUE(m_window->runMenuHandler("FileImport"));
        // Chooser, file dialog, refusal: nothing else is asked. The ASSERT also covers the index
        // on the next line.
        ASSERT_EQ(responder.requests().size(), 3u);
        const QStringList said = responder.requests()[2].labels;
        EXPECT_TRUE(said.contains("Vostan cannot import this file."))
            << said.join(u'/').toStdString();
        // A substring over all labels joined, unlike the whole-label check above: named is just
        // the part of the message that has to appear.
        EXPECT_TRUE(said.join(u' ').contains(QLatin1String(hostile.named)))
            << said.join(u'/').toStdString();
        for (JournalKind kind : kJournalKinds)
            EXPECT_EQ(ledger().journal(kind).rowCount(), 0) << journalName(kind).toStdString();
        EXPECT_TRUE(ledger().PayJnl.isEmpty());
        EXPECT_FALSE(m_window->ContentsChanged());
        EXPECT_EQ(bytes(path), before);
        // The filter matches names that contain this one, so a side file such as a database
        // journal or a copy left next to the ledger would show as a second entry. Files of earlier
        // rounds stay in the folder, so no hostile ledger's name may be part of another's.
        EXPECT_EQ(QDir(m_folder.root()).entryList(QDir::Files).filter(hostile.name),
                  QStringList{hostile.name});
    }
}

} // namespace
} // namespace vostan
