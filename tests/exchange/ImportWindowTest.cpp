// File > Import... driven from the main window offscreen: the format
// chooser, the importers appending to the open ledger or refusing a file
// whole, and the QIF import window's allocation, posting and close question.
#include "accounts/Chart.h"
#include "accounts/ChartModel.h"
#include "app/App.h"
#include "core/Dates.h"
#include "dialogs/DeleteRecord.h"
#include "exchange/ImportPrefs.h"
#include "exchange/QifWindow.h"
#include "file/LedgerSchema.h"
#include "ledger/JournalModel.h"
#include "ledger/LedgerWindow.h"
#include "reports/ReportTable.h"
#include "support/DialogResponder.h"
#include "support/QtPrinters.h"
#include "support/TestSupport.h"

#include "file/LedgerSave.h"
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace vostan {
namespace {

using test::DialogResponder;
using K = JournalKind;

DialogResponder::Answer chooseFormat(int button)
{
    return DialogResponder::act(
        [button](QDialog& d) {
            auto& chooser = static_cast<ImportPrefs&>(d);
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

class ImportWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_app = std::make_unique<App>();
        m_window = &LedgerWindow::instance();
        Chart::instance().accounts().resetRows({{"601", "Rent", false, ""}});
    }
    void TearDown() override
    {
        if (QifWindow* qif = QifWindow::current()) {
            qif->ContentsChanged = false;
            delete qif;
        }
        if (ImportPrefs::isOpen())
            ImportPrefs::instance().close();
        if (LedgerWindow* window = LedgerWindow::current()) {
            window->setContentsChanged(false);
            window->close();
        }
        if (Chart* chart = Chart::current())
            chart->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_app.reset();
    }

    QString writeFile(const QString& name, const QByteArray& text)
    {
        const QString path = m_folder.path(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }
    LedgerData& ledger() { return m_window->data(); }

    std::unique_ptr<App> m_app;
    LedgerWindow* m_window = nullptr;
    test::TempFolder m_folder;
};

TEST_F(ImportWindow, TabTextIsAppendedAndItsNewAccountsJoinTheChart)
{
    const QString path =
        writeFile("lines.txt", "1/2/22\tOffice rent\t1001\t601\t500.00\t\tfalse\tBank\tRent\n"
                               "1/3/22\tRoom 4\tF1\t405\t\t9.00\tfalse\tFolios\tRooms\n");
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
    const ChartModel& chart = Chart::instance().accounts();
    EXPECT_EQ(chart.rowCount(), 2);
    const int added = chart.find(u"405");
    ASSERT_GE(added, 0);
    EXPECT_EQ(chart.row(added).title, "Rooms");
}

TEST_F(ImportWindow, InvoiceAndPurchaseItemLinesCountInThePriceList)
{
    ledger().ledger.open(m_folder.path("open.ldg"));
    ledger().ledger.exec(createStatement(u"PriceList"));
    ledger().Document = m_folder.path("open.ldg");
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
    saveLedger(ledger(), ledger().Document);
    EXPECT_EQ(products(), (QStringList{"Widget|5.00|2.0||", "Widget|||3.00|4.0"}));
    EXPECT_EQ(ledger().journal(K::Retail).rowCount(), 1);
}

TEST_F(ImportWindow, AFileThatCannotBeReadWholeChangesNothing)
{
    const QString path = writeFile("bad.csv", "1/2/22,Rent,1,601,5,,false,Bank,Rent\n"
                                              "not a date,Rent,2,601,5,,false,Bank,Rent\n");
    DialogResponder responder{chooseFormat(3), DialogResponder::chooseFile(path),
                              DialogResponder::pressButton("OK")};
    ASSERT_TRUE(m_window->runMenuHandler("FileImport"));
    EXPECT_EQ(ledger().journal(K::Cash).rowCount(), 0);
    EXPECT_FALSE(m_window->ContentsChanged());
    const auto& requests = responder.requests();
    ASSERT_GE(requests.size(), 3u);
    EXPECT_EQ(requests[2].objectName, "FindMessage");
    EXPECT_TRUE(requests[2].labels.contains("Vostan cannot import this file."));
}

TEST_F(ImportWindow, CancelledChooserOrFileImportsNothing)
{
    {
        DialogResponder responder{DialogResponder::pressButton("AbortButton")};
        ASSERT_TRUE(m_window->runMenuHandler("FileImport"));
        EXPECT_EQ(responder.requests().size(), 1u);
    }
    DialogResponder responder{chooseFormat(0), DialogResponder::cancelFileChooser()};
    ASSERT_TRUE(m_window->runMenuHandler("FileImport"));
    EXPECT_EQ(responder.requests().size(), 2u);
    EXPECT_FALSE(m_window->ContentsChanged());
    EXPECT_FALSE(ImportPrefs::isOpen());
}

TEST_F(ImportWindow, AnotherFileThatIsNoLedgerIsRefused)
{
    const QString path = writeFile("notes.qif", "!Type:Bank\n");
    DialogResponder responder{chooseFormat(0), DialogResponder::chooseFile(path),
                              DialogResponder::pressButton("OK")};
    ASSERT_TRUE(m_window->runMenuHandler("FileImport"));
    EXPECT_TRUE(
        responder.requests()[2].labels.contains("The import file must be a Vostan 3 file."));
    EXPECT_FALSE(m_window->ContentsChanged());
}

class QifImport : public ImportWindow {
protected:
    QifWindow& importQif(const QByteArray& text)
    {
        const QString path = writeFile("bank.qif", text);
        DialogResponder responder{chooseFormat(4), DialogResponder::chooseFile(path)};
        m_window->runMenuHandler("FileImport");
        EXPECT_NE(QifWindow::current(), nullptr);
        return *QifWindow::current();
    }
    static void edit(QifWindow& window, int row, int column, const QString& text)
    {
        window.Table()->setListIndex(row);
        ReportTableModel& model = window.Table()->model();
        model.setData(model.index(row, column), text, Qt::EditRole);
    }
};

TEST_F(QifImport, RowsAreAllocatedFromTheBankJournalAndTheChartThenPosted)
{
    ledger().journal(K::Cash).appendRow(
        JournalRow(QStringList{"1/1/22", "ACME", "1000", "601", "5.00", "", "Bank", "Rent"}));
    QifWindow& window =
        importQif("!Type:Bank\nD1/5/22\nT-12.5\nPAcme\n^\nD1/6/22\nT40\nPSalary\n^\n");
    EXPECT_EQ(window.windowTitle(), "QIF Import Data");
    EXPECT_EQ(window.StaticText1()->text(), "Items remaining to allocate: 2");
    EXPECT_FALSE(window.BevelButton1()->isEnabled());

    edit(window, 0, 2, "55");
    EXPECT_EQ(window.Table()->Cell(0, 3), "601");
    EXPECT_EQ(window.Table()->Cell(0, 7), "Rent");
    EXPECT_EQ(window.StaticText1()->text(), "Items remaining to allocate:  1");
    EXPECT_TRUE(window.ContentsChanged);

    // A typed account with a title joins the chart.
    edit(window, 1, 7, "Wages");
    edit(window, 1, 3, "410");
    EXPECT_TRUE(window.BevelButton1()->isEnabled());
    EXPECT_EQ(Chart::instance().accounts().rows().last().account, "410");

    // Mended: an edited date renews the row's sort key.
    edit(window, 1, 0, "1/9/22");
    DialogResponder responder{DialogResponder::pressButton("OK")};
    window.BevelButton1_Action();
    const JournalModel& bank = ledger().journal(K::Cash);
    ASSERT_EQ(bank.rowCount(), 3);
    EXPECT_EQ(bank.row(1).cell(Col::Ref), "55");
    EXPECT_EQ(bank.row(1).cell(Col::Debit), "12.50");
    EXPECT_TRUE(bank.row(1).mark());
    EXPECT_EQ(bank.row(2).cell(Col::Seconds), secondsText(QDate(2022, 1, 9)));
    EXPECT_TRUE(m_window->ContentsChanged());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(QifWindow::current(), nullptr);
}

// Mended: rows without a readable date or amount were posted as they stood.
TEST_F(QifImport, RowsWithoutADateOrAmountAreNotPosted)
{
    QifWindow& window = importQif("!Type:Bank\nDsomeday\nT-5\nPAcme\n^\n");
    edit(window, 0, 3, "601");
    ASSERT_TRUE(window.BevelButton1()->isEnabled());
    DialogResponder responder{DialogResponder::acknowledge()};
    window.BevelButton1_Action();
    EXPECT_EQ(responder.last().text, "This table is not ready to add to the check register.");
    EXPECT_EQ(ledger().journal(K::Cash).rowCount(), 0);
    EXPECT_NE(QifWindow::current(), nullptr);
}

TEST_F(QifImport, ClosingAfterAnEditAsksBeforeDiscarding)
{
    QifWindow& window = importQif("!Type:Bank\nD1/5/22\nT-5\nPAcme\n^\n");
    edit(window, 0, 1, "Acme Co");
    DialogResponder responder{DialogResponder::pressButton("Cancel")};
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(responder.last().labels.contains("Discard the changes to this QIF import?"));
    responder.queue(DialogResponder::pressButton("Discard"));
    EXPECT_TRUE(window.close());
    EXPECT_EQ(ledger().journal(K::Cash).rowCount(), 0);
}

TEST_F(QifImport, RowsDragOutAsTheirTextAndMoveWithinTheTable)
{
    QifWindow& window =
        importQif("!Type:Bank\nD1/5/22\nT-12.5\nN9\nPAcme\n^\nD1/6/22\nT40\nPSalary\n^\n");
    window.Table()->setCell(0, 3, "601");
    window.Table()->setCell(0, 7, "Rent");
    EXPECT_EQ(window.dragText(0), "1/5/22\tAcme\t9\t601\t12.50\t\tBank\tRent");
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
    window.Table()->openPersistentEditor(cell);
    ASSERT_TRUE(window.Table()->isPersistentEditorOpen(cell));
    delete &window;
    EXPECT_EQ(QifWindow::current(), nullptr);
}

// Mended: a file without a bank register left an empty import window.
TEST_F(QifImport, AFileWithoutABankRegisterIsRefused)
{
    const QString path = writeFile("card.qif", "!Type:CCard\nD1/5/22\nT-5\n^\n");
    DialogResponder responder{chooseFormat(4), DialogResponder::chooseFile(path),
                              DialogResponder::pressButton("OK")};
    ASSERT_TRUE(m_window->runMenuHandler("FileImport"));
    EXPECT_EQ(QifWindow::current(), nullptr);
    EXPECT_TRUE(responder.requests()[2].labels.contains("Vostan cannot import this file."));
}

} // namespace
} // namespace vostan
