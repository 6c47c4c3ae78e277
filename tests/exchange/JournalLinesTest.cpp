// The journal line formats both ways: a row written as a tab, CSV or SQL
// line reads back as the same row; the journal a line goes to; and what a
// file must be to be imported at all (every line a journal line, or
// nothing, with the line and the field named).
#include "exchange/JournalLines.h"

#include "core/Dates.h"
#include "exchange/ImportText.h"
#include "support/QtPrinters.h"

#include <QSet>

#include <gtest/gtest.h>
#include <optional>

namespace vostan {
namespace {

using K = JournalKind;

// Fills a row the way the reader is expected to give it back, so that whole cell lists can be
// compared. Arguments left out stay empty cells, and empty is also what the reader gives for a
// field with no text.
JournalRow row(K kind, const QString& date, const QString& description, const QString& ref,
               const QString& account, const QString& debit, const QString& credit,
               const QString& word, bool mark = false, const QString& title = {},
               const QString& taxable = {}, const QString& job = {}, const QString& folioDate = {})
{
    // The list gets its full length for the kind before any cell is set, because indexing a
    // QStringList does not make it grow.
    QStringList cells(listColumnCount(kind));
    cells[Col::Date] = date;
    cells[Col::Description] = description;
    cells[Col::Ref] = ref;
    cells[Col::Acct] = account;
    cells[Col::Debit] = debit;
    cells[Col::Credit] = credit;
    cells[Col::Jnl] = word;
    cells[Col::Title] = title;
    // The Seconds cell is worked out from the date and is not written into a line. It has to be
    // set here because the round trip compares every cell. A text that is no date leaves it empty.
    if (const std::optional<QDate> day = parseDate(date))
        cells[Col::Seconds] = secondsText(*day);
    cells[Col::TaxableSales] = taxable;
    cells[Col::JobNumber] = job;
    // Only an invoice row gets the twelfth cell filled; a folio date passed for another kind is
    // dropped without a word.
    if (kind == K::Sales)
        cells[11] = folioDate;
    return JournalRow(cells, mark);
}

// The table name set here is why the expected SQL lines of this file say INSERT INTO Journal. The
// blank after the comma is off unless a test asks for it.
LineStyle style(LineFormat format, bool spaceAfterComma = false)
{
    LineStyle s;
    s.format = format;
    s.table = QStringLiteral("Journal");
    s.spaceAfterComma = spaceAfterComma;
    return s;
}

// Gives the trace a readable word for the format. The switch has no default label, so a compiler
// that checks switches can point out a format added later; the empty text after it serves a value
// outside the enumeration.
const char* formatName(LineFormat format)
{
    switch (format) {
    case LineFormat::Tab:
        return "tab";
    case LineFormat::Csv:
        return "csv";
    case LineFormat::Sql:
        return "sql";
    }
    return "";
}

// One row both ways: its line in each format (empty: not checked) and the
// row the line reads back as.
struct RoundTrip {
    const char* name;
    // The journal the row is written from. It is handed to journalLine beside the row, and it
    // decides for instance whether a folio date follows as a twelfth field.
    K kind;
    JournalRow written;
    // An empty text here, or in the two fields below, skips only the comparison of the written
    // line; the line is still read back and checked.
    QString tab;
    QString csv;
    QString sql;
    JournalRow read; // what the line reads back as
    // Kept apart from the kind written, because a line does not name its journal: the reader has
    // to find it from the journal word and the description.
    K readInto;
};

// The table behind the round trip test. Each entry stands for one rule of the line formats, and
// the expected lines are spelled out only where that rule shows in the text. Initializers follow
// the order of RoundTrip's fields, so a new field in the middle shifts every entry.
std::vector<RoundTrip> roundTrips()
{
    // A bank row has eleven fields, and its mark is written out as true. The taxable sales are
    // empty but keep their place, so the job number stays the eleventh field.
    const JournalRow check = row(K::Cash, "3/15/21", "Copy paper", "1042", "610", "125.50", "",
                                 "Bank", true, "Office Supplies", "", "Order 77");
    // An invoice line has twelve fields. Its mark is false and is written as that word, seventh,
    // while the folio date 3/18/21 comes last and is not the invoice's own date 3/20/21.
    const JournalRow invoice =
        row(K::Sales, "3/20/21", "Widget-4-12.50", "5001", "401", "", "50.00", "Sales", false,
            "Product Sales", "50.00", "J-7", "3/18/21");
    // Holds both kinds of quotation mark and a comma. CSV wraps the field and doubles the double
    // quotes, leaving the apostrophe alone; SQL doubles the apostrophe and leaves the double
    // quotes. An unmarked general row also writes an empty mark field, where a bank row writes
    // false.
    const JournalRow quoted =
        row(K::General, "3/1/21", "Joe's Diner, \"best\"", "7", "620", "12.00", "", "General");
    const JournalRow folio =
        row(K::Folios, "3/2/21", "Room-1-90.00", "F1", "410", "", "90.00", "Folios", true, "Rooms");
    // This receipt and the deposit below share the word Cash, the date and the reference. Only the
    // description tells them apart: Till goes to the retail journal, Deposit to the cash journal.
    const JournalRow receipt =
        row(K::Retail, "3/3/21", "Till", "S1", "401", "", "80.00", "Cash", false, "Sales", "80.00");
    const JournalRow deposit =
        row(K::Cash, "3/3/21", "Deposit", "S1", "101", "", "80.00", "Cash", false, "Bank");
    const JournalRow purchase = row(K::Purchases, "3/4/21", "Paper-10-2.50", "P1", "510", "25.00",
                                    "", "Purchases", false, "Supplies", "", "J-7");
    // The word Payroll has no journal of its own, so the row has to come back into the general
    // journal with that word kept in its cell.
    const JournalRow payroll =
        row(K::General, "3/31/21", "Pat Doe", "2001", "701", "1000.00", "", "Payroll");
    // The line feed and the TAB would each split the line wrongly when read, so the writer puts a
    // blank for them. This is the one entry whose row read back differs from the row written.
    const JournalRow broken =
        row(K::General, "3/5/21", "two\nlines\tand a tab", "G9", "620", "1.00", "", "Adjusting");
    const JournalRow flattened =
        row(K::General, "3/5/21", "two lines and a tab", "G9", "620", "1.00", "", "Adjusting");
    // Nine entries, each run in three formats, make 27 round trips. The last one gives the broken
    // row as written and the flattened row as read.
    return {
        {"the worked bank line", K::Cash, check,
         "3/15/21\tCopy paper\t1042\t610\t125.50\t\ttrue\tBank\tOffice Supplies\t\tOrder 77",
         "3/15/21,Copy paper,1042,610,125.50,,true,Bank,Office Supplies,,Order 77",
         "INSERT INTO Journal VALUES (0, '3/15/21','Copy paper','1042','610','125.50','','true',"
         "'Bank','Office Supplies','','Order 77');",
         check, K::Cash},
        // Mended: an invoice row put its folio date where the mark stands
        // and the SQL form lost the folio date.
        {"an invoice with its folio date", K::Sales, invoice,
         "3/20/21\tWidget-4-12.50\t5001\t401\t\t50.00\tfalse\tSales\tProduct "
         "Sales\t50.00\tJ-7\t3/18/21",
         "3/20/21,Widget-4-12.50,5001,401,,50.00,false,Sales,Product Sales,50.00,J-7,3/18/21",
         "INSERT INTO Journal VALUES (0, '3/20/21','Widget-4-12.50','5001','401','','50.00',"
         "'false','Sales','Product Sales','50.00','J-7','3/18/21');",
         invoice, K::Sales},
        {"quotes and a comma",
         K::General,
         quoted,
         {},
         "3/1/21,\"Joe's Diner, \"\"best\"\"\",7,620,12.00,,,General,,,",
         "INSERT INTO Journal VALUES (0, '3/1/21','Joe''s Diner, \"best\"','7','620','12.00','',"
         "'','General','','','');",
         quoted,
         K::General},
        // Mended: folio rows came back to the general journal and without
        // their invoiced mark.
        {"a folio item keeps its journal and its mark",
         K::Folios,
         folio,
         {},
         "3/2/21,Room-1-90.00,F1,410,,90.00,true,Folios,Rooms,,",
         {},
         folio,
         K::Folios},
        {"a cash receipt",
         K::Retail,
         receipt,
         {},
         "3/3/21,Till,S1,401,,80.00,,Cash,Sales,80.00,",
         {},
         receipt,
         K::Retail},
        {"the deposit of a cash sheet", K::Cash, deposit, {}, {}, {}, deposit, K::Cash},
        {"a purchase", K::Purchases, purchase, {}, {}, {}, purchase, K::Purchases},
        {"a payroll entry of the general journal",
         K::General,
         payroll,
         {},
         {},
         {},
         payroll,
         K::General},
        {"a TAB or a line break inside a value",
         K::General,
         broken,
         "3/5/21\ttwo lines and a tab\tG9\t620\t1.00\t\t\tAdjusting\t\t\t",
         {},
         {},
         flattened,
         K::General},
    };
}

// Writes each row, compares the text where one is given, then reads that same text back. Because
// the reader gets the writer's own output, a change to one side alone shows up here even for
// entries without an expected line.
TEST(JournalLines, EveryRowIsWrittenAndReadBackInEveryFormat)
{
    for (const RoundTrip& c : roundTrips()) {
        for (LineFormat format : {LineFormat::Tab, LineFormat::Csv, LineFormat::Sql}) {
            SCOPED_TRACE(std::string(c.name) + " as " + formatName(format));
            const QString line = journalLine(c.written, c.kind, style(format));
            const QString expected = format == LineFormat::Tab   ? c.tab
                                     : format == LineFormat::Csv ? c.csv
                                                                 : c.sql;
            if (!expected.isEmpty()) {
                EXPECT_EQ(line, expected);
            }
            // The line is closed with a line feed and turned into UTF-8 bytes, the form in which
            // the reader takes a file.
            const LineImport read = readJournalLines((line + u'\n').toUtf8(), format);
            ASSERT_TRUE(read.ok()) << read.error;
            // One row in all and, by the next check, one in the expected journal: together they
            // prove that no other journal received it. Both are assertions because front() on an
            // empty list is undefined.
            ASSERT_EQ(read.rowCount(), 1u);
            ASSERT_EQ(read.journal(c.readInto).size(), 1u);
            const JournalRow& back = read.journal(c.readInto).front();
            // Compares the Seconds cell too, which the line does not carry, so the reader must
            // have worked it out from the date.
            EXPECT_EQ(back.cells(), c.read.cells());
            EXPECT_EQ(back.mark(), c.read.mark());
        }
    }
}

TEST(JournalLines, SqlValuesTakeABlankAfterTheCommaWhenAsked)
{
    const JournalRow check =
        row(K::Cash, "3/15/21", "Copy paper", "1042", "610", "125.50", "", "Bank", true);
    // The blank comes between all values here. In the plain style only the leading 0 has one after
    // its comma, as in (0, '3/15/21','Copy paper'.
    EXPECT_EQ(journalLine(check, K::Cash, style(LineFormat::Sql, true)),
              "INSERT INTO Journal VALUES (0, '3/15/21', 'Copy paper', '1042', '610', '125.50', "
              "'', 'true', 'Bank', '', '', '');");
}

// Mended: the payroll statements put a blank after the leading 0.
TEST(JournalLines, PayrollLinesCarryTwentyCells)
{
    // Payroll rows have 26 cells, of which 0 to 19 are exported. Cell 20 holds a text so that one
    // cell too many would show in the exact CSV comparison below.
    QStringList pay(26);
    pay[0] = "3/31/24";
    pay[1] = "O'Brien, Pat";
    pay[4] = "1000.00";
    pay[20] = "other";
    // The style asks for no blank after commas, yet payroll values are parted by a comma and a
    // blank all the same; only the leading 0 is followed directly by the date.
    const QString sql = payrollLine(pay, style(LineFormat::Sql));
    EXPECT_TRUE(sql.startsWith("INSERT INTO Journal VALUES (0,'3/31/24', 'O''Brien, Pat', '', "));
    EXPECT_TRUE(sql.endsWith(", '');"));
    // The 0 and twenty cells are 21 values with 20 commas between them; the comma inside O'Brien,
    // Pat is the twenty-first.
    EXPECT_EQ(sql.count(u','), 21);
    const QString csv = payrollLine(pay, style(LineFormat::Csv));
    // Four commas lead up to cell 4, not counting the one inside the quoted name, and 15 follow it
    // for cells 5 to 19. That makes 19 separators for twenty cells.
    EXPECT_EQ(csv, "3/31/24,\"O'Brien, Pat\",,,1000.00" + QString(15, u','));
    EXPECT_EQ(payrollLine(pay, style(LineFormat::Tab)).count(u'\t'), 19);
}

TEST(JournalLines, TheJournalWordPicksTheJournal)
{
    struct Case {
        const char* word;
        const char* description;
        K journal;
    };
    // The word is compared without regard to case but with its blanks, so "Bank " is no known word
    // and falls to the general journal, as an empty word does. For Cash the whole description must
    // be Deposit, in either case: "Deposits" and "Deposit " both mean the retail journal.
    const Case cases[] = {
        {"Bank", "Rent", K::Cash},
        {"bank", "Rent", K::Cash},
        {"Bank ", "Rent", K::General},
        {"Sales", "Acme", K::Sales},
        {"Folios", "Room", K::Folios},
        {"FOLIOS", "Room", K::Folios},
        {"Purchases", "Paper", K::Purchases},
        {"Cash", "Deposit", K::Cash},
        {"CASH", "deposit", K::Cash},
        {"Cash", "Deposits", K::Retail},
        {"Cash", "Deposit ", K::Retail},
        {"Adjusting", "X", K::General},
        {"Payroll", "Pat", K::General},
        {"", "X", K::General},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.word) + "/" + c.description);
        EXPECT_EQ(journalOfLine(c.word, c.description), c.journal);
    }
}

