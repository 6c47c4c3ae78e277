// The journal and payroll exports as data: the rows a selection and a date
// filter keep, the order of the lines, the files written and their names;
// and the round trip: what every format writes imports back to the same
// books, journal by journal, with the same trial balance.
#include "exchange/JournalExport.h"

#include "../file/LedgerFixture.h"
#include "books/LedgerData.h"
#include "core/Dates.h"
#include "core/Text.h"
#include "exchange/JournalImport.h"
#include "exchange/JournalLines.h"
#include "exchange/LedgerImport.h"
#include "file/LedgerLoad.h"
#include "file/LedgerSave.h"
#include "reports/StatementRows.h"
#include "reports/TrialBalance.h"
#include "support/BooksDoor.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <functional>

using namespace vostan;

namespace {

JournalRow row(JournalKind kind, const QString& date, const QString& description,
               const QString& ref, const QString& account, const QString& debit,
               const QString& credit, const QString& word, bool mark = false,
               const QString& title = {}, const QString& taxable = {}, const QString& job = {},
               const QString& folioDate = {})
{
    QStringList cells(listColumnCount(kind));
    cells[Col::Date] = date;
    cells[Col::Description] = description;
    cells[Col::Ref] = ref;
    cells[Col::Acct] = account;
    cells[Col::Debit] = debit;
    cells[Col::Credit] = credit;
    cells[Col::Jnl] = word;
    cells[Col::Title] = title;
    if (const std::optional<QDate> day = parseDate(date))
        cells[Col::Seconds] = secondsText(*day);
    cells[Col::TaxableSales] = taxable;
    cells[Col::JobNumber] = job;
    if (kind == JournalKind::Sales)
        cells[11] = folioDate;
    return JournalRow(cells, mark);
}

JournalRow bankRow()
{
    return row(JournalKind::Cash, "3/15/21", "Copy paper", "1042", "610", "125.50", "", "Bank",
               true, "Office Supplies", "", "Order 77");
}

JournalRow salesRow()
{
    return row(JournalKind::Sales, "3/20/21", "Widget-4-12.50", "5001", "401", "", "50.00", "Sales",
               false, "Product Sales", "50.00", "J-7", "3/18/21");
}

ExportSettings settingsFor(ExportFormat format)
{
    ExportSettings s;
    s.format = format;
    s.selection = "All";
    return s;
}

// What an export of the journals writes into its file.
QString written(const LedgerData& data, const ExportSettings& settings)
{
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    EXPECT_TRUE(writeJournalExport(file, data, exportRows(data, settings), settings));
    return QString::fromUtf8(file.data());
}

QString writtenPayroll(const QList<QStringList>& payroll, const ExportSettings& settings)
{
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    EXPECT_TRUE(writePayrollExport(file, payroll, settings));
    return QString::fromUtf8(file.data());
}

} // namespace

TEST(JournalExportRecords, SaveAsVostan2WritesTheOlderJournalWords)
{
    const JournalRow deposit =
        row(JournalKind::Cash, "3/2/21", "Deposit", "D1", "101", "", "20.00", "cash");
    EXPECT_EQ(exportJournalWord(JournalKind::Cash, deposit, true), "Receipts");
    EXPECT_EQ(exportJournalWord(JournalKind::Cash, bankRow(), true), "Cash");
    EXPECT_EQ(exportJournalWord(JournalKind::Cash, bankRow(), false), "Bank");
    const JournalRow receipt =
        row(JournalKind::Retail, "3/2/21", "Sale", "R1", "401", "", "5.00", "Cash");
    EXPECT_EQ(exportJournalWord(JournalKind::Retail, receipt, true), "Receipts");
    EXPECT_EQ(exportJournalWord(JournalKind::Retail, receipt, false), "Cash");
    const JournalRow folio =
        row(JournalKind::Folios, "3/2/21", "Item", "F1", "401", "", "5.00", "Folios", true);
    EXPECT_EQ(exportJournalWord(JournalKind::Folios, folio, true), "Receipts");
    EXPECT_EQ(exportJournalWord(JournalKind::Sales, salesRow(), true), "Sales");

    LedgerData data;
    data.journal(JournalKind::Retail).appendRow(test::booksKey(), receipt);
    ExportSettings s = settingsFor(ExportFormat::Csv);
    s.forVostan2 = true;
    EXPECT_EQ(written(data, s), "3/2/21,Sale,R1,401,,5.00,,Receipts,,,\n");
}

