// Ledger settings: the company record and its window, the account-class
// colours and the colours sheet, and the preferences window.
#include "accounts/LedgerSettings.h"
#include "accounts/Colorz.h"
#include "accounts/Defaults.h"
#include "accounts/EntityWindow.h"
#include "app/App.h"
#include "app/Preferences.h"
#include "core/FsPath.h"
#include "ledger/LedgerWindow.h"
#include "support/DialogResponder.h"
#include "support/QtPrinters.h"
#include "support/TestSupport.h"

#include <QAccessible>
#include <QBuffer>
#include <QCheckBox>
#include <QColorDialog>
#include <QDir>
#include <QFile>

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>

namespace vostan {
namespace {

using test::DialogResponder;

TEST(CompanyRecord, SplitsAndJoinsSixTabFields)
{
    struct Case {
        const char* name;
        QString record;
        QStringList fields;
    };
    // The result has six fields whatever the record holds: missing ones are filled with empty
    // strings, and from the seventh on they are dropped. A record without a TAB goes whole into
    // the first field, and blanks around a text are kept.
    const Case cases[] = {
        {"never entered", "", {"", "", "", "", "", ""}},
        {"all empty", "\t\t\t\t\t", {"", "", "", "", "", ""}},
        {"three fields", "A\tB\tC", {"A", "B", "C", "", "", ""}},
        {"eight fields", "1\t2\t3\t4\t5\t6\t7\t8", {"1", "2", "3", "4", "5", "6"}},
        {"no TAB", "Acme Tools, Inc.", {"Acme Tools, Inc.", "", "", "", "", ""}},
        {"blanks kept", " Acme \t\t x", {" Acme ", "", " x", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(entityFields(c.record), c.fields);
    }
    // Six empty fields still give five TABs, so a record saved empty differs from one that was
    // never entered, though both read back the same.
    EXPECT_EQ(entityRecord({"", "", "", "", "", ""}), QStringLiteral("\t\t\t\t\t"));
    // Reading a short record and writing it again fills it up to six fields: "A", "B", "C" gain
    // three more TABs.
    EXPECT_EQ(entityRecord(entityFields("A\tB\tC")), QStringLiteral("A\tB\tC\t\t\t"));
}

// Mended: a TAB, CR or LF pasted into a field split the record when it was
// read back; each is kept out of the record as a blank.
TEST(CompanyRecord, KeepsTabsAndLineBreaksOutOfTheFields)
{
    // Each TAB, CR or LF becomes one blank, so a CR LF pair leaves two blanks between "St" and
    // "Suite" and the LF after "Town" leaves one at the end.
    const QString record =
        entityRecord({"Acme\tTools", "1 Main St\r\nSuite 2", "Town\n", "", "", ""});
    EXPECT_EQ(record, QStringLiteral("Acme Tools\t1 Main St  Suite 2\tTown \t\t\t"));
    EXPECT_EQ(entityFields(record).size(), 6);
    // Five TABs are exactly the separators between six fields; one more would move every later
    // field along when the record is read.
    EXPECT_EQ(record.count(u'\t'), 5);
}

TEST(ClassColours, SwatchesStartFromTheListOrTheDefaults)
{
    struct Case {
        const char* name;
        QStringList list;
        int n;
        QColor colour;
    };
    // Ten entries: the on/off text at index 0, then one colour for each of the classes 1 to 9, all
    // empty.
    const QStringList on = {"colorsOn", "", "", "", "", "", "", "", "", ""};
    // Starts from the list above and changes only entry 0 and entry n, so a case shows the effect
    // of that one colour and the switch.
    auto with = [&](int n, const char* text, const char* first = "colorsOn") {
        QStringList list = on;
        list[0] = QLatin1String(first);
        list[n] = QLatin1String(text);
        return list;
    };
    // An entry that is missing and one that is empty differ: with the list on, a class beyond the
    // end of the list gets its default, while an empty entry reads as black. A missing third
    // number counts as 0, so "10,20" gives (10, 20, 0). Colours in the list are used only when
    // entry 0 says on, in any case of letters.
    const Case cases[] = {
        {"only entry 0, off", {"colorsOff"}, 1, QColor(204, 204, 153)},
        {"only entry 0, on", {"colorsOn"}, 9, QColor(225, 225, 225)},
        {"two fields", with(4, "10,20"), 4, QColor(10, 20, 0)},
        {"empty entries are black", on, 7, QColor(0, 0, 0)},
        {"fractions truncated", with(2, "12.9,200.5,7"), 2, QColor(12, 200, 7)},
        {"fourth field ignored", with(3, "1,2,3,4"), 3, QColor(1, 2, 3)},
        {"case of entry 0 ignored", with(5, "9,8,7", "COLORSon"), 5, QColor(9, 8, 7)},
        {"off keeps the defaults", with(6, "1,1,1", "colorsOff"), 6, QColor(153, 255, 255)},
        {"another text is off", with(8, "1,1,1", "whatever"), 8, QColor(204, 204, 204)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(startingClassColour(c.list, c.n), c.colour);
    }
    // The array counts from 0 and the classes from 1, hence the n - 1 in the loop.
    const QColor defaults[] = {{204, 204, 153}, {204, 204, 255}, {255, 255, 204},
                               {153, 255, 153}, {255, 204, 153}, {153, 255, 255},
                               {255, 204, 204}, {204, 204, 204}, {225, 225, 225}};
    for (int n = 1; n <= 9; ++n)
        EXPECT_EQ(defaultClassColour(n), defaults[n - 1]) << n;
}

TEST(ClassColours, SavingOnWritesElevenEntriesAndOffOnlyEntryZero)
{
    ClassColourSet colours = startingClassColours({"colorsOff"});
    // Index 0 of the set is class 1, which is saved as entry 1 of the list, after the on/off text.
    colours[0] = QColor(1, 2, 3);
    QStringList list{"colorsOff", "9,9,9", "x"};
    // Saving with colours off rewrites entry 0 alone. The entries behind it stay as they were,
    // even a text such as "x" that is no colour.
    saveClassColours(list, false, colours);
    EXPECT_EQ(list, (QStringList{"colorsOff", "9,9,9", "x"}));

    // Saving with colours on replaces the old entries and brings the list to eleven: the switch,
    // nine colours and an empty last entry.
    saveClassColours(list, true, colours);
    ASSERT_EQ(list.size(), 11);
    EXPECT_EQ(list.at(0), QStringLiteral("colorsOn"));
    EXPECT_EQ(list.at(1), QStringLiteral("1,2,3"));
    EXPECT_EQ(list.at(2), QStringLiteral("204,204,255"));
    EXPECT_EQ(list.at(9), QStringLiteral("225,225,225"));
    EXPECT_EQ(list.at(10), QString());
    // Read back, the saved list starts every swatch where it was.
    EXPECT_EQ(startingClassColours(list), colours);
}

TEST(ClassColours, SwatchDrawsItsOutlineAndFillBySize)
{
    // The outline is one less than the size because Qt draws a rectangle's right and bottom lines
    // one pixel beyond its width and height: 17 covers all 18 pixels. The fill starts 2 pixels in
    // and leaves 2 on each side, so 18 gives 14 and 30 by 20 gives 26 by 16.
    const SwatchGeometry small = swatchGeometry(18, 18);
    EXPECT_EQ(small.outline, QRect(0, 0, 17, 17));
    EXPECT_EQ(small.fill, QRect(2, 2, 14, 14));
    const SwatchGeometry wide = swatchGeometry(30, 20);
    EXPECT_EQ(wide.outline, QRect(0, 0, 29, 19));
    EXPECT_EQ(wide.fill, QRect(2, 2, 26, 16));
}

// --- The windows ------------------------------------------------------------------

class SettingsWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app = std::make_unique<App>();
        // The preferences file and the kept pictures go into the test's own folder, so no test
        // reads or changes the user's settings.
        app->prefsPath = folder.path(QStringLiteral("data/Vostan/Preferences"));
        // Colours start switched off, and the tests on saving compare the stored list with this
        // value.
        app->preferences().transactionColors = {QStringLiteral("colorsOff")};
        main = &LedgerWindow::instance();
        EntityWindow::setPictureFolder(folder.path(QStringLiteral("logos")));
    }
    void TearDown() override
    {
        if (EntityWindow::isOpen())
            EntityWindow::instance().close();
        // instance() makes a window when there is none, so isOpen() is asked first.
        if (Defaults::isOpen())
            Defaults::instance().close();
        if (Colorz::isOpen())
            Colorz::instance().close();
        // The tests change the record and the logo, which marks the ledger as changed. The mark is
        // taken off before the window closes.
        main->setContentsChanged(false);
        main->close();
        // Closed windows are deleted here, while the App still exists, and not at some later time
        // after app.reset().
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The folder was set through a static function and would outlast this test, so it is not
        // left pointing into the test's folder.
        EntityWindow::setPictureFolder(QString());
        app.reset();
    }

    // Runs Ledger > Info..., lets `act` work the window, then `button`.
    void ledgerInfo(std::function<void(EntityWindow&)> act, const QString& button)
    {
        // The answer is queued first because the menu handler returns only when the window has
        // closed. The lambda keeps its own copies of act and button.
        responder.queue(DialogResponder::act(
            [act, button](QDialog& dialog) {
                // The cast is not checked at run time: it relies on the menu handler opening the
                // info window as the next dialog.
                auto& window = static_cast<EntityWindow&>(dialog);
                if (act)
                    act(window);
                // Only "Escape" and "Return" press a key; any other text closes nothing here.
                if (button == QLatin1String("Escape"))
                    QTest::keyClick(&window, Qt::Key_Escape);
                else if (button == QLatin1String("Return"))
                    QTest::keyClick(&window, Qt::Key_Return);
                return 0;
            },
            QStringLiteral("Ledger Info, then ") + button));
        main->runMenuHandler(QStringLiteral("LedgerInfo"));
        // Carries out the deletion of the closed window, so the next call in the same test starts
        // with a new one that reads the record again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(EntityWindow::isOpen());
    }

    QStringList prefsLines() const
    {
        QStringList lines;
        // Reads the file back from disk, so the tests compare what was really written and not the
        // settings in memory.
        readPreferencesFile(app->prefsPath, &lines);
        return lines;
    }

    // Members are destroyed in reverse order, so the folder outlives the App and the responder
    // that are declared after it.
    test::TempFolder folder;
    std::unique_ptr<App> app;
    // Not owned: it points to the shared window that SetUp() obtains and TearDown() closes.
    LedgerWindow* main = nullptr;
    DialogResponder responder;
};

TEST_F(SettingsWindowsTest, LedgerInfoShowsTheRecordAndOkWritesItOnlyAfterAChange)
{
    // Eight fields on purpose: the window shows six, so whether "7" and "8" survive tells if the
    // record was written again.
    main->entityData() = QStringLiteral("1\t2\t3\t4\t5\t6\t7\t8");
    ledgerInfo(
        [](EntityWindow& w) {
            EXPECT_EQ(w.windowTitle(), QStringLiteral("Ledger Info"));
            EXPECT_EQ(w.NameField()->text(), QStringLiteral("1"));
            // The web site is the sixth and last field shown.
            EXPECT_EQ(w.WebSiteField()->text(), QStringLiteral("6"));
            EXPECT_FALSE(w.ChangesMade);
        },
        "Return");
    EXPECT_EQ(main->entityData(), QStringLiteral("1\t2\t3\t4\t5\t6\t7\t8"))
        << "OK without a change";
    EXPECT_FALSE(main->ContentsChanged());

    // The typed letter does change the field, but Escape leaves without writing, so even the two
    // surplus fields stay.
    ledgerInfo([](EntityWindow& w) { QTest::keyClicks(w.CityField(), "x"); }, "Escape");
    EXPECT_EQ(main->entityData(), QStringLiteral("1\t2\t3\t4\t5\t6\t7\t8")) << "Cancel keeps it";

    ledgerInfo(
        [](EntityWindow& w) {
            w.PhoneField()->selectAll();
            QTest::keyClicks(w.PhoneField(), "555-0100");
        },
        "Return");
    // After a real change the record is built anew from the six fields: the phone number replaces
    // the fourth, and the seventh and eighth are gone.
    EXPECT_EQ(main->entityData(), QStringLiteral("1\t2\t3\t555-0100\t5\t6"));
    EXPECT_TRUE(main->ContentsChanged());
}

TEST_F(SettingsWindowsTest, MovingTheCaretCountsAsAChange)
{
    // The caret of an empty field is already at 0, so nothing moves and OK writes nothing.
    // Otherwise the record would hold five TABs and not be empty.
    ledgerInfo([](EntityWindow& w) { w.AddressField()->setCursorPosition(0); }, "Return");
    EXPECT_TRUE(main->entityData().isEmpty()) << "no caret move in an empty field";
    ledgerInfo(
        [](EntityWindow& w) {
            w.NameField()->setText(QStringLiteral("Acme"));
            // setText() leaves the caret at the end, position 4 after "Acme", so going to 1 is a
            // real move, and it is what this test relies on to mark the change.
            w.NameField()->setCursorPosition(1);
        },
        "Return");
    EXPECT_EQ(main->entityData(), QStringLiteral("Acme\t\t\t\t\t"));
}

TEST_F(SettingsWindowsTest, ADroppedFileBecomesTheLogoWhateverCloses)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString logo = folder.path(QStringLiteral("logo.png"));
    ASSERT_TRUE(image.save(logo));
    ledgerInfo(
        [&](EntityWindow& w) {
            // The drop handler is called directly with the data a file manager would deliver, so
            // no pointer movement has to be simulated.
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(logo)});
            EXPECT_TRUE(w.ImageWell1_DropObject(&data));
            EXPECT_FALSE(w.ImageWell1()->pixmap().isNull());
        },
        "Escape");
    // Escape throws away edits to the text fields, but the logo is stored at the moment of the
    // drop and stays.
    EXPECT_EQ(main->LogoFile(), logo);
    EXPECT_TRUE(main->ContentsChanged());
    // A second window finds the picture again from the stored path alone.
    ledgerInfo([](EntityWindow& w) { EXPECT_FALSE(w.ImageWell1()->pixmap().isNull()); }, "Escape");
}

