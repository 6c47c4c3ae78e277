// Printing a queued check from the bank row that carries its reference.
#include "payables/CheckDrawer.h"

#include "app/App.h"
#include "ledger/Canvas.h"
#include "ledger/DragData.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "payables/CheckTemplate.h"
#include "payables/CheckWords.h"
#include "support/BooksDoor.h"
#include "support/DialogResponder.h"
#include "support/PdfPrinting.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDropEvent>
#include <QEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace vostan;

namespace {

// One text serves two refusals, a missing selection and a queued check whose bank row can't be
// found, so the tests compare both against this constant.
const QString kSelectMessage = QStringLiteral("Please select a check in the drawer to print.");

// Cell 2 holds the reference and cell 4 the amount. The date is fixed at 3/4/26 because a queued
// check is matched to its row by date, reference and payee together; the queue entries in SetUp
// carry the same date.
JournalRow bankRow(const QString& payee, const QString& ref, const QString& amount)
{
    return JournalRow(QStringList{
        QStringLiteral("3/4/26"), payee, ref, QStringLiteral("5100"), amount, QString(),
        QStringLiteral("Bank"), QStringLiteral("Supplies"), QString(), QString(),
        QStringLiteral("Job 7"), QStringLiteral("1 Main St"), QStringLiteral("Springfield")});
}

class CheckDrawerPrint : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The App is made before the ledger window and reset after it in TearDown, so the windows
        // live wholly inside its lifetime.
        m_app = std::make_unique<App>();
        // The symbol brings its own trailing blank, since printing joins it straight to the
        // amount: "$ " and "230.75" give "$ 230.75".
        m_app->preferences().currencySynbol = QStringLiteral("$ ");
        m_ledger = &LedgerWindow::instance();
        m_ledger->Cash()->journal().resetRows(
            test::booksKey(),
            {bankRow(QStringLiteral("Alpha Co"), QStringLiteral("101"), QStringLiteral("10.00")),
             bankRow(QStringLiteral("Beta Inc"), QStringLiteral("102"), QStringLiteral("230.75")),
             bankRow(QStringLiteral("Gamma LLC"), QStringLiteral("103"), QStringLiteral("3.00"))});
        // The first entry is not a check. Drawer row n therefore stands at list position n + 1, so
        // row 1 is Beta Inc at position 2.
        m_ledger->checkList() = QStringList{QString(), QStringLiteral("3/4/26;101;Alpha Co"),
                                            QStringLiteral("3/4/26;102;Beta Inc"),
                                            QStringLiteral("3/4/26;103;Gamma LLC")};
        // Assigning the list through its reference updates no label, so the count and the dot are
        // set by hand to agree with three queued checks.
        m_ledger->ChecksToPrint()->setText(QStringLiteral("3"));
        m_ledger->TheDot()->setVisible(true);
        // Cleared last, so that a set flag later in a test can come only from the call under test.
        m_ledger->setContentsChanged(false);
    }
    void TearDown() override
    {
        // The template goes before the ledger because its close can write the layout into the
        // ledger's data. Asking current() finds a window without creating one.
        if (CheckTemplate* window = CheckTemplate::current())
            window->close();
        if (LedgerWindow* window = LedgerWindow::current()) {
            window->setContentsChanged(false);
            window->close();
        }
        // Windows handed to deleteLater() would otherwise wait for an event loop. Sending these
        // events destroys them now, before the App goes and before the next test asks for new
        // windows.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_app.reset();
    }

    std::unique_ptr<App> m_app;
    LedgerWindow* m_ledger = nullptr;
};

