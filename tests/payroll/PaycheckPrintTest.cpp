// Printing queued paychecks: from the check drawer and from the Paychecks
// to Print window, read back from the printed page.
#include "payroll/PayCheck.h"
#include "payroll/PayrollPrint.h"

#include "app/App.h"
#include "ledger/Canvas.h"
#include "ledger/LedgerWindow.h"
#include "payables/CheckDrawer.h"
#include "payables/CheckPrinter.h"
#include "payables/CheckWords.h"
#include "payroll/PayCheck.h"
#include "support/DialogResponder.h"
#include "support/PdfPrinting.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace vostan;

namespace {

const QString kSelectMessage = QStringLiteral("Please select a check in the drawer to print.");

QStringList payRow(const QString& date, const QString& name, const QString& ref, const QString& net)
{
    QStringList row(26);
    row[0] = date;
    row[1] = name;
    row[2] = ref;
    row[4] = QStringLiteral("500.00");
    row[5] = QStringLiteral("40.00");
    row[11] = net;
    row[12] = date;
    row[13] = QStringLiteral("40");
    row[14] = QStringLiteral("500.00");
    return row;
}

// The words of a PDF page with their boxes, in points from the top-left.
struct Word {
    QString text;
    double xMin, yMin, xMax, yMax;
};

std::vector<Word> pdfWords(const QString& pdfPath)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")});
    process.waitForFinished();
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<Word> words;
    for (auto match = word.globalMatch(html); match.hasNext();) {
        const auto m = match.next();
        words.push_back({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(),
                         m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return words;
}

std::vector<Word> wordsNamed(const std::vector<Word>& words, const QString& text)
{
    std::vector<Word> found;
    for (const Word& word : words)
        if (word.text == text)
            found.push_back(word);
    return found;
}

class PaycheckPrint : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_app = std::make_unique<App>();
        m_ledger = &LedgerWindow::instance();
        m_ledger->data().PayJnl = {payRow("3/4/26", "Ann Lee", "201", "410.50"),
                                   payRow("3/4/26", "Bob Roe", "202", "398.25"),
                                   payRow("3/4/26", "Cy Dunn", "203", "377.00")};
        m_ledger->data().Personnel.Data = {{"Bob Roe", "", "", "", "987-65-4321"}};
        m_ledger->selectJournal(QStringLiteral("PayJnl"));
        m_ledger->paycheckList() =
            QStringList{QString(), QStringLiteral("3/4/26;201;Ann Lee"),
                        QStringLiteral("3/4/26;202;Bob Roe"), QStringLiteral("3/4/26;203;Cy Dunn")};
        m_ledger->ChecksToPrint()->setText(QStringLiteral("3"));
        m_ledger->TheDot()->setVisible(true);
        m_ledger->setContentsChanged(false);
    }
    void TearDown() override
    {
        if (PayrollPrint* window = PayrollPrint::current())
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

TEST_F(PaycheckPrint, PrintsTheSelectedPaycheckWithBothStubsAndDequeuesIt)
{
    test::PdfPrinting printing;
    ASSERT_TRUE(printQueuedPaycheck(*m_ledger, 1, nullptr));
    const QString page = test::pdfText(printing.lastPdf());
    EXPECT_EQ(page.count(QLatin1Char('\f')), 1) << "one page";
    EXPECT_TRUE(page.contains(QStringLiteral("Three hundred ninety eight and 25/100")));
    if (qEnvironmentVariableIsSet("VOSTAN_KEEP_PDF"))
        QFile::copy(printing.lastPdf(), qEnvironmentVariable("VOSTAN_KEEP_PDF"));
    static const QRegularExpression name(QStringLiteral(R"(Employee Name:\s+Bob Roe)"));
    static const QRegularExpression ssn(QStringLiteral(R"(SSN#:\s+###-##-4321)"));
    EXPECT_EQ(page.count(name), 2) << "both stubs";
    EXPECT_EQ(page.count(ssn), 2);
    EXPECT_FALSE(page.contains(QStringLiteral("Ann Lee")));
    EXPECT_EQ(m_ledger->paycheckList(),
              (QStringList{QString(), QStringLiteral("3/4/26;201;Ann Lee"),
                           QStringLiteral("3/4/26;203;Cy Dunn")}));
    EXPECT_EQ(m_ledger->ChecksToPrint()->text(), QStringLiteral("2"));
    EXPECT_TRUE(m_ledger->TheDot()->isVisibleTo(m_ledger));
    EXPECT_TRUE(m_ledger->ContentsChanged());
}

TEST_F(PaycheckPrint, LabelsPrintAtTheirLayoutPlacesFiguresEndingAtTheRightEdge)
{
    test::PdfPrinting printing;
    ASSERT_TRUE(printQueuedPaycheck(*m_ledger, 0, nullptr));
    const std::vector<Word> words = pdfWords(printing.lastPdf());
    // The check face at its design place: the date's left edge at 100.
    const std::vector<Word> date = wordsNamed(words, QStringLiteral("3/4/26"));
    ASSERT_FALSE(date.empty());
    EXPECT_NEAR(date.front().xMin, 100.0, 1.0);
    // "Current" heads the earnings figures of each stub (left 190, width
    // 65) and the deductions (left 446, width 65): each ends at 255 or 511.
    const std::vector<Word> current = wordsNamed(words, QStringLiteral("Current"));
    ASSERT_EQ(current.size(), 4u);
    int atEarnings = 0;
    int atDeductions = 0;
    for (const Word& word : current) {
        atEarnings += std::abs(word.xMax - 255.0) < 1.5 || std::abs(word.xMax - 254.0) < 1.5;
        atDeductions += std::abs(word.xMax - 511.0) < 1.5 || std::abs(word.xMax - 510.0) < 1.5;
    }
    EXPECT_EQ(atEarnings, 2);
    EXPECT_EQ(atDeductions, 2);
    // The lower stub prints lower on the page than the upper one.
    const std::vector<Word> advice = wordsNamed(words, QStringLiteral("Advice"));
    ASSERT_EQ(advice.size(), 2u);
    EXPECT_NEAR(std::abs(advice[1].yMin - advice[0].yMin), 247.0, 2.0);
}

TEST_F(PaycheckPrint, CancelledPrintKeepsThePaycheckQueued)
{
    test::PdfPrinting printing;
    printing.setCancelled(true);
    const QStringList queue = m_ledger->paycheckList();
    EXPECT_FALSE(printQueuedPaycheck(*m_ledger, 0, nullptr));
    EXPECT_EQ(m_ledger->paycheckList(), queue);
    EXPECT_FALSE(m_ledger->ContentsChanged());
}

TEST_F(PaycheckPrint, RefusesWithoutASelectionOrAMatchingPayEntry)
{
    test::PdfPrinting printing;
    test::DialogResponder dialogs{test::DialogResponder::acknowledge(),
                                  test::DialogResponder::acknowledge()};
    const QStringList queue = m_ledger->paycheckList();
    EXPECT_FALSE(printQueuedPaycheck(*m_ledger, -1, nullptr));
    // The pay entry renumbered after it was queued.
    m_ledger->data().PayJnl.setCell(0, 2, QStringLiteral("301"));
    EXPECT_FALSE(printQueuedPaycheck(*m_ledger, 0, nullptr));
    ASSERT_EQ(dialogs.requests().size(), 2u);
    EXPECT_EQ(dialogs.requests()[0].text, kSelectMessage);
    EXPECT_TRUE(dialogs.requests()[1].text.contains(QStringLiteral("no longer in the payroll")));
    EXPECT_EQ(m_ledger->paycheckList(), queue);
    EXPECT_TRUE(printing.pdfFiles().isEmpty());
    EXPECT_FALSE(m_ledger->ContentsChanged());
}

TEST_F(PaycheckPrint, RefusesAPaycheckWithoutNetPay)
{
    test::PdfPrinting printing;
    test::DialogResponder dialogs{test::DialogResponder::acknowledge()};
    m_ledger->data().PayJnl.setCell(0, 11, QStringLiteral("0.00"));
    EXPECT_FALSE(printQueuedPaycheck(*m_ledger, 0, nullptr));
    ASSERT_EQ(dialogs.requests().size(), 1u);
    EXPECT_EQ(dialogs.requests()[0].text, unprintableAmountMessage());
    EXPECT_EQ(m_ledger->paycheckList().size(), 4);
    EXPECT_TRUE(printing.pdfFiles().isEmpty());
}

TEST_F(PaycheckPrint, DrawerPrintsAPaycheckWhileThePayrollJournalIsShown)
{
    test::PdfPrinting printing;
    m_ledger->paycheckList() = QStringList{QString(), QStringLiteral("3/4/26;203;Cy Dunn")};
    CheckDrawer drawer;
    drawer.drawCheckDrawer();
    ASSERT_TRUE(drawer.showsPaychecks());
    drawer.PrintBin()->selectRow(0);
    QTest::mouseClick(drawer.Print(), Qt::LeftButton);
    EXPECT_TRUE(test::pdfText(printing.lastPdf()).contains(QStringLiteral("Cy Dunn")));
    EXPECT_EQ(drawer.PrintBin()->rowCount(), 0);
    EXPECT_EQ(m_ledger->paycheckList(), QStringList{QString()});
    EXPECT_FALSE(m_ledger->TheDot()->isVisibleTo(m_ledger));
}

TEST_F(PaycheckPrint, WindowQueuesDroppedPayRowsOnlyWhileThePayrollJournalIsShown)
{
    PayrollPrint& window = PayrollPrint::instance();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Paychecks to Print"));
    EXPECT_EQ(window.PrintBin()->rowCount(), 0);
    m_ledger->paycheckList() = QStringList{QString()};

    const QString drag = QStringLiteral("fromPayJnl\t3/15/26\tAnn; Lee\t1045");
    window.PrintBin_DropObject(drag);
    window.PrintBin_DropObject(drag);
    EXPECT_EQ(m_ledger->paycheckList(),
              (QStringList{QString(), QStringLiteral("3/15/26;1045;Ann; Lee"),
                           QStringLiteral("3/15/26;1045;Ann; Lee")}));
    EXPECT_EQ(m_ledger->ChecksToPrint()->text(), QStringLiteral("2"));
    EXPECT_TRUE(m_ledger->ContentsChanged());

    m_ledger->selectJournal(QStringLiteral("Cash"));
    m_ledger->setContentsChanged(false);
    window.PrintBin_DropObject(drag);
    EXPECT_EQ(window.PrintBin()->rowCount(), 2);
    EXPECT_FALSE(m_ledger->ContentsChanged());

    window.BevelButton2_Action(); // nothing selected: nothing happens
    EXPECT_FALSE(m_ledger->ContentsChanged());
    window.PrintBin()->selectRow(0);
    window.BevelButton2_Action();
    EXPECT_EQ(m_ledger->paycheckList().size(), 2);
    window.PrintBin()->selectRow(0);
    window.BevelButton2_Action();
    EXPECT_EQ(m_ledger->paycheckList(), QStringList{QString()});
    EXPECT_FALSE(m_ledger->TheDot()->isVisibleTo(m_ledger));
}

TEST_F(PaycheckPrint, TemplateButtonsOpenThePaycheckLayout)
{
    CheckDrawer drawer;
    drawer.drawCheckDrawer();
    drawer.BevelButton4_Action();
    ASSERT_NE(PayCheck::current(), nullptr);
    EXPECT_TRUE(PayCheck::current()->isVisible());
    PayCheck::current()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    PayrollPrint::instance().BevelButton1_Action();
    ASSERT_NE(PayCheck::current(), nullptr);
    EXPECT_TRUE(PayCheck::current()->isVisible());
    PayCheck::current()->close();
}

TEST_F(PaycheckPrint, EscapeClosesTheWindowAndKeepsTheQueue)
{
    PayrollPrint& window = PayrollPrint::instance();
    window.PrintBin_DropObject(QStringLiteral("fromPayJnl\t3/4/26\tAnn Lee\t201"));
    window.show();
    QTest::keyClick(&window, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(PayrollPrint::current(), nullptr);
    EXPECT_EQ(m_ledger->paycheckList().size(), 5);
}

TEST_F(PaycheckPrint, WindowPrintsTheSelectedRowsPaycheck)
{
    test::PdfPrinting printing;
    test::DialogResponder dialogs{test::DialogResponder::acknowledge()};
    m_ledger->paycheckList() = QStringList{QString()};
    PayrollPrint& window = PayrollPrint::instance();
    for (const char* drag : {"fromPayJnl\t3/4/26\tAnn Lee\t201", "fromPayJnl\t3/4/26\tBob Roe\t202",
                             "fromPayJnl\t3/4/26\tCy Dunn\t203"})
        window.PrintBin_DropObject(QString::fromUtf8(drag));
    window.Print_Action();
    ASSERT_EQ(dialogs.requests().size(), 1u);
    EXPECT_EQ(dialogs.requests()[0].text, kSelectMessage);

    window.PrintBin()->selectRow(1);
    QTest::mouseClick(window.Print(), Qt::LeftButton);
    EXPECT_TRUE(test::pdfText(printing.lastPdf()).contains(QStringLiteral("Bob Roe")));
    EXPECT_EQ(m_ledger->paycheckList(),
              (QStringList{QString(), QStringLiteral("3/4/26;201;Ann Lee"),
                           QStringLiteral("3/4/26;203;Cy Dunn")}));
    EXPECT_EQ(window.PrintBin()->rowCount(), 2);
    EXPECT_EQ(m_ledger->ChecksToPrint()->text(), QStringLiteral("2"));
}

TEST_F(PaycheckPrint, TemplateButtonBringsUpThePaycheckLayout)
{
    PayrollPrint& window = PayrollPrint::instance();
    window.BevelButton1()->click();
    ASSERT_NE(PayCheck::current(), nullptr);
    EXPECT_TRUE(PayCheck::current()->isVisible());
    PayCheck::current()->close();
}

} // namespace
