// Reading files of journal lines to import: tab text, CSV and SQL INSERT
// text, the journal each line goes to, and the refusal of a file that
// cannot be read whole.
#include "exchange/ImportLines.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace vostan {
namespace {

using K = JournalKind;

TEST(RouteJournalLine, PicksTheJournalByTheJournalWord)
{
    struct Case {
        const char* word;
        const char* description;
        bool folios;
        K journal;
    };
    const Case cases[] = {
        {"Bank", "Rent", true, K::Cash},
        {"bank", "Rent", true, K::Cash},
        {"Bank ", "Rent", true, K::General},
        {"Sales", "Acme", true, K::Sales},
        {"Folios", "Room", true, K::Folios},
        {"Folios", "Room", false, K::General},
        {"Purchases", "Paper", true, K::Purchases},
        {"Cash", "Deposit", true, K::Cash},
        {"CASH", "deposit", true, K::Cash},
        {"Cash", "Deposits", true, K::Retail},
        {"Cash", "Sales", true, K::Retail},
        {"Adjusting", "X", true, K::General},
        {"", "X", true, K::General},
    };
    for (const Case& c : cases) {
        const QString line =
            QStringList{"1/2/22", c.description, "1", "601", "5", "", "false", c.word, "Rent"}.join(
                u'\t');
        EXPECT_EQ(routeJournalLine(line, c.folios), c.journal) << c.word << "/" << c.description;
    }
}

TEST(ReadJournalLines, TabTextSkipsBlankAndHeadingLines)
{
    const QString text = "Date\tDescription\tRef\n"
                         "1/2/22\tOffice rent\t1001\t601\t500.00\t\tfalse\tBank\tRent\n"
                         "\n"
                         "1/3/22\tRoom\tF1\t401\t\t9.00\tfalse\tFolios\tSales\r\n";
    const LineImport read = readJournalLines(text, LineFormat::Tab);
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_EQ(read.lines.size(), 2);
    EXPECT_EQ(read.lines[0].journal, K::Cash);
    EXPECT_TRUE(read.lines[0].line.startsWith("1/2/22\tOffice rent\t1001"));
    EXPECT_EQ(read.lines[1].journal, K::Folios);
    EXPECT_FALSE(read.lines[1].line.contains(u'\r'));
}

// Mended: a file was appended line by line, so a bad line in its middle
// left half of it in the ledger.
TEST(ReadJournalLines, ALineWithoutADateRefusesTheWholeFile)
{
    const QString text = "1/2/22\tRent\t1\t601\t5\t\tfalse\tBank\tRent\n"
                         "someday\tRent\t2\t601\t5\t\tfalse\tBank\tRent\n";
    const LineImport read = readJournalLines(text, LineFormat::Tab);
    EXPECT_FALSE(read.ok());
    EXPECT_TRUE(read.error.contains("Line 2"));
    EXPECT_TRUE(read.lines.isEmpty());
}

// Mended: every comma split a field, quotes and all.
TEST(ReadJournalLines, CsvIsReadWithQuotedFields)
{
    const QString text = "1/2/22,Office rent,1001,601,500.00,,false,Bank,Rent\n"
                         "1/3/22,\"Smith, Jones\",1002,601,\"1,250.00\",,false,Bank,Rent\n"
                         "1/4/22,\"Deposit\",D1,101,,20,false,Cash,Cash\n"
                         ",,,,,,,,\n";
    const LineImport read = readJournalLines(text, LineFormat::Csv);
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_EQ(read.lines.size(), 3);
    EXPECT_EQ(read.lines[0].line, "1/2/22\tOffice rent\t1001\t601\t500.00\t\tfalse\tBank\tRent");
    EXPECT_EQ(read.lines[1].line.split(u'\t')[1], "Smith, Jones");
    EXPECT_EQ(read.lines[1].line.split(u'\t')[4], "1250.00");
    EXPECT_EQ(read.lines[1].journal, K::Cash);
    EXPECT_EQ(read.lines[2].journal, K::Cash); // the deposit side of a cash sheet
}

// Safe form: the SQL text is parsed, never executed; mended: its literals
// keep their doubled quotes' apostrophes and their commas.
TEST(ReadJournalLines, SqlInsertStatementsAreParsed)
{
    const QString text =
        "CREATE TABLE Cash (id integer);\n"
        "BEGIN;\n"
        "INSERT INTO Cash VALUES (0, '1/2/22', 'Office rent', '1001', '601', '500.00', '', "
        "'false', 'Bank', 'Rent', '0', '');\n"
        "insert into General VALUES (7,'1/3/22','O''Brien, Inc','G1','401','','9','false',"
        "'Sales','Sales','','', '1/9/22');\n"
        "-- a comment\n"
        "COMMIT;\n";
    const LineImport read = readJournalLines(text, LineFormat::Sql);
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_EQ(read.lines.size(), 2);
    EXPECT_EQ(read.lines[0].journal, K::Cash);
    EXPECT_EQ(read.lines[0].line,
              "1/2/22\tOffice rent\t1001\t601\t500.00\t\tfalse\tBank\tRent\t0\t");
    EXPECT_EQ(read.lines[1].journal, K::Sales); // the table name plays no part
    EXPECT_EQ(read.lines[1].line.split(u'\t')[1], "O'Brien, Inc");
    EXPECT_EQ(read.lines[1].line.split(u'\t')[11], "1/9/22");

    for (const char* bad :
         {"INSERT INTO Cash VALUES (0, '1/2/22', 'unterminated);",
          "INSERT INTO Cash VALUES (0, '1/2/22'", "INSERT INTO Cash VALUES (0, x'41');",
          "INSERT INTO Cash (a) VALUES (1);",
          "INSERT INTO Cash VALUES (0, '1/2/22'); DROP TABLE Cash;"}) {
        const LineImport refused = readJournalLines(QString::fromUtf8(bad), LineFormat::Sql);
        EXPECT_FALSE(refused.ok()) << bad;
        EXPECT_TRUE(refused.lines.isEmpty()) << bad;
    }
}

TEST(ReadJournalLines, EmptyFilesImportNothing)
{
    for (LineFormat format : {LineFormat::Tab, LineFormat::Csv, LineFormat::Sql}) {
        const LineImport read = readJournalLines(QString(), format);
        EXPECT_TRUE(read.ok());
        EXPECT_TRUE(read.lines.isEmpty());
    }
}

} // namespace
} // namespace vostan
