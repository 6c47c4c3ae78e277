// The main window's export in the older text format, driven as the export
// settings window drives it.
#include "app/App.h"
#include "dialogs/PayMessage.h"
#include "dialogs/Progress.h"
#include "file/LedgerFixture.h"
#include "file/TextLedgerFixture.h"
#include "ledger/LedgerWindow.h"
#include "support/BooksDoor.h"
#include "support/DialogResponder.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <gtest/gtest.h>

#include <memory>

namespace vostan {
namespace {

using test::DialogResponder;

class TextLedgerExportWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        app = std::make_unique<App>();
        main = &LedgerWindow::instance();
        test::fillLedger(main->data());
        main->Document() = folder.path(QStringLiteral("Books.ldg"));
        main->setContentsChanged(true);
    }
    void TearDown() override
    {
        main->setContentsChanged(false);
        main->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.reset();
    }

    test::TempFolder folder;
    std::unique_ptr<App> app;
    LedgerWindow* main = nullptr;
    DialogResponder responder;
};

// Mended: the export made the text file the open document and marked the
// ledger saved, so that a later save wrote the ledger nowhere it belonged.
TEST_F(TextLedgerExportWindow, WritesTheFileAndLeavesTheDocumentAndItsChangesAlone)
{
    const QString text = folder.path(QStringLiteral("Ledger.txt"));
    responder.queue(DialogResponder::chooseFile(text));
    responder.queue(DialogResponder::pressButton(QStringLiteral("OK"))); // what is left out
    main->SaveAsVostan2(QStringLiteral("Ledger"), true);
    ASSERT_EQ(responder.requests().size(), 2u);
    EXPECT_TRUE(responder.requests()[0].folder.endsWith(QStringLiteral("/Ledger")));
    EXPECT_TRUE(test::readFile(text).contains("\nENTITY\nAcme Co\t1 Main St\tSpringfield\n"));
    EXPECT_EQ(main->Document(), folder.path(QStringLiteral("Books.ldg")));
    EXPECT_TRUE(main->ContentsChanged());
    EXPECT_FALSE(Progress::isOpen());
}

TEST_F(TextLedgerExportWindow, CancelWritesNothing)
{
    responder.queue(DialogResponder::cancelFileChooser());
    main->SaveAsVostan2(QStringLiteral("Ledger"), true);
    EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("Ledger"))));
    EXPECT_FALSE(Progress::isOpen());
}

TEST_F(TextLedgerExportWindow, AProtectedLedgerWarnsBeforeWritingInTheClear)
{
    main->password() = QStringLiteral("s3cret");
    const QString text = folder.path(QStringLiteral("Ledger.txt"));
    responder.queue(DialogResponder::chooseFile(text));
    responder.queue(DialogResponder::pressButton(QStringLiteral("Cancel")));
    main->SaveAsVostan2(QStringLiteral("Ledger"), true);
    ASSERT_EQ(responder.requests().size(), 2u);
    EXPECT_TRUE(responder.requests()[1].labels.join(u' ').contains(
        QStringLiteral("social security numbers in the clear")));
    EXPECT_FALSE(QFile::exists(text));

    responder.queue(DialogResponder::chooseFile(text));
    responder.queue(DialogResponder::pressButton(QStringLiteral("OK")));
    responder.queue(DialogResponder::pressButton(QStringLiteral("OK"))); // what is left out
    main->SaveAsVostan2(QStringLiteral("Ledger"), true);
    EXPECT_TRUE(QFile::exists(text));
}

// Mended: the folios, the named tax rates and the queues were dropped from
// the file without a word.
TEST_F(TextLedgerExportWindow, NamesWhatTheFileLeavesOutBeforeWriting)
{
    const QString text = folder.path(QStringLiteral("Ledger.txt"));
    responder.queue(DialogResponder::chooseFile(text));
    responder.queue(DialogResponder::pressButton(QStringLiteral("Cancel")));
    main->SaveAsVostan2(QStringLiteral("Ledger"), true);
    ASSERT_EQ(responder.requests().size(), 2u);
    EXPECT_TRUE(responder.requests()[1].labels.contains(
        QStringLiteral("The text file leaves out the folio journal (1 row), 2 named sales tax "
                       "rates, 1 queued check and 1 queued paycheck.  Export it all the same?")))
        << responder.requests()[1].labels.join(u'|').toStdString();
    EXPECT_FALSE(QFile::exists(text)) << "cancelled before anything was written";
    EXPECT_FALSE(Progress::isOpen());

    // Books the format holds whole are written without the question.
    main->data().journal(JournalKind::Folios).clear(test::booksKey());
    main->data().SalesTaxRates.clear();
    main->paycheckList() = QStringList{QString()};
    main->data().checkList = QStringList{QString()};
    responder.queue(DialogResponder::chooseFile(text));
    main->SaveAsVostan2(QStringLiteral("Ledger"), true);
    EXPECT_EQ(responder.requests().size(), 3u);
    EXPECT_TRUE(QFile::exists(text));
}

TEST_F(TextLedgerExportWindow, TheLedgerFileItselfIsNeverWrittenOverWithText)
{
    QFile ledger(main->Document());
    ASSERT_TRUE(ledger.open(QIODevice::WriteOnly));
    ledger.write("ledger bytes");
    ledger.close();
    responder.queue(DialogResponder::chooseFile(main->Document()));
    responder.queue(DialogResponder::acknowledge());
    main->SaveAsVostan2(QStringLiteral("Ledger"), true);
    EXPECT_EQ(responder.last().text, QStringLiteral("The ledger could not be exported."));
    EXPECT_EQ(test::readFile(main->Document()), QByteArray("ledger bytes"));
}

} // namespace
} // namespace vostan
