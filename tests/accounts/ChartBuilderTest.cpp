// The chart-of-accounts builder: the starter charts, the review of the
// built chart, the new ledger file written from it, and the builder's
// windows driven as a user drives them.
#include "accounts/NewFile.h"
#include "accounts/Review.h"
#include "accounts/StarterChart.h"
#include "accounts/StarterSets.h"
#include "file/LedgerLoad.h"
#include "file/LedgerSave.h"
#include "support/DialogResponder.h"
#include "support/QtPrinters.h"
#include "support/RecordingDesktop.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace vostan {
namespace {

using test::DialogResponder;

// "101 Bank Account" per account row, "--" per separator.
QStringList shown(const QList<ClassRow>& rows)
{
    // A separator's number is dropped, so an expected list needs only a bare "--" wherever a break
    // belongs. Account rows join number and title with one space.
    QStringList result;
    for (const ClassRow& row : rows)
        result << (isSeparator(row.title) ? QStringLiteral("--") : row.number + u' ' + row.title);
    return result;
}

// Builds options for business books. The callback runs after personal is switched off, so it sees
// the business defaults and can change any field. Proprietor, sales and services are on by
// default, which is why some cases have to turn them off.
StarterOptions business(std::function<void(StarterOptions&)> set = {})
{
    StarterOptions o;
    o.personal = false;
    // Calling an empty std::function throws, so a plain business() has to skip the call.
    if (set)
        set(o);
    return o;
}

// Indexes into ClassLists, so the order here has to match the order in which starterChart fills
// the lists. The enumerator plus one is the leading digit of the class's account numbers: Assets
// is 0 and starts at 101, Payroll is 6 and starts at 701.
enum Page {
    Assets,
    Liabilities,
    Capital,
    Income,
    Costs,
    Expenses,
    Payroll,
    OtherIncome,
    OtherExpense
};

TEST(StarterChart, PersonalBooksFillOnlyAssetsAndCapital)
{
    // Default options describe personal books, so nothing needs to be set for the plain chart.
    StarterOptions plain;
    ClassLists lists = starterChart(plain);
    EXPECT_EQ(shown(lists[Assets]), (QStringList{"101 Bank Account"}));
    EXPECT_EQ(shown(lists[Capital]),
              (QStringList{"301 Beginning Capital", "302 Drawing Account", "303 Net Earnings"}));
    // These seven pages and the two checked above make up all nine, so an account that strays into
    // another class is caught. The page number is printed on failure.
    for (int page : {Liabilities, Income, Costs, Expenses, Payroll, OtherIncome, OtherExpense})
        EXPECT_TRUE(lists[page].isEmpty()) << page;

    StarterOptions detail;
    // Detail adds a savings account and puts spending categories in Capital where the single
    // Drawing Account stood. Net Earnings stays last and so moves from 303 to 310.
    detail.capitalDetail = true;
    // Business options have no effect on personal books.
    detail.payroll = detail.invoices = detail.scheduleC = true;
    lists = starterChart(detail);
    EXPECT_EQ(shown(lists[Assets]), (QStringList{"101 Bank Account", "102 Savings Account"}));
    EXPECT_EQ(shown(lists[Capital]),
              (QStringList{"301 Beginning Capital", "302 Groceries", "303 Transportation",
                           "304 Clothing", "305 Utilities", "306 Space Rent", "307 Miscellaneous",
                           "308 Bank Charges", "309 Dining", "310 Net Earnings"}));
    for (int page : {Liabilities, Income, Costs, Expenses, Payroll, OtherIncome, OtherExpense})
        EXPECT_TRUE(lists[page].isEmpty()) << page;
}

// Numbers run on from the class's first number, and a separator moves them to the next multiple of
// ten. Plain business assets run 101, 102, break, 110, break, 120, 121, break, 130. A list that
// opens with a separator skips the first ten, so invoices alone put Sales Tax Payable at 210, not
// 201.
TEST(StarterChart, BusinessListsAreNumberedByClassWithSeparators)
{
    // One set of options and the single page it is checked on. The other pages of that chart are
    // not compared, so an option that affects several classes needs a case for each.
    struct Case {
        const char* name;
        StarterOptions options;
        int page;
        QStringList rows;
    };
    const Case cases[] = {
        {"no sales, services, invoices or purchasing",
         business([](StarterOptions& o) { o.sales = o.services = false; }),
         Assets,
         {"101 Bank Account", "102 Cash On Hand", "--", "110 Supplies Inventory", "--",
          "120 Office Equipment", "121 Production Equipment", "--",
          "130 Accumulated Depreciation"}},
        {"invoices and sales",
         business([](StarterOptions& o) { o.invoices = true; }),
         Assets,
         {"101 Bank Account", "102 Cash On Hand", "--", "110 Accounts Receivable", "--",
          "120 Merchandise Inventory", "121 Supplies Inventory", "--", "130 Office Equipment",
          "131 Production Equipment", "--", "140 Accumulated Depreciation"}},
        {"proprietor",
         business(),
         Capital,
         {"301 Beginning Capital", "302 Drawing Account", "303 Additional Capital"}},
        {"corporation",
         business([](StarterOptions& o) {
             // Proprietor and corporation are separate flags, and proprietor is on by default.
             // Leaving it on would give the combined list of the "both forms" case, where Common
             // Stock is 304 and not 301.
             o.proprietor = false;
             o.corporation = true;
         }),
         Capital,
         {"301 Common Stock", "302 Additional Paid-In Capital", "303 Dividends Declared",
          "304 Dividends Paid", "305 Retained Earnings"}},
        {"both forms",
         business([](StarterOptions& o) { o.corporation = true; }),
         Capital,
         {"301 Beginning Capital", "302 Drawing Account", "303 Additional Capital",
          "304 Common Stock", "305 Additional Paid-In Capital", "306 Dividends Declared",
          "307 Dividends Paid", "308 Retained Earnings"}},
        {"purchasing without sales",
         business([](StarterOptions& o) {
             // Sales is on by default and has to be turned off to leave purchasing alone. The list
             // then opens with its separator, and the numbers begin at 510.
             o.sales = false;
             o.purchasing = true;
         }),
         Costs,
         {"--", "510 Purchases Discounts", "511 Purchases Returns"}},
        {"sales, services and invoices",
         business([](StarterOptions& o) { o.invoices = true; }),
         Income,
         {"401 Sales Income", "402 Services Income", "--", "410 Sales Discounts",
          "411 Sales Refunds"}},
        {"standard expenses",
         business(),
         Expenses,
         {"601 Utilities", "602 Telephone and Internet", "603 Postage and Delivery", "604 Supplies",
          "605 Advertising", "606 Space Rent", "607 Miscellaneous Expense", "608 Bank Charges",
          "609 Short (Over)", "--", "610 Dues & Publications", "611 Licenses & Fees",
          "612 Repair & Maintenance", "613 Insurance Expense", "614 Legal and Professional",
          "615 Business Travel", "616 Meals and Lodging", "--", "620 Business Taxes"}},
        {"schedule C with invoices",
         business([](StarterOptions& o) { o.scheduleC = o.invoices = true; }),
         Expenses,
         {"601 Advertising Expense",
          "602 Car and Truck Expense",
          "603 Commissions and Fees",
          "604 Contract Labor",
          "605 Depletion Expense",
          "606 Depreciation Expense",
          "607 Employee Benefit Programs",
          "608 Business Insurance",
          "609 Short (Over)",
          "--",
          "610 Mortgage Interest",
          "611 Interest Expense",
          "612 Legal and Professional",
          "613 Office Expense",
          "614 Pension and Profit Sharing",
          "615 Space Lease",
          "616 Equipment Lease",
          "617 Repair and Maintenance",
          "618 Supplies Expense",
          "619 Taxes and Licenses",
          "--",
          "620 Business Travel",
          "621 Meals and Lodging",
          "622 Utilities Expense",
          "623 Miscellaneous Expense"}},
        {"purchasing, payroll and invoices",
         business([](StarterOptions& o) { o.purchasing = o.payroll = o.invoices = true; }),
         Liabilities,
         {"201 Accounts Payable", "--", "210 Federal Withholding Payable", "211 FICA Taxes Payable",
          "212 State Withholding Payable", "213 FUTA Taxes Payable", "214 SUTA Taxes Payable",
          "215 Worker Injury Insurance Payable", "216 Wages Payable", "--",
          "220 Sales Tax Payable"}},
        {"invoices alone",
         business([](StarterOptions& o) { o.invoices = true; }),
         Liabilities,
         {"--", "210 Sales Tax Payable"}},
        {"payroll",
         business([](StarterOptions& o) { o.payroll = true; }),
         Payroll,
         {"701 Payroll Expense", "702 Payroll Taxes", "703 Worker Injury Insurance",
          "704 Employee Benefits Expense", "705 Temporary Labor"}},
        {"other income", business(), OtherIncome, {"801 Interest Income"}},
        {"other expense",
         business(),
         OtherExpense,
         {"901 Interest Expense", "902 Depreciation Expense"}},
        {"other expense under schedule C",
         business([](StarterOptions& o) { o.scheduleC = true; }),
         OtherExpense,
         {}},
    };
    for (const Case& c : cases) {
        // Adds the case name to a failure message, since all the cases fail on the same line. The
        // expectation is not fatal, so the remaining cases still run.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shown(starterChart(c.options)[c.page]), c.rows);
    }
}

// Compare with the "schedule C with invoices" case, where Short (Over) holds 609 at the end of the
// first block.
TEST(StarterChart, ScheduleCWithoutInvoicesHasNoShortOver)
{
    const QStringList expenses =
        shown(starterChart(business([](StarterOptions& o) { o.scheduleC = true; }))[Expenses]);
    EXPECT_FALSE(expenses.join(u'|').contains(QStringLiteral("Short (Over)")));
    // Position 7 is the eighth row, the last one before the break now that 609 is gone.
    EXPECT_EQ(expenses.at(7), QStringLiteral("608 Business Insurance"));
    EXPECT_EQ(expenses.at(8), QStringLiteral("--"));
    // Leaving out 609 does not shift the later numbers, because the separator moves on to 610
    // whether the block before it ended at 608 or 609. The list therefore still ends at 623.
    EXPECT_EQ(expenses.at(9), QStringLiteral("610 Mortgage Interest"));
    EXPECT_EQ(expenses.last(), QStringLiteral("623 Miscellaneous Expense"));
}

TEST(ChartReview, ListsAccountsGroupByGroupWithBreaksAndNoSeparators)
{
    ClassLists lists;
    EXPECT_TRUE(reviewRows(lists).isEmpty()) << "an empty chart has no break rows";

    // The separator between the two accounts is dropped from the review, though it still accounts
    // for the jump from 101 to 110.
    lists[Assets] = {{"101", "Bank Account"}, {"", "--"}, {"110", "Receivable"}};
    EXPECT_EQ(reviewRows(lists), (QList<ClassRow>{{"101", "Bank Account"}, {"110", "Receivable"}}))
        << "only Assets: no break row at all";

    // With Assets empty, the first row of the review is a break: a group after Assets gets one in
    // front of it even when nothing has been listed yet.
    lists[Assets].clear();
    lists[Liabilities] = {{"201", "Payable"}};
    // A group holding only a separator lists no account but still gets its break, which is why two
    // breaks stand together in the expected rows. The groups left wholly empty get none.
    lists[Capital] = {{"", "--"}};
    // An account without a title is kept at this stage, and so is one titled with three dashes:
    // only a real separator row is dropped.
    lists[Income] = {{"401", "Sales"}, {"402", ""}, {"403", "---"}};
    // A break carries its mark in the number field and has an empty title, the reverse of a
    // separator row, which has "--" as its title.
    const ClassRow groupBreak{QStringLiteral("\t--"), QString()};
    EXPECT_EQ(reviewRows(lists), (QList<ClassRow>{groupBreak,
                                                  {"201", "Payable"},
                                                  groupBreak,
                                                  groupBreak,
                                                  {"401", "Sales"},
                                                  {"402", ""},
                                                  {"403", "---"}}));
}

// --- The new ledger file ------------------------------------------------------

class BuiltLedgerTest : public ::testing::Test {
protected:
    QString path(const QString& name = QStringLiteral("New Accounting.ldg")) const
    {
        return dir.filePath(name);
    }
    // Hidden files are listed so that a leftover working file with a leading dot would show up.
    // Folders are not listed, which the test with a folder named x.ldg relies on.
    QStringList folderEntries() const
    {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    // The test framework builds a new fixture for each test, so each one starts with an empty
    // folder, which is removed with its contents afterwards.
    QTemporaryDir dir;
};

TEST_F(BuiltLedgerTest, WritesTheTwentyThreeTablesWithTheirDeclaredTypesAndTheChart)
{
    // Rows without a title are not written. That one rule drops both the break row and account
    // 201, while a row with a title but no number is kept, so three of the five rows reach the
    // table.
    writeBuiltLedger(path(), {{"101", "Bank Account"},
                              {"\t--", ""},
                              {"201", ""},
                              {"", "No Number"},
                              {"301", "Capital"}});
    Database db;
    db.open(path(), Database::Mode::ReadOnly);
    // Row order in sqlite_master is the order of creation here, so the comparison below also fixes
    // the sequence in which the tables are made.
    Statement schema = db.prepare(QStringLiteral("select sql from sqlite_master where type='table' "
                                                 "order by rowid"));
    QStringList statements;
    // SQLite keeps the statement as written but for its first two words.
    while (schema.next())
        statements << QStringLiteral("create table") + schema.text(0).mid(12);
    EXPECT_EQ(statements, builtLedgerStatements());
    // Fatal on a mismatch, because the lookups by position below would otherwise run past the end
    // of a shorter list.
    ASSERT_EQ(statements.size(), 23);
    // The whole statement is compared as text, so column order, spacing and declared types all
    // count. Position 13 is the fourteenth table created.
    EXPECT_EQ(statements.at(13),
              QStringLiteral("create table Payroll(TransDate Date,Employee varchar,Ref varchar,"
                             "Acct varchar,Gross double,Federal double,FICA double,State "
                             "double,Benefits double,Advances double,EIC double,Net double,PayEnd "
                             "date,RegHours decimal(3.2),Regular double,OTHours "
                             "decmial(3.2),Overtime double,Sales double,Commission double,Bonus "
                             "double)"));
    EXPECT_EQ(statements.at(9), QStringLiteral("create table AccountChart (Account varchar,Title "
                                               "varchar,Taxable boolean,Budget double)"));
    EXPECT_EQ(db.columnCount(QStringLiteral("Employees")), 11);
    // A newly built file does not have this table. The first save adds it, as the next test
    // checks.
    EXPECT_FALSE(db.hasTable(QStringLiteral("SalesTaxes")));

    // The null tests are done in the query and come back as columns 2 and 3, because a value read
    // directly might not tell NULL from zero or false.
    Statement chart = db.prepare(QStringLiteral(
        "select Account, Title, Taxable is null, Budget is null from AccountChart order by rowid"));
    QStringList rows;
    while (chart.next()) {
        rows << chart.text(0) + u'|' + chart.text(1);
        EXPECT_TRUE(chart.boolean(2) && chart.boolean(3)) << "Taxable and Budget stay NULL";
    }
    EXPECT_EQ(rows, (QStringList{"101|Bank Account", "|No Number", "301|Capital"}));
    // A count returns one row even for an empty table, so a successful step shows that the table
    // exists and can be queried.
    for (const char* table : {"Cash", "Entity", "Security", "Payroll", "Employees"})
        EXPECT_EQ(Statement(db, QStringLiteral("select count(*) from %1").arg(table)).next(), true);
    Statement security = db.prepare(QStringLiteral("select count(*) from Security"));
    ASSERT_TRUE(security.next());
    EXPECT_EQ(security.integer(0), 0);
    EXPECT_EQ(folderEntries(), QStringList{"New Accounting.ldg"}) << "nothing else left beside it";
}

TEST_F(BuiltLedgerTest, TheNewFileOpensAndSavesAsALedger)
{
    // The default personal chart reviews as five rows: 101, a break, then 301 to 303. The break is
    // not written, which leaves four accounts and puts 301 at position 1.
    writeBuiltLedger(path(), reviewRows(starterChart(StarterOptions{})));
    Database db;
    db.open(path(), Database::Mode::ReadWrite);
    LedgerData data;
    loadLedger(db, data);
    ASSERT_EQ(data.Chart.AccountChart.size(), 4);
    EXPECT_EQ(data.Chart.AccountChart.at(1).account, QStringLiteral("301"));
    EXPECT_EQ(data.Chart.AccountChart.at(1).title, QStringLiteral("Beginning Capital"));
    // The open connection is handed over to the ledger data before saving, as in a running
    // program. The local db has been moved from and must not be used after this.
    data.ledger = std::move(db);
    data.Document = path();
    saveLedger(data, path());
    // A second connection reads the saved file itself, not the state held by the first one.
    Database again;
    again.open(path(), Database::Mode::ReadOnly);
    EXPECT_TRUE(again.hasTable(QStringLiteral("SalesTaxes")))
        << "saving brings the file up to date";
}

// Mended: a file chosen in the save dialog was replaced only once the new
// ledger was complete, and a failed write leaves no partial file behind.
TEST_F(BuiltLedgerTest, ReplacesAnExistingFileWholeAndLeavesNothingOnFailure)
{
    {
        // The enclosing braces close the file, and so flush it, before the ledger is written over
        // it.
        QFile old(path());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // These bytes are not an SQLite database, so the open and the count of one below can
        // succeed only if the old content was replaced.
        old.write("not a ledger");
    }
    writeBuiltLedger(path(), {{"101", "Bank Account"}});
    Database db;
    db.open(path(), Database::Mode::ReadOnly);
    Statement count = db.prepare(QStringLiteral("select count(*) from AccountChart"));
    ASSERT_TRUE(count.next());
    EXPECT_EQ(count.integer(0), 1);
    db.close();

    // A folder that cannot be written (where permissions apply): refused.
    if (::geteuid() != 0) {
        // Mode 0555 allows the folder to be listed and entered but no file to be created in it.
        // Root is not bound by such permissions, hence the check on the user above.
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0555), 0);
        // The expectation is not fatal, so the line after it always gets to restore the
        // permissions. Without that, the temporary folder could not be emptied at the end.
        EXPECT_THROW(writeBuiltLedger(path(QStringLiteral("Other.ldg")), {{"101", "Bank"}}),
                     DbError);
        ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
        EXPECT_EQ(folderEntries(), QStringList{"New Accounting.ldg"});
    }

