// The price list's passes over every journal row: the rebuild of table
// PriceList and the inventory volume report, over
// invoice and purchase journals of item lines.
#include "core/Dates.h"
#include "ledger/JournalModel.h"
#include "sales/PriceListRows.h"
#include "sales/PriceSummaryStats.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vostan;

namespace {

// `count` item lines and their party lines, over 500 products and 200
// customers, the same for every run.
void fill(JournalModel& journal, int count, bool purchases)
{
    std::vector<JournalRow> rows;
    rows.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const QString date = shortDate(QDate(2024, 1, 1).addDays(i % 700));
        const QString reference = QString::number(1000 + i / 4);
        const QString word = journal.name();
        if (i % 4 == 3) {
            rows.push_back(JournalRow({date, QStringLiteral("Party %1").arg(i / 4 % 200), reference,
                                       purchases ? "201" : "110", "", "", word}));
            continue;
        }
        const QString item =
            QStringLiteral("Product %1-%2-%3.00").arg(i * 7 % 500).arg(1 + i % 5).arg(2 + i % 30);
        rows.push_back(JournalRow({date, item, reference, purchases ? "501" : "401",
                                   purchases ? "12.00" : "", purchases ? "" : "12.00", word}));
    }
    journal.resetRows(std::move(rows));
}

struct Journals {
    JournalModel sales{JournalKind::Sales};
    JournalModel retail{JournalKind::Retail};
    JournalModel folios{JournalKind::Folios};
    JournalModel purchases{JournalKind::Purchases};
    explicit Journals(int count)
    {
        fill(sales, count, false);
        fill(purchases, count, true);
    }
};

void BM_PriceListRebuild(benchmark::State& state)
{
    Journals journals(static_cast<int>(state.range(0)));
    QTemporaryDir folder;
    Database db;
    db.open(QDir(folder.path()).filePath(QStringLiteral("bench.ldg")));
    db.exec(QStringLiteral("create table PriceList (Description varchar,Price varchar,Cost "
                           "varchar,Sold varchar,Pchs varchar,IncAcct varchar,PurchAcct varchar)"));
    for (auto _ : state)
        rebuildPriceList(db, journals.sales, journals.purchases, journals.retail, journals.folios);
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_PriceListRebuild)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_InventoryVolume(benchmark::State& state)
{
    Journals journals(static_cast<int>(state.range(0)));
    const ReportPeriod period = ReportPeriod::from(QStringLiteral("All"), false, QDate(2025, 6, 1));
    const QString invoiceAccts = QStringLiteral("102\t110");
    const QString purchaseAccts = QStringLiteral("130\t201");
    for (auto _ : state) {
        const PartyLookup party(journals.sales, journals.retail, journals.purchases, invoiceAccts,
                                purchaseAccts);
        benchmark::DoNotOptimize(
            inventoryVolumeRows(journals.sales, journals.retail, journals.purchases, period,
                                [&](const QString& reference) { return party(reference); }));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_InventoryVolume)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

} // namespace