TEST_F(CheckDrawerPrint, PrintsTheSelectedCheckAndTakesItOutOfTheQueue)
{
    test::PdfPrinting printing;
    test::DialogResponder dialogs;
    // Index 1 is the second queued check, reference 102, whose bank row supplies the payee and
    // 230.75. The assertion stops the test here if nothing was printed, since reading the PDF
    // would then be pointless.
    ASSERT_TRUE(printQueuedCheck(m_ledger->data(), 1, nullptr));
    const QString page = test::pdfText(printing.lastPdf());
    EXPECT_TRUE(page.contains(QStringLiteral("Beta Inc")));
    EXPECT_TRUE(page.contains(QStringLiteral("Two hundred thirty and 75/100")));
    EXPECT_TRUE(page.contains(QStringLiteral("$ 230.75")));
    EXPECT_FALSE(page.contains(QStringLiteral("Alpha Co")));
    // Just the printed entry leaves the queue. The leading empty entry and the order of the others
    // stay, and the count drops from 3 to 2.
    EXPECT_EQ(m_ledger->checkList(), (QStringList{QString(), QStringLiteral("3/4/26;101;Alpha Co"),
                                                  QStringLiteral("3/4/26;103;Gamma LLC")}));
    EXPECT_EQ(m_ledger->ChecksToPrint()->text(), QStringLiteral("2"));
    EXPECT_TRUE(m_ledger->ContentsChanged());
    // The template served the print and is closed; its close stored the
    // layout the ledger lacked.
    EXPECT_EQ(CheckTemplate::current(), nullptr);
    EXPECT_FALSE(m_ledger->data().checkLayout.isEmpty());
    // A print that succeeds asks the user nothing through a message box.
    EXPECT_TRUE(dialogs.requests().empty());
}

TEST_F(CheckDrawerPrint, RefusesWithoutASelectionOrABankRow)
{
    test::PdfPrinting printing;
    // Two answers are prepared because each of the two calls below shows one message.
    test::DialogResponder dialogs{test::DialogResponder::acknowledge(),
                                  test::DialogResponder::acknowledge()};
    const QStringList queue = m_ledger->checkList();
    // An index of -1 is what an empty selection amounts to, and it is refused before anything is
    // printed.
    EXPECT_FALSE(printQueuedCheck(m_ledger->data(), -1, nullptr));
    // With Alpha Co's row gone, queue item 0 still names reference 101 but matches no bank row, so
    // the next call gets past the selection and fails at the lookup.
    m_ledger->Cash()->journal().removeRowAt(test::booksKey(), 0);
    EXPECT_FALSE(printQueuedCheck(m_ledger->data(), 0, nullptr));
    ASSERT_EQ(dialogs.requests().size(), 2u);
    EXPECT_EQ(dialogs.requests()[0].text, kSelectMessage);
    EXPECT_EQ(dialogs.requests()[1].text, kSelectMessage);
    // A refusal leaves no trace: the queue is the same, no PDF was written and the ledger is not
    // marked as changed.
    EXPECT_EQ(m_ledger->checkList(), queue);
    EXPECT_TRUE(printing.pdfFiles().isEmpty());
    EXPECT_FALSE(m_ledger->ContentsChanged());
}

TEST_F(CheckDrawerPrint, RefusesACheckOfNoAmountOrANegativeOne)
{
    // A deposit or a negative amount used to print a check with empty or
    // wrong words.
    test::PdfPrinting printing;
    test::DialogResponder dialogs{test::DialogResponder::acknowledge(),
                                  test::DialogResponder::acknowledge()};
    // The new rows keep the payees and references of queue items 0 and 1, so the lookup succeeds
    // and the refusal comes from the amount alone: empty for Alpha Co, -3.00 for Beta Inc.
    m_ledger->Cash()->journal().resetRows(
        test::booksKey(),
        {bankRow(QStringLiteral("Alpha Co"), QStringLiteral("101"), QString()),
         bankRow(QStringLiteral("Beta Inc"), QStringLiteral("102"), QStringLiteral("-3.00"))});
    const QStringList queue = m_ledger->checkList();
    EXPECT_FALSE(printQueuedCheck(m_ledger->data(), 0, nullptr));
    EXPECT_FALSE(printQueuedCheck(m_ledger->data(), 1, nullptr));
    // The count is asserted first because the next line reads the second request by index.
    ASSERT_EQ(dialogs.requests().size(), 2u);
    EXPECT_EQ(dialogs.requests()[1].text, unprintableAmountMessage());
    EXPECT_EQ(m_ledger->checkList(), queue);
    EXPECT_TRUE(printing.pdfFiles().isEmpty());
}

