// Printing a queued check from the bank row that carries its reference.
#include "payables/CheckDrawer.h"

#include "app/App.h"
#include "ledger/Canvas.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "payables/CheckTemplate.h"
#include "support/DialogResponder.h"
#include "support/PdfPrinting.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <gtest/gtest.h>

using namespace vostan;

namespace {

const QString kSelectMessage = QStringLiteral("Please select a check in the drawer to print.");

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
        m_app = std::make_unique<App>();
        m_app->currencySynbol = QStringLiteral("$ ");
        m_ledger = &LedgerWindow::instance();
        m_ledger->Cash()->journal().resetRows(
            {bankRow(QStringLiteral("Alpha Co"), QStringLiteral("101"), QStringLiteral("10.00")),
             bankRow(QStringLiteral("Beta Inc"), QStringLiteral("102"), QStringLiteral("230.75")),
             bankRow(QStringLiteral("Gamma LLC"), QStringLiteral("103"), QStringLiteral("3.00"))});
        m_ledger->checkList() = QStringList{QString(), QStringLiteral("3/4/26;101;Alpha Co"),
                                            QStringLiteral("3/4/26;102;Beta Inc"),
                                            QStringLiteral("3/4/26;103;Gamma LLC")};
        m_ledger->ChecksToPrint()->setText(QStringLiteral("3"));
        m_ledger->TheDot()->setVisible(true);
        m_ledger->setContentsChanged(false);
    }
    void TearDown() override
    {
        if (CheckTemplate* window = CheckTemplate::current())
            window->close();
        if (LedgerWindow* window = LedgerWindow::current()) {
            window->setContentsChanged(false);
            window->close();
        }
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
    ASSERT_TRUE(printQueuedCheck(*m_ledger, 1, nullptr));
    const QString page = test::pdfText(printing.lastPdf());
    EXPECT_TRUE(page.contains(QStringLiteral("Beta Inc")));
    EXPECT_TRUE(page.contains(QStringLiteral("Two hundred thirty and 75/100")));
    EXPECT_TRUE(page.contains(QStringLiteral("$ 230.75")));
    EXPECT_FALSE(page.contains(QStringLiteral("Alpha Co")));
    EXPECT_EQ(m_ledger->checkList(), (QStringList{QString(), QStringLiteral("3/4/26;101;Alpha Co"),
                                                  QStringLiteral("3/4/26;103;Gamma LLC")}));
    EXPECT_EQ(m_ledger->ChecksToPrint()->text(), QStringLiteral("2"));
    EXPECT_TRUE(m_ledger->ContentsChanged());
    // The template served the print and is closed; its close stored the
    // layout the ledger lacked.
    EXPECT_EQ(CheckTemplate::current(), nullptr);
    EXPECT_FALSE(m_ledger->data().checkLayout.isEmpty());
    EXPECT_TRUE(dialogs.requests().empty());
}

TEST_F(CheckDrawerPrint, RefusesWithoutASelectionOrABankRow)
{
    test::PdfPrinting printing;
    test::DialogResponder dialogs{test::DialogResponder::acknowledge(),
                                  test::DialogResponder::acknowledge()};
    const QStringList queue = m_ledger->checkList();
    EXPECT_FALSE(printQueuedCheck(*m_ledger, -1, nullptr));
    m_ledger->Cash()->journal().removeRowAt(0);
    EXPECT_FALSE(printQueuedCheck(*m_ledger, 0, nullptr));
    ASSERT_EQ(dialogs.requests().size(), 2u);
    EXPECT_EQ(dialogs.requests()[0].text, kSelectMessage);
    EXPECT_EQ(dialogs.requests()[1].text, kSelectMessage);
    EXPECT_EQ(m_ledger->checkList(), queue);
    EXPECT_TRUE(printing.pdfFiles().isEmpty());
    EXPECT_FALSE(m_ledger->ContentsChanged());
}

TEST_F(CheckDrawerPrint, CancelledPrintKeepsTheCheckQueued)
{
    test::PdfPrinting printing;
    printing.setCancelled(true);
    const QStringList queue = m_ledger->checkList();
    EXPECT_FALSE(printQueuedCheck(*m_ledger, 0, nullptr));
    EXPECT_EQ(m_ledger->checkList(), queue);
    EXPECT_EQ(m_ledger->ChecksToPrint()->text(), QStringLiteral("3"));
}

TEST_F(CheckDrawerPrint, LastCheckPrintedHidesTheDot)
{
    test::PdfPrinting printing;
    m_ledger->checkList() = QStringList{QString(), QStringLiteral("3/4/26;103;Gamma LLC")};
    ASSERT_TRUE(printQueuedCheck(*m_ledger, 0, nullptr));
    EXPECT_EQ(m_ledger->checkList(), QStringList{QString()});
    EXPECT_EQ(m_ledger->ChecksToPrint()->text(), QStringLiteral("0"));
    EXPECT_FALSE(m_ledger->TheDot()->isVisible());
}

} // namespace
