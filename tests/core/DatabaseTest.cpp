/*
 * Checks a database connection, its prepared statements and its scoped transactions against real
 * SQLite files, from typed reads and error codes to encryption and schema queries. The fixture
 * only names a path, so a test that needs a connection opens one itself. Expected failures go
 * through thrown(), which hands back the DbError for its code and message to be compared. What the
 * wrapper reports about encryption is checked from outside it, by reading the file's bytes or by
 * opening the file with the sqlite3 calls directly. Several tests close and reopen the file, so
 * that they see what was stored and not what the connection remembers.
 */
#include "core/Database.h"
#include "core/Journal.h"
#include "support/TestSupport.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

#include <functional>

using namespace vostan;

namespace {

// Kept in lower case: the test of wrong keys uses its upper-case form as one of them, which must
// differ from it.
const QByteArray kPassword = "correct horse battery staple";

// Runs body and returns the DbError it throws; fails the test when it throws none.
DbError thrown(const std::function<void()>& body)
{
    // Only DbError is caught; an exception of another type passes through and fails the test by
    // itself.
    try {
        body();
    } catch (const DbError& e) {
        return e;
    }
    // ADD_FAILURE records the failure but does not leave the function, so a value must still be
    // returned. SQLITE_OK in it also differs from the error codes the callers expect.
    ADD_FAILURE() << "no DbError was thrown";
    return DbError(QString(), SQLITE_OK);
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // The check matters for callers that expect a text to be absent: a file that could not be
    // opened reads as empty and would satisfy them. It is an EXPECT because a fatal ASSERT cannot
    // be used in a function that returns a value.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// Whether the raw library opens the file with this key and iteration count:
// tells how a file was really encrypted, independently of the wrapper.
bool opensWith(const QString& path, const QByteArray& key, int kdfIterations)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    // With an empty key no key is set at all, so the call asks whether the file is plain, and
    // kdfIterations plays no part.
    if (!key.isEmpty()) {
        sqlite3_key(db, key.constData(), static_cast<int>(key.size()));
        // The count has to be set after the key and before the first read, because the key is
        // derived when the first page is needed.
        const QByteArray pragma = "PRAGMA kdf_iter = " + QByteArray::number(kdfIterations);
        sqlite3_exec(db, pragma.constData(), nullptr, nullptr, nullptr);
    }
    // Setting a key does not test it. Reading the schema forces the first page to be decrypted, so
    // a wrong key or count shows here as an error.
    const int rc =
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    // Closed whatever the result was, since sqlite3 can hand out a connection even when opening
    // fails, and closing a null one does nothing.
    sqlite3_close_v2(db);
    return rc == SQLITE_OK;
}

QStringList names(Database& db)
{
    QStringList result;
    // Ordering by rowid gives the rows in the order they were inserted, which the expected lists
    // rely on.
    Statement query(db, QStringLiteral("SELECT name FROM People ORDER BY rowid"));
    while (query.next())
        result.append(query.text(0));
    return result;
}

void addPeople(Database& db)
{
    db.exec(QStringLiteral("create table People (name varchar, balance double)"));
    // Each value is bound through a placeholder. The encryption tests later search the file's raw
    // bytes for this first name, so changing it here means changing it there.
    db.run(QStringLiteral("insert into People values (?, ?)"),
           {QStringLiteral("Acme Hardware"), 12.5});
    db.run(QStringLiteral("insert into People values (?, ?)"),
           {QStringLiteral("Bolt Supply"), 3.0});
}

class DatabaseTest : public ::testing::Test {
protected:
    // Must stay declared before file, whose initialiser calls folder.path(): members are
    // initialised in order of declaration. A new fixture is built for each test, so no test sees
    // another's ledger.
    test::TempFolder folder;
    QString file = folder.path(QStringLiteral("ledger.ldg"));
};

} // namespace