// Mended fault: only Space on the focused well opened the picture chooser,
// its tip said "Drop Logo Image" alone, and assistive tools saw a label
// that nothing operates.  A click, a double-click, Space and an assistive
// press each open the chooser, and the chosen picture becomes the logo.
TEST_F(SettingsWindowsTest, TheLogoWellOpensThePictureChooserEveryWayItIsOperated)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    const std::pair<const char*, std::function<void(QLabel*)>> ways[] = {
        {"a click", [](QLabel* well) { QTest::mouseClick(well, Qt::LeftButton); }},
        {"a double-click", [](QLabel* well) { QTest::mouseDClick(well, Qt::LeftButton); }},
        {"Space",
         [](QLabel* well) {
             well->setFocus();
             QTest::keyClick(well, Qt::Key_Space);
         }},
        {"an assistive press",
         [](QLabel* well) {
             // The assertion can leave only this lambda, not the whole test; it keeps the lines
             // after it from using a null pointer.
             QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(well);
             ASSERT_NE(spoken, nullptr);
             EXPECT_EQ(spoken->role(), QAccessible::Button);
             ASSERT_NE(spoken->actionInterface(), nullptr);
             EXPECT_TRUE(spoken->actionInterface()->actionNames().contains(
                 QAccessibleActionInterface::pressAction()));
             spoken->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
             // Lets whatever the press has posted to the event queue run before the picture is
             // looked at.
             QCoreApplication::processEvents();
         }},
    };
    int n = 0;
    for (const auto& [way, operate] : ways) {
        SCOPED_TRACE(way);
        // Each way gets a file of its own, logo1.png to logo4.png. The well keeps the logo of the
        // round before, so only a new path shows that this round's chooser was opened and used.
        const QString logo = folder.path(QStringLiteral("logo%1.png").arg(++n));
        ASSERT_TRUE(image.save(logo));
        ledgerInfo(
            [&](EntityWindow& w) {
                EXPECT_TRUE(w.ImageWell1()->toolTip().contains(QLatin1String("click")))
                    << w.ImageWell1()->toolTip().toStdString();
                // Queued while the info window is already up, so that it answers the chooser that
                // operate() is about to open on top of it.
                responder.queue(DialogResponder::chooseFile(logo));
                operate(w.ImageWell1());
                EXPECT_FALSE(w.ImageWell1()->pixmap().isNull()) << "no picture chosen";
            },
            "Return");
        EXPECT_EQ(main->LogoFile(), logo);
    }
}

