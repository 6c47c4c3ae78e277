// The payroll journal report driven from the main window offscreen: the
// report dialog's choices, the payroll report window it fills, and what
// that window copies and exports.
#include "app/Menu.h"
#include "payroll/PayEntry.h"
#include "payroll/PayQuery.h"
#include "payroll/PayReport.h"
#include "payroll/PayrollFixture.h"
#include "reports/ReportTable.h"
#include "support/BooksDoor.h"
#include "support/DialogResponder.h"
#include "support/PdfPrinting.h"
#include "support/StateRoutes.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace vostan {
namespace {

using test::DialogResponder;

// Wraps the choices a test makes into an answer for the report dialog. The cast is unchecked, so
// the answer must only meet a PayQuery. Each caller ends by clicking Query or Cancel, and whatever
// its lambda captures by reference has to outlive the responder.
DialogResponder::Answer answerQuery(std::function<void(PayQuery&)> choose)
{
    return DialogResponder::act(
        [choose](QDialog& d) {
            choose(static_cast<PayQuery&>(d));
            return 0;
        },
        QStringLiteral("payroll journal report dialog"));
}

// Gives the tests three employee records, two of them named Baker, and four pay entries, three in
// the selected year 2024 and one in 2023. Expected sums below depend on these rows, so a changed
// amount or an added entry has to be carried through them.
class PayrollJournalWindow : public test::PayrollWindowTest {
protected:
    void SetUp() override
    {
        PayrollWindowTest::SetUp();
        addEmployee(QStringLiteral("Baker"));
        addEmployee(QStringLiteral("Adams"));
        addEmployee(QStringLiteral("Baker"));
        addPay("3/5/2024", "Adams", "101", "1000.00", "76.50");
        // Family code "18" in column 25 keeps Baker's 25.50 out of FICA and Medicare while the
        // gross of 333.33 still counts.
        setPayCell(addPay("3/12/2024", "Baker", "102", "333.33", "25.50"), 25,
                   QStringLiteral("18"));
        addPay("4/2/2024", "Adams", "103", "500.00", "38.25");
        addPay("3/5/2023", "Adams", "99", "700.00", "53.55");
        // The rows were added straight to the journal data, so the list has to be reloaded before
        // the window shows them.
        showPayroll();
        window().selectedYear() = 2024;
    }
};

// The responder holds no answers, and an empty request list proves that no dialog was opened. The
// user gets a message instead, and no report window is created.
TEST_F(PayrollJournalWindow, EmptyJournalIsRefusedWithoutTheDialog)
{
    window().data().PayJnl.rows(test::booksKey()).clear();
    showPayroll();
    DialogResponder responder;
    window().runMenuHandler(QStringLiteral("PayrollJournal"));
    EXPECT_TRUE(responder.requests().empty());
    ASSERT_TRUE(FindMessage::isOpen());
    EXPECT_EQ(FindMessage::instance().StaticText1()->text(),
              "No payroll has been added to this file.");
    EXPECT_EQ(PayReport::current(), nullptr);
}

TEST_F(PayrollJournalWindow, MonthListingFillsTheReportWindow)
{
    QStringList names;
    DialogResponder responder{answerQuery([&](PayQuery& dialog) {
        // The menu offers every employee record after a "-" entry, so Baker is there twice; only
        // the summary merges equal names.
        for (int i = 0; i < dialog.EntryNames()->count(); ++i)
            names << dialog.EntryNames()->itemText(i);
        EXPECT_FALSE(dialog.QueryButton()->isEnabled());
        // The month choice comes before the month itself because the popup is enabled for it.
        // Query is still disabled at this point, as nothing has been chosen.
        dialog.RadioButton3()->setChecked(true);
        dialog.PopupMenu1()->setCurrentText(QStringLiteral("Mar"));
        dialog.QueryButton()->click();
    })};
    window().runMenuHandler(QStringLiteral("PayrollJournal"));

    EXPECT_EQ(names, (QStringList{"-", "Baker", "Adams", "Baker"}));
    EXPECT_EQ(responder.last().windowTitle, "Payroll Journal Report");
    PayReport* report = PayReport::current();
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->isVisible());
    EXPECT_EQ(report->windowTitle(), "Payroll Report");
    EXPECT_EQ(report->EntityField()->text(), "Corner Books");
    EXPECT_EQ(report->ReportName()->text(), "Payroll Journal Report - March");
    EXPECT_EQ(report->TheReport, "Payroll-Mar");
    const QList<QStringList> rows = report->rows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].mid(0, 7),
              (QStringList{"3/5/2024", "Adams", "101", "1000.00", "", "62.00", "14.50"}));
    // Baker's "18" entry has blank FICA and Medicare cells. The totals below therefore take
    // 1000.00 + 333.33 as gross, but only Adams's 76.50 as withheld, shown as 62.00 and 14.50.
    EXPECT_EQ(rows[1].mid(0, 7), (QStringList{"3/12/2024", "Baker", "102", "333.33", "", "", ""}));
    EXPECT_EQ(rows[2].mid(3, 4), (QStringList{"1333.33", "0.00", "62.00", "14.50"}));
    EXPECT_FALSE(PayQuery::isOpen());
}