TEST_F(DatabaseTest, EveryValueTypeReadsBackAsWritten)
{
    Database db;
    db.open(file);
    db.exec(QStringLiteral("create table T (i integer, d double, t varchar, b blob, f Boolean, "
                           "day Date, e varchar)"));
    // Holds quotes, an apostrophe, a semicolon and letters outside ASCII, so a value pasted into
    // the SQL or converted through a narrower encoding would not come back equal.
    const QString text = QStringLiteral("Café \"Zürich\" it's; drop table T; \u20ac");
    // The length is given because the data begins with a zero byte; without it the array would be
    // taken as an empty string.
    const QByteArray blob("\0\1\2\xff", 4);
    db.run(QStringLiteral("insert into T values (?, ?, ?, ?, ?, ?, ?)"),
           {QVariant::fromValue<qint64>(9007199254740993LL), -1234567.891, text, blob, true,
            QDate(2025, 1, 15), QString()});

    Statement row(db, QStringLiteral("select * from T"));
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.columnCount(), 7);
    EXPECT_EQ(row.integer(0), 9007199254740993LL);
    EXPECT_EQ(row.value(0), QVariant::fromValue<qint64>(9007199254740993LL));
    EXPECT_DOUBLE_EQ(row.real(1), -1234567.891);
    EXPECT_EQ(row.text(2), text);
    EXPECT_EQ(row.value(3).toByteArray(), blob);
    EXPECT_TRUE(row.boolean(4));
    EXPECT_EQ(row.integer(4), 1); // truth values are stored as 0 and 1
    // A date is stored as ISO text, so 15 January 2025 reads back as 2025-01-15.
    EXPECT_EQ(row.text(5), QStringLiteral("2025-01-15"));
    // An empty text is a text, not a null.
    EXPECT_FALSE(row.isNull(6));
    EXPECT_EQ(row.value(6), QVariant(QString()));
    EXPECT_FALSE(row.next());
}

TEST_F(DatabaseTest, NullReadsAsEmptyAndZero)
{
    Database db;
    db.open(file);
    db.exec(QStringLiteral("create table T (t varchar, d double, f Boolean)"));
    // An invalid QVariant is bound as null, unlike an empty QString, which is bound as a text.
    db.run(QStringLiteral("insert into T values (?, ?, ?)"), {QVariant(), QVariant(), QVariant()});
    Statement row(db, QStringLiteral("select t, d, f from T"));
    ASSERT_TRUE(row.next());
    // Each getter is tried on every column, whatever its declared type. The typed getters fall
    // back to an empty or zero value, so only isNull() and an invalid value() tell a null from a
    // real one.
    for (int c = 0; c < 3; ++c) {
        EXPECT_TRUE(row.isNull(c));
        EXPECT_EQ(row.text(c), QString());
        EXPECT_EQ(row.real(c), 0.0);
        EXPECT_EQ(row.integer(c), 0);
        EXPECT_FALSE(row.boolean(c));
        EXPECT_FALSE(row.value(c).isValid());
    }
}

TEST_F(DatabaseTest, BooleanReadsNumbersAndWords)
{
    Database db;
    db.open(file);
    struct Case {
        QVariant stored;
        bool expected;
    };
    // Any number but zero counts as true, -1 included. Texts are read as words without regard to
    // case, or as the digits 1 and 0, and an empty text is false.
    const std::vector<Case> cases{{0, false},
                                  {1, true},
                                  {-1, true},
                                  {0.0, false},
                                  {QStringLiteral("true"), true},
                                  {QStringLiteral("TRUE"), true},
                                  {QStringLiteral("false"), false},
                                  {QStringLiteral("1"), true},
                                  {QStringLiteral("0"), false},
                                  {QString(), false}};
    for (const Case& c : cases) {
        // A bare placeholder has no column and so no declared type to convert the value: boolean()
        // meets it as the number or text that was bound.
        Statement query(db, QStringLiteral("select ?"));
        query.bind(1, c.stored);
        ASSERT_TRUE(query.next());
        EXPECT_EQ(query.boolean(0), c.expected) << c.stored.toString().toStdString();
    }
}

TEST_F(DatabaseTest, BindingAPositionTheStatementLacksThrows)
{
    Database db;
    db.open(file);
    db.exec(QStringLiteral("create table T (a varchar)"));
    Statement insert(db, QStringLiteral("insert into T values (?)"));
    // Positions count from 1, so with a single placeholder only 1 is valid; 0, 2 and -1 lie on
    // either side of it.
    for (int position : {0, 2, -1}) {
        const DbError e = thrown([&] { insert.bindText(position, QStringLiteral("x")); });
        EXPECT_EQ(e.code(), SQLITE_RANGE) << position;
        EXPECT_FALSE(e.message().isEmpty());
    }
    // Too many values for a statement are refused the same way.
    EXPECT_EQ(thrown([&] {
                  db.run(QStringLiteral("insert into T values (?)"), {1, 2});
              }).code(),
              SQLITE_RANGE);
}

