/*
 * Turns waiting price list changes into SQL on the price list table. applyPendingPrices checks
 * that the table can take them, then replays them in order through one PriceListUpdater, whose
 * change method finds a product by name and unit price and adjusts its quantity or inserts it.
 * Sales and purchases share that path and differ in the columns their statements name. Statements
 * are prepared on first use and kept by the updater, so each must be reset before its next use.
 */
#include "sales/PriceListUpdate.h"

#include "core/Journal.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "file/LedgerSchema.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace vostan {

namespace {

// The values index both kColumns and m_statements, so the three must keep the same order.
enum Side { Sold = 0, Bought = 1 };

struct Columns {
    const char* price;
    const char* quantity;
    const char* account;
};
constexpr Columns kColumns[] = {{"Price", "Sold", "IncAcct"}, {"Cost", "Pchs", "PurchAcct"}};

std::optional<Side> sideOf(const QString& journalWord)
{
    const std::optional<PriceListSide> side = priceListSide(journalWord);
    if (!side)
        return std::nullopt;
    return *side == PriceListSide::Bought ? Bought : Sold;
}

} // namespace

// The statements of one side. Column and table names are put into the SQL text because SQLite
// binds values, not identifiers. The order by rowid makes the lowest rowid win when several rows
// match.
struct PriceListUpdater::Statements {
    Statements(Database& db, const Columns& c)
        : find(db, QStringLiteral("select rowid, %1, %2 from %3 where Description = ?1 "
                                  "order by rowid")
                       .arg(QLatin1String(c.price), QLatin1String(c.quantity),
                            LedgerTable::kPriceList)),
          update(db, QStringLiteral("update %1 set %2 = ?1 where rowid = ?2")
                         .arg(LedgerTable::kPriceList, QLatin1String(c.quantity))),
          insert(db, QStringLiteral("insert into %1 (Description, %2, %3, %4) values "
                                    "(?1, ?2, ?3, ?4)")
                         .arg(LedgerTable::kPriceList, QLatin1String(c.price),
                              QLatin1String(c.quantity), QLatin1String(c.account)))
    {
    }
    Statement find;
    Statement update;
    Statement insert;
};

PriceListUpdater::PriceListUpdater(Database& db) : m_db(db) {}

// Defined here, where Statements is complete, because the unique_ptr members need the full type to
// delete it.
PriceListUpdater::~PriceListUpdater() = default;

void PriceListUpdater::aProduct(const QString& description, const QString& account,
                                const QString& journalWord)
{
    change(description, account, journalWord, 1.0);
}

// The empty account is never stored, since a removal returns before the insert in change.
void PriceListUpdater::deleteProduct(const QString& description, const QString& journalWord)
{
    change(description, QString(), journalWord, -1.0);
}

// Adding and removing share this search, with sign as 1 or -1. With 3 on the list, removing a row
// of 5 stores 3 - 5 = -2.
void PriceListUpdater::change(const QString& description, const QString& account,
                              const QString& journalWord, double sign)
{
    ItemDescription item;
    // Besides testing the description, this call fills item, which the rest of the method relies
    // on.
    if (!isPricedItemRow(description, item))
        return;
    const std::optional<Side> side = sideOf(journalWord);
    if (!side)
        return;
    // A ledger never saved has no file to hold its price list yet.
    if (!m_db.isOpen())
        return;
    Statements* statements = statementsFor(*side);
    // Without a PriceList table the row is simply not counted.
    if (!statements)
        return;

    Statement& find = statements->find;
    find.bindText(1, item.item);
    while (find.next()) {
        // The query selects by name alone; the price is compared here as text, not as a number, so
        // the search goes on past rows of the same name at other prices.
        if (!sameText(find.text(1), item.price))
            continue;
        const qint64 rowid = find.integer(0);
        const double quantity = readAmount(find.text(2)) + sign * readAmount(item.quantity);
        // The rowid and the old quantity are taken before this reset, which ends the row being
        // read. It also closes the select before the same table is updated.
        find.reset();
        statements->update.bindText(1, formatMask(quantity, kPriceListQuantityMask));
        statements->update.bindInt(2, rowid);
        statements->update.run();
        statements->update.reset();
        return;
    }
    // Reached when no row matched; SQLite refuses new bindings on a statement that has been
    // stepped and not reset.
    find.reset();
    // Taking away an item nobody has counted leaves the list as it is.
    if (sign < 0)
        return;
    Statement& insert = statements->insert;
    insert.bindText(1, item.item);
    insert.bindText(2, item.price);
    insert.bindText(3, formatMask(readAmount(item.quantity), kPriceListQuantityMask));
    // Lands in IncAcct or PurchAcct, depending on the side the statement was prepared for.
    insert.bindText(4, account);
    insert.run();
    insert.reset();
}

