// Opening, saving, reverting and protecting ledger files through the real
// application object and main window, the way File > Open, File > Save and
// Ledger > Security reach them.
#include "accounts/Chart.h"
#include "accounts/PassWAsk.h"
#include "accounts/PassWSet.h"
#include "app/AppFixture.h"
#include "app/Menu.h"
#include "dialogs/OpenProgress.h"
#include "file/LedgerFixture.h"
#include "file/LedgerLoad.h"
#include "file/LedgerSave.h"
#include "file/LedgerSecurity.h"
#include "file/SaveRecordFixture.h"
#include "file/TextLedgerConversion.h"
#include "file/TextLedgerFixture.h"
#include "ledger/Canvas.h"
#include "ledger/JnlBox.h"
#include "ledger/PayrollList.h"
#include "sales/rehashPrices.h"
#include "support/BooksDoor.h"
#include "support/HostileLedgers.h"
#include "support/MemoryKeychain.h"

#include <QCheckBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <sys/stat.h>

using namespace vostan;
using test::DialogResponder;

namespace {

// What the opening progress window showed when it came on screen.
class ProgressWatch : public QObject {
public:
    bool shown = false;
    QString activity;
    QString count;
    int maximum = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* window = qobject_cast<OpenProgress*>(watched);
            if (window && !shown) {
                shown = true;
                activity = window->StaticText1()->text();
                count = window->StaticText2()->text();
                maximum = window->ProgressBar1()->maximum();
            }
        }
        return false;
    }
};

class OpenLedgerWindowTest : public test::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // The real reading and writing of ledger files.
        setLedgerLoader(nullptr);
        installLedgerWriter();
        startUp();
    }

    LedgerWindow& main()
    {
        LedgerWindow* window = LedgerWindow::current();
        EXPECT_NE(window, nullptr);
        return *window;
    }

    // A ledger file holding something in every table.
    QString makeLedgerFile(const QString& name, const QString& password = {})
    {
        LedgerData data;
        test::fillLedger(data);
        data.password = password;
        SaveOptions options;
        options.passwordRecord = passwordRecord;
        options.passphrase = ledgerPassphrase(password);
        const QString path = folder.path(name);
        saveLedger(data, path, options);
        return path;
    }

    // File > Open with the file chosen; further answers (a password) follow
    // the chooser's.
    void openThroughMenu(const QString& path,
                         std::initializer_list<DialogResponder::Answer> answers = {})
    {
        responder.queue(DialogResponder::chooseFile(path));
        responder.queue(answers);
        app->_FileOpen_Action();
        test::processDeletes();
    }

    static DialogResponder::Answer typePassword(const QString& password,
                                                const QString& button = QStringLiteral("OK"))
    {
        return DialogResponder::act(
            [password, button](QDialog& dialog) {
                auto* prompt = qobject_cast<PassWAsk*>(&dialog);
                EXPECT_NE(prompt, nullptr) << "the password prompt";
                if (!prompt)
                    return 0;
                prompt->TextField1()->setText(password);
                (button == QLatin1String("OK") ? prompt->PushButton1() : prompt->PushButton2())
                    ->click();
                return 0;
            },
            QStringLiteral("types a password and presses ") + button);
    }

    // Ledger > Security with the two entries and the keychain box.
    void setPassword(const QString& entry, const QString& verify, bool remember = false)
    {
        PassWSet& window = PassWSet::instance();
        window.NewPass()->setText(entry);
        window.VerifyPass()->setText(verify);
        window.rememberMe()->setChecked(remember);
        window.PushButton1_Action();
    }

    // Presses OK on a message whose texts show whole in their labels.
    static DialogResponder::Answer readWholeAndPressOK()
    {
        return DialogResponder::act(
            [](QDialog& dialog) {
                for (const QLabel* label : dialog.findChildren<QLabel*>()) {
                    if (label->wordWrap() && !label->text().isEmpty()) {
                        EXPECT_LE(label->heightForWidth(label->width()), label->height())
                            << "cut short: " << label->text().toStdString();
                    }
                }
                for (QPushButton* button : dialog.findChildren<QPushButton*>())
                    if (button->text() == QLatin1String("OK"))
                        button->click();
                return 0;
            },
            QStringLiteral("reads the message whole and presses OK"));
    }

    static bool isEmptyLedger(LedgerWindow& window)
    {
        for (JournalKind kind : kJournalKinds) {
            if (window.data().journal(kind).rowCount() != 0)
                return false;
        }
        return window.title() == QLatin1String("untitled") && window.Document().isEmpty() &&
               window.data().PayJnl.isEmpty() && window.isVisible();
    }

    static bool plainDatabase(const QString& path)
    {
        return test::readFile(path).startsWith(QByteArray("SQLite format 3", 16));
    }

    test::MemoryKeychain keychain;
};

} // namespace

// An empty bank journal shows "$ 0.00" once the ledger is open, not the
// bare "0.00" a fresh window starts with.
TEST_F(OpenLedgerWindowTest, LedgerWithAnEmptyBankJournalShowsAZeroCashBalance)
{
    LedgerData data;
    test::fillLedger(data);
    data.journal(JournalKind::Cash).clear(test::booksKey());
    const QString path = folder.path(QStringLiteral("NoBank.ldg"));
    saveLedger(data, path, SaveOptions{});
    openThroughMenu(path);
    EXPECT_EQ(main().CashBalance()->text(), QStringLiteral("$ 0.00"));
    EXPECT_EQ(main().StaticText1()->text(), QStringLiteral("Cash Balance:"));
}

// Mended: a ledger from another program whose amounts or dates do not read
// opened without a word, those amounts shown as none.
TEST_F(OpenLedgerWindowTest, CellsThatDoNotReadAreNamedOnceTheLedgerIsOpen)
{
    LedgerData data;
    test::fillLedger(data);
    const QString path = folder.path(QStringLiteral("Foreign.ldg"));
    saveLedger(data, path, SaveOptions{});
    data.ledger.close();
    {
        Database db;
        db.open(path, Database::Mode::ReadWrite);
        db.exec(QStringLiteral("update Cash set Debit = 'abc' where rowid = 3"));
        db.exec(QStringLiteral("update General set TransDate = 'not a date'"));
    }
    openThroughMenu(path, {DialogResponder::acknowledge()});
    EXPECT_EQ(main().title(), QStringLiteral("Foreign"));
    EXPECT_EQ(main().data().journal(JournalKind::Cash).rowCount(), 3);
    const auto message = responder.last();
    EXPECT_EQ(message.text, QStringLiteral("2 cells of this ledger do not read."));
    EXPECT_TRUE(message.detail.startsWith(
        QStringLiteral("Cash, row 3: the Debit \"abc\" is not a number.\n"
                       "General, row 1: the date \"not a date\" does not read as a date.")))
        << message.detail.toStdString();
    EXPECT_FALSE(main().ContentsChanged()) << "opening changes nothing";

    // A ledger whose cells all read opens without a message.
    const std::size_t before = responder.requests().size();
    openThroughMenu(makeLedgerFile(QStringLiteral("Plain.ldg")));
    EXPECT_EQ(responder.requests().size(), before + 1) << "only the chooser";
}