TEST_F(DatabaseTest, FailuresCarryTheDatabaseMessage)
{
    Database db;
    db.open(file);
    db.exec(QStringLiteral("create table T (a varchar not null)"));

    // A misspelt keyword is found while the statement is compiled, so prepare() throws before
    // anything runs.
    DbError e = thrown([&] { db.prepare(QStringLiteral("selec * from T")); });
    EXPECT_EQ(e.code(), SQLITE_ERROR);
    EXPECT_TRUE(e.message().contains(QStringLiteral("syntax error"))) << e.what();
    EXPECT_EQ(db.errorMessage(), e.message());

    e = thrown([&] { db.run(QStringLiteral("insert into Missing values (1)")); });
    EXPECT_EQ(e.message(), QStringLiteral("no such table: Missing"));

    // A failure found only when the statement runs.
    e = thrown([&] { db.run(QStringLiteral("insert into T values (?)"), {QVariant()}); });
    // This is the primary result code. An extended code, such as the one SQLite has for NOT NULL
    // failures, would not compare equal.
    EXPECT_EQ(e.code(), SQLITE_CONSTRAINT);
    EXPECT_EQ(e.message(), QStringLiteral("NOT NULL constraint failed: T.a"));
    // The connection still reports the message after run() has thrown, so cleaning up the failed
    // statement must not replace it.
    EXPECT_EQ(db.errorMessage(), e.message());
    EXPECT_EQ(QString::fromUtf8(e.what()), e.message());

    e = thrown([&] { db.exec(QStringLiteral("create table T (b varchar)")); });
    EXPECT_EQ(e.message(), QStringLiteral("table T already exists"));
}

TEST_F(DatabaseTest, PrepareRefusesMoreThanOneStatementButExecRunsThemAll)
{
    Database db;
    db.open(file);
    EXPECT_EQ(thrown([&] {
                  db.prepare(QStringLiteral("create table A (x); create table B (x)"));
              }).code(),
              SQLITE_MISUSE);
    // Refusing the text must leave no trace of its first statement either.
    EXPECT_FALSE(db.hasTable(QStringLiteral("A")));
    // Blanks after the closing semicolon do not count as a second statement.
    db.prepare(QStringLiteral("create table A (x);  \n")).run();
    db.exec(QStringLiteral("create table B (x); create table C (x);"));
    EXPECT_EQ(db.tables(), (QStringList{"A", "B", "C"}));
    // Blank text compiles to no statement at all, which SQLite itself does not treat as an error;
    // the wrapper has to refuse it.
    EXPECT_EQ(thrown([&] { db.prepare(QStringLiteral("  ")); }).code(), SQLITE_MISUSE);
}

TEST_F(DatabaseTest, ReadingOutsideTheRowThrows)
{
    Database db;
    db.open(file);
    Statement query(db, QStringLiteral("select 1, 2"));
    // Two codes are kept apart: SQLITE_MISUSE when there is no current row, SQLITE_RANGE when
    // there is one but the column is outside it. Columns count from 0, unlike binding positions,
    // so this row has only 0 and 1.
    EXPECT_EQ(thrown([&] { (void)query.text(0); }).code(), SQLITE_MISUSE); // before next()
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.integer(1), 2);
    EXPECT_EQ(thrown([&] { (void)query.text(2); }).code(), SQLITE_RANGE);
    EXPECT_EQ(thrown([&] { (void)query.real(-1); }).code(), SQLITE_RANGE);
    EXPECT_FALSE(query.next());
    EXPECT_EQ(thrown([&] { (void)query.integer(0); }).code(), SQLITE_MISUSE); // after the end
}

TEST_F(DatabaseTest, ResetRunsAgainWithFreshBindings)
{
    Database db;
    db.open(file);
    db.exec(QStringLiteral("create table T (a varchar, b double)"));
    Statement insert(db, QStringLiteral("insert into T values (?, ?)"));
    insert.bindText(1, QStringLiteral("first")).bindDouble(2, 1.5).run();
    EXPECT_EQ(db.lastInsertRowId(), 1);
    // In SQLite, resetting a statement keeps its bound values. reset() must clear them too, or the
    // second row would silently take over the 1.5 of the first.
    insert.reset();
    insert.bindText(1, QStringLiteral("second")).run(); // b not bound again: null, not 1.5
    EXPECT_EQ(db.lastInsertRowId(), 2);

    Statement query(db, QStringLiteral("select a, b from T order by rowid"));
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.text(0), QStringLiteral("first"));
    EXPECT_EQ(query.real(1), 1.5);
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.text(0), QStringLiteral("second"));
    EXPECT_TRUE(query.isNull(1));
}