TEST_F(PayrollJournalWindow, EmployeePickedFromTheMenuHeadsTheJournal)
{
    DialogResponder responder{answerQuery([](PayQuery& dialog) {
        dialog.RadioButton1()->setChecked(true);
        // Index 2 is Adams, after "-" and the first Baker. Picking a name copies it into the edit
        // field and sets the menu back to its first entry, so the field, not the menu, holds the
        // choice.
        dialog.EntryNames()->setCurrentIndex(2);
        EXPECT_EQ(dialog.EntryNames()->currentIndex(), 0);
        EXPECT_EQ(dialog.EditField1()->text(), "Adams");
        dialog.QueryButton()->click();
    })};
    window().runMenuHandler(QStringLiteral("PayrollJournal"));
    PayReport* report = PayReport::current();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->windowTitle(), "Payroll Journal");
    EXPECT_EQ(report->ReportName()->text(), "Payroll Journal Report - Adams");
    // Adams's entries 101 and 103 and the totals line; entry 99 is from 2023.
    ASSERT_EQ(report->rows().size(), 3);
    EXPECT_EQ(report->rows()[1][2], "103");
}

// Ticking the summary box makes a name pointless, so the field is disabled. The two Baker records
// give one line, and the total is 1000.00 + 333.33 + 500.00 = 1833.33, with the 700.00 of 2023
// left out.
TEST_F(PayrollJournalWindow, SummaryListsEachEmployeeNameOnce)
{
    DialogResponder responder{answerQuery([](PayQuery& dialog) {
        dialog.RadioButton1()->setChecked(true);
        dialog.CheckBox1()->setChecked(true);
        EXPECT_FALSE(dialog.EditField1()->isEnabled());
        dialog.QueryButton()->click();
    })};
    window().runMenuHandler(QStringLiteral("PayrollJournal"));
    const QList<QStringList> rows = PayReport::current()->rows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0][1], "Baker");
    EXPECT_EQ(rows[1][1], "Adams");
    EXPECT_EQ(rows[2][3], "1833.33");
}

// The year arrows write to the main window's selected year at once, so Cancel does not take the
// step from 2024 to 2025 back.
TEST_F(PayrollJournalWindow, CancelLeavesTheReportWindowAloneButKeepsTheSteppedYear)
{
    DialogResponder responder{answerQuery([](PayQuery& dialog) {
        dialog.UpDownArrows1_Up();
        EXPECT_EQ(dialog.ReportYear()->text(), "2025");
        dialog.CancelButton()->click();
    })};
    window().runMenuHandler(QStringLiteral("PayrollJournal"));
    EXPECT_EQ(PayReport::current(), nullptr);
    EXPECT_EQ(window().selectedYear(), 2025);
    EXPECT_FALSE(PayQuery::isOpen());
}