// An SQL table name is the whole of an identifier.
TEST(JournalExportSelection, TheTableNameIsAnIdentifier)
{
    EXPECT_TRUE(isSqlIdentifier("Journal_2021"));
    EXPECT_TRUE(isSqlIdentifier("_t"));
    // Mended: a name with a line feed at its end passed the check.
    for (const char* bad :
         {"", "2021", "Journal; DROP TABLE x", "a b", "t'", "  ", "Cash\n", "Cash\r\n", "\nCash"})
        EXPECT_FALSE(isSqlIdentifier(QString::fromLatin1(bad))) << bad;
}

TEST(JournalExportSelection, JournalsAndDateFilters)
{
    EXPECT_TRUE(journalTakes(JournalKind::Cash, "bank", "Bank"));
    EXPECT_FALSE(journalTakes(JournalKind::Cash, "Invoices", "Bank"));
    EXPECT_TRUE(journalTakes(JournalKind::Sales, "Invoices", "Sales"));
    EXPECT_TRUE(journalTakes(JournalKind::Retail, "Cash Receipts", "Cash"));
    EXPECT_TRUE(journalTakes(JournalKind::Folios, "All", "Folios"));
    EXPECT_TRUE(journalTakes(JournalKind::General, "Adjusting", "adjusting"));
    EXPECT_FALSE(journalTakes(JournalKind::General, "Adjusting", "General"));
    EXPECT_TRUE(journalTakes(JournalKind::Purchases, "Purchases", "Purchases"));
    EXPECT_TRUE(journalTakes(JournalKind::General, "", ""));

    const std::optional<QDate> march1 = QDate(2024, 3, 1);
    EXPECT_TRUE(passesDateFilter("3/1/2024", "On", march1));
    EXPECT_FALSE(passesDateFilter("3/2/2024", "On", march1));
    EXPECT_TRUE(passesDateFilter("3/1/2024", "after", march1));
    EXPECT_TRUE(passesDateFilter("4/1/2024", "After", march1));
    EXPECT_FALSE(passesDateFilter("2/29/2024", "After", march1));
    EXPECT_TRUE(passesDateFilter("3/9/2023", "Mar", std::nullopt));
    EXPECT_TRUE(passesDateFilter("3/9/2024", "mar", std::nullopt));
    EXPECT_FALSE(passesDateFilter("4/9/2024", "Mar", std::nullopt));
    EXPECT_TRUE(passesDateFilter("not a date", "All", std::nullopt));
    EXPECT_FALSE(passesDateFilter("not a date", "Mar", std::nullopt));
    EXPECT_FALSE(passesDateFilter("3/1/2024", "", march1));
}

TEST(JournalExportRecords, WalksSortAndNameTheFile)
{
    LedgerData data;
    data.journal(JournalKind::Sales).appendRow(test::booksKey(), salesRow());
    data.journal(JournalKind::Cash)
        .appendRow(test::booksKey(),
                   row(JournalKind::Cash, "3/15/21", "Later", "998", "610", "1.00", "", "Bank"));
    data.journal(JournalKind::Cash).appendRow(test::booksKey(), bankRow());
    data.journal(JournalKind::Cash)
        .appendRow(test::booksKey(),
                   row(JournalKind::Cash, "3/14/21", "Earlier", "999", "610", "1.00", "", "Bank"));
    data.journal(JournalKind::General)
        .appendRow(test::booksKey(), row(JournalKind::General, "3/1/21", "Adjust", "A1", "620",
                                         "3.00", "", "Adjusting"));
    data.journal(JournalKind::General)
        .appendRow(test::booksKey(),
                   row(JournalKind::General, "3/1/21", "Pay", "P1", "701", "3.00", "", "Payroll"));
    ExportSettings s = settingsFor(ExportFormat::Csv);
    const QStringList lines = written(data, s).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 6);
    // Grouped by journal word, by date within a word; within a day the
    // reference text orders: "1042" before "998".
    EXPECT_TRUE(lines[0].contains(",Adjusting,"));
    EXPECT_TRUE(lines[1].contains(",999,"));
    EXPECT_TRUE(lines[2].contains(",1042,"));
    EXPECT_TRUE(lines[3].contains(",998,"));
    EXPECT_TRUE(lines[4].contains(",Payroll,"));
    EXPECT_TRUE(lines[5].contains(",Sales,"));

    s.selection = "Adjusting";
    EXPECT_EQ(exportRows(data, s).size(), 1u);
    s.selection = "Bank";
    s.dateWord = "On";
    s.chosenDate = QDate(2021, 3, 15);
    EXPECT_EQ(exportRows(data, s).size(), 2u);

    EXPECT_EQ(exportFileName("All", ExportFormat::Text), "Ledger.txt");
    EXPECT_EQ(exportFileName("bank", ExportFormat::Sql), "Check Register.sql");
    EXPECT_EQ(exportFileName("Cash Receipts", ExportFormat::Csv), "Cash Receipts.csv");
    EXPECT_EQ(payrollFileName(ExportFormat::Csv), "Payroll.csv");
}