TEST_F(OpenLedgerWindowTest, SavedLedgerOpensWithEveryJournalAndSettingInTheWindow)
{
    const QString path = makeLedgerFile(QStringLiteral("Books.ldg"));
    LedgerData expected;
    test::fillLedger(expected);

    openThroughMenu(path);
    LedgerWindow& w = main();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.title(), QStringLiteral("Books"));
    EXPECT_EQ(w.Document(), path);
    EXPECT_TRUE(w.ledger().isOpen());
    test::expectSameBooks(expected, w.data());
    // The lists show the journals, the chart window the chart.
    EXPECT_EQ(w.Cash()->model()->rowCount(), 3);
    EXPECT_EQ(w.Sales()->model()->rowCount(), 1);
    EXPECT_EQ(w.PayJnl()->model()->rowCount(), 1);
    EXPECT_EQ(w.PayJnl()->model()->index(0, 1).data().toString(), QStringLiteral("Pat Doe"));
    ASSERT_NE(Chart::current(), nullptr);
    EXPECT_FALSE(Chart::current()->isVisible());
    EXPECT_EQ(Chart::current()->accounts().rowCount(), 2);
    // Finishing: bank journal in front, balance, report year, saved state.
    EXPECT_TRUE(w.Cash()->isVisibleTo(&w));
    EXPECT_FALSE(w.Sales()->isVisibleTo(&w));
    EXPECT_FALSE(w.PayJnl()->isVisibleTo(&w));
    EXPECT_EQ(w.currentJournal(), QStringLiteral("Cash"));
    EXPECT_EQ(w.CashBalance()->text(), QStringLiteral("$ (834.75)"));
    EXPECT_EQ(w.selectedYear(), 2025);
    EXPECT_TRUE(w.descriptionArray().isEmpty());
    EXPECT_EQ(w.accountArraySize(), 1);
    EXPECT_FALSE(w.ContentsChanged());
    EXPECT_TRUE(w.theFile().isEmpty());
    // The stored window settings were applied.
    EXPECT_EQ(w.contentSize(), QSize(740, 480));
    EXPECT_EQ(w.Cash()->columnWidths(), QStringLiteral("12%,25%"));
    // The toolbar counts the unpaid bills and the checks waiting to print.
    EXPECT_EQ(w.BillsToPay()->text(), QStringLiteral("2"));
    EXPECT_TRUE(w.PayDot()->isVisible());
    EXPECT_EQ(w.ChecksToPrint()->text(), QStringLiteral("1"));
    EXPECT_TRUE(w.TheDot()->isVisible());
    EXPECT_FALSE(app->opening().openFlag);
    EXPECT_FALSE(app->opening().dropFlag);
    EXPECT_TRUE(app->opening().appHasOpened);
    // The price update was started at the end of the open.
    ASSERT_NE(w.rehashPrices1(), nullptr);
    w.rehashPrices1()->wait();
    EXPECT_TRUE(w.rehashPrices1()->isFinished());
}

TEST_F(OpenLedgerWindowTest, OlderTextLedgerIsConvertedAndTheNewDatabaseOpens)
{
    const QString text = folder.path(QStringLiteral("Books.txt"));
    test::writeFile(text, test::textLedger(test::wholeLedgerLines()));
    const QByteArray original = test::readFile(text);

    ProgressWatch watch;
    qApp->installEventFilter(&watch);
    openThroughMenu(text);
    qApp->removeEventFilter(&watch);
    // The conversion shows its progress whatever the size of the file.
    EXPECT_TRUE(watch.shown);
    EXPECT_EQ(watch.activity, conversionActivityText(QStringLiteral("Books.txt")));
    EXPECT_TRUE(watch.count.startsWith(QStringLiteral("\"Books.txt\" has ")));
    LedgerWindow& w = main();
    const QString ledger = folder.path(QStringLiteral("Books.txt.ldg"));
    EXPECT_EQ(w.Document(), ledger);
    EXPECT_EQ(w.title(), QStringLiteral("Books.txt"));
    EXPECT_TRUE(plainDatabase(ledger));
    EXPECT_EQ(test::readFile(folder.path(QStringLiteral("Books.txt v2.ldg"))), original);
    EXPECT_FALSE(QFile::exists(text));
    EXPECT_EQ(w.data().journal(JournalKind::Cash).rowCount(), 2); // check and deposit
    EXPECT_EQ(w.data().journal(JournalKind::Sales).rowCount(), 1);
    EXPECT_EQ(w.entityData(), QStringLiteral("Acme Co\t1 Main St\tSpringfield"));
    EXPECT_EQ(Chart::instance().accounts().rowCount(), 2);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.ContentsChanged());

    // The converted ledger is the document: a save writes it, not the older
    // file.
    w.data()
        .journal(JournalKind::General)
        .appendRow(test::booksKey(), test::journalRow({"3/1/25", "Accrual", "G2", "690", "5.00", "",
                                                       "General", "Other"}));
    ASSERT_TRUE(w.SaveFile(w.title(), false));
    LedgerData reread;
    Database db;
    db.open(ledger);
    loadLedger(db, reread);
    EXPECT_EQ(reread.journal(JournalKind::General).rowCount(), 2);
    EXPECT_EQ(test::readFile(folder.path(QStringLiteral("Books.txt v2.ldg"))), original);
}

TEST_F(OpenLedgerWindowTest, ConversionAsksBeforeReplacingAFileOfTheNewName)
{
    const QString text = folder.path(QStringLiteral("Books.txt"));
    test::writeFile(text, test::textLedger(test::wholeLedgerLines()));
    const QString ledger = folder.path(QStringLiteral("Books.txt.ldg"));
    test::writeFile(ledger, "someone else's file");

    // Declined: nothing is converted, renamed or replaced.
    openThroughMenu(text, {DialogResponder::pressButton(QStringLiteral("Cancel"))});
    const auto question = responder.last();
    EXPECT_EQ(question.objectName, QStringLiteral("PayMessage"));
    EXPECT_TRUE(
        question.labels.contains(QStringLiteral("A file named \"Books.txt.ldg\" already exists.")));
    EXPECT_EQ(test::readFile(ledger), QByteArray("someone else's file"));
    EXPECT_TRUE(QFile::exists(text));
    EXPECT_TRUE(isEmptyLedger(main()));

    // Accepted: the file is replaced by the converted ledger, which opens.
    openThroughMenu(text, {DialogResponder::pressButton(QStringLiteral("OK"))});
    EXPECT_TRUE(plainDatabase(ledger));
    EXPECT_EQ(main().Document(), ledger);
    EXPECT_EQ(main().data().journal(JournalKind::Cash).rowCount(), 2);
}