TEST_F(DatabaseTest, TransactionRollsBackUnlessCommitted)
{
    Database db;
    db.open(file);
    addPeople(db);
    {
        // The block ends without commit(), so leaving it must undo both the delete and the insert.
        Transaction transaction(db);
        db.run(QStringLiteral("delete from People"));
        db.run(QStringLiteral("insert into People values ('Lost', 0)"));
    }
    EXPECT_EQ(names(db), (QStringList{"Acme Hardware", "Bolt Supply"}));

    // An error that leaves the scope rolls back what came before it.
    EXPECT_THROW(
        {
            Transaction transaction(db);
            db.run(QStringLiteral("insert into People values ('Half', 0)"));
            db.run(QStringLiteral("insert into Missing values (1)"));
            transaction.commit();
        },
        DbError);
    EXPECT_EQ(names(db), (QStringList{"Acme Hardware", "Bolt Supply"}));

    {
        Transaction transaction(db);
        db.run(QStringLiteral("insert into People values ('Kept', 0)"));
        transaction.commit();
        // A transaction can be committed once. The scope then ends with it already committed, and
        // that must not undo the row.
        EXPECT_THROW(transaction.commit(), DbError);
    }
    // Reading through a new connection shows that the committed row is in the file.
    db.close();
    db.open(file, Database::Mode::ReadOnly);
    EXPECT_EQ(names(db), (QStringList{"Acme Hardware", "Bolt Supply", "Kept"}));
}

TEST_F(DatabaseTest, ReadOnlyOpenRefusesWrites)
{
    {
        // The inner scope ends the writing connection before the file is opened again for reading.
        Database db;
        db.open(file);
        addPeople(db);
    }
    Database db;
    db.open(file, Database::Mode::ReadOnly);
    EXPECT_EQ(names(db).size(), 2);
    EXPECT_EQ(thrown([&] { db.run(QStringLiteral("delete from People")); }).code(),
              SQLITE_READONLY);
    EXPECT_EQ(thrown([&] { db.exec(QStringLiteral("create table X (a)")); }).code(),
              SQLITE_READONLY);
    EXPECT_EQ(names(db).size(), 2);
    // Changing the key rewrites the file, so it is refused on a read-only connection like any
    // other write.
    EXPECT_THROW(db.rekey(kPassword), DbError);
}

TEST_F(DatabaseTest, OpeningWithoutCreateRefusesAMissingFile)
{
    Database db;
    for (auto mode : {Database::Mode::ReadOnly, Database::Mode::ReadWrite}) {
        // The same object is used for both modes, so a failed open must leave it closed and fit
        // for another try.
        EXPECT_EQ(thrown([&] { db.open(folder.path(QStringLiteral("none.ldg")), mode); }).code(),
                  SQLITE_CANTOPEN);
        EXPECT_FALSE(db.isOpen());
    }
    EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("none.ldg"))));
}

TEST_F(DatabaseTest, UsingAClosedDatabaseThrows)
{
    Database db;
    EXPECT_EQ(thrown([&] { db.exec(QStringLiteral("select 1")); }).code(), SQLITE_MISUSE);
    EXPECT_EQ(thrown([&] { db.prepare(QStringLiteral("select 1")); }).code(), SQLITE_MISUSE);
    // Asking for the message is the exception: with no connection it gives an empty string and
    // does not throw.
    EXPECT_EQ(db.errorMessage(), QString());
}

TEST_F(DatabaseTest, MovedDatabaseKeepsTheConnection)
{
    Database first;
    first.open(file);
    addPeople(first);
    Database second(std::move(first));
    // The connection has one owner at a time. The moved-from object must report itself closed,
    // while the path goes along with the connection.
    EXPECT_FALSE(first.isOpen());
    EXPECT_EQ(second.path(), file);
    EXPECT_EQ(names(second).size(), 2);
    Database third;
    // Assigning by move into an object that was never opened must work as well as constructing
    // from one.
    third = std::move(second);
    EXPECT_EQ(names(third).size(), 2);
}