// Every control keeps its choice and acts on it whichever way it changes: a
// click, the keyboard, a screen reader's toggle or code.
TEST_F(PayrollJournalWindow, DialogKeepsEachControlsChoice)
{
    for (const test::Route route : test::kEveryRoute) {
        const std::string how = test::routeName(route);
        // A new dialog for each route, so that choices made one way cannot hide a control that
        // fails to react to the next.
        PayQuery dialog;
        test::choose(*dialog.RadioButton3(), route);
        EXPECT_TRUE(dialog.PopupMenu1()->isEnabled()) << how;
        test::pick(*dialog.PopupMenu1(), 2, route);
        EXPECT_EQ(dialog.ReportRef, "Mar") << how;
        test::choose(*dialog.RadioButton4(), route);
        EXPECT_FALSE(dialog.PopupMenu1()->isEnabled()) << how;
        EXPECT_EQ(dialog.ReportField, "Quarter") << how;
        EXPECT_EQ(dialog.ReportRef, "Qtr 1") << how;
        // Each kind of period keeps its own pick: going to the quarters, which start at "Qtr 1",
        // and back restores "Mar" both in the menu and in ReportRef.
        test::choose(*dialog.RadioButton3(), route);
        EXPECT_EQ(dialog.PopupMenu1()->currentText(), "Mar") << how;
        EXPECT_EQ(dialog.ReportRef, "Mar") << how;

        test::choose(*dialog.RadioButton2(), route);
        test::enterText(*dialog.EditField1(), QStringLiteral("3/5/2024"), route);
        // The text entered for the pay date stays when the choice moves to the employee, so it now
        // counts as the employee reference.
        test::choose(*dialog.RadioButton1(), route);
        EXPECT_EQ(dialog.ReportField, "Description") << how;
        EXPECT_EQ(dialog.ReportRef, "3/5/2024") << how;
        test::setState(*dialog.CheckBox1(), true, route);
        EXPECT_EQ(dialog.ReportRef, "Summary") << how;
        EXPECT_FALSE(dialog.EditField1()->isEnabled()) << how;
        // Unticking the box enables the field again but leaves ReportRef empty; neither "Summary"
        // nor the earlier text may remain as the reference.
        test::setState(*dialog.CheckBox1(), false, route);
        EXPECT_TRUE(dialog.EditField1()->isEnabled()) << how;
        EXPECT_EQ(dialog.ReportRef, "") << how;
    }
}

TEST_F(PayrollJournalWindow, CopyTurnsOnlyAmountsIntoNumbersAndExportLeavesOutNonTax)
{
    // A reference with leading zeros would turn into 12 if it were treated as a number. The
    // non-tax amount is set so that the copied line has a value in its last cell, the one the
    // export drops.
    window().data().PayJnl.rows(test::booksKey()).setCell(0, 2, QStringLiteral("0012"));
    window().data().PayJnl.rows(test::booksKey()).setCell(0, 24, QStringLiteral("25.00"));
    showPayroll();
    DialogResponder responder{answerQuery([](PayQuery& dialog) {
        dialog.RadioButton2()->setChecked(true);
        dialog.EditField1()->setText(QStringLiteral("3/5/2024"));
        dialog.QueryButton()->click();
    })};
    window().runMenuHandler(QStringLiteral("PayrollJournal"));
    PayReport* report = PayReport::current();
    ASSERT_NE(report, nullptr);
    ASSERT_TRUE(report->runMenuHandler(QStringLiteral("EditCopy")));
    const QStringList lines = QApplication::clipboard()->text().split(u'\r');
    ASSERT_EQ(lines.size(), 2);
    // In copied amounts trailing zeros go, so 14.50 becomes 14.5, while a total of 0.00 keeps its
    // form. Blank cells after the first are copied as one space, which keeps the 13 columns apart.
    EXPECT_EQ(lines[0], "3/5/2024\tAdams\t0012\t1000\t \t62\t14.5\t \t \t \t \t \t25");
    EXPECT_EQ(lines[1], "\t \t \t1000\t0.00\t62\t14.5\t0.00\t0.00\t0.00\t0.00\t0.00\t25");

    test::TempFolder folder;
    const QString path = folder.path(QStringLiteral("march.txt"));
    // The answer is queued before the click because the file dialog comes up while the click is
    // being handled.
    responder.queue(DialogResponder::chooseFile(path));
    report->ExportButton()->click();
    // The pay date's slashes are no part of the proposed file name.
    EXPECT_TRUE(responder.last().folder.endsWith("Payroll-352024"))
        << responder.last().folder.toStdString();
    EXPECT_EQ(report->windowTitle(), "march.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList written =
        QString::fromLocal8Bit(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(written.size(), 2);
    // Twelve cells instead of the 13 on the clipboard: the non-tax amount is not exported. The
    // reference keeps its zeros here too.
    EXPECT_EQ(written[0].split(u'\t').size(), 12);
    EXPECT_EQ(written[0].split(u'\t')[2], "0012");
}

} // namespace
} // namespace vostan