// Returns null when preparing fails. The slot then stays empty, so the next call tries again.
PriceListUpdater::Statements* PriceListUpdater::statementsFor(int side)
{
    std::unique_ptr<Statements>& statements = m_statements[static_cast<size_t>(side)];
    if (!statements) {
        try {
            statements = std::make_unique<Statements>(m_db, kColumns[side]);
        } catch (const DbError&) {
            return nullptr;
        }
    }
    return statements.get();
}

// Inserts without looking for an existing product, so the caller must have merged equal rows
// already. The four cells must stand in the order of the insert's parameters: description, price,
// quantity, account.
void PriceListUpdater::insertCounted(bool bought, const std::array<QByteArrayView, 4>& product)
{
    if (!m_db.isOpen())
        return;
    Statements* statements = statementsFor(bought ? Bought : Sold);
    if (!statements)
        return;
    Statement& insert = statements->insert;
    for (int column = 0; column < 4; ++column)
        insert.bindUtf8(column + 1, product[static_cast<size_t>(column)]);
    insert.run();
    insert.reset();
}

void PriceListUpdater::insertRow(const QStringList& row)
{
    if (!m_db.isOpen())
        return;
    if (!m_insertRow) {
        try {
            m_insertRow = std::make_unique<Statement>(prepareInsert(
                m_db, LedgerTable::kPriceList, currentColumns(LedgerTable::kPriceList)));
        } catch (const DbError&) {
            return;
        }
    }
    for (int column = 0; column < 7; ++column) {
        // A row shorter than seven cells gives empty strings here, so its missing cells become
        // NULL too; cells past the seventh are ignored.
        const QString cell = row.value(column);
        if (cell.isEmpty())
            m_insertRow->bindNull(column + 1);
        else
            m_insertRow->bindText(column + 1, cell);
    }
    m_insertRow->run();
    m_insertRow->reset();
}

namespace {

void applyChanges(const PendingPrices& pending, Database& db);

} // namespace

void applyPendingPrices(const PendingPrices& pending, Database& db)
{
    if (pending.isEmpty() || !db.isOpen() || !db.hasTable(LedgerTable::kPriceList))
        return;
    // Every posting's change looks its product up by name and a ledger file
    // has no index: for more than a few of them one is made for the while
    // and dropped again, inside the caller's transaction.
    const std::vector<PendingPrices::Change>& changes = pending.changes();
    // Insert, Empty and Counted changes search for nothing, so they don't count towards the index:
    // 16 lookups go without one, 17 get it.
    const auto lookups =
        std::count_if(changes.begin(), changes.end(), [](const PendingPrices::Change& c) {
            return c.kind == PendingPrices::Kind::Add || c.kind == PendingPrices::Kind::Remove;
        });
    const bool indexed = lookups > 16;
    if (indexed)
        db.exec(QStringLiteral("create index PendingProducts on %1 (Description)")
                    .arg(LedgerTable::kPriceList));
    // The updater lives inside this call, so its statements are prepared after the index exists
    // and are gone before it is dropped.
    applyChanges(pending, db);
    if (indexed)
        db.exec(QStringLiteral("drop index PendingProducts"));
}

namespace {

// The order of the changes matters: Empty wipes what earlier changes wrote, while later ones fill
// the list again.
void applyChanges(const PendingPrices& pending, Database& db)
{
    using Kind = PendingPrices::Kind;
    PriceListUpdater updater(db);
    for (const PendingPrices::Change& change : pending.changes()) {
        switch (change.kind) {
        case Kind::Add:
            updater.aProduct(change.texts[0], change.texts[1], change.texts[2]);
            break;
        case Kind::Remove:
            updater.deleteProduct(change.texts[0], change.texts[2]);
            break;
        case Kind::Insert:
            updater.insertRow(change.texts);
            break;
        case Kind::Empty:
            db.exec(QStringLiteral("delete from ") + LedgerTable::kPriceList);
            break;
        case Kind::Counted: {
            const PendingPrices::Counted& counted = pending.counted(change);
            const std::string_view text = counted.text;
            std::array<QByteArrayView, 4> cells;
            size_t start = 0;
            // The cells lie end to end in one text without separators, and ends holds the offset
            // where each stops. Ends of 3, 7, 10 and 14 give bytes 0-2, 3-6, 7-9 and 10-13; two
            // equal ends give an empty cell. The views point into the text held by pending.
            for (size_t i = 0; i < cells.size(); ++i) {
                cells[i] = QByteArrayView(text.data() + start,
                                          static_cast<qsizetype>(counted.ends[i] - start));
                start = counted.ends[i];
            }
            updater.insertCounted(counted.bought, cells);
            break;
        }
        }
    }
}

} // namespace

// The temporary updater prepares its statements anew on each call, so a loop over many rows does
// better with one PriceListUpdater of its own.
void aProduct(Database& db, const QString& description, const QString& account,
              const QString& journalWord)
{
    PriceListUpdater(db).aProduct(description, account, journalWord);
}

void deleteProduct(Database& db, const QString& description, const QString&,
                   const QString& journalWord)
{
    PriceListUpdater(db).deleteProduct(description, journalWord);
}

} // namespace vostan