TEST_F(CheckDrawerPrint, CancelledPrintKeepsTheCheckQueued)
{
    test::PdfPrinting printing;
    // A cancelled print dialog makes the call return false just as a refusal does. The check must
    // leave the queue after a real print and not before it, or cancelling would lose it.
    printing.setCancelled(true);
    const QStringList queue = m_ledger->checkList();
    EXPECT_FALSE(printQueuedCheck(m_ledger->data(), 0, nullptr));
    EXPECT_EQ(m_ledger->checkList(), queue);
    EXPECT_EQ(m_ledger->ChecksToPrint()->text(), QStringLiteral("3"));
}

TEST_F(CheckDrawerPrint, LastCheckPrintedHidesTheDot)
{
    test::PdfPrinting printing;
    // A queue of one check: after item 0 is printed the list holds its leading empty entry alone,
    // which counts as zero checks.
    m_ledger->checkList() = QStringList{QString(), QStringLiteral("3/4/26;103;Gamma LLC")};
    ASSERT_TRUE(printQueuedCheck(m_ledger->data(), 0, nullptr));
    EXPECT_EQ(m_ledger->checkList(), QStringList{QString()});
    EXPECT_EQ(m_ledger->ChecksToPrint()->text(), QStringLiteral("0"));
    EXPECT_FALSE(m_ledger->TheDot()->isVisible());
}

} // namespace