TEST_F(DatabaseTest, KeyedFileIsUnreadableWithoutItsKey)
{
    {
        Database db;
        db.open(file, Database::Mode::ReadWriteCreate, kPassword);
        addPeople(db);
    }
    const QByteArray bytes = fileBytes(file);
    // A plain SQLite file begins with this text; in an encrypted one even the header is
    // unreadable.
    EXPECT_FALSE(bytes.startsWith("SQLite format 3"));
    EXPECT_FALSE(bytes.contains("Acme Hardware"));

    Database db;
    // No key, a different key and the right words in the wrong case must all fail alike. The error
    // has to come from open() itself, which means open() reads from the file, as setting a key
    // alone reports nothing.
    for (const QByteArray& key : {QByteArray(), QByteArray("wrong"), kPassword.toUpper()}) {
        const DbError e = thrown([&] { db.open(file, Database::Mode::ReadOnly, key); });
        EXPECT_EQ(e.code(), SQLITE_NOTADB) << key.constData();
        EXPECT_EQ(e.message(), QStringLiteral("file is not a database"));
        EXPECT_FALSE(db.isOpen());
    }
    db.open(file, Database::Mode::ReadOnly, kPassword);
    EXPECT_EQ(names(db), (QStringList{"Acme Hardware", "Bolt Supply"}));
}

TEST_F(DatabaseTest, KeysAreDerivedWithAtLeast256000Rounds)
{
    {
        Database db;
        db.open(file, Database::Mode::ReadWriteCreate, kPassword);
        addPeople(db);
        Statement pragma(db, QStringLiteral("PRAGMA kdf_iter"));
        ASSERT_TRUE(pragma.next());
        EXPECT_GE(pragma.integer(0), 256000);
    }
    // A file opens only with the exact count it was written with. Raising the wrapper's count
    // would still pass the check above but fail here, so both need looking at together.
    EXPECT_TRUE(opensWith(file, kPassword, 256000));
    EXPECT_FALSE(opensWith(file, kPassword, 64000));
}

TEST_F(DatabaseTest, RekeyEncryptsChangesAndRemovesTheKey)
{
    Database db;
    db.open(file);
    addPeople(db);
    const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                             QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // The file starts out readable by group and others, so that the narrowing done by rekey() can
    // be seen.
    ASSERT_TRUE(QFile::setPermissions(file, permissions));

    db.rekey(kPassword); // plain to encrypted
    // Mended: the encrypted file kept permissions that let everyone copy it
    // to guess at its password; it is its owner's alone.
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // Qt reports the current user's rights in flags of their own beside the owner's; they are
    // masked out so that only owner, group and others are compared.
    EXPECT_EQ(QFile::permissions(file) &
                  ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
              ownerOnly);
    EXPECT_TRUE(db.isOpen());
    EXPECT_EQ(db.path(), file);
    // The connection must stay usable across the change of key, and this row must survive the two
    // changes that follow.
    db.run(QStringLiteral("insert into People values ('Cord Mills', 1)"));
    EXPECT_FALSE(fileBytes(file).contains("Acme Hardware"));
    EXPECT_FALSE(opensWith(file, {}, 0));
    EXPECT_TRUE(opensWith(file, kPassword, 256000));
    EXPECT_FALSE(opensWith(file, kPassword, 64000));

    db.rekey("second key"); // one key for another
    // The old key must stop working, not merely be joined by the new one.
    EXPECT_FALSE(opensWith(file, kPassword, 256000));
    EXPECT_TRUE(opensWith(file, "second key", 256000));
    db.close();
    db.open(file, Database::Mode::ReadWrite, "second key");
    EXPECT_EQ(names(db), (QStringList{"Acme Hardware", "Bolt Supply", "Cord Mills"}));

    // An empty key means no encryption, the same convention as in open().
    db.rekey({}); // encrypted to plain
    EXPECT_TRUE(fileBytes(file).startsWith("SQLite format 3"));
    // The plain file keeps the permissions the file had.
    EXPECT_TRUE(QFile::permissions(file).testFlags(ownerOnly));
    // Those are the narrowed permissions: removing the key does not bring back the reading by
    // others set at the start.
    EXPECT_FALSE(QFile::permissions(file).testFlag(QFileDevice::ReadOther));
    db.close();
    db.open(file, Database::Mode::ReadOnly);
    EXPECT_EQ(names(db), (QStringList{"Acme Hardware", "Bolt Supply", "Cord Mills"}));
    // Nothing is left beside the file.
    EXPECT_EQ(QDir(folder.root()).entryList(QDir::Files), QStringList{"ledger.ldg"});
}

