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
#include "support/BooksDoor.h"
#include "support/DialogResponder.h"
#include "support/PdfPrinting.h"
#include "support/WindowFixture.h"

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

#include <algorithm>
#include <cmath>
#include <iterator>

using namespace vostan;

namespace {

// Shared by the tests of the queue function and of the print window, which must refuse with the
// same words.
const QString kSelectMessage = QStringLiteral("Please select a check in the drawer to print.");

// Builds a payroll journal row of 26 cells. Cells 0 to 2 hold the date, name and reference that a
// queue entry repeats, and cell 11 the net pay that becomes the check amount; cells not set stay
// empty.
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
    // The top grows downwards, so a larger yMin is lower on the page.
    double xMin, yMin, xMax, yMax;
};

// Runs pdftotext, which must be installed, and reads its word boxes from standard output. If the
// tool can't start, the list is empty, so callers assert on its size before they index into it.
std::vector<Word> pdfWords(const QString& pdfPath)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")});
    // The output is read in one piece, so the process has to end first.
    process.waitForFinished();
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    // Static, so the pattern is compiled once. The text is taken as it stands in the markup, so an
    // escaped character such as an ampersand would stay escaped.
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<Word> words;
    for (auto match = word.globalMatch(html); match.hasNext();) {
        const auto m = match.next();
        // The text is the fifth capture but the first member, hence the order.
        words.push_back({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(),
                         m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return words;
}

// Compares whole words and keeps their order. Since pdftotext splits at spaces, a text of several
// words can't be found this way.
std::vector<Word> wordsNamed(const std::vector<Word>& words, const QString& text)
{
    std::vector<Word> found;
    for (const Word& word : words)
        if (word.text == text)
            found.push_back(word);
    return found;
}

// Sets up a ledger with three pay entries, all of them queued for printing, and with the payroll
// journal shown.
class PaycheckPrint : public test::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        m_ledger = m_window;
        m_ledger->data().PayJnl.rows(test::booksKey()) = {
            payRow("3/4/26", "Ann Lee", "201", "410.50"),
            payRow("3/4/26", "Bob Roe", "202", "398.25"),
            payRow("3/4/26", "Cy Dunn", "203", "377.00")};
        // Only the second employee has a personnel record; the number in its cell 4 is the one
        // expected, masked, on the stubs.
        m_ledger->data().Personnel.Data = {{"Bob Roe", "", "", "", "987-65-4321"}};
        m_ledger->selectJournal(QStringLiteral("PayJnl"));
        // The queue starts with an empty entry, so row n of a print list is entry n + 1. Each
        // entry reads date;reference;name and must agree with a journal row.
        m_ledger->paycheckList() =
            QStringList{QString(), QStringLiteral("3/4/26;201;Ann Lee"),
                        QStringLiteral("3/4/26;202;Bob Roe"), QStringLiteral("3/4/26;203;Cy Dunn")};
        // The label and the dot are set by hand to match the queue, because it was filled directly
        // and not through a window.
        m_ledger->ChecksToPrint()->setText(QStringLiteral("3"));
        m_ledger->TheDot()->setVisible(true);
        // Cleared last, so that a set flag later can come only from the action under test.
        m_ledger->setContentsChanged(false);
    }

    // The same window as the base fixture's m_window, and not owned here.
    LedgerWindow* m_ledger = nullptr;
};

