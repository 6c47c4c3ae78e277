// Ledger > Year End... through the real main window and ledger files: the
// close dialog, the two save dialogs and the files they write.
#include "app/AppFixture.h"
#include "books/ChartModel.h"
#include "core/Dates.h"
#include "dialogs/Progress.h"
#include "file/LedgerFixture.h"
#include "file/LedgerLoad.h"
#include "file/LedgerSave.h"
#include "file/LedgerSecurity.h"
#include "file/OpenFile.h"
#include "file/TextLedgerFixture.h"
#include "ledger/CloseYearDialog.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "reports/Financials.h"
#include "support/BooksDoor.h"
#include "support/TypedDateCases.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace vostan;
using test::DialogResponder;

namespace {

const QString kPassword = QStringLiteral("Year End Key");

class YearEndWindowTest : public test::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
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

    // A protected ledger with rows on both sides of 1 January 2025, open
    // receivables, payroll in both years and a price list.
    QString makeBooks()
    {
        LedgerData data;
        test::fillLedger(data);
        for (JournalKind kind : kJournalKinds)
            data.journal(kind).clear(test::booksKey());
        data.PayJnl.rows(test::booksKey()).clear();
        data.InvoiceAccts = QStringLiteral("401\t120\t410");
        data.Chart.AccountChart.rows(test::booksKey()) = {{"120", "Receivables", false, "0"},
                                                          {"301", "Owner's Capital", false, "0"},
                                                          {"302", "Drawing", false, "0"},
                                                          {"401", "Sales", true, "0"},
                                                          {"601", "Rent", false, "0"}};
        test::addRow(data, JournalKind::Cash,
                     {"6/1/24", "Deposit", "D1", "401", "", "900.00", "Bank", "Sales"}, true);
        test::addRow(data, JournalKind::Cash,
                     {"12/30/24", "Acme Rent", "1001", "601", "300.00", "", "Bank", "Rent"});
        test::addRow(data, JournalKind::Cash,
                     {"1/5/25", "Deposit", "D2", "401", "", "50.00", "Bank", "Sales"});
        test::addRow(data, JournalKind::Sales,
                     {"3/1/24", "Smith", "7", "120", "200.00", "", "Sales", "Receivables"});
        test::addRow(data, JournalKind::Sales,
                     {"3/1/24", "Smith", "7", "401", "", "200.00", "Sales", "Sales"});
        test::addRow(data, JournalKind::General,
                     {"1/9/25", "Owner draw", "G1", "302", "10.00", "", "General", "Drawing"});
        test::addRow(data, JournalKind::Folios,
                     {"2/2/24", "Folio", "F1", "120", "5.00", "", "Folio", "Receivables"});
        data.PayJnl.rows(test::booksKey()) = {test::payrollRow("12/15/24", "Pat Doe", "1000"),
                                              test::payrollRow("1/15/25", "Pat Doe", "1100")};
        data.password = kPassword;
        SaveOptions options;
        options.passwordRecord = passwordRecord;
        options.passphrase = ledgerPassphrase(kPassword);
        const QString path = folder.path(QStringLiteral("Books.ldg"));
        saveLedger(data, path, options);
        Statement insert = data.ledger.prepare(
            QStringLiteral("insert into PriceList (Description, Price) values (?, ?)"));
        insert.bindText(1, QStringLiteral("Widget"));
        insert.bindText(2, QStringLiteral("9.95"));
        insert.run();
        data.ledger.close();
        return path;
    }

    void openBooks(const QString& path)
    {
        responder.queue(DialogResponder::chooseFile(path));
        responder.queue(DialogResponder::act(
            [](QDialog& dialog) {
                for (QLineEdit* field : dialog.findChildren<QLineEdit*>())
                    field->setText(kPassword);
                for (QPushButton* button : dialog.findChildren<QPushButton*>())
                    if (button->text() == QStringLiteral("OK")) {
                        button->click();
                        break;
                    }
                return 0;
            },
            QStringLiteral("types the password")));
        app->_FileOpen_Action();
        test::processDeletes();
        ASSERT_EQ(main().Document(), QFileInfo(path).absoluteFilePath());
    }