TEST(PayrollExportLines, TwentyCellsOfTheRowsTheDateKeeps)
{
    QStringList first(26);
    first[0] = "3/31/24";
    first[1] = "O'Brien, Pat";
    first[4] = "1000.00";
    first[20] = "other";
    QStringList second(26);
    second[0] = "3/30/24";
    QStringList third(26);
    third[0] = "4/1/24";
    const QList<QStringList> payroll{first, second, third};
    ExportSettings s = settingsFor(ExportFormat::Text);
    s.dateWord = "After";
    s.chosenDate = QDate(2024, 3, 31);
    const QStringList text = writtenPayroll(payroll, s).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(text.size(), 2);
    EXPECT_EQ(text[0].count(u'\t'), 19);
    EXPECT_TRUE(text[0].startsWith("3/31/24\tO'Brien, Pat\t\t\t1000.00\t"));
    EXPECT_FALSE(text[0].contains("other"));

    s.format = ExportFormat::Sql;
    s.table = "Pay";
    s.spaceAfterComma = false; // the payroll statements always take ", "
    const QString sql = writtenPayroll(payroll, s).split(u'\n').first();
    // Mended: a blank stood after the leading 0.
    EXPECT_TRUE(sql.startsWith("INSERT INTO Pay VALUES (0,'3/31/24', 'O''Brien, Pat', '', "));
    EXPECT_TRUE(sql.endsWith(", '');"));
    s.format = ExportFormat::Csv;
    s.dateWord = "All";
    const QStringList csv = writtenPayroll(payroll, s).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(csv.size(), 3);
    EXPECT_TRUE(csv.first().startsWith("3/31/24,\"O'Brien, Pat\","));
}

