// The quarterly payroll report driven from the main window offscreen: the
// quarter dialog, the preferences it completes, the report window it fills,
// and the question before social security numbers leave that window.
#include "payroll/PayEntry.h"
#include "payroll/PayrollFixture.h"
#include "payroll/QtrReport.h"
#include "payroll/QuarterlyDialog.h"
#include "reports/ReportTable.h"
#include "support/BooksDoor.h"
#include "support/DialogResponder.h"
#include "support/PdfPrinting.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>

namespace vostan {
namespace {

using test::DialogResponder;

// Prepares an answer that picks a quarter and presses a button. The index counts from 0, so 3 is
// the fourth quarter, and a negative index leaves the menu as it opened. Any button text other
// than "Report" cancels.
DialogResponder::Answer chooseQuarter(int index, const QString& button = "Report")
{
    // The values are captured by copy because the answer runs when the dialog opens, long after
    // this function has returned. The cast relies on the dialog being the quarter dialog.
    return DialogResponder::act(
        [=](QDialog& d) {
            auto& dialog = static_cast<QuarterlyDialog&>(d);
            if (index >= 0)
                dialog.PopupMenu1()->setCurrentIndex(index);
            (button == u"Report" ? dialog.QueryButton() : dialog.CancelButton())->click();
            return 0;
        },
        "quarter " + QString::number(index));
}

class QuarterlyWindow : public test::PayrollWindowTest {
protected:
    // Gives each test one employee with two pays in the fourth quarter of 2023 and one in the
    // first quarter of 2022. The base class goes first, since the window it prepares is used
    // straight away.
    void SetUp() override
    {
        PayrollWindowTest::SetUp();
        // Ten fields: no employee FICA rate yet.
        window().data().Personnel.PayPrefs =
            QStringLiteral("1.5\t0\t6.20\t80400\t1.45\t0.8\t7000\t1.6\t7000\t12-3456789");
        addEmployee(QStringLiteral("Ann Lee"), QStringLiteral("123-45-6789"));
        // Cell 13 holds the regular hours; 40 in each of the two pays makes the 80.00 expected
        // below.
        setPayCell(addPay("10/3/2023", "Ann Lee", "101", "1000.00"), 13, QStringLiteral("40"));
        setPayCell(addPay("11/3/2023", "Ann Lee", "102", "1000.00"), 13, QStringLiteral("40"));
        addPay("1/3/2022", "Ann Lee", "90", "1000.00");
        // Called once the rows are in place, so that the payroll list shows them; the year is
        // chosen last.
        showPayroll();
        window().selectedYear() = 2023;
    }
};

TEST_F(QuarterlyWindow, EmptyJournalIsRefusedWithoutTheDialog)
{
    window().data().PayJnl.rows(test::booksKey()).clear();
    showPayroll();
    // No answer is prepared because no dialog may come. The refusal appears in the FindMessage
    // window, which is not among the responder's requests.
    DialogResponder responder;
    window().runMenuHandler(QStringLiteral("PayrollQuarterly"));
    EXPECT_TRUE(responder.requests().empty());
    ASSERT_TRUE(FindMessage::isOpen());
    EXPECT_EQ(FindMessage::instance().StaticText1()->text(),
              "No payroll has been added to this file.");
    EXPECT_EQ(QtrReport::current(), nullptr);
}

TEST_F(QuarterlyWindow, CancelMakesNoReportAndLeavesThePreferences)
{
    // Copied before the command: the ten-field record may gain its eleventh field only when a
    // report is made, not on Cancel.
    const QString prefs = window().data().Personnel.PayPrefs;
    DialogResponder responder{chooseQuarter(-1, "Cancel")};
    window().runMenuHandler(QStringLiteral("PayrollQuarterly"));
    EXPECT_EQ(responder.last().windowTitle, "Payroll Quarterly Report");
    EXPECT_EQ(QtrReport::current(), nullptr);
    EXPECT_EQ(window().data().Personnel.PayPrefs, prefs);
    EXPECT_FALSE(QuarterlyDialog::isOpen());
}

TEST_F(QuarterlyWindow, FourthQuarterFillsTheReportWindow)
{
    DialogResponder responder{chooseQuarter(3)};
    window().runMenuHandler(QStringLiteral("PayrollQuarterly"));
    QtrReport* report = QtrReport::current();
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->isVisible());
    EXPECT_EQ(report->windowTitle(), "Payroll Quarterly");
    EXPECT_EQ(report->EntityField()->text(), "Corner Books");
    EXPECT_EQ(report->ReportName()->text(), "Payroll Quarterly Report for Quarter 4");
    EXPECT_EQ(report->TheReport, "Quarterly-Qtr4");
    const QList<QStringList> rows = report->rows();
    // One blank line, one line for Ann Lee and the 25 summary lines.
    ASSERT_EQ(rows.size(), 1 + 1 + 25);
    // The two pays of 2023 add up to 80 hours and 2000.00; the pay of 2022 stays out.
    EXPECT_EQ(rows[1], (QStringList{"Ann Lee", "123-45-6789", "80.00", "2000.00"}));
    // The employee rate was completed from the employer's.
    EXPECT_TRUE(window().data().Personnel.PayPrefs.endsWith(QStringLiteral("\t6.20")));
    // Index 5 follows the blank line, the employee, a spacing line, the total wages and the income
    // tax. The rate of 0.124 is reached only with the completed employee share: 2000 x 0.124 =
    // 248.00.
    EXPECT_EQ(rows[5], (QStringList{"FICA Wages and Tax", "2000.00", "0.124", "248.00"}));
    EXPECT_FALSE(QuarterlyDialog::isOpen());
}

TEST_F(QuarterlyWindow, WithoutAReportYearTheSelectedPayEntryGivesIt)
{
    window().selectedYear() = 0;
    // Row 2 is the pay of 1/3/2022. With the year at 0 its date has to supply 2022, and the first
    // quarter then holds that one pay of 1000.00.
    window().PayJnl()->selectionModel()->select(window().PayJnl()->model()->index(2, 0),
                                                QItemSelectionModel::Select |
                                                    QItemSelectionModel::Rows);
    DialogResponder responder{chooseQuarter(0)};
    window().runMenuHandler(QStringLiteral("PayrollQuarterly"));
    EXPECT_EQ(window().selectedYear(), 2022);
    ASSERT_NE(QtrReport::current(), nullptr);
    EXPECT_EQ(QtrReport::current()->rows()[1][3], "1000.00");
}

TEST_F(QuarterlyWindow, CopyAndExportAskBeforeSocialSecurityNumbersLeave)
{
    DialogResponder responder{chooseQuarter(3)};
    window().runMenuHandler(QStringLiteral("PayrollQuarterly"));
    QtrReport* report = QtrReport::current();
    ASSERT_NE(report, nullptr);

    // A known text on the clipboard shows whether the cancelled copy wrote anything.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    responder.queue(DialogResponder::pressButton(QStringLiteral("Cancel")));
    report->runMenuHandler(QStringLiteral("EditCopy"));
    EXPECT_EQ(QApplication::clipboard()->text(), "before");

    responder.queue(DialogResponder::pressButton(QStringLiteral("OK")));
    report->runMenuHandler(QStringLiteral("EditCopy"));
    const QStringList lines = QApplication::clipboard()->text().split(u'\r');
    // The copy drops the trailing zeros of 80.00 and 2000.00 but keeps the social security number
    // whole.
    EXPECT_EQ(lines[1], "Ann Lee\t123-45-6789\t80\t2000\t ");

    test::TempFolder folder;
    const QString path = folder.path(QStringLiteral("q4.txt"));
    // Answers are used in the order they are queued: the question about the numbers comes first,
    // the file chooser second.
    responder.queue(DialogResponder::pressButton(QStringLiteral("OK")));
    responder.queue(DialogResponder::chooseFile(path));
    report->ExportButton()->click();
    EXPECT_EQ(report->windowTitle(), "q4.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList written = QString::fromLocal8Bit(file.readAll()).split(u'\n');
    // The export differs from the copy: lines end in a line feed, empty cells stay empty, and
    // amounts keep their two decimals.
    EXPECT_EQ(written[0], "\t\t\t");
    EXPECT_EQ(written[1], "Ann Lee\t123-45-6789\t80.00\t2000.00");
}

TEST_F(QuarterlyWindow, PrintButtonPrintsTheHeadingAndEveryLine)
{
    DialogResponder responder{chooseQuarter(3)};
    window().runMenuHandler(QStringLiteral("PayrollQuarterly"));
    QtrReport* report = QtrReport::current();
    ASSERT_NE(report, nullptr);
    // Must exist before the click, as it catches the print dialog and keeps the printout as a PDF
    // whose text can be read.
    test::PdfPrinting printing;
    report->PrintButton()->click();
    ASSERT_EQ(printing.printDialogs(), 1);
    const QString text = test::pdfText(printing.lastPdf());
    EXPECT_TRUE(text.contains("Payroll Quarterly Report for Quarter 4"));
    EXPECT_TRUE(text.contains("Earnings"));
    EXPECT_TRUE(text.contains("123-45-6789"));
    // This is the last summary line, so finding it shows that the printout runs to the end of the
    // report.
    EXPECT_TRUE(text.contains("FUTA Wages and Tax"));
}

// Mended fault: chosen from the Payroll Entry window's menu, the quarter
// dialog opened over the main window, which the desktop then raised over
// the entry the user was working in.
TEST_F(QuarterlyWindow, ChosenFromPayrollEntryTheDialogAndMessageStandOverIt)
{
    window().show();
    window().payrollForm();
    PayEntry* entry = PayEntry::current();
    ASSERT_NE(entry, nullptr);
    entry->show();
    entry->activateWindow();
    // Offscreen there is no window manager to grant the activation, so it is set outright. The
    // check that follows matters: with another window active, the owner found below would prove
    // nothing.
    QApplication::setActiveWindow(entry);
    ASSERT_EQ(QApplication::activeWindow(), entry);

    // Both are filled from inside the answer, since the dialog is gone when the command returns.
    // They are declared before the responder, whose lambda refers to them.
    QWidget* owner = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    DialogResponder responder{DialogResponder::act(
        [&](QDialog& dialog) {
            // window() climbs from the parent to its top-level window, so the comparison holds
            // even if the parent is a widget inside the entry.
            owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
            modality = dialog.windowModality();
            static_cast<QuarterlyDialog&>(dialog).CancelButton()->click();
            return 0;
        },
        "cancel")};
    entry->runMenuHandler(QStringLiteral("PayrollQuarterly"));
    EXPECT_EQ(owner, entry);
    // It stands for the main window's command: nothing changes under it.
    EXPECT_EQ(modality, Qt::ApplicationModal);

    // The same command with an empty journal leads to the message, which must stand over the entry
    // window too.
    window().data().PayJnl.rows(test::booksKey()).clear();
    showPayroll();
    // Refreshing the payroll window may have moved the activation, so the entry is made active
    // again before the second command.
    QApplication::setActiveWindow(entry);
    entry->runMenuHandler(QStringLiteral("PayrollQuarterly"));
    ASSERT_TRUE(FindMessage::isOpen());
    EXPECT_EQ(FindMessage::instance().parentWidget(), entry);
}

TEST(QuarterlyDialog, ArrowsWriteTheReportYearAndTheMenuTheQuarter)
{
    // The dialog writes the year through to this variable, which is declared first so that it
    // outlives the dialog.
    int year = 2023;
    QuarterlyDialog dialog;
    dialog.bindYear(year, year);
    EXPECT_EQ(dialog.ReportRef, "1");
    dialog.UpDownArrows1_Up();
    EXPECT_EQ(year, 2024);
    EXPECT_EQ(dialog.ReportYear()->text(), "2024");
    dialog.UpDownArrows1_Down();
    dialog.UpDownArrows1_Down();
    // From 2024, two steps down give 2022, each one written at once and not only when the dialog
    // is accepted.
    EXPECT_EQ(year, 2022);
    // The quarter is the menu index plus one, kept as text. Going back to index 0 shows that "1"
    // is also set by a choice, not only at the start.
    dialog.PopupMenu1()->setCurrentIndex(2);
    EXPECT_EQ(dialog.ReportRef, "3");
    dialog.PopupMenu1()->setCurrentIndex(0);
    EXPECT_EQ(dialog.ReportRef, "1");
}

} // namespace
} // namespace vostan
