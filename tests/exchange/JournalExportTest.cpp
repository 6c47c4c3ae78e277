// The journal and payroll exports as data: the rows a selection and a date
// filter keep, the work records, the three line formats and the file names.
#include "exchange/JournalExport.h"
#include "exchange/ImportLines.h"

#include "core/Dates.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "ledger/JournalLine.h"
#include "ledger/LedgerData.h"

#include <gtest/gtest.h>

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

} // namespace

TEST(JournalExportLines, TheWorkedBankLineInEveryFormat)
{
    const QStringList records{exportWorkRecord(JournalKind::Cash, bankRow(), false)};
    EXPECT_EQ(
        exportLines(records, settingsFor(ExportFormat::Csv)),
        QStringList{"3/15/21,Copy paper,1042,610,125.50,,true,Bank,Office Supplies,,Order 77"});
    EXPECT_EQ(exportLines(records, settingsFor(ExportFormat::Text)),
              QStringList{"3/15/21\tCopy paper\t1042\t610\t125.50\t\ttrue\tBank\tOffice "
                          "Supplies\t\tOrder 77"});
    ExportSettings sql = settingsFor(ExportFormat::Sql);
    sql.table = "Journal";
    sql.spaceAfterComma = true;
    EXPECT_EQ(exportLines(records, sql),
              QStringList{"INSERT INTO Journal VALUES (0, '3/15/21', 'Copy paper', '1042', '610', "
                          "'125.50', '', 'true', 'Bank', 'Office Supplies', '', 'Order 77');"});
    sql.spaceAfterComma = false;
    EXPECT_EQ(exportLines(records, sql),
              QStringList{"INSERT INTO Journal VALUES (0, '3/15/21','Copy paper','1042','610',"
                          "'125.50','','true','Bank','Office Supplies','','Order 77');"});
}

// Mended: an invoice row put its folio date where the cleared mark stands
// and the SQL form lost the folio date.
TEST(JournalExportLines, AnInvoiceRowKeepsItsMarkAndItsFolioDateInEveryFormat)
{
    const QStringList records{exportWorkRecord(JournalKind::Sales, salesRow(), false)};
    EXPECT_EQ(exportLines(records, settingsFor(ExportFormat::Csv)),
              QStringList{"3/20/21,Widget-4-12.50,5001,401,,50.00,false,Sales,Product "
                          "Sales,50.00,J-7,3/18/21"});
    const QString text = exportLines(records, settingsFor(ExportFormat::Text)).first();
    EXPECT_EQ(text.count(u'\t'), 11);
    EXPECT_TRUE(text.endsWith("\tJ-7\t3/18/21"));
    ExportSettings sql = settingsFor(ExportFormat::Sql);
    sql.table = "Journal";
    EXPECT_TRUE(exportLines(records, sql).first().endsWith("'J-7','3/18/21');"));

    // The tab line reads back into the same invoice row.
    const JournalRow back = journalLineRow(text, JournalKind::Sales);
    EXPECT_EQ(back.cell(11), "3/18/21");
    EXPECT_FALSE(back.mark());
    EXPECT_EQ(back.cell(Col::Credit), "50.00");
}

TEST(JournalExportLines, ValuesAreQuotedSafely)
{
    const JournalRow odd = row(JournalKind::General, "3/1/21", "Joe's Diner, \"best\"", "7", "620",
                               "12.00", "", "General");
    const QStringList records{exportWorkRecord(JournalKind::General, odd, false)};
    ExportSettings sql = settingsFor(ExportFormat::Sql);
    sql.table = "Journal";
    EXPECT_TRUE(exportLines(records, sql).first().contains("'Joe''s Diner, \"best\"'"));
    // RFC 4180: a field with a comma or a quote is quoted, quotes doubled.
    const QString csv = exportLines(records, settingsFor(ExportFormat::Csv)).first();
    EXPECT_TRUE(csv.startsWith("3/1/21,\"Joe's Diner, \"\"best\"\"\",7,620,12.00,,,General"));
    EXPECT_EQ(readCsvRecords(csv).first().at(1), "Joe's Diner, \"best\"");

    EXPECT_TRUE(isSqlIdentifier("Journal_2021"));
    EXPECT_TRUE(isSqlIdentifier("_t"));
    for (const char* bad : {"", "2021", "Journal; DROP TABLE x", "a b", "t'", "  "})
        EXPECT_FALSE(isSqlIdentifier(bad)) << bad;
}

