// The chart as the ledger's data holds it: one model for every reader,
// parked when its window closes and taken back, in text order, at its next
// use, with or without the window.
#include "books/ChartModel.h"
#include "books/LedgerData.h"
#include "ledger/JournalDrops.h"
#include "support/BooksDoor.h"
#include "support/QtPrinters.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace vostan;

TEST(LedgerChart, EveryReaderSharesTheDatasModelOverItsRows)
{
    LedgerData data;
    data.Chart.AccountChart.rows(test::booksKey()) = {{"102", "Savings", false, {}}};
    ChartModel& chart = data.chart();
    EXPECT_EQ(&chart, &data.chart());
    chart.appendRow(test::booksKey(), {"101", "Cash", false, {}});
    ASSERT_EQ(data.Chart.AccountChart.size(), 2);
    EXPECT_EQ(data.Chart.AccountChart.last().account, "101");
}

TEST(LedgerChart, AParkedChartComesBackInTextOrderAtItsNextUse)
{
    LedgerData data;
    data.Chart.AccountChart.rows(test::booksKey()) = {{"410", "Sales", true, {}},
                                                      {"101", "Cash", false, "1500"}};
    EXPECT_FALSE(data.chartInUse());
    data.chart();
    EXPECT_TRUE(data.chartInUse());
    data.parkChart();
    EXPECT_FALSE(data.chartInUse());
    // The rows stay while the chart is parked: a save finds every account.
    EXPECT_EQ(data.Chart.AccountChart.first().account, "410");
    EXPECT_EQ(data.accountArraySize, 2);

    const QList<ChartRow> taken = data.chart().rows();
    EXPECT_EQ(taken, (QList<ChartRow>{{"101", "Cash", false, "1500"}, {"410", "Sales", true, {}}}));
    EXPECT_EQ(data.accountChart, QStringList{QString()});

    // A save parks only a chart in use.
    data.parkChartInUse();
    EXPECT_EQ(data.accountChart.size(), 3);
    data.parkChartInUse();
    EXPECT_EQ(data.accountChart.size(), 3) << "parked once";
}

TEST(LedgerChart, ANewLedgersValuesKeepTheModelItsViewsShow)
{
    LedgerData data;
    data.Chart.AccountChart.rows(test::booksKey()) = {{"101", "Cash", false, {}}};
    ChartModel& chart = data.chart();
    QSignalSpy reset(&chart, &QAbstractItemModel::modelReset);
    data = LedgerData();
    data.chartReplaced();
    EXPECT_EQ(&data.chart(), &chart);
    EXPECT_EQ(chart.rowCount(), 0);
    EXPECT_EQ(reset.count(), 1);
}

// Mended: an account an imported line brought went into the parked chart's
// rows behind its model, and taking the parked lines back dropped it.
TEST(LedgerChart, AnAccountAddedWhileParkedIsKeptWhenTheChartComesBack)
{
    LedgerData data;
    data.Chart.AccountChart.rows(test::booksKey()) = {{"410", "Sales", true, {}},
                                                      {"101", "Cash", false, {}}};
    data.chart();
    data.parkChart();
    addJournalLine(data, JournalKind::General, "3/9/21\tInterest\t9\t620\t5\t\t\tGeneral\tFees");
    QStringList accounts;
    for (const ChartRow& row : data.chart().rows())
        accounts << row.account;
    EXPECT_EQ(accounts, (QStringList{"101", "410", "620"}));
}