TEST_F(OpenLedgerWindowTest, FilesThatAreNoLedgerAreRefusedWithTheReasonAndLeftAlone)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* reason;
    };
    QByteArray damaged("SQLite format 3", 16);
    damaged.append(QByteArray(4000, '\x7f'));
    const Case cases[] = {
        {"picture.png", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "neither a ledger"},
        {"damaged.ldg", damaged, "is damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.path(QString::fromLatin1(c.name));
        test::writeFile(path, c.bytes);
        openThroughMenu(path, {DialogResponder::pressButton(QStringLiteral("OK"))});
        const auto message = responder.last();
        EXPECT_EQ(message.objectName, QStringLiteral("FindMessage"));
        EXPECT_TRUE(message.labels.contains(QStringLiteral("The file \"") +
                                            QString::fromLatin1(c.name) +
                                            QStringLiteral("\" cannot be opened.")));
        EXPECT_TRUE(message.labels.join(u' ').contains(QLatin1String(c.reason)))
            << describe(message).toStdString();
        EXPECT_EQ(test::readFile(path), c.bytes);
        EXPECT_EQ(test::folderEntries(folder.root()).filter(QString::fromLatin1(c.name)),
                  QStringList{QString::fromLatin1(c.name)});
        EXPECT_TRUE(isEmptyLedger(main()));
        EXPECT_FALSE(app->opening().openFlag);
    }
    // A folder carrying a ledger's name is told as a folder, not as gone.
    const QString folderPath = folder.path(QStringLiteral("x.ldg"));
    ASSERT_TRUE(QDir().mkpath(folderPath));
    openThroughMenu(folderPath, {DialogResponder::pressButton(QStringLiteral("OK"))});
    EXPECT_TRUE(responder.last().labels.join(u' ').contains(QLatin1String("is a folder")))
        << describe(responder.last()).toStdString();
    EXPECT_TRUE(isEmptyLedger(main()));

    // A file gone between the choice and the open.
    openThroughMenu(folder.path(QStringLiteral("gone.ldg")),
                    {DialogResponder::pressButton(QStringLiteral("OK"))});
    EXPECT_TRUE(responder.last().labels.join(u' ').contains(QLatin1String("either been deleted")));
    EXPECT_TRUE(isEmptyLedger(main()));
}

TEST_F(OpenLedgerWindowTest, NewSaveSaveAsAndRevertRoundTrip)
{
    // New: an empty untitled ledger.
    app->_FileNew_Action();
    test::processDeletes();
    LedgerWindow* w = &main();
    EXPECT_TRUE(isEmptyLedger(*w));
    EXPECT_EQ(w->accountArraySize(), 1);
    EXPECT_EQ(w->contentSize(), QSize(720, 469));
    EXPECT_EQ(w->CashBalance()->text(), QStringLiteral("$ 0.00"));
    EXPECT_FALSE(w->ContentsChanged());

    // A posting, one of whose dates does not read, then the first save asks
    // for the file.
    w->data()
        .journal(JournalKind::Cash)
        .appendRow(test::booksKey(), test::journalRow({"4/1/25", "Rent", "1001", "601", "100.00",
                                                       "", "Bank", "Rent"}));
    w->data()
        .journal(JournalKind::Cash)
        .appendRow(test::booksKey(),
                   test::journalRow({"someday", "IOU", "1002", "601", "5.00", "", "Bank", "Rent"}));
    w->setContentsChanged(true);
    Chart::instance().show();
    const QString books = folder.path(QStringLiteral("Books.ldg"));
    responder.queue(DialogResponder::chooseFile(folder.path(QStringLiteral("Books"))));
    ASSERT_TRUE(w->SaveFile(w->title(), false));
    EXPECT_EQ(responder.last().folder, QStringLiteral("untitled.ldg"));
    EXPECT_EQ(w->Document(), books);
    EXPECT_EQ(w->title(), QStringLiteral("Books"));
    EXPECT_FALSE(w->ContentsChanged());
    test::processDeletes();
    EXPECT_EQ(Chart::current(), nullptr) << "a completed save closes the chart window";

    // Save As writes another file and moves the document there.
    const QString copy = folder.path(QStringLiteral("Copy.ldg"));
    responder.queue(DialogResponder::chooseFile(copy));
    ASSERT_TRUE(w->SaveFile(w->title(), true));
    EXPECT_EQ(w->Document(), copy);
    EXPECT_EQ(w->title(), QStringLiteral("Copy"));

    // Revert after a change: the file as last saved, both rows kept.
    w->data().journal(JournalKind::Cash).removeRowAt(test::booksKey(), 0);
    w->setContentsChanged(true);
    WindowList::instance().toFront(w);
    // The reading names the row whose date does not read.
    responder.queue(DialogResponder::pressButton(QStringLiteral("OK")));
    responder.queue(DialogResponder::acknowledge());
    Menu::instance().dispatch(QStringLiteral("FileRevert"));
    test::processDeletes();
    EXPECT_EQ(responder.last().detail.section(u'\n', 0, 0),
              QStringLiteral("Cash, row 2: the date \"someday\" does not read as a date."));
    w = &main();
    EXPECT_EQ(w->Document(), copy);
    EXPECT_FALSE(w->ContentsChanged());
    const JournalModel& cash = w->data().journal(JournalKind::Cash);
    ASSERT_EQ(cash.rowCount(), 2);
    EXPECT_EQ(cash.cell(0, Col::Description), QStringLiteral("Rent"));
    EXPECT_EQ(cash.cell(1, Col::Date), QStringLiteral("someday"));

    // The first file holds the same books.
    openThroughMenu(books, {DialogResponder::acknowledge()});
    EXPECT_EQ(main().data().journal(JournalKind::Cash).rowCount(), 2);
    EXPECT_EQ(main().title(), QStringLiteral("Books"));
}

