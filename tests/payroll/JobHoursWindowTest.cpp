// The employee reports of the main window offscreen: the "Job Hours..."
// command with its "Query" dialog and "Hours on Jobs" window, and the
// employee roster.
#include "books/JournalModel.h"
#include "core/Dates.h"
#include "dialogs/FindMessage.h"
#include "payroll/LaborDialog.h"
#include "payroll/LaborSummary.h"
#include "payroll/PayFormsFixture.h"
#include "payroll/RosterPrint.h"
#include "support/BooksDoor.h"
#include "support/PdfPrinting.h"
#include "support/StateRoutes.h"
#include "support/TypedDateCases.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace vostan::test {
namespace {

// Adds a small chart of accounts to the pay forms fixture, with helpers that post journal lines,
// answer the Query dialog and read back a row of the report.
class JobHoursWindow : public PayFormsFixture {
protected:
    void SetUp() override
    {
        PayFormsFixture::SetUp();
        // The titles clash in ways the title tests depend on: 610 and 701 share "Wages", 710
        // differs from them only in case, and 720 has no title.
        window().data().Chart.AccountChart.rows(test::booksKey()) = {
            {"610", "Wages", false, ""},
            {"701", "Wages", false, ""},
            {"702", "Payroll Taxes", false, ""},
            {"710", "wages", false, ""},
            {"720", "", false, ""},
        };
    }
    // The row's width and its journal name both come from the kind, so a line cannot name a
    // journal other than the one it is appended to.
    void addLine(JournalKind kind, const char* date, const char* description, const char* account)
    {
        QStringList cells(listColumnCount(kind));
        cells[Col::Date] = QString::fromLatin1(date);
        cells[Col::Description] = QString::fromLatin1(description);
        cells[Col::Acct] = QString::fromLatin1(account);
        cells[Col::Jnl] = journalName(kind);
        window().data().journal(kind).appendRow(test::booksKey(), JournalRow(cells));
    }

    // Builds an answer that fills in the dialog and presses Query. A null from leaves the range
    // unticked, and to is then ignored. The lambda copies the pointers and not the text, so the
    // strings must live until the dialog has been answered. The cast holds only if the dialog
    // shown is a LaborDialog.
    static DialogResponder::Answer query(const char* account, const char* from, const char* to)
    {
        return DialogResponder::act([=](QDialog& shown) {
            auto& dialog = static_cast<LaborDialog&>(shown);
            dialog.EditField1()->setText(QString::fromLatin1(account));
            if (from) {
                dialog.RangeButton()->setChecked(true);
                dialog.FromDate()->setText(QString::fromLatin1(from));
                dialog.ToDate()->setText(QString::fromLatin1(to));
            }
            // The click comes last because a disabled button ignores click(), and Query is enabled
            // only once the account and, with the range ticked, the dates are filled in.
            dialog.QueryButton()->click();
            return 0;
        });
    }

    // Hidden columns are included, so the purchased hours can be checked although the window does
    // not show them. Each cell needs an item, since item() returns null for a cell without one.
    static QStringList rowOf(const QTableWidget* list, int row)
    {
        QStringList cells;
        for (int column = 0; column < list->columnCount(); ++column)
            cells << list->item(row, column)->text();
        return cells;
    }
};

TEST_F(JobHoursWindow, JobHoursCommandShowsTheHoursOfEachEmployee)
{
    // The first three lines should count. The two of 100 hours should not, one being a day past
    // the range and the other on account 402, and either would show up plainly in the figures.
    addLine(JournalKind::Sales, "3/2/2025", "Ann-8-40", "401");
    addLine(JournalKind::Folios, "3/3/2025", "Mary-Ann-2.5-40", "401");
    addLine(JournalKind::Purchases, "3/4/2025", "Ann-3-30", "401");
    addLine(JournalKind::Sales, "3/16/2025", "Ann-100-40", "401");
    addLine(JournalKind::Sales, "3/2/2025", "Bob-100-40", "402");
    {
        // The answer is queued before the command starts because the dialog is answered while
        // runMenuHandler is still running.
        DialogResponder responder{query("401", "3/1/2025", "3/15/2025")};
        window().runMenuHandler(QStringLiteral("PayrollJobHours"));
    }
    LaborSummary* report = LaborSummary::current();
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->isVisible());
    EXPECT_EQ(report->windowTitle(), QStringLiteral("Hours on Jobs"));
    // The period end is the query's to date, shown with a two-digit year.
    EXPECT_EQ(report->StaticText1()->text(), QStringLiteral("For the pay period ended: 3/15/25"));
    const QTableWidget* list = report->ListBox1();
    ASSERT_EQ(list->rowCount(), 2);
    EXPECT_EQ(rowOf(list, 0), (QStringList{"Ann", "8.0", "3.0", "401"}));
    EXPECT_EQ(rowOf(list, 1), (QStringList{"Mary-Ann", "2.5", "0.0", "401"}));
    // Row backgrounds differ between the first row, which is tinted, and the second, which is
    // white.
    EXPECT_EQ(list->item(0, 0)->background().color(), QColor(242, 234, 211));
    EXPECT_EQ(list->item(1, 1)->background().color(), QColor(255, 255, 255));
    EXPECT_EQ(list->horizontalHeaderItem(1)->text(), QStringLiteral("Hrs"));
    EXPECT_TRUE(list->isColumnHidden(2));
    EXPECT_FALSE(LaborDialog::isOpen());