// Mended: a dropped picture (not a file) was shown and then lost with the
// window; it is kept as a file of its own and becomes the logo.
TEST_F(SettingsWindowsTest, ADroppedPictureIsKeptAsTheLogo)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ledgerInfo(
        [&](EntityWindow& w) {
            QMimeData data;
            // The data holds only an image and no address of a file, so there is no path to store
            // until the picture has been written somewhere.
            data.setImageData(image);
            EXPECT_TRUE(w.ImageWell1_DropObject(&data));
        },
        "Return");
    ASSERT_FALSE(main->LogoFile().isEmpty());
    // The new file lies in the picture folder given in SetUp().
    EXPECT_TRUE(main->LogoFile().startsWith(folder.path(QStringLiteral("logos"))));
    // Reading the file back proves that the logo path leads to the dropped picture and not just to
    // some file.
    EXPECT_EQ(QImage(main->LogoFile()).pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_TRUE(main->ContentsChanged());
}

// A file manager names a dropped file by its bytes, percent-encoded; read
// as UTF-8 the byte 0xE9 became U+FFFD and the logo named no file.
TEST_F(SettingsWindowsTest, ADroppedFileKeepsTheBytesOfItsName)
{
    const QString logo = test::latin1Folder(folder) + QStringLiteral("/logo.png");
    {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::green);
        QByteArray png;
        // The picture is encoded in memory and written through fsOpen(), because the folder's name
        // holds a byte that is not valid UTF-8.
        QBuffer buffer(&png);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        ASSERT_TRUE(image.save(&buffer, "PNG"));
        QFile file;
        ASSERT_TRUE(fsOpen(file, logo, QIODevice::WriteOnly));
        ASSERT_EQ(file.write(png), png.size());
    }
    // The raw bytes of the path are percent-encoded with the slashes left as they are, so the byte
    // 0xE9 appears in the address as %E9.
    const QUrl url = QUrl::fromEncoded("file://" + toFsBytes(logo).toPercentEncoding("/"));
    // Makes sure that the address still carries the single byte; otherwise the checks below would
    // test an ordinary name.
    ASSERT_TRUE(url.toString(QUrl::FullyEncoded).contains("caf%E9"));
    EXPECT_EQ(fsPathOfUrl(url), logo);
    // An address that is not a local file gives an empty path.
    EXPECT_TRUE(fsPathOfUrl(QUrl("https://example.com/logo.png")).isEmpty());
    ledgerInfo(
        [&](EntityWindow& w) {
            QMimeData data;
            data.setUrls({url});
            EXPECT_TRUE(w.ImageWell1_DropObject(&data));
            EXPECT_FALSE(w.ImageWell1()->pixmap().isNull());
        },
        "Escape");
    // Bytes are compared as hex, so a lost or replaced byte shows in the failure text, where the
    // names themselves might print alike.
    EXPECT_EQ(toFsBytes(main->LogoFile()).toHex(), toFsBytes(logo).toHex());
}