TEST_F(PaycheckPrint, PrintsTheSelectedPaycheckWithBothStubsAndDequeuesIt)
{
    test::PdfPrinting printing;
    // Row 1 is queue entry 2, because of the empty entry at the front.
    ASSERT_TRUE(printQueuedPaycheck(m_ledger->data(), 1, nullptr));
    const QString page = test::pdfText(printing.lastPdf());
    // The extracted text has one form feed for each page.
    EXPECT_EQ(page.count(QLatin1Char('\f')), 1) << "one page";
    EXPECT_TRUE(page.contains(QStringLiteral("Three hundred ninety eight and 25/100")));
    // Keeps a copy of the page for looking at by eye when the variable names a path. QFile::copy
    // doesn't overwrite, so an existing file stays as it is.
    if (qEnvironmentVariableIsSet("VOSTAN_KEEP_PDF"))
        QFile::copy(printing.lastPdf(), qEnvironmentVariable("VOSTAN_KEEP_PDF"));
    // The pattern allows any run of spaces, since the gap in the extracted text depends on where
    // the two labels stand.
    static const QRegularExpression name(QStringLiteral(R"(Employee Name:\s+Bob Roe)"));
    static const QRegularExpression ssn(QStringLiteral(R"(SSN#:\s+###-##-4321)"));
    EXPECT_EQ(page.count(name), 2) << "both stubs";
    // Only the last four digits of the number may be readable, on both stubs.
    EXPECT_EQ(page.count(ssn), 2);
    EXPECT_FALSE(page.contains(QStringLiteral("Ann Lee")));
    EXPECT_EQ(m_ledger->paycheckList(),
              (QStringList{QString(), QStringLiteral("3/4/26;201;Ann Lee"),
                           QStringLiteral("3/4/26;203;Cy Dunn")}));
    EXPECT_EQ(m_ledger->ChecksToPrint()->text(), QStringLiteral("2"));
    // Two paychecks are still queued, so the dot stays. isVisibleTo asks about the dot itself,
    // even if the window isn't on screen.
    EXPECT_TRUE(m_ledger->TheDot()->isVisibleTo(m_ledger));
    EXPECT_TRUE(m_ledger->ContentsChanged());
}

TEST_F(PaycheckPrint, LabelsPrintAtTheirLayoutPlacesFiguresEndingAtTheRightEdge)
{
    test::PdfPrinting printing;
    ASSERT_TRUE(printQueuedPaycheck(m_ledger->data(), 0, nullptr));
    const std::vector<Word> words = pdfWords(printing.lastPdf());
    // The check face at its design place: the date's left edge at 100.
    const std::vector<Word> date = wordsNamed(words, QStringLiteral("3/4/26"));
    ASSERT_FALSE(date.empty());
    EXPECT_NEAR(date.front().xMin, 100.0, 1.0);
    // "Current" heads the earnings figures of each stub (left 190, width
    // 65) and the deductions (left 446, width 65): each ends at 255 or 511.
    const std::vector<Word> current = wordsNamed(words, QStringLiteral("Current"));
    // Two stubs with two such headings each make four.
    ASSERT_EQ(current.size(), 4u);
    int atEarnings = 0;
    int atDeductions = 0;
    for (const Word& word : current) {
        // Each comparison adds 0 or 1. The right edge may be the label's end or one point before
        // it, so 254 is accepted beside 255.
        atEarnings += std::abs(word.xMax - 255.0) < 1.5 || std::abs(word.xMax - 254.0) < 1.5;
        atDeductions += std::abs(word.xMax - 511.0) < 1.5 || std::abs(word.xMax - 510.0) < 1.5;
    }
    EXPECT_EQ(atEarnings, 2);
    EXPECT_EQ(atDeductions, 2);
    // The lower stub prints lower on the page than the upper one.
    const std::vector<Word> advice = wordsNamed(words, QStringLiteral("Advice"));
    ASSERT_EQ(advice.size(), 2u);
    // The design tops of the stubs are 527 and 280, which are 247 apart. The absolute value makes
    // the order of the two words irrelevant.
    EXPECT_NEAR(std::abs(advice[1].yMin - advice[0].yMin), 247.0, 2.0);
}