    // The close dialog answered: the new year's first day, the title chosen
    // from the pop-up, and the button pressed.
    static DialogResponder::Answer answerClose(const QString& date, const QString& title,
                                               const QString& button = QStringLiteral("OK"))
    {
        return DialogResponder::act(
            [=](QDialog& dialog) {
                auto* close = qobject_cast<CloseYearDialog*>(&dialog);
                EXPECT_NE(close, nullptr) << "the close dialog";
                if (!close)
                    return 0;
                if (!date.isNull())
                    close->EditField1()->setText(date);
                if (!title.isEmpty())
                    close->AcctSelect()->setCurrentIndex(close->AcctSelect()->findText(title));
                (button == QStringLiteral("OK") ? close->OKButton() : close->Cancel())->click();
                return 0;
            },
            QStringLiteral("answers the close dialog"));
    }

    LedgerData readLedger(const QString& path)
    {
        LedgerData data;
        Database db;
        db.open(path, Database::Mode::ReadOnly, ledgerPassphrase(kPassword));
        loadLedger(db, data);
        return data;
    }

    static int priceRows(const QString& path)
    {
        Database db;
        db.open(path, Database::Mode::ReadOnly, ledgerPassphrase(kPassword));
        Statement count = db.prepare(QStringLiteral("select count(*) from PriceList"));
        count.next();
        return static_cast<int>(count.integer(0));
    }

    static QStringList descriptions(const JournalModel& journal)
    {
        QStringList out;
        for (const JournalRow& row : journal.rows())
            out.append(row.cell(Col::Description));
        return out;
    }
};

} // namespace

TEST_F(YearEndWindowTest, CloseWritesBothProtectedLedgersAndTheWindowTakesThePriorYear)
{
    const QString books = makeBooks();
    openBooks(books);
    const QByteArray original = test::readFile(books);
    const QString newPath = folder.path(QStringLiteral("Books NewYear.ldg"));
    const QString priorPath = folder.path(QStringLiteral("Books PriorYear.ldg"));
    responder.queue({answerClose(QStringLiteral("1/1/25"), QStringLiteral("Owner's Capital")),
                     DialogResponder::chooseFile(newPath), DialogResponder::chooseFile(priorPath)});
    app->preferences().progressFlag = true;
    main().closeBooks();
    EXPECT_EQ(responder.pendingAnswers(), 0u);
    EXPECT_FALSE(Progress::isOpen());

    // The save dialogs proposed the ledger's name with " NewYear" and
    // " PriorYear".
    QStringList suggested;
    for (const auto& request : responder.requests())
        if (request.kind == DialogResponder::Kind::SaveFile)
            suggested.append(QFileInfo(request.folder).fileName());
    EXPECT_EQ(suggested, (QStringList{"Books NewYear.ldg", "Books PriorYear.ldg"}));

    // Both files open only with the ledger's password and carry its price
    // list, folios and chart.
    {
        Database probe;
        EXPECT_THROW(probe.open(newPath, Database::Mode::ReadOnly, {}), DbError);
    }
    EXPECT_EQ(priceRows(newPath), 1);
    EXPECT_EQ(priceRows(priorPath), 1);

    const LedgerData next = readLedger(newPath);
    EXPECT_EQ(descriptions(next.journal(JournalKind::Cash)),
              (QStringList{"Beginning Balance", "Acme Rent", "Deposit"}));
    EXPECT_EQ(next.journal(JournalKind::Cash).row(0).cell(Col::Credit), "900.00");
    EXPECT_EQ(next.journal(JournalKind::Cash).row(1).cell(Col::Acct), "301");
    EXPECT_TRUE(next.journal(JournalKind::Sales).rows().empty());
    EXPECT_EQ(descriptions(next.journal(JournalKind::General)),
              (QStringList{"Owner draw", "Smith", "Beginning Capital"}));
    EXPECT_EQ(descriptions(next.journal(JournalKind::Folios)), QStringList{"Folio"});
    ASSERT_EQ(next.PayJnl.size(), 1);
    EXPECT_EQ(next.PayJnl[0][0], "1/15/25");
    EXPECT_EQ(next.Chart.AccountChart.size(), 5);

    const LedgerData prior = readLedger(priorPath);
    EXPECT_EQ(descriptions(prior.journal(JournalKind::Cash)),
              (QStringList{"Deposit", "Acme Rent"}));
    EXPECT_EQ(descriptions(prior.journal(JournalKind::Sales)), (QStringList{"Smith", "Smith"}));
    EXPECT_TRUE(prior.journal(JournalKind::General).rows().empty());
    ASSERT_EQ(prior.PayJnl.size(), 1);
    EXPECT_EQ(prior.PayJnl[0][0], "12/15/24");

    // The window shows the prior year under its file, saved; the file the
    // close started from is untouched.
    EXPECT_EQ(main().Document(), QFileInfo(priorPath).absoluteFilePath());
    EXPECT_EQ(main().windowTitle(), "Books PriorYear");
    EXPECT_FALSE(main().ContentsChanged());
    EXPECT_EQ(descriptions(main().data().journal(JournalKind::Cash)),
              (QStringList{"Deposit", "Acme Rent"}));
    EXPECT_EQ(main().ledger().path(), QFileInfo(priorPath).absoluteFilePath());
    EXPECT_EQ(test::readFile(books), original);
    EXPECT_FALSE(CloseYearDialog::isOpen());
    // The close works on its own data: no report window is made or used.
    EXPECT_EQ(Financials::current(), nullptr);
}

