// The Export Settings window offscreen: its starting states, the options
// enabling one another, the journal menu, the refusals of Export, and the
// files the journal and payroll exports write.
#include "exchange/ExportSelect.h"

#include "app/App.h"
#include "core/Dates.h"
#include "ledger/LedgerWindow.h"
#include "support/BooksDoor.h"
#include "support/DialogResponder.h"
#include "support/SmallDisk.h"
#include "support/StateRoutes.h"
#include "support/TypedDateCases.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

using namespace vostan;
using test::DialogResponder;

namespace {

JournalRow journalRow(JournalKind kind, const QString& date, const QString& description,
                      const QString& word)
{
    QStringList cells(listColumnCount(kind));
    cells[Col::Date] = date;
    cells[Col::Description] = description;
    cells[Col::Ref] = "1";
    cells[Col::Jnl] = word;
    if (const std::optional<QDate> day = parseDate(date))
        cells[Col::Seconds] = secondsText(*day);
    return JournalRow(cells);
}

QStringList fileLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<missing>")};
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

class ExportSelectWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_app = std::make_unique<App>();
        m_window = &LedgerWindow::instance();
        LedgerData& data = m_window->data();
        data.journal(JournalKind::Cash)
            .appendRow(test::booksKey(),
                       journalRow(JournalKind::Cash, "3/15/21", "Copy paper", "Bank"));
        for (const char* word : {"General", "Adjusting", "general", ""})
            data.journal(JournalKind::General)
                .appendRow(test::booksKey(),
                           journalRow(JournalKind::General, "3/1/21", "Entry", word));
        QStringList pay(26);
        pay[0] = "3/31/21";
        pay[1] = "Pat";
        data.PayJnl.rows(test::booksKey()) = {pay};
    }

    void TearDown() override
    {
        ExportSelect::setLedgerTextWriter({});
        if (ExportSelect::isOpen())
            ExportSelect::instance().close();
        if (LedgerWindow* window = LedgerWindow::current()) {
            window->setContentsChanged(false);
            window->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_app.reset();
    }

    QStringList menuItems(QComboBox* box)
    {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        return items;
    }

    std::unique_ptr<App> m_app;
    LedgerWindow* m_window = nullptr;
    QTemporaryDir m_folder;
};

} // namespace

TEST_F(ExportSelectWindow, OpensInItsStartingStates)
{
    m_window->selectJournal("Sales");
    ExportSelect& window = ExportSelect::instance();
    EXPECT_EQ(window.windowTitle(), "Export Settings");
    EXPECT_EQ(window.FormatSelector()->currentText(), "Text");
    EXPECT_TRUE(window.forVostan2()->isEnabled());
    EXPECT_FALSE(window.EditField2()->isEnabled());
    EXPECT_FALSE(window.CheckBox2()->isEnabled());
    EXPECT_TRUE(window.journal2()->isChecked());
    EXPECT_FALSE(window.EntryNames()->isEnabled());
    EXPECT_TRUE(window.CheckBox1()->isEnabled());
    EXPECT_TRUE(window.RadioButton1()->isChecked());
    EXPECT_FALSE(window.SelectWhen()->isEnabled());
    EXPECT_EQ(window.SelectWhen()->count(), 14);
    EXPECT_FALSE(window.EditField1()->isEnabled());
    EXPECT_EQ(window.EditField1()->text(), shortDate(QDate::currentDate()));
    // The general journal's words follow the five journals, once each.
    EXPECT_EQ(menuItems(window.EntryNames()),
              QStringList({"Bank", "Invoices", "Purchases", "Cash Receipts", "Folios", "General",
                           "Adjusting"}));
    EXPECT_EQ(window.EntryNames()->currentText(), "Invoices");
    // Mended: the window opened with nothing focused and the first Tab went
    // to Cancel; the keyboard starts on the format, where the window reads from.
    EXPECT_EQ(window.focusWidget(), window.FormatSelector());
    window.close();

    m_window->selectJournal("General");
    ExportSelect& again = ExportSelect::instance();
    EXPECT_EQ(again.EntryNames()->currentText(), "");
}

