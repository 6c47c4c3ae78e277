/*
 * Exercises what the application object offers the rest of the program: event replies, error
 * reports, preferences, page setup, the date picker, web and manual links, and the text of a drag.
 * The fixture gives each test a fresh App whose preferences lie in a temporary folder. An answer
 * to a dialog must be queued on the responder before the call that opens it, and the request is
 * inspected afterwards. Recording objects for the desktop and for printing take effect while they
 * are in scope, and tests that need the main ledger window call startUp() first.
 */
#include "AppFixture.h"

#include "accounts/Chart.h"
#include "accounts/NewFile.h"
#include "app/PageSetup.h"
#include "core/Dates.h"
#include "dialogs/Calendar.h"
#include "dialogs/FindMessage.h"
#include "ledger/ControlClasses.h"
#include "ledger/DragData.h"
#include "support/PdfPrinting.h"
#include "support/RecordingDesktop.h"

#include <QLabel>
#include <QPrinter>
#include <QTableWidget>
#include <QTextStream>
#include <any>
#include <variant>

using namespace vostan;
using vostan::test::DialogResponder;

namespace {

class AppServicesTest : public test::AppFixture {
protected:
    // Reads the file back from disk, so a test sees what was really written and not the properties
    // in memory. Tests take lines with value(), which gives an empty string past the end instead
    // of failing.
    QStringList prefsLines()
    {
        QFile file(app->prefsPath);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    }
};

} // namespace

TEST_F(AppServicesTest, AnswersTheNoticeRequestOnly)
{
    struct Case {
        const char* eventClass;
        const char* eventID;
        bool handled;
        bool reply;
    };
    // The class decides whether the event is handled and the ID whether it gets a reply: "name"
    // with "abcd" is handled but leaves the reply empty. Letter case is ignored.
    const Case cases[] = {
        {"name", "your", true, true},
        {"NAME", "YOUR", true, true},
        {"name", "abcd", true, false},
        {"aevt", "your", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.eventClass) + "/" + c.eventID);
        // Fresh for each case, so a reply from the case before cannot pass for this one.
        QString reply;
        EXPECT_EQ(app->Event_HandleAppleEvent(QString::fromLatin1(c.eventClass),
                                              QString::fromLatin1(c.eventID), &reply),
                  c.handled);
        EXPECT_EQ(!reply.isEmpty(), c.reply);
        if (c.reply) {
            EXPECT_TRUE(reply.contains(QStringLiteral("Vostan 4.7 (US)")));
        }
    }
}