TEST_F(OpenLedgerWindowTest, FailedSaveKeepsTheFileTheChangedFlagTitleAndDocument)
{
    const QString path = makeLedgerFile(QStringLiteral("Books.ldg"));
    openThroughMenu(path);
    LedgerWindow& w = main();
    const QStringList before = [&] {
        Database db;
        db.open(path);
        return test::tableRows(db, QStringLiteral("General"));
    }();
    // The file refuses the new general row part-way through the save, after
    // the tables written before it.
    w.ledger().exec(QStringLiteral("create temp trigger refuse before insert on General begin "
                                   "select raise(abort, 'refused by the file'); end"));
    w.data()
        .journal(JournalKind::General)
        .appendRow(test::booksKey(), test::journalRow({"3/1/25", "Accrual", "G2", "690", "5.00", "",
                                                       "General", "Other"}));
    w.setContentsChanged(true);
    w.saveIndication();

    responder.queue(DialogResponder::acknowledge());
    EXPECT_FALSE(w.SaveFile(w.title(), false));
    const auto message = responder.last();
    EXPECT_EQ(message.kind, DialogResponder::Kind::Message);
    EXPECT_EQ(message.detail, QStringLiteral("refused by the file"));
    EXPECT_TRUE(w.ContentsChanged());
    EXPECT_TRUE(w.Canvas6()->isVisibleTo(&w)) << "the unsaved picture stays";
    EXPECT_EQ(w.title(), QStringLiteral("Books"));
    EXPECT_EQ(w.Document(), path);
    Database db;
    db.open(path);
    EXPECT_EQ(test::tableRows(db, QStringLiteral("General")), before) << "rolled back";

    // Save As into a folder that is not there: the same.
    responder.queue({DialogResponder::chooseFile(folder.path(QStringLiteral("no/such/Books.ldg"))),
                     DialogResponder::acknowledge()});
    EXPECT_FALSE(w.SaveFile(w.title(), true));
    EXPECT_TRUE(w.ContentsChanged());
    EXPECT_EQ(w.Document(), path);
    EXPECT_EQ(w.title(), QStringLiteral("Books"));
}

TEST_F(OpenLedgerWindowTest, PasswordProtectsTheFileAndOnlyTheRightPasswordOpensIt)
{
    const QString path = makeLedgerFile(QStringLiteral("Books.ldg"));
    // A ledger every user may read, under an umask that lets them.
    ::chmod(QFile::encodeName(path).constData(), 0644);
    const mode_t mask = ::umask(022);
    const auto restoreMask = qScopeGuard([mask] { ::umask(mask); });
    openThroughMenu(path);
    LedgerWindow* w = &main();

    // Entries that differ are refused, and nothing changes.
    responder.queue(DialogResponder::acknowledge());
    setPassword(QStringLiteral("Open Sesame"), QStringLiteral("open sesame"));
    EXPECT_EQ(responder.last().text, QStringLiteral("Passwords did not match."));
    EXPECT_TRUE(PassWSet::instance().VerifyPass()->text().isEmpty());
    EXPECT_TRUE(plainDatabase(path));
    EXPECT_FALSE(w->ContentsChanged());

    // Agreeing entries encrypt the file at once; its record is a salted hash.
    setPassword(QStringLiteral("Open Sesame"), QStringLiteral("Open Sesame"));
    EXPECT_EQ(w->password(), QStringLiteral("Open Sesame"));
    EXPECT_TRUE(w->ContentsChanged());
    EXPECT_FALSE(PassWSet::isOpen());
    ASSERT_TRUE(w->SaveFile(w->title(), false));
    EXPECT_FALSE(plainDatabase(path));
    EXPECT_FALSE(test::readFile(path).contains("Open Sesame"));
    // Mended: the encrypted file stayed readable by every user.
    EXPECT_EQ(ownerOnly(QFile::permissions(path)), QFile::permissions(path));
    {
        Database probe;
        EXPECT_THROW(probe.open(path, Database::Mode::ReadOnly), DbError) << "unreadable unkeyed";
        probe.open(path, Database::Mode::ReadOnly, ledgerPassphrase(QStringLiteral("Open Sesame")));
        const QString record = readPasswordRecord(probe);
        EXPECT_TRUE(isHashedPasswordRecord(record));
        EXPECT_FALSE(record.contains(QLatin1String("Open Sesame")));
    }
    const QByteArray protectedBytes = test::readFile(path);

    // Reopening asks; a password that differs in letter case is wrong.
    openThroughMenu(path,
                    {typePassword(QStringLiteral("open sesame")), DialogResponder::acknowledge()});
    ASSERT_GE(responder.requests().size(), 2u);
    const auto prompt = responder.requests().at(responder.requests().size() - 2);
    EXPECT_EQ(prompt.windowTitle, QStringLiteral("Enter Password"));
    EXPECT_TRUE(
        prompt.labels.contains(QStringLiteral("Please enter the password to access Books.ldg:")));
    EXPECT_EQ(responder.last().text, QStringLiteral("Please enter the correct password."));
    // The ledger that was open stays open.
    EXPECT_EQ(&main(), w);
    EXPECT_EQ(main().password(), QStringLiteral("Open Sesame"));
    EXPECT_EQ(test::readFile(path), protectedBytes);

    // Cancel: no message, and the open ledger stays.
    const std::size_t asked = responder.requests().size();
    openThroughMenu(path, {typePassword(QString(), QStringLiteral("Cancel"))});
    EXPECT_EQ(responder.requests().size(), asked + 2); // chooser and prompt
    EXPECT_EQ(&main(), w);

    // The right password opens it.
    openThroughMenu(path, {typePassword(QStringLiteral("Open Sesame"))});
    w = &main();
    EXPECT_EQ(w->Document(), path);
    EXPECT_EQ(w->password(), QStringLiteral("Open Sesame"));
    EXPECT_EQ(w->data().journal(JournalKind::Cash).rowCount(), 3);

    // Kept in the keychain, under the file's canonical path, once saved:
    // no prompt.
    setPassword(QStringLiteral("Open Sesame"), QStringLiteral("Open Sesame"), true);
    EXPECT_FALSE(keychain.items().contains(keychainAccount(path))) << "only with the save";
    ASSERT_TRUE(w->SaveFile(w->title(), false));
    ASSERT_TRUE(keychain.items().contains(keychainAccount(path)));
    EXPECT_EQ(keychain.items().value(keychainAccount(path)).label, QStringLiteral("Books.ldg"));
    EXPECT_EQ(keychain.items().value(keychainAccount(path)).password,
              QStringLiteral("Open Sesame"));
    const std::size_t beforeOpen = responder.requests().size();
    openThroughMenu(path);
    EXPECT_EQ(responder.requests().size(), beforeOpen + 1) << "only the chooser";
    EXPECT_EQ(main().Document(), path);
    EXPECT_EQ(main().password(), QStringLiteral("Open Sesame"));

    // With no keychain service running the user is simply asked.
    keychain.failWith(QStringLiteral("No keychain service is running."));
    openThroughMenu(path, {typePassword(QStringLiteral("Open Sesame"))});
    EXPECT_EQ(main().Document(), path);
    keychain.failWith({});

    // Save As keeps the protection.
    w = &main();
    const QString copy = folder.path(QStringLiteral("Copy.ldg"));
    responder.queue(DialogResponder::chooseFile(copy));
    ASSERT_TRUE(w->SaveFile(w->title(), true));
    EXPECT_FALSE(plainDatabase(copy));
    // Mended: Save As made the protected copy readable by every user.
    EXPECT_EQ(ownerOnly(QFile::permissions(copy)), QFile::permissions(copy));
    EXPECT_TRUE(QFile::permissions(copy) & QFile::ReadOwner);

    // Removing the protection: the file is plain again, its keychain item
    // gone, and it opens without a question.
    setPassword(QString(), QString());
    ASSERT_TRUE(w->SaveFile(w->title(), false));
    EXPECT_TRUE(plainDatabase(copy));
    EXPECT_FALSE(keychain.items().contains(keychainAccount(copy)));
    const std::size_t plainOpen = responder.requests().size();
    openThroughMenu(copy);
    EXPECT_EQ(responder.requests().size(), plainOpen + 1);
    EXPECT_EQ(main().Document(), copy);
    EXPECT_TRUE(main().password().isEmpty());
}