TEST(JournalExportRecords, WorkRecordsByJournal)
{
    const QString bank = exportWorkRecord(JournalKind::Cash, bankRow(), false);
    EXPECT_EQ(fieldCount(bank, u'\t'), 12);
    EXPECT_TRUE(bank.startsWith("Bank\t"));
    EXPECT_TRUE(bank.endsWith("\tOrder 77\ttrue"));
    const JournalRow empty(QStringList(listColumnCount(JournalKind::Cash)));
    EXPECT_EQ(exportWorkRecord(JournalKind::Cash, empty, false), QString(11, u'\t') + "false");
    EXPECT_EQ(exportWorkRecord(JournalKind::Cash, empty, true),
              "Cash" + QString(11, u'\t') + "false");

    // Under "Save As Vostan 2" the older journal words.
    const JournalRow deposit =
        row(JournalKind::Cash, "3/2/21", "Deposit", "D1", "101", "", "20.00", "cash");
    EXPECT_TRUE(exportWorkRecord(JournalKind::Cash, deposit, true).startsWith("Receipts\t"));
    const JournalRow receipt =
        row(JournalKind::Retail, "3/2/21", "Sale", "R1", "401", "", "5.00", "Cash");
    EXPECT_TRUE(exportWorkRecord(JournalKind::Retail, receipt, true).startsWith("Receipts\t"));
    EXPECT_TRUE(exportWorkRecord(JournalKind::Retail, receipt, false).startsWith("Cash\t"));
    const JournalRow folio =
        row(JournalKind::Folios, "3/2/21", "Item", "F1", "401", "", "5.00", "Folios", true);
    const QString folioRecord = exportWorkRecord(JournalKind::Folios, folio, false);
    EXPECT_EQ(fieldCount(folioRecord, u'\t'), 11);
    EXPECT_TRUE(exportWorkRecord(JournalKind::Sales, salesRow(), true).startsWith("Sales\t"));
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
    data.journal(JournalKind::Sales).appendRow(salesRow());
    data.journal(JournalKind::Cash)
        .appendRow(row(JournalKind::Cash, "3/15/21", "Later", "998", "610", "1.00", "", "Bank"));
    data.journal(JournalKind::Cash).appendRow(bankRow());
    data.journal(JournalKind::General)
        .appendRow(
            row(JournalKind::General, "3/1/21", "Adjust", "A1", "620", "3.00", "", "Adjusting"));
    data.journal(JournalKind::General)
        .appendRow(row(JournalKind::General, "3/1/21", "Pay", "P1", "701", "3.00", "", "Payroll"));
    ExportSettings s = settingsFor(ExportFormat::Csv);
    QStringList records = exportWorkRecords(data, s);
    ASSERT_EQ(records.size(), 5);
    records.sort();
    const QStringList lines = exportLines(records, s);
    // Grouped by journal word; within a day the reference text orders:
    // "1042" before "998".
    EXPECT_TRUE(lines[0].contains(",Adjusting,"));
    EXPECT_TRUE(lines[1].contains(",1042,"));
    EXPECT_TRUE(lines[2].contains(",998,"));
    EXPECT_TRUE(lines[3].contains(",Payroll,"));
    EXPECT_TRUE(lines[4].contains(",Sales,"));

    s.selection = "Adjusting";
    EXPECT_EQ(exportWorkRecords(data, s).size(), 1);
    s.selection = "Bank";
    s.dateWord = "On";
    s.chosenDate = QDate(2021, 3, 15);
    EXPECT_EQ(exportWorkRecords(data, s).size(), 2);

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
    const QStringList text = payrollExportLines(payroll, s);
    ASSERT_EQ(text.size(), 2);
    EXPECT_EQ(text[0].count(u'\t'), 19);
    EXPECT_TRUE(text[0].startsWith("3/31/24\tO'Brien, Pat\t\t\t1000.00\t"));
    EXPECT_FALSE(text[0].contains("other"));

    s.format = ExportFormat::Sql;
    s.table = "Pay";
    s.spaceAfterComma = false; // the payroll statements always take ", "
    const QString sql = payrollExportLines(payroll, s).first();
    EXPECT_TRUE(sql.startsWith("INSERT INTO Pay VALUES (0, '3/31/24', 'O''Brien, Pat', '', "));
    EXPECT_TRUE(sql.endsWith(", '');"));
    s.format = ExportFormat::Csv;
    s.dateWord = "All";
    EXPECT_EQ(payrollExportLines(payroll, s).size(), 3);
    EXPECT_TRUE(payrollExportLines(payroll, s).first().startsWith("3/31/24,\"O'Brien, Pat\","));
}

