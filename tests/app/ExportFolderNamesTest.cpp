// Every export into a folder whose name is not UTF-8 (the Latin-1 "é", the
// one byte 0xE9): the file is made in that folder under its name's exact
// bytes, with the bytes the same export writes anywhere else, and no other
// file or folder appears.
#include "app/App.h"
#include "core/FsPath.h"
#include "exchange/ExportSelect.h"
#include "file/LedgerFixture.h"
#include "ledger/LedgerWindow.h"
#include "reports/ReportChrome.h"
#include "sales/PriceList.h"
#include "sales/PriceSummary.h"
#include "support/BooksDoor.h"
#include "support/DialogResponder.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sys/stat.h>

namespace vostan {
namespace {

using test::DialogResponder;

// Reads the file whole. A file that can't be opened gives the marker "<missing>" instead of empty
// bytes, so a missing export can't pass for an empty one.
QByteArray fileBytes(const QString& path)
{
    QFile file;
    if (!fsOpen(file, path, QIODevice::ReadOnly))
        return QByteArrayLiteral("<missing>");
    return file.readAll();
}

// Each test gets an App with a filled ledger and two sibling folders, plain and latin1, in one
// temporary folder. The plain one shows what an export should contain, the latin1 one is under
// test.
class ExportFolderNames : public ::testing::Test {
protected:
    void SetUp() override
    {
        app = std::make_unique<App>();
        main = &LedgerWindow::instance();
        test::fillLedger(main->data());
        // A pay row of 26 fields, blank but for the date and the name, gives the payroll export
        // something to write.
        QStringList pay(26);
        pay[0] = "1/31/25";
        pay[1] = "Pat";
        test::payRows(main->data()) = {pay};
        // Only the path is set and no file is made there, so Books.ldg must not turn up when the
        // root folder is listed.
        main->Document() = folder.path(QStringLiteral("Books.ldg"));
        plain = folder.path(QStringLiteral("plain"));
        // The folder is made from the name's raw bytes. ASSERT ends SetUp here if that fails,
        // before latin1 is set.
        ASSERT_EQ(::mkdir(toFsBytes(plain).constData(), 0700), 0);
        latin1 = test::latin1Folder(folder);
    }
    void TearDown() override
    {
        if (PriceSummary::isOpen())
            PriceSummary::instance().close();
        if (PriceList::isOpen())
            PriceList::instance().close();
        if (ExportSelect::isOpen())
            ExportSelect::instance().close();
        // With changes still marked, closing the window would bring up the save prompt, and no
        // answer is queued for it here.
        main->setContentsChanged(false);
        main->close();
        // No event loop runs between tests, so windows waiting for deletion are deleted by hand,
        // while the App still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.reset();
    }