// Mended: a mark of "yes" or "1" was stored as not cleared, and a mark
// that is no truth value at all without a word.
TEST(JournalLines, TheMarkReadsAsATruthValueOrRefusesTheLine)
{
    struct Case {
        const char* mark;
        std::optional<bool> cleared; // none: refused
    };
    // Blanks around a mark are ignored, and a mark that is empty or blank counts as false. The
    // whole text has to be a truth value: "1 day" is refused although it begins with 1.
    const Case cases[] = {
        {"true", true}, {"TRUE", true},   {"yes", true}, {" Yes ", true}, {"1", true},
        {"-1", true},   {"false", false}, {"no", false}, {"0", false},    {"", false},
        {" ", false},   {"maybe", {}},    {"x", {}},     {"1 day", {}},
    };
    for (const Case& c : cases) {
        for (LineFormat format : {LineFormat::Tab, LineFormat::Csv}) {
            SCOPED_TRACE(std::string("\"") + c.mark + "\" " +
                         (format == LineFormat::Csv ? "CSV" : "tab"));
            const char separator = format == LineFormat::Csv ? ',' : '\t';
            // The bars stand for the separator and are swapped for a TAB or a comma below, so a
            // mark in the table must not contain a bar. The line has nine fields with the mark as
            // the seventh, which is the number the refusal names.
            QByteArray line = "1/2/22|Rent|1001|601|5.00||" + QByteArray(c.mark) + "|Bank|Rent\n";
            line.replace('|', separator);
            const LineImport read = readJournalLines(line, format);
            if (!c.cleared) {
                EXPECT_EQ(read.error, QStringLiteral("Line 1, field 7 (mark): \"%1\" is neither "
                                                     "true nor false.")
                                          .arg(QString(c.mark)));
                // A refused line leaves no row to look at, so the checks below are for accepted
                // marks only.
                continue;
            }
            ASSERT_TRUE(read.ok()) << read.error;
            ASSERT_EQ(read.journal(K::Cash).size(), 1u);
            EXPECT_EQ(read.journal(K::Cash)[0].mark(), *c.cleared);
        }
    }
}