TEST_F(AppServicesTest, UnhandledErrorsAreReportedByKindAndTheProgramGoesOn)
{
    // This ending is the same for every kind of error; only the sentence before it changes.
    const QString request =
        QStringLiteral("\r\rPlease provide the developer information about this "
                       "message (see the Support Request... command in the "
                       "Help menu).  Thanks.");
    struct Case {
        std::exception_ptr error;
        const char* kind;
    };
    // Two different standard exceptions lead to the same TypeMismatch text. The last case throws
    // an int, which has no std::exception base, so it must be caught by something broader than
    // that type.
    const Case cases[] = {
        {std::make_exception_ptr(NilObjectError("no window")),
         "A NilObject internal programming error has occurred."},
        {std::make_exception_ptr(std::out_of_range("row 12")),
         "An OutOfBounds programming error has occurred."},
        {std::make_exception_ptr(std::bad_any_cast()),
         "A TypeMismatch programming error has occurred."},
        {std::make_exception_ptr(std::bad_variant_access()),
         "A TypeMismatch programming error has occurred."},
        {std::make_exception_ptr(std::runtime_error("disk")),
         "An internal programming error has occurred."},
        {std::make_exception_ptr(42), "An internal programming error has occurred."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The report is a dialog, so its answer has to be waiting before the handler is called.
        responder.queue(DialogResponder::acknowledge());
        EXPECT_TRUE(app->Event_UnhandledException(c.error));
        EXPECT_EQ(responder.last().text, QString::fromLatin1(c.kind) + request);
    }
}

TEST_F(AppServicesTest, ChartCheckMakesTheChartWindowOnceAndHidden)
{
    ASSERT_EQ(Chart::current(), nullptr);
    app->isChartOpen();
    Chart* chart = Chart::current();
    ASSERT_NE(chart, nullptr);
    EXPECT_FALSE(chart->isVisible());
    // The flag tells what the call found, not what it left behind: the first call makes the chart
    // and still reports false, the second finds it and reports true.
    EXPECT_FALSE(app->chartOpen);
    app->isChartOpen();
    EXPECT_EQ(Chart::current(), chart) << "made at most once";
    EXPECT_TRUE(app->chartOpen);

    // Until now the chart was hidden; shown, it must not be hidden again by the check.
    chart->show();
    app->isChartOpen();
    EXPECT_TRUE(chart->isVisible()) << "an open chart is left as it is";
}

TEST_F(AppServicesTest, NewAccountIsANonEmptyNumberMissingFromTheChart)
{
    startUp();
    LedgerWindow* main = LedgerWindow::current();
    // The chart window fills its list from the main window's chart when it
    // is made.
    const auto withChart = [main](const QStringList& accounts) {
        // An existing chart window would keep the list it was filled with, so it is closed and its
        // deletion delivered before the data changes. The next isNewAccount() then works from the
        // new accounts.
        if (Chart* chart = Chart::current())
            chart->close();
        test::processDeletes();
        // The chart array is one-based: an empty entry fills index 0, and the size set below
        // counts only the real accounts.
        main->accountChart() = QStringList{QString()} + accounts;
        main->accountArraySize() = static_cast<int>(accounts.size());
    };
    withChart({});
    EXPECT_TRUE(app->isNewAccount(QStringLiteral("101")))
        << "an empty chart makes every number new";
    EXPECT_FALSE(app->isNewAccount(QString()));

    QStringList accounts;
    // Sixty accounts numbered 101 to 160, each with tab-separated fields of which the number is
    // the first.
    for (int i = 0; i < 60; ++i)
        accounts.append(QString::number(101 + i) + QStringLiteral("\tAccount ") +
                        QString::number(i) + QStringLiteral("\t\t0"));
    accounts.append(QStringLiteral("4A1\tSales\tTx\t0"));
    withChart(accounts);
    struct Case {
        const char* account;
        bool isNew;
    };
    // 101 and 160 are the first and last of the run. "4a1" matches 4A1 regardless of case, and
    // "1010" is new although it starts with 101, so whole numbers are compared.
    const Case cases[] = {
        {"", false}, {"101", false}, {"160", false}, {"4a1", false}, {"999", true}, {"1010", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app->isNewAccount(QString::fromLatin1(c.account)), c.isNew) << c.account;
}

TEST_F(AppServicesTest, DownloadCommandsOpenTheirAddressesOnTheWebSite)
{
    // Takes the addresses and files the program would open and keeps them for the checks.
    test::RecordingDesktop desktop;
    const std::pair<const char*, const char*> cases[] = {
        {"SupportDownloadsVideoSample", "/downloads/VideoSample.zip"},
        {"SupportDownloadsSampleVoucherCheck", "/downloads/CheckPrinting.zip"},
        {"SupportDownloadsPayrollTaxTables", "/downloads/Federal_Tax_Tables.html"},
        {"HelpWhatsNewInVersion4", "/downloads/ReadMe.pdf"},
        {"HelpVostanManual", "/downloads/Vostan4Manual.pdf"}, // no manual on this machine
    };
    for (const auto& [name, path] : cases) {
        SCOPED_TRACE(name);
        Menu::instance().dispatch(QString::fromLatin1(name));
        // Asserted, because last() on an empty list is not allowed.
        ASSERT_FALSE(desktop.urls().isEmpty());
        EXPECT_EQ(desktop.urls().last(), QUrl(App::webSiteAddress() + QString::fromLatin1(path)));
    }
    EXPECT_TRUE(desktop.files().isEmpty());
}

// Mended fault: with no browser to take the address, the Help and download
// items did nothing at all.
TEST_F(AppServicesTest, HelpItemsSayWhenNoBrowserTakesTheAddress)
{
    test::RecordingDesktop desktop;
    // From here on each attempt to open something reports failure.
    desktop.setResult(false);
    const std::pair<const char*, const char*> cases[] = {
        {"SupportDownloadsVideoSample", "/downloads/VideoSample.zip"},
        {"HelpWhatsNewInVersion4", "/downloads/ReadMe.pdf"},
        {"HelpVostanManual", "/downloads/Vostan4Manual.pdf"},
    };
    for (const auto& [name, path] : cases) {
        SCOPED_TRACE(name);
        // The count is taken before the command, so that exactly one new dialog can be proved and
        // an earlier one is not mistaken for it.
        const std::size_t asked = responder.requests().size();
        responder.queue(DialogResponder::acknowledge());
        Menu::instance().dispatch(QString::fromLatin1(name));
        ASSERT_EQ(responder.requests().size(), asked + 1);
        EXPECT_EQ(responder.last().text, "The page could not be opened.");
        EXPECT_TRUE(
            responder.last().detail.endsWith(App::webSiteAddress() + QString::fromLatin1(path)))
            << responder.last().detail.toStdString();
    }

    // A manual on disk that no application opens is reported the same way.
    QDir().mkpath(QFileInfo(app->prefsPath).absolutePath());
    // The manual is looked for next to the preferences file. That folder is made first, as no
    // preferences have been written in this test.
    const QString manual =
        QFileInfo(app->prefsPath).absolutePath() + QStringLiteral("/Vostan4Manual.pdf");
    {
        // The block closes the file before the command looks for it; its empty content is enough,
        // since only its presence matters here.
        QFile file(manual);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const std::size_t asked = responder.requests().size();
    responder.queue(DialogResponder::acknowledge());
    Menu::instance().dispatch(QStringLiteral("HelpVostanManual"));
    ASSERT_EQ(responder.requests().size(), asked + 1);
    EXPECT_EQ(responder.last().text, "The file could not be opened.");
    EXPECT_TRUE(responder.last().detail.endsWith(manual));
    QFile::remove(manual);
}

TEST_F(AppServicesTest, ManualInTheApplicationDataFolderOpensLocally)
{
    test::RecordingDesktop desktop;
    QDir().mkpath(QFileInfo(app->prefsPath).absolutePath());
    // With the file in place the command must choose it over the web address, so the desktop
    // records one file and no address.
    const QString manual =
        QFileInfo(app->prefsPath).absolutePath() + QStringLiteral("/Vostan4Manual.pdf");
    {
        QFile file(manual);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    Menu::instance().dispatch(QStringLiteral("HelpVostanManual"));
    EXPECT_EQ(desktop.files(), QStringList{manual});
    EXPECT_TRUE(desktop.urls().isEmpty());
}

TEST_F(AppServicesTest, WritePrefsRewritesTheWholeFileFromTheProperties)
{
    app->preferences().progressFlag = true;
    app->preferences().transactionColors = {QStringLiteral("colorsOn"), QStringLiteral("1,2,3")};
    app->preferences().defaultData = QStringLiteral("/home/u/Books.ldg");
    // Set to a different text to show that writing replaces it, in the file and in the property
    // alike.
    app->preferences().addressData = QStringLiteral("old reserved line");
    ASSERT_TRUE(app->writePrefs());
    const QStringList lines = prefsLines();
    // The first line joins its fields with tabs: barsOn comes from progressFlag, false from a
    // setting this test leaves alone, and the last two are the colour entries in order.
    EXPECT_EQ(lines.value(0), QStringLiteral("barsOn\tfalse\tcolorsOn\t1,2,3"));
    EXPECT_EQ(lines.value(1), QStringLiteral("/home/u/Books.ldg"));
    EXPECT_EQ(lines.value(2), QStringLiteral("Deprecated"));
    EXPECT_EQ(app->preferences().addressData, QStringLiteral("Deprecated"));
}

TEST_F(AppServicesTest, FailedPreferencesWriteIsReportedAndKeepsTheProperties)
{
    // The folder cannot be made: a file stands where it should be.
    const QString blocker = makeFile(QStringLiteral("blocker"));
    // The parent of the wanted folder is a plain file, so making the folder fails whatever rights
    // the user running the test has.
    app->prefsPath = blocker + QStringLiteral("/Vostan/Preferences");
    app->preferences().defaultData = QStringLiteral("/home/u/Books.ldg");
    responder.queue(DialogResponder::acknowledge());
    EXPECT_FALSE(app->writePrefs());
    EXPECT_EQ(responder.last().text, QStringLiteral("The preferences could not be saved."));
    EXPECT_EQ(app->preferences().defaultData, QStringLiteral("/home/u/Books.ldg"));
}

TEST_F(AppServicesTest, PageSetupConfirmedIsKeptAndWrittenCancelledOnlyRewritesTheFile)
{
    test::PdfPrinting printing;
    app->PgSetup();
    EXPECT_EQ(printing.pageSetups(), 1);
    ASSERT_FALSE(app->preferences().PageSetup.isEmpty());
    QPageLayout layout;
    // The stored text must turn back into a layout, and the printer below is compared with that
    // layout.
    EXPECT_TRUE(pageLayoutFromText(app->preferences().PageSetup, &layout));
    EXPECT_EQ(prefsLines().value(3), app->preferences().PageSetup);

    // The next print starts from it.
    QPrinter printer;
    EXPECT_TRUE(applyPageSetup(printer, app->preferences().PageSetup));
    EXPECT_TRUE(printer.pageLayout().pageSize().isEquivalentTo(layout.pageSize()));

    const QString before = app->preferences().PageSetup;
    // Removed so that its presence after the cancelled dialog can only come from a new write.
    QFile::remove(app->prefsPath);
    printing.setPageSetupCancelled(true);
    app->PgSetup();
    EXPECT_EQ(app->preferences().PageSetup, before);
    EXPECT_TRUE(QFile::exists(app->prefsPath)) << "rewritten all the same";
}

TEST_F(AppServicesTest, DatePickerGivesThePickedDayOfTheMonthShownOrTheTextBack)
{
    // Closed without a day: the text comes back unchanged.
    responder.queue(DialogResponder::pressButton(QStringLiteral("BevelButton1")));
    EXPECT_EQ(app->showCalendar(QString()), QString());
    EXPECT_EQ(app->DateClicked, QString());

    // Given a date of another month, the 3rd of the month shown is picked.
    QString expected;
    // The action runs while the calendar is open and picks a day as a user would, noting in
    // expected what should come back.
    responder.queue(DialogResponder::act(
        [&expected](QDialog& dialog) {
            auto& calendar = static_cast<Calendar&>(dialog);
            QTableWidget* grid = calendar.CalendarBox();
            for (int row = 0; row < grid->rowCount(); ++row) {
                for (int column = 0; column < grid->columnCount(); ++column) {
                    const QTableWidgetItem* cell = grid->item(row, column);
                    // The whole text must be "3", so 13 and 23 do not match, and the test on
                    // expected stops a second click if the grid holds another 3.
                    if (cell && cell->text() == QLatin1String("3") && expected.isEmpty()) {
                        // Built from the year and month the calendar displays, not from the date
                        // passed in.
                        const QDate day(calendar.TheYear()->text().toInt(),
                                        Calendar::monthNumber(calendar.TheMonth()->text()), 3);
                        expected = shortDate(day);
                        calendar.CalendarBox_CellClick(row, column);
                    }
                }
            }
            return 0;
        },
        QStringLiteral("pick the 3rd")));
    const QString picked = app->showCalendar(QStringLiteral("1/15/1999"));
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(picked, expected);
    EXPECT_EQ(app->DateClicked, expected);
    // The calendar opens on the current month even though January 1999 was passed. Only the month
    // is compared, because QDate reads a two-digit year as 19xx.
    EXPECT_EQ(QDate::fromString(picked, QStringLiteral("M/d/yy")).month(),
              QDate::currentDate().month());
}

TEST_F(AppServicesTest, ErrorEscapingAHandlerEndsItAndTheMenusStillAnswer)
{
    startUp();
    bool after = false;
    responder.queue(DialogResponder::acknowledge());
    // True means the event counts as dealt with: the exception is reported and goes no further
    // than this call.
    EXPECT_TRUE(app->deliverGuarded([&after]() -> bool {
        throw std::out_of_range("row 7");
        after = true; // never reached: the handler is abandoned at the error
        return false;
    }));
    EXPECT_FALSE(after);
    EXPECT_TRUE(responder.last().text.startsWith(QStringLiteral("An OutOfBounds")));

    test::RecordingDesktop desktop;
    Menu::instance().dispatch(QStringLiteral("HelpWhatsNewInVersion4"));
    EXPECT_EQ(desktop.urls().size(), 1);
    // A handler that ends normally still gets its own result passed on after the earlier error.
    EXPECT_TRUE(app->deliverGuarded([] { return true; }));
}

TEST_F(AppServicesTest, DropItemIsTheApplicationsPropertyForEveryDropHandler)
{
    // A drag source that leaves its text in the application's property is
    // seen by the journal lists' drop, which empties it.
    app->aDropItem = QStringLiteral("fromAccountChart\t601\tRent");
    // The application's text wins over the text offered by the drop and is emptied as it is read.
    // The second call therefore falls back to "own text", and one drag cannot be dropped twice.
    EXPECT_EQ(droppedText(QStringLiteral("own text")),
              QStringLiteral("fromAccountChart\t601\tRent"));
    EXPECT_EQ(app->aDropItem, QString());
    EXPECT_EQ(droppedText(QStringLiteral("own text")), QStringLiteral("own text"));

    // The end of a drag clears the property itself.
    setDropItem(QStringLiteral("fromDescriptions\tRent\t601"));
    EXPECT_EQ(app->aDropItem, QStringLiteral("fromDescriptions\tRent\t601"));
    setDropItem(QString());
    EXPECT_EQ(app->aDropItem, QString());
}

TEST_F(AppServicesTest, ControlFontNameReachesFieldsAndMessagesOpenedAfterTheChange)
{
    // Empty: the system font.
    FieldClass before;
    before.show();
    const QString systemFamily = QApplication::font().family();
    EXPECT_EQ(before.font().family(), systemFamily);

    app->preferences().df = QStringLiteral("DejaVu Serif");
    FieldClass after;
    after.show();
    // families() gives the name asked for, not the font the system found for it, so the check
    // holds on a machine without this font.
    EXPECT_EQ(after.font().families().value(0), QStringLiteral("DejaVu Serif"));
    // A field already open keeps its font.
    EXPECT_EQ(before.font().family(), systemFamily);

    // Fetched only after the change, so the message takes up the new name.
    FindMessage& message = FindMessage::instance();
    EXPECT_EQ(message.StaticText2()->font().families().value(0), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(message.StaticText2()->font().pixelSize(), 10);
    // The message is a shared instance; closing it and delivering its deletion keeps this font out
    // of later tests.
    message.close();
    test::processDeletes();
}

TEST_F(AppServicesTest, AccountChartBuilderCommandShowsTheBuilderOnceAndBringsItForward)
{
    ASSERT_EQ(NewFile::current(), nullptr);
    // Dispatches the action itself, where other tests here pass the item's name.
    Menu::instance().dispatch(Menu::instance().item(QStringLiteral("HelpAccountChartBuilder")));
    NewFile* builder = NewFile::current();
    ASSERT_NE(builder, nullptr);
    EXPECT_TRUE(builder->isVisible());
    EXPECT_EQ(builder->windowTitle(), QStringLiteral("Chart of Accounts Builder"));

    // Chosen again while it is open and hidden behind: the same window comes back.
    builder->hide();
    Menu::instance().dispatch(Menu::instance().item(QStringLiteral("HelpAccountChartBuilder")));
    EXPECT_EQ(NewFile::current(), builder);
    EXPECT_TRUE(builder->isVisible());
    EXPECT_EQ(WindowList::instance().front(), builder);
}
