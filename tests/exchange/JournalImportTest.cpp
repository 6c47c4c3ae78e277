// Adding a journal line file's rows to the open ledger: the accounts the
// chart lacks and the remembered descriptions of the bank rows.
#include "exchange/JournalImport.h"

#include "books/ChartModel.h"
#include "books/LedgerData.h"
#include "support/BooksDoor.h"

#include <gtest/gtest.h>

using namespace vostan;

namespace {

LineImport linesOf(const QByteArray& text)
{
    LineImport read = readJournalLines(text, LineFormat::Tab);
    EXPECT_TRUE(read.ok()) << read.error.toStdString();
    return read;
}

QStringList accountsAndTitles(LedgerData& data)
{
    QStringList out;
    for (const ChartRow& row : data.chart().rows())
        out << row.account + "/" + row.title;
    return out;
}

} // namespace

// A bank row's description is remembered with its account: the element of
// the same description (ignoring case, a description cut at its hyphen for
// an account above class 3) takes the later pair, another is appended; the
// other journals' rows are not remembered.
TEST(JournalImport, BankDescriptionsAreRememberedOnceEachWithTheirLatestAccount)
{
    LedgerData data;
    data.descriptionArray = {"", "rent\t600", "Acme\t101"};
    appendJournalImport(data,
                        linesOf("1/5/25\tRent-May\t1\t601\t5.00\t\tfalse\tBank\tRent\n"
                                "1/5/25\tACME\t2\t101\t5.00\t\tfalse\tBank\tBank\n"
                                "1/6/25\tÉcole\t3\t103\t5.00\t\tfalse\tBank\tSchool\n"
                                "1/6/25\tÉCOLE\t4\t104\t5.00\t\tfalse\tBank\tSchool\n"
                                "1/6/25\tÉcole\t8\t103\t5.00\t\tfalse\tBank\tSchool\n"
                                "1/7/25\tFuel-1\t5\t102\t5.00\t\tfalse\tBank\tFuel\n"
                                "1/7/25\t\xF0\x90\x90\x80 Co\t6\t105\t5.00\t\tfalse\tBank\tX\n"
                                "1/8/25\t\xF0\x90\x90\xA8 co\t7\t106\t5.00\t\tfalse\tBank\tX\n"
                                "1/8/25\tLunch\tG1\t690\t5.00\t\t\tGeneral\tMeals\n"));
    EXPECT_EQ(data.descriptionArray,
              (QStringList{"", "Rent\t601", "ACME\t101", "École\t103", "Fuel-1\t102",
                           QString::fromUtf8("\xF0\x90\x90\xA8 co\t106")}));
}

// Each account the chart lacks joins it once, with the title of its first
// row, in the order the rows bring them; an account the chart holds in
// another case is not added again.
TEST(JournalImport, AccountsTheChartLacksJoinItOnceInTheirOrder)
{
    LedgerData data;
    data.Chart.AccountChart.rows(test::booksKey()) = {{"101", "Bank Account", false, "0"},
                                                      {"a12", "Petty cash", false, "0"}};
    data.chartReplaced();
    appendJournalImport(data, linesOf("1/5/25\tRent\t1\t601\t5.00\t\tfalse\tBank\tRent\n"
                                      "1/5/25\tRent\t2\t601\t5.00\t\tfalse\tBank\tRent again\n"
                                      "1/5/25\tCash\t3\tA12\t5.00\t\tfalse\tBank\tPetty\n"
                                      "1/5/25\tTax\t4\tX9\t5.00\t\tfalse\tBank\tTax\n"
                                      "1/5/25\tTax\t5\tx9\t5.00\t\tfalse\tBank\tTax 2\n"
                                      "1/8/25\tLunch\tG1\t690\t5.00\t\t\tGeneral\tMeals\n"));
    EXPECT_EQ(accountsAndTitles(data), (QStringList{"101/Bank Account", "a12/Petty cash",
                                                    "601/Rent", "X9/Tax", "690/Meals"}));
    EXPECT_EQ(data.journal(JournalKind::Cash).rowCount(), 5);
    EXPECT_EQ(data.journal(JournalKind::General).rowCount(), 1);
}