// Mended: printing from the queue left the PayCheck Template window open,
// and a ledger without layout records got none, where every printed
// paycheck opens and closes the template as its print form.
TEST_F(PaycheckPrint, PrintingClosesTheTemplateAndKeepsTheLayoutItsCloseStores)
{
    test::PdfPrinting printing;
    // The test needs books without layout records, or the records found afterwards would prove
    // nothing.
    ASSERT_TRUE(m_ledger->data().paycheckLayout.isEmpty());
    ASSERT_TRUE(m_ledger->data().checkLayout.isEmpty());
    ASSERT_TRUE(printQueuedPaycheck(m_ledger->data(), 0, nullptr));
    // The design layout, stored when the template closes after printing.
    EXPECT_EQ(m_ledger->data().paycheckLayout,
              "20,280;411,280;20,316;411,316;20,337;75,337;145,337;190,337;260,337;360,337;"
              "446,337;521,337;360,429;446,429;521,429;19,527;410,527;19,563;410,563;19,584;"
              "74,584;144,584;189,584;259,584;360,584;445,584;520,584;360,676;445,676;520,676");
    EXPECT_EQ(m_ledger->data().checkLayout, ";100,70;100,113;480,113;100,157;;;;;;;");
    EXPECT_TRUE(m_ledger->ContentsChanged());

    // The template open with its first stub moved: printing closes it, and
    // the paycheck prints where the user put the stub.
    PayCheck& form = PayCheck::instance();
    // Moves the first stub from a top of 280 to 300; the second one stays at 527.
    form.moveAdvice(300);
    ASSERT_TRUE(printQueuedPaycheck(m_ledger->data(), 0, nullptr));
    // The closed window is deleted later through the event queue, so that event must be delivered
    // before isOpen can be checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(PayCheck::isOpen());
    // The rows follow the new top: 300, and 36 below it 336.
    EXPECT_TRUE(m_ledger->data().paycheckLayout.startsWith("20,300;411,300;20,336;"));
    const std::vector<Word> advice =
        wordsNamed(pdfWords(printing.lastPdf()), QStringLiteral("Advice"));
    ASSERT_EQ(advice.size(), 2u);
    // The first stub went down by 20, so the distance shrinks from 247 to 227.
    EXPECT_NEAR(std::abs(advice[1].yMin - advice[0].yMin), 247.0 - 20.0, 2.0);
}

TEST_F(PaycheckPrint, CancelledPrintKeepsThePaycheckQueued)
{
    test::PdfPrinting printing;
    // Makes the print dialog answer as if the user had cancelled it.
    printing.setCancelled(true);
    // A copy, to compare with the queue after the failed print.
    const QStringList queue = m_ledger->paycheckList();
    EXPECT_FALSE(printQueuedPaycheck(m_ledger->data(), 0, nullptr));
    EXPECT_EQ(m_ledger->paycheckList(), queue);
    EXPECT_FALSE(m_ledger->ContentsChanged());
}

TEST_F(PaycheckPrint, RefusesWithoutASelectionOrAMatchingPayEntry)
{
    test::PdfPrinting printing;
    // Two answers are prepared, one for each of the two messages the refused prints will show.
    test::DialogResponder dialogs{test::DialogResponder::acknowledge(),
                                  test::DialogResponder::acknowledge()};
    const QStringList queue = m_ledger->paycheckList();
    // Row -1 stands for no selection.
    EXPECT_FALSE(printQueuedPaycheck(m_ledger->data(), -1, nullptr));
    // The pay entry renumbered after it was queued.
    m_ledger->data().PayJnl.rows(test::booksKey()).setCell(0, 2, QStringLiteral("301"));
    EXPECT_FALSE(printQueuedPaycheck(m_ledger->data(), 0, nullptr));
    ASSERT_EQ(dialogs.requests().size(), 2u);
    EXPECT_EQ(dialogs.requests()[0].text, kSelectMessage);
    EXPECT_TRUE(dialogs.requests()[1].text.contains(QStringLiteral("no longer in the payroll")));
    EXPECT_EQ(m_ledger->paycheckList(), queue);
    // No file at all shows that both refusals came before any printing.
    EXPECT_TRUE(printing.pdfFiles().isEmpty());
    EXPECT_FALSE(m_ledger->ContentsChanged());
}