// Mended: an account padded with blanks (" 601 ") came in as another
// account, and joined the chart as a new one.
TEST(JournalLines, AnAccountPaddedWithBlanksIsTheAccountItNames)
{
    // The account field here is "  601 ", with two blanks before and one after; it must come back
    // as 601. Otherwise the padded text would count as an account of its own.
    const LineImport read =
        readJournalLines("1/2/22, Rent ,1001,  601 ,5.00,,false,Bank,Rent\n", LineFormat::Csv);
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_EQ(read.journal(K::Cash).size(), 1u);
    EXPECT_EQ(read.journal(K::Cash)[0].cell(Col::Acct), "601");
}

// What a file gives: refused with its message, or the rows of each journal.
struct FileCase {
    const char* name;
    LineFormat format;
    // A byte array and not a plain C string, because some cases contain a NUL. Those pass their
    // length explicitly (38 and 20 bytes); without it the array would end at the first NUL and the
    // case would test something else.
    QByteArray bytes;
    QString refusal = {}; // empty: the file is imported
    // The rows of each journal: date, description, debit and credit.
    std::vector<std::pair<K, QStringList>> rows = {};
};

// A case gives either a refusal or rows, never both. The accepted cases show what is normalized: a
// heading and blank lines are skipped, LF, CRLF and a lone CR all end a line, "1,250.00" becomes
// 1250.00, (12.50) becomes -12.50 and $3.00 becomes 3.00. In the SQL case the row goes to the
// sales journal by its word, although the table is named General.
std::vector<FileCase> fileCases()
{
    const QByteArray good = "1/2/22\tRent\t1\t601\t5.00\t\tfalse\tBank\tRent\t\t\n";
    return {
        {"heading, blank lines and every line end",
         LineFormat::Tab,
         "Date\tDescription\tRef\n\n1/2/22\tOffice rent\t1001\t601\t500.00\t\tfalse\tBank\tRent\r\n"
         "1/3/22\tRoom\tF1\t401\t\t9.00\tfalse\tFolios\tSales\r"
         "1/4/22\tTill\tS1\t401\t\t3\tfalse\tCash\tSales",
         {},
         {{K::Cash, {"1/2/22", "Office rent", "500.00", ""}},
          {K::Folios, {"1/3/22", "Room", "", "9.00"}},
          {K::Retail, {"1/4/22", "Till", "", "3"}}}},
        {"a byte order mark and quoted CSV",
         LineFormat::Csv,
         "\xEF\xBB\xBF"
         "1/3/22,\"Smith, Jones\",1002,601,\"1,250.00\",,false,Bank,Rent\n"
         "1/4/22,\"Deposit\",D1,101,,20,false,Cash,Cash\n,,,,,,,,\n",
         {},
         {{K::Cash, {"1/3/22", "Smith, Jones", "1250.00", ""}},
          {K::Cash, {"1/4/22", "Deposit", "", "20"}}}},
        {"amounts grouped, bracketed or with a currency sign",
         LineFormat::Csv,
         "1/3/22,Fee,1,601,(12.50),$3.00,false,General,Fees,,\n",
         {},
         {{K::General, {"1/3/22", "Fee", "-12.50", "3.00"}}}},
        // Mended: an amount that did not read was saved as another figure.
        {"a tab amount that does not read", LineFormat::Tab,
         good + "1/3/22\tRent\t2\t601\t12,34.5x\t\tfalse\tBank\tRent\n",
         "Line 2, field 5 (debit): \"12,34.5x\" is not an amount."},
        {"words for an amount", LineFormat::Tab,
         "1/3/22\tRent\t2\t601\t\tten dollars\tfalse\tBank\tRent\n",
         "Line 1, field 6 (credit): \"ten dollars\" is not an amount."},
        {"a quoted CSV amount that does not read", LineFormat::Csv,
         "1/3/22,Rent,2,601,\"12,34.5x\",,false,Bank,Rent\n",
         "Line 1, field 5 (debit): \"12,34.5x\" is not an amount."},
        {"an SQL amount that does not read", LineFormat::Sql,
         "INSERT INTO Cash VALUES (0, '1/2/22', 'Rent', '1', '601', 'abc', '', 'false', 'Bank', "
         "'Rent', '', '');\n",
         "Line 1, field 5 (debit): \"abc\" is not an amount."},
        {"taxable sales that do not read", LineFormat::Tab,
         "1/3/22\tSale\t2\t401\t\t5\tfalse\tSales\tSales\tfive\t\n",
         "Line 1, field 10 (taxable sales): \"five\" is not an amount."},
        // Mended: an unbalanced quote made the following lines one field.
        {"a CSV quote that does not close on its line", LineFormat::Csv,
         "1/2/22,Rent,1,601,5.00,,false,Bank,Rent\n1/3/22,\"Open,2,601,5.00,,false,Bank,Rent\n"
         "1/4/22,Rent,3,601,10.00,,false,Bank,Rent\n",
         "Line 2, field 2: the quotation mark that opens it is not closed on that line."},
        {"an unclosed quote on the last line", LineFormat::Csv,
         "1/4/22,Rent,3,601,10.00,,false,Bank,\"Rent",
         "Line 1, field 9: the quotation mark that opens it is not closed on that line."},
        {"text after a closing quote", LineFormat::Csv,
         "1/4/22,\"Rent\"al,3,601,10.00,,false,Bank,Rent\n",
         "Line 1, field 2: text follows its closing quotation mark."},
        // Mended: short lines became general rows with no account.
        {"too few tab fields", LineFormat::Tab, good + "1/3/22\tRent\n",
         "Line 2 has 2 fields; a journal line has 8 to 12."},
        {"too few CSV fields", LineFormat::Csv, "1/3/22,Rent,5\n",
         "Line 1 has 3 fields; a journal line has 8 to 12."},
        {"too few SQL values", LineFormat::Sql, "INSERT INTO Cash VALUES (0, '1/2/22', 'Rent');\n",
         "Line 1 has 2 fields; a journal line has 8 to 12."},
        {"too many fields", LineFormat::Csv, "1/3/22,Rent,1,601,5,,false,Bank,Rent,,,x,y\n",
         "Line 1 has 13 fields; a journal line has 8 to 12."},
        {"a folio date on a line that is no invoice's", LineFormat::Tab,
         "1/3/22\tRent\t1\t601\t5\t\tfalse\tBank\tRent\t\t\t1/2/22\n",
         "Line 1 has 12 fields; only an invoice line has a twelfth, its folio date."},
        // Mended: the payroll export was taken as unbalanced general rows.
        {"a payroll export", LineFormat::Tab,
         "3/31/24\tPat Doe\t2001\t101\t1000.00\t120.00" + QByteArray(14, '\t') + "\n",
         "Line 1 has 20 fields, as a line of a payroll export has: only journal lines can be "
         "imported."},
        {"a payroll SQL export", LineFormat::Sql,
         "INSERT INTO Pay VALUES (0,'3/31/24', 'Pat', '2001', '101', '1000.00', '', '', '', '', "
         "'', '', '', '', '', '', '', '', '', '', '');\n",
         "Line 1 has 20 fields, as a line of a payroll export has: only journal lines can be "
         "imported."},
        {"a date that does not read", LineFormat::Tab,
         good + "someday\tRent\t2\t601\t5\t\tfalse\tBank\tRent\n",
         "Line 2, field 1 (date): \"someday\" is not a date."},
        // Mended: a NUL cut its field.
        {"a NUL", LineFormat::Csv, QByteArray("1/3/22,Ca\0fe,2,601,5,,false,Bank,Rent\n", 38),
         "Line 1 holds a NUL character."},
        {"a database", LineFormat::Sql, QByteArray("SQLite format 3\0\x10\0\x01\x01", 20),
         "This file is a database, not text: import another ledger as \"Vostan\"."},
        {"an empty text file", LineFormat::Tab, "", "The file holds no journal lines."},
        {"a CSV file of blank lines", LineFormat::Csv, "\n,,,\n\r\n",
         "The file holds no journal lines."},
        {"an empty SQL file", LineFormat::Sql, "", "The file holds no INSERT statements."},
        {"SQL without an INSERT", LineFormat::Sql, "CREATE TABLE Cash (id integer);\nCOMMIT;\n",
         "The file holds no INSERT statements."},
        {"an INSERT that does not parse", LineFormat::Sql,
         "BEGIN;\n-- note\nINSERT INTO Cash VALUES (0, '1/2/22', 'unterminated);\n",
         "Line 3 is not an INSERT statement that can be read."},
        {"a second statement after the INSERT", LineFormat::Sql,
         "INSERT INTO Cash VALUES (0, '1/2/22', 'R', '1', '601', '5', '', 'false', 'Bank', '', "
         "'', ''); DROP TABLE Cash;\n",
         "Line 1 is not an INSERT statement that can be read."},
        // Safe form: the SQL text is parsed, never executed.
        {"SQL literals, names and numbers",
         LineFormat::Sql,
         "CREATE TABLE Cash (id integer);\n"
         "  insert into \"General\" VALUES (7,'1/3/22','O''Brien, Inc','G1','401','',9,'false',"
         "'Sales','Sales',NULL,'', '1/9/22');\n",
         {},
         {{K::Sales, {"1/3/22", "O'Brien, Inc", "", "9"}}}},
    };
}

