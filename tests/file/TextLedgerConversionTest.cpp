#include "file/TextLedgerConversion.h"
#include "file/LedgerFixture.h"
#include "file/LedgerLoad.h"
#include "file/LedgerSave.h"
#include "file/LedgerSchema.h"
#include "file/TextLedgerFixture.h"
#include "support/HostileLedgers.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace vostan;
using test::tabbed;

namespace {

// Writes the lines as the older file "Books" in the folder and converts it
// under the names the conversion gives.
ConversionResult convertLines(const test::TempFolder& folder, const QStringList& lines,
                              const ConversionOptions& options = {})
{
    const QString path = folder.path("Books");
    test::writeFile(path, test::textLedger(lines));
    return convertTextLedger(path, options);
}

QStringList noteTexts(const ConversionResult& result)
{
    QStringList texts;
    for (const TextLedgerNote& note : result.notes)
        texts.append(QStringLiteral("%1: %2").arg(note.line).arg(note.text));
    return texts;
}

QStringList column(Database& db, const QString& sql)
{
    QStringList values;
    Statement query = db.prepare(sql);
    while (query.next())
        values.append(query.isNull(0) ? QStringLiteral("NULL") : query.text(0));
    return values;
}

} // namespace

TEST(TextLedgerConversion, EverySectionLandsInItsTable)
{
    test::TempFolder folder;
    const ConversionResult result = convertLines(folder, test::wholeLedgerLines());
    ASSERT_TRUE(result.ok()) << result.message.toStdString();
    EXPECT_TRUE(result.notes.isEmpty()) << noteTexts(result).join('\n').toStdString();

    Database db;
    db.open(result.ledgerPath, Database::Mode::ReadOnly);
    struct Case {
        const char* table;
        QStringList rows;
    };
    const QList<Case> cases = {
        {"Cash",
         {"2025-01-05|Acme Rent|1001|601|1200.0|0.0|1|Bank|Rent|0.0|J-7|NULL|NULL",
          "2025-01-06|Deposit|D1|101|350.25|0.0|0|Cash|Bank|0.0||NULL|NULL"}},
        {"Sales", {"2025-02-01|Widget-2-10.50|7|401|0.0|21.0|0|Sales|Sales|21.0|J-1||NULL|NULL"}},
        {"General",
         {"2025-02-02|Depreciation|G1|690|50.0|0.0|0|Adjusting|Depreciation|0.0||NULL|NULL"}},
        {"Purchases",
         {"2025-02-03|Paper-10-2.5|P1|510|25.0|0.0|0|Purchases|Supplies|0.0||NULL|NULL"}},
        {"Retail", {"2025-02-04|Gum-3-1.25|S1|401|0.0|3.75|0|Cash|Sales|3.75||NULL|NULL"}},
        {"Folios", {}},
        {"PriceList",
         {"Widget|10.50|NULL|2.0|NULL|401|NULL", "Paper|NULL|2.5|NULL|10.0|NULL|510",
          "Gum|1.25|NULL|3.0|NULL|401|NULL"}},
        {"Entity", {"Acme Co\t1 Main St\tSpringfield"}},
        {"EntityLogo", {"/home/acme/logo.png"}},
        {"AccountChart", {"101|Bank Account|0|0.0", "4010|Sales|1|1500.0"}},
        {"PayrollPrefs", {"1.5\t0\t6.2\t118500"}},
        {"PayrollTaxes",
         {"52\t4300\t8600", "Single", "0\t2300", "0\t0", "10\t12", "Married", "0\t8600", "0\t0",
          "10\t12"}},
        {"Employees",
         {"Pat Doe|1 Elm|Springfield|555-0100|123-45-6789|1|S|1/2/20|15.00|Kim "
          "Doe|555-0101|18|||||"}},
        {"Payroll",
         {"2025-01-15|Pat Doe|2001|701|1000.0|120.0|76.5|30.0|0.0|0.0|0.0|773.5|2025-"
          "01-14|40|600.0|5|112.5|0.0|0.0|287.5|NULL|NULL|NULL|NULL|NULL|NULL"}},
        {"PayrollAccounts", {"701", "210\t220\t230"}},
        {"InvoiceAccounts", {"101\t120\t450\t460\t470\t230\t7.5\tVAToff\tnoFolioDates"}},
        {"PurchaseAccounts", {"101\t210\t520\t530\t540\t230\t7.5"}},
        {"SalesTaxes", {}},
        {"WindowSettings", {"740\t480\t12%,25%\t11\t480\t184\t556"}},
        {"JobList", {"J-1\tKitchen", "J-7\tRoof"}},
        {"Descriptionary", {}},
        {"Queries", {"Rent|Description"}},
        {"Unpaids", {"1/31/25\tPower Co\t80.00\t610\tUtilities\tJ-1\t1 Volt Rd\rSpringfield"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(test::tableRows(db, c.table), c.rows) << c.table;
}

TEST(TextLedgerConversion, JournalLinesLandInTheirJournalByJournalWord)
{
    struct Case {
        const char* word;
        const char* description;
        const char* table;
        const char* jnl;
    };
    const QList<Case> cases = {
        {"Cash", "check", "Cash", "Bank"},
        {"cash", "small cash", "Cash", "Bank"},
        {"Sales", "invoice", "Sales", "Sales"},
        {"sales", "small sales", "Sales", "sales"},
        {"Purchases", "purchase", "Purchases", "Purchases"},
        {"Receipts", "Deposit", "Cash", "Cash"},
        {"Receipts", "DEPOSIT", "Cash", "Cash"},
        {"Receipts", "cash sale", "Retail", "Cash"},
        {"Folios", "folio", "General", "Folios"},
        {"Payroll", "payroll", "General", "Payroll"},
        {"Adjusting", "adjusting", "General", "Adjusting"},
        {"", "no word", "General", ""},
    };
    QStringList lines;
    for (const Case& c : cases)
        lines.append(
            tabbed({"3/1/25", c.description, "R", "101", "1.00", "", "false", c.word, "T"}));

    test::TempFolder folder;
    const ConversionResult result = convertLines(folder, lines);
    ASSERT_TRUE(result.ok()) << result.message.toStdString();
    Database db;
    db.open(result.ledgerPath, Database::Mode::ReadOnly);
    for (const Case& c : cases) {
        Statement found = db.prepare(QStringLiteral("select Jnl from %1 where Description = ?1")
                                         .arg(QLatin1String(c.table)));
        found.bindText(1, QLatin1String(c.description));
        ASSERT_TRUE(found.next()) << c.word << " / " << c.description;
        EXPECT_EQ(found.text(0), QLatin1String(c.jnl)) << c.word << " / " << c.description;
        EXPECT_FALSE(found.next());
    }
    int rows = 0;
    for (const char* table : {"Cash", "Sales", "General", "Purchases", "Retail", "Folios"})
        rows += test::tableRows(db, table).size();
    EXPECT_EQ(rows, cases.size());
}

TEST(TextLedgerConversion, ShortLinesGroupedAmountsAndMarksAreReadAsTheirColumnsSay)
{
    test::TempFolder folder;
    const ConversionResult result = convertLines(
        folder, {tabbed({"3/2/25", "short", "R", "101", "", "", "", "Cash"}),
                 tabbed({"3/3/25", "grouped", "R", "101", "1,234.50", "(12.50)", "TRUE", "Cash",
                         "Bank", "2,000", "memo", "ignored twelfth field"}),
                 tabbed({"3/4/25", "odd mark", "R", "101", "5", "", "yes", "Cash"})});
    ASSERT_TRUE(result.ok()) << result.message.toStdString();
    Database db;
    db.open(result.ledgerPath, Database::Mode::ReadOnly);
    EXPECT_EQ(
        test::tableRows(db, "Cash"),
        QStringList({"2025-03-02|short|R|101|0.0|0.0|0|Bank||0.0||NULL|NULL",
                     "2025-03-03|grouped|R|101|1234.5|-12.5|1|Bank|Bank|2000.0|memo|NULL|NULL",
                     "2025-03-04|odd mark|R|101|5.0|0.0|0|Bank||0.0||NULL|NULL"}));
}

TEST(TextLedgerConversion, RowsWithDatesThatDoNotReadAreKeptAndReported)
{
    // A row is never dropped for its date: it keeps the text as written,
    // the ledger opens with it, and the user is told which line it was.
    test::TempFolder folder;
    const ConversionResult result = convertLines(
        folder,
        {tabbed({"31/12/2024", "Widget-1-4.00", "9", "401", "", "4.00", "false", "Sales", "Sales"}),
         tabbed({"1/5/25", "Rent", "1", "601", "10", "", "false", "Cash"})});
    ASSERT_TRUE(result.ok()) << result.message.toStdString();
    ASSERT_EQ(result.notes.size(), 1) << noteTexts(result).join('\n').toStdString();
    EXPECT_EQ(result.notes[0].line, 1);
    EXPECT_TRUE(result.notes[0].text.contains("31/12/2024"));

    Database db;
    db.open(result.ledgerPath, Database::Mode::ReadOnly);
    EXPECT_EQ(column(db, "select TransDate from Sales"), QStringList({"31/12/2024"}));
    EXPECT_EQ(column(db, "select Description from PriceList"), QStringList({"Widget"}));

    LedgerData data;
    loadLedger(db, data);
    ASSERT_EQ(data.journal(JournalKind::Sales).rows().size(), 1u);
    EXPECT_EQ(data.journal(JournalKind::Sales).rows()[0].cell(Col::Date), "31/12/2024");
    ASSERT_EQ(data.journal(JournalKind::Cash).rows().size(), 1u);
}

TEST(TextLedgerConversion, ConvertedLedgerOpensWithItsJournalsAndSettings)
{
    test::TempFolder folder;
    const ConversionResult result = convertLines(folder, test::wholeLedgerLines());
    ASSERT_TRUE(result.ok()) << result.message.toStdString();

    Database db;
    db.open(result.ledgerPath);
    QStringList tables;
    for (const LedgerTableShape& shape : ledgerTables())
        if (db.hasTable(shape.name))
            tables.append(shape.name);
    EXPECT_EQ(tables.size(), 23);
    EXPECT_FALSE(db.hasTable("Security"));
    EXPECT_FALSE(db.hasTable("ChecksToPrint"));
    EXPECT_FALSE(db.hasTable("PayrollToPrint"));
    // Every employee field of the format has its column.
    EXPECT_EQ(db.columnCount("Employees"), 17);
    // The file carries no index of its own, as every ledger file.
    EXPECT_TRUE(column(db, "select name from sqlite_master where type = 'index'").isEmpty());

    LedgerData data;
    loadLedger(db, data);
    EXPECT_EQ(data.journal(JournalKind::Cash).rows().size(), 2u);
    EXPECT_EQ(data.journal(JournalKind::Cash).rows()[0].cell(Col::Date), "1/5/25");
    EXPECT_TRUE(data.journal(JournalKind::Cash).rows()[0].mark());
    EXPECT_EQ(data.entityData, "Acme Co\t1 Main St\tSpringfield");
    EXPECT_EQ(data.LogoFile, "/home/acme/logo.png");
    EXPECT_EQ(data.Chart.AccountChart.size(), 2);
    EXPECT_EQ(data.Personnel.Data.size(), 1);
    EXPECT_EQ(data.Personnel.Data[0].value(11), "18");
    EXPECT_EQ(data.PayJnl.size(), 1);
    EXPECT_EQ(data.PayExpAccts, "701");
    EXPECT_EQ(data.PayAccruals, "210\t220\t230");
    EXPECT_EQ(data.JobList, QStringList({"", "J-1\tKitchen", "J-7\tRoof"}));
    EXPECT_EQ(data.unpaidbills.size(), 2);
}

TEST(TextLedgerConversion, NilLogoMeansNoLogo)
{
    test::TempFolder folder;
    const ConversionResult result =
        convertLines(folder, {"ENTITY", "Acme", "ENTITYLOGO", "nil", "CHART", "WINDOWSET", "w"});
    ASSERT_TRUE(result.ok()) << result.message.toStdString();
    Database db;
    db.open(result.ledgerPath, Database::Mode::ReadOnly);
    EXPECT_TRUE(test::tableRows(db, "EntityLogo").isEmpty());
    EXPECT_EQ(test::tableRows(db, "Entity"), QStringList({"Acme"}));
}

TEST(TextLedgerConversion, NewLedgerAndKeptFileAreNamedFromTheOlderFilesName)
{
    struct Case {
        const char* name;
        const char* ledger;
        const char* kept;
    };
    // Mended: "Books.ldg" gave "Books.ldg.ldg"; a ledger's name never shows
    // its extension, so the new ledger takes the older file's name.
    for (const Case& c : {Case{"Books", "Books.ldg", "Books v2.ldg"},
                          Case{"Books.ldg", "Books.ldg", "Books v2.ldg"},
                          Case{"Books.LDG", "Books.ldg", "Books v2.ldg"},
                          Case{"Books.txt", "Books.txt.ldg", "Books.txt v2.ldg"}}) {
        SCOPED_TRACE(c.name);
        test::TempFolder folder;
        const QString path = folder.path(c.name);
        test::writeFile(path, test::textLedger(test::journalLines()));
        const TextLedgerNames names = textLedgerNames(path);
        ASSERT_TRUE(names.ok());
        EXPECT_EQ(names.ledgerPath, folder.path(c.ledger));
        EXPECT_EQ(names.keptTextPath, folder.path(c.kept));

        const ConversionResult result = convertTextLedger(path);
        ASSERT_TRUE(result.ok()) << result.message.toStdString();
        EXPECT_EQ(result.ledgerPath, folder.path(c.ledger));
        EXPECT_EQ(result.keptTextPath, folder.path(c.kept));
        QStringList entries{c.kept, c.ledger};
        entries.sort();
        EXPECT_EQ(test::folderEntries(folder.root()), entries);
        // The open document from now on is the new ledger, a database.
        EXPECT_EQ(checkLedgerFile(result.ledgerPath).kind, LedgerFileKind::Database);
        EXPECT_EQ(test::readFile(result.keptTextPath), test::textLedger(test::journalLines()));
    }
}

TEST(TextLedgerConversion, FilesThatAreNoOlderLedgerAreRefusedAndLeftAlone)
{
    test::TempFolder folder;
    QByteArray damaged("SQLite format 3", 16);
    damaged += QByteArray(200, '\x7f');
    struct Case {
        const char* name;
        QByteArray bytes;
        LedgerFileKind kind;
        const char* message;
    };
    const QList<Case> cases = {
        {"notes.txt", "Dear diary,\nnothing to see here.\n", LedgerFileKind::Other,
         "is neither a ledger nor a ledger in the older text format"},
        {"empty", "", LedgerFileKind::Other, "is neither a ledger"},
        {"picture.png", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), LedgerFileKind::Other,
         "is neither a ledger"},
        {"damaged.ldg", damaged, LedgerFileKind::DamagedDatabase, "is damaged"},
    };
    for (const Case& c : cases) {
        const QString path = folder.path(c.name);
        test::writeFile(path, c.bytes);
        const LedgerFileCheck check = checkLedgerFile(path);
        EXPECT_EQ(check.kind, c.kind) << c.name;
        EXPECT_TRUE(ledgerFileRefusal(path, check).contains(c.message))
            << ledgerFileRefusal(path, check).toStdString();

        const ConversionResult result = convertTextLedger(path);
        EXPECT_EQ(result.status, ConversionResult::Status::Refused) << c.name;
        EXPECT_TRUE(result.message.contains(c.message)) << result.message.toStdString();
        EXPECT_EQ(test::readFile(path), c.bytes) << c.name;
    }
    // Nothing was renamed away and no ledger was made beside them.
    EXPECT_EQ(test::folderEntries(folder.root()),
              QStringList({"damaged.ldg", "empty", "notes.txt", "picture.png"}));
}

// The conversion looks at the file before anything else: a hostile ledger
// is refused as at its open, neither converted nor changed.
TEST(TextLedgerConversion, HostileLedgersAreRefusedAndLeftAsTheyWere)
{
    for (const test::HostileLedger& hostile : test::hostileLedgers()) {
        SCOPED_TRACE(hostile.name);
        test::TempFolder folder;
        const QString path = folder.path(hostile.name);
        {
            LedgerData data;
            test::fillLedger(data);
            saveLedger(data, path);
        }
        test::spoilLedger(path, hostile);
        const QByteArray before = test::readFile(path);
        const LedgerFileCheck check = checkLedgerFile(path);
        EXPECT_TRUE(check.kind == LedgerFileKind::HostileDatabase ||
                    check.kind == LedgerFileKind::DamagedDatabase)
            << static_cast<int>(check.kind);
        const ConversionResult result = convertTextLedger(path);
        EXPECT_EQ(result.status, ConversionResult::Status::Refused);
        EXPECT_TRUE(result.message.contains(QLatin1String(hostile.named)))
            << result.message.toStdString();
        EXPECT_EQ(test::readFile(path), before);
        EXPECT_EQ(test::folderEntries(folder.root()), QStringList{hostile.name});
    }
}

TEST(TextLedgerConversion, TellsDatabasesFromTextLedgersByTheirFirstBytes)
{
    test::TempFolder folder;
    {
        Database db;
        db.open(folder.path("ledger.ldg"));
        createLedgerTables(db);
    }
    test::writeFile(folder.path("crlf"),
                    test::textLedger(test::journalLines()).replace("\n", "\r\n"));
    test::writeFile(folder.path("cr"), test::textLedger(test::journalLines()).replace('\n', '\r'));
    test::writeFile(folder.path("sections"), test::textLedger({"ENTITY", "Acme"}));

    EXPECT_EQ(checkLedgerFile(folder.path("ledger.ldg")).kind, LedgerFileKind::Database);
    EXPECT_EQ(checkLedgerFile(folder.path("crlf")).kind, LedgerFileKind::TextLedger);
    EXPECT_EQ(checkLedgerFile(folder.path("cr")).kind, LedgerFileKind::TextLedger);
    EXPECT_EQ(checkLedgerFile(folder.path("sections")).kind, LedgerFileKind::TextLedger);
    EXPECT_EQ(checkLedgerFile(folder.path("gone")).kind, LedgerFileKind::Missing);

    // Long lines: the look at the start stops inside a line, which is no
    // reason to refuse the file.
    QStringList longLines;
    for (int i = 0; i < 12; ++i)
        longLines.append(tabbed({"1/5/25", QString(6000, u'x'), "1", "101", "1.00", "", "false",
                                 "Cash", "Bank", "", ""}));
    test::writeFile(folder.path("long"), test::textLedger(longLines));
    EXPECT_EQ(checkLedgerFile(folder.path("long")).kind, LedgerFileKind::TextLedger);

    // A ledger database is opened, never converted.
    const ConversionResult result = convertTextLedger(folder.path("ledger.ldg"));
    EXPECT_EQ(result.status, ConversionResult::Status::Refused);
    EXPECT_FALSE(QFileInfo::exists(folder.path("ledger.ldg.ldg")));
}

TEST(TextLedgerConversion, AnExistingFileIsReportedNotOverwritten)
{
    for (const char* existing : {"Books.ldg", "Books v2.ldg"}) {
        SCOPED_TRACE(existing);
        test::TempFolder folder;
        const QString textPath = folder.path("Books");
        test::writeFile(textPath, test::textLedger(test::journalLines()));
        test::writeFile(folder.path(existing), "keep me");

        const ConversionResult refused = convertTextLedger(textPath);
        EXPECT_EQ(refused.status, ConversionResult::Status::TargetExists);
        EXPECT_EQ(refused.existingFiles, QStringList({folder.path(existing)}));
        EXPECT_TRUE(refused.message.contains(existing)) << refused.message.toStdString();
        EXPECT_EQ(test::readFile(folder.path(existing)), "keep me");
        EXPECT_EQ(test::folderEntries(folder.root()), QStringList({"Books", existing}));

        // Once the user has agreed, the file is replaced.
        ConversionOptions replace;
        replace.replaceExisting = true;
        const ConversionResult converted = convertTextLedger(textPath, replace);
        ASSERT_TRUE(converted.ok()) << converted.message.toStdString();
        EXPECT_EQ(test::folderEntries(folder.root()), QStringList({"Books v2.ldg", "Books.ldg"}));
        EXPECT_EQ(checkLedgerFile(folder.path("Books.ldg")).kind, LedgerFileKind::Database);
    }
}

TEST(TextLedgerConversion, ReportsItsCountsAndProgress)
{
    test::TempFolder folder;
    TextLedgerCounts counted;
    qint64 lastProgress = 0;
    ConversionOptions options;
    options.counted = [&](const TextLedgerCounts& counts) { counted = counts; };
    options.progress = [&](qint64 linesRead) {
        EXPECT_GT(linesRead, lastProgress);
        lastProgress = linesRead;
    };
    const ConversionResult result = convertLines(folder, test::wholeLedgerLines(), options);
    ASSERT_TRUE(result.ok()) << result.message.toStdString();
    EXPECT_EQ(counted.items, 7); // six journal lines and one pay entry
    EXPECT_EQ(counted.lines, test::wholeLedgerLines().size());
    EXPECT_EQ(lastProgress, counted.lines);
    EXPECT_EQ(conversionCountText("Books", counted.items), "\"Books\" has 7 items.");
}

TEST(TextLedgerConversion, AFailedConversionLeavesNoFileBehindAndTheOlderFileInPlace)
{
    test::TempFolder folder;
    const QString textPath = folder.path("Books");
    test::writeFile(textPath, test::textLedger(test::wholeLedgerLines()));
    // A folder in the new ledger's place cannot be replaced by a file.
    ASSERT_TRUE(QDir(folder.root()).mkdir("Books.ldg"));

    ConversionOptions replace;
    replace.replaceExisting = true;
    const ConversionResult result = convertTextLedger(textPath, replace);
    EXPECT_EQ(result.status, ConversionResult::Status::Failed);
    EXPECT_FALSE(result.message.isEmpty());
    EXPECT_EQ(test::folderEntries(folder.root()), QStringList({"Books"}));
    EXPECT_TRUE(QFileInfo(folder.path("Books.ldg")).isDir());

    const ConversionResult nowhere = convertTextLedger(textPath, folder.path("missing/Books.ldg"));
    EXPECT_EQ(nowhere.status, ConversionResult::Status::Failed);
    EXPECT_TRUE(nowhere.message.contains("does not exist")) << nowhere.message.toStdString();
    EXPECT_EQ(test::folderEntries(folder.root()), QStringList({"Books"}));
}