namespace vostan {
namespace {

// Adds helpers for tests that start from an open March 2024 report, which has entries 101 and 102
// and a totals line.
class PayReportCommands : public PayrollJournalWindow {
protected:
    // Runs the menu command with its own responder, which is gone on return, so a test can set up
    // another. The reference is good only while the report window exists; tests that close the
    // window watch it through a QPointer.
    PayReport& runMonthReport()
    {
        DialogResponder responder{answerQuery([](PayQuery& dialog) {
            dialog.RadioButton3()->setChecked(true);
            dialog.PopupMenu1()->setCurrentText(QStringLiteral("Mar"));
            dialog.QueryButton()->click();
        })};
        window().runMenuHandler(QStringLiteral("PayrollJournal"));
        return *PayReport::current();
    }
    static bool enabled(const char* item)
    {
        QAction* action = Menu::instance().item(QString::fromUtf8(item));
        return action && action->isEnabled();
    }
    // Turns the items off beforehand, so that one found enabled afterwards must have been enabled
    // by EnableMenuItems.
    static void disableAll()
    {
        for (const char* item :
             {"FileClose", "FileSave", "FileSaveAs", "FileExport", "FilePageSetup", "FilePrint",
              "EditCopy", "ReportPayroll", "PayrollJournal"})
            Menu::instance().item(QString::fromUtf8(item))->setEnabled(false);
    }
};

// The window title decides which commands are offered. The month listing, titled "Payroll Report",
// can be printed and copied; under "Payroll Journal" the same window offers saving and the payroll
// reports but no printing. Save also needs unsaved changes in the main window, while Save As does
// not.
TEST_F(PayReportCommands, MenusFollowTheWindowsTitle)
{
    PayReport& report = runMonthReport();
    disableAll();
    report.EnableMenuItems();
    EXPECT_TRUE(enabled("FileClose"));
    EXPECT_TRUE(enabled("FilePrint"));
    EXPECT_TRUE(enabled("EditCopy"));
    EXPECT_FALSE(enabled("FileSaveAs"));
    EXPECT_FALSE(enabled("PayrollJournal"));

    report.setWindowTitle(QStringLiteral("Payroll Journal"));
    disableAll();
    window().setContentsChanged(false);
    report.EnableMenuItems();
    EXPECT_TRUE(enabled("FileSaveAs"));
    EXPECT_FALSE(enabled("FileSave"));
    EXPECT_TRUE(enabled("ReportPayroll"));
    EXPECT_TRUE(enabled("PayrollJournal"));
    EXPECT_FALSE(enabled("FilePrint"));
    window().setContentsChanged(true);
    report.EnableMenuItems();
    EXPECT_TRUE(enabled("FileSave"));
}

// One step up and two down, each of two points: 12, 14, 12, 10.
TEST_F(PayReportCommands, ArrowsStepTheTextSizeByTwo)
{
    PayReport& report = runMonthReport();
    EXPECT_EQ(report.Records()->textSize(), 12);
    report.UpDownArrows1_Up();
    EXPECT_EQ(report.Records()->textSize(), 14);
    report.UpDownArrows1_Down();
    report.UpDownArrows1_Down();
    EXPECT_EQ(report.Records()->textSize(), 10);
}

// The report closes even though the new dialog is cancelled, so no report window is left at the
// end.
TEST_F(PayReportCommands, JournalCommandClosesTheWindowBeforeTheNewReport)
{
    PayReport& report = runMonthReport();
    QPointer<PayReport> old(&report);
    DialogResponder responder{
        answerQuery([](PayQuery& dialog) { dialog.CancelButton()->click(); })};
    report.runMenuHandler(QStringLiteral("PayrollJournal"));
    // The window is deleted through a deferred event, which a test without a running event loop
    // has to deliver itself; before that the QPointer would still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(PayReport::current(), nullptr);
    EXPECT_EQ(responder.requests().size(), 1u);
}

TEST_F(PayReportCommands, PrintButtonPrintsTheDetailLayout)
{
    PayReport& report = runMonthReport();
    // Has to exist before the click, since it receives the print dialog and the resulting PDF.
    test::PdfPrinting printing;
    report.PrintButton()->click();
    ASSERT_EQ(printing.printDialogs(), 1);
    const QString text = test::pdfText(printing.lastPdf());
    EXPECT_TRUE(text.contains("Payroll Journal Report - March"));
    // The window's own cells hold 62.00 and 14.50 apart and nowhere 76.50, so this text shows that
    // the printed layout joins them.
    EXPECT_TRUE(text.contains("76.50")); // 62.00 + 14.50 under FICA
}

// The first row is entry 101. Double-clicking it loads that entry for editing, hence "Replace" on
// the button, and closes the report, so the report reference must not be used after the handler
// has run.
TEST_F(PayReportCommands, DoubleClickOpensThePaycheckAndClosesTheReport)
{
    PayReport& report = runMonthReport();
    QPointer<PayReport> old(&report);
    report.Records()->setListIndex(0);
    report.Records_DoubleClick();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
    ASSERT_NE(PayEntry::current(), nullptr);
    EXPECT_EQ(PayEntry::instance().Ref()->text(), "101");
    EXPECT_EQ(PayEntry::instance().EnterButton()->text(), "Replace");
}

} // namespace
} // namespace vostan
