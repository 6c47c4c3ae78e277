// The PayCheck Template window offscreen: loading and storing both layout
// records, dragging the check face and the stubs, a dropped picture, and
// printing a paycheck.
#include "payroll/PayCheck.h"

#include "app/App.h"
#include "ledger/LedgerWindow.h"
#include "payroll/PaycheckTexts.h"
#include "support/AccessibleTree.h"
#include "support/PdfPrinting.h"
#include "support/TestSupport.h"
#include "support/WindowFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace vostan;

namespace {

// Thirty "x,y" fields joined by semicolons: indices 0 to 14 place the first stub's labels, 15 to
// 29 the same labels on the second stub. The tests rely on this order, for example 0 is Employer,
// 12 to 14 are NetPay, CurrentNet and YTDNet, and 27 to 29 are their counterparts on the second
// stub.
const QString kStubDesign = QStringLiteral(
    "20,280;411,280;20,316;411,316;20,337;75,337;145,337;190,337;260,337;360,337;446,337;"
    "521,337;360,429;446,429;521,429;19,527;410,527;19,563;410,563;19,584;74,584;144,584;"
    "189,584;259,584;360,584;445,584;520,584;360,676;445,676;520,676");

// Gives the tests a ledger with two empty layout records. A test writes the records it needs
// before its first call of PayCheck::instance(), since the window takes its places from them on
// opening; close() writes them back, so the stored result is read after it.
class PayCheckWindow : public test::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        m_ledger = m_window;
        // Starts from an unchanged ledger, so that a later ContentsChanged() tells whether opening
        // and closing the window altered a record.
        m_ledger->setContentsChanged(false);
        m_ledger->data().checkLayout.clear();
        m_ledger->data().paycheckLayout.clear();
    }
    // Returns a reference into the ledger's data, so a test can both set the record and read what
    // close() stored. The first field is the picture's path, followed by the places of date,
    // payee, amount and amount in words, then seven more fields.
    QString& checkLayout() { return m_ledger->data().checkLayout; }
    QString& paycheckLayout() { return m_ledger->data().paycheckLayout; }

    // Plays a whole drag on a label: press, one move with the left button held, release. The
    // offset "by" is in pixels from the press point, so a freely moving label at 100,113 dragged
    // by 30,-10 ends at 130,103.
    static void drag(QWidget* label, QPoint by)
    {
        const QPoint press(5, 5);
        QTest::mousePress(label, Qt::LeftButton, {}, press);
        // Built by hand so that the event states the left button as held during the move. The
        // position is relative to the label where it stood at the press, and the global one is
        // worked out before the label moves.
        QMouseEvent move(QEvent::MouseMove, QPointF(press + by),
                         label->mapToGlobal(QPointF(press + by)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(label, &move);
        // The release is again given at the press point, in the label's own coordinates: a label
        // that followed the pointer has that point under it once more.
        QTest::mouseRelease(label, Qt::LeftButton, {}, press);
    }

    LedgerWindow* m_ledger = nullptr;
};

TEST_F(PayCheckWindow, NewLedgerShowsTheDesignAndStoresItAtClose)
{
    PayCheck& window = PayCheck::instance();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("PayCheck Template"));
    // The page, below the application's menus; the window no larger.
    EXPECT_EQ(window.Canvas1()->size(), QSize(612, 792));
    const QMenuBar* bar = window.findChild<QMenuBar*>(QStringLiteral("MenuBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_LE(window.height(), 792 + bar->sizeHint().height());
    EXPECT_LE(window.width(), 612);
    EXPECT_EQ(window.theDate()->pos(), QPoint(100, 70));
    EXPECT_EQ(window.spelledout()->pos(), QPoint(100, 157));
    // Last field of the design record, index 29, so the second stub is read to its end.
    EXPECT_EQ(window.control(QStringLiteral("YTDNet1"))->pos(), QPoint(520, 676));
    EXPECT_EQ(window.control(QStringLiteral("Hrs1"))->height(), 132);
    EXPECT_EQ(
        window.control(QStringLiteral("NetPay"))->text(),
        QStringLiteral("Taxable Pay:\nDeductions:\nPay Before EIC:\nAdvanced EIC:\nNet Pay:"));
    EXPECT_TRUE(window.Canvas1()->picture().isNull());
    window.close();
    // Closing writes the design out in full even though nothing was dragged; the records were
    // empty before, which is why the ledger counts as changed.
    EXPECT_EQ(paycheckLayout(), kStubDesign);
    EXPECT_EQ(checkLayout(), QStringLiteral(";100,70;100,113;480,113;100,157;;;;;;;"));
    EXPECT_TRUE(m_ledger->ContentsChanged());

    // Opening and closing again at once changes nothing.
    m_ledger->setContentsChanged(false);
    // The records now hold the design, so this window loads and stores the same texts and the flag
    // must stay false.
    PayCheck::instance().close();
    EXPECT_FALSE(m_ledger->ContentsChanged());
}

TEST_F(PayCheckWindow, StoredLayoutsAreAppliedAndTheCheckTemplatesFieldsKept)
{
    checkLayout() = QStringLiteral("/gone/stock.png;90,60;95,110;470,110;95,150;1,2;3,4;5,6;"
                                   "7,8;9,10;11,12;13,14");
    QStringList fields = kStubDesign.split(u';');
    // Moves the first stub's net-pay caption left of 360, which makes the window shift that row
    // when it shows it.
    fields[12] = QStringLiteral("300,429");
    paycheckLayout() = fields.join(u';');
    const QString storedCheck = checkLayout();
    const QString storedPaycheck = paycheckLayout();
    PayCheck& window = PayCheck::instance();
    EXPECT_EQ(window.payee()->pos(), QPoint(95, 110));
    // The picture cannot be loaded, yet its path is kept; otherwise closing would erase the
    // ledger's setting.
    EXPECT_EQ(window.graphicpath(), QStringLiteral("/gone/stock.png"));
    EXPECT_TRUE(window.Canvas1()->picture().isNull());
    // The stored 300,429 is shown at 360,420: x is set to 360 and y is reduced by 9. YTDNet goes
    // from 521,429 to 521,420 by the same shift.
    EXPECT_EQ(window.control(QStringLiteral("NetPay"))->pos(), QPoint(360, 420));
    EXPECT_EQ(window.control(QStringLiteral("YTDNet"))->pos(), QPoint(521, 420));
    window.close();
    // The seven trailing fields from "1,2" to "13,14" come back untouched, and the paycheck record
    // keeps 300,429 rather than the shifted place on show.
    EXPECT_EQ(checkLayout(), storedCheck);
    EXPECT_EQ(paycheckLayout(), storedPaycheck);
    EXPECT_FALSE(m_ledger->ContentsChanged());
}

// Fault mended: the print run read the layout records with a reader of its
// own that skipped the net-pay rule and put labels of missing fields
// elsewhere than the template, so the paper could differ from the template.
// For every layout the template's labels stand where the print puts them.
TEST_F(PayCheckWindow, TemplateAndPrintPlaceEveryLabelAlike)
{
    // Builds a paycheck record from the first "fields" places of the design, then overwrites the
    // listed indices. An index must be below "fields"; with 15 the second stub is missing
    // entirely.
    const auto stubRecord = [](std::initializer_list<std::pair<int, const char*>> changes,
                               int fields = 30) {
        QStringList record = kStubDesign.split(u';').mid(0, fields);
        for (const auto& [field, text] : changes)
            record[field] = QString::fromUtf8(text);
        return record.join(u';');
    };
    struct Case {
        const char* name;
        QString check;
        QString paycheck;
        std::vector<std::pair<const char*, QPoint>> expected;
    };
    // Missing or empty fields fall back to the design place, fractions are cut toward zero
    // ("7.9x,-8.7" gives 7,-8) and a lone "120" gives 120,0. In the net-pay case the second stub's
    // caption goes from 200,680 to 360,671, while CurrentNet1 goes from 445,676 to 446,667: each
    // label loses 9 from its own y.
    const std::vector<Case> cases = {
        {"empty records", {}, {}, {{"theDate", {100, 70}}, {"YTDNet1", {520, 676}}}},
        {"net-pay captions left of 360",
         {},
         stubRecord({{12, "300,429"}, {27, "200,680"}}),
         {{"NetPay", {360, 420}},
          {"CurrentNet", {446, 420}},
          {"YTDNet", {521, 420}},
          {"NetPay1", {360, 671}},
          {"CurrentNet1", {446, 667}},
          {"YTDNet1", {521, 667}},
          {"Deductions", {360, 337}}}},
        {"net-pay caption at 360 stays",
         {},
         stubRecord({{12, "360,430"}}),
         {{"NetPay", {360, 430}}, {"CurrentNet", {446, 429}}}},
        {"fifteen fields",
         {},
         stubRecord({{0, "25,290"}}, 15),
         {{"Employer", {25, 290}}, {"Employer1", {19, 527}}, {"NetPay1", {360, 676}}}},
        {"separators only",
         QStringLiteral(";;;;"),
         QStringLiteral(";;"),
         {{"theDate", {100, 70}}, {"Employer", {20, 280}}, {"NetPay", {360, 429}}}},
        {"fractions and a lone number",
         {},
         stubRecord({{0, "20.9,280.9"}, {1, "120"}}),
         {{"Employer", {20, 280}}, {"Dates", {120, 0}}}},
        {"check face moved, one field empty",
         QStringLiteral("/gone/check.png;50,60;;7.9x,-8.7;"),
         {},
         {{"theDate", {50, 60}},
          {"payee", {100, 113}},
          {"amount", {7, -8}},
          {"spelledout", {100, 157}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        checkLayout() = c.check;
        paycheckLayout() = c.paycheck;
        // Computed straight from the record texts, without the window, to give the print's places
        // for comparison.
        const PaycheckPlaces printed = paycheckPlaces(c.check, c.paycheck);
        PayCheck& window = PayCheck::instance();
        for (int label = 0; label < kPaycheckLabels; ++label) {
            const QString name = paycheckLabelName(label);
            QLabel* shown = window.control(name);
            ASSERT_NE(shown, nullptr) << name.toStdString();
            EXPECT_EQ(shown->pos(), printed[static_cast<size_t>(label)].at) << name.toStdString();
        }
        // Fixed places as well, because the comparison above would also pass if template and print
        // were wrong in the same way.
        for (const auto& [name, at] : c.expected)
            EXPECT_EQ(window.control(QString::fromUtf8(name))->pos(), at) << name;
        window.close();
        // No event loop runs between cases, so deletions posted by closing are delivered here,
        // before the next case asks for an instance and loads its own records.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(PayCheckWindow, DraggingTheFaceMovesFreelyAndStubsOnlyUpAndDown)
{
    PayCheck& window = PayCheck::instance();
    drag(window.payee(), QPoint(30, -10));
    EXPECT_EQ(window.payee()->pos(), QPoint(130, 103));
    EXPECT_EQ(window.facePosition(FaceText::Payee), QStringLiteral("130,103"));
    // A face text may leave the page: 100 - 110 gives x = -10, which is stored as it is.
    drag(window.theDate(), QPoint(-110, 0));
    EXPECT_EQ(window.facePosition(FaceText::Date), QStringLiteral("-10,70"));

    // The sideways 40 is ignored and the 20 down moves the whole first stub: Employer goes from y
    // 280 to 300 and YTDNet, index 14, from 429 to 449. The second stub stays.
    drag(window.control(QStringLiteral("Hrs")), QPoint(40, 20));
    EXPECT_EQ(window.control(QStringLiteral("Hrs"))->pos(), QPoint(75, 357));
    EXPECT_EQ(window.control(QStringLiteral("Employer"))->pos(), QPoint(20, 300));
    EXPECT_EQ(window.stubPosition(14), QStringLiteral("521,449"));
    EXPECT_EQ(window.control(QStringLiteral("Employer1"))->pos(), QPoint(19, 527));

    // Dragging a second-stub label moves that stub alone, so Employer1, index 15, goes from 527 to
    // 551.
    drag(window.control(QStringLiteral("NetPay1")), QPoint(0, 24));
    EXPECT_EQ(window.control(QStringLiteral("NetPay1"))->pos(), QPoint(360, 700));
    EXPECT_EQ(window.stubPosition(15), QStringLiteral("19,551"));
    window.close();
    EXPECT_TRUE(paycheckLayout().startsWith(QStringLiteral("20,300;411,300;20,336;")));
    EXPECT_TRUE(checkLayout().startsWith(QStringLiteral(";-10,70;130,103;")));
}

TEST_F(PayCheckWindow, DroppedPictureBecomesTheBackgroundAndIsStored)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("stock.png"));
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(path));
    PayCheck& window = PayCheck::instance();
    // A refused drop must leave the path empty, or closing would store a picture that was never
    // shown.
    EXPECT_FALSE(window.Canvas1_DropObject(folder.filePath(QStringLiteral("missing.png"))));
    EXPECT_TRUE(window.graphicpath().isEmpty());
    EXPECT_TRUE(window.Canvas1_DropObject(path));
    EXPECT_FALSE(window.Canvas1()->picture().isNull());
    window.close();
    EXPECT_TRUE(checkLayout().startsWith(path + QLatin1Char(';')));
}

// Mended: a background the ledger names that is a FIFO, or a drawing naming
// one, blocked the window's opening.
TEST_F(PayCheckWindow, ABackgroundThatIsNoRegularPictureIsNeitherShownNorTaken)
{
    const test::TempFolder folder;
    for (const QString& path : test::picturesThatBlock(folder)) {
        SCOPED_TRACE(path.toStdString());
        checkLayout() = path + QLatin1Char(';');
        PayCheck& window = PayCheck::instance();
        EXPECT_TRUE(window.Canvas1()->picture().isNull());
        EXPECT_EQ(window.graphicpath(), path);
        window.close();
        // Without this the next window would load the path from the record, and the empty path
        // expected below would not show that the drop was refused.
        checkLayout().clear();
        EXPECT_FALSE(PayCheck::instance().Canvas1_DropObject(path));
        EXPECT_TRUE(PayCheck::instance().graphicpath().isEmpty());
        PayCheck::instance().close();
    }
}

TEST_F(PayCheckWindow, PrintsThePaycheckTextsAndBothStubs)
{
    test::PdfPrinting printing;
    PayCheck& window = PayCheck::instance();
    window.hide();
    // Indexed like the first stub's fields: 0 Employer, 2 Employee, 14 YTDNet. One array fills
    // both stubs, hence the counts of two on the printed page. Index 12 stays empty, yet the "Net
    // Pay:" captions are still printed.
    std::array<QString, kStubLabels> stub;
    stub[0] = QStringLiteral("Acme Ltd\r12-3456789");
    stub[2] = QStringLiteral("Dana Fox");
    stub[14] = QStringLiteral("4321.00");
    window.setPaycheckTexts(QStringLiteral("6/30/25"), QStringLiteral("Dana Fox"),
                            QStringLiteral("1234.56"), stub);
    EXPECT_EQ(window.spelledout()->text(),
              QStringLiteral("One thousand two hundred thirty four and 56/100"));
    EXPECT_EQ(window.control(QStringLiteral("Employee1"))->text(), QStringLiteral("Dana Fox"));
    EXPECT_EQ(window.control(QStringLiteral("NetPay1"))->text(),
              window.control(QStringLiteral("NetPay"))->text());
    ASSERT_TRUE(window.printCheck());
    const QString page = test::pdfText(printing.lastPdf());
    EXPECT_TRUE(page.contains(QStringLiteral("One thousand two hundred thirty four and 56/100")));
    EXPECT_EQ(page.count(QStringLiteral("Acme Ltd")), 2);
    EXPECT_EQ(page.count(QStringLiteral("4321.00")), 2);
    EXPECT_EQ(page.count(QStringLiteral("Net Pay:")), 2);

    // A cancelled print must be reported as false, so that a caller can tell it from a printed
    // check.
    printing.setCancelled(true);
    EXPECT_FALSE(window.printCheck());
}

TEST_F(PayCheckWindow, AmountInWordsIsTheChecksOwn)
{
    // Cents are rounded to two places, with a half going up: 5.125 gives 13/100.
    PayCheck& window = PayCheck::instance();
    // Zero places leave no doubled blanks and zero dollars read "Zero".
    const std::pair<const char*, const char*> cases[] = {
        {"1234.56", "One thousand two hundred thirty four and 56/100"},
        {"2019.10", "Two thousand nineteen and 10/100"},
        {"1015.00", "One thousand fifteen and 00/100"},
        {"7.05", "Seven and 05/100"},
        {"20.00", "Twenty and 00/100"},
        {"105.50", "One hundred five and 50/100"},
        {"1000.00", "One thousand and 00/100"},
        {"0.45", "Zero and 45/100"},
        {"5.125", "Five and 13/100"},
    };
    for (const auto& [amount, words] : cases)
        EXPECT_EQ(window.spellitout(QString::fromLatin1(amount)), QString::fromLatin1(words))
            << amount;
    // The digit helpers answer with an empty text for a value they have no word for, so "Zero" for
    // an amount below one dollar has to come from spellitout itself.
    EXPECT_EQ(window.ones(QStringLiteral("0")), QString());
    EXPECT_EQ(window.tens(QStringLiteral("1")), QStringLiteral("ten"));
    EXPECT_EQ(window.teens(QStringLiteral("20")), QString());
}

} // namespace

// Mended fault: the paycheck's texts read as "EmpSSN", "YTDE1" and the like;
// a screen reader now hears what each text is and on which stub.
TEST_F(PayCheckWindow, ScreenReaderHearsWhatEachTextIs)
{
    PayCheck& window = PayCheck::instance();
    window.show();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window.control(QStringLiteral("YTDE1")))
                  ->text(QAccessible::Name),
              QStringLiteral("Year-to-date earnings, second stub"));
    // The amount in words stands on the check face, so its name carries no stub, unlike the label
    // above.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window.spelledout())->text(QAccessible::Name),
              QStringLiteral("Amount in words"));
    const QStringList faults = test::accessibilityFaults(&window);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    window.close();
}
