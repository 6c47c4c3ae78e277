// The monthly budget report driven from the main window offscreen: the
// month dialog, the window the report fills, the budget edit in place, the
// write-back into the chart by File > Save or the close prompt, printing
// and export.
#include "StatementFixture.h"
#include "accounts/Chart.h"
#include "app/App.h"
#include "app/Menu.h"
#include "books/ChartModel.h"
#include "core/Numbers.h"
#include "dialogs/SaveChanges.h"
#include "ledger/LedgerWindow.h"
#include "ledger/UpDownArrows.h"
#include "reports/BudgetDialog.h"
#include "reports/Monthly.h"
#include "reports/ReportTable.h"
#include "support/BooksDoor.h"
#include "support/DialogResponder.h"
#include "support/PdfPrinting.h"
#include "support/QtPrinters.h"
#include "support/TestSupport.h"
#include "support/TypedAmountCases.h"
#include "support/WindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace vostan {
namespace {

using test::DialogResponder;
using test::post;
using K = JournalKind;

// Answers the month dialog: the month's index (0 = January) and the button.
DialogResponder::Answer chooseMonth(int month, const QString& button = QStringLiteral("Report"),
                                    QString* title = nullptr)
{
    // The answer runs later, when the dialog is up, so it captures copies; the title's string
    // itself must live until then. The cast is unchecked, so this answer fits only where the month
    // dialog is the next to open.
    return DialogResponder::act(
        [=](QDialog& d) {
            auto& dialog = static_cast<BudgetDialog&>(d);
            if (title)
                *title = dialog.windowTitle();
            // The month is set before the button is pressed, because the click ends the dialog
            // with whatever month it has then.
            dialog.PopupMenu2()->setCurrentIndex(month);
            (button == u"Report" ? dialog.Report() : dialog.Cancel())->click();
            return 0;
        },
        "month " + QString::number(month));
}

// Every test starts with a chart of three accounts and cash rows for two of them, all in the
// current month. The report then has fixed rows: 1 is Sales, 2 its subtotal and 4 is Rent. Tests
// address cells by these numbers, so another account or section here would shift them.
class MonthlyBudgetWindow : public test::WindowFixture {
protected:
    // The expected amounts all carry this symbol, so it is fixed here and not left to the default
    // preferences.
    void appStarted(App& app) override { app.preferences().currencySynbol = QStringLiteral("$ "); }

    void SetUp() override
    {
        // The base class comes first, since the main window it provides is used straight after.
        WindowFixture::SetUp();
        // The report shows only the part before the tab, "Corner Books".
        m_window->entityData() = QStringLiteral("Corner Books\t1 Main St");
        // Supplies has a budget but gets no ledger rows, so it never reaches the report. Its third
        // decimal would be lost if a save rewrote it, which shows whether it was left alone.
        Chart::instance().accounts().resetRows(test::booksKey(),
                                               {{"401", "Sales", false, "12000"},
                                                {"610", "Rent", false, "2400"},
                                                {"620", "Supplies", false, "1000.456"}});
        // The month this test reports: today's month of this year.
        m_today = QDate::currentDate();
        // The tenth exists in every month, so the date is valid whenever the tests run.
        const QString date = QStringLiteral("%1/10/%2").arg(m_today.month()).arg(m_today.year());
        // Sales net to 900 - 50 = 850 and rent to 260 - 10 = 250, which leaves a net income of
        // 600.
        post(ledger(), K::Cash, {date, "Sales", "D1", "401", "", "900", "Bank", "Sales"});
        post(ledger(), K::Cash, {date, "Sales", "D1", "401", "50", "", "Bank", "Sales"});
        post(ledger(), K::Cash, {date, "Rent", "101", "610", "260", "", "Bank", "Rent"});
        post(ledger(), K::Cash, {date, "Rent", "101", "610", "", "10", "Bank", "Rent"});
    }
    void TearDown() override
    {
        // A test may leave an edited report open. The flag is cleared so that no unsaved edit
        // remains, and the report goes before the base class takes down what it was opened from.
        if (Monthly* monthly = Monthly::current()) {
            monthly->ContentsChanged = false;
            delete monthly;
        }
        WindowFixture::TearDown();
    }