namespace {

// Each row's three cells are joined with a bar instead of the queue's semicolon, so a payee that
// contains a semicolon can be told from a wrongly split one. The cells are read without a null
// check, so the drawer must set an item in each column, even for an empty text.
QStringList shownRows(const CheckDrawer& drawer)
{
    QStringList rows;
    for (int row = 0; row < drawer.PrintBin()->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < 3; ++column)
            cells << drawer.PrintBin()->item(row, column)->text();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

TEST_F(CheckDrawerPrint, DrawerListsTheCheckQueueAndRewritesItsItems)
{
    // The entries try the edges of the format. "kept" at position 0 must not be listed, "Smith;
    // Sons" must stay one payee because splitting ends after the second semicolon, and "3/6/26"
    // lacks its reference and payee.
    m_ledger->checkList() =
        QStringList{QStringLiteral("kept"), QStringLiteral("3/4/26;101;Alpha Co"),
                    QStringLiteral("3/5/26;102;Smith; Sons"), QStringLiteral("3/6/26")};
    CheckDrawer drawer;
    drawer.drawCheckDrawer();
    EXPECT_EQ(drawer.StaticText11()->text(), QStringLiteral("Checks to Print"));
    EXPECT_FALSE(drawer.showsPaychecks());
    EXPECT_EQ(shownRows(drawer),
              (QStringList{QStringLiteral("3/4/26|101|Alpha Co"),
                           QStringLiteral("3/5/26|102|Smith; Sons"), QStringLiteral("3/6/26||")}));
    // Drawing also writes the queue back in full form: the short entry "3/6/26" becomes
    // "3/6/26;;", while position 0 and the payee with a semicolon stay as they were.
    EXPECT_EQ(m_ledger->checkList(),
              (QStringList{QStringLiteral("kept"), QStringLiteral("3/4/26;101;Alpha Co"),
                           QStringLiteral("3/5/26;102;Smith; Sons"), QStringLiteral("3/6/26;;")}));
}

TEST_F(CheckDrawerPrint, RemoveTakesTheSelectedItemOnly)
{
    CheckDrawer drawer;
    // Drawing fills the table from the queue, so it has to come before a row can be selected.
    drawer.drawCheckDrawer();
    drawer.BevelButton5_Action(); // nothing selected: nothing happens
    EXPECT_EQ(m_ledger->checkList().size(), 4);
    EXPECT_FALSE(m_ledger->ContentsChanged());

    // Table row 1 is queue position 2, Beta Inc. The click goes through the button itself, which
    // also proves that it is connected to its action.
    drawer.PrintBin()->selectRow(1);
    QTest::mouseClick(drawer.BevelButton5(), Qt::LeftButton);
    EXPECT_EQ(m_ledger->checkList(), (QStringList{QString(), QStringLiteral("3/4/26;101;Alpha Co"),
                                                  QStringLiteral("3/4/26;103;Gamma LLC")}));
    EXPECT_EQ(shownRows(drawer), (QStringList{QStringLiteral("3/4/26|101|Alpha Co"),
                                              QStringLiteral("3/4/26|103|Gamma LLC")}));
    EXPECT_EQ(m_ledger->ChecksToPrint()->text(), QStringLiteral("2"));
    EXPECT_TRUE(m_ledger->ContentsChanged());
    // The posted check stays in the bank journal.
    EXPECT_EQ(m_ledger->Cash()->journal().rows().size(), 3u);
}

TEST_F(CheckDrawerPrint, PrintButtonPrintsTheSelectedCheckAndDropsItsRow)
{
    test::PdfPrinting printing;
    // One answer is enough: the first click finds no selection and shows the message, while the
    // second has a row and prints without asking.
    test::DialogResponder dialogs{test::DialogResponder::acknowledge()};
    CheckDrawer drawer;
    drawer.drawCheckDrawer();
    QTest::mouseClick(drawer.Print(), Qt::LeftButton);
    ASSERT_EQ(dialogs.requests().size(), 1u);
    EXPECT_EQ(dialogs.requests()[0].text, kSelectMessage);

    // Row 2 stands for queue position 3, Gamma LLC. Its removal leaves two checks and the leading
    // entry, hence the list size of 3 below.
    drawer.PrintBin()->selectRow(2);
    QTest::mouseClick(drawer.Print(), Qt::LeftButton);
    EXPECT_TRUE(test::pdfText(printing.lastPdf()).contains(QStringLiteral("Gamma LLC")));
    EXPECT_EQ(shownRows(drawer), (QStringList{QStringLiteral("3/4/26|101|Alpha Co"),
                                              QStringLiteral("3/4/26|102|Beta Inc")}));
    EXPECT_EQ(m_ledger->checkList().size(), 3);
}

TEST_F(CheckDrawerPrint, TemplateButtonOpensTheCheckTemplate)
{
    CheckDrawer drawer;
    drawer.drawCheckDrawer();
    QTest::mouseClick(drawer.BevelButton4(), Qt::LeftButton);
    ASSERT_NE(CheckTemplate::current(), nullptr);
    EXPECT_TRUE(CheckTemplate::current()->isVisible());
}

// A list of checks to print takes this program's drags through its
// viewport, refuses others, and is destroyed quietly: its drop filter once
// asked the list for its viewport while the list was being destroyed.
TEST(DrawerDrops, ListTakesOwnDragsAndGoesWithoutItsFilterReachingIt)
{
    auto list = std::make_unique<QTableWidget>(3, 3);
    QStringList dropped;
    // The callback appends, so a second delivery of the same drop would show in the list's size.
    // It holds dropped by reference, which is why the table is destroyed explicitly before the end
    // of the test.
    acceptDrawerDrops(*list, [&dropped](const QString& text) { dropped.append(text); });
    list->resize(200, 200);
    list->show();
    QWidget* viewport = list->viewport();

    // The events below keep a plain pointer to this data and don't own it, so it has to outlive
    // both of them.
    std::unique_ptr<QMimeData> own(makeDragData(QStringLiteral("3/4/26\tAlpha Co")));
    // Qt delivers drops on a table to its viewport, so the events are sent there and not to the
    // table itself.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, own.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, own.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    EXPECT_EQ(dropped, QStringList{QStringLiteral("3/4/26\tAlpha Co")});

    // This data holds plain text without the program's own drag format, so it must be turned away
    // already when the drag enters.
    QMimeData foreign;
    foreign.setText(QStringLiteral("plain text"));
    QDragEnterEvent other(QPoint(5, 5), Qt::CopyAction, &foreign, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &other);
    EXPECT_FALSE(other.isAccepted());

    // The table is destroyed with its drop filter still installed, and pending deletions are run
    // at once. The unchanged size of 1 shows that nothing more reached the callback.
    list.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dropped.size(), 1);
}

} // namespace