TEST(JournalExport, EveryFormatImportsBackToTheSameRows)
{
    // Texts that each format must carry through: a comma, double and single
    // quotes, a grouped amount written as a plain number.
    LedgerData data;
    data.journal(JournalKind::Cash).appendRow(bankRow());
    data.journal(JournalKind::Cash)
        .appendRow(row(JournalKind::Cash, "3/16/21", "Deposit", "D7", "401", "", "1234.50", "Bank",
                       false, "Sales, retail"));
    data.journal(JournalKind::Sales).appendRow(salesRow());
    data.journal(JournalKind::General)
        .appendRow(row(JournalKind::General, "3/17/21", "O'Brien \"the elder\" refund", "G1", "690",
                       "12.00", "", "General", false, "Refunds"));
    data.journal(JournalKind::Purchases)
        .appendRow(row(JournalKind::Purchases, "3/18/21", "Paper-10-2.50", "P1", "510", "25.00", "",
                       "Purchases", false, "Supplies", "", "J-7"));
    data.journal(JournalKind::Retail)
        .appendRow(row(JournalKind::Retail, "3/19/21", "Till", "S1", "401", "", "80.00", "Cash",
                       false, "Sales", "80.00"));

    for (const auto& [format, lineFormat] : {std::pair{ExportFormat::Text, LineFormat::Tab},
                                             std::pair{ExportFormat::Csv, LineFormat::Csv},
                                             std::pair{ExportFormat::Sql, LineFormat::Sql}}) {
        SCOPED_TRACE(static_cast<int>(format));
        ExportSettings settings = settingsFor(format);
        settings.table = "Ledger";
        QStringList records = exportWorkRecords(data, settings);
        records.sort();
        const LineImport imported =
            readJournalLines(exportLines(records, settings).join(u'\n'), lineFormat);
        ASSERT_TRUE(imported.ok()) << imported.error.toStdString();

        int compared = 0;
        for (const ImportedLine& line : imported.lines) {
            const JournalRow back = journalLineRow(line.line, line.journal);
            // The row it came from: same journal, same reference.
            const auto& rows = data.journal(line.journal).rows();
            const auto original = std::find_if(rows.begin(), rows.end(), [&](const JournalRow& r) {
                return r.cell(Col::Ref) == back.cell(Col::Ref);
            });
            ASSERT_NE(original, rows.end()) << line.line.toStdString();
            for (int column : {Col::Date, Col::Description, Col::Ref, Col::Acct, Col::Jnl,
                               Col::Title, Col::JobNumber})
                EXPECT_EQ(back.cell(column), original->cell(column)) << line.line.toStdString();
            for (int column : {Col::Debit, Col::Credit, Col::TaxableSales})
                EXPECT_DOUBLE_EQ(plainValue(back.cell(column)), plainValue(original->cell(column)))
                    << line.line.toStdString();
            EXPECT_EQ(back.mark(), original->mark());
            if (line.journal == JournalKind::Sales) {
                EXPECT_EQ(back.cell(11), original->cell(11));
            }
            ++compared;
        }
        EXPECT_EQ(compared, 6);
    }
}