TEST(JournalLines, AFileIsImportedWholeOrRefusedWithItsLineAndField)
{
    for (const FileCase& c : fileCases()) {
        SCOPED_TRACE(c.name);
        const LineImport read = readJournalLines(c.bytes, c.format);
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(read.error, c.refusal);
            // A refusal leaves no rows at all, so a caller cannot add half a file to the books.
            EXPECT_EQ(read.rowCount(), 0u);
            continue;
        }
        ASSERT_TRUE(read.ok()) << read.error;
        // The expected rows stand in file order across journals, but the reader keeps a list for
        // each journal. One counter per journal gives the place in its list: two cash rows are
        // looked up at 0 and 1, a folio row between them at 0. The kind is used as the index, so
        // the array needs a slot for every JournalKind.
        std::array<size_t, 6> next{};
        ASSERT_EQ(read.rowCount(), c.rows.size());
        for (const auto& [kind, cells] : c.rows) {
            const size_t i = next[static_cast<size_t>(kind)]++;
            ASSERT_LT(i, read.journal(kind).size()) << journalName(kind);
            const JournalRow& got = read.journal(kind)[i];
            EXPECT_EQ((QStringList{got.cell(Col::Date), got.cell(Col::Description),
                                   got.cell(Col::Debit), got.cell(Col::Credit)}),
                      cells);
            // Dereferences the parsed date unchecked, so the first cell of every expected row has
            // to be a date that reads.
            EXPECT_EQ(got.cell(Col::Seconds), secondsText(*parseDate(cells[0])));
        }
    }
}