    // Running it again on the open window starts from nothing.
    {
        DialogResponder responder{query("401", nullptr, nullptr)};
        window().runMenuHandler(QStringLiteral("PayrollJobHours"));
    }
    // The pointer from the first run still serves, as the open window is filled again and not
    // replaced. Without a range Ann has 8 + 100 = 108.0; hours kept from the first run would have
    // made it 116.0.
    ASSERT_EQ(list->rowCount(), 2);
    EXPECT_EQ(rowOf(list, 0), (QStringList{"Ann", "108.0", "3.0", "401"}));
}

// Mended: a range date that named no day left its end of the range open,
// and the hours it should have kept out were summed.
TEST_F(JobHoursWindow, ARangeDateThatNamesNoDayIsRefused)
{
    addLine(JournalKind::Sales, "3/2/2025", "Ann-8-40", "401");
    addLine(JournalKind::Sales, "3/16/2025", "Ann-100-40", "401");
    // Answers are used in the order given: the first fills in the query, the second dismisses the
    // message that refuses it.
    DialogResponder responder{query("401", "3/1/2025", "3/32/2025"),
                              DialogResponder::acknowledge()};
    window().runMenuHandler(QStringLiteral("PayrollJobHours"));
    EXPECT_EQ(responder.last().text, unreadableDateMessage("to date", "3/32/2025"));
    EXPECT_EQ(LaborSummary::current(), nullptr) << "no report over another range";
    EXPECT_FALSE(LaborDialog::isOpen());
}

TEST_F(JobHoursWindow, CancelledQueryLeavesNoReport)
{
    addLine(JournalKind::Sales, "3/2/2025", "Ann-8-40", "401");
    DialogResponder responder{DialogResponder::pressButton(QStringLiteral("Cancel"))};
    window().runMenuHandler(QStringLiteral("PayrollJobHours"));
    EXPECT_EQ(LaborSummary::current(), nullptr);
    EXPECT_FALSE(LaborDialog::isOpen());
}

TEST_F(JobHoursWindow, ListTakesTheLedgersTextSize)
{
    // The text size is the fourth tab-separated field of the settings, which are written before
    // the window is asked for. A 13 pixel font goes with rows 19 pixels high.
    window().windowSettings() = QStringLiteral("a\tb\tc\t13");
    LaborSummary& report = LaborSummary::instance();
    EXPECT_EQ(report.ListBox1()->font().pixelSize(), 13);
    EXPECT_EQ(report.ListBox1()->verticalHeader()->defaultSectionSize(), 19);
}