    // The parent folder does not exist, so the write has to fail rather than create it.
    EXPECT_THROW(writeBuiltLedger(dir.filePath("missing/Check Register.ldg"), {}), DbError);
    // A folder already holds the target name, so no finished file can take its place.
    QDir(dir.path()).mkdir(QStringLiteral("x.ldg"));
    EXPECT_THROW(writeBuiltLedger(path(QStringLiteral("x.ldg")), {}), DbError);
    // The folder x.ldg is not listed because only files are. Any partial file from the failed
    // writes would appear here beside the first ledger.
    EXPECT_EQ(folderEntries(), QStringList{"New Accounting.ldg"});
}

TEST(BuiltLedger, SuggestsTheNameByTheKindOfBooksAndNamesTheFileInItsMessage)
{
    // The argument is true for business books, the same sense as the builder's IsBusiness flag.
    EXPECT_EQ(suggestedLedgerName(true), QStringLiteral("New Accounting.ldg"));
    EXPECT_EQ(suggestedLedgerName(false), QStringLiteral("Check Register.ldg"));
    // The message takes the bare name without its extension: a file saved as Shop.ldg is announced
    // as Shop.
    EXPECT_EQ(builtLedgerMessage(QStringLiteral("Books")),
              QStringLiteral("The new ledger (transactions file) with your chart of accounts has "
                             "been created.  Use the File menu's Open... command to open Books "
                             "and begin using it."));
}