TEST_F(YearEndWindowTest, CancelledPriorYearSaveLeavesTheOpenLedgerAsItWas)
{
    // A cancelled save must not leave the window's books rebuilt under
    // another file, where a later Save would overwrite it.
    const QString books = makeBooks();
    openBooks(books);
    const QStringList bank = descriptions(main().data().journal(JournalKind::Cash));
    const QString newPath = folder.path(QStringLiteral("Next.ldg"));
    responder.queue({answerClose(QStringLiteral("1/1/25"), QStringLiteral("Owner's Capital")),
                     DialogResponder::chooseFile(newPath), DialogResponder::cancelFileChooser()});
    main().closeBooks();
    EXPECT_TRUE(QFileInfo::exists(newPath));
    EXPECT_EQ(main().Document(), QFileInfo(books).absoluteFilePath());
    EXPECT_EQ(main().ledger().path(), QFileInfo(books).absoluteFilePath());
    EXPECT_EQ(main().windowTitle(), "Books");
    EXPECT_FALSE(main().ContentsChanged());
    EXPECT_EQ(descriptions(main().data().journal(JournalKind::Cash)), bank);
    EXPECT_EQ(main().data().PayJnl.size(), 2);
}

TEST_F(YearEndWindowTest, BothLedgersChosenAsOneFileLeaveThePriorYearThere)
{
    // The new year's ledger is written while the prior year's is asked for:
    // the same file chosen twice still ends as the prior year's, whole.
    const QString books = makeBooks();
    openBooks(books);
    const QString path = folder.path(QStringLiteral("Both.ldg"));
    responder.queue({answerClose(QStringLiteral("1/1/25"), QStringLiteral("Owner's Capital")),
                     DialogResponder::chooseFile(path), DialogResponder::chooseFile(path)});
    main().closeBooks();
    EXPECT_EQ(responder.pendingAnswers(), 0u);
    EXPECT_EQ(main().Document(), QFileInfo(path).absoluteFilePath());
    const LedgerData written = readLedger(path);
    EXPECT_EQ(descriptions(written.journal(JournalKind::Cash)),
              (QStringList{"Deposit", "Acme Rent"}));
    EXPECT_EQ(priceRows(path), 1);
    EXPECT_EQ(QDir(folder.root()).entryList(QDir::Files), (QStringList{"Books.ldg", "Both.ldg"}));
}