TEST_F(SettingsWindowsTest, AMissingLogoFileLeavesTheWellEmptyWithoutAMessage)
{
    main->LogoFile() = folder.path(QStringLiteral("gone.png"));
    ledgerInfo([](EntityWindow& w) { EXPECT_TRUE(w.ImageWell1()->pixmap().isNull()); }, "Escape");
    // The one dialog counted is the info window itself; a message about the missing file would
    // make it two.
    EXPECT_EQ(responder.requests().size(), 1u);
    // The path is kept although nothing could be read from it, so the logo comes back if the file
    // does.
    EXPECT_EQ(main->LogoFile(), folder.path(QStringLiteral("gone.png")));
}

TEST_F(SettingsWindowsTest, ALogoThatIsNoRegularFileNeverBlocksLedgerInfo)
{
    // A FIFO, and a drawing whose picture names the FIFO.
    for (const QString& path : test::picturesThatBlock(folder)) {
        SCOPED_TRACE(path.toStdString());
        main->LogoFile() = path;
        // Opening a FIFO for reading waits until something writes to it, so that ledgerInfo()
        // returns at all is the main proof here. The well stays empty and the stored path is left
        // alone.
        ledgerInfo([](EntityWindow& w) { EXPECT_TRUE(w.ImageWell1()->pixmap().isNull()); },
                   "Escape");
        EXPECT_EQ(main->LogoFile(), path);
    }
}

