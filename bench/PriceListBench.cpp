// The price list at the size of a busy shop: a price list of 100,000
// products and 1,000,000 journal rows.  Measured: loading the Price List
// window from the file (with and without changes waiting for the save),
// applying those changes in a save, the rebuild from the journals, the
// price summary and the inventory volume report.
#include "books/JournalModel.h"
#include "books/LedgerData.h"
#include "core/Dates.h"
#include "sales/PriceList.h"
#include "sales/PriceListRows.h"
#include "sales/PriceListUpdate.h"
#include "sales/PriceSummaryStats.h"
#include "sales/PriceSummaryTally.h"
#include "support/BooksDoor.h"

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vostan;

namespace {

constexpr int kProducts = 100000;

// `count` rows, every fourth the party line of its entry, the others item
// lines over `products` products, the same for every run.
void fill(JournalModel& journal, int count, bool purchases, int products)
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
        const QString item = QStringLiteral("Product %1-%2-%3.00")
                                 .arg(static_cast<qint64>(i) * 7919 % products)
                                 .arg(1 + i % 5)
                                 .arg(2 + i % 3);
        rows.push_back(JournalRow({date, item, reference, purchases ? "501" : "401",
                                   purchases ? "12.00" : "", purchases ? "" : "12.00", word}));
    }
    journal.resetRows(test::booksKey(), std::move(rows));
}

// 1,000,000 journal rows: half invoices, half purchases.
struct Journals {
    JournalModel sales{JournalKind::Sales};
    JournalModel retail{JournalKind::Retail};
    JournalModel folios{JournalKind::Folios};
    JournalModel purchases{JournalKind::Purchases};
    explicit Journals(int count)
    {
        fill(sales, count / 2, false, kProducts);
        fill(purchases, count / 2, true, kProducts);
    }
};

const Journals& million()
{
    static const Journals journals(1000000);
    return journals;
}

// A ledger file whose price list holds 100,000 products.
struct PriceFile {
    QTemporaryDir folder;
    Database db;
    PriceFile()
    {
        db.open(QDir(folder.path()).filePath(QStringLiteral("bench.ldg")));
        db.exec(QStringLiteral("create table PriceList (Description varchar,Price varchar,Cost "
                               "varchar,Sold varchar,Pchs varchar,IncAcct varchar,PurchAcct "
                               "varchar)"));
        PendingPrices products;
        QList<QStringList> rows;
        for (int i = 0; i < kProducts; ++i)
            rows.append({QStringLiteral("Product %1").arg(i),
                         QStringLiteral("%1.00").arg(2 + i % 3), QString(),
                         QStringLiteral("%1.0").arg(i % 50), QString(), QStringLiteral("401"),
                         QString()});
        products.insertRows(rows);
        Transaction transaction(db);
        applyPendingPrices(products, db);
        transaction.commit();
    }
};

// `count` postings' worth of item rows waiting for the save.
PendingPrices pendingPostings(int count)
{
    PendingPrices pending;
    for (int i = 0; i < count; ++i)
        pending.aProduct(
            QStringLiteral("Product %1-2-%2.00").arg(i * 37 % kProducts).arg(2 + i % 3),
            QStringLiteral("401"), QStringLiteral("Sales"));
    return pending;
}

// Ledger > Prices: the list read from the file with the waiting changes
// made and taken back, and shown in the Price List window.
void BM_PriceListWindowLoad(benchmark::State& state)
{
    PriceFile file;
    const PendingPrices pending = pendingPostings(static_cast<int>(state.range(0)));
    PriceList& window = PriceList::instance();
    for (auto _ : state) {
        const std::optional<QList<QStringList>> rows = readPriceList(file.db, pending);
        window.setRows(*rows);
    }
    state.SetItemsProcessed(state.iterations() * kProducts);
}
BENCHMARK(BM_PriceListWindowLoad)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond);

// A key typed in the type-ahead field of a window of 100,000 products.
void BM_PriceListTypeAhead(benchmark::State& state)
{
    PriceFile file;
    PriceList& window = PriceList::instance();
    window.setRows(*readPriceList(file.db));
    for (auto _ : state) {
        window.EditField1()->setText(QStringLiteral("Product 9999"));
        window.EditField1()->setText(QStringLiteral("Product 5"));
    }
}
BENCHMARK(BM_PriceListTypeAhead)->Unit(benchmark::kMillisecond);

// A save that carries 1,000 postings' price changes into the file.
void BM_PriceListSaveChanges(benchmark::State& state)
{
    PriceFile file;
    const PendingPrices pending = pendingPostings(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Transaction transaction(file.db);
        applyPendingPrices(pending, file.db);
        // Taken back, so that every run starts from the same file.
    }
}
BENCHMARK(BM_PriceListSaveChanges)->Arg(1000)->Unit(benchmark::kMillisecond);

// The rebuild from 1,000,000 journal rows, written in one save.
void BM_PriceListRebuild(benchmark::State& state)
{
    const Journals& journals = million();
    PriceFile file;
    for (auto _ : state) {
        PendingPrices pending;
        rebuildPriceList(pending, journals.sales, journals.purchases, journals.retail,
                         journals.folios);
        Transaction transaction(file.db);
        applyPendingPrices(pending, file.db);
    }
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_PriceListRebuild)->Iterations(1)->Unit(benchmark::kMillisecond);

// The price summary by product (0) or by account (1) over 1,000,000 rows,
// as the Price Summary window runs it: its lines and its sorted tallies.
void BM_PriceSummary(benchmark::State& state)
{
    const Journals& journals = million();
    LedgerData data;
    data.journal(JournalKind::Sales).resetRows(test::booksKey(), journals.sales.rows());
    data.journal(JournalKind::Purchases).resetRows(test::booksKey(), journals.purchases.rows());
    for (auto _ : state) {
        const ProductTallies tallies =
            tallyJournals(data, ReportPeriod::from(QStringLiteral("All"), false, 2024));
        benchmark::DoNotOptimize(summaryLines(tallies, state.range(0) != 0));
        benchmark::DoNotOptimize(tallies.sortedProductList());
    }
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_PriceSummary)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The inventory volume by customer or vendor over 1,000,000 rows.
void BM_InventoryVolume(benchmark::State& state)
{
    const Journals& journals = million();
    const ReportPeriod period = ReportPeriod::from(QStringLiteral("All"), false, 2025);
    const QString invoiceAccts = QStringLiteral("102\t110");
    const QString purchaseAccts = QStringLiteral("130\t201");
    for (auto _ : state) {
        const PartyLookup party(journals.sales, journals.retail, journals.purchases, invoiceAccts,
                                purchaseAccts);
        benchmark::DoNotOptimize(
            inventoryVolumeRows(journals.sales, journals.retail, journals.purchases, period,
                                [&](const QString& reference, PartyLookup::Stage stage) {
                                    return party(reference, stage);
                                }));
    }
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_InventoryVolume)->Unit(benchmark::kMillisecond);

} // namespace
