// The stored sample ledgers in tests/file/samples: small files written by
// the program itself, one for each shape of file the open reads.  Every
// sample is opened, loaded, saved (in place and to a new file), loaded
// again and compared table by table.  A fault of the file format found
// later adds a sample file here, not a test.
//
// A protected sample's password is the text of "<name>.password" beside it.
// The samples are made again by tests/file/samples/WriteSampleLedgers.cpp:
//   cmake --build build --target write_sample_ledgers
//   build/tests/write_sample_ledgers tests/file/samples
#include "file/LedgerFixture.h"
#include "file/LedgerLoad.h"
#include "file/LedgerSave.h"
#include "file/LedgerSchema.h"
#include "file/LedgerSecurity.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sqlcipher/sqlite3.h>

#include <algorithm>

using namespace vostan;

namespace {

QString samplesFolder()
{
    return QStringLiteral(VOSTAN_SAMPLE_LEDGERS);
}

std::vector<std::string> sampleNames()
{
    std::vector<std::string> names;
    const QDir folder(samplesFolder());
    for (const QString& name : folder.entryList({QStringLiteral("*.ldg")}, QDir::Files, QDir::Name))
        names.push_back(name.toStdString());
    return names;
}

QString passwordOf(const QString& sample)
{
    QFile file(sample + QStringLiteral(".password"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).trimmed();
}

bool isPlainDatabase(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(16) == QByteArray("SQLite format 3\0", 16);
}

// A stored value as the comparison sees it: an empty or absent value and a
// zero stand for the same thing in a ledger (a save stores an empty amount
// as 0 and an empty text as ""), and numbers compare by value.
QString comparable(const Statement& row, int column)
{
    if (row.isNull(column))
        return QString();
    const QVariant value = row.value(column);
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::LongLong) {
        const double number = value.toDouble();
        return number == 0 ? QString() : QString::number(number, 'g', 17);
    }
    return value.toString();
}

// The rows of a table that hold something, each as its columns by name
// (names in lower case).  A row of nothing but empty values means nothing
// (a save writes one as the first saved query, for one).
QList<QHash<QString, QString>> namedRows(Database& db, const QString& table)
{
    QList<QHash<QString, QString>> rows;
    const QStringList columns = db.columnNames(table);
    Statement query = db.prepare(QStringLiteral("select * from ") + table + " order by rowid");
    while (query.next()) {
        QHash<QString, QString> row;
        bool empty = true;
        for (int i = 0; i < columns.size(); ++i) {
            const QString value = comparable(query, i);
            empty = empty && value.isEmpty();
            row.insert(columns.at(i).toLower(), value);
        }
        if (!empty)
            rows.append(row);
    }
    return rows;
}

// Every value the sample holds is in the saved file under the same table
// and column, in the same order.  (A table the sample leaves empty may be
// given its defaults by the save.)  skipped: tables a save does not carry
// over.
void expectTablesKept(Database& sample, Database& saved, const QStringList& skipped)
{
    for (const QString& table : sample.tables()) {
        if (skipped.contains(table, Qt::CaseInsensitive))
            continue;
        SCOPED_TRACE(table.toStdString());
        const auto before = namedRows(sample, table);
        if (before.isEmpty())
            continue;
        ASSERT_TRUE(saved.hasTable(table));
        const auto after = namedRows(saved, table);
        ASSERT_EQ(before.size(), after.size());
        for (qsizetype r = 0; r < before.size(); ++r) {
            for (auto cell = before[r].cbegin(); cell != before[r].cend(); ++cell) {
                EXPECT_TRUE(after[r].contains(cell.key())) << cell.key().toStdString();
                EXPECT_EQ(after[r].value(cell.key()), cell.value())
                    << "row " << r << ", column " << cell.key().toStdString();
            }
        }
    }
}

struct OpenedSample {
    LedgerData data;
    LoadResult loaded;
};

// Opens path as the open of a ledger does, with the sample's password, and
// loads it; the ledger keeps the connection as its file.
void openSample(const QString& path, const QString& password, OpenedSample& into)
{
    const bool plain = isPlainDatabase(path);
    into.data.ledger.open(path, Database::Mode::ReadWrite,
                          plain ? QByteArray() : ledgerPassphrase(password));
    into.loaded = loadLedger(into.data.ledger, into.data);
    into.data.Document = QFileInfo(path).absoluteFilePath();
    into.data.password = password;
    // A plain file's password record asks for the password but the file
    // itself has no key yet.
    into.data.filePassword = plain ? QString() : password;
}

SaveOptions sampleSaveOptions(const QString& password)
{
    SaveOptions options;
    options.passwordRecord = [](const QString& text) { return passwordRecord(text); };
    options.passphrase = ledgerPassphrase(password);
    return options;
}

class SampleLedgers : public testing::TestWithParam<std::string> {};

} // namespace