TEST_F(OpenLedgerWindowTest, PasswordOfANeverSavedLedgerProtectsItsFirstFile)
{
    LedgerWindow& w = main();
    setPassword(QStringLiteral("s3cret"), QStringLiteral("s3cret"), true);
    EXPECT_TRUE(w.ContentsChanged());
    EXPECT_TRUE(keychain.items().isEmpty()) << "no file, nothing to remember it by";
    const QString path = folder.path(QStringLiteral("New.ldg"));
    responder.queue(DialogResponder::chooseFile(path));
    ASSERT_TRUE(w.SaveFile(w.title(), false));
    EXPECT_FALSE(plainDatabase(path));
    // Its first file is what the keychain remembers it by.
    EXPECT_TRUE(keychain.items().contains(keychainAccount(path)));
    keychain.failWith(QStringLiteral("No keychain service is running."));
    openThroughMenu(path, {typePassword(QStringLiteral("s3cret"))});
    keychain.failWith({});
    EXPECT_EQ(main().Document(), path);
}

// Closing the password prompt with its close box is Cancel: the file stays
// closed, an empty ledger takes its place, and no message is shown.
TEST_F(OpenLedgerWindowTest, ClosingThePasswordPromptIsCancel)
{
    const QString path = makeLedgerFile(QStringLiteral("Locked.ldg"), QStringLiteral("key"));
    const std::size_t before = responder.requests().size();
    openThroughMenu(path, {DialogResponder::act(
                              [](QDialog& dialog) {
                                  qobject_cast<PassWAsk*>(&dialog)->TextField1()->setText("key");
                                  dialog.close();
                                  return 0;
                              },
                              QStringLiteral("types the password, then closes the prompt"))});
    EXPECT_EQ(responder.requests().size(), before + 2) << "chooser and prompt, no message";
    EXPECT_TRUE(isEmptyLedger(main()));
    EXPECT_TRUE(main().password().isEmpty());
}