// The options enable one another whichever way they change: a click, the
// keyboard, a screen reader or code.
TEST_F(ExportSelectWindow, OptionsEnableOneAnother)
{
    const auto pickText = [](QComboBox& box, const QString& text, test::Route route) {
        test::pick(box, box.findText(text), route);
    };
    for (const test::Route route : test::kEveryRoute) {
        const std::string how = test::routeName(route);
        ExportSelect& window = ExportSelect::instance();
        test::setState(*window.forVostan2(), true, route);
        pickText(*window.FormatSelector(), "SQL", route);
        EXPECT_FALSE(window.forVostan2()->isChecked()) << how;
        EXPECT_FALSE(window.forVostan2()->isEnabled()) << how;
        EXPECT_TRUE(window.EditField2()->isEnabled()) << how;
        EXPECT_TRUE(window.CheckBox2()->isEnabled()) << how;
        EXPECT_TRUE(window.StaticText4()->isEnabled()) << how;
        pickText(*window.FormatSelector(), "Text", route);
        EXPECT_TRUE(window.forVostan2()->isEnabled()) << how;
        EXPECT_FALSE(window.EditField2()->isEnabled()) << how;

        test::choose(*window.journal1(), route);
        EXPECT_TRUE(window.EntryNames()->isEnabled()) << how;
        EXPECT_FALSE(window.CheckBox1()->isEnabled()) << how;
        test::choose(*window.journal2(), route);
        EXPECT_TRUE(window.CheckBox1()->isEnabled()) << how;

        test::choose(*window.RadioButton3(), route);
        EXPECT_TRUE(window.SelectWhen()->isEnabled()) << how;
        EXPECT_TRUE(window.EditField1()->isEnabled()) << how;
        pickText(*window.SelectWhen(), "Mar", route);
        EXPECT_FALSE(window.EditField1()->isEnabled()) << how;
        pickText(*window.SelectWhen(), "After", route);
        EXPECT_TRUE(window.EditField1()->isEnabled()) << how;
        test::choose(*window.RadioButton1(), route);
        EXPECT_FALSE(window.EditField1()->isEnabled()) << how;
        EXPECT_EQ(window.SelectWhen()->currentText(), "After") << how;
        window.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Mended and made safe: an SQL table name that is not a plain name, and an
// On or After date that does not parse, are refused before anything runs.
TEST_F(ExportSelectWindow, ExportRefusesWhatCannotBeExported)
{
    ExportSelect& window = ExportSelect::instance();
    window.show();
    window.FormatSelector()->setCurrentText("SQL");
    {
        // Mended: the window hid itself before refusing, so the refusal
        // stood over a hidden window, behind the main window.
        bool windowShown = false;
        bool ownerShown = false;
        DialogResponder responder{DialogResponder::act(
            [&](QDialog& notice) {
                windowShown = window.isVisible();
                ownerShown = notice.parentWidget() && notice.parentWidget()->window()->isVisible();
                return DialogResponder::pressButton("OK").act(notice);
            },
            "note whom the refusal stands over")};
        window.PushButton2()->click();
        EXPECT_TRUE(
            responder.last().labels.contains("Please enter the table name for SQL export."));
        EXPECT_EQ(responder.last().buttons, QStringList{"OK"});
        EXPECT_TRUE(windowShown) << "the window stays in view while it refuses";
        EXPECT_TRUE(ownerShown) << "the refusal stands over a window in view";
    }
    EXPECT_TRUE(window.isVisible());
    window.EditField2()->setText("Journal; DROP TABLE Cash");
    {
        DialogResponder responder{DialogResponder::pressButton("OK")};
        window.PushButton2()->click();
        EXPECT_EQ(responder.requests().size(), 1u);
    }
    EXPECT_TRUE(window.isVisible());
    window.EditField2()->setText("Journal");
    window.RadioButton3()->setChecked(true);
    window.EditField1()->setText("the ides of March");
    {
        DialogResponder responder{DialogResponder::pressButton("OK")};
        window.PushButton2()->click();
        EXPECT_TRUE(responder.last().labels.contains(
            "Please enter the date to select records on or after."));
    }
    EXPECT_TRUE(window.isVisible());
}

TEST_F(ExportSelectWindow, AllJournalsWithPayrollWriteTwoFilesAndClose)
{
    ExportSelect& window = ExportSelect::instance();
    window.FormatSelector()->setCurrentText("CSV");
    window.CheckBox1()->setChecked(true);
    const QString journals = m_folder.filePath("Ledger.csv");
    const QString payroll = m_folder.filePath("Payroll.csv");
    {
        DialogResponder responder{DialogResponder::chooseFile(journals),
                                  DialogResponder::chooseFile(payroll)};
        window.PushButton2()->click();
        ASSERT_EQ(responder.requests().size(), 2u);
        EXPECT_TRUE(responder.requests().at(0).folder.endsWith("Ledger.csv"));
        EXPECT_TRUE(responder.requests().at(1).folder.endsWith("Payroll.csv"));
    }
    const QStringList lines = fileLines(journals);
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines.first(), "3/1/21,Entry,1,,,,,,,,");
    EXPECT_TRUE(lines.contains("3/15/21,Copy paper,1,,,,false,Bank,,,"));
    EXPECT_EQ(fileLines(payroll), QStringList{"3/31/21,Pat,,,,,,,,,,,,,,,,,,"});
    EXPECT_FALSE(ExportSelect::isOpen());
}

TEST_F(ExportSelectWindow, ACancelledFileStillHandsOverThePayroll)
{
    ExportSelect& window = ExportSelect::instance();
    window.CheckBox1()->setChecked(true);
    const QString payroll = m_folder.filePath("Payroll.txt");
    DialogResponder responder{DialogResponder::cancelFileChooser(),
                              DialogResponder::chooseFile(payroll)};
    window.PushButton2()->click();
    EXPECT_FALSE(QFile::exists(m_folder.filePath("Ledger.txt")));
    EXPECT_EQ(fileLines(payroll).size(), 1);
    EXPECT_FALSE(ExportSelect::isOpen());
}

TEST_F(ExportSelectWindow, OneJournalByDateOrThePayrollAlone)
{
    ExportSelect& window = ExportSelect::instance();
    window.journal1()->setChecked(true);
    window.EntryNames()->setCurrentText("Adjusting");
    window.FormatSelector()->setCurrentText("SQL");
    window.EditField2()->setText("Journal");
    window.RadioButton3()->setChecked(true);
    window.SelectWhen()->setCurrentText("Mar");
    const QString path = m_folder.filePath("Adjusting.sql");
    {
        DialogResponder responder{DialogResponder::chooseFile(path)};
        window.PushButton2()->click();
        EXPECT_TRUE(responder.last().folder.endsWith("Adjusting.sql"));
    }
    EXPECT_EQ(fileLines(path), QStringList{"INSERT INTO Journal VALUES (0, '3/1/21','Entry','1',"
                                           "'','','','','Adjusting','','','');"});

    ExportSelect& payroll = ExportSelect::instance();
    payroll.journal1()->setChecked(true);
    payroll.EntryNames()->addItem("Payroll");
    payroll.EntryNames()->setCurrentText("Payroll");
    const QString payFile = m_folder.filePath("Payroll.txt");
    {
        DialogResponder responder{DialogResponder::chooseFile(payFile)};
        payroll.PushButton2()->click();
        EXPECT_EQ(responder.requests().size(), 1u);
    }
    EXPECT_EQ(fileLines(payFile).first().count(u'\t'), 19);
    EXPECT_FALSE(ExportSelect::isOpen());
}

TEST_F(ExportSelectWindow, SaveAsVostan2SendsTheWholeLedgerOn)
{
    QStringList calls;
    ExportSelect::setLedgerTextWriter(
        [&calls](const QString& name, bool ask) { calls << name + (ask ? " ask" : ""); });
    ExportSelect& window = ExportSelect::instance();
    window.forVostan2()->setChecked(true);
    window.CheckBox1()->setChecked(true);
    DialogResponder responder;
    window.PushButton2()->click();
    EXPECT_EQ(calls, QStringList{"Ledger ask"});
    EXPECT_TRUE(responder.requests().empty());
    // The window stays, hidden, with its settings.
    ASSERT_TRUE(ExportSelect::isOpen());
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(ExportSelect::instance().forVostan2()->isChecked());
}

TEST_F(ExportSelectWindow, FileExportShowsTheOneWindow)
{
    m_window->runMenuHandler("FileExport");
    ASSERT_TRUE(ExportSelect::isOpen());
    ExportSelect& window = ExportSelect::instance();
    EXPECT_TRUE(window.isVisible());
    window.FormatSelector()->setCurrentText("CSV");
    m_window->runMenuHandler("FileExport");
    EXPECT_EQ(&ExportSelect::instance(), &window);
    EXPECT_EQ(window.FormatSelector()->currentText(), "CSV");
    window.PushButton1()->click();
    EXPECT_FALSE(ExportSelect::isOpen());
}

// The date of "On" typed in each locale: it reads as one day and the export
// takes that day's rows, or Export is refused with the window still open.
TEST_F(ExportSelectWindow, TheTypedDateReadsAsOneDayOrExportIsRefused)
{
    for (const test::LocaleDates& locale : test::typedDatesByLocale()) {
        const test::PinnedLocale pinned(locale.locale);
        JournalModel& bank = m_window->data().journal(JournalKind::Cash);
        bank.clear(test::booksKey());
        bank.appendRow(
            test::booksKey(),
            journalRow(JournalKind::Cash, shownDate(QDate(2026, 12, 17)), "Before", "Bank"));
        bank.appendRow(test::booksKey(),
                       journalRow(JournalKind::Cash, shownDate(QDate(2026, 12, 18)), "On", "Bank"));
        for (const test::TypedDate& c : locale.cases) {
            SCOPED_TRACE((locale.locale.name() + " \"" + c.typed + "\"").toStdString());
            ExportSelect& window = ExportSelect::instance();
            window.show();
            window.journal1()->setChecked(true);
            window.EntryNames()->setCurrentText("Bank");
            window.RadioButton3()->setChecked(true);
            window.SelectWhen()->setCurrentText("On");
            window.EditField1()->setText(c.typed);
            const QString path = m_folder.filePath("Bank.txt");
            QFile::remove(path);
            DialogResponder responder{c.day.isValid() ? DialogResponder::chooseFile(path)
                                                      : DialogResponder::pressButton("OK")};
            window.PushButton2()->click();
            EXPECT_EQ(responder.pendingAnswers(), 0u);
            if (!c.day.isValid()) {
                EXPECT_TRUE(responder.last().labels.contains(
                    "Please enter the date to select records on or after."));
                EXPECT_TRUE(window.isVisible());
                EXPECT_FALSE(QFile::exists(path));
                window.close();
                continue;
            }
            const QStringList lines = fileLines(path);
            ASSERT_EQ(lines.size(), 1);
            EXPECT_TRUE(lines.first().contains("\tOn\t")) << lines.first().toStdString();
        }
    }
}

// Mended: with a password set, the text, CSV and SQL exports and the payroll
// journal's wrote every row in the clear, readable by every user, without a
// word.
TEST_F(ExportSelectWindow, AProtectedLedgerAsksFirstAndWritesEachExportForItsOwnerAlone)
{
    m_window->password() = "s3cret";
    struct Case {
        const char* format;
        bool payrollAlone;
        const char* file;
    };
    const Case cases[] = {{"Text", false, "Ledger.txt"},
                          {"CSV", false, "Ledger.csv"},
                          {"SQL", false, "Ledger.sql"},
                          {"CSV", true, "Payroll.csv"}};
    const auto startExport = [](const Case& c) {
        ExportSelect& window = ExportSelect::instance();
        window.FormatSelector()->setCurrentText(c.format);
        if (QString(c.format) == "SQL")
            window.EditField2()->setText("Journal");
        if (c.payrollAlone) {
            window.journal1()->setChecked(true);
            window.EntryNames()->addItem("Payroll");
            window.EntryNames()->setCurrentText("Payroll");
        }
        window.PushButton2()->click();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + (c.payrollAlone ? " payroll" : ""));
        const QString path = m_folder.filePath(c.file);
        {
            DialogResponder responder{DialogResponder::chooseFile(path),
                                      DialogResponder::pressButton("Cancel")};
            startExport(c);
            ASSERT_EQ(responder.requests().size(), 2u);
            const QString question = responder.requests()[1].labels.join(u' ');
            EXPECT_TRUE(question.contains("This ledger is protected by a password."))
                << question.toStdString();
            EXPECT_TRUE(question.contains("in the clear.  Export it all the same?"))
                << question.toStdString();
        }
        EXPECT_FALSE(QFile::exists(path)) << "declined: nothing written";
        if (ExportSelect::isOpen())
            ExportSelect::instance().close();
        {
            DialogResponder responder{DialogResponder::chooseFile(path),
                                      DialogResponder::pressButton("OK")};
            startExport(c);
        }
        ASSERT_TRUE(QFile::exists(path));
        EXPECT_FALSE(fileLines(path).isEmpty());
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        if (ExportSelect::isOpen())
            ExportSelect::instance().close();
    }
}

