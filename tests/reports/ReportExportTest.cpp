/*
 * Checks how report rows leave the program, as clipboard text, as export lines and as a text file
 * with a suggested name, and how they are totalled, coloured and sized in the lists. Copying works
 * in two steps: the amount columns are chosen by report name or kind, and just those cells go
 * through a number format, while the rest pass as text. Exporting skips that conversion and keeps
 * cells as displayed. Most tests are tables of input and expected output, with the input printed
 * on a mismatch.
 */
#include "reports/ReportExport.h"
#include "core/TextFiles.h"
#include "reports/ReportRows.h"
#include "support/QtPrinters.h"
#include "support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace vostan {
namespace {

// The currency symbol includes its trailing space, matching the start of cells such as "$
// 1,234.56".
const QString kDollar = QStringLiteral("$ ");

struct CopyCase {
    const char* cell;
    const char* copied;
};

TEST(ReportExportTest, StatementFiguresCopyAsPlainNumbersWithTwoDecimals)
{
    // Parentheses become a minus sign and a percentage is divided by 100 before rounding, so
    // "45.20%" is 0.452 and copies as "0.45". Text that is not a figure, dates included, passes
    // unchanged. A plain "0.00" stays, but a zero with the symbol or in parentheses copies as one
    // space, as an empty cell does.
    const std::vector<CopyCase> cases{
        {"1,234.56", "1234.56"},
        {"(1,234.56)", "-1234.56"},
        {"$ 1,234.56", "1234.56"},
        {"45.20%", "0.45"},
        {"(8.00%)", "-0.08"},
        {"3/31/2022", "3/31/2022"},
        {"Cash Account", "Cash Account"},
        {"0.00", "0.00"},
        {"$ 0.00", " "},
        {"", " "},
        {"(0.00)", " "},
        {"12", "12.00"},
    };
    for (const CopyCase& c : cases)
        EXPECT_EQ(statementFixedFormat(QString::fromUtf8(c.cell), kDollar),
                  QString::fromUtf8(c.copied))
            << c.cell;
}

TEST(ReportExportTest, ReportFiguresCopyInTheirPlainForm)
{
    // Unlike the statement format, this one drops trailing zeros: "(12.50)" gives "-12.5" and
    // "1,234.00" gives "1234". It also reads the leading number of mixed text, so "101-1" turns
    // into "101"; account cells must therefore be kept away from it.
    const std::vector<CopyCase> cases{
        {"(12.50)", "-12.5"}, {"15%", "0.15"},           {"1,234.00", "1234"}, {"0.00", "0.00"},
        {"(0.00)", " "},      {"$ 1,234.56", "1234.56"}, {"$ 0.00", " "},      {"", " "},
        {"Rent", "Rent"},     {"101-1", "101"},          {"$ (12.00)", " "},
    };
    for (const CopyCase& c : cases)
        EXPECT_EQ(reportFixedFormat(QString::fromUtf8(c.cell), kDollar),
                  QString::fromUtf8(c.copied))
            << c.cell;
}

TEST(ReportExportTest, LeadingNumberReadsTheLocaleGrouping)
{
    // Reading stops at the first character that cannot continue the number: "101-1" ends before
    // the hyphen, and "45.20%" gives 45.2 without dividing by 100. Text with no leading number, or
    // no text, gives 0.
    EXPECT_DOUBLE_EQ(leadingLocaleValue(u"1,234.56"), 1234.56);
    EXPECT_DOUBLE_EQ(leadingLocaleValue(u"101-1"), 101);
    EXPECT_DOUBLE_EQ(leadingLocaleValue(u"45.20%"), 45.2);
    EXPECT_DOUBLE_EQ(leadingLocaleValue(u"-7.5 units"), -7.5);
    EXPECT_DOUBLE_EQ(leadingLocaleValue(u"Cash"), 0);
    EXPECT_DOUBLE_EQ(leadingLocaleValue(u""), 0);
}

TEST(ReportExportTest, StatementCopyJoinsCellsByTabAndRowsByCarriageReturn)
{
    const ReportRows rows{
        {"101", "Cash Account", "1,000.00", "", "$ 1,000.00"},
        {"", "", "", "", ""},
        {"", "Outstanding Deposits", "", "", ""},
    };
    // Empty cells copy as one space in text columns as well as in amount columns, and no carriage
    // return follows the last row.
    EXPECT_EQ(statementCopyText(rows, statementAmountColumns("Trial Balance"), kDollar),
              "101\tCash Account\t1000.00\t \t1000.00\r"
              " \t \t \t \t \r"
              " \tOutstanding Deposits\t \t \t ");
    // With no rows the copy is an empty string, without a stray separator.
    EXPECT_EQ(statementCopyText({}, {2, 3, 4}, kDollar), "");
}

// Mended: account numbers, dates and references of a statement are copied as
// they stand; only the figure columns become plain numbers.
TEST(ReportExportTest, StatementCopyLeavesAccountsAndReferencesAsTheyStand)
{
    // The account "101" would become "101.00" if its column were converted; being outside the
    // amount columns, it stays as it is.
    const ReportRows trial{{"101", "Cash Account", "(50.00)", "", "1,250.00"}};
    EXPECT_EQ(statementCopyText(trial, statementAmountColumns("Trial Balance"), kDollar),
              "101\tCash Account\t-50.00\t \t1250.00");

    // The third cell holds a check reference here but a debit in a trial balance, so the amount
    // columns must come from the report's name. Converted, "1042" would read "1042.00".
    const ReportRows bank{{"3/31/2022", "Rent", "1042", "500.00", ""}};
    EXPECT_EQ(statementCopyText(bank, statementAmountColumns("Bank Reconcilement"), kDollar),
              "3/31/2022\tRent\t1042\t500.00\t ");
    // A name in lower case still finds its columns.
    EXPECT_EQ(statementAmountColumns("sales tax report"), (QList<int>{3, 4}));
    EXPECT_EQ(statementAmountColumns("Income Statement"), (QList<int>{2, 3, 4}));
}

// Mended: the transaction report copies its account and reference cells as
// they stand ("101-1" is no longer copied as 101).
TEST(ReportExportTest, ReportCopyConvertsOnlyTheFigureColumnsOfItsReport)
{
    // Ten cells go in but nine come out: the final "x" is not copied.
    const ReportRows rows{
        {"1/5/25", "Rent", "1042", "601-1", "1,500.00", "", "Bank", "Rent Expense", "J7", "x"},
        {"", "Totals for 601-1", "", "", "$ 1,500.00", "", "", "", "", ""},
    };
    // An empty first cell stays empty, while later empty cells become a space, so the totals row
    // starts directly with a tab.
    EXPECT_EQ(reportCopyText(rows, reportAmountColumns(ReportKind::Query), kDollar),
              "1/5/25\tRent\t1042\t601-1\t1500\t \tBank\tRent Expense\tJ7\r"
              "\tTotals for 601-1\t \t \t1500\t \t \t \t ");

    // A short row is padded to nine cells, hence eight tabs from a row of two.
    const ReportRows oneRow{{"1/5/25", "Rent"}};
    EXPECT_EQ(reportCopyText(oneRow, {4, 5}, kDollar).count(u'\t'), 8);
    EXPECT_FALSE(reportCopyText(oneRow, {4, 5}, kDollar).contains(u'\r'));

    // The running balance in the seventh cell is converted too, from "1,250.00" to "1250", and two
    // padding cells follow it.
    const ReportRows customer{{"1/5/25", "Sales", "1001", "", "250.00", "", "1,250.00"}};
    EXPECT_EQ(reportCopyText(customer, reportAmountColumns(ReportKind::Receivables), kDollar),
              "1/5/25\tSales\t1001\t \t250\t \t1250\t \t ");
    // Column numbers count from 0. The inventory report converts four neighbouring columns,
    // whereas job detail skips column 6.
    EXPECT_EQ(reportAmountColumns(ReportKind::InventoryVolume), (QList<int>{3, 4, 5, 6}));
    EXPECT_EQ(reportAmountColumns(ReportKind::JobDetail), (QList<int>{4, 5, 7}));
}

TEST(ReportExportTest, ExportLinesKeepCellsAsShown)
{
    // The text in the ninth cell of the second row lies past the eight exported columns and must
    // not appear.
    const ReportRows rows{
        {"1/5/25", "Rent", "1042", "601", "$ 1,234.56", "(1,234.56)", "Bank", "Rent", "J7", "x"},
        {"", "", "", "", "", "", "", "", "memo only", ""},
    };
    const QStringList lines = exportLines(rows, 8);
    // A wrong count ends the test here, before the indexing below could run past the list.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "1/5/25\tRent\t1042\t601\t$ 1,234.56\t(1,234.56)\tBank\tRent");
    // Empty cells are exported empty, not as the space used when copying, so eight of them leave
    // just seven tabs.
    EXPECT_EQ(lines[1], "\t\t\t\t\t\t\t");
    EXPECT_EQ(exportLines({{"", "", "", "", ""}}, 5), QStringList{"\t\t\t\t"});
}

TEST(ReportExportTest, SuggestedNameLeavesOutSeparatorsAndReservedCharacters)
{
    // Mended fault: a query's match text became the suggested file name as
    // it stood, so "../Rent" or "A/P" pointed the save dialog at another
    // folder and "Job: 7?" named a file some systems cannot write.
    const struct {
        const char* text;
        const char* name;
    } cases[] = {
        {"Rent", "Rent"},
        {"../Rent", "..Rent"},
        {"A/P \\ Smith", "AP  Smith"},
        {"Job: 7? <a|b> \"x\" *", "Job 7 ab x "},
        {"Tab\there", "Tabhere"},
        {"Café-12.50", "Café-12.50"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(exportFileName(QString::fromUtf8(c.text)), QString::fromUtf8(c.name)) << c.text;
}

TEST(ReportExportTest, TextLinesEndWithLineFeedsAndNoLinesMakeAnEmptyFile)
{
    test::TempFolder folder;
    const QString path = folder.path("out.txt");
    ASSERT_TRUE(writeTextLines(path, {"a\tb", "Café"}));
    QFile file(path);
    // Opened without text mode so that the bytes are compared as stored: a line feed after the
    // last line too, and "é" as the two UTF-8 bytes c3 a9.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("a\tb\nCaf\xc3\xa9\n"));
    file.close();

    // Writing no lines to the same path must replace the earlier content, leaving a size of 0.
    ASSERT_TRUE(writeTextLines(path, {}));
    EXPECT_EQ(QFile(path).size(), 0);

    QString error;
    // The folder "missing" does not exist and is not created by the writer, so the call returns
    // false and fills in the error text.
    EXPECT_FALSE(writeTextLines(folder.path("missing/out.txt"), {"x"}, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(ReportExportTest, CashAndJobTotalsReadTheDebitAndCreditColumns)
{
    struct Case {
        ReportRows rows;
        const char* cash;
        const char* job;
    };
    // The fifth cell is the debit and the sixth the credit: 100.00 - 40.00 gives a cash total of
    // 60.00, and the job total is the same sum with its sign turned. A row with both amounts
    // counts its debit alone, so 100.00 and 70.00 give 100.00.
    const std::vector<Case> cases{
        {{{"", "", "", "", "100.00", ""}, {"", "", "", "", "", "40.00"}}, "$ 60.00", "$ (60.00)"},
        {{{"", "", "", "", "100.00", "70.00"}}, "$ 100.00", "$ (100.00)"},
        {{{"", "", "", "", "", ""}}, "$ 0.00", "$ 0.00"},
        // A totals line's currency symbol reads as 0 and changes nothing.
        {{{"", "", "", "", "1234.5", ""}, {"", "Totals for 601", "", "", "$ 1,234.50", ""}},
         "$ 1,234.50",
         "$ (1,234.50)"},
        {{}, "$ 0.00", "$ 0.00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cashTotalText(c.rows, kDollar), c.cash);
        EXPECT_EQ(jobTotalText(c.rows, kDollar), c.job);
    }
}

TEST(ReportExportTest, RowColoursStripeAndMarkTotalLines)
{
    // The arguments are row index, row count and description. Even rows are striped and odd ones
    // white, unless the description marks a totals line in whatever case; "Total Checks" and
    // "Balance Forward:" do not count as such.
    EXPECT_EQ(reportRowColor(0, 5, "Rent"), kStripeColor);
    EXPECT_EQ(reportRowColor(1, 5, "Rent"), QColor(255, 255, 255));
    EXPECT_EQ(reportRowColor(2, 5, "TOTALS FOR 601"), kTotalColor);
    EXPECT_EQ(reportRowColor(3, 5, "Total Debits & Credits:"), kTotalColor);
    EXPECT_EQ(reportRowColor(4, 5, "totals:"), kTotalColor);
    EXPECT_EQ(reportRowColor(0, 5, "Total Checks"), kStripeColor);
    EXPECT_EQ(reportRowColor(1, 5, "Balance Forward:"), QColor(255, 255, 255));
    // Past the last row the stripes go on and nothing is green.
    EXPECT_EQ(reportRowColor(6, 5, "Totals:"), kStripeColor);
}

TEST(ReportExportTest, TextSizesOfTheListsFollowTheWindowSettings)
{
    struct Case {
        const char* settings;
        int defaultSize;
        int size;
        int rowHeight;
    };
    // The size is the fourth tab-separated field, its fraction dropped, so "12.7" gives 12. Row
    // heights fit one and a half times the size with halves rounded up: 11 gives 16.5, so 17.
    // Empty settings give the default size and a row height of 0.
    const std::vector<Case> cases{
        {"", 13, 13, 0},
        {"a\tb\tc\t12", 13, 12, 18},
        {"a\tb\tc\t12.7", 13, 12, 18},
        {"a\tb\tc\t11", 13, 11, 17},
        {"a\tb\tc\t13", 11, 13, 20},
        {"", 11, 11, 0},
    };
    for (const Case& c : cases) {
        const ListTextSize size = openingTextSize(c.settings, c.defaultSize);
        EXPECT_EQ(size.size, c.size) << c.settings;
        EXPECT_EQ(size.rowHeight, c.rowHeight) << c.settings;
    }
    // Here the half is dropped instead: 13 gives 19.5, so 19, where the opening height for the
    // same size is 20.
    EXPECT_EQ(arrowRowHeight(9), 13);
    EXPECT_EQ(arrowRowHeight(13), 19);
}

TEST(ReportExportTest, ReportKindComesFromTheTitleIgnoringCase)
{
    EXPECT_EQ(reportKindFromTitle("accounts PAYABLE"), ReportKind::Payables);
    EXPECT_EQ(reportKindFromTitle("Accounts Receivable"), ReportKind::Receivables);
    EXPECT_EQ(reportKindFromTitle("Inventory Volume Detail"), ReportKind::InventoryVolume);
    EXPECT_EQ(reportKindFromTitle("Job Detail"), ReportKind::JobDetail);
    EXPECT_EQ(reportKindFromTitle("Account Detail"), ReportKind::AccountDetail);
    EXPECT_EQ(reportKindFromTitle("Query"), ReportKind::Query);
    // A title that matches none of the known reports falls back to Query; containing a familiar
    // word is not enough.
    EXPECT_EQ(reportKindFromTitle("Receivables.txt"), ReportKind::Query);
}

} // namespace
} // namespace vostan