// Mended: File > Open of a protected ledger closed the open ledger before
// asking for the password, and a refusal left an untitled ledger in its
// place.  Whatever refuses the open, the ledger that was open stays, with
// its unsaved changes, in its own window, and nothing of it is asked.
TEST_F(OpenLedgerWindowTest, RefusedOpenLeavesTheOpenLedgerAsItWas)
{
    const QString locked = makeLedgerFile(QStringLiteral("Locked.ldg"), QStringLiteral("Key 1"));
    const QString notLedger = folder.path(QStringLiteral("picture.png"));
    test::writeFile(notLedger, QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    const QString hostile = makeLedgerFile(QStringLiteral("Hostile.ldg"));
    test::spoilLedger(hostile, test::hostileLedgers().front());
    // A ledger whose schema reads but whose bank journal pages are damaged.
    const QString damaged = folder.path(QStringLiteral("Damaged.ldg"));
    {
        LedgerData data;
        std::vector<JournalRow> rows;
        for (int i = 0; i < 3000; ++i)
            rows.push_back(test::journalRow({"1/5/25", QStringLiteral("Rent %1").arg(i),
                                             QString::number(i), "601", "1.00", "", "Bank"}));
        data.journal(JournalKind::Cash).resetRows(test::booksKey(), std::move(rows));
        saveLedger(data, damaged);
        QByteArray bytes = test::readFile(damaged);
        for (qsizetype i = bytes.size() * 3 / 10; i < bytes.size() * 6 / 10; ++i)
            bytes[i] = '\xff';
        test::writeFile(damaged, bytes);
    }
    struct Case {
        const char* name;
        QString path;
        std::vector<DialogResponder::Answer> answers;
        const char* told; // a word of the last message, or nothing shown
    };
    const Case cases[] = {
        {"wrong password",
         locked,
         {typePassword(QStringLiteral("key 1")), DialogResponder::acknowledge()},
         "correct password"},
        {"password cancelled", locked, {typePassword(QString(), QStringLiteral("Cancel"))}, ""},
        {"no ledger", notLedger, {readWholeAndPressOK()}, "cannot be opened"},
        {"schema no ledger has", hostile, {readWholeAndPressOK()}, "which no ledger holds"},
        {"damaged while read", damaged, {readWholeAndPressOK()}, "malformed"},
    };
    const QString books = makeLedgerFile(QStringLiteral("Books.ldg"));
    openThroughMenu(books);
    QPointer<LedgerWindow> open = &main();
    open->data()
        .journal(JournalKind::Cash)
        .appendRow(test::booksKey(), test::journalRow({"6/1/25", "Late rent", "1003", "601", "9.00",
                                                       "", "Bank", "Rent"}));
    open->setContentsChanged(true);
    open->saveIndication();
    const int rows = open->data().journal(JournalKind::Cash).rowCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = responder.requests().size();
        responder.queue(DialogResponder::chooseFile(c.path));
        for (const DialogResponder::Answer& answer : c.answers)
            responder.queue(answer);
        app->_FileOpen_Action();
        test::processDeletes();
        // Each answer was asked for, and nothing more: no save prompt.
        EXPECT_EQ(responder.requests().size(), before + 1 + c.answers.size());
        if (*c.told) {
            EXPECT_TRUE(describe(responder.last()).contains(QLatin1String(c.told)))
                << describe(responder.last()).toStdString();
        }
        ASSERT_FALSE(open.isNull()) << "the open ledger's window closed";
        EXPECT_EQ(LedgerWindow::current(), open.data());
        EXPECT_TRUE(open->isVisible());
        EXPECT_EQ(open->Document(), books);
        EXPECT_EQ(open->title(), QStringLiteral("Books"));
        EXPECT_EQ(open->data().journal(JournalKind::Cash).rowCount(), rows);
        EXPECT_TRUE(open->ContentsChanged());
        EXPECT_FALSE(app->opening().openFlag);
    }

    // The same for a document handed over by the desktop, and for Revert
    // once the file no longer opens.
    responder.queue(readWholeAndPressOK());
    app->Event_OpenDocument(notLedger);
    test::processDeletes();
    ASSERT_FALSE(open.isNull());
    EXPECT_EQ(open->Document(), books);
    EXPECT_TRUE(open->ContentsChanged());
    EXPECT_FALSE(app->opening().dropFlag);

    test::writeFile(books, QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    responder.queue(DialogResponder::pressButton(QStringLiteral("OK")));
    responder.queue(readWholeAndPressOK());
    Menu::instance().dispatch(QStringLiteral("FileRevert"));
    test::processDeletes();
    ASSERT_FALSE(open.isNull());
    EXPECT_EQ(open->Document(), books);
    EXPECT_EQ(open->data().journal(JournalKind::Cash).rowCount(), rows);
    EXPECT_TRUE(open->ContentsChanged());
    open->setContentsChanged(false);
}

// Mended: an older plain file whose record asks for a password stayed in
// the clear after every save.
TEST_F(OpenLedgerWindowTest, PlainFileWithAPasswordRecordStillAsksAndIsEncryptedByTheNextSave)
{
    // A file whose record holds the password as typed, as older files have it.
    const QString path = makeLedgerFile(QStringLiteral("Old.ldg"));
    {
        Database db;
        db.open(path);
        db.run(QStringLiteral("update Security set SecurityKey = ?1"), {QStringLiteral("Pass")});
    }
    ::chmod(QFile::encodeName(path).constData(), 0644);
    openThroughMenu(path, {typePassword(QStringLiteral("pass")), DialogResponder::acknowledge()});
    EXPECT_EQ(responder.last().text, QStringLiteral("Please enter the correct password."));
    EXPECT_TRUE(isEmptyLedger(main()));

    openThroughMenu(path, {typePassword(QStringLiteral("Pass"))});
    LedgerWindow& w = main();
    EXPECT_EQ(w.Document(), path);
    // The file is not yet what its password promises: the ledger says so.
    EXPECT_TRUE(w.ContentsChanged());
    ASSERT_TRUE(w.SaveFile(w.title(), false));
    EXPECT_FALSE(plainDatabase(path));
    EXPECT_EQ(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther), 0);
    EXPECT_EQ(test::folderEntries(folder.root()), QStringList{QStringLiteral("Old.ldg")});
    // The next save writes the hashed form, under the password's key.
    Database db;
    db.open(path, Database::Mode::ReadOnly, ledgerPassphrase(QStringLiteral("Pass")));
    EXPECT_TRUE(isHashedPasswordRecord(readPasswordRecord(db)));
}

// Mended: a ledger whose schema held a trigger, a view, a table made by a
// query or a virtual table crashed the program on open or falsified what a
// save wrote.
TEST_F(OpenLedgerWindowTest, HostileLedgersAreRefusedAtOpenAndLeftAsTheyWere)
{
    for (const test::HostileLedger& hostile : test::hostileLedgers()) {
        SCOPED_TRACE(hostile.name);
        const QString name = QString::fromLatin1(hostile.name);
        const QString path = makeLedgerFile(name);
        test::spoilLedger(path, hostile);
        const QByteArray before = test::readFile(path);
        openThroughMenu(path, {readWholeAndPressOK()});
        const auto message = responder.last();
        EXPECT_TRUE(message.labels.contains(QStringLiteral("The file \"") + name +
                                            QStringLiteral("\" cannot be opened.")))
            << describe(message).toStdString();
        EXPECT_TRUE(message.labels.join(u' ').contains(QLatin1String(hostile.named)))
            << describe(message).toStdString();
        EXPECT_TRUE(isEmptyLedger(main()));
        EXPECT_EQ(test::readFile(path), before);
        EXPECT_EQ(test::folderEntries(folder.root()).filter(name), QStringList{name});
    }

    // An older plain file whose password record holds the password is made
    // safe: a wrong password leaves it as it was, the right one opens it.
    const QString old = makeLedgerFile(QStringLiteral("Plain.ldg"));
    {
        Database db;
        db.open(old);
        db.run(QStringLiteral("update Security set SecurityKey = ?1"), {QStringLiteral("Pass")});
    }
    const QByteArray plain = test::readFile(old);
    openThroughMenu(old, {typePassword(QStringLiteral("pass")), DialogResponder::acknowledge()});
    EXPECT_EQ(responder.last().text, QStringLiteral("Please enter the correct password."));
    EXPECT_TRUE(isEmptyLedger(main()));
    EXPECT_EQ(test::readFile(old), plain);
    openThroughMenu(old, {typePassword(QStringLiteral("Pass"))});
    EXPECT_EQ(main().Document(), old);
    EXPECT_TRUE(main().ContentsChanged()) << "the file is to be written encrypted";
    ASSERT_TRUE(main().SaveFile(main().title(), false));
    EXPECT_FALSE(plainDatabase(old));
    main().setContentsChanged(false);

    // A protected ledger is refused once its key has opened it, as plain.
    const QString locked = makeLedgerFile(QStringLiteral("Locked.ldg"), QStringLiteral("Key 1"));
    {
        Database db;
        db.open(locked, Database::Mode::ReadWrite, ledgerPassphrase(QStringLiteral("Key 1")));
        db.exec(QStringLiteral("create trigger falsify after insert on Cash begin delete from "
                               "General; end"));
    }
    const QByteArray before = test::readFile(locked);
    openThroughMenu(locked, {typePassword(QStringLiteral("Key 1")), readWholeAndPressOK()});
    EXPECT_TRUE(responder.last().labels.join(u' ').contains(QLatin1String("trigger")))
        << describe(responder.last()).toStdString();
    EXPECT_EQ(main().Document(), old) << "the ledger that was open stays";
    EXPECT_EQ(test::readFile(locked), before);
}