TEST_F(YearEndWindowTest, CancelAndRefusalsChangeNothing)
{
    const QString books = makeBooks();
    openBooks(books);
    const QByteArray original = test::readFile(books);

    // Cancel in the close dialog.
    responder.queue(answerClose({}, {}, QStringLiteral("Cancel")));
    main().closeBooks();
    EXPECT_EQ(main().Document(), QFileInfo(books).absoluteFilePath());
    EXPECT_FALSE(CloseYearDialog::isOpen());

    // Both save dialogs cancelled: no file anywhere, the window as it was.
    responder.queue({answerClose(QStringLiteral("1/1/25"), QStringLiteral("Owner's Capital")),
                     DialogResponder::cancelFileChooser(), DialogResponder::cancelFileChooser()});
    main().closeBooks();
    EXPECT_EQ(QDir(folder.root()).entryList(QDir::Files), QStringList{"Books.ldg"});
    EXPECT_EQ(main().data().journal(JournalKind::Cash).rowCount(), 3);

    // Mended: a beginning date that names no day closed the year on the
    // first of January instead; it is refused with a message and nothing
    // is written.
    responder.queue({answerClose(QStringLiteral("1/32/25"), QStringLiteral("Owner's Capital")),
                     DialogResponder::acknowledge()});
    main().closeBooks();
    EXPECT_EQ(responder.last().text, unreadableDateMessage("beginning date", "1/32/25"));
    EXPECT_EQ(responder.pendingAnswers(), 0u);
    EXPECT_EQ(QDir(folder.root()).entryList(QDir::Files), QStringList{"Books.ldg"});
    EXPECT_EQ(test::readFile(books), original);

    // The open ledger's own file is refused as a target for either ledger.
    responder.queue({answerClose(QStringLiteral("1/1/25"), QStringLiteral("Owner's Capital")),
                     DialogResponder::chooseFile(books), DialogResponder::acknowledge(),
                     DialogResponder::cancelFileChooser()});
    main().closeBooks();
    EXPECT_EQ(test::readFile(books), original);

    // Unsaved changes and Save: the ledger is saved into its own file (the
    // question offers no "Don't Save"), then the close dialog follows.
    main().setContentsChanged(true);
    QStringList offered;
    responder.queue({DialogResponder::act(
                         [&offered](QDialog& dialog) {
                             for (QPushButton* button : dialog.findChildren<QPushButton*>())
                                 if (button->isVisibleTo(&dialog))
                                     offered.append(button->text());
                             for (QPushButton* button : dialog.findChildren<QPushButton*>())
                                 if (button->text() == QStringLiteral("Save"))
                                     button->click();
                             return 0;
                         },
                         QStringLiteral("presses Save")),
                     answerClose({}, {}, QStringLiteral("Cancel"))});
    main().closeBooks();
    offered.sort();
    EXPECT_EQ(offered, (QStringList{"Cancel", "Save"}));
    EXPECT_FALSE(main().ContentsChanged());
    EXPECT_EQ(responder.pendingAnswers(), 0u);

    // Unsaved changes and Cancel: no close dialog, stopClosing set.
    main().setContentsChanged(true);
    responder.queue(DialogResponder::pressButton(QStringLiteral("Cancel")));
    main().closeBooks();
    EXPECT_TRUE(app->opening().stopClosing);
    EXPECT_TRUE(main().ContentsChanged());
    EXPECT_EQ(responder.pendingAnswers(), 0u);
}

TEST_F(YearEndWindowTest, NeverSavedLedgerIsRefusedWithAMessage)
{
    // A ledger without a file gives the new files no name: refused, not an
    // internal error.
    ASSERT_TRUE(main().Document().isEmpty());
    main().data().chart().resetRows(test::booksKey(), {{"301", "Owner's Capital", false, "0"}});
    responder.queue({answerClose(QStringLiteral("1/1/25"), QStringLiteral("Owner's Capital")),
                     DialogResponder::acknowledge()});
    main().closeBooks();
    EXPECT_EQ(responder.last().kind, DialogResponder::Kind::Message);
    EXPECT_EQ(responder.last().text, "The year cannot be closed.");
    EXPECT_TRUE(main().Document().isEmpty());
}