TEST_F(SettingsWindowsTest, PreferencesSaveStoresTheSettingsAndWritesTheFile)
{
    app->preferences().progressFlag = true;
    app->preferences().defaultData = QStringLiteral("/books/old.ldg");
    main->runMenuHandler(QStringLiteral("EditPreferences"));
    ASSERT_TRUE(Defaults::isOpen());
    // This window does not hold up the menu handler: it is still open when the call returns, so
    // the test works on it directly and without a queued answer.
    Defaults& prefs = Defaults::instance();
    EXPECT_TRUE(prefs.isVisible());
    EXPECT_TRUE(prefs.SetProgress()->isChecked());
    EXPECT_EQ(prefs.StaticText4()->text(), QStringLiteral("/books/old.ldg"));
    // Filling the controls from the stored settings must not count as a change by the user.
    EXPECT_FALSE(prefs.ContentsChanged);
    EXPECT_FALSE(prefs.PushButton3()->isVisible()) << "the Security row is out of sight";

    // A cancelled chooser leaves both the path shown and the change mark as they were.
    responder.queue(DialogResponder::cancelFileChooser());
    prefs.Transactions()->click();
    EXPECT_EQ(prefs.StaticText4()->text(), QStringLiteral("/books/old.ldg"));
    EXPECT_FALSE(prefs.ContentsChanged);
    responder.queue(DialogResponder::chooseFile(QStringLiteral("/books/new.ldg")));
    prefs.Transactions()->click();
    EXPECT_EQ(prefs.StaticText4()->text(), QStringLiteral("/books/new.ldg"));
    EXPECT_TRUE(prefs.ContentsChanged);
    prefs.SetProgress()->setChecked(false);
    EXPECT_EQ(app->preferences().defaultData, QStringLiteral("/books/old.ldg"))
        << "only Save stores";

    // Return does the same as the Save button, and the window closes after the settings are
    // stored.
    QTest::keyClick(&prefs, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Defaults::isOpen());
    EXPECT_FALSE(Colorz::isOpen());
    EXPECT_EQ(app->preferences().defaultData, QStringLiteral("/books/new.ldg"));
    EXPECT_FALSE(app->preferences().progressFlag);
    const QStringList lines = prefsLines();
    ASSERT_GE(lines.size(), 2);
    // The first line joins its values with TABs: the progress setting, now off, comes first as
    // "barsOff", and the colour list follows from the third place. The start-up ledger has the
    // second line to itself.
    EXPECT_EQ(lines.at(0), QStringLiteral("barsOff\tfalse\tcolorsOff"));
    EXPECT_EQ(lines.at(1), QStringLiteral("/books/new.ldg"));
}