// The account, the range box and the dates act whichever way they change:
// typing, a click, the keyboard, a screen reader or code.
TEST_F(JobHoursWindow, SummaryIsEnabledByTheAccountAndTheRange)
{
    for (const test::Route route : test::kEveryRoute) {
        const std::string how = test::routeName(route);
        LaborDialog& dialog = LaborDialog::instance();
        EXPECT_FALSE(dialog.QueryButton()->isEnabled()) << how;
        EXPECT_FALSE(dialog.FromDate()->isEnabled()) << how;
        test::enterText(*dialog.EditField1(), "4", route);
        EXPECT_TRUE(dialog.QueryButton()->isEnabled()) << how;
        test::setState(*dialog.RangeButton(), true, route);
        // Ticking the range makes both dates a condition, so the button goes off here and stays
        // off while only the from date is filled in.
        EXPECT_FALSE(dialog.QueryButton()->isEnabled()) << how;
        EXPECT_TRUE(dialog.FromDate()->isEnabled()) << how;
        EXPECT_TRUE(dialog.StaticText5()->isEnabled()) << how;
        test::enterText(*dialog.FromDate(), "3/1/25", route);
        EXPECT_FALSE(dialog.QueryButton()->isEnabled()) << how;
        test::enterText(*dialog.ToDate(), "3/15/25", route);
        EXPECT_TRUE(dialog.QueryButton()->isEnabled()) << how;
        test::enterText(*dialog.ToDate(), "", route);
        // Emptying the to date leaves the button enabled, whereas emptying the account just below
        // disables it.
        EXPECT_TRUE(dialog.QueryButton()->isEnabled()) << how;
        test::enterText(*dialog.EditField1(), "", route);
        EXPECT_FALSE(dialog.QueryButton()->isEnabled()) << how;
        test::setState(*dialog.RangeButton(), false, route);
        EXPECT_FALSE(dialog.FromDate()->isEnabled()) << how;
        // Unticking the range disables the date field but keeps what was typed in it.
        EXPECT_EQ(dialog.FromDate()->text(), QStringLiteral("3/1/25")) << how;
        // The account is empty, so this click lands on a disabled button and ButtonPressed must
        // stay empty.
        dialog.QueryButton()->click();
        EXPECT_TRUE(dialog.ButtonPressed.isEmpty()) << how;
        dialog.close();
        // Deferred deletes wait for an event loop, and none runs between passes. Sending them by
        // hand destroys the closed dialog, so that the next route starts with a new one and not
        // with the texts left by this route.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(JobHoursWindow, AccountTitlesAreOfferedAndChosenByPrefix)
{
    LaborDialog& dialog = LaborDialog::instance();
    QComboBox* names = dialog.EntryNames();
    const auto offered = [names] {
        QStringList titles;
        for (int k = 0; k < names->count(); ++k)
            titles << names->itemText(k);
        return titles;
    };
    // Prefix 7 matches 701, 702, 710 and 720. Titles are offered once whatever their case, so the
    // "wages" of 710 folds into the "Wages" of 701, and the blank title of 720 is left out. Under
    // 71 only 710 remains and its own spelling appears.
    dialog.EditField1()->setText("7");
    EXPECT_EQ(offered(), (QStringList{"-", "Wages", "Payroll Taxes"}));
    dialog.EditField1()->setText("71");
    EXPECT_EQ(offered(), (QStringList{"-", "wages"}));
    dialog.EditField1()->setText("8");
    EXPECT_EQ(offered(), (QStringList{"-"}));

    dialog.EditField1()->setText("70");
    // Row 2 is "Payroll Taxes", the title of 702. Choosing it writes the account into the field
    // and cuts the list down to the dash, although 702 would match its own prefix.
    names->setCurrentIndex(2);
    EXPECT_EQ(dialog.EditField1()->text(), QStringLiteral("702"));
    EXPECT_EQ(offered(), (QStringList{"-"}));
    EXPECT_EQ(dialog.nameChars, QStringLiteral("702"));

    // The first account of a title wins, even outside the prefix.
    dialog.EditField1()->setText("7");
    names->setCurrentIndex(1);
    EXPECT_EQ(dialog.EditField1()->text(), QStringLiteral("610"));
}

// Choosing "-" used to look for an account titled "-" past the chart's end.
TEST_F(JobHoursWindow, ChoosingTheDashRowChangesNothing)
{
    LaborDialog& dialog = LaborDialog::instance();
    dialog.EditField1()->setText("70");
    dialog.EntryNames()->setCurrentIndex(1);
    dialog.EditField1()->setText("70");
    dialog.EntryNames()->setCurrentIndex(0);
    EXPECT_EQ(dialog.EditField1()->text(), QStringLiteral("70"));
    // The list for prefix 70 is still whole: the dash, "Wages" and "Payroll Taxes".
    EXPECT_EQ(dialog.EntryNames()->count(), 3);
}

TEST_F(JobHoursWindow, RosterIsRefusedWithoutPayroll)
{
    // There is an employee but no payroll entry, so the refusal hangs on the payroll and comes
    // before a print dialog opens.
    addEmployee(employee("Dana"));
    PdfPrinting printing;
    window().runMenuHandler(QStringLiteral("PayrollEmployees"));
    EXPECT_EQ(printing.printDialogs(), 0);
    ASSERT_TRUE(FindMessage::isOpen());
    EXPECT_EQ(FindMessage::instance().StaticText1()->text(),
              "No payroll has been added to this file.");
}

TEST_F(JobHoursWindow, RosterPrintsEveryEmployee)
{
    window().data().entityData = QStringLiteral("Acme Ltd\t1 Main St");
    addEmployee(employee("Dana Fox"));
    addEmployee(employee("Eli Park", "15.00"));
    // One payroll entry is enough to allow the roster, and Eli Park, who has none, is still
    // printed.
    addPayroll(QStringLiteral("Dana Fox"), QStringLiteral("1"));
    PdfPrinting printing;
    window().runMenuHandler(QStringLiteral("PayrollEmployees"));
    ASSERT_EQ(printing.printDialogs(), 1);
    const QString page = pdfText(printing.lastPdf());
    for (const char* text : {"Acme Ltd", "Employees Report", "Hire Date", "Exempts", "Dana Fox",
                             "Eli Park", "123-45-6789", "15.00"})
        EXPECT_TRUE(page.contains(QString::fromLatin1(text))) << text;

    printing.setCancelled(true);
    // Cancelling the print dialog is reported to the caller as false.
    EXPECT_FALSE(printRoster(window().data(), &window()));
}

// A range typed in each locale: its dates read as one day each and the
// hours of that day are summed, or the query is refused with a message.
TEST_F(JobHoursWindow, TheRangesTypedDatesReadAsOneDayOrAreRefused)
{
    for (const LocaleDates& locale : typedDatesByLocale()) {
        // Pinned for the whole pass, so the dates written to the journal and those read from the
        // dialog follow the same locale. The journal is emptied first because lines of the
        // previous locale hold dates in its format.
        const PinnedLocale pinned(locale.locale);
        window().data().journal(JournalKind::Sales).clear(test::booksKey());
        // The day before carries 100 hours and the day itself 8. With both ends of the range on 18
        // December the sum must be 8.0; a range reaching one day further back would give 108.0.
        const QByteArray before = shownDate(QDate(2026, 12, 17)).toUtf8();
        const QByteArray day = shownDate(QDate(2026, 12, 18)).toUtf8();
        addLine(JournalKind::Sales, before.constData(), "Ann-100-40", "401");
        addLine(JournalKind::Sales, day.constData(), "Ann-8-40", "401");
        for (const TypedDate& c : locale.cases) {
            // An empty date leaves Query disabled while the range is ticked.
            if (c.typed.isEmpty())
                continue;
            SCOPED_TRACE((locale.locale.name() + " \"" + c.typed + "\"").toStdString());
            // A report left open by the previous case would make current() non-null and hide
            // whether this query was refused.
            if (LaborSummary* report = LaborSummary::current())
                report->close();
            // Held in a named variable because the queued answer keeps only the pointer, which
            // must stay valid until the command has run.
            const QByteArray typed = c.typed.toUtf8();
            DialogResponder responder{query("401", typed.constData(), typed.constData())};
            if (!c.day.isValid())
                responder.queue(DialogResponder::acknowledge());
            window().runMenuHandler(QStringLiteral("PayrollJobHours"));
            // Nothing left in the queue shows that the refusal message did appear when one was
            // expected, as its acknowledgement was used up.
            EXPECT_EQ(responder.pendingAnswers(), 0u);
            if (!c.day.isValid()) {
                // Both fields hold the same unreadable text and the message names the from date,
                // so that end is the one reported.
                EXPECT_EQ(responder.last().text, unreadableDateMessage("from date", c.typed));
                EXPECT_EQ(LaborSummary::current(), nullptr);
                continue;
            }
            ASSERT_NE(LaborSummary::current(), nullptr);
            const QTableWidget* list = LaborSummary::current()->ListBox1();
            ASSERT_EQ(list->rowCount(), 1);
            EXPECT_EQ(rowOf(list, 0), (QStringList{"Ann", "8.0", "0.0", "401"}));
        }
    }
}

} // namespace
} // namespace vostan::test