TEST_F(YearEndWindowTest, CloseDialogProposesTheNewYearAndChoosesCapitalAccounts)
{
    makeBooks();
    openBooks(folder.path(QStringLiteral("Books.ldg")));
    CloseYearDialog& dialog = CloseYearDialog::instance();
    QStringList items;
    for (int i = 0; i < dialog.AcctSelect()->count(); ++i)
        items.append(dialog.AcctSelect()->itemText(i));
    EXPECT_EQ(items, (QStringList{"-", "Owner's Capital", "Drawing"}));
    dialog.AcctSelect()->setCurrentIndex(2);
    EXPECT_EQ(dialog.AccountField()->text(), "302");
    EXPECT_EQ(dialog.TitleField()->text(), "Drawing");
    EXPECT_EQ(dialog.AcctSelect()->currentIndex(), 0);
    EXPECT_TRUE(dialog.StaticText2()->text().contains("from ths transaction file"));
    EXPECT_EQ(dialog.StaticText3()->buddy(), dialog.EditField1());
    dialog.close();

    // The dialog opens on 1 January of the current year.
    QString shown;
    responder.queue(DialogResponder::act(
        [&shown](QDialog& d) {
            shown = qobject_cast<CloseYearDialog*>(&d)->EditField1()->text();
            qobject_cast<CloseYearDialog*>(&d)->Cancel()->click();
            return 0;
        },
        QStringLiteral("reads the date")));
    main().closeBooks();
    EXPECT_EQ(shown, shortDate(QDate(QDate::currentDate().year(), 1, 1)));
}

// Fault mended: OK with the closing account left empty ran the close and
// carried every balance to a blank account.  OK now waits for an account of
// the chart, chosen from the pop-up or typed, and a refused close writes
// nothing.
TEST_F(YearEndWindowTest, OkWaitsForAClosingAccountOfTheChartChosenOrTyped)
{
    const QString books = makeBooks();
    openBooks(books);
    const QByteArray original = test::readFile(books);
    const QStringList bank = descriptions(main().data().journal(JournalKind::Cash));

    struct Typed {
        QString account;
        QString title;
        bool accepted;
    };
    QList<Typed> seen;
    bool stayedUp = false;
    responder.queue(DialogResponder::act(
        [&seen, &stayedUp](QDialog& dialog) {
            auto& close = static_cast<CloseYearDialog&>(dialog);
            close.EditField1()->setText(QStringLiteral("1/1/25"));
            seen.append({close.AccountField()->text(), close.TitleField()->text(),
                         close.OKButton()->isEnabled()});
            if (!qEnvironmentVariableIsEmpty("VOSTAN_SHOTS"))
                close.grab().save(qEnvironmentVariable("VOSTAN_SHOTS") +
                                  "/year-end-no-account.png");
            for (const char* typed : {"399", "Owner's Capital"}) {
                close.AccountField()->clear();
                QTest::keyClicks(close.AccountField(), QString::fromUtf8(typed));
                seen.append({close.AccountField()->text(), close.TitleField()->text(),
                             close.OKButton()->isEnabled()});
            }
            // Return and a click on OK both find it disabled and leave the
            // dialog up; the user gives up with Cancel.
            QTest::keyClick(close.AccountField(), Qt::Key_Return);
            close.OKButton()->click();
            stayedUp = close.isVisible();
            close.Cancel()->click();
            return 0;
        },
        QStringLiteral("leaves the closing account unchosen")));
    main().closeBooks();
    EXPECT_TRUE(stayedUp);
    ASSERT_EQ(seen.size(), 3);
    for (const Typed& typed : seen) {
        SCOPED_TRACE(typed.account.toStdString());
        EXPECT_TRUE(typed.title.isEmpty());
        EXPECT_FALSE(typed.accepted);
    }
    EXPECT_EQ(responder.pendingAnswers(), 0u);
    for (const auto& request : responder.requests())
        EXPECT_NE(request.kind, DialogResponder::Kind::SaveFile) << describe(request).toStdString();
    EXPECT_EQ(QDir(folder.root()).entryList(QDir::Files), QStringList{"Books.ldg"});
    EXPECT_EQ(test::readFile(books), original);
    EXPECT_EQ(main().Document(), QFileInfo(books).absoluteFilePath());
    EXPECT_EQ(descriptions(main().data().journal(JournalKind::Cash)), bank);
    EXPECT_FALSE(main().ContentsChanged());

    // A chart account typed into the field counts as one chosen: its title
    // shows, OK runs the close and the opening entry uses it.
    const QString newPath = folder.path(QStringLiteral("Books NewYear.ldg"));
    const QString priorPath = folder.path(QStringLiteral("Books PriorYear.ldg"));
    QString title;
    responder.queue({DialogResponder::act(
                         [&title](QDialog& dialog) {
                             auto& close = static_cast<CloseYearDialog&>(dialog);
                             close.EditField1()->setText(QStringLiteral("1/1/25"));
                             close.AccountField()->clear();
                             QTest::keyClicks(close.AccountField(), QStringLiteral("301"));
                             title = close.TitleField()->text();
                             if (!qEnvironmentVariableIsEmpty("VOSTAN_SHOTS"))
                                 close.grab().save(qEnvironmentVariable("VOSTAN_SHOTS") +
                                                   "/year-end-typed-account.png");
                             QTest::keyClick(close.AccountField(), Qt::Key_Return);
                             return 0;
                         },
                         QStringLiteral("types the closing account")),
                     DialogResponder::chooseFile(newPath), DialogResponder::chooseFile(priorPath)});
    main().closeBooks();
    EXPECT_EQ(title, "Owner's Capital");
    EXPECT_EQ(responder.pendingAnswers(), 0u);
    const LedgerData next = readLedger(newPath);
    ASSERT_FALSE(next.journal(JournalKind::Cash).rows().empty());
    EXPECT_EQ(next.journal(JournalKind::Cash).row(0).cell(Col::Acct), "301");
    EXPECT_EQ(next.journal(JournalKind::Cash).row(0).cell(Col::Title), "Owner's Capital");
    const JournalModel& general = next.journal(JournalKind::General);
    ASSERT_FALSE(general.rows().empty());
    EXPECT_EQ(general.row(general.rowCount() - 1).cell(Col::Description), "Beginning Capital");
    EXPECT_EQ(general.row(general.rowCount() - 1).cell(Col::Acct), "301");
    for (const JournalRow& row : general.rows())
        EXPECT_FALSE(row.cell(Col::Acct).isEmpty()) << row.cell(Col::Description).toStdString();
}