TEST(SampleLedgersFolder, HoldsASampleOfEveryShape)
{
    const std::vector<std::string> names = sampleNames();
    for (const char* shape :
         {"every-record.ldg", "protected.ldg", "builder-employees11-payroll20.ldg",
          "employees12.ldg", "employees13.ldg", "older-journals.ldg", "converted-text-ledger.ldg",
          "plain-password-record.ldg"}) {
        SCOPED_TRACE(shape);
        EXPECT_NE(std::find(names.begin(), names.end(), shape), names.end());
    }
}

TEST_P(SampleLedgers, LoadSaveAndReloadKeepEveryTable)
{
    const QString name = QString::fromStdString(GetParam());
    const QString sample = QDir(samplesFolder()).filePath(name);
    const QString password = passwordOf(sample);
    test::TempFolder folder;
    const QString own = folder.path(name);
    ASSERT_TRUE(QFile::copy(sample, own));
    QFile::setPermissions(own, QFile::ReadOwner | QFile::WriteOwner);

    OpenedSample first;
    ASSERT_NO_THROW(openSample(own, password, first));
    // Every sample is a ledger the open takes.
    EXPECT_EQ(ledgerSchemaFault(first.data.ledger), QString());

    // The load names the tables the file lacks, and only those.
    Database sampleDb;
    sampleDb.open(sample, Database::Mode::ReadOnly,
                  isPlainDatabase(sample) ? QByteArray() : ledgerPassphrase(password));
    QStringList lacking;
    for (const LedgerTableShape& shape : ledgerTables())
        if (!sampleDb.hasTable(shape.name))
            lacking.append(shape.name);
    EXPECT_EQ(first.loaded.missingTables, lacking);

    const SaveOptions options = sampleSaveOptions(password);
    // Save As: the whole ledger into a new file.
    const QString copy = folder.path(QStringLiteral("Saved As.ldg"));
    {
        OpenedSample loaded;
        openSample(own, password, loaded);
        ASSERT_NO_THROW(saveLedger(loaded.data, copy, options));
    }
    OpenedSample savedAs;
    ASSERT_NO_THROW(openSample(copy, password, savedAs));
    test::expectSameBooks(first.data, savedAs.data);
    // A ledger with a password is written protected.
    EXPECT_EQ(isPlainDatabase(copy), password.isEmpty());
    // The remembered descriptions are not written by a save (the open
    // rebuilds them from the journals), and the password record is made anew.
    const QStringList notCarried = {LedgerTable::kDescriptionary, LedgerTable::kSecurity};
    expectTablesKept(sampleDb, savedAs.data.ledger, notCarried);
    for (const LedgerTableShape& shape : ledgerTables())
        EXPECT_TRUE(savedAs.data.ledger.hasTable(shape.name)) << shape.name.toStdString();

    // Save: the ledger's own file.
    ASSERT_NO_THROW(saveLedger(first.data, own, options));
    first.data.ledger.close();
    OpenedSample saved;
    ASSERT_NO_THROW(openSample(own, password, saved));
    test::expectSameBooks(first.data, saved.data);
    expectTablesKept(sampleDb, saved.data.ledger, notCarried);
}

INSTANTIATE_TEST_SUITE_P(Stored, SampleLedgers, testing::ValuesIn(sampleNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name;
                             for (char c : info.param)
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                             return name;
                         });

