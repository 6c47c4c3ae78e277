// The Check Template window offscreen: loading and storing the ledger's
// check layout, dragging the texts, the amount drop and File > Print.
#include "payables/CheckTemplate.h"

#include "app/App.h"
#include "ledger/LedgerWindow.h"
#include "support/AccessibleTree.h"
#include "support/PdfPrinting.h"
#include "support/TestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace vostan;

namespace {

// The empty picture path in front lets a test put a path before this string and get a complete
// record.
const QString kDesignRecord = QStringLiteral(
    ";100,70;100,113;480,113;100,158;100,362;166,362;480,362;100,416;100,620;207,620;100,196");

class CheckTemplateWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_app = std::make_unique<App>();
        m_ledger = &LedgerWindow::instance();
        m_ledger->setContentsChanged(false);
    }
    void TearDown() override
    {
        // Closing the template may write to the ledger's layout and mark it changed, so it comes
        // before the flag is cleared and the ledger closed.
        if (CheckTemplate* window = CheckTemplate::current())
            window->close();
        if (LedgerWindow* window = LedgerWindow::current()) {
            window->setContentsChanged(false);
            window->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_app.reset();
    }
    // A reference to the ledger's own string. The window reads it when it opens and writes it when
    // it closes, so a test sets it before the first instance() call and checks it after close().
    QString& layout() { return m_ledger->data().checkLayout; }

    // Drags a label by its middle through steps of (dx, dy).
    static void drag(QWidget* label, QPoint by)
    {
        // The press is near the label's top-left corner, which keeps it inside even a small label.
        const QPoint press(5, 5);
        QTest::mousePress(label, Qt::LeftButton, {}, press);
        // The event is built by hand to state that the left button is held. As in any Qt move
        // event, the button that caused it is none and the held one is given separately.
        QMouseEvent move(QEvent::MouseMove, QPointF(press + by),
                         label->mapToGlobal(QPointF(press + by)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(label, &move);
        // The position is local to the label. Once the label has followed the pointer, the grabbed
        // point is again at the press position.
        QTest::mouseRelease(label, Qt::LeftButton, {}, press);
    }

    std::unique_ptr<App> m_app;
    LedgerWindow* m_ledger = nullptr;
};

TEST_F(CheckTemplateWindow, LedgerWithoutLayoutGetsTheDesignLayoutAtClose)
{
    layout().clear();
    CheckTemplate& window = CheckTemplate::instance();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Check Template"));
    EXPECT_EQ(window.theDate()->pos(), QPoint(100, 70));
    EXPECT_EQ(window.Advice()->pos(), QPoint(207, 620));
    EXPECT_EQ(window.theDate()->text(), QStringLiteral("12/30/09"));
    window.close();
    // An empty record differs from the design record, so closing stores the latter and marks the
    // ledger changed, although nothing was moved.
    EXPECT_EQ(layout(), kDesignRecord);
    EXPECT_TRUE(m_ledger->ContentsChanged());
}

TEST_F(CheckTemplateWindow, UnchangedStoredLayoutLeavesTheLedgerAlone)
{
    // The record mixes a picture that doesn't exist, a fractional place and a negative one. None
    // of them may be tidied up by opening and closing the window.
    layout() = QStringLiteral("/gone/stock.png;12.9,30;100,113;480,113;100,158;-15,40;166,362;"
                              "480,362;100,416;100,620;207,620;100,196");
    const QString stored = layout();
    CheckTemplate& window = CheckTemplate::instance();
    EXPECT_EQ(window.theDate()->pos(), QPoint(12, 30));
    EXPECT_EQ(window.Acct()->pos(), QPoint(-15, 40));
    // The missing picture leaves the canvas blank, but its path stays in the record.
    EXPECT_TRUE(window.Canvas1()->picture().isNull());
    window.close();
    EXPECT_EQ(layout(), stored);
    EXPECT_FALSE(m_ledger->ContentsChanged());
}

// Mended: a check-face place left empty in the record put its label at the
// paper's corner, on the template and so on every check printed from it.
// It keeps its design place, as the paycheck template's labels do, and the
// record goes back as it was.
TEST_F(CheckTemplateWindow, AnEmptyCheckFacePlaceKeepsItsLabelAtTheDesignPlace)
{
    // The date, amount and words are left empty while the payee has a place, so filled and empty
    // fields alternate on the check face.
    layout() = QStringLiteral("pic;;30,40;;;100,362;166,362;480,362;100,416;100,620;"
                              "207,620;100,196");
    const QString stored = layout();
    CheckTemplate& window = CheckTemplate::instance();
    EXPECT_EQ(window.theDate()->pos(), QPoint(100, 70));
    EXPECT_EQ(window.payee()->pos(), QPoint(30, 40));
    EXPECT_EQ(window.amount()->pos(), QPoint(480, 113));
    EXPECT_EQ(window.spelledout()->pos(), QPoint(100, 158));
    // The label stands at 100,70, yet its stored text is still empty. That difference is what lets
    // the record go back unchanged.
    EXPECT_EQ(window.positionText(CheckText::Date), QString());
    window.close();
    EXPECT_EQ(layout(), stored);
    EXPECT_FALSE(m_ledger->ContentsChanged());
}

TEST_F(CheckTemplateWindow, DraggingMovesLinkedTextsAndStoresTheirPlaces)
{
    layout().clear();
    CheckTemplate& window = CheckTemplate::instance();

    // The account moves from 100,362 to 110,382 and takes two texts with it. The title is set 60
    // to its right, at 170 and not at 166 + 10, and the check amount keeps its x of 480 and takes
    // the new y.
    drag(window.Acct(), QPoint(10, 20));
    EXPECT_EQ(window.Acct()->pos(), QPoint(110, 382));
    EXPECT_EQ(window.AcctTitle()->pos(), QPoint(170, 382));
    EXPECT_EQ(window.CheckAmt()->pos(), QPoint(480, 382));
    EXPECT_EQ(window.positionText(CheckText::AccountTitle), QStringLiteral("170,382"));
    EXPECT_EQ(window.positionText(CheckText::CheckAmount), QStringLiteral("480,382"));

    // A drag of no distance still lines up the partner. The captions go 112 to the left of the
    // advice, 207 to 95; dragging the captions then puts the advice 107 to their right, at 202.
    // The two distances differ, so the order of these drags matters.
    drag(window.Advice(), QPoint(0, 0));
    EXPECT_EQ(window.Label()->pos(), QPoint(95, 620));
    drag(window.Label(), QPoint(0, 0));
    EXPECT_EQ(window.Advice()->pos(), QPoint(202, 620));

    // From 100,70 this ends at -30,65. A place beyond the paper's edge is kept as it is and not
    // pulled back.
    drag(window.theDate(), QPoint(-130, -5));
    EXPECT_EQ(window.positionText(CheckText::Date), QStringLiteral("-30,65"));
    window.close();
    EXPECT_EQ(layout(), QStringLiteral(";-30,65;100,113;480,113;100,158;110,382;170,382;"
                                       "480,382;100,416;95,620;202,620;100,196"));
}

TEST_F(CheckTemplateWindow, PictureDropIsShownAndKeptByPath)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("stock.png"));
    QImage stock(612, 300, QImage::Format_RGB32);
    stock.fill(Qt::green);
    ASSERT_TRUE(stock.save(path));
    // A real picture is saved under this name, so its refusal can be due only to the semicolon,
    // which would break up the record.
    const QString refused = folder.filePath(QStringLiteral("a;b.png"));
    ASSERT_TRUE(stock.save(refused));

    layout().clear();
    CheckTemplate& window = CheckTemplate::instance();
    // Neither refused drop may leave its path behind, or the close would store it.
    EXPECT_FALSE(window.Canvas1_DropObject(folder.filePath(QStringLiteral("missing.png"))));
    EXPECT_FALSE(window.Canvas1_DropObject(refused));
    EXPECT_TRUE(window.graphicpath().isEmpty());
    EXPECT_TRUE(window.Canvas1_DropObject(path));
    EXPECT_FALSE(window.Canvas1()->picture().isNull());
    window.close();
    EXPECT_EQ(layout(), path + kDesignRecord);

    // Opened again, the picture comes back from the stored path.
    EXPECT_FALSE(CheckTemplate::instance().Canvas1()->picture().isNull());
}