TEST_F(ExportSelectWindow, APlainLedgerExportsWithoutAQuestion)
{
    const QString path = m_folder.filePath("Ledger.txt");
    DialogResponder responder{DialogResponder::chooseFile(path)};
    ExportSelect::instance().PushButton2()->click();
    EXPECT_EQ(responder.requests().size(), 1u);
    EXPECT_TRUE(QFile::exists(path));
}

// Mended: an export to a full disk said "Unknown error" (the write the disk
// had room for only in part set no error of its own).
TEST_F(ExportSelectWindow, AnExportToAFullDiskSaysSoAndWhereAndLeavesNothing)
{
    test::SmallDisk disk(64);
    if (!disk.mounted())
        GTEST_SKIP() << "a small disk of the test's own cannot be mounted here";
    std::vector<JournalRow> rows;
    for (int i = 0; i < 4000; ++i)
        rows.push_back(journalRow(JournalKind::Cash, "3/15/21",
                                  QStringLiteral("Copy paper, box %1").arg(i), "Bank"));
    m_window->data().journal(JournalKind::Cash).resetRows(test::booksKey(), std::move(rows));
    for (const char* format : {"CSV", "Text"}) {
        SCOPED_TRACE(format);
        const QString path = disk.path(QStringLiteral("Ledger.csv"));
        DialogResponder responder{DialogResponder::chooseFile(path),
                                  DialogResponder::acknowledge()};
        ExportSelect::instance().FormatSelector()->setCurrentText(format);
        ExportSelect::instance().PushButton2()->click();
        ASSERT_EQ(responder.requests().size(), 2u);
        EXPECT_EQ(responder.last().text,
                  QStringLiteral("The export could not be written to %1.").arg(path));
        EXPECT_EQ(responder.last().detail,
                  QStringLiteral("The disk is full: it has no room left for the file in %1.")
                      .arg(disk.path()));
        EXPECT_TRUE(QDir(disk.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
        if (ExportSelect::isOpen())
            ExportSelect::instance().close();
    }
}