TEST_F(PaycheckPrint, RefusesAPaycheckWithoutNetPay)
{
    test::PdfPrinting printing;
    test::DialogResponder dialogs{test::DialogResponder::acknowledge()};
    // Cell 11 is the net pay; a zero there can't be written as a check amount.
    m_ledger->data().PayJnl.rows(test::booksKey()).setCell(0, 11, QStringLiteral("0.00"));
    EXPECT_FALSE(printQueuedPaycheck(m_ledger->data(), 0, nullptr));
    ASSERT_EQ(dialogs.requests().size(), 1u);
    EXPECT_EQ(dialogs.requests()[0].text, unprintableAmountMessage());
    // The empty entry and the three paychecks: nothing was taken off the queue.
    EXPECT_EQ(m_ledger->paycheckList().size(), 4);
    EXPECT_TRUE(printing.pdfFiles().isEmpty());
}

TEST_F(PaycheckPrint, DrawerPrintsAPaycheckWhileThePayrollJournalIsShown)
{
    test::PdfPrinting printing;
    // With a single paycheck queued, printing it also shows what happens when the queue runs
    // empty.
    m_ledger->paycheckList() = QStringList{QString(), QStringLiteral("3/4/26;203;Cy Dunn")};
    CheckDrawer drawer;
    drawer.drawCheckDrawer();
    // The fixture has selected the payroll journal, so the drawer has to list paychecks; otherwise
    // row 0 would mean something else.
    ASSERT_TRUE(drawer.showsPaychecks());
    drawer.PrintBin()->selectRow(0);
    QTest::mouseClick(drawer.Print(), Qt::LeftButton);
    EXPECT_TRUE(test::pdfText(printing.lastPdf()).contains(QStringLiteral("Cy Dunn")));
    EXPECT_EQ(drawer.PrintBin()->rowCount(), 0);
    // The empty first entry stays behind when the last paycheck is gone, and the dot is hidden.
    EXPECT_EQ(m_ledger->paycheckList(), QStringList{QString()});
    EXPECT_FALSE(m_ledger->TheDot()->isVisibleTo(m_ledger));
}

TEST_F(PaycheckPrint, WindowQueuesDroppedPayRowsOnlyWhileThePayrollJournalIsShown)
{
    // The first call creates the window without showing it.
    PayrollPrint& window = PayrollPrint::instance();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Paychecks to Print"));
    EXPECT_EQ(window.PrintBin()->rowCount(), 0);
    m_ledger->paycheckList() = QStringList{QString()};

    // A dragged row carries its source, date, name and reference between tabs. The queue entry
    // puts the name last, so the semicolon inside this name does no harm.
    const QString drag = QStringLiteral("fromPayJnl\t3/15/26\tAnn; Lee\t1045");
    window.PrintBin_DropObject(drag);
    // The same row dropped twice is queued twice; duplicates are not filtered.
    window.PrintBin_DropObject(drag);
    EXPECT_EQ(m_ledger->paycheckList(),
              (QStringList{QString(), QStringLiteral("3/15/26;1045;Ann; Lee"),
                           QStringLiteral("3/15/26;1045;Ann; Lee")}));
    EXPECT_EQ(m_ledger->ChecksToPrint()->text(), QStringLiteral("2"));
    EXPECT_TRUE(m_ledger->ContentsChanged());

    m_ledger->selectJournal(QStringLiteral("Cash"));
    // Reset after the journal switch, so that the check below sees only the effect of the drop.
    m_ledger->setContentsChanged(false);
    window.PrintBin_DropObject(drag);
    // Still the two rows from before: the drop was ignored.
    EXPECT_EQ(window.PrintBin()->rowCount(), 2);
    EXPECT_FALSE(m_ledger->ContentsChanged());

    window.BevelButton2_Action(); // nothing selected: nothing happens
    EXPECT_FALSE(m_ledger->ContentsChanged());
    // The button removes the selected row from the queue as well as from the list. Row 0 is
    // selected again for the second removal, since the remaining row has moved up.
    window.PrintBin()->selectRow(0);
    window.BevelButton2_Action();
    EXPECT_EQ(m_ledger->paycheckList().size(), 2);
    window.PrintBin()->selectRow(0);
    window.BevelButton2_Action();
    EXPECT_EQ(m_ledger->paycheckList(), QStringList{QString()});
    EXPECT_FALSE(m_ledger->TheDot()->isVisibleTo(m_ledger));
}