TEST_F(SettingsWindowsTest, ClearThenSaveLeavesNoStartUpLedgerAndCancelStoresNothing)
{
    app->preferences().defaultData = QStringLiteral("/books/old.ldg");
    // Clears the path in the window only; after Escape the stored path is unchanged and no file
    // has been written.
    Defaults::instance().PushButton2()->click();
    QTest::keyClick(&Defaults::instance(), Qt::Key_Escape);
    // The closed window has to be deleted before instance() is called again, so that the second
    // part begins with a new one showing the stored path.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(app->preferences().defaultData, QStringLiteral("/books/old.ldg"));
    EXPECT_FALSE(QFile::exists(app->prefsPath));

    Defaults::instance().PushButton2()->click();
    Defaults::instance().Save()->click();
    EXPECT_TRUE(app->preferences().defaultData.isEmpty());
}

TEST_F(SettingsWindowsTest, ColourPicksReachTheListOnlyThroughSave)
{
    Defaults& prefs = Defaults::instance();
    // Colors: On, a pick for Income, OK.
    responder.queue(DialogResponder::act(
        [&](QDialog& dialog) {
            auto& sheet = static_cast<Colorz&>(dialog);
            EXPECT_TRUE(sheet.RadioButton2()->isChecked());
            // The set counts from 0 and the swatches from 1: swatch 4, for class 4, belongs to
            // colorFor[3].
            EXPECT_EQ(sheet.colorFor[3], QColor(153, 255, 153));
            sheet.RadioButton1()->setChecked(true);
            // The click returns only when the colour picker has closed, so the new colour can be
            // checked on the next line.
            QTest::mouseClick(sheet.aColor(4), Qt::LeftButton);
            EXPECT_EQ(sheet.colorFor[3], QColor(10, 20, 30));
            EXPECT_EQ(sheet.colorFor[4], QColor(255, 204, 153)) << "only the clicked swatch";
            // A screen reader finds the swatch a button and presses it.
            QAccessibleInterface* swatch = QAccessible::queryAccessibleInterface(sheet.aColor(5));
            EXPECT_EQ(swatch->role(), QAccessible::Button);
            EXPECT_EQ(swatch->text(QAccessible::Name), QStringLiteral("Cost of Sales (5xx)"));
            // This press opens the second picker, which takes the second queued colour. It goes to
            // swatch 5 and therefore to colorFor[4].
            swatch->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            // The press is animated: the click follows a moment later.
            for (int wait = 0; wait < 100 && sheet.colorFor[4] != QColor(40, 50, 60); ++wait)
                QTest::qWait(10);
            EXPECT_EQ(sheet.colorFor[4], QColor(40, 50, 60));
            sheet.OKbtn()->click();
            return 0;
        },
        QStringLiteral("colours: On, pick, OK")));
    // These answers come after the one for the sheet in the queue and are used in turn by the two
    // pickers that open from it. The colour is captured by value because the loop variable is gone
    // by the time an answer runs.
    for (const QColor& colour : {QColor(10, 20, 30), QColor(40, 50, 60)}) {
        responder.queue(DialogResponder::act(
            [colour](QDialog& picker) {
                static_cast<QColorDialog&>(picker).setCurrentColor(colour);
                picker.accept();
                return int(QDialog::Accepted);
            },
            QStringLiteral("pick ") + colour.name()));
    }
    prefs.PushButton1()->click();
    EXPECT_TRUE(prefs.ContentsChanged);
    // The hidden sheet still holds the picks, and Save takes them from there.
    ASSERT_TRUE(Colorz::isOpen()) << "OK hides the sheet";
    EXPECT_FALSE(Colorz::instance().isVisible());
    // Until Save the stored list is untouched, even though the sheet was left with OK.
    EXPECT_EQ(app->preferences().transactionColors, QStringList{"colorsOff"});

    prefs.Save()->click();
    ASSERT_EQ(app->preferences().transactionColors.size(), 11);
    EXPECT_EQ(app->preferences().transactionColors.at(0), QStringLiteral("colorsOn"));
    EXPECT_EQ(app->preferences().transactionColors.at(4), QStringLiteral("10,20,30"));
    // Swatches nobody clicked are saved too, with the default colours they started from.
    EXPECT_EQ(app->preferences().transactionColors.at(1), QStringLiteral("204,204,153"));
    EXPECT_TRUE(
        prefsLines().at(0).startsWith(QStringLiteral("barsOff\tfalse\tcolorsOn\t204,204,153")));
    // The entries are joined by TABs, so an empty last one shows as a TAB at the end of the line.
    EXPECT_TRUE(prefsLines().at(0).endsWith(u'\t')) << "entry 10 is empty";
}