TEST(JournalLines, AFileReadInPiecesGivesWhatItGivesWhole)
{
    // Mixes CRLF, a lone CR and a last line without an end, with a quoted comma and a two-byte
    // letter. In pieces of one byte, cuts fall inside the CRLF, the quoted field and the letter,
    // where a reader that treats each piece as complete would go wrong.
    const QByteArray text = "1/2/22,Rent,1,601,5.00,,false,Bank,Rent\r\n"
                            "1/3/22,\"Smith, Jones\",2,601,\"1,250.00\",,false,Bank,Rent\r"
                            "1/4/22,Till,S1,401,,3,false,Cash,Sales\r\n"
                            "1/5/22,Ca\xC3\xA9,S2,401,,3,false,Cash,Sales";
    const LineImport whole = readJournalLines(text, LineFormat::Csv);
    ASSERT_TRUE(whole.ok()) << whole.error;
    ASSERT_EQ(whole.rowCount(), 4u);
    for (qsizetype size : {1, 2, 3, 7}) {
        SCOPED_TRACE(size);
        // A new reader for each size, since it carries an unfinished line from one piece to the
        // next.
        JournalLineReader reader(LineFormat::Csv);
        for (qsizetype at = 0; at < text.size(); at += size)
            ASSERT_TRUE(
                reader.feed(QByteArrayView(text).sliced(at, std::min(size, text.size() - at))));
        // The last line has no line end, so its row can be complete only once finish() says that
        // no more bytes follow.
        const LineImport pieces = reader.finish();
        EXPECT_EQ(pieces.error, whole.error);
        EXPECT_EQ(pieces.rows, whole.rows);
    }
    // A refusal names the same line however the file was cut.
    JournalLineReader reader(LineFormat::Csv);
    const QByteArray bad = "1/2/22,Rent,1,601,5.00,,false,Bank,Rent\r\n\r\n1/3/22,x\r\n";
    // What feed() returns is left aside, because the refusal is read from finish(). The view
    // points at the loop's own variable, so the reader must copy any byte it wants to keep.
    for (const char c : bad)
        reader.feed(QByteArrayView(&c, 1));
    EXPECT_EQ(reader.finish().error, "Line 3 has 2 fields; a journal line has 8 to 12.");
}

