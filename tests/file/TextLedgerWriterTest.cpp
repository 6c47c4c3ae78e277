// The older text format writer: its lines and sections, and the round trip
// export → conversion → the same books.
#include "file/TextLedgerWriter.h"
#include "file/LedgerFixture.h"
#include "file/LedgerLoad.h"
#include "file/LedgerSave.h"
#include "file/TextLedgerConversion.h"
#include "file/TextLedgerFixture.h"
#include "file/TextLedgerReader.h"
#include "support/BooksDoor.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <functional>

using namespace vostan;
using test::addRow;

namespace {

// Runs the writer without a file and collects each line it hands over, in order. The step counts
// are collected only if the caller passes a list for them.
QStringList linesOf(const LedgerData& data, const QString& windowSettings = QStringLiteral("WS"),
                    QList<qint64>* steps = nullptr)
{
    QStringList lines;
    textLedgerLines(
        data, windowSettings, [&](const QString& line) { lines << line; },
        [&](qint64 count) {
            // The writer gets a step callback in either case; without a list it does nothing.
            if (steps)
                steps->append(count);
        });
    return lines;
}

// Picks out the lines that are exactly a marker, in the order written, so one comparison checks
// both which sections are present and their order. A data line that merely contains such a word is
// not picked.
QStringList markersOf(const QStringList& lines)
{
    static const QStringList markers{
        "ENTITY",           "ENTITYLOGO", "CHART",       "PAYPREFS",        "PAYROLLTAXES",
        "EMPLOYEES",        "PAYROLL",    "PAYEXPACCTS", "PAYROLLACCRUALS", "INVOICEACCOUNTS",
        "PURCHASEACCOUNTS", "WINDOWSET",  "JOBLIST",     "DESCRIPTIONARY",  "QUERIES",
        "UNPAIDS"};
    QStringList found;
    for (const QString& line : lines)
        if (markers.contains(line))
            found << line;
    return found;
}

TEST(TextLedgerWriter, JournalLinesHaveElevenFieldsAndTheFormatsJournalWords)
{
    LedgerData data;
    // The seventh cell does not go out as it is for a bank row: "Bank" here leaves as "Cash", and
    // "cASH" in the next row leaves as "Receipts". Sales and general rows keep their word. The
    // address cells at the end of this row have no field in the line.
    addRow(data, JournalKind::Cash,
           {"1/5/25", "Rent", "1001", "601", "1,200.00", "", "Bank", "Rent", "", "", "memo",
            "12 Main", "Town"},
           true);
    addRow(data, JournalKind::Cash,
           {"1/6/25", "Deposit", "D1", "101", "", "80.00", "cASH", "Bank"});
    addRow(data, JournalKind::Sales,
           {"2/1/25", "Invoice 7", "7", "120", "107.50", "", "Sales", "Receivables", "", "100",
            "J-1", "1/30/25", "4 Elm", "Shelby"});
    addRow(data, JournalKind::General,
           {"2/2/25", "Close", "G1", "690", "50.00", "", "Year End", "Dep"});
    // A date that does not read is written as typed, and the word "Other" of a retail row becomes
    // "Receipts".
    addRow(data, JournalKind::Retail,
           {"bad date", "Sales", "S1", "401", "", "80.00", "Other", "Sales"});
    // Marks the retail row after it was added. Its line must then carry "true" in the seventh
    // field, where unmarked rows have "false".
    data.journal(JournalKind::Retail).setMark(test::booksKey(), 0, true);

    QList<qint64> steps;
    const QStringList lines = linesOf(data, QStringLiteral("WS"), &steps);
    ASSERT_GE(lines.size(), 5);
    // The books keep the typed "1,200.00" in their one form, and the file
    // takes the cell as the books hold it.
    EXPECT_EQ(lines.at(0), "1/5/25\tRent\t1001\t601\t1200.00\t\ttrue\tCash\tRent\t\tmemo");
    EXPECT_EQ(lines.at(1), "1/6/25\tDeposit\tD1\t101\t\t80.00\tfalse\tReceipts\tBank\t\t");
    // The mark takes the seventh field, so the cells from index 6 on move along by one. The cell
    // at index 8 has no field of its own, so "100" from index 9 and "J-1" from index 10 become the
    // tenth and eleventh fields.
    EXPECT_EQ(lines.at(2),
              "2/1/25\tInvoice 7\t7\t120\t107.50\t\tfalse\tSales\tReceivables\t100\tJ-1")
        << "no folio date, street or city";
    EXPECT_EQ(lines.at(3), "2/2/25\tClose\tG1\t690\t50.00\t\tfalse\tYear End\tDep\t\t");
    EXPECT_EQ(lines.at(4), "bad date\tSales\tS1\t401\t\t80.00\ttrue\tReceipts\tSales\t\t");
    EXPECT_EQ(lines.at(5), "ENTITY");
    // Two bank rows, one invoice, one general row, the empty purchases
    // journal's single step, one cash sale: 6 steps before "ENTITY".
    ASSERT_GE(steps.size(), 7);
    // Steps are reported as a running count, so the sixth report carries 6.
    EXPECT_EQ(steps.at(5), 6);
    // The total counts the five rows only. The step of the empty purchases journal is progress,
    // not an item.
    EXPECT_EQ(textLedgerItemTotal(data), 5);
}

TEST(TextLedgerWriter, AnEmptyLedgerHasOnlyItsAlwaysSections)
{
    LedgerData data;
    QList<qint64> steps;
    const QStringList lines = linesOf(data, QStringLiteral("740\t480"), &steps);
    // Sections that are always written keep their place even without content: the business record
    // is an empty line and a logo that is not set is "nil". The reader takes the line after each
    // of these markers as the record, so leaving it out would make the next marker the value.
    EXPECT_EQ(lines, (QStringList{"ENTITY", "", "ENTITYLOGO", "nil", "CHART", "WINDOWSET",
                                  "740\t480", "JOBLIST", "DESCRIPTIONARY", "QUERIES", "UNPAIDS"}));
    // One step per empty journal, then one before each line to "JOBLIST".
    EXPECT_EQ(steps.size(), 5 + 8);
    // The thirteen steps above are five journals and the eight lines from ENTITY to JOBLIST. None
    // of them is an item, so the total stays 0.
    EXPECT_EQ(textLedgerItemTotal(data), 0);
}

TEST(TextLedgerWriter, SectionsFollowTheirConditionsAndOrder)
{
    LedgerData data;
    test::fillLedger(data);
    QStringList lines = linesOf(data);
    EXPECT_EQ(markersOf(lines),
              (QStringList{"ENTITY", "ENTITYLOGO", "CHART", "PAYPREFS", "PAYROLLTAXES", "EMPLOYEES",
                           "PAYROLL", "PAYEXPACCTS", "PAYROLLACCRUALS", "INVOICEACCOUNTS",
                           "PURCHASEACCOUNTS", "WINDOWSET", "JOBLIST", "DESCRIPTIONARY", "QUERIES",
                           "UNPAIDS"}));
    const qsizetype chart = lines.indexOf("CHART");
    // An account is number, title, taxable flag and budget. The flag is a small-letter word and
    // the budget has no padding zeros, as "1200.5" on the next line shows.
    EXPECT_EQ(lines.at(chart + 1), "101\tBank Account\tfalse\t0");
    EXPECT_EQ(lines.at(chart + 2), "401\tSales\ttrue\t1200.5");
    const qsizetype taxes = lines.indexOf("PAYROLLTAXES");
    // The distance between the two markers less one is the number of lines between them, so an
    // element that is empty still needs its own line.
    EXPECT_EQ(lines.indexOf("EMPLOYEES") - taxes - 1, PersonnelStore::kStoredTaxElements)
        << "every stored element of the withholding tables";
    const QString employee = lines.at(lines.indexOf("EMPLOYEES") + 1);
    // As many tabs as columns means one more than is needed to separate them: each employee line
    // ends with a tab, which the next check confirms.
    EXPECT_EQ(employee.count(u'\t'), PersonnelStore::kEmployeeColumns);
    EXPECT_TRUE(employee.endsWith(u'\t'));
    // A pay entry has no closing tab, so its tabs are one fewer than its columns.
    EXPECT_EQ(lines.at(lines.indexOf("PAYROLL") + 1).count(u'\t'), LedgerData::kPayrollColumns - 1);
    EXPECT_EQ(lines.at(lines.indexOf("ENTITYLOGO") + 1), "/home/acme/logo.png");
    // The marker is written with nothing below it, but it cannot be dropped: the reader ends the
    // job list only at DESCRIPTIONARY.
    EXPECT_EQ(lines.indexOf("QUERIES"), lines.indexOf("DESCRIPTIONARY") + 1);
    EXPECT_EQ(lines.last(), "bill two");
    EXPECT_EQ(lines.indexOf("JOBLIST") + 1, lines.indexOf("J-1\tKitchen"));
    EXPECT_FALSE(lines.join(u'\n').contains("Room-1-90")) << "nothing of the folios";

    // Mended: without payroll preferences the employees and pay entries
    // were left out.  The payroll group goes with any payroll the books
    // hold, and only books without any leave it out; unset account records
    // leave no line either.
    data.Personnel.PayPrefs.clear();
    data.InvoiceAccts.clear();
    data.PurchaseAccts.clear();
    const QStringList withPayroll{"ENTITY",          "ENTITYLOGO", "CHART",   "PAYPREFS",
                                  "PAYROLLTAXES",    "EMPLOYEES",  "PAYROLL", "PAYEXPACCTS",
                                  "PAYROLLACCRUALS", "WINDOWSET",  "JOBLIST", "DESCRIPTIONARY",
                                  "QUERIES",         "UNPAIDS"};
    lines = linesOf(data);
    EXPECT_EQ(markersOf(lines), withPayroll);
    // Section 0 is the first tab-separated field, the employee's name. In a pay entry the name is
    // the second field, hence section 1 on the next line.
    EXPECT_EQ(lines.at(lines.indexOf("EMPLOYEES") + 1).section(u'\t', 0, 0), "Pat Doe");
    EXPECT_EQ(lines.at(lines.indexOf("PAYROLL") + 1).section(u'\t', 1, 1), "Pat Doe");
    // Takes away the pay entries and leaves the employees, which alone must keep the whole payroll
    // group, the empty PAYROLL marker included.
    data.PayJnl.rows(test::booksKey()).clear();
    EXPECT_EQ(markersOf(linesOf(data)), withPayroll) << "employees alone";
    // With the employees gone too, no payroll is left, and the markers from PAYPREFS to
    // PAYROLLACCRUALS disappear together.
    data.Personnel.Data.clear();
    EXPECT_EQ(markersOf(linesOf(data)),
              (QStringList{"ENTITY", "ENTITYLOGO", "CHART", "WINDOWSET", "JOBLIST",
                           "DESCRIPTIONARY", "QUERIES", "UNPAIDS"}));
}

// Mended: an import brings employees and pay entries without the payroll
// preferences, and the export then wrote neither.
TEST(TextLedgerWriter, PayrollWithoutPreferencesConvertsBack)
{
    test::TempFolder folder;
    LedgerData books;
    test::fillLedger(books);
    books.Personnel.PayPrefs.clear();
    const QString text = folder.path(QStringLiteral("Ledger"));
    QString error;
    ASSERT_TRUE(writeTextLedgerFile(text, books, books.windowSettings, &error))
        << error.toStdString();
    const ConversionResult converted =
        convertTextLedger(text, folder.path(QStringLiteral("Converted.ldg")));
    ASSERT_TRUE(converted.ok()) << converted.message.toStdString();
    // A note means the reader met something it could not place, so each one counts as a failure
    // even though the conversion itself succeeded.
    for (const TextLedgerNote& note : converted.notes)
        ADD_FAILURE() << "line " << note.line << ": " << note.text.toStdString();
    LedgerData back;
    back.ledger.open(converted.ledgerPath, Database::Mode::ReadOnly);
    loadLedger(back.ledger, back);
    EXPECT_EQ(back.Personnel.Data, books.Personnel.Data);
    EXPECT_EQ(back.PayJnl, books.PayJnl);
    // The file still has a PAYPREFS section, because the payroll group is written as a whole.
    // Converting it must not turn the unset preferences into a record.
    EXPECT_TRUE(back.Personnel.PayPrefs.isEmpty());
    EXPECT_EQ(back.PayExpAccts, books.PayExpAccts);
    EXPECT_EQ(back.PayAccruals, books.PayAccruals);
}

TEST(TextLedgerWriter, NamesWhatTheFormatHasNoPlaceFor)
{
    LedgerData data;
    test::fillLedger(data);
    // The filled books hold something of each kind the format cannot carry. The wording follows
    // the count: "1 queued check" but "2 named sales tax rates".
    EXPECT_EQ(textLedgerLeftOut(data),
              (QStringList{"the folio journal (1 row)", "2 named sales tax rates", "1 queued check",
                           "1 queued paycheck"}));

    struct Case {
        const char* what;
        std::function<void(LedgerData&)> change;
        QStringList leftOut;
    };
    const Case cases[] = {
        {"none of them",
         [](LedgerData& books) {
             books.journal(JournalKind::Folios).clear(test::booksKey());
             books.SalesTaxRates.clear();
             // The first element of both queues is a blank that is not counted, so a list holding
             // just that means an empty queue.
             books.checkList = {QString()};
             books.paycheckList = {QString()};
         },
         {}},
        {"the one rate a converted ledger takes from its invoice accounts",
         [](LedgerData& books) { books.SalesTaxRates = {"Sales Tax-7.5"}; },
         {}},
        {"a rate of another name",
         [](LedgerData& books) { books.SalesTaxRates = {"State-7.5"}; },
         {"1 named sales tax rate"}},
        {"a rate without invoice accounts",
         [](LedgerData& books) {
             // The rate has the name that is accepted in the case above, but without invoice
             // accounts a conversion has nothing to take it from, so it is reported.
             books.InvoiceAccts.clear();
             books.SalesTaxRates = {"Sales Tax-7.5"};
         },
         {"1 named sales tax rate"}},
        {"queues of several",
         [](LedgerData& books) {
             books.SalesTaxRates.clear();
             // Three elements less the leading blank give "2 queued checks"; the four below give
             // "3 queued paychecks".
             books.checkList = {"", "1/5/25;1001;Acme", "1/6/25;1002;Best"};
             books.paycheckList = {"", "a", "b", "c"};
         },
         {"2 queued checks", "3 queued paychecks"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh books for each case, so that no change carries over into the next.
        LedgerData books;
        test::fillLedger(books);
        // Empties the folios and both queues first, so what is reported comes from the tax rates
        // and from the case's own change. The rates are left as filled, which is why each case
        // sets or clears them itself.
        books.journal(JournalKind::Folios).clear(test::booksKey());
        books.checkList = {QString()};
        books.paycheckList = {QString()};
        c.change(books);
        EXPECT_EQ(textLedgerLeftOut(books), c.leftOut);
    }
}

TEST(TextLedgerWriter, TabsAndLineEndsInsideTextsStayOnTheirLine)
{
    LedgerData data;
    addRow(data, JournalKind::General,
           {"2/2/25", "Two\nlines", "G1", "690", "50.00", "", "General", "Tab\there"});
    // The list begins with a blank element, as the queues do. The address of the bill holds a CR,
    // which must not reach the file as it is.
    data.unpaidbills = {"", "1/31/25\tPower Co\t80.00\t610\tUtilities\t\t1 Volt Rd\rSpringfield"};
    const QStringList lines = linesOf(data);
    // Checks every line and not just the journal row, since the texts of the unpaid bill go
    // through the same rule.
    for (const QString& line : lines) {
        EXPECT_FALSE(line.contains(u'\n'));
        EXPECT_FALSE(line.contains(u'\r'));
    }
    // Ten tabs separate eleven fields. The tab typed inside "Tab here" would make it eleven tabs
    // and shift the fields after it.
    EXPECT_EQ(lines.at(0).count(u'\t'), 10);
}

// Mended: the writer and the reader of the older format disagreed (nine of
// the 21 tax-table elements, twelve of the employee fields, none of the
// last six payroll columns, line breaks inside texts splitting lines); an
// exported ledger now converts back into the same books.
TEST(TextLedgerWriter, ExportThenConvertGivesBackTheSameBooks)
{
    test::TempFolder folder;
    LedgerData books;
    test::fillLedger(books);
    books.journal(JournalKind::Folios).clear(test::booksKey()); // the format has no folios
    // This row and the changes that follow put line ends, tabs, thousands separators and a
    // negative amount in parentheses into the books, the content most likely to be split or
    // altered on the way through a text file.
    addRow(books, JournalKind::General,
           {"3/1/25", "Memo\nsecond line", "G2", "601", "1,234.56", "", "Trial Balance",
            "Tab\tin title"});
    addRow(books, JournalKind::Cash,
           {"3/2/25", "Deposit", "D9", "101", "", "(12.50)", "Cash", "Bank"}, true);
    books.Personnel.Data[1][4] = QStringLiteral("123-45-6789");
    books.Personnel.Data[1][2] = QStringLiteral("Town\nCounty");
    books.entityData = QStringLiteral("Acme\t1 Main St\r\nSuite 2\tSpringfield\t\t\t");
    books.unpaidbills = {"",
                         "1/31/25\tPower Co\t80.00\t610\tUtilities\tJ-1\t1 Volt Rd\rSpringfield"};
    books.Chart.AccountChart.rows(test::booksKey())
        .append({"690", "Depreciation", false, "1,000.25"});
    // Gives each empty tax element a value of its own, for example "5", a tab and "500" for
    // element 5. An element that is lost or moved then shows up in the comparison, which blanks
    // would hide.
    for (int k = 0; k < PersonnelStore::kStoredTaxElements; ++k)
        if (books.Personnel.Taxes[k].isEmpty())
            books.Personnel.Taxes[k] = QStringLiteral("%1\t%2").arg(k).arg(k * 100);

    const QString ledger = folder.path(QStringLiteral("Books.ldg"));
    // The books are saved and loaded once before the export, so that both sides of the comparison
    // come out of loadLedger. Otherwise a difference made by saving alone could be taken for one
    // made by the text format.
    saveLedger(books, ledger);
    LedgerData original;
    original.ledger.open(ledger, Database::Mode::ReadWrite);
    loadLedger(original.ledger, original);

    const QString text = folder.path(QStringLiteral("Ledger"));
    QString error;
    ASSERT_TRUE(writeTextLedgerFile(text, original, original.windowSettings, &error))
        << error.toStdString();
    const ConversionResult converted =
        convertTextLedger(text, folder.path(QStringLiteral("Converted.ldg")));
    ASSERT_TRUE(converted.ok()) << converted.message.toStdString();
    for (const TextLedgerNote& note : converted.notes)
        ADD_FAILURE() << "line " << note.line << ": " << note.text.toStdString();

    LedgerData back;
    // Opens the path the conversion reports. Read-only is enough, as these books are only
    // compared.
    back.ledger.open(converted.ledgerPath, Database::Mode::ReadOnly);
    loadLedger(back.ledger, back);

    // The journals the format carries, cell by cell as far as it carries
    // them: everything but the folio date and the address cells.
    for (JournalKind kind : {JournalKind::Cash, JournalKind::Sales, JournalKind::General,
                             JournalKind::Purchases, JournalKind::Retail}) {
        SCOPED_TRACE(journalName(kind).toStdString());
        const auto& want = original.journal(kind).rows();
        const auto& got = back.journal(kind).rows();
        // Stops before the loop if the numbers of rows differ, since the loop indexes both lists
        // by the same i.
        ASSERT_EQ(want.size(), got.size());
        for (size_t i = 0; i < want.size(); ++i) {
            // Index 10 is the last cell a journal line carries; the folio date and the address
            // start at 11.
            for (int column : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10})
                EXPECT_EQ(want[i].cell(column), got[i].cell(column))
                    << "row " << i << " col " << column;
            // The mark is not among the cells compared above. The marked deposit makes sure that a
            // set mark is tested too.
            EXPECT_EQ(want[i].mark(), got[i].mark()) << "row " << i;
        }
    }
    // The folios were emptied before the export, so a row here could only come from a line put
    // into the wrong journal.
    EXPECT_EQ(back.journal(JournalKind::Folios).rowCount(), 0);
    EXPECT_EQ(original.PayJnl, back.PayJnl);
    EXPECT_EQ(original.Chart.AccountChart, back.Chart.AccountChart);
    EXPECT_EQ(original.Personnel.PayPrefs, back.Personnel.PayPrefs);
    // Compares all elements, with the values filled in above, so both their number and their order
    // must survive.
    EXPECT_EQ(original.Personnel.Taxes, back.Personnel.Taxes);
    EXPECT_EQ(original.Personnel.Data, back.Personnel.Data);
    EXPECT_EQ(original.entityData, back.entityData);
    EXPECT_EQ(original.LogoFile, back.LogoFile);
    EXPECT_EQ(original.InvoiceAccts, back.InvoiceAccts);
    EXPECT_EQ(original.PurchaseAccts, back.PurchaseAccts);
    EXPECT_EQ(original.windowSettings, back.windowSettings);
    EXPECT_EQ(original.JobList, back.JobList);
    EXPECT_EQ(original.queryArray, back.queryArray);
    // Includes the leading blank element and the CR in the address, although the written line
    // itself holds no raw CR.
    EXPECT_EQ(original.unpaidbills, back.unpaidbills);
    EXPECT_EQ(original.PayExpAccts, back.PayExpAccts);
    EXPECT_EQ(original.PayAccruals, back.PayAccruals);
}

TEST(TextLedgerWriter, AFailedWriteLeavesNothingBehind)
{
    test::TempFolder folder;
    LedgerData data;
    test::fillLedger(data);
    // The folder "missing" does not exist, so the file cannot be created there. The call must
    // return false and fill in the error.
    const QString path = folder.path(QStringLiteral("missing/Ledger.txt"));
    QString error;
    EXPECT_FALSE(writeTextLedgerFile(path, data, QString(), &error));
    EXPECT_FALSE(error.isEmpty());

    const QString existing = folder.path(QStringLiteral("Ledger.txt"));
    {
        // The inner block closes the file, and so puts its text on disk, before the writer
        // replaces it.
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old text\n");
    }
    ASSERT_TRUE(writeTextLedgerFile(existing, data, QString(), &error));
    // The text starts with the first journal row, so nothing of "old text" stands before it.
    EXPECT_TRUE(test::readFile(existing).startsWith("1/5/25\tAcme Rent")) << "replaced whole";
    // Hidden files are counted as well, so a temporary file left by either write would make this
    // more than 1.
    EXPECT_EQ(QDir(folder.root()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

} // namespace