TEST_F(SettingsWindowsTest, CancelledPicksAreLostAndADismissedPickerChangesNothing)
{
    // Colours are on and each class has its own value, so a mixed-up or lost entry would be seen.
    app->preferences().transactionColors = {"colorsOn", "1,1,1", "2,2,2", "3,3,3", "4,4,4",
                                            "5,5,5",    "6,6,6", "7,7,7", "8,8,8", "9,9,9"};
    Defaults& prefs = Defaults::instance();
    responder.queue(DialogResponder::act(
        [](QDialog& dialog) {
            auto& sheet = static_cast<Colorz&>(dialog);
            EXPECT_TRUE(sheet.RadioButton1()->isChecked());
            sheet.aColor(2)->setFocus();
            QTest::keyClick(sheet.aColor(2), Qt::Key_Space);
            // Space opens the picker, which the second queued answer dismisses, so swatch 2 keeps
            // its colour.
            EXPECT_EQ(sheet.colorFor[1], QColor(2, 2, 2));
            // Off is chosen and then left with Escape, so the switch must not reach the stored
            // list either.
            sheet.RadioButton2()->setChecked(true);
            QTest::keyClick(&sheet, Qt::Key_Escape);
            return 0;
        },
        QStringLiteral("colours: a dismissed pick, Off, Escape")));
    responder.queue(DialogResponder::reject());
    prefs.PushButton1()->click();
    // Escape ends the sheet altogether, where OK only hides it, so no picks are left for Save to
    // find.
    EXPECT_FALSE(Colorz::isOpen());
    EXPECT_FALSE(prefs.ContentsChanged);
    prefs.Save()->click();
    // A sheet made afresh by Save writes the colours back from themselves.
    ASSERT_EQ(app->preferences().transactionColors.size(), 11);
    // Still on: the Off choice went with the cancelled sheet. The list has grown from ten entries
    // to eleven by the empty last one.
    EXPECT_EQ(app->preferences().transactionColors.at(0), QStringLiteral("colorsOn"));
    EXPECT_EQ(app->preferences().transactionColors.at(9), QStringLiteral("9,9,9"));
}

TEST_F(SettingsWindowsTest, AFailedPreferencesWriteIsReportedAndKeepsTheWindowOpen)
{
    // The preferences folder is a file: the write cannot succeed.
    QDir().mkpath(folder.path(QStringLiteral("data")));
    // An ordinary file takes the name of the folder that the preferences path needs, so the file
    // inside it cannot be created.
    QFile blocker(folder.path(QStringLiteral("data/Vostan")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The message appears during the click on Save, so its answer has to be waiting beforehand.
    responder.queue(DialogResponder::acknowledge());
    Defaults::instance().Save()->click();
    EXPECT_EQ(responder.last().text, QStringLiteral("The preferences could not be saved."));
    // The window stays open after the failure, so the user's choices are still there for another
    // try.
    EXPECT_TRUE(Defaults::isOpen());
}

} // namespace
} // namespace vostan