// Opens the template from the drawer and from the print window, one after the other.
TEST_F(PaycheckPrint, TemplateButtonsOpenThePaycheckLayout)
{
    CheckDrawer drawer;
    drawer.drawCheckDrawer();
    drawer.BevelButton4_Action();
    ASSERT_NE(PayCheck::current(), nullptr);
    EXPECT_TRUE(PayCheck::current()->isVisible());
    PayCheck::current()->close();
    // Delivers the deferred deletion of the first template, so that the window checked next is a
    // new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    PayrollPrint::instance().BevelButton1_Action();
    ASSERT_NE(PayCheck::current(), nullptr);
    EXPECT_TRUE(PayCheck::current()->isVisible());
    PayCheck::current()->close();
}

TEST_F(PaycheckPrint, EscapeClosesTheWindowAndKeepsTheQueue)
{
    PayrollPrint& window = PayrollPrint::instance();
    // The fixture's three paychecks are queued already; this drop adds a fourth, which with the
    // empty entry makes five.
    window.PrintBin_DropObject(QStringLiteral("fromPayJnl\t3/4/26\tAnn Lee\t201"));
    window.show();
    QTest::keyClick(&window, Qt::Key_Escape);
    // Without this the closed window would still exist, and current() might not be null yet.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(PayrollPrint::current(), nullptr);
    EXPECT_EQ(m_ledger->paycheckList().size(), 5);
}

TEST_F(PaycheckPrint, WindowPrintsTheSelectedRowsPaycheck)
{
    test::PdfPrinting printing;
    test::DialogResponder dialogs{test::DialogResponder::acknowledge()};
    // Emptied first, so that the window's rows come only from the three drops and keep their
    // order.
    m_ledger->paycheckList() = QStringList{QString()};
    PayrollPrint& window = PayrollPrint::instance();
    for (const char* drag : {"fromPayJnl\t3/4/26\tAnn Lee\t201", "fromPayJnl\t3/4/26\tBob Roe\t202",
                             "fromPayJnl\t3/4/26\tCy Dunn\t203"})
        window.PrintBin_DropObject(QString::fromUtf8(drag));
    // Nothing is selected yet, so this shows the message and prints nothing.
    window.Print_Action();
    ASSERT_EQ(dialogs.requests().size(), 1u);
    EXPECT_EQ(dialogs.requests()[0].text, kSelectMessage);

    // Row 1 is the second drop, which is queue entry 2.
    window.PrintBin()->selectRow(1);
    QTest::mouseClick(window.Print(), Qt::LeftButton);
    EXPECT_TRUE(test::pdfText(printing.lastPdf()).contains(QStringLiteral("Bob Roe")));
    EXPECT_EQ(m_ledger->paycheckList(),
              (QStringList{QString(), QStringLiteral("3/4/26;201;Ann Lee"),
                           QStringLiteral("3/4/26;203;Cy Dunn")}));
    // Printing also removes the row from the window's list and lowers the ledger's count to match.
    EXPECT_EQ(window.PrintBin()->rowCount(), 2);
    EXPECT_EQ(m_ledger->ChecksToPrint()->text(), QStringLiteral("2"));
}