// Mended: a background the ledger names that is a FIFO, or a drawing naming
// one, blocked the window's opening.
TEST_F(CheckTemplateWindow, ABackgroundThatIsNoRegularPictureIsNeitherShownNorTaken)
{
    const test::TempFolder folder;
    // Each path is tried in both ways it can arrive, first as the stored background and then as a
    // drop.
    for (const QString& path : test::picturesThatBlock(folder)) {
        SCOPED_TRACE(path.toStdString());
        layout() = path + kDesignRecord;
        CheckTemplate& window = CheckTemplate::instance();
        EXPECT_TRUE(window.Canvas1()->picture().isNull());
        EXPECT_EQ(window.graphicpath(), path) << "kept for when the file is a picture again";
        window.close();
        // Cleared after the close and before the next instance(), so the reopened window starts
        // without a path and an empty one below shows that the drop was refused.
        layout().clear();
        EXPECT_FALSE(CheckTemplate::instance().Canvas1_DropObject(path));
        EXPECT_TRUE(CheckTemplate::instance().graphicpath().isEmpty());
        // Closed at the end of the round so that the next path is read by a newly opened window.
        CheckTemplate::instance().close();
    }
}

TEST_F(CheckTemplateWindow, FilePrintPrintsTheLabelsAsTheyStand)
{
    test::PdfPrinting printing;
    layout().clear();
    CheckTemplate& window = CheckTemplate::instance();
    // Dropping an amount also spells it out, so one call changes both labels before the print.
    window.amount_DropObject(QStringLiteral("1234.56"));
    EXPECT_EQ(window.spelledout()->text(),
              QStringLiteral("One thousand two hundred thirty four and 56/100"));
    EXPECT_TRUE(window._FilePrint_Action());
    const QString page = test::pdfText(printing.lastPdf());
    // This is the sample text of the payee label, which shows that the print uses the labels as
    // they stand and no bank row.
    EXPECT_TRUE(page.contains(QStringLiteral("Payee Description")));
    EXPECT_TRUE(page.contains(QStringLiteral("One thousand two hundred thirty four and 56/100")));
    EXPECT_TRUE(page.contains(QStringLiteral("Memo/Job:")));
    EXPECT_TRUE(page.contains(QStringLiteral("reference number")));
    // Printing from the window's own menu leaves it open, unlike printing a queued check, which
    // closes the template afterwards.
    EXPECT_TRUE(window.isVisible());
}

} // namespace

// Mended fault: the check's texts read as "theDate", "CheckAmt" and the
// like; a screen reader now hears what each text is, and the sample it shows.
TEST_F(CheckTemplateWindow, ScreenReaderHearsWhatEachTextIs)
{
    // The name tells what the text is for, while the value is the sample on show. Keeping them
    // apart lets the name stay the same when the text changes.
    CheckTemplate& window = CheckTemplate::instance();
    window.show();
    QAccessibleInterface* date = QAccessible::queryAccessibleInterface(window.theDate());
    EXPECT_EQ(date->text(QAccessible::Name), QStringLiteral("Date"));
    EXPECT_EQ(date->text(QAccessible::Value), QStringLiteral("12/30/09"));
    // Looks through the whole window, beyond the one label checked above. The faults found are
    // joined into the failure message, one to a line.
    const QStringList faults = test::accessibilityFaults(&window);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    window.close();
}