    LedgerData& ledger() { return m_window->data(); }
    // QDate counts months from 1 and the popup from 0, so January is 1 - 1 = 0.
    int thisMonth() const { return m_today.month() - 1; }

    // The answer must be queued before the menu handler runs, since the dialog opens and is
    // answered inside that call. The reference returned is good only until the window is closed or
    // deleted.
    Monthly& runReport()
    {
        DialogResponder responder{chooseMonth(thisMonth())};
        m_window->runMenuHandler(QStringLiteral("ReportMonthlyBudget"));
        // An ASSERT cannot be used in a function that returns a value.
        EXPECT_NE(Monthly::current(), nullptr);
        return *Monthly::current();
    }

    // Types a text into a cell the way the list's editor hands it over.
    static void type(Monthly& window, int row, int column, const QString& text)
    {
        ReportTableModel& model = window.Report()->model();
        // A cell the user could not edit must not be written through the model either. The ASSERT
        // leaves only this helper, so the calling test goes on to its own checks.
        ASSERT_TRUE(model.flags(model.index(row, column)) & Qt::ItemIsEditable);
        model.setData(model.index(row, column), text, Qt::EditRole);
    }

    QDate m_today;
};

TEST_F(MonthlyBudgetWindow, ReportMenuAsksForTheMonthAndFillsTheWindow)
{
    QString dialogTitle;
    // The title is read while the dialog is open and is filled in by the time the handler returns.
    DialogResponder responder{chooseMonth(thisMonth(), "Report", &dialogTitle)};
    ASSERT_TRUE(m_window->runMenuHandler("ReportMonthlyBudget"));
    EXPECT_EQ(dialogTitle, "Monthly Budget");
    EXPECT_FALSE(BudgetDialog::isOpen());
    Monthly* window = Monthly::current();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Monthly Budget");
    EXPECT_EQ(window->theReport, "Month's Budget");
    EXPECT_EQ(window->EntityField()->text(), "Corner Books");
    // The C locale gives the English month name on any machine.
    const QString month = QLocale::c().standaloneMonthName(m_today.month(), QLocale::LongFormat);
    EXPECT_EQ(window->ReportName()->text(),
              QStringLiteral("Month's Budget:  %1 %2").arg(month).arg(m_today.year()));
    // Each section is opened by a blank line and closed by its subtotal. A QStringList(6) holds
    // six null strings, which compare equal to empty ones. Rent is over its budget of 2400 / 12 =
    // 200 by 50, shown as a positive difference just as a surplus of sales would be.
    const ReportRows expected = {
        QStringList(6),
        {"401", "Sales", "$ 12,000.00", "$ 1,000.00", "$ 850.00", "$ (150.00)"},
        {"", "Net Revenue", "", "", "$ 850.00", ""},
        QStringList(6),
        {"610", "Rent", "$ 2,400.00", "$ 200.00", "$ 250.00", "$ 50.00"},
        {"", "Total Expenses", "", "", "$ 250.00", ""},
        QStringList(6),
        {"", "Net Income", "", "", "$ 600.00", ""},
    };
    EXPECT_EQ(window->Report()->model().rows(), expected);
}

TEST_F(MonthlyBudgetWindow, CancelOrAnEmptyLedgerMakeNoReport)
{
    {
        // March is set before Cancel is pressed, so a chosen month alone does not start a report.
        DialogResponder responder{chooseMonth(2, "Cancel")};
        m_window->runMenuHandler(QStringLiteral("ReportMonthlyBudget"));
        EXPECT_EQ(Monthly::current(), nullptr);
        EXPECT_FALSE(BudgetDialog::isOpen());
    }
    for (JournalKind kind : kJournalKinds)
        ledger().journal(kind).clear(test::booksKey());
    DialogResponder responder{DialogResponder::pressButton("OK")};
    m_window->runMenuHandler(QStringLiteral("ReportMonthlyBudget"));
    // A single request means that the message came instead of the month dialog, not after it.
    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_EQ(responder.last().objectName, "FindMessage");
    EXPECT_EQ(Monthly::current(), nullptr);
}

TEST_F(MonthlyBudgetWindow, DialogStartsAtJanuaryAndReportsTheMonthsName)
{
    BudgetDialog& dialog = BudgetDialog::instance();
    // The starting text must be there already, because a combo box sends no change signal when its
    // index is set to the one it has.
    EXPECT_EQ(dialog.TimePeriod, "January");
    EXPECT_TRUE(dialog.ButtonPressed.isEmpty());
    EXPECT_EQ(dialog.StaticText1()->buddy(), dialog.PopupMenu2());
    dialog.PopupMenu2()->setCurrentIndex(2);
    EXPECT_EQ(dialog.TimePeriod, "March");
    // Going back to January from March is a real change of index, so this checks the signal's path
    // and not the starting value.
    dialog.PopupMenu2()->setCurrentIndex(0);
    EXPECT_EQ(dialog.TimePeriod, "January");
    dialog.show();
    // Escape has to leave the same mark as the Cancel button, since whoever opened the dialog
    // reads ButtonPressed.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.ButtonPressed, "Cancel");
    EXPECT_FALSE(dialog.isVisible());
    dialog.close();
}

// Mended fault: the report year came from today's date alone and the dialog
// offered none, so a ledger of last year's rows showed a net income of
// $0.00 for every month.  The dialog offers the year of the ledger's latest
// row, its arrows choose any other, and a month without rows says so.
TEST_F(MonthlyBudgetWindow, ReportsTheLatestRowsYearOrTheYearChosenAndSaysWhenAMonthIsEmpty)
{
    // The fixture's rows are of this year and would make it the latest one, hiding the case tested
    // here.
    for (JournalKind kind : kJournalKinds)
        ledger().journal(kind).clear(test::booksKey());
    // The rows lie one and two years back, so neither year can be mistaken for today's.
    const int last = m_today.year() - 1;
    post(ledger(), K::Cash,
         {QStringLiteral("3/10/%1").arg(last), "Sales", "D1", "401", "", "900", "Bank", "Sales"});
    post(
        ledger(), K::Cash,
        {QStringLiteral("11/2/%1").arg(last - 1), "Rent", "101", "610", "260", "", "Bank", "Rent"});
    // Zero means that no year was chosen yet; only then does the ledger's latest row decide which
    // one is offered.
    ASSERT_EQ(m_window->selectedYear(), 0);

    // month: 0 = January; step: the arrow pressed from the keyboard first.
    const auto answer = [](int month, int step, QString* shownYear) {
        // The year is read before an arrow is pressed, so shownYear is the one offered and not the
        // one the report is run for.
        return DialogResponder::act(
            [=](QDialog& d) {
                auto& dialog = static_cast<BudgetDialog&>(d);
                *shownYear = dialog.ReportYear()->text();
                if (step != 0) {
                    // The two arrows are brought to one common pointer type, which the conditional
                    // expression needs.
                    QWidget* arrow = step > 0
                                         ? static_cast<QWidget*>(dialog.UpDownArrows1()->upButton())
                                         : dialog.UpDownArrows1()->downButton();
                    arrow->setFocus();
                    QTest::keyClick(arrow, Qt::Key_Space);
                }
                dialog.PopupMenu2()->setCurrentIndex(month);
                // With VOSTAN_SHOTS set, the dialog's picture is saved into that folder; without
                // it nothing is written.
                if (!qEnvironmentVariableIsEmpty("VOSTAN_SHOTS"))
                    dialog.grab().save(qEnvironmentVariable("VOSTAN_SHOTS") +
                                       "/monthly-budget-dialog.png");
                dialog.Report()->click();
                return 0;
            },
            "month " + QString::number(month));
    };

    QString shown;
    {
        DialogResponder responder{answer(2, 0, &shown)};
        m_window->runMenuHandler(QStringLiteral("ReportMonthlyBudget"));
    }
    EXPECT_EQ(shown, QString::number(last));
    ASSERT_NE(Monthly::current(), nullptr);
    EXPECT_EQ(Monthly::current()->ReportName()->text(),
              QStringLiteral("Month's Budget:  March %1").arg(last));
    // The rent row is of another year and must not lower the 900.
    EXPECT_EQ(Monthly::current()->Report()->model().rows().last(),
              (QStringList{"", "Net Income", "", "", "$ 900.00", ""}));

    // One year back with the arrow, and November: the year is the main
    // window's report year from then on, as in the other report dialogs.
    {
        DialogResponder responder{answer(10, -1, &shown)};
        m_window->runMenuHandler(QStringLiteral("ReportMonthlyBudget"));
    }
    // The dialog still opened with the latest row's year; the arrow then took one off it, which is
    // the year the main window keeps.
    EXPECT_EQ(shown, QString::number(last));
    EXPECT_EQ(m_window->selectedYear(), last - 1);
    EXPECT_EQ(Monthly::current()->ReportName()->text(),
              QStringLiteral("Month's Budget:  November %1").arg(last - 1));
    // November has the rent alone, so net income is 0 - 260.
    EXPECT_EQ(Monthly::current()->Report()->model().rows().last()[4], "$ (260.00)");

    // A month without rows: a message, and no report window.
    Monthly::current()->ContentsChanged = false;
    // The old report has to be gone first, or the check for no window at the end would find this
    // one.
    delete Monthly::current();
    {
        // Two answers are queued: the first steps one year up and picks December, the second
        // closes the message. The year offered is now the one kept from the run before.
        DialogResponder responder{answer(11, 1, &shown), DialogResponder::acknowledge()};
        m_window->runMenuHandler(QStringLiteral("ReportMonthlyBudget"));
        EXPECT_EQ(shown, QString::number(last - 1));
        // Nothing left in the queue shows that both the dialog and the message appeared; the
        // checks on the last request rely on that.
        ASSERT_EQ(responder.pendingAnswers(), 0u);
        EXPECT_EQ(responder.last().kind, DialogResponder::Kind::Message);
        EXPECT_EQ(responder.last().text,
                  QStringLiteral("There are no transactions for December %1.").arg(last));
    }
    EXPECT_EQ(Monthly::current(), nullptr);
    EXPECT_FALSE(BudgetDialog::isOpen());
}

TEST_F(MonthlyBudgetWindow, EditingABudgetRecomputesItsLineAndOffersSave)
{
    Monthly& window = runReport();
    // Row 4 is Rent: 1200 / 12 = 100 for the month, and 250 - 100 = 150 is the difference.
    type(window, 4, 2, "1200");
    EXPECT_EQ(window.Report()->model().rows()[4],
              (QStringList{"610", "Rent", "$ 1,200.00", "$ 100.00", "$ 250.00", "$ 150.00"}));
    EXPECT_TRUE(window.ContentsChanged);
    // The item is switched off by hand, so if it is enabled afterwards, EnableMenuItems has done
    // it.
    Menu::instance().item("FileSave")->setEnabled(false);
    window.EnableMenuItems();
    EXPECT_TRUE(Menu::instance().item("FileSave")->isEnabled());

    // Zero, or an edit on a total line, empties the cell and nothing else.
    window.ContentsChanged = false;
    type(window, 4, 3, "0");
    EXPECT_EQ(window.Report()->model().cell(4, 3), "");
    // The annual budget stays although the monthly cell beside it was emptied: a zero does not run
    // the calculation for the line.
    EXPECT_EQ(window.Report()->model().cell(4, 2), "$ 1,200.00");
    type(window, 2, 2, "500");
    EXPECT_EQ(window.Report()->model().cell(2, 2), "");
    EXPECT_FALSE(window.ContentsChanged);
    // Column 4 is the actual amount, which comes from the ledger and cannot be typed over.
    EXPECT_FALSE(window.Report()->model().flags(window.Report()->model().index(4, 4)) &
                 Qt::ItemIsEditable);
}

// Mended fault: a double-click on a budget opened its editor and then
// selected the row, which closed it again; F2 then edited nothing.
TEST_F(MonthlyBudgetWindow, DoubleClickAndF2EditTheBudgetCell)
{
    Monthly& window = runReport();
    window.show();
    // Qt reports a focus widget only for an active window, so without this and the events after it
    // no editor could be found.
    QApplication::setActiveWindow(&window);
    QCoreApplication::processEvents();
    ReportTable* list = window.Report();
    // A cell's editor is a field on the list's surface that has the focus.
    const auto editing = [list] {
        QWidget* focus = QApplication::focusWidget();
        return focus && focus->parentWidget() == list->viewport();
    };
    const QModelIndex budget = list->model().index(4, 2);
    ASSERT_TRUE(list->model().flags(budget) & Qt::ItemIsEditable);
    // visualRect is in the viewport's coordinates, so the clicks go to the viewport and not to the
    // list around it.
    const QPoint at = list->visualRect(budget).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
    EXPECT_TRUE(editing()) << "the double-click opened no editor";
    // The editor opened by the mouse is closed without a change, so that the next one can only be
    // the work of F2.
    if (editing())
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_FALSE(editing());

    list->setFocus();
    // F2 edits the current cell. The clicks must therefore have left the budget cell current, and
    // not another cell of its row.
    EXPECT_EQ(list->currentIndex(), budget);
    QTest::keyClick(list, Qt::Key_F2);
    QCoreApplication::processEvents();
    EXPECT_TRUE(editing()) << "F2 opened no editor";
}

// Mended: the window deleted while shown, a budget cell open for editing,
// handed the edit over as it left the screen to its own part, already gone,
// which weighed it and asked for a message over a window no longer there.
TEST_F(MonthlyBudgetWindow, DeletedWithABudgetBeingEditedTheWindowGoesQuietly)
{
    Monthly& window = runReport();
    // The window must really be shown and active, as only then does an open editor have a focus to
    // lose when the window goes.
    window.show();
    QApplication::setActiveWindow(&window);
    QCoreApplication::processEvents();
    ReportTable* list = window.Report();
    list->setFocus();
    list->setCurrentIndex(list->model().index(4, 2));
    QTest::keyClick(list, Qt::Key_F2);
    QCoreApplication::processEvents();
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(editor && editor->parentWidget() == list->viewport());
    // All is selected first, so the typed text replaces the amount. "abc" does not read, so
    // handing it over would bring up a message.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "abc");

    // No answer is queued, because no dialog is expected.
    DialogResponder responder;
    window.ContentsChanged = false;
    // After this the window, list and editor pointers are all dead, so the checks use only the
    // static current() and the responder.
    delete &window;
    EXPECT_EQ(Monthly::current(), nullptr);
    EXPECT_TRUE(responder.requests().empty());
}

// Mended: a budget typed as something that is no amount emptied the cell,
// and a save then wrote no budget for the account, with no message.
TEST_F(MonthlyBudgetWindow, ABudgetThatDoesNotReadIsRefusedAndTheOldOneStays)
{
    Monthly& window = runReport();
    // This gives the line a known budget, $ 1,200.00 and $ 100.00, which each refusal must leave
    // in place. The flag it sets is cleared again below, so that the last check sees only the
    // refused entries.
    type(window, 4, 2, "1200");
    const QStringList before = window.Report()->model().rows()[4];
    window.ContentsChanged = false;
    for (const int column : {2, 3}) {
        for (const QString& junk : test::unreadableAmounts()) {
            // Each entry gets a responder of its own, so the message checked belongs to that
            // entry.
            DialogResponder responder{DialogResponder::acknowledge()};
            type(window, 4, column, junk);
            EXPECT_EQ(
                responder.last().text,
                unreadableAmountMessage(column == 2 ? "Annual Budget" : "Monthly Budget", junk));
            EXPECT_EQ(window.Report()->model().rows()[4], before) << junk.toStdString();
        }
    }
    EXPECT_FALSE(window.ContentsChanged);
    // A readable amount is still taken after the refusals: 1234.50 * 12 = 14814.
    type(window, 4, 3, "1,234.50");
    EXPECT_EQ(window.Report()->model().cell(4, 2), "$ 14,814.00");
}

// Mended: a negative budget typed in parentheses was saved as 0.
TEST_F(MonthlyBudgetWindow, FileSaveWritesEveryBudgetIntoTheChart)
{
    Monthly& window = runReport();
    // -50 a month is -600 a year. The save writes the annual column.
    type(window, 4, 3, "(50)");
    EXPECT_EQ(window.Report()->model().cell(4, 2), "$ (600.00)");
    // The main window's flag is cleared first, so that finding it set afterwards is due to the
    // save.
    m_window->setContentsChanged(false);
    ASSERT_TRUE(window.runMenuHandler("FileSave"));
    // The save only moves the budgets into the chart. The report has nothing left to save, while
    // the main window now has a change of its own.
    EXPECT_FALSE(window.ContentsChanged);
    EXPECT_TRUE(m_window->ContentsChanged());
    const QList<ChartRow> chart = Chart::instance().accounts().rows();
    // Budgets that were not edited are written as well, so "$ 12,000.00" has to come back as the
    // plain "12000" it was.
    EXPECT_EQ(chart[0].budget, "12000");
    EXPECT_EQ(chart[1].budget, "-600");
    EXPECT_EQ(chart[2].budget, "1000.456"); // not in the report: untouched

    // Closing after a save asks nothing.
    DialogResponder responder;
    window.close();
    // The responder has no answers, and an empty request list proves that close() did not ask.
    EXPECT_TRUE(responder.requests().empty());
}

TEST_F(MonthlyBudgetWindow, ClosePromptSavesCancelsOrDiscards)
{
    {
        Monthly& window = runReport();
        type(window, 1, 2, "24000");
        DialogResponder responder{DialogResponder::pressButton("Cancel")};
        // Cancel makes close() return false, and the window stays open with its edit, ready for
        // the second attempt below.
        EXPECT_FALSE(window.close());
        EXPECT_TRUE(
            responder.last().labels.contains("Save changes to \"Monthly Budget\" before closing?"));
        EXPECT_TRUE(m_app->opening().stopClosing);
        EXPECT_TRUE(window.ContentsChanged);

        responder.queue(DialogResponder::pressButton("DontSave"));
        EXPECT_TRUE(window.close());
        // A closed window is deleted by a posted event, and no event loop runs here. It is
        // delivered by hand so that the old window is gone before runReport() looks for the new
        // one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The edit to 24000 was dropped with the window; the chart was never touched.
        EXPECT_EQ(Chart::instance().accounts().rows()[0].budget, "12000");
    }
    Monthly& window = runReport();
    type(window, 1, 2, "24000");
    DialogResponder responder{DialogResponder::pressButton("Save")};
    EXPECT_TRUE(window.close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m_window->ContentsChanged());
    // The same edit as above, but answered with Save, now reaches the chart.
    EXPECT_EQ(Chart::instance().accounts().rows()[0].budget, "24000");
}

TEST_F(MonthlyBudgetWindow, ExportAndPrintTheReportAsShown)
{
    Monthly& window = runReport();
    test::TempFolder folder;
    const QString path = folder.path("month.txt");
    DialogResponder responder{DialogResponder::chooseFile(path)};
    QTest::mouseClick(window.BevelButton2(), Qt::LeftButton);
    EXPECT_EQ(responder.last().folder, "Month's Budget");
    // After an export the window takes the file's name as its title.
    EXPECT_EQ(window.windowTitle(), "month.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Cells are separated by tabs, so a blank line of six cells is five tabs. The file starts with
    // the report's first row and has no column headings.
    EXPECT_EQ(lines[0], QByteArray("\t\t\t\t\t"));
    EXPECT_EQ(lines[1], QByteArray("401\tSales\t$ 12,000.00\t$ 1,000.00\t$ 850.00\t$ (150.00)"));
    // The empty difference cell still leaves its tab at the end, so every line has the same number
    // of columns.
    EXPECT_EQ(lines[2], QByteArray("\tNet Revenue\t\t\t$ 850.00\t"));

    // This has to exist before the print button is pressed, as it takes the output into a PDF
    // whose text can be read back.
    test::PdfPrinting printing;
    QTest::mouseClick(window.BevelButton1(), Qt::LeftButton);
    ASSERT_EQ(printing.pdfFiles().size(), 1);
    const QString text = test::pdfText(printing.lastPdf());
    // The entity's name and the column headings are looked for too: unlike the export, the printed
    // page carries them.
    for (const char* expected : {"Corner Books", "Annual", "Month", "(+/-)", "Sales", "$ (150.00)",
                                 "Net Income", "$ 600.00"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();
}

} // namespace
} // namespace vostan
