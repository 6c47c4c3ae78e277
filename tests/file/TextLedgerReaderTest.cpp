/*
 * Checks how the older tab-separated text ledger is recognised, cut into lines and read into its
 * sections. Most tests build their input as a list of lines, turn it into bytes and read it
 * through an in-memory QBuffer, so no file on disk is needed. Line splitting is checked with raw
 * bytes through TextLines alone, and the section rules through readTextLedger. What the reader
 * could not take in shows up in the ledger's notes, whose line numbers start at 1, so several
 * tests depend on the exact position of a line in their input.
 */
#include "file/TextLedgerReader.h"
#include "file/LedgerFixture.h"
#include "file/TextLedgerFixture.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace vostan;
using test::tabbed;

namespace {

TextLedger readLines(const QStringList& lines)
{
    // QBuffer reads through the pointer it is given, so the bytes must outlive it. Declared first,
    // they are destroyed last.
    QByteArray bytes = test::textLedger(lines);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return readTextLedger(buffer);
}

QStringList rawLines(const QByteArray& bytes)
{
    // QBuffer takes a pointer to a non-const array, and the argument is const, hence the copy.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    TextLines lines(buffer);
    QStringList read;
    // The end is asked for before each read, so a line end at the very end of the text adds no
    // empty line: "c\n" gives just "c".
    while (!lines.atEnd())
        read.append(lines.readLine());
    return read;
}

// Builds a journal line of eleven fields. The cleared mark is the seventh and the journal word the
// eighth; the word decides the journal, so "Sales" is read back as JournalKind::Sales.
QString journalLine(const QString& date, const QString& description, const QString& word,
                    const QString& cleared = QStringLiteral("false"))
{
    return tabbed({date, description, "1", "101", "10.00", "", cleared, word, "Bank", "", ""});
}

QStringList noteTexts(const TextLedger& ledger)
{
    // Puts the line number in front of each text, so that one startsWith check covers both the
    // place and the wording of a note.
    QStringList texts;
    for (const TextLedgerNote& note : ledger.notes)
        texts.append(QStringLiteral("%1: %2").arg(note.line).arg(note.text));
    return texts;
}

} // namespace