// --- The windows ----------------------------------------------------------------

class BuilderWindowsTest : public ::testing::Test {
protected:
    // The builder is a single shared window, so one left open would carry its lists and its
    // IsBusiness flag into the next test.
    void TearDown() override
    {
        if (NewFile* builder = NewFile::current())
            builder->close();
        // No event loop runs between tests, so the deferred deletion of a closed window has to be
        // delivered by hand. A null receiver means the pending deletions of all objects.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Opens a builder if there is none, whereas current() returns null in that case. After a close
    // and the deferred deletion, the next call therefore gives a fresh window with the starting
    // chart.
    NewFile& builder() { return NewFile::instance(); }

    // Presses "Starter Set", lets `choose` set the options, then presses
    // `button` of the options window.
    void starterSet(std::function<void(StarterSets&)> choose, const QString& button = "OK")
    {
        // The answer has to be queued before the click below, because the options window opens and
        // closes within that click. The callback and the button name are copied into the handler,
        // so it does not depend on this call's arguments.
        responder.queue(DialogResponder::act(
            [choose, button](QDialog& dialog) {
                // The cast is unchecked and holds only if the next dialog to open is the options
                // window. Answers must be queued in the order in which the dialogs appear.
                auto& options = static_cast<StarterSets&>(dialog);
                if (choose)
                    choose(options);
                (button == QLatin1String("OK") ? options.PushButton2() : options.PushButton1())
                    ->click();
                return 0;
            },
            QStringLiteral("starter set, then ") + button));
        builder().PushButton3()->click();
        EXPECT_FALSE(StarterSets::isOpen());
    }

    // A review handler copies the rows here so that the test can compare them after the review
    // window has closed.
    QList<ClassRow> reviewed;
    DialogResponder responder;
    QTemporaryDir dir;
};

// The builder's frame, as the desktop is asked for it: a close box and a
// minimise box, no maximise button, and a size that does not change.
TEST_F(BuilderWindowsTest, TheBuilderCannotBeMaximised)
{
    NewFile& b = builder();
    // windowHandle() is null until the widget has a native window, which showing it creates. The
    // flags are then read from that window rather than from the widget.
    b.show();
    ASSERT_NE(b.windowHandle(), nullptr);
    const Qt::WindowFlags frame = b.windowHandle()->flags();
    EXPECT_TRUE(frame.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(frame.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(frame.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(frame.testFlag(Qt::WindowFullscreenButtonHint));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(b.minimumSize(), b.maximumSize());
}

TEST_F(BuilderWindowsTest, TheBuilderHasItsControlsInTheirPlaces)
{
    NewFile& b = builder();
    EXPECT_EQ(b.size(), QSize(312, 352));
    EXPECT_EQ(b.PagePanel1()->geometry(), QRect(20, 74, 180, 254));
    EXPECT_EQ(b.AcctGroups()->geometry().topLeft(), QPoint(20, 42));
    const std::pair<QPushButton*, const char*> buttons[] = {
        {b.PushButton5(), "Add"},    {b.PushButton4(), "Remove"}, {b.PushButton3(), "Starter Set"},
        {b.PushButton2(), "Review"}, {b.PushButton1(), "Cancel"}, {b.StaticText2(), "?"}};
    for (const auto& [button, caption] : buttons) {
        EXPECT_EQ(button->text(), QLatin1String(caption));
        // QRect::right() is left plus width minus one, here 20 + 180 - 1 = 199, so a button has to
        // start at 200 or beyond.
        EXPECT_GT(button->geometry().left(), b.PagePanel1()->geometry().right())
            << caption << " stands right of the list";
        // Either a tooltip or an accessible name is enough; the check fails only when a button has
        // neither.
        EXPECT_FALSE(button->toolTip().isEmpty() && button->accessibleName().isEmpty());
    }
    EXPECT_LT(b.PushButton5()->y(), b.PushButton4()->y());
    // The 40 pixels are measured from the top of Remove, not from its lower edge, so they include
    // the height of that button.
    EXPECT_LT(b.PushButton4()->y() + 40, b.PushButton3()->y()) << "a gap between the groups";
    EXPECT_LT(b.PushButton3()->y(), b.PushButton2()->y());
    EXPECT_LT(b.PushButton2()->y(), b.PushButton1()->y());
    EXPECT_FALSE(b.IsBusiness);
}

TEST_F(BuilderWindowsTest, EscapeAndCancelCloseTheBuilderAndDiscardTheChart)
{
    // A second account makes the loss visible: if the old chart survived the close, the new
    // builder would show two rows.
    builder().Assets()->addNewAccount(QStringLiteral("Savings"));
    QTest::keyClick(&builder(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(NewFile::current(), nullptr);
    // This call opens a new builder, and its Cancel button is the one pressed next, so each way of
    // closing is tried on its own window.
    EXPECT_EQ(builder().Assets()->rows(), (QList<ClassRow>{{"101", "Bank Account"}}));
    builder().PushButton1()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(NewFile::current(), nullptr);
}

TEST_F(BuilderWindowsTest, TheQuestionMarkOpensTheQuickReference)
{
    // Records the addresses the program asks the desktop to open, so the test can read them back.
    test::RecordingDesktop desktop;
    QTest::mouseClick(builder().StaticText2(), Qt::LeftButton);
    ASSERT_EQ(desktop.urls().size(), 1);
    EXPECT_EQ(desktop.urls().first(), QUrl(NewFile::quickReferenceAddress()));
    EXPECT_EQ(builder().Assets()->rowCount(), 1);

    // With no browser to take it, the user is told so, with the address.
    desktop.setResult(false);
    responder.queue(DialogResponder::acknowledge());
    QTest::mouseClick(builder().StaticText2(), Qt::LeftButton);
    // The count covers both clicks, so it also shows that the first one, where the page opened,
    // brought up no message.
    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_EQ(responder.last().text, "The page could not be opened.");
    EXPECT_TRUE(responder.last().detail.endsWith(NewFile::quickReferenceAddress()));
}

TEST_F(BuilderWindowsTest, OptionsEnableByKindAndKeepTheirChecks)
{
    starterSet(
        [](StarterSets& s) {
            EXPECT_TRUE(s.CapitalDetail()->isEnabled());
            EXPECT_FALSE(s.Sales()->isEnabled());
            // Checked while still enabled, so that the switch to business can show that disabling
            // a box does not clear it.
            s.CapitalDetail()->setChecked(true);
            s.RadioButton2()->setChecked(true); // as a screen reader would
            EXPECT_FALSE(s.CapitalDetail()->isEnabled());
            EXPECT_TRUE(s.CapitalDetail()->isChecked());
            for (QCheckBox* box :
                 {s.Proprietorship(), s.Corporation(), s.Invoices(), s.Purchasing(), s.Sales(),
                  s.Services(), s.ScheduleC(), s.Payroll()})
                EXPECT_TRUE(box->isEnabled()) << box->text().toStdString();
            EXPECT_TRUE(s.Proprietorship()->isChecked() && s.Sales()->isChecked() &&
                        s.Services()->isChecked());
            // The flag follows the radio buttons at once, before OK or Cancel is pressed.
            EXPECT_TRUE(NewFile::instance().IsBusiness);
            // At least one form of ownership stays checked: clearing the proprietorship turns the
            // corporation on, and clearing the corporation below turns the proprietorship back on.
            QTest::mouseClick(s.Proprietorship(), Qt::LeftButton);
            EXPECT_FALSE(s.Proprietorship()->isChecked());
            EXPECT_TRUE(s.Corporation()->isChecked());
            s.Corporation()->setChecked(false);
            EXPECT_TRUE(s.Proprietorship()->isChecked());
            s.Payroll()->setChecked(true);
            // Going back to personal disables Payroll but keeps its check, and it resets the flag
            // as well.
            s.RadioButton1()->setChecked(true);
            EXPECT_TRUE(s.Payroll()->isChecked() && !s.Payroll()->isEnabled());
            EXPECT_FALSE(NewFile::instance().IsBusiness);
        },
        "Cancel");
    EXPECT_EQ(builder().Assets()->rowCount(), 1) << "Cancel leaves the lists";
}

TEST_F(BuilderWindowsTest, BusinessThenCancelStillNamesTheFileForABusiness)
{
    // Income is empty in the starting chart, so this one row tells whether the lists were left
    // alone (1) or replaced by the personal chart (0).
    builder().Income()->addNewAccount(QStringLiteral("Fees"));
    starterSet([](StarterSets& s) { s.RadioButton2()->setChecked(true); }, "Cancel");
    EXPECT_TRUE(builder().IsBusiness);
    EXPECT_EQ(builder().Income()->rowCount(), 1);
    // A later opening starts at Personal; OK at once builds the personal chart
    // and the flag stays.
    starterSet([](StarterSets& s) { EXPECT_TRUE(s.RadioButton1()->isChecked()); });
    // No radio button is changed in the second window, so the flag keeps the value set in the
    // cancelled one, even though the chart is now a personal one.
    EXPECT_TRUE(builder().IsBusiness);
    EXPECT_EQ(builder().Income()->rowCount(), 0);
    EXPECT_EQ(builder().Capital()->rowCount(), 3);
}

TEST_F(BuilderWindowsTest, StarterSetReplacesEveryListWithTheChosenChart)
{
    // Accounts are added to two lists beforehand so that a starter set which only appended its
    // rows would fail the comparison.
    builder().Assets()->addNewAccount(QStringLiteral("Petty Cash"));
    builder().Payroll()->addNewAccount(QStringLiteral("Wages"));
    auto choose = [](StarterSets& s) {
        s.RadioButton2()->setChecked(true);
        s.Invoices()->setChecked(true);
        s.Payroll()->setChecked(true);
    };
    starterSet(choose);
    // Proprietor, sales and services are not named here because the window and StarterOptions both
    // start with them on.
    StarterOptions expected = business([](StarterOptions& o) { o.invoices = o.payroll = true; });
    EXPECT_EQ(builder().classLists(), starterChart(expected));
    // Run a second time on filled lists to show that the rows are replaced and not doubled.
    starterSet(choose);
    EXPECT_EQ(builder().classLists(), starterChart(expected)) << "the same options, the same lists";
    EXPECT_FALSE(builder().PushButton4()->isEnabled());
}

TEST_F(BuilderWindowsTest, ReviewShowsTheChartAndUseWritesTheLedgerThenCloses)
{
    starterSet([](StarterSets& s) { s.RadioButton2()->setChecked(true); });
    const QString target = dir.filePath(QStringLiteral("Shop.ldg"));
    // Taken before Review is pressed, because Use closes the builder and its lists go with it.
    const QList<ClassRow> expected = reviewRows(builder().classLists());
    responder.queue(DialogResponder::act(
        [&](QDialog& dialog) {
            auto& review = static_cast<Review&>(dialog);
            reviewed = review.accounts();
            EXPECT_EQ(review.Accounts()->topLevelItem(0)->text(0), QStringLiteral("101"));
            // The save dialog and the closing message both open inside this click and take the two
            // answers queued below. All three answers therefore have to be in place before Review
            // is pressed.
            review.PushButton1()->click();
            return 0;
        },
        QStringLiteral("review, then Use")));
    responder.queue(DialogResponder::chooseFile(target));
    responder.queue(DialogResponder::acknowledge());
    builder().PushButton2()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(reviewed, expected);
    const auto& requests = responder.requests();
    ASSERT_EQ(requests.size(), 4u); // starter set, review, save dialog, message
    // The save dialog is offered the business name, because the starter set above switched the
    // builder to business.
    EXPECT_TRUE(requests[2].folder.endsWith(QStringLiteral("New Accounting.ldg")));
    EXPECT_EQ(requests[3].text, builtLedgerMessage(QStringLiteral("Shop")));
    EXPECT_FALSE(Review::isOpen());
    EXPECT_EQ(NewFile::current(), nullptr) << "Use closes the builder";
    EXPECT_TRUE(QFile::exists(target));
}

// Mended: cancelling the save dialog returned to nothing, discarding the
// chart; it now returns to the review with the chart intact.
TEST_F(BuilderWindowsTest, CancellingTheSaveDialogReturnsToTheReview)
{
    // Gives the chart something beyond the starting account, so its survival after the cancel can
    // be seen as 102 Savings.
    builder().Assets()->addNewAccount(QStringLiteral("Savings"));
    responder.queue(DialogResponder::act(
        [&](QDialog& dialog) {
            auto& review = static_cast<Review&>(dialog);
            review.PushButton1()->click();
            // The click has returned from the cancelled save dialog by now, so this checks that
            // the review itself stayed open.
            EXPECT_TRUE(Review::isOpen());
            reviewed = review.accounts();
            QTest::keyClick(&review, Qt::Key_Escape);
            EXPECT_FALSE(Review::isOpen()) << "Escape closes the review";
            return 0;
        },
        QStringLiteral("Use, cancel, Escape")));
    responder.queue(DialogResponder::cancelFileChooser());
    builder().PushButton2()->click();
    // Only Assets has accounts here apart from the personal Capital list being empty at the start,
    // so the review shows no break row.
    EXPECT_EQ(reviewed, (QList<ClassRow>{{"101", "Bank Account"}, {"102", "Savings"}}));
    ASSERT_NE(NewFile::current(), nullptr);
    EXPECT_EQ(builder().Assets()->rowCount(), 2);
    EXPECT_EQ(responder.requests().size(), 2u) << "no message after a cancel";
}

TEST_F(BuilderWindowsTest, AFailedWriteIsReportedAndKeepsTheReviewOpen)
{
    responder.queue(DialogResponder::act(
        [&](QDialog& dialog) {
            auto& review = static_cast<Review&>(dialog);
            review.PushButton1()->click();
            EXPECT_TRUE(Review::isOpen());
            review.PushButton2()->click();
            return 0;
        },
        QStringLiteral("Use, then Close")));
    // The folder in this path does not exist, so writing the ledger fails after the user has
    // chosen a name.
    responder.queue(DialogResponder::chooseFile(dir.filePath("no such folder/Books.ldg")));
    responder.queue(DialogResponder::acknowledge());
    builder().PushButton2()->click();
    // The review, the save dialog and the error message, in that order, which is why the message
    // is looked up at position 2.
    ASSERT_EQ(responder.requests().size(), 3u);
    EXPECT_EQ(responder.requests()[2].text, QStringLiteral("The new ledger could not be created."));
    // The builder stays open with its chart, so the user can try again with another file name.
    EXPECT_NE(NewFile::current(), nullptr);
}

} // namespace
} // namespace vostan