namespace {

// Books with rows in every journal as the entry windows post them: a check
// and a deposit, a cash sheet's deposit, a paycheck and the month's payroll
// entry, an invoice with its folio date, a purchase, a cash receipt, a
// folio item invoiced and one not, adjusting and general entries, and the
// payroll journal and employees.
void fillEveryJournal(LedgerData& data)
{
    test::fillLedger(data);
    using test::addRow;
    addRow(data, JournalKind::Cash,
           {"2/4/25", "Deposit", "S1", "101", "", "80.00", "Cash", "Bank Account"});
    addRow(data, JournalKind::Cash,
           {"1/15/25", "Pat Doe", "2001", "101", "803.50", "", "Bank", "Bank Account"});
    addRow(data, JournalKind::General,
           {"1/31/25", "Wages", "PR1", "701", "1000.00", "", "Payroll", "Wages"});
    addRow(data, JournalKind::General,
           {"1/31/25", "Withholding", "PR1", "210", "", "196.50", "Payroll", "Taxes Payable"});
    addRow(data, JournalKind::General,
           {"1/31/25", "Net pay", "PR1", "101", "", "803.50", "Payroll", "Bank Account"});
    addRow(data, JournalKind::General,
           {"2/6/25", "O'Brien, \"the elder\" refund", "G2", "690", "12.00", "", "General",
            "Refunds, misc"});
    addRow(data, JournalKind::General,
           {"2/6/25", "O'Brien, \"the elder\" refund", "G2", "101", "", "12.00", "General",
            "Bank Account"});
    addRow(data, JournalKind::Sales,
           {"2/7/25", "Widget-4-12.50", "8", "401", "", "1234.50", "Sales", "Sales, retail", "",
            "1234.50", "J-7", ""});
    addRow(data, JournalKind::Folios,
           {"2/8/25", "Room-2-90", "F2", "410", "", "180.00", "Folios", "Rooms"}, false);
    addRow(data, JournalKind::Folios,
           {"2/8/25", "Folio F2", "F2", "120", "180.00", "", "Folios", "Receivables"}, false);
}

// A journal's rows as the export formats carry them (every cell but the
// address, which no export writes), in text order: the lines of an export
// come in their own order.
QStringList rowTexts(const JournalModel& journal)
{
    QStringList texts;
    for (const JournalRow& row : journal.rows()) {
        QStringList cells = row.cells().mid(0, journal.kind() == JournalKind::Sales ? 12 : 11);
        cells << (row.mark() ? "marked" : "");
        texts << cells.join(u'|');
    }
    texts.sort();
    return texts;
}

ReportRows trialBalanceOfAll(const LedgerData& data)
{
    return trialBalanceReport(collectStatementRows(data),
                              *statementPeriod(StatementKind::TrialBalance, u"All", 2025), false,
                              "$ ")
        .rows;
}

// Reads the ledger at path in each locale, exports it in the text, CSV and
// SQL line formats and imports each into a ledger of its own: every journal
// must read back as expected gives it, and the trial balance as the one read.
void expectEveryFormatReadsBack(const QString& path, std::initializer_list<const char*> locales,
                                const std::function<QStringList(const JournalModel&)>& expected)
{
    const QLocale kept;
    for (const char* name : locales) {
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        LedgerData saved;
        {
            Database db;
            db.open(path, Database::Mode::ReadOnly);
            loadLedger(db, saved);
        }
        const ReportRows balance = trialBalanceOfAll(saved);
        for (const auto& [format, lines] : {std::pair{ExportFormat::Text, LineFormat::Tab},
                                            std::pair{ExportFormat::Csv, LineFormat::Csv},
                                            std::pair{ExportFormat::Sql, LineFormat::Sql}}) {
            SCOPED_TRACE(testing::Message() << name << ", format " << static_cast<int>(format));
            ExportSettings settings = settingsFor(format);
            settings.table = "Ledger";
            LineImport read = readJournalLines(written(saved, settings).toUtf8(), lines);
            ASSERT_TRUE(read.ok()) << read.error.toStdString();
            LedgerData target;
            target.Chart.AccountChart.rows(test::booksKey()) = saved.Chart.AccountChart;
            appendJournalImport(target, std::move(read));
            for (JournalKind kind : kJournalKinds)
                EXPECT_EQ(rowTexts(target.journal(kind)), expected(saved.journal(kind)))
                    << journalName(kind).toStdString();
            EXPECT_EQ(trialBalanceOfAll(target), balance);
        }
    }
    QLocale::setDefault(kept);
}

} // namespace

// Mended: folio rows came back into the general journal, where they counted
// in the trial balance, and lost their invoiced mark.
TEST(JournalExport, EveryFormatImportsBackToTheSameBooks)
{
    LedgerData source;
    fillEveryJournal(source);
    const ReportRows balance = trialBalanceOfAll(source);
    ASSERT_GT(balance.size(), 5);

    for (ExportFormat format : {ExportFormat::Text, ExportFormat::Csv, ExportFormat::Sql}) {
        for (bool spaceAfterComma : {false, true}) {
            SCOPED_TRACE(testing::Message() << "format " << static_cast<int>(format)
                                            << (spaceAfterComma ? " , " : ""));
            ExportSettings settings = settingsFor(format);
            settings.table = "Ledger";
            settings.spaceAfterComma = spaceAfterComma;
            const LineFormat lines = format == ExportFormat::Text  ? LineFormat::Tab
                                     : format == ExportFormat::Csv ? LineFormat::Csv
                                                                   : LineFormat::Sql;
            LineImport read = readJournalLines(written(source, settings).toUtf8(), lines);
            ASSERT_TRUE(read.ok()) << read.error;

            LedgerData target;
            target.Chart.AccountChart.rows(test::booksKey()) = source.Chart.AccountChart;
            appendJournalImport(target, std::move(read));
            for (JournalKind kind : kJournalKinds) {
                SCOPED_TRACE(journalName(kind).toStdString());
                EXPECT_EQ(rowTexts(target.journal(kind)), rowTexts(source.journal(kind)));
            }
            EXPECT_EQ(trialBalanceOfAll(target), balance);
        }
    }
}