TEST_F(PaycheckPrint, TemplateButtonBringsUpThePaycheckLayout)
{
    PayrollPrint& window = PayrollPrint::instance();
    // Uses the button's own click, so its connection to the action is tested too.
    window.BevelButton1()->click();
    ASSERT_NE(PayCheck::current(), nullptr);
    EXPECT_TRUE(PayCheck::current()->isVisible());
    PayCheck::current()->close();
}

} // namespace

namespace {

// A text of `count` lines "L1", "L2", ...
QString numberedLines(int count)
{
    // Lines are joined by carriage returns with none at the end, so a count of 3 gives two
    // separators.
    QStringList lines;
    for (int k = 1; k <= count; ++k)
        lines << QStringLiteral("L%1").arg(k);
    return lines.join(QLatin1Char('\r'));
}

TEST(PaycheckLines, LineByLineLabelsDrawExactlyTheirLinesEachCutToAWholeUnit)
{
    PaycheckTexts texts;
    PaycheckPlaces places = paycheckPlaces(QString(), QString());
    // An 11-line figure column given 12 lines, and a caption column of 11
    // lines, both at top 100, with lines 14.6 high.
    const int figures = PcCurrentE;
    const int captions = PcEarnings;
    // Left 300, width 65 and at most 11 lines, so the twelfth line must be dropped.
    places[figures] = {QPoint(300, 100), 65, 11};
    // The caption column has no such number; its texts start at the left edge and all 11 lines are
    // drawn.
    places[captions] = {QPoint(40, 100), 165, kWholeLeft};
    texts[figures] = numberedLines(12);
    texts[captions] = numberedLines(11);
    // A pen with a line height of 14.6 and six units for each character, so the places can be
    // worked out without a real font.
    const PaycheckPen pen{14.6, [](const QString& text) { return 6.0 * text.size(); }};
    // The offset of (2, -3) shifts every label: the lefts become 302 and 42, and the top becomes
    // 97.
    const std::vector<PaycheckLine> lines = paycheckLines(texts, places, QPoint(2, -3), pen, pen);

    for (int label : {figures, captions}) {
        SCOPED_TRACE(label);
        std::vector<PaycheckLine> drawn;
        std::copy_if(lines.begin(), lines.end(), std::back_inserter(drawn),
                     [label](const PaycheckLine& line) { return line.label == label; });
        ASSERT_EQ(drawn.size(), 11u);
        for (size_t k = 0; k < drawn.size(); ++k) {
            SCOPED_TRACE(k);
            // 97, then each place the one before plus 14.6, cut: 111, 125 ...
            EXPECT_EQ(drawn[k].at.y(), 97.0 + 14.0 * static_cast<double>(k));
            EXPECT_EQ(drawn[k].text, QStringLiteral("L%1").arg(k + 1));
            // Figures end at 367, so "L1", 12 wide, starts at 355 and "L10", 18 wide, at 349.
            // Captions all start at 42.
            const double x = label == figures ? 302.0 + 65.0 - 6.0 * drawn[k].text.size() : 42.0;
            EXPECT_EQ(drawn[k].at.x(), x);
        }
    }
}

TEST_F(PaycheckPrint, LayoutWindowPrintsEveryLineWhereThePrintQueueDoes)
{
    // Mended fault: the layout window's own File > Print drew every line at
    // top + k * line height, uncut and with no line limit, so its paycheck
    // came out unlike the queue's.
    PayCheck& window = PayCheck::instance();
    // Closed however the test ends, or the application's end would wait on it.
    const std::unique_ptr<PayCheck, void (*)(PayCheck*)> closing(&window,
                                                                 [](PayCheck* w) { w->close(); });
    window.hide();
    // Prints one paycheck twice, first from the layout window and then through printPaycheck with
    // the window's own texts and places, and compares the two pages word by word.
    std::array<QString, kStubLabels> stub;
    stub[0] = QStringLiteral("Acme Ltd");
    stub[4] = numberedLines(11);                   // Earnings captions
    // The other letter keeps the figure lines apart from the captions when the words are looked
    // up.
    stub[7] = numberedLines(11).replace('L', 'C'); // CurrentE: 10 lines
    window.setPaycheckTexts(QStringLiteral("6/30/25"), QStringLiteral("Dana Fox"),
                            QStringLiteral("1234.56"), stub);
    // Both columns get the same top, away from their design places, so the comparison also covers
    // labels that have been moved.
    window.stubLabel(4)->move(40, 100);
    window.stubLabel(7)->move(300, 100);

    test::PdfPrinting printing;
    window._FilePrint_Action(); // File > Print
    ASSERT_FALSE(printing.lastPdf().isEmpty());
    // Read before the second print, because lastPdf then means the newer file.
    const std::vector<Word> fromWindow = pdfWords(printing.lastPdf());

    PaycheckTexts texts;
    std::array<QPoint, kPaycheckFaceLabels> faceAt;
    std::array<QPoint, 2 * kPaycheckStubLabels> stubAt;
    for (int k = 0; k < kPaycheckFaceLabels; ++k) {
        const QLabel* label = window.face(static_cast<FaceText>(k));
        // The labels separate lines with a newline, while the printing code takes carriage
        // returns, as in numberedLines.
        texts[k] = label->text().replace(QLatin1Char('\n'), QLatin1Char('\r'));
        faceAt[k] = label->pos();
    }
    for (int field = 0; field < 2 * kPaycheckStubLabels; ++field) {
        // The texts are one array with the face labels first and both stubs after them; the places
        // are kept in two arrays, so only the text index is shifted.
        texts[kPaycheckFaceLabels + field] =
            window.stubLabel(field)->text().replace(QLatin1Char('\n'), QLatin1Char('\r'));
        stubAt[field] = window.stubLabel(field)->pos();
    }
    // The text sizes are passed explicitly; other sizes would change the word boxes and the line
    // steps.
    ASSERT_TRUE(printPaycheck(texts, paycheckPlacesAt(faceAt, stubAt), QString(), nullptr,
                              kPaycheckFaceTextSize, kPaycheckStubTextSize));
    const std::vector<Word> fromQueue = pdfWords(printing.lastPdf());

    // One in each stub: the captions have no line limit, so the eleventh line must appear.
    ASSERT_EQ(wordsNamed(fromQueue, QStringLiteral("L11")).size(), 2u);
    EXPECT_TRUE(wordsNamed(fromQueue, QStringLiteral("C11")).empty()) << "ten lines only";
    // The loop below pairs words by index, so both pages must have the same number of them.
    ASSERT_EQ(fromWindow.size(), fromQueue.size());
    for (size_t k = 0; k < fromQueue.size(); ++k) {
        SCOPED_TRACE(fromQueue[k].text.toStdString());
        EXPECT_EQ(fromWindow[k].text, fromQueue[k].text);
        EXPECT_NEAR(fromWindow[k].xMin, fromQueue[k].xMin, 0.01);
        EXPECT_NEAR(fromWindow[k].yMin, fromQueue[k].yMin, 0.01);
    }
    // The eleventh caption line stands ten line steps below the first, each
    // cut to a whole point, so the distance is a whole number of points.
    const std::vector<Word> first = wordsNamed(fromQueue, QStringLiteral("L1"));
    const std::vector<Word> last = wordsNamed(fromQueue, QStringLiteral("L11"));
    ASSERT_FALSE(first.empty());
    const double step = last.front().yMin - first.front().yMin;
    // Ten steps must come to more than 100 points, which fails if the lines are drawn on top of
    // each other.
    EXPECT_GT(step, 100.0);
    // Uncut steps would normally add up to a fraction, which this comparison with the rounded
    // value would show.
    EXPECT_NEAR(step, std::round(step), 0.01);
}

} // namespace