TEST(TextLedgerReader, RecognisesTheOlderFormatFromItsFirstLines)
{
    struct Case {
        const char* name;
        QStringList lines;
        bool expected;
    };
    // A journal line is known by its shape and not by its date: "31/12/2024" passes because the
    // seventh field is "TRUE", in any case of letters, while eight fields with "yes" in that place
    // fail. Empty lines at the start are skipped, but a line of prose before the first journal
    // line rules the format out.
    const QList<Case> cases = {
        {"journal line", {journalLine("1/5/25", "Rent", "Cash")}, true},
        {"journal line with a date that does not read",
         {journalLine("31/12/2024", "Rent", "Cash", "TRUE")},
         true},
        {"sections only", {"ENTITY", "Acme"}, true},
        {"marker in small letters with more fields", {"entity\tx", "Acme"}, true},
        {"journal lines then the sections",
         {journalLine("1/5/25", "A", "Cash"), journalLine("1/6/25", "B", "Sales"), "ENTITY"},
         true},
        {"empty lines before the first journal line",
         {"", "", journalLine("1/5/25", "A", "Cash")},
         true},
        {"empty file", {}, false},
        {"only empty lines", {"", ""}, false},
        {"comma-separated text", {"Date,Description,Amount", "1/5/25,Rent,10.00"}, false},
        {"tab text with too few fields", {tabbed({"1/5/25", "Rent", "10.00"})}, false},
        {"eight fields without a cleared mark",
         {tabbed({"1/5/25", "Rent", "1", "101", "10", "", "yes", "Cash"})},
         false},
        {"a prose line before a journal line",
         {"Hello", journalLine("1/5/25", "A", "Cash")},
         false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isTextLedgerStart(c.lines), c.expected) << c.name;
}

TEST(TextLedgerReader, SplitsLinesAtLfCrLfOrCrAloneAndKeepsCrInsideLfLines)
{
    // The last line end closes "c" and starts no further line, here and in the two checks below.
    EXPECT_EQ(rawLines("a\tb\nc\n"), QStringList({"a\tb", "c"}));
    // CR LF counts as one line end. Taken as two, it would put an empty line after each text and
    // shift the line numbers of all later notes.
    EXPECT_EQ(rawLines("a\r\nc\r\n"), QStringList({"a", "c"}));
    // CR ends a line here because the text has no LF at all. Once an LF occurs, as in the next
    // check, a lone CR is part of the line.
    EXPECT_EQ(rawLines("a\rc\r"), QStringList({"a", "c"}));
    // An unpaid bill keeps the lines of its address inside one line.
    EXPECT_EQ(rawLines("bill\t1 Volt Rd\rSpringfield\nnext"),
              QStringList({"bill\t1 Volt Rd\rSpringfield", "next"}));
    // An empty line in the middle is kept as a line, because it can end a section and because
    // notes count it.
    EXPECT_EQ(rawLines("a\n\nb"), QStringList({"a", "", "b"}));
    // A byte-order mark does not hide the first line's marker or date.
    EXPECT_EQ(rawLines("\xEF\xBB\xBF"
                       "ENTITY\nAcme\n"),
              QStringList({"ENTITY", "Acme"}));
    // Text that is not UTF-8 is read byte for byte.
    EXPECT_EQ(rawLines("Caf\xe9\n"), QStringList({QStringLiteral("Caf\u00e9")}));
    // The same word as UTF-8: the two bytes C3 A9 become one character, so both encodings give an
    // equal string.
    EXPECT_EQ(rawLines("Caf\xc3\xa9\n"), QStringList({QStringLiteral("Caf\u00e9")}));
}

TEST(TextLedgerReader, ReadsEverySectionOfAWholeLedger)
{
    const TextLedger ledger = readLines(test::wholeLedgerLines());

    EXPECT_EQ(ledger.journalRows.size(), 6);
    EXPECT_EQ(ledger.recordTexts(TextRecord::Entity),
              QStringList({"Acme Co\t1 Main St\tSpringfield"}));
    EXPECT_EQ(ledger.recordTexts(TextRecord::EntityLogo), QStringList({"/home/acme/logo.png"}));
    // ASSERT and not EXPECT, since the checks below index into the list and must not run on a
    // shorter one. The other sizes checked this way guard their indexes too.
    ASSERT_EQ(ledger.chart.size(), 2);
    EXPECT_EQ(ledger.chart[1].account, "4010");
    EXPECT_EQ(ledger.chart[1].title, "Sales");
    EXPECT_TRUE(ledger.chart[1].taxable); // "TRUE" in capitals
    // The budget is compared as a number, whereas the account stays text.
    EXPECT_EQ(ledger.chart[1].budget, 1500);
    EXPECT_FALSE(ledger.chart[0].taxable);
    EXPECT_EQ(ledger.recordTexts(TextRecord::PayPrefs), QStringList({"1.5\t0\t6.2\t118500"}));
    // Nine tax-table lines, as the format's writer puts them: all kept, and
    // the sections after them still found.
    EXPECT_EQ(ledger.recordTexts(TextRecord::PayrollTaxes).size(), 9);
    ASSERT_EQ(ledger.employees.size(), 1);
    EXPECT_EQ(ledger.employees[0].value(0), "Pat Doe");
    EXPECT_EQ(ledger.employees[0].value(10), "555-0101");
    EXPECT_EQ(ledger.employees[0].value(11), "18"); // the family-member code
    ASSERT_EQ(ledger.payroll.size(), 1);
    // Dates come back as QDate values, read month first. The text as typed is kept beside them for
    // dates that do not read.
    EXPECT_EQ(ledger.payroll[0].date, QDate(2025, 1, 15));
    EXPECT_EQ(ledger.payroll[0].amounts[7], 773.5);
    EXPECT_EQ(ledger.payroll[0].payEnd, QDate(2025, 1, 14));
    EXPECT_EQ(ledger.payroll[0].earnings[6], 287.5);
    EXPECT_EQ(ledger.recordTexts(TextRecord::PayExpAccts), QStringList({"701"}));
    EXPECT_EQ(ledger.recordTexts(TextRecord::PayAccruals), QStringList({"210\t220\t230"}));
    EXPECT_EQ(ledger.recordTexts(TextRecord::InvoiceAccounts).size(), 1);
    EXPECT_EQ(ledger.recordTexts(TextRecord::PurchaseAccounts).size(), 1);
    EXPECT_EQ(ledger.recordTexts(TextRecord::WindowSettings),
              QStringList({"740\t480\t12%,25%\t11\t480\t184\t556"}));
    EXPECT_EQ(ledger.recordTexts(TextRecord::Job), QStringList({"J-1\tKitchen", "J-7\tRoof"}));
    ASSERT_EQ(ledger.queries.size(), 1);
    EXPECT_EQ(ledger.queries[0].first, "Rent");
    EXPECT_EQ(ledger.queries[0].second, "Description");
    ASSERT_EQ(ledger.recordTexts(TextRecord::Unpaid).size(), 1);
    // The CR between the street and the town belongs to the bill. Splitting there would turn the
    // town into a second unpaid record, which the size check above would show.
    EXPECT_TRUE(ledger.recordTexts(TextRecord::Unpaid)[0].endsWith("1 Volt Rd\rSpringfield"));
    // A complete ledger must give no notes. If it does, the failure message lists them with their
    // lines.
    EXPECT_TRUE(ledger.notes.isEmpty()) << noteTexts(ledger).join('\n').toStdString();
}

TEST(TextLedgerReader, SectionsEndWhereTheFormatSaysAndMissingOnesArePassed)
{
    struct Case {
        const char* name;
        QStringList lines;
        std::function<void(const TextLedger&)> check;
    };
    const QString line = journalLine("1/5/25", "Rent", "Cash");
    const QList<Case> cases = {
        {"no sections: every line is a journal line",
         {line, line, tabbed({"CHART", "", "", "", "", "", "false", "General"})},
         [](const TextLedger& l) {
             // The third line begins with CHART and is still a journal row, as no ENTITY line has
             // opened the sections before it.
             EXPECT_EQ(l.journalRows.size(), 3);
             EXPECT_TRUE(l.records.isEmpty());
             EXPECT_TRUE(l.chart.isEmpty());
         }},
        {"no payroll and account sections: the chart ends at the window settings",
         {line, "ENTITY", "Acme", "ENTITYLOGO", "nil", "CHART", "101\tBank\tfalse\t0", "WINDOWSET",
          "w", "JOBLIST", "J-1\tKitchen", "DESCRIPTIONARY", "old\t601", "QUERIES",
          "Rent\tDescription", "UNPAIDS", "bill"},
         [](const TextLedger& l) {
             // WINDOWSET ends the chart although the payroll and account sections that usually
             // stand between them are absent. The entry under DESCRIPTIONARY is passed over, and
             // neither causes a note.
             EXPECT_EQ(l.chart.size(), 1);
             EXPECT_TRUE(l.recordTexts(TextRecord::PayPrefs).isEmpty());
             EXPECT_EQ(l.recordTexts(TextRecord::WindowSettings), QStringList({"w"}));
             EXPECT_EQ(l.recordTexts(TextRecord::Job), QStringList({"J-1\tKitchen"}));
             EXPECT_EQ(l.queries.size(), 1);
             EXPECT_EQ(l.recordTexts(TextRecord::Unpaid), QStringList({"bill"}));
             EXPECT_TRUE(l.notes.isEmpty());
         }},
        {"UNPAIDS as the last line",
         {"ENTITY", "Acme", "ENTITYLOGO", "nil", "CHART", "WINDOWSET", "w", "JOBLIST",
          "DESCRIPTIONARY", "QUERIES", "UNPAIDS"},
         [](const TextLedger& l) {
             // A marker with nothing after it gives no record at all, so the list is empty and
             // holds no blank bill.
             EXPECT_TRUE(l.recordTexts(TextRecord::Unpaid).isEmpty());
             EXPECT_EQ(l.recordTexts(TextRecord::WindowSettings), QStringList({"w"}));
         }},
        {"ENTITY as the last line: an empty business record",
         {line, "ENTITY"},
         [](const TextLedger& l) {
             // Unlike UNPAIDS, ENTITY yields one record even when its line is absent: the list
             // holds one empty string. The size check below shows that no other section adds such
             // a blank.
             EXPECT_EQ(l.recordTexts(TextRecord::Entity), QStringList({""}));
             EXPECT_EQ(l.records.size(), 1);
         }},
        {"JOBLIST without DESCRIPTIONARY: every remaining line is a job",
         {"ENTITY", "Acme", "ENTITYLOGO", "nil", "CHART", "WINDOWSET", "w", "JOBLIST", "J-1\tA",
          "QUERIES", "UNPAIDS"},
         [](const TextLedger& l) {
             // Only DESCRIPTIONARY ends the job list, so without it the later markers are taken as
             // jobs and the queries stay empty.
             EXPECT_EQ(l.recordTexts(TextRecord::Job),
                       QStringList({"J-1\tA", "QUERIES", "UNPAIDS"}));
             EXPECT_TRUE(l.queries.isEmpty());
         }},
        {"sales prices after the chart are no accounts",
         {"ENTITY", "Acme", "ENTITYLOGO", "nil", "CHART", "101\tBank\tfalse\t0", "SALESPRICES",
          "Widget\t10.50", "WINDOWSET", "w"},
         [](const TextLedger& l) {
             // "Widget" with its price must not become a second account. The lines after
             // SALESPRICES are skipped until the next known marker, and reading goes on from
             // there.
             EXPECT_EQ(l.chart.size(), 1);
             EXPECT_EQ(l.recordTexts(TextRecord::WindowSettings), QStringList({"w"}));
         }},
        {"seven tax-table lines",
         {"ENTITY",
          "Acme",
          "ENTITYLOGO",
          "nil",
          "CHART",
          "PAYPREFS",
          "p",
          "PAYROLLTAXES",
          "0",
          "1",
          "2",
          "",
          "4",
          "5",
          "6",
          "EMPLOYEES",
          "Pat",
          "PAYROLL",
          "PAYEXPACCTS",
          "701",
          "PAYROLLACCRUALS",
          "210"},
         [](const TextLedger& l) {
             // The number of tax lines is not fixed: seven are read here and nine in the whole
             // ledger. The section runs to EMPLOYEES, and the empty fourth line is kept, because
             // dropping it would move the later elements up by one.
             EXPECT_EQ(l.recordTexts(TextRecord::PayrollTaxes),
                       QStringList({"0", "1", "2", "", "4", "5", "6"}));
             EXPECT_EQ(l.employees.size(), 1);
             EXPECT_EQ(l.recordTexts(TextRecord::PayExpAccts), QStringList({"701"}));
             EXPECT_EQ(l.recordTexts(TextRecord::PayAccruals), QStringList({"210"}));
         }},
        {"an empty line ends the pay entries and what follows is reported",
         {"ENTITY", "Acme", "ENTITYLOGO", "nil", "CHART", "PAYPREFS", "p", "PAYROLLTAXES",
          "EMPLOYEES", "PAYROLL", tabbed({"1/15/25", "Pat", "2001", "701", "100"}), "",
          "PAYEXPACCTS", "701", "PAYROLLACCRUALS", "210", "WINDOWSET", "w"},
         [](const TextLedger& l) {
             EXPECT_EQ(l.payroll.size(), 1);
             EXPECT_TRUE(l.recordTexts(TextRecord::PayExpAccts).isEmpty());
             EXPECT_TRUE(l.recordTexts(TextRecord::WindowSettings).isEmpty());
             ASSERT_EQ(l.notes.size(), 1);
             EXPECT_EQ(l.notes[0].line, 12);
             EXPECT_TRUE(l.notes[0].text.startsWith("Lines 12 to 18 were not converted."))
                 << l.notes[0].text.toStdString();
         }},
        {"a record section with more lines than it reads",
         {"ENTITY", "Acme", "ENTITYLOGO", "nil", "CHART", "PAYPREFS", "p", "extra", "EMPLOYEES"},
         [](const TextLedger& l) {
             EXPECT_EQ(l.recordTexts(TextRecord::PayPrefs), QStringList({"p"}));
             ASSERT_EQ(l.notes.size(), 1);
             EXPECT_EQ(l.notes[0].line, 8);
         }},
    };
    for (const Case& c : cases) {
        // The checks sit in lambdas and their failures do not say which case ran; the trace adds
        // its name. An ASSERT that fails in a lambda leaves only that lambda, so the remaining
        // cases still run.
        SCOPED_TRACE(c.name);
        c.check(readLines(c.lines));
    }
}

TEST(TextLedgerReader, KeepsRowsWhoseDatesDoNotReadAndSaysSo)
{
    const TextLedger ledger = readLines(
        {journalLine("31/12/2024", "Odd date", "Cash"), journalLine("", "No date", "Sales"), "",
         journalLine("1/5/25", "Fine", "Cash"), "ENTITY", "Acme", "ENTITYLOGO", "nil", "CHART",
         "PAYPREFS", "p", "PAYROLLTAXES", "EMPLOYEES", "PAYROLL",
         tabbed({"someday", "Pat", "2001", "701", "100", "", "", "", "", "", "", "", ""}),
         tabbed(
             {"1/15/25", "Pat", "2002", "701", "100", "", "", "", "", "", "", "", "end of month"}),
         "PAYEXPACCTS"});
    ASSERT_EQ(ledger.journalRows.size(), 3); // the empty line is no row
    EXPECT_EQ(ledger.journalRows[0].dateText, "31/12/2024");
    // With the month read first, 31 is no month, so the date stays unset while dateText keeps what
    // was typed.
    EXPECT_FALSE(ledger.journalRows[0].date);
    EXPECT_EQ(ledger.journalRows[1].journal, JournalKind::Sales);
    EXPECT_EQ(ledger.journalRows[2].date, QDate(2025, 1, 5));
    ASSERT_EQ(ledger.payroll.size(), 2);
    EXPECT_EQ(ledger.payroll[0].dateText, "someday");
    // The pay period end is the thirteenth field. The entry's own date reads well, so only this
    // field gets a note.
    EXPECT_EQ(ledger.payroll[1].payEndText, "end of month");

    const QStringList notes = noteTexts(ledger);
    ASSERT_EQ(notes.size(), 4) << notes.join('\n').toStdString();
    EXPECT_TRUE(notes[0].startsWith("1: The date \"31/12/2024\" could not be read"));
    EXPECT_TRUE(notes[1].startsWith("2: The row has no date"));
    EXPECT_TRUE(notes[2].startsWith("15: The date \"someday\""));
    EXPECT_TRUE(notes[3].startsWith("16: The pay period end \"end of month\""));
}

TEST(TextLedgerReader, CountsJournalAndPayEntryLines)
{
    QByteArray bytes = test::textLedger(test::wholeLedgerLines());
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TextLines lines(buffer);
    const TextLedgerCounts counts = countTextLedger(lines);
    // Items are the six journal rows and the one pay entry. Accounts, employees, jobs and other
    // records do not count.
    EXPECT_EQ(counts.items, 6 + 1);
    // Lines, in contrast, include markers and records, so this equals the length of the whole
    // input.
    EXPECT_EQ(counts.lines, test::wholeLedgerLines().size());
}