// Mended: another ledger's folios stayed behind.
TEST(JournalExport, AnotherLedgerImportsBackWithEveryJournalAndThePayroll)
{
    test::TempFolder folder;
    LedgerData source;
    fillEveryJournal(source);
    const QString path = folder.path("books.ldg");
    saveLedger(source, path);
    LedgerData saved;
    {
        Database db;
        db.open(path, Database::Mode::ReadOnly);
        loadLedger(db, saved);
    }
    const LedgerImport read = readLedgerFile(path);
    ASSERT_TRUE(read.ok()) << read.error;
    LedgerData target;
    appendLedgerImport(*read.source, target);
    test::expectSameJournals(saved, target);
    EXPECT_EQ(target.PayJnl, saved.PayJnl);
    EXPECT_EQ(target.Personnel.Data, saved.Personnel.Data);
    EXPECT_EQ(trialBalanceOfAll(target), trialBalanceOfAll(source));
}

// Rows loaded in another locale show their dates in its short form ("5 Jan
// 2025", "05.01.25", "2025/01/05"); the export writes them so, and the
// import must read them back to the same days.
TEST(JournalExport, EveryFormatImportsBackInEveryLocale)
{
    test::TempFolder folder;
    LedgerData source;
    fillEveryJournal(source);
    const QString path = folder.path("books.ldg");
    saveLedger(source, path);
    expectEveryFormatReadsBack(path, {"C", "de_DE", "fr_FR", "en_GB", "ja_JP"}, rowTexts);
}

// Texts of every kind and amounts of every size, read back in every locale
// and line format: the same rows in the same journals, but for a TAB or a
// line break inside a text, which no line format can carry and which comes
// back as a blank.
TEST(JournalExport, AwkwardTextsAndAmountsImportBackInEveryLocaleAndFormat)
{
    test::TempFolder folder;
    LedgerData source;
    test::fillLedger(source);
    using test::addRow;
    const QStringList texts{
        "Zoë Ålund — Café «Mörk» 東京 💶",
        "Smith, Jones & Co., \"the elder\"",
        "O'Brien's 'quoted' ''twice''",
        "  blanks around  ",
        "semi;colon\\back\\slash, 100%",
        "INSERT INTO Cash VALUES (0, 'x'); --",
        "\"",
        ",",
        "=SUM(A1:A9)",
        "Date",
        "tab\there",
        "two\nlines\r\nand a return\r",
    };
    const QStringList amounts{"0.01", "-12.50", "1234567890.12", "99999.99", "-0.99", "1000000.00"};
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QString amount = amounts[i % amounts.size()];
        const QString day = QString("3/%1/25").arg(i + 1);
        addRow(source, JournalKind::Cash,
               {day, texts[i], "C" + QString::number(i), "601", amount, "", "Bank", texts[i]},
               i % 2 == 0);
        addRow(source, JournalKind::General,
               {day, texts[i], "G" + QString::number(i), "690", "", amount, "General", texts[i]});
        addRow(source, JournalKind::General,
               {day, texts[i], "G" + QString::number(i), "101", amount, "", "General", "Bank"});
        addRow(source, JournalKind::Sales,
               {day, texts[i] + "-1-" + amount, "S" + QString::number(i), "401", "", amount,
                "Sales", texts[i], "", amount, texts[i], day});
        addRow(source, JournalKind::Folios,
               {day, texts[i], "F" + QString::number(i), "410", "", amount, "Folios", texts[i]},
               i % 3 == 0);
        addRow(source, JournalKind::Purchases,
               {day, texts[i], "P" + QString::number(i), "510", amount, "", "Purchases", texts[i],
                "", "", texts[i]});
        addRow(source, JournalKind::Retail,
               {day, texts[i], "R" + QString::number(i), "401", "", amount, "Cash", texts[i]});
    }
    const QString path = folder.path("awkward.ldg");
    saveLedger(source, path);

    // What a line carries of a cell: a TAB or a line break as a blank.
    const auto flat = [](const JournalModel& journal) {
        QStringList rows = rowTexts(journal);
        for (QString& row : rows)
            row.replace(QRegularExpression("[\t\r\n]"), " ");
        rows.sort();
        return rows;
    };
    expectEveryFormatReadsBack(path, {"C", "en_US", "de_DE", "fr_FR"}, flat);
}