TEST_F(DatabaseTest, RekeyRefusedInsideATransactionChangesNothing)
{
    Database db;
    db.open(file);
    addPeople(db);
    {
        Transaction transaction(db);
        // The refusal has to come before any work on the file. The transaction then ends
        // uncommitted, and the checks below find the ledger still plain, with no second file
        // beside it.
        EXPECT_EQ(thrown([&] { db.rekey(kPassword); }).code(), SQLITE_MISUSE);
    }
    db.close();
    EXPECT_TRUE(opensWith(file, {}, 0));
    EXPECT_EQ(QDir(folder.root()).entryList(QDir::Files), QStringList{"ledger.ldg"});
}

TEST_F(DatabaseTest, SchemaQueriesReportTablesAndDeclaredTypes)
{
    Database db;
    db.open(file);
    // Names, type spellings and order must match what tableColumns() gives for the Sales journal,
    // since both lists are compared with it below.
    db.exec(QStringLiteral(
        "create table Sales (TransDate Date,Description varchar,Ref varchar,Acct varchar,"
        "Debit double,Credit double,Clr Boolean,Jnl varchar,Title varchar,TaxableSales double,"
        "JobNumber varchar,FolioDate varchar,Street varchar,City varchar)"));
    // Declared types are reported letter for letter, so the unusual spellings here, decmial
    // included, must come back unchanged.
    db.exec(QStringLiteral("create table Payroll(PayEnd date,RegHours decimal(3.2),"
                           "OTHours decmial(3.2))"));
    db.exec(QStringLiteral("create table AccountChart (Account varchar,Title varchar,"
                           "Taxable boolean,Budget double)"));
    // An autoincrement column makes SQLite add a table of its own, sqlite_sequence. The list from
    // tables() must leave it out.
    db.exec(QStringLiteral("create table S (a integer primary key autoincrement)"));
    db.run(QStringLiteral("insert into S default values"));

    EXPECT_EQ(db.tables(), (QStringList{"Sales", "Payroll", "AccountChart", "S"}));

    QStringList names, types;
    for (const TableColumn& c : tableColumns(JournalKind::Sales)) {
        names.append(QString::fromLatin1(c.name));
        types.append(QString::fromLatin1(c.type));
    }
    EXPECT_EQ(db.columnNames(QStringLiteral("Sales")), names);
    EXPECT_EQ(db.columnTypes(QStringLiteral("Sales")), types);
    EXPECT_EQ(db.columnTypes(QStringLiteral("Payroll")),
              (QStringList{"date", "decimal(3.2)", "decmial(3.2)"}));
    EXPECT_EQ(db.columnTypes(QStringLiteral("AccountChart"))[2], QStringLiteral("boolean"));
    EXPECT_EQ(db.columnCount(QStringLiteral("Sales")), 14);
    // A table that does not exist has no columns; that is an answer here and not an error.
    EXPECT_EQ(db.columnCount(QStringLiteral("Missing")), 0);

    // Table names are matched without regard to case, as SQLite itself does.
    EXPECT_TRUE(db.hasTable(QStringLiteral("sales")));
    EXPECT_FALSE(db.hasTable(QStringLiteral("Cash")));
    // If the name were pasted into the query, its quote would make the condition true for every
    // table; it must be taken as one odd name that matches nothing.
    EXPECT_FALSE(db.hasTable(QStringLiteral("Sales' or '1'='1")));
    // A name that is not a plain identifier is refused with an error, not looked up, and the table
    // it tries to drop must still be there afterwards.
    EXPECT_EQ(
        thrown([&] { db.columnNames(QStringLiteral("Sales\"); drop table Sales; --")); }).code(),
        SQLITE_MISUSE);
    EXPECT_TRUE(db.hasTable(QStringLiteral("Sales")));
}

TEST(DatabaseIdentifierTest, AcceptsOnlyPlainNames)
{
    // A name starts with an ASCII letter or underscore, goes on with letters, digits or
    // underscores, and has 1 to 128 characters: 128 pass and 129 do not.
    const std::vector<std::pair<QString, bool>> cases{{"Cash", true},
                                                      {"_tmp", true},
                                                      {"Sales2025", true},
                                                      {"Journal_Export", true},
                                                      {"", false},
                                                      {"2025", false},
                                                      {"my table", false},
                                                      {"Cash;drop", false},
                                                      {"a\"b", false},
                                                      {"a-b", false},
                                                      {"Caf\u00e9", false},
                                                      {QString(129, u'a'), false},
                                                      {QString(128, u'a'), true}};
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(Database::isIdentifier(name), expected) << name.toStdString();
}