// The files of the program's earlier engine (SQLCipher 3.4.1) keep opening
// with their own settings, and a save into them keeps those; every file
// written anew gets the current ones.
TEST(SampleLedgersEngine, OlderProtectedFilesOpenWithTheirSettingsAndNewOnesGetTheCurrent)
{
    const QString sample = QDir(samplesFolder()).filePath(QStringLiteral("protected.ldg"));
    const QString password = passwordOf(sample);
    ASSERT_FALSE(password.isEmpty());
    test::TempFolder folder;
    const QString own = folder.path("Old.ldg");
    ASSERT_TRUE(QFile::copy(sample, own));
    QFile::setPermissions(own, QFile::ReadOwner | QFile::WriteOwner);

    auto pageSize = [](Database& db) {
        Statement query = db.prepare(QStringLiteral("PRAGMA cipher_page_size"));
        return query.next() ? query.integer(0) : 0;
    };
    OpenedSample old;
    openSample(own, password, old);
    EXPECT_EQ(old.data.ledger.cipher(), Database::Cipher::Older);
    EXPECT_EQ(pageSize(old.data.ledger), 1024);
    EXPECT_TRUE(ledgerSchemaFault(old.data.ledger).isEmpty());

    // Saved in place: still the older settings, still the same books.
    old.data.entityData = QStringLiteral("Kept Co");
    saveLedger(old.data, own, sampleSaveOptions(password));
    old.data.ledger.close();
    Database again;
    again.open(own, Database::Mode::ReadOnly, ledgerPassphrase(password));
    EXPECT_EQ(again.cipher(), Database::Cipher::Older);

    // Saved as a new file: the current settings.
    OpenedSample reopened;
    openSample(own, password, reopened);
    EXPECT_EQ(reopened.data.entityData, QStringLiteral("Kept Co"));
    saveLedger(reopened.data, folder.path("New.ldg"), sampleSaveOptions(password));
    EXPECT_EQ(reopened.data.ledger.cipher(), Database::Cipher::Current);
    EXPECT_EQ(pageSize(reopened.data.ledger), 4096);

    // A wrong password opens neither.
    for (const QString& path : {own, folder.path("New.ldg")}) {
        Database wrong;
        EXPECT_THROW(wrong.open(path, Database::Mode::ReadOnly, ledgerPassphrase("wrong")),
                     DbError);
        EXPECT_FALSE(wrong.isOpen());
    }
}

TEST(SampleLedgersEngine, EveryConnectionIsDefensiveTrustsNoSchemaAndRunsNoTriggerOrView)
{
    test::TempFolder folder;
    Database db;
    db.open(folder.path("Any.ldg"));
    db.exec(QStringLiteral("create table Cash (TransDate Date)"));
    Statement trusted = db.prepare(QStringLiteral("PRAGMA trusted_schema"));
    ASSERT_TRUE(trusted.next());
    EXPECT_EQ(trusted.integer(0), 0);
    // The schema cannot be written into directly.
    db.exec(QStringLiteral("PRAGMA writable_schema = ON"));
    EXPECT_THROW(db.exec(QStringLiteral("update sqlite_master set sql = 'CREATE TABLE Cash AS "
                                        "SELECT 1' where name = 'Cash'")),
                 DbError);
    EXPECT_TRUE(Database::engineVersion().startsWith(QStringLiteral("SQLCipher 4.")))
        << Database::engineVersion().toStdString();
    // A current core: the 2016 one of the older engine crashed on hostile
    // schemas that this one refuses.
    EXPECT_GE(sqlite3_libversion_number(), 3046001) << sqlite3_libversion();
    const int settings[] = {SQLITE_DBCONFIG_DEFENSIVE, SQLITE_DBCONFIG_TRUSTED_SCHEMA,
                            SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, SQLITE_DBCONFIG_ENABLE_TRIGGER,
                            SQLITE_DBCONFIG_ENABLE_VIEW};
    const int wanted[] = {1, 0, 0, 0, 0};
    for (size_t i = 0; i < std::size(settings); ++i) {
        SCOPED_TRACE(settings[i]);
        int value = -1;
        ASSERT_EQ(sqlite3_db_config(db.handle(), settings[i], -1, &value), SQLITE_OK);
        EXPECT_EQ(value, wanted[i]);
    }
    // Neither a trigger nor a view of a file runs, should one pass the open.
    sqlite3_db_config(db.handle(), SQLITE_DBCONFIG_DEFENSIVE, 0, nullptr);
    db.exec(QStringLiteral("create table General (TransDate Date); create trigger copy after "
                           "insert on Cash begin insert into General values (new.TransDate); "
                           "end; create view Everything as select * from Cash"));
    db.exec(QStringLiteral("insert into Cash values ('2025-01-05')"));
    Statement general = db.prepare(QStringLiteral("select count(*) from General"));
    ASSERT_TRUE(general.next());
    EXPECT_EQ(general.integer(0), 0);
    EXPECT_THROW(db.exec(QStringLiteral("select * from Everything")), DbError);
}