// Mended: the open left the temporary file of a save cut short (a copy of
// the books) beside the ledger, without a word.
TEST_F(OpenLedgerWindowTest, OpeningRemovesWhatAnUnfinishedSaveLeftAndSaysSo)
{
    const QString path = makeLedgerFile(QStringLiteral("Books.ldg"));
    const QString left = folder.path(QStringLiteral("Books.ldg.a1B2c3"));
    ASSERT_TRUE(QFile::copy(path, left));
    // The save that wrote it noted it as its own before it was killed.
    ASSERT_TRUE(test::noteAsKilledSave(left));
    const QDateTime old = QDateTime::currentDateTime().addSecs(-60);
    {
        QFile file(left);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    openThroughMenu(path, {DialogResponder::pressButton(QStringLiteral("OK"))});
    EXPECT_EQ(main().Document(), path);
    EXPECT_EQ(test::folderEntries(folder.root()), QStringList{QStringLiteral("Books.ldg")});
    EXPECT_TRUE(responder.last().labels.join(u' ').contains(QLatin1String("Books.ldg.a1B2c3")))
        << describe(responder.last()).toStdString();
}

TEST_F(OpenLedgerWindowTest, LargeLedgersShowTheOpeningProgressAboveFifteenThousandRows)
{
    struct Case {
        int journalRows;
        int payrollRows;
        bool shown;
    };
    // Payroll rows count toward the threshold; the preference for progress
    // bars has no say.
    app->preferences().progressFlag = false;
    const Case cases[] = {{15000, 0, false}, {14000, 1001, true}, {15001, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.journalRows + c.payrollRows);
        LedgerData data;
        std::vector<JournalRow> rows;
        for (int i = 0; i < c.journalRows; ++i)
            rows.push_back(test::journalRow(
                {"1/5/25", "Rent", QString::number(i), "601", "1.00", "", "Bank"}));
        data.journal(JournalKind::Cash).resetRows(test::booksKey(), std::move(rows));
        for (int i = 0; i < c.payrollRows; ++i)
            data.PayJnl.rows(test::booksKey())
                .append(test::payrollRow("1/15/25", "Pat Doe", "10.00"));
        data.Personnel.PayPrefs = QStringLiteral("Weekly");
        const QString path =
            folder.path(QStringLiteral("Big%1.ldg").arg(c.journalRows + c.payrollRows));
        saveLedger(data, path);

        ProgressWatch watch;
        qApp->installEventFilter(&watch);
        openThroughMenu(path);
        EXPECT_EQ(watch.shown, c.shown);
        const int total = c.journalRows + c.payrollRows;
        if (c.shown) {
            const QString name = QFileInfo(path).completeBaseName();
            EXPECT_EQ(watch.activity, QStringLiteral("Opening ") + name + " database.");
            EXPECT_EQ(watch.count, "\"" + name + "\" has " + QString::number(total) + " items.");
            EXPECT_EQ(watch.maximum, total);
            EXPECT_EQ(main().lineNumber(), total);
        } else {
            EXPECT_EQ(main().lineNumber(), 0);
        }
        EXPECT_FALSE(OpenProgress::isOpen() && OpenProgress::instance().isVisible());
        EXPECT_EQ(main().Cash()->model()->rowCount(), c.journalRows);
        EXPECT_EQ(main().PayJnl()->model()->rowCount(), c.payrollRows);
        qApp->removeEventFilter(&watch);
    }
}

TEST_F(OpenLedgerWindowTest, LedgerSecurityCommandSetsThePasswordThroughTheSetPasswordWindow)
{
    const QString path = makeLedgerFile(QStringLiteral("Books.ldg"));
    openThroughMenu(path);
    LedgerWindow& w = main();
    WindowList::instance().toFront(&w);
    responder.queue(DialogResponder::act(
        [](QDialog& dialog) {
            auto* window = qobject_cast<PassWSet*>(&dialog);
            EXPECT_NE(window, nullptr);
            if (!window)
                return 0;
            EXPECT_EQ(window->windowTitle(), QStringLiteral("Set Password"));
            window->NewPass()->setText(QStringLiteral("pa ss"));
            window->VerifyPass()->setText(QStringLiteral("pa ss"));
            window->PushButton1()->click();
            return 0;
        },
        QStringLiteral("sets a password")));
    EXPECT_TRUE(Menu::instance().dispatch(QStringLiteral("LedgerSecurity")));
    EXPECT_EQ(w.password(), QStringLiteral("pa ss"));
    EXPECT_TRUE(w.keystring().isEmpty());
    EXPECT_TRUE(w.ContentsChanged());
    EXPECT_TRUE(w.Canvas6()->isVisibleTo(&w));
    EXPECT_FALSE(PassWSet::isOpen());
    // Mended: the file was encrypted at once while its password record
    // waited for the next save; both now change together in that save.
    EXPECT_TRUE(plainDatabase(path)) << "nothing changes in the file before the save";
    ASSERT_TRUE(w.SaveFile(w.title(), false));
    EXPECT_FALSE(plainDatabase(path));
    {
        Database probe;
        probe.open(path, Database::Mode::ReadOnly, ledgerPassphrase(QStringLiteral("pa ss")));
        EXPECT_TRUE(passwordMatches(readPasswordRecord(probe), QStringLiteral("pa ss")));
    }
}

TEST_F(OpenLedgerWindowTest, DocumentFromTheDesktopReplacesTheOpenLedgerAfterItsSavePrompt)
{
    const QString first = makeLedgerFile(QStringLiteral("First.ldg"));
    const QString second = makeLedgerFile(QStringLiteral("Second.ldg"));
    openThroughMenu(first);
    LedgerWindow& w = main();
    w.data()
        .journal(JournalKind::Cash)
        .appendRow(test::booksKey(), test::journalRow({"6/1/25", "Late rent", "1003", "601", "9.00",
                                                       "", "Bank", "Rent"}));
    w.setContentsChanged(true);
    w.saveIndication();

    responder.queue(DialogResponder::pressButton(QStringLiteral("Save")));
    app->Event_OpenDocument(second);
    test::processDeletes();
    EXPECT_EQ(main().Document(), second);
    EXPECT_EQ(main().title(), QStringLiteral("Second"));
    EXPECT_FALSE(app->opening().dropFlag);
    // The first ledger was saved with its new row before it went.
    Database db;
    db.open(first);
    EXPECT_EQ(test::tableRows(db, QStringLiteral("Cash")).size(), 4);
}

TEST_F(OpenLedgerWindowTest, LedgerThatFailsWhileLoadingIsReportedAndLeavesAnEmptyLedger)
{
    // A ledger whose schema reads but whose bank journal pages are damaged.
    LedgerData data;
    std::vector<JournalRow> rows;
    for (int i = 0; i < 3000; ++i)
        rows.push_back(test::journalRow({"1/5/25", QStringLiteral("Rent %1").arg(i),
                                         QString::number(i), "601", "1.00", "", "Bank"}));
    data.journal(JournalKind::Cash).resetRows(test::booksKey(), std::move(rows));
    const QString path = folder.path(QStringLiteral("Damaged.ldg"));
    saveLedger(data, path);
    QByteArray bytes = test::readFile(path);
    for (qsizetype i = bytes.size() * 3 / 10; i < bytes.size() * 6 / 10; ++i)
        bytes[i] = '\xff';
    test::writeFile(path, bytes);

    openThroughMenu(path, {DialogResponder::pressButton(QStringLiteral("OK"))});
    const auto message = responder.last();
    EXPECT_EQ(message.objectName, QStringLiteral("FindMessage"));
    EXPECT_TRUE(
        message.labels.contains(QStringLiteral("The file \"Damaged.ldg\" cannot be opened.")))
        << describe(message).toStdString();
    // The database's own words, from the read that failed.
    EXPECT_TRUE(message.labels.contains(QStringLiteral("database disk image is malformed")));
    EXPECT_TRUE(isEmptyLedger(main()));
    EXPECT_FALSE(OpenProgress::isOpen() && OpenProgress::instance().isVisible());
    EXPECT_EQ(test::readFile(path), bytes);
}

// Mended: a ledger left in the middle of a save was refused as damaged.
TEST_F(OpenLedgerWindowTest, LedgerLeftInTheMiddleOfASaveOpensWithItsLastCompleteBooks)
{
    LedgerData expected;
    test::fillLedger(expected);
    for (int i = 0; i < 5000; ++i)
        test::addRow(expected, JournalKind::General,
                     {"2/2/25", QStringLiteral("Line %1").arg(i), QString::number(i), "690", "1.00",
                      "", "General", "X"});
    const QString path = folder.path(QStringLiteral("Crashed.ldg"));
    saveLedger(expected, path, SaveOptions{});
    test::killMidTransaction(path);
    ASSERT_TRUE(QFileInfo::exists(path + QStringLiteral("-journal")));

    openThroughMenu(path);
    LedgerWindow& w = main();
    EXPECT_EQ(w.title(), QStringLiteral("Crashed"));
    EXPECT_EQ(w.Document(), path);
    test::expectSameBooks(expected, w.data());
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-journal")));
}

// Mended: a password set, changed or removed waits for the next save, so the
// ledger must count as changed at once; closing it (here by opening another
// ledger) or quitting asks, Don't Save leaves the file as it was, Save
// writes it under the new password.
TEST_F(OpenLedgerWindowTest, PasswordSetChangedOrRemovedAsksBeforeClosingOrQuitting)
{
    struct Case {
        const char* name;
        QString before; // the file's password when opened
        QString after;  // typed in the Set Password window; empty removes it
    };
    const Case cases[] = {
        {"set", {}, QStringLiteral("Open Sesame")},
        {"changed", QStringLiteral("Old Pass"), QStringLiteral("New Pass")},
        {"removed", QStringLiteral("Old Pass"), {}},
    };
    const QString other = makeLedgerFile(QStringLiteral("Other.ldg"));
    const auto protectedBy = [this](const QString& path, const QString& password) {
        if (password.isEmpty())
            return plainDatabase(path);
        Database probe;
        probe.open(path, Database::Mode::ReadOnly, ledgerPassphrase(password));
        return passwordMatches(readPasswordRecord(probe), password);
    };
    const auto openLedger = [this](const QString& path, const QString& password,
                                   std::initializer_list<DialogResponder::Answer> closing) {
        responder.queue(DialogResponder::chooseFile(path));
        responder.queue(closing);
        if (!password.isEmpty())
            responder.queue(typePassword(password));
        app->_FileOpen_Action();
        test::processDeletes();
    };
    const auto ledgerSecurity = [this](const QString& password) {
        responder.queue(DialogResponder::act(
            [password](QDialog& dialog) {
                auto* window = qobject_cast<PassWSet*>(&dialog);
                EXPECT_NE(window, nullptr) << "the Set Password window";
                if (!window)
                    return 0;
                QTest::keyClicks(window->NewPass(), password);
                QTest::keyClicks(window->VerifyPass(), password);
                QTest::mouseClick(window->PushButton1(), Qt::LeftButton);
                return 0;
            },
            QStringLiteral("types the password twice and presses OK")));
        EXPECT_TRUE(Menu::instance().dispatch(QStringLiteral("LedgerSecurity")));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QStringLiteral("Books-%1").arg(QLatin1String(c.name));
        const QString path = makeLedgerFile(name + QStringLiteral(".ldg"), c.before);
        const QString asked =
            QStringLiteral("Save changes to \"") + name + QStringLiteral("\" before closing?");
        openLedger(path, c.before, {});
        ASSERT_EQ(main().Document(), path);
        ASSERT_FALSE(main().ContentsChanged());

        ledgerSecurity(c.after);
        EXPECT_EQ(main().password(), c.after);
        EXPECT_TRUE(main().ContentsChanged()) << "marked at once";
        EXPECT_TRUE(main().Canvas6()->isVisibleTo(&main())) << "the save button shows it";
        EXPECT_TRUE(protectedBy(path, c.before)) << "the file waits for the save";

        // Quit asks; Cancel keeps the ledger open and changed.
        responder.queue(DialogResponder::pressButton(QStringLiteral("Cancel")));
        Menu::instance().dispatch(QStringLiteral("FileQuit"));
        test::processDeletes();
        ASSERT_NE(LedgerWindow::current(), nullptr);
        EXPECT_EQ(responder.last().labels.count(asked), 1);
        EXPECT_TRUE(main().ContentsChanged());

        // Closing asks; Don't Save leaves the file under its old password.
        openLedger(other, {}, {DialogResponder::pressButton(QStringLiteral("Don't Save"))});
        EXPECT_EQ(main().Document(), other);
        EXPECT_TRUE(protectedBy(path, c.before));

        // Again, and Save: the file takes the new password.
        openLedger(path, c.before, {});
        ledgerSecurity(c.after);
        openLedger(other, {}, {DialogResponder::pressButton(QStringLiteral("Save"))});
        EXPECT_EQ(main().Document(), other);
        EXPECT_TRUE(protectedBy(path, c.after));
        EXPECT_EQ(responder.pendingAnswers(), 0u);
    }
}