// Mended: a beginning date that did not read closed the year on another
// date without a word.  Typed in each locale, it reads as one day and the
// close goes on to ask where the new year goes, or it is refused with a
// message and nothing is asked or written.
TEST_F(YearEndWindowTest, TheBeginningDateReadsAsOneDayOrTheCloseIsRefused)
{
    openBooks(makeBooks());
    for (const test::LocaleDates& locale : test::typedDatesByLocale()) {
        const test::PinnedLocale pinned(locale.locale);
        for (const test::TypedDate& c : locale.cases) {
            SCOPED_TRACE((locale.locale.name() + " \"" + c.typed + "\"").toStdString());
            const size_t first = responder.requests().size();
            // An empty text keeps the date the dialog proposed: it is no
            // typed date.
            const QString typed = c.typed.isEmpty() ? QStringLiteral(" ") : c.typed;
            responder.queue(answerClose(typed, QStringLiteral("Owner's Capital")));
            if (c.day.isValid())
                responder.queue(
                    {DialogResponder::cancelFileChooser(), DialogResponder::cancelFileChooser()});
            else
                responder.queue(DialogResponder::acknowledge());
            main().closeBooks();
            EXPECT_EQ(responder.pendingAnswers(), 0u);
            QList<DialogResponder::Kind> asked;
            for (size_t i = first; i < responder.requests().size(); ++i)
                asked << responder.requests()[i].kind;
            if (c.day.isValid()) {
                EXPECT_EQ(asked.count(DialogResponder::Kind::SaveFile), 2);
                continue;
            }
            EXPECT_EQ(asked.count(DialogResponder::Kind::SaveFile), 0);
            EXPECT_EQ(responder.last().text, unreadableDateMessage("beginning date", typed));
        }
    }
    EXPECT_EQ(QDir(folder.root()).entryList(QDir::Files), QStringList{"Books.ldg"});
    EXPECT_FALSE(main().ContentsChanged());
}