    test::TempFolder folder;
    std::unique_ptr<App> app;
    // Not owned here: it points at the window that instance() gave, and TearDown closes it.
    LedgerWindow* main = nullptr;
    QString plain;
    QString latin1;
};

// Exports path with the export settings window as the user sets it.
void exportSelect(const QString& format, const QString& entryName, const QString& path)
{
    ExportSelect& window = ExportSelect::instance();
    window.FormatSelector()->setCurrentText(format);
    if (format == u"SQL")
        window.EditField2()->setText(QStringLiteral("Journal"));
    if (!entryName.isEmpty()) {
        window.journal1()->setChecked(true);
        // setCurrentText on a pop-up that can't be edited does nothing when no item matches, so a
        // name not yet listed is added first.
        if (window.EntryNames()->findText(entryName) < 0)
            window.EntryNames()->addItem(entryName);
        window.EntryNames()->setCurrentText(entryName);
    }
    // The answer has to be ready before the click, because the file chooser opens and waits inside
    // it.
    DialogResponder responder{DialogResponder::chooseFile(path)};
    window.PushButton2()->click();
}

TEST_F(ExportFolderNames, EveryExportIsWrittenUnderItsExactBytesAndNowhereElse)
{
    // Each exportTo runs twice on the same ledger, first into plain and then into latin1, so it
    // must write the same bytes both times.
    const struct {
        const char* kind;
        QString name;
        std::function<void(LedgerWindow&, const QString&)> exportTo;
    } cases[] = {
        {"journals as text", "Ledger.txt",
         [](LedgerWindow&, const QString& path) { exportSelect("Text", {}, path); }},
        {"journals as CSV", "Ledger.csv",
         [](LedgerWindow&, const QString& path) { exportSelect("CSV", {}, path); }},
        {"a journal as SQL", "Cash.sql",
         [](LedgerWindow&, const QString& path) { exportSelect("SQL", "Cash", path); }},
        {"payroll journal", "Payroll.txt",
         [](LedgerWindow&, const QString& path) { exportSelect("Text", "Payroll", path); }},
        {"older format", "Ledger older.txt",
         [](LedgerWindow& main, const QString& path) {
             // The books hold what the older format leaves out: it asks first.
             DialogResponder responder{DialogResponder::chooseFile(path),
                                       DialogResponder::pressButton(QStringLiteral("OK"))};
             main.SaveAsVostan2(QStringLiteral("Ledger"), true);
         }},
        {"price list", "Price List.txt",
         [](LedgerWindow&, const QString& path) {
             // The é puts a non-ASCII character into the contents as well, so their encoding is
             // compared along with the plain text.
             PriceList::instance().setRows({{"Caf\u00e9", "10.00", "", "3.0", "", "401", ""}});
             DialogResponder responder{DialogResponder::chooseFile(path)};
             PriceList::instance()._FileExport_Action();
         }},
        {"price summary", "Price Summary.txt",
         [](LedgerWindow&, const QString& path) {
             DialogResponder responder{DialogResponder::chooseFile(path)};
             PriceSummary::instance().volumeStats("All", false, false);
             PriceSummary::instance().ExportButton()->click();
         }},
        {"report", "Report.txt",
         [](LedgerWindow&, const QString& path) {
             // ASSERT leaves only this lambda. The loop goes on and finds the missing file by its
             // marker.
             ASSERT_TRUE(writeExportFile(nullptr, path, {"Rent\t1200.00", "Caf\u00e9"}));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const QString plainPath = plain + u'/' + c.name;
        const QString latin1Path = latin1 + u'/' + c.name;
        c.exportTo(*main, plainPath);
        c.exportTo(*main, latin1Path);

        const QByteArray expected = fileBytes(plainPath);
        // Without this check, an export that failed in both folders would compare "<missing>" with
        // "<missing>" and pass.
        ASSERT_NE(expected, "<missing>");
        EXPECT_EQ(fileBytes(latin1Path), expected);
        EXPECT_EQ(fsEntries(latin1), QStringList{c.name});
        // A path turned into UTF-8 on the way would need a folder "caf\xc3\xa9" beside "caf\xe9",
        // and this list would then show a third entry.
        EXPECT_EQ(fsEntries(folder.root()), (QStringList{fromFsBytes("caf\xe9"), "plain"}));
        // Both files go before the next case: a Ledger.txt left in latin1 would be listed beside
        // Ledger.csv and fail that case.
        fsRemove(plainPath);
        fsRemove(latin1Path);
    }
}

TEST_F(ExportFolderNames, AProtectedLedgersExportThereIsItsOwnersAlone)
{
    main->password() = QStringLiteral("s3cret");
    const QString path = latin1 + QStringLiteral("/Ledger.csv");
    ExportSelect& window = ExportSelect::instance();
    window.FormatSelector()->setCurrentText("CSV");
    {
        // Two answers are queued, the file and then an OK, where the exports of a ledger without a
        // password above need just the file.
        DialogResponder responder{DialogResponder::chooseFile(path),
                                  DialogResponder::pressButton(QStringLiteral("OK"))};
        window.PushButton2()->click();
    }
    struct stat info {};
    ASSERT_EQ(::stat(toFsBytes(path).constData(), &info), 0);
    // The mask drops the file type bits: a regular file's 0100600 becomes 0600, read and write for
    // the owner and nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // The entry stands in the file as readable text even though the ledger has a password, so the
    // file's mode is what keeps others out.
    EXPECT_TRUE(fileBytes(path).contains("Acme Rent"));
}

} // namespace
} // namespace vostan