// Text from an older program in its system's 8-bit encoding is read as
// Windows-1252: each byte is one character, no two bytes the same one, so
// nothing is altered; UTF-8 lines are read as they are.
TEST(ImportText, EveryByteOfWindows1252TextIsOneCharacterOfItsOwn)
{
    QSet<QString> seen;
    // Starts at 1 because a NUL is refused and not decoded, as the last check of this test shows.
    // The bytes that Windows-1252 leaves undefined, such as 0x81, are included and must also give
    // a character each.
    for (int byte = 1; byte < 256; ++byte) {
        SCOPED_TRACE(byte);
        const QByteArray line(1, static_cast<char>(byte));
        QByteArray buffer;
        // Bytes below 0x80 are the same in both encodings and go through utf8Line; the higher ones
        // are given straight to the Windows-1252 conversion.
        const QString text = QString::fromUtf8(
            byte < 0x80 ? utf8Line(line, buffer) : QByteArrayView(windows1252ToUtf8(line)));
        ASSERT_EQ(text.size(), 1);
        EXPECT_FALSE(seen.contains(text));
        seen.insert(text);
    }
    QByteArray buffer;
    // The byte E2 followed by a b is not valid UTF-8, so the whole line is read as Windows-1252:
    // E2, 80 and 9F become three single characters. The literal is split after E2 because the b
    // would otherwise be taken as a further hex digit.
    EXPECT_EQ(QString::fromUtf8(utf8Line("C\xE2"
                                         "ble \x80 \x9F",
                                         buffer)),
              QStringLiteral("C\u00e2ble \u20ac \u0178"));
    // Valid UTF-8 comes back byte for byte; read as Windows-1252, each accented letter would turn
    // into two characters.
    EXPECT_EQ(utf8Line("T\xC3\xA9l\xC3\xA9"
                       "com",
                       buffer),
              QByteArrayView("T\xC3\xA9l\xC3\xA9"
                             "com"));
    // A whole register keeps its line ends, each line read on its own.
    const ImportText read = decodeImportText("\xEF\xBB\xBFPT\xC3\xA9l\xC3\xA9"
                                             "com\r\nPC\xE2"
                                             "ble\r^\n");
    EXPECT_TRUE(read.error.isEmpty());
    // The byte order mark is gone, the first line was read as UTF-8 and the second as
    // Windows-1252. The three different line ends stay as they were.
    EXPECT_EQ(read.text, QStringLiteral("PT\u00e9l\u00e9com\r\nPC\u00e2ble\r^\n"));
    EXPECT_EQ(decodeImportText(QByteArray("A\xE9\nB\0", 5)).error,
              QStringLiteral("Line 2 holds a NUL character."));
}

} // namespace
} // namespace vostan
